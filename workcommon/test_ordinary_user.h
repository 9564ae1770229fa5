#pragma once
// For tests of file permissions, which root passes over: a piece of work run as an ordinary user.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace kostra::testing {

// Runs work as an ordinary user and returns the text it gives: directly when the tests do not run
// as root, else in a child process that takes the user and group nobody (65534). nullopt when
// no ordinary user could be taken; the caller then skips with a message. The work must not
// rely on anything of the parent but memory and files.
inline std::optional<std::string> run_as_ordinary_user(const std::function<std::string()>& work) {
    if (::geteuid() != 0) return work();
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipe_fds[0]);
        const gid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0 ||
            ::geteuid() == 0) {
            ::_exit(2);
        }
        std::string text;
        try {
            text = work();
        } catch (...) {
            ::_exit(3);
        }
        const char* p = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t n = ::write(pipe_fds[1], p, left);
            if (n <= 0) ::_exit(4);
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);  // no exit handlers: the parent's state stays the parent's
    }
    ::close(pipe_fds[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(pipe_fds[0], buf, sizeof buf)) > 0)
        text.append(buf, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace kostra::testing
