/*
 * Keeps the bearing-layer page's box texts and derived captions consistent and moves them to and
 * from the design. Setting a box text runs its change handling, which chains: the mean N gives the
 * phi caption by the chosen formula, phi gives Nr and Nq from the factor table in d.WorkDir, and a
 * box holding a negative value takes its positive caption, which runs that box's handling in turn.
 * Filling sets every box this way, so the captions follow the stored values; storing reads back
 * the leading number of each text.
 */
#include "frontend/pages/edit/bearing_layer_rules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "frontend/data/bearing_factors.h"
#include "frontend/data/number_text.h"

namespace kostra::pages {

namespace {

using design::entered_number;
using design::format_number;
using design::leading_number;

double number(const std::string& text) {
    return leading_number(text);
}

// The box a derived caption goes into.
int box_of_derived(int k) {
    // Derived captions 0, 1 and 2 belong to boxes 3, 4 and 5 (phi, Nr, Nq).
    return kPhiBox + k;
}

// The factors for the angle in the phi box into their labels; a negative Nr or Nq box takes its
// label.
void update_factors(const design::DesignData& d, BearingLayerValues& v) {
    double nr = 0, nq = 0;
    const auto message =
        design::LookupBearingFactors(d.WorkDir, number(v.bearing_texts[kPhiBox]), nr, nq);
    v.lookup_message = message.value_or(std::string{});
    for (int k : {kDerivedNr, kDerivedNq}) {
        // "##0.00" plus a trailing "0" matches the box format: a factor of 35.4 gives the caption
        // "35.40" and the box "35.400".
        v.derived[k] = format_number(k == kDerivedNr ? nr : nq, "##0.00");
        const int box = box_of_derived(k);
        if (number(v.bearing_texts[box]) < 0 && number(v.derived[k]) > 0)
            SetBearingBoxText(d, v, box, v.derived[k] + "0");
    }
}

// A box holding a negative value takes the positive value of its derived label.
void take_derived_when_negative(const design::DesignData& d, BearingLayerValues& v, int box) {
    const double derived = number(v.derived[box - kPhiBox]);
    if (derived > 0 && number(v.bearing_texts[box]) < 0)
        SetBearingBoxText(d, v, box, format_number(derived, "##0.000"));
}

}  // namespace

const char* BearingBoxFormat(int index) {
    return index == kMeanNBox ? kMeanNFormat : kBearingFormat;
}

const std::array<const char*, kPhiFormulas> kPhiFormulaTexts = {"φ=（√12N）+15°", "φ=（√12N）+20°",
                                                                "φ=（√12N）+25°", "φ=（√20N）+15°",
                                                                "φ=（√15N）+15°", "入力値を使用"};

BearingFrameLayout BearingLayoutOfKind(int kind_option) {
    const bool sandy = kind_option == kSandyOption;
    // A kind that is neither, such as -1 before filling, gets the sandy layout.
    if (kind_option != kSandyOption && kind_option != kClayeyOption)
        return {{true, true, false, false, true, true}, 5580};
    // The clayey layout hides frames 1 and 4, shows frames 2 and 3, and puts the top of frame 5 at
    // 4320 instead of 5580.
    return {{true, sandy, !sandy, !sandy, sandy, true}, sandy ? 5580 : 4320};
}

double PhiOfFormula(int formula, double n) {
    switch (formula) {
        case 0:
            // For example N = 12 gives √144 + 15 = 27 degrees.
            return std::sqrt(12 * n) + 15;
        case 1:
            return std::sqrt(12 * n) + 20;
        case 2:
            return std::sqrt(12 * n) + 25;
        case 3:
            return std::sqrt(20 * n) + 15;
        case 4:
            return std::sqrt(15 * n) + 15;
        default:
            return 0;
    }
}

void SetBearingBoxText(const design::DesignData& d, BearingLayerValues& v, int index,
                       const std::string& text) {
    // Unchanged text runs no handling, which also ends the chains where one box's handling sets
    // another.
    if (index < 0 || index >= kBearingBoxes || v.bearing_texts[index] == text) return;
    v.bearing_texts[index] = text;
    ChangeBearingBox(d, v, index);
}

void ChangeBearingBox(const design::DesignData& d, BearingLayerValues& v, int index) {
    // Text the box refuses gives no figure: the labels it feeds stay blank until it holds a
    // value it takes (N a whole number).
    const std::string& text = v.bearing_texts[index];
    const double typed = number(text);
    // Whole within the 16-bit range: 12 and 12.0 pass, while 12.5 clears the phi caption.
    const bool whole = typed == std::floor(typed) && std::fabs(typed) <= 32767;
    if (!design::is_one_number(text) || (index == kMeanNBox && !whole)) {
        if (index == kMeanNBox) v.derived[kDerivedPhi].clear();
        if (index == kPhiBox) {
            v.derived[kDerivedNr].clear();
            v.derived[kDerivedNq].clear();
        }
        return;
    }
    switch (index) {
        case kMeanNBox: {
            // φ follows the N the design keeps, so that a reopened project gives the same φ.
            const double n = StoredInteger(number(v.bearing_texts[kMeanNBox]));
            if (n < 0) return;  // the labels and boxes keep what they show
            // Formula 0 with N = 12 gives "27.0" + "0" = "27.00" as the caption and "27.000" for a
            // negative phi box; a formula that derives nothing gives 0, so the phi box is left
            // alone.
            v.derived[kDerivedPhi] = format_number(PhiOfFormula(v.phi_formula, n), "##0.0") + "0";
            if (number(v.bearing_texts[kPhiBox]) < 0 && number(v.derived[kDerivedPhi]) > 0)
                SetBearingBoxText(d, v, kPhiBox, v.derived[kDerivedPhi] + "0");
            // Runs even when the phi box was not replaced, so Nr and Nq follow the box's current
            // angle.
            update_factors(d, v);
            return;
        }
        case kPhiBox:
            take_derived_when_negative(d, v, kPhiBox);
            update_factors(d, v);
            return;
        case kNrBox:
        case kNqBox:
            take_derived_when_negative(d, v, index);
            return;
        default:
            return;
    }
}

void SelectPhiFormula(const design::DesignData& d, BearingLayerValues& v, int index) {
    if (index < -1 || index >= kPhiFormulas) index = -1;  // a code from a file outside the list
    if (v.phi_formula == index) return;
    v.phi_formula = index;
    // The mean-N box is handled again as if typed, so the phi caption follows the new formula.
    ChangeBearingBox(d, v, kMeanNBox);
}

void CopyDerivedValue(const design::DesignData& d, BearingLayerValues& v, int index) {
    if (index < kDerivedPhi || index > kDerivedNq) return;
    SetBearingBoxText(d, v, box_of_derived(index), v.derived[index] + "0");
}

void LeaveBearingBox(const design::DesignData& d, BearingLayerValues& v, int index) {
    // Rewriting through entered_number shows the leading number in the box's format and reruns its
    // handling when the text changes.
    if (index == kOverburdenBox || index < 0 || index >= kBearingBoxes) return;
    SetBearingBoxText(d, v, index,
                      entered_number(number(v.bearing_texts[index]), BearingBoxFormat(index)));
}

void FillBearingLayerPage(const design::DesignData& d, BearingLayerValues& v) {
    v.kind_option = d.BearingKind != 0 ? kClayeyOption : kSandyOption;
    // The boxes of the sandy and the clayey frame, in index order.
    const double fields[] = {d.BearingUnitWeight, d.BearingShapeFactor, double(d.BearingMeanN),
                             d.BearingPhi,        d.BearingNr,          d.BearingNq,
                             d.BearingOverburden, d.BearingCohesion,    d.BearingCohesionGrad,
                             d.BearingUnitWeight};
    static_assert(std::size(fields) == kUnitWeightClayeyBox + 1);
    // The stored unit weight fills both unit-weight boxes, 0 and 9; the boxes are set in index
    // order, each running its handling as it is set.
    for (int i = 0; i <= kUnitWeightClayeyBox; ++i)
        SetBearingBoxText(d, v, i, entered_number(fields[i], BearingBoxFormat(i)));
    v.friction_option = d.FrictionMode != 0 ? kFrictionTanPhiOption : kFrictionInputOption;
    SetBearingBoxText(d, v, kFrictionCoefBox, entered_number(d.FrictionCoef, kBearingFormat));
    // Chosen after the boxes, so a formula code other than -1 derives phi from the already filled
    // mean-N box.
    SelectPhiFormula(d, v, d.PhiFormula);
    v.formula_option = d.BearingFormula != 0 ? kNcoOption : kPracticalFormulaOption;
    SetBearingBoxText(d, v, kNcoBox, entered_number(d.BearingNco, kBearingFormat));
    v.negative_option = d.NegEccentricRule != 0 ? kTrapezoidReactionOption : kUniformReactionOption;
}

design::Int StoredInteger(double n) {
    // Clamped first: a value beyond the 16-bit field has no defined conversion.
    const double c = std::clamp(n, -32768.0, 32767.0);
    double whole = std::floor(c);
    const double frac = c - whole;
    // Half to even: 2.5 gives 2, 3.5 gives 4, and -0.5 has floor -1, an odd whole part, so it
    // gives 0.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return static_cast<design::Int>(whole);
}

void StoreBearingLayerPage(const BearingLayerValues& v, design::DesignData& d) {
    const auto box = [&v](int i) { return number(v.bearing_texts[i]); };
    // Any kind other than sandy, including -1, is stored as clayey with box 9's unit weight.
    if (v.kind_option == kSandyOption) {
        d.BearingKind = 0;
        d.BearingUnitWeight = box(kUnitWeightSandyBox);
    } else {
        d.BearingKind = 1;
        d.BearingUnitWeight = box(kUnitWeightClayeyBox);
    }
    d.BearingShapeFactor = box(kShapeFactorBox);
    d.BearingMeanN = StoredInteger(box(kMeanNBox));
    d.BearingPhi = box(kPhiBox);
    d.BearingNr = box(kNrBox);
    d.BearingNq = box(kNqBox);
    d.BearingOverburden = box(kOverburdenBox);
    d.BearingCohesion = box(kCohesionBox);
    d.BearingCohesionGrad = box(kCohesionGradBox);
    d.FrictionMode = v.friction_option == kFrictionInputOption ? 0 : 1;
    d.FrictionCoef = box(kFrictionCoefBox);
    d.PhiFormula = static_cast<design::Int>(v.phi_formula);
    d.BearingFormula = v.formula_option == kPracticalFormulaOption ? 0 : 1;
    d.BearingNco = box(kNcoBox);
    d.NegEccentricRule = v.negative_option == kUniformReactionOption ? 0 : 1;
}

}  // namespace kostra::pages

namespace kostra::pages {

void DeriveBearingPhi(design::DesignData& d, const std::string& table_dir) {
    const std::string work_dir = d.WorkDir;
    // The lookup reads d.WorkDir, so it points at table_dir during the fill and the copies, and is
    // restored before the results are stored.
    d.WorkDir = table_dir;
    BearingLayerValues v;
    FillBearingLayerPage(d, v);
    // Copying phi first reruns the factor lookup for the new angle, so the Nr and Nq captions
    // copied next belong to it; an entered angle or no formula keeps the stored phi.
    if (v.phi_formula >= 0 && v.phi_formula < kEnteredPhiFormula)
        CopyDerivedValue(d, v, kDerivedPhi);
    CopyDerivedValue(d, v, kDerivedNr);
    CopyDerivedValue(d, v, kDerivedNq);
    d.WorkDir = work_dir;
    // Only phi, Nr and Nq are written back; the other fields stay as they were.
    d.BearingPhi = number(v.bearing_texts[kPhiBox]);
    d.BearingNr = number(v.bearing_texts[kNrBox]);
    d.BearingNq = number(v.bearing_texts[kNqBox]);
}

}  // namespace kostra::pages
