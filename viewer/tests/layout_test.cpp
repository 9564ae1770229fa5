// The page layout of a fixture folder with print data of every kind, through a recording
// painter; every page is also saved as an image for a person to look at.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>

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
    EXPECT_EQ(first_content_text(ps[1]), "49");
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
