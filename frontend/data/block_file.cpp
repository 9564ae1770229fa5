/*
 * Turns the design's blocks into a line-oriented item text and reads them back. write emits a
 * leading 0 and the count of used blocks, then one record per slot whose layout is chosen by
 * BlockType, then the block order and the point-group library. read walks the same layout with
 * ItemReader, taking each slot's type item first and handing the rest to read_record. Counts are
 * range-checked, and bad outlines or orders throw DesignReadError naming the line. Files older
 * than kBlockOrderSince get their order renumbered and their library cleared.
 */
#include "frontend/data/block_file.h"

#include "common/outline_shape.h"
#include "frontend/data/file_items.h"

namespace kostra::design {
namespace {

namespace layout = pair_layout;

// Trims the stored name in place, so writing also changes the design's name. A name that trims to
// nothing is written as `blanks` spaces; any other name goes through encode_text with the label.
std::string name_text(std::string& name, std::size_t blanks, std::string_view label) {
    name = trim_blanks(name);
    return name.empty() ? std::string(blanks, ' ') : encode_text(name, label);
}

// Emits type, the r2 item, a 0, the name and the head numbers in the order read_head reads them.
// On reading, the type item is taken by read(), and read_record takes or skips the r2 and 0 items.
void write_head(ItemWriter& o, Int type, Int r2, SectionHead& h) {
    o.int_line(type);
    o.int_line(r2);
    o.int_line(0);
    o.text(name_text(h.Name, layout::kBlockNameBlanks, "ブロック名称"));
    o.number_line(h.OriginX);
    o.number_line(h.OriginY);
    o.number_line(h.AuxValue);
    // One line of six values: the three unit weights, then the first three spare values.
    o.numbers(std::array<double, layout::kHeadWeights>{h.WetUnitWeight, h.SubmergedUnitWeight,
                                                       h.SaturatedUnitWeight, h.SpareValues[0],
                                                       h.SpareValues[1], h.SpareValues[2]}
                  .begin(),
              layout::kHeadWeights);
    o.numbers(std::array<double, 2>{h.LabelX, h.LabelY}.begin(), 2);
    o.numbers(std::array<double, 2>{h.CentroidX, h.CentroidY}.begin(), 2);
}

// Always writes N shape values per axis, while reading may take fewer for an older file.
template <std::size_t N>
void write_part_body(ItemWriter& o, PartBodySection<N>& s) {
    o.int_line(s.PointCount);
    o.int_line(s.PointFlag);
    // Each row of BodyDims and CellWidths goes on its own line, and read_part_body reads the same
    // rows back in the same order.
    for (const auto& row : s.BodyDims) o.numbers(row.begin(), row.size());
    for (const auto& row : s.CellWidths) o.numbers(row.begin(), row.size());
    o.int_line(s.PartCount);
    for (std::string& name : s.PartNames)
        o.text(name_text(name, layout::kPartNameBlanks, "部材名称"));
    for (const auto& row : s.PartDims) o.numbers(row.begin(), row.size());
    o.int_line(s.ShapeCount);
    o.number_tens(s.ShapeX.begin(), N);
    o.number_tens(s.ShapeY.begin(), N);
    o.int_line(s.ShapeTail);
}

// A line of n zero codes.
void zero_codes(ItemWriter& o, int n) {
    // Writes the first n entries of a zero array kCornerTailCodes long, so n must not exceed
    // kCornerTailCodes.
    o.ints(std::array<Int, layout::kCornerTailCodes>{}.begin(), static_cast<std::size_t>(n));
}

void write_corner(ItemWriter& o, const CornerSection& s) {
    o.number_line(s.Weight);
    o.number_line(s.BoxWidth);
    o.number_line(s.BoxHeight);
    o.number_line(s.BoxLength);
    o.numbers(s.CornerX.begin(), layout::kCorners);
    o.numbers(s.CornerY.begin(), layout::kCorners);
    o.number_line(s.ExtraValue);
}

// Each value is written with design_fixed3 and the values of a line are joined by commas.
void write_point_group(ItemWriter& o, const PointGroup& g) {
    auto join = [](auto first, std::size_t n) {
        std::string s;
        for (std::size_t k = 0; k < n; ++k, ++first) {
            if (k) s += ',';
            s += design_fixed3(*first);
        }
        return s;
    };
    o.text(encode_text(g.GroupName, "形状グループ名称"));
    o.text(encode_text(g.GroupNote, "形状グループ注記"));
    // The group values go out in kGroupValueSlot order, and read_point_groups stores them back
    // through the same slots.
    std::array<double, layout::kGroupValues> line;
    for (int i = 0; i < layout::kGroupValues; ++i)
        line[i] = g.GroupValues[layout::kGroupValueSlot[i]];
    o.text(join(line.begin(), line.size()));
    o.int_line(g.VertexCount);
    // Vertices are indexed from 0, but pairs and links below use indices 1 to Count, matching
    // read_point_groups.
    for (int j = 0; j < g.VertexCount; ++j) {
        o.text(join(std::array<double, 3>{g.VertexX[j], g.VertexY[j], g.VertexZ[j]}.begin(), 3));
    }
    o.int_line(g.PairCount);
    for (int j = 1; j <= g.PairCount; ++j) {
        o.text(join(std::array<double, 2>{g.PairA[j], g.PairB[j]}.begin(), 2));
    }
    o.int_line(g.LinkCount);
    for (int j = 1; j <= g.LinkCount; ++j) {
        o.ints(std::array<Int, 2>{g.LinkA[j], g.LinkB[j]}.begin(), 2);
    }
}

// Starts at the name: the type, r2 and 0 items before it have already been taken by the caller.
void read_head(ItemReader& in, SectionHead& h) {
    h.Name = trim_blanks(in.text_line("ブロック名称"));
    h.OriginX = in.number_item();
    h.OriginY = in.number_item();
    h.AuxValue = in.number_item();
    h.WetUnitWeight = in.number_item();
    h.SubmergedUnitWeight = in.number_item();
    h.SaturatedUnitWeight = in.number_item();
    for (double& v : h.SpareValues) v = in.number_item();
    h.LabelX = in.number_item();
    h.LabelY = in.number_item();
    h.CentroidX = in.number_item();
    h.CentroidY = in.number_item();
}

// cellular range-checks PointCount and PointFlag against kCellCount, while a point list takes them
// as plain integers. shape_values sets how many shape values per axis the file holds, and
// ShapeCount must lie in 0 to shape_values.
template <std::size_t N>
void read_part_body(ItemReader& in, PartBodySection<N>& s, bool cellular,
                    std::size_t shape_values) {
    if (cellular) {
        s.PointCount = in.count_item(layout::kCellCount);
        s.PointFlag = in.count_item(layout::kCellCount);
    } else {
        s.PointCount = in.int_item();
        s.PointFlag = in.int_item();
    }
    for (auto& row : s.BodyDims)
        for (double& v : row) v = in.number_item();
    for (auto& row : s.CellWidths)
        for (double& v : row) v = in.number_item();
    s.PartCount = in.count_item(layout::kPartCount);
    for (std::string& name : s.PartNames) name = trim_blanks(in.text_line("部材名称"));
    for (auto& row : s.PartDims)
        for (double& v : row) v = in.number_item();
    s.ShapeCount = in.count_item(0, static_cast<int>(shape_values), layout::kShapeCountWhat);
    for (std::size_t k = 0; k < shape_values; ++k) s.ShapeX[k] = in.number_item();
    for (std::size_t k = 0; k < shape_values; ++k) s.ShapeY[k] = in.number_item();
    s.ShapeTail = in.int_item();
}

// Reads the whole head itself; the caller has already skipped the r2 and 0 items.
void read_corner(ItemReader& in, CornerSection& s) {
    read_head(in, s);
    s.Weight = in.number_item();
    s.BoxWidth = in.number_item();
    s.BoxHeight = in.number_item();
    s.BoxLength = in.number_item();
    for (double& v : s.CornerX) v = in.number_item();
    for (double& v : s.CornerY) v = in.number_item();
    s.ExtraValue = in.number_item();
}

// A polygon block's or a sloped layer's vertices must enclose an area without crossing
// themselves: a line of vertices weighs nothing, a crossing outline cannot be divided. An outline
// given counter-clockwise is turned round its first vertex, as the polygon dialog stores a list
// typed that way.
void check_polygon_outline(OutlineSection& s, Int type, int slot, std::size_t count_at) {
    // The error cites the line that check_block_outline reports; count_at is passed so that line
    // can be found.
    if (const auto f = check_block_outline(s.OutlineX.data(), s.OutlineY.data(), s.PointCount, slot,
                                           type, static_cast<int>(count_at))) {
        throw DesignReadError(std::to_string(f->line) + " 行目: " + f->text + "。");
    }
}

}  // namespace

// Takes DesignData by non-const reference because name_text trims the block and part names as they
// are written.
std::string BlockFile::write(DesignData& d) {
    ItemWriter o;
    o.int_line(0);
    o.int_line(used_block_count(d));
    // Writes a record for each entry of d.Blocks, while the header carries only used_block_count.
    for (BlockRecord& b : d.Blocks) {
        switch (b.BlockType) {
            case kBlockCaisson:
            case kBlockOpenCells:
                write_head(o, b.BlockType, b.SubKind, b.Body);
                write_part_body(o, b.Body);
                break;
            case kBlockPointList:
                write_head(o, b.BlockType, b.PointList.SubKind, b.PointList);
                write_part_body(o, b.PointList);
                break;
            case kBlockFourCorner:
                write_head(o, b.BlockType, 0, b.Corner);
                write_corner(o, b.Corner);
                // The value table and tail codes are written as zeros, and read_record skips them
                // again.
                o.zero_tens(layout::kValueTable);
                zero_codes(o, layout::kCornerTailCodes);
                break;
            case kBlockPointGroup:
                write_head(o, b.BlockType, 0, b.Group);
                write_corner(o, b.Group);
                o.int_line(b.Group.PointGroupIndex);
                o.int_line(b.Group.MirrorFlag);
                o.zero_tens(layout::kValueTable);
                zero_codes(o, layout::kGroupTailCodes);
                break;
            default:
                write_head(o, b.BlockType, 0, b.Outline);
                o.int_line(b.Outline.PointCount);
                o.int_line(b.Outline.PointFlag);
                o.number_tens(b.Outline.OutlineX.begin(), kDesignOutlinePoints);
                o.number_tens(b.Outline.OutlineY.begin(), kDesignOutlinePoints);
                zero_codes(o, layout::kOutlineTailCodes);
                break;
        }
    }
    // The order is written for all kDesignBlockSlots slots, followed by the library, which read
    // takes only from files at kBlockOrderSince or later.
    o.ints(d.BlockOrder.begin(), kDesignBlockSlots);
    o.int_line(d.PointGroupCount);
    for (int k = 0; k < d.PointGroupCount; ++k) write_point_group(o, d.PointGroups[k]);
    return o.content();
}

// Stores type before dispatching, so every slot keeps the type read for it.
void BlockFile::read_record(ItemReader& in, BlockRecord& b, Int type, int file_version, int slot) {
    b.BlockType = type;
    switch (type) {
        case kBlockCaisson:
        case kBlockOpenCells:
            b.SubKind = in.int_item();
            // Skips the 0 that write_head puts after the r2 item.
            in.skip_items(1);
            read_head(in, b.Body);
            // Files older than kFullShapeListSince hold only kDesignListShapeValues shape values
            // per axis for these types.
            read_part_body(in, b.Body, true,
                           file_version < layout::kFullShapeListSince ? kDesignListShapeValues
                                                                      : kDesignShapeValues);
            break;
        case kBlockPointList:
            b.PointList.SubKind = in.int_item();
            in.skip_items(1);
            read_head(in, b.PointList);
            read_part_body(in, b.PointList, false, kDesignListShapeValues);
            break;
        case kBlockFourCorner:
            // Skips both the r2 and 0 items; these types keep no sub kind.
            in.skip_items(2);
            read_corner(in, b.Corner);
            in.skip_items(layout::kValueTable + layout::kCornerTailCodes);
            break;
        case kBlockPointGroup:
            in.skip_items(2);
            read_corner(in, b.Group);
            b.Group.PointGroupIndex = in.count_item(layout::kPointGroupIndex);
            b.Group.MirrorFlag = in.int_item();
            in.skip_items(layout::kValueTable + layout::kGroupTailCodes);
            break;
        default:
            // An empty slot gets SubKind 1 and unset part dimensions, then reads its outline like
            // any other outline type.
            if (type == kBlockEmpty) {
                b.SubKind = 1;
                for (auto& row : b.Body.PartDims) row.fill(kUnsetPoint);
            }
            in.skip_items(2);
            read_head(in, b.Outline);
            // Taken before the count item, so errors cite the line the count stands on.
            const std::size_t count_at = in.line_no();
            b.Outline.PointCount = in.count_item(layout::kOutlinePointCount);
            // A polygon block or a sloped layer without vertices has no outline to weigh.
            const bool polygon = type == kBlockPolygon || type == kBlockSlopedLayer;
            if (polygon && b.Outline.PointCount == 0) {
                throw DesignReadError(std::to_string(count_at) + " 行目: ブロック " +
                                      std::to_string(slot + 1) + " (種類 " + std::to_string(type) +
                                      ") の頂点の数が 0 です。");
            }
            b.Outline.PointFlag = in.int_item();
            for (double& v : b.Outline.OutlineX) v = in.number_item();
            for (double& v : b.Outline.OutlineY) v = in.number_item();
            if (polygon) check_polygon_outline(b.Outline, type, slot, count_at);
            in.skip_items(layout::kOutlineTailCodes);
            break;
    }
}

// Reads exactly what write_point_group writes, in the same order and with the same index bases.
void BlockFile::read_point_groups(ItemReader& in, DesignData& d) {
    d.PointGroupCount = in.count_item(layout::kPointGroupCount);
    for (int k = 0; k < d.PointGroupCount; ++k) {
        PointGroup& g = d.PointGroups[k];
        g.GroupName = in.text_line("形状グループ名称");
        g.GroupNote = in.text_line("形状グループ注記");
        for (int slot : layout::kGroupValueSlot) g.GroupValues[slot] = in.number_item();
        g.VertexCount = in.count_item(layout::kGroupVertexCount);
        for (int j = 0; j < g.VertexCount; ++j) {
            g.VertexX[j] = in.number_item();
            g.VertexY[j] = in.number_item();
            g.VertexZ[j] = in.number_item();
        }
        g.PairCount = in.count_item(layout::kGroupPairCount);
        for (int j = 1; j <= g.PairCount; ++j) {
            g.PairA[j] = in.number_item();
            g.PairB[j] = in.number_item();
        }
        g.LinkCount = in.count_item(layout::kGroupLinkCount);
        for (int j = 1; j <= g.LinkCount; ++j) {
            g.LinkA[j] = in.int_item();
            g.LinkB[j] = in.int_item();
        }
    }
    // Library entries beyond the count belong to no design any more.
    for (int k = d.PointGroupCount; k < kDesignMaxPointGroups; ++k) d.PointGroups[k] = PointGroup{};
}

// Used slots get 0, 1, 2 and so on in slot order, and unused slots keep their old value. For
// example, slots typed used, empty, used get 0, unchanged, 1.
void BlockFile::renumber_block_order(DesignData& d) {
    Int counter = 0;
    for (int i = 0; i < kDesignBlockSlots; ++i) {
        if (is_used_block(d.Blocks[i].BlockType)) d.BlockOrder[i] = counter++;
    }
}

// Checks only used slots; each order must lie in 0 to kDesignBlockSlots−1. line is where the order
// items begin.
void BlockFile::check_block_order(const DesignData& d, std::size_t line) {
    for (int i = 0; i < kDesignBlockSlots; ++i) {
        const Int order = d.BlockOrder[i];
        if (is_used_block(d.Blocks[i].BlockType) && (order < 0 || order >= kDesignBlockSlots)) {
            throw DesignReadError(std::to_string(line) + " 行目: ブロック " +
                                  std::to_string(i + 1) + " の順番 (" + std::to_string(order) +
                                  ") が範囲 0～" + std::to_string(kDesignBlockSlots - 1) +
                                  " を外れています。");
        }
    }
}

void BlockFile::read(std::string_view bytes, DesignData& d, int file_version) {
    ItemReader in(bytes);
    // Skips the leading 0 that write puts first. The block count is kept as read and is not
    // compared with the types here.
    in.skip_items(1);
    d.BlockCountRead = in.int_item();
    for (int i = 0; i < kDesignBlockSlots; ++i) {
        read_record(in, d.Blocks[i], in.count_item(layout::kBlockType), file_version, i);
    }
    if (file_version >= layout::kBlockOrderSince) {
        // Recorded before the order items so that check_block_order can cite where they start.
        const std::size_t order_line = in.line_no();
        for (Int& v : d.BlockOrder) v = in.int_item();
        check_block_order(d, order_line);
        read_point_groups(in, d);
    } else {
        renumber_block_order(d);
        // An older file carries no point-group library: the previous design's must not stay.
        d.PointGroupCount = 0;
        for (PointGroup& g : d.PointGroups) g = PointGroup{};
    }
}

}  // namespace kostra::design
