// The front end's headers name classes, methods and fields for what they are: the old form and
// control names live on only as object names (strings) and in comments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The code of one line: string and character literals and the // comment taken out. Block
// comments are not used in the headers.
std::string CodeOf(const std::string& line) {
    std::string code;
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == '\\') {
                ++i;
            } else if (c == quote) {
                quote = 0;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            code += ' ';
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            break;
        } else {
            code += c;
        }
    }
    return code;
}

// Whether code names an old form, handler or tab control, a control of the pages (txt_gm1,
// fra_tb1, hsb_gm, opt_menu, lbl_kt) or a numbered control of the old forms (Label0, Command1,
// Opt_kt).
bool HoldsOldName(const std::string& code) {
    static const std::regex old_name(
        "Form[0-9]|_Click|txt_gm|cmd_gm|SSTab|"
        "\\b(pic|hsb|vsb|fra|img|cbo|lbl|opt|frm|tab|chk)_(gm|tb|menu|kt)|"
        "\\b(Label|Command|Text|Picture|Frame|Combo|Check|Option)[0-9]|\\bOpt_");
    return std::regex_search(code, old_name);
}

// "file:line: text" of every header line whose code holds an old form or control name.
std::vector<std::string> OldNamesInHeaders(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (HoldsOldName(CodeOf(line))) {
                found.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
            }
        }
    }
    return found;
}

TEST(Naming, CodeOfLeavesOutStringsAndComments) {
    struct Case {
        const char* line;
        const char* code;
    };
    const Case cases[] = {
        {R"(    void Form6(QWidget* owner);)", R"(    void Form6(QWidget* owner);)"},
        {R"(    b->setObjectName(QStringLiteral("txt_gm1_%1").arg(i));)",
         R"(    b->setObjectName(QStringLiteral( ).arg(i));)"},
        {R"(    int ed_mode = 0;  // txt_gm1(2) and SSTab1)", R"(    int ed_mode = 0;  )"},
        {R"(    f("a\"SSTab1", 'x'); // "b")", R"(    f( ,  ); )"},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeOf(c.line), c.code) << c.line;
}

TEST(Naming, OldNamesAreToldFromTheirSuccessors) {
    const char* old_names[] = {"QWidget* tab_gm(int i)",
                               "QLabel* lbl_kt",
                               "fra_tb1_[k]",
                               "QScrollBar* hsb_gm_",
                               "QButtonGroup* opt_menu_",
                               "img_gm2()",
                               "QLabel* Label0",
                               "QPushButton* Command1",
                               "Opt_kt",
                               "void cmd_gm_Click()",
                               "class Form6"};
    for (const char* code : old_names) EXPECT_TRUE(HoldsOldName(code)) << code;
    const char* new_names[] = {"int tab_no",        "tab_labels",   "tabFrame(k)", "page_controls",
                               "QLabel* load_case", "kOptionCount", "LabelText",   "stab_gmx"};
    for (const char* code : new_names) EXPECT_FALSE(HoldsOldName(code)) << code;
}

TEST(Naming, NoOldFormOrControlNameInTheFrontEndHeaders) {
    const std::vector<std::string> found =
        OldNamesInHeaders(fs::path(KOSTRA_SOURCE_DIR) / "frontend");
    std::ostringstream lines;
    for (const std::string& f : found) lines << f << '\n';
    EXPECT_TRUE(found.empty()) << lines.str();
}

}  // namespace
