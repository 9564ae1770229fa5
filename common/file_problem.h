#pragma once
// Why a file could not be read or written, in words for the user's messages. A message keeps
// its own first line (the file kind, as the system words it) and adds the path and the reason
// on the next one.
#include <filesystem>
#include <string>
#include <system_error>

namespace kostra {

// Error numbers of the readers beside errno's: a path that is neither a file nor a folder (a
// FIFO, a device, a socket), and a file larger than its kind can be.
inline constexpr int kNotRegularFile = -1;
inline constexpr int kFileTooLarge = -2;

// The reason in Japanese for an errno value (or one of the numbers above), e.g. ENOENT
// "ファイルがありません", EACCES "アクセスが拒否されました", EISDIR "フォルダです".
std::string file_problem_text(int error_number);
std::string file_problem_text(const std::error_code& ec);

// "<path>: <reason>".
std::string file_problem_line(const std::filesystem::path& path, int error_number);

// "<path>: <reason>" for a file that could not be written: a missing name there means a missing
// folder ("フォルダがありません").
std::string write_problem_line(const std::filesystem::path& path, int error_number);

// message, a line break and file_problem_line.
std::string with_file_problem(const std::string& message, const std::filesystem::path& path,
                              int error_number);

}  // namespace kostra
