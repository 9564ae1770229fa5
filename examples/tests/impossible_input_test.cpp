// Why the run refuses a sandy backfill layer without friction and a vertical seabed: LOADWORK
// would divide by zero (sin(φ - β - θ) of the failure wedge, cos β of the earth-pressure
// coefficients) for every design whose backfill is sandy. The front end's check names the value
// before anything runs, and the console programs' readers refuse the same pair by the same rule,
// naming the line, before any program computes.
#include <functional>

#include "chain_support.h"
#include "frontend/pages/edit/run_checks.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;

std::string refusal(int line, const std::string& reason) {
    return "BOX ok error: 条件設定ファイル (VELQJKN.CAL) の " + std::to_string(line) +
           " 行目が正しくありません。\\n" + reason + "。\n";
}

// SEGWORK, the first program that computes, and LOADWORK, which would divide, both stop on
// reading, with the pair unchanged.
void expect_refused(const testing::TempFolder& dir, const std::string& box) {
    const std::string pair = *read_file(dir / "VELQJKN.CAL");
    for (auto* work : {segwork_main_work, loadwork_main_work}) {
        const auto r = testing::run_in(dir.path(), work, "y\ny\ny\ny\n");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes, box);
    }
    EXPECT_EQ(*read_file(dir / "VELQJKN.CAL"), pair);
    EXPECT_FALSE(fs::exists(dir / "CAL_ANS.DAT"));
}

TEST(ImpossibleInput, ASandyBackfillLayerWithoutFrictionIsRefused) {
    struct Case {
        const char* design;
        int side;
        std::string line;
        int file_line;  // φ of row 1 of the side
        std::string reason;
    };
    const Case cases[] = {
        {"block_type", 0, "土圧作用 背面土層: 土質 内部摩擦角 （度） 港外 層 1 0.00", 128,
         "土圧作用: 背面土層 港外 層 1 内部摩擦角 (0) は 0 より大きく 90 未満 (度) でなければなりま"
         "せん"},
        {"tangent_circle", 1, "土圧作用 背面土層: 土質 内部摩擦角 （度） 港内 層 1 0.00", 248,
         "土圧作用: 背面土層 港内 層 1 内部摩擦角 (0) は 0 より大きく 90 未満 (度) でなければなりま"
         "せん"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        auto d = build_example(c.design);
        ASSERT_EQ(d->SoilRows[c.side][0].Kind, 0) << "a sandy layer";
        d->SoilRows[c.side][0].FrictionAngle = 0;
        EXPECT_EQ(pages::FindImpossibleInput(*d), std::vector<std::string>{c.line});
        testing::TempFolder dir;
        prepare_design_folder(*d, dir.path());
        if (HasFatalFailure()) return;
        expect_refused(dir, refusal(c.file_line, c.reason));
    }
}

// A seabed slope of 90°: every earth-pressure coefficient divides by cos(ψ - β) = 0.
TEST(ImpossibleInput, AVerticalSeabedIsRefused) {
    struct Case {
        const char* design;
        std::array<double, 2> slopes;  // harbour side, sea side
        std::string line;
        int file_line;
        std::string reason;
    };
    const Case cases[] = {
        {"block_type",
         {90, 0},
         "海底面: 傾斜角（度） 港内側傾斜角 90.0",
         76,
         "海底面: 港内側傾斜角 (90) は -90 より大きく 90 未満 (度) でなければなりません"},
        {"tangent_circle",
         {0, -90},
         "海底面: 傾斜角（度） 港外側傾斜角 -90.0",
         77,
         "海底面: 港外側傾斜角 (-90) は -90 より大きく 90 未満 (度) でなければなりません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        auto d = build_example(c.design);
        d->SeabedSlope = c.slopes;
        EXPECT_EQ(pages::FindImpossibleInput(*d), std::vector<std::string>{c.line});
        testing::TempFolder dir;
        prepare_design_folder(*d, dir.path());
        if (HasFatalFailure()) return;
        expect_refused(dir, refusal(c.file_line, c.reason));
    }
}

}  // namespace
}  // namespace kostra::example_chain
