#pragma once
// Lays print data out on A4 pages: blocks flow down the page, each page headed by the print
// data's title and date and numbered. One page model feeds the screen, the PDF and the tests.
// Page units are 0.1 mm on an A4 portrait page, origin top left, y downwards.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/print_data_reader.h"
#include "viewer/form_library.h"

namespace kostra::viewer {

inline constexpr double kPageWidth = 2100.0;
inline constexpr double kPageHeight = 2970.0;

// Line styles of a drawing: 0 solid, 1 dashed, 2 dotted, 3 dash-dot; width codes 1 to 3 thin
// to thick.
struct PageLine {
    double x1, y1, x2, y2;
    int style = 0;
    int width = 1;
};
struct PageRect {
    double x1, y1, x2, y2;
    int style = 0;
    int width = 1;
};
struct PageCircle {
    double x, y, radius;
    int width = 1;
};
// Text starting at its baseline point (x, y), turned angle degrees counter-clockwise as seen.
// cell is the width of a single-byte character, height the character height.
struct PageText {
    double x, y;
    double cell;
    double height;
    double angle = 0.0;
    std::vector<TextRun> runs;
};
// Confines what follows to a rectangle (a drawing to its area); on = false lifts it.
struct PageClip {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool on = false;
};
using PageItem = std::variant<PageLine, PageRect, PageCircle, PageText, PageClip>;

struct Page {
    std::string file;  // the print data it belongs to
    std::vector<PageItem> items;
    bool landscape = false;  // an A4 page turned: a drawing whose records run a quarter turned
    double width() const { return landscape ? kPageHeight : kPageWidth; }
    double height() const { return landscape ? kPageWidth : kPageHeight; }
};

// What draws a page: the screen, the PDF and the tests' recorder.
class PagePainter {
  public:
    virtual ~PagePainter() = default;
    virtual void line(const PageLine& l) = 0;
    virtual void rect(const PageRect& r) = 0;
    virtual void circle(const PageCircle& c) = 0;
    virtual void text(const PageText& t) = 0;
    virtual void clip(const PageClip&) {}
};

void paint_page(const Page& page, PagePainter& painter);

using StudiedPairs = std::array<std::array<bool, 4>, 4>;
// The switches of a work folder's VELQJKN.CAL, true where 0 (studied): the tide levels', and the
// load cases' of each tide level whatever its tide level's switch.
struct StudySwitches {
    std::array<bool, 4> tides{};
    StudiedPairs cases{};
};
std::optional<StudySwitches> study_switches(const std::filesystem::path& folder);
// The pairs of a work folder's VELQJKN.CAL (at the current version) that are studied: the tide
// level's and the load case's switches both 0. nullopt without a readable file.
std::optional<StudiedPairs> studied_pairs(const std::filesystem::path& folder);

// The lines of a work folder's check list (QVX_CHEK.TMP) in UTF-8; nullopt when it cannot be
// read.
std::optional<std::vector<std::string>> check_list_lines(const std::filesystem::path& folder);
// What is wrong with a work folder's check list QVX_CHEK.TMP: missing or unreadable, a line that
// is no CP932, other than the record (when given) says the run wrote. nullopt when it is sound.
std::optional<PrintReadError> check_list_problem(const std::filesystem::path& folder,
                                                 const ReportRecord* record);

// The generated forms and drawings of the work folder, then the fixed forms and drawings of
// the form library. A name neither holds: nullopt (a fixed form is then shown as its field
// values, a drawing as a frame saying it is missing).
class FormSource {
  public:
    virtual ~FormSource() = default;
    virtual std::optional<PrintRead<GeneratedForm>> form(const std::string& name) = 0;
    virtual std::optional<PrintRead<Drawing>> drawing(const std::string& name) = 0;
    // The fixed form's definition; nullptr when the library has none.
    virtual const FormDefinition* definition(const std::string&) { return nullptr; }
    // The column widths of a definition's table rows.
    virtual std::vector<int> columns(const FormDefinition& def) { return def.columns; }
    // True when the drawing comes from the form library, not from the work folder.
    virtual bool fixed_drawing(const std::string&) { return false; }
    // What the layout could not show as written, noted as it goes: a file that cannot be read
    // (the print data, a generated form or drawing, a sketch), a fixed form without its
    // definition, a drawing that is missing (line 0: the whole file).
    std::vector<PrintReadError> problems;
    // The pairs [tide level][load case] the run studied, as the work folder's condition file
    // says; nullopt when it cannot be told.
    std::optional<StudiedPairs> studied;
    // The condition file's switches, which the division drawings follow; nullopt as above.
    std::optional<StudySwitches> switches;
    // The lines of the check list the run wrote (QVX_CHEK.TMP, UTF-8), which its text pages
    // hold in order; nullopt without the file.
    std::optional<std::vector<std::string>> check_list;
    // Why the check list cannot be held against its pages: QVX_CHEK.TMP missing, with bytes that
    // are no CP932, or other than the run wrote it. The list is named then, never its pages.
    std::optional<PrintReadError> check_list_fault;
    // The record of the reports the run wrote (CAL_PDT.DAT); nullopt without a readable one.
    std::optional<ReportRecord> record;
};

// Reads forms and drawings from a folder, each once, then from the fixed forms folder (none
// when it is empty). A name that would leave the folder is never opened; a generated form in
// the work folder wins over a definition of the same name.
class FolderFormSource : public FormSource {
  public:
    explicit FolderFormSource(std::filesystem::path folder, std::filesystem::path fixed = {})
        : folder_(std::move(folder)), fixed_(std::move(fixed)), library_(fixed_) {
        studied = studied_pairs(folder_);
        switches = study_switches(folder_);
        if (auto r = read_report_record(folder_); auto* rec = std::get_if<ReportRecord>(&r)) {
            record = std::move(*rec);
        }
        check_list = check_list_lines(folder_);
        check_list_fault = check_list_problem(folder_, record ? &*record : nullptr);
        if (check_list_fault) check_list.reset();
    }
    std::optional<PrintRead<GeneratedForm>> form(const std::string& name) override;
    std::optional<PrintRead<Drawing>> drawing(const std::string& name) override;
    const FormDefinition* definition(const std::string& name) override {
        return library_.find(name);
    }
    std::vector<int> columns(const FormDefinition& def) override { return library_.columns(def); }
    bool fixed_drawing(const std::string& name) override;
    const FormLibrary& library() const { return library_; }

  private:
    std::optional<std::filesystem::path> file(const std::string& name) const;
    template <typename T>
    std::optional<PrintRead<T>> cached(std::map<std::string, std::optional<PrintRead<T>>>& cache,
                                       const std::string& name,
                                       PrintRead<T> (*parse)(std::string_view, std::string_view));
    std::filesystem::path folder_;
    std::filesystem::path fixed_;
    FormLibrary library_;
    std::map<std::string, std::optional<PrintRead<GeneratedForm>>> forms_;
    std::map<std::string, std::optional<PrintRead<Drawing>>> drawings_;
    // A generated form or drawing other than the record says the run wrote it.
    std::map<std::string, PrintReadError> unrecorded_;
};

// The pages of one print data, or of its error block when it cannot be read. fault: the error
// that ended the reading after the lines of doc, shown after them.
std::vector<Page> layout_print_data(const std::string& file,
                                    const PrintRead<PrintDataDocument>& doc, FormSource& forms,
                                    const PrintReadError* fault = nullptr);

// The error block's first line for a file that cannot be read.
std::string error_text(const PrintReadError& e);

// Whether a print data read whole ends as the programs end one, or was cut at a line end: it
// ends inside a group or list it opened, after a heading, or inside a fixed form that has fewer
// fields than its definition holds (a part it declares counts whole or not at all); the check
// list and the eccentric-load studies, which their writers close with "$E", without it. The
// error names the print data and its last line; nullopt when it ends whole.
std::optional<PrintReadError> cut_end(const std::string& file, const PrintDataDocument& doc,
                                      FormSource& forms);

// What is wrong with a print data read whole, the first of: a line after its end mark "$E"; a
// field line that no form takes (one its fixed form does not have, one after a generated form
// or a drawing page, one before any form) or that fills a field of its form twice; its end
// (cut_end); what it lacks (missing_content). nullopt when it is sound.
std::optional<PrintReadError> report_fault(const std::string& file, const PrintDataDocument& doc,
                                           FormSource& forms);

// What is wrong with a generated form read whole: rows after those line 2 declares, text lines
// beyond those it declares, a text page without a line. nullopt when it is sound.
std::optional<PrintReadError> generated_form_fault(const GeneratedForm& form);

// What a print data read whole lacks of what its kind holds: a page of a tide level and load case
// that holds its title lines alone, a check page without a verdict form (a form marked `verdict`)
// whole; a summary (DBMATOME.PDT, DBMCALAS.PDT) without the block of a pair forms.studied says was
// studied; the study-conditions figure without its drawing, the division drawings without one the
// condition file's switches ask for; the check list's text pages other than the lines of
// forms.check_list. nullopt when it has all.
std::optional<PrintReadError> missing_content(const std::string& file, const PrintDataDocument& doc,
                                              FormSource& forms);

// A print data whose pages do not show all it holds, and why.
struct LayoutProblem {
    std::string print_data;
    PrintReadError error;
};

// "<file> n 行目: <reason>" for the print data itself, "<print data> の <file> n 行目: <reason>"
// for a form or drawing it names.
std::string problem_text(const LayoutProblem& p);

}  // namespace kostra::viewer
