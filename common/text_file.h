#pragma once
// Text files of the system: CP932 bytes with CR LF line ends. Writers add "\r\n" themselves;
// readers accept CR LF and LF and read lines of any length whole.
#include <cstdarg>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kostra {

// The largest magnitude of a number in the design files (the condition and block files): every
// one is shown and printed in a fixed-point form, which a larger value would overflow.
inline constexpr double kDesignNumberLimit = 1e9;

// The largest file of the work folder and of the installation data that a program reads: the
// design files and the calculation pair stay below half a megabyte, the record files, the check
// list and the chart tables far below. A larger file is refused before it is held.
inline constexpr std::size_t kWorkFileLimit = std::size_t{4} << 20;

// printf into a std::string, in the "C" locale the console programs keep.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, std::va_list args);

// Collects the lines of one text file and writes them out whole.
class TextWriter {
  public:
    // Appends one line and its CR LF.
    void line(std::string_view text);
    // Appends formatted text with no line end.
    void put(std::string_view text) { content_ += text; }
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    const std::string& content() const { return content_; }
    // Writes the file whole; false when it cannot be created or written (as write_file).
    bool save(const std::filesystem::path& path, int* error = nullptr) const;

  private:
    std::string content_;
};

// Writes bytes to a file whole; false on any failure, with the errno in *error when given. A
// file that was opened but could not be written whole (a full disk) is removed, so that no
// empty or cut file stays behind under the name.
bool write_file(const std::filesystem::path& path, std::string_view bytes, int* error = nullptr);
// Reads a regular file whole; nullopt when it cannot be opened or read, when it is not a regular
// file (a folder, a FIFO, a device: nothing waits for a writer) or holds more than max_bytes.
// error, when given, receives the errno value of the failure, or kNotRegularFile or
// kFileTooLarge (common/file_problem.h), and 0 on success. Never throws but for memory.
std::optional<std::string> read_file(const std::filesystem::path& path, int* error = nullptr,
                                     std::size_t max_bytes = static_cast<std::size_t>(-1));

// Splits file bytes into lines; a final line without a line end still counts, a CR before the
// LF is dropped.
std::vector<std::string> split_lines(std::string_view bytes);
// Reads the lines of a text file of at most max_bytes; nullopt when it cannot be read, as
// read_file.
std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& path,
                                                   int* error = nullptr,
                                                   std::size_t max_bytes = kWorkFileLimit);

}  // namespace kostra
