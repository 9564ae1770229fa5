// Zero and emptied boxes in the conditions of a real design, then the calculation: every
// program ends, or stops after its message, and no file holds an infinite or undefined number.
#include <QDir>

#include "examples/tests/bad_numbers.h"
#include "examples/tests/chain_support.h"
#include "pages_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::pages::testing {
namespace {

namespace fs = std::filesystem;

class ConditionsRun : public PagesTest {};

TEST_F(ConditionsRun, ZeroAndEmptyBoxesInBothTabsRunThroughTheChain) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start_window();
    files.expect(kqd);
    window->action(QStringLiteral("open"))->trigger();
    ConditionsPage& p = page0();

    // Every box of the basic tab, alternately 0 and emptied (read as 0; letters are refused);
    // one case studied.
    int n = 0;
    for (int i : {26, 1, 2, 3, 4, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) {
        type(p.basicBox(i), n++ % 2 ? QString() : QStringLiteral("0"));
    }
    for (int i = 0; i < 16; ++i) {
        if (p.caseCheck(i)->isChecked() != (i == 0)) click(p.caseCheck(i));
    }
    choose_tab(p, 1);
    click(p.seismicOption(1));
    for (int i : {0, 1, 2, 6, 7, 8, 5}) {
        type(p.seismicBox(i), n++ % 2 ? QString() : QStringLiteral("0"));
    }
    QDir().mkpath(root.filePath(QStringLiteral("zero")));
    files.expect(root.filePath(QStringLiteral("zero/zero")));
    window->action(QStringLiteral("add_save"))->trigger();
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(window->design().SafetyFactor[0][0], 0.0);
    EXPECT_EQ(window->design().WaterUnitWeight, 0.0);
    EXPECT_EQ(window->design().ImprovementRatio, 0.0);

    kostra::testing::TempFolder run;
    const fs::path saved = root.filePath(QStringLiteral("zero")).toStdString();
    fs::copy_file(saved / "zero.KQD", run / "VELQJKN.CAL");
    fs::copy_file(saved / "zero.KVD", run / "VELQBLK.CAL");
    fs::copy_file(example_chain::kSource / "data" / "VUZ_DAT.CST", run / "VUZ_DAT.CST");
    fs::copy_file(example_chain::kSource / "data" / "sj_keisu", run / "sj_keisu");
    const std::pair<const char*, MainWork> programs[] = {{"SEGWORK", segwork_main_work},
                                                         {"LOADWORK", loadwork_main_work},
                                                         {"OUTWORK", outwork_main_work},
                                                         {"INWORK", inwork_main_work}};
    for (const auto& [name, main_work] : programs) {
        const auto r = kostra::testing::run_in(run.path(), main_work);
        EXPECT_EQ(file_with_bad_number(run.path()), "") << "after " << name;
        if (r.exit_code == 0) continue;
        EXPECT_EQ(r.exit_code, 1) << name;
        EXPECT_NE(r.boxes, "") << name << " stopped without a message";
        break;  // the run stops at the first program that stops
    }
}

}  // namespace
}  // namespace kostra::pages::testing
