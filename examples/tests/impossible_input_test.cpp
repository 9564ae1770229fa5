// Why the run refuses a sandy backfill layer without friction and a vertical seabed: through the
// real programs LOADWORK stops on a division by zero for every design whose backfill is sandy;
// the front end's check names the value before anything runs.
#include <functional>

#include "chain_support.h"
#include "examples/example_designs.h"
#include "frontend/pages/edit/run_checks.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<design::DesignData> example(const std::string& name) {
    auto d = std::make_unique<design::DesignData>();
    for (const auto& e : examples::example_designs()) {
        if (e.name != name) continue;
        design::ResetDesignData(*d);
        e.build(*d, kSource / "data");
    }
    return d;
}

// The work folder of a design after SEGWORK, ready for LOADWORK.
void prepare(const design::DesignData& d, const testing::TempFolder& dir) {
    auto copy = std::make_unique<design::DesignData>(d);
    ASSERT_TRUE(design::WriteDesignFiles(*copy, (dir / "P").string(), 0).ok());
    fs::copy_file(dir / "P.KQD", dir / "VELQJKN.CAL");
    fs::copy_file(dir / "P.KVD", dir / "VELQBLK.CAL");
    fs::copy_file(kSource / "data" / "VUZ_DAT.CST", dir / "VUZ_DAT.CST");
    fs::copy_file(kSource / "data" / "sj_keisu", dir / "sj_keisu");
    ASSERT_EQ(testing::run_in(dir.path(), segwork_main_work).exit_code, 0);
}

std::string division_stop(const char* what) {
    return std::string("BOX ok error: (ERROR)-") + what +
           "の計算で分母が 0 になりました.\\n\\n入力値を確認して下さい.\n";
}

TEST(ImpossibleInput, ASandyBackfillLayerWithoutFrictionStopsLoadworkAndIsRefused) {
    struct Case {
        const char* design;
        int side;
        std::string line;
    };
    const Case cases[] = {
        {"block_type", 0, "土圧作用: 背面土層 港外 層 1 内部摩擦角 0.00"},
        {"tangent_circle", 1, "土圧作用: 背面土層 港内 層 1 内部摩擦角 0.00"},
    };
    const std::string question =
        "BOX yesno waring: 砂質土主働崩壊角計算式の√内が負の値になりました．\\n\\n"
        "        主働崩壊角を0.0として計算を続行しますか？\n";
    const std::string stop = division_stop("砂質土主働崩壊角");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        auto d = example(c.design);
        ASSERT_EQ(d->SoilRows[c.side][0].Kind, 0) << "a sandy layer";
        d->SoilRows[c.side][0].FrictionAngle = 0;
        EXPECT_EQ(pages::FindImpossibleInput(*d), std::vector<std::string>{c.line});

        testing::TempFolder dir;
        prepare(*d, dir);
        if (HasFatalFailure()) return;
        // No: stops at the question. Yes: the seismic case goes on, the case at rest divides by 0.
        const auto no = testing::run_in(dir.path(), loadwork_main_work, "n\n");
        EXPECT_EQ(no.exit_code, 1);
        EXPECT_EQ(no.boxes, question);
        const auto yes = testing::run_in(dir.path(), loadwork_main_work, "y\ny\ny\ny\n");
        EXPECT_EQ(yes.exit_code, 1);
        EXPECT_NE(yes.boxes.find(question), std::string::npos) << yes.boxes;
        EXPECT_TRUE(yes.boxes.ends_with(stop)) << yes.boxes;
    }
}

// A seabed slope of 90°: every earth-pressure coefficient divides by cos(ψ - β) = 0.
TEST(ImpossibleInput, AVerticalSeabedStopsLoadworkAndIsRefused) {
    struct Case {
        const char* design;
        std::array<double, 2> slopes;  // harbour side, sea side
        std::string line;
        const char* stop;
    };
    const Case cases[] = {
        {"block_type", {90, 0}, "海底面: 港内側傾斜角 90.0", "受働土圧係数"},
        {"tangent_circle", {0, -90}, "海底面: 港外側傾斜角 -90.0", "主働土圧係数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        auto d = example(c.design);
        d->SeabedSlope = c.slopes;
        EXPECT_EQ(pages::FindImpossibleInput(*d), std::vector<std::string>{c.line});
        testing::TempFolder dir;
        prepare(*d, dir);
        if (HasFatalFailure()) return;
        const auto r = testing::run_in(dir.path(), loadwork_main_work, "y\ny\ny\ny\n");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(r.boxes.ends_with(division_stop(c.stop))) << r.boxes;
    }
}

}  // namespace
}  // namespace kostra::example_chain
