#pragma once
// A design, the shared view and frame state and a scripted window for the pages' logic: the
// window records what the logic asks of it, and the test sets the selected mode and the boxes.
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/data/design_data.h"
#include "frontend/data/number_text.h"
#include "frontend/geometry/block_outline.h"
#include "frontend/geometry/tests/geometry_fixture.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "frontend/pages/edit/page_host.h"

namespace kostra::pages::testing {

using design::BlockRecord;
using design::DesignData;

class ScriptedHost : public PageHost {
  public:
    std::vector<std::string> messages;
    std::string status;
    int repaints = 0;
    int fits = 0;
    int whole_views = 0;
    std::vector<int> block_dialogs;  // block type of each dialog opened
    int layer_dialogs = 0;
    int mode = -1;
    int mode_clears = 0;
    std::array<std::string, 5> boxes{"0.000", "0.000", "0.000", "0.000", "0.000"};
    std::function<void()> on_dialog;  // what the dialog does to the store

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void SetStatusText(const std::string& text) override { status = text; }
    void Repaint() override { ++repaints; }
    void FitViewToBlocks() override { ++fits; }
    void ShowWholeView() override {
        ++whole_views;
        ++repaints;
    }
    void ShowBlockDialog(int block_type) override {
        block_dialogs.push_back(block_type);
        if (on_dialog) on_dialog();
    }
    void ShowLayerDialog() override {
        ++layer_dialogs;
        if (on_dialog) on_dialog();
    }
    int SelectedMode() const override { return mode; }
    void ClearModeButtons() override {
        ++mode_clears;
        mode = -1;
    }
    std::string BodyBoxText(int index) const override { return boxes.at(index); }
    void SetBodyBoxText(int index, const std::string& text) override { boxes.at(index) = text; }
};

struct EditFixture {
    std::unique_ptr<DesignData> d = std::make_unique<DesignData>();
    geometry::SectionViewState view;
    geometry::PageFrameState frame;
    ScriptedHost host;
    EditContext ctx{*d, view, frame, host};

    // A view whose twips are fractional: 137.5 twips per metre from (-10, 10).
    EditFixture() {
        design::ResetDesignData(*d);
        zoom(137.5);
    }
    void zoom(double scale) {
        view.ViewScale = scale;
        view.ViewLeftX = -10;
        view.ViewTopY = 10;
    }
    // Twips of the model point (x, y).
    double tx(double x) const { return (x - view.ViewLeftX) * view.ViewScale; }
    double ty(double y) const { return (view.ViewTopY - y) * view.ViewScale; }

    // A rectangle block (type 1) as its dialog stores it.
    BlockRecord& rectangle(int slot, double x, double y, double w, double h) {
        return geometry::testdata::place_rectangle_block(*d, slot, {x, y}, w, h,
                                                         "B" + std::to_string(slot), 22.6);
    }

    // A layer with the given corner levels at the body (0, 0, B 20), named and weighted as the
    // layer dialog leaves it.
    BlockRecord& layer(int slot, geometry::LayerCorners c,
                       geometry::ImprovedBodyFrame f = {0, 0, 20, 0}) {
        d->Blocks[slot].Outline.Name = "L" + std::to_string(slot);
        d->Blocks[slot].Outline.SaturatedUnitWeight = 18;
        RebuildLayerRecord(*d, slot, c, f);
        d->BlockOrder[slot] = static_cast<design::Int>(slot);
        return d->Blocks[slot];
    }

    void set_body_boxes(double x, double y, double width, double bottom) {
        host.boxes[0] = design::format_number(x, "###0.000");
        host.boxes[1] = design::format_number(y, "###0.000");
        host.boxes[2] = design::format_number(width, "###0.000");
        host.boxes[3] = design::format_number(bottom, "###0.000");
    }
};

}  // namespace kostra::pages::testing
