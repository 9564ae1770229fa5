// Designs whose external checks cannot be computed, through the whole chain and laid out: a body
// the water lifts (ΣV ≤ 0) on sand and between long walls, a resultant outside the base, and
// checks without a measure (a bearing safety factor of 0, an allowable shear stress of 0). Every
// sliding, overturning, ground-reaction and bearing check that CAL_ANZ.DAT marks 計算不能 has its
// page: the loads it had, the reason with its figures, 計算不能 and ＯＵＴ; every formula line of
// such a page works out and keeps the operators of its symbols.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/judgement_table.h"
#include "common/text_file.h"
#include "viewer/form_library.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/hand_calculator.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using testing::has_line;
using testing::laid_out;
using testing::listed;
using testing::printed_lines;

bool is_marker(double v) {
    return v == kNotComputed;
}

// An upward other external force of 20,000 kN/m in the wave and the seismic group: every
// studied pair's vertical sum turns upward.
void lifted(design::DesignData& d) {
    for (int g = 0; g < 2; ++g) d.ExternalForces[g][0] = {"揚力", -20000.0, 0.0, 10.0, 0.0};
    d.PageOption1 = 1;
    d.PageOption2 = 1;
}

// Lines of the condition file replaced.
std::function<void(std::vector<std::string>&)> lines_set(
    std::vector<std::pair<int, std::string>> edits) {
    return [edits](std::vector<std::string>& lines) {
        for (const auto& [n, text] : edits) lines[n - 1] = text;
    };
}

struct Case {
    const char* what;
    const char* example;
    std::function<void(design::DesignData&)> design;           // or
    std::function<void(std::vector<std::string>&)> condition;  // the calculation pair's lines
    std::vector<std::string> reasons;  // each on some not-computed page of the run
};

void run_case(const fs::path& dir, const Case& c) {
    if (c.design) {
        testing::run_variant(dir, c.example, c.design);
        return;
    }
    example_chain::prepare_work_folder(dir, c.example);
    auto lines = *read_lines(dir / "VELQJKN.CAL");
    c.condition(lines);
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    ASSERT_TRUE(write_file(dir / "VELQJKN.CAL", bytes));
    example_chain::run_chain(dir);
}

TEST(ExternalNotComputed, EveryNotComputedCheckHasItsPage) {
    const Case cases[] = {
        {"block type lifted",
         "block_type",
         lifted,
         {},
         {"ΣV = −", " kN/m ≦ 0", "鉛直力が改良体を支持層に押し付けないため",
          "鉛直力の合計が 0 以下のため地盤反力を計算できません。",
          "地盤反力が求められていないため支持力を判定できません。", "（地盤反力の検討：ΣV = −"}},
        {"wall type lifted",
         "wall_type",
         lifted,
         {},
         {"ΣV = ΣVl + W2 = −", "（地盤反力の検討：ΣV"}},
        {"tangent circle lifted", "tangent_circle", lifted, {}, {"（地盤反力の検討：ΣV = −"}},
        {"resultant outside the base",
         "block_type",
         {},
         lines_set({{480, "98000,0,0,0,0,0,0,0"}}),
         {"x = ", "合力の作用位置が改良体の底面の外",
          "地盤反力が求められていないため支持力を判定できません。", "（地盤反力の検討：x = "}},
        {"no bearing safety factor",
         "block_type",
         {},
         lines_set({{21, "0,0"}}),
         {"支持力の安全率 (0.000) が 0 以下のため判定できません。"}},
        {"no allowable shear stress",
         "block_type",
         {},
         lines_set({{24, "0,0"}}),
         {"許容せん断応力度 (0.000) が 0 以下のため改良体のせん断抵抗 τa・B を求められません。"}},
        {"no sliding or overturning factor",
         "tangent_circle",
         {},
         lines_set({{19, "0,0"}, {20, "0,0"}}),
         {"必要安全率 (0.000) が 0 以下のため判定できません。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kostra::testing::TempFolder dir;
        run_case(dir.path(), c);
        if (HasFatalFailure()) return;

        JudgementTable j;
        std::string error;
        ASSERT_TRUE(parse_judgement_text(read_file(dir / "CAL_ANZ.DAT").value_or(""), j, error))
            << error;
        ConditionInput cond;
        kostra::testing::run_in(dir.path(), [&cond](WorkContext& ctx) {
            read_condition_files(ctx);
            cond = ctx.cond;
        });
        std::string pages_text;
        int pages = 0;
        for (int t = 0; t < 4; ++t) {
            for (int lc = 0; lc < 4; ++lc) {
                if (!studied(cond, t, lc)) continue;
                const auto& comp = j.computed[t][lc];
                const auto& req = j.required[t][lc];
                if (c.design) {
                    // Lifted: no pair's sliding, overturning, ground reaction or bearing is judged.
                    EXPECT_TRUE(is_marker(comp[kItemSliding])) << t << lc;
                    EXPECT_TRUE(is_marker(comp[kItemOverturning])) << t << lc;
                    EXPECT_TRUE(is_marker(comp[kItemGroundReaction])) << t << lc;
                    EXPECT_EQ(j.out_flag[t][lc][kFlagSliding], 1) << t << lc;
                    EXPECT_EQ(j.out_flag[t][lc][kFlagBearing], 1) << t << lc;
                }
                const bool clay_wall = cond.ImprovementType == 1 && cond.BearingKind != 0;
                // The pages behind the three outwork lines marked 計算不能.
                std::vector<std::string> kinds;
                if (is_marker(comp[kItemSliding])) kinds.push_back(clay_wall ? "3KAT" : "2KAT");
                if (is_marker(comp[kItemOverturning])) kinds.push_back("3TEN");
                if (is_marker(comp[kItemGroundReaction])) kinds.push_back("4HAN");
                if (is_marker(comp[kItemGroundReaction]) || is_marker(req[kRequiredBearing]))
                    kinds.push_back("5SIJ");
                // The internal checks built on the ground reaction cite its first cause with
                // the figure, as the bearing page does.
                std::vector<std::string> internal;
                if (is_marker(comp[kItemGroundReaction])) {
                    if (cond.ImprovementType == 2) {
                        internal = {"6ORK"};
                    } else {
                        internal = {"6TAN", "7SEN"};
                    }
                }
                const std::string pair = "DB" + std::to_string(t) + std::to_string(lc);
                for (const std::string& k : internal) {
                    SCOPED_TRACE(pair + k);
                    const auto bearing = printed_lines(laid_out(dir.path(), pair + "5SIJ.PDT"));
                    std::string cause;
                    for (const std::string& l : bearing) {
                        if (const auto at = l.find("（地盤反力の検討："); at != std::string::npos)
                            cause = l.substr(at);
                    }
                    ASSERT_NE(cause, "") << listed(bearing);
                    const auto l = printed_lines(laid_out(dir.path(), pair + k + ".PDT"));
                    EXPECT_TRUE(has_line(l, "計算不能")) << listed(l);
                    int count = 0;
                    for (const std::string& line : l)
                        count += line.find(cause) != std::string::npos;
                    // The wall type's shear page holds the long and the short walls.
                    EXPECT_GE(count, 1) << cause << "\n" << listed(l);
                    pages_text += listed(l);
                    for (const std::string& line : l) {
                        EXPECT_EQ(line.find(" - "), std::string::npos) << line;
                        EXPECT_EQ(line.find("(-"), std::string::npos) << line;
                    }
                }
                for (const std::string& k : kinds) {
                    const std::string pdt =
                        "DB" + std::to_string(t) + std::to_string(lc) + k + ".PDT";
                    SCOPED_TRACE(pdt);
                    ASSERT_TRUE(fs::exists(dir / pdt));
                    const auto laid = laid_out(dir.path(), pdt);
                    const auto l = printed_lines(laid);
                    // Nothing runs past the right margin.
                    for (const Page& p : laid) {
                        for (const PageText& run : testing::record(p).texts) {
                            const std::string s = testing::joined(run);
                            EXPECT_LE(run.x + cell_width(s) * run.cell, p.width() - 100.0 + 1e-6)
                                << s;
                        }
                    }
                    ++pages;
                    pages_text += listed(l);
                    EXPECT_TRUE(has_line(l, "(2) 計算できない理由")) << listed(l);
                    EXPECT_TRUE(has_line(l, "計算不能")) << listed(l);
                    EXPECT_TRUE(has_line(l, "ＯＵＴ")) << listed(l);
                    EXPECT_TRUE(has_line(l, "(1) 作用する荷重")) << listed(l);
                    int compared = 0, negatives = 0, checked = 0;
                    EXPECT_EQ(listed(testing::unmatched_operators(l, compared, negatives)), "");
                    EXPECT_EQ(listed(testing::unfollowed_chains(l, checked)), "");
                    EXPECT_FALSE(has_line(l, "9999"));
                    for (const char* artefact : {"+ -", "- -", "+ +", "+ (0.000)", "- (0.000)",
                                                 "(-0.000)", " - ", "(-", "ﾟ"})
                        EXPECT_FALSE(has_line(l, artefact)) << artefact << "\n" << listed(l);
                }
            }
        }
        EXPECT_GT(pages, 0);
        // Every field the pages send is placed once by the form.
        const FormLibrary library(testing::kInstalledForms);
        EXPECT_EQ(testing::joined_faults(testing::audit_fixed_forms(
                      dir.path(),
                      [](const std::string& n) { return n.find("99.PFM") != std::string::npos; },
                      library)),
                  "");
        for (const std::string& r : c.reasons)
            EXPECT_NE(pages_text.find(r), std::string::npos) << r << "\n" << pages_text;
        if (std::string(c.what) == "block type lifted") {
            testing::save_pages(laid_out(dir.path(), "DB002KAT.PDT"), "not_computed_sliding", 1);
            testing::save_pages(laid_out(dir.path(), "DB004HAN.PDT"), "not_computed_reaction", 1);
            testing::save_pages(laid_out(dir.path(), "DB005SIJ.PDT"), "not_computed_bearing", 1);
            testing::save_pages(laid_out(dir.path(), "DB006TAN.PDT"), "not_computed_toe", 1);
            testing::save_pages(laid_out(dir.path(), "DB007SEN.PDT"), "not_computed_shear", 1);
            testing::save_pages(laid_out(dir.path(), "DB003TEN.PDT"), "not_computed_overturning",
                                1);
        }
        if (std::string(c.what) == "tangent circle lifted") {
            testing::save_pages(laid_out(dir.path(), "DB006ORK.PDT"), "not_computed_stress", 1);
        }
        if (std::string(c.what) == "wall type lifted") {
            testing::save_pages(laid_out(dir.path(), "DB007SEN.PDT"), "not_computed_wall_shear", 2);
        }
    }
}

}  // namespace
}  // namespace kostra::viewer
