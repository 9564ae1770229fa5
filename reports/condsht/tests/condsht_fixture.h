#pragma once
// Support for the CONDSHT tests: a run context over a fresh work folder with the fixed clock, and
// the files it holds read back as UTF-8 lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "reports/condsht/condsht.h"
#include "workcommon/testing/test_support.h"

namespace kostra::condsht_test {

// The lines of a CP932 text, in UTF-8.
inline std::vector<std::string> utf8_lines(const std::string& cp932) {
    std::vector<std::string> out;
    for (const std::string& l : split_lines(cp932)) out.push_back(cp932_to_utf8(l));
    return out;
}

// A work folder with a run context in it.
struct Folder {
    testing::TempFolder dir;
    FixedClock clock{testing::test_time()};
    std::ostringstream boxes, console;
    std::istringstream answers;
    Ui ui{boxes, answers, console, false};
    WorkContext ctx{dir.path(), clock, ui};

    std::string raw(const std::string& name) const {
        return read_file(dir / name).value_or(std::string());
    }
    std::vector<std::string> lines(const std::string& name) const { return utf8_lines(raw(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
};

}  // namespace kostra::condsht_test
