#include "workcommon/condition_input.h"

#include "common/custom_data.h"
#include "common/line_cursor.h"
#include "common/text_file.h"
#include "workcommon/frame.h"

namespace kostra {
namespace {

const char* const kConditionLabel = "条件設定ファイル (VELQJKN.CAL)";
const char* const kCustomLabel = "カスタムデータ (VUZ_DAT.CST)";
const char* const kInstallNote = "インストールが正常に行われていない可能性があります。";

int read_int(LineCursor& in) {
    return in.int_value();
}
double read_double(LineCursor& in) {
    return in.double_value();
}

template <std::size_t N>
void read_ints(LineCursor& in, std::array<int, N>& out) {
    std::int32_t v[N];
    in.ints(v, static_cast<int>(N));
    for (std::size_t i = 0; i < N; ++i) out[i] = v[i];
}

template <std::size_t N>
void read_doubles(LineCursor& in, std::array<double, N>& out) {
    in.doubles(out.data(), static_cast<int>(N));
}

void read_list(LineCursor& in, double* out, int count) {
    for (int i = 0; i < count; i += pair_layout::kListLineValues) {
        in.doubles(out + i, pair_layout::list_line_values(i, count));
    }
}

void check_count(LineCursor& in, int value, const pair_layout::CountField& field) {
    if (value < field.low || value > field.high) {
        in.fail(std::string(field.what) + " (" + std::to_string(value) + ") が範囲 " +
                std::to_string(field.low) + "～" + std::to_string(field.high) + " を外れています");
    }
}

// A code line: one of the values its field may take.
int code_line(LineCursor& in, const pair_layout::CountField& field) {
    const int v = read_int(in);
    check_count(in, v, field);
    return v;
}

// A line of switches, each 0 or 1.
template <std::size_t N>
void read_switches(LineCursor& in, std::array<int, N>& out) {
    read_ints(in, out);
    for (int v : out) check_count(in, v, pair_layout::kCaseSwitch);
}

// A text line the work programs' line buffer holds.
const std::string& text_line(LineCursor& in, const char* what) {
    return in.text(pair_layout::kTextLineBytes, what);
}

void read_condition(LineCursor& in, ConditionInput& c) {
    const std::string& first = in.text();
    if (!first.empty() && first[0] == '*') {
        c.FileVersion = std::atoi(first.c_str() + 1);
        if (c.FileVersion != kConditionFileVersion) {
            in.fail("ファイルのバージョン " + std::to_string(c.FileVersion) + " は読めません（" +
                    std::to_string(kConditionFileVersion) + " のみ）");
        }
        c.DataTitle = text_line(in, "タイトル");
    } else {
        c.FileVersion = 0;
        in.fail("ファイルのバージョン行がありません（バージョン 0 は読めません）");
    }
    read_ints(in, c.DateWords);
    read_ints(in, c.TimeWords);
    c.ProjectName = text_line(in, "業務名称");
    read_switches(in, c.TideSkip);
    std::array<int, 2> skips{};
    read_switches(in, skips);
    c.WaveSkip = skips[0];
    c.SeismicSkip = skips[1];
    c.ImprovementType = code_line(in, pair_layout::kImprovementType);
    c.ImprovementRatio = read_double(in);
    for (auto& row : c.CaseSkip) read_switches(in, row);
    read_doubles(in, c.TideLevelValue);
    c.WaterUnitWeight = read_double(in);
    c.CohesionBaseLevel = read_double(in);
    c.ClayFormulaNormal = code_line(in, pair_layout::kClayFormula);
    c.AtRestInWave = code_line(in, pair_layout::kAtRestInWave);
    for (auto& pair : c.SafetyFactor) read_doubles(in, pair);
    read_doubles(in, c.AllowCompStress);
    read_doubles(in, c.AllowShearStress);
    read_doubles(in, c.DesignStrength);
    c.SeismicCoefMode = code_line(in, pair_layout::kSeismicCoefMode);
    c.ApparentSeismicMethod = code_line(in, pair_layout::kApparentSeismicMethod);
    c.SeismicOption3 = read_int(in);
    c.ClayFormulaSeismic = code_line(in, pair_layout::kClayFormula);
    c.ClaySeismicMethod = code_line(in, pair_layout::kClaySeismicMethod);
    c.CompareSeabedBand = code_line(in, pair_layout::kCompareSwitch);
    c.CompareDeepLayers = code_line(in, pair_layout::kCompareSwitch);
    c.DesignSeismicEarth = read_double(in);
    c.ApparentSeismicValue = read_double(in);
    c.DesignSeismicInertia = read_double(in);
    read_doubles(in, c.RegionalCoef);
    read_doubles(in, c.GroundClassCoef);
    read_doubles(in, c.ImportanceCoef);
    c.BodyLevelCode = read_int(in);
    read_doubles(in, c.BodyTopLevels);
    read_doubles(in, c.BodyBottomLevels);
    c.BodyLevelValue = read_double(in);
    c.BodyLevelFlag = read_int(in);
    // Earth-pressure action points of both sides: not kept by the console programs.
    for (int i = 0; i < pair_layout::kActionPointSides * pair_layout::kActionPointLines; ++i) {
        in.skip();
    }
    for (double* v :
         {&c.PlacementRef, &c.BodyDim2, &c.BodyWidth, &c.BodyBottom, &c.ShortWallDs, &c.ShortWallLs,
          &c.BodyBs, &c.LongWallDl, &c.LongWallLl, &c.LongWallBl1, &c.LongWallBl2}) {
        *v = read_double(in);
    }
    // Lines 71 and 72 land in [3] and [2] in that order.
    for (int slot : kLayerCountSlotOfLine) {
        int n = read_int(in);
        check_count(in, n, pair_layout::kLayerCount);
        c.LayerCountCopies[slot] = n;
    }
    c.PageOption1 = read_int(in);
    c.PageOption2 = read_int(in);
    c.UsedBlockCount = read_int(in);
    c.SeabedSlope[0] = read_double(in);
    c.SeabedSlope[1] = read_double(in);
    c.BearingKind = read_int(in);
    c.BearingUnitWeight = read_double(in);
    c.BearingShapeFactor = read_double(in);
    c.BearingMeanN = read_int(in);
    c.PhiFormula = code_line(in, pair_layout::kPhiFormula);
    c.BearingPhi = read_double(in);
    c.BearingNr = read_double(in);
    c.BearingNq = read_double(in);
    c.BearingCohesion = read_double(in);
    c.BearingCohesionGrad = read_double(in);
    c.FrictionMode = code_line(in, pair_layout::kFrictionMode);
    c.FrictionCoef = read_double(in);
    c.BearingFormula = code_line(in, pair_layout::kBearingFormula);
    c.BearingNco = read_double(in);
    c.NegEccentricRule = code_line(in, pair_layout::kNegEccentricRule);
    for (auto& group : c.ExternalForces) {
        for (auto& f : group) {
            f.Name = text_line(in, "外力名称");
            f.VerticalForce = read_double(in);
            f.HorizontalForce = read_double(in);
            f.X = read_double(in);
            f.Y = read_double(in);
        }
    }
    for (auto& side : c.SoilRows) {
        for (auto& row : side) {
            row.TopLevel = read_double(in);
            row.BottomLevel = read_double(in);
            row.UnitWeightAir = read_double(in);
            row.UnitWeightSubmerged = read_double(in);
            row.Kind = read_int(in);
            row.FrictionAngle = read_double(in);
            row.Cohesion = read_double(in);
            row.CohesionGrad = read_double(in);
        }
    }
    std::int32_t counts[2];
    in.ints(counts, 2);
    for (int m = 0; m < 2; ++m) {
        check_count(in, counts[m], pair_layout::kDimPointCount);
        c.DimPointCount[m] = counts[m];
    }
    for (auto& list : c.DimPointX) read_list(in, list.data(), pair_layout::kDimPointCount.high);
    for (auto& list : c.DimPointY) read_list(in, list.data(), pair_layout::kDimPointCount.high);
    for (auto& tide : c.BodyReactions) {
        for (auto& rec : tide) {
            for (double& v : rec) v = read_double(in);
        }
    }
    for (auto& tide : c.WaveForces) {
        for (auto& rec : tide) {
            double* v = rec.data();
            for (int n : pair_layout::kWaveLineCount) {
                in.doubles(v, n);
                v += n;
            }
        }
    }
}

}  // namespace

void read_condition_files(WorkContext& ctx) {
    int error = 0;
    auto cond_lines = read_lines(ctx.file(pair_layout::kConditionFileName), &error);
    if (!cond_lines) {
        ctx.stop(std::string(kConditionLabel) + " が見つかりません。\n" + kInstallNote + "\n" +
                 ctx.file_problem(pair_layout::kConditionFileName, error));
    }
    try {
        LineCursor in(std::move(*cond_lines), kConditionLabel);
        in.limit_numbers(kDesignNumberLimit);
        ConditionInput c;
        read_condition(in, c);
        ctx.cond = std::move(c);
    } catch (const InputError& e) {
        ctx.stop(input_error_message(e));
    }

    auto custom_lines = read_lines(ctx.file("VUZ_DAT.CST"), &error);
    if (!custom_lines) {
        ctx.stop(std::string(kCustomLabel) + " が見つかりません。\n" + kInstallNote + "\n" +
                 ctx.file_problem("VUZ_DAT.CST", error));
    }
    try {
        LineCursor in(std::move(*custom_lines), kCustomLabel);
        ctx.custom = read_custom_data(in);
    } catch (const InputError& e) {
        ctx.stop(input_error_message(e));
    }
}

bool studied(const ConditionInput& cond, int tide, int load_case) {
    return cond.TideSkip[tide] == 0 && cond.CaseSkip[tide][load_case] == 0;
}

}  // namespace kostra
