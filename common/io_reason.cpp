/*
 * Finds the file a save really replaces by following symbolic links and checks the rights a rename
 * alone would bypass. It then renames the finished file over it; replace_by_rename makes that
 * check itself before renaming.
 */
#include "common/io_reason.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kostra {

std::filesystem::path replace_target(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    // As the kernel does, at most 40 links.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec))) return p;
        const std::filesystem::path next = std::filesystem::read_symlink(p, ec);
        if (ec) return p;
        // A relative target is taken from the link's own folder, e.g. link /d/a pointing to ../b
        // gives /b.
        p = next.is_absolute() ? next : (p.parent_path() / next).lexically_normal();
    }
    // More than 40 hops counts as a loop, and the path comes back unchanged.
    return path;
}

int replace_refusal(const std::filesystem::path& target) {
    struct stat st {};
    // A missing target may be created, so ENOENT is no refusal, while any other stat failure is.
    if (::stat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    // The effective user's right, as an open for writing would judge it.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

int replace_by_rename(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    if (int refusal = replace_refusal(target)) return refusal;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) ::chmod(temporary.c_str(), st.st_mode & 0777);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) return errno;
    return 0;
}

}  // namespace kostra
