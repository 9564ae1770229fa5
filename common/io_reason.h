#pragma once
// Replacing a file by renaming a complete new one over it, with the rights of the file it
// replaces respected (the reasons for the user's messages: common/file_problem.h).
#include <filesystem>
#include <string>

namespace kostra {

// The file a save of path replaces: path itself, or for a symbolic link the file it points to
// (through every link of a chain, a relative target taken from the link's folder), so that the
// save goes through to that file and the link stays a link. A link whose target is missing
// gives that target (the save creates it); a loop gives path unchanged (the save then fails).
std::filesystem::path replace_target(const std::filesystem::path& path);

// 0 when target may be replaced by renaming a new file over it: it is missing, or a file this
// process may write. Otherwise the errno that refuses it: EISDIR for a folder, EACCES or EROFS
// for a write-protected file. A rename needs only the folder's permission, so a save that
// replaces by rename asks this first to respect a read-only file.
int replace_refusal(const std::filesystem::path& target);

// Renames temporary (complete, beside target) over target when replace_refusal allows it; the
// new file takes the permission bits of the one it replaces. 0 or the errno of the failure;
// temporary is left for the caller to remove.
int replace_by_rename(const std::filesystem::path& temporary, const std::filesystem::path& target);

}  // namespace kostra
