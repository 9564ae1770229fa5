#pragma once
// The fixed report forms: our own definitions (UTF-8 text files *.form in the program folder's
// forms/), each naming the fixed form names it serves and the fields it places, then its body
// as literal lines with field slots, table rows and rules. See forms/README.md for the format.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/print_data_reader.h"

namespace kostra::viewer {

enum class SlotAlign { AsIs, Right, Left };

// How a slot shows the sign of a figure: as the value has it, or as a term of a formula line, the
// figure with its own sign ("{NN:±}") or with the opposite sign ("{NN:∓}", a value written
// negated), a negative one in brackets "(−300.000)" so that the operators before it stay those
// of the symbols.
// "{NN:f}" shows a formula text the print data compose ("4106.400+0.000-420.000)xtan34.00ﾟ") in
// the style of the formula lines: "4106.400 + 0.000 − 420.000) × tan34.00°".
enum class SlotSign { AsIs, Own, Opposite, Formula };

// A literal piece or a field slot of a body line or a table cell.
struct FormPiece {
    std::string text;  // literal text (UTF-8); empty for a slot
    int field = -1;    // field number of a slot
    int width = 0;     // cells of the slot; 0: the value as it is
    SlotAlign align = SlotAlign::AsIs;
    bool cited = false;  // "{=NN}": a value placed elsewhere in the body, shown again here
    SlotSign sign = SlotSign::AsIs;
};

// A value as a term of a formula line (see SlotSign): "-   288.000" and "+  12.000" (a figure
// with its sign before it) become "(−288.000)" and "12.000"; an operator written after the
// figure, "5.000-", stays after it, "5.000 −". A value that is no figure stays as it is.
std::string signed_term(const std::string& value, SlotSign sign);
// A composed formula text in the style of the formula lines: operators between blanks, − for
// minus, a negative term "(−30.000)", × for the ASCII x before a figure or tan, ° for ﾟ.
std::string formula_style(const std::string& value);
// A printed text with one minus sign: an ASCII "-" that is the sign of a figure ("-3006.498",
// "(18.000, -7.500)", "（-16.000 m", "-.5") becomes "−"; a hyphen after a letter, a figure or a
// word ("JJ_SEN-1", "1-2", "(式-1)") stays. keep_cells: a blank before the sign gives way, so that
// a text laid out by the cell (a table row, a text page) keeps its columns.
std::string minus_signs(std::string_view text, bool keep_cells = false);
using FormText = std::vector<FormPiece>;

struct FormCell {
    FormText text;
    CellAlign align = CellAlign::Left;
    bool joined = false;  // "<<": part of its left neighbour
};

enum class FormLineKind { Text, Row, Rule };

// "@if{NN} …" shows its line when field NN holds a value other than zero, "@if{NN~t} …" when
// the value holds t, "@if{NN!~t} …" when it does not, "@if{NN=t} …" when it is t (blanks at
// its ends left out).
struct FormCondition {
    int field = -1;  // -1: the line always shows
    std::string text;
    bool negated = false;
    bool whole = false;  // "=": the whole value
};

struct FormLine {
    FormLineKind kind = FormLineKind::Text;
    FormText text;                // Text
    std::vector<FormCell> cells;  // Row
    int width = 1;                // Rule: pen width code
    FormCondition when;
};

// Whether a line with this condition shows for the field values of a form.
bool condition_holds(const FormCondition& c, const std::map<int, std::string>& values);

struct FormDefinition {
    std::string file;                // the definition's file name
    std::vector<std::string> names;  // fixed form names it serves, upper case
    std::set<int> fields;            // fields it places, as its head declares them
    // Fields a report may leave out together, each part whole or not at all (the second case of
    // a summary block that holds one); every other field comes with every placing.
    std::vector<std::set<int>> parts;
    // The parts that are the columns of one load case each (a summary block's two cases), in
    // column order: a block holds the cases studied, one at least.
    std::vector<std::size_t> cases;
    std::vector<int> columns;  // table column widths in cells
    std::string columns_of;    // or those of another form (a row form under its heading)
    bool frame = false;        // a frame round the whole body
    // A check's verdict (or why it was not computed) stands in it: a check page places one such
    // form whole at least.
    bool verdict = false;
    std::vector<FormLine> lines;

    // The fields its body places, each once or more; a citation "{=NN}" is not a placement.
    std::map<int, int> placed() const;
};

// Reads one definition; errors name the file and the line.
PrintRead<FormDefinition> parse_form_definition(std::string_view file, std::string_view utf8);

// What makes a definition file's text unreadable before its lines are read, as the readers of
// the work folder's files say it: a byte that is no UTF-8, a control character, a CR without
// its LF, a last line without its line end (the file was cut).
std::optional<PrintReadError> definition_text_fault(std::string_view file, std::string_view bytes);

// The list of the forms folder's files and their SHA-256 digests, written when the forms are
// installed: "<digest>  <file>" a line.
inline constexpr const char* kFormManifest = "FORMS.SHA256";

// The definitions of a folder, read once, found by any of their names in any case. A folder with
// the list kFormManifest is checked against it: a file listed that is missing or whose digest
// differs (a line appended, one dropped) is an error.
class FormLibrary {
  public:
    FormLibrary() = default;
    explicit FormLibrary(std::filesystem::path folder);

    // nullptr when no definition serves the name.
    const FormDefinition* find(const std::string& name) const;
    // The column widths a definition's table rows use (its own or its heading form's).
    std::vector<int> columns(const FormDefinition& def) const;
    // Definitions that could not be read.
    const std::vector<PrintReadError>& errors() const { return errors_; }
    const std::vector<std::shared_ptr<FormDefinition>>& definitions() const { return defs_; }
    const std::filesystem::path& folder() const { return folder_; }
    // Whether the folder holds the list of its files (the installed forms do).
    bool has_manifest() const { return has_manifest_; }

  private:
    void check_manifest();
    bool has_manifest_ = false;
    std::filesystem::path folder_;
    std::vector<std::shared_ptr<FormDefinition>> defs_;
    std::map<std::string, std::shared_ptr<FormDefinition>> by_name_;
    std::vector<PrintReadError> errors_;
};

// The fixed forms folder beside the programs: <program folder>/forms.
std::filesystem::path fixed_forms_folder(const std::filesystem::path& program_folder);

// A fixed drawing of the forms folder (UTF-8 text in the drawing grammar, closed by the record
// "E"); nullopt when absent, an error when it is cut or no file (a folder).
std::optional<PrintRead<Drawing>> read_fixed_drawing(const std::filesystem::path& folder,
                                                     const std::string& name);

// The name as the library keys it: upper case, ".PFM" added when it has no extension.
std::string form_key(std::string_view name);

}  // namespace kostra::viewer
