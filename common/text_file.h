#pragma once
// Text files of the system: CP932 bytes with CR LF line ends. Writers add "\r\n" themselves;
// readers accept CR LF and LF and read lines of any length whole.
#include <cstdarg>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kostra {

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
// Reads a file whole; nullopt when it cannot be opened or read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Splits file bytes into lines; a final line without a line end still counts, a CR before the
// LF is dropped.
std::vector<std::string> split_lines(std::string_view bytes);
// Reads the lines of a text file; nullopt when it cannot be opened.
std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& path);

}  // namespace kostra
