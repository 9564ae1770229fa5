#include "stability/inwork/pull_out.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pull_out_not_driven.h"
#include "stability/inwork/tests/inwork_fixture.h"

namespace kostra {
namespace {

using testing::Bench;
using testing::has_line;
using testing::InworkDesign;

// One slice h 2, Ls 2, B 10, cohesion 5 / 6, active 40 / 60, passive 20 / 30:
//   F_top = 2 × 5 = 10, side = 2 × (5 + 6) = 22, F_bot = 2 × 6 = 12, R = 44 × 10 = 440,
//   PA = 2 × (40 + 60) / 2 × 2 = 200, PP = 2 × (20 + 30) / 2 × 2 = 100,
//   Fs = (440 + 100) / 200 = 2.700.
// Seismic: W = 2 × 10 × 2 × 18 = 720, H = 720 × 0.15 = 108, Fs = 540 / 308 = 1.7532 → 1.753.
// Each slice's levels, and its active, passive and cohesion figures at top and bottom (exactly,
// or to `near` where the figures are worked through sums).
struct SliceRow {
    double top, bottom, at, ab, pt, pb, ct, cb;
};
void expect_slices(const std::vector<PullOutSlice>& slices, const std::vector<SliceRow>& rows,
                   double near = 0) {
    ASSERT_EQ(slices.size(), rows.size());
    const auto same = [near](double got, double want) {
        if (near > 0) {
            EXPECT_NEAR(got, want, near);
        } else {
            EXPECT_DOUBLE_EQ(got, want);
        }
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const PullOutSlice& s = slices[i];
        const SliceRow& w = rows[i];
        EXPECT_EQ(s.top, w.top);
        EXPECT_EQ(s.bottom, w.bottom);
        same(s.active_top, w.at);
        same(s.active_bottom, w.ab);
        same(s.passive_top, w.pt);
        same(s.passive_bottom, w.pb);
        same(s.cohesion_top, w.ct);
        same(s.cohesion_bottom, w.cb);
    }
}

TEST(PullOut, OneSliceNormalAndSeismic) {
    struct Case {
        int load_case;
        double fs;
        double required;
        const char* file;
    } cases[] = {{0, 2.700, 1.2, "DB008NUK.PDT"}, {2, 1.753, 1.0, "DB028NUK.PDT"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.load_case);
        InworkDesign d;
        Bench b(d);
        b.run->set_pair(0, k.load_case);
        ASSERT_EQ(check_pull_out(*b.run), 0);
        const auto& comp = b.run->judge.computed[0][k.load_case];
        EXPECT_DOUBLE_EQ(comp[kItemPullOut], k.fs);
        EXPECT_EQ(comp[kItemPullOutTop], 0.0);
        EXPECT_EQ(comp[kItemPullOutBottom], -2.0);
        EXPECT_EQ(b.run->judge.required[0][k.load_case][kRequiredPullOut], k.required);
        EXPECT_EQ(b.run->judge.out_flag[0][k.load_case][kFlagPullOut], 0);
        const auto& slots = b.run->result.InternalCheckRecord[0][k.load_case];
        EXPECT_DOUBLE_EQ(slots[3], k.fs);
        EXPECT_EQ(slots[4], kNotComputed);

        auto lines = b.lines(k.file);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "抜け出し　[H.W.L.  ]" + cp932_to_utf8(load_case_name(k.load_case)));
        EXPECT_TRUE(has_line(lines, "01     440.000"));
        EXPECT_TRUE(has_line(lines, "02    100.000"));
        EXPECT_TRUE(has_line(lines, "05  ＞ "));
        EXPECT_TRUE(has_line(lines, "07  Ｏ.Ｋ."));
        EXPECT_TRUE(has_line(lines, "22   10.000"));
        EXPECT_TRUE(has_line(lines, "26    22.000"));
        EXPECT_TRUE(has_line(lines, "27   12.000"));
        if (k.load_case == 2) {
            EXPECT_EQ(lines[2], "$1  JJ_NUK11.PFM    JJ_NUK01.PZK");
            EXPECT_TRUE(has_line(lines, "03    200.000"));
            EXPECT_TRUE(has_line(lines, "13   108.000"));
            EXPECT_TRUE(has_line(lines, "43    720.000"));
            EXPECT_TRUE(has_line(lines, "40  18.000"));
            EXPECT_TRUE(has_line(lines, "$0  JJ_NUK16.PFM"));
        } else {
            EXPECT_EQ(lines[2], "$1  JJ_NUK01.PFM    JJ_NUK01.PZK");
            EXPECT_TRUE(has_line(lines, "$0  JJ_NUK06.PFM"));
            EXPECT_TRUE(has_line(lines, "04     2.700"));
        }
    }
}

// The seismic coefficient and the short wall's length print as entered where the page uses them:
// kh in the heading and in H = kh・ΣW, Ls in the heading and in F1 = Ls・c. With the one slice
// above (h 2, B 10, γ 18, c 5 at the top): ΣW = 2 × 10 × Ls × 18, F1 = Ls × 5.
//   kh 0.15,   Ls 2:      ΣW = 720.000, H = 108.000, F1 = 10.000
//   kh 0.1475, Ls 2.0024: ΣW = 720.864, H = 0.1475 × 720.864 = 106.327, F1 = 10.012
//   kh 0.125,  Ls 2:      ΣW = 720.000, H = 90.000
TEST(PullOut, SeismicCoefficientAndShortWallPrintAsEntered) {
    struct Case {
        double kh, ls;
        const char* kh_field;
        const char* ls_field;
        std::vector<const char*> lines;
    } cases[] = {
        {0.15, 2.0, "0.15", " 2.000", {"43    720.000", "13   108.000", "22   10.000"}},
        {0.1475, 2.0024, "0.1475", "2.0024", {"43    720.864", "13   106.327", "22   10.012"}},
        {0.125, 2.0, "0.125", " 2.000", {"43    720.000", "13    90.000"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.kh_field);
        InworkDesign d;
        d.cond.DesignSeismicInertia = k.kh;
        d.cond.ShortWallLs = k.ls;
        Bench b(d);
        b.run->set_pair(0, 2);
        ASSERT_EQ(check_pull_out(*b.run), 0);
        const auto lines = b.lines("DB028NUK.PDT");
        for (const std::string kh : {"02  ", "42  "})
            EXPECT_TRUE(has_line(lines, kh + k.kh_field)) << kh << k.kh_field;
        EXPECT_TRUE(has_line(lines, std::string("21  ") + k.ls_field)) << k.ls_field;
        for (const char* l : k.lines) EXPECT_TRUE(has_line(lines, l)) << l;
    }
}

// h 2 with the pressure changing sign: only the pushing part counts.
//   -10 → 30: z0 = 2 / 40 × 30 = 1.5 from the bottom, PA = 30 / 2 × 1.5 × 2 = 45.
//   30 → -10: z0 = 2 / 40 × 30 = 1.5 from the top, PA = 45 as well (no tension).
TEST(PullOut, ActiveForceOfASliceCountsOnlyCompression) {
    struct Case {
        double at, ab, pa, z0;
    } cases[] = {{-10, 30, 45, 1.5}, {30, -10, 45, 1.5}, {40, 60, 200, 2},
                 {-10, -5, 0, 0},    {0, -10, 0, 0},     {0, 0, 0, 2}};
    for (const auto& k : cases) {
        PullOutSlice s;
        s.top = 0;
        s.bottom = -2;
        s.active_top = k.at;
        s.active_bottom = k.ab;
        double z0 = -1;
        EXPECT_DOUBLE_EQ(slice_active_force(s, 2.0, z0), k.pa) << k.at << " " << k.ab;
        EXPECT_DOUBLE_EQ(z0, k.z0) << k.at << " " << k.ab;
    }
}

TEST(PullOut, SignChangeInTheStudy) {
    InworkDesign d;
    d.pressures = {InworkDesign::one_slice_record(30, -10, 20, 30)};
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_pull_out(*b.run), 0);
    // (440 + 100) / 45 = 12.0
    EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemPullOut], 12.0);
    auto lines = b.lines("DB008NUK.PDT");
    EXPECT_TRUE(has_line(lines, "25   1.500"));
    EXPECT_TRUE(has_line(lines, "45   2.000"));
    EXPECT_TRUE(has_line(lines, "30   30.000"));
    EXPECT_TRUE(has_line(lines, "31    0.000"));
}

// One layer from 0 to -2 with a pitch of 0.5: boundaries at -0.5, -1.0 and -1.5, the values
// interpolated (active 40 → 60 gives 45, 50, 55; cohesion 5 + 0.5 × depth).
TEST(PullOut, PitchBoundariesSplitTheLayers) {
    for (double pitch : {0.5, -0.5}) {
        auto slices = build_pull_out_slices(InworkDesign::one_slice_record(40, 60, 20, 30), 0, 0);
        ASSERT_TRUE(slices);
        add_pitch_boundaries(*slices, 0, pitch, 0);
        ASSERT_EQ(slices->size(), 4u);
        const double tops[] = {0, -0.5, -1, -1.5};
        const double active[] = {40, 45, 50, 55};
        const double passive[] = {20, 22.5, 25, 27.5};
        for (int i = 0; i < 4; ++i) {
            const auto& s = (*slices)[i];
            EXPECT_DOUBLE_EQ(s.top, tops[i]);
            EXPECT_DOUBLE_EQ(s.bottom, i < 3 ? tops[i + 1] : -2.0);
            EXPECT_DOUBLE_EQ(s.active_top, active[i]);
            EXPECT_DOUBLE_EQ(s.passive_top, passive[i]);
            EXPECT_DOUBLE_EQ(s.cohesion_top, 5 - 0.5 * tops[i]);
            EXPECT_DOUBLE_EQ(s.active_bottom, i < 3 ? active[i + 1] : 60.0);
        }
    }
    auto slices = build_pull_out_slices(InworkDesign::one_slice_record(40, 60, 20, 30), 0, 0);
    add_pitch_boundaries(*slices, 0, 0.00005, 0);
    EXPECT_EQ(slices->size(), 1u);
}

// A layer spanning the reference level is cut there; one whose bottom lies at it gives no
// zero-height slice.
TEST(PullOut, LayersAroundTheReferenceLevel) {
    EarthPressureRecord r;
    r.active = {{1, 2, 0, 10, 20, 0, 5}, {2, 0, -4, 20, 60, 0, 5}};
    r.passive = {{1, 2, 0, 0, 0}, {2, 0, -4, 10, 50}};
    auto at_zero = build_pull_out_slices(r, 0, 0);
    ASSERT_TRUE(at_zero);
    ASSERT_EQ(at_zero->size(), 2u);
    EXPECT_EQ((*at_zero)[1].top, 0.0);

    auto at_minus_one = build_pull_out_slices(r, -1, 0);
    ASSERT_TRUE(at_minus_one);
    ASSERT_EQ(at_minus_one->size(), 2u);  // [0, -1] and [-1, -4]
    EXPECT_EQ((*at_minus_one)[0].top, 0.0);
    EXPECT_EQ((*at_minus_one)[0].bottom, -1.0);
    EXPECT_EQ((*at_minus_one)[0].active_bottom, 30.0);
    EXPECT_EQ((*at_minus_one)[1].active_top, 30.0);
    EXPECT_EQ((*at_minus_one)[1].passive_top, 20.0);

    r.passive[1].bottom_level = -3;  // does not line up with the active layer
    EXPECT_FALSE(build_pull_out_slices(r, -1, 0));
}

// A 20 m wall at 0.5 m pitch gives 40 slices, more than the 25 places of the result file.
// Active pressure 10 + 10·depth against a constant cohesion 5: Fs = (200 + 100 D) / (20 D + 10 D²)
// keeps falling with the depth D, so the governing slice is the last one, far below the 25th.
TEST(PullOut, MoreSlicesThanTheFileHoldsAreAllJudged) {
    InworkDesign d;
    d.blocks->InputBlocks[0].OriginY = -20;
    d.blocks->InputBlocks[0].OutlineY[0] = 20;
    d.blocks->InputBlocks[0].OutlineY[13] = -20;
    d.custom.PullOutPitch = 0.5;
    EarthPressureRecord r;
    r.active = {{1, 0, -20, 10, 210, 0, 5}};
    r.passive = {{1, 0, -20, 0, 0}};
    d.pressures = {r};
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_pull_out(*b.run), 0);
    const auto& slots = b.run->result.InternalCheckRecord[0][0];
    for (int i = 3; i < 28; ++i) EXPECT_NE(slots[i], kNotComputed) << i;
    EXPECT_LT(slots[27], slots[3]);
    EXPECT_EQ(slots[28], 0.0);  // the internal-stress slot is untouched
    EXPECT_EQ(b.run->judge.computed[0][0][kItemPullOutBottom], -20.0);
    EXPECT_LT(b.run->judge.computed[0][0][kItemPullOut], slots[27]);
    auto lines = b.lines("DB008NUK.PDT");
    int tables = 0, studies = 0;
    for (const auto& l : lines) {
        tables += l == "$0  JJ_NUK04.PFM";
        studies += l == "$0  JJ_NUK07.PFM";
    }
    EXPECT_EQ(tables, 40);
    EXPECT_EQ(studies, 39);
    EXPECT_TRUE(has_line(lines, "00  39"));
}

// Cases the study cannot be made for: not computed, failed, with a notice; the record of the
// pair is consumed all the same.
TEST(PullOut, StudiesThatCannotBeMadeFail) {
    struct Case {
        const char* what;
        void (*prepare)(InworkDesign&);
        const char* box;
        int result;
    } cases[] = {
        {"no type-7 layer",
         [](InworkDesign& d) {
             auto& body = d.blocks->InputBlocks[0];
             body.BlockType = 6;
             body.PointCount = 4;
         },
         "BOX ok 抜け出し: ", -1},
        {"no slice at the reference level",
         [](InworkDesign& d) {
             EarthPressureRecord r;
             r.active = {{1, -3, -5, 40, 60, 0, 5}};
             r.passive = {{1, -3, -5, 20, 30}};
             d.pressures = {r};
         },
         "BOX ok 抜け出し: ", -1},
        {"layers do not line up",
         [](InworkDesign& d) { d.pressures[0].passive[0].bottom_level = -1.5; },
         "BOX ok error: 受働と主働の土層が合いません、抜け出しの検討を終了します。", -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        InworkDesign d;
        k.prepare(d);
        d.pressures.push_back(InworkDesign::one_slice_record(40, 60, 20, 30));
        Bench b(d);
        b.run->set_pair(0, 0);
        EXPECT_EQ(check_pull_out(*b.run), k.result);
        EXPECT_EQ(b.run->judge.computed[0][0][kItemPullOut], kNotComputed);
        EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagPullOut], 1);
        EXPECT_EQ(b.run->judge.required[0][0][kRequiredPullOut], 1.2);
        EXPECT_EQ(b.run->result.InternalCheckRecord[0][0][3], kNotComputed);
        EXPECT_NE(b.boxes.str().find(k.box), std::string::npos) << b.boxes.str();
        // Its page says why.
        const auto lines = b.lines("DB008NUK.PDT");
        EXPECT_TRUE(has_line(lines, "$1  JJ_FUNO.PFM"));
        EXPECT_TRUE(has_line(lines, "32  ＯＵＴ"));
        // The next pair reads its own record.
        b.run->set_pair(0, 1);
        const int next = check_pull_out(*b.run);
        EXPECT_TRUE(b.run->pressures->at_end());
        if (k.prepare != cases[0].prepare) {
            EXPECT_EQ(next, 0);
            EXPECT_DOUBLE_EQ(b.run->judge.computed[0][1][kItemPullOut], 2.7);
        }
    }
}

// Nothing drives the block out below the reference level (no active pressure, or one that pulls
// in every slice): no factor, and the check passes with the reason on its page and in the
// summary's note; no notice.
TEST(PullOut, NothingPushedPassesWithoutAFactor) {
    struct Case {
        const char* what;
        double at, ab;
    } cases[] = {{"no active pressure (clay)", 0, 0},
                 {"active pressure below zero in every slice", -10, -5}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        InworkDesign d;
        d.pressures = {InworkDesign::one_slice_record(k.at, k.ab, 20, 30)};
        Bench b(d);
        b.run->set_pair(0, 0);
        EXPECT_EQ(check_pull_out(*b.run), 0);
        EXPECT_EQ(b.boxes.str(), "");
        const auto& judge = b.run->judge;
        EXPECT_EQ(judge.out_flag[0][0][kFlagPullOut], 0);
        EXPECT_EQ(judge.computed[0][0][kItemPullOut], kPullOutNotDriven);
        EXPECT_EQ(judge.computed[0][0][kItemPullOutTop], 0.0);
        EXPECT_EQ(judge.computed[0][0][kItemPullOutBottom], -2.0);
        EXPECT_EQ(b.run->result.InternalCheckRecord[0][0][3], kNotComputed);
        const auto lines = b.lines("DB008NUK.PDT");
        EXPECT_TRUE(has_line(lines, "$0  JJ_NUK08.PFM"));
        EXPECT_TRUE(has_line(lines, "$0  JJ_NUK09.PFM"));
        EXPECT_TRUE(has_line(lines, "07  Ｏ.Ｋ."));
        EXPECT_EQ(b.run->pull_out_note[0][0],
                  "抜け出し：主働土圧が働かないため抜け出しは生じない（Lr = 0.000 ～ -2.000 m）");
    }
}

// Upper slices that nothing pushes, a lower one pushed: the study goes on past them and judges
// the pushed one. Layers 0 / -2 / -4, cohesion 5 + 0.5 × depth, Ls 2, B 10:
//   slice 1: active -10 → -5 (in tension over its height), or 0 → -5 (pushed nowhere: its
//            active force is 0 and nothing above pushes yet); no factor either way;
//            PP = 2 × (20 + 30) / 2 × 2 = 100;
//   slice 2: side = 2 × (5 + 6) + 2 × (6 + 7) = 48, R = (2 × 5 + 48 + 2 × 7) × 10 = 720,
//            PP = 100 + 2 × (30 + 40) / 2 × 2 = 240, PA = 2 × (400 + 600) / 2 × 2 = 2000,
//            Fs = (720 + 240) / 2000 = 0.480 < 1.2: OUT (never "生じない").
TEST(PullOut, AnUnpushedSliceAboveAPushedOneIsPassedOver) {
    const double upper[][2] = {{-10, -5}, {0, -5}};
    for (const auto& p : upper) {
        SCOPED_TRACE(::testing::Message() << "slice 1 active " << p[0] << " → " << p[1]);
        InworkDesign d;
        EarthPressureRecord r;
        r.active = {{1, 0, -2, p[0], p[1], 0.5, 5}, {2, -2, -4, 400, 600, 0.5, 5}};
        r.passive = {{1, 0, -2, 20, 30}, {2, -2, -4, 30, 40}};
        d.pressures = {r};
        Bench b(d);
        b.run->set_pair(0, 0);
        ASSERT_EQ(check_pull_out(*b.run), 0);
        const auto& judge = b.run->judge;
        EXPECT_DOUBLE_EQ(judge.computed[0][0][kItemPullOut], 0.48);
        EXPECT_EQ(judge.computed[0][0][kItemPullOutTop], 0.0);
        EXPECT_EQ(judge.computed[0][0][kItemPullOutBottom], -4.0);
        EXPECT_EQ(judge.out_flag[0][0][kFlagPullOut], 1);
        EXPECT_EQ(b.run->pull_out_note[0][0], "") << "no 生じない";
        const auto& slots = b.run->result.InternalCheckRecord[0][0];
        EXPECT_EQ(slots[3], kNotComputed);
        EXPECT_DOUBLE_EQ(slots[4], 0.48);
        const auto lines = b.lines("DB008NUK.PDT");
        EXPECT_TRUE(has_line(lines, "$0  JJ_NUK08.PFM"));
        EXPECT_TRUE(has_line(lines, "$0  JJ_NUK07.PFM"));
        EXPECT_FALSE(has_line(lines, "$0  JJ_NUK09.PFM"));
        EXPECT_TRUE(has_line(lines, "01     720.000"));
        EXPECT_TRUE(has_line(lines, "02    240.000"));
        EXPECT_TRUE(has_line(lines, "03   2000.000"));
    }
}

// The two sides cut at different levels below the reference level: the Part's message, then
// the levels of each side that the other has not and what to do, on the box, the page and the
// summary's note. Active rows 0 / -2 / -4, passive 0 / -1 / -4 / -6.
TEST(PullOut, LayersCutAtDifferentLevelsNameTheLevels) {
    InworkDesign d;
    EarthPressureRecord r;
    r.active = {{1, 0, -2, 40, 60, 0.5, 5}, {2, -2, -4, 60, 80, 0.5, 5}};
    r.passive = {{1, 0, -1, 20, 25}, {2, -1, -4, 25, 30}, {3, -4, -6, 30, 35}};
    d.pressures = {r};
    Bench b(d);
    b.run->set_pair(0, 0);
    EXPECT_EQ(check_pull_out(*b.run), -1);
    const std::string levels = "壁の基準高 Lr = 0.000 m より下の層の境界が両側で異なります。";
    const std::string which =
        "主働側（港外側）だけの境界 -2.000 m、受働側（港内側）だけの境界 -1.000, -6.000 m";
    const std::string todo = "両側の土層を同じ高さで区切ってください（土圧作用の背面土層）。";
    EXPECT_EQ(b.boxes.str(),
              "BOX ok error: 受働と主働の土層が合いません、抜け出しの検討を終了します。\\n"
              "[H.W.L.]波圧時,波の山 " +
                  levels + "\\n" + which + "\\n" + todo + "\n");
    const auto lines = b.lines("DB008NUK.PDT");
    EXPECT_TRUE(has_line(lines, "20  " + levels));
    EXPECT_TRUE(has_line(lines, "21  " + which));
    EXPECT_TRUE(has_line(lines, "22  " + todo));
    EXPECT_EQ(b.run->pull_out_note[0][0],
              "抜け出し 計算不能：" + levels + "\n" + which + "\n" + todo);
    EXPECT_EQ(b.run->judge.computed[0][0][kItemPullOut], kNotComputed);
    EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagPullOut], 1);
}

// The study needs the two sides cut alike from the reference level down only. Lr = −3 (short
// walls 3 m deep); the active side has one layer 0 to −6 (0 to 60 kN/m², k 0.5, c0 5), the
// passive side two, 0 to −2 (0 to 20) and −2 to −6 (20 to 60): they differ at −2, above Lr.
// The rows above Lr are cut at both sides' boundaries, each side's pressure from its own layer:
//   [0, −2]: active 0 / 20, passive 0 / 20;  [−2, −3]: active 20 / 30, passive 20 / 30.
// The study from Lr: slice [−3, −6], h 3, c 6.5 / 8 (c = 5 + 0.5 × depth), w = Ls = 2, B 10:
//   F_top = 2 × 6.5 = 13, side = 3 × 14.5 = 43.5, F_bot = 16, R = 72.5 × 10 = 725,
//   PA = PP = 3 × (30 + 60) / 2 × 2 = 270, Fs = (725 + 270) / 270 = 3.6851 → 3.685 ≧ 1.2.
// The passive layers cut at −5 instead (a difference below Lr) still stop the study.
TEST(PullOut, SidesCutDifferentlyAboveTheReferenceLevelOnlyAreStudied) {
    EarthPressureRecord r;
    r.active = {{1, 0, -6, 0, 60, 0.5, 5}};
    r.passive = {{1, 0, -2, 0, 20}, {2, -2, -6, 20, 60}};
    bool cut = false;
    const auto slices = build_pull_out_slices(r, -3, 0, &cut);
    ASSERT_TRUE(slices);
    EXPECT_TRUE(cut);
    expect_slices(*slices, {
                               {0, -2, 0, 20, 0, 20, 5, 6},
                               {-2, -3, 20, 30, 20, 30, 6, 6.5},
                               {-3, -6, 30, 60, 30, 60, 6.5, 8},
                           });

    InworkDesign d;
    d.with_short_walls();
    d.pressures = {r};
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_pull_out(*b.run), 0) << b.boxes.str();
    EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemPullOut], 3.685);
    EXPECT_EQ(b.run->judge.computed[0][0][kItemPullOutTop], -3.0);
    EXPECT_EQ(b.run->judge.computed[0][0][kItemPullOutBottom], -6.0);
    EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagPullOut], 0);
    const auto lines = b.lines("DB008NUK.PDT");
    EXPECT_TRUE(has_line(lines, "10  -3.000 m"));  // the heading's note on the rows above Lr
    EXPECT_TRUE(has_line(lines, "00  2"));         // the study starts at the third row
    EXPECT_TRUE(has_line(lines, "01     725.000"));
    EXPECT_TRUE(has_line(lines, "04     3.685"));

    r.passive = {{1, 0, -2, 0, 20}, {2, -2, -5, 20, 50}, {3, -5, -6, 50, 60}};
    EXPECT_FALSE(build_pull_out_slices(r, -3, 0));
    d.pressures = {r};
    Bench stopped(d);
    stopped.run->set_pair(0, 0);
    EXPECT_EQ(check_pull_out(*stopped.run), -1);
    EXPECT_NE(stopped.boxes.str().find("受働側（港内側）だけの境界 -5.000 m"), std::string::npos)
        << stopped.boxes.str();
}

// Both sides cut above Lr = −16, each at its own level: the sea side (active) at −12.25, the
// harbour side (passive) at −14.574, both from −10 down to −25. The rows above Lr are shown from
// the highest top, −10, cut at −12.25 and −14.574; each side's pressure from its own layer
// (active 10 kN/m² per metre from 0 at −10 and from 30 at −12.25, passive 10 per metre from 0
// at −10, 50 → 64.26 from −14.574 to −16; cohesion c0 5, 10, 20 with no gradient):
//   [−10, −12.25]:     active 0 / 22.5,      passive 0 / 2.25 × 10 = 22.5,  c 5 / 5
//   [−12.25, −14.574]: active 30 / 30 + 2.324 × 10 = 53.24, passive 22.5 / 45.74, c 10 / 10
//   [−14.574, −16]:    active 53.24 / 67.5,  passive 50 / 64.26,            c 10 / 10
//   [−16, −25]:        active 80 / 170,      passive 70 / 160,              c 20 / 20
TEST(PullOut, RowsAboveTheReferenceLevelStartAtTheHighestTopWhenBothSidesAreCutAbove) {
    EarthPressureRecord r;
    r.active = {{1, -10, -12.25, 0, 22.5, 0, 5},
                {2, -12.25, -16, 30, 67.5, 0, 10},
                {3, -16, -25, 80, 170, 0, 20}};
    r.passive = {{1, -10, -14.574, 0, 45.74}, {2, -14.574, -16, 50, 64.26}, {3, -16, -25, 70, 160}};
    bool cut = false;
    const auto slices = build_pull_out_slices(r, -16, 0, &cut);
    ASSERT_TRUE(slices);
    EXPECT_TRUE(cut);
    expect_slices(*slices,
                  {
                      {-10, -12.25, 0, 22.5, 0, 22.5, 5, 5},
                      {-12.25, -14.574, 30, 53.24, 22.5, 45.74, 10, 10},
                      {-14.574, -16, 53.24, 67.5, 50, 64.26, 10, 10},
                      {-16, -25, 80, 170, 70, 160, 20, 20},
                  },
                  1e-9);
}

// Above Lr = −3 each side keeps its own pressures, however the rows there are cut. The active
// side as before, 0 → 60 over 0 to −6 (or cut at −2 alike); the passive side 0 → 10 over 0 to −2
// and 10 → 50 over −2 to −6, so at −3 it has 10 + 40 / 4 = 20 against the active side's 30:
//   [0, −2] (cut by both only): active 0 / 20, passive 0 / 10;  [−2, −3]: active 20 / 30,
//   passive 10 / 20;  [−3, −6]: active 30 / 60, passive 20 / 50.
TEST(PullOut, RowsAboveTheReferenceLevelTakeEachSidesOwnPressures) {
    struct Row {
        double top, bottom, at, ab, pt, pb;
    };
    const PassivePressureRow passive[] = {{1, 0, -2, 0, 10}, {2, -2, -6, 10, 50}};
    const struct {
        const char* what;
        std::vector<ActivePressureRow> active;
        bool cut_by_both;
        std::vector<Row> rows;
    } cases[] = {
        {"one active layer, the rows above cut by both sides",
         {{1, 0, -6, 0, 60, 0.5, 5}},
         true,
         {{0, -2, 0, 20, 0, 10}, {-2, -3, 20, 30, 10, 20}, {-3, -6, 30, 60, 20, 50}}},
        {"both sides cut at -2",
         {{1, 0, -2, 0, 20, 0.5, 5}, {2, -2, -6, 20, 60, 0.5, 5}},
         false,
         {{-2, -3, 20, 30, 10, 20}, {-3, -6, 30, 60, 20, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EarthPressureRecord r;
        r.active = c.active;
        r.passive.assign(std::begin(passive), std::end(passive));
        bool cut = !c.cut_by_both;
        const auto slices = build_pull_out_slices(r, -3, 0, &cut);
        ASSERT_TRUE(slices);
        EXPECT_EQ(cut, c.cut_by_both);
        ASSERT_EQ(slices->size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const PullOutSlice& s = (*slices)[i];
            const Row& w = c.rows[i];
            EXPECT_EQ(s.top, w.top);
            EXPECT_EQ(s.bottom, w.bottom);
            EXPECT_DOUBLE_EQ(s.active_top, w.at);
            EXPECT_DOUBLE_EQ(s.active_bottom, w.ab);
            EXPECT_DOUBLE_EQ(s.passive_top, w.pt);
            EXPECT_DOUBLE_EQ(s.passive_bottom, w.pb);
        }
    }
}

TEST(PullOut, FactorEqualToTheRequiredPasses) {
    InworkDesign d;
    d.cond.SafetyFactor[3] = {2.7, 1.0};
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_pull_out(*b.run), 0);
    EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagPullOut], 0);
    auto lines = b.lines("DB008NUK.PDT");
    EXPECT_TRUE(has_line(lines, "04     2.700"));
    EXPECT_TRUE(has_line(lines, "05  ≧ "));  // the tie as it passes
    EXPECT_TRUE(has_line(lines, "06  2.7"));
}

// Two slices of one factor: without cohesion and under uniform pressures every slice adds the
// same ratio, PA = 40 × 1 × 2 = 80 and PP = 20 × 1 × 2 = 40 a metre, Fs = 40 / 80 = 80 / 160
// = 0.500 at -1 and at -2. The study keeps the first slice reaching the least factor, the upper
// one: its levels are the ones the judgement table names.
TEST(PullOut, ATieBetweenSlicesKeepsTheUpperOne) {
    InworkDesign d;
    d.custom.PullOutPitch = 1.0;
    EarthPressureRecord r;
    r.active = {{1, 0, -2, 40, 40, 0, 0}};
    r.passive = {{1, 0, -2, 20, 20}};
    d.pressures = {r};
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_pull_out(*b.run), 0);
    const auto& slots = b.run->result.InternalCheckRecord[0][0];
    EXPECT_DOUBLE_EQ(slots[3], 0.5);
    EXPECT_DOUBLE_EQ(slots[4], 0.5);
    const auto& comp = b.run->judge.computed[0][0];
    EXPECT_DOUBLE_EQ(comp[kItemPullOut], 0.5);
    EXPECT_EQ(comp[kItemPullOutTop], 0.0);
    EXPECT_EQ(comp[kItemPullOutBottom], -1.0);
}

}  // namespace
}  // namespace kostra
