// Weight and buoyancy passes over the wall-body blocks of one tide level and load case.
#include <algorithm>

#include "common/cp932.h"
#include "segwork/segwork.h"
#include "workcommon/block_division.h"
#include "workcommon/outline_cut.h"

namespace kostra {

namespace {

using Outline = std::vector<std::array<double, 2>>;

// The point count is clamped to 0 to kOutlinePoints, so the loop never reads past the outline
// arrays. Each point is made absolute by adding the block origin.
Outline absolute_outline(const InputBlock& b) {
    Outline p;
    int n = std::clamp<int>(b.PointCount, 0, kOutlinePoints);
    for (int j = 0; j < n; ++j) p.push_back({b.OriginX + b.OutlineX[j], b.OriginY + b.OutlineY[j]});
    return p;
}

// Divides a point list of block i into pieces carrying the water mark; an empty list gives
// none.
void divide_into(const SegWork& s, int i, const Outline& points, bool below_water,
                 std::vector<BlockPiece>& pieces) {
    // An empty outline, such as a clip lying wholly on one side of the water, skips the division.
    if (points.empty()) return;
    std::vector<double> x, y;
    for (const auto& p : points) {
        x.push_back(p[0]);
        y.push_back(p[1]);
    }
    BlockDivision d;
    // A failed division stops and names the block, numbered from 1.
    require_block_division(s.ctx, x, y, d,
                           "ブロック " + std::to_string(i + 1) + "「" +
                               cp932_to_utf8_lenient(s.ctx.blocks.InputBlocks[i].Name) + "」");
    for (int k = 0; k < d.PieceCount(); ++k) {
        pieces.push_back({d.PieceCentroidX[k], d.PieceCentroidY[k], d.PieceBase[k],
                          d.PieceHeight[k], d.PieceKind[k], below_water});
    }
}

void polygon_weight(SegWork& s, int i, OutputFile& pdt) {
    const InputBlock& b = s.block(i);
    Outline outline = absolute_outline(b);
    std::vector<BlockPiece> pieces;
    // Equal wet and saturated weights, compared exactly, need no split, so every piece is marked
    // above water. Otherwise the pieces clipped with true are marked dry and those clipped with
    // false are marked submerged.
    if (b.WetUnitWeight == b.SaturatedUnitWeight) {
        divide_into(s, i, outline, false, pieces);
    } else {
        double wl = s.water_level();
        divide_into(s, i, clip_outline(outline, wl, true), false, pieces);
        divide_into(s, i, clip_outline(outline, wl, false), true, pieces);
    }
    write_polygon_block(s, i, pieces, kWeightPass, pdt);
    if (b.BlockType == kBlockPolygon) {
        // Only type kBlockPolygon adds to ResultTail, and sloped layers do not. Example: t 1 and c
        // 2 use offset 4·1 + 2 = 6.
        s.result.ResultTail[kTailWeightPassSums + 4 * s.t + s.c] += s.records[i][kWeightPass].force;
    }
}

// Buoyancy takes only the part clipped below the water level.
void polygon_buoyancy(SegWork& s, int i, OutputFile& pdt) {
    std::vector<BlockPiece> pieces;
    divide_into(s, i, clip_outline(absolute_outline(s.block(i)), s.water_level(), false), true,
                pieces);
    write_polygon_block(s, i, pieces, kBuoyancyPass, pdt);
}

void visit_block(SegWork& s, int i, OutputFile& pdt, int pass) {
    const InputBlock& b = s.block(i);
    switch (b.BlockType) {
        case kBlockPolygon:
        case kBlockSlopedLayer:
            if (pass == kWeightPass) {
                polygon_weight(s, i, pdt);
            } else {
                polygon_buoyancy(s, i, pdt);
            }
            break;
        case kBlockRectangle:
        case kBlockLevelLayer:
            // Level layers under wall-type improvement are split into shares, while rectangles
            // always go to the rectangle writer.
            if (s.cond().ImprovementType == kImprovementWall && b.BlockType == kBlockLevelLayer) {
                write_wall_layer_block(s, i, pdt, pass);
            } else {
                write_rectangle_block(s, i, pdt, pass);
            }
            break;
        case kBlockCaisson:
            if (pass == kWeightPass) {
                write_caisson_weight(s, i, pdt);
            } else {
                write_caisson_buoyancy(s, i, pdt);
            }
            break;
        case kBlockOpenCells:
            write_open_cell_body(s, i, pdt, pass);
            break;
        case kBlockFourCorner:
            write_four_corner_block(s, i, pdt, pass);
            break;
        case kBlockPointGroup:
            write_volume_block(s, i, pdt, pass);
            break;
        default:  // type 5 and unknown codes carry no weight
            break;
    }
}

// Uses the same print-order scan as the force tables, but filters slots with is_used_block.
void visit_blocks(SegWork& s, OutputFile& pdt, int pass) {
    for (int k = 0; k < kBlockSlots; ++k) {
        for (int i = 0; i < kBlockSlots; ++i) {
            if (is_used_block(s.block(i).BlockType) && s.ctx.blocks.PrintOrder[i] == k) {
                visit_block(s, i, pdt, pass);
            }
        }
    }
}

}  // namespace

// Always returns 0. The heading lines bracket the per-block output.
int compute_block_weights(SegWork& s, OutputFile& pdt) {
    pdt.line("$0  QVX_BWT.PFM");
    pdt.line(to_cp932("00   各ブロックの重量、重心"));
    visit_blocks(s, pdt, kWeightPass);
    pdt.line("$0  QVX_BXY.PFM");
    return 0;
}

int compute_block_buoyancy(SegWork& s, OutputFile& pdt) {
    pdt.line("$1  QVX_FRK.PFM");
    visit_blocks(s, pdt, kBuoyancyPass);
    pdt.line("$0  QVX_BXY.PFM");
    return 0;
}

}  // namespace kostra
