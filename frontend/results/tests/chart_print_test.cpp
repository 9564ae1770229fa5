// The printed chart of the chart-method study: every curve label of the installed charts beside
// its curve and clear of every curve, and the chart filling the room under its form when the
// report viewer lays the print data out (saved as chart_print_<φ>.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "chart_fixture.h"
#include "common/cp932.h"
#include "common/text_file.h"
#include "frontend/results/chart_drawing.h"
#include "frontend/results/chart_study.h"
#include "tools/bearing_charts.h"
#include "viewer/page_layout.h"
#include "viewer/page_render.h"

namespace kostra::results {
namespace {

using testing::ChartFixture;

// The frame of a text record as the drawing boxes its values: h / 4 beside, h / 10 below and
// above its h, each rounded.
tools::LabelBox text_frame(int x, int y, int h, std::size_t length) {
    auto r = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    return {r(x - h / 4.0), r(y + h / 10.0), r(x + length * h / 2.0 + h / 4.0),
            r(y - h - h / 10.0)};
}

TEST(ChartPrint, EveryLabelStandsBesideItsCurveClearOfEveryCurve) {
    ChartTables tables;
    ASSERT_EQ(ReadChartFiles(KOSTRA_SOURCE_DIR "/data", tables), "");
    for (int k = 0; k < kChartCount; ++k) {
        SCOPED_TRACE(k);
        const auto& curves = tables.ChartCurves[k];
        const auto lines = split_lines(WriteEccentricChart("M.PZK", curves, k, 0.3, 0.2));
        // The curves as drawn (" 0 3" lines, one after the other, each curve from its first
        // point) and the texts of size 55.
        std::vector<std::vector<tools::DrawnSegment>> drawn;
        std::vector<std::pair<std::string, tools::LabelBox>> labels;
        int last_x = -1, last_y = -1;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            auto field = [&](int f) { return std::stoi(lines[i].substr(1 + 5 * f, 5)); };
            if (lines[i][0] == 'L' && lines[i].substr(21) == " 0 3") {
                if (field(0) != last_x || field(1) != last_y) drawn.emplace_back();
                drawn.back().push_back(
                    {double(field(0)), double(field(1)), double(field(2)), double(field(3))});
                last_x = field(2);
                last_y = field(3);
            } else if (lines[i][0] == 'K') {
                const int x = field(0), y = field(1), h = field(2);
                const std::string t = cp932_to_utf8(lines[++i]);
                if (h == 55) labels.push_back({t, text_frame(x, y, h, to_cp932(t).size())});
            }
        }
        ASSERT_EQ(drawn.size(), curves.size());
        const std::size_t left_out = k == 2 ? 2 : k == 3 ? 4 : 0;
        ASSERT_EQ(labels.size(), curves.size() - left_out + 1);  // and "N="
        std::map<std::string, std::size_t> curve_of;
        for (std::size_t c = 0; c < curves.size(); ++c) {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, curves[c].NValue);
            curve_of[std::string(buf, r.ptr)] = c;
        }
        for (std::size_t l = 0; l < labels.size(); ++l) {
            const auto& [text, box] = labels[l];
            SCOPED_TRACE(text);
            double nearest = 1e9;
            std::size_t nearest_curve = 0;
            for (std::size_t c = 0; c < drawn.size(); ++c) {
                for (const auto& s : drawn[c]) {
                    const double d = tools::box_distance(box, s);
                    EXPECT_GT(d, 0) << "struck through by the curve of " << curves[c].NValue;
                    if (d < nearest) {
                        nearest = d;
                        nearest_curve = c;
                    }
                }
            }
            // Beside its own curve, within half a character size ("N=" stands over the 0).
            if (text != "N=") {
                EXPECT_EQ(nearest_curve, curve_of.at(text));
                EXPECT_LE(nearest, 55 / 2.0);
            }
            for (std::size_t o = 0; o < l; ++o) {
                const auto& b = labels[o].second;
                EXPECT_TRUE(box.x2 < b.x1 || b.x2 < box.x1 || box.y1 < b.y2 || b.y1 < box.y2)
                    << labels[o].first;
            }
        }
    }
}

TEST(ChartPrint, TheChartFillsTheRoomUnderItsForm) {
    ChartFixture fx;
    fx.write();
    std::filesystem::copy_file(std::filesystem::path(KOSTRA_SOURCE_DIR "/data/FAI30.CSV"),
                               fx.dir / "FAI30.CSV",
                               std::filesystem::copy_options::overwrite_existing);
    ChartStudy s(fx.design);
    ASSERT_TRUE(s.load(fx.dir).empty());
    for (int k = 0; k < kChartCount; ++k) {
        SCOPED_TRACE(k);
        s.choose_phi(0, 0, k);
        ASSERT_TRUE(s.write_print_data(fx.dir).empty());
        viewer::FolderFormSource forms(fx.dir);
        const auto pages = viewer::layout_file(fx.dir, "DB005SHK.PDT", forms);
        ASSERT_EQ(pages.size(), 1u);
        // The form's frame (long thin lines under the page heading) and the chart's lines.
        double form_bottom = 0, top = 1e9, bottom = 0, left = 1e9, right = 0;
        for (const auto& item : pages[0].items) {
            const auto* l = std::get_if<viewer::PageLine>(&item);
            if (!l || std::max(l->y1, l->y2) < 200) continue;
            // A thin line below the form: the leader of a value moved clear of the chart's lines.
            if (l->width == 1 && form_bottom > 0 && std::min(l->y1, l->y2) > form_bottom + 100) {
                continue;
            }
            if (l->width == 1) {
                form_bottom = std::max({form_bottom, l->y1, l->y2});
            } else {
                top = std::min({top, l->y1, l->y2});
                bottom = std::max({bottom, l->y1, l->y2});
                left = std::min({left, l->x1, l->x2});
                right = std::max({right, l->x1, l->x2});
            }
        }
        ASSERT_GT(form_bottom, 0);
        // The room under the form ends 16 mm above the paper's edge.
        const double room = viewer::kPageHeight - 160 - form_bottom;
        EXPECT_GT(top, form_bottom);
        EXPECT_GE(bottom - top, 0.85 * room);
        EXPECT_GE(right - left, 0.5 * viewer::kPageWidth);
        QDir().mkpath(QStringLiteral(KOSTRA_SCREENSHOT_DIR));
        const QString file = QStringLiteral(KOSTRA_SCREENSHOT_DIR "/chart_print_%1.png")
                                 .arg(QString::fromStdString(phi_entries()[k]));
        ASSERT_TRUE(viewer::page_image(pages[0], 1050).save(file));
    }
}

// The two values of the case point stand inside their frames on the printed page, where the
// viewer keeps them: no line of the chart passes through them, so none is moved out of its
// frame. Cases on the |ε| labels (0.0, 0.4, and 0.999 beside 1.0, the last value a resultant
// inside the base gives), under the |ε| title (0.880, 0.940) and on the
// tanθ grid lines (0.0, 0.1, 0.2); the page of 0.400 / 0.200 is saved as chart_print_values.png.
TEST(ChartPrint, CaseValuesStandInsideTheirFrames) {
    const struct {
        double e, h;  // V 1500, B 20: |ε| = e / 10, tanθ = h / 1500
        const char* eps;
        const char* tan;
    } cases[] = {{3.0, 150, "0.300", "0.100"},   {4.0, 300, "0.400", "0.200"},
                 {0.0, 0, "0.000", "0.000"},     {9.99, 75, "0.999", "0.050"},
                 {1.1, 565.5, "0.110", "0.377"}, {8.8, 150, "0.880", "0.100"},
                 {9.4, 150, "0.940", "0.100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eps);
        ChartFixture fx;
        fx.study(0, 0, 1500, c.h, c.e);
        fx.write();
        ChartStudy s(fx.design);
        ASSERT_TRUE(s.load(fx.dir).empty());
        ASSERT_TRUE(s.write_print_data(fx.dir).empty());
        viewer::FolderFormSource forms(fx.dir);
        const auto pages = viewer::layout_file(fx.dir, "DB005SHK.PDT", forms);
        ASSERT_EQ(pages.size(), 1u);
        std::vector<viewer::PageLine> lines;
        std::vector<viewer::PageText> texts;
        for (const auto& item : pages[0].items) {
            if (const auto* l = std::get_if<viewer::PageLine>(&item)) lines.push_back(*l);
            if (const auto* t = std::get_if<viewer::PageText>(&item)) texts.push_back(*t);
        }
        if (std::string(c.eps) == "0.400") {
            QDir().mkpath(QStringLiteral(KOSTRA_SCREENSHOT_DIR));
            ASSERT_TRUE(viewer::page_image(pages[0], 2100)
                            .save(QStringLiteral(KOSTRA_SCREENSHOT_DIR "/chart_print_values.png")));
        }
        for (const std::string value : {c.eps, c.tan}) {
            SCOPED_TRACE(value);
            const auto t = std::find_if(texts.begin(), texts.end(), [&](const auto& p) {
                return p.runs.size() == 1 && p.runs[0].text == value;
            });
            ASSERT_NE(t, texts.end());
            // The figures: the run's width, from the baseline up to 0.7 of the character height.
            const double x1 = t->x, x2 = t->x + value.size() * t->cell;
            const double y1 = t->y - 0.7 * t->height, y2 = t->y;
            const double near = t->height;
            auto side = [&](bool upright, double lo, double hi) {
                return std::any_of(lines.begin(), lines.end(), [&](const viewer::PageLine& l) {
                    if (upright) {
                        return l.x1 == l.x2 && lo < l.x1 && l.x1 < hi &&
                               std::min(l.y1, l.y2) < y1 && std::max(l.y1, l.y2) > y2;
                    }
                    return l.y1 == l.y2 && lo < l.y1 && l.y1 < hi && std::min(l.x1, l.x2) < x1 &&
                           std::max(l.x1, l.x2) > x2;
                });
            };
            EXPECT_TRUE(side(true, x1 - near, x1)) << "left";
            EXPECT_TRUE(side(true, x2, x2 + near)) << "right";
            EXPECT_TRUE(side(false, y1 - near, y1)) << "top";
            EXPECT_TRUE(side(false, y2, y2 + near)) << "foot";
        }
    }
}

}  // namespace
}  // namespace kostra::results
