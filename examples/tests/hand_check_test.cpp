// The wall-type and the tangent-circle example checked against hand calculations: for each, one
// wave case and one seismic case at H.W.L. are worked through from the input of the example
// (examples/example_designs.cpp) and the installation data, and compared with what the chain
// leaves in CAL_ANS.DAT, CAL_ANZ.DAT, DAT_PR and the print data.
//
// Rounding as the programs do it: r() is rounding to 0.001 (a half thousandth to the even one),
// safety factors are cut at the third decimal, printed sums are sums of rounded terms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "examples/tests/chain_support.h"
#include "stability/common/judgement_table.h"
#include "workcommon/load_files.h"

namespace kostra {
namespace {

namespace fs = std::filesystem;
using namespace example_chain;
using testing::TempFolder;

constexpr double kDeg = 3.141592653589793 / 180.0;

// One run of the chain on an example, shared by the tests of that example.
struct ChainRun {
    TempFolder dir;
    ResultFile result;
    JudgementTable table;
    bool ok = false;
};

const ChainRun& chain_run(const std::string& example) {
    static std::map<std::string, std::unique_ptr<ChainRun>> runs;
    auto& run = runs[example];
    if (!run) {
        run = std::make_unique<ChainRun>();
        prepare_work_folder(run->dir.path(), example);
        run_chain(run->dir.path());
        std::string error;
        run->ok = !::testing::Test::HasFatalFailure() &&
                  read_result_file(run->dir / "CAL_ANS.DAT", ResultStage::kInwork, run->result) ==
                      ResultReadStatus::kOk &&
                  parse_judgement_text(file_bytes(run->dir / "CAL_ANZ.DAT"), run->table, error);
    }
    return *run;
}

enum class Record { kForces, kExternal, kInternal };

struct Figure {
    const char* what;
    int load_case;
    Record record;
    int slot;
    double value;
};

double figure_of(const ResultFile& r, int tide, const Figure& f) {
    switch (f.record) {
        case Record::kForces:
            return r.CaseForces[tide][f.load_case][f.slot];
        case Record::kExternal:
            return r.ExternalCheckRecord[tide][f.load_case][f.slot];
        case Record::kInternal:
            return r.InternalCheckRecord[tide][f.load_case][f.slot];
    }
    return 0.0;
}

void expect_figures(const ResultFile& r, int tide, const std::vector<Figure>& figures) {
    for (const Figure& f : figures) {
        EXPECT_NEAR(figure_of(r, tide, f), f.value, 5e-7)
            << f.what << " (load case " << f.load_case << ", slot " << f.slot << ")";
    }
}

// The print data lines of a file (CP932 bytes), without their line ends.
std::vector<std::string> print_lines(const fs::path& path) {
    return read_lines(path).value_or(std::vector<std::string>());
}

void expect_print_lines(const fs::path& path, const std::vector<std::string>& utf8_lines) {
    const auto lines = print_lines(path);
    ASSERT_FALSE(lines.empty()) << path.filename();
    for (const std::string& want : utf8_lines) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), to_cp932(want)), lines.end())
            << path.filename() << " lacks the line \"" << want << "\"";
    }
}

// ---------------------------------------------------------------------------------------------
// Wall type, H.W.L. (+1.60 m): wave crest (load case 0) and seismic case toward the harbour
// (load case 2). Both take moments about the harbour-side bottom corner of the body (22, -25).
//
// Wall shares: Ll = 4, Ls = 2: rl = r(4 / 6) = 0.667, rs = r(2 / 6) = 0.333; Bs = 22 - 4 - 4 = 14.
// Wall reference level Lr = top of the layer with the highest bottom (-16 + 6) - Ds 6 = -16.
//
// Weights (W; B = buoyancy; every centroid lies at x = 11.0, arm 22 - 11 = 11.0):
//   caisson 12 x 13.5 from (5, -10), cut at +1.6: 12 x 1.9 x 18 = 410.4 at y 2.55 and
//     12 x 11.6 x 20 = 2784.0 at y -4.2: W = 3194.4, centroid y r(-10646.28 / 3194.4) = -3.333;
//     B = 12 x 11.6 x (20 - 10) = 1392.0
//   crown concrete 12 x 2 from (5, 3.5), dry: 542.4 at y 4.5
//   upper improved layer -10 to -16 (g_sat 17, g' 7), wholly above Lr, four pieces:
//     short walls over Bs: 6 x 14 x 17 x 0.333 = 475.524 and long walls 6 x 22 x 17 x 0.667
//     = 1496.748 (improved, 1972.272); short-wall length beside them, 6 x 4 x 17 x 0.333
//     = 135.864 twice (unimproved, 271.728, at x 2 and 20); B with 10 instead of 17: improved
//     1160.16, unimproved 159.84
//   lower improved layer -16 to -25 (16.5, 6.5), wholly below Lr: 9 x 22 x 16.5 = 3267 split
//     0.667 / 0.333: improved 2179.089, unimproved 1087.911; B 1320.66 and 659.34
//   [0] = 9247.8 - 4692.0 = 4555.800, [16] = 11 x 4555.8 = 50113.800
//   [2] = (271.728 + 1087.911) - (159.84 + 659.34) = 540.459, [18] = 5945.049;
//   [1] = 4015.341, [17] = 44168.751
// Seismic inertia, Kh = 0.12 on the weights, arm y + 25:
//   caisson 383.328 x 21.667 = 8305.568; crown 65.088 x 29.5 = 1920.096;
//   upper 236.673 x 12 = 2840.076 and 32.607 x 12 = 391.284; lower 261.491 x 4.5 = 1176.710
//   and 130.549 x 4.5 = 587.470: [3] = 1109.736, [19] = 15221.204; unimproved [5] = 163.156,
//   [21] = 978.754
// Earth pressure, both sides clay c = 20 + 2 (-10 - z), g' 6 down to -16 and 6.5 below; rows cut
//   at the seabed -10 and at -20: overburden S = 0 / 36 / 62 / 94.5 at -10 / -16 / -20 / -25,
//   c = 20 / 32 / 40 / 50.
//   Active, the larger of S - 2c and Kc S (Kc 0.5): 0 / 18 / 31 / 47.25 (Kc S governs all).
//   Triangles about -25: 18 x 6 / 2 = 54 (arm 11), 36 (7.667), 62 (6.333), 77.5 (3.333),
//   118.125 (1.667): PA = 347.625, M = 1717.880. In the seismic case the band to 10 m below the
//   seabed takes the strength at the seabed - 10 m from the ordinary formula and interpolates:
//   the same figures.
//   Passive S + 2c: 40 / 100 / 142 / 194.5: 120 (13), 300 (11), 200 (7.667), 284 (6.333),
//   355 (3.333), 486.25 (1.667): PP = 1745.250, M = 10185.766.
// Adhesion on the side faces (clay rows at the layer tops): upper (6 x 0.667) x (20 + 32) / 2
//   = 104.052, lower (9 x 0.667) x (32 + 50) / 2 = 246.123: 350.175 on each side, moment
//   x 22 = 7703.850; the passive side's stored negative.
// Entered loads: wave 1010 at -3.0 (arm 22: 22220.000), uplift 430 at x 9 (arm 13: 5590.000);
//   dynamic water 7/12 x 0.12 x 10.1 x 11.6^2 = 95.1 at 1.6 - 0.4 x 11.6 = -3.04 (arm 21.96:
//   2088.396).
// Sliding on the clay bearing layer: c = (-10 + 25) x 3 + 85 = 130, R = 130 x 22 = 2860.
//   wave:    (1745.25 + 2860) / (347.625 + 1010) = 3.392
//   seismic: 4605.25 / (347.625 + 1109.736 + 95.1) = 2.966
// Overturning: Mr = [16] + [23] + [30] - [27]
//   wave:    (50113.8 + 10185.766 + 7703.85 - 5590) / (22220 + 1717.88) = 2.607
//   seismic: 68003.416 / (15221.204 + 2088.396 + 1717.88) = 3.573
// Ground reaction, long walls only (D = 22 x 0.667 = 14.674):
//   wave:    Vl = 4015.341 + 350.175 - 350.175 - 430 = 3585.341, V = Vl + 540.459 = 4125.8;
//            x = r(38475.536 / 4125.8) = 9.326, e = 1.674 <= 22 / 6:
//            q1 = Vl / D (1 + 6e / 22) = 355.882, q2 = Vl / D (1 - 6e / 22) = 132.784
//   seismic: Vl = 4015.341, V = 4555.8, x = r(48975.936 / 4555.8) = 10.750, e = 0.250:
//            q1 = 292.293, q2 = 254.979
// Bearing capacity, practical clay formula (B' = 22, k B' / c = 0.508 <= 4):
//   q' = 6 x 6 + 6.5 x 9 = 94.5 (harbour-side rows);
//   qa = (1.018 x 3 x 22 + 5.14 x 130) / Fr + 94.5 = 735.388 / 2.5 + 94.5 = 388.655 (wave),
//   735.388 / 1.5 + 94.5 = 584.759 (seismic)
// Toe pressure: q1 - K0 x 94.5 = q1 - 47.25: 308.632, 245.043
// Shear stresses (check point (17, -10), 30 degrees, b 12, q 330 / 310 on the body top -10):
//   a = 22 - 17 = 5, b = 0: d = 5.000, B' = 12, q' = 12 / 12 x q = q;
//   H = 15 x 0.667 + (15 - 9) x 0.333 = 12.003 (long walls to -25, short walls 6 m deep)
//   band x 17..22: upper layer long walls 5 x 6 x 7 x 0.667 = 140.070, short walls (x 4..18,
//   so 17..18) 1 x 6 x 7 x 0.333 = 13.986, lower layer 5 x 9 x 6.5 x 0.667 = 195.098:
//   W = 349.154
//   wave:    qd = 17 x (355.882 - 132.784) / 22 + 132.784 = 305.178,
//            R = (305.178 + 355.882) / 2 x 5 x 0.667 = 1102.318,
//            t1 = (1102.318 - 349.154 + 350.175) / 12.003 = 91.922
//   seismic: qd = 283.813, R = 960.657, t1 = 961.678 / 12.003 = 80.120
//   S = 0 (no superstructure block reaches past x 17), S2 = 7 x 6 = 42 (upper layer above -16):
//   t2 = (330 + 42) x 2 / (2 x 6) = 62.000; seismic (310 + 42) / 6 = 58.667
// Pull-out from Lr = -16 in 1 m slices (pressures linear in each soil row, w = Ls = 2, B = 22):
//   first slice -16..-17: top face 2 x 32 = 64, sides 1 x (32 + 34) = 66, bottom face 2 x 34
//   = 68: R = 198 x 22 = 4356; PA = (18 + 21.25) / 2 x 2 = 39.25, PP = (100 + 110.5) / 2 x 2
//   = 210.5, W = 1 x 22 x 2 x 16.5 = 726:
//   wave Fs = 4566.5 / 39.25 = 116.343, seismic 4566.5 / (39.25 + 0.12 x 726) = 36.135;
//   the sums grow slice by slice down to -25, where Fs is smallest: 38.304 and 16.403.
TEST(WallTypeHandCalculation, ForcesOfTheWaveAndSeismicCase) {
    const ChainRun& run = chain_run("wall_type");
    ASSERT_TRUE(run.ok);
    expect_figures(run.result, 0,
                   {
                       {"effective weight", 0, Record::kForces, 0, 4555.800},
                       {"improved share", 0, Record::kForces, 1, 4015.341},
                       {"unimproved share", 0, Record::kForces, 2, 540.459},
                       {"moment of the effective weight", 0, Record::kForces, 16, 50113.800},
                       {"its improved share", 0, Record::kForces, 17, 44168.751},
                       {"its unimproved share", 0, Record::kForces, 18, 5945.049},
                       {"active earth pressure", 0, Record::kForces, 6, 347.625},
                       {"its moment", 0, Record::kForces, 22, 1717.880},
                       {"passive earth pressure", 0, Record::kForces, 7, 1745.250},
                       {"its moment", 0, Record::kForces, 23, 10185.766},
                       {"vertical active earth pressure of clay", 0, Record::kForces, 10, 0.0},
                       {"wave pressure", 0, Record::kForces, 8, 1010.000},
                       {"its moment", 0, Record::kForces, 24, 22220.000},
                       {"uplift", 0, Record::kForces, 11, 430.000},
                       {"its moment", 0, Record::kForces, 27, 5590.000},
                       {"active-side adhesion", 0, Record::kForces, 14, 350.175},
                       {"passive-side adhesion", 0, Record::kForces, 15, -350.175},
                       {"moment of the adhesion", 0, Record::kForces, 30, 7703.850},
                       {"effective weight", 2, Record::kForces, 0, 4555.800},
                       {"inertia force", 2, Record::kForces, 3, 1109.736},
                       {"its improved share", 2, Record::kForces, 4, 946.580},
                       {"its unimproved share", 2, Record::kForces, 5, 163.156},
                       {"its moment", 2, Record::kForces, 19, 15221.204},
                       {"improved share of the moment", 2, Record::kForces, 20, 14242.450},
                       {"unimproved share of the moment", 2, Record::kForces, 21, 978.754},
                       {"active earth pressure", 2, Record::kForces, 6, 347.625},
                       {"its moment", 2, Record::kForces, 22, 1717.880},
                       {"passive earth pressure", 2, Record::kForces, 7, 1745.250},
                       {"its moment", 2, Record::kForces, 23, 10185.766},
                       {"dynamic water pressure", 2, Record::kForces, 8, 95.100},
                       {"its moment", 2, Record::kForces, 24, 2088.396},
                       {"uplift", 2, Record::kForces, 11, 0.0},
                   });
}

TEST(WallTypeHandCalculation, ExternalChecks) {
    const ChainRun& run = chain_run("wall_type");
    ASSERT_TRUE(run.ok);
    expect_figures(run.result, 0,
                   {
                       {"sliding factor on clay", 0, Record::kExternal, 0, 3.392},
                       {"overturning factor", 0, Record::kExternal, 1, 2.607},
                       {"ground reaction q1", 0, Record::kExternal, 2, 355.882},
                       {"ground reaction q2", 0, Record::kExternal, 3, 132.784},
                       {"bearing capacity, practical formula", 0, Record::kExternal, 4, 388.655},
                       {"sliding factor on clay", 2, Record::kExternal, 0, 2.966},
                       {"overturning factor", 2, Record::kExternal, 1, 3.573},
                       {"ground reaction q1", 2, Record::kExternal, 2, 292.293},
                       {"ground reaction q2", 2, Record::kExternal, 3, 254.979},
                       {"bearing capacity, practical formula", 2, Record::kExternal, 4, 584.759},
                   });
    EXPECT_DOUBLE_EQ(run.result.LoadedWidth[0][0], 22.0);
    EXPECT_DOUBLE_EQ(run.result.LoadedWidth[0][2], 22.0);

    // The sliding print on the clay layer names the cohesion at the body bottom and R = c B;
    // the bearing print its cohesion and the overburden sum of the harbour-side rows.
    expect_print_lines(run.dir / "DB003KAT.PDT",
                       {"01  130.000", "02   22.000", "03   2860.000", "08   3.392"});
    expect_print_lines(run.dir / "DB005SIJ.PDT",
                       {"30   6.000x 6.000+ 6.500x 9.000 ＝   94.500kN/㎡", "11  130.000",
                        "09  22.000", "16   388.655", "19   355.882", "20  Ｏ.Ｋ."});
    expect_print_lines(run.dir / "DB024HAN.PDT", {"12    10.750", "15     0.250"});
}

TEST(WallTypeHandCalculation, InternalChecks) {
    const ChainRun& run = chain_run("wall_type");
    ASSERT_TRUE(run.ok);
    expect_figures(run.result, 0,
                   {
                       {"toe pressure", 0, Record::kInternal, 0, 308.632},
                       {"shear stress of the long walls", 0, Record::kInternal, 1, 91.922},
                       {"shear stress of the short walls", 0, Record::kInternal, 2, 62.000},
                       {"toe pressure", 2, Record::kInternal, 0, 245.043},
                       {"shear stress of the long walls", 2, Record::kInternal, 1, 80.120},
                       {"shear stress of the short walls", 2, Record::kInternal, 2, 58.667},
                   });

    // Pull-out factors slice by slice from Lr = -16 down to -25 (the running sums of the
    // derivation above, continued one metre at a time).
    const double wave[] = {116.343, 75.600, 61.162, 53.428, 48.453, 44.906, 42.209, 40.064, 38.304};
    const double seismic[] = {36.135, 24.787, 21.059, 19.233, 18.165,
                              17.475, 16.999, 16.657, 16.403};
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(run.result.InternalCheckRecord[0][0][3 + k], wave[k], 5e-7) << "slice " << k;
        EXPECT_NEAR(run.result.InternalCheckRecord[0][2][3 + k], seismic[k], 5e-7) << "slice " << k;
    }
    EXPECT_DOUBLE_EQ(run.result.InternalCheckRecord[0][0][12], kNotComputed);

    // The judgement table: smallest factor with the study's top and the bottom of its slice.
    struct Line {
        int load_case;
        double toe, shear1, shear2, pull_out, required_pull_out;
    };
    for (const Line& l : {Line{0, 308.632, 91.922, 62.0, 38.304, 1.2},
                          Line{2, 245.043, 80.120, 58.667, 16.403, 1.0}}) {
        const auto& computed = run.table.computed[0][l.load_case];
        const auto& required = run.table.required[0][l.load_case];
        EXPECT_NEAR(computed[kItemToePressure], l.toe, 5e-7);
        EXPECT_NEAR(computed[kItemShearStress], l.shear1, 5e-7);
        EXPECT_NEAR(computed[kItemShearStressWall2], l.shear2, 5e-7);
        EXPECT_NEAR(computed[kItemPullOut], l.pull_out, 5e-7);
        EXPECT_NEAR(computed[kItemPullOutTop], -16.0, 5e-7);
        EXPECT_NEAR(computed[kItemPullOutBottom], -25.0, 5e-7);
        EXPECT_NEAR(required[kRequiredPullOut], l.required_pull_out, 5e-7);
        for (int flag : run.table.out_flag[0][l.load_case]) EXPECT_EQ(flag, 0);
    }

    // The shear print shows the plane, the band weight and the short-wall overburden.
    expect_print_lines(
        run.dir / "DB007SEN.PDT",
        {"00   5.000", "03     5.000", "00     349.154", "10   305.178", "14  1102.318",
         "20    12.003", "25    91.922", "31   7.000x 6.000 ＝   42.000kN/㎡", "05    62.000"});
    expect_print_lines(run.dir / "DB026TAN.PDT", {"11    94.500", "12    47.250", "13   245.043"});
}

// ---------------------------------------------------------------------------------------------
// Tangent-circle type, H.W.L. (+1.80 m): wave crest (load case 0) and seismic case toward the
// harbour (load case 2), moments about (24, -24).
//
// Weights:
//   caisson 12 x 12.5 from (6, -9), cut at +1.8: 12 x 1.7 x 18 = 367.2 (y 2.65) and
//     12 x 10.8 x 20 = 2592.0 (y -3.6): W = 2959.2 at x 12, centroid y -2.824; B = 1296.0
//   crown concrete 542.4 at (12, 4.5), dry
//   rubble mound (3, -10.875) (5, -9) (19, -9) (21, -10.125), under water (g_sat 20, 10 for
//     the buoyancy), cut in vertical strips with widths and heights taken to 0.001:
//     x 3..5 triangle 1.792 x 2 / 2, x 5..19 rectangle 14 x 1.208 and triangle 14 x 0.583 / 2,
//     x 19..21 triangle 1.208 x 2 / 2: 35.84 + 338.24 + 81.62 + 24.16 = 479.860 (the exact
//     area 24.0 would give 480), centroid x 11.417 (exact 11.4167); B = 239.930
//   sloped upper layer (0, -11) (24, -10) (24, -16) (0, -16), wet = saturated 17.5:
//     triangle 24 x 1 / 2 x 17.5 = 210 at x 16 and rectangle 24 x 5 x 17.5 = 2100 at x 12:
//     W = 2310, centroid r(28560 / 2310) = 12.364, y -13.242; B (x 10) = 1320
//   lower layer -16 to -24: 24 x 8 x 17 = 3264 at x 12, y -20; B = 1920
//   arms 24 - x: sum W x = 35510.4 + 6508.8 + 479.86 x 12.583 + 2310 x 11.636 + 3264 x 12
//   = 114104.438; sum B x = 15552 + 3019.039 + 15359.52 + 23040 = 56970.559
//   [0] = 9555.46 - 4775.93 = 4779.530, [16] = 57133.879
// Seismic inertia, Kh = 0.15 x 1.2 = 0.18, arm y + 24: 532.656 x 21.176 + 97.632 x 28.5
//   + 86.375 x 14.205 + 415.8 x 10.758 + 587.52 x 4: [3] = 1719.983, [19] = 22112.248
// Earth pressure, sand, wall friction 15 degrees; active on the sea side (seabed -11, rows cut
//   at -16 and -21, phi 30 then 32, g' 9 then 10), passive on the harbour side (seabed -10,
//   cut at -16 and -20). Overburden: active 0 / 45 / 95 / 125, passive 0 / 54 / 94 / 134.
//   Static (Coulomb): Ka cos d = 0.2911 (phi 30), 0.2696 (phi 32); Ka sin d = 0.0780, 0.0722;
//     Kp cos d = 4.8069, 5.3521. Pressures 0 / 13.100, 12.132 / 25.612 / 33.700 active,
//     0 / 259.573, 289.013 / 503.097 / 717.181 passive, triangles about -24:
//     PA = 216.078 (M 934.888), PP = 4803.495 (M 21602.446),
//     PV from K sin d: 0 / 3.510, 3.249 / 6.859 / 9.025 in triangles, 57.871, all at the
//     body width 24 (M 1388.904)
//   Seismic, Arai-Yokoi k' = (2 sum g_sat h + g_sat h) / (2 sum g' h + g' h) x 0.18 over the
//     rows from the seabed, to 0.01:
//     active   19 x 5 / (9 x 5) x 0.18 = 0.38; (190 + 100) / (90 + 50) x 0.18 = 0.37;
//              (390 + 60) / (190 + 30) x 0.18 = 0.37
//     passive  19 / 9 x 0.18 = 0.38; (228 + 80) / (108 + 40) x 0.18 = 0.37;
//              (388 + 80) / (188 + 40) x 0.18 = 0.37
//     theta = atan k' = 20.8 and 20.3 degrees. Mononobe-Okabe:
//     Ka = cos^2(phi - theta) / (cos theta cos(d + theta) (1 + sqrt(sin(phi + d) sin(phi -
//     theta) / cos(d + theta)))^2): Ka cos d = 0.6582, 0.5948; Ka sin d = 0.1764, 0.1594;
//     Kp with 1 - sqrt(...) and -d: Kp cos d = 3.1613, 3.6762.
//     PA = 478.512 (M 2079.922), PP = 3276.634 (M 14610.608), PV = 128.237 (M 3077.688)
// Entered loads: wave 1032 at -2.6 (arm 21.4: 22084.8), uplift 428 at x 10 (arm 14: 5992);
//   dynamic water 7/12 x 0.18 x 10.1 x 10.8^2 = 123.7 at -2.52 (arm 21.48: 2657.076);
//   surcharge 24 (seismic 12, with H 1.8 at +5.5) at x 12: moments 288, 144 and 1.8 x 29.5
//   = 53.1.
// Sliding (mu 0.6, shear limit 300 / 450 x 24):
//   wave:    V = 4779.53 + 57.871 + 24 - 428 = 4433.401, Rf = 2660.041;
//            Fs = (4803.495 + 2660.041) / (216.078 + 1032) = 5.980
//   seismic: V = 4779.53 + 128.237 + 12 = 4919.767, Rf = 2951.860;
//            Fs = (3276.634 + 2951.86) / (478.512 + 1719.983 + 123.7 + 1.8) = 2.680
// Overturning:
//   wave:    Mr = 57133.879 + 1388.904 + 21602.446 + 288 - 5992 = 74421.229,
//            Mo = 22084.8 + 934.888 = 23019.688: 3.232
//   seismic: Mr = 74966.175, Mo = 22112.248 + 2657.076 + 2079.922 + 53.1 = 26902.346: 2.786
// Ground reaction (B = 24, B / 6 = 4):
//   wave:    x = r(51401.541 / 4433.401) = 11.594, e = 0.406: q1 = 203.475, q2 = 165.975
//   seismic: x = r(48063.829 / 4919.767) = 9.770, e = 2.230: q1 = 319.272, q2 = 90.708
// Bearing capacity, sand: Phi = r1(sqrt(12 x 40) + 15) = 36.9, factors of 36 degrees:
//   Nq = e^((3 pi / 2 - phi) tan phi) / (2 cos^2(45 + phi / 2)) = 47.2,
//   Nr = 1.1 (Nq - 1) tan(1.3 phi) = 54.07; q' = 9 x 6 + 10 x 8 = 134:
//   qa = (0.5 x 10 x 24 x 54.07 + 134 x 47.2) / Fr + 134 = 5259.280 (2.5), 8676.133 (1.5)
// Internal stress (check point (18, -9), 30 degrees, b 12 on the improved top -10):
//   B' = 2 tan 30 x 1 + 12 = 13.155, q' = 12 / 13.155 x q: 310.148 (q 340), 273.660 (q 300);
//   band edge x = 24 - (6 - tan 30 x 1) = 18.577 cuts the mound from -9 to -10.226:
//   S = 10 x 1.226 = 12.260;
//   wave:    P'1 = 322.408 > q1 203.475: sigma = 322.408 / 0.785 = 410.711
//   seismic: P'1 = 285.920 < q1 319.272: sigma = 319.272 / 0.785 = 406.716
TEST(TangentCircleHandCalculation, WeightsAndLoadsOfTheWaveAndSeismicCase) {
    const ChainRun& run = chain_run("tangent_circle");
    ASSERT_TRUE(run.ok);
    expect_figures(run.result, 0,
                   {
                       {"effective weight", 0, Record::kForces, 0, 4779.530},
                       {"its moment", 0, Record::kForces, 16, 57133.879},
                       {"active earth pressure", 0, Record::kForces, 6, 216.078},
                       {"its moment", 0, Record::kForces, 22, 934.888},
                       {"passive earth pressure", 0, Record::kForces, 7, 4803.495},
                       {"its moment", 0, Record::kForces, 23, 21602.446},
                       {"vertical active earth pressure", 0, Record::kForces, 10, 57.871},
                       {"its moment", 0, Record::kForces, 26, 1388.904},
                       {"wave pressure", 0, Record::kForces, 8, 1032.000},
                       {"its moment", 0, Record::kForces, 24, 22084.800},
                       {"uplift", 0, Record::kForces, 11, 428.000},
                       {"its moment", 0, Record::kForces, 27, 5992.000},
                       {"surcharge", 0, Record::kForces, 13, 24.000},
                       {"its moment", 0, Record::kForces, 29, 288.000},
                       {"no adhesion of sand", 0, Record::kForces, 14, 0.0},
                       {"effective weight", 2, Record::kForces, 0, 4779.530},
                       {"its moment", 2, Record::kForces, 16, 57133.879},
                       {"inertia force", 2, Record::kForces, 3, 1719.983},
                       {"its moment", 2, Record::kForces, 19, 22112.248},
                       {"active earth pressure", 2, Record::kForces, 6, 478.512},
                       {"its moment", 2, Record::kForces, 22, 2079.922},
                       {"passive earth pressure", 2, Record::kForces, 7, 3276.634},
                       {"its moment", 2, Record::kForces, 23, 14610.608},
                       {"vertical active earth pressure", 2, Record::kForces, 10, 128.237},
                       {"its moment", 2, Record::kForces, 26, 3077.688},
                       {"dynamic water pressure", 2, Record::kForces, 8, 123.700},
                       {"its moment", 2, Record::kForces, 24, 2657.076},
                       {"horizontal surcharge", 2, Record::kForces, 12, 1.800},
                       {"its moment", 2, Record::kForces, 28, 53.100},
                       {"surcharge", 2, Record::kForces, 13, 12.000},
                       {"its moment", 2, Record::kForces, 29, 144.000},
                   });

    // The mound's page lists the strip pieces of the derivation.
    expect_print_lines(run.dir / "DB000BLK.PDT",
                       {"02   1.792", "03   1.208", "03   0.583", "00    479.860", "01   11.417"});
}

TEST(TangentCircleHandCalculation, ApparentSeismicCoefficientsAndEarthPressureCoefficients) {
    const ChainRun& run = chain_run("tangent_circle");
    ASSERT_TRUE(run.ok);
    struct Rows {
        int load_case;
        double k_active[3], theta_active[3], ka[3], ka_vertical[3];
        double k_passive[3], kp[3];
    };
    const Rows cases[] = {
        {0,
         {0, 0, 0},
         {0, 0, 0},
         {0.2911, 0.2696, 0.2696},
         {0.0780, 0.0722, 0.0722},
         {0, 0, 0},
         {4.8069, 5.3521, 5.3521}},
        {2,
         {0.38, 0.37, 0.37},
         {20.8, 20.3, 20.3},
         {0.6582, 0.5948, 0.5948},
         {0.1764, 0.1594, 0.1594},
         {0.38, 0.37, 0.37},
         {3.1613, 3.6762, 3.6762}},
    };
    for (const Rows& c : cases) {
        CaseWorkData work;
        std::string error;
        ASSERT_TRUE(decode_case_work_data(
            file_bytes(run.dir / case_file_name("DAT_PR", 0, c.load_case)), work, error))
            << error;
        ASSERT_EQ(work.active_seabed_row, 0);
        ASSERT_EQ(work.passive_seabed_row, 0);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("load case " + std::to_string(c.load_case) + ", row " + std::to_string(i));
            const auto& a = work.active_work[i];
            const auto& s = work.active_strength[i];
            for (int end = 0; end < 2; ++end) {
                EXPECT_NEAR(a.seismic_coef[end], c.k_active[i], 1e-12);
                EXPECT_NEAR(a.seismic_angle[end], c.theta_active[i] * kDeg, 1e-9);
                EXPECT_NEAR(s.ka_horizontal[end], c.ka[i], 1e-12);
                EXPECT_NEAR(s.ka_vertical[end], c.ka_vertical[i], 1e-12);
                EXPECT_NEAR(work.passive_work[i].seismic_coef[end], c.k_passive[i], 1e-12);
                EXPECT_NEAR(work.passive_strength[i].kp[end], c.kp[i], 1e-12);
            }
        }
    }
}

TEST(TangentCircleHandCalculation, ExternalChecksAndInternalStress) {
    const ChainRun& run = chain_run("tangent_circle");
    ASSERT_TRUE(run.ok);
    expect_figures(run.result, 0,
                   {
                       {"sliding factor", 0, Record::kExternal, 0, 5.980},
                       {"overturning factor", 0, Record::kExternal, 1, 3.232},
                       {"ground reaction q1", 0, Record::kExternal, 2, 203.475},
                       {"ground reaction q2", 0, Record::kExternal, 3, 165.975},
                       {"bearing capacity", 0, Record::kExternal, 4, 5259.280},
                       {"internal stress", 0, Record::kInternal, 28, 410.711},
                       {"sliding factor", 2, Record::kExternal, 0, 2.680},
                       {"overturning factor", 2, Record::kExternal, 1, 2.786},
                       {"ground reaction q1", 2, Record::kExternal, 2, 319.272},
                       {"ground reaction q2", 2, Record::kExternal, 3, 90.708},
                       {"bearing capacity", 2, Record::kExternal, 4, 8676.133},
                       {"internal stress", 2, Record::kInternal, 28, 406.716},
                   });
    EXPECT_DOUBLE_EQ(run.result.LoadedWidth[0][0], 24.0);
    EXPECT_DOUBLE_EQ(run.result.LoadedWidth[0][2], 24.0);

    struct Line {
        int load_case;
        double stress, design_strength;
    };
    for (const Line& l : {Line{0, 410.711, 1000.0}, Line{2, 406.716, 1500.0}}) {
        EXPECT_NEAR(run.table.computed[0][l.load_case][kItemInternalStress], l.stress, 5e-7);
        EXPECT_NEAR(run.table.required[0][l.load_case][kRequiredInternalStress], l.design_strength,
                    5e-7);
        EXPECT_EQ(run.table.out_flag[0][l.load_case][kFlagInternalStress], 0);
    }

    expect_print_lines(run.dir / "DB002KAT.PDT", {"04   2660.041", "14   5.980"});
    expect_print_lines(run.dir / "DB005SIJ.PDT",
                       {"03  54.070", "05  47.200", "04   134.000", "10  5259.280"});
    expect_print_lines(run.dir / "DB006ORK.PDT",
                       {"13    13.155", "14   310.148", "15    12.260", "16   322.408",
                        "30  10.000x 1.226 ＝   12.260kN/㎡", "00   322.408", "02   410.711"});
    expect_print_lines(run.dir / "DB026ORK.PDT",
                       {"14   273.660", "16   285.920", "17   319.272", "02   406.716"});
}

}  // namespace
}  // namespace kostra
