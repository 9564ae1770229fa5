#pragma once
// Page 0 "設計条件", tabs "基本条件" and "地震時": what its controls hold, the fill and store
// steps, and the rules its events run (shape option, seismic options, product rule, leaving a
// box, hints). The Qt page collects its controls into ConditionsPageValues, calls these rules
// and shows the result.
#include <array>
#include <optional>
#include <string>

#include "frontend/data/design_data.h"
#include "frontend/pages/edit/external_forces.h"

namespace kostra::pages {

inline constexpr int kConditionsTextBoxes = 27;  // txt_gm1(0 .. 26); 5 to 11 unused here
inline constexpr int kCaseBoxes = 16;            // chk_gm1(0 .. 15), tide level major
inline constexpr int kAtRestBox = 16;            // chk_gm1(16)
inline constexpr int kSeismicTextBoxes = 9;      // txt_gm2(0 .. 8)
inline constexpr int kSeismicTypingLimit = 10;

// Buttons of opt_gm1 and opt_gm2 by index; each group holds the index of its selected button
// or -1.
inline constexpr int kBlockTypeOption = 0;
inline constexpr int kWallTypeOption = 1;
inline constexpr int kTangentOption = 4;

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
// The design seismic coefficient as its box shows the product of three factor texts; a product
// beyond the range of a double shows 0.00.
std::string SeismicProductText(const std::string& regional, const std::string& ground,
                               const std::string& importance);
// The product rule on factors shown in their boxes, read back as the store takes it.
double ShownSeismicProduct(double regional, double ground, double importance);

// A box lost the focus: its text rewritten in the format of its index (a factor box's new text
// runs the product rule).
void LeaveConditionsBox(ConditionsPageValues& v, int index);
void LeaveSeismicBox(ConditionsPageValues& v, int index);

// The mouse moved over a frame, option button or check box of the seismic tab. Returns the new
// text of status-bar panel 1, or nothing when it stays.
enum class SeismicHintSource { Frame, Option, CheckBox };
std::optional<std::string> MoveOverSeismicControl(ConditionsPageValues& v, SeismicHintSource source,
                                                  int index);

}  // namespace kostra::pages
