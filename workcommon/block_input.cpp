/*
 * Reads the block file into a BlockInput through a LineCursor and stores it in the work context.
 * read_blocks walks the file in its fixed order: the file head, then for each of the kBlockSlots
 * slots a type code, a common head and a body chosen by that code, then the print order, the
 * point-group library and last the type 8 group references. Each run of lines is read only after
 * section has told the cursor its field domains, so the call order matters. read_block_file adds
 * loading and body checks; derive_improved_levels fills the body levels from the improved-soil
 * layers.
 */
#include "workcommon/block_input.h"

#include <memory>
#include <optional>

#include "common/field_domains.h"
#include "common/line_cursor.h"
#include "common/outline_shape.h"
#include "common/text_file.h"
#include "workcommon/condition_input.h"
#include "workcommon/design_checks.h"
#include "workcommon/frame.h"
#include "workcommon/section_geometry.h"

namespace kostra {
namespace {

const char* const kBlockLabel = "初期条件設定ファイル (VELQBLK.CAL)";

namespace layout = pair_layout;
namespace domains = field_domains;
using domains::BlockSection;

// The fields of the lines that follow; next_line: the number the section gives the next line
// (a record's tail goes on from line 11 of the record).
void section(LineCursor& in, BlockSection s, int next_line = 1, int slot = -1) {
    // With a slot, messages get the prefix "ブロック n の" with n counted from 1; without one (slot -1)
    // they get an empty prefix.
    in.check_fields(domains::block_file(s), next_line,
                    slot < 0 ? std::string() : "ブロック " + std::to_string(slot + 1) + " の");
}
constexpr int kTailLine = 11;

std::int32_t count_line(LineCursor& in, const layout::CountField& field) {
    const std::int32_t value = in.int_value();
    // Both bounds are inclusive: a value equal to field.low or field.high passes, and one past
    // either fails through in.fail.
    if (value < field.low || value > field.high) {
        in.fail(std::string(field.what) + " (" + std::to_string(value) + ") が範囲 " +
                std::to_string(field.low) + "～" + std::to_string(field.high) + " を外れています");
    }
    return value;
}

// A "%d" line kept in a 16-bit field (its low 16 bits).
std::int16_t code_line(LineCursor& in) {
    // The conversion keeps the low 16 bits, so 65537 is stored as 1 and 40000 as -25536; no range
    // is checked.
    return static_cast<std::int16_t>(in.int_value());
}

// Reads count values spread over lines of at most kListLineValues each, taking from
// list_line_values how many the line starting at value i holds. With single_precision each value
// is rounded through float, so 0.1 is kept as about 0.10000000149.
template <class T>
void read_list(LineCursor& in, T* out, int count, bool single_precision = false) {
    double v[layout::kListLineValues];
    for (int i = 0; i < count; i += layout::kListLineValues) {
        const int n = layout::list_line_values(i, count);
        in.doubles(v, n);
        for (int k = 0; k < n; ++k) {
            out[i + k] = single_precision ? static_cast<double>(static_cast<float>(v[k])) : v[k];
        }
    }
}

// The reads follow the head lines in file order. The weights line carries the three unit weights
// first and three spare values after them.
void read_head(LineCursor& in, InputBlock& b) {
    b.SubKind = code_line(in);
    b.SpareCode = code_line(in);
    b.Name = in.text(layout::kTextLineBytes, "ブロック名称");
    b.OriginX = in.double_value();
    b.OriginY = in.double_value();
    b.AuxValue = in.double_value();
    double v[layout::kHeadWeights];
    in.doubles(v, layout::kHeadWeights);
    b.WetUnitWeight = v[0];
    b.SubmergedUnitWeight = v[1];
    b.SaturatedUnitWeight = v[2];
    for (int i = 0; i < 3; ++i) b.SpareValues[i] = v[3 + i];
    in.doubles(v, 2);
    b.LabelX = v[0];
    b.LabelY = v[1];
    in.doubles(v, 2);
    b.CentroidX = v[0];
    b.CentroidY = v[1];
}

// count must not exceed 5, the room of v; each value keeps only its low 16 bits.
void read_tail_codes(LineCursor& in, InputBlock& b, int count) {
    std::int32_t v[5];
    in.ints(v, count);
    for (int i = 0; i < count; ++i) b.TailCodes[i] = static_cast<std::int16_t>(v[i]);
}

// Returns the line of the point count.
int read_outline(LineCursor& in, InputBlock& b, int slot) {
    // The whole room of kOutlinePoints values is read below whatever the count, so points past the
    // count are still stored. The count's line number is returned so outline faults can point back
    // to it.
    b.PointCount = static_cast<std::int16_t>(count_line(in, layout::kOutlinePointCount));
    const int count_line_no = in.line_no();
    // A polygon block or a sloped layer without vertices has no outline to weigh.
    if ((b.BlockType == kBlockPolygon || b.BlockType == kBlockSlopedLayer) && b.PointCount == 0) {
        in.fail("ブロック " + std::to_string(slot + 1) + " (種類 " + std::to_string(b.BlockType) +
                ") の頂点の数が 0 です");
    }
    b.PointFlag = code_line(in);
    read_list(in, b.OutlineX.data(), kOutlinePoints);
    read_list(in, b.OutlineY.data(), kOutlinePoints);
    read_tail_codes(in, b, layout::kOutlineTailCodes);
    return count_line_no;
}

// A polygon block's or a sloped layer's vertices must enclose an area without crossing
// themselves, or the block is weighed wrong without a word (a line of vertices weighs nothing,
// a crossing outline stops the division). An outline given counter-clockwise is turned round its
// first vertex, as the front end stores a list typed that way.
void check_polygon_outline(InputBlock& b, int slot, int count_line_no) {
    // check_block_outline returns a fault only when the outline breaks its rules; the fault's own
    // line and text become the InputError.
    if (const auto f = check_block_outline(b.OutlineX.data(), b.OutlineY.data(), b.PointCount, slot,
                                           b.BlockType, count_line_no)) {
        throw InputError(kBlockLabel, f->line, f->text);
    }
}

// A polygon block's vertices are its outline: an emptied point (9999.0, which the front end
// skips when it draws) inside the count would be weighed as a vertex 9999 m away.
void refuse_emptied_vertex(LineCursor& in, const InputBlock& b, int slot) {
    // Only vertices inside the count are checked, and only by exact equality with 9999.0, so
    // emptied points past the count are allowed.
    for (int j = 0; j < b.PointCount; ++j) {
        if (b.OutlineX[j] == kEmptiedCoordinate || b.OutlineY[j] == kEmptiedCoordinate) {
            in.fail("ブロック " + std::to_string(slot + 1) + " の頂点 " + std::to_string(j + 1) +
                    " が空き点 (9999) です");
        }
    }
}

// Types 2, 3 (cell counts 1 to 8, single-precision shapes of 148) and 5 (74 doubles).
void read_body(LineCursor& in, InputBlock& b, bool cellular) {
    // Cellular types range-check both counts; type 5 keeps them as raw 16-bit codes.
    if (cellular) {
        b.PointCount = static_cast<std::int16_t>(count_line(in, layout::kCellCount));
        b.PointFlag = static_cast<std::int16_t>(count_line(in, layout::kCellCount));
    } else {
        b.PointCount = code_line(in);
        b.PointFlag = code_line(in);
    }
    for (int i = 0; i < layout::kBodyDimLines; ++i) {
        in.doubles(b.BodyDims.data() + i * layout::kBodyDimsPerLine, layout::kBodyDimsPerLine);
    }
    for (int i = 0; i < layout::kCellWidthLines; ++i) {
        in.doubles(b.CellWidths.data() + i * layout::kCellWidthsPerLine,
                   layout::kCellWidthsPerLine);
    }
    b.PartCount = static_cast<std::int16_t>(count_line(in, layout::kPartCount));
    for (auto& name : b.PartNames) name = in.text(layout::kTextLineBytes, "部材名称");
    for (int i = 0; i < layout::kPartDimLines; ++i) {
        in.doubles(b.PartDims.data() + i * layout::kPartDimsPerLine, layout::kPartDimsPerLine);
    }
    // The shape lists fill their whole room, and ShapeCount may not exceed it; cellular types
    // store their values rounded to single precision.
    const int shape_room = cellular ? kShapeValues : kPointListValues;
    b.ShapeCount = static_cast<std::int16_t>(
        count_line(in, layout::CountField{0, shape_room, layout::kShapeCountWhat}));
    read_list(in, b.ShapeX.data(), shape_room, cellular);
    read_list(in, b.ShapeY.data(), shape_room, cellular);
    b.ShapeTail = code_line(in);
}

void read_corner(LineCursor& in, InputBlock& b) {
    b.Weight = in.double_value();
    b.BoxWidth = in.double_value();
    b.BoxHeight = in.double_value();
    b.BoxLength = in.double_value();
    in.doubles(b.CornerX.data(), layout::kCorners);
    in.doubles(b.CornerY.data(), layout::kCorners);
    b.ExtraValue = in.double_value();
}

// Refuses the first value a record's others bound, named after `whose`.
void refuse_first(const std::vector<domains::Outside>& faults, const std::string& whose) {
    // Only the first fault is reported; an empty list lets the record pass.
    if (faults.empty()) return;
    const auto& f = faults.front();
    throw InputError(
        kBlockLabel, f.line,
        whose + f.caption + " (" + f.text + ") は " + f.sound + " でなければなりません");
}

void read_point_group(LineCursor& in, PointGroup& g) {
    g.GroupName = in.text(layout::kTextLineBytes, "形状グループ名称");
    g.GroupNote = in.text(layout::kTextLineBytes, "形状グループ注記");
    section(in, BlockSection::kGroupHead);
    double v[layout::kGroupValues];
    in.doubles(v, layout::kGroupValues);
    // Each value of the line goes to the GroupValues slot that kGroupValueSlot names, not to its
    // position on the line.
    for (int i = 0; i < layout::kGroupValues; ++i) g.GroupValues[layout::kGroupValueSlot[i]] = v[i];
    g.VertexCount = count_line(in, layout::kGroupVertexCount);
    section(in, BlockSection::kGroupVertices);
    for (int k = 0; k < g.VertexCount; ++k) {
        in.doubles(v, 3);
        g.VertexX[k] = v[0];
        g.VertexY[k] = v[1];
        g.VertexZ[k] = v[2];
    }
    section(in, BlockSection::kGroupPairCount);
    g.PairCount = count_line(in, layout::kGroupPairCount);
    section(in, BlockSection::kGroupPairs);
    // Pairs and links are stored from index 1, which is why their arrays have one extra element;
    // vertices start at 0.
    for (int k = 1; k <= g.PairCount; ++k) {
        in.doubles(v, 2);
        g.PairA[k] = v[0];
        g.PairB[k] = v[1];
    }
    section(in, BlockSection::kGroupLinkCount);
    g.LinkCount = count_line(in, layout::kGroupLinkCount);
    section(in, BlockSection::kGroupLinks);
    for (int k = 1; k <= g.LinkCount; ++k) {
        std::int32_t link[2];
        in.ints(link, 2);
        g.LinkA[k] = link[0];
        g.LinkB[k] = link[1];
    }
}

void read_blocks(LineCursor& in, const std::vector<std::string>& lines, BlockInput& input) {
    section(in, BlockSection::kFileHead);
    input.BlockFileHead[0] = in.int_value();
    input.BlockFileHead[1] = in.int_value();
    int group_refs[kBlockSlots];
    int group_ref_lines[kBlockSlots];
    for (int i = 0; i < kBlockSlots; ++i) {
        InputBlock& b = input.InputBlocks[i];
        section(in, BlockSection::kRecordHead, 1, i);
        const std::int32_t code = count_line(in, layout::kBlockType);
        const int head_line = in.line_no();
        b.BlockType = static_cast<std::int16_t>(code);
        // -1 marks a slot without a group reference, so it never fails the final check as long as
        // the group count is zero or more.
        group_refs[i] = -1;
        section(in, domains::record_head(code), 2, i);
        read_head(in, b);
        switch (code) {
            case kBlockCaisson:
            case kBlockOpenCells:
                section(in, BlockSection::kCellular, kTailLine, i);
                read_body(in, b, true);
                break;
            case kBlockPointList:
                section(in, BlockSection::kPointList, kTailLine, i);
                read_body(in, b, false);
                break;
            case kBlockFourCorner:
                section(in, BlockSection::kFourCorner, kTailLine, i);
                read_corner(in, b);
                read_list(in, b.ValueTable.data(), layout::kValueTable);
                read_tail_codes(in, b, layout::kCornerTailCodes);
                break;
            case kBlockPointGroup:
                section(in, BlockSection::kPointGroup, kTailLine, i);
                read_corner(in, b);
                b.PointGroupIndex =
                    static_cast<std::int16_t>(count_line(in, layout::kPointGroupIndex));
                group_refs[i] = b.PointGroupIndex;
                group_ref_lines[i] = in.line_no();
                b.MirrorFlag = code_line(in);
                read_list(in, b.ValueTable.data(), layout::kValueTable);
                read_tail_codes(in, b, layout::kGroupTailCodes);
                break;
            default: {
                // -1, 0, 1, 6, 7: the writer's outline record.
                section(in, BlockSection::kOutline, kTailLine, i);
                const int count_line_no = read_outline(in, b, i);
                if (code == kBlockPolygon || code == kBlockSlopedLayer) {
                    refuse_emptied_vertex(in, b, i);
                    check_polygon_outline(b, i, count_line_no);
                }
                // Runs only for the outline types, after the outline itself has passed.
                check_block_values(b, i, head_line, kBlockLabel);
                break;
            }
        }
        // The values the record's others bound (the cells and fills in use, a displaced volume).
        refuse_first(domains::find_record_faults(lines, static_cast<std::size_t>(head_line - 1)),
                     "ブロック " + std::to_string(i + 1) + " の");
    }
    std::int32_t order[kBlockSlots];
    section(in, BlockSection::kOrder);
    in.ints(order, kBlockSlots);
    for (int i = 0; i < kBlockSlots; ++i) {
        // The passes take the blocks by their order 0 to 19: a used block with another order
        // would be left out of every weight.
        if (is_used_block(input.InputBlocks[i].BlockType) &&
            (order[i] < 0 || order[i] >= kBlockSlots)) {
            in.fail("ブロック " + std::to_string(i + 1) + " の順番 (" + std::to_string(order[i]) +
                    ") が範囲 0～" + std::to_string(kBlockSlots - 1) + " を外れています");
        }
        input.PrintOrder[i] = order[i];
    }
    section(in, BlockSection::kGroupCount);
    input.PointGroupCount = count_line(in, layout::kPointGroupCount);
    for (int k = 0; k < input.PointGroupCount; ++k) {
        // Points past the group's name and note lines, which read_point_group takes first, to its
        // values line.
        const auto values_line = static_cast<std::size_t>(in.line_no()) + 2;
        read_point_group(in, input.PointGroups[k]);
        // The values the group's others bound (its volume, the submerged ones, its lines' ends).
        refuse_first(domains::find_group_faults(lines, values_line, k), "");
    }
    for (int i = 0; i < kBlockSlots; ++i) {
        // Checked only after the library has been read, since the groups follow every slot in the
        // file.
        if (group_refs[i] >= input.PointGroupCount) {
            throw InputError(kBlockLabel, group_ref_lines[i],
                             "形状グループの番号 (" + std::to_string(group_refs[i]) +
                                 ") に対応する形状グループがありません");
        }
    }
}

}  // namespace

void read_block_lines(std::vector<std::string> lines, BlockInput& input,
                      std::vector<NumberVisit>* trace) {
    // The number limit and trace are set before any read so that every number is bounded and
    // recorded.
    LineCursor in(lines, kBlockLabel);
    in.limit_numbers(kDesignNumberLimit);
    in.trace_numbers(trace);
    read_blocks(in, lines, input);
}

void read_block_file(WorkContext& ctx, BodyRules rules) {
    int error = 0;
    auto lines = read_lines(ctx.file(layout::kBlockFileName), &error);
    if (!lines) {
        ctx.stop_unreadable(
            std::string(kBlockLabel) +
                " が見つかりません。\nインストールが正常に行われていない可能性があります。",
            kBlockLabel, layout::kBlockFileName, error);
    }
    // Copied because read_block_lines consumes the lines, while check_body_places needs them
    // afterwards.
    const std::vector<std::string> block_lines = *lines;
    try {
        // Built apart and moved into ctx.blocks only after the whole file has read, so a read that
        // throws leaves ctx.blocks as it was.
        auto input = std::make_unique<BlockInput>();
        read_block_lines(std::move(*lines), *input);
        ctx.blocks = std::move(*input);
    } catch (const InputError& e) {
        ctx.stop(input_error_message(e));
    }
    try {
        // Both checks read ctx.cond together with the blocks just stored.
        check_wall_depth(ctx.cond, ctx.blocks, kConditionLabel);
        ctx.body = check_body_places(ctx.cond, block_lines, kConditionLabel, kBlockLabel, rules);
    } catch (const InputError& e) {
        ctx.stop(input_error_message(e));
    }
}

bool derive_improved_levels(const BlockInput& blocks, ConditionInput& cond) {
    // The body's bottom corners as it lies, whatever vertex its layers are listed from.
    const ImprovedBody body = improved_body(blocks);
    // Without an improved-soil layer cond is left untouched.
    if (body.empty()) return false;
    // BodyTopLevels takes each corner's x and BodyBottomLevels its level: the harbour corner goes
    // into [0] and [2], the sea corner into [1] and [3].
    cond.BodyTopLevels[0] = cond.BodyTopLevels[2] = body.harbour_corner.x;
    cond.BodyBottomLevels[0] = cond.BodyBottomLevels[2] = body.harbour_corner.level;
    cond.BodyTopLevels[1] = cond.BodyTopLevels[3] = body.sea_corner.x;
    cond.BodyBottomLevels[1] = cond.BodyBottomLevels[3] = body.sea_corner.level;
    return true;
}

void require_improved_levels(WorkContext& ctx) {
    if (!derive_improved_levels(ctx.blocks, ctx.cond)) {
        ctx.stop(
            "改良土層がありません。改良体の位置が決まらないため計算できません。\n"
            "改良体 › 登録 で改良土層を登録して下さい。");
    }
}

}  // namespace kostra
