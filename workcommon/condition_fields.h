#pragma once
// The fields of VELQJKN.CAL after its version and title lines, in file order, as one visit for
// the console programs' reader and the tests' writer. A visitor V takes:
//   integer(int&), integers(int*, n), code(int&, field), codes(int*, n, field),
//   number(double&), numbers(double*, n), number_tens(double*, n), text(std::string&, what,
//   blanks), action_points();
// the plural forms are one line of n values (number_tens: ten a line), a code carries the
// values its field may take (pair_layout::CountField), and action_points() stands for the
// earth-pressure action point lines the console programs do not keep.
#include <array>

#include "common/pair_fields.h"
#include "workcommon/condition_input.h"

namespace kostra {

template <class V>
void visit_condition_fields(V& v, ConditionInput& c) {
    namespace layout = pair_layout;
    using layout::number_line, layout::number_lines, layout::switch_line,
        layout::visit_forces_to_reactions;
    v.integers(c.DateWords.data(), c.DateWords.size());
    v.integers(c.TimeWords.data(), c.TimeWords.size());
    v.text(c.ProjectName, "業務名称", layout::kProjectNameBlanks);
    switch_line(v, c.TideSkip);
    std::array<int, 2> skips{c.WaveSkip, c.SeismicSkip};
    switch_line(v, skips);
    c.WaveSkip = skips[0];
    c.SeismicSkip = skips[1];
    v.code(c.ImprovementType, layout::kImprovementType);
    v.number(c.ImprovementRatio);
    for (auto& row : c.CaseSkip) switch_line(v, row);
    number_line(v, c.TideLevelValue);
    number_lines(v, {&c.WaterUnitWeight, &c.CohesionBaseLevel});
    v.code(c.ClayFormulaNormal, layout::kClayFormula);
    v.code(c.AtRestInWave, layout::kAtRestInWave);
    for (auto& pair : c.SafetyFactor) number_line(v, pair);
    number_line(v, c.AllowCompStress);
    number_line(v, c.AllowShearStress);
    number_line(v, c.DesignStrength);
    v.code(c.SeismicCoefMode, layout::kSeismicCoefMode);
    v.code(c.ApparentSeismicMethod, layout::kApparentSeismicMethod);
    v.integer(c.SeismicOption3);
    v.code(c.ClayFormulaSeismic, layout::kClayFormula);
    v.code(c.ClaySeismicMethod, layout::kClaySeismicMethod);
    v.code(c.CompareSeabedBand, layout::kCompareSwitch);
    v.code(c.CompareDeepLayers, layout::kCompareSwitch);
    number_lines(v, {&c.DesignSeismicEarth, &c.ApparentSeismicValue, &c.DesignSeismicInertia});
    number_line(v, c.RegionalCoef);
    number_line(v, c.GroundClassCoef);
    number_line(v, c.ImportanceCoef);
    v.integer(c.BodyLevelCode);
    number_line(v, c.BodyTopLevels);
    number_line(v, c.BodyBottomLevels);
    v.number(c.BodyLevelValue);
    v.integer(c.BodyLevelFlag);
    v.action_points();
    number_lines(v, {&c.PlacementRef, &c.BodyDim2, &c.BodyWidth, &c.BodyBottom, &c.ShortWallDs,
                     &c.ShortWallLs, &c.BodyBs, &c.LongWallDl, &c.LongWallLl, &c.LongWallBl1,
                     &c.LongWallBl2});
    for (int slot : kLayerCountSlotOfLine) v.code(c.LayerCountCopies[slot], layout::kLayerCount);
    v.integer(c.PageOption1);
    v.integer(c.PageOption2);
    v.integer(c.UsedBlockCount);
    number_lines(v, {&c.SeabedSlope[0], &c.SeabedSlope[1]});
    v.code(c.BearingKind, layout::kBearingKind);
    number_lines(v, {&c.BearingUnitWeight, &c.BearingShapeFactor});
    v.integer(c.BearingMeanN);
    v.code(c.PhiFormula, layout::kPhiFormula);
    number_lines(
        v, {&c.BearingPhi, &c.BearingNr, &c.BearingNq, &c.BearingCohesion, &c.BearingCohesionGrad});
    v.code(c.FrictionMode, layout::kFrictionMode);
    v.number(c.FrictionCoef);
    v.code(c.BearingFormula, layout::kBearingFormula);
    v.number(c.BearingNco);
    v.code(c.NegEccentricRule, layout::kNegEccentricRule);
    visit_forces_to_reactions(v, c);
    for (auto& tide : c.WaveForces) {
        for (WaveForceRecord& rec : tide) {
            double* x = rec.data();
            for (int n : layout::kWaveLineCount) {
                v.numbers(x, n);
                x += n;
            }
        }
    }
}

}  // namespace kostra
