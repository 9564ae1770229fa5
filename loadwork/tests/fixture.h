#pragma once
// A small design for the LOADWORK tests: sandy rows on both sides and one improved-soil layer
// (type 7) from x 0 to 10 m with its bottom at -25 m.
#include <functional>
#include <memory>
#include <string>

#include "loadwork/loadwork.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra::testing {

struct Design {
    ConditionInput cond;
    CustomInput custom;
    BlockInput blocks;
};

inline SoilLayerRow sand(double top, double sub, double phi) {
    SoilLayerRow r;
    r.TopLevel = top;
    r.UnitWeightAir = sub + 8.0;
    r.UnitWeightSubmerged = sub;
    r.Kind = 0;
    r.FrictionAngle = phi;
    return r;
}

inline SoilLayerRow clay(double top, double sub, double c0, double grad) {
    SoilLayerRow r;
    r.TopLevel = top;
    r.UnitWeightAir = sub + 8.0;
    r.UnitWeightSubmerged = sub;
    r.Kind = 1;
    r.Cohesion = c0;
    r.CohesionGrad = grad;
    return r;
}

inline std::unique_ptr<Design> small_design() {
    auto d = std::make_unique<Design>();
    ConditionInput& c = d->cond;
    c.FileVersion = kConditionFileVersion;
    c.DataTitle = "TEST";
    c.TideSkip = {0, 1, 1, 1};
    for (auto& t : c.CaseSkip) t = {1, 1, 1, 1};
    c.CaseSkip[0] = {0, 0, 0, 0};
    c.TideLevelValue = {1.0, 0.0, 2.0, 0.5};
    c.WaterUnitWeight = 10.0;
    c.BearingUnitWeight = 10.0;
    c.CohesionBaseLevel = -5.0;
    c.ClayFormulaNormal = 1;
    c.ClayFormulaSeismic = 1;
    c.DesignSeismicEarth = 0.15;
    // Sea side (active in load cases 0 and 2): two sandy layers from the seabed at -5 m.
    c.SoilRows[0][0] = sand(-5.0, 10.0, 30.0);
    c.SoilRows[0][1] = sand(-10.0, 8.0, 30.0);
    c.SoilRows[0][2] = sand(-30.0, 8.0, 30.0);
    // Harbour side: one sandy layer from -8 m.
    c.SoilRows[1][0] = sand(-8.0, 10.0, 30.0);
    c.SoilRows[1][1] = sand(-30.0, 10.0, 30.0);
    c.LayerCountCopies = {2, 1, 1, 2};  // [3] sea side, [2] harbour side
    CustomInput& k = d->custom;
    k.WallFrictionAngle = 15.0;
    k.ClayFailureAngle = {45.0, 45.0};
    k.ConsolidationCoef = 0.5;
    k.AtRestCoef = 0.5;
    k.PullOutPitch = 1.0;
    for (auto& b : d->blocks.InputBlocks) b.BlockType = -1;
    InputBlock& layer = d->blocks.InputBlocks[0];
    layer.BlockType = 7;
    layer.OriginX = 0.0;
    layer.OriginY = -25.0;
    layer.OutlineX[0] = 10.0;
    layer.OutlineY[0] = 10.0;
    layer.WetUnitWeight = 18.0;
    layer.SubmergedUnitWeight = 8.0;
    layer.SaturatedUnitWeight = 18.0;
    d->blocks.BlockFileHead = {0, 1};
    return d;
}

enum class Upto { kProfile, kSeismic, kPressure };

// Runs the stages of one case in-process up to `upto`, then `check` on the state.
inline RunResult run_case(const Design& d, int tide, int load_case, Upto upto,
                          const std::function<void(LoadWork&)>& check,
                          const std::string& answers = "") {
    TempFolder dir;
    return run_in(
        dir.path(),
        [&](WorkContext& ctx) {
            ctx.cond = d.cond;
            ctx.custom = d.custom;
            ctx.blocks = d.blocks;
            require_improved_levels(ctx);
            auto lw = std::make_unique<LoadWork>(ctx);
            lw->tide = tide;
            lw->load_case = load_case;
            reset_case_indices(*lw);
            clear_case_arrays(*lw);
            prepare_soil_profile(*lw);
            if (upto != Upto::kProfile) {
                lw->seismic_case = load_case > 1 ? 1 : 0;
                clear_seismic_layers(*lw);
                prepare_seismic_layers(*lw);
            }
            if (upto == Upto::kPressure) {
                compute_active_pressure(*lw);
                compute_passive_pressure(*lw);
            }
            check(*lw);
        },
        answers);
}

}  // namespace kostra::testing
