// The print data of the check list: the list cut into text pages, then one page of conditions
// per wall-body block.
#include <algorithm>

#include "common/cp932.h"
#include "common/text_file.h"
#include "common/tolerances.h"
#include "reports/condsht/condsht.h"
#include "workcommon/print_header.h"

namespace kostra {
namespace {

// Opens a block page: "$1" for the first page of the blocks, "$0" after a "$R" line that keeps
// the page's lines together for every later one; then the letter and the name.
class BlockPages {
  public:
    explicit BlockPages(PrintDataWriter& pdt) : pdt_(pdt) {}

    void begin(const char* form, int line_count, int print_number, const InputBlock& b) {
        if (first_) {
            pdt_.page_form(form);
        } else {
            pdt_.group(line_count, 2);
            pdt_.form(form);
        }
        first_ = false;
        pdt_.field(0, std::string(1, static_cast<char>('A' + print_number)) + to_cp932("ブロック"));
        pdt_.field(1, to_cp932("《") + b.Name + to_cp932("》"));
    }

  private:
    PrintDataWriter& pdt_;
    bool first_ = true;
};

// Polygon blocks and sloped improved layers: the unit weights, the reference point and the
// outline, three vertices a row.
void polygon_page(PrintDataWriter& pdt, BlockPages& pages, int k, const InputBlock& b) {
    const int n = std::clamp<int>(b.PointCount, 0, kOutlinePoints);
    const int rows = (n + 2) / 3;
    pages.begin("QVX_BKN0.PFM", rows + 5, k, b);
    pdt.field(2, input_figure(b.SaturatedUnitWeight, 7, 3));
    pdt.field(3, input_figure(b.WetUnitWeight, 7, 3));
    pdt.field(4, input_figure(b.SubmergedUnitWeight, 7, 3));
    pdt.field(5, input_figure(b.OriginX, 8, 3));
    pdt.field(6, input_figure(b.OriginY, 8, 3));
    for (int h = 0; h < n; h += 3) {
        pdt.form("QVX_BKN1.PFM");
        for (int j = 0; j < 3; ++j) {
            const int field = 3 * j;
            if (h + j < n) {
                pdt.fieldf(field, "%2d", h + j + 1);
                pdt.field(field + 1, input_figure(b.OutlineX[h + j], 8, 3));
                pdt.field(field + 2, input_figure(b.OutlineY[h + j], 8, 3));
            } else {
                pdt.field(field, "--");
                pdt.field(field + 1, "--------");
                pdt.field(field + 2, "--------");
            }
        }
    }
}

// Rectangular blocks and level improved layers: width and height in the first outline values.
void rectangle_page(PrintDataWriter& pdt, BlockPages& pages, int k, const InputBlock& b) {
    pages.begin("QVX_BKK.PFM", 5, k, b);
    pdt.field(2, input_figure(b.OutlineX[0], 8, 3));
    pdt.field(3, input_figure(b.OutlineY[0], 8, 3));
    pdt.field(4, input_figure(b.SaturatedUnitWeight, 7, 3));
    pdt.field(5, input_figure(b.WetUnitWeight, 7, 3));
    pdt.field(6, input_figure(b.SubmergedUnitWeight, 7, 3));
    pdt.field(7, input_figure(b.OriginX, 8, 3));
    pdt.field(8, input_figure(b.OriginY, 8, 3));
}

// Four-corner blocks.
void corner_page(PrintDataWriter& pdt, BlockPages& pages, int k, const InputBlock& b) {
    pages.begin("QVX_BKH.PFM", 8, k, b);
    pdt.field(2, input_figure(b.Weight, 9, 3));
    pdt.field(3, input_figure(b.AuxValue, 8, 3));
    pdt.field(4, input_figure(b.BoxWidth, 8, 3));
    pdt.field(5, input_figure(b.BoxHeight, 8, 3));
    pdt.field(6, input_figure(b.BoxLength, 8, 3));
    pdt.field(7, input_figure(b.ExtraValue, 4, 2));
    pdt.field(8, input_figure(b.CentroidX, 8, 3));
    pdt.field(9, input_figure(b.CentroidY, 8, 3));
    pdt.field(10, input_figure(b.WetUnitWeight, 8, 3));
    pdt.field(11, input_figure(b.SubmergedUnitWeight, 8, 3));
    pdt.field(12, input_figure(b.OriginX, 8, 3));
    pdt.field(13, input_figure(b.OriginY, 8, 3));
}

// Blocks placed from a point group: the centroid relative to the placement point and the facing.
void point_group_page(PrintDataWriter& pdt, BlockPages& pages, int k, const InputBlock& b) {
    pages.begin("QVX_BKSK.PFM", 7, k, b);
    pdt.field(3, input_figure(b.AuxValue, 8, 3));
    pdt.field(4, input_figure(b.BoxWidth, 8, 3));
    pdt.field(5, input_figure(b.BoxHeight, 8, 3));
    pdt.field(6, input_figure(b.BoxLength, 8, 3));
    pdt.field(8, input_figure(b.CentroidX - b.OriginX, 8, 3));
    pdt.field(9, input_figure(b.CentroidY - b.OriginY, 8, 3));
    pdt.field(10, input_figure(b.WetUnitWeight, 8, 3));
    pdt.field(12, input_figure(b.OriginX, 8, 3));
    pdt.field(13, input_figure(b.OriginY, 8, 3));
    pdt.field(14, to_cp932(b.MirrorFlag == 0 ? "左向き" : "右向き"));
}

// Value k of line 13 to 16 of a body record, four dimensions a line.
double body_dimension(const InputBlock& b, int line, int k) {
    return b.BodyDims[4 * (line - 13) + k - 1];
}

// A dimension of a cellular body; a value below 0.0001 (zero or negative) is not given.
void dimension_field(PrintDataWriter& pdt, int field, double v) {
    if (v < kSameValue) {
        pdt.field(field, "------");
    } else {
        pdt.field(field, input_figure(v, 6, 3));
    }
}

// Bodies built from parts (types 2, 3), point-list bodies (5) and any other code: the footing
// shape, the dimensions, the two cell-width lists side by side and the named parts. A list holds
// eight values, so the rows stop at eight whatever the counts say.
void body_page(PrintDataWriter& pdt, BlockPages& pages, int k, const InputBlock& b) {
    const int a = b.PointCount;
    const int bb = b.PointFlag;
    const int m = std::clamp(std::max(a, bb), 0, kMaxCells);
    const int parts = std::clamp<int>(b.PartCount, 0, kMaxParts);
    pages.begin("QVX_BKS0.PFM", m - 1 + parts + 14, k, b);
    const char* const shapes[] = {"水平形状、両側", "台形形状、両側", "水平形状、片側",
                                  "台形形状、片側"};
    pdt.field(
        2, to_cp932(b.SubKind >= 1 && b.SubKind <= 4 ? shapes[b.SubKind - 1] : "フーチングなし"));
    pdt.field(3, input_figure(b.WetUnitWeight, 7, 3));
    pdt.field(4, input_figure(b.SubmergedUnitWeight, 7, 3));
    // Fields 05 to 15: values of lines 13 to 16 of the record (line, value).
    const int places[11][2] = {{14, 1}, {14, 3}, {14, 4}, {15, 1}, {15, 2}, {15, 3},
                               {13, 1}, {13, 2}, {14, 2}, {13, 3}, {16, 3}};
    for (int f = 0; f < 11; ++f) {
        dimension_field(pdt, 5 + f, body_dimension(b, places[f][0], places[f][1]));
    }
    pdt.fieldf(16, "%3d", a);
    pdt.fieldf(17, "%3d", bb);
    pdt.field(18, input_figure(b.CellWidths[0], 6, 3));
    pdt.field(19, input_figure(b.CellWidths[kMaxCells], 6, 3));
    pdt.field(20, input_figure(b.OriginX, 8, 3));
    pdt.field(21, input_figure(b.OriginY, 8, 3));
    for (int i = 1; i < m; ++i) {
        pdt.form("QVX_BKS1.PFM");
        if (i < a) {
            pdt.field(0, input_figure(b.CellWidths[i], 6, 3));
        } else {
            pdt.field(0, "------");
        }
        if (i < bb) {
            pdt.field(1, input_figure(b.CellWidths[kMaxCells + i], 6, 3));
        } else {
            pdt.field(1, "------");
        }
    }
    pdt.form("QVX_BKS2.PFM");
    pdt.field(0, input_figure(body_dimension(b, 16, 1), 6, 3));
    if (parts > 0) {
        pdt.form("QVX_BKS3.PFM");
        for (int j = 0; j < parts; ++j) {
            pdt.form("QVX_BKS4.PFM");
            pdt.field(0, input_figure(b.PartDims[j], 6, 3));
            pdt.fieldf(1, "%-16s", b.PartNames[j].c_str());
            pdt.field(2, input_figure(b.PartDims[8 + j], 6, 3));
            pdt.field(3, input_figure(b.PartDims[16 + j], 6, 3));
            pdt.field(4, input_figure(b.PartDims[24 + j], 6, 3));
        }
    }
}

}  // namespace

void write_text_pages(const WorkContext& ctx, PrintDataWriter& pdt,
                      const std::vector<std::string>& lines) {
    const std::size_t shown =
        std::min(lines.size(), std::size_t{kCheckListPageLines * kCheckListMaxPages});
    int n = 1;
    for (std::size_t first = 0; first < shown; first += kCheckListPageLines, ++n) {
        const std::string name = format("QVX_CHE%d.PFM", n);
        pdt.form(name);
        // The page's base form and its fixed line count, then the lines as the list holds them.
        TextWriter page;
        page.line("QVX_CHEK.PFM");
        page.line("63");
        const std::size_t end = std::min(first + kCheckListPageLines, shown);
        for (std::size_t i = first; i < end; ++i) page.line(lines[i]);
        int error = 0;
        if (!save_report(ctx.file(name), page.content(), &error)) {
            ctx.stop_not_written(name + " を作成できません。", name, error);
        }
    }
}

void write_block_pages(PrintDataWriter& pdt, const BlockInput& blocks) {
    BlockPages pages(pdt);
    for (int k = 0; k < kBlockSlots; ++k) {
        for (int s = 0; s < kBlockSlots; ++s) {
            const InputBlock& b = blocks.InputBlocks[s];
            if (!is_used_block(b.BlockType) || blocks.PrintOrder[s] != k) continue;
            switch (b.BlockType) {
                case kBlockPolygon:
                case kBlockSlopedLayer:
                    polygon_page(pdt, pages, k, b);
                    break;
                case kBlockRectangle:
                case kBlockLevelLayer:
                    rectangle_page(pdt, pages, k, b);
                    break;
                case kBlockFourCorner:
                    corner_page(pdt, pages, k, b);
                    break;
                case kBlockPointGroup:
                    point_group_page(pdt, pages, k, b);
                    break;
                default:
                    body_page(pdt, pages, k, b);
                    break;
            }
        }
    }
}

void write_check_list_pages(const WorkContext& ctx) {
    int fault = 0;
    const auto lines = read_lines(ctx.file(kCheckListFile), &fault);
    if (!lines) {
        ctx.stop(std::string(kCheckListFile) + " を読み込めません。\n" +
                 ctx.file_problem(kCheckListFile, fault));
    }
    PrintDataWriter pdt;
    pdt.title(to_cp932("入力条件チェックリスト"));
    write_print_header_line(pdt, ctx.cond);
    write_text_pages(ctx, pdt, *lines);
    write_block_pages(pdt, ctx.blocks);
    pdt.end();
    int error = 0;
    if (!pdt.save(ctx.file(kCheckListPrintFile), &error)) {
        ctx.stop_not_written(std::string(kCheckListPrintFile) + " を作成できません。",
                             kCheckListPrintFile, error);
    }
}

}  // namespace kostra
