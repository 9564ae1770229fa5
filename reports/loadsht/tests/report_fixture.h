#pragma once
// A load report in a private work folder, with the case data set by the test and the print
// data, table forms and drawings read back as lines.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "reports/loadsht/loadsht.h"
#include "workcommon/testing/test_support.h"

namespace kostra::testing {

struct ReportFixture {
    TempFolder dir;
    FixedClock clock{test_time()};
    std::ostringstream boxes, console;
    std::istringstream answers;
    Ui ui{boxes, answers, console, false};
    WorkContext ctx{dir.path(), clock, ui};
    LoadReport r{ctx};

    ReportFixture() {
        ctx.cond.WaterUnitWeight = 10.0;
        ctx.cond.TideLevelValue = {100.0, 0.0, 0.0, 0.0};
        ctx.custom.WallFrictionAngle = 15.0;
    }
    std::vector<std::string> lines(const std::string& name) const {
        return read_lines(dir / name).value_or(std::vector<std::string>{});
    }
};

// The lines of a print data text (CR LF dropped).
inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// The field values of each placement of a form ("$0  form" or "$1  form"), in order.
using FieldGroup = std::map<int, std::string>;
inline std::vector<FieldGroup> field_groups(const std::string& pdt, const std::string& form) {
    std::vector<FieldGroup> groups;
    bool in_form = false;
    for (const std::string& l : split_lines(pdt)) {
        if (l.rfind("$", 0) == 0) {
            const std::string placed = l.size() > 4 ? l.substr(4, l.find(' ', 4) - 4) : "";
            in_form = (l[1] == '0' || l[1] == '1') && placed == form;
            if (in_form) groups.emplace_back();
            continue;
        }
        if (in_form && l.size() >= 4 && l[2] == ' ' && l[3] == ' ') {
            groups.back()[std::stoi(l.substr(0, 2))] = l.substr(4);
        }
    }
    return groups;
}

// How often a line occurs.
inline int count_lines(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (const auto& l : lines)
        if (l == line) ++n;
    return n;
}

// Two layers a side (rows 0 and 1, row 2 the lowest boundary): levels -10, -15, -20, the second
// layer clayey and inside the band 10 m below the seabed; every other value distinct.
inline CaseWorkData distinct_case() {
    CaseWorkData d;
    d.active_seabed_row = 0;
    d.passive_seabed_row = 0;
    d.active_row_count = 3;
    d.passive_row_count = 3;
    double v = 1.25;
    auto next = [&v] { return v += 1.0; };
    auto pair = [&](Pair& p) {
        p[0] = next();
        p[1] = next();
    };
    for (int i = 0; i < 3; ++i) {
        ActiveLayerWork& a = d.active_work[i];
        for (double* x :
             {&a.unit_weight_sub, &a.unit_weight_sat, &a.friction_angle, &a.overburden_air_above,
              &a.overburden_sat_above, &a.seabed_overburden_sat, &a.overburden_sub_above,
              &a.seabed_overburden_sub})
            *x = next();
        for (Pair* p : {&a.failure_angles, &a.seabed_seismic_angle, &a.overburden,
                        &a.zone_overburden, &a.water_depth, &a.seismic_coef, &a.seabed_seismic_coef,
                        &a.cohesion, &a.zone_cohesion, &a.surcharge})
            pair(*p);
        PassiveLayerWork& p = d.passive_work[i];
        for (double* x :
             {&p.unit_weight_sub, &p.unit_weight_sat, &p.friction_angle, &p.overburden_air_above,
              &p.overburden_sat_above, &p.overburden_sub_above})
            *x = next();
        for (Pair* q : {&p.seismic_angle, &p.overburden, &p.water_depth, &p.seismic_coef,
                        &p.surcharge, &p.cohesion})
            pair(*q);
        ActiveStrengthRow& s = d.active_strength[i];
        for (Pair* q : {&s.ka_horizontal, &s.ka_vertical, &s.clay_formula_1, &s.clay_formula_2,
                        &s.strength_horizontal, &s.strength_vertical})
            pair(*q);
        s.seabed_formula_1 = next();
        s.seabed_formula_2 = next();
        pair(d.passive_strength[i].kp);
        pair(d.passive_strength[i].strength);
        const double top = -10.0 - 5.0 * i;
        a.top_level = p.top_level = top;
        a.thickness = p.thickness = 5.0;
    }
    d.active_work[1].friction_angle = 0.0;
    d.passive_work[1].friction_angle = 0.0;
    return d;
}

}  // namespace kostra::testing
