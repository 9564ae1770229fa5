#pragma once
// The print-data vocabulary read by the outside report viewer: print data (*.PDT), table forms
// generated at run time (*.PFM) and drawings generated at run time (*.PZK). All three are CP932
// text with CR LF; every text handed in here is a CP932 byte string. A value, cell or drawing
// text stays on its own line: a line break inside it is written as a blank.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"

namespace kostra {

// Date and time of the run as the header line prints them; the year is printed modulo 100
// (2006 prints as "   6").
struct PrintStamp {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The two forms of the header line (line 2 of every print data file).
enum class HeaderForm {
    TitleAfterBlanks,  // "%4d%4d%4d%4d%4d%4d        %s": SEGWORK, SEGSHT, FIGSHT, CONDSHT
    TitleRight15,      // "%4d%4d%4d%4d%4d%4d%15s": LOADWORK, OUTWORK, INWORK, LOADSHT
};

// The header line's text (without its line end); the title is never cut.
std::string print_header_text(const PrintStamp& stamp, std::string_view title, HeaderForm form);

// Escapes inside field values and table cells.
inline std::string subscript(std::string_view t) {
    return "$S" + std::string(t) + "$Z";
}
inline std::string superscript(std::string_view t) {
    return "$U" + std::string(t) + "$Z";
}
// In a drawing text, after a unit: a superscript 2 (kN/m\U2).
inline constexpr std::string_view kDrawingSquared = "\\U2";

// The record of the reports a run wrote (print data, generated forms and drawings, and the check
// list's lines they show), beside them in the work folder: one line per report written, "NAME
// LENGTH CHECKSUM LINECHECK" (the CRC-32 of its bytes and the CRC-32 of the line's text before
// LINECHECK, eight hexadecimal digits each), added as each report is written; a report written
// again has the later line. The chain's first program starts it afresh. The viewer checks each
// report against it, so that one cut, padded, altered or deleted after the run is named, and the
// record's own damage is named as the record's.
inline constexpr const char* kReportRecordFile = "CAL_PDT.DAT";
// CRC-32 (the polynomial of zip and PNG) of the bytes.
std::uint32_t report_checksum(std::string_view bytes);
// The record's line of a report (without its line end).
std::string report_record_line(std::string_view name, std::uint64_t length, std::uint32_t checksum);
// Whether a name is one the record may list: a file of the folder itself of a report kind
// (*.PDT, *.PFM, *.PZK, the check list QVX_CHEK.TMP).
bool is_report_name(std::string_view name);
// Writes a report whole (as write_file) and then adds its line to the record of its folder;
// false, with the errno in *error, when either cannot be written.
bool save_report(const std::filesystem::path& path, std::string_view bytes, int* error = nullptr);
// A run starting: the reports the folder's record lists (an earlier run's) are removed and the
// record is started empty. False (errno in *error) when the record cannot be written.
bool start_report_record(const std::filesystem::path& folder, int* error = nullptr);

// An input (a coefficient, an angle, a safety factor, a level, a force) as the calculation takes
// it: the digits it has, at least `least` decimals as the page has always printed; right-aligned
// in `width` ("%*.*f"). K0 = 0.65 prints 0.65, not 0.7; an input of up to three decimals prints
// as "%.3f" rounds it with `least` 3, one with more (1.0125, from a file) with every digit. A
// length between two entered levels or abscissae (5.0043 between -9.9965 and -15.0008) prints so
// too: its figure reads back to within a few units of the last place.
std::string input_figure(double value, int width, int least);
// An input the calculation takes with every digit it was entered with (a bearing-capacity
// factor): at least `least` decimals, more as the value holds them, so that a formula line
// reproduces from its printed figures ("%*.*f").
std::string entered_figure(double value, int width, int least);

// A print data file (*.PDT): title, header line, then directives and field lines.
class PrintDataWriter {
  public:
    // Line 1: the document title.
    void title(std::string_view text);
    // Line 2: the header line.
    void header(const PrintStamp& stamp, std::string_view data_title, HeaderForm form);

    // "$1  form": a new page with the named form.
    void page_form(std::string_view form);
    // "$0  form": the named form after what precedes it.
    void form(std::string_view form);
    // "$1  " or "$0  ", the form padded to 16 columns, then the drawing (*.PZK).
    void form_with_drawing(bool new_page, std::string_view form, std::string_view drawing);
    // "$1" and 18 blanks, then the drawing: a drawing page alone.
    void drawing_page(std::string_view drawing);
    // "$H  form": a heading repeated on following pages; heading_end() ("$H  ") ends it.
    void heading(std::string_view form);
    void heading_end();
    // "$R  n": the next n lines are kept together (min_width pads n, as in "$R  %2d").
    void group(int n, int min_width = 1);
    // "$T  ": opens the list of a group.
    void group_start();
    // "$L  ": ends a group or list.
    void end_of_list();
    // "$F  ": a footer.
    void footer();
    // "$E": the end of the document.
    void end();
    // "NN  value": fills field NN (0 to 99) of the form placed last.
    void field(int number, std::string_view value);
    void fieldf(int number, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    // A line of the writer's own.
    void line(std::string_view text);

    const std::string& content() const { return out_.content(); }
    // Writes the file whole; false when it cannot be created or written (errno in *error).
    bool save(const std::filesystem::path& path, int* error = nullptr) const {
        return save_report(path, out_.content(), error);
    }

  private:
    TextWriter out_;
};

// Alignment codes of a generated table form.
inline constexpr int kAlignNumber = 1;
inline constexpr int kAlignName = 2;
inline constexpr int kAlignHeading = 3;
// A cell text that joins the cell to its left neighbour.
inline constexpr std::string_view kJoinedCell = "@";
// The alignment code of a joined cell, written as "@"; its frame code is kJoinedCell.
inline constexpr int kJoinedAlign = -1;

// A generated table form (*.PFM), table variant: its own name, "R,C,0,1", the C column widths,
// then per row an alignment line, a text line and a frame line (and, for some body rows, a
// second frame line). R counts the rows added.
class TableFormWriter {
  public:
    TableFormWriter(std::string_view file_name, std::vector<int> widths);
    // One table row: per cell the alignment code, the text (a comma in it is written as a
    // full-width comma, since commas separate the cells) and the four-digit frame code of 0 and
    // 1 ("1111"), or "@" for a joined cell (alignment kJoinedAlign). Throws std::invalid_argument
    // when a list does not have one entry per column or a frame code is malformed.
    void row(const std::vector<int>& align, const std::vector<std::string>& text,
             const std::vector<std::string>& frame);
    // The second frame line of the row added last.
    void frame_line(const std::vector<std::string>& frame);

    int rows() const { return rows_; }
    std::string content() const;
    bool save(const std::filesystem::path& path, int* error = nullptr) const;

  private:
    std::string name_;
    std::vector<int> widths_;
    TextWriter body_;
    int rows_ = 0;
};

// A generated table form, text variant: its own name, the number of text lines, the lines.
std::string text_form_content(std::string_view file_name, const std::vector<std::string>& lines);

// A generated drawing (*.PZK): its own name, the page size, then one record per line in integer
// plot units (the report pages use 100 to 4000 across and 300 to 6200 up).
class DrawingWriter {
  public:
    // page_blanks: the blanks between the two page-size numbers ("46  65", "46 67").
    DrawingWriter(std::string_view file_name, int page_a, int page_b, int page_blanks = 2);

    // "L x1 y1 x2 y2 s w": a straight line; s line style, w width code.
    void straight_line(int x1, int y1, int x2, int y2, int style, int width);
    // "K x y cw ch angle w" and the text on the next line (also when it is empty).
    void text(int x, int y, int char_width, int char_height, int angle, int width,
              std::string_view text);
    // A text record in a writer's own spacing, always followed by exactly one text line.
    void text_record(std::string_view record, std::string_view text);
    // "A x y r s": a circle.
    void circle(int x, int y, int radius, int style);
    // "Q x1 y1 x2 y2 s w": a rectangle by two corners.
    void rectangle(int x1, int y1, int x2, int y2, int style, int width);
    // "Y x1 y1 x2 y2 x3 y3 c": a dimension line between two points, placed by a third.
    void dimension(int x1, int y1, int x2, int y2, int x3, int y3, int code);

    const std::string& content() const { return out_.content(); }
    bool save(const std::filesystem::path& path, int* error = nullptr) const {
        return save_report(path, out_.content(), error);
    }

  private:
    TextWriter out_;
};

}  // namespace kostra
