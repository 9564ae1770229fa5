// The page layout of a fixture folder with print data of every kind, through a recording
// painter; every page is also saved as an image for a person to look at.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "common/cp932.h"
#include "viewer/page_render.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

using testing::all_text;
using testing::joined;
using testing::record;
using testing::Recording;

// The content area runs from 200 to 2810 down the page, 100 to 2000 across (0.1 mm).
constexpr double kTop = 200.0;

class FixtureLayout : public ::testing::Test {
  protected:
    void SetUp() override { testing::write_fixture_folder(folder_.path()); }
    std::vector<Page> pages(const std::string& name) {
        FolderFormSource forms(folder_.path());
        return layout_file(folder_.path(), name, forms);
    }
    // The first text below the page head.
    static std::string first_content_text(const Page& p) {
        for (const PageText& t : record(p).texts) {
            if (t.y > kTop) return joined(t);
        }
        return {};
    }
    kostra::testing::TempFolder folder_;
};

TEST_F(FixtureLayout, EveryPageIsHeadedNumberedAndSavedAsImage) {
    const auto names = list_print_data(folder_.path());
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"DB001FIX.PDT", "DB002GRP.PDT", "DB003TBL.PDT",
                                                "DB004DRW.PDT"}));
    for (const std::string& n : *names) {
        const auto ps = pages(n);
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const std::string text = all_text({ps[i]});
            EXPECT_NE(text.find("26/12/12 16:22"), std::string::npos) << n << " page " << i + 1;
            EXPECT_NE(text.find(std::to_string(i + 1) + " / " + std::to_string(ps.size())),
                      std::string::npos);
            QDir().mkpath(QStringLiteral(KOSTRA_SCREENSHOT_DIR));
            const QString file = QStringLiteral(KOSTRA_SCREENSHOT_DIR "/viewer_%1_%2.png")
                                     .arg(QString::fromStdString(n))
                                     .arg(i + 1);
            ASSERT_TRUE(page_image(ps[i], 1050).save(file));
        }
    }
}

TEST_F(FixtureLayout, FixedFormShowsItsNameAndFieldLinesWithEscapes) {
    const auto ps = pages("DB001FIX.PDT");
    const Recording r = record(ps[0]);
    auto it = std::find_if(r.texts.begin(), r.texts.end(),
                           [](const PageText& t) { return joined(t) == "〔QVX_TITL.PFM〕"; });
    ASSERT_NE(it, r.texts.end());
    const PageText& value = *(it + 1);
    EXPECT_EQ(joined(value), "00  重量 WV 体積 (m3/m)");
    ASSERT_EQ(value.runs.size(), 5u);
    EXPECT_EQ(value.runs[1].shift, TextShift::Subscript);
    EXPECT_EQ(value.runs[3].shift, TextShift::Superscript);
    EXPECT_EQ(joined(*(it + 2)), "01  ") << "an empty field keeps its line";
}

TEST_F(FixtureLayout, HeadingRepeatsOnEveryPageTheListRunsOnTo) {
    // Page 1: title form of 3 lines (126) from 200, then rows of 84 each: (2810 - 326) / 84 =
    // 29 rows; page 2 heading 84 and 30 rows; page 3 heading and the last 11.
    const auto ps = pages("DB001FIX.PDT");
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(first_content_text(ps[0]), "〔QVX_TITL.PFM〕");
    EXPECT_EQ(first_content_text(ps[1]), "〔QVX_HEAD.PFM〕");
    EXPECT_EQ(first_content_text(ps[2]), "〔QVX_HEAD.PFM〕");
    const std::string p1 = all_text({ps[0]});
    EXPECT_EQ(p1.find("〔QVX_HEAD.PFM〕"), std::string::npos) << "a heading is not placed itself";
    EXPECT_NE(p1.find("00   29"), std::string::npos);
    EXPECT_EQ(p1.find("00   30"), std::string::npos);
    // A small form is never split: row 30's name line does not stay behind on page 1.
    std::size_t names = 0;
    for (auto at = p1.find("〔QVX_ROW.PFM〕"); at != std::string::npos;
         at = p1.find("〔QVX_ROW.PFM〕", at + 1)) {
        ++names;
    }
    EXPECT_EQ(names, 29u);
}

TEST_F(FixtureLayout, GroupThatDoesNotFitMovesToTheNextPage) {
    const auto ps = pages("DB002GRP.PDT");
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(first_content_text(ps[1]), "〔QVX_GRP.PFM〕");
    const Recording r = record(ps[1]);
    // Its frame's top line is the page's content top.
    EXPECT_TRUE(std::any_of(r.lines.begin(), r.lines.end(), [](const PageLine& l) {
        return l.y1 == kTop && l.y2 == kTop && l.x1 == 100.0 && l.x2 == 2000.0;
    }));
}

TEST_F(FixtureLayout, JoinedCellSpansTwoColumnsAndSecondFrameLineClosesThePage) {
    const auto ps = pages("DB003TBL.PDT");
    ASSERT_GE(ps.size(), 3u);
    const Recording r = record(ps[0]);
    // Columns of 4, 18 and 12 cells of 17: x = 100, 168, 474, 678. Row 1 (200 to 252) joins
    // the first two cells: one top line from 100 to 474, no side at 168.
    EXPECT_TRUE(std::any_of(r.lines.begin(), r.lines.end(), [](const PageLine& l) {
        return l.y1 == kTop && l.y2 == kTop && l.x1 == 100.0 && l.x2 == 474.0;
    }));
    EXPECT_FALSE(std::any_of(r.lines.begin(), r.lines.end(), [](const PageLine& l) {
        return l.x1 == 168.0 && l.x2 == 168.0 && l.y1 == kTop;
    }));
    // "計" centred over the span: (100 + 474 - 2 cells of 17) / 2 = 270.
    const auto total = std::find_if(r.texts.begin(), r.texts.end(),
                                    [](const PageText& t) { return joined(t) == "計"; });
    ASSERT_NE(total, r.texts.end());
    EXPECT_DOUBLE_EQ(total->x, 270.0);
    // 2610 / 52 = 50 rows on page 1: the last ends at 200 + 50 * 52 = 2800 and, the page ending
    // after it, takes its second frame line "1110" with the bottom; a row in the middle does not.
    auto bottom_at = [&](double y) {
        return std::count_if(r.lines.begin(), r.lines.end(), [&](const PageLine& l) {
            return l.y1 == y && l.y2 == y && l.x1 == 100.0;
        });
    };
    EXPECT_EQ(bottom_at(kTop + 50 * 52), 1);
    EXPECT_EQ(bottom_at(kTop + 30 * 52), 0);
    // A table longer than a page repeats its two heading rows (every cell centred) on page 2,
    // row 49 under them.
    EXPECT_EQ(first_content_text(ps[1]), "計");
    const std::string p2 = all_text({ps[1]});
    EXPECT_LT(p2.find("(kN/m)"), p2.find("49\n"));
    EXPECT_EQ(all_text({ps[0]}).find("49\n"), std::string::npos);
    // The text forms: SEGWORK's notice after the table, the check-list page on a page of its own.
    const std::string text = all_text(ps);
    EXPECT_NE(text.find("《上部コンクリート》 浮力は作用しない"), std::string::npos);
    EXPECT_EQ(first_content_text(ps.back()), "チェックリスト 行 1");
    EXPECT_NE(all_text({ps.back()}).find("チェックリスト 行 60"), std::string::npos);
}

TEST_F(FixtureLayout, DrawingRecordsMapOntoThePage) {
    const auto ps = pages("DB004DRW.PDT");
    ASSERT_EQ(ps.size(), 3u) << "form with drawing, drawing page, placeholder page";
    // The drawing page: area 1900 by 2610 from (100, 200); s = min(1900 / 4000, 2610 / 6200)
    // = 0.420968; the 4000 wide box is 1683.9 wide, centred: x0 = 100 + 108.06 = 208.06.
    const double s = 2610.0 / 6200.0;
    const double x0 = 100.0 + (1900.0 - 4000.0 * s) / 2;
    const Recording r = record(ps[1]);
    const auto first = std::find_if(r.lines.begin(), r.lines.end(),
                                    [](const PageLine& l) { return l.width == 2 && l.y1 > kTop; });
    ASSERT_NE(first, r.lines.end());
    // "L 100 300 4000 300 0 2": from x = 250.2 to 1891.9 (78 % of the page's 2100), at
    // y = 326.3, near the top.
    EXPECT_NEAR(first->x1, 250.2, 0.1);
    EXPECT_NEAR(first->x2, 1891.9, 0.1);
    EXPECT_NEAR(first->y1, 326.3, 0.1);
    EXPECT_NEAR(first->x1, x0 + 100 * s, 1e-9);
    // Lines of the four styles in three widths.
    for (int style = 0; style < 4; ++style) {
        for (int w = 1; w <= 3; ++w) {
            EXPECT_TRUE(
                std::any_of(r.lines.begin(), r.lines.end(),
                            [&](const PageLine& l) { return l.style == style && l.width == w; }))
                << style << " " << w;
        }
    }
    // Texts: 0 and 90 degrees, cells of half the double-byte width, the superscript 2.
    const auto k0 = std::find_if(r.texts.begin(), r.texts.end(),
                                 [](const PageText& t) { return joined(t) == "水平 kN/m2"; });
    ASSERT_NE(k0, r.texts.end());
    EXPECT_EQ(k0->angle, 0.0);
    EXPECT_NEAR(k0->cell, 60 * s, 1e-9);
    EXPECT_EQ(k0->runs.back().shift, TextShift::Superscript);
    const auto k90 = std::find_if(r.texts.begin(), r.texts.end(),
                                  [](const PageText& t) { return t.angle == 90.0; });
    ASSERT_NE(k90, r.texts.end());
    EXPECT_NEAR(k90->x, x0 + 3000 * s, 1e-9);
    // A circle, the frame rectangle, the dimension line with two arrowheads of two lines each.
    ASSERT_EQ(r.circles.size(), 1u);
    EXPECT_NEAR(r.circles[0].radius, 300 * s, 1e-9);
    ASSERT_EQ(r.rects.size(), 1u);
    const double ydim = kTop + 5500 * s;
    EXPECT_EQ(std::count_if(r.lines.begin(), r.lines.end(),
                            [&](const PageLine& l) { return std::abs(l.y1 - ydim) < 1e-9; }),
              5);
    // The missing drawing: a framed placeholder with its name.
    const Recording miss = record(ps[2]);
    EXPECT_EQ(miss.rects.size(), 1u);
    EXPECT_NE(all_text({ps[2]}).find("D_MISS.PZK"), std::string::npos);
    // The form with a drawing: the drawing under the form on the same page.
    const Recording form = record(ps[0]);
    ASSERT_EQ(form.circles.size(), 1u);
    EXPECT_GT(form.circles[0].y, kTop + 2 * 42);
}

TEST_F(FixtureLayout, FormAndItsDrawingStayTogether) {
    // 50 field lines leave 2610 - 51 * 42 = 468 of the page, less than the third (870) a
    // drawing needs: the form goes to page 2 with its drawing under it.
    PrintDataWriter w = testing::document("図の前");
    w.page_form("QVX_FILL.PFM");
    for (int i = 0; i < 50; ++i) w.fieldf(i, "%d", i);
    w.form_with_drawing(false, "QVX_FIG.PFM", "D_FORM.PZK");
    testing::save(folder_.path() / "DB005TOG.PDT", w.content());
    const auto ps = pages("DB005TOG.PDT");
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(first_content_text(ps[1]), "〔QVX_FIG.PFM〕");
    EXPECT_EQ(record(ps[1]).circles.size(), 1u);
}

TEST_F(FixtureLayout, TableThatFitsAPageMovesWholeAndAQuarterPageBlockIsKept) {
    // Field lines fill page 1 so that 14 lines (588) are left. A table of 26 rows (1352, half a
    // page) moves whole to page 2; a text block of 15 lines (630, 24 % of the page's 2610) moves
    // whole; one of 18 lines (756, 29 %) runs on from page 1.
    std::string table = "T_SUM.PFM\r\n26,2,0,1\r\n20,12\r\n";
    for (int r = 0; r < 26; ++r) {
        table += "2,1\r\n" + to_cp932("行 ") + std::to_string(r + 1) + ",1.000\r\n1111,1111\r\n";
    }
    testing::save(folder_.path() / "T_SUM.PFM", table);
    auto text_block = [&](const std::string& name, int lines) {
        std::vector<std::string> l;
        for (int i = 0; i < lines; ++i)
            l.push_back(to_cp932(name + " 行 ") + std::to_string(i + 1));
        testing::save(folder_.path() / (name + ".PFM"), text_form_content(name + ".PFM", l));
    };
    text_block("T_24", 15);
    text_block("T_29", 18);
    struct Case {
        const char* form;
        const char* first;  // the block's first line
        bool whole;
    };
    for (const Case& c : {Case{"T_SUM.PFM", "行 1", true}, Case{"T_24.PFM", "T_24 行 1", true},
                          Case{"T_29.PFM", "T_29 行 1", false}}) {
        PrintDataWriter w = testing::document("頁末");
        w.page_form("QVX_FILL.PFM");
        for (int i = 0; i < 47; ++i) w.fieldf(i, "%d", i);  // 48 lines: 2610 - 2016 = 594 left
        w.form(c.form);
        w.end();
        testing::save(folder_.path() / "DB006END.PDT", w.content());
        const auto ps = pages("DB006END.PDT");
        ASSERT_EQ(ps.size(), 2u) << c.form;
        EXPECT_EQ(all_text({ps[0]}).find(c.first) == std::string::npos, c.whole) << c.form;
        EXPECT_EQ(first_content_text(ps[1]) == c.first, c.whole) << c.form;
    }
}

TEST(PageHead, DesignTitleTakesTheRoomBetweenReportTitleAndDate) {
    // Up to 254 bytes of title: the report title and the date stay whole at their places, the
    // design title fits between them, shortened with "…" when it must be.
    const std::string long58 =
        "令和八年度 KOSTRA港 東防波堤（第二工区）改良地盤 ブロック式改良 "
        "標準断面 詳細設計 計算ケース No.12 再検討";
    std::string wide254;
    while (wide254.size() < 254) wide254 += to_cp932("東");
    const std::string rows[] = {"ブロック式改良 標準断面", long58, std::string(254, 'A'),
                                cp932_to_utf8(wide254)};
    for (const std::string& design : rows) {
        kostra::testing::TempFolder dir;
        PrintDataWriter w;
        w.title(to_cp932("外力計算結果のまとめ"));
        w.header({2026, 12, 12, 16, 22, 0}, utf8_to_cp932(design), HeaderForm::TitleRight15);
        w.page_form("QVX_TITL.PFM");
        w.end();
        testing::save(dir.path() / "DB007HED.PDT", w.content());
        FolderFormSource forms(dir.path());
        const auto ps = layout_file(dir.path(), "DB007HED.PDT", forms);
        ASSERT_EQ(ps.size(), 1u);
        std::vector<PageText> head;
        for (const PageText& t : record(ps[0]).texts) {
            if (t.y < kTop) head.push_back(t);
        }
        ASSERT_EQ(head.size(), 3u) << design;
        std::sort(head.begin(), head.end(),
                  [](const PageText& a, const PageText& b) { return a.x < b.x; });
        EXPECT_EQ(joined(head[0]), "外力計算結果のまとめ");
        EXPECT_EQ(head[0].x, 100.0);
        EXPECT_EQ(joined(head[2]), "26/12/12 16:22");
        const std::string mid = joined(head[1]);
        // Room: from 100 + 20 cells + 2 cells to 2000 - 14 cells - 3 cells, 72 cells of 17.
        if (cell_width(design) <= 72) {
            EXPECT_EQ(mid, design);
        } else {
            const std::string cut = mid.substr(0, mid.size() - std::string("…").size());
            EXPECT_EQ(mid.substr(cut.size()), "…") << design;
            EXPECT_EQ(design.compare(0, cut.size(), cut), 0) << mid;
            EXPECT_GE(cell_width(mid), 70) << "the room is used";
        }
        // Each text ends at least a cell before the next begins; the date ends at the margin.
        for (std::size_t k = 0; k < 3; ++k) {
            const double end = head[k].x + cell_width(joined(head[k])) * head[k].cell;
            if (k + 1 < 3) {
                EXPECT_LE(end + head[k].cell, head[k + 1].x) << design;
            } else {
                EXPECT_NEAR(end, 2000.0, 1e-9);
            }
        }
    }
}

TEST(TextPage, ALineWiderThanThePageGoesOnUnderItsLabel) {
    // 1900 / 17 = 111 cells a line. A labelled line goes on under the text after its label, a
    // line without a label under its own indent; a line of exactly 111 cells and a label wider
    // than half the line stay as they are written or go on under the indent.
    std::string wide;
    while (cell_width(wide) < 240) wide += "防波堤";
    const std::string label = "    業務名称：";  // 14 cells
    const std::string blanks = "    ";
    const std::string long_label(60, 'L');
    const struct {
        std::string line;
        int indent;  // cells of the pieces after the first
    } cases[] = {{label + wide, 14},
                 {blanks + std::string(300, 'a'), 4},
                 {std::string(111, 'b'), 0},
                 {blanks + long_label + "：" + wide, 4}};
    for (const auto& c : cases) {
        kostra::testing::TempFolder dir;
        testing::save(dir.path() / "QVX_CHE1.PFM",
                      text_form_content("QVX_CHE1.PFM", {utf8_to_cp932(c.line), "next"}));
        testing::save(dir.path() / "QVX_CHEK.TMP", utf8_to_cp932(c.line) + "\r\nnext\r\n");
        PrintDataWriter w = testing::document("入力条件チェックリスト");
        w.page_form("QVX_CHE1.PFM");
        w.end();
        testing::save(dir.path() / "DB0000CK.PDT", w.content());
        FolderFormSource forms(dir.path());
        const auto ps = layout_file(dir.path(), "DB0000CK.PDT", forms);
        ASSERT_EQ(ps.size(), 1u);
        std::vector<PageText> body;
        for (const PageText& t : record(ps[0]).texts) {
            if (t.y > kTop && t.y < 2810.0) body.push_back(t);
        }
        ASSERT_GE(body.size(), 2u);
        EXPECT_EQ(joined(body.back()), "next");
        body.pop_back();
        std::string rebuilt = joined(body[0]);
        for (std::size_t k = 0; k < body.size(); ++k) {
            const std::string t = joined(body[k]);
            EXPECT_LE(body[k].x + cell_width(t) * body[k].cell, 2000.0) << t;
            if (k == 0) continue;
            EXPECT_EQ(t.substr(0, c.indent), std::string(c.indent, ' ')) << t;
            EXPECT_NE(t[c.indent], ' ') << t;
            EXPECT_NEAR(body[k].y - body[k - 1].y, 42.0, 1e-9);
            rebuilt += t.substr(c.indent);
        }
        // Nothing lost but the blank a cut fell on.
        std::string written = c.line;
        std::erase(written, ' ');
        std::erase(rebuilt, ' ');
        EXPECT_EQ(rebuilt, written);
        EXPECT_EQ(body.size() == 1, cell_width(c.line) <= 111) << body.size();
    }
}

TEST(DrawingTexts, ATextThatWouldCoverAnEarlierOneMovesClearWithALeader) {
    // Two level labels 40 plot units apart (texts 120 high) and a block letter on a number: the
    // later of each pair moves clear; a text alone stays where it is written.
    kostra::testing::TempFolder dir;
    DrawingWriter d("D_LEV.PZK", 46, 65);
    d.text(1000, 2000, 120, 120, 0, 1, "-10.000");
    d.text(1000, 2040, 120, 120, 0, 1, "-10.221");
    d.text(2500, 3000, 120, 120, 90, 1, "12");
    d.text(2480, 3000, 160, 160, 90, 1, "C");
    d.text(1000, 5000, 120, 120, 0, 1, to_cp932("単独"));
    testing::save(dir.path() / "D_LEV.PZK", d.content());
    PrintDataWriter w = testing::document("図");
    w.drawing_page("D_LEV.PZK");
    w.end();
    testing::save(dir.path() / "DB008LEV.PDT", w.content());
    FolderFormSource forms(dir.path());
    const auto ps = layout_file(dir.path(), "DB008LEV.PDT", forms);
    ASSERT_FALSE(ps.empty());
    const Recording r = record(ps.back());
    std::vector<PageText> texts;
    for (const PageText& t : r.texts) {
        if (t.y > kTop && t.y < 2810) texts.push_back(t);
    }
    ASSERT_EQ(texts.size(), 5u);
    // Boxes from the baseline: 0.9 of the height above, 0.2 below, along the run.
    auto box = [](const PageText& t) {
        const double run = cell_width(joined(t)) * t.cell;
        if (t.angle == 90.0) return QRectF(t.x - 0.9 * t.height, t.y - run, 1.1 * t.height, run);
        return QRectF(t.x, t.y - 0.9 * t.height, run, 1.1 * t.height);
    };
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            EXPECT_FALSE(box(texts[a]).intersects(box(texts[b])))
                << joined(texts[a]) << " / " << joined(texts[b]);
        }
    }
    // The first of a pair and the lone text at their written points; the moved ones tied back.
    const double s = 2610.0 / 6200.0;
    const double x0 = 100.0 + (1900.0 - 4000.0 * s) / 2;
    EXPECT_NEAR(texts[0].x, x0 + 1000 * s, 1e-9);
    EXPECT_NEAR(texts[0].y, kTop + 2000 * s, 1e-9);
    EXPECT_NEAR(texts[4].y, kTop + 5000 * s, 1e-9);
    EXPECT_GT(texts[1].y, texts[0].y) << "the later level label goes below";
    EXPECT_NEAR(texts[1].x, texts[0].x, 1e-9);
    // The level label, moved further than its height, is tied to its written point by a
    // leader; the letter, moved less, stands beside the number.
    const auto drawing = forms.drawing("D_LEV.PZK");
    const auto& records = std::get<Drawing>(*drawing).records;
    auto written = [&](std::size_t k) {
        const auto& d0 = std::get<DrawText>(records[k]);
        return QPointF(x0 + d0.x * s, kTop + d0.y * s);
    };
    EXPECT_GT(texts[1].y - written(1).y(), texts[1].height);
    EXPECT_TRUE(std::any_of(r.lines.begin(), r.lines.end(), [&](const PageLine& l) {
        return std::abs(l.x1 - written(1).x()) < 1e-6 && std::abs(l.y1 - written(1).y()) < 1e-6;
    }));
    EXPECT_NE(QPointF(texts[3].x, texts[3].y), written(3));
}

TEST(PagePainter, TextAtNinetyDegreesRunsUpThePage) {
    // A text of 10 characters 100 high from (1000, 2000): turned, its ink lies in a column
    // above the start point, about 100 wide and 1000 tall.
    Page p;
    p.items.push_back(PageText{1000, 2000, 50, 100, 90.0, {{"ABCDEFGHIJ", TextShift::Normal}}});
    const QImage img = page_image(p, 2100);  // one pixel per page unit
    int top = img.height(), bottom = 0, left = img.width(), right = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) > 128) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_LT(top, bottom);
    EXPECT_NEAR(bottom, 2000, 20);
    EXPECT_NEAR(top, 1500, 20) << "ten single-byte cells of 50";
    EXPECT_GE(left, 900);
    EXPECT_LE(right, 1010);
}

}  // namespace
}  // namespace kostra::viewer
