/*
 * Turns condition and block records back into the readers' text, one value or one comma-joined
 * list per line, numbers in shortest round-trip form. Out collects the lines in a TextWriter.
 * FieldWriter is the visitor that visit_condition_fields drives, so the condition file follows the
 * reader's own field order. block_file_text walks the block slots and picks a layout by block
 * type. write_input_files fills in a zero wall Dl before writing all three files.
 */
#pragma once
// Test support: writes the console programs' input records back as VELQJKN.CAL, VUZ_DAT.CST and
// VELQBLK.CAL in the layout the readers take (common/pair_layout.h), with the shortest number
// texts, so that tests can prepare work folders from records. The front end's writer is the
// system's own.
#include <array>
#include <charconv>
#include <filesystem>
#include <string>
#include <type_traits>

#include "common/pair_layout.h"
#include "common/text_file.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_fields.h"
#include "workcommon/condition_input.h"
#include "workcommon/design_checks.h"

namespace kostra {

// Shortest text that reads back to the same double.
inline std::string number_text(double v) {
    // 64 bytes holds any shortest double text from to_chars; r.ptr marks its end, since the call
    // writes no terminator.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

namespace input_writer_detail {

class Out {
  public:
    void text(const std::string& s) { w_.line(s); }
    void i(long v) { w_.line(std::to_string(v)); }
    void d(double v) { w_.line(number_text(v)); }
    template <class It>
    void list(It first, int n) {
        std::string s;
        for (int k = 0; k < n; ++k, ++first) {
            if (k) s += ',';
            if constexpr (std::is_floating_point_v<std::decay_t<decltype(*first)>>) {
                s += number_text(*first);
            } else {
                s += std::to_string(*first);
            }
        }
        w_.line(s);
    }
    // Ten values a line.
    template <class It>
    void tens(It first, int n) {
        // The line starting at k takes list_line_values(k, n) values; first + k needs a
        // random-access iterator.
        for (int k = 0; k < n; k += pair_layout::kListLineValues) {
            list(first + k, pair_layout::list_line_values(k, n));
        }
    }
    const std::string& content() const { return w_.content(); }

  private:
    TextWriter w_;
};

// Writes the fields of a condition-file visit (workcommon/condition_fields.h).
class FieldWriter {
  public:
    explicit FieldWriter(Out& o) : o_(o) {}
    void integer(int v) { o_.i(v); }
    void integers(const int* first, std::size_t n) { o_.list(first, static_cast<int>(n)); }
    // The count field is not used here; the code goes out as a plain integer.
    void code(int v, const pair_layout::CountField&) { o_.i(v); }
    void codes(const int* first, std::size_t n, const pair_layout::CountField&) {
        integers(first, n);
    }
    void number(double v) { o_.d(v); }
    void numbers(const double* first, std::size_t n) { o_.list(first, static_cast<int>(n)); }
    void number_tens(const double* first, std::size_t n) { o_.tens(first, static_cast<int>(n)); }
    void text(const std::string& s, const char*, int) { o_.text(s); }
    // A count line, three X and three Y lines per side, all zero.
    void action_points() {
        // Zeros are written whatever the record holds: per side, a count line of 0, then 2 *
        // kActionPointListLines lines of kActionPointsPerLine zeros.
        const std::array<double, pair_layout::kActionPointsPerLine> zeros{};
        for (int side = 0; side < pair_layout::kActionPointSides; ++side) {
            o_.i(0);
            for (int k = 0; k < 2 * pair_layout::kActionPointListLines; ++k) {
                o_.list(zeros.begin(), pair_layout::kActionPointsPerLine);
            }
        }
    }

  private:
    Out& o_;
};

}  // namespace input_writer_detail

// The records as the files' bytes.
inline std::string condition_file_text(const ConditionInput& c) {
    using namespace input_writer_detail;
    Out o;
    const std::string version = std::to_string(c.FileVersion);
    // The version is left-padded with zeros to kVersionDigits after a star; with 4 digits,
    // FileVersion 12 gives *0012.
    o.text("*" + std::string(pair_layout::kVersionDigits - version.size(), '0') + version);
    o.text(c.DataTitle);
    FieldWriter w(o);
    // Visited on a local copy, so nothing the visit does to the record reaches c.
    ConditionInput fields = c;
    visit_condition_fields(w, fields);
    return o.content();
}

// Writes the two head values, then every slot of InputBlocks in slot order, used or not: a common
// head, a part chosen by block type, then the print order and the point groups.
inline std::string block_file_text(const BlockInput& in) {
    input_writer_detail::Out o;
    o.i(in.BlockFileHead[0]);
    o.i(in.BlockFileHead[1]);
    for (const InputBlock& b : in.InputBlocks) {
        o.i(b.BlockType);
        o.i(b.SubKind);
        o.i(b.SpareCode);
        o.text(b.Name);
        o.d(b.OriginX);
        o.d(b.OriginY);
        o.d(b.AuxValue);
        // The temporary array lives to the end of the full expression, so its begin() stays valid
        // while list reads it.
        o.list(
            std::array<double, pair_layout::kHeadWeights>{b.WetUnitWeight, b.SubmergedUnitWeight,
                                                          b.SaturatedUnitWeight, b.SpareValues[0],
                                                          b.SpareValues[1], b.SpareValues[2]}
                .begin(),
            pair_layout::kHeadWeights);
        o.list(std::array<double, 2>{b.LabelX, b.LabelY}.begin(), 2);
        o.list(std::array<double, 2>{b.CentroidX, b.CentroidY}.begin(), 2);
        switch (b.BlockType) {
            case kBlockCaisson:
            case kBlockOpenCells:
            case kBlockPointList: {
                // The whole room is written, kPointListValues for point lists and kShapeValues
                // otherwise, not only ShapeCount points.
                int room = b.BlockType == kBlockPointList ? kPointListValues : kShapeValues;
                o.i(b.PointCount);
                o.i(b.PointFlag);
                for (int k = 0; k < pair_layout::kBodyDimValues;
                     k += pair_layout::kBodyDimsPerLine) {
                    o.list(b.BodyDims.begin() + k, pair_layout::kBodyDimsPerLine);
                }
                for (int k = 0; k < pair_layout::kCellWidthValues;
                     k += pair_layout::kCellWidthsPerLine) {
                    o.list(b.CellWidths.begin() + k, pair_layout::kCellWidthsPerLine);
                }
                o.i(b.PartCount);
                for (auto& name : b.PartNames) o.text(name);
                for (int k = 0; k < pair_layout::kPartDimValues;
                     k += pair_layout::kPartDimsPerLine) {
                    o.list(b.PartDims.begin() + k, pair_layout::kPartDimsPerLine);
                }
                o.i(b.ShapeCount);
                o.tens(b.ShapeX.begin(), room);
                o.tens(b.ShapeY.begin(), room);
                o.i(b.ShapeTail);
                break;
            }
            case kBlockFourCorner:
            case kBlockPointGroup:
                o.d(b.Weight);
                o.d(b.BoxWidth);
                o.d(b.BoxHeight);
                o.d(b.BoxLength);
                o.list(b.CornerX.begin(), pair_layout::kCorners);
                o.list(b.CornerY.begin(), pair_layout::kCorners);
                o.d(b.ExtraValue);
                // Only point-group blocks carry the index and mirror flag, and the tail-code count
                // differs by type.
                if (b.BlockType == kBlockPointGroup) {
                    o.i(b.PointGroupIndex);
                    o.i(b.MirrorFlag);
                }
                o.tens(b.ValueTable.begin(), pair_layout::kValueTable);
                o.list(b.TailCodes.begin(), b.BlockType == kBlockFourCorner
                                                ? pair_layout::kCornerTailCodes
                                                : pair_layout::kGroupTailCodes);
                break;
            // Every other type, layers included, goes out as an outline: all kOutlinePoints X,
            // then Y, whatever PointCount says.
            default:
                o.i(b.PointCount);
                o.i(b.PointFlag);
                o.tens(b.OutlineX.begin(), kOutlinePoints);
                o.tens(b.OutlineY.begin(), kOutlinePoints);
                o.list(b.TailCodes.begin(), pair_layout::kOutlineTailCodes);
                break;
        }
    }
    o.list(in.PrintOrder.begin(), kBlockSlots);
    o.i(in.PointGroupCount);
    // Only the first PointGroupCount groups are written.
    for (int g = 0; g < in.PointGroupCount; ++g) {
        const PointGroup& p = in.PointGroups[g];
        o.text(p.GroupName);
        o.text(p.GroupNote);
        std::array<double, pair_layout::kGroupValues> v;
        // kGroupValueSlot picks which GroupValues entry fills each position, so the file follows
        // that table's order.
        for (int i = 0; i < pair_layout::kGroupValues; ++i) {
            v[i] = p.GroupValues[pair_layout::kGroupValueSlot[i]];
        }
        o.list(v.begin(), pair_layout::kGroupValues);
        o.i(p.VertexCount);
        for (int k = 0; k < p.VertexCount; ++k) {
            o.list(std::array<double, 3>{p.VertexX[k], p.VertexY[k], p.VertexZ[k]}.begin(), 3);
        }
        o.i(p.PairCount);
        // Pairs and links run from index 1 to the count, so index 0 of those arrays never reaches
        // the file.
        for (int k = 1; k <= p.PairCount; ++k) {
            o.list(std::array<double, 2>{p.PairA[k], p.PairB[k]}.begin(), 2);
        }
        o.i(p.LinkCount);
        for (int k = 1; k <= p.LinkCount; ++k) {
            o.list(std::array<int, 2>{p.LinkA[k], p.LinkB[k]}.begin(), 2);
        }
    }
    return o.content();
}

// Writes the three files into a folder; false on a write failure. A wall-type record that leaves
// Dl at 0 is written with the Dl the front end derives from the layer blocks (their height less
// Ds), as a stored page writes it.
inline bool write_input_files(const std::filesystem::path& dir, ConditionInput c,
                              const CustomInput& k, const BlockInput& b) {
    // When improved_layer_span returns true, height holds the layers' span, and Dl becomes height
    // less Ds: height 5.0 with Ds 1.5 gives Dl 3.5.
    double height = 0;
    if (c.ImprovementType == kImprovementWall && c.LongWallDl == 0 &&
        improved_layer_span(b, height)) {
        c.LongWallDl = height - c.ShortWallDs;
    }
    // && stops at the first failed write, so the files after it are not written.
    return write_file(dir / pair_layout::kConditionFileName, condition_file_text(c)) &&
           write_file(dir / "VUZ_DAT.CST", custom_data_text(k)) &&
           write_file(dir / pair_layout::kBlockFileName, block_file_text(b));
}

}  // namespace kostra
