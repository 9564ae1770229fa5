// Block writers of the geometric types: polygon and improved-soil polygon (0, 6), rectangle
// and improved-soil rectangle (1, 7), wall-type layer (7 under the wall type), four-corner
// block (4) and point-group volume block (8).
#include <cmath>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/tolerances.h"
#include "segwork/segwork.h"

namespace kostra {

namespace {

// Picks the field layout that write_piece_lines and write_total_lines use. Polygon fields end
// without a trailing space. The four-corner layout prints its last moment 10 wide instead of 12.
enum class PageStyle { kPolygon, kRectangle, kFourCorner, kWallLayer };

// One printed row of a block page: the piece's dimensions, its unit weight, its force W and its
// centroid, with moments Wx = W·x and Wy = W·y. kind 3 marks a triangle, which is printed with a
// "1/2x" flag.
struct PieceRow {
    double width = 0;
    double height = 0;
    double gamma = 0;
    double ratio = 0;  // wall layer only
    int kind = 4;      // polygon only
    double W = 0, x = 0, y = 0, Wx = 0, Wy = 0;
};

// The weight pass is labelled γ; every other pass is labelled γ-γ'.
std::string pass_label(int pass) {
    return pass == kWeightPass ? to_cp932(" γ   ") : to_cp932("γ-γ'");
}

// Writes piece k (1-based) as numbered fields of form QVX_BK01. Rectangle and four-corner rows
// have no field 01. Wall-layer rows put "×" after the width, add the share ratio as field 04 and
// print 5 wide instead of 6.
void write_piece_lines(OutputFile& pdt, PageStyle style, int k, const PieceRow& p) {
    pdt.line("$0  QVX_BK01.PFM");
    pdt.printf("00  %2d ", k);
    switch (style) {
        case PageStyle::kPolygon:
            pdt.line(p.kind == 3 ? "01  1/2x" : "01      ");
            pdt.line("02  " + input_figure(p.width, 6, 3));
            pdt.line("03  " + input_figure(p.height, 6, 3));
            pdt.line("04  " + input_figure(p.gamma, 6, 3));
            pdt.printf("05  %9.3f", p.W);
            pdt.printf("06  %8.3f", p.x);
            pdt.printf("07  %8.3f", p.y);
            pdt.printf("08  %10.3f", p.Wx);
            pdt.printf("09  %12.3f", p.Wy);
            // Returning here skips the shared 05–09 block below, whose fields end in a space.
            return;
        case PageStyle::kRectangle:
        case PageStyle::kFourCorner:
            pdt.line("02        " + input_figure(p.width, 6, 3));
            pdt.line("03  " + input_figure(p.height, 6, 3));
            pdt.line("04  " + input_figure(p.gamma, 6, 3));
            break;
        case PageStyle::kWallLayer:
            pdt.line("01   " + input_figure(p.width, 6, 3) + to_cp932("×"));
            pdt.line("02  " + input_figure(p.height, 5, 3));
            pdt.line("03  " + input_figure(p.gamma, 5, 3));
            pdt.line("04  " + input_figure(p.ratio, 5, 3));
            break;
    }
    pdt.printf("05  %9.3f ", p.W);
    pdt.printf("06  %8.3f ", p.x);
    pdt.printf("07  %8.3f ", p.y);
    pdt.printf("08  %10.3f ", p.Wx);
    if (style == PageStyle::kFourCorner) {
        pdt.printf("09  %10.3f ", p.Wy);
    } else {
        pdt.printf("09  %12.3f ", p.Wy);
    }
}

// Writes the block totals from the record as form QVX_BK02, with the same spacing and width rules
// per style as the piece rows.
void write_total_lines(OutputFile& pdt, PageStyle style, const BlockWeightRecord& r) {
    pdt.line("$0  QVX_BK02.PFM");
    if (style == PageStyle::kPolygon) {
        pdt.printf("00  %9.3f", r.force);
        pdt.printf("01  %7.3f", r.centroid_x);
        pdt.printf("02  %7.3f", r.centroid_y);
        pdt.printf("03  %10.3f", r.moment_x);
        pdt.printf("04  %12.3f", r.moment_y);
        return;
    }
    pdt.printf("00  %9.3f ", r.force);
    pdt.printf("01  %7.3f ", r.centroid_x);
    pdt.printf("02  %7.3f ", r.centroid_y);
    pdt.printf("03  %10.3f ", r.moment_x);
    if (style == PageStyle::kFourCorner) {
        pdt.printf("04  %10.3f ", r.moment_y);
    } else {
        pdt.printf("04  %12.3f ", r.moment_y);
    }
}

// The label is printed twice: once on the page head (QVX_BK00) and once on the repeated header
// form QVX_BK03. A group_size of 0 leaves out the $R count and its $T line; the four-corner page
// does this.
void write_page_head(OutputFile& pdt, const std::string& name, const std::string& label,
                     int group_size) {
    if (group_size > 0) {
        pdt.printf("$R  %d", group_size);
        pdt.line("$T  ");
    }
    pdt.line("$0  QVX_BK00.PFM");
    pdt.line(format(to_cp932("00  《%s》 ").c_str(), name.c_str()));
    pdt.printf("01  %s", label.c_str());
    pdt.line("$H  QVX_BK03.PFM");
    pdt.printf("01  %s", label.c_str());
}

// Closes the repeated header and ends the page with $L.
void write_page_end(OutputFile& pdt) {
    pdt.line("$H  ");
    pdt.line("$L  ");
}

// Sums the pieces into the record; the centroid of a block without force is 0.
void sum_pieces(BlockWeightRecord& r, const std::vector<PieceRow>& rows) {
    // The totals are reset first so that earlier contents of the record do not add into this pass.
    r.force = r.moment_x = r.moment_y = 0;
    for (const PieceRow& p : rows) {
        r.force += p.W;
        r.moment_x += p.Wx;
        r.moment_y += p.Wy;
    }
    // The test compares the force after rounding, to avoid dividing by a near-zero force. For
    // example, a force of 0.0004 rounds to 0.000 and gives centroid (0, 0).
    if (std::fabs(round3(r.force)) < kHalfThousandth) {
        r.centroid_x = r.centroid_y = 0;
    } else {
        r.centroid_x = round3(r.moment_x / r.force);
        r.centroid_y = round3(r.moment_y / r.force);
    }
}

// Totals the pieces into the block's record of this pass and writes its page.
int write_piece_page(SegWork& s, int i, OutputFile& pdt, int pass, PageStyle style,
                     const std::vector<PieceRow>& rows) {
    // The record of this block and pass is overwritten, and later readers of s.records see these
    // totals.
    BlockWeightRecord& r = s.records[i][pass];
    sum_pieces(r, rows);
    int n = static_cast<int>(rows.size());
    // The $R count is 2n + 5 for n pieces; three pieces give "$R  11".
    write_page_head(pdt, s.block(i).Name, pass_label(pass), 2 * n + 5);
    for (int k = 0; k < n; ++k) write_piece_lines(pdt, style, k + 1, rows[k]);
    write_total_lines(pdt, style, r);
    write_page_end(pdt);
    return 0;
}

// The state of a box against the water level, used to choose unit weights and to skip the buoyancy
// page.
enum WaterState { kSubmerged = 0, kCut = 1, kDry = 2 };

// The comparisons are strict. A level equal to the top counts as cut, and a level equal to the
// bottom counts as dry. For bottom -10 and top -5: a level of 0 is submerged, -7 is cut, -5 is cut
// and -10 is dry.
WaterState box_water_state(double wl, double bottom, double top) {
    if (wl > top) return kSubmerged;
    if (bottom < wl) return kCut;
    return kDry;
}

}  // namespace

// Writes a one-line form, named from the prefix, the tide index digit and the two-digit block
// index (prefix FRNI_, t 1, block 4 gives FRNI_104.PFM). It links the form from pdt with $0 and
// sets the buoyancy force to 0 so that later totals carry no buoyancy for this block.
void write_no_buoyancy_form(SegWork& s, int i, const char* prefix, OutputFile& pdt) {
    OutputFile form(format("%s%1d%02d.PFM", prefix, s.t, i));
    pdt.printf("$0  %s", form.name().c_str());
    form.line(form.name());
    form.line("2");
    form.line("");
    form.line(format(to_cp932("《%s》 浮力は作用しない").c_str(), s.block(i).Name.c_str()));
    form.close(s.ctx);
    s.records[i][kBuoyancyPass].force = 0;
}

// Returns -1 when only the no-buoyancy form is written and 0 after a full page. The buoyancy page
// is skipped when there are no pieces or when the wet and submerged unit weights differ by less
// than kNoLoad.
int write_polygon_block(SegWork& s, int i, const std::vector<BlockPiece>& pieces, int pass,
                        OutputFile& pdt) {
    const InputBlock& b = s.block(i);
    if (pass == kBuoyancyPass &&
        (pieces.empty() || std::fabs(b.WetUnitWeight - b.SubmergedUnitWeight) < kNoLoad)) {
        write_no_buoyancy_form(s, i, "FRNI_", pdt);
        return -1;
    }
    std::vector<PieceRow> rows;
    for (const BlockPiece& piece : pieces) {
        PieceRow p;
        if (pass == kWeightPass) {
            // On the weight pass, a piece below water takes the saturated unit weight and any
            // other piece takes the wet one.
            p.gamma = piece.below_water ? b.SaturatedUnitWeight : b.WetUnitWeight;
        } else {
            p.gamma = b.SaturatedUnitWeight - b.SubmergedUnitWeight;
        }
        p.kind = piece.kind;
        // Base and height are rounded before the area is taken, so the printed figures multiply
        // back to the printed W.
        p.width = round3(piece.base);
        p.height = round3(piece.height);
        // A triangle counts half its base times its height: base 2, height 3 and γ 18 give W = 54.
        double area = p.width * p.height * (piece.kind == 3 ? 0.5 : 1.0);
        p.W = round3(area * p.gamma);
        p.x = round3(piece.cx);
        p.Wx = round3(p.W * p.x);
        p.y = round3(piece.cy);
        p.Wy = round3(p.W * p.y);
        rows.push_back(p);
    }
    return write_piece_page(s, i, pdt, pass, PageStyle::kPolygon, rows);
}

// A rectangle cut by the water level splits into a wet part above the water and a saturated part
// below it. Each part is centred at the rectangle's middle in x and at its own middle in y.
int write_rectangle_block(SegWork& s, int i, OutputFile& pdt, int pass) {
    const InputBlock& b = s.block(i);
    double B = b.OutlineX[0], H = b.OutlineY[0], ox = b.OriginX, oy = b.OriginY;
    double top = oy + H, wl = s.water_level();
    WaterState state = box_water_state(wl, oy, top);
    if (pass == kBuoyancyPass && state == kDry) {
        write_no_buoyancy_form(s, i, "FRNI_", pdt);
        return -1;
    }
    struct Part {
        double height, gamma, y_mid;
    };
    std::vector<Part> parts;
    double gsat = b.SaturatedUnitWeight, gt = b.WetUnitWeight;
    if (pass == kWeightPass) {
        if (state == kSubmerged) {
            parts.push_back({H, gsat, H / 2 + oy});
        } else if (state == kDry) {
            parts.push_back({H, gt, H / 2 + oy});
        } else {
            // For bottom -10, height 5 and water at -7: the upper part is 2 high with its middle
            // at 1 + 3 - 10 = -6, and the lower part is 3 high with its middle at -8.5.
            parts.push_back({top - wl, gt, (top - wl) / 2 + (wl - oy) + oy});
            parts.push_back({wl - oy, gsat, (wl - oy) / 2 + oy});
        }
    } else {
        // The dry case has already returned, so the buoyancy part covers only the height below the
        // water, or the whole height if submerged.
        double h = state == kSubmerged ? H : wl - oy;
        parts.push_back({h, gsat - b.SubmergedUnitWeight, h / 2 + oy});
    }
    std::vector<PieceRow> rows;
    for (const Part& part : parts) {
        PieceRow p;
        p.width = B;
        p.height = part.height;
        p.gamma = part.gamma;
        p.W = round3(B * part.height * part.gamma);
        p.x = round3(B / 2 + ox);
        p.Wx = round3(p.W * p.x);
        p.y = round3(part.y_mid);
        p.Wy = round3(p.W * p.y);
        rows.push_back(p);
    }
    return write_piece_page(s, i, pdt, pass, PageStyle::kRectangle, rows);
}

// Splits a wall-type layer at the wall reference level into pieces. Pieces with negative codes
// count toward the improved share and the others toward the unimproved share. Each piece's W is
// scaled by its share ratio rS or rL from require_wall_shares. Besides the usual totals, the page
// prints both shares in form QVX_BK04.
int write_wall_layer_block(SegWork& s, int i, OutputFile& pdt, int pass) {
    const InputBlock& b = s.block(i);
    const ConditionInput& cd = s.cond();
    double B = b.OutlineX[0], H = b.OutlineY[0], ox = b.OriginX, oy = b.OriginY;
    double top = oy + H, wl = s.water_level(), lr = s.wall_reference_level;
    double rL = 0.0, rS = 0.0;
    s.require_wall_shares(i, rL, rS);
    // A water level at or below the layer's bottom gives no buoyancy page.
    if (pass == kBuoyancyPass && wl <= oy) {
        write_no_buoyancy_form(s, i, "FRNI_", pdt);
        return -1;
    }
    double gamma =
        pass == kWeightPass ? b.SaturatedUnitWeight : b.SaturatedUnitWeight - b.SubmergedUnitWeight;
    double bs = cd.BodyBs, bl1 = cd.LongWallBl1, bl2 = cd.LongWallBl2;
    struct Part {
        int code;
        double width, height, ratio;
    };
    std::vector<Part> parts;
    // The layer counts as cut only when the reference level lies strictly inside it.
    bool cut = oy < lr && lr < top;
    if (oy >= lr) {
        parts = {{-1, bs, H, rS}, {-2, B, H, rL}};
        if (bl1 != 0) parts.push_back({2, bl1, H, rS});
        if (bl2 != 0) parts.push_back({3, bl2, H, rS});
    } else if (cut) {
        parts = {{-1, bs, top - lr, rS}, {-2, B, H, rL}, {1, B, lr - oy, rS}};
        if (bl1 != 0) parts.push_back({2, bl1, top - lr, rS});
        if (bl2 != 0) parts.push_back({3, bl2, top - lr, rS});
    } else {
        parts = {{-2, B, H, rL}, {1, B, H, rS}};
    }
    WallLayerSplit& split = s.splits[i][pass];
    split = WallLayerSplit{};
    std::vector<PieceRow> rows;
    for (const Part& part : parts) {
        PieceRow p;
        p.width = part.width;
        p.height = part.height;
        p.gamma = gamma;
        p.ratio = part.ratio;
        p.W = round3(part.height * part.width * gamma * part.ratio);
        double x = part.width / 2 + ox;
        // Pieces bl1, bs and bl2 sit side by side from ox in that order. Piece -1 is shifted by
        // bl1 and piece 3 by bl1 + bs; the other pieces are centred on their own width from ox.
        if (part.code == -1) x = part.width / 2 + bl1 + ox;
        if (part.code == 3) x = part.width / 2 + bl1 + ox + bs;
        p.x = round3(x);
        p.Wx = round3(p.W * p.x);
        double y = H / 2 + oy;
        // In a cut layer, the pieces above the reference level are centred between it and the top,
        // and piece 1 between the bottom and the reference level.
        if (cut && (part.code == -1 || part.code == 2 || part.code == 3)) y = (top + lr) / 2;
        if (cut && part.code == 1) y = (oy + lr) / 2;
        p.y = round3(y);
        p.Wy = round3(p.W * p.y);
        // Shares accumulate unrounded sums of the rounded piece values.
        WallShare& share = part.code < 0 ? split.improved : split.unimproved;
        share.force += p.W;
        share.moment_x += p.Wx;
        share.moment_y += p.Wy;
        rows.push_back(p);
    }
    for (WallShare* share : {&split.improved, &split.unimproved}) {
        // A share whose force does not exceed kSameValue keeps the centroid set by
        // WallLayerSplit{} above.
        if (share->force > kSameValue) {
            share->centroid_x = round3(share->moment_x / share->force);
            share->centroid_y = round3(share->moment_y / share->force);
        }
    }
    BlockWeightRecord& r = s.records[i][pass];
    sum_pieces(r, rows);
    int n = static_cast<int>(rows.size());
    std::string label = pass == kWeightPass ? to_cp932(" γ   ×割合") : to_cp932("γ-γ'×割合");
    // The count is one more than on the plain pages (2n + 6) because this page also carries the
    // share block.
    write_page_head(pdt, b.Name, label, 2 * n + 6);
    for (int k = 0; k < n; ++k) write_piece_lines(pdt, PageStyle::kWallLayer, k + 1, rows[k]);
    pdt.line("$0  QVX_BK04.PFM");
    // The improved share fills fields 00–04 and the unimproved share fills 05–09.
    int field = 0;
    for (const WallShare* share : {&split.improved, &split.unimproved}) {
        pdt.printf("%02d  %9.3f ", field++, share->force);
        pdt.printf("%02d  %7.3f ", field++, share->centroid_x);
        pdt.printf("%02d  %7.3f ", field++, share->centroid_y);
        pdt.printf("%02d  %10.3f ", field++, share->moment_x);
        pdt.printf("%02d  %12.3f ", field++, share->moment_y);
    }
    write_page_end(pdt);
    return 0;
}

// Derives the block's unit weights from its given Weight and volume B × H × L, writing them back
// into the input block. require_divisor checks the volume first. For example, Weight 240 with B 2,
// H 3, L 4 gives wet unit weight 10. The submerged unit weight subtracts water unit weight ×
// AuxValue from the weight.
int write_four_corner_block(SegWork& s, int i, OutputFile& pdt, int pass) {
    InputBlock& b = s.block(i);
    double B = b.BoxWidth, H = b.BoxHeight, L = b.BoxLength, oy = b.OriginY;
    double volume = B * H * L;
    s.require_divisor(volume, i, "体積 (B × H × L)");
    b.WetUnitWeight = round3(b.Weight / volume);
    b.SubmergedUnitWeight = round3((b.Weight - s.cond().WaterUnitWeight * b.AuxValue) / volume);
    double wl = s.water_level();
    WaterState state = box_water_state(wl, oy, oy + H);
    if (pass == kBuoyancyPass && state == kDry) {
        write_no_buoyancy_form(s, i, "FRNI_", pdt);
        return -1;
    }
    PieceRow p;
    p.width = B;
    if (pass == kWeightPass) {
        p.height = H;
        p.gamma = b.WetUnitWeight;
    } else {
        // The buoyancy height is the full height when submerged; otherwise, since a dry block has
        // already returned, it is the depth below water.
        p.height = state == kSubmerged ? H : wl - oy;
        p.gamma = b.WetUnitWeight - b.SubmergedUnitWeight;
    }
    p.W = round3(B * p.height * p.gamma);
    p.x = round3(b.CentroidX);
    p.y = round3(b.CentroidY);
    p.Wx = round3(p.W * p.x);
    p.Wy = round3(p.W * p.y);
    BlockWeightRecord& r = s.records[i][pass];
    // With one piece the record is filled directly rather than through sum_pieces, so the centroid
    // is kept even when W is 0.
    r.force = p.W;
    r.centroid_x = p.x;
    r.centroid_y = p.y;
    r.moment_x = p.Wx;
    r.moment_y = p.Wy;
    write_page_head(pdt, b.Name, pass_label(pass), 0);
    write_piece_lines(pdt, PageStyle::kFourCorner, 1, p);
    write_total_lines(pdt, PageStyle::kFourCorner, r);
    write_page_end(pdt);
    return 0;
}

// Interpolates linearly in the group's table of depth (VertexX) against volume (VertexZ), starting
// from (0, 0). The row count is clamped to 0..kMaxGroupVertices. A depth within kSameValue of a
// row returns that row's volume. With rows (0, 0) and (2, 10), depth 1 gives 5.
double submerged_group_volume(const PointGroup& g, double d, double full_height,
                              double full_volume) {
    double prev_d = 0, prev_v = 0;
    int rows = std::min(std::max(g.VertexCount, 0), kMaxGroupVertices);
    for (int j = 0; j < rows; ++j) {
        double dj = g.VertexX[j], vj = g.VertexZ[j];
        if (std::fabs(d - dj) < kSameValue) return round3(vj);
        if (d < dj) return round3(prev_v + (vj - prev_v) * (d - prev_d) / (dj - prev_d));
        prev_d = dj;
        prev_v = vj;
    }
    // Below the last tabulated depth the block is still partly submerged: run on to the full
    // volume at the full height.
    if (full_height - prev_d < kArithmeticNoise) return round3(full_volume);
    // For example, with last row (2, 10), full height 4 and full volume 30, depth 3 gives 10 + 20
    // × 1/2 = 20.
    return round3(prev_v + (full_volume - prev_v) * (d - prev_d) / (full_height - prev_d));
}

// Weight per metre is V × γ / L from the point group's values (width, L, height, centroid x and y,
// volume V). The buoyancy pass uses the water unit weight and, when the block is cut, only the
// submerged volume. The page is a form of its own (BKST_ or FKST_), linked from pdt.
int write_volume_block(SegWork& s, int i, OutputFile& pdt, int pass) {
    const InputBlock& b = s.block(i);
    const BlockInput& bi = s.ctx.blocks;
    // The point group index must lie in 0 up to the smaller of PointGroupCount and
    // kMaxPointGroups.
    if (b.PointGroupIndex < 0 ||
        b.PointGroupIndex >= std::min(bi.PointGroupCount, kMaxPointGroups)) {
        s.ctx.stop("ブロック " + std::to_string(i + 1) + "「" + cp932_to_utf8_lenient(b.Name) +
                   "」の参照する点群 " + std::to_string(b.PointGroupIndex) + " がありません。");
    }
    const PointGroup& g = bi.PointGroups[b.PointGroupIndex];
    double wg = g.GroupValues[0], L = g.GroupValues[1], hg = g.GroupValues[2];
    double xg = g.GroupValues[3], yg = g.GroupValues[4], V = g.GroupValues[5];
    s.require_divisor(L, i, "長さ L");
    double ox = b.OriginX, oy = b.OriginY, top = oy + hg, wl = s.water_level();
    WaterState state;
    // The tolerance checks come first. A level within kSameValue of the top counts as submerged
    // and one near the bottom counts as dry, unlike box_water_state.
    if (std::fabs(wl - top) < kSameValue) {
        state = kSubmerged;
    } else if (std::fabs(wl - oy) < kSameValue) {
        state = kDry;
    } else if (wl > top) {
        state = kSubmerged;
    } else if (oy < wl && wl < top) {
        state = kCut;
    } else {
        state = kDry;
    }
    if (pass == kBuoyancyPass && state == kDry) {
        write_no_buoyancy_form(s, i, "FKST_", pdt);
        return -1;
    }
    double volume = V, gamma = b.WetUnitWeight;
    if (pass == kBuoyancyPass) {
        gamma = s.cond().WaterUnitWeight;
        if (state == kCut) volume = submerged_group_volume(g, wl - oy, hg, V);
    }
    BlockWeightRecord& r = s.records[i][pass];
    r.force = round3(volume * gamma / L);
    // When mirrored, x is measured from the group's far side: ox 10, width 4 and xg 1 give 13
    // mirrored and 11 otherwise.
    r.centroid_x = b.MirrorFlag != 0 ? ox + (wg - xg) : ox + xg;
    r.centroid_y = oy + yg;
    r.moment_x = round3(r.force * r.centroid_x);
    r.moment_y = round3(r.force * r.centroid_y);

    std::string label = pass == kWeightPass ? to_cp932(" γ   ") : to_cp932(" γw  ");
    OutputFile form(format(pass == kWeightPass ? "BKST_%1d%02d.PFM" : "FKST_%1d%02d.PFM", s.t, i));
    pdt.printf("$0  %s", form.name().c_str());
    form.line(form.name());
    form.printf("%d,6,0,1", 5);
    form.line("4,28,10,10,12,12");
    form.line("2,@,@,@,@,@");
    form.line(format(to_cp932("《%s》,@,@,@,@,@").c_str(), b.Name.c_str()));
    form.line("0100,@,@,@,@,@");
    form.line("3,2,3,3,3,3");
    form.line(format(to_cp932("No, V × %s / L,重心座標,重心座標,W･x,W･y").c_str(), label.c_str()));
    form.line("1011,1011,1011,1011,1011,1011");
    form.line("3,1,3,3,3,3");
    form.line(to_cp932(",W(kN/m) ,x (m),y (m),(kN･m/m),(kN･m/m)"));
    form.line("1110,1110,1110,1110,1110,1110");
    form.line("1,2,1,1,1,1");
    // The formula row prints the volume actually used, which is the submerged volume when the
    // block is cut.
    form.line(format(to_cp932("1 , %6.3f×%s/%s,,,,").c_str(), volume,
                     input_figure(gamma, 6, 3).c_str(), input_figure(L, 6, 3).c_str()));
    form.line("1011,1011,1011,1011,1011,1011");
    form.line("3,1,1,1,1,1");
    form.printf(",= %9.3f ,%8.3f ,%8.3f ,%10.3f ,%10.3f ", r.force, r.centroid_x, r.centroid_y,
                r.moment_x, r.moment_y);
    form.line("1110,1110,1110,1110,1110,1110");
    form.close(s.ctx);
    return 0;
}

}  // namespace kostra
