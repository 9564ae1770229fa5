// Texts of a drawing against its lines, on the laid-out page: no line, rectangle side, circle or
// leader passes through the box a text reserves (from 0.2 of its height below the baseline to
// 0.9 above, along its run). A text written across a line moves clear of it; a rotated text
// reserves a box over its own glyphs, so that a label moved clear of it is clear of its ink.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/numbers.h"
#include "viewer/report_document.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using kostra::testing::TempFolder;
using testing::joined;
using testing::record;
using testing::Recording;

struct Rect {
    double x1, y1, x2, y2;
};

// The box a text reserves on the page, as the bounds of its four corners turned with it; less
// a twentieth of its height all round, so that a line along its edge only touches it.
Rect reserved_core(const PageText& t) {
    // Sub- and superscripts are drawn at 0.7 of the cell.
    double run = 0.0;
    for (const TextRun& r : t.runs) {
        run += cell_width(r.text) * t.cell * (r.shift == TextShift::Normal ? 1.0 : 0.7);
    }
    const double a = t.angle * kDegree;
    // Along the run (cos a, −sin a) and up the characters (−sin a, −cos a), y downwards.
    Rect r{1e300, 1e300, -1e300, -1e300};
    for (const double along : {0.0, run}) {
        for (const double up : {-0.2 * t.height, 0.9 * t.height}) {
            const double x = t.x + along * std::cos(a) - up * std::sin(a);
            const double y = t.y - along * std::sin(a) - up * std::cos(a);
            r = {std::min(r.x1, x), std::min(r.y1, y), std::max(r.x2, x), std::max(r.y2, y)};
        }
    }
    const double inset = 0.05 * t.height;
    return {r.x1 + inset, r.y1 + inset, r.x2 - inset, r.y2 - inset};
}

// Whether the segment has a piece of some length inside the box (Liang–Barsky clipping).
bool through(double x1, double y1, double x2, double y2, const Rect& b) {
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - b.x1, b.x2 - x1, y1 - b.y1, b.y2 - y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] <= 0.0) return false;  // parallel, outside or on the edge
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    return t1 - t0 > 1e-9;
}

// Whether a circle's outline runs through the box: the box holds points nearer the centre than
// the radius and points further.
bool through(const PageCircle& c, const Rect& b) {
    const double nx = std::clamp(c.x, b.x1, b.x2) - c.x;
    const double ny = std::clamp(c.y, b.y1, b.y2) - c.y;
    const double fx = std::max(std::abs(b.x1 - c.x), std::abs(b.x2 - c.x));
    const double fy = std::max(std::abs(b.y1 - c.y), std::abs(b.y2 - c.y));
    return std::hypot(nx, ny) < c.radius && c.radius < std::hypot(fx, fy);
}

// Every text of a page that a line of the page passes through, with the lines.
std::vector<std::string> crossed_texts(const Page& page) {
    const Recording r = record(page);
    std::vector<std::string> out;
    for (const PageText& t : r.texts) {
        if (joined(t).find_first_not_of(' ') == std::string::npos) continue;
        const Rect b = reserved_core(t);
        std::string by;
        auto say = [&](const std::string& what) { by += (by.empty() ? "" : "; ") + what; };
        for (const PageLine& l : r.lines) {
            if (through(l.x1, l.y1, l.x2, l.y2, b)) {
                say("line (" + std::to_string(l.x1) + ", " + std::to_string(l.y1) + ")-(" +
                    std::to_string(l.x2) + ", " + std::to_string(l.y2) + ")");
            }
        }
        for (const PageRect& q : r.rects) {
            if (through(q.x1, q.y1, q.x2, q.y1, b) || through(q.x2, q.y1, q.x2, q.y2, b) ||
                through(q.x2, q.y2, q.x1, q.y2, b) || through(q.x1, q.y2, q.x1, q.y1, b)) {
                say("a rectangle's side");
            }
        }
        for (const PageCircle& c : r.circles) {
            if (through(c, b)) say("a circle");
        }
        if (!by.empty()) {
            out.push_back("\"" + joined(t) + "\" at (" + std::to_string(t.x) + ", " +
                          std::to_string(t.y) + ") crossed by " + by);
        }
    }
    return out;
}

std::string listed(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + "\n";
    return s;
}

// The one drawing page of a drawing written into a fresh folder.
std::vector<Page> drawing_pages(const fs::path& dir, const DrawingWriter& d, const char* name) {
    testing::save(dir / name, d.content());
    PrintDataWriter w = testing::document("図");
    w.drawing_page(name);
    w.end();
    testing::save(dir / "DB009CLR.PDT", w.content());
    FolderFormSource forms(dir);
    return layout_file(dir, "DB009CLR.PDT", forms);
}

// Texts below the page head and above the page number.
std::vector<PageText> drawing_texts(const Page& p) {
    std::vector<PageText> out;
    for (const PageText& t : record(p).texts) {
        if (t.y > 200 && t.y < 2810) out.push_back(t);
    }
    return out;
}

TEST(DrawingClearance, ATextALineCrossesMovesClearOfEveryLine) {
    // Each text written across one kind of line; the last between two lines, touching neither.
    struct Case {
        const char* text;
        int x, y, angle;
        const char* crossed_by;
    };
    const Case cases[] = {
        {"1.000", 1985, 2000, 0, "an upright edge through its first figure"},
        {"12", 960, 4270, 0, "a sloped interface"},
        {"-5.000", 3000, 5150, 90, "a level line across a turned text"},
        {"7", 1360, 1300, 0, "a rectangle's side"},
        {"R", 3470, 2030, 0, "a circle"},
        {"3", 960, 5560, 0, "nothing: between two lines"},
    };
    TempFolder dir;
    DrawingWriter d("D_CLR.PZK", 46, 65);
    d.straight_line(2000, 1000, 2000, 3000, 0, 2);
    d.straight_line(500, 4000, 1500, 4500, 0, 1);
    d.straight_line(2500, 5000, 3500, 5000, 0, 1);
    d.rectangle(600, 1000, 1400, 1600, 0, 1);
    d.circle(3000, 2000, 500, 1);
    d.straight_line(800, 5200, 800, 5800, 0, 1);
    d.straight_line(1200, 5200, 1200, 5800, 0, 1);
    for (const Case& c : cases) d.text(c.x, c.y, 120, 120, c.angle, 1, c.text);
    const auto pages = drawing_pages(dir.path(), d, "D_CLR.PZK");
    ASSERT_EQ(pages.size(), 1u);
    // The texts as written cross what the cases say: the fixture shows the fault.
    {
        Page written = pages[0];
        const double s = 2610.0 / 6200.0;
        const double x0 = 100.0 + (1900.0 - 4000.0 * s) / 2;
        std::size_t k = 0;
        for (PageItem& item : written.items) {
            auto* t = std::get_if<PageText>(&item);
            if (!t || t->y <= 200 || t->y >= 2810) continue;
            t->x = x0 + cases[k].x * s;
            t->y = 200 + cases[k].y * s;
            ++k;
        }
        ASSERT_EQ(k, std::size(cases));
        EXPECT_EQ(crossed_texts(written).size(), std::size(cases) - 1)
            << listed(crossed_texts(written));
    }
    EXPECT_TRUE(crossed_texts(pages[0]).empty()) << listed(crossed_texts(pages[0]));
    const auto texts = drawing_texts(pages[0]);
    ASSERT_EQ(texts.size(), std::size(cases));
    const double s = 2610.0 / 6200.0;
    const double x0 = 100.0 + (1900.0 - 4000.0 * s) / 2;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.crossed_by);
        EXPECT_EQ(joined(texts[k]), minus_signs(c.text));  // a level's sign as pages print it
        const double moved = std::hypot(texts[k].x - (x0 + c.x * s), texts[k].y - (200 + c.y * s));
        if (k + 1 == texts.size()) {
            EXPECT_EQ(moved, 0.0) << "a text no line crosses stays where it is written";
        } else {
            EXPECT_GT(moved, 0.0);
            // Moved the least way out: within a few character heights of its written point.
            EXPECT_LT(moved, 4 * texts[k].height);
        }
    }
}

// A symbol a sloped line crosses, with its index written against it in smaller characters
// (q and d of q_d, as the shear sketch writes them): the two move clear together, the index
// kept where it stands to the symbol; an index whose symbol stays is left alone.
TEST(DrawingClearance, AnIndexMovesWithItsSymbol) {
    TempFolder dir;
    DrawingWriter d("D_IDX.PZK", 46, 65);
    d.straight_line(400, 2200, 3300, 2500, 0, 1);  // q at 2543 is crossed at y = 2422
    d.text(2543, 2471, 70, 70, 0, 1, "q");
    d.text(2578, 2486, 46, 46, 0, 1, "d");
    d.text(312, 2140, 70, 70, 0, 1, "q");  // clear of the line
    d.text(347, 2155, 46, 46, 0, 1, "2");
    const auto pages = drawing_pages(dir.path(), d, "D_IDX.PZK");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(crossed_texts(pages[0]).empty()) << listed(crossed_texts(pages[0]));
    const auto texts = drawing_texts(pages[0]);
    ASSERT_EQ(texts.size(), 4u);
    const double s = 2610.0 / 6200.0;
    const double x0 = 100.0 + (1900.0 - 4000.0 * s) / 2;
    EXPECT_GT(std::hypot(texts[0].x - (x0 + 2543 * s), texts[0].y - (200 + 2471 * s)), 0.0);
    EXPECT_NEAR(texts[1].x - texts[0].x, 35 * s, 1e-9);
    EXPECT_NEAR(texts[1].y - texts[0].y, 15 * s, 1e-9);
    EXPECT_NEAR(texts[2].x, x0 + 312 * s, 1e-9);
    EXPECT_NEAR(texts[3].x, x0 + 347 * s, 1e-9);
    EXPECT_NEAR(texts[3].y, 200 + 2155 * s, 1e-9);
}

// A turned label and a later one written over its glyphs, at each angle a drawing writes: the
// later moves clear, and its ink shares no pixel with the turned one's.
TEST(DrawingClearance, ARotatedTextReservesTheBoxOverItsGlyphs) {
    for (const int angle : {0, 90, 180, 270, 30, 315}) {
        SCOPED_TRACE(angle);
        TempFolder dir;
        DrawingWriter d("D_ROT.PZK", 46, 65);
        // The turned text runs from (2000, 3000) plot units, 12 cells of 100, 200 high. The
        // label, one cell of 100 by the same height, is written with its box centred over the
        // turned text's glyphs: 600 along the run and 90 up its characters.
        const double a = angle * kDegree;
        const double px = 2000 + 600 * std::cos(a) - 90 * std::sin(a);
        const double py = 3000 - 600 * std::sin(a) - 90 * std::cos(a);
        const int lx = static_cast<int>(std::lround(px - 50));
        const int ly = static_cast<int>(std::lround(py + 0.35 * 200));
        d.text(2000, 3000, 200, 200, angle, 1, "-12.345 ABCD");
        d.text(lx, ly, 200, 200, 0, 1, "8");
        const auto pages = drawing_pages(dir.path(), d, "D_ROT.PZK");
        ASSERT_EQ(pages.size(), 1u);
        const auto texts = drawing_texts(pages[0]);
        ASSERT_EQ(texts.size(), 2u);
        const PageText& turned = texts[0];
        const PageText& label = texts[1];
        EXPECT_DOUBLE_EQ(turned.angle, angle);

        auto ink = [](const PageText& t) {
            Page p;
            p.items.push_back(t);
            return page_image(p, 2100);  // one pixel per page unit
        };
        auto shared_ink = [](const QImage& one, const QImage& other) {
            int n = 0;
            for (int y = 0; y < one.height(); ++y) {
                const auto* p = reinterpret_cast<const QRgb*>(one.constScanLine(y));
                const auto* q = reinterpret_cast<const QRgb*>(other.constScanLine(y));
                for (int x = 0; x < one.width(); ++x) {
                    if (qGray(p[x]) < 160 && qGray(q[x]) < 160) ++n;
                }
            }
            return n;
        };
        const QImage turned_ink = ink(turned);
        // Written where it is, the label would print over the turned text.
        const double s = 2610.0 / 6200.0;
        const double x0 = 100.0 + (1900.0 - 4000.0 * s) / 2;
        PageText written = label;
        written.x = x0 + lx * s;
        written.y = 200 + ly * s;
        ASSERT_GT(shared_ink(turned_ink, ink(written)), 0) << "the fixture overprints";
        EXPECT_NE(label.x + label.y, written.x + written.y) << "the label moved";
        EXPECT_EQ(shared_ink(turned_ink, ink(label)), 0);
    }
}

// The tangent-circle example (a sloped improved layer) and the block and wall types laid out
// whole: on no page that holds a drawing does a line pass through a text. The document's pages
// 6 and 11 (the sloped layer's division drawings) are saved to look at.
TEST(DrawingClearance, NoLineCrossesATextOnTheExamplesDrawingPages) {
    for (const char* example : {"tangent_circle", "block_type", "wall_type"}) {
        SCOPED_TRACE(example);
        TempFolder work;
        testing::run_example(work.path(), example);
        const auto names = list_print_data(work.path());
        ASSERT_TRUE(names);
        std::vector<Page> pages =
            layout_folder(work.path(), reading_order(*names), testing::kInstalledForms);
        int drawings = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const bool drawing =
                std::any_of(pages[p].items.begin(), pages[p].items.end(),
                            [](const PageItem& i) { return std::holds_alternative<PageClip>(i); });
            if (!drawing) continue;
            ++drawings;
            const auto crossed = crossed_texts(pages[p]);
            EXPECT_TRUE(crossed.empty()) << pages[p].file << " (document page " << p + 1 << ")\n"
                                         << listed(crossed);
            if (!crossed.empty()) {
                testing::save_pages({pages[p]}, std::string("drawing_clearance_crossed_") +
                                                    example + "_" + std::to_string(p + 1));
            }
        }
        EXPECT_GE(drawings, 5);
        if (std::string(example) == "tangent_circle") {
            number_document_pages(pages);
            testing::save_pages({pages.at(5)}, "drawing_clearance_tangent_circle_page_6");
            testing::save_pages({pages.at(10)}, "drawing_clearance_tangent_circle_page_11");
        }
    }
}

}  // namespace
}  // namespace kostra::viewer
