#include "frontend/results/chart_method.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "common/text_file.h"
#include "tools/bearing_charts.h"

namespace kostra::results {
namespace {

// Three vertical curves from tanθ 0.6 down to 0: N 10 at |ε| 0.2, N 5 at 0.4, N 0 at 0.8.
constexpr const char* kThreeLines =
    "3\r\n10,2,20,30\r\n20,60\r\n20,0\r\n5,2,40,30\r\n40,60\r\n40,0\r\n"
    "0,2,80,30\r\n80,60\r\n80,0\r\n";

ChartTables tables_of(const std::string& text, int chart = 0) {
    ChartTables tables;
    EXPECT_EQ(ParseChartText(text, tables.ChartCurves[chart]), "") << text;
    tables.ChartCurveCount[chart] = static_cast<int>(tables.ChartCurves[chart].size());
    return tables;
}

double lookup(ChartTables& tables, double eps, double tan_theta, int chart = 0) {
    double n = -99;
    LookupChart(tables, chart, eps, tan_theta, n);
    return n;
}

// By hand, with d0 and d1 the distances to the pair's curves:
//  (0.30, 0.10) between 20 and 40: 10 − 5 × 10 / 20 = 7.5;  (0.25): 10 − 5 × 5 / 20 = 8.75 → 8.8;
//  (0.10) before curve 0 (state 0): 10 + 5 × 10 / (30 − 10) = 12.5;
//  (0.60) between 40 and 80 (N1 0, so 0.01): 5 − 5 × 20 / 40 = 2.50;
//  (0, 0.10) just right of the left edge: 10 + 5 × 20 / (40 − 20) = 15.0;
//  (0.90) beyond the last curve (state 2): 0 − 5 × 10 / (50 − 10) = −1.25, never below 0;
//  (0.30, 0.65) above every curve: no crossing, 0; (0.30, −0.10) as (0.30, 0.10).
TEST(ChartLookup, ThreeVerticalCurves) {
    ChartTables tables = tables_of(kThreeLines);
    const struct {
        double eps, tan, n;
        int state;
    } cases[] = {
        {0.30, 0.10, 7.5, 1},  {0.25, 0.10, 8.8, 1}, {0.10, 0.10, 12.5, 0}, {0.60, 0.10, 2.50, 1},
        {0, 0.10, 15.0, 0},    {0.90, 0.10, 0, 2},   {0.30, 0.65, 0, -1},   {0.30, -0.10, 7.5, 1},
        {-0.30, 0.10, 7.5, 1}, {0.20, 0.10, 10, 0},  {0.40, 0, 5, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(lookup(tables, c.eps, c.tan), c.n) << c.eps << " " << c.tan;
        EXPECT_EQ(tables.BracketState, c.state) << c.eps << " " << c.tan;
    }
}

// Curve 0 stops at tanθ 0.2, under the case line at 0.3, so curve 1 is the first crossed: a
// point before it is interpolated between curves 0 and 1. Curve 0's segment (20, 20)-(20, 0)
// has the foot of (30, 30) off its end: d0 = √(10² + 10²) = 14.142 to its first point, d1 = 10:
// 10 − 5 × 14.142 / 24.142 = 7.071 → 7.1.
TEST(ChartLookup, FirstCrossedCurveAfterTheFirst) {
    ChartTables tables =
        tables_of("3\n10,2,20,10\n20,20\n20,0\n5,2,40,30\n40,60\n40,0\n0,2,80,30\n80,60\n80,0\n");
    EXPECT_DOUBLE_EQ(lookup(tables, 0.30, 0.30), 7.1);
    EXPECT_EQ(tables.BracketState, 1);
    EXPECT_EQ(tables.ChartCurves[0][0].Hit, 0);
    EXPECT_NEAR(tables.BracketDistance[0], std::sqrt(200.0), 1e-9);
    EXPECT_DOUBLE_EQ(tables.BracketDistance[1], 10);
}

// A segment along the case line is parallel to it and crosses nothing: the crossing is the
// corner (60, 30) of the next segment, not the segment's start at x 10.
TEST(ChartLookup, ParallelSegmentDoesNotCross) {
    ChartTables tables = tables_of("2\n10,3,10,30\n10,30\n60,30\n60,0\n5,2,80,30\n80,60\n80,0\n");
    lookup(tables, 0.70, 0.30);
    EXPECT_EQ(tables.ChartCurves[0][0].Hit, 1);
    EXPECT_DOUBLE_EQ(tables.ChartCurves[0][0].HitX, 60);
    EXPECT_DOUBLE_EQ(tables.ChartCurves[0][0].HitY, 30);
}

// 12.34 between N 14 and N 10 rounds to 0.1: at |ε| 0.283, 14 − 4 × 8.3 / 20 = 12.34 → 12.3.
// 0.456 beyond N 1 and N 0.5 rounds to 0.01: at |ε| 0.4176, 0.5 − 0.5 × 1.76 / 20 = 0.456 → 0.46.
// Two curves on one line leave no distance to share: the smaller N, 5.
TEST(ChartLookup, RoundingAndZeroDenominator) {
    ChartTables a = tables_of("2\n14,2,20,30\n20,60\n20,0\n10,2,40,30\n40,60\n40,0\n");
    EXPECT_DOUBLE_EQ(lookup(a, 0.283, 0.1), 12.3);
    ChartTables b = tables_of("2\n1,2,20,30\n20,60\n20,0\n0.5,2,40,30\n40,60\n40,0\n");
    EXPECT_DOUBLE_EQ(lookup(b, 0.4176, 0.1), 0.46);
    EXPECT_EQ(b.BracketState, 2);
    ChartTables c = tables_of("2\n10,2,20,30\n20,60\n20,0\n5,2,40,30\n20,60\n20,0\n");
    EXPECT_DOUBLE_EQ(lookup(c, 0.1, 0.1), 5);
}

TEST(ChartLookup, NoChartGivesZero) {
    ChartTables tables = tables_of(kThreeLines);
    EXPECT_EQ(lookup(tables, 0.3, 0.1, 1), 0);  // a chart without curves
    EXPECT_EQ(lookup(tables, 0.3, 0.1, -1), 0);
    EXPECT_EQ(lookup(tables, 0.3, 0.1, 4), 0);
}

TEST(ChartGeometry, ProjectionAndDotProduct) {
    double x = -7, y = -7;
    EXPECT_EQ(ProjectPointOnSegment(0, 0, 10, 0, 4, 3, x, y), 0);
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_EQ(ProjectPointOnSegment(0, 0, 10, 0, 12, 3, x, y), 1);  // foot beyond P2
    EXPECT_DOUBLE_EQ(x, 12);
    EXPECT_EQ(ProjectPointOnSegment(0, 0, 10, 10, -1, -3, x, y), 1);  // before P1
    EXPECT_DOUBLE_EQ(x, -2);
    EXPECT_DOUBLE_EQ(y, -2);
    EXPECT_EQ(ProjectPointOnSegment(5, 5, 5, 5, 1, 1, x, y), -1);
    EXPECT_DOUBLE_EQ(x, -2);  // unchanged
    EXPECT_DOUBLE_EQ(DotProduct2D(0, 0, 3, 4, 1, 1, 3, -1), 3 * 2 + 4 * -2);
}

TEST(ChartFile, DamagedChartsAreRefused) {
    const struct {
        std::string text;
        std::string wrong;
    } cases[] = {
        {"1\n10,2,20,30\n20,60\n20,0\n", "曲線数が正しくありません。"},
        {"26\n", "曲線数が正しくありません。"},
        {"2.5\n", "曲線数が正しくありません。"},
        {"2\n10,1,20,30\n20,60\n5,2,40,30\n40,60\n40,0\n", "点数が正しくありません。"},
        {"2\n10,126,20,30\n", "点数が正しくありません。"},
        {"2\n10,2,20,30\n20,abc\n20,0\n5,2,40,30\n40,60\n40,0\n", "数値でない項目があります。"},
        {"2\n10,2,20,30\n20,inf\n20,0\n5,2,40,30\n40,60\n40,0\n", "数値でない項目があります。"},
        {"2\nnan,2,20,30\n20,60\n20,0\n5,2,40,30\n40,60\n40,0\n", "数値でない項目があります。"},
        {"2\n10,2,20,30\n1000.5,60\n20,0\n5,2,40,30\n40,60\n40,0\n",
         "図の範囲を超える座標があります。"},
        {"2\n10,2,-1001,30\n20,60\n20,0\n5,2,40,30\n40,60\n40,0\n",
         "図の範囲を超える座標があります。"},
        {"2\n10,2,20,30\n20,60\n20,0\n5,2,40,30\n40,60\n", "項目が足りません。"},
        {"2\n10,2,20,30\n20,60\n20,0\n5,2,40,30\n40,60\n40,0\n1\n",
         "最後の曲線の後に項目があります。"},
    };
    for (const auto& c : cases) {
        std::vector<ChartCurve> curves(1);
        EXPECT_EQ(ParseChartText(c.text, curves), c.wrong) << c.text;
        EXPECT_EQ(curves.size(), 1u) << "left as it was: " << c.text;
    }
    // The limits themselves are read: 25 curves of 125 points reaching ±1000.
    std::string full = "25\n";
    for (int j = 0; j < 25; ++j) {
        full += std::to_string(25 - j) + ",125,-1000,1000\n";
        for (int k = 0; k < 125; ++k) full += "1000,-1000\n";
    }
    std::vector<ChartCurve> curves;
    EXPECT_EQ(ParseChartText(full, curves), "");
    EXPECT_EQ(curves.size(), 25u);
    EXPECT_EQ(curves[24].PointCount, 125);
}

// A missing or damaged file stops the reading: the charts before it keep their curves.
TEST(ChartFile, ReadingStopsAtTheFirstBadFile) {
    QTemporaryDir temp;
    const std::filesystem::path dir = temp.path().toStdString();
    write_file(dir / "FAI30.CSV", kThreeLines);
    ChartTables tables;
    EXPECT_EQ(ReadChartFiles(dir, tables),
              "--- ERROR ---\n\nデータファイルFAI35.CSVが開けません!\n" +
                  (dir / "FAI35.CSV").string() + ": ファイルがありません");
    EXPECT_EQ(tables.ChartCurveCount, (std::array<int, 4>{3, 0, 0, 0}));
    write_file(dir / "FAI35.CSV", kThreeLines);
    write_file(dir / "FAI40.CSV", "3\n10,2,20,30\n");
    write_file(dir / "FAI45.CSV", kThreeLines);
    EXPECT_EQ(ReadChartFiles(dir, tables),
              "--- ERROR ---\n\nデータファイルFAI40.CSVが読み込めません!\n" +
                  (dir / "FAI40.CSV").string() + ": 項目が足りません。");
    EXPECT_EQ(tables.ChartCurveCount, (std::array<int, 4>{3, 3, 0, 0}));
    write_file(dir / "FAI40.CSV", kThreeLines);
    EXPECT_EQ(ReadChartFiles(dir, tables), "");
    EXPECT_EQ(tables.ChartCurveCount, (std::array<int, 4>{3, 3, 3, 3}));
}

class InstalledCharts : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(ReadChartFiles(KOSTRA_SOURCE_DIR "/data", tables), ""); }
    ChartTables tables;
};

// A point on a curve's tanθ-0 end: |ε| = 1 − √(L / Nγ): 30°, 10: 1 − √(10 / 19.112) = 0.2767;
// 35°, 20: 1 − √(20 / 45.267) = 0.3353; 40°, 50: 1 − √(50 / 113.016) = 0.3349; 45°, 50:
// 1 − √(50 / 309.258) = 0.5979.
TEST_F(InstalledCharts, PointsOnCurvesAndOutsideTheCharts) {
    const struct {
        int chart;
        double eps, tan, n;
    } cases[] = {
        {0, 0.277, 0, 10.0}, {1, 0.335, 0, 20.0}, {2, 0.335, 0, 50.0}, {3, 0.598, 0, 50.0},
        {0, 0.5, 0.65, 0},   {3, 0.5, 0.9, 0},    {0, 1.2, 0.1, 0},    {3, 1.2, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(lookup(tables, c.eps, c.tan, c.chart), c.n) << c.chart << " " << c.eps;
    }
    for (int chart = 0; chart < 4; ++chart) {
        const double ngamma = tools::gamma_factor(tools::chart_levels(chart).phi);
        const double n = lookup(tables, 0, 0, chart);
        EXPECT_GE(n, 0.95 * ngamma) << chart;
        EXPECT_LE(n, ngamma) << chart;
    }
}

TEST_F(InstalledCharts, LookupFollowsTheModel) {
    for (int chart = 0; chart < 4; ++chart) {
        const tools::ChartLevels& levels = tools::chart_levels(chart);
        for (int i = 1; i <= 19; ++i) {
            for (int j = 0; 5 * j < 100 * levels.top; ++j) {
                const double eps = 0.05 * i;
                const double tan = 0.05 * j;
                const double model = tools::chart_model_n(levels.phi, eps, tan);
                if (model < 2) continue;
                EXPECT_NEAR(lookup(tables, eps, tan, chart), model, 0.05 * model)
                    << levels.phi << "° |ε| " << eps << " tanθ " << tan;
            }
        }
    }
}

}  // namespace
}  // namespace kostra::results
