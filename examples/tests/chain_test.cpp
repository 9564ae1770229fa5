// The calculation chain SEGWORK, LOADWORK, OUTWORK, INWORK on the example designs, as the front
// end runs it: the project pair handed over as VELQJKN.CAL / VELQBLK.CAL beside the installation
// data, the four programs in order in one work folder.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/eccentric_load_file.h"
#include "examples/example_designs.h"
#include "examples/tests/chain_support.h"
#include "stability/common/judgement_table.h"
#include "workcommon/earth_pressure_file.h"

namespace kostra {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using namespace example_chain;

// A printf of an infinite or undefined value shows as "inf", "-inf", "nan" or "-nan".
bool holds_inf_or_nan(const std::string& text) {
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (const char* word : {"inf", "nan", "INF", "NAN"}) {
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + 1)) {
            const bool before = at > 0 && letter(text[at - 1]);
            const bool after = at + 3 < text.size() && letter(text[at + 3]);
            if (!before && !after) return true;
        }
    }
    return false;
}

template <class Range>
bool all_finite(const Range& values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

class ChainOfExample : public ::testing::TestWithParam<std::string> {};

TEST_P(ChainOfExample, RunsThroughTheFourProgramsWithFiniteResults) {
    TempFolder dir;
    prepare_work_folder(dir.path(), GetParam());
    run_chain(dir.path());
    if (HasFatalFailure()) return;

    // Every text the chain wrote: print data, table forms, listings, the judgement table.
    int texts = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        if (ext == ".PDT" || ext == ".PFM" || ext == ".TXT" || name == "CAL_ANZ.DAT" ||
            name == "CAL_HEN.DAT") {
            ++texts;
            EXPECT_FALSE(holds_inf_or_nan(file_bytes(entry.path()))) << name;
        }
    }
    EXPECT_GT(texts, 20);

    // CAL_HEN.DAT as the front end reads it, and written back byte for byte.
    EccentricLoadRecord hand_over;
    std::string error;
    const std::string hen = file_bytes(dir / "CAL_HEN.DAT");
    ASSERT_TRUE(parse_eccentric_load_text(hen, hand_over, error)) << error;
    EXPECT_EQ(eccentric_load_text(hand_over), hen);

    // CAL_ANS.DAT at its last stage: every double of every block is a number.
    ResultFile r;
    ASSERT_EQ(read_result_file(dir / "CAL_ANS.DAT", ResultStage::kInwork, r),
              ResultReadStatus::kOk);
    EXPECT_TRUE(all_finite(r.ResultHead));
    EXPECT_TRUE(all_finite(r.ResultTail));
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c) {
            EXPECT_TRUE(all_finite(r.CaseForces[t][c])) << t << c;
            EXPECT_TRUE(all_finite(r.ExternalCheckRecord[t][c])) << t << c;
            EXPECT_TRUE(all_finite(r.InternalCheckRecord[t][c])) << t << c;
            EXPECT_TRUE(std::isfinite(r.LoadedWidth[t][c])) << t << c;
        }
    for (const auto& row : r.ActiveLayerTable)
        EXPECT_TRUE(all_finite(std::vector<double>{row.top_level, row.cohesion_top,
                                                   row.cohesion_bottom, row.friction_angle}));

    // DAT_ANS.DAT: one earth-pressure record per studied case, all numbers.
    EarthPressureReader reader(file_bytes(dir / "DAT_ANS.DAT"));
    EarthPressureRecord rec;
    int records = 0;
    while (reader.next(rec)) {
        ++records;
        for (const auto& a : rec.active)
            EXPECT_TRUE(all_finite(std::vector<double>{a.top_level, a.bottom_level, a.strength_top,
                                                       a.strength_bottom}));
        for (const auto& p : rec.passive)
            EXPECT_TRUE(all_finite(std::vector<double>{p.top_level, p.bottom_level, p.strength_top,
                                                       p.strength_bottom}));
    }
    EXPECT_TRUE(reader.at_end()) << reader.error();
    EXPECT_GE(records, 6);

    // Every studied pair has its external checks; none is left at the unset marker.
    int studied = 0;
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c)
            if (r.ExternalCheckRecord[t][c][0] != kNotComputed) {
                ++studied;
                EXPECT_NE(r.ExternalCheckRecord[t][c][4], kNotComputed) << t << c;
                EXPECT_GT(r.LoadedWidth[t][c], 0.0) << t << c;
            }
    EXPECT_EQ(studied, records);
}

INSTANTIATE_TEST_SUITE_P(Examples, ChainOfExample,
                         ::testing::Values("block_type", "wall_type", "tangent_circle"),
                         [](const auto& test) { return test.param; });

// The committed project pairs are what the generator writes today: a change of the store or of
// a design cannot leave stale example files behind.
TEST(ExampleFiles, CommittedPairsAreWhatTheGeneratorWrites) {
    TempFolder dir;
    for (const auto& e : examples::example_designs()) {
        const auto status = examples::write_example(e, kSource / "data", dir.path());
        ASSERT_TRUE(status.ok()) << e.name << ": " << status.message;
        for (const char* ext : {".KQD", ".KVD"}) {
            EXPECT_EQ(file_bytes(dir / (e.name + ext)),
                      file_bytes(kSource / "examples" / (e.name + ext)))
                << e.name << ext << ": run make_examples and commit the result";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Block-type example, H.W.L. (+1.50 m): the wave crest (load case 0) and the seismic case toward
// the harbour (load case 2), checked against a hand calculation. Both cases take their moments
// about the harbour-side bottom corner of the improved body, (20.0, -22.0).
//
// Weights (effective weight = weight - buoyancy, per metre; arm = 20.0 - x of the centroid):
//   caisson 12.0 x 13.0 from (5, -10), top +3.0, cut by the water level at +1.5:
//     above water 12 x 1.5 x 18.0 = 324.000 at y = +2.25, below 12 x 11.5 x 20.0 = 2760.000
//     at y = -4.25 (the middle of the submerged part), W = 3084.000, x = 11.0, arm 9.0;
//     buoyancy 12 x 11.5 x (20.0 - 10.0) = 1380.000
//   crown concrete 12.0 x 2.0 from (5, +3), dry: 12 x 2 x 22.6 = 542.400, arm 9.0
//   improved layer -10 to -16, 20 m wide, submerged: 20 x 6 x 18.0 = 2160.000, arm 10.0;
//     buoyancy 20 x 6 x (18.0 - 8.0) = 1200.000
//   improved layer -16 to -22: 20 x 6 x 17.5 = 2100.000, arm 10.0; buoyancy 1200.000
//   [0] = 7886.4 - 3780.0 = 4106.400;
//   [16] = (3084 + 542.4) x 9 + (2160 + 2100) x 10 - (1380 x 9 + 2400 x 10) = 38817.600
// Seismic inertia (Kh = 0.15 x 1.0 x 1.0 on the weights before buoyancy, arm = y + 22):
//   caisson centroid y = (324 x 2.25 - 2760 x 4.25) / 3084 = -3.567: 462.600 x 18.433 = 8527.106
//   crown 81.360 x 26.0 = 2115.360; layers 324.000 x 9.0 = 2916.000, 315.000 x 3.0 = 945.000
//   [3] = 1182.960, [19] = 14503.466
// Earth pressure, both sides: sand phi 30 (g' 9.0) from the seabed -10 to -15, phi 35
// (g' 10.0) from -15 to the body bottom -22, split at seabed - 10 m = -20; overburden
// 0 / 45 / 95 / 115 kN/m2 at -10 / -15 / -20 / -22; wall friction 15 degrees (passive -15).
//   Coulomb, static: Ka cos d = 0.2911 (phi 30), 0.2393 (phi 35); Ka sin d = 0.0780, 0.0641;
//     Kp cos d = 4.8069, 6.3314.
//   Mononobe-Okabe with k' = g_sat / (g_sat - 10) x 0.15 rounded to 0.01: 0.32 (theta 17.7),
//     0.30 (theta 16.7): Ka cos d = 0.5679, 0.4554; Ka sin d = 0.1522, 0.1220;
//     Kp cos d = 3.4559, 4.8720.
//   Pressures K x overburden, each layer a trapezoid cut into two triangles, arms from -22:
//     static  PA = 166.759 (M 684.482), PP = 4086.359 (M 15287.021),
//             PV = 44.672 at the body width 20.0 (M 893.440)
//     seismic PA = 318.914 (M 1316.171), PP = 3117.110 (M 11526.419), PV = 85.442 (M 1708.840)
// Entered loads: wave 980.0 at -3.2 (arm 18.8: 18424.000), uplift 420.0 at x 9.0
//   (arm 11.0: 4620.000); dynamic water pressure 7/12 x 0.15 x 10.1 x 11.5^2 = 116.9 at
//   1.5 - 0.4 x 11.5 = -3.1 (arm 18.9: 2209.410).
// Checks (B = 20.0, mu = tan 34 = 0.674509; Phi 34 from sqrt(12 x 30) + 15 = 33.97):
//   V = [0] + [10] + [13] + [14] + [15] - [11] + [9]
//   wave:    V = 4106.4 + 44.672 - 420 = 3731.072; Rf = 2516.640 < Rs = 300 x 20 = 6000
//            Fs = (4086.359 + 2516.640) / (166.759 + 980) = 5.757 (cut)
//            Mr = 38817.6 + 893.44 + 15287.021 - 4620 = 50378.061;
//            Mo = 18424 + 684.482 = 19108.482; Fo = 2.636
//            x = (Mr - Mo) / V = 8.381, e = 10 - 8.381 = 1.619 <= 20 / 6 = 3.333 (trapezoid)
//            q1 = V / B (1 + 6e / B) = 277.163, q2 = V / B (1 - 6e / B) = 95.945
//            q' = 9 x 5 + 10 x 7 = 115 (harbour-side rows down to -22)
//            qa = (0.5 x 10 x 20 x 37.98 + 115 x 36.5) / 2.5 + 115 = 3313.200
//   seismic: V = 4106.4 + 85.442 = 4191.842; Rf = 2827.433 < Rs = 450 x 20 = 9000
//            Fs = (3117.11 + 2827.433) / (318.914 + 1182.96 + 116.9) = 3.672
//            Mr = 38817.6 + 1708.84 + 11526.419 = 52052.859;
//            Mo = 14503.466 + 2209.41 + 1316.171 = 18029.047; Fo = 2.887
//            x = 8.117, e = 1.883: q1 = 327.991, q2 = 91.194; qa = (3798 + 4197.5) / 1.5 + 115
//            = 5445.333
struct HandFigure {
    const char* what;
    int load_case;
    int slot;  // CaseForces slot, or -1 - index of ExternalCheckRecord
    double value;
};

TEST(BlockTypeHandCalculation, WaveCrestAndSeismicCaseAtHighWater) {
    TempFolder dir;
    prepare_work_folder(dir.path(), "block_type");
    run_chain(dir.path());
    if (HasFatalFailure()) return;
    ResultFile r;
    ASSERT_EQ(read_result_file(dir / "CAL_ANS.DAT", ResultStage::kInwork, r),
              ResultReadStatus::kOk);

    const HandFigure figures[] = {
        {"effective weight", 0, 0, 4106.400},
        {"its moment", 0, 16, 38817.600},
        {"active earth pressure", 0, 6, 166.759},
        {"its moment", 0, 22, 684.482},
        {"passive earth pressure", 0, 7, 4086.359},
        {"its moment", 0, 23, 15287.021},
        {"wave pressure", 0, 8, 980.000},
        {"its moment", 0, 24, 18424.000},
        {"vertical active earth pressure", 0, 10, 44.672},
        {"its moment", 0, 26, 893.440},
        {"uplift", 0, 11, 420.000},
        {"its moment", 0, 27, 4620.000},
        {"sliding factor", 0, -1, 5.757},
        {"overturning factor", 0, -2, 2.636},
        {"ground reaction q1", 0, -3, 277.163},
        {"ground reaction q2", 0, -4, 95.945},
        {"bearing capacity", 0, -5, 3313.200},
        {"effective weight", 2, 0, 4106.400},
        {"inertia force", 2, 3, 1182.960},
        {"its moment", 2, 19, 14503.466},
        {"active earth pressure", 2, 6, 318.914},
        {"its moment", 2, 22, 1316.171},
        {"passive earth pressure", 2, 7, 3117.110},
        {"its moment", 2, 23, 11526.419},
        {"dynamic water pressure", 2, 8, 116.900},
        {"its moment", 2, 24, 2209.410},
        {"vertical active earth pressure", 2, 10, 85.442},
        {"its moment", 2, 26, 1708.840},
        {"uplift", 2, 11, 0.0},
        {"sliding factor", 2, -1, 3.672},
        {"overturning factor", 2, -2, 2.887},
        {"ground reaction q1", 2, -3, 327.991},
        {"ground reaction q2", 2, -4, 91.194},
        {"bearing capacity", 2, -5, 5445.333},
    };
    for (const HandFigure& f : figures) {
        const double got = f.slot >= 0 ? r.CaseForces[0][f.load_case][f.slot]
                                       : r.ExternalCheckRecord[0][f.load_case][-1 - f.slot];
        EXPECT_NEAR(got, f.value, 5e-7) << f.what << " (load case " << f.load_case << ")";
    }
    EXPECT_DOUBLE_EQ(r.LoadedWidth[0][0], 20.0);
    EXPECT_DOUBLE_EQ(r.LoadedWidth[0][2], 20.0);

    // The judgement table carries the same verdicts: all pass.
    JudgementTable table;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(file_bytes(dir / "CAL_ANZ.DAT"), table, error)) << error;
    struct Verdict {
        int load_case;
        CheckSlots check;
        double computed, required;
    };
    const Verdict verdicts[] = {
        {0, kSlidingCheck, 5.757, 1.2},      {0, kOverturningCheck, 2.636, 1.2},
        {0, kBearingCheck, 277.163, 3313.2}, {2, kSlidingCheck, 3.672, 1.0},
        {2, kOverturningCheck, 2.887, 1.1},  {2, kBearingCheck, 327.991, 5445.333},
    };
    for (const Verdict& v : verdicts) {
        EXPECT_NEAR(table.computed[0][v.load_case][v.check.item], v.computed, 5e-7);
        EXPECT_NEAR(table.required[0][v.load_case][v.check.required], v.required, 5e-7);
        EXPECT_EQ(table.out_flag[0][v.load_case][v.check.flag], 0);
    }
}

}  // namespace
}  // namespace kostra
