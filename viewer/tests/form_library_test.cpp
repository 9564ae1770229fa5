// The form library: definitions read from text, laid out with the print data's fields, fixed
// sketches at their own size, turned drawing pages, and the installed definitions.
#include "viewer/form_library.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/cp932.h"
#include "common/print_data.h"
#include "viewer/page_layout.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

using kostra::testing::TempFolder;
using testing::all_text;
using testing::document;
using testing::record;
using testing::save;

FormDefinition parsed(const std::string& text) {
    auto r = parse_form_definition("T.form", text);
    if (const auto* e = std::get_if<PrintReadError>(&r)) {
        ADD_FAILURE() << e->reason << " line " << e->line;
        return {};
    }
    return std::get<FormDefinition>(r);
}

TEST(FormDefinitionText, SlotsRowsAndRules) {
    const FormDefinition d = parsed(
        "# a comment\nform jy_ten01 JY_TEN1e.PFM\nfields 00 02-03 05\ncolumns 4 10 8\nframe\n---\n"
        "F = {00} / {02:8} {03:6<}|\n@rule2\n| No. | >{05} | << |\n{x} {1} {123} {07:0}\n");
    EXPECT_EQ(d.names, (std::vector<std::string>{"JY_TEN01.PFM", "JY_TEN1E.PFM"}));
    EXPECT_EQ(d.fields, (std::set<int>{0, 2, 3, 5}));
    EXPECT_TRUE(d.frame);
    ASSERT_EQ(d.lines.size(), 4u);
    const FormText& t = d.lines[0].text;
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].text, "F = ");
    EXPECT_EQ(t[1].field, 0);
    EXPECT_EQ(t[1].align, SlotAlign::AsIs);
    EXPECT_EQ(t[3].field, 2);
    EXPECT_EQ(t[3].width, 8);
    EXPECT_EQ(t[3].align, SlotAlign::Right);
    EXPECT_EQ(t[5].align, SlotAlign::Left);
    EXPECT_EQ(t[6].text, "|");
    EXPECT_EQ(d.lines[1].kind, FormLineKind::Rule);
    EXPECT_EQ(d.lines[1].width, 2);
    const FormLine& row = d.lines[2];
    ASSERT_EQ(row.kind, FormLineKind::Row);
    ASSERT_EQ(row.cells.size(), 3u);
    EXPECT_EQ(row.cells[1].align, CellAlign::Right);
    EXPECT_EQ(row.cells[1].text[0].field, 5);
    EXPECT_TRUE(row.cells[2].joined);
    // Braces that are no slot stay literal text.
    ASSERT_EQ(d.lines[3].text.size(), 1u);
    EXPECT_EQ(d.lines[3].text[0].text, "{x} {1} {123} {07:0}");
}

TEST(FormDefinitionText, FaultsNameFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"fields 00\n---\n{00}\n", 0, "form の行がありません"},
        {"form A\n", 0, "本文の始まり「---」がありません"},
        {"form A\nfields 00 01\n---\n{00}\n", 0, "fields の宣言と本文の欄が一致しません"},
        {"form A\n---\n{00}\n", 0, "fields の宣言と本文の欄が一致しません"},
        {"form A\nfields 7-3\n---\n", 2, "欄番号が読めません: 7-3"},
        {"form A\ncolumns 4 x\n---\n", 2, "列幅が読めません: x"},
        {"form A\nsize 4\n---\n", 2, "不明な見出し行です: size 4"},
        {"form A\n---\n@box\n", 3, "不明な指示です: @box"},
        {"form A\nfields 00\npart 00 01\n---\n{00}\n", 0, "part の欄が fields にありません"},
    };
    for (const Case& c : cases) {
        const auto r = parse_form_definition("T.form", c.text);
        const auto* e = std::get_if<PrintReadError>(&r);
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->file, "T.form");
        EXPECT_EQ(e->line, c.line) << c.text;
        EXPECT_EQ(e->reason, c.reason) << c.text;
    }
}

// A citation repeats a value placed elsewhere without counting as its place; a line on a
// condition shows for the value it names, and alternatives place their field once.
TEST(FormDefinitionText, CitationsAndConditions) {
    const FormDefinition d = parsed(
        "form A\nfields 00 01 02\n---\nR = {00} × {01} = {02}\n= {=00} × {=01:8}\n"
        "@if{02} shown for a value other than zero\n@if{01=γ} W = b × h × {01}\n"
        "@if{01=γ-γ'} W = b × h × (γ − γ')\n@if{01!~'} no prime\n@if{01~割合} | a |\n");
    const auto placed = d.placed();
    EXPECT_EQ(placed.at(0), 1);
    EXPECT_EQ(placed.at(1), 2);  // once unconditionally, once among the alternatives
    ASSERT_EQ(d.lines.size(), 7u);
    EXPECT_TRUE(d.lines[1].text[1].cited);
    EXPECT_EQ(d.lines[1].text[3].width, 8);
    EXPECT_EQ(d.lines[6].kind, FormLineKind::Row);
    const struct {
        std::map<int, std::string> values;
        std::vector<bool> shown;  // lines 2 to 6
    } cases[] = {
        {{{1, " γ   "}, {2, "  0.000"}}, {false, true, false, true, false}},
        {{{1, "γ-γ'"}, {2, "  5.130"}}, {true, false, true, false, false}},
        {{{1, "γ-γ'×割合"}, {2, "   "}}, {false, false, false, false, true}},
        {{{1, "x"}, {2, "Ｏ.Ｋ."}}, {true, false, false, true, false}},
    };
    for (const auto& c : cases) {
        for (std::size_t k = 0; k < c.shown.size(); ++k) {
            EXPECT_EQ(condition_holds(d.lines[k + 2].when, c.values), c.shown[k])
                << "line " << k + 2 << " " << c.values.at(1);
        }
    }
    EXPECT_TRUE(condition_holds(d.lines[0].when, {}));

    for (const char* bad : {"form A\nfields 00\n---\n{00} {=01}\n", "form A\n---\n@if{1} x\n",
                            "form A\n---\n@if{01~} x\n"}) {
        EXPECT_TRUE(std::holds_alternative<PrintReadError>(parse_form_definition("T.form", bad)))
            << bad;
    }
}

// A library folder with a form, a row form under its heading, a bad definition and a sketch.
// A library folder with a form, a row form under its heading, two bad definitions (a table row
// with more cells than columns, one with fewer) and a sketch.
void write_library(const std::filesystem::path& dir) {
    save(dir / "check.form",
         "form X_CHK.PFM\nfields 00 01 02\nframe\n---\n検討\n"
         "  F = W$S{01} / P = {00:10} kN/m\n  判定 {02:6<}|\n");
    save(dir / "head.form", "form X_HEAD\ncolumns 6 12\n---\n| ^No. | ^重量 W (kN/m) |\n");
    save(dir / "row.form", "form X_ROW\nfields 00 01\ncolumns-of X_HEAD\n---\n| >{00} | >{01} |\n");
    save(dir / "bad.form", "form X_BAD\ncolumns 6\n---\n| a | b |\n");
    save(dir / "short.form", "form X_SHORT\ncolumns 6 12\n---\n| a |\n");
    save(dir / "X_SKETCH.PZK",
         "X_SKETCH.PZK\n40 20\nQ 0 0 4000 2000 0 1\nL 0 0 9000 9000 0 1\nK 100 500 100 100 0 1\n"
         "改良体\nE\n");
    save(dir / "X_FULL.PZK", "X_FULL.PZK\n46 65\nQ 100 300 4000 6200 0 3\nE\n");
}

// A figure's sign prints as the page's minus "−"; a hyphen after a word or a figure stays. In a
// text laid out by the cell the blank before the sign gives way, so the columns keep their place.
TEST(FormDefinitionText, OneMinusSignForEveryNegativeFigure) {
    const struct {
        const char* text;
        bool keep_cells;
        const char* printed;
    } cases[] = {
        {"-3006.498", false, "−3006.498"},
        {"ΣV = -3006.498 kN/m ≦ 0", false, "ΣV = −3006.498 kN/m ≦ 0"},
        {"P (x, y) = (18.000, -7.500) m", false, "P (x, y) = (18.000, −7.500) m"},
        {"土塊（-16.000 m 〜 -17.000 m）", false, "土塊（−16.000 m 〜 −17.000 m）"},
        {"δ = -.5°", false, "δ = −.5°"},
        {"(式-1) と (式-2)", false, "(式-1) と (式-2)"},
        {"JJ_SEN-1 1-2 x-1 E-05 HWL-波圧時 ---", false, "JJ_SEN-1 1-2 x-1 E-05 HWL-波圧時 ---"},
        {"作用位置：   -3.200     0.000", true, "作用位置：  −3.200     0.000"},
        {"-3.200", true, "−3.200"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(minus_signs(c.text, c.keep_cells), c.printed) << c.text;
    }
}

TEST(FormLibraryLayout, FieldsInPlaceAndNothingLost) {
    TempFolder work;
    TempFolder forms;
    write_library(forms.path());
    FolderFormSource source(work.path(), forms.path());
    std::set<std::string> refused;
    for (const PrintReadError& e : source.library().errors()) {
        EXPECT_EQ(e.reason, "表の行の欄数が列幅の数と違います") << e.file;
        refused.insert(e.file);
    }
    EXPECT_EQ(source.library().errors().size(), 2u);
    EXPECT_EQ(refused, (std::set<std::string>{"bad.form", "short.form"}));
    EXPECT_EQ(source.library().find("X_BAD.PFM"), nullptr);
    EXPECT_EQ(source.library().find("X_SHORT.PFM"), nullptr);
    EXPECT_NE(source.library().find("x_chk.pfm"), nullptr);

    PrintDataWriter w = document("固定帳票");
    w.page_form("X_CHK.PFM");
    w.field(0, "   980.000");
    w.field(1, "1$Z");  // closes the subscript the form opens
    w.field(2, to_cp932("Ｏ.Ｋ."));
    w.field(9, "  7.5");  // not placed by the definition: follows as a value line
    w.heading("X_HEAD.PFM");
    for (int i = 0; i < 3; ++i) {
        w.form("X_ROW.PFM");
        w.fieldf(0, "%3d", i + 1);
        w.fieldf(1, "%10.3f", 100.0 * (i + 1));
    }
    w.heading_end();
    w.form("X_NONE.PFM");
    w.field(0, "1.0");
    w.end();
    save(work / "DB0TEST.PDT", w.content());

    const auto pages = layout_file(work.path(), "DB0TEST.PDT", source);
    const std::string text = all_text(pages);
    // The value right-aligned in ten cells, the verdict left-aligned in six; the subscript run.
    // (each run of the line is its own text, placed at its column)
    EXPECT_NE(text.find("\n / P =    980.000 kN/m\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  判定 Ｏ.Ｋ.|\n"), std::string::npos);
    EXPECT_NE(text.find("09  "
                        "  7.5"),
              std::string::npos)
        << "unplaced field kept";
    EXPECT_NE(text.find("〔X_NONE.PFM〕"), std::string::npos) << "no definition: field block";
    EXPECT_NE(text.find("300.000"), std::string::npos);
    const auto rec = record(pages[0]);
    bool subscript = false;
    for (const PageText& t : rec.texts) {
        for (const TextRun& r : t.runs)
            subscript |= r.text == "1" && r.shift == TextShift::Subscript;
    }
    EXPECT_TRUE(subscript);
    // The row form's cells share the heading's column edges.
    std::set<double> verticals;
    for (const PageLine& l : rec.lines) {
        if (l.x1 == l.x2 && l.x1 < 1000) verticals.insert(l.x1);
    }
    EXPECT_TRUE(verticals.count(100.0 + 6 * 17.0)) << "column edge after 6 cells";

    // A generated form of the same name in the work folder wins over the definition.
    save(work / "X_CHK.PFM", text_form_content("X_CHK.PFM", {to_cp932("生成された帳票")}));
    FolderFormSource again(work.path(), forms.path());
    const std::string generated = all_text(layout_file(work.path(), "DB0TEST.PDT", again));
    EXPECT_NE(generated.find("生成された帳票"), std::string::npos);
    EXPECT_EQ(generated.find("kN/m"), std::string::npos);
}

// A slot of a width pads its value to that many cells: "{NN:w}" on the left (right-aligned),
// "{NN:w<}" on the right (left-aligned), a double-byte character taking two cells and an escape
// none; a value wider than its slot is kept whole; "{NN}" takes the value as it is, trimmed.
TEST(FormLibraryLayout, SlotsPadTheirValuesToTheirWidth) {
    TempFolder work;
    TempFolder forms;
    save(forms / "pad.form",
         "form X_PAD.PFM\nfields 00-06\n---\n[{00:6<}]\n[{01:6}]\n[{02}]\n[{03:3<}]\n"
         "[{04:6<}]\n[{05:6}]\n[{06:6<}]\n");
    struct Case {
        const char* value;  // as the print data send it (UTF-8 here)
        const char* line;   // the line as laid out
    };
    const Case cases[] = {
        {"OK", "[OK    ]"},   {"OK", "[    OK]"},   {"  OK  ", "[OK]"},
        {"ABCDE", "[ABCDE]"}, {"判定", "[判定  ]"}, {" 判定 ", "[  判定]"},
    };
    PrintDataWriter w = document("欄の幅");
    w.page_form("X_PAD.PFM");
    for (int k = 0; k < 6; ++k) w.field(k, to_cp932(cases[k].value));
    w.field(6, "W$S1$Z");  // two cells shown, the subscript's escapes none
    w.end();
    save(work / "DB0PAD.PDT", w.content());
    FolderFormSource source(work.path(), forms.path());
    const auto pages = layout_file(work.path(), "DB0PAD.PDT", source);
    ASSERT_EQ(pages.size(), 1u);
    const std::string text = "\n" + all_text(pages);
    for (const Case& c : cases) {
        EXPECT_NE(text.find("\n" + std::string(c.line) + "\n"), std::string::npos)
            << c.value << " -> " << c.line << "\n"
            << text;
    }
    // The escaped value: "[W", the subscript "1", then the padding and "]" from column 3, so
    // that "]" stands at column 1 + 6 (cells of 17 from x = 112).
    const auto rec = record(pages[0]);
    const auto close = std::find_if(rec.texts.begin(), rec.texts.end(), [](const PageText& t) {
        return testing::joined(t) == "    ]";
    });
    ASSERT_NE(close, rec.texts.end()) << text;
    EXPECT_DOUBLE_EQ(close->x, 112.0 + 3 * 17.0);
    EXPECT_EQ(close->runs.front().shift, TextShift::Normal);
}

TEST(FormLibraryLayout, SketchAtItsOwnSizeAndClipped) {
    TempFolder work;
    TempFolder forms;
    write_library(forms.path());
    PrintDataWriter w = document("図");
    w.form_with_drawing(true, "X_HEAD.PFM", "X_SKETCH.PZK");
    w.drawing_page("X_FULL.PZK");
    w.end();
    save(work / "DB0FIG.PDT", w.content());
    FolderFormSource source(work.path(), forms.path());
    const auto pages = layout_file(work.path(), "DB0FIG.PDT", source);
    ASSERT_EQ(pages.size(), 2u);
    const auto rec = record(pages[0]);
    ASSERT_EQ(rec.rects.size(), 1u);
    // 4000 x 2000 plot units at the whole-page scale (2610 / 6200 per unit), centred.
    const double s = 2610.0 / 6200.0;
    EXPECT_NEAR(rec.rects[0].x2 - rec.rects[0].x1, 4000 * s, 0.5);
    EXPECT_NEAR(rec.rects[0].y2 - rec.rects[0].y1, 2000 * s, 0.5);
    EXPECT_NEAR(rec.rects[0].x1 + rec.rects[0].x2, 2100.0, 0.5);
    // The line running far outside is clipped to the sketch's box.
    bool clipped = false;
    for (const PageItem& i : pages[0].items) {
        if (const auto* c = std::get_if<PageClip>(&i); c && c->on) {
            clipped = std::abs(c->x2 - c->x1 - 4000 * s) < 0.5;
        }
    }
    EXPECT_TRUE(clipped);
    EXPECT_EQ(all_text(pages).find("図のファイルがありません"), std::string::npos);
    EXPECT_FALSE(pages[1].landscape);

    // A drawing the work folder holds fills the rest of its page whatever its page code.
    save(work / "X_SKETCH.PZK", "X_SKETCH.PZK\n46 35\nQ 0 0 4000 6000 0 1\n");
    FolderFormSource generated(work.path(), forms.path());
    const auto again = record(layout_file(work.path(), "DB0FIG.PDT", generated)[0]);
    ASSERT_EQ(again.rects.size(), 1u);
    EXPECT_GT(again.rects[0].y2 - again.rects[0].y1, 2000);
}

TEST(FormLibraryLayout, TurnedDrawingPageOnALandscapePage) {
    TempFolder work;
    DrawingWriter d("D_TURN.PZK", 46, 65);
    d.rectangle(100, 300, 4000, 6200, 0, 3);
    d.text(325, 6000, 150, 150, 90, 2, to_cp932("《 ブ ロ ッ ク 分 割 図 》"));
    d.text(2000, 3000, 70, 70, 90, 1, "+2.500");
    save(work / "D_TURN.PZK", d.content());
    PrintDataWriter w = document("分割図");
    w.page_form("X_ANY.PFM");
    w.drawing_page("D_TURN.PZK");
    w.page_form("X_ANY.PFM");
    w.end();
    save(work / "DB0TURN.PDT", w.content());
    FolderFormSource source(work.path());
    const auto pages = layout_file(work.path(), "DB0TURN.PDT", source);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_FALSE(pages[0].landscape);
    EXPECT_TRUE(pages[1].landscape);
    EXPECT_FALSE(pages[2].landscape);
    const auto rec = record(pages[1]);
    // The texts read upright and the frame lies across the page.
    for (const PageText& t : rec.texts) EXPECT_EQ(t.angle, 0.0);
    ASSERT_EQ(rec.rects.size(), 1u);
    const PageRect& r = rec.rects[0];
    EXPECT_GT(std::abs(r.x2 - r.x1), std::abs(r.y2 - r.y1));
    EXPECT_LE(std::max(r.x1, r.x2), kPageHeight - 100 + 0.5);
    EXPECT_LE(std::max(r.y1, r.y2), kPageWidth - 160 + 0.5);
}

// "$1" before a fixed form: the section goes on under what the page holds when the whole of it
// (up to the next "$1") fits there; a section that does not fit, or one that opens with a form
// of the work folder, starts a new page.
TEST(FormLibraryLayout, ShortFixedSectionsFlowOnTheirPage) {
    TempFolder work;
    TempFolder forms;
    write_library(forms.path());
    save(work / "G_TAB.PFM", text_form_content("G_TAB.PFM", {to_cp932("生成された表")}));
    PrintDataWriter w = document("節");
    w.page_form("X_CHK.PFM");  // page 1
    w.page_form("X_CHK.PFM");  // fits: page 1
    w.page_form(
        "X_HEAD.PFM");  // with 45 rows (2392), more than the rest of page 1 (about 2230): page 2
    for (int i = 0; i < 45; ++i) {
        w.form("X_ROW.PFM");
        w.fieldf(0, "%d", i);
        w.fieldf(1, "%d", i);
    }
    w.page_form("G_TAB.PFM");  // generated: page 3
    w.page_form("X_CHK.PFM");  // fits under it: page 3
    w.end();
    save(work / "DB0SEC.PDT", w.content());
    FolderFormSource source(work.path(), forms.path());
    const auto pages = layout_file(work.path(), "DB0SEC.PDT", source);
    ASSERT_EQ(pages.size(), 3u);
    auto count = [&](std::size_t p, const std::string& what) {
        const std::string t = all_text({pages[p]});
        int n = 0;
        for (auto at = t.find(what); at != std::string::npos; at = t.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(0, "検討"), 2);
    EXPECT_EQ(count(1, "重量 W"), 1);
    EXPECT_EQ(count(2, "生成された表"), 1);
    EXPECT_EQ(count(2, "検討"), 1);
}

TEST(InstalledForms, EveryDefinitionReads) {
    const FormLibrary library(testing::kInstalledForms);
    EXPECT_EQ(testing::joined_faults(testing::audit_fixed_forms({}, nullptr, library)), "");
    for (const auto& d : library.definitions()) {
        // A line holds 110 cells.
        for (const FormLine& l : d->lines) {
            int cells = 0;
            for (const FormPiece& p : l.text) cells += p.field >= 0 ? p.width : cell_width(p.text);
            EXPECT_LE(cells, 108) << d->file;
        }
    }
}

// The formulas of the forms write minus as the formula lines do, "Σγh + w − 2c", "tan⁻¹",
// never with the ASCII hyphen ("(式-1)" names a formula), and degrees with °.
TEST(InstalledForms, FormulasWriteTheMinusSign) {
    const FormLibrary library(testing::kInstalledForms);
    int lines = 0;
    for (const auto& d : library.definitions()) {
        for (const FormLine& l : d->lines) {
            for (const FormPiece& p : l.text) {
                if (p.field >= 0) continue;
                ++lines;
                for (const char* ascii : {" - ", "(- ", "$U-1", "√( 1 -", "ﾟ"})
                    EXPECT_EQ(p.text.find(ascii), std::string::npos) << d->file << ": " << p.text;
            }
        }
    }
    EXPECT_GT(lines, 1000);
}

}  // namespace
}  // namespace kostra::viewer
