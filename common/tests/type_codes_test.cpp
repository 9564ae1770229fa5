// Block types and improvement types are compared by their names (common/block_types.h), never
// as bare numbers, in every source file outside the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders are matched by their own last name only, at any depth: "tests", "testing", any name
// starting "build" such as "build-release", and any name starting "." such as ".git".
bool skipped_folder(const fs::path& p) {
    const std::string name = p.filename().string();
    return name == "tests" || name == "testing" || name.starts_with("build") ||
           name.starts_with(".");
}

std::vector<fs::path> production_sources(const fs::path& root) {
    std::vector<fs::path> files;
    // A skipped folder is still visited as an entry, but disable_recursion_pending keeps the
    // iterator from going into it; files with extensions other than ".cpp" and ".h" are passed
    // over.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
        if (it->is_directory()) {
            if (skipped_folder(it->path())) it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (ext == ".cpp" || ext == ".h") files.push_back(it->path());
    }
    return files;
}

std::string text_of(const fs::path& p) {
    // Binary mode keeps each byte, so the '\n' count in line_of matches the file; a file that
    // fails to open gives an empty text and so no finding.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int line_of(const std::string& text, std::size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + pos, '\n'));
}

// The body of the switch whose opening brace is at or after pos, without its braces.
std::string switch_body(const std::string& text, std::size_t pos) {
    // Braces are counted from the first '{': in "case kBlockPolygon: { int k = 0; }" the depth
    // goes to 2 and back to 1, so a later "case 3:" is still inside the body; with no closing
    // brace the rest of the text is returned.
    const std::size_t open = text.find('{', pos);
    if (open == std::string::npos) return {};
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return text.substr(open + 1, i - open - 1);
    }
    return text.substr(open + 1);
}

// Every place in text that compares a type code with a bare number, as "line: excerpt".
std::vector<std::string> bare_comparisons(const std::string& text) {
    // The field name, an operator, then an optional minus and a digit: "BlockType == -1" matches,
    // "BlockType == kBlockSlopedLayer" does not, and a comment like "BlockType 0 or more" has no
    // operator.
    static const std::regex field_first(
        R"(\b(BlockType|ImprovementType)\s*(==|!=|<=|>=|<|>)\s*-?\d)");
    // A number, an operator, then an access path of word characters, dots, brackets, parentheses,
    // '>' and '-' ending in the name, as in "7 == b.BlockType"; "order[i] >= 0" has its number
    // after the operator and no name, so it does not match.
    static const std::regex number_first(
        R"(\b\d+\s*(==|!=|<=|>=|<|>)\s*[\w.\[\]()>-]*\b(BlockType|ImprovementType)\b)");
    static const std::regex switch_on(R"(switch\s*\([^;{]*\b(BlockType|ImprovementType)\s*\))");
    static const std::regex bare_case(R"(\bcase\s+-?\d+\s*:)");
    std::vector<std::string> found;
    for (const std::regex* re : {&field_first, &number_first}) {
        for (auto m = std::sregex_iterator(text.begin(), text.end(), *re);
             m != std::sregex_iterator(); ++m) {
            found.push_back(std::to_string(line_of(text, m->position())) + ": " + m->str());
        }
    }
    for (auto m = std::sregex_iterator(text.begin(), text.end(), switch_on);
         m != std::sregex_iterator(); ++m) {
        // Searching only that switch's own body keeps a later "switch (k) { case 1: }" from
        // counting against a switch on a type code.
        if (std::regex_search(switch_body(text, m->position()), bare_case)) {
            found.push_back(std::to_string(line_of(text, m->position())) + ": " + m->str() +
                            " with a bare case");
        }
    }
    return found;
}

TEST(TypeCodes, TheCheckFindsEachFormOfBareComparison) {
    const struct {
        const char* code;
        bool bare;
    } cases[] = {
        {"if (b.BlockType == 6) {", true},
        {"if (d.Blocks[i].BlockType >= 0)", true},
        {"if (cond.ImprovementType != 1)", true},
        {"if (b.BlockType == -1)", true},
        {"if (7 == b.BlockType)", true},
        {"switch (b.BlockType) {\n case 0:\n break;\n}", true},
        {"switch (b.BlockType) {\n case kBlockPolygon: {\n int k = 0;\n }\n case 3:\n}", true},
        {"if (b.BlockType == kBlockSlopedLayer) {", false},
        {"if (is_used_block(b.BlockType) && order[i] >= 0)", false},
        {"switch (b.BlockType) {\n case kBlockPolygon:\n break;\n}\nswitch (k) { case 1: }", false},
        {"// BlockType 0 or more", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!bare_comparisons(c.code).empty(), c.bare) << c.code;
    }
}

TEST(TypeCodes, NoSourceOutsideTheTestsComparesATypeCodeWithABareNumber) {
    // Paths are made relative to this root below, so each offender reads as "folder/file.cpp:12:
    // excerpt".
    const fs::path root = KOSTRA_SOURCE_DIR;
    std::vector<std::string> offenders;
    for (const fs::path& file : production_sources(root)) {
        for (const std::string& place : bare_comparisons(text_of(file))) {
            offenders.push_back(fs::relative(file, root).string() + ":" + place);
        }
    }
    std::string list;
    for (const std::string& o : offenders) list += o + "\n";
    EXPECT_TRUE(offenders.empty()) << "compare with the names of common/block_types.h:\n" << list;
}

}  // namespace
