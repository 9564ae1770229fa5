#pragma once
// Page 6 "土圧作用": tab "土圧作用点" steps through the acting points of a side and chooses
// the mouse mode; tab "背面土層" edits the soil of the backfill layer between two consecutive
// points, writing into the store at once. The store step derives the layer levels from the
// points. The Qt page keeps its controls in EarthPressureValues and runs these rules on its
// events; setting a number label runs its change rule every time.
#include <array>
#include <string>

#include "frontend/data/design_data.h"
#include "frontend/pages/edit/page_host.h"

namespace kostra::pages {

inline constexpr int kNoSide = -1;  // SelectedSide after a right click or an empty delete
inline constexpr int kSeaSideOption = 0;
inline constexpr int kHarbourSideOption = 1;
inline constexpr int kDeletePointOption = 2;
inline constexpr int kLayerBoxes = 5;  // txt_gm5(0 .. 4)
// Boxes of layer_texts, by the index of txt_gm5: the SoilLayerRow fields of the selected layer.
inline constexpr int kLayerFrictionAngle = 0;  // sandy soil only
inline constexpr int kLayerCohesion = 1;       // clayey soil only, as the next
inline constexpr int kLayerCohesionGrad = 2;
inline constexpr int kLayerUnitWeightAir = 3;
inline constexpr int kLayerUnitWeightSubmerged = 4;
// Boxes of point_texts: the coordinates of the selected acting point.
inline constexpr int kPointX = 0;
inline constexpr int kPointY = 1;
// Buttons of opt_gmd5, as SoilLayerRow::Kind.
inline constexpr int kSandySoilOption = 0;
inline constexpr int kClayeySoilOption = 1;
// The step buttons cmd_gm4 and cmd_gm5.
inline constexpr int kPreviousButton = 0;  // "<"
inline constexpr int kNextButton = 1;      // ">"
inline constexpr const char* kPointFormat = "###0.000";
inline constexpr const char* kNumberFormat = "###0";

struct EarthPressureValues {
    // Tab "土圧作用点".
    int point_option = -1;     // opt_gm4(0) 港外, (1) 港内, (2) 削除
    std::string point_number;  // number of the selected point
    std::array<std::string, 2> point_texts{"0.000", "0.000"};
    // Tab "背面土層".
    int layer_option = -1;     // opt_gm5(0) 港外, (1) 港内
    std::string layer_number;  // number of the selected layer
    std::array<std::string, kLayerBoxes> layer_texts{"0.000", "0.000", "0.000", "0.000", "0.000"};
    std::array<bool, kLayerBoxes> layer_enabled{true, true, true, true, true};
    int kind_option = -1;  // kSandySoilOption or kClayeySoilOption
};

// Display format of layer box i: the friction angle to 0.01, the others to 0.001.
const char* LayerBoxFormat(int index);

// The acting points of side s, an empty set for no side.
int PointCount(const design::DesignData& d, int side);

// Rows 0 to n - 1 of each side: top at point i, bottom at point i + 1 (0.0 after the last slot).
void StoreEarthPressurePage(design::DesignData& d);

// The page's events over the store, the shared selection and the window.
class EarthPressureLogic {
  public:
    EarthPressureLogic(EditContext& ctx, EarthPressureValues& v) : ctx_(ctx), v_(v) {}

    // Acting-point tab.
    void SelectPointOption(int index);                // opt_gm4, from a click or from code
    void StepPoint(int button);                       // cmd_gm4, kPreviousButton or kNextButton
    void SetPointNumber(const std::string& caption);  // caption of lbl_gm4(0) and its change
    void pointNumberChanged();

    // Layer tab.
    void SelectLayerOption(int index);  // opt_gm5
    void StepLayer(int button);         // cmd_gm5
    void SetLayerNumber(const std::string& caption);
    void layerNumberChanged();
    // Sets a layer box; a changed text runs its change rule.
    void SetLayerBoxText(int index, const std::string& text);
    void LayerBoxChanged(int index);   // txt_gm5 typed or set
    void SelectKindOption(int index);  // opt_gmd5

    // The frame's tab change after its check of the point counts, and the page switch.
    void TabChosen(int tab);
    void SwitchIn();
    // Both tabs from the design in the store (another design opened, or the page entered):
    // the chosen side's point and layer kept where the design still has them, else its last
    // point and its first layer; the drawing's selection that of `tab`, the tab on show.
    // Nothing is written into the store.
    void ShowDesign(int tab);

    // The selected backfill row, or nullptr when no side or no row is selected.
    design::SoilLayerRow* SelectedRow();

    EditContext& context() { return ctx_; }
    EarthPressureValues& values() { return v_; }

  private:
    // The layer boxes and the soil kind of row k - 1 of the chosen side, as shown only.
    void showLayerRow(int k);

    EditContext& ctx_;
    EarthPressureValues& v_;
};

}  // namespace kostra::pages
