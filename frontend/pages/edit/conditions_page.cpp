/*
 * Moves the values of the design-conditions page between DesignData and ConditionsPageValues, and
 * runs the rules the page's controls trigger. FillConditionsPage writes box texts, option indexes
 * and check states from the design. It selects options through the same select functions a click
 * uses, so the enabled boxes and the stress frame follow. StoreConditionsPage reads the texts back
 * as numbers and then derives the skip flags. Seismic boxes are written through set_seismic_text,
 * so changing a factor text recomputes its coefficient box, and the order of those writes decides
 * which value ends up shown.
 */
#include "frontend/pages/edit/conditions_page.h"

#include <cmath>

#include "frontend/data/number_text.h"

namespace kostra::pages {
namespace {

using design::DesignData;
using design::format_number;
using design::Int;
using design::leading_number;

// Every box text is read through leading_number, so the fill, store and rule steps all parse a box
// the same way.
double number(const std::string& text) {
    return leading_number(text);
}

// Boxes of the design seismic coefficients and the factors that make them.
constexpr int kEarthCoefBox = 3;
constexpr int kInertiaCoefBox = 4;
constexpr int kApparentBox = 5;
// Boxes 0 to 2 are the earth factors whose product ChangeSeismicBox writes into box 3.
bool is_earth_factor(int i) {
    return i >= 0 && i <= 2;
}
// Boxes 6 to 8 are the inertia factors multiplied into box 4; boxes 3, 4 and 5 themselves are
// neither.
bool is_inertia_factor(int i) {
    return i >= 6 && i <= 8;
}

// Writing a seismic box runs its change rule when the text differs, as typing does.
void set_seismic_text(ConditionsPageValues& v, int i, const std::string& text) {
    // Equal text stops here, so rewriting a box with what it already shows does not recompute a
    // coefficient and overwrite a value loaded after its factors.
    if (v.seismic_texts[i] == text) return;
    v.seismic_texts[i] = text;
    ChangeSeismicBox(v, i);
}

// Boxes 1 and 2 from the field the stress frame shows.
void load_strength_boxes(const DesignData& d, ConditionsPageValues& v) {
    // design_strength_frame is set by SelectConditionsOption, so this must run after the shape
    // option is chosen; the field that is not shown is left unread.
    const auto& source = v.design_strength_frame ? d.DesignStrength : d.AllowCompStress;
    v.basic_texts[1] = format_number(source[0], "###0.00");
    v.basic_texts[2] = format_number(source[1], "###0.00");
}

// Maps the stored improvement type to its button: 0 to button 0, 1 to button 1, 2 to button 4; any
// other code gives -1, which the fill skips.
int shape_option_of(Int type) {
    switch (type) {
        case 0:
            return kBlockTypeOption;
        case 1:
            return kWallTypeOption;
        case 2:
            return kTangentOption;
        default:
            return -1;
    }
}

void fill_seismic_tab(const DesignData& d, ConditionsPageValues& v) {
    // Mode 0 selects button 0 and any nonzero mode selects button 1; the selection rule then sets
    // which boxes are enabled.
    SelectSeismicOption(v, d.SeismicCoefMode != 0 ? 1 : 0);
    // The factors before their coefficient, so that the stored coefficient is shown.
    set_seismic_text(v, 0, format_number(d.RegionalCoef[0], SeismicBoxFormat(0)));
    set_seismic_text(v, 1, format_number(d.GroundClassCoef[0], SeismicBoxFormat(1)));
    set_seismic_text(v, 2, format_number(d.ImportanceCoef[0], SeismicBoxFormat(2)));
    // Writing the stored coefficient after its factors replaces the product those factor writes
    // just computed; the inertia group repeats this at box 4.
    set_seismic_text(v, 3, format_number(d.DesignSeismicEarth, SeismicBoxFormat(3)));
    set_seismic_text(v, 6, format_number(d.RegionalCoef[1], SeismicBoxFormat(6)));
    set_seismic_text(v, 7, format_number(d.GroundClassCoef[1], SeismicBoxFormat(7)));
    set_seismic_text(v, 8, format_number(d.ImportanceCoef[1], SeismicBoxFormat(8)));
    set_seismic_text(v, 4, format_number(d.DesignSeismicInertia, SeismicBoxFormat(4)));
    // Method codes 0 to 3 select buttons 2 to 5; a code outside that range keeps the current
    // apparent selection and box 5's enabled state.
    if (d.ApparentSeismicMethod >= 0 && d.ApparentSeismicMethod <= 3) {
        SelectSeismicOption(v, 2 + d.ApparentSeismicMethod);
    }
    set_seismic_text(v, 5, format_number(d.ApparentSeismicValue, SeismicBoxFormat(5)));
    SelectSeismicOption(v, d.ClayFormulaSeismic != 0 ? 11 : 10);
    // Clay method code m selects method_buttons[m], e.g. code 2 selects button 6;
    // store_seismic_tab maps these buttons back to the same codes.
    constexpr int method_buttons[] = {12, 13, 6, 7};
    if (d.ClaySeismicMethod >= 0 && d.ClaySeismicMethod <= 3) {
        SelectSeismicOption(v, method_buttons[d.ClaySeismicMethod]);
    }
    // A stored value other than 0 shows the box checked, and the store writes it back as 1.
    v.seismic_checks[0] = d.CompareSeabedBand != 0;
    v.seismic_checks[1] = d.CompareDeepLayers != 0;
}

void store_seismic_tab(const ConditionsPageValues& v, DesignData& d) {
    // A group still at -1 has had no button selected, and then the stored mode is kept; button 1
    // stores mode 1.
    if (v.coef_option >= 0) d.SeismicCoefMode = v.coef_option == 0 ? 0 : 1;
    d.RegionalCoef[0] = number(v.seismic_texts[0]);
    d.GroundClassCoef[0] = number(v.seismic_texts[1]);
    d.ImportanceCoef[0] = number(v.seismic_texts[2]);
    d.DesignSeismicEarth = number(v.seismic_texts[3]);
    d.RegionalCoef[1] = number(v.seismic_texts[6]);
    d.GroundClassCoef[1] = number(v.seismic_texts[7]);
    d.ImportanceCoef[1] = number(v.seismic_texts[8]);
    d.DesignSeismicInertia = number(v.seismic_texts[4]);
    // Buttons 2 to 5 store methods 0 to 3; with no apparent button selected the method is kept.
    if (v.apparent_option >= 2 && v.apparent_option <= 5) {
        d.ApparentSeismicMethod = static_cast<Int>(v.apparent_option - 2);
    }
    d.ApparentSeismicValue = number(v.seismic_texts[5]);
    // Button 10 stores 0 and button 11 stores 1, the inverse of the fill's choice; -1 keeps the
    // stored flag.
    if (v.seismic_clay_option >= 0) d.ClayFormulaSeismic = v.seismic_clay_option == 10 ? 0 : 1;
    // Inverse of method_buttons in the fill; with no method button selected, the default case
    // keeps the stored method.
    switch (v.seismic_method_option) {
        case 12:
            d.ClaySeismicMethod = 0;
            break;
        case 13:
            d.ClaySeismicMethod = 1;
            break;
        case 6:
            d.ClaySeismicMethod = 2;
            break;
        case 7:
            d.ClaySeismicMethod = 3;
            break;
        default:
            break;
    }
    d.CompareSeabedBand = v.seismic_checks[0] ? 1 : 0;
    d.CompareDeepLayers = v.seismic_checks[1] ? 1 : 0;
}

}  // namespace

// The true case gives the design-strength captions and the false case the allowable-stress ones.
StressFrameCaptions StressCaptions(bool design_strength) {
    if (design_strength) return {"設計基準強度（kN/m2）", "設計基準強度"};
    return {"許容応力度（kN/m2）", "許容圧縮応力度"};
}

// Boxes 1 to 4 take two decimals, safety factors 12 to 19 one, water weight, cohesion level and
// tides 20 to 25 three, and ratio 26 one. Boxes 0 and 5 to 11 get "", and LeaveConditionsBox
// leaves their text as typed.
const char* ConditionsBoxFormat(int index) {
    if (index >= 1 && index <= 4) return "###0.00";
    if (index >= 12 && index <= 19) return "###0.0";
    if (index >= 20 && index <= 25) return "###0.000";
    if (index == 26) return "###0.0";
    return "";
}

// Regional factors 0 and 6, coefficients 3 and 4 and apparent value 5 show two decimals; ground
// and importance factors 1, 2, 7 and 8 show one; any other index gets "".
const char* SeismicBoxFormat(int index) {
    switch (index) {
        case 1:
        case 2:
        case 7:
        case 8:
            return "###0.0";
        case 0:
        case 3:
        case 4:
        case 5:
        case 6:
            return "###0.00";
        default:
            return "";
    }
}

// Fills in a fixed order: the shape first, because it sets the stress frame that decides what
// boxes 1 to 4 show; then the seismic tab after the basic boxes; then tide boxes, case checks and
// the external-forces tab.
void FillConditionsPage(const DesignData& d, ConditionsPageValues& v) {
    v.basic_texts[0] = d.ProjectName;
    const int shape = shape_option_of(d.ImprovementType);
    // An unknown type leaves shape_option and the frame as they were. Selecting the shape already
    // selected skips its reload, hence the explicit load below.
    if (shape >= 0) SelectConditionsOption(v, d, shape);
    v.basic_texts[26] = format_number(d.ImprovementRatio, ConditionsBoxFormat(26));
    // Boxes 1 to 4 follow the stress frame, which follows the selected option (a code outside
    // 0 to 2 leaves the selection as it was).
    load_strength_boxes(d, v);
    // In the design-strength frame, boxes 3 and 4 (the shear row) keep whatever text they held.
    if (!v.design_strength_frame) {
        v.basic_texts[3] = format_number(d.AllowShearStress[0], ConditionsBoxFormat(3));
        v.basic_texts[4] = format_number(d.AllowShearStress[1], ConditionsBoxFormat(4));
    }
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s < 2; ++s) {
            // Safety factor k on side s lands in box 12 + 2k + s: k=0, s=0 is box 12 and k=3, s=1
            // is box 19.
            const int i = 12 + 2 * k + s;
            v.basic_texts[i] = format_number(d.SafetyFactor[k][s], ConditionsBoxFormat(i));
        }
    }
    v.basic_texts[20] = format_number(d.WaterUnitWeight, ConditionsBoxFormat(20));
    v.basic_texts[21] = format_number(d.CohesionBaseLevel, ConditionsBoxFormat(21));
    // A nonzero normal clay formula selects button 3 and zero selects button 2; only the clay
    // group changes, so the stress boxes are not reloaded.
    SelectConditionsOption(v, d, d.ClayFormulaNormal != 0 ? 3 : 2);
    v.case_checks[kAtRestBox] = d.AtRestInWave != 0;
    fill_seismic_tab(d, v);
    for (int t = 0; t < 4; ++t) {
        // Tide t fills box 22 + t, which covers boxes 22 to 25.
        v.basic_texts[22 + t] = format_number(d.TideLevelValue[t], ConditionsBoxFormat(22 + t));
    }
    for (int t = 0; t < 4; ++t) {
        // Case check 4t + c is ticked unless CaseSkip is exactly 1; e.g. tide 2, case 1 is check
        // 9. Any other stored value shows ticked and is stored back as 0.
        for (int c = 0; c < 4; ++c) v.case_checks[4 * t + c] = d.CaseSkip[t][c] != 1;
    }
    FillExternalForcesTab(d, v.forces);
}

// Reads the page back in the fill's order; the skip flags are derived once the case switches are
// stored, and the external-forces tab is stored last.
void StoreConditionsPage(const ConditionsPageValues& v, DesignData& d) {
    d.ProjectName = v.basic_texts[0];
    // With no shape button selected (-1), the stored improvement type is kept.
    if (v.shape_option == kBlockTypeOption) {
        d.ImprovementType = 0;
    } else if (v.shape_option == kWallTypeOption) {
        d.ImprovementType = 1;
    } else if (v.shape_option == kTangentOption) {
        d.ImprovementType = 2;
    }
    d.ImprovementRatio = number(v.basic_texts[26]);
    // Boxes 1 and 2 go back to the field they show.
    if (v.design_strength_frame) {
        d.DesignStrength[0] = number(v.basic_texts[1]);
        d.DesignStrength[1] = number(v.basic_texts[2]);
    } else {
        d.AllowCompStress[0] = number(v.basic_texts[1]);
        d.AllowCompStress[1] = number(v.basic_texts[2]);
        d.AllowShearStress[0] = number(v.basic_texts[3]);
        d.AllowShearStress[1] = number(v.basic_texts[4]);
    }
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s < 2; ++s) d.SafetyFactor[k][s] = number(v.basic_texts[12 + 2 * k + s]);
    }
    d.WaterUnitWeight = number(v.basic_texts[20]);
    d.CohesionBaseLevel = number(v.basic_texts[21]);
    // Only button 2 stores 0; button 3 and an unselected group (-1) both store 1.
    d.ClayFormulaNormal = v.clay_option == 2 ? 0 : 1;
    d.AtRestInWave = v.case_checks[kAtRestBox] ? 1 : 0;
    store_seismic_tab(v, d);
    for (int t = 0; t < 4; ++t) d.TideLevelValue[t] = number(v.basic_texts[22 + t]);
    for (int t = 0; t < 4; ++t) {
        // An unticked check stores skip 1 and a ticked one stores 0.
        for (int c = 0; c < 4; ++c) d.CaseSkip[t][c] = v.case_checks[4 * t + c] ? 0 : 1;
    }
    // Must follow the CaseSkip loop, since the derived flags are sums over it.
    derive_case_skips(d);
    StoreExternalForcesTab(v.forces, d);
}

// Works by summing the skip flags, so it counts correctly only with entries of 0 or 1. A tide is
// skipped when its four cases sum to 4. Waves are skipped when cases 0 and 1 of all four tides sum
// to 8, and seismic likewise for cases 2 and 3.
void derive_case_skips(DesignData& d) {
    int wave = 0;
    int seismic = 0;
    for (int t = 0; t < 4; ++t) {
        const auto& s = d.CaseSkip[t];
        d.TideSkip[t] = s[0] + s[1] + s[2] + s[3] == 4 ? 1 : 0;
        wave += s[0] + s[1];
        seismic += s[2] + s[3];
    }
    d.WaveSkip = wave == 8 ? 1 : 0;
    d.SeismicSkip = seismic == 8 ? 1 : 0;
}

// Shape buttons 0, 1 and 4 form one group and every other index joins the clay group; reselecting
// the current button changes nothing.
void SelectConditionsOption(ConditionsPageValues& v, const DesignData& d, int index) {
    const bool shape =
        index == kBlockTypeOption || index == kWallTypeOption || index == kTangentOption;
    int& group = shape ? v.shape_option : v.clay_option;
    if (group == index) return;
    group = index;
    if (!shape) return;
    // Only the tangent button shows the design-strength frame; boxes 1 and 2 then reload from the
    // newly shown field, discarding any text not yet stored.
    v.design_strength_frame = index == kTangentOption;
    load_strength_boxes(d, v);
}

// Buttons 0–1, 2–5, 10–11 and 12, 13, 6, 7 form four groups, and any other index is ignored. A
// button already selected runs no rule.
void SelectSeismicOption(ConditionsPageValues& v, int index) {
    int* group = nullptr;
    if (index == 0 || index == 1) {
        group = &v.coef_option;
    } else if (index >= 2 && index <= 5) {
        group = &v.apparent_option;
    } else if (index == 10 || index == 11) {
        group = &v.seismic_clay_option;
    } else if (index == 12 || index == 13 || index == 6 || index == 7) {
        group = &v.seismic_method_option;
    } else {
        return;
    }
    if (*group == index) return;
    *group = index;
    // Button 1 enables the six factor boxes and disables coefficient boxes 3 and 4; button 0 does
    // the reverse.
    if (index == 0 || index == 1) {
        const bool factors = index == 1;
        for (int i : {0, 1, 2, 6, 7, 8}) v.seismic_enabled[i] = factors;
        v.seismic_enabled[kEarthCoefBox] = !factors;
        v.seismic_enabled[kInertiaCoefBox] = !factors;
    } else if (index >= 2 && index <= 5) {
        // Box 5 is enabled only for button 2.
        v.seismic_enabled[kApparentBox] = index == 2;
    }
}

// Parses each factor text, multiplies the three and formats with two decimals; an infinite or NaN
// product shows 0 instead.
std::string SeismicProductText(const std::string& regional, const std::string& ground,
                               const std::string& importance) {
    double product = number(regional) * number(ground) * number(importance);
    if (!std::isfinite(product)) product = 0.0;
    return format_number(product, "###0.00");
}

// Formats each value as its box would, runs the product on those texts and reads the result back,
// so the number matches what the coefficient box would show and store.
double ShownSeismicProduct(double regional, double ground, double importance) {
    return number(SeismicProductText(format_number(regional, SeismicBoxFormat(0)),
                                     format_number(ground, SeismicBoxFormat(1)),
                                     format_number(importance, SeismicBoxFormat(2))));
}

// Writes the coefficient box directly instead of through set_seismic_text, so no change rule runs
// on boxes 3 or 4. Indexes 3, 4 and 5, and those out of range, do nothing.
void ChangeSeismicBox(ConditionsPageValues& v, int index) {
    // Writing the product into box 3 or 4 starts no further rule.
    if (is_earth_factor(index)) {
        v.seismic_texts[kEarthCoefBox] =
            SeismicProductText(v.seismic_texts[0], v.seismic_texts[1], v.seismic_texts[2]);
    } else if (is_inertia_factor(index)) {
        v.seismic_texts[kInertiaCoefBox] =
            SeismicProductText(v.seismic_texts[6], v.seismic_texts[7], v.seismic_texts[8]);
    }
}

// Indexes outside 0 to 26 and boxes without a format are left as typed; the others are parsed and
// rewritten in their format.
void LeaveConditionsBox(ConditionsPageValues& v, int index) {
    if (index < 0 || index >= kConditionsTextBoxes) return;
    const char* format = ConditionsBoxFormat(index);
    if (*format == '\0') return;
    v.basic_texts[index] = format_number(number(v.basic_texts[index]), format);
}

// Goes through set_seismic_text, so a factor whose text changes on reformatting recomputes its
// coefficient.
void LeaveSeismicBox(ConditionsPageValues& v, int index) {
    if (index < 0 || index >= kSeismicTextBoxes) return;
    set_seismic_text(v, index,
                     format_number(number(v.seismic_texts[index]), SeismicBoxFormat(index)));
}

// For frames, the one already recorded in hint_no changes nothing, frame 4 shows the figure and
// records itself, and frames 0, 1, 3 and 5 blank the panel with a space. Options 10 and 11 show
// the figure when they are not the recorded control. Check boxes 0 and 1 return their explanation;
// every other case leaves the panel.
std::optional<std::string> MoveOverSeismicControl(ConditionsPageValues& v, SeismicHintSource source,
                                                  int index) {
    switch (source) {
        case SeismicHintSource::Frame:
            if (index == v.hint_no) return std::nullopt;
            if (index == 4) {
                v.figure_shown = true;
                v.hint_no = 4;
                return std::nullopt;
            }
            if (index == 0 || index == 1 || index == 3 || index == 5) return std::string(" ");
            return std::nullopt;
        case SeismicHintSource::Option:
            if ((index == 10 || index == 11) && index != v.hint_no) {
                v.figure_shown = true;
                v.hint_no = index;
            }
            return std::nullopt;
        case SeismicHintSource::CheckBox:
            if (index == 0) {
                return std::string(
                    "上限・下限値ともに直線補間で土圧を求めた場合は海底面の土圧と比較し大きい値を"
                    "採用する");
            }
            if (index == 1) {
                return std::string(
                    "上限・下限値のうち下限が上限より小さくなる場合は下限に上限値を採用する");
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kostra::pages
