/*
 * Formats text in printf style and reads and writes whole files as bytes. vformat sends a format
 * whose every conversion is a plain %f, %d or %s form to a formatter built on std::to_chars, and
 * any other format to vsnprintf; format and TextWriter::printf both go through it. TextWriter
 * gathers content, ending each line with "\r\n", until save hands it to write_file. read_file
 * accepts only regular files within a byte limit, and read_lines splits those bytes with
 * split_lines.
 */
#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/file_problem.h"

namespace kostra {

namespace {

// One conversion of the plain forms the print data use: %[-][width][.prec][l]f, %[-][width]d,
// %[-][width]s.
struct Conversion {
    bool left = false;
    int width = 0;
    // -1 when the format gives no precision; plain_vformat then uses 6 for 'f', as printf does.
    int precision = -1;
    char kind = 0;  // 'f', 'd' or 's'
};

// Parses the conversion at fmt (just after '%'); false for any other form.
bool parse_conversion(const char*& fmt, Conversion& c) {
    const char* p = fmt;
    if (*p == '-') {
        c.left = true;
        ++p;
    }
    // A format such as "%08.3f" is refused here, so vsnprintf handles it.
    if (*p == '0') return false;  // zero padding: leave to the library
    while (*p >= '0' && *p <= '9') c.width = c.width * 10 + (*p++ - '0');
    if (*p == '.') {
        ++p;
        c.precision = 0;
        while (*p >= '0' && *p <= '9') c.precision = c.precision * 10 + (*p++ - '0');
    }
    bool is_long = false;
    if (*p == 'l') {
        is_long = true;
        ++p;
    }
    if (*p == 'f') {
        c.kind = 'f';
    } else if ((*p == 'd' || *p == 's') && !is_long && c.precision < 0) {
        c.kind = *p;
    } else {
        return false;
    }
    fmt = p + 1;
    // A width of 1000 or more, or a precision of 100 or more, makes the format not plain.
    return c.width < 1000 && c.precision < 100;
}

// True when every conversion of the format is one of the plain forms.
bool plain_format(const char* fmt) {
    for (const char* p = fmt; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const char* q = p + 1;
        Conversion c;
        if (!parse_conversion(q, c)) return false;
        // Set one before the conversion's end so that the loop's ++p lands just after it.
        p = q - 1;
    }
    return true;
}

void put_padded(std::string& out, const char* text, std::size_t len, const Conversion& c) {
    // Width 8 and "3.672" (length 5) give 3 spaces, before the text or after it with '-'; text
    // longer than the width is never cut.
    std::size_t pad = c.width > 0 && static_cast<std::size_t>(c.width) > len ? c.width - len : 0;
    if (!c.left) out.append(pad, ' ');
    out.append(text, len);
    if (c.left) out.append(pad, ' ');
}

// Formats the plain forms with std::to_chars, which rounds exactly as printf does in the "C"
// locale, without printf's multi-precision work.
std::string plain_vformat(const char* fmt, std::va_list args) {
    std::string out;
    char buf[400];
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            const char* q = p;
            while (*q && *q != '%') ++q;
            out.append(p, q - p);
            p = q;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        ++p;
        Conversion c;
        // plain_format has already accepted every conversion of fmt, so this parse succeeds and
        // only advances p and fills c.
        parse_conversion(p, c);
        if (c.kind == 'f') {
            // Varargs promote float to double, so "%f" and "%lf" both read a double.
            double v = va_arg(args, double);
            int n = 0;
            if (std::isfinite(v)) {
                auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed,
                                       c.precision < 0 ? 6 : c.precision);
                // An error from to_chars sets n to -1, which sends the value to the snprintf
                // fallback below.
                n = r.ec == std::errc() ? static_cast<int>(r.ptr - buf) : -1;
            } else {
                n = std::snprintf(buf, sizeof buf, "%f", v);
            }
            if (n < 0)
                n = std::snprintf(buf, sizeof buf, "%.*f", c.precision < 0 ? 6 : c.precision, v);
            put_padded(out, buf, static_cast<std::size_t>(n), c);
        } else if (c.kind == 'd') {
            int v = va_arg(args, int);
            auto r = std::to_chars(buf, buf + sizeof buf, v);
            put_padded(out, buf, static_cast<std::size_t>(r.ptr - buf), c);
        } else {
            const char* v = va_arg(args, const char*);
            if (!v) v = "(null)";
            put_padded(out, v, std::strlen(v), c);
        }
    }
    return out;
}

}  // namespace

std::string vformat(const char* fmt, std::va_list args) {
    if (plain_format(fmt)) {
        std::va_list copy;
        // The plain path works on a copy, so the caller's list is left as it was and the caller
        // still ends it.
        va_copy(copy, args);
        std::string out = plain_vformat(fmt, copy);
        va_end(copy);
        return out;
    }
    // Most other lines fit a small buffer: format once, and a second time only when longer.
    char small[256];
    std::va_list copy;
    va_copy(copy, args);
    // The first pass uses a copy so that the second vsnprintf can read args from the start.
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    // An empty result and an encoding error both give an empty string.
    if (n <= 0) return {};
    if (static_cast<std::size_t>(n) < sizeof small) {
        return std::string(small, static_cast<std::size_t>(n));
    }
    // For a 300-character line, n is 300, so the string holds 300 characters and vsnprintf is
    // given 301 to place its terminating NUL.
    std::string out(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

std::string format(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

void TextWriter::line(std::string_view text) {
    content_ += text;
    content_ += "\r\n";
}

// No line end is added; the format must carry its own "\r\n".
void TextWriter::printf(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    content_ += vformat(fmt, args);
    va_end(args);
}

bool TextWriter::save(const std::filesystem::path& path, int* error) const {
    return write_file(path, content_, error);
}

// "wb" creates or truncates the file; the first failure of fwrite, fflush or fclose is kept, with
// EIO when errno is zero, and on any failure the partly written file is removed.
bool write_file(const std::filesystem::path& path, std::string_view bytes, int* error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = errno;
        return false;
    }
    int fault = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0)
        fault = errno ? errno : EIO;
    if (std::fclose(f) != 0 && fault == 0) fault = errno ? errno : EIO;
    if (fault == 0) return true;
    if (error) *error = fault;
    // Only a plain file or a link goes: never a device or a pipe the name stands for.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        ::unlink(path.c_str());
    return false;
}

std::optional<std::string> read_file(const std::filesystem::path& path, int* error,
                                     std::size_t max_bytes) {
    int fault = 0;
    auto failed = [&](int e) -> std::optional<std::string> {
        if (error) *error = e;
        return std::nullopt;
    };
    // A folder, FIFO or device is refused before it is opened: opening a FIFO waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failed(errno);
    if (S_ISDIR(st.st_mode)) return failed(EISDIR);
    if (!S_ISREG(st.st_mode)) return failed(kNotRegularFile);
    // O_NONBLOCK keeps the open from waiting, and O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return failed(errno);
    std::string bytes;
    // The path may have changed between the look and the open.
    if (::fstat(fd, &st) != 0) {
        fault = errno;
    } else if (!S_ISREG(st.st_mode)) {
        fault = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
    } else if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
        fault = kFileTooLarge;
    } else {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // A read interrupted by a signal is retried.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                fault = errno;
                break;
            }
            if (n == 0) break;
            // The limit is checked again on the bytes actually read, since the file may grow after
            // fstat.
            if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) {
                fault = kFileTooLarge;
                break;
            }
            bytes.append(buf, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (fault != 0) return failed(fault);
    // On success the error is set to 0, so a caller can tell a success from a stale code.
    if (error) *error = 0;
    return bytes;
}

// "a\r\nb\n" gives {"a", "b"}: a final '\n' adds no empty line, "\n\n" gives two empty lines,
// empty input gives none, and only one '\r' at a line's end is removed.
std::vector<std::string> split_lines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
        std::string_view line = bytes.substr(start, stop - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Gives nullopt when read_file fails, with the error it reported.
std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& path, int* error,
                                                   std::size_t max_bytes) {
    auto bytes = read_file(path, error, max_bytes);
    if (!bytes) return std::nullopt;
    return split_lines(*bytes);
}

}  // namespace kostra
