#include "frontend/results/chart_study.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "frontend/data/design_data.h"
#include "frontend/results/tests/chart_fixture.h"

namespace kostra::results {
namespace {

using testing::ChartFixture;

TEST(ChartStudy, FixturePairReadsItsChart) {
    ChartFixture fx;
    fx.write();
    ChartStudy s(fx.design);
    EXPECT_TRUE(s.load(fx.dir).empty());
    const ChartRow& r = s.row(0, 0);
    EXPECT_EQ(r.tan_text, "0.100");
    EXPECT_EQ(r.ratio_text, "0.300");
    EXPECT_EQ(r.phi_text, "30");
    EXPECT_EQ(r.n_text, "7.50");
    EXPECT_EQ(r.f_text, "10.000");
    EXPECT_DOUBLE_EQ(r.CapacityQ, 750);
    // Every design safety factor starts at 1.000, not at the design's bearing factors.
    EXPECT_EQ(r.required_text, "1.000");
    EXPECT_EQ(s.row(0, 2).required_text, "1.000");
    // A row not studied: its labels stay "***", its N is the chart's at (0, 0): before curve 0,
    // 10 + 5 × 20 / 20 = 15.0.
    EXPECT_EQ(s.row(0, 1).tan_text, "***");
    EXPECT_EQ(s.row(0, 1).f_text, "***");
    EXPECT_EQ(s.row(0, 1).n_text, "15.00");

    // N typed as 30: Q = 10 × 20 × 30 / 2 = 3000, F = 3000 / 75 = 40.000. Q / (V / B) is cut:
    // N 7.4 → Q 740, 740 / 75 = 9.8667 → 9.866.
    s.n_changed(0, 0, "30");
    EXPECT_EQ(s.row(0, 0).f_text, "40.000");
    s.n_changed(0, 0, "7.4");
    EXPECT_EQ(s.row(0, 0).f_text, "9.866");
    s.n_changed(0, 0, "abc");
    EXPECT_EQ(s.row(0, 0).f_text, "0.000");
    // A φ choice replaces the typed N: at 35° the installed chart.
    s.n_changed(0, 0, "30");
    s.choose_phi(0, 0, 1);
    EXPECT_EQ(s.row(0, 0).phi_text, "35");
    EXPECT_NE(s.row(0, 0).n_text, "30");
    EXPECT_GT(s.row(0, 0).ChartN, 10);
}

TEST(ChartStudy, EveryDesignFactorStartsAtOneWhateverTheDesignHolds) {
    ChartFixture fx;
    fx.design.SafetyFactor[2] = {0, 1.75};
    ChartStudy s(fx.design);
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(s.row(t, c).required_text, "1.000") << t << c;
    }
}

TEST(ChartStudy, FailedLoadWritesNothingAndDividesByNothing) {
    ChartFixture fx;
    fx.study(2, 1, 0, 0, 0);  // switched on after the run: zeros
    fx.write();
    ChartStudy s(fx.design);
    const auto messages = s.load(fx.dir);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "計算結果ﾌｧｲﾙ(CAL_HEN.DAT)が読み込み出来ません。");
    EXPECT_FALSE(messages[0].critical);
    // Case 0 was filled before case 1 failed; no chart was read.
    EXPECT_EQ(s.row(0, 0).tan_text, "0.100");
    EXPECT_EQ(s.charts().ChartCurveCount[0], 0);
    EXPECT_EQ(s.row(0, 0).PhiChoice, -1);
    s.n_changed(2, 1, "30");
    EXPECT_EQ(s.row(2, 1).f_text, "***");
    EXPECT_TRUE(s.write_print_data(fx.dir).empty());
    EXPECT_FALSE(fx.exists("DB005SHK.PDT"));
}

TEST(ChartStudy, MissingChartIsCriticalAndTheLoadGoesOn) {
    ChartFixture fx;
    fx.write();
    std::filesystem::remove(fx.dir / "FAI40.CSV");
    ChartStudy s(fx.design);
    const auto messages = s.load(fx.dir);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].critical);
    EXPECT_EQ(messages[0].text, "--- ERROR ---\n\nデータファイルFAI40.CSVが開けません!\n" +
                                    (fx.dir / "FAI40.CSV").string() + ": ファイルがありません");
    EXPECT_EQ(s.row(0, 0).n_text, "7.50");
    s.choose_phi(0, 0, 2);
    EXPECT_EQ(s.row(0, 0).n_text, "0.00");
    EXPECT_TRUE(s.loaded());
}

// The print data of the pair, line by line; F 10.000 against the design factor 1.000. The chart
// read is the 30° one; the fixture's bearing layer (φ 0) differs from it, so its φ follows.
TEST(ChartStudy, PrintDataOfOnePair) {
    ChartFixture fx;
    fx.write();
    ChartStudy s(fx.design);
    s.load(fx.dir);
    const std::string expected = to_cp932(
        "偏心荷重　[H.W.L.  ]波圧時,波の山\r\n"
        "  26  12  12   9   5   0        PIER\r\n"
        "$1  QVX_HKG1.PFM    M_HSK00H.PZK\r\n"
        "00    150.000\r\n"
        "01    1500.000\r\n"
        "02   0.100\r\n"
        "03   3.000\r\n"
        "04  20.000\r\n"
        "05   0.300\r\n"
        "06    7.50\r\n"
        "07  1.000\r\n"
        "08   750.000\r\n"
        "09  10.000\r\n"
        "12  30\r\n"
        "14   0.0\r\n"
        "13  10.000\r\n"
        "10  ＞\r\n"  // F = 10.000 against 1.000
        "11  ＯＫ\r\n"
        "$E\r\n");
    EXPECT_EQ(s.print_data_text(0, 0), expected);
}

TEST(ChartStudy, VerdictAtTheDesignFactor) {
    ChartFixture fx;
    fx.write();
    ChartStudy s(fx.design);
    s.load(fx.dir);
    const struct {
        const char* required;
        const char* sign;
        const char* verdict;
    } cases[] = {{"10.000", "10  ≧", "11  ＯＫ"},  // F = 10.000: the tie as it passes
                 {"10.001", "10  ＜", "11  ＯＵＴ"},
                 {"9.999", "10  ＞", "11  ＯＫ"}};
    for (const auto& c : cases) {
        s.required_changed(0, 0, c.required);
        const std::string text = cp932_to_utf8(s.print_data_text(0, 0));
        EXPECT_NE(text.find(std::string(c.sign) + "\r\n" + c.verdict + "\r\n"), std::string::npos)
            << c.required;
    }
    // N 2.103: Q = 10 x 20 x 2.103 / 2 = 210.300, F = 210.3 / (1500 / 20) = 2.804, a figure whose
    // thousandths are not held exactly in binary: the same figure typed still passes.
    s.n_changed(0, 0, "2.103");
    const struct {
        const char* required;
        const char* sign;
        const char* verdict;
    } near[] = {{"2.804", "10  ≧", "11  ＯＫ"}, {"2.805", "10  ＜", "11  ＯＵＴ"}};
    for (const auto& c : near) {
        s.required_changed(0, 0, c.required);
        const std::string text = cp932_to_utf8(s.print_data_text(0, 0));
        EXPECT_NE(text.find("09   2.804\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(c.sign) + "\r\n" + c.verdict + "\r\n"), std::string::npos)
            << c.required;
    }
}

// A pair whose chart cannot be read: its resultant at or beyond an edge of the base (e at least
// B / 2 = 10 m), its V not downward, or its H, V or e not computed by the run. No N, Q or F; the
// page prints the loads, the reason with its figures and ＯＵＴ, and no chart.
TEST(ChartStudy, PairWhoseChartCannotBeReadIsNotComputed) {
    const struct {
        const char* what;
        double v, h, e;
        StudyFault fault;
        const char* reason;  // the field 16 line; empty for a pair computed
        const char* e_line;  // field 03: e, or why it has no figure
    } cases[] = {
        {"e 9.999 just inside", 1500, 150, 9.999, StudyFault::kNone, "", "03   9.999"},
        {"e 10 at the edge", 1500, 150, 10.0, StudyFault::kOutsideBase,
         "16  合力の作用位置が改良体の底面の外にある（e = 10.000 m ≧ B / 2 = 10.000 m）。",
         "03  10.000"},
        {"e 526.126 far outside", 28.5, 806.2, 526.126, StudyFault::kOutsideBase,
         "16  合力の作用位置が改良体の底面の外にある（e = 526.126 m ≧ B / 2 = 10.000 m）。",
         "03  526.126"},
        // The run gives a V that is not downward no e: V is the reason, not a missing e.
        {"V upward, no e", -816.498, 327.416, -9999.99, StudyFault::kNoVerticalForce,
         "16  合力の鉛直力が下向きでない（V = -816.498 kN/m ≦ 0）。", "03  求められない（V ≦ 0）"},
        {"H not computed", 1500, -9999.99, 3.0, StudyFault::kInputNotComputed,
         "16  合力の鉛直力、水平力または偏心量が計算されていない。", "03   3.000"},
        {"e not computed", 1500, 150, -9999.99, StudyFault::kInputNotComputed,
         "16  合力の鉛直力、水平力または偏心量が計算されていない。", "03  計算されていない"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChartFixture fx;
        fx.study(0, 0, c.v, c.h, c.e);
        // A wave crest with a vertical wave component: the page names it either way.
        fx.design.WaveForces[0][0][design::WaveForceSlot::VerticalComponent] = 120;
        fx.write();
        ChartStudy s(fx.design);
        ASSERT_TRUE(s.load(fx.dir).empty());
        const ChartRow& r = s.row(0, 0);
        EXPECT_EQ(r.fault, c.fault);
        ASSERT_TRUE(s.write_print_data(fx.dir).empty());
        const std::string page = cp932_to_utf8(fx.bytes("DB005SHK.PDT"));
        EXPECT_NE(page.find("15   120.000\r\n"), std::string::npos) << page;
        EXPECT_NE(page.find(std::string("\r\n") + c.e_line + "\r\n"), std::string::npos) << page;
        if (c.fault == StudyFault::kNone) {
            EXPECT_NE(r.f_text, "計算不能");  // the fixture's chart gives N 0 beyond 0.8
            EXPECT_NE(page.find("$1  QVX_HKG1.PFM    M_HSK00H.PZK"), std::string::npos);
            EXPECT_TRUE(fx.exists("M_HSK00H.PZK"));
            EXPECT_TRUE(s.not_computed_reason(0, 0).empty());
            continue;
        }
        EXPECT_EQ(r.f_text, "計算不能");
        EXPECT_EQ(r.n_text, "");
        EXPECT_EQ(r.PhiChoice, -1);
        EXPECT_EQ(r.SafetyFactorF, 0);
        EXPECT_FALSE(s.not_computed_reason(0, 0).empty());
        // A typed N or a chosen φ computes nothing.
        s.n_changed(0, 0, "30");
        s.choose_phi(0, 0, 2);
        EXPECT_EQ(s.row(0, 0).f_text, "計算不能");
        EXPECT_EQ(s.row(0, 0).CapacityQ, 0);
        EXPECT_NE(page.find("$1  QVX_HKGN.PFM\r\n"), std::string::npos) << page;
        EXPECT_NE(page.find(std::string(c.reason) + "\r\n11  ＯＵＴ\r\n$E\r\n"), std::string::npos)
            << page;
        for (const char* absent : {"\r\n06  ", "\r\n08  ", "\r\n09  ", "\r\n10  ", "ＯＫ"}) {
            EXPECT_EQ(page.find(absent), std::string::npos) << absent << page;
        }
        EXPECT_FALSE(fx.exists("M_HSK00H.PZK"));
        // The run's marker is never printed as a load.
        EXPECT_EQ(page.find("9999.99"), std::string::npos) << page;
    }
}

// CAL_HEN.DAT holds |e|; the page prints e as the ground-reaction page of the pair does:
// e = B / 2 - x with x = (Mr - Mo) / V from the toe, so negative for a resultant towards the
// heel, and |e| under the |e| rule. B 20, V 1500, |e| 3: x = 13 or 7.
TEST(ChartStudy, PagePrintsESignedAsTheGroundReactionPage) {
    const struct {
        double mr, mo;
        int abs_rule;
        const char* e_line;
    } cases[] = {
        {25000, 5500, 0, "03  -3.000"},  // x = 19500 / 1500 = 13: e = 10 - 13
        {15000, 4500, 0, "03   3.000"},  // x = 7: e = 10 - 7
        {25000, 5500, 1, "03   3.000"},  // |e|
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e_line);
        ChartFixture fx;
        fx.load.tides[0].resisting_moment[0] = c.mr;
        fx.load.tides[0].overturning_moment[0] = c.mo;
        fx.design.NegEccentricRule = c.abs_rule;
        fx.write();
        ChartStudy s(fx.design);
        ASSERT_TRUE(s.load(fx.dir).empty());
        // The chart is read at |ε| either way.
        EXPECT_EQ(s.row(0, 0).ratio_text, "0.300");
        const std::string page = cp932_to_utf8(s.print_data_text(0, 0));
        EXPECT_NE(page.find(std::string("\r\n") + c.e_line + "\r\n04  20.000\r\n05   0.300\r\n"),
                  std::string::npos)
            << page;
        // A pair not computed prints it alike.
        fx.load.tides[0].eccentricity[0] = 10.0;
        fx.load.tides[0].resisting_moment[0] = c.mr == 25000 ? 30000 : 0;
        fx.load.tides[0].overturning_moment[0] = 0;
        fx.write();
        ChartStudy outside(fx.design);
        ASSERT_TRUE(outside.load(fx.dir).empty());
        const std::string not_computed = cp932_to_utf8(outside.print_data_text(0, 0));
        const char* want =
            c.mr == 25000 && c.abs_rule == 0 ? "\r\n03  -10.000\r\n" : "\r\n03  10.000\r\n";
        EXPECT_NE(not_computed.find(want), std::string::npos) << not_computed;
    }
}

TEST(ChartStudy, OkWritesBothFilesOfEveryStudiedPair) {
    ChartFixture fx;
    fx.study(3, 2, 2000, -100, 1.0);
    fx.write();
    ChartStudy s(fx.design);
    s.load(fx.dir);
    EXPECT_TRUE(s.write_print_data(fx.dir).empty());
    for (const char* name : {"DB005SHK.PDT", "M_HSK00H.PZK", "DB325SHK.PDT", "M_HSK32H.PZK"}) {
        EXPECT_TRUE(fx.exists(name)) << name;
    }
    EXPECT_FALSE(fx.exists("DB015SHK.PDT"));
    EXPECT_EQ(fx.bytes("M_HSK32H.PZK"), s.chart_text(3, 2));
    // A negative tanθ is shown and printed as it is.
    EXPECT_EQ(s.row(3, 2).tan_text, "-0.050");
    // A file that cannot be written is named; the others are still written.
    std::filesystem::remove(fx.dir / "DB005SHK.PDT");
    std::filesystem::create_directory(fx.dir / "DB005SHK.PDT");
    std::filesystem::remove(fx.dir / "DB325SHK.PDT");
    const auto messages = s.write_print_data(fx.dir);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "印刷ﾃﾞｰﾀ(DB005SHK.PDT)に書き込み出来ません。");
    EXPECT_TRUE(fx.exists("DB325SHK.PDT"));
}

}  // namespace
}  // namespace kostra::results
