#pragma once
// Readers of the print-data vocabulary written by common/print_data: print data (*.PDT),
// generated table and text forms (*.PFM) and generated drawings (*.PZK). They take CP932 bytes
// with CR LF or LF and hand back UTF-8 texts; any fault comes back as an error naming the file,
// the line and the reason, never as a crash. The writers end every line, the last one too: a
// file whose last line has no line end was cut and is refused.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kostra {

// Longest line a reader takes; a longer one is a damaged file.
inline constexpr std::size_t kMaxPrintLine = 4096;
// Largest print data, generated form or drawing file a reader takes (as the project files): the
// largest report of the examples is a small part of it; a larger file is refused unread.
inline constexpr std::size_t kMaxPrintFileBytes = std::size_t{4} << 20;

// Why a file could not be read: its name, the line (1-based; 0 for the whole file) and the
// reason in the viewer's words.
struct PrintReadError {
    std::string file;
    int line = 0;
    std::string reason;
};

// Either what was read or the error.
template <typename T>
using PrintRead = std::variant<T, PrintReadError>;

// --- print data (*.PDT) ----------------------------------------------------------------------

enum class PrintLineKind {
    PageForm,     // "$1  form" (drawing empty) or "$1  form  drawing"
    Form,         // "$0  form" or "$0  form  drawing"
    DrawingPage,  // "$1" and 18 blanks, then the drawing
    Heading,      // "$H  form"
    HeadingEnd,   // "$H  "
    Group,        // "$R  n"
    GroupStart,   // "$T  "
    EndOfList,    // "$L  "
    Footer,       // "$F  "
    Field,        // "NN  value"
};

struct PrintLine {
    PrintLineKind kind = PrintLineKind::Field;
    int line = 0;         // line number in the file
    std::string form;     // form name (UTF-8), blanks removed
    std::string drawing;  // drawing name of a form with drawing or a drawing page
    int number = 0;       // group size or field number
    std::string value;    // field value, as written
};

struct PrintDataDocument {
    std::string file;
    std::string title;             // line 1
    int stamp[6] = {};             // two-digit year, month, day, hour, minute, second
    std::string data_title;        // the condition file's title from line 2, blanks trimmed
    std::vector<PrintLine> lines;  // up to "$E" or the end of the file
    bool closed = false;           // "$E" ended it
    int line_count = 0;            // lines read, "$E" the last of them where it came
    int after_end = 0;             // the first line after "$E" (not read); 0 when there is none
    // Salvaged (salvage_*): the lines read as well as they decode or left out, by line.
    std::vector<PrintReadError> damaged;
};

PrintRead<PrintDataDocument> parse_print_data(std::string_view file, std::string_view bytes);
PrintRead<PrintDataDocument> read_print_data(const std::filesystem::path& path);

// --- generated forms (*.PFM) -----------------------------------------------------------------

enum class CellAlign { Right = 1, Left = 2, Centre = 3 };

struct TableCell {
    CellAlign align = CellAlign::Left;
    bool joined = false;  // "@": part of its left neighbour
    std::string text;
    // Frame marks: left, bottom, right, top.
    bool frame[4] = {};
    bool frame_at_page_end[4] = {};  // the second frame line, or the first when there is none
};

struct TableRow {
    std::vector<TableCell> cells;
    bool has_page_end_frame = false;
};

struct TableForm {
    std::vector<int> widths;     // single-byte character cells
    std::vector<TableRow> rows;  // as many as line 2 declares
    int extra_line = 0;          // the first line after the declared rows; 0 when there is none
};

struct TextForm {
    std::string base;  // line 1: the form's own name or the base form it stands for
    int declared = 0;  // line 2: the lines the page holds at most
    std::vector<std::string> lines;
};

struct GeneratedForm {
    std::string file;
    std::variant<TableForm, TextForm> body;
    std::vector<PrintReadError> damaged;  // as PrintDataDocument::damaged
};

PrintRead<GeneratedForm> parse_generated_form(std::string_view file, std::string_view bytes);
PrintRead<GeneratedForm> read_generated_form(const std::filesystem::path& path);

// --- generated drawings (*.PZK) --------------------------------------------------------------

// Plot units: origin top left, x to the right, y downwards.
struct DrawLine {  // L
    int x1, y1, x2, y2, style, width;
};
struct DrawText {  // K: baseline start, double-byte cell size, angle counter-clockwise
    int x, y, char_width, char_height, angle, width;
    std::string text;
};
struct DrawCircle {  // A
    int x, y, radius, width;
};
struct DrawRect {  // Q
    int x1, y1, x2, y2, style, width;
};
struct DrawDimension {  // Y: a line with arrowheads at both ends
    int x1, y1, x2, y2, arrow_length, arrow_width, width;
};
using DrawRecord = std::variant<DrawLine, DrawText, DrawCircle, DrawRect, DrawDimension>;

struct Drawing {
    std::string file;
    std::string name;  // line 1, with a caption where the writer gives one
    int page[2] = {};
    std::vector<DrawRecord> records;
    // The record "E" closed it: a fixed drawing of the form library ends so, a generated one
    // has no end record.
    bool closed = false;
    std::vector<PrintReadError> damaged;  // as PrintDataDocument::damaged
};

PrintRead<Drawing> parse_drawing(std::string_view file, std::string_view bytes);
PrintRead<Drawing> read_drawing(const std::filesystem::path& path);

// --- damaged files read as far as they go ---------------------------------------------------

// What a damaged file still holds, for showing it: a line that is no CP932 (its broken bytes read
// as U+FFFD), a line too long or cut inside (read empty) or a line the reader cannot take (left
// out) is named in `damaged` with its line in the file, and the rest is read. A file whose head
// lines cannot be read, or whose damage is no line of its own (a table short of its rows), fails as
// the strict reader fails.
PrintRead<PrintDataDocument> salvage_print_data(std::string_view file, std::string_view bytes);
PrintRead<GeneratedForm> salvage_generated_form(std::string_view file, std::string_view bytes);
PrintRead<Drawing> salvage_drawing(std::string_view file, std::string_view bytes);
PrintRead<GeneratedForm> read_generated_form_salvaged(const std::filesystem::path& path);
PrintRead<Drawing> read_drawing_salvaged(const std::filesystem::path& path);

// --- the record of the reports a run wrote ---------------------------------------------------

// One report as the run wrote it (common/print_data.h, save_report).
struct RecordedReport {
    std::string name;
    std::uint64_t length = 0;
    std::uint32_t checksum = 0;
};

struct ReportRecord {
    std::vector<RecordedReport> files;  // in the order first written, each as last written
    const RecordedReport* find(std::string_view name) const;
};

// The record's lines; an error naming the record and its line when a line is not of the
// programs' form, fails its own check (a figure altered), ends in LF alone or is cut. An empty
// record is a run that has written no report yet.
PrintRead<ReportRecord> parse_report_record(std::string_view bytes);
// The record of a work folder; an error naming the record when it is missing or damaged, or when
// most of the reports it lists that are in the folder differ from it (another run's record).
PrintRead<ReportRecord> read_report_record(const std::filesystem::path& folder);
// What is wrong with a report's bytes against the record: not written by the run, cut, with
// bytes added at its end, with bytes put in or altered, its line ends turned into LF. nullopt
// when they are as recorded.
std::optional<PrintReadError> recorded_fault(const ReportRecord& record, std::string_view name,
                                             std::string_view bytes);

// --- escapes ---------------------------------------------------------------------------------

enum class TextShift { Normal, Subscript, Superscript };
struct TextRun {
    std::string text;
    TextShift shift = TextShift::Normal;
    bool operator==(const TextRun&) const = default;
};

// Field values and cells: "$S…$Z" subscript, "$U…$Z" superscript; a "$Z" with nothing open is
// dropped. Drawing texts: "\U2" is a superscript 2.
std::vector<TextRun> split_field_escapes(std::string_view utf8);
std::vector<TextRun> split_drawing_escapes(std::string_view utf8);

// Width of a UTF-8 text in single-byte cells: a character that CP932 writes in one byte (ASCII,
// half-width katakana) takes one cell, every other two.
int cell_width(std::string_view utf8);

}  // namespace kostra
