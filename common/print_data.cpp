/*
 * Writes the files the report viewer reads: print data, generated table forms and drawings. Each
 * writer builds its lines in a TextWriter and saves them whole through save_report, which then
 * adds a checked line to the folder's report record. Each text handed in goes through one_line, so
 * no value can break the line structure; table cells also have their commas replaced. Input
 * figures are chosen by trying decimals until the printed text reads back as the value. A run
 * calls start_report_record first: it removes the reports an earlier record lists and empties the
 * record, and each later save_report adds one line to it.
 */
#include "common/print_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "common/io_reason.h"
#include "common/tolerances.h"

namespace kostra {

namespace {

// A text kept on one line of the file.
std::string one_line(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // CR and LF both become a blank, so a value never opens a new record line, and the text
        // keeps its length.
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

// A table cell: commas separate the cells, so a comma in the text becomes the full-width
// comma (CP932 0x81 0x43; 0x2C is never the second byte of a CP932 character).
std::string cell_text(std::string_view text) {
    std::string out;
    // The text goes through one_line first, so a line break in a cell is a blank before any comma
    // is mapped.
    for (char c : one_line(text)) {
        if (c == ',') {
            out += "\x81\x43";
        } else {
            out += c;
        }
    }
    return out;
}

void check_columns(std::size_t got, std::size_t want, const char* what) {
    // Throwing here means a row never reaches the body with a column count different from the
    // widths line.
    if (got != want) {
        throw std::invalid_argument(std::string("table form: ") + what +
                                    " has not one entry per column");
    }
}

std::string frame_text(const std::vector<std::string>& frame) {
    std::string out;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const std::string& f = frame[i];
        if (f == kJoinedCell) {
            if (i > 0) out += ',';
            out += f;
            continue;
        }
        // Apart from the joined cell, a code must be exactly four characters of 0 and 1: "1010"
        // passes, while "101" or "1102" throws.
        if (f.size() != 4 || f.find_first_not_of("01") != std::string::npos) {
            throw std::invalid_argument("table form: a frame code is not four digits of 0 and 1");
        }
        if (i > 0) out += ',';
        out += f;
    }
    return out;
}

}  // namespace

std::string print_header_text(const PrintStamp& s, std::string_view title, HeaderForm form) {
    const std::string t(title);
    if (form == HeaderForm::TitleAfterBlanks) {
        return format("%4d%4d%4d%4d%4d%4d        %s", s.year % 100, s.month, s.day, s.hour,
                      s.minute, s.second, one_line(t).c_str());
    }
    // The title is right-aligned in at least 15 columns and a longer one widens the field rather
    // than being cut: "ABC" gets 12 leading blanks.
    return format("%4d%4d%4d%4d%4d%4d%15s", s.year % 100, s.month, s.day, s.hour, s.minute,
                  s.second, one_line(t).c_str());
}

void PrintDataWriter::title(std::string_view text) {
    out_.line(one_line(text));
}

void PrintDataWriter::header(const PrintStamp& stamp, std::string_view data_title,
                             HeaderForm form) {
    out_.line(print_header_text(stamp, data_title, form));
}

void PrintDataWriter::page_form(std::string_view form) {
    out_.line("$1  " + one_line(form));
}

void PrintDataWriter::form(std::string_view form) {
    out_.line("$0  " + one_line(form));
}

void PrintDataWriter::form_with_drawing(bool new_page, std::string_view form,
                                        std::string_view drawing) {
    out_.line(format("%s  %-16s%s", new_page ? "$1" : "$0", one_line(form).c_str(),
                     one_line(drawing).c_str()));
}

void PrintDataWriter::drawing_page(std::string_view drawing) {
    out_.line("$1                  " + one_line(drawing));
}

void PrintDataWriter::heading(std::string_view form) {
    out_.line("$H  " + one_line(form));
}

void PrintDataWriter::heading_end() {
    out_.line("$H  ");
}

void PrintDataWriter::group(int n, int min_width) {
    // The count is padded to min_width: n = 5 with min_width 2 writes "$R   5".
    out_.line(format("$R  %*d", min_width, n));
}

void PrintDataWriter::group_start() {
    out_.line("$T  ");
}

void PrintDataWriter::end_of_list() {
    out_.line("$L  ");
}

void PrintDataWriter::footer() {
    out_.line("$F  ");
}

void PrintDataWriter::end() {
    out_.line("$E");
}

void PrintDataWriter::field(int number, std::string_view value) {
    // The number is printed as "%02d", so anything outside 0 to 99 throws before a line is
    // written; 7 gives "07  value".
    if (number < 0 || number > 99) throw std::out_of_range("print data: field number");
    out_.line(format("%02d  ", number) + one_line(value));
}

namespace {

// A printed figure reads back as the value: the same double, or one a few units of the last
// place off, as a width or thickness between two entered levels (5.0043 = -9.9965 - -15.0008).
bool reads_back(const char* figure, double value) {
    const double read = std::strtod(figure, nullptr);
    // The allowance is absolute for values under 1 in magnitude and grows with the value above
    // that.
    return std::fabs(read - value) <= kRepresentationNoise * std::max(1.0, std::fabs(value));
}

// The fewest decimals from `least` up to nine that print a figure reading back as the value: the
// digits it was entered with. Empty for a value no such figure reads back as (one worked out).
std::string read_back_figure(double value, int width, int least) {
    constexpr int kMost = 9;
    char buf[64];
    // A negative least counts as 0. For 0.65 from 0 decimals, "1" and "0.7" fail and "0.65" is
    // returned.
    for (int decimals = std::max(least, 0); decimals <= kMost; ++decimals) {
        std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
        if (reads_back(buf, value)) return buf;
    }
    return {};
}

}  // namespace

std::string input_figure(double value, int width, int least) {
    constexpr int kMost = 3;
    int decimals = std::clamp(least, 0, kMost);
    // The value is held in whole thousandths, and the loop stops at the fewest decimals that drop
    // no nonzero thousandths. For 0.65 (650): unit 1000 leaves 350, unit 100 leaves 50, unit 10
    // leaves 0, so two decimals.
    const double held = std::round(value * 1000.0);
    for (; decimals < kMost; ++decimals) {
        const double unit = std::pow(10.0, kMost - decimals);
        if (std::fabs(held - std::round(held / unit) * unit) < 0.5) break;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, held / 1000.0);
    // An input with more decimals than three (from a file, an import, an edit) is used with all
    // of them: so it prints.
    if (!reads_back(buf, value)) {
        // The search starts again at four decimals; when no figure up to nine reads back, the
        // three-decimal figure stands.
        const std::string entered = read_back_figure(value, width, kMost + 1);
        if (!entered.empty()) return entered;
    }
    return buf;
}

std::string entered_figure(double value, int width, int least) {
    // The file holds the value as entered: the fewest decimals that read back as it are those.
    const std::string entered = read_back_figure(value, width, least);
    if (!entered.empty()) return entered;
    char buf[64];
    // With no figure reading back within nine decimals, nine are printed.
    std::snprintf(buf, sizeof buf, "%*.*f", width, 9, value);
    return buf;
}

void PrintDataWriter::fieldf(int number, const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string value = vformat(fmt, args);
    va_end(args);
    field(number, value);
}

void PrintDataWriter::line(std::string_view text) {
    out_.line(one_line(text));
}

TableFormWriter::TableFormWriter(std::string_view file_name, std::vector<int> widths)
    : name_(one_line(file_name)), widths_(std::move(widths)) {}

void TableFormWriter::row(const std::vector<int>& align, const std::vector<std::string>& text,
                          const std::vector<std::string>& frame) {
    const std::size_t c = widths_.size();
    check_columns(align.size(), c, "an alignment line");
    check_columns(text.size(), c, "a text line");
    check_columns(frame.size(), c, "a frame line");
    std::string a;
    std::string t;
    for (std::size_t i = 0; i < c; ++i) {
        if (i > 0) {
            a += ',';
            t += ',';
        }
        // The joined-alignment code is written as "@", every other code as its decimal number.
        a += align[i] == kJoinedAlign ? std::string(kJoinedCell) : format("%d", align[i]);
        t += cell_text(text[i]);
    }
    // The frame text is built before any body line is added, so a malformed frame code also leaves
    // the body and the row count unchanged.
    const std::string f = frame_text(frame);
    body_.line(a);
    body_.line(t);
    body_.line(f);
    ++rows_;
}

void TableFormWriter::frame_line(const std::vector<std::string>& frame) {
    check_columns(frame.size(), widths_.size(), "a frame line");
    // No row is counted here, so R counts rows and not frame lines.
    body_.line(frame_text(frame));
}

std::string TableFormWriter::content() const {
    TextWriter head;
    head.line(name_);
    // The head is built only when the content is asked for, since R is known only after the rows
    // are added.
    head.line(format("%d,%zu,0,1", rows_, widths_.size()));
    std::string w;
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        if (i > 0) w += ',';
        w += format("%d", widths_[i]);
    }
    head.line(w);
    return head.content() + body_.content();
}

bool TableFormWriter::save(const std::filesystem::path& path, int* error) const {
    return save_report(path, content(), error);
}

std::string text_form_content(std::string_view file_name, const std::vector<std::string>& lines) {
    TextWriter out;
    out.line(one_line(file_name));
    out.line(format("%zu", lines.size()));
    for (const std::string& l : lines) out.line(one_line(l));
    return out.content();
}

DrawingWriter::DrawingWriter(std::string_view file_name, int page_a, int page_b, int page_blanks) {
    out_.line(one_line(file_name));
    // "%*s" with an empty text writes page_blanks blanks: 46, 65 and 2 give "46  65".
    out_.line(format("%d%*s%d", page_a, page_blanks, "", page_b));
}

void DrawingWriter::straight_line(int x1, int y1, int x2, int y2, int style, int width) {
    out_.line(format("L %4d %4d %4d %4d %1d %1d", x1, y1, x2, y2, style, width));
}

void DrawingWriter::text(int x, int y, int char_width, int char_height, int angle, int width,
                         std::string_view text) {
    text_record(format("K %4d %4d %4d %4d %4d %1d", x, y, char_width, char_height, angle, width),
                text);
}

void DrawingWriter::text_record(std::string_view record, std::string_view text) {
    out_.line(one_line(record));
    out_.line(one_line(text));
}

void DrawingWriter::circle(int x, int y, int radius, int style) {
    out_.line(format("A %4d %4d %4d %1d", x, y, radius, style));
}

void DrawingWriter::rectangle(int x1, int y1, int x2, int y2, int style, int width) {
    out_.line(format("Q %4d %4d %4d %4d %1d %1d", x1, y1, x2, y2, style, width));
}

void DrawingWriter::dimension(int x1, int y1, int x2, int y2, int x3, int y3, int code) {
    out_.line(format("Y %4d %4d %4d %4d %4d %4d %1d", x1, y1, x2, y2, x3, y3, code));
}

namespace {

// The CRC-32 of each byte value, for a byte at a time.
constexpr std::array<std::uint32_t, 256> crc_table() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t crc = b;
        // This is the reflected CRC-32 polynomial. The mask 0u - (crc & 1u) is all ones when the
        // low bit is set and zero otherwise, so the XOR is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        t[b] = crc;
    }
    return t;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = crc_table();

}  // namespace

std::uint32_t report_checksum(std::string_view bytes) {
    // The register starts at all ones and is inverted at the end, as standard CRC-32 does:
    // "123456789" gives CBF43926.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes)
        crc = (crc >> 8) ^ kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu];
    return ~crc;
}

std::string report_record_line(std::string_view name, std::uint64_t length,
                               std::uint32_t checksum) {
    const std::string line = format("%s %llu %08X", std::string(name).c_str(),
                                    static_cast<unsigned long long>(length), checksum);
    // The line check covers the text "NAME LENGTH CHECKSUM" exactly as written, without the blank
    // before the check or the line end.
    return line + format(" %08X", report_checksum(line));
}

bool is_report_name(std::string_view name) {
    // Empty names, names starting with '.', and any name with a slash or backslash are refused, so
    // a record line can only name a file in the folder itself.
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string::npos)
        return false;
    if (name == "QVX_CHEK.TMP") return true;
    for (std::string_view kind : {".PDT", ".PFM", ".PZK"}) {
        // The kind must follow at least one character and matches case-sensitively: ".PDT" alone
        // and "a.pdt" are refused.
        if (name.size() > kind.size() && name.ends_with(kind)) return true;
    }
    return false;
}

namespace {

// Adds one whole line to the end of a file in a single write: a line is there or it is not.
int append_line(const std::filesystem::path& path, const std::string& line) {
    // O_APPEND puts each write at the current end of the file. A short write is reported as EIO,
    // and a close failure is reported only when nothing failed before it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return errno;
    int fault = 0;
    const ssize_t n = ::write(fd, line.data(), line.size());
    if (n < 0) {
        fault = errno;
    } else if (static_cast<std::size_t>(n) != line.size()) {
        fault = EIO;
    }
    if (::close(fd) != 0 && fault == 0) fault = errno;
    return fault;
}

}  // namespace

bool save_report(const std::filesystem::path& path, std::string_view bytes, int* error) {
    // The report is written before its record line. When the line cannot be added, the written
    // report is left as it is, and false and the errno are returned.
    if (!write_file(path, bytes, error)) return false;
    const std::string name = path.filename().string();
    const int fault =
        append_line(path.parent_path() / kReportRecordFile,
                    report_record_line(name, bytes.size(), report_checksum(bytes)) + "\r\n");
    if (fault == 0) return true;
    if (error) *error = fault;
    return false;
}

bool start_report_record(const std::filesystem::path& folder, int* error) {
    const std::filesystem::path record = folder / kReportRecordFile;
    // The earlier run's reports go with its record: none is then taken for this run's.
    if (const auto old = read_file(record, nullptr, kWorkFileLimit)) {
        for (const std::string& l : split_lines(*old)) {
            // The name is the text up to the first blank, or the whole line when it has none.
            const std::string name = l.substr(0, l.find(' '));
            if (!is_report_name(name)) continue;
            const std::filesystem::path report = folder / name;
            std::error_code ec;
            // symlink_status does not follow a link, so the link itself is judged and removed.
            const auto status = std::filesystem::symlink_status(report, ec);
            // Only a plain file or a link goes, never what a link points to.
            if (!ec &&
                (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status)))
                std::filesystem::remove(report, ec);
        }
    }
    // Removal errors are kept in ec and ignored, so the record is emptied even when an old report
    // remains.
    return write_file(record, "", error);
}

}  // namespace kostra
