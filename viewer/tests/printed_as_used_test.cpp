// Every line as the check uses it. The block type under the |e| rule with 1800 kN/m on its top
// near the heel: the resultant stands beyond the middle towards the heel but within B/6 of it,
// the trapezoid in |e|; bearing-capacity factors of four decimals; negative results printed with
// the page's own minus sign.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/hand_calculator.h"
#include "viewer/tests/viewer_fixture.h"

namespace kostra::viewer {
namespace {

using testing::has_line;
using testing::laid_out;
using testing::listed;
using testing::printed_lines;

// The figure after `label` on the first line that holds it; NAN when none. "−" reads as minus.
double figure_after(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& l : lines) {
        const auto at = l.find(label);
        if (at == std::string::npos) continue;
        std::string rest = l.substr(at + label.size());
        if (rest.starts_with("−")) rest = "-" + rest.substr(std::string("−").size());
        return std::strtod(rest.c_str(), nullptr);
    }
    return NAN;
}

// Lines where an ASCII "-" stands as the sign of a figure.
std::vector<std::string> ascii_minus_lines(const std::vector<std::string>& lines) {
    static const std::regex sign(R"((^|[\s(=,<>])-\.?[0-9])");
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (std::regex_search(l, sign)) out.push_back(l);
    }
    return out;
}

class PrintedAsUsed : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new kostra::testing::TempFolder;
        testing::run_variant(dir_->path(), "block_type", [](design::DesignData& d) {
            d.NegEccentricRule = 1;
            d.ExternalForces[0][0] = {"上載荷重", 1800.0, 0.0, 0.5, -10.0};
            d.PageOption1 = 1;  // the wave cases' one other force
            d.PhiFormula = 5;   // the factors as entered
            d.BearingNr = 44.1234;
            d.BearingNq = 40.5678;
        });
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static std::vector<std::string> page(const std::string& pdt, const std::string& stem) {
        const auto pages = laid_out(dir_->path(), pdt);
        testing::save_pages(pages, stem, 2);
        return printed_lines(pages);
    }
    static kostra::testing::TempFolder* dir_;
};

kostra::testing::TempFolder* PrintedAsUsed::dir_ = nullptr;

// e = B / 2 − x is negative and printed so; |e| = −e is what the trapezoid takes, and its
// condition and formulas say |e|; the legend beside the rule gives e = 0 for the uniform case.
TEST_F(PrintedAsUsed, GroundReactionWithQ1OnTheHeelGivesEWithItsSignAndWorksInAbsE) {
    const auto lines = page("DB004HAN.PDT", "printed_as_used_reaction");
    double B = NAN, x = NAN;
    for (const std::string& l : lines) {
        static const std::regex e_line(R"(e = B / 2 − x = ([0-9.]+) / 2 − ([0-9.]+) = (\S+) m)");
        std::smatch m;
        if (!std::regex_search(l, m, e_line)) continue;
        B = std::stod(m[1]);
        x = std::stod(m[2]);
        // By hand: B / 2 − x, negative, with the page's minus sign.
        EXPECT_EQ(m[3].str(), "−" + testing::fixed3(x - B / 2)) << l;
        break;
    }
    ASSERT_FALSE(std::isnan(B)) << listed(lines);
    const double abs_e = x - B / 2;
    ASSERT_GT(abs_e, 0.0);
    ASSERT_LE(abs_e, B / 6) << "the trapezoid";
    const std::string e3 = testing::fixed3(abs_e), B3 = testing::fixed3(B);
    for (const std::string& want : std::vector<std::string>{
             "e < 0：|e| = " + e3 + " m（偏心量は絶対値 |e| とする）",
             "0 < |e| ≦ B / 6 = " + B3 +
                 " / 6 = " + testing::fixed3(std::round(B / 6 * 1000) / 1000) + " m",
             "q1 = ΣV / B・(1 + 6|e| / B) = ",
             "(1 + 6 × " + e3 + " / " + B3 + ")",
             "q2 = ΣV / B・(1 − 6|e| / B) = ",
             "(1 − 6 × " + e3 + " / " + B3 + ")",
             "    e = 0           等分布",
             "    0 < |e| ≦ B/6  台形分布       q1 = ΣV / B・(1 + 6|e| / B)",
             "    B/6 < |e|       三角形分布     q1 = 2ΣV / (3x)",
         }) {
        EXPECT_TRUE(has_line(lines, want)) << want << "\n" << listed(lines);
    }
    // No condition or formula in e where |e| is used.
    for (const char* never : {"e ≦ 0", "0 < e ≦", "6e / B"}) {
        EXPECT_FALSE(has_line(lines, never)) << never << "\n" << listed(lines);
    }
    // The trapezoid's lines reproduce from their printed figures.
    int checked = 0;
    EXPECT_EQ(listed(testing::unfollowed_chains(lines, checked)), "");
    EXPECT_GE(checked, 3);
    EXPECT_EQ(listed(ascii_minus_lines(lines)), "");
}

// Nr and Nq as entered, to four decimals, on the check list and the bearing page, where the
// capacity reproduces from the printed operands to the thousandth.
TEST_F(PrintedAsUsed, BearingFactorsOfFourDecimalsArePrintedAsUsed) {
    const auto check_list = page("DB0000CK.PDT", "printed_as_used_check_list");
    EXPECT_TRUE(has_line(check_list, "Ｎｒ：           44.1234")) << listed(check_list);
    EXPECT_TRUE(has_line(check_list, "Ｎｑ：           40.5678")) << listed(check_list);
    const auto lines = page("DB005SIJ.PDT", "printed_as_used_bearing");
    static const std::regex qa(
        R"(= \(([0-9.]+) × ([0-9.]+) × ([0-9.]+) × ([0-9.]+) \+ ([0-9.]+) × ([0-9.]+)\) / ([0-9.]+) \+ ([0-9.]+))");
    int found = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_search(lines[i], m, qa)) continue;
        ++found;
        EXPECT_EQ(m[4].str(), "44.1234") << lines[i];
        EXPECT_EQ(m[6].str(), "40.5678") << lines[i];
        auto v = [&](int k) { return std::stod(m[k]); };
        const double by_hand = (v(1) * v(2) * v(3) * v(4) + v(5) * v(6)) / v(7) + v(8);
        const double printed = figure_after({lines[i + 1]}, "= ");
        EXPECT_NEAR(printed, by_hand, 0.0005) << lines[i] << "\n" << lines[i + 1];
    }
    EXPECT_GE(found, 1) << listed(lines);
}

// Negative results print with "−" as the page's "(−…)" terms do: e on the ground-reaction page
// (the toe band's negative τ of the shear page is followed in the heel-side test); no page of the
// run prints "-" before a figure.
TEST_F(PrintedAsUsed, NegativeResultsCarryThePagesMinusSign) {
    const auto reaction = printed_lines(laid_out(dir_->path(), "DB004HAN.PDT"));
    EXPECT_TRUE(has_line(reaction, " = −1.999 m")) << listed(reaction);
    for (const char* pdt : {"DB004HAN.PDT", "DB007SEN.PDT", "DB002KAT.PDT", "DB003KAT.PDT",
                            "DB005SIJ.PDT", "DBMCALAS.PDT", "DB0000CK.PDT", "DB001DAT.PDT"}) {
        SCOPED_TRACE(pdt);
        EXPECT_EQ(listed(ascii_minus_lines(printed_lines(laid_out(dir_->path(), pdt)))), "");
    }
}

}  // namespace
}  // namespace kostra::viewer
