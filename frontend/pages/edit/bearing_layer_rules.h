#pragma once
// Page 4 "支持層": the kind of bearing layer and its parameters, the friction, bearing-formula
// and negative-eccentricity choices, and for a sandy layer the internal friction angle derived
// from the mean N value with the bearing factors Nr and Nq looked up for it. The Qt page keeps
// its controls in BearingLayerValues and runs these rules on its events.
#include <array>
#include <string>

#include "frontend/data/design_data.h"

namespace kostra::pages {

inline constexpr int kBearingBoxes = 12;  // txt_gm11(0 .. 11)
inline constexpr int kPhiFormulas = 6;    // entries of cbo_gm11
inline constexpr const char* kBearingFormat = "###0.000";

// Boxes of bearing_texts, by the index of txt_gm11, for the Bearing* fields of the design.
inline constexpr int kUnitWeightSandyBox = 0;  // BearingUnitWeight, submerged, of a sandy layer
inline constexpr int kShapeFactorBox = 1;      // β
inline constexpr int kMeanNBox = 2;  // BearingMeanN, a whole number: shown without decimals
inline constexpr const char* kMeanNFormat = "###0";
// Display format of box index (kMeanNFormat or kBearingFormat).
const char* BearingBoxFormat(int index);
// The three boxes the derivation fills, in the order of the derived captions.
inline constexpr int kPhiBox = 3;
inline constexpr int kNrBox = 4;
inline constexpr int kNqBox = 5;
inline constexpr int kOverburdenBox = 6;  // Po: shown, takes no typing
// Po is held only while the program runs and no calculation reads it; the page says so and
// takes no typing into its box.
inline constexpr const char* kOverburdenNote =
    "Ｐｏはファイルに保存されず、計算にも使われないため入力できません（支持力の q′ "
    "は受働側の地層から求めます）";
inline constexpr int kCohesionBox = 7;          // Co at the reference level
inline constexpr int kCohesionGradBox = 8;      // K
inline constexpr int kUnitWeightClayeyBox = 9;  // BearingUnitWeight of a clayey layer
inline constexpr int kFrictionCoefBox = 10;     // μ
inline constexpr int kNcoBox = 11;

// The derived captions (derived), each with its "→" button and box at kPhiBox + index.
inline constexpr int kDerivedPhi = 0;
inline constexpr int kDerivedNr = 1;
inline constexpr int kDerivedNq = 2;

// Buttons of opt_gm11, in pairs: the first of each pair stores 0 into its field.
inline constexpr int kSandyOption = 0;  // BearingKind
inline constexpr int kClayeyOption = 1;
inline constexpr int kFrictionInputOption = 2;      // FrictionMode: μ as entered
inline constexpr int kFrictionTanPhiOption = 3;     // μ = tanΦ
inline constexpr int kPracticalFormulaOption = 4;   // BearingFormula: the practical formula
inline constexpr int kNcoOption = 5;                // the factor Nco as entered
inline constexpr int kUniformReactionOption = 6;    // NegEccentricRule: e < 0 uniform reaction
inline constexpr int kTrapezoidReactionOption = 7;  // |e| and a trapezoidal reaction

// The formula entry that takes the entered angle; the entries before it derive phi.
inline constexpr int kEnteredPhiFormula = 5;

// Entries of cbo_gm11, index 5 takes the entered angle.
extern const std::array<const char*, kPhiFormulas> kPhiFormulaTexts;

struct BearingLayerValues {
    std::array<std::string, kBearingBoxes> bearing_texts;
    // Derived captions lbl_gm11(14) phi, (15) Nr, (16) Nq.
    std::array<std::string, 3> derived{"0.00", "0.00", "0.00"};
    int kind_option = -1;      // kSandyOption or kClayeyOption
    int friction_option = -1;  // opt_gm11(2) or (3)
    int formula_option = -1;   // opt_gm11(4) or (5)
    int negative_option = -1;  // opt_gm11(6) or (7)
    int phi_formula = -1;      // selected entry of cbo_gm11, -1 none
    // Message of the last failed table lookup, for panel 1 of the status bar; empty after a
    // lookup that read the table.
    std::string lookup_message;
};

// Frames fra_gm11(0) to (5) shown for a kind, and the top of frame 5 (twips inside the tab).
struct BearingFrameLayout {
    std::array<bool, 6> shown{};
    int frame5_top = 0;
};
BearingFrameLayout BearingLayoutOfKind(int kind_option);

// Phi (degrees) of formula entry `formula` for the mean N value n; 0 for entry 5 and none.
double PhiOfFormula(int formula, double n);

// Fill steps 1 to 7 and store steps 1 to 6. The derivation reads the bearing-factor table of
// d.WorkDir.
void FillBearingLayerPage(const design::DesignData& d, BearingLayerValues& v);
void StoreBearingLayerPage(const BearingLayerValues& v, design::DesignData& d);

// Sets the text of a box; a text that differs runs the box's change handling (mean N to Nq).
void SetBearingBoxText(const design::DesignData& d, BearingLayerValues& v, int index,
                       const std::string& text);
// The text of box `index` changed (typed or set): the derivations from the mean N to Nq.
void ChangeBearingBox(const design::DesignData& d, BearingLayerValues& v, int index);
// A formula entry chosen, by the user or from code; a change reruns the phi derivation.
void SelectPhiFormula(const design::DesignData& d, BearingLayerValues& v, int index);
// "→" button `index` (0 phi, 1 Nr, 2 Nq): the derived caption into its box.
void CopyDerivedValue(const design::DesignData& d, BearingLayerValues& v, int index);
// A box left: its text rewritten as "###0.000" (the overburden box stays as typed).
void LeaveBearingBox(const design::DesignData& d, BearingLayerValues& v, int index);

// A number as a 16-bit field takes it (the mean N, a number label): clamped to the range,
// then rounded half to even.
design::Int StoredInteger(double n);

}  // namespace kostra::pages

namespace kostra::pages {

// What a designer gets with the page for a sandy layer: the page filled from the store, the
// three "→" buttons pressed (phi only when a formula derives it), and phi, Nr and Nq stored.
// The factors come from table_dir's sj_keisu.
void DeriveBearingPhi(design::DesignData& d, const std::string& table_dir);

}  // namespace kostra::pages
