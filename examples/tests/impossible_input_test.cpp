// Why the run refuses a sandy backfill layer without friction: on level ground at rest the
// Coulomb failure angle divides by sin(φ - β - θ) = 0. Through the real programs, LOADWORK asks
// its own question about the root and then stops on the division, for every design whose
// backfill is sandy; the front end's check names the value before anything runs.
#include <functional>

#include "chain_support.h"
#include "examples/example_designs.h"
#include "frontend/pages/edit/run_checks.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;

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
    const std::string stop =
        "BOX ok error: (ERROR)-砂質土主働崩壊角の計算で分母が 0 になりました.\\n\\n"
        "入力値を確認して下さい.\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        auto d = std::make_unique<design::DesignData>();
        for (const auto& e : examples::example_designs()) {
            if (e.name != c.design) continue;
            design::ResetDesignData(*d);
            e.build(*d, kSource / "data");
        }
        ASSERT_EQ(d->SoilRows[c.side][0].Kind, 0) << "a sandy layer";
        d->SoilRows[c.side][0].FrictionAngle = 0;
        EXPECT_EQ(pages::FindImpossibleInput(*d), std::vector<std::string>{c.line});

        testing::TempFolder dir;
        ASSERT_TRUE(design::WriteDesignFiles(*d, (dir / "P").string(), 0).ok());
        fs::copy_file(dir / "P.KQD", dir / "VELQJKN.CAL");
        fs::copy_file(dir / "P.KVD", dir / "VELQBLK.CAL");
        fs::copy_file(kSource / "data" / "VUZ_DAT.CST", dir / "VUZ_DAT.CST");
        fs::copy_file(kSource / "data" / "sj_keisu", dir / "sj_keisu");
        ASSERT_EQ(testing::run_in(dir.path(), segwork_main_work).exit_code, 0);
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

}  // namespace
}  // namespace kostra::example_chain
