// Side-face adhesion of the clayey backfill on the harbour-side and sea-side faces of the
// improved body: the tables M_FTYA_A..D.PFM and the slots 14, 15 and 30 of every case.
#include <cmath>

#include "common/block_points.h"
#include "common/cp932.h"
#include "common/sides.h"
#include "common/tolerances.h"
#include "segwork/segwork.h"
#include "workcommon/section_geometry.h"

namespace kostra {

namespace {

// The side of adhesion table k: A and C the harbour side, B and D the sea side (C and D carry the
// moment column too).
int table_side(int k) {
    return k == 0 || k == 2 ? kHarbourSide : kSeaSide;
}

bool harbour_side(int k) {
    return table_side(k) == kHarbourSide;
}

}  // namespace

int find_layer_level_index(const SegWork& s, double level, int k) {
    const int side = table_side(k);
    int rows = std::clamp(layer_count(s.cond(), side, kFirstCopy), 0,
                          static_cast<int>(s.cond().SoilRows[side].size()));
    for (int i = 0; i < rows; ++i) {
        if (std::fabs(s.cond().SoilRows[side][i].TopLevel - level) < kSameLevel) return i;
    }
    return -1;
}

namespace {

// The rows of the adhesion table and their totals.
struct AdhesionTable {
    std::vector<std::string> body;
    int body_rows = 0;
    double sum_f = 0, sum_m = 0;
};

// Upper and lower level of an improved-soil layer's face on the side of k: a sloped layer's face
// as its outline lies, vertex by vertex (improved_layer), a level layer's from its corners.
void layer_limits(const InputBlock& b, int slot, int k, double& y_top, double& y_low) {
    if (b.BlockType == kBlockSlopedLayer) {
        const auto layer = improved_layer(b, slot);
        const LayerFace face = !layer ? LayerFace{} : harbour_side(k) ? layer->harbour : layer->sea;
        y_top = face.top.y;
        y_low = face.bottom.y;
    } else {
        y_top = b.OutlineY[kCornerTopLeft];
        y_low = b.OutlineY[kCornerBottomLeft];
    }
}

// The rows of layer slot i of the table of k: its face against the clayey backfill row at its
// upper level, split at the wall reference level under the wall type.
void add_layer_rows(SegWork& s, int k, int i, AdhesionTable& table) {
    const ConditionInput& cd = s.cond();
    const InputBlock& b = s.block(i);
    const bool six = k >= 2;
    const bool wall = cd.ImprovementType == kImprovementWall;
    const double lr = s.wall_reference_level;
    std::vector<std::string>& body = table.body;
    double y_top, y_low;
    layer_limits(b, i, k, y_top, y_low);
    int row = find_layer_level_index(s, y_top, k);
    if (row < 0) return;
    const SoilLayerRow& soil = cd.SoilRows[table_side(k)][row];
    if (soil.Kind == 0) return;  // sandy: no adhesion
    auto cohesion = [&](double y) {
        return (cd.CohesionBaseLevel - y) * soil.CohesionGrad + soil.Cohesion;
    };
    bool level_layer_under_walls = wall && b.BlockType == kBlockLevelLayer;
    // Share of the long wall in the face under the wall type.
    auto long_wall_ratio = [&]() {
        double rl = 0.0, rs = 0.0;
        s.require_wall_shares(i, rl, rs);
        return rl;
    };
    bool has_long_wall =
        harbour_side(k) ? cd.LongWallBl2 > kSameValue : cd.LongWallBl1 > kSameValue;

    struct Part {
        double top, bottom;
        bool last;
    };
    std::vector<Part> parts;
    if (wall && y_low < lr && lr < y_top) {
        parts.push_back({y_top, lr, false});
        parts.push_back({lr, y_low, true});
    } else {
        parts.push_back({y_top, y_low, true});
    }
    for (const Part& p : parts) {
        double r = 1.0;
        if (level_layer_under_walls) {
            bool upper = p.top - lr >= kSameLevel || !p.last;
            if (!upper || has_long_wall) r = long_wall_ratio();
        }
        double C = round3((cohesion(p.top) + cohesion(p.bottom)) * 0.5);
        double A = (p.top - p.bottom) * r;
        if (b.BlockType == kBlockLevelLayer && p.last) A = round3(A);
        double F = round3(A * C);
        double M = round3(F * cd.BodyWidth);
        table.sum_f += F;
        table.sum_m += M;
        std::string first =
            level_layer_under_walls
                ? format(to_cp932("%7.3lf ,1/2×(%6.3lf+%6.3lf) , (%6.3lf-%6.3lf)×%5.3lf,").c_str(),
                         p.top, cohesion(p.top), cohesion(p.bottom), std::fabs(p.bottom),
                         std::fabs(p.top), r)
                : format(to_cp932("%7.3lf ,1/2×(%6.3lf+%6.3lf) , (%6.3lf-%6.3lf),").c_str(), p.top,
                         cohesion(p.top), cohesion(p.bottom), std::fabs(p.bottom),
                         std::fabs(p.top));
        if (six) first += ",,";
        body.push_back(six ? "1,1,2,1,1,1" : "1,1,2,1");
        body.push_back(first);
        body.push_back(six ? "1011,1011,1011,1011,1011,1011" : "1011,1011,1011,1011");
        body.push_back(six ? "1,1,1,1,1,1" : "1,1,1,1");
        body.push_back(six ? format("%7.3lf ,=%8.3lf ,=%8.3lf ,%8.3lf ,%8.3lf ,%10.3lf ", p.bottom,
                                    C, A, F, cd.BodyWidth, M)
                           : format("%7.3lf ,=%8.3lf ,=%8.3lf ,%8.3lf ", p.bottom, C, A, F));
        body.push_back(six ? "1110,1110,1110,1110,1110,1110" : "1110,1110,1110,1110");
        table.body_rows += 2;
    }
}

// The table form M_FTYA_<k>.PFM: title, two heading rows, the body and the total.
void write_adhesion_form(SegWork& s, int k, const AdhesionTable& table) {
    const bool six = k >= 2;
    const char* title = harbour_side(k) ? "港内側側面付着力" : "港外側側面付着力";
    OutputFile form(format("M_FTYA_%c.PFM", 'A' + k));
    form.line(form.name());
    form.printf(six ? "%d,6,0,1" : "%d,4,0,1", table.body_rows + 4);
    form.line(six ? "9,22,24,9,9,11" : "9,22,24,9");
    form.line(six ? "2,@,@,@,@,@" : "2,@,@,@");
    form.line(to_cp932(title) + (six ? ",@,@,@,@,@" : ",@,@,@"));
    form.line(six ? "0100,@,@,@,@,@" : "0100,@,@,@");
    if (six) {
        form.line("3,3,3,3,3,3");
        form.line(to_cp932("土層,平均粘着力,作用面積,付着力,作用長さ,ﾓｰﾒﾝﾄ"));
        form.line("1011,1011,1011,1011,1011,1011");
        form.line("3,3,3,3,3,3");
        form.line(to_cp932("(m),C$Su$Z,A(m$U2$Z/m),(kN/m),(m),(kN･m/m)"));
        form.line("1110,1110,1110,1110,1110,1110");
    } else {
        form.line("3,3,3,3");
        form.line(to_cp932("土層,平均粘着力,作用面積,付着力"));
        form.line("1011,1011,1011,1011");
        form.line("3,3,3,3");
        form.line("(m),C$Su$Z,A(m$U2$Z/m),(kN/m)");
        form.line("1110,1110,1110,1110");
    }
    for (const std::string& l : table.body) form.line(l);
    if (six) {
        form.line("3,1,1,1,1,1");
        form.line(format(to_cp932("計,,,%10.3lf ,,%10.3lf ").c_str(), table.sum_f, table.sum_m));
        form.line("1111,1101,0101,0111,1110,1110");
    } else {
        form.line("3,1,1,1");
        form.line(format(to_cp932("計,,,%10.3lf ").c_str(), table.sum_f));
        form.line("1111,1101,0101,0111");
    }
    form.close(s.ctx);
}

// The side's totals into the adhesion slots of every case.
void store_adhesion_forces(SegWork& s, int k, double sum_f, double sum_m) {
    // The passive side's adhesion is stored negative; no adhesion stays +0 (never "-0.000").
    const double passive = sum_f == 0.0 ? 0.0 : -sum_f;
    for (auto& tide : s.result.CaseForces) {
        if (harbour_side(k)) {
            tide[0][kForceAdhesionPassive] = passive;
            tide[1][kForceAdhesionActive] = sum_f;
            tide[2][kForceAdhesionPassive] = passive;
            tide[3][kForceAdhesionActive] = sum_f;
            tide[1][kMomentAdhesionActive] = sum_m;
            tide[3][kMomentAdhesionActive] = sum_m;
        } else {
            tide[0][kForceAdhesionActive] = sum_f;
            tide[1][kForceAdhesionPassive] = passive;
            tide[2][kForceAdhesionActive] = sum_f;
            tide[3][kForceAdhesionPassive] = passive;
            tide[0][kMomentAdhesionActive] = sum_m;
            tide[2][kMomentAdhesionActive] = sum_m;
        }
    }
}

}  // namespace

void write_side_adhesion_table(SegWork& s, int k) {
    AdhesionTable table;
    for (int i = 0; i < kBlockSlots; ++i) {
        if (is_improved_layer(s.block(i).BlockType)) add_layer_rows(s, k, i, table);
    }
    write_adhesion_form(s, k, table);
    store_adhesion_forces(s, k, table.sum_f, table.sum_m);
}

}  // namespace kostra
