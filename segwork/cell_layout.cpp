/*
 * Reads the cell layout of one cellular body block, checks its counts, and derives the mean
 * horizontal positions of the cells, partition walls, haunches and footings, measured from the
 * sea-side edge. The cell widths and lengths are then grouped by value and every width group is
 * paired with every length group. build_cell_layout fills e and centres before it calls
 * width_centre, which reads both. build_caisson_parts turns a finished layout into standard parts,
 * each with its sizes, count and centroid.
 */
#include "segwork/cell_layout.h"

#include <cmath>

#include "common/block_types.h"
#include "common/cp932.h"
#include "common/tolerances.h"
#include "segwork/segwork.h"

namespace kostra {

// Searches linearly and compares exactly, so 3.0 and 3.0000001 form two groups. Example: {3, 4, 3}
// gives values {3, 4} and counts {2, 1}. An empty list gives empty groups.
ValueGroups group_equal_values(const std::vector<double>& list) {
    ValueGroups g;
    for (double v : list) {
        size_t k = 0;
        while (k < g.values.size() && g.values[k] != v) ++k;
        if (k == g.values.size()) {
            g.values.push_back(v);
            g.counts.push_back(0);
        }
        // A new value is pushed with count 0, so this increment gives it its first occurrence.
        ++g.counts[k];
    }
    return g;
}

// The counts of all pairs add up to the product of the two list lengths. Example: first {3, 4}
// with counts {2, 1} and second {5} with count {3} give (3, 5, 6) and (4, 5, 3).
std::vector<CellPair> pair_value_groups(const ValueGroups& first, const ValueGroups& second) {
    std::vector<CellPair> pairs;
    for (size_t j = 0; j < second.values.size(); ++j) {
        for (size_t k = 0; k < first.values.size(); ++k) {
            pairs.push_back(
                {first.values[k], second.values[j], first.counts[k] * second.counts[j]});
        }
    }
    return pairs;
}

// Matches within kSameValue, while the grouping compares exactly. Example: e {3, 4, 3} with
// centres {2, 6, 10} gives width_centre(3) = 6. If no cell matches, the result is 0.
double CellLayout::width_centre(double value) const {
    double sum = 0;
    int n = 0;
    for (size_t k = 0; k < e.size(); ++k) {
        if (std::fabs(e[k] - value) < kSameValue) {
            sum += centres[k];
            ++n;
        }
    }
    return n == 0 ? 0 : sum / n;
}

CellLayout build_cell_layout(const SegWork& s, int i, bool with_haunch_centre) {
    const InputBlock& b = s.ctx.blocks.InputBlocks[i];
    auto refuse = [&](const std::string& what) {
        s.ctx.stop("ブロック " + std::to_string(i + 1) + "「" + cp932_to_utf8_lenient(b.Name) +
                   "」の" + what);
    };
    CellLayout g;
    g.s = b.SubKind;
    g.nx = b.PointCount;
    g.ny = b.PointFlag;
    g.fill_count = b.PartCount;
    // These limits guard the reads of CellWidths below. The widths across start at index 0 and the
    // lengths along start at index 8.
    if (g.nx < 1 || g.nx > kMaxCells || g.ny < 1 || g.ny > kMaxCells) {
        refuse("室数 (" + std::to_string(g.nx) + " × " + std::to_string(g.ny) +
               ") が 1 から 8 の範囲にありません。");
    }
    if (g.fill_count < 0 || g.fill_count > kMaxParts) {
        refuse("中詰め層の数 (" + std::to_string(g.fill_count) +
               ") が 0 から 8 の範囲にありません。");
    }
    const auto& d = b.BodyDims;
    g.H = d[0];
    g.ts = d[1];
    g.tf = d[2];
    g.B = d[4];
    g.bf = d[5];
    g.tw = d[6];
    g.tp = d[7];
    g.L = d[8];
    g.tw2 = d[9];
    g.tp2 = d[10];
    g.hv = d[12];
    g.hh = d[13];
    g.hf = d[14];
    // Inner width is the outer width less both side walls and the nx − 1 partitions. Example: B
    // 10, tw 0.5, nx 3 and tp 0.3 give 10 − 1 − 0.6 = 8.4.
    g.Bi = g.B - 2 * g.tw - (g.nx - 1) * g.tp;
    g.Li = g.L - 2 * g.tw2 - (g.ny - 1) * g.tp2;
    // Footings: two on both sides, one on either side alone.
    g.cf = (g.s == kFootingBothSides || g.s == kFootingBothSidesFullHaunch) ? 2
           : (g.s == kFootingSeaSide || g.s == kFootingSeaSideFullHaunch ||
              g.s == kFootingHarbourSide || g.s == kFootingHarbourSideFullHaunch)
               ? 1
               : 0;
    for (int k = 0; k < g.nx; ++k) g.e.push_back(b.CellWidths[k]);
    for (int k = 0; k < g.ny; ++k) g.f.push_back(b.CellWidths[8 + k]);

    // A sea-side footing shifts the whole body by its width bf.
    double left = has_sea_side_footing(g.s) ? g.bf : 0.0;
    double start = left + g.tw;
    double sum_e = 0, sum_ec = 0, sum_h = 0, sum_hc = 0, sum_c = 0;
    for (int k = 0; k < g.nx; ++k) {
        // start walks across the body cell by cell. Example: left 0, tw 0.5, e {3, 4} and tp 0.3
        // give centres 2.0 and 3.8 + 2 = 5.8.
        double c = start + g.e[k] / 2;
        g.centres.push_back(c);
        start += g.e[k] + g.tp;
        sum_c += c;
        sum_e += g.e[k];
        sum_ec += g.e[k] * c;
        // The haunch-weighted sums use each width less two vertical haunches hv.
        sum_h += g.e[k] - 2 * g.hv;
        sum_hc += (g.e[k] - 2 * g.hv) * c;
    }
    if (std::fabs(sum_e) < kArithmeticNoise) refuse("室幅の合計が 0 のため計算できません。");
    if (with_haunch_centre && std::fabs(sum_h) < kArithmeticNoise) {
        refuse("ハンチを除いた室幅の合計が 0 のため計算できません。");
    }
    // xm is the plain mean of the centres, xw weights them by width, and xh weights them by the
    // width net of haunches. With the example above, xm = 3.9 and xw = (3·2 + 4·5.8)/7 ≈ 4.171.
    g.xm = sum_c / g.nx;
    g.xw = sum_ec / sum_e;
    if (with_haunch_centre) g.xh = sum_hc / sum_h;
    // pos runs along the cell faces, and each partition centre lies tp/2 past the face of the cell
    // before it. In the example, the one partition lies at 3.5 + 0.15 = 3.65. With a single cell,
    // xp stays 0.
    if (g.nx >= 2) {
        double sum_p = 0, pos = left + g.tw;
        for (int k = 0; k < g.nx - 1; ++k) {
            pos += g.e[k];
            sum_p += pos + g.tp / 2;
            pos += g.tp;
        }
        g.xp = sum_p / (g.nx - 1);
    }
    // x0 is the body centre, moved by bf when a sea-side footing lies in front of it.
    g.x0 = has_sea_side_footing(g.s) ? g.B / 2 + g.bf : g.B / 2;
    // xfh lies one third of the haunch from the body face. Harbour-side positions are offset by B
    // because that footing begins at the far face. With no footing, or footings on both sides,
    // both positions take the body centre.
    switch (g.s) {
        case kFootingSeaSide:
            g.xf = g.bf / 2;
            g.xfh = g.bf - g.hf / 3;
            break;
        case kFootingSeaSideFullHaunch:
            g.xf = g.bf / 2;
            g.xfh = 2 * g.bf / 3;
            break;
        case kFootingHarbourSide:
            g.xf = g.bf / 2 + g.B;
            g.xfh = g.hf / 3 + g.B;
            break;
        case kFootingHarbourSideFullHaunch:
            g.xf = g.bf / 2 + g.B;
            g.xfh = g.bf / 3 + g.B;
            break;
        default:
            g.xf = g.xfh = g.x0;
            break;
    }
    ValueGroups we = group_equal_values(g.e);
    ValueGroups lf = group_equal_values(g.f);
    g.widths = we.values;
    g.width_mult = we.counts;
    for (double v : g.widths) g.width_centres.push_back(g.width_centre(v));
    g.lengths = lf.values;
    g.length_mult = lf.counts;
    g.pairs = pair_value_groups(we, lf);
    return g;
}

// wall is the height above the bottom slab, and wall_y is its mid-height. In each part, q is 1 for
// full prisms, 2 for the haunch prisms and 3 for the corner haunches.
std::vector<StandardPart> build_caisson_parts(const CellLayout& g) {
    double wall = g.H - g.ts;
    double wall_y = wall / 2 + g.ts;
    int cells = g.nx * g.ny;
    // The transverse walls span only the inner width Bi, so they do not overlap the longitudinal
    // walls. The partition count is nx − 1 or ny − 1, which gives 0 for a single cell.
    std::vector<StandardPart> p = {
        {to_cp932("底  版          "), g.B, g.L, g.ts, 1, 1, g.x0, g.ts / 2},
        {to_cp932("側  壁    縦断側"), g.tw, g.L, wall, 1, 2, g.x0, wall_y},
        {to_cp932("隔  壁    縦断側"), g.tp, g.L, wall, 1, g.nx - 1, g.xp, wall_y},
        {to_cp932("側  壁    横断側"), g.Bi, g.tw2, wall, 1, 2, g.xw, wall_y},
        {to_cp932("隔  壁    横断側"), g.Bi, g.tp2, wall, 1, g.ny - 1, g.xw, wall_y},
    };
    // All four haunch kinds depend only on hv, although the horizontal haunches are sized by hh.
    // Their centroids lie at one third of hh above the slab top ts.
    if (g.hv >= kSameValue) {
        p.push_back({to_cp932("垂直ハンチ      "), g.hv, g.hv, wall, 2, 4 * cells, g.xm, wall_y});
        p.push_back({to_cp932("水平ハンチ横断側"), g.Bi - 2 * g.nx * g.hh, g.hh, g.hh, 2, 2 * g.ny,
                     g.xh, g.hh / 3 + g.ts});
        p.push_back({to_cp932("水平ハンチ縦断側"), g.hh, g.Li - 2 * g.ny * g.hh, g.hh, 2, 2 * g.nx,
                     g.xm, g.hh / 3 + g.ts});
        p.push_back({to_cp932("隅角部ハンチ    "), g.hv, g.hv, g.hv, 3, 4 * cells, g.xm,
                     3 * g.hh / 8 + g.ts});
    }
    // The footing count cf comes from the arrangement. The footing haunch uses the full footing
    // width bf for the full-haunch arrangements and hf otherwise.
    if (g.s != kFootingNone) {
        p.push_back({to_cp932("フーチング      "), g.bf, g.L, g.tf, 1, g.cf, g.xf, g.tf / 2});
        if (g.hf >= kArithmeticNoise) {
            bool full = has_full_width_haunch(g.s);
            p.push_back({to_cp932("フーチングハンチ"), full ? g.bf : g.hf, g.L, g.hf, 2, g.cf,
                         g.xfh, g.hf / 3 + g.tf});
        }
    }
    return p;
}

}  // namespace kostra
