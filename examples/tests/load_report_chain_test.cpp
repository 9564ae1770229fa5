// The load report of each example, written in the chain after LOADWORK: one print file and one
// earth-pressure diagram per studied pair, every generated table form it names present and as
// long as its size line says, no infinite or undefined number anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "examples/tests/chain_support.h"

namespace kostra {
namespace {

namespace fs = std::filesystem;
using namespace example_chain;

// Table forms that the load report generates (the others it names are fixed forms).
bool generated_form(const std::string& name) {
    for (const char* prefix :
         {"SD_SUI_", "SD_EN_", "JD_SUI_", "HAATU_", "YOUAT_", "DOUSI_", "SONOTA"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

class LoadReportOfExample : public ::testing::TestWithParam<std::string> {};

TEST_P(LoadReportOfExample, OneReportPerStudiedPairWithCompleteForms) {
    testing::TempFolder dir;
    prepare_work_folder(dir.path(), GetParam());
    run_chain(dir.path());
    if (HasFatalFailure()) return;

    const testing::WorkInputs in = testing::read_work_inputs(dir.path());
    int reports = 0;
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            const fs::path pdt = dir / format("DB%d%d1DAT.PDT", t, c);
            const std::string drawing = format("DOATU_%d%d.PZK", t, c);
            ASSERT_EQ(fs::exists(pdt), studied(in.cond, t, c)) << pdt;
            EXPECT_EQ(fs::exists(dir / drawing), studied(in.cond, t, c)) << drawing;
            if (!studied(in.cond, t, c)) continue;
            ++reports;
            int forms = 0;
            for (const std::string& line : read_lines(pdt).value_or(std::vector<std::string>{})) {
                if (line == "$1                  " + drawing) ++forms;
                if (line.rfind("$0  ", 0) != 0 || !generated_form(line.substr(4))) continue;
                ++forms;
                const auto form = read_lines(dir / line.substr(4));
                ASSERT_TRUE(form.has_value()) << line;
                ASSERT_GE(form->size(), 3u) << line;
                EXPECT_EQ((*form)[0], line.substr(4));
                EXPECT_EQ((*form)[1].substr(0, (*form)[1].find(',')),
                          std::to_string((form->size() - 3) / 3))
                    << line;
                EXPECT_EQ((form->size() - 3) % 3, 0u) << line;
            }
            EXPECT_GE(forms, 4) << pdt;  // the diagram and three earth-pressure tables at least
        }
    }
    EXPECT_GT(reports, 0);
    for (const auto& e : fs::directory_iterator(dir.path())) {
        const std::string ext = e.path().extension().string();
        if (ext != ".PDT" && ext != ".PFM" && ext != ".PZK") continue;
        const std::string text = file_bytes(e.path());
        for (const char* word : {"nan", "inf", "NAN", "INF"})
            EXPECT_EQ(text.find(word), std::string::npos) << e.path().filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, LoadReportOfExample,
                         ::testing::Values("block_type", "wall_type", "tangent_circle"));

}  // namespace
}  // namespace kostra
