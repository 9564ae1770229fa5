#include "frontend/pages/edit/run_checks.h"

#include <charconv>

#include "frontend/data/number_text.h"

namespace kostra::pages {
namespace {

using design::DesignData;
using design::OutlineSection;

// The value as its box shows it; when that rounding would make it look sound (a ratio of
// 100.04 shown as 100.0), its shortest decimal form instead.
std::string shown(double v, std::string_view format, bool (*sound)(double)) {
    const std::string text = design::format_number(v, format);
    if (!sound(design::leading_number(text))) return text;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool positive(double v) {
    return v > 0;
}
bool not_negative(double v) {
    return v >= 0;
}
bool friction_angle(double v) {
    return v >= 0 && v < 90;
}
// A sandy backfill layer without friction has no Coulomb failure wedge: LOADWORK's failure angle
// and earth-pressure coefficient divide by sin(φ - β - θ), which is 0 on level ground at rest.
bool sandy_backfill_angle(double v) {
    return v > 0 && v < 90;
}
// A ground surface of 90° or steeper is no seabed: the earth-pressure coefficients divide by
// cos(ψ - β), which is 0 at β = ±90°.
bool seabed_slope(double v) {
    return v > -90 && v < 90;
}
bool ratio(double v) {
    return v > 0 && v <= 100;
}

class Findings {
  public:
    // Negated tests, so that a value that is not a number is refused too.
    void check(const std::string& where, double v, std::string_view format, bool (*sound)(double)) {
        if (!sound(v)) lines_.push_back(where + " " + shown(v, format, sound));
    }
    std::vector<std::string> take() { return std::move(lines_); }

  private:
    std::vector<std::string> lines_;
};

// The letter the drawing gives a block, and its name when it has one.
std::string block_label(const DesignData& d, int slot) {
    const int order = ((d.BlockOrder[slot] % 26) + 26) % 26;
    std::string label(1, static_cast<char>('A' + order));
    const std::string& name = d.Blocks[slot].Outline.Name;
    if (name.find_first_not_of(' ') != std::string::npos) label += "「" + name + "」";
    return label;
}

void check_unit_weights(Findings& f, const std::string& where, const OutlineSection& s) {
    f.check(where + " 単位体積重量 飽和", s.SaturatedUnitWeight, "###0.000", positive);
    f.check(where + " 単位体積重量 湿潤", s.WetUnitWeight, "###0.000", positive);
    f.check(where + " 単位体積重量 水中", s.SubmergedUnitWeight, "###0.000", positive);
}

void check_conditions(Findings& f, const DesignData& d) {
    f.check("設計条件: 水の単位体積重量", d.WaterUnitWeight, "###0.000", positive);
    if (d.ImprovementType == kImprovementTangentCircle)
        f.check("設計条件: 改良率", d.ImprovementRatio, "###0.0", ratio);
}

// Wall blocks: polygons and rectangles.
void check_wall_blocks(Findings& f, const DesignData& d) {
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        const auto& b = d.Blocks[i];
        if (b.BlockType != kBlockPolygon && b.BlockType != kBlockRectangle) continue;
        const std::string where = "上部工: ブロック " + block_label(d, i);
        check_unit_weights(f, where, b.Outline);
        if (b.BlockType == kBlockRectangle) {
            f.check(where + " ﾌﾞﾛｯｸ寸法 横断方向", b.Outline.OutlineX[0], "###0.000", not_negative);
            f.check(where + " ﾌﾞﾛｯｸ寸法 高さ方向", b.Outline.OutlineY[0], "###0.000", not_negative);
        }
    }
}

void check_improved_body(Findings& f, const DesignData& d) {
    f.check("改良体: 改良幅 Ｂ", d.BodyWidth, "###0.000", not_negative);
    if (d.ImprovementType == kImprovementWall) {
        const std::string wall = "改良体: 壁式の諸元 ";
        f.check(wall + "短壁 Ｌｓ", d.ShortWallLs, "###0.000", not_negative);
        f.check(wall + "短壁 Ｄｓ", d.ShortWallDs, "###0.000", not_negative);
        f.check(wall + "長壁 Ｌｌ", d.LongWallLl, "###0.000", not_negative);
        f.check(wall + "長壁 Ｂｌ１", d.LongWallBl1, "###0.000", not_negative);
        f.check(wall + "長壁 Ｂｌ２", d.LongWallBl2, "###0.000", not_negative);
        f.check(wall + "Ｂｓ＝改良幅－（Ｂｌ１＋Ｂｌ２）", d.BodyBs, "###0.000", not_negative);
        f.check(wall + "Ｄｌ＝改良高－Ｄｓ", d.LongWallDl, "###0.000", not_negative);
    }
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        const auto& b = d.Blocks[i];
        if (b.BlockType != kBlockSlopedLayer && b.BlockType != kBlockLevelLayer) continue;
        const std::string where = "改良体: 改良土層 " + block_label(d, i);
        check_unit_weights(f, where, b.Outline);
        const auto& y = b.Outline.OutlineY;
        if (b.BlockType == kBlockLevelLayer) {
            f.check(where + " 層厚", y[0], "###0.000", not_negative);
        } else {
            // Corners: 0 sea-side top, 1 harbour-side top, 2 harbour-side bottom, 3 sea-side
            // bottom.
            f.check(where + " 層厚 港外側", y[0] - y[3], "###0.000", not_negative);
            f.check(where + " 層厚 港内側", y[1] - y[2], "###0.000", not_negative);
        }
    }
}

void check_seabed(Findings& f, const DesignData& d) {
    f.check("海底面: 港内側傾斜角", d.SeabedSlope[0], "###0.0", seabed_slope);
    f.check("海底面: 港外側傾斜角", d.SeabedSlope[1], "###0.0", seabed_slope);
}

void check_bearing_layer(Findings& f, const DesignData& d) {
    f.check("支持層: 単位体積重量 水中", d.BearingUnitWeight, "###0.000", positive);
    if (d.BearingKind == 0) f.check("支持層: φ", d.BearingPhi, "###0.000", friction_angle);
}

// The backfill layers between consecutive acting points of each side.
void check_backfill(Findings& f, const DesignData& d) {
    static const char* const sides[2] = {"港外", "港内"};
    for (int s = 0; s < 2; ++s) {
        const int layers = d.ActionPoints[s].n - 1;
        for (int i = 0; i < layers && i < design::kDesignSoilRows; ++i) {
            const auto& row = d.SoilRows[s][i];
            const std::string where =
                std::string("土圧作用: 背面土層 ") + sides[s] + " 層 " + std::to_string(i + 1);
            if (row.Kind == 0) {
                f.check(where + " 内部摩擦角", row.FrictionAngle, "###0.00", sandy_backfill_angle);
            }
            f.check(where + " 単位体積重量 空中", row.UnitWeightAir, "###0.000", positive);
            f.check(where + " 単位体積重量 水中", row.UnitWeightSubmerged, "###0.000", positive);
            f.check(where + " 層厚", row.TopLevel - row.BottomLevel, "###0.000", not_negative);
        }
    }
}

}  // namespace

std::vector<std::string> FindImpossibleInput(const DesignData& d) {
    Findings f;
    check_conditions(f, d);
    check_wall_blocks(f, d);
    check_improved_body(f, d);
    check_seabed(f, d);
    check_bearing_layer(f, d);
    check_backfill(f, d);
    return f.take();
}

std::string ImpossibleInputMessage(const std::vector<std::string>& lines) {
    std::string text = "次の入力値では計算できません。";
    for (const std::string& l : lines) text += "\n" + l;
    return text;
}

}  // namespace kostra::pages
