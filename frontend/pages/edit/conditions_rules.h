#pragma once
// Page 0 "設計条件", tabs "基本条件" and "地震時": what its controls hold, the fill and store
// steps, and the rules its events run (shape option, seismic options, product rule, leaving a
// box, hints). The Qt page collects its controls into ConditionsPageValues, calls these rules
// and shows the result.
#include <array>
#include <optional>
#include <string>

#include "frontend/data/design_data.h"
#include "frontend/pages/edit/external_forces_rules.h"

namespace kostra::pages {

inline constexpr int kConditionsTextBoxes = 27;  // txt_gm1(0 .. 26); 5 to 11 unused here
inline constexpr int kCaseBoxes = 16;            // chk_gm1(0 .. 15), tide level major
inline constexpr int kAtRestBox = 16;            // chk_gm1(16)
inline constexpr int kSeismicTextBoxes = 9;      // txt_gm2(0 .. 8)

// Boxes of tab "基本条件" (basic_texts), by the index of txt_gm1.
inline constexpr int kProjectName = 0;
// AllowCompStress[s], or DesignStrength[s] while the stress frame shows the design strength;
// s = 0 normal, 1 seismic.
inline constexpr int kAllowCompStressFirst = 1;
// AllowShearStress[s]; hidden while the frame shows the design strength.
inline constexpr int kAllowShearStressFirst = 3;
inline constexpr int kAllowShearStressLast = 4;
// txt_gm1(5 .. 11): not on this tab (the external forces have a tab of their own).
inline constexpr int kUnusedBasicBoxFirst = 5;
inline constexpr int kUnusedBasicBoxLast = 11;
// SafetyFactor[k][s]: k sliding, overturning, bearing, pull-out; s normal, seismic.
inline constexpr int kSafetyFactorFirst = 12;
inline constexpr int kSafetyFactorLast = 19;
inline constexpr int kWaterUnitWeight = 20;
inline constexpr int kCohesionBaseLevel = 21;
inline constexpr int kTideLevelFirst = 22;  // TideLevelValue[t]: H.W.L, L.W.L, H.H.W.L, 任意潮位
inline constexpr int kTideLevelLast = 25;
inline constexpr int kImprovementRatio = 26;  // percent

constexpr int SafetyFactorBox(int k, int s) {
    return kSafetyFactorFirst + 2 * k + s;
}
constexpr int TideLevelBox(int t) {
    return kTideLevelFirst + t;
}

// Check boxes of the case grid (case_checks): tide level t (as TideLevelValue) and load case c
// (波山, 波谷, 地震時 港外, 地震時 港内), ticked when studied; kAtRestBox follows them.
inline constexpr int kCasesPerTide = 4;
constexpr int CaseBox(int t, int c) {
    return kCasesPerTide * t + c;
}

// Boxes of tab "地震時" (seismic_texts and seismic_enabled), by the index of txt_gm2. The two
// columns hold the factors of the earth-pressure and of the inertia coefficient; each column's
// product is its design seismic coefficient.
inline constexpr int kEarthRegionalCoef = 0;  // RegionalCoef[0]
inline constexpr int kEarthGroundClassCoef = 1;
inline constexpr int kEarthImportanceCoef = 2;
inline constexpr int kDesignSeismicEarth = 3;
inline constexpr int kDesignSeismicInertia = 4;
inline constexpr int kApparentSeismicValue = 5;
inline constexpr int kInertiaRegionalCoef = 6;  // RegionalCoef[1]
inline constexpr int kInertiaGroundClassCoef = 7;
inline constexpr int kInertiaImportanceCoef = 8;

// Check boxes of tab "地震時" (seismic_checks), by the index of chk_gm2.
inline constexpr int kCompareSeabedBandCheck = 0;
inline constexpr int kCompareDeepLayersCheck = 1;

// Frames of tab "地震時" (fra_gm2) that answer a mouse move.
inline constexpr int kSeismicCoefFrame = 0;     // 設計震度
inline constexpr int kApparentFrame = 1;        // 見かけの震度
inline constexpr int kClayFrame = 3;            // holds the three frames of the clay
inline constexpr int kClayFormulaFrame = 4;     // 土圧強度式: shows the explanatory figure
inline constexpr int kClayNearSeabedFrame = 5;  // clay from the seabed to 10 m below it
inline constexpr int kClayCompareFrame = 7;  // 海底面以下にある粘土層の土圧採用値

// Buttons of opt_gm1 and opt_gm2 by index; each group holds the index of its selected button
// or -1.
inline constexpr int kBlockTypeOption = 0;
inline constexpr int kWallTypeOption = 1;
inline constexpr int kTangentOption = 4;
// Earth-pressure formula of clay (ClayFormulaNormal 0 and 1).
inline constexpr int kCompareFormulasOption = 2;  // （式－1）と（式－2）を比較
inline constexpr int kFormulaOneOption = 3;       // （式－1）のみ

// opt_gm2: how the design seismic coefficients are given (SeismicCoefMode 0 and 1).
inline constexpr int kSeismicDirectOption = 0;
inline constexpr int kSeismicFactorsOption = 1;
// The apparent seismic coefficient (ApparentSeismicMethod 0 to 3 from kApparentDirectOption).
inline constexpr int kApparentDirectOption = 2;
inline constexpr int kApparentGeneralOption = 3;  // 一般式（γ/（γ-10）・ｋ）
inline constexpr int kApparentNikenOption = 4;    // 二建の提案式
inline constexpr int kApparentAraiOption = 5;     // 荒井・横井の提案式
// The earth-pressure formula of clay in the seismic case (ClayFormulaSeismic 0 and 1).
inline constexpr int kSeismicCompareFormulasOption = 10;
inline constexpr int kSeismicFormulaOneOption = 11;
// The clay between the seabed and 10 m below it (ClaySeismicMethod 0 to 3).
inline constexpr int kLowerByStrengthOption = 12;  // 土圧強度を直線補間して下限値
inline constexpr int kApparentBothOption = 13;     // 上・下共に見かけの震度
inline constexpr int kBothByStrengthOption = 6;  // 土圧強度を直線補間して上・下限値
inline constexpr int kBothByApparentOption = 7;  // 見かけの震度を直線補間して上・下限値
inline constexpr int kClaySeismicMethodOptions[4] = {kLowerByStrengthOption, kApparentBothOption,
                                                     kBothByStrengthOption, kBothByApparentOption};

struct ConditionsPageValues {
    // Tab "基本条件".
    std::array<std::string, kConditionsTextBoxes> basic_texts;
    int shape_option = -1;  // opt_gm1(0), (1) or (4)
    int clay_option = -1;   // opt_gm1(2) or (3)
    std::array<bool, 17> case_checks{};
    // The stress frame shows the design strength (接円式): its captions, the shear row hidden.
    bool design_strength_frame = false;

    // Tab "地震時".
    std::array<std::string, kSeismicTextBoxes> seismic_texts;
    std::array<bool, kSeismicTextBoxes> seismic_enabled{true, true, true, true, true,
                                                        true, true, true, true};
    int coef_option = -1;            // opt_gm2(0) or (1)
    int apparent_option = -1;        // opt_gm2(2) to (5)
    int seismic_clay_option = -1;    // opt_gm2(10) or (11)
    int seismic_method_option = -1;  // opt_gm2(12), (13), (6) or (7)
    std::array<bool, 2> seismic_checks{};
    int hint_no = 0;            // control whose mouse move last showed the figure
    bool figure_shown = false;  // img_gm2 holds the explanatory figure

    // Tab "外力".
    ExternalForcesValues forces;
};

// Captions of the stress frame for the shape shown.
struct StressFrameCaptions {
    const char* frame;      // fra_gm1(2)
    const char* first_row;  // lbl_gm1(1)
};
StressFrameCaptions StressCaptions(bool design_strength);

// Display format of txt_gm1(i) and txt_gm2(i) when they are filled and left; "" for none.
const char* ConditionsBoxFormat(int index);
const char* SeismicBoxFormat(int index);

// Fill and store of the two tabs, every step in order.
void FillConditionsPage(const design::DesignData& d, ConditionsPageValues& v);
void StoreConditionsPage(const ConditionsPageValues& v, design::DesignData& d);

// Store step 9: TideSkip, WaveSkip and SeismicSkip from the sixteen case switches.
void derive_case_skips(design::DesignData& d);

// An option button of opt_gm1 or opt_gm2 selected, by a click or from code: the button joins
// its group and, when it was not selected before, its rule runs (the shape option reloads
// boxes 1 and 2 from the design; the seismic options enable their boxes).
void SelectConditionsOption(ConditionsPageValues& v, const design::DesignData& d, int index);
void SelectSeismicOption(ConditionsPageValues& v, int index);

// The text of txt_gm2(index) changed: the product rule for the factor boxes.
void ChangeSeismicBox(ConditionsPageValues& v, int index);
// The design seismic coefficient as its box shows the product of three factor texts, each factor
// taken as its box shows it (the product of the figures on the page); a product beyond the range
// of a double shows 0.00.
std::string SeismicProductText(const std::string& regional, const std::string& ground,
                               const std::string& importance);
// The product rule on factors as their boxes hold them, read back as the store takes it.
double ShownSeismicProduct(double regional, double ground, double importance);

// A box lost the focus: its text rewritten as entered_number in the format of its index, every
// digit kept (a factor box's new text runs the product rule); an emptied basic box stays empty.
void LeaveConditionsBox(ConditionsPageValues& v, int index);
void LeaveSeismicBox(ConditionsPageValues& v, int index);

// The mouse moved over a frame, option button or check box of the seismic tab. Returns the new
// text of status-bar panel 1, or nothing when it stays.
enum class SeismicHintSource { Frame, Option, CheckBox };
std::optional<std::string> MoveOverSeismicControl(ConditionsPageValues& v, SeismicHintSource source,
                                                  int index);

}  // namespace kostra::pages
