/*
 * Rules of the earth-pressure page without Qt: the acting-point tab picks a side and steps through
 * its points, and the layer tab shows and edits the backfill row between two consecutive points.
 * Both tabs share the selection in ctx_.view.SelectedSide and SelectedPointIndex. Setting a number
 * caption runs its change rule, which refills the boxes. Setting a box text runs LayerBoxChanged,
 * which writes the value into the selected row at once.
 */
#include "frontend/pages/edit/earth_pressure_rules.h"

#include <algorithm>

#include "frontend/data/number_text.h"
#include "frontend/pages/edit/bearing_layer_rules.h"

namespace kostra::pages {

namespace {

using design::entered_number;
using design::format_number;
using design::kDesignMaxActionPoints;
using design::kDesignSoilRows;

// Only 0 and 1 are sides; kNoSide and any other value are rejected.
bool is_side(int side) {
    return side == 0 || side == 1;
}

// Point and layer numbers are 1-based, so a caption of 0 means nothing is selected.
int caption_number(const std::string& caption) {
    return StoredInteger(design::leading_number(caption));
}

}  // namespace

const char* LayerBoxFormat(int index) {
    return index == kLayerFrictionAngle ? "###0.00" : "###0.000";
}

// The clamp keeps loops over X and Y inside the arrays: a stored n of -3 gives 0, and one above
// kDesignMaxActionPoints gives the maximum.
int PointCount(const design::DesignData& d, int side) {
    if (!is_side(side)) return 0;
    return std::clamp<int>(d.ActionPoints[side].n, 0, kDesignMaxActionPoints);
}

void StoreEarthPressurePage(design::DesignData& d) {
    for (int s = 0; s < 2; ++s) {
        const auto& p = d.ActionPoints[s];
        const int n = PointCount(d, s);
        // With 3 points, rows 0 and 1 span points 0 to 1 and 1 to 2, and row 2 takes its bottom
        // from Y[3]; rows from n on are left untouched.
        for (int i = 0; i < n; ++i) {
            d.SoilRows[s][i].TopLevel = p.Y[i];
            // The slot after the last one is written by nothing and holds 0.0.
            d.SoilRows[s][i].BottomLevel = i + 1 < kDesignMaxActionPoints ? p.Y[i + 1] : 0.0;
        }
    }
}

// ---- acting-point tab

void EarthPressureLogic::SelectPointOption(int index) {
    // Re-selecting the current option does nothing, so the shown point stays. The harbour option
    // works on side 1; the sea and delete options work on side 0. The number is set to the side's
    // count, which selects its last point. With no point this is 0, which shows zeros and sets the
    // index to -1.
    if (index < kSeaSideOption || index > kDeletePointOption || v_.point_option == index) return;
    v_.point_option = index;
    ctx_.view.SelectedSide = index == kHarbourSideOption ? 1 : 0;
    SetPointNumber(format_number(PointCount(ctx_.d, ctx_.view.SelectedSide), kNumberFormat));
}

void EarthPressureLogic::StepPoint(int button) {
    int& side = ctx_.view.SelectedSide;
    const int n = PointCount(ctx_.d, side);
    if (n == 0) return;  // no side or no point
    int& k = ctx_.view.SelectedPointIndex;
    // Stepping wraps around: with 3 points, next from index 2 goes to 0, and previous from 0 or
    // from -1 goes to 2.
    k += button == kPreviousButton ? -1 : 1;
    if (k < 0) k = n - 1;
    if (k > n - 1) k = 0;
    // Under "削除" this option's click selects the side's last point: the step is lost.
    SelectPointOption(side == 1 ? kHarbourSideOption : kSeaSideOption);
    SetPointNumber(format_number(k + 1, kNumberFormat));
}

void EarthPressureLogic::SetPointNumber(const std::string& caption) {
    v_.point_number = caption;
    pointNumberChanged();
}

void EarthPressureLogic::pointNumberChanged() {
    // k is checked against the array size only, not against the side's count. The index is set
    // even for 0, giving -1.
    const int k = caption_number(v_.point_number);
    const int side = ctx_.view.SelectedSide;
    if (k != 0 && is_side(side) && k - 1 >= 0 && k - 1 < kDesignMaxActionPoints) {
        const auto& p = ctx_.d.ActionPoints[side];
        v_.point_texts = {entered_number(p.X[k - 1], kPointFormat),
                          entered_number(p.Y[k - 1], kPointFormat)};
    } else {
        v_.point_texts = {"0.000", "0.000"};
    }
    ctx_.view.SelectedPointIndex = k - 1;
}

// ---- layer tab

design::SoilLayerRow* EarthPressureLogic::SelectedRow() {
    const int side = ctx_.view.SelectedSide;
    const int k = ctx_.view.SelectedPointIndex;
    // Bounded by the array, not by the side's point count.
    if (!is_side(side) || k < 0 || k >= kDesignSoilRows) return nullptr;
    return &ctx_.d.SoilRows[side][k];
}

void EarthPressureLogic::SelectLayerOption(int index) {
    if (index < 0 || index > 1 || v_.layer_option == index) return;
    v_.layer_option = index;
    ctx_.view.SelectedSide = index;
    // Choosing a side always starts at its first layer.
    SetLayerNumber("1");
    ctx_.host.Repaint();
}

void EarthPressureLogic::StepLayer(int button) {
    const int n = PointCount(ctx_.d, ctx_.view.SelectedSide);
    if (n == 0) return;
    int& k = ctx_.view.SelectedPointIndex;
    k += button == kPreviousButton ? -1 : 1;
    // A side with n points has n - 1 layers. With 4 points, previous from index 0 wraps to 2.
    if (k < 0) k = n - 2;
    if (k > n - 2) k = 0;
    SetLayerNumber(format_number(k + 1, kNumberFormat));
}

void EarthPressureLogic::SetLayerNumber(const std::string& caption) {
    v_.layer_number = caption;
    layerNumberChanged();
}

void EarthPressureLogic::layerNumberChanged() {
    const int k = caption_number(v_.layer_number);
    // Set before SelectedRow, which reads this index.
    ctx_.view.SelectedPointIndex = k - 1;
    const design::SoilLayerRow* row = k != 0 ? SelectedRow() : nullptr;
    if (row) {
        // Each changed text writes its value back, rounded to the shown decimals.
        const design::SoilLayerRow shown = *row;
        double values[kLayerBoxes];
        values[kLayerFrictionAngle] = shown.FrictionAngle;
        values[kLayerCohesion] = shown.Cohesion;
        values[kLayerCohesionGrad] = shown.CohesionGrad;
        values[kLayerUnitWeightAir] = shown.UnitWeightAir;
        values[kLayerUnitWeightSubmerged] = shown.UnitWeightSubmerged;
        for (int i = 0; i < kLayerBoxes; ++i)
            SetLayerBoxText(i, entered_number(values[i], LayerBoxFormat(i)));
        // SelectKindOption runs its enable rule and its write only when the kind differs from the
        // one shown.
        SelectKindOption(SelectedRow()->Kind != 0 ? kClayeySoilOption : kSandySoilOption);
    } else {
        // With no row, LayerBoxChanged finds none either, so the zeros reach only the page and not
        // the store.
        for (int i = 0; i < kLayerBoxes; ++i) SetLayerBoxText(i, "0.000");
        SelectKindOption(kSandySoilOption);
    }
    ctx_.host.Repaint();
}

void EarthPressureLogic::SetLayerBoxText(int index, const std::string& text) {
    // An unchanged text writes nothing back into the row.
    if (index < 0 || index >= kLayerBoxes || v_.layer_texts[index] == text) return;
    v_.layer_texts[index] = text;
    LayerBoxChanged(index);
}

void EarthPressureLogic::LayerBoxChanged(int index) {
    design::SoilLayerRow* row = SelectedRow();
    if (!row || index < 0 || index >= kLayerBoxes) return;
    // Only the leading number of the text is stored, into the field matching the box.
    const double value = design::leading_number(v_.layer_texts[index]);
    double* fields[kLayerBoxes];
    fields[kLayerFrictionAngle] = &row->FrictionAngle;
    fields[kLayerCohesion] = &row->Cohesion;
    fields[kLayerCohesionGrad] = &row->CohesionGrad;
    fields[kLayerUnitWeightAir] = &row->UnitWeightAir;
    fields[kLayerUnitWeightSubmerged] = &row->UnitWeightSubmerged;
    *fields[index] = value;
}

void EarthPressureLogic::SelectKindOption(int index) {
    if (index < kSandySoilOption || index > kClayeySoilOption || v_.kind_option == index) return;
    v_.kind_option = index;
    if (design::SoilLayerRow* row = SelectedRow()) row->Kind = static_cast<design::Int>(index);
    // The unit-weight boxes stay enabled for both kinds.
    v_.layer_enabled[kLayerFrictionAngle] = index == kSandySoilOption;
    v_.layer_enabled[kLayerCohesion] = v_.layer_enabled[kLayerCohesionGrad] =
        index == kClayeySoilOption;
}

// ---- frame

void EarthPressureLogic::TabChosen(int tab) {
    if (tab == 0) {
        ctx_.view.SelectedSide = v_.point_option == kHarbourSideOption ? 1 : 0;
        return;
    }
    // The first visit to this tab selects side 0 and its first layer.
    if (v_.layer_option < 0) {
        SelectLayerOption(0);
    } else {
        ctx_.view.SelectedSide = v_.layer_option;
        // A layer the side no longer has (its points deleted since) gives way to the first.
        const int k = caption_number(v_.layer_number);
        // With 3 points the valid layers are 1 and 2; a caption of 5 falls back to 1.
        if (k < 1 || k > PointCount(ctx_.d, v_.layer_option) - 1) v_.layer_number = "1";
        layerNumberChanged();
    }
}

void EarthPressureLogic::SwitchIn() {
    // The first entry selects the sea side, and with it that side's last point.
    if (v_.point_option < 0) SelectPointOption(kSeaSideOption);
}

void EarthPressureLogic::showLayerRow(int k) {
    v_.layer_number = format_number(k, kNumberFormat);
    // The page values are set directly, without change rules, so neither the store nor the shared
    // selection changes here.
    const int side = v_.layer_option;
    const design::SoilLayerRow* row =
        is_side(side) && k >= 1 && k <= kDesignSoilRows ? &ctx_.d.SoilRows[side][k - 1] : nullptr;
    if (row) {
        const double values[kLayerBoxes] = {row->FrictionAngle, row->Cohesion, row->CohesionGrad,
                                            row->UnitWeightAir, row->UnitWeightSubmerged};
        for (int i = 0; i < kLayerBoxes; ++i)
            v_.layer_texts[i] = entered_number(values[i], LayerBoxFormat(i));
    } else {
        v_.layer_texts.fill("0.000");
    }
    v_.kind_option = row && row->Kind != 0 ? kClayeySoilOption : kSandySoilOption;
    v_.layer_enabled[kLayerFrictionAngle] = v_.kind_option == kSandySoilOption;
    v_.layer_enabled[kLayerCohesion] = v_.layer_enabled[kLayerCohesionGrad] =
        v_.kind_option == kClayeySoilOption;
}

void EarthPressureLogic::ShowDesign(int tab) {
    int point = 0;
    if (v_.point_option >= 0) {
        const int side = v_.point_option == kHarbourSideOption ? 1 : 0;
        const int n = PointCount(ctx_.d, side);
        point = caption_number(v_.point_number);
        // With no point, n is 0, so the point becomes 0 and zeros are shown.
        if (point < 1 || point > n) point = n;  // as choosing the side selects
        v_.point_number = format_number(point, kNumberFormat);
        const auto& p = ctx_.d.ActionPoints[side];
        v_.point_texts =
            point > 0 ? std::array<std::string, 2>{entered_number(p.X[point - 1], kPointFormat),
                                                   entered_number(p.Y[point - 1], kPointFormat)}
                      : std::array<std::string, 2>{"0.000", "0.000"};
    }
    int layer = 0;
    if (is_side(v_.layer_option)) {
        const int layers = std::max(PointCount(ctx_.d, v_.layer_option) - 1, 0);
        layer = caption_number(v_.layer_number);
        // With one point there are no layers: layer 0 shows zeros and the sandy kind.
        if (layer < 1 || layer > layers) layer = layers > 0 ? 1 : 0;
        showLayerRow(layer);
    }
    // The drawing follows the layer side on tab 1 when a layer side is chosen, else the point
    // side. Number 0 gives index -1.
    if (tab == 1 && is_side(v_.layer_option)) {
        ctx_.view.SelectedSide = v_.layer_option;
        ctx_.view.SelectedPointIndex = layer - 1;
    } else if (v_.point_option >= 0) {
        ctx_.view.SelectedSide = v_.point_option == kHarbourSideOption ? 1 : 0;
        ctx_.view.SelectedPointIndex = point - 1;
    }
}

}  // namespace kostra::pages
