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
#include "workcommon/test_support.h"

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

}  // namespace kostra::testing
