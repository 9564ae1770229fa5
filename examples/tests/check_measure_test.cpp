// A check judged against a measure of 0 or below (a required safety factor, an allowable stress,
// a design strength) would pass any value. Through the whole chain on the examples' calculation
// pairs, such a check is recorded as not computed and marked OUT, with a notice; every other
// check keeps its figures and verdict.
#include <functional>

#include "chain_support.h"
#include "common/judgement_table.h"
#include "workcommon/condition_input.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;

struct ChainRun {
    JudgementTable table;
    std::string boxes;  // every box of the chain
    ConditionInput cond;
};

// The lines of the condition file replaced, the chain run to its end.
ChainRun run_with(const std::string& example,
                  const std::vector<std::pair<int, std::string>>& edits) {
    testing::TempFolder dir;
    prepare_work_folder(dir.path(), example);
    auto lines = *read_lines(dir / "VELQJKN.CAL");
    for (const auto& [line, text] : edits) lines[line - 1] = text;
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    EXPECT_TRUE(write_file(dir / "VELQJKN.CAL", bytes));
    ChainRun run;
    for (const auto& work :
         {MainWork(condsht_main_work), MainWork(figsht_main_work), MainWork(segwork_main_work),
          MainWork(segsht_main_work), MainWork(loadwork_main_work), MainWork(loadsht_main_work),
          MainWork(outwork_main_work), MainWork(inwork_main_work)}) {
        const auto r = testing::run_in(dir.path(), work);
        EXPECT_EQ(r.exit_code, 0) << r.boxes;
        run.boxes += r.boxes;
    }
    std::string error;
    EXPECT_TRUE(parse_judgement_text(file_bytes(dir / "CAL_ANZ.DAT"), run.table, error)) << error;
    testing::run_in(dir.path(), [&run](WorkContext& ctx) {
        read_condition_files(ctx);
        run.cond = ctx.cond;
    });
    return run;
}

// The checks of CAL_ANZ.DAT each improvement type fills.
std::vector<CheckSlots> checked(int type) {
    switch (type) {
        case 0:
            return {kSlidingCheck, kOverturningCheck, kBearingCheck, kToePressureCheck,
                    kShearCheck};
        case 1:
            return {kSlidingCheck, kOverturningCheck,    kBearingCheck, kToePressureCheck,
                    kShearCheck,   kShortWallShearCheck, kPullOutCheck};
        default:
            return {kSlidingCheck, kOverturningCheck, kBearingCheck, kInternalStressCheck};
    }
}

// Computed value and measure of a check.
std::pair<double, double> value_and_measure(const JudgementTable& t, int tide, int lc,
                                            const CheckSlots& k) {
    return {t.computed[tide][lc][k.item], t.required[tide][lc][k.required]};
}

// The check's line of CAL_ANZ.DAT, for the messages.
int line_of(const CheckSlots& k) {
    return static_cast<int>(k.flag) + 1;
}

// No check passes unless it was computed against a positive measure.
void expect_no_unmeasured_pass(const ChainRun& run) {
    for (int t = 0; t < 4; ++t) {
        for (int lc = 0; lc < 4; ++lc) {
            if (!studied(run.cond, t, lc)) continue;
            for (const CheckSlots& k : checked(run.cond.ImprovementType)) {
                if (run.table.out_flag[t][lc][k.flag] != 0) continue;
                const auto [value, measure] = value_and_measure(run.table, t, lc, k);
                EXPECT_NE(value, kNotComputed) << t << lc << " line " << line_of(k);
                EXPECT_GT(measure, 0) << t << lc << " line " << line_of(k) << " passed with "
                                      << value << " against " << measure;
            }
        }
    }
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

TEST(CheckMeasures, ACheckWithoutAMeasureIsNotComputedAndOut) {
    struct Case {
        const char* example;
        std::vector<std::pair<int, std::string>> edits;
        std::vector<CheckSlots> unmeasured;  // checks of every studied pair that lose their measure
        int cases;                           // the pairs concerned: 0 all, 1 wave, 2 seismic
        std::string notice;                  // part of the notice of each such check
    };
    const Case cases[] = {
        // The bearing safety factor: every ground reaction was judged OK against 0.000, no page.
        {"block_type", {{21, "0,0"}}, {kBearingCheck}, 0, "支持力の安全率 (0.000) が 0 以下"},
        // (Below 0 a factor lies outside its domain: the readers refuse the pair.)
        {"block_type",
         {{19, "0,1"}, {20, "0,1.1"}},
         {kSlidingCheck, kOverturningCheck},
         1,
         "必要安全率 (0.000) が 0 以下"},
        // (An allowable shear stress of 0 is also the sliding check's shear resistance, which it
        // then computes as none: that check is judged, not left without a measure.)
        {"block_type", {{23, "600,0"}}, {kToePressureCheck}, 2, "が 0 以下のため判定できません"},
        {"wall_type",
         {{19, "0,0"}, {20, "0,0"}, {21, "0,0"}, {22, "0,0"}, {23, "0,0"}, {24, "0,0"}},
         checked(1),
         0,
         "が 0 以下のため判定できません"},
        {"tangent_circle",
         {{19, "0,0"}, {20, "0,0"}, {21, "0,0"}, {25, "0,0"}},
         checked(2),
         0,
         "が 0 以下のため判定できません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " line " + std::to_string(c.edits[0].first));
        const ChainRun intact = run_with(c.example, {});
        const ChainRun run = run_with(c.example, c.edits);
        expect_no_unmeasured_pass(intact);
        expect_no_unmeasured_pass(run);
        int lost = 0;
        for (int t = 0; t < 4; ++t) {
            for (int lc = 0; lc < 4; ++lc) {
                if (!studied(run.cond, t, lc)) continue;
                for (const CheckSlots& k : checked(run.cond.ImprovementType)) {
                    const bool unmeasured = std::find(c.unmeasured.begin(), c.unmeasured.end(),
                                                      k) != c.unmeasured.end() &&
                                            (c.cases == 0 || (c.cases == 1) == (lc < 2));
                    if (unmeasured) {
                        ++lost;
                        EXPECT_EQ(run.table.out_flag[t][lc][k.flag], 1)
                            << t << lc << " line " << line_of(k);
                        const auto [value, measure] = value_and_measure(run.table, t, lc, k);
                        EXPECT_TRUE(value == kNotComputed || measure == kNotComputed)
                            << t << lc << " line " << line_of(k) << ": " << value << " / "
                            << measure;
                    } else {
                        // Every other check as in the intact run.
                        EXPECT_EQ(run.table.out_flag[t][lc][k.flag],
                                  intact.table.out_flag[t][lc][k.flag])
                            << t << lc << " line " << line_of(k);
                        EXPECT_EQ(value_and_measure(run.table, t, lc, k),
                                  value_and_measure(intact.table, t, lc, k))
                            << t << lc << " line " << line_of(k);
                    }
                }
            }
        }
        EXPECT_GT(lost, 0);
        EXPECT_EQ(count(run.boxes, c.notice), lost) << run.boxes;
    }
}

}  // namespace
}  // namespace kostra::example_chain
