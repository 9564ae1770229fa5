#pragma once
// Tests of file permissions run as an ordinary user: root writes through any file mode. Under
// root the test runs again in a child process of this executable as the user nobody (setpriv);
// its result is the test's. Usage, first in the test body:
//   KOSTRA_RUN_AS_ORDINARY_USER();
// The body then runs only in a process that is not root; the test is skipped with a message
// when the child cannot be started.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

extern char** environ;

namespace kostra::testing {

enum class UserRun { Here, DoneInChild, Unavailable };

inline UserRun RunAsOrdinaryUser() {
    if (::geteuid() != 0) return UserRun::Here;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return UserRun::Unavailable;
    std::vector<std::string> args = {
        "setpriv",
        "--reuid=65534",
        "--regid=65534",
        "--clear-groups",
        std::string(self, static_cast<std::size_t>(n)),
        "--gtest_filter=" + std::string(info->test_suite_name()) + "." + info->name()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "setpriv", nullptr, nullptr, argv.data(), environ) != 0) {
        return UserRun::Unavailable;
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return UserRun::Unavailable;
    // 126/127: setpriv could not change the user or start the test.
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)) {
        return UserRun::Unavailable;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed as the user nobody (its output above)";
    return UserRun::DoneInChild;
}

}  // namespace kostra::testing

#define KOSTRA_RUN_AS_ORDINARY_USER()                                                      \
    do {                                                                                   \
        switch (::kostra::testing::RunAsOrdinaryUser()) {                                  \
            case ::kostra::testing::UserRun::Here:                                         \
                break;                                                                     \
            case ::kostra::testing::UserRun::DoneInChild:                                  \
                return;                                                                    \
            case ::kostra::testing::UserRun::Unavailable:                                  \
                GTEST_SKIP() << "needs an ordinary user: running as root without setpriv"; \
        }                                                                                  \
    } while (0)
