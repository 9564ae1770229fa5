#include "frontend/data/condition_file.h"

#include <cstdlib>

#include "common/cp932.h"
#include "frontend/data/bearing_factors.h"
#include "frontend/data/file_items.h"

namespace kostra::design {
namespace {

namespace layout = pair_layout;

template <std::size_t N>
void read_ints(ItemReader& in, std::array<Int, N>& out) {
    for (Int& v : out) v = in.int_item();
}

// A line of switches, each 0 or 1.
template <std::size_t N>
void read_switches(ItemReader& in, std::array<Int, N>& out) {
    for (Int& v : out) v = in.count_item(layout::kCaseSwitch);
}

template <std::size_t N>
void read_numbers(ItemReader& in, std::array<double, N>& out) {
    for (double& v : out) v = in.number_item();
}

}  // namespace

std::string ConditionFile::write(DesignData& d) {
    ItemWriter o;
    const std::string version = std::to_string(kVersion);
    o.text("*" + std::string(layout::kVersionDigits - version.size(), '0') + version);
    o.text(d.DataTitle.empty() ? std::string("untitled") : encode_text(d.DataTitle, "タイトル"));
    o.ints(d.DateWords.begin(), 3);
    o.ints(d.TimeWords.begin(), 3);
    d.ProjectName = trim_blanks(d.ProjectName);
    o.text(d.ProjectName.empty() ? std::string(layout::kProjectNameBlanks, ' ')
                                 : encode_text(d.ProjectName, "業務名称"));
    o.ints(d.TideSkip.begin(), 4);
    o.ints(std::array<Int, 2>{d.WaveSkip, d.SeismicSkip}.begin(), 2);
    o.int_line(d.ImprovementType);
    o.number_line(d.ImprovementRatio);
    for (auto& row : d.CaseSkip) o.ints(row.begin(), 4);
    o.numbers(d.TideLevelValue.begin(), 4);
    o.number_line(d.WaterUnitWeight);
    o.number_line(d.CohesionBaseLevel);
    o.int_line(d.ClayFormulaNormal);
    o.int_line(d.AtRestInWave);
    for (auto& pair : d.SafetyFactor) o.numbers(pair.begin(), 2);
    o.numbers(d.AllowCompStress.begin(), 2);
    o.numbers(d.AllowShearStress.begin(), 2);
    o.numbers(d.DesignStrength.begin(), 2);
    for (Int v :
         {d.SeismicCoefMode, d.ApparentSeismicMethod, d.SeismicOption3, d.ClayFormulaSeismic,
          d.ClaySeismicMethod, d.CompareSeabedBand, d.CompareDeepLayers}) {
        o.int_line(v);
    }
    o.number_line(d.DesignSeismicEarth);
    o.number_line(d.ApparentSeismicValue);
    o.number_line(d.DesignSeismicInertia);
    o.numbers(d.RegionalCoef.begin(), 2);
    o.numbers(d.GroundClassCoef.begin(), 2);
    o.numbers(d.ImportanceCoef.begin(), 2);
    o.int_line(d.BodyLevelCode);
    o.numbers(d.BodyTopLevels.begin(), 4);
    o.numbers(d.BodyBottomLevels.begin(), 4);
    o.number_line(d.BodyLevelValue);
    o.int_line(d.BodyLevelFlag);
    for (const ActionPointSet& side : d.ActionPoints) {
        o.int_line(side.n);
        for (const auto* list : {&side.X, &side.Y}) {
            for (int k = 0; k < layout::kActionPointListLines; ++k) {
                o.numbers(list->begin() + k * layout::kActionPointsPerLine,
                          layout::kActionPointsPerLine);
            }
        }
    }
    for (double v :
         {d.PlacementRef, d.BodyDim2, d.BodyWidth, d.BodyBottom, d.ShortWallDs, d.ShortWallLs,
          d.BodyBs, d.LongWallDl, d.LongWallLl, d.LongWallBl1, d.LongWallBl2}) {
        o.number_line(v);
    }
    // Backfill layer counts: one less than each side's action points.
    for (int side : layout::kLayerCountSide) o.int_line(d.ActionPoints[side].n - 1);
    o.int_line(d.PageOption1);
    o.int_line(d.PageOption2);
    o.int_line(used_block_count(d));
    o.number_line(d.SeabedSlope[0]);
    o.number_line(d.SeabedSlope[1]);
    o.int_line(d.BearingKind);
    o.number_line(d.BearingUnitWeight);
    o.number_line(d.BearingShapeFactor);
    o.int_line(d.BearingMeanN);
    o.int_line(d.PhiFormula);
    o.number_line(d.BearingPhi);
    o.number_line(d.BearingNr);
    o.number_line(d.BearingNq);
    o.number_line(d.BearingCohesion);
    o.number_line(d.BearingCohesionGrad);
    o.int_line(d.FrictionMode);
    o.number_line(d.FrictionCoef);
    o.int_line(d.BearingFormula);
    o.number_line(d.BearingNco);
    o.int_line(d.NegEccentricRule);
    for (auto& group : d.ExternalForces) {
        for (ExternalForce& f : group) {
            f.Name = trim_blanks(f.Name);
            o.text(f.Name.empty() ? std::string(layout::kForceNameBlanks, ' ')
                                  : encode_text(f.Name, "外力名称"));
            o.number_line(f.VerticalForce);
            o.number_line(f.HorizontalForce);
            o.number_line(f.X);
            o.number_line(f.Y);
        }
    }
    for (const auto& side : d.SoilRows) {
        for (const SoilLayerRow& r : side) {
            o.number_line(r.TopLevel);
            o.number_line(r.BottomLevel);
            o.number_line(r.UnitWeightAir);
            o.number_line(r.UnitWeightSubmerged);
            o.int_line(r.Kind);
            o.number_line(r.FrictionAngle);
            o.number_line(r.Cohesion);
            o.number_line(r.CohesionGrad);
        }
    }
    o.ints(d.DimPointCount.begin(), 2);
    for (const auto& list : d.DimPointX) o.number_tens(list.begin(), list.size());
    for (const auto& list : d.DimPointY) o.number_tens(list.begin(), list.size());
    for (const auto& tide : d.BodyReactions) {
        for (const BodyReactionRecord& rec : tide) {
            for (double v : rec) o.number_line(v);
        }
    }
    for (const auto& tide : d.WaveForces) {
        for (const WaveForceRecord& rec : tide) {
            for (int k = 0; k < layout::kWaveLines; ++k) {
                o.numbers(rec.begin() + layout::kWaveLineStart[k], layout::kWaveLineCount[k]);
            }
        }
    }
    return o.content();
}

void ConditionFile::read(std::string_view bytes, DesignData& d) {
    ItemReader in(bytes);
    std::string first = in.raw_line();
    Int version = 0;
    std::string title;
    if (!first.empty() && first[0] == '*') {
        const char* digits = first.c_str() + 1;
        char* end = nullptr;
        long v = std::strtol(digits, &end, 10);
        if (end == digits || v < 0) {
            throw DesignReadError("1 行目: バージョン行「" + cp932_excerpt(first) +
                                  "」が読めません。");
        }
        // A later format may carry lines this reader does not know: every field after the
        // first of them would be misplaced.
        if (v > kVersion) {
            throw DesignReadError("このファイルのバージョン (" + std::to_string(v) +
                                  ") はこのプログラムより新しいため読めません。");
        }
        version = static_cast<Int>(v);
        title = in.text_line("タイトル");
    } else {
        ItemReader again(bytes);
        in = std::move(again);
        title = in.text_line("タイトル");
    }
    title = trim_blanks(title);
    d.FileVersion = version;
    d.DataTitle = title == "untitled" ? std::string() : title;
    read_ints(in, d.DateWords);
    read_ints(in, d.TimeWords);
    d.ProjectName = trim_blanks(in.text_line("業務名称"));
    read_switches(in, d.TideSkip);
    d.WaveSkip = in.count_item(layout::kCaseSwitch);
    d.SeismicSkip = in.count_item(layout::kCaseSwitch);
    d.ImprovementType = in.count_item(layout::kImprovementType);
    d.ImprovementRatio = version >= layout::kImprovementRatioSince ? in.number_item() : 100.0;
    for (auto& row : d.CaseSkip) read_switches(in, row);
    read_numbers(in, d.TideLevelValue);
    d.WaterUnitWeight = in.number_item();
    d.CohesionBaseLevel = in.number_item();
    d.ClayFormulaNormal = in.count_item(layout::kClayFormula);
    d.AtRestInWave =
        version >= layout::kAtRestInWaveSince ? in.count_item(layout::kAtRestInWave) : Int{0};
    for (auto& pair : d.SafetyFactor) read_numbers(in, pair);
    read_numbers(in, d.AllowCompStress);
    read_numbers(in, d.AllowShearStress);
    if (version >= layout::kDesignStrengthSince) {
        read_numbers(in, d.DesignStrength);
    } else {
        d.DesignStrength = {0, 0};
    }
    d.SeismicCoefMode = in.count_item(layout::kSeismicCoefMode);
    d.ApparentSeismicMethod = in.count_item(layout::kApparentSeismicMethod);
    d.SeismicOption3 = in.int_item();
    d.ClayFormulaSeismic = in.count_item(layout::kClayFormula);
    d.ClaySeismicMethod = in.count_item(layout::kClaySeismicMethod);
    if (version >= layout::kCompareLinesSince) {
        d.CompareSeabedBand = in.count_item(layout::kCompareSwitch);
        d.CompareDeepLayers = in.count_item(layout::kCompareSwitch);
    } else {
        d.CompareSeabedBand = 1;
        d.CompareDeepLayers = 1;
    }
    d.DesignSeismicEarth = in.number_item();
    d.ApparentSeismicValue = in.number_item();
    d.DesignSeismicInertia = in.number_item();
    read_numbers(in, d.RegionalCoef);
    read_numbers(in, d.GroundClassCoef);
    read_numbers(in, d.ImportanceCoef);
    d.BodyLevelCode = in.int_item();
    read_numbers(in, d.BodyTopLevels);
    read_numbers(in, d.BodyBottomLevels);
    d.BodyLevelValue = in.number_item();
    d.BodyLevelFlag = in.int_item();
    for (ActionPointSet& side : d.ActionPoints) {
        side.n = in.count_item(layout::kActionPointCount);
        read_numbers(in, side.X);
        read_numbers(in, side.Y);
    }
    for (double* v :
         {&d.PlacementRef, &d.BodyDim2, &d.BodyWidth, &d.BodyBottom, &d.ShortWallDs, &d.ShortWallLs,
          &d.BodyBs, &d.LongWallDl, &d.LongWallLl, &d.LongWallBl1, &d.LongWallBl2}) {
        *v = in.number_item();
    }
    read_ints(in, d.LayerCountCopies);
    d.PageOption1 = in.int_item();
    d.PageOption2 = in.int_item();
    d.UsedBlockCount = in.int_item();
    d.SeabedSlope[0] = in.number_item();
    d.SeabedSlope[1] = in.number_item();
    d.BearingKind = in.int_item();
    d.BearingUnitWeight = in.number_item();
    d.BearingShapeFactor = in.number_item();
    d.BearingMeanN = in.int_item();
    d.PhiFormula = in.count_item(layout::kPhiFormula);
    d.BearingPhi = in.number_item();
    d.BearingNr = in.number_item();
    d.BearingNq = in.number_item();
    d.BearingCohesion = in.number_item();
    d.BearingCohesionGrad = in.number_item();
    if (version >= layout::kFrictionSince) {
        d.FrictionMode = in.count_item(layout::kFrictionMode);
        d.FrictionCoef = in.number_item();
    } else {
        d.FrictionMode = 1;
        d.FrictionCoef = 0;
    }
    if (version >= layout::kBearingFormulaSince) {
        d.BearingFormula = in.count_item(layout::kBearingFormula);
        d.BearingNco = in.number_item();
    } else {
        d.BearingFormula = 0;
        d.BearingNco = 0;
    }
    d.NegEccentricRule =
        version >= layout::kNegEccentricSince ? in.count_item(layout::kNegEccentricRule) : Int{0};
    for (auto& group : d.ExternalForces) {
        for (ExternalForce& f : group) {
            f.Name = trim_blanks(in.text_line("外力名称"));
            f.VerticalForce = in.number_item();
            f.HorizontalForce = in.number_item();
            f.X = in.number_item();
            f.Y = in.number_item();
        }
    }
    for (auto& side : d.SoilRows) {
        for (SoilLayerRow& r : side) {
            r.TopLevel = in.number_item();
            r.BottomLevel = in.number_item();
            r.UnitWeightAir = in.number_item();
            r.UnitWeightSubmerged = in.number_item();
            r.Kind = in.int_item();
            r.FrictionAngle = in.number_item();
            r.Cohesion = in.number_item();
            r.CohesionGrad = in.number_item();
        }
    }
    for (Int& n : d.DimPointCount) n = in.count_item(layout::kDimPointCount);
    for (auto& list : d.DimPointX) read_numbers(in, list);
    for (auto& list : d.DimPointY) read_numbers(in, list);
    for (auto& tide : d.BodyReactions) {
        for (BodyReactionRecord& rec : tide) read_numbers(in, rec);
    }
    for (auto& tide : d.WaveForces) {
        for (WaveForceRecord& rec : tide) {
            for (int k = 0; k < layout::kWaveLines; ++k) {
                const bool present =
                    k < layout::kWaveLines - 1 || version >= layout::kVerticalWaveSince;
                for (int j = 0; j < layout::kWaveLineCount[k]; ++j) {
                    rec[layout::kWaveLineStart[k] + j] = present ? in.number_item() : 0.0;
                }
            }
        }
    }
}

void ConditionFile::convert_version0(DesignData& d) {
    const BodyReactionRecord& b0 = d.BodyReactions[0][0];
    const BodyReactionRecord& b1 = d.BodyReactions[0][1];
    for (auto& tide : d.WaveForces) {
        for (int c = 0; c < 4; ++c) {
            WaveForceRecord& w = tide[c];
            if (c < 2) {
                // Resultant of the partial wave pressures and the level of its moment.
                double s = 0, m = 0;
                for (int k = 0; k < 8; ++k) {
                    s += w[k];
                    m += w[k] * w[13 + k];
                }
                if (s == 0) continue;
                double q = m / s;
                double y = RoundToUnit(q, 0.001, 0);
                if (c == 0) {
                    y += b0[1];
                    w[22] = b0[0] - w[22];
                } else {
                    y += b1[1];
                    w[22] = b1[0] + w[22];
                }
                for (int k = 0; k < 8; ++k) w[k] = w[13 + k] = 0;
                w[0] = s;
                w[13] = y;
            } else {
                // Net dynamic water pressure and its level.
                double net = w[10] - w[11];
                double m = w[10] * w[23] - w[11] * w[24];
                if (net == 0) continue;
                double q = m / net;
                double y = RoundToUnit(q, 0.001, 0) + (c == 2 ? b0[1] : b1[1]);
                w[10] = net;
                w[23] = y;
                w[11] = 0;
                w[24] = 0;
            }
        }
    }
}

}  // namespace kostra::design
