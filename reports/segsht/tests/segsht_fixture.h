#pragma once
// SEGSHT run in-process over a small design: an improved layer of type 7 from X 0 to 10, level
// -10 to -5, and tide levels at 0. The drawings then map X 0 to 10 and Y -10 to 0 at
// 2600 / 10 = 260 units per metre: plot x = 3600 - trunc((Y + 10) x 260), plot y = 4195 -
// trunc(X x 260) (origin y = 6100 - (5700 - 2600 - 710) / 2 - 710 = 4195).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/common/tests/figure_fixture.h"
#include "reports/segsht/segsht.h"
#include "workcommon/testing/test_support.h"

namespace kostra::segsht_testing {

using figure_testing::file_lines;
using figure_testing::has_line;

struct SegDesign : figure_testing::Design {
    SegDesign() {
        InputBlock& layer = rectangle(0, 0, -10, 10, 5, 7);
        layer.WetUnitWeight = layer.SaturatedUnitWeight = 18;
    }
    // The square X 2 to 6, Y -4 to 0 of type 0 in slot 1, wet 18 and saturated 20.
    InputBlock& square(int slot = 1, double x0 = 2) {
        InputBlock& b = polygon(slot, x0, -4, {{0, 0}, {0, 4}, {4, 4}, {4, 0}});
        b.WetUnitWeight = 18;
        return b;
    }
    // Studies one pair (its tide level and its load case) with its check point and stored
    // dispersion angle.
    void study(int t, int c, double x0, double y0, double stored_angle = 0) {
        cond.TideSkip[t] = 0;
        cond.CaseSkip[t][c] = 0;
        auto& r = cond.BodyReactions[t][c];
        r[0] = x0;
        r[1] = y0;
        r[3] = stored_angle;
    }
};

struct SegRun : figure_testing::ProgramRun {
    explicit SegRun(const figure_testing::Design& d) : ProgramRun(d, segsht_main_work) {}
};

}  // namespace kostra::segsht_testing
