/*
 * Maps the design-conditions page between DesignData and ConditionsPageValues and carries out the
 * rules its controls fire, addressing every box and button through named index constants. The fill
 * selects buttons through SelectConditionsOption and SelectSeismicOption, so the stress frame and
 * enabled boxes follow as they would on a click. It writes seismic texts through set_seismic_text,
 * so each factor change recomputes its coefficient. The store reads texts back as numbers, keeps a
 * field when its option group has no selection, and derives the skip flags before storing the
 * external-forces tab. The product rule rounds factors to their shown figures and the product to
 * four decimals before formatting.
 */
#include "frontend/pages/edit/conditions_rules.h"

#include <charconv>
#include <cmath>

#include "frontend/data/number_text.h"

namespace kostra::pages {
namespace {

using design::DesignData;
using design::entered_number;
using design::format_number;
using design::Int;
using design::leading_number;

// Every store and rule reads box text through leading_number, the same parse for every box.
double number(const std::string& text) {
    return leading_number(text);
}

// The factor boxes whose product is a design seismic coefficient.
bool is_earth_factor(int i) {
    // Every box index from the regional to the importance constant counts, so the three earth
    // factor boxes must be consecutive.
    return i >= kEarthRegionalCoef && i <= kEarthImportanceCoef;
}
bool is_inertia_factor(int i) {
    // The same range rule for the inertia factors, which feed the inertia coefficient box.
    return i >= kInertiaRegionalCoef && i <= kInertiaImportanceCoef;
}

// Writing a seismic box runs its change rule when the text differs, as typing does.
void set_seismic_text(ConditionsPageValues& v, int i, const std::string& text) {
    // Unchanged text returns before the rule, so a later identical write does not recompute a
    // coefficient loaded after its factors.
    if (v.seismic_texts[i] == text) return;
    v.seismic_texts[i] = text;
    ChangeSeismicBox(v, i);
}

// The first row of the stress frame from the field the frame shows.
void load_strength_boxes(const DesignData& d, ConditionsPageValues& v) {
    // Reads whichever field the frame currently shows, so the shape option must be selected first;
    // the other field is not read.
    const auto& source = v.design_strength_frame ? d.DesignStrength : d.AllowCompStress;
    for (int s = 0; s < 2; ++s) {
        // Both entries go to the two boxes starting at kAllowCompStressFirst.
        v.basic_texts[kAllowCompStressFirst + s] = entered_number(source[s], "###0.00");
    }
}

// Improvement codes other than block, wall and tangent circle give -1, and the fill then keeps the
// current shape selection.
int shape_option_of(Int type) {
    switch (type) {
        case kImprovementBlock:
            return kBlockTypeOption;
        case kImprovementWall:
            return kWallTypeOption;
        case kImprovementTangentCircle:
            return kTangentOption;
        default:
            return -1;
    }
}

void fill_seismic_tab(const DesignData& d, ConditionsPageValues& v) {
    // Any nonzero mode selects the factors button, whose rule enables the factor boxes and
    // disables both coefficient boxes.
    SelectSeismicOption(v, d.SeismicCoefMode != 0 ? kSeismicFactorsOption : kSeismicDirectOption);
    // Formats each value in its own box's format and writes it through the change rule.
    const auto set = [&v](int box, double value) {
        set_seismic_text(v, box, entered_number(value, SeismicBoxFormat(box)));
    };
    // The factors before their coefficient, so that the stored coefficient is shown.
    set(kEarthRegionalCoef, d.RegionalCoef[0]);
    set(kEarthGroundClassCoef, d.GroundClassCoef[0]);
    set(kEarthImportanceCoef, d.ImportanceCoef[0]);
    set(kDesignSeismicEarth, d.DesignSeismicEarth);
    set(kInertiaRegionalCoef, d.RegionalCoef[1]);
    set(kInertiaGroundClassCoef, d.GroundClassCoef[1]);
    set(kInertiaImportanceCoef, d.ImportanceCoef[1]);
    set(kDesignSeismicInertia, d.DesignSeismicInertia);
    // Method codes 0 to 3 select the consecutive buttons starting at kApparentDirectOption; other
    // codes keep the current selection.
    if (d.ApparentSeismicMethod >= 0 && d.ApparentSeismicMethod <= 3) {
        SelectSeismicOption(v, kApparentDirectOption + d.ApparentSeismicMethod);
    }
    set(kApparentSeismicValue, d.ApparentSeismicValue);
    // Zero selects the compare-formulas button and any other value the one-formula button.
    SelectSeismicOption(
        v, d.ClayFormulaSeismic != 0 ? kSeismicFormulaOneOption : kSeismicCompareFormulasOption);
    if (d.ClaySeismicMethod >= 0 && d.ClaySeismicMethod <= 3) {
        // kClaySeismicMethodOptions turns code m into its button, and the store loop maps a button
        // back to the same m; a code outside 0 to 3 leaves the group as it was.
        SelectSeismicOption(v, kClaySeismicMethodOptions[d.ClaySeismicMethod]);
    }
    // Nonzero stored flags show checked, and the store writes them back as 1 or 0.
    v.seismic_checks[kCompareSeabedBandCheck] = d.CompareSeabedBand != 0;
    v.seismic_checks[kCompareDeepLayersCheck] = d.CompareDeepLayers != 0;
}

void store_seismic_tab(const ConditionsPageValues& v, DesignData& d) {
    const auto box = [&v](int i) { return number(v.seismic_texts[i]); };
    // A group still at -1 keeps the stored mode; only the direct button stores 0.
    if (v.coef_option >= 0) d.SeismicCoefMode = v.coef_option == kSeismicDirectOption ? 0 : 1;
    d.RegionalCoef[0] = box(kEarthRegionalCoef);
    d.GroundClassCoef[0] = box(kEarthGroundClassCoef);
    d.ImportanceCoef[0] = box(kEarthImportanceCoef);
    d.DesignSeismicEarth = box(kDesignSeismicEarth);
    d.RegionalCoef[1] = box(kInertiaRegionalCoef);
    d.GroundClassCoef[1] = box(kInertiaGroundClassCoef);
    d.ImportanceCoef[1] = box(kInertiaImportanceCoef);
    d.DesignSeismicInertia = box(kDesignSeismicInertia);
    // The apparent buttons are taken as consecutive, so the button minus kApparentDirectOption is
    // the stored method code; with no selection the code is kept.
    if (v.apparent_option >= kApparentDirectOption && v.apparent_option <= kApparentAraiOption) {
        d.ApparentSeismicMethod = static_cast<Int>(v.apparent_option - kApparentDirectOption);
    }
    d.ApparentSeismicValue = box(kApparentSeismicValue);
    // Only the compare-formulas button stores 0; with no selection the stored flag stays.
    if (v.seismic_clay_option >= 0) {
        d.ClayFormulaSeismic = v.seismic_clay_option == kSeismicCompareFormulasOption ? 0 : 1;
    }
    // Searches the four method buttons; a selection matching none of them keeps the stored method.
    for (int m = 0; m < 4; ++m) {
        if (v.seismic_method_option == kClaySeismicMethodOptions[m]) {
            d.ClaySeismicMethod = static_cast<Int>(m);
        }
    }
    d.CompareSeabedBand = v.seismic_checks[kCompareSeabedBandCheck] ? 1 : 0;
    d.CompareDeepLayers = v.seismic_checks[kCompareDeepLayersCheck] ? 1 : 0;
}

}  // namespace

// True gives the design-strength captions and false the allowable-stress captions.
StressFrameCaptions StressCaptions(bool design_strength) {
    if (design_strength) return {"設計基準強度（kN/m2）", "設計基準強度"};
    return {"許容応力度（kN/m2）", "許容圧縮応力度"};
}

// Ranges decide the format: the stress boxes take two decimals, safety factors one, water weight
// through the last tide level three, and the ratio one. Any box outside these has no format and is
// left as typed on leaving.
const char* ConditionsBoxFormat(int index) {
    if (index >= kAllowCompStressFirst && index <= kAllowShearStressLast) return "###0.00";
    if (index >= kSafetyFactorFirst && index <= kSafetyFactorLast) return "###0.0";
    if (index >= kWaterUnitWeight && index <= kTideLevelLast) return "###0.000";
    if (index == kImprovementRatio) return "###0.0";
    return "";
}

// Ground-class and importance factors show one decimal; regional factors, both coefficients and
// the apparent value show two; other indexes get "".
const char* SeismicBoxFormat(int index) {
    switch (index) {
        case kEarthGroundClassCoef:
        case kEarthImportanceCoef:
        case kInertiaGroundClassCoef:
        case kInertiaImportanceCoef:
            return "###0.0";
        case kEarthRegionalCoef:
        case kDesignSeismicEarth:
        case kDesignSeismicInertia:
        case kApparentSeismicValue:
        case kInertiaRegionalCoef:
            return "###0.00";
        default:
            return "";
    }
}

// The lambda writes a basic box in its own format. The shape comes first because it decides the
// stress frame, and with it which field the first row shows and whether the shear row is filled.
void FillConditionsPage(const DesignData& d, ConditionsPageValues& v) {
    const auto set = [&v](int box, double value) {
        v.basic_texts[box] = entered_number(value, ConditionsBoxFormat(box));
    };
    v.basic_texts[kProjectName] = d.ProjectName;
    const int shape = shape_option_of(d.ImprovementType);
    // Selecting the shape already selected does not reload the strength boxes, which is why they
    // are loaded explicitly below.
    if (shape >= 0) SelectConditionsOption(v, d, shape);
    set(kImprovementRatio, d.ImprovementRatio);
    // The stress frame's boxes follow the frame, which follows the selected option (a code
    // outside 0 to 2 leaves the selection as it was).
    load_strength_boxes(d, v);
    // In the design-strength frame the shear row keeps its previous text.
    if (!v.design_strength_frame) {
        for (int s = 0; s < 2; ++s) set(kAllowShearStressFirst + s, d.AllowShearStress[s]);
    }
    for (int k = 0; k < 4; ++k) {
        // SafetyFactorBox gives the box of factor k on side s, with k from 0 to 3 and s 0 or 1.
        for (int s = 0; s < 2; ++s) set(SafetyFactorBox(k, s), d.SafetyFactor[k][s]);
    }
    set(kWaterUnitWeight, d.WaterUnitWeight);
    set(kCohesionBaseLevel, d.CohesionBaseLevel);
    // This is a clay-group selection, so it leaves the stress frame and its boxes alone.
    SelectConditionsOption(v, d,
                           d.ClayFormulaNormal != 0 ? kFormulaOneOption : kCompareFormulasOption);
    v.case_checks[kAtRestBox] = d.AtRestInWave != 0;
    fill_seismic_tab(d, v);
    // TideLevelBox(t) holds the level of tide t.
    for (int t = 0; t < 4; ++t) set(TideLevelBox(t), d.TideLevelValue[t]);
    for (int t = 0; t < 4; ++t) {
        // A check is ticked unless its skip flag is exactly 1, so any other stored value is stored
        // back as 0.
        for (int c = 0; c < kCasesPerTide; ++c)
            v.case_checks[CaseBox(t, c)] = d.CaseSkip[t][c] != 1;
    }
    FillExternalForcesTab(d, v.forces);
}

// Reads texts back as numbers and writes option groups only when a button is selected. It derives
// the skip flags after the case switches are stored and stores the external forces last.
void StoreConditionsPage(const ConditionsPageValues& v, DesignData& d) {
    const auto box = [&v](int i) { return number(v.basic_texts[i]); };
    d.ProjectName = v.basic_texts[kProjectName];
    // With no shape button selected, the stored type stays.
    if (v.shape_option == kBlockTypeOption) {
        d.ImprovementType = kImprovementBlock;
    } else if (v.shape_option == kWallTypeOption) {
        d.ImprovementType = kImprovementWall;
    } else if (v.shape_option == kTangentOption) {
        d.ImprovementType = kImprovementTangentCircle;
    }
    d.ImprovementRatio = box(kImprovementRatio);
    // The first row of the stress frame goes back to the field it shows.
    for (int s = 0; s < 2; ++s) {
        // Only the field the frame shows is written; in the design-strength frame both allowable
        // stresses keep their stored values.
        if (v.design_strength_frame) {
            d.DesignStrength[s] = box(kAllowCompStressFirst + s);
        } else {
            d.AllowCompStress[s] = box(kAllowCompStressFirst + s);
            d.AllowShearStress[s] = box(kAllowShearStressFirst + s);
        }
    }
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s < 2; ++s) d.SafetyFactor[k][s] = box(SafetyFactorBox(k, s));
    }
    d.WaterUnitWeight = box(kWaterUnitWeight);
    d.CohesionBaseLevel = box(kCohesionBaseLevel);
    // Only the compare-formulas button stores 0, so an unselected clay group stores 1.
    d.ClayFormulaNormal = v.clay_option == kCompareFormulasOption ? 0 : 1;
    d.AtRestInWave = v.case_checks[kAtRestBox] ? 1 : 0;
    store_seismic_tab(v, d);
    for (int t = 0; t < 4; ++t) d.TideLevelValue[t] = box(TideLevelBox(t));
    for (int t = 0; t < 4; ++t) {
        // An unticked check stores skip 1 and a ticked one stores 0.
        for (int c = 0; c < kCasesPerTide; ++c)
            d.CaseSkip[t][c] = v.case_checks[CaseBox(t, c)] ? 0 : 1;
    }
    // Runs after CaseSkip is written, since its flags are sums over that table.
    derive_case_skips(d);
    StoreExternalForcesTab(v.forces, d);
}

// Counts by summing, so entries must be 0 or 1. TideSkip[t] is 1 when tide t's four cases sum to
// 4. WaveSkip is 1 when cases 0 and 1 over the four tides sum to 8, i.e. all eight are skipped,
// and SeismicSkip works the same for cases 2 and 3.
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

// Block, wall and tangent buttons form the shape group and any other index the clay group; a click
// on the current button runs nothing, and only a shape change reaches the frame rule.
void SelectConditionsOption(ConditionsPageValues& v, const DesignData& d, int index) {
    const bool shape =
        index == kBlockTypeOption || index == kWallTypeOption || index == kTangentOption;
    int& group = shape ? v.shape_option : v.clay_option;
    if (group == index) return;
    group = index;
    if (!shape) return;
    // The tangent shape alone shows the design-strength frame; the first row then reloads from
    // that field, dropping any text not yet stored.
    v.design_strength_frame = index == kTangentOption;
    load_strength_boxes(d, v);
}

// There are four groups: coefficient mode, apparent method, clay formula and clay method. An index
// in none of them is ignored.
void SelectSeismicOption(ConditionsPageValues& v, int index) {
    const bool coef = index == kSeismicDirectOption || index == kSeismicFactorsOption;
    const bool apparent = index >= kApparentDirectOption && index <= kApparentAraiOption;
    int* group = nullptr;
    if (coef) {
        group = &v.coef_option;
    } else if (apparent) {
        group = &v.apparent_option;
    } else if (index == kSeismicCompareFormulasOption || index == kSeismicFormulaOneOption) {
        group = &v.seismic_clay_option;
    } else if (index == kLowerByStrengthOption || index == kApparentBothOption ||
               index == kBothByStrengthOption || index == kBothByApparentOption) {
        group = &v.seismic_method_option;
    } else {
        return;
    }
    if (*group == index) return;
    *group = index;
    // The factors button enables every factor box and disables the two coefficient boxes; the
    // direct button does the opposite.
    if (coef) {
        const bool factors = index == kSeismicFactorsOption;
        for (int i = 0; i < kSeismicTextBoxes; ++i) {
            if (is_earth_factor(i) || is_inertia_factor(i)) v.seismic_enabled[i] = factors;
        }
        v.seismic_enabled[kDesignSeismicEarth] = !factors;
        v.seismic_enabled[kDesignSeismicInertia] = !factors;
    } else if (apparent) {
        // The apparent value box is open only while the direct apparent button is selected.
        v.seismic_enabled[kApparentSeismicValue] = index == kApparentDirectOption;
    }
}

std::string SeismicProductText(const std::string& regional, const std::string& ground,
                               const std::string& importance) {
    // Each factor as its box shows it (1.25 typed shows 1.3), so that the figures on the page
    // give the coefficient: 0.15 x 1.3 x 1.0 = 0.195, shown and used as 0.20.
    const auto shown_factor = [](const std::string& text, int box) {
        // The inertia factors also pass through these earth box formats; SeismicBoxFormat gives
        // the inertia boxes the same formats.
        return number(format_number(number(text), SeismicBoxFormat(box)));
    };
    double product = shown_factor(regional, kEarthRegionalCoef) *
                     shown_factor(ground, kEarthGroundClassCoef) *
                     shown_factor(importance, kEarthImportanceCoef);
    // An infinite or NaN product shows as 0 with two decimals.
    if (!std::isfinite(product)) return format_number(0.0, "###0.00");
    // The product of figures of two, one and one decimals has four: 0.35 x 1.5 is 0.525, not
    // the 0.5249999999999999 of binary arithmetic, and shows 0.53.
    char buf[400];
    // 400 chars hold any finite double in fixed notation with four decimals; a failed conversion
    // leaves the product unrounded.
    const auto r = std::to_chars(buf, buf + sizeof buf, product, std::chars_format::fixed, 4);
    // Reparsing the four-decimal text gives the double nearest that decimal value, and that is
    // what gets formatted.
    if (r.ec == std::errc()) std::from_chars(buf, r.ptr, product);
    return format_number(product, "###0.00");
}

// Each double goes through its box's entered text, the product rule and a read-back, so the result
// equals the coefficient the page would show and store.
double ShownSeismicProduct(double regional, double ground, double importance) {
    return number(
        SeismicProductText(entered_number(regional, SeismicBoxFormat(kEarthRegionalCoef)),
                           entered_number(ground, SeismicBoxFormat(kEarthGroundClassCoef)),
                           entered_number(importance, SeismicBoxFormat(kEarthImportanceCoef))));
}

// Writes the coefficient boxes directly, not through set_seismic_text, so no rule chains.
// Coefficient, apparent and out-of-range indexes do nothing.
void ChangeSeismicBox(ConditionsPageValues& v, int index) {
    // Writing the product into a coefficient box starts no further rule.
    const auto& t = v.seismic_texts;
    if (is_earth_factor(index)) {
        v.seismic_texts[kDesignSeismicEarth] = SeismicProductText(
            t[kEarthRegionalCoef], t[kEarthGroundClassCoef], t[kEarthImportanceCoef]);
    } else if (is_inertia_factor(index)) {
        v.seismic_texts[kDesignSeismicInertia] = SeismicProductText(
            t[kInertiaRegionalCoef], t[kInertiaGroundClassCoef], t[kInertiaImportanceCoef]);
    }
}

// Out-of-range indexes and boxes without a format keep their text.
void LeaveConditionsBox(ConditionsPageValues& v, int index) {
    if (index < 0 || index >= kConditionsTextBoxes) return;
    const char* format = ConditionsBoxFormat(index);
    if (*format == '\0') return;
    // An emptied box stays empty (read as 0): a refusal says so rather than name a 0 not typed.
    if (v.basic_texts[index].find_first_not_of(" \t\r\n") == std::string::npos) {
        v.basic_texts[index].clear();
        return;
    }
    // Other text is parsed from its start and rewritten in the box's format.
    v.basic_texts[index] = entered_number(number(v.basic_texts[index]), format);
}

// Writes through set_seismic_text, so a factor whose text changes on reformatting recomputes its
// coefficient.
void LeaveSeismicBox(ConditionsPageValues& v, int index) {
    if (index < 0 || index >= kSeismicTextBoxes) return;
    set_seismic_text(v, index,
                     entered_number(number(v.seismic_texts[index]), SeismicBoxFormat(index)));
}

// For frames, the control recorded in hint_no changes nothing, the clay formula frame shows the
// figure and records itself, and the four other named frames blank panel 1 with a space. The two
// clay formula buttons show the figure when they are not the recorded control. The two check boxes
// return their explanation; everything else leaves the panel.
std::optional<std::string> MoveOverSeismicControl(ConditionsPageValues& v, SeismicHintSource source,
                                                  int index) {
    switch (source) {
        case SeismicHintSource::Frame:
            if (index == v.hint_no) return std::nullopt;
            if (index == kClayFormulaFrame) {
                v.figure_shown = true;
                v.hint_no = kClayFormulaFrame;
                return std::nullopt;
            }
            if (index == kSeismicCoefFrame || index == kApparentFrame || index == kClayFrame ||
                index == kClayNearSeabedFrame) {
                return std::string(" ");
            }
            return std::nullopt;
        case SeismicHintSource::Option:
            if ((index == kSeismicCompareFormulasOption || index == kSeismicFormulaOneOption) &&
                index != v.hint_no) {
                v.figure_shown = true;
                v.hint_no = index;
            }
            return std::nullopt;
        case SeismicHintSource::CheckBox:
            if (index == kCompareSeabedBandCheck) {
                return std::string(
                    "上限・下限値ともに直線補間で土圧を求めた場合は海底面の土圧と比較し大きい値を"
                    "採用する");
            }
            if (index == kCompareDeepLayersCheck) {
                return std::string(
                    "上限・下限値のうち下限が上限より小さくなる場合は下限に上限値を採用する");
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kostra::pages
