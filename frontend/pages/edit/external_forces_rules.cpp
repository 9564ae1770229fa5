/*
 * Moves the external-forces tab's values between DesignData and the box texts in
 * ExternalForcesValues. Fill steps format each field with shown(), and store steps read each box
 * back with leading_number. The load table holds only one tide level and one group at a time.
 * Every fill records that pair in v.tide and v.group, so a switch must store the old pair before
 * filling the new one, or its edits are lost. Storing the named forces also recounts PageOption1
 * and PageOption2. Leaving a box rewrites its text and may return new status-bar text.
 */
#include "frontend/pages/edit/external_forces_rules.h"

#include "common/dispersion_angle.h"
#include "frontend/data/file_items.h"
#include "frontend/data/number_text.h"

namespace kostra::pages {
namespace {

using design::DesignData;
using design::leading_number;
namespace Body = design::BodyReactionSlot;
namespace Wave = design::WaveForceSlot;

// The text a box holds for a value: every digit, shown by the box in kForceBoxFormat.
std::string shown(double value) {
    return design::entered_number(value, kForceBoxFormat);
}

// A box of the wave record: the load case (first or second of the group) and the slot.
struct WaveBox {
    // Index into load_texts.
    int box;
    int second;  // 0 the group's first load case, 1 its second
    // Index into the WaveForceSlot record of the chosen load case.
    int slot;
};

// Under the wave group; the vertical component belongs to load case 0 only.
constexpr WaveBox kWaveBoxes[] = {
    {kFirstResultant, 0, Wave::WavePressure},
    {kFirstResultantPosition, 0, Wave::WavePressurePosition},
    {kFirstUplift, 0, Wave::Uplift},
    {kFirstUpliftPosition, 0, Wave::UpliftPosition},
    {kSecondResultant, 1, Wave::WavePressure},
    {kSecondResultantPosition, 1, Wave::WavePressurePosition},
    {kSecondUplift, 1, Wave::Uplift},
    {kSecondUpliftPosition, 1, Wave::UpliftPosition},
    {kVerticalComponent, 0, Wave::VerticalComponent},
    {kVerticalComponentPosition, 0, Wave::VerticalComponentPosition},
};
// Under the seismic group only the two resultant pairs are mapped, to the dynamic-pressure slots,
// so the uplift and vertical-component slots are neither shown nor stored there.
constexpr WaveBox kSeismicBoxes[] = {
    {kFirstResultant, 0, Wave::DynamicPressure},
    {kFirstResultantPosition, 0, Wave::DynamicPressurePosition},
    {kSecondResultant, 1, Wave::DynamicPressure},
    {kSecondResultantPosition, 1, Wave::DynamicPressurePosition},
};

bool is_vertical_component(int box) {
    return box == kVerticalComponent || box == kVerticalComponentPosition;
}

template <typename F>
void for_each_wave_box(int g, F f) {
    // Any group other than kWaveGroup takes the seismic table.
    if (g == kWaveGroup) {
        for (const WaveBox& b : kWaveBoxes) f(b);
    } else {
        for (const WaveBox& b : kSeismicBoxes) f(b);
    }
}

// Any index other than the seismic option maps to the wave group, so callers check the index
// first, as chooseCaseGroup does.
int group_of_option(int index) {
    return index == kSeismicGroupOption ? kSeismicGroup : kWaveGroup;
}

double number(const std::string& text) {
    return leading_number(text);
}

}  // namespace

bool IsForceNameBox(int index) {
    // Boxes run five to a row, so for example index 12 gives 12 % 5 = 2, the horizontal-force
    // column.
    return index % kForceColumns == kForceName;
}

const char* LoadTableCaption(int group, int label) {
    const bool wave = group == kWaveGroup;
    switch (label) {
        case kReactionFirstLabel:
        case kWaveFirstLabel:
            return wave ? "波山" : "港外";
        case kReactionSecondLabel:
        case kWaveSecondLabel:
            return wave ? "波谷" : "港内";
        case kResultantLabel:
            return wave ? "波圧合力(kN/m)" : "動水圧合力(kN/m)";
        case kUpliftLabel:
            return "揚圧合力(kN/m)";
        case kUpliftPositionLabel:
            return "作用位置(m)";
        case kVerticalLabel:
            return "（鉛直成分）";
        default:
            return "";
    }
}

bool LoadTableLabelShown(int group, int label) {
    // Under the seismic group only the two uplift labels are hidden.
    return group == kWaveGroup || (label != kUpliftLabel && label != kUpliftPositionLabel);
}

bool LoadTableBoxShown(int group, int box) {
    if (group == kWaveGroup) return true;
    // Under the seismic group boxes 0 to 7 and boxes 10 and 11 are shown; boxes 8, 9 and 12 to 15
    // are hidden.
    return box <= kFirstResultantPosition || box == kSecondResultant ||
           box == kSecondResultantPosition;
}

void FillExternalForces(const DesignData& d, ExternalForcesValues& v) {
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 3; ++i) {
            const design::ExternalForce& f = d.ExternalForces[c][i];
            // row points at the force's five consecutive boxes; case 1, force 2 starts at
            // ForceBox(1, 2, 0) = 5 × 5 = 25.
            std::string* row = &v.force_texts[ForceBox(c, i, 0)];
            row[kForceName] = design::trim_blanks(f.Name);
            row[kForceVertical] = shown(f.VerticalForce);
            row[kForceHorizontal] = shown(f.HorizontalForce);
            row[kForceX] = shown(f.X);
            row[kForceY] = shown(f.Y);
        }
    }
}

void StoreExternalForces(const ExternalForcesValues& v, DesignData& d) {
    for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 3; ++i) {
            design::ExternalForce& f = d.ExternalForces[c][i];
            const std::string* row = &v.force_texts[ForceBox(c, i, 0)];
            // Trimmed, never cut: a longer name from a file goes back whole.
            f.Name = design::trim_blanks(row[kForceName]);
            f.VerticalForce = number(row[kForceVertical]);
            f.HorizontalForce = number(row[kForceHorizontal]);
            f.X = number(row[kForceX]);
            f.Y = number(row[kForceY]);
        }
    }
    count_external_forces(d);
}

void count_external_forces(DesignData& d) {
    auto count = [](const std::array<design::ExternalForce, 3>& forces) {
        design::Int n = 0;
        for (int i = 0; i < 3; ++i) {
            // n ends as the last row in use, not the number of rows in use: with forces in rows 0
            // and 2 and an empty row 1, n is 3.
            if (forces[i].VerticalForce != 0 || forces[i].HorizontalForce != 0) {
                n = static_cast<design::Int>(i + 1);
            }
        }
        return n;
    };
    d.PageOption1 = count(d.ExternalForces[0]);
    d.PageOption2 = count(d.ExternalForces[1]);
}

void FillLoadTable(const DesignData& d, ExternalForcesValues& v, int t, int g) {
    v.tide = t;
    v.group = g;
    for (int k = 0; k < 2; ++k) {
        // g is the group's first load case (0 or 2), so g + k picks load cases 0 and 1, or 2 and
        // 3.
        const design::BodyReactionRecord& r = d.BodyReactions[t][g + k];
        std::string* column = &v.load_texts[kReactionBoxesPerCase * k];
        column[kGroundReaction] = shown(r[Body::GroundReaction]);
        column[kDistributionWidth] = shown(r[Body::DistributionWidth]);
        // The box shows the held angle plus the offset; StoreLoadTable subtracts the same offset.
        column[kDispersionAngle] =
            shown(design::decimal_sum(r[Body::DispersionAngle], kDispersionAngleOffset));
    }
    // The wave rows the seismic group hides show zeros.
    if (g != kWaveGroup) {
        // The shown boxes are filled next by for_each_wave_box, so only the hidden ones keep these
        // zeros.
        for (int i = 0; i < kLoadTableBoxes; ++i) {
            if (!LoadTableBoxShown(g, i)) v.load_texts[i] = shown(0.0);
        }
    }
    for_each_wave_box(g, [&](const WaveBox& b) {
        v.load_texts[b.box] = shown(d.WaveForces[t][g + b.second][b.slot]);
    });
}

void StoreLoadTable(const ExternalForcesValues& v, DesignData& d, int t, int g) {
    for (int k = 0; k < 2; ++k) {
        design::BodyReactionRecord& r = d.BodyReactions[t][g + k];
        const std::string* column = &v.load_texts[kReactionBoxesPerCase * k];
        r[Body::GroundReaction] = number(column[kGroundReaction]);
        r[Body::DistributionWidth] = number(column[kDistributionWidth]);
        r[Body::DispersionAngle] =
            design::decimal_sum(number(column[kDispersionAngle]), -kDispersionAngleOffset);
    }
    for_each_wave_box(g, [&](const WaveBox& b) {
        // Boxes outside the group's table are not read, so wave-only slots keep their values while
        // the seismic group is on show.
        d.WaveForces[t][g + b.second][b.slot] = number(v.load_texts[b.box]);
    });
}

void FillExternalForcesTab(const DesignData& d, ExternalForcesValues& v) {
    FillExternalForces(d, v);
    FillLoadTable(d, v, v.tide, v.group);
}

void StoreExternalForcesTab(const ExternalForcesValues& v, DesignData& d) {
    StoreExternalForces(v, d);
    StoreLoadTable(v, d, v.tide, v.group);
}

void chooseTide(ExternalForcesValues& v, DesignData& d, int tab) {
    // Tabs out of range are ignored.
    if (tab < 0 || tab >= kTideTabs || tab == v.tide) return;
    // The boxes still hold the tide level left, which the values know; the strip knows only the
    // new tab.
    StoreLoadTable(v, d, v.tide, v.group);
    FillLoadTable(d, v, tab, v.group);
}

void chooseCaseGroup(ExternalForcesValues& v, DesignData& d, int index) {
    if (index != kWaveGroupOption && index != kSeismicGroupOption) return;
    const int g = group_of_option(index);
    if (g == v.group) return;
    // The store uses the old group still held in v.group; FillLoadTable then switches v.group to
    // g.
    StoreLoadTable(v, d, v.tide, v.group);
    FillLoadTable(d, v, v.tide, g);
}

void LeaveExternalForceBox(ExternalForcesValues& v, int index) {
    if (index < 0 || index >= kExternalForceBoxes || IsForceNameBox(index)) return;
    // The text is read back as a number and rewritten in kForceBoxFormat, so the box shows what a
    // store will keep.
    v.force_texts[index] = shown(number(v.force_texts[index]));
}

std::optional<std::string> EnterLoadTableBox(int index) {
    if (is_vertical_component(index)) return std::string(kVerticalComponentHint);
    return std::nullopt;
}

std::optional<std::string> LeaveLoadTableBox(ExternalForcesValues& v, int index) {
    if (index < 0 || index >= kLoadTableBoxes) return std::nullopt;
    v.load_texts[index] = shown(number(v.load_texts[index]));
    // ReactionBoxHint is called only to test whether this is a ground-reaction or width box; the
    // group passed affects just its caption. Leaving such a box, or a vertical-component box,
    // blanks the status bar that entering it may have set.
    if (is_vertical_component(index) || !ReactionBoxHint(kWaveGroup, index).empty()) {
        return kBlankHint;
    }
    return std::nullopt;
}

std::string ReactionBoxHint(int group, int index) {
    // Only the six body-reaction boxes (0 to 5) have hints.
    if (index < 0 || index >= 2 * kReactionBoxesPerCase) return {};
    // Row 0 is the ground reaction, 1 the width and 2 the dispersion angle, which gets no hint.
    // For example, index 4 is row 1 in the second column, which gives the width hint with the
    // second load case's caption.
    const int row = index % kReactionBoxesPerCase;
    const std::string column =
        std::string("（") +
        LoadTableCaption(
            group, index < kReactionBoxesPerCase ? kReactionFirstLabel : kReactionSecondLabel) +
        "）";
    switch (row) {
        case kGroundReaction:
            return "本体工の地盤反力 q" + column + "：分布幅 b に作用する鉛直力 (kN/m)";
        case kDistributionWidth:
            return "分布幅 b" + column + "：本体工の地盤反力 q が作用する幅 (m)";
        default:
            return {};
    }
}

}  // namespace kostra::pages
