// The check list: every input value printed back as read, section by section.
#include <cmath>
#include <cstdarg>
#include <initializer_list>

#include "common/cp932.h"
#include "common/dispersion_angle.h"
#include "common/numbers.h"
#include "common/print_data.h"
#include "common/sides.h"
#include "common/text_file.h"
#include "reports/condsht/condsht.h"

namespace kostra {
namespace {

// A figure of a column set off from what stands before it, so that its "-" reads as its sign: a
// blank, two before a negative one (the page's minus takes the room of a blank).
std::string spaced(std::string figure) {
    // An empty figure or one that already begins with a blank is returned as it is. Otherwise
    // "1.500" becomes " 1.500" and "-1.500" becomes "  -1.500", so a negative figure takes one
    // byte more than a positive one.
    if (!figure.empty() && figure[0] != ' ') figure.insert(0, figure[0] == '-' ? "  " : " ");
    return figure;
}

// An input as the run takes it: "%.3f" unless it was entered with more decimals.
std::string fig(double v, int width) {
    // spaced adds bytes only to a figure whose first character is not a blank. If input_figure
    // pads to the width, the column keeps that width, and only a figure that fills it grows by one
    // or two bytes.
    return spaced(input_figure(v, width, 3));
}

// Always three decimals, whatever was entered; used for the wave and dynamic water records.
// "%*.3f" pads with blanks, so spaced changes only a figure that fills the width: -12345.678 at
// width 10 gets two blanks in front.
std::string fixed(double v, int width) {
    return spaced(format("%*.3f", width, v));
}

// Collects the CP932 lines of the list. Formats are written in UTF-8 and converted before the
// values go in, so that "%22s" and the like count CP932 bytes of the names.
class CheckList {
  public:
    // Each call adds exactly one line, converted from UTF-8 as a whole.
    void text(const char* utf8) { lines_.push_back(to_cp932(utf8)); }
    // Only the format is converted, not the arguments, so each %s argument must already be CP932.
    // This is why the label in seismic_conditions is converted before it goes in.
    void printf(const char* utf8_fmt, ...) __attribute__((format(printf, 2, 3))) {
        std::va_list args;
        va_start(args, utf8_fmt);
        // vformat reads the arguments before va_end runs.
        lines_.push_back(vformat(to_cp932(utf8_fmt).c_str(), args));
        va_end(args);
    }
    // The text of a code's entry; a code without an entry writes nothing.
    void choice(int code, std::initializer_list<const char*> texts) {
        // The code indexes the list directly. An out-of-range code writes no line at all, so no
        // empty line is left in the list either: ImprovementType 1 picks the wall text, and 2
        // prints nothing.
        if (code >= 0 && code < static_cast<int>(texts.size())) text(texts.begin()[code]);
    }
    // The first text for 0, the second for any other value.
    void zero_or_not(int code, const char* if_zero, const char* otherwise) {
        text(code == 0 ? if_zero : otherwise);
    }
    void section(const char* title) {
        // The empty line comes before the title, so every section, the first included, is set off
        // by a blank line.
        lines_.emplace_back();
        text(title);
    }
    // Moves the lines out, which leaves the collector empty. It is called once, after all sections
    // are written.
    std::vector<std::string> take() { return std::move(lines_); }

  private:
    // One entry per printed line, already in CP932.
    std::vector<std::string> lines_;
};

// Shared by the normal and the seismic switch. Index 0 is the text for a switch of 0 (compare both
// formulas), and index 1 is for any other value.
const char* const kClayFormula[] = {
    "    粘性土土圧強度式：（式-1）と（式-2）を比較し、構造物に危険となる土圧分布をとる",
    "    粘性土土圧強度式：（式-1）のみで土圧を計算する",
};

void basic_conditions(CheckList& out, const ConditionInput& c) {
    out.section("基本条件");
    out.printf("    業務名称：%s", c.ProjectName.c_str());
    // The tangent-circle shape is tested first because only it carries a ratio. The other shapes
    // go to choice with their code as the index: 0 for block, 1 for wall.
    if (c.ImprovementType == kImprovementTangentCircle) {
        // "%%" prints a literal percent sign after the ratio, which is shown with at least one
        // decimal.
        out.printf("    改良地盤の形状：接円式（改良率%s%%）",
                   input_figure(c.ImprovementRatio, 5, 1).c_str());
    } else {
        out.choice(c.ImprovementType,
                   {"    改良地盤の形状：ブロック式", "    改良地盤の形状：壁式"});
    }
    // Column heads over the two figures of each stress row: the normal case, then the seismic
    // case.
    out.text("                                常時      地震時");
    out.printf("    許容圧縮応力度：        %s%s", fig(c.AllowCompStress[0], 10).c_str(),
               fig(c.AllowCompStress[1], 10).c_str());
    out.printf("    許容せん断応力度：      %s%s", fig(c.AllowShearStress[0], 10).c_str(),
               fig(c.AllowShearStress[1], 10).c_str());
    out.printf("    設計基準強度：          %s%s", fig(c.DesignStrength[0], 10).c_str(),
               fig(c.DesignStrength[1], 10).c_str());
    const char* const safety[] = {
        "    滑り出し安全率：        %s%s",
        "    転倒安全率：            %s%s",
        "    支持力安全率：          %s%s",
        "    抜け出し安全率：        %s%s",
    };
    // SafetyFactor[k][0] is the normal value and [k][1] the seismic one. Both are printed with at
    // least one decimal, not three.
    for (int k = 0; k < 4; ++k) {
        out.printf(safety[k], spaced(input_figure(c.SafetyFactor[k][0], 10, 1)).c_str(),
                   spaced(input_figure(c.SafetyFactor[k][1], 10, 1)).c_str());
    }
    out.printf("    水の単位体積重量：      %s", fig(c.WaterUnitWeight, 10).c_str());
    out.printf("    粘着基準線の標高：      %s", fig(c.CohesionBaseLevel, 10).c_str());
    // A switch of 0 selects the text for comparing formulas 1 and 2.
    out.zero_or_not(c.ClayFormulaNormal, kClayFormula[0], kClayFormula[1]);
    // The mark stands for "applies": a non-zero switch.
    out.zero_or_not(c.AtRestInWave,
                    "    □受働土圧がまさりすぎ実現象と不整合となるため土圧は静止土圧を用いる",
                    "    ■受働土圧がまさりすぎ実現象と不整合となるため土圧は静止土圧を用いる");
    const char* const tide_levels[] = {
        "    潮位（HWL）：            %s",
        "    潮位（LWL）：            %s",
        "    潮位（HHWL）：           %s",
        "    潮位（任意）：           %s",
    };
    // One row per tide level, in the order HWL, LWL, HHWL, arbitrary. The same order indexes
    // TideLevelValue, BodyReactions and WaveForces.
    for (int t = 0; t < 4; ++t) out.printf(tide_levels[t], fig(c.TideLevelValue[t], 10).c_str());
    out.text("                                波圧時    地震時");
    out.text("                              波山 波谷 港外 港内");
    const char* const heads[] = {
        "    ＨＷＬの検討：           ",
        "    ＬＷＬの検討：           ",
        "    ＨＨＷＬの検討：         ",
        "    任意潮位の検討：         ",
    };
    // A 4 by 4 grid of marks. The rows are tide levels; the columns are load cases 0 to 3: wave
    // crest, wave trough, seismic outside the harbour, seismic inside.
    for (int t = 0; t < 4; ++t) {
        std::string row = heads[t];
        // A case is studied where its tide level is switched on too.
        for (int lc = 0; lc < 4; ++lc) row += studied(c, t, lc) ? "  ■ " : "  □ ";
        // The row is built from CP932-free UTF-8 literals, so text converts it once here.
        out.text(row.c_str());
    }
}

void seismic_conditions(CheckList& out, const ConditionInput& c) {
    out.section("地震時");
    out.zero_or_not(c.SeismicCoefMode, "    設計震度：直接入力", "    設計震度：係数より計算");
    out.text("                             地震時土圧   慣性力");
    // Prints one label with two values: v[0] under the seismic earth-pressure column and v[1]
    // under the inertia column. Each value gets at least `least` decimals.
    const auto pair = [&out](const char* label, const double* v, int least) {
        out.printf("%s%s%s", to_cp932(label).c_str(), spaced(input_figure(v[0], 10, least)).c_str(),
                   spaced(input_figure(v[1], 10, least)).c_str());
    };
    pair("    地域別震度：            ", c.RegionalCoef.data(), 2);
    pair("    地盤種別係数：          ", c.GroundClassCoef.data(), 1);
    pair("    重要度係数：            ", c.ImportanceCoef.data(), 1);
    // The two design coefficients are separate fields, so they are copied into an array that pair
    // can index like the others.
    const double design[2] = {c.DesignSeismicEarth, c.DesignSeismicInertia};
    pair("    設計震度：              ", design, 2);
    // Method 0 prints the entered value. A positive method is shifted down by one into the list,
    // so 2 selects the second proposed formula. A negative method prints nothing.
    if (c.ApparentSeismicMethod == 0) {
        out.printf("    見かけの震度：直接入力（%s）",
                   input_figure(c.ApparentSeismicValue, 1, 3).c_str());
    } else if (c.ApparentSeismicMethod > 0) {
        out.choice(c.ApparentSeismicMethod - 1,
                   {"    見かけの震度：一般式（r/(r-10)･K）", "    見かけの震度：二建の提案式",
                    "    見かけの震度：荒井・横井の提案式"});
    }
    out.zero_or_not(c.ClayFormulaSeismic, kClayFormula[0], kClayFormula[1]);
    // Codes 0 to 3. Any other code leaves the line out.
    out.choice(c.ClaySeismicMethod,
               {"    粘性土土圧計算方法：海底面-10m位置の見かけの震度を0として計算した土圧と直線"
                "補間をかける",
                "    粘性土土圧計算方法：上・下共に見かけの震度を用いて土圧を計算する",
                "    粘性土土圧計算方法：土圧強度を直線補間",
                "    粘性土土圧計算方法：見かけの震度を直線補間"});
    out.choice(c.CompareSeabedBand,
               {"    海底面～海底面-10m：土層上限(海底面)の土圧強度と比較しない",
                "    海底面～海底面-10m：土層上限(海底面)の土圧強度と比較する"});
    out.choice(c.CompareDeepLayers, {"    海底面-10ｍ以深：土層上限の土圧強度と下限値を比較しない",
                                     "    海底面-10ｍ以深：土層上限の土圧強度と下限値を比較する"});
}

// Two sets of three forces: the wave case, then the seismic case.
void external_forces(CheckList& out, const ConditionInput& c) {
    out.section("外力");
    out.text("                   外力名称             鉛直力    水平力      X         Y");
    const char* const prefixes[2] = {"    波圧時：", "    地震時："};
    for (int set = 0; set < 2; ++set) {
        for (int k = 0; k < 3; ++k) {
            const ExternalForce& f = c.ExternalForces[set][k];
            // Only the first row of a set carries its prefix. The twelve blanks of the later rows
            // match the prefix's CP932 width: four blanks plus four two-byte characters.
            std::string fmt = k == 0 ? prefixes[set] : "            ";
            // The format is assembled at run time. "%22s" right-aligns the name in 22 bytes.
            fmt += "[%22s]%s%s%s%s";
            out.printf(fmt.c_str(), f.Name.c_str(), fig(f.VerticalForce, 10).c_str(),
                       fig(f.HorizontalForce, 10).c_str(), fig(f.X, 10).c_str(),
                       fig(f.Y, 10).c_str());
        }
    }
}

// Positions in a WaveForceRecord (24 values in file order: lines of 8, 1, 2, 8, 1, 2, 2).
enum WaveSlot : int {
    kWaveResultant = 0,           // line 1 value 1: wave pressure resultant
    kUplift = 8,                  // line 2 value 1
    kDynamicWater = 9,            // line 3 value 1: dynamic water pressure resultant
    kWaveResultantPosition = 11,  // line 4 value 1
    kUpliftPosition = 19,         // line 5 value 1
    kDynamicWaterLevel = 20,      // line 6 value 1
    kVerticalComponent = 22,      // line 7 value 1
    kVerticalPosition = 23,       // line 7 value 2
};

// Ground reaction, distribution width and spread angle of the pair of load cases.
void reaction_lines(CheckList& out, const BodyReactionRecord& a, const BodyReactionRecord& b) {
    // The ten blanks between the two figures stand where the middle vertical-component column is
    // in the force rows below.
    out.printf("        本体工の地盤反力：  %s          %s", fig(a[kReactionGround], 10).c_str(),
               fig(b[kReactionGround], 10).c_str());
    out.printf("        分布幅：            %s          %s", fig(a[kReactionWidth], 10).c_str(),
               fig(b[kReactionWidth], 10).c_str());
    out.printf("        分散角：            %s          %s",
               fig(entered_dispersion_angle(a[kReactionSpreadAngle]), 10).c_str(),
               fig(entered_dispersion_angle(b[kReactionSpreadAngle]), 10).c_str());
}

// The wave and seismic blocks of each tide level with a studied case in the pair. The middle
// column is the vertical component of the first case of the pair.
void case_records(CheckList& out, const ConditionInput& c) {
    // Load cases 0 and 1 belong to the wave block, and cases 2 and 3 to the seismic block, in the
    // same column order as the heads.
    const char* const wave_heads[] = {
        "    ＨＷＬ-波圧時               波山    鉛直成分    波谷",
        "    ＬＷＬ-波圧時               波山    鉛直成分    波谷",
        "    ＨＨＷＬ-波圧時             波山    鉛直成分    波谷",
        "    任意潮位-波圧時             波山    鉛直成分    波谷",
    };
    const char* const seismic_heads[] = {
        "    ＨＷＬ-地震時               港外    鉛直成分    港内",
        "    ＬＷＬ-地震時               港外    鉛直成分    港内",
        "    ＨＨＷＬ-地震時             港外    鉛直成分    港内",
        "    任意潮位-地震時             港外    鉛直成分    港内",
    };
    // R and W hold four records per tide level, one per load case.
    for (int t = 0; t < 4; ++t) {
        const auto& R = c.BodyReactions[t];
        const auto& W = c.WaveForces[t];
        // The whole block prints when either case of the pair is studied. Both columns are then
        // filled, even for the case that is not studied.
        if (studied(c, t, 0) || studied(c, t, 1)) {
            out.text(wave_heads[t]);
            reaction_lines(out, R[0], R[1]);
            // The middle figure is taken from the first case only, as the heads note.
            out.printf("        波圧合力：          %s%s%s",
                       fixed(W[0][kWaveResultant], 10).c_str(),
                       fixed(W[0][kVerticalComponent], 10).c_str(),
                       fixed(W[1][kWaveResultant], 10).c_str());
            out.printf("        作用位置：          %s%s%s",
                       fixed(W[0][kWaveResultantPosition], 10).c_str(),
                       fixed(W[0][kVerticalPosition], 10).c_str(),
                       fixed(W[1][kWaveResultantPosition], 10).c_str());
            // Uplift has no vertical-component column, so ten blanks hold its place.
            out.printf("        揚圧合力：          %s          %s",
                       fixed(W[0][kUplift], 10).c_str(), fixed(W[1][kUplift], 10).c_str());
            out.printf("        作用位置：          %s          %s",
                       fixed(W[0][kUpliftPosition], 10).c_str(),
                       fixed(W[1][kUpliftPosition], 10).c_str());
        }
        if (studied(c, t, 2) || studied(c, t, 3)) {
            out.text(seismic_heads[t]);
            reaction_lines(out, R[2], R[3]);
            // The dynamic water pressure and its level, as the load calculation takes them.
            out.printf("        動水圧合力：        %s%s%s", fixed(W[2][kDynamicWater], 10).c_str(),
                       fixed(W[2][kVerticalComponent], 10).c_str(),
                       fixed(W[3][kDynamicWater], 10).c_str());
            // The level comes from slot 20, the dynamic water line, and not from the resultant
            // position in slot 11.
            out.printf("        作用位置：          %s%s%s",
                       fixed(W[2][kDynamicWaterLevel], 10).c_str(),
                       fixed(W[2][kVerticalPosition], 10).c_str(),
                       fixed(W[3][kDynamicWaterLevel], 10).c_str());
        }
    }
}

void structure(CheckList& out, const ConditionInput& c) {
    out.section("上部工");
    out.text("                                  X         Y");
    // Load case 0 of tide level 0 holds the harbour-side check point, load case 1 the sea side.
    const auto& harbour = c.BodyReactions[0][0];
    // Only tide level 0 is read, so the check points entered for the other tide levels are not
    // shown.
    const auto& sea = c.BodyReactions[0][1];
    out.printf("    上部工の検討点 港内：   %s%s", fig(harbour[kReactionCheckPointX], 10).c_str(),
               fig(harbour[kReactionCheckPointY], 10).c_str());
    out.printf("                   港外：   %s%s", fig(sea[kReactionCheckPointX], 10).c_str(),
               fig(sea[kReactionCheckPointY], 10).c_str());

    out.section("改良体");
    out.printf("    配置基準点：            %s", fig(c.PlacementRef, 10).c_str());
    out.printf("    改良幅：                %s", fig(c.BodyWidth, 10).c_str());
    out.printf("    下限標高：              %s", fig(c.BodyBottom, 10).c_str());
    // The short-wall and long-wall dimensions print only for the wall shape. For other shapes they
    // are left out even if they hold values.
    if (c.ImprovementType == kImprovementWall) {
        out.printf("    短壁 Ls,Ds：            %s%s", fig(c.ShortWallLs, 10).c_str(),
                   fig(c.ShortWallDs, 10).c_str());
        out.printf("    長壁 Ll,Bl1,Bl2：       %s%s%s", fig(c.LongWallLl, 10).c_str(),
                   fig(c.LongWallBl1, 10).c_str(), fig(c.LongWallBl2, 10).c_str());
    }

    out.section("海底面");
    out.text("                                港内       港外");
    out.printf("    傾斜角：                %s%s", fig(seabed_slope(c, kHarbourSide), 10).c_str(),
               fig(seabed_slope(c, kSeaSide), 10).c_str());
    out.text(
        "    （傾斜角は港内側へ向かって上りを正：港内側は構造物から離れるほど高く、港外側は低い）");
}

// BearingKind 0 is sandy soil; any other value takes the clay branch.
void bearing_layer(CheckList& out, const ConditionInput& c) {
    out.section("支持層");
    if (c.BearingKind == 0) {
        out.text("    支持層タイプ：砂質土");
        out.printf("    単位体積重量：          %s", fig(c.BearingUnitWeight, 10).c_str());
        out.printf("    形状係数：              %s", fig(c.BearingShapeFactor, 10).c_str());
        // An integer printed with "%10d" and no spaced. A negative N therefore gets no extra
        // blank.
        out.printf("    平均Ｎ値：              %10d", c.BearingMeanN);
        out.choice(c.PhiFormula,
                   {"    Φを求める式：Φ＝(√12N)+15°", "    Φを求める式：Φ＝(√12N)+20°",
                    "    Φを求める式：Φ＝(√12N)+25°", "    Φを求める式：Φ＝(√20N)+15°",
                    "    Φを求める式：Φ＝(√15N)+15°", "    Φを求める式：入力値を使用"});
        out.printf("    支持力係数  Φ：        %s", fig(c.BearingPhi, 10).c_str());
        // Nr and Nq go through entered_figure without spaced, so no blank is added in front of
        // them.
        out.printf("              Ｎｒ：        %s", entered_figure(c.BearingNr, 10, 3).c_str());
        out.printf("              Ｎｑ：        %s", entered_figure(c.BearingNq, 10, 3).c_str());
        // FrictionMode 0 prints the entered μ. Mode 1 prints μ recomputed from Φ in degrees: Φ 30
        // gives tan(30·π/180) ≈ 0.577. Any other mode prints no choice line but still takes the
        // entered-μ line below.
        out.choice(c.FrictionMode, {"    摩擦係数：入力値を使用", "    摩擦係数：μ=tanΦ"});
        // With μ = tanΦ the entered μ is not used: the line gives the one used, then says so.
        if (c.FrictionMode == 1)
            out.printf("    摩擦係数：              μ = tan%s° = %.3lf（入力値 %s は用いない）",
                       input_figure(c.BearingPhi, 1, 2).c_str(), std::tan(c.BearingPhi * kPi / 180),
                       input_figure(c.FrictionCoef, 1, 3).c_str());
        else
            out.printf("    摩擦係数    μ：        %s", fig(c.FrictionCoef, 10).c_str());
    } else {
        out.text("    支持層タイプ：粘性土");
        out.printf("    単位体積重量：          %s", fig(c.BearingUnitWeight, 10).c_str());
        out.printf("    基準面での粘着力：      %s", fig(c.BearingCohesion, 10).c_str());
        out.printf("    粘着勾配：              %s", fig(c.BearingCohesionGrad, 10).c_str());
        out.choice(c.BearingFormula,
                   {"    支持力計算式：実用式を用いる", "    支持力計算式：支持力係数を指定"});
        // Nco is listed only when the coefficient is specified; the practical formula does not use
        // it.
        if (c.BearingFormula == 1)
            out.printf("    支持力係数 Nco：        %s", fig(c.BearingNco, 10).c_str());
    }
    // Printed for both soil types, after either branch.
    out.choice(c.NegEccentricRule,
               {"    地盤反力を求める際の偏心量がｅ＜０の場合：反力は等分布荷重とする",
                "    地盤反力を求める際の偏心量がｅ＜０の場合：|ｅ|として反力は台形荷重とする"});
}

// Prints at most the 15 stored rows whatever count says; a count of 0 or below prints only the
// title and head. Rows are numbered from 1.
void soil_rows(CheckList& out, const char* title, int count,
               const std::array<SoilLayerRow, 15>& rows) {
    out.section(title);
    out.text("          上限    下限    土質  内部摩擦角 粘着力  粘着勾配  単重空中  単重水中");
    // The layer kind only switches the soil word: 0 is sandy, any other value is clay.
    for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) {
        const SoilLayerRow& r = rows[i];
        out.printf(
            r.Kind == 0 ? "   %2d：%s%s  砂質土%s%s%s%s%s" : "   %2d：%s%s  粘性土%s%s%s%s%s",
            i + 1, fig(r.TopLevel, 8).c_str(), fig(r.BottomLevel, 8).c_str(),
            spaced(input_figure(r.FrictionAngle, 8, 2)).c_str(), fig(r.Cohesion, 10).c_str(),
            fig(r.CohesionGrad, 10).c_str(), fig(r.UnitWeightAir, 10).c_str(),
            fig(r.UnitWeightSubmerged, 10).c_str());
    }
}

void custom_data(CheckList& out, const CustomInput& k) {
    out.section("カスタマイズ");
    out.printf("    壁面摩擦角：            %s", fig(k.WallFrictionAngle, 10).c_str());
    out.text("                                常時      地震時");
    out.printf("    粘性土崩壊角：          %s%s", fig(k.ClayFailureAngle[0], 10).c_str(),
               fig(k.ClayFailureAngle[1], 10).c_str());
    out.printf("    圧密平衡係数：          %s", fig(k.ConsolidationCoef, 10).c_str());
    out.printf("    静止土圧係数：          %s", fig(k.AtRestCoef, 10).c_str());
    out.printf("    抜け出しの検討ピッチ：  %s", fig(k.PullOutPitch, 10).c_str());
    // Codes 0 to 3. Any other code leaves the line out.
    out.choice(k.ClayNegativeRootRule,
               {"    粘性土の土圧強度を求める時：ルート内がマイナス値の場合は指定した崩壊角で計算",
                "    粘性土の土圧強度を求める時：ルート内がマイナス値の場合は常時の土圧式で計算",
                "    粘性土の土圧強度を求める時：ルート内がマイナス値の場合は岡部の式で計算",
                "    粘性土の土圧強度を求める時：ルート内がマイナス値の場合はΣγｈ＋ｗで計算"});
    // For these two switches 0 means the item applies.
    out.zero_or_not(
        k.ToeSideConfinement,
        "    ■改良体の端趾圧の検討において、着底部における改良体端部の側方拘束圧を考慮する",
        "    □改良体の端趾圧の検討において、着底部における改良体端部の側方拘束圧を考慮する");
    out.zero_or_not(k.BackfillVerticalForce,
                    "    ■背面土の鉛直力（側面付着力・主働土圧の鉛直成分）を考慮する",
                    "    □背面土の鉛直力（側面付着力・主働土圧の鉛直成分）を考慮する");
    // The remaining switches print a text for both 0 and non-zero, so each always adds one line.
    out.zero_or_not(k.SeismicRounding, "    設計震度、見かけの震度の丸め方法：四捨五入",
                    "    設計震度、見かけの震度の丸め方法：二捨三五入、七捨八入");
    out.zero_or_not(k.HarbourWaterPosition, "    港内側水位位置：実水位位置を使用",
                    "    港内側水位位置：海底面を水位位置として使用");
    out.zero_or_not(k.SeaWaterPosition, "    港外側水位位置：実水位位置を使用",
                    "    港外側水位位置：海底面を水位位置として使用");
}

}  // namespace

// Sections are written in the order the list is read. Sea side comes before harbour side for the
// soil layers, and custom data comes last.
std::vector<std::string> check_list_lines(const ConditionInput& cond, const CustomInput& custom) {
    CheckList out;
    basic_conditions(out, cond);
    seismic_conditions(out, cond);
    external_forces(out, cond);
    case_records(out, cond);
    structure(out, cond);
    bearing_layer(out, cond);
    // Lines 71 and 72 of the condition file: the sea-side and harbour-side row counts.
    soil_rows(out, "港外側土層", layer_count(cond, 0, kSecondCopy), cond.SoilRows[0]);
    soil_rows(out, "港内側土層", layer_count(cond, 1, kSecondCopy), cond.SoilRows[1]);
    custom_data(out, custom);
    // Lines are returned in CP932 and in print order. Callers write them out as they are.
    return out.take();
}

// Writes the list to a text file, one line per entry. This file is what the print-data pages read
// back.
void write_check_list(const WorkContext& ctx) {
    TextWriter out;
    for (const std::string& line : check_list_lines(ctx.cond, ctx.custom)) out.line(line);
    int error = 0;
    // On failure, error carries the save result into the stop message together with the file name.
    if (!save_report(ctx.file(kCheckListFile), out.content(), &error)) {
        ctx.stop_not_written(std::string(kCheckListFile) + " を作成できません。", kCheckListFile,
                             error);
    }
}

}  // namespace kostra
