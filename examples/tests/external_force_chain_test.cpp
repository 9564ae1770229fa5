// A named external force typed in the last row of the seismic table reaches the load
// integration: the count of forces in use covers the rows up to it.
#include <gtest/gtest.h>

#include <memory>

#include "examples/example_designs.h"
#include "examples/tests/chain_support.h"
#include "frontend/data/condition_file.h"
#include "frontend/pages/edit/external_forces_rules.h"

namespace kostra {
namespace {

using namespace example_chain;

// Value 12 of the pair's CaseForces (other forces, horizontal) after SEGWORK and LOADWORK of the
// block-type example, with the store's count or with a count set by hand.
std::array<double, 2> other_horizontal(int seismic_count) {
    auto d = std::make_unique<design::DesignData>();
    design::ResetDesignData(*d);
    const auto& block = examples::example_designs()[0];
    EXPECT_EQ(block.name, "block_type");
    block.build(*d, kSource / "data");

    // Only a horizontal force of 50 kN/m in seismic row 3, as typed on the page, acting on the
    // caisson at (11, 0).
    pages::ExternalForcesValues v;
    pages::FillExternalForcesTab(*d, v);
    v.force_texts[27] = "50";
    v.force_texts[28] = "11";
    v.force_texts[29] = "0";
    pages::StoreExternalForcesTab(v, *d);
    if (seismic_count >= 0) d->PageOption2 = static_cast<design::Int>(seismic_count);

    testing::TempFolder dir;
    prepare_work_folder(dir.path(), "block_type");
    EXPECT_TRUE(write_file(dir.path() / "VELQJKN.CAL", design::ConditionFile::write(*d)));
    for (MainWork work : {segwork_main_work, loadwork_main_work}) {
        const auto r = testing::run_in(dir.path(), work);
        EXPECT_EQ(r.exit_code, 0) << r.boxes << r.console;
    }
    ResultFile r;
    EXPECT_EQ(read_result_file(dir.path() / "CAL_ANS.DAT", ResultStage::kLoadwork, r),
              ResultReadStatus::kOk);
    return {r.CaseForces[0][2][12], r.CaseForces[0][3][12]};
}

// The store counts three seismic rows, so LOADWORK applies rows 1 to 3: the horizontal force
// as typed for load case 2, whose moments are taken about the sea-side toe, and reversed for
// load case 3, taken about the harbour-side toe: +50 and -50. A count of 1 (the rows in use)
// applies only the empty row 1: 0 in both.
TEST(ExternalForceChain, ForceInTheLastRowReachesTheLoads) {
    EXPECT_EQ(other_horizontal(-1), (std::array<double, 2>{50.0, -50.0}));
    EXPECT_EQ(other_horizontal(1), (std::array<double, 2>{0.0, 0.0}));
}

}  // namespace
}  // namespace kostra
