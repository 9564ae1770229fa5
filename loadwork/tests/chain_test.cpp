#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/cp932.h"
#include "common/text_file.h"
#include "fixture.h"
#include "segwork/segwork.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

using testing::small_design;

// Independent reference: a trapezoid of strengths pt (top) and pb (bottom) over [top, bottom]
// gives (pt + pb) h / 2 acting h (2 pt + pb) / (3 (pt + pb)) above its bottom.
struct Sum {
    double force = 0, moment = 0;
    void add(double top, double bottom, double pt, double pb, double base) {
        const double h = top - bottom;
        const double f = (pt + pb) * h / 2;
        force += f;
        if (f != 0) moment += f * (bottom + h * (2 * pt + pb) / (3 * (pt + pb)) - base);
    }
};

std::uintmax_t size_of(const std::filesystem::path& p) {
    return std::filesystem::exists(p) ? std::filesystem::file_size(p) : 0;
}

std::unique_ptr<testing::Design> chain_design() {
    auto d = small_design();
    InputBlock& layer = d->blocks.InputBlocks[0];
    layer.Name = to_cp932("改良体");
    layer.WetUnitWeight = 18;
    layer.SubmergedUnitWeight = 8;
    layer.SaturatedUnitWeight = 18;
    layer.OutlineY[0] = 10;
    layer.OutlineY[11] = -15;
    layer.OutlineY[10] = -25;
    for (int i = 0; i < kBlockSlots; ++i) d->blocks.PrintOrder[i] = i;
    d->cond.ApparentSeismicValue = 0.2;
    auto& w = d->cond.WaveForces[0];
    for (auto& rec : w) {
        rec[0] = 100, rec[11] = 5;   // wave pressure at level 5
        rec[22] = 20, rec[23] = 4;   // vertical component at x 4
        rec[8] = 30, rec[19] = 5;    // uplift at x 5
        rec[9] = 50, rec[20] = -10;  // dynamic water pressure at level -10
    }
    d->cond.ExternalForces[0][0] = {to_cp932("係船力"), 5.0, 10.0, 2.0, 3.0};
    d->cond.PageOption1 = 1;
    d->cond.PageOption2 = 0;
    return d;
}

TEST(Chain, SegworkThenLoadwork) {
    auto d = chain_design();
    testing::TempFolder dir;
    ASSERT_TRUE(write_input_files(dir.path(), d->cond, d->custom, d->blocks));
    auto seg = testing::run_in(dir.path(), segwork_main_work);
    ASSERT_EQ(seg.exit_code, 0) << seg.boxes;
    ResultFile before;
    ASSERT_EQ(read_result_file(dir / "CAL_ANS.DAT", ResultStage::kSegwork, before),
              ResultReadStatus::kOk);

    auto load = testing::run_in(dir.path(), loadwork_main_work);
    ASSERT_EQ(load.exit_code, 0) << load.boxes;
    EXPECT_EQ(load.boxes, "");

    EXPECT_EQ(size_of(dir / "CAL_ANS.DAT"), 7840u);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(size_of(dir / case_file_name("DAT_PR", 0, c)), 26652u);
        for (const char* p : {"DAT_SD", "DAT_JD", "DAT_ET"})
            EXPECT_EQ(size_of(dir / case_file_name(p, 0, c)), 3220u) << p << c;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "DAT_PR10.DAT"));  // tide level 1 skipped

    auto r = std::make_unique<ResultFile>();
    ASSERT_EQ(read_result_file(dir / "CAL_ANS.DAT", ResultStage::kLoadwork, *r),
              ResultReadStatus::kOk);
    // SEGWORK's slots stay.
    for (int s : {0, 1, 2, 16, 17, 18, 14, 15, 30})
        EXPECT_EQ(r->CaseForces[0][0][s], before.CaseForces[0][0][s]) << s;

    // Load case 0: sea side active, toe (10, -25). Active strengths Ka cos δ (0.2911) Σγ'h over
    // -5, -10, -15, -25 with Σγ'h 0, 50, 90, 170; passive Kp cos δ (4.8069) over -8, -18, -25
    // with 0, 100, 170; vertical Ka sin δ (0.0780) acting at the body width 10 m.
    const CaseForceRecord& f0 = r->CaseForces[0][0];
    Sum act, pas, ver;
    const double ka = 0.2911, kv = 0.0780, kp = 4.8069;
    act.add(-5, -10, 0, ka * 50, -25);
    act.add(-10, -15, ka * 50, ka * 90, -25);
    act.add(-15, -25, ka * 90, ka * 170, -25);
    pas.add(-8, -18, 0, kp * 100, -25);
    pas.add(-18, -25, kp * 100, kp * 170, -25);
    ver.force = (0 + kv * 50) / 2 * 5 + (kv * 50 + kv * 90) / 2 * 5 + (kv * 90 + kv * 170) / 2 * 10;
    EXPECT_NEAR(f0[6], act.force, 0.005);
    // Piece centroids are kept to 0.001 m, so a moment may differ by half a millimetre of arm.
    auto arm_tolerance = [](double force) { return 0.0005 * force + 0.01; };
    EXPECT_NEAR(f0[22], act.moment, arm_tolerance(act.force));
    EXPECT_NEAR(f0[7], pas.force, 0.005);
    EXPECT_NEAR(f0[23], pas.moment, arm_tolerance(pas.force));
    EXPECT_NEAR(f0[10], ver.force, 0.005);
    EXPECT_NEAR(f0[26], ver.force * 10.0, 0.05);
    EXPECT_EQ(f0[8], 100.0);
    EXPECT_EQ(f0[24], 3000.0);  // 100 x (5 + 25)
    EXPECT_EQ(f0[9], 20.0);
    EXPECT_EQ(f0[25], 120.0);  // 20 x (10 - 4)
    EXPECT_EQ(f0[11], 30.0);
    EXPECT_EQ(f0[27], 150.0);  // 30 x (10 - 5)
    EXPECT_EQ(f0[12], 10.0);
    EXPECT_EQ(f0[28], 280.0);  // 10 x (3 + 25)
    EXPECT_EQ(f0[13], 5.0);
    EXPECT_EQ(f0[29], 40.0);  // 5 x (10 - 2)

    // Load case 1: harbour side active, toe (0, -25); the other force pushes back.
    const CaseForceRecord& f1 = r->CaseForces[0][1];
    Sum act1, pas1;
    act1.add(-8, -18, 0, ka * 100, -25);
    act1.add(-18, -25, ka * 100, ka * 170, -25);
    pas1.add(-5, -10, 0, kp * 50, -25);
    pas1.add(-10, -15, kp * 50, kp * 90, -25);
    pas1.add(-15, -25, kp * 90, kp * 170, -25);
    EXPECT_NEAR(f1[6], act1.force, 0.005);
    EXPECT_NEAR(f1[22], act1.moment, arm_tolerance(act1.force));
    EXPECT_NEAR(f1[7], pas1.force, 0.005);
    EXPECT_NEAR(f1[23], pas1.moment, arm_tolerance(pas1.force));
    EXPECT_EQ(f1[25], 0.0);
    EXPECT_EQ(f1[27], 150.0);  // 30 x (5 - 0)
    EXPECT_EQ(f1[12], -10.0);
    EXPECT_EQ(f1[28], -280.0);
    EXPECT_EQ(f1[29], 10.0);  // 5 x (2 - 0)

    // Load case 2: dynamic water pressure, no uplift, no other force in the seismic group.
    const CaseForceRecord& f2 = r->CaseForces[0][2];
    EXPECT_EQ(f2[8], 50.0);
    EXPECT_EQ(f2[24], 750.0);  // 50 x (-10 + 25)
    EXPECT_EQ(f2[11], 0.0);
    EXPECT_EQ(f2[12], 0.0);
    EXPECT_GT(f2[6], f0[6]);  // k' 0.2 raises the active pressure

    // The appended tables are those of the last case (load case 3: harbour side active).
    EXPECT_EQ(r->ActiveRowCount, 3);
    EXPECT_EQ(r->PassiveRowCount, 4);
    EXPECT_EQ(r->ActiveLayerTable[1].top_level, -18.0);
    EXPECT_EQ(r->ResultTail[0], 10.0);

    // DAT_ANS.DAT: four records; the first has 3 active and 2 passive rows
    // (4 + 3 x 68 + 4 + 2 x 36 = 284 bytes).
    auto bytes = read_file(dir / "DAT_ANS.DAT");
    ASSERT_TRUE(bytes);
    EarthPressureReader reader(*bytes);
    EarthPressureRecord rec;
    ASSERT_TRUE(reader.next(rec));
    EXPECT_EQ(rec.active.size(), 3u);
    EXPECT_EQ(rec.passive.size(), 2u);
    EXPECT_DOUBLE_EQ(rec.active[2].strength_bottom, 49.487);
    int more = 0;
    while (reader.next(rec)) ++more;
    EXPECT_EQ(more, 3);
    EXPECT_TRUE(reader.at_end());

    // DAT_SD of case 0: the pieces add up to slot 6.
    ForceRowFile sd;
    std::string error;
    ASSERT_TRUE(decode_force_row_file(*read_file(dir / "DAT_SD00.DAT"), sd, error));
    EXPECT_DOUBLE_EQ(sd.resultant, f0[6]);
    EXPECT_EQ(sd.row_count, 5);  // one triangle, then two and two

    // The summary: four forms of 26 rows (2 + 23 values + the note).
    auto pdt = read_lines(dir / "DBMATOME.PDT");
    ASSERT_TRUE(pdt);
    ASSERT_EQ(pdt->size(), 6u);
    EXPECT_EQ((*pdt)[0], to_cp932("外力計算結果のまとめ"));
    EXPECT_EQ((*pdt)[2], "$0  D_MAT11.PFM");
    EXPECT_EQ((*pdt)[5], "$0  D_MAT14.PFM");
    auto form = read_lines(dir / "D_MAT12.PFM");
    ASSERT_TRUE(form);
    EXPECT_EQ((*form)[1], "26,3,0,1");
    EXPECT_EQ(form->size(), 3u + 26u * 3u);
    EXPECT_EQ((*form)[4], to_cp932("外力計算結果のまとめ   ［Ｈ.Ｗ.Ｌ.］,@,@"));
    EXPECT_EQ((*form)[7], to_cp932(",区    分,常時　波の谷"));
    // The seismic inertia row of a wave case is 0.
    EXPECT_EQ((*form)[13], to_cp932(", 地震時慣性力          ：ΣＨＫ$Si$Z     (kN/m),") +
                               summary_value_text(0.0));
}

TEST(Chain, SplitSummaryWithoutVerticalRowsAndNoCaseStudied) {
    auto d = chain_design();
    d->cond.ImprovementType = 1;  // wall type: long and short walls
    d->cond.LongWallLl = 3.0;
    d->cond.ShortWallLs = 1.0;
    d->custom.BackfillVerticalForce = 1;
    d->cond.CaseSkip[0] = {1, 0, 1, 1};
    testing::TempFolder dir;
    ASSERT_TRUE(write_input_files(dir.path(), d->cond, d->custom, d->blocks));
    auto seg = testing::run_in(dir.path(), segwork_main_work);
    ASSERT_EQ(seg.exit_code, 0) << seg.boxes;
    auto load = testing::run_in(dir.path(), loadwork_main_work);
    ASSERT_EQ(load.exit_code, 0) << load.boxes;
    auto form = read_lines(dir / "D_MAT12.PFM");
    ASSERT_TRUE(form);
    EXPECT_EQ((*form)[1], "29,3,0,1");
    EXPECT_EQ(form->size(), 3u + 29u * 3u);
    ForceRowFile et;
    std::string error;
    ASSERT_TRUE(decode_force_row_file(*read_file(dir / "DAT_ET01.DAT"), et, error));
    EXPECT_EQ(et.row_count, 0);
    EXPECT_EQ(et.resultant, 0.0);

    // Nothing studied: an empty DAT_ANS.DAT, the input counts in CAL_ANS.DAT, a two-line
    // summary.
    d->cond.CaseSkip[0] = {1, 1, 1, 1};
    testing::TempFolder dir2;
    ASSERT_TRUE(write_input_files(dir2.path(), d->cond, d->custom, d->blocks));
    ASSERT_EQ(testing::run_in(dir2.path(), segwork_main_work).exit_code, 0);
    load = testing::run_in(dir2.path(), loadwork_main_work);
    ASSERT_EQ(load.exit_code, 0) << load.boxes;
    EXPECT_EQ(size_of(dir2 / "DAT_ANS.DAT"), 0u);
    EXPECT_EQ(size_of(dir2 / "CAL_ANS.DAT"), 7840u);
    auto r = std::make_unique<ResultFile>();
    ASSERT_EQ(read_result_file(dir2 / "CAL_ANS.DAT", ResultStage::kLoadwork, *r),
              ResultReadStatus::kOk);
    EXPECT_EQ(r->ActiveRowCount, 2);
    EXPECT_EQ(r->PassiveRowCount, 1);
    EXPECT_EQ(read_lines(dir2 / "DBMATOME.PDT")->size(), 2u);
}

TEST(Chain, UnwritableCaseFileStops) {
    auto d = chain_design();
    testing::TempFolder dir;
    ASSERT_TRUE(write_input_files(dir.path(), d->cond, d->custom, d->blocks));
    ASSERT_EQ(testing::run_in(dir.path(), segwork_main_work).exit_code, 0);
    std::filesystem::create_directory(dir / "DAT_JD00.DAT");  // a folder in the file's place
    auto load = testing::run_in(dir.path(), loadwork_main_work);
    EXPECT_EQ(load.exit_code, 1);
    // The system's message, then the file's path and the reason on a line of their own.
    EXPECT_EQ(load.boxes,
              "BOX ok error: (ERROR)-土圧計算結果ファイル(DAT_JYU?.DAT)がオープンできません.\\n" +
                  (dir / "DAT_JD00.DAT").lexically_normal().string() + ": フォルダです\n");
    EXPECT_EQ(size_of(dir / "CAL_ANS.DAT"), 4232u);  // still SEGWORK's
    // The earth pressures of the cases before are not left as a cut DAT_ANS.DAT.
    EXPECT_FALSE(std::filesystem::exists(dir / "DAT_ANS.DAT"));
}

// The program its main.cpp builds names itself in the record of where a run stopped.
TEST(LoadworkProgram, NamesItselfAsTheChainListsIt) {
    kostra::testing::expect_program_names_itself("loadwork");
}

}  // namespace
}  // namespace kostra
