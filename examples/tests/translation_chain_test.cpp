// A design moved along the section gives the same figures: every check of the chain depends on
// where the blocks, the points and the loads stand against each other, not on where the section
// lies in the coordinate domain.
#include "chain_support.h"
#include "common/judgement_table.h"

namespace kostra::example_chain {
namespace {

namespace slot = design::WaveForceSlot;

// Every x of the design moved by dx: the blocks and the improved body's frame, the acting points
// of the earth pressures, the dimension points, the check points, the uplift's and the vertical
// wave component's positions and the external forces.
void move_along(design::DesignData& d, double dx) {
    for (auto& b : d.Blocks) {
        for (design::SectionHead* h : std::initializer_list<design::SectionHead*>{
                 &b.Body, &b.Outline, &b.Corner, &b.PointList, &b.Group}) {
            h->OriginX += dx;
            h->LabelX += dx;
            h->CentroidX += dx;
        }
    }
    d.PlacementRef += dx;
    for (double& x : d.BodyTopLevels) x += dx;
    for (auto& side : d.ActionPoints)
        for (int i = 0; i < side.n; ++i) side.X[i] += dx;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < d.DimPointCount[s]; ++i) d.DimPointX[s][i] += dx;
    for (auto& tide : d.BodyReactions)
        for (auto& r : tide) r[design::BodyReactionSlot::CheckPointX] += dx;
    for (auto& tide : d.WaveForces) {
        for (auto& w : tide) {
            if (w[slot::Uplift] != 0) w[slot::UpliftPosition] += dx;
            if (w[slot::VerticalComponent] != 0) w[slot::VerticalComponentPosition] += dx;
        }
    }
    for (auto& group : d.ExternalForces)
        for (auto& f : group)
            if (f.VerticalForce != 0 || f.HorizontalForce != 0) f.X += dx;
}

struct Run {
    testing::TempFolder dir;
    JudgementTable table;
};

std::unique_ptr<Run> run_design(const design::DesignData& d) {
    auto r = std::make_unique<Run>();
    prepare_design_folder(d, r->dir.path());
    if (::testing::Test::HasFatalFailure()) return r;
    run_chain(r->dir.path());
    if (::testing::Test::HasFatalFailure()) return r;
    std::string error;
    EXPECT_TRUE(parse_judgement_text(file_bytes(r->dir / "CAL_ANZ.DAT"), r->table, error)) << error;
    return r;
}

// The block example (a level top: the searches for its corners and its edge start from the first
// point, not from a value the moved section lies beyond) and the wall example, moved 20000 m
// towards the harbour: every computed value, required value and verdict the same, and the shear
// pages, which print distances from the body's edge and levels, the same to the byte (the level
// top on the level top's form).
TEST(ADesignMovedAlongTheSection, GivesTheSameFigures) {
    for (const char* example : {"block_type", "wall_type"}) {
        SCOPED_TRACE(example);
        auto d = build_example(example);
        const auto here = run_design(*d);
        move_along(*d, 20000);
        const auto there = run_design(*d);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        for (int t = 0; t < 4; ++t) {
            for (int c = 0; c < 4; ++c) {
                SCOPED_TRACE(::testing::Message() << "tide " << t << " case " << c);
                EXPECT_EQ(there->table.computed[t][c], here->table.computed[t][c]);
                EXPECT_EQ(there->table.required[t][c], here->table.required[t][c]);
                EXPECT_EQ(there->table.out_flag[t][c], here->table.out_flag[t][c]);
                const std::string page = "DB" + std::to_string(t) + std::to_string(c) + "7SEN.PDT";
                EXPECT_EQ(file_bytes(there->dir / page), file_bytes(here->dir / page)) << page;
            }
        }
    }
}

// A design moved by a fraction of a millimetre, alone and beyond 20000 m: the places are not
// rounded, only the distances between them where the method rounds them, so every judgement
// row stays (the three examples stand on whole millimetres, none of their figures on a tie).
TEST(ADesignMovedByAFractionOfAMillimetre, KeepsItsJudgementRows) {
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        auto d = build_example(example);
        const auto here = run_design(*d);
        for (double dx : {0.0004, 20000.0004}) {
            SCOPED_TRACE(::testing::Message() << example << " moved " << dx);
            auto moved = std::make_unique<design::DesignData>(*d);
            move_along(*moved, dx);
            const auto there = run_design(*moved);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            for (int t = 0; t < 4; ++t) {
                for (int c = 0; c < 4; ++c) {
                    SCOPED_TRACE(::testing::Message() << "tide " << t << " case " << c);
                    EXPECT_EQ(there->table.computed[t][c], here->table.computed[t][c]);
                    EXPECT_EQ(there->table.required[t][c], here->table.required[t][c]);
                    EXPECT_EQ(there->table.out_flag[t][c], here->table.out_flag[t][c]);
                }
            }
        }
    }
}

}  // namespace
}  // namespace kostra::example_chain
