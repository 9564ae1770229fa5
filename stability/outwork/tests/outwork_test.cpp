#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "outwork_fixture.h"
#include "workcommon/rounding.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

using outwork_test::field;
using outwork_test::OutworkFolder;

const std::string kHeader = "   6   1   2   3   4   5        FIXTURE";

// Block type on sand, wave crest: the four print files line by line.
//  Sliding: Rf = 1460 tan35 = 1460 x 0.7002075 = 1022.303 < Rs = 150 x 10, so R = Rf;
//           Fs = (50 + 1022.303) / 550 = 1.94964, cut to 1.949.
//  Overturning: 9200 / 2700 = 3.4074, cut to 3.407.
//  Ground reaction: x = 6500 / 1460 = 4.452, e = 5 - 4.452 = 0.548 <= B/6 = 1.667 (trapezoid);
//           q1 = 146 x (1 + 6 x 0.548 / 10) = 194.005, q2 = 146 x (1 - 0.3288) = 97.995.
//  Bearing: qa = (0.5 x 10 x 10 x 20 + 18 x 25) / 2.5 + 18 = 598.000.
TEST(Outwork, BlockOnSandWaveCasePrintData) {
    OutworkFolder f;
    auto run = f.run();
    ASSERT_EQ(run.exit_code, 0) << run.boxes;
    EXPECT_EQ(run.boxes, "");

    std::vector<std::string> sliding = {"滑動      [H.W.L.  ]波圧時,波の山",
                                        kHeader,
                                        "$1  JY_KAT01.PFM",
                                        "01  1500.000+0.000+20.000+(-10.000)+0.000-50.000+0.000)"
                                        "xtan35.00ﾟ",
                                        "00   1.2",
                                        "04   1022.303",
                                        "05   150.000",
                                        "06   10.000",
                                        "07   1500.000",
                                        "08  ＜ ",
                                        "09  1$Z",
                                        "10    50.000",
                                        "11   1022.303",
                                        "12   300.000",
                                        "33  +   0.000",
                                        "13   250.000",
                                        "14   1.949",
                                        "15  ＞ ",
                                        "16   1.200",
                                        "17  Ｏ.Ｋ."};
    EXPECT_EQ(f.lines("DB002KAT.PDT"), sliding);

    std::vector<std::string> overturning = {"転倒      [H.W.L.  ]波圧時,波の山",
                                            kHeader,
                                            "$1  JY_TEN01.PFM",
                                            "01  9000.000+0.000+100.000+200.000+0.000-100.000",
                                            "23       0.000",
                                            "00   1.2",
                                            "04    9200.000",
                                            "05    1500.000",
                                            "06    1200.000",
                                            "22  +     0.000",
                                            "07    2700.000",
                                            "08    9200.000",
                                            "09    2700.000",
                                            "10   3.407",
                                            "11  ＞ ",
                                            "12   1.200",
                                            "13  Ｏ.Ｋ."};
    EXPECT_EQ(f.lines("DB003TEN.PDT"), overturning);

    std::vector<std::string> reaction = {"地盤反力  [H.W.L.  ]波圧時,波の山",
                                         kHeader,
                                         "$1  JY_HAN01.PFM",
                                         "$0  JY_HAN02.PFM",
                                         "00  1500.000+0.000+20.000+(-10.000)+0.000-50.000+0.000",
                                         "05   1460.000",
                                         "07    9200.000",
                                         "08    2700.000",
                                         "09    1460.000",
                                         "11     4.452",
                                         "12  10.000",
                                         "13     4.452",
                                         "14     0.548",
                                         "$0  JY_HAN03.PFM",
                                         "16  10.000",
                                         "17     1.667",
                                         "00   1460.000",
                                         "02   10.000",
                                         "03     0.548",
                                         "04   10.000",
                                         "05   194.005",
                                         "06   1460.000",
                                         "08   10.000",
                                         "09     0.548",
                                         "10   10.000",
                                         "11    97.995"};
    EXPECT_EQ(f.lines("DB004HAN.PDT"), reaction);

    std::vector<std::string> bearing = {"許容支持力[H.W.L.  ]波圧時,波の山",
                                        kHeader,
                                        "$1  JJ_SIJ01.PFM",
                                        "30   9.000x 2.000 ＝   18.000kN/㎡",
                                        "31  ",
                                        "32  ",
                                        "00   0.50",
                                        "01  10.000",
                                        "02  10.000",
                                        "03  20.000",
                                        "04    18.000",
                                        "05  25.000",
                                        "08   2.50",
                                        "09    18.000",
                                        "10   598.000",
                                        "11  ＞ ",
                                        "12  1",
                                        "13   194.005",
                                        "14  Ｏ.Ｋ."};
    EXPECT_EQ(f.lines("DB005SIJ.PDT"), bearing);

    ResultFile r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0],
              (std::array<double, 5>{1.949, 3.407, 194.005, 97.995, 598.0}));
    EXPECT_EQ(r.LoadedWidth[0][0], 10.0);
    EXPECT_EQ(r.ExternalCheckRecord[0][1][0], kNotComputed);  // not studied
    EXPECT_EQ(r.LoadedWidth[0][1], 0.0);
    // LOADWORK's part is handed on unchanged.
    EXPECT_EQ(encode_result_file(r, ResultStage::kLoadwork),
              encode_result_file(*f.result, ResultStage::kLoadwork));
    EXPECT_EQ(read_file(f.dir / "CAL_ANS.TXT"), result_listing_text(*f.result));
}

// CAL_ANZ.DAT: the three external lines of the studied pair, zeros elsewhere.
TEST(Outwork, JudgementFileLines) {
    OutworkFolder f;
    ASSERT_EQ(f.run().exit_code, 0);
    auto lines = split_lines(*read_file(f.dir / "CAL_ANZ.DAT"));
    ASSERT_EQ(lines.size(), 128u);
    EXPECT_EQ(lines[0], "1.949000,1.200000,0");
    EXPECT_EQ(lines[1], "3.407000,1.200000,0");
    EXPECT_EQ(lines[2], "194.005000,598.000000,0");
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(lines[i],
                  i == 6 ? "0.000000,0.000000,0.000000,0.000000,0" : "0.000000,0.000000,0")
            << i;
    for (int i = 8; i < 128; ++i)
        EXPECT_EQ(lines[i],
                  i % 8 == 6 ? "0.000000,0.000000,0.000000,0.000000,0" : "0.000000,0.000000,0")
            << i;
}

// Clayey bearing layer: c = (-10 - (-10)) x 2 + 40 = 40, R = 40 x 10 = 400,
// Fs = (50 + 400) / 550 = 0.818 < 1.2: OUT. Practical formula: kB'/c = 0.5;
// qa = (1.018 x 2 x 10 + 5.14 x 40) / 2.5 + 18 = 90.384 + 18 = 108.384 < q1 194.005: OUT.
TEST(Outwork, BlockOnClay) {
    OutworkFolder f;
    f.cond.BearingKind = 1;
    ASSERT_EQ(f.run().exit_code, 0);
    auto sl = f.lines("DB002KAT.PDT");
    EXPECT_EQ(sl[2], "$1  JY_KAT02.PFM");
    EXPECT_EQ(field(sl, "01"), "01   40.000");
    EXPECT_EQ(field(sl, "03"), "03    400.000");
    EXPECT_EQ(field(sl, "08"), "08   0.818");
    EXPECT_EQ(field(sl, "09"), "09  ＜ ");
    EXPECT_EQ(field(sl, "11"), "11  ＯＵＴ");
    auto be = f.lines("DB005SIJ.PDT");
    EXPECT_EQ(be[2], "$1  JJ_SIJ02.PFM");
    EXPECT_EQ(field(be, "13"), "13  5.300");  // Nco is printed with the practical formula too
    EXPECT_EQ(field(be, "16"), "16   108.384");
    EXPECT_EQ(field(be, "17"), "17  ＜ ");
    EXPECT_EQ(field(be, "20"), "20  ＯＵＴ");
    auto j = f.read_judgement();
    EXPECT_EQ(j.computed[0][0][kItemSliding], 0.818);
    EXPECT_EQ(j.out_flag[0][0][kFlagSliding], 1);
    EXPECT_EQ(j.required[0][0][kRequiredBearing], 108.384);
    EXPECT_EQ(j.out_flag[0][0][kFlagBearing], 1);

    // A given factor: qa = 40 / 2.5 x 5.3 + 18 = 102.8.
    f.cond.BearingFormula = 1;
    ASSERT_EQ(f.run().exit_code, 0);
    be = f.lines("DB005SIJ.PDT");
    EXPECT_EQ(be[2], "$1  JJ_SIJ03.PFM");
    EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][4], 102.8);
}

// Resultant outside the middle third: Mr - Mo = 4000, x = 4000 / 1460 = 2.740,
// e = 2.260 > 1.667; q1 = 2 x 1460 / (3 x 2.740) = 355.231 over 3 x 2.740 = 8.220, which the
// bearing check then uses: qa = (0.5 x 10 x 8.22 x 20 + 450) / 2.5 + 18 = 526.8.
TEST(Outwork, TriangularReactionAndItsLoadedWidth) {
    OutworkFolder f;
    f.result->CaseForces[0][0][16] = 6500;
    ASSERT_EQ(f.run().exit_code, 0);
    ResultFile r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0][2], 355.231);
    EXPECT_EQ(r.ExternalCheckRecord[0][0][3], 0.0);
    EXPECT_EQ(r.LoadedWidth[0][0], 8.22);
    EXPECT_EQ(r.ExternalCheckRecord[0][0][4], 526.8);
    auto gr = f.lines("DB004HAN.PDT");
    auto at = std::find(gr.begin(), gr.end(), "$0  JY_HAN04.PFM");
    ASSERT_NE(at, gr.end());
    std::vector<std::string> tail(at, gr.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"$0  JY_HAN04.PFM", "16  10.000", "17     1.667",
                                              "00   1460.000", "02    2.740", "03   355.231",
                                              "04     8.220"}));
    EXPECT_EQ(field(f.lines("DB005SIJ.PDT"), "02"), "02   8.220");
}

// e = 0 gives the uniform reaction V / B over the whole base.
TEST(Outwork, UniformReaction) {
    OutworkFolder f;
    // x = (Mr - Mo) / V = 5 exactly: Mr - Mo = 7300.
    f.result->CaseForces[0][0][16] = 9800;
    ASSERT_EQ(f.run().exit_code, 0);
    ResultFile r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0][2], 146.0);
    EXPECT_EQ(r.ExternalCheckRecord[0][0][3], 146.0);
    auto gr = f.lines("DB004HAN.PDT");
    EXPECT_NE(std::find(gr.begin(), gr.end(), "$0  JY_HAN05.PFM"), gr.end());
}

// Wall type on sand, rl = rs = 0.5:
//  Sliding: Vl = 1200 + 20 - 10 - 50 = 1160, Rf1 = 1160 tan35 = 812.241 > Rs1 = 150 x 10 x 0.5
//  = 750, R1 = 750; Rf2 = 300 tan35 = 210.062 > Rs2 = 30 x 10 x 0.5 = 150, R2 = 150;
//  Fs = (50 + 900) / 550 = 1.727.
//  Reaction: x = 6500 / (1160 + 300) = 4.452, e = 0.548; q1 = 1160 / (10 x 0.5) x 1.3288
//  = 308.282, q2 = 232 x 0.6712 = 155.718.
//  Bearing: n = 1 / 0.5 = 2 < 3: qq = 18 x 25 / 2.5 + 18 = 198, qL = 0.5 x 10 x 2 x 20 / 2.5
//  = 80, qB = 0.5 x 10 x 10 x 20 / 2.5 = 400, qI = (400 - 80) x 0.5 x (3 - 2) + 80 = 240,
//  qa = 198 + 240 = 438.
TEST(Outwork, WallTypeOnSand) {
    OutworkFolder f;
    f.cond.ImprovementType = 1;
    ASSERT_EQ(f.run().exit_code, 0);
    ResultFile r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0],
              (std::array<double, 5>{1.727, 3.407, 308.282, 155.718, 438.0}));
    auto sl = f.lines("DB002KAT.PDT");
    EXPECT_EQ(sl[2], "$1  JY_KAT11.PFM");
    EXPECT_EQ(field(sl, "35"), "35  -  50.000");  // wave case: the uplift with its sign
    EXPECT_EQ(field(sl, "08"), "08    750.000");
    EXPECT_EQ(field(sl, "09"), "09  ＞ ");
    EXPECT_EQ(field(sl, "10"), "10  2$Z");
    EXPECT_EQ(field(sl, "14"), "14    30.000");
    EXPECT_EQ(field(sl, "22"), "22   150.000");
    EXPECT_EQ(field(sl, "25"), "25   1.727");
    auto gr = f.lines("DB004HAN.PDT");
    EXPECT_EQ(gr[2], "$1  JY_HAN11.PFM");
    EXPECT_EQ(gr[3], "$0  JY_HAN12.PFM");
    EXPECT_NE(std::find(gr.begin(), gr.end(), "$0  JY_HAN13.PFM"), gr.end());
    auto be = f.lines("DB005SIJ.PDT");
    EXPECT_EQ(be[2], "$1  JJ_SIJ12.PFM");
    EXPECT_EQ(be[3], "$0  JJ_SIJ14.PFM");
    EXPECT_EQ(field(be, "01"), "01   2.000");
    EXPECT_EQ(field(be, "21"), "21   240.000");
    EXPECT_EQ(field(be, "24"), "24   438.000");

    // Ll = 1, Ls = 2: rl = 0.333, n = 3.003 >= 3: qa = qq + qL = 198 + 40 = 238, while
    // q1 = 1160 / 3.33 x 1.3288 = 462.885: OUT.
    f.cond.LongWallLl = 1;
    ASSERT_EQ(f.run().exit_code, 0);
    r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0][2], 462.885);
    EXPECT_EQ(r.ExternalCheckRecord[0][0][4], 238.0);
    be = f.lines("DB005SIJ.PDT");
    EXPECT_EQ(be[3], "$0  JJ_SIJ13.PFM");
    EXPECT_EQ(field(be, "15"), "15  ＜ ");
    EXPECT_EQ(field(be, "18"), "18  ＯＵＴ");
    EXPECT_EQ(f.read_judgement().out_flag[0][0][kFlagBearing], 1);

    // Ll = 3, Ls = 1: rl = 3 / 4 = 0.75, rs = 1 / 4 = 0.25. Sliding: Rf1 = 812.241 < Rs1 = 150
    // x 10 x 0.75 = 1125, R1 = 812.241; Rf2 = 210.062 > Rs2 = 30 x 10 x 0.25 = 75, R2 = 75;
    // Fs = (812.241 + 75 + 50) / 550 = 1.704. (The shares swapped give Rs1 = 375, Rs2 = 225:
    // Fs = (375 + 210.062 + 50) / 550 = 1.155.)
    f.cond.LongWallLl = 3;
    f.cond.ShortWallLs = 1;
    ASSERT_EQ(f.run().exit_code, 0);
    r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0][0], 1.704);
    sl = f.lines("DB002KAT.PDT");
    EXPECT_EQ(field(sl, "07"), "07    0.750");
    EXPECT_EQ(field(sl, "08"), "08   1125.000");
    EXPECT_EQ(field(sl, "16"), "16     0.250");
    EXPECT_EQ(field(sl, "17"), "17    75.000");
    EXPECT_EQ(field(sl, "21"), "21    812.241");
    EXPECT_EQ(field(sl, "22"), "22    75.000");
    EXPECT_EQ(field(sl, "25"), "25   1.704");
}

// {block, wall} x {sand, clay} x {wave, seismic}: file names, forms and flags.
TEST(Outwork, FilesFormsAndFlagsByVariant) {
    struct Case {
        int type, kind, load_case;
        const char* sliding_file;
        const char* sliding_form;
        const char* reaction_form;
        const char* bearing_form;
        int sliding_flag, bearing_flag;
    };
    const Case cases[] = {
        {0, 0, 0, "DB002KAT.PDT", "$1  JY_KAT01.PFM", "$1  JY_HAN01.PFM", "$1  JJ_SIJ01.PFM", 0, 0},
        {0, 0, 2, "DB022KAT.PDT", "$1  JS_KAT01.PFM", "$1  JS_HAN01.PFM", "$1  JJ_SIJ01.PFM", 0, 0},
        {0, 1, 0, "DB002KAT.PDT", "$1  JY_KAT02.PFM", "$1  JY_HAN01.PFM", "$1  JJ_SIJ02.PFM", 1, 1},
        {0, 1, 2, "DB022KAT.PDT", "$1  JS_KAT02.PFM", "$1  JS_HAN01.PFM", "$1  JJ_SIJ02.PFM", 1, 1},
        {1, 0, 0, "DB002KAT.PDT", "$1  JY_KAT11.PFM", "$1  JY_HAN11.PFM", "$1  JJ_SIJ12.PFM", 0, 0},
        {1, 0, 2, "DB022KAT.PDT", "$1  JS_KAT11.PFM", "$1  JS_HAN11.PFM", "$1  JJ_SIJ12.PFM", 0, 0},
        {1, 1, 0, "DB003KAT.PDT", "$1  JY_KAT02.PFM", "$1  JY_HAN11.PFM", "$1  JJ_SIJ02.PFM", 1, 1},
        {1, 1, 2, "DB023KAT.PDT", "$1  JS_KAT02.PFM", "$1  JS_HAN11.PFM", "$1  JJ_SIJ02.PFM", 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << k.type << " kind " << k.kind << " case " << k.load_case);
        OutworkFolder f;
        f.cond.ImprovementType = k.type;
        f.cond.BearingKind = k.kind;
        f.cond.CaseSkip[0] = {1, 1, 1, 1};
        f.cond.CaseSkip[0][k.load_case] = 0;
        ASSERT_EQ(f.run().exit_code, 0);
        const std::string pair = "DB0" + std::to_string(k.load_case);
        auto sl = f.lines(k.sliding_file);
        ASSERT_GE(sl.size(), 3u);
        EXPECT_EQ(
            sl[0].find(k.load_case == 0 ? "波圧時,波の山" : "地震時,港外側") != std::string::npos,
            true);
        EXPECT_EQ(sl[2], k.sliding_form);
        // The wall type on clay writes no "2KAT" file.
        EXPECT_EQ(f.exists(pair + "2KAT.PDT"),
                  std::string(k.sliding_file).find("2KAT") != std::string::npos);
        auto te = f.lines(pair + "3TEN.PDT");
        EXPECT_EQ(te[2], k.load_case == 0 ? "$1  JY_TEN01.PFM" : "$1  JS_TEN01.PFM");
        EXPECT_EQ(f.lines(pair + "4HAN.PDT")[2], k.reaction_form);
        EXPECT_EQ(f.lines(pair + "5SIJ.PDT")[2], k.bearing_form);
        auto j = f.read_judgement();
        const int c = k.load_case;
        EXPECT_EQ(j.out_flag[0][c][kFlagSliding], k.sliding_flag);
        EXPECT_EQ(j.out_flag[0][c][kFlagOverturning], 0);
        EXPECT_EQ(j.out_flag[0][c][kFlagBearing], k.bearing_flag);
        // Seismic factors: sliding 1.0, overturning 1.1.
        EXPECT_EQ(j.required[0][c][kRequiredSliding], c == 0 ? 1.2 : 1.0);
        EXPECT_EQ(j.required[0][c][kRequiredOverturning], c == 0 ? 1.2 : 1.1);
        if (c == 2) {
            // The seismic forms print the inertia force and the separate adhesion fields.
            EXPECT_NE(field(sl, k.kind == 0 && k.type == 0 ? "14" : "08"), "");
            EXPECT_EQ(field(sl, "35"), "");
        }
    }
}

// The harbour-side pushing cases add the uplift and take the sea-side soil for the overburden.
TEST(Outwork, HarbourSidePushAddsUplift) {
    OutworkFolder f;
    f.cond.CaseSkip[0] = {1, 0, 1, 1};
    // Sea side soil heavier: gamma' 10, 3 m: q' = 30.
    f.cond.SoilRows[0][0] = {0, -3, 18, 10, 0, 30, 0, 0};
    f.cond.SoilRows[0][1] = {-3, -20, 18, 10, 0, 30, 0, 0};
    ASSERT_EQ(f.run().exit_code, 0);
    // Mr = 9000 + 100 + 200 + 100 = 9400: F = 9400 / 2700 = 3.481.
    auto te = f.lines("DB013TEN.PDT");
    EXPECT_EQ(te[3], "01  9000.000+0.000+100.000+200.000+0.000+100.000");
    EXPECT_EQ(field(te, "10"), "10   3.481");
    // V = 1500 + 50 + 20 - 10 = 1560.
    EXPECT_EQ(field(f.lines("DB014HAN.PDT"), "05"), "05   1560.000");
    auto be = f.lines("DB015SIJ.PDT");
    EXPECT_EQ(be[3], "30  10.000x 3.000 ＝   30.000kN/㎡");
}

// A formula of figures summed as it reads, "a+b-c+(-d)" term by term: an operator, then a
// figure or a bracketed signed figure. NaN when the text is anything else (an operator doubled,
// a sign glued to an operator, "+-3.400").
double sum_of_terms(const std::string& text) {
    double sum = 0;
    std::size_t i = 0;
    bool first = true;
    while (i < text.size()) {
        double sign = 1;
        if (!first || text[i] == '+' || text[i] == '-') {
            if (text[i] != '+' && text[i] != '-') return std::nan("");
            sign = text[i] == '-' ? -1 : 1;
            ++i;
        }
        first = false;
        const bool bracket = i < text.size() && text[i] == '(';
        if (bracket) ++i;
        if (i >= text.size() || (!bracket && !std::isdigit(static_cast<unsigned char>(text[i]))))
            return std::nan("");
        std::size_t used = 0;
        const double v = std::stod(text.substr(i), &used);
        i += used;
        if (bracket) {
            if (i >= text.size() || text[i] != ')' || v >= 0) return std::nan("");
            ++i;
        }
        sum += sign * v;
    }
    return sum;
}

// The passive-side adhesion [15] keeps its sign in the formula of the vertical sum (sliding
// field 01, ground reaction field 00): whatever its value, the formula reads as a sum equal to
// the vertical force the page prints. With [14] = 20, [11] = 50 on the sea side:
//  V = 1500 + 20 + [15] - 50 (block), Vl = 1200 + 20 + [15] - 50 (wall).
TEST(Outwork, VerticalFormulaKeepsTheSignOfThePassiveAdhesion) {
    struct Case {
        double passive;
        const char* terms;  // [14] and [15] as the formula joins them
        const char* V;      // field 05 of the block type's ground reaction
        const char* Rf;     // field 04 of its sliding page: round(V tan35)
    };
    const Case cases[] = {
        {-3.4, "20.000+(-3.400)", "05   1466.600", "04   1026.924"},
        {0.0, "20.000+0.000", "05   1470.000", "04   1029.305"},
        {12.0, "20.000+12.000", "05   1482.000", "04   1037.708"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.passive);
        OutworkFolder f;
        for (auto& tide : f.result->CaseForces)
            for (auto& forces : tide) forces[15] = k.passive;
        ASSERT_EQ(f.run().exit_code, 0);
        const std::string block = std::string("1500.000+0.000+") + k.terms + "+0.000-50.000+0.000";
        const std::string sliding = field(f.lines("DB002KAT.PDT"), "01");
        EXPECT_EQ(sliding, "01  " + block + ")xtan35.00ﾟ");
        const auto reaction = f.lines("DB004HAN.PDT");
        EXPECT_EQ(field(reaction, "00"), "00  " + block);
        EXPECT_EQ(field(reaction, "05"), k.V);
        EXPECT_EQ(field(f.lines("DB002KAT.PDT"), "04"), k.Rf);
        const double V = sum_of_terms(block);
        EXPECT_NEAR(V, std::stod(std::string(k.V).substr(4)), 1e-9);
        EXPECT_NEAR(round_to_unit(V * std::tan(35 * 3.141592653589793 / 180), 0.001, kRoundNearest),
                    std::stod(std::string(k.Rf).substr(4)), 1e-9);

        // The wall type writes the same formula with the weight on the long walls [1].
        f.cond.ImprovementType = 1;
        ASSERT_EQ(f.run().exit_code, 0);
        const auto wall = f.lines("DB004HAN.PDT");
        const std::string long_walls =
            std::string("1200.000+0.000+") + k.terms + "+0.000-50.000+0.000";
        EXPECT_EQ(field(wall, "00"), "00  " + long_walls);
        EXPECT_NEAR(sum_of_terms(long_walls), std::stod(field(wall, "05").substr(4)), 1e-9);
    }
}

// Every term of the wave case's formulas written in figures keeps its own sign, a negative one in
// brackets after the operator of its symbol, and the figures sum to the value the page prints:
// the vertical sum (sliding field 01, ground reaction field 00) and the resisting moment
// (overturning field 01). Negative other vertical force [13] and moments [29], [30] (an upward
// force entered by the designer, its moment) with the fixture's passive adhesion -10:
//   V  = 1500 + 0 + 20 + (-10) + (-7.5) - 50 + 0 = 1452.500
//   Mr = 9000 + 0 + 100 + (-12) + (-45) - 100 = 8943.000 (the moment [25] of the vertical wave
//   force stands apart in field 23: it does not enter Mr)
TEST(Outwork, WaveFormulasWriteEachTermWithItsOwnSign) {
    OutworkFolder f;
    for (auto& tide : f.result->CaseForces) {
        for (auto& forces : tide) {
            forces[13] = -7.5;
            forces[29] = -45.0;
            forces[30] = -12.0;
        }
    }
    ASSERT_EQ(f.run().exit_code, 0);
    const std::string V = "1500.000+0.000+20.000+(-10.000)+(-7.500)-50.000+0.000";
    EXPECT_EQ(field(f.lines("DB002KAT.PDT"), "01"), "01  " + V + ")xtan35.00ﾟ");
    const auto reaction = f.lines("DB004HAN.PDT");
    EXPECT_EQ(field(reaction, "00"), "00  " + V);
    EXPECT_EQ(field(reaction, "05"), "05   1452.500");
    EXPECT_NEAR(sum_of_terms(V), 1500.0 + 20.0 - 10.0 - 7.5 - 50.0, 1e-9);
    const auto overturning = f.lines("DB003TEN.PDT");
    const std::string Mr = "9000.000+0.000+100.000+(-12.000)+(-45.000)-100.000";
    EXPECT_EQ(field(overturning, "01"), "01  " + Mr);
    EXPECT_EQ(field(overturning, "04"), "04    8943.000");
    EXPECT_NEAR(sum_of_terms(Mr), 9000.0 + 100.0 - 12.0 - 45.0 - 100.0, 1e-9);
    // The reader's rule itself: a sign glued to an operator is no formula.
    EXPECT_TRUE(std::isnan(sum_of_terms("20.000+-3.400")));
    EXPECT_TRUE(std::isnan(sum_of_terms("20.000-(3.400)")));

    // Without the backfill's vertical forces the shorter formulas keep the signs too.
    f.custom.BackfillVerticalForce = 1;
    ASSERT_EQ(f.run().exit_code, 0);
    EXPECT_EQ(field(f.lines("DB004HAN.PDT"), "00"), "00  1500.000+(-7.500)-50.000+0.000");
    EXPECT_EQ(field(f.lines("DB003TEN.PDT"), "01"), "01  9000.000+100.000+(-45.000)-100.000");
}

// The program its main.cpp builds names itself in the record of where a run stopped.
TEST(OutworkProgram, NamesItselfAsTheChainListsIt) {
    kostra::testing::expect_program_names_itself("outwork");
}

}  // namespace
}  // namespace kostra

namespace kostra::outwork_test {
namespace {

// A wall type on clay whose inputs carry a fourth decimal: the improvement width 22.0066 and the
// cohesion's growth k = 3.0042 print as entered, and R = c・B takes the width printed:
// R = 40 x 22.0066 = 880.264 (with the width cut to 22.007, 880.280). Widths and growths of
// three decimals print as they always have.
TEST(Outwork, WallInputsOfFourDecimalsPrintAsTheyAreUsed) {
    struct Case {
        double width, k;
        const char *width_text, *r_text, *k_text;
    };
    for (const Case& c : {Case{22.0066, 3.0042, "02  22.0066", "03    880.264", "08  3.0042"},
                          Case{22.007, 3.004, "02   22.007", "03    880.280", "08   3.004"}}) {
        SCOPED_TRACE(c.width_text);
        OutworkFolder f;
        f.cond.ImprovementType = 1;
        f.cond.BearingKind = 1;
        f.cond.BearingCohesionGrad = c.k;
        f.result->ResultTail[0] = c.width;
        ASSERT_EQ(f.run().exit_code, 0);
        const auto sliding = f.lines("DB003KAT.PDT");
        EXPECT_EQ(field(sliding, "01"), "01   40.000");
        EXPECT_EQ(field(sliding, "02"), c.width_text);
        EXPECT_EQ(field(sliding, "03"), c.r_text);
        EXPECT_EQ(field(f.lines("DB005SIJ.PDT"), "08"), c.k_text);
    }
}

}  // namespace
}  // namespace kostra::outwork_test
