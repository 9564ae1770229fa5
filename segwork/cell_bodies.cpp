// Cellular bodies built from named parts: type 2 (caisson with bottom slab, haunches, footings
// and fill layers) and type 3 (the same cells without bottom slab and horizontal haunches).
#include <cmath>

#include "common/block_types.h"
#include "common/cp932.h"
#include "common/print_data.h"
#include "common/tolerances.h"
#include "segwork/cell_layout.h"
#include "segwork/segwork.h"

namespace kostra {

namespace {

// Works out the weight, buoyancy and centroid of cellular bodies and writes each result as a pair
// of table forms: a volume table and a centroid table. Each body is first described as an ordered
// list of prism rows, in groups that each end with a subtotal row. evaluate then moves every row
// to absolute coordinates, works out its volume, weight and moments, and adds them into the
// block's BlockWeightRecord for the pass. write_part_tables prints the evaluated list under the
// BLVV_/BLVM_ or FRVV_/FRVM_ names. The caisson buoyancy routine keeps its own simpler row type
// and prints its two forms directly. body_state and footing_haunch_cut decide, from the water
// level, how much of the walls, footing and footing haunch is listed.
constexpr double kSqrt2 = 1.4142135623730951;

// One row of a part list: a prism d1 x d2 x d3 divided by q (negative for a deduction) times
// its count, or a subtotal of the rows since the previous subtotal.
struct PartRow {
    std::string name;  // CP932, 16 bytes or less
    double d1 = 0, d2 = 0, d3 = 0;
    // Divisor of the prism volume; a negative value turns the row into a deduction. For example,
    // d1 = d2 = 0.5, d3 = 2, q = -2 and count 4 give V = -1.0.
    int q = 1;
    // Rows with a count of 0 or less are dropped by evaluate and never printed.
    int count = 0;
    double gamma = 0;
    // evaluate adds the body origin to these, so after evaluation they are absolute coordinates.
    double x = 0, y = 0;  // relative to the origin
    bool subtotal = false;
    // Evaluated values.
    double V = 0, W = 0, Wx = 0, Wy = 0;
};

// Builds an ordinary, non-subtotal row; V, W, Wx and Wy stay 0 until evaluate fills them.
PartRow part(std::string name, double d1, double d2, double d3, int q, int count, double gamma,
             double x, double y) {
    PartRow r;
    r.name = std::move(name);
    r.d1 = d1;
    r.d2 = d2;
    r.d3 = d3;
    r.q = q;
    r.count = count;
    r.gamma = gamma;
    r.x = x;
    r.y = y;
    return r;
}

// A group terminator; evaluate fills its V, W, moments and centroid from the rows since the
// previous subtotal.
PartRow subtotal_row() {
    PartRow r;
    r.name = to_cp932("    小  計");
    r.subtotal = true;
    return r;
}

// Evaluates the rows in order into the record; rows whose count is not above 0 are dropped.
std::vector<PartRow> evaluate(std::vector<PartRow> rows, double ox, double oy,
                              BlockWeightRecord& r) {
    // Clears the record's totals so they hold only the rows of this list, even if the record was
    // filled before.
    r.force = r.moment_x = r.moment_y = r.volume = 0;
    std::vector<PartRow> out;
    // Running sums for the current group; they are separate from the record totals, which cover
    // the whole list.
    double sv = 0, sw = 0, swx = 0, swy = 0;
    for (PartRow& p : rows) {
        if (p.subtotal) {
            p.V = sv;
            p.W = sw;
            p.Wx = swx;
            p.Wy = swy;
            // A group whose weight is near zero gets centroid 0 rather than a division by a tiny
            // weight. This includes a subtotal with no rows before it.
            bool zero = std::fabs(sw) < kSameValue;
            p.x = zero ? 0 : round3(swx / sw);
            p.y = zero ? 0 : round3(swy / sw);
            // Resets the sums so the next subtotal covers only the rows that follow this one.
            sv = sw = swx = swy = 0;
            out.push_back(p);
            continue;
        }
        if (p.count <= 0) continue;
        // Each value goes through round3 before it is summed, so totals are sums of the round3
        // results. For example, d1 = 2, d2 = 3, d3 = 0.5, q = 1, count 2 give V = 6; with gamma
        // 18, W = 108; with x = 1.2 and ox = 0.5, x = 1.7 and Wx = 183.6.
        p.V = round3(p.d1 * p.d2 * p.d3 / p.q * p.count);
        p.W = round3(p.V * p.gamma);
        // The origin is added before the moments are taken, so Wx and Wy are moments about the
        // global axes.
        p.x = round3(p.x + ox);
        p.y = round3(p.y + oy);
        p.Wx = round3(p.W * p.x);
        p.Wy = round3(p.W * p.y);
        r.volume += p.V;
        r.force += p.W;
        r.moment_x += p.Wx;
        r.moment_y += p.Wy;
        sv += p.V;
        sw += p.W;
        swx += p.Wx;
        swy += p.Wy;
        out.push_back(p);
    }
    // The overall centroid comes from the summed moments over the summed weight, with the same
    // near-zero guard as the groups.
    if (std::fabs(r.force) < kSameValue) {
        r.centroid_x = r.centroid_y = 0;
    } else {
        r.centroid_x = round3(r.moment_x / r.force);
        r.centroid_y = round3(r.moment_y / r.force);
    }
    return out;
}

// The cells of a row of n columns: each text converted to CP932.
std::vector<std::string> cp932_cells(std::initializer_list<const char*> texts) {
    std::vector<std::string> out;
    for (const char* t : texts) out.push_back(to_cp932(t));
    return out;
}

// The title row: the first cell holds the text, the others join it.
void title_row(TableFormWriter& form, std::size_t columns, const std::string& text) {
    // Only the first cell carries text; every other cell is marked as joined, both in alignment
    // and in frame.
    std::vector<int> align(columns, kJoinedAlign);
    std::vector<std::string> cells(columns, std::string(kJoinedCell));
    std::vector<std::string> frame(columns, std::string(kJoinedCell));
    align[0] = kAlignName;
    cells[0] = text;
    frame[0] = "0100";
    form.row(align, cells, frame);
}

// A heading row: every cell centred, in one frame code.
void heading_row(TableFormWriter& form, const std::vector<int>& align,
                 const std::vector<std::string>& cells, const char* frame) {
    // The same frame code is applied to every cell of the row.
    form.row(align, cells, std::vector<std::string>(cells.size(), frame));
}

// Volume table (BLVV_ / FRVV_ of type 3) and centroid table (BLVM_ / FRVM_).
void write_part_tables(SegWork& s, int i, OutputFile& pdt, const std::vector<PartRow>& rows,
                       const BlockWeightRecord& r, const std::string& volume_name,
                       const std::string& centroid_name, bool open_cells,
                       const std::string& label) {
    const std::string& name = s.block(i).Name;
    // Frames for subtotal and total rows; the second and third codes differ from the others at the
    // join between the name and shape cells.
    const std::vector<std::string> sum_frame = {"1111", "1101", "0111", "1111", "1111", "1111"};
    const std::vector<std::string> body_frame(6, "1010");

    // The form's file name is announced in pdt before the form itself is built and closed.
    pdt.printf("$0  %s", volume_name.c_str());
    TableFormWriter v(volume_name, {18, 28, 4, 10, 10, 12});
    title_row(v, 6,
              format(to_cp932(open_cells ? "《%s》" : "《%s》 重量の算定").c_str(), name.c_str()));
    std::vector<std::string> head = cp932_cells({"名 称", " 形状寸法", "数", "V", "γ", "W"});
    // For open cells the unit-weight heading is replaced by the caller's label, because buoyancy
    // rows use γ－γ' instead of γ.
    if (open_cells) head[4] = label;
    heading_row(v, {3, 2, 3, 3, 3, 3}, head, "1011");
    heading_row(v, {3, 1, 3, 3, 3, 3},
                cp932_cells({"", "(m$U3$Z/個) ", "", "(m$U3$Z)", "(kN/m$U3$Z)", "(kN)"}), "1110");
    for (const PartRow& p : rows) {
        if (p.subtotal) {
            v.row({3, 3, 1, 1, 1, 1},
                  {to_cp932("小 計"), "", "", format("%8.3f ", p.V), "", format("%10.3f ", p.W)},
                  sum_frame);
            continue;
        }
        // Open-cell shapes format the first two dimensions with input_figure and the third as
        // %6.3f; caisson shapes print all three as %6.3f.
        std::string shape =
            open_cells ? input_figure(p.d1, 5, 2) + to_cp932("×") + input_figure(p.d2, 5, 2) +
                             format(to_cp932("×%6.3f").c_str(), p.d3)
                       : format(to_cp932("%6.3f×%6.3f×%6.3f").c_str(), p.d1, p.d2, p.d3);
        // Only the magnitude of q is printed, so a deduction row's shape reads like an addition;
        // the minus sign shows only in V and W.
        if (std::abs(p.q) > 1) shape += format("%s%1d", to_cp932("×1/").c_str(), std::abs(p.q));
        v.row({2, 2, 1, 1, 1, 1},
              {format(" %-16s", p.name.c_str()), " " + shape, format("%2d ", p.count),
               format("%8.3f ", p.V), format("%6.3f ", p.gamma), format("%10.3f ", p.W)},
              body_frame);
    }
    // The total row uses the record totals rather than the sum of the subtotals; these are equal
    // only if every row falls under some subtotal.
    v.row({3, 3, 1, 1, 1, 1},
          {to_cp932("合 計"), "", "", format("%8.3f ", r.volume), "", format("%10.3f ", r.force)},
          sum_frame);
    close_table_form(s.ctx, volume_name, v);

    pdt.printf("$0  %s", centroid_name.c_str());
    TableFormWriter m(centroid_name, {18, 12, 10, 10, 14, 14});
    title_row(m, 6,
              format(to_cp932(open_cells ? "《%s》" : "《%s》 重心の算定").c_str(), name.c_str()));
    heading_row(m, std::vector<int>(6, 3),
                cp932_cells({"名 称", "重 量", "重心座標", "重心座標", "W･x", "W･y"}), "1011");
    heading_row(m, std::vector<int>(6, 3),
                cp932_cells({"", "W (kN)", "x (m)", "y (m)", "(kN･m)", "(kN･m)"}), "1110");
    // A subtotal's and the total's centroid is marked as worked out from the weights, but where
    // an open-cell body's subtotal prints it plain.
    const char* worked = "*%7.3f ";
    const std::vector<std::string> all_frame(6, "1111");
    for (const PartRow& p : rows) {
        if (p.subtotal) {
            // Caisson subtotal centroids get the '*' mark, while open-cell subtotals print plain;
            // the total row below is marked in both cases.
            const char* at = open_cells ? "%8.3f " : worked;
            m.row({3, 1, 1, 1, 1, 1},
                  {to_cp932("小 計"), format("%10.3f ", p.W), format(at, p.x), format(at, p.y),
                   format("%12.3f ", p.Wx), format("%12.3f ", p.Wy)},
                  all_frame);
            continue;
        }
        m.row({2, 1, 1, 1, 1, 1},
              {format(" %-16s", p.name.c_str()), format("%10.3f ", p.W), format("%8.3f ", p.x),
               format("%8.3f ", p.y), format("%12.3f ", p.Wx), format("%12.3f ", p.Wy)},
              body_frame);
    }
    m.row({3, 1, 1, 1, 1, 1},
          {to_cp932("合 計"), format("%10.3f ", r.force), format(worked, r.centroid_x),
           format(worked, r.centroid_y), format("%12.3f ", r.moment_x),
           format("%12.3f ", r.moment_y)},
          all_frame);
    close_table_form(s.ctx, centroid_name, m);
}

// Position of the body against the water level: 0 above the top, 1 in the walls, 2 in the
// footing haunch, 3 in the footing, 4 at or below the bottom.
int body_state(const CellLayout& g, double oy, double wl) {
    // The comparisons are strict, so a water level exactly at a boundary counts as the lower
    // state. For example, with oy = 0, H = 10, tf = 1 and hf = 0.5: wl = 11 gives 0, wl = 10 gives
    // 1, wl = 1.2 gives 2, wl = 0.5 gives 3 and wl = 0 gives 4.
    if (wl > oy + g.H) return 0;
    if (wl > oy + g.tf + g.hf) return 1;
    if (wl > oy + g.tf) return 2;
    if (wl > oy) return 3;
    return 4;
}

// The footing haunch cut at a depth a below its top (a = 0 when it is not cut): width of the
// submerged triangle and of the rectangle under the cut, and their x positions.
struct HaunchCut {
    double tri_width = 0, rect_width = 0, x3 = 0, x4 = 0;
};

HaunchCut footing_haunch_cut(const CellLayout& g, double a) {
    HaunchCut h;
    double hf = g.hf, bf = g.bf, B = g.B;
    bool full = has_full_width_haunch(g.s);
    // With a full-width haunch the rectangle under the cut grows in proportion to the depth: bf =
    // 1.2, hf = 0.6 and a = 0.3 give ra = 0.6 and a triangle width of 0.6. Testing a == 0 first
    // keeps a = 0 from dividing by a zero hf. Otherwise the cut rectangle is a wide and the
    // triangle is hf - a wide.
    double ra = full ? (a == 0 ? 0 : bf * a / hf) : a;
    h.rect_width = ra;
    h.tri_width = full ? bf - ra : hf - a;
    // x3 places the triangle's centroid a third of its width from its vertical side, and x4 places
    // the rectangle's mid-width. Harbour-side footings are measured from B, and any other footing
    // kind puts both at x0.
    switch (g.s) {
        case kFootingSeaSide:
            h.x3 = bf - a - (hf - a) / 3;
            h.x4 = bf - a / 2;
            break;
        case kFootingSeaSideFullHaunch:
            h.x3 = 2 * (bf - ra) / 3;
            h.x4 = bf - ra / 2;
            break;
        case kFootingHarbourSide:
            h.x3 = (hf - a) / 3 + B + a;
            h.x4 = a / 2 + B;
            break;
        case kFootingHarbourSideFullHaunch:
            // Guards the division when the haunch has no height.
            h.x3 = (hf == 0 ? 0 : ((hf - a) * bf / hf) / 3) + ra + B;
            h.x4 = ra / 2 + B;
            break;
        default:
            h.x3 = h.x4 = g.x0;
            break;
    }
    return h;
}

}  // namespace

int write_caisson_weight(SegWork& s, int i, OutputFile& pdt) {
    const InputBlock& b = s.block(i);
    CellLayout g = build_cell_layout(s, i, true);
    // Every standard part is weighed with the block's wet unit weight; the fill layers use their
    // own unit weights.
    double gt = b.WetUnitWeight;
    std::vector<PartRow> rows;
    // The standard parts form the first group and are closed by the subtotal pushed after the
    // loop.
    for (const StandardPart& p : build_caisson_parts(g)) {
        rows.push_back(part(p.name, p.d1, p.d2, p.d3, p.q, p.count, gt, p.x, p.y));
    }
    rows.push_back(subtotal_row());

    // Layer j takes its height from PartDims[j-1] and its unit weight from PartDims[8+j-1].
    const int m = g.fill_count;
    const double hv = g.hv, hh = g.hh, ts = g.ts;
    const int nx = g.nx, ny = g.ny;
    bool tall = m > 0 && hv > b.PartDims[m - 1];  // haunch taller than the lowest fill layer
    // The part of the haunch that rises above the lowest layer into the next one up. For example,
    // hv = 0.6 over a 0.4 lowest layer gives delta = 0.2.
    double delta = tall ? hv - b.PartDims[m - 1] : 0;
    // z walks downward from the body top H, so after the subtraction below it is the bottom of
    // layer j.
    double z = g.H;
    for (int j = 1; j <= m; ++j) {
        double h = b.PartDims[j - 1];
        double gamma = b.PartDims[8 + j - 1];
        // The name is cut to 16 bytes to match the %-16s name column.
        std::string name(cut_cp932(b.PartNames[j - 1], 16));
        z -= h;
        bool lowest = j == m;
        bool above_lowest = tall && j == m - 1;
        bool first = true;
        // One row per cell pair; only the first carries the layer name, so the group reads as one
        // item.
        for (const CellPair& pr : g.pairs) {
            double d1 = pr.e, d2 = pr.f;
            if (lowest && tall) {
                // When the haunch is taller than the lowest layer, both plan sizes shrink by 2(hv
                // - h). For example, e = 4, h = 0.4 and hv = 0.6 give d1 = 3.6.
                d1 = 2 * h + pr.e - 2 * hv;
                d2 = 2 * h + pr.f - 2 * hv;
            }
            rows.push_back(part(first ? name : "", d1, d2, h, 1, pr.count, gamma,
                                g.width_centre(pr.e), h / 2 + z));
            first = false;
        }
        // Without vertical haunches the part list has no horizontal haunches either, so the
        // fill gives up no volume to them.
        if (hv >= kSameValue && (lowest || above_lowest)) {
            first = true;
            for (size_t k = 0; k < g.widths.size(); ++k) {
                double e = g.widths[k];
                // Every width appears on both sides of each cell, ny times over its multiplicity,
                // hence the factor 2.
                int count = g.width_mult[k] * ny * 2;
                PartRow r;
                if (lowest) {
                    // The lowest layer loses a triangular prism (q = -2) whose section is h × h
                    // when tall and hh × hh otherwise. Its y is a third of that height above ts.
                    r = tall ? part("", e - 2 * hv, h, h, -2, count, gamma, g.width_centres[k],
                                    h / 3 + ts)
                             : part("", e - 2 * hv, hh, hh, -2, count, gamma, g.width_centres[k],
                                    hh / 3 + ts);
                } else {
                    // In the layer above the lowest, only the delta × delta triangle that pokes up
                    // from below is deducted, with its centroid a third of delta above this
                    // layer's bottom z.
                    r = part("", e - 2 * hv, delta, delta, -2, count, gamma, g.width_centres[k],
                             delta / 3 + z);
                }
                // Only the first row of each haunch group is named; the rest print with a blank
                // name.
                if (first) r.name = to_cp932("    水平横ハンチ");
                first = false;
                rows.push_back(r);
            }
            first = true;
            for (size_t k = 0; k < g.lengths.size(); ++k) {
                double f = g.lengths[k];
                int count = g.length_mult[k] * nx * 2;
                PartRow r;
                if (lowest) {
                    r = tall ? part("", h, f - 2 * hv, h, -2, count, gamma, g.xm, h / 3 + ts)
                             : part("", hv, f - 2 * hv, hh, -2, count, gamma, g.xm, hh / 3 + ts);
                } else {
                    r = part("", delta, f - 2 * hv, delta, -2, count, gamma, g.xm, delta / 3 + z);
                }
                if (first) r.name = to_cp932("    水平縦ハンチ");
                first = false;
                rows.push_back(r);
            }
        }
        if (hv > kSameValue) {
            // In the lowest layer the haunch section is capped at the layer height when hv > h.
            double d = (lowest && hv > h) ? h : hv;
            rows.push_back(part(to_cp932("      垂直ハンチ"), d, d, h, -2, 4 * nx * ny, gamma, g.xm,
                                h / 2 + z));
            if (lowest) {
                // Corner haunches are pyramids (q = -3), one at each of the four corners of every
                // cell.
                rows.push_back(tall ? part(to_cp932("    隅角部ハンチ"), h, h, h, -3, 4 * nx * ny,
                                           gamma, g.xm, 3 * h / 8 + ts)
                                    : part(to_cp932("    隅角部ハンチ"), hv, hv, hv, -3,
                                           4 * nx * ny, gamma, g.xm, 3 * hh / 8 + ts));
            } else if (above_lowest) {
                // The delta part of the corner haunches above the lowest layer is split into a
                // pyramid piece (A) and a prism piece (B), both sized with √2 factors.
                rows.push_back(part(to_cp932("   隅角部ハンチA"), delta, delta / kSqrt2,
                                    delta / kSqrt2, -3, 8 * nx * ny, gamma, g.xm,
                                    3 * delta / 8 + z));
                rows.push_back(part(to_cp932("   隅角部ハンチB"), delta, delta / kSqrt2,
                                    kSqrt2 * hv - 2 * delta / kSqrt2, -2, 4 * nx * ny, gamma, g.xm,
                                    delta / 3 + z));
            }
        }
        // Each fill layer becomes its own group, closed by this subtotal.
        rows.push_back(subtotal_row());
    }
    BlockWeightRecord& r = s.records[i][kWeightPass];
    // The evaluated list replaces the raw rows, so deductions and empty rows are resolved before
    // printing.
    rows = evaluate(std::move(rows), b.OriginX, b.OriginY, r);
    // File names carry s.t in one digit and i in two; for example, t = 1 and i = 3 give
    // BLVV_103.PFM.
    write_part_tables(s, i, pdt, rows, r, format("BLVV_%1d%02d.PFM", s.t, i),
                      format("BLVM_%1d%02d.PFM", s.t, i), false, "");
    return 0;
}

int write_caisson_buoyancy(SegWork& s, int i, OutputFile& pdt) {
    const InputBlock& b = s.block(i);
    CellLayout g = build_cell_layout(s, i, false);
    double ox = b.OriginX, oy = b.OriginY, wl = s.water_level();
    int state = body_state(g, oy, wl);
    // When the body is at or above the water level, a no-buoyancy form is written and -1 returned,
    // leaving the buoyancy record unchanged.
    if (state == 4) {
        write_no_buoyancy_form(s, i, "FRVV_", pdt);
        return -1;
    }
    // Depth of the water level below the top of the footing haunch, used only when the level lies
    // within the haunch. For example, oy = 0, tf = 1, hf = 0.5 and wl = 1.2 give a = 0.3.
    double a = state == 2 ? oy + g.tf + g.hf - wl : 0;
    // Submerged height of the body envelope: the full H when the water is over the top, otherwise
    // the water depth above the bottom.
    double hc = state == 0 ? g.H : wl - oy;
    // The footing counts at full thickness unless the water level lies inside it.
    double hb = state == 3 ? wl - oy : g.tf;
    HaunchCut cut = footing_haunch_cut(g, a);
    // A local row type: a rectangle or triangle section times the water unit weight per metre,
    // instead of a three-dimensional prism.
    struct Row {
        std::string name;
        double width, height;
        int q, count;
        double x, y;
        double Bk = 0, Bx = 0, By = 0;
    };
    std::vector<Row> rows;
    rows.push_back({to_cp932("ケーソン  "), g.B, hc, 1, 1, g.x0, hc / 2});
    rows.push_back({to_cp932("ﾌｰﾁﾝｸﾞ    "), g.bf, hb, 1, g.cf, g.xf, hb / 2});
    // The footing haunch is listed only while some of it is under water and its height is not
    // negligible. In state 2 it splits into a submerged triangle and the rectangle beneath the
    // cut.
    if ((state <= 2) && g.hf >= kArithmeticNoise) {
        rows.push_back({to_cp932(state == 2 ? "ﾌｰﾁﾝｸﾞﾊﾝﾁ1" : "ﾌｰﾁﾝｸﾞﾊﾝﾁ "), cut.tri_width, g.hf - a,
                        2, g.cf, cut.x3, (g.hf - a) / 3 + hb});
        if (state == 2) {
            rows.push_back({to_cp932("ﾌｰﾁﾝｸﾞﾊﾝﾁ2"), cut.rect_width, g.hf - a, 1, g.cf, cut.x4,
                            (g.hf - a) / 2 + hb});
        }
    }
    double gw = s.cond().WaterUnitWeight;
    BlockWeightRecord& r = s.records[i][kBuoyancyPass];
    r.force = r.moment_x = r.moment_y = 0;
    std::vector<Row> listed;
    for (Row& row : rows) {
        // Rows with no count, such as a footing with cf = 0, are skipped here.
        if (row.count <= 0) continue;
        row.x = round3(row.x + ox);
        row.y = round3(row.y + oy);
        // For example, B = 10, hc = 8, gw = 10.1, q = 1 and count 1 give Bk = 808.0.
        row.Bk = round3(row.width * row.height * gw / row.q * row.count);
        row.Bx = round3(row.Bk * row.x);
        row.By = round3(row.Bk * row.y);
        r.force += row.Bk;
        r.moment_x += row.Bx;
        r.moment_y += row.By;
        listed.push_back(row);
    }
    // Unlike evaluate, a zero force is tested after round3 rather than against kSameValue.
    if (round3(r.force) == 0) {
        r.centroid_x = r.centroid_y = 0;
    } else {
        r.centroid_x = round3(r.moment_x / r.force);
        r.centroid_y = round3(r.moment_y / r.force);
    }
    const std::string volume_name = format("FRVV_%1d%02d.PFM", s.t, i);
    pdt.printf("$0  %s", volume_name.c_str());
    TableFormWriter v(volume_name, {12, 30, 4, 12});
    title_row(v, 4, format(to_cp932("《%s》").c_str(), b.Name.c_str()));
    heading_row(v, {3, 2, 3, 3}, cp932_cells({"名 称", "  形状寸法", "数", "重 量"}), "1011");
    heading_row(v, {3, 1, 3, 3}, cp932_cells({"", "(m$U3$Z/m) ", "", "W (kN/m)"}), "1110");
    for (const Row& row : listed) {
        v.row({2, 2, 1, 1},
              {format(" %-10s", row.name.c_str()),
               format(to_cp932(" %6.3f×%6.3f×%6.3f%4s").c_str(), row.width, row.height, gw,
                      row.q == 1 ? "    " : "x1/2"),
               format("%2d ", row.count), format("%10.3f ", row.Bk)},
              std::vector<std::string>(4, "1010"));
    }
    v.row({3, 3, 3, 1}, {to_cp932("計"), "", "", format("%10.3f ", r.force)},
          {"1111", "1101", "0111", "1111"});
    close_table_form(s.ctx, volume_name, v);

    const std::string centroid_name = format("FRVVV%1d%02d.PFM", s.t, i);
    pdt.printf("$0  %s", centroid_name.c_str());
    // The buoyancy centroid form has no title row, unlike the volume form above it.
    TableFormWriter m(centroid_name, {12, 12, 10, 10, 14, 14});
    heading_row(m, std::vector<int>(6, 3),
                cp932_cells({"名 称", "重 量", "重心座標", "重心座標", "W･x", "W･y"}), "1011");
    heading_row(m, std::vector<int>(6, 3),
                cp932_cells({"", "W (kN/m)", "x (m)", "y (m)", "(kN･m/m)", "(kN･m/m)"}), "1110");
    for (const Row& row : listed) {
        m.row(
            {2, 1, 1, 1, 1, 1},
            {format(" %-10s", row.name.c_str()), format("%10.3f ", row.Bk), format("%8.3f ", row.x),
             format("%8.3f ", row.y), format("%12.3f ", row.Bx), format("%12.3f ", row.By)},
            std::vector<std::string>(6, "1010"));
    }
    m.row({3, 1, 1, 1, 1, 1},
          {to_cp932("計"), format("%10.3f ", r.force), format("*%7.3f ", r.centroid_x),
           format("*%7.3f ", r.centroid_y), format("%12.3f ", r.moment_x),
           format("%12.3f ", r.moment_y)},
          std::vector<std::string>(6, "1111"));
    close_table_form(s.ctx, centroid_name, m);
    return 0;
}

int write_open_cell_body(SegWork& s, int i, OutputFile& pdt, int pass) {
    const InputBlock& b = s.block(i);
    CellLayout g = build_cell_layout(s, i, false);
    double oy = b.OriginY, wl = s.water_level();
    // The weight pass forces state 4, so the walls take the full H, the footing its full tf, and
    // the footing haunch is listed uncut.
    int state = pass == kWeightPass ? 4 : body_state(g, oy, wl);
    // Only the buoyancy pass gives up when the body is at or above the water; the weight pass
    // always continues.
    if (pass == kBuoyancyPass && state == 4) {
        write_no_buoyancy_form(s, i, "FRVV_", pdt);
        return -1;
    }
    double a = state == 2 ? oy + g.tf + g.hf - wl : 0;
    double hc = (state == 0 || state == 4) ? g.H : wl - oy;
    double hb = state == 3 ? wl - oy : g.tf;
    // Buoyancy rows use the difference between the wet and submerged unit weights, so every γ
    // column on that pass holds γ－γ'.
    double gamma = pass == kWeightPass ? b.WetUnitWeight : b.WetUnitWeight - b.SubmergedUnitWeight;
    const int nx = g.nx, ny = g.ny;
    double L = g.L, hv = g.hv;
    HaunchCut cut = footing_haunch_cut(g, a);
    std::vector<PartRow> rows;
    // There are two outer walls each way and nx-1 or ny-1 partitions, all of height hc.
    rows.push_back(part(to_cp932("側 壁   縦断側  "), g.tw, L, hc, 1, 2, gamma, g.x0, hc / 2));
    rows.push_back(part(to_cp932("隔 壁   縦断側  "), g.tp, L, hc, 1, nx - 1, gamma, g.xp, hc / 2));
    rows.push_back(part(to_cp932("側 壁   横断側  "), g.Bi, g.tw2, hc, 1, 2, gamma, g.xw, hc / 2));
    rows.push_back(
        part(to_cp932("隔 壁   横断側  "), g.Bi, g.tp2, hc, 1, ny - 1, gamma, g.xw, hc / 2));
    // Vertical haunches are added as triangular prisms here (q = 2), not deducted. A count of 0
    // when hv is negligible lets evaluate drop the row.
    rows.push_back(part(to_cp932("垂直ﾊﾝﾁ         "), hv, hv, hc, 2,
                        hv < kSameValue ? 0 : 4 * nx * ny, gamma, g.xm, hc / 2));
    rows.push_back(part(to_cp932("ﾌｰﾁﾝｸﾞ          "), g.bf, L, hb, 1, g.cf, gamma, g.xf, hb / 2));
    // The footing haunch is left out only when the water level lies inside the footing slab. The
    // weight pass (state 4) still lists it in full.
    if (state != 3 && g.hf >= kArithmeticNoise) {
        rows.push_back(part(to_cp932(state == 2 ? "ﾌｰﾁﾝｸﾞﾊﾝﾁ 1     " : "ﾌｰﾁﾝｸﾞﾊﾝﾁ       "),
                            cut.tri_width, L, g.hf - a, 2, g.cf, gamma, cut.x3,
                            (g.hf - a) / 3 + hb));
        if (state == 2) {
            rows.push_back(part(to_cp932("ﾌｰﾁﾝｸﾞﾊﾝﾁ 2     "), cut.rect_width, L, g.hf - a, 1, g.cf,
                                gamma, cut.x4, (g.hf - a) / 2 + hb));
        }
    }
    rows.push_back(subtotal_row());

    // Fill layers from the top down; dw is the water level above the body's bottom.
    double dw = wl - oy;
    double z = g.H;
    for (int j = 1; j <= g.fill_count; ++j) {
        double h = b.PartDims[j - 1];
        // Layer j reads its unit weights from PartDims at offsets 8, 16 and 24 beyond its height.
        double gs = b.PartDims[8 + j - 1], ga = b.PartDims[16 + j - 1];
        double gu = b.PartDims[24 + j - 1];
        std::string name(cut_cp932(b.PartNames[j - 1], 16));
        double zt = z;
        z -= h;
        double zb = z;
        struct Segment {
            double top, bottom, gamma;
        };
        std::vector<Segment> segments;
        // Example: a layer from 10 down to 7 with dw = 8. The weight pass lists 10–8 at ga and 8–7
        // at gs, the buoyancy pass only 8–7 at gs - gu, and a layer wholly above dw gives the
        // buoyancy pass no rows or subtotal.
        if (dw >= zt) {
            segments.push_back({zt, zb, pass == kWeightPass ? gs : gs - gu});
        } else if (zb < dw) {
            if (pass == kWeightPass) {
                segments.push_back({zt, dw, ga});
                segments.push_back({dw, zb, gs});
            } else {
                segments.push_back({dw, zb, gs - gu});
            }
        } else if (pass == kWeightPass) {
            segments.push_back({zt, zb, ga});
        }
        // Each segment forms its own group with its own subtotal, so a layer split by the water
        // level prints its name twice.
        for (const Segment& seg : segments) {
            double d3 = seg.top - seg.bottom;
            double y = d3 / 2 + seg.bottom;
            bool first = true;
            for (const CellPair& pr : g.pairs) {
                rows.push_back(part(first ? name : "", pr.e, pr.f, d3, 1, pr.count, seg.gamma,
                                    g.width_centre(pr.e), y));
                first = false;
            }
            // The vertical haunches inside the fill are deducted again per segment, over the
            // segment's height only.
            if (hv > kSameValue) {
                rows.push_back(part(to_cp932("      垂直ハンチ"), hv, hv, d3, -2, 4 * nx * ny,
                                    seg.gamma, g.xm, y));
            }
            rows.push_back(subtotal_row());
        }
    }
    // The pass selects which of the block's records receives the totals.
    BlockWeightRecord& r = s.records[i][pass];
    rows = evaluate(std::move(rows), b.OriginX, oy, r);
    bool weight = pass == kWeightPass;
    // The pass also chooses the file prefixes and the unit-weight label, so the two passes write
    // separate form pairs.
    write_part_tables(s, i, pdt, rows, r,
                      format(weight ? "BLVV_%1d%02d.PFM" : "FRVV_%1d%02d.PFM", s.t, i),
                      format(weight ? "BLVM_%1d%02d.PFM" : "FRVM_%1d%02d.PFM", s.t, i), true,
                      to_cp932(weight ? "   γ   " : " γ－γ'"));
    return 0;
}

}  // namespace kostra
