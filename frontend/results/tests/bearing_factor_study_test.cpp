#include "frontend/results/bearing_factor_study.h"

#include <gtest/gtest.h>

#include <map>

#include "common/cp932.h"
#include "frontend/results/tests/study_fixture.h"

namespace kostra::results {
namespace {

using testing::StudyFixture;

TEST(CoefficientFile, ReadsTheInstalledTablesInFileOrder) {
    CoefficientTables t;
    ASSERT_TRUE(ReadCoefficientFile(KOSTRA_SOURCE_DIR "/data", t));
    EXPECT_EQ(t.BkCoSteps[10], 10.0);
    EXPECT_EQ(t.CoefficientA[0][0][0], 5.14);
    // (|ε| 0.2, tanθ 0.10, Bk/Co 0.5) and (0.8, 0, 10.0): the last line's first a and last b.
    EXPECT_EQ(t.CoefficientA[1][2][2], 3.542);
    EXPECT_EQ(t.CoefficientB[1][2][2], 0.280);
    EXPECT_EQ(t.CoefficientA[4][0][10], 1.028);
}

TEST(CoefficientFile, AnythingButSixHundredEightyTwoPlainNumbersIsRefused) {
    const std::string good = read_file(KOSTRA_SOURCE_DIR "/data/KS_AB.CSV").value();
    const std::size_t mid = good.find("3.542");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"681 numbers", good.substr(0, mid) + good.substr(mid + 6)},
        {"683 numbers", good.substr(0, mid) + "1.0," + good.substr(mid)},
        {"a word", good.substr(0, mid) + "abc" + good.substr(mid + 5)},
        {"an empty field", good.substr(0, mid) + "," + good.substr(mid)},
        {"infinity", good.substr(0, mid) + "inf" + good.substr(mid + 5)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        CoefficientTables t;
        t.CoefficientA[0][0][0] = 9;
        EXPECT_FALSE(parse_coefficient_text(c.text, t)) << c.what;
        EXPECT_EQ(t.CoefficientA[0][0][0], 0.0) << c.what;
        EXPECT_EQ(t.CoefficientA[1][2][2], 0.0) << c.what;
    }
    CoefficientTables t;
    EXPECT_TRUE(parse_coefficient_text(good, t));
}

TEST(BearingFactorStudy, RowsOpenOnTheConservativeSteps) {
    const struct {
        double tan_theta, ratio, bk_co;
        std::array<int, 3> steps;
    } cases[] = {
        {0.080, 0.180, 0.500, {2, 1, 2}},  // 0.10, 0.2, 0.5
        {0.000, 0.000, 0.000, {0, 0, 0}},  // on the steps themselves
        {0.250, 0.800, 0.199, {5, 4, 0}},  // 0.25, 0.8, 0 below 0.2
        {0.251, 0.801, 10.5, {6, 4, 10}},  // "0.25以上", 0.8 above it, 10.0
        {0.001, 0.001, -0.1, {1, 1, 0}},   // 0 below 0
        {0.150, 0.400, 7.999, {3, 2, 8}},  // 6.0 below 8.0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(conservative_steps(c.tan_theta, c.ratio, c.bk_co), c.steps)
            << c.tan_theta << " " << c.ratio << " " << c.bk_co;
    }
}

// tanθ = 80 / 1000 = 0.080, 2e/B = 1.8 / 10 = 0.180, Bk/Co = 10 × 2 / 40 = 0.500; steps 0.10,
// 0.2, 0.5: a 3.542, b 0.280, Nc = 3.822 shown 3.82; qa = 3.82 × 40 / 2.5 + 18 = 79.120 < t1.
// Seismic: qa = 3.82 × 40 / 1.5 + 18 = 119.867. "0.25以上": Nc = (1 − 0.18) / 0.25 = 3.28,
// qa = 3.28 × 16 + 18 = 70.480.
TEST(BearingFactorStudy, FixtureRowsAndTheirChoices) {
    StudyFixture f;
    f.write();
    BearingFactorStudy s(f.design);
    EXPECT_TRUE(s.load(f.dir).empty());
    ASSERT_TRUE(s.loaded());
    const StudyRow& r = s.row(0, 0);
    EXPECT_EQ(r.tan_text, "0.080");
    EXPECT_EQ(r.ratio_text, "0.180");
    EXPECT_EQ(r.bkco_text, "0.500");
    EXPECT_EQ(r.t1_text, "194.005");
    EXPECT_EQ(r.step_text, (std::array<std::string, 3>{"0.10", "0.2", "0.5"}));
    EXPECT_EQ(r.a_text, "3.54");
    EXPECT_EQ(r.b_text, "0.28");
    EXPECT_EQ(r.nc_text, "3.82");
    EXPECT_EQ(r.qa_text, "79.120");
    EXPECT_TRUE(r.qa_red);
    EXPECT_EQ(s.row(0, 2).qa_text, "119.867");
    // Not studied: untouched but for the step texts.
    EXPECT_EQ(s.row(0, 1).qa_text, "***");
    EXPECT_EQ(s.row(0, 1).nc_text, "0.00");
    EXPECT_EQ(s.row(0, 1).step_text[0], "0");

    s.choose(0, 0, kTanThetaList, kTanThetaBeyond);
    EXPECT_EQ(r.a_text, "***");
    EXPECT_EQ(r.b_text, "***");
    EXPECT_EQ(r.nc_text, "3.28");
    EXPECT_EQ(r.qa_text, "70.480");
    EXPECT_EQ(r.step_text[0], "0.25以上");
    // Back to the tables at (0.2, 0, 0.5): Nc = 0.8 × 5.5472 = 4.438, a = 0.8 × 5.14 = 4.112.
    s.choose(0, 0, kTanThetaList, 0);
    EXPECT_EQ(r.a_text, "4.11");
    EXPECT_EQ(r.b_text, "0.33");
    EXPECT_EQ(r.nc_text, "4.44");

    // A typed word reads 0: qa = q.
    s.nc_changed(0, 0, "abc");
    EXPECT_EQ(r.qa_text, "18.000");
    // Typing in a row not studied changes nothing.
    s.nc_changed(0, 1, "5");
    EXPECT_EQ(s.row(0, 1).qa_text, "***");
}

// Against t1 = 194: Nc 11.00 gives qa = 11 × 40 / 2.5 + 18 = 194.000, equal to t1: passes, black,
// "≧" (qa ≧ t1, the relation it passes on) and "Ｏ.Ｋ."; Nc 12.00 gives qa = 210.000 > t1, "＞";
// Nc 10.00 gives qa = 178.000 < t1: red, "＜" and "ＯＵＴ". t1 not computed (-9999.99) never
// passes.
TEST(BearingFactorStudy, QaEqualToT1PassesAndAnUncomputedT1Fails) {
    StudyFixture f;
    f.study(1, 0, 194.0);
    f.study(1, 1, -9999.99);
    f.write();
    BearingFactorStudy s(f.design);
    s.load(f.dir);
    const struct {
        const char* nc;
        const char* qa;
        bool red;
        const char* sign;
        const char* verdict;
    } cases[] = {{"11.00", "194.000", false, "14  ≧", "16  Ｏ.Ｋ."},
                 {"12.00", "210.000", false, "14  ＞", "16  Ｏ.Ｋ."},
                 {"10.00", "178.000", true, "14  ＜", "16  ＯＵＴ"}};
    std::vector<std::string> lines;
    for (const auto& k : cases) {
        s.nc_changed(1, 0, k.nc);
        EXPECT_EQ(s.row(1, 0).qa_text, k.qa);
        EXPECT_EQ(s.row(1, 0).qa_red, k.red) << k.nc;
        lines = split_lines(s.print_data_text(1, 0));
        EXPECT_EQ(lines[lines.size() - 3], to_cp932(k.sign)) << k.nc;
        EXPECT_EQ(lines[lines.size() - 2], to_cp932(k.verdict)) << k.nc;
    }

    s.nc_changed(1, 1, "999");
    EXPECT_EQ(s.row(1, 1).t1_text, "計算不能");
    EXPECT_TRUE(s.row(1, 1).qa_red);
    // Printed as not computed, never as the marker figure compared with qa.
    const std::string page = cp932_to_utf8(s.print_data_text(1, 1));
    EXPECT_NE(page.find("\r\n15  計算不能\r\n"), std::string::npos) << page;
    EXPECT_EQ(page.find("9999"), std::string::npos) << page;
    EXPECT_EQ(page.find("\r\n14  "), std::string::npos) << page;
    lines = split_lines(s.print_data_text(1, 1));
    EXPECT_EQ(lines[lines.size() - 2], to_cp932("16  ＯＵＴ"));
}

// An upward V (or a resultant outside the base) holds no table row: qa is not computed, a
// typed Nc changes nothing, and the page prints the pair as not computed, with the figure.
TEST(BearingFactorStudy, UpwardVerticalForceIsNotComputed) {
    StudyFixture f;
    f.load.tides[0].vertical[2] = -50;
    f.write();
    BearingFactorStudy s(f.design);
    s.load(f.dir);
    const StudyRow& r = s.row(0, 2);
    EXPECT_EQ(r.fault, StudyFault::kNoVerticalForce);
    EXPECT_EQ(r.qa_text, "計算不能");
    EXPECT_TRUE(r.qa_red);
    s.nc_changed(0, 2, "5");
    EXPECT_EQ(s.row(0, 2).AllowableQa, 0);
    EXPECT_EQ(s.row(0, 2).nc_text, "");
    EXPECT_EQ(s.not_computed_reason(0, 2),
              "合力の鉛直力が下向きではありません（V = -50.000 kN/m ≦ 0）。");
    const std::string page = cp932_to_utf8(s.print_data_text(0, 2));
    for (const char* line :
         {"$1  QVX_HKGN.PFM\r\n", "01     -50.000\r\n", "17  支持力係数による方法\r\n",
          "16  合力の鉛直力が下向きでない（V = -50.000 kN/m ≦ 0）。\r\n11  ＯＵＴ\r\n$E\r\n"}) {
        EXPECT_NE(page.find(line), std::string::npos) << line << page;
    }
    // The other pair keeps its figures.
    EXPECT_EQ(s.row(0, 0).fault, StudyFault::kNone);
    EXPECT_NE(s.row(0, 0).qa_text, "計算不能");
}

// e printed with the ground-reaction page's sign: x = (Mr - Mo) / V = 5900 / 1000 = 5.9 from
// the toe, beyond B / 2 = 5, gives e = 5 - 5.9 = -0.900; |ε| stays 0.180.
TEST(BearingFactorStudy, PagePrintsETowardsTheHeelNegative) {
    StudyFixture f;
    f.load.tides[0].resisting_moment[0] = 6000;
    f.load.tides[0].overturning_moment[0] = 100;
    f.write();
    BearingFactorStudy s(f.design);
    s.load(f.dir);
    const std::string page = cp932_to_utf8(s.print_data_text(0, 0));
    EXPECT_NE(page.find("\r\n03  -0.900\r\n04  10.000\r\n05   0.180\r\n"), std::string::npos)
        << page;
}

TEST(BearingFactorStudy, AZeroSafetyFactorBecomesOne) {
    StudyFixture f;
    f.design.SafetyFactor[2][0] = 0;
    f.write();
    BearingFactorStudy s(f.design);
    s.load(f.dir);
    // qa = 3.82 × 40 / 1.0 + 18 = 170.800
    EXPECT_EQ(s.row(0, 0).qa_text, "170.800");
    EXPECT_EQ(f.design.SafetyFactor[2][0], 1.0);
    EXPECT_EQ(f.design.SafetyFactor[2][1], 1.5);
}

// The fixture pair's print data, each field right-aligned in its width:
//   H 80.000 (9), V 1000.000 (10), tanθ 0.080, e 0.900, B 10.000, 2e/B 0.180, B again (6),
//   k 2.00 (5), c0 40.00 (6), Bk/Co 0.50 (6), Nc 3.82 (6), F 2.500 (6), q 18.000 (8),
//   qa 79.120 (9), t1 194.005 (9); qa < t1. Then how Nc was found: the steps 0.10, 0.2, 0.5
//   and a 3.54, b 0.28 of that row (3.54 + 0.28 = 3.82).
TEST(BearingFactorStudy, PrintDataOfThePair) {
    StudyFixture f;
    f.write();
    BearingFactorStudy s(f.design);
    s.load(f.dir);
    const std::vector<std::string> expected = {
        "偏心荷重　[H.W.L.  ]波圧時,波の山",
        "  26  12  12   9   5   0        PIER",
        "$1  QVX_HKG2.PFM",
        "00     80.000",
        "01    1000.000",
        "02   0.080",
        "03   0.900",
        "04  10.000",
        "05   0.180",
        "06  10.000",
        "07   2.00",
        "08   40.00",
        "09    0.50",
        "10    3.82",
        "11   2.500",
        "12    18.000",
        "13     79.120",
        "15    194.005",
        "17  0.10",
        "18  0.2",
        "19  0.5",
        "20    3.54",
        "21    0.28",
        "14  ＜",
        "16  ＯＵＴ",
        "$E",
    };
    std::string text;
    for (const auto& l : expected) text += to_cp932(l) + "\r\n";
    EXPECT_EQ(s.print_data_text(0, 0), text);
    EXPECT_EQ(split_lines(s.print_data_text(0, 2))[0],
              to_cp932("偏心荷重　[H.W.L.  ]地震時,港外側"));
}

// An Nc typed in the box sends the Nc the steps give instead of a and b; the rule beyond the
// table (tanθ "0.25以上") sends the tanθ it divides by, at least 0.25:
// Nc = (1 − 0.180) / 0.25 = 3.28.
TEST(BearingFactorStudy, PrintDataSayHowNcWasFound) {
    StudyFixture f;
    f.write();
    BearingFactorStudy s(f.design);
    s.load(f.dir);
    auto fields = [&] {
        std::map<std::string, std::string> out;
        for (const std::string& l : split_lines(cp932_to_utf8(s.print_data_text(0, 0)))) {
            if (l.size() > 4 && l[0] >= '0' && l[0] <= '9') out[l.substr(0, 2)] = l.substr(4);
        }
        return out;
    };
    s.nc_changed(0, 0, "5.00");
    auto f1 = fields();
    EXPECT_EQ(f1["22"], "  3.82");
    EXPECT_FALSE(f1.count("20") || f1.count("21") || f1.count("23"));
    s.choose(0, 0, kTanThetaList, kTanThetaBeyond);
    auto f2 = fields();
    EXPECT_EQ(f2["10"], "  3.28");
    EXPECT_EQ(f2["17"], "0.25以上");
    EXPECT_EQ(f2["23"], " 0.250");
    EXPECT_FALSE(f2.count("20") || f2.count("21") || f2.count("22"));
}

// A vertical wave component of the pair, which V and e of the study leave out, is sent in field
// 24 rounded to 0.001 (wave cases only; the seismic cases have none, and a zero sends nothing),
// so that the page can name it beside V.
TEST(BearingFactorStudy, PrintDataNameTheVerticalWaveLeftOut) {
    struct Case {
        int load_case;
        double vertical;
        const char* field;  // "" when none is sent
    };
    const Case cases[] = {
        {0, 20.0, "24    20.000"}, {1, -7.25049, "24    -7.250"}, {0, 0.0, ""}, {2, 30.0, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.load_case);
        StudyFixture f;
        f.design.WaveForces[0][k.load_case][design::WaveForceSlot::VerticalComponent] = k.vertical;
        f.write();
        BearingFactorStudy s(f.design);
        s.load(f.dir);
        std::string field;
        for (const std::string& l : split_lines(s.print_data_text(0, k.load_case))) {
            if (l.starts_with("24  ")) field = l;
        }
        EXPECT_EQ(field, k.field);
    }
}

// F of the print data: the normal bearing factor for the wave cases 0 and 1, the seismic one for
// 2 and 3.
TEST(BearingFactorStudy, PrintedFactorOfEachLoadCase) {
    StudyFixture f;
    f.design.SafetyFactor[2] = {2.5, 1.5};
    f.write();
    BearingFactorStudy s(f.design);
    s.load(f.dir);
    const char* const expected[] = {"11   2.500", "11   2.500", "11   1.500", "11   1.500"};
    for (int c = 0; c < 4; ++c) {
        std::string field;
        for (const std::string& l : split_lines(s.print_data_text(0, c))) {
            if (l.starts_with("11  ")) field = l;
        }
        EXPECT_EQ(field, expected[c]) << "load case " << c;
    }
}

TEST(BearingFactorStudy, OkWritesOneFilePerStudiedPairAndKeepsOthers) {
    StudyFixture f;
    f.write();
    write_file(f.dir / "DB015SHK.PDT", "older");
    BearingFactorStudy s(f.design);
    s.load(f.dir);
    EXPECT_TRUE(s.write_print_data(f.dir).empty());
    EXPECT_TRUE(std::filesystem::exists(f.dir / "DB005SHK.PDT"));
    EXPECT_TRUE(std::filesystem::exists(f.dir / "DB025SHK.PDT"));
    EXPECT_EQ(f.bytes("DB015SHK.PDT"), "older");

    // A file that cannot be written (a folder of its name) is named; the other pair is written.
    std::filesystem::remove(f.dir / "DB025SHK.PDT");
    std::filesystem::remove(f.dir / "DB005SHK.PDT");
    std::filesystem::create_directory(f.dir / "DB005SHK.PDT");
    const auto messages = s.write_print_data(f.dir);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "印刷ﾃﾞｰﾀ(DB005SHK.PDT)に書き込み出来ません。");
    EXPECT_TRUE(std::filesystem::exists(f.dir / "DB025SHK.PDT"));
}

}  // namespace
}  // namespace kostra::results
