#pragma once
// Page 0 "設計条件", tab "外力": the named external forces of the wave and seismic cases
// (txt_gm19) and the load table by tide level and load case (txt_gm20), which shows one tide
// level and one group of two load cases at a time. What the controls hold, the fill and store
// steps, the switch of the pair on show and the rules of entering and leaving a box.
#include <array>
#include <optional>
#include <string>

#include "frontend/data/design_data.h"

namespace kostra::pages {

inline constexpr int kExternalForceBoxes = 30;  // txt_gm19(15c + 5i + k)
inline constexpr int kLoadTableBoxes = 16;      // txt_gm20(0 .. 15)
inline constexpr int kLoadTableLabels = 8;      // lbl_gm20(0 .. 7)
inline constexpr int kForceNameTypingLimit = 20;
// Display format of every number box of the tab.
inline constexpr const char* kForceBoxFormat = "###0.000";
inline constexpr int kTideTabs = 4;  // tab_gm20: H.W.L, L.W.L, H.H.W.L, 任意潮位

// The named forces (force_texts): case c (0 wave, 1 seismic as ExternalForces), force i of the
// case, and the column of the row.
inline constexpr int kForcesPerCase = 3;
inline constexpr int kForceName = 0;
inline constexpr int kForceVertical = 1;    // VerticalForce
inline constexpr int kForceHorizontal = 2;  // HorizontalForce
inline constexpr int kForceX = 3;
inline constexpr int kForceY = 4;
inline constexpr int kForceColumns = 5;
constexpr int ForceBox(int c, int i, int column) {
    return kForceColumns * (kForcesPerCase * c + i) + column;
}

// Boxes of the load table (load_texts), by the index of txt_gm20. "First" and "second" are the
// two load cases of the group on show.
// The body's ground reaction of the first load case; the second's follow at
// kReactionBoxesPerCase.
inline constexpr int kGroundReaction = 0;
inline constexpr int kDistributionWidth = 1;
inline constexpr int kDispersionAngle = 2;  // degrees, the held angle plus 30
inline constexpr int kReactionBoxesPerCase = 3;
// The wave pressure resultant, or the dynamic water pressure resultant under the seismic group,
// and its action position.
inline constexpr int kFirstResultant = 6;
inline constexpr int kFirstResultantPosition = 7;
inline constexpr int kFirstUplift = 8;  // wave group only, as every uplift and vertical box
inline constexpr int kFirstUpliftPosition = 9;
inline constexpr int kSecondResultant = 10;
inline constexpr int kSecondResultantPosition = 11;
inline constexpr int kSecondUplift = 12;
inline constexpr int kSecondUpliftPosition = 13;
// The vertical component of the wave force, load case 0 only.
inline constexpr int kVerticalComponent = 14;
inline constexpr int kVerticalComponentPosition = 15;

// Labels of the load table (lbl_gm20).
inline constexpr int kReactionFirstLabel = 0;  // column heads: the two load cases
inline constexpr int kReactionSecondLabel = 1;
inline constexpr int kWaveFirstLabel = 2;
inline constexpr int kWaveSecondLabel = 3;
inline constexpr int kResultantLabel = 4;  // row heads
inline constexpr int kUpliftLabel = 5;
inline constexpr int kUpliftPositionLabel = 6;
inline constexpr int kVerticalLabel = 7;  // column head of the vertical component

// Groups of load cases, by their first load case; opt_gm20(0) and (1) choose them.
inline constexpr int kWaveGroup = 0;           // 波山 and 波谷
inline constexpr int kSeismicGroup = 2;        // 港外 and 港内
inline constexpr int kWaveGroupOption = 0;     // opt_gm20(0) "波圧時"
inline constexpr int kSeismicGroupOption = 1;  // opt_gm20(1) "地震時"

// Status-bar text while a box of the vertical component has the focus, and after it left.
inline constexpr char kVerticalComponentHint[] =
    "通常は0.0です。上部傾斜堤などに作用する波力の鉛直成分を考慮する場合に設定します。";
inline const std::string kBlankHint = std::string(60, ' ');

struct ExternalForcesValues {
    std::array<std::string, kExternalForceBoxes> force_texts;
    std::array<std::string, kLoadTableBoxes> load_texts;
    // The pair on show, set by every fill of the load table: the tide level (tab of tab_gm20)
    // and the group. H.W.L. and 波圧時 when the window is made.
    int tide = 0;
    int group = kWaveGroup;
};

// The name box of txt_gm19 (column 0 of a row); the other boxes hold numbers.
bool IsForceNameBox(int index);

// What the load table shows under a group: the captions of lbl_gm20, whether a label and a box
// are shown (the uplift and vertical-component boxes and the uplift labels only under the wave
// group).
const char* LoadTableCaption(int group, int label);
bool LoadTableLabelShown(int group, int label);
bool LoadTableBoxShown(int group, int box);

// txt_gm19 from and into ExternalForces; the store also counts the forces in use.
void FillExternalForces(const design::DesignData& d, ExternalForcesValues& v);
void StoreExternalForces(const ExternalForcesValues& v, design::DesignData& d);
// PageOption1 and PageOption2: the number of the last row of each case whose vertical or
// horizontal force is not 0 (0 when none), so that every force in use lies within the rows the
// calculation reads.
void count_external_forces(design::DesignData& d);

// The load table of tide level t and group g (kWaveGroup or kSeismicGroup). The fill makes
// (t, g) the pair on show; the store writes only the fields the group shows.
void FillLoadTable(const design::DesignData& d, ExternalForcesValues& v, int t, int g);
void StoreLoadTable(const ExternalForcesValues& v, design::DesignData& d, int t, int g);

// The page's last fill and store step: the forces, then the load table of the pair on show.
void FillExternalForcesTab(const design::DesignData& d, ExternalForcesValues& v);
void StoreExternalForcesTab(const ExternalForcesValues& v, design::DesignData& d);

// The tide tab or the group option chosen: the pair on show is stored, then the new pair is
// filled. Choosing the pair on show changes nothing.
void chooseTide(ExternalForcesValues& v, design::DesignData& d, int tab);
void chooseCaseGroup(ExternalForcesValues& v, design::DesignData& d, int index);

// A box left the focus: a number box shows its value as "###0.000", a name box stays as typed.
void LeaveExternalForceBox(ExternalForcesValues& v, int index);
// A load-table box got or left the focus: the new text of status-bar panel 1, or nothing when
// it stays. Leaving also reformats the box.
std::optional<std::string> EnterLoadTableBox(int index);
std::optional<std::string> LeaveLoadTableBox(ExternalForcesValues& v, int index);
// What a box of 本体工の地盤反力 holds, for its tip and for the status bar while it has the
// focus: the ground reaction q and its distribution width b look alike in each case's column.
// Empty for the other boxes.
std::string ReactionBoxHint(int group, int index);

}  // namespace kostra::pages
