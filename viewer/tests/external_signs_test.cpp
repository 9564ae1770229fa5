// A negative figure after an operator on the check pages stands in brackets with the minus of
// the formulas, as each page's legend says ("負の値は (−…) と書く"): never "+ -592.724". The
// block-type example's H.W.L. wave-crest pages and wall-type pages (sliding, pull-out, shear),
// each with one figure of a formula line made negative in its print data, laid out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/hand_calculator.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

using testing::has_line;
using testing::laid_out;
using testing::listed;
using testing::printed_lines;

// The field line `number` after the form directive that names `form` replaced by `line`.
bool replace_field(std::string& bytes, const std::string& form, const std::string& number,
                   const std::string& line) {
    const auto at_form = bytes.find(form);
    if (at_form == std::string::npos) return false;
    const auto at = bytes.find("\r\n" + number + "  ", at_form);
    if (at == std::string::npos) return false;
    const auto end = bytes.find("\r\n", at + 2);
    bytes.replace(at + 2, end - at - 2, line);
    return true;
}

TEST(ExternalSigns, ANegativeFigureAfterAnOperatorIsBracketed) {
    struct Case {
        const char* example;
        const char* pdt;
        const char* form;
        const char* number;
        const char* line;   // the field line as OUTWORK writes a negative value
        const char* shown;  // part of the laid-out formula line
    };
    const Case cases[] = {
        // The resistance R of the sliding (a negative cohesion of a clay layer gives one).
        {"block_type", "DB002KAT.PDT", "JY_KAT01", "11", "11   -592.724", "+ (−592.724))"},
        {"wall_type", "DB023KAT.PDT", "JS_KAT02", "05", "05   -592.724", "+ (−592.724))"},
        {"wall_type", "DB003KAT.PDT", "JY_KAT02", "04", "04    -10.000", "((−10.000) +"},
        // The overturning moment Mo turned seaward, as the divisor of the factor.
        {"block_type", "DB003TEN.PDT", "JY_TEN01", "09", "09   -19108.482", "/ (−19108.482)"},
        // The moments in the point of the resultant.
        {"block_type", "DB004HAN.PDT", "JY_HAN02", "08", "08   -19108.482", "− (−19108.482)) /"},
        // The overburden added to the bearing capacity.
        {"block_type", "DB005SIJ.PDT", "JJ_SIJ01", "09", "09     -5.000", "+ (−5.000)"},
        // The internal checks: an active strength in tension at the foot of a pull-out slice,
        // the weight W of the long walls' shear band.
        {"wall_type", "DB008NUK.PDT", "JJ_NUK06", "33", "33   -5.000", "+ (−5.000)) / 2"},
        {"wall_type", "DB007SEN.PDT", "JJ_SEN12", "23", "23   -349.154", "− (−349.154) −"},
    };
    for (const char* example : {"block_type", "wall_type"}) {
        kostra::testing::TempFolder dir;
        testing::run_example(dir.path(), example);
        ASSERT_FALSE(HasFatalFailure()) << example;
        for (const Case& c : cases) {
            if (std::string(c.example) != example) continue;
            SCOPED_TRACE(std::string(c.pdt) + " " + c.number);
            const auto sound = read_file(dir / c.pdt);
            ASSERT_TRUE(sound);
            std::string bytes = *sound;
            ASSERT_TRUE(replace_field(bytes, c.form, c.number, c.line));
            ASSERT_TRUE(write_file(dir / c.pdt, bytes));
            const auto l = printed_lines(laid_out(dir.path(), c.pdt));
            EXPECT_TRUE(has_line(l, c.shown)) << listed(l);
            for (const char* artefact : {"+ -", "− -", "/ -", "( -", "(-"})
                EXPECT_FALSE(has_line(l, artefact)) << artefact << "\n" << listed(l);
            ASSERT_TRUE(write_file(dir / c.pdt, *sound));
        }
    }
}

// No page of the three examples, of any program, writes a sign right after an operator.
TEST(ExternalSigns, NoPageOfTheExamplesWritesASignAfterAnOperator) {
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        kostra::testing::TempFolder dir;
        testing::run_example(dir.path(), example);
        ASSERT_FALSE(HasFatalFailure()) << example;
        const auto names = list_print_data(dir.path());
        ASSERT_TRUE(names);
        for (const std::string& n : *names) {
            for (const std::string& s : printed_lines(laid_out(dir.path(), n))) {
                for (const char* artefact : {"+ -", "− -", "- -", "+ +", "+-"})
                    EXPECT_EQ(s.find(artefact), std::string::npos)
                        << example << " " << n << ": " << s;
            }
        }
    }
}

}  // namespace
}  // namespace kostra::viewer
