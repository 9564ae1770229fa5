// Wall-body force tables of one case: vertical forces, horizontal inertia forces (seismic cases)
// and buoyancy, each with its moments about the toe of the improved body. The totals of the
// case are the sums of the printed, rounded values.
#include <cmath>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/tolerances.h"
#include "segwork/segwork.h"

namespace kostra {

namespace {

// The used slots in print order.
std::vector<int> slots_in_print_order(const SegWork& s) {
    // Scans every rank k over all slots, so a used slot appears only when its PrintOrder lies
    // within 0 to kBlockSlots − 1. Slots that share a rank keep their slot order.
    std::vector<int> order;
    for (int k = 0; k < kBlockSlots; ++k) {
        for (int i = 0; i < kBlockSlots; ++i) {
            if (s.ctx.blocks.InputBlocks[i].BlockType != kBlockEmpty &&
                s.ctx.blocks.PrintOrder[i] == k) {
                order.push_back(i);
            }
        }
    }
    return order;
}

// Lever arms from the toe point of the case toward the structure.
double arm_x(const SegWork& s, double xc) {
    // The sign flips by case so that the arm is measured from the toe value BodyTopLevels[c]
    // toward the structure. Example: toe 10 and xc 4 give 6 in case 0 and −6 in case 1.
    double toe = s.cond().BodyTopLevels[s.c];
    return (s.c == 0 || s.c == 2) ? toe - xc : xc - toe;
}

double arm_y(const SegWork& s, double yc) {
    return yc - s.cond().BodyBottomLevels[s.c];
}

bool is_wall_layer(const SegWork& s, int i) {
    return s.cond().ImprovementType == kImprovementWall &&
           s.ctx.blocks.InputBlocks[i].BlockType == kBlockLevelLayer;
}

// Force per metre of wall: a cellular body's force is for its whole length.
double per_metre(SegWork& s, int i, double force, bool divide) {
    // Divides by BodyDims[8], the body length L. Example: 1200 kN over L 12 gives 100 kN/m.
    if (!divide) return force;
    double length = s.block(i).BodyDims[8];
    s.require_divisor(length, i, "函体長 (L)");
    return force / length;
}

// Table rows collected before the head, which declares their number.
struct Rows {
    // count counts rows, not lines, because each row adds its layout, text and frame lines.
    std::vector<std::string> lines;
    int count = 0;
    void row(std::initializer_list<std::string> l) {
        for (const std::string& x : l) lines.push_back(x);
        ++count;
    }
};

// Adds a reference line to the print data and writes a separate form file. The form holds its
// name, then the row count and shape, then the column widths, then the row lines.
void write_table(SegWork& s, OutputFile& pdt, const std::string& name, const std::string& shape,
                 const char* widths, const Rows& rows) {
    pdt.printf("$0  %s", name.c_str());
    OutputFile form(name);
    form.line(name);
    form.printf("%d,%s", rows.count, shape.c_str());
    form.line(widths);
    for (const std::string& l : rows.lines) form.line(l);
    form.close(s.ctx);
}

// Vertical (weight pass) or buoyancy table; returns nothing, sums into the case totals.
void write_vertical_like_table(SegWork& s, OutputFile& pdt, int pass) {
    const char* body_frame = "1010,1010,1010,@,1010,1010";
    const char* body_frame2 = "1110,1110,1110,@,1110,1110";
    const char* wall_frame = "1010,1010,1000,0010,1010,1010";
    const char* wall_frame2 = "1110,1110,1110,1110,1110,1110";
    Rows rows;
    rows.row({"3,3,3,@,3,3", to_cp932("No,名 称,重 量  W$SV$Z,@,作用長さ,M$SWV$Z"),
              "1011,1011,1011,@,1011,1011"});
    rows.row({"3,3,3,@,3,3", to_cp932(",,(kN/m),@,x(m),(kN･m/m)"), "1110,1110,1110,@,1110,1110"});
    double sum_f = 0, sum_m = 0, sum_f2 = 0, sum_m2 = 0;
    int number = 0;
    for (int i : slots_in_print_order(s)) {
        const InputBlock& b = s.block(i);
        const BlockWeightRecord& r = s.records[i][pass];
        if (pass == kBuoyancyPass && std::fabs(r.force) < kSameValue) continue;
        ++number;
        // A wall layer prints its improved and unimproved shares on two rows. Each value is
        // rounded before the multiplication, so every moment equals the product of the printed
        // figures. Only the unimproved share goes into sum_f2 and sum_m2.
        if (is_wall_layer(s, i)) {
            const WallLayerSplit& sp = s.splits[i][pass];
            double w = round3(sp.improved.force);
            double x = round3(arm_x(s, sp.improved.centroid_x));
            double wx = round3(w * x);
            double w2 = round3(sp.unimproved.force);
            double x2 = round3(arm_x(s, sp.unimproved.centroid_x));
            double w2x = round3(w2 * x2);
            rows.row({"3,2,2,1,1,1",
                      format(to_cp932("%2d, %-16s, 改 良 体,%8.3f ,%8.3f ,%12.3f ").c_str(), number,
                             b.Name.c_str(), w, x, wx),
                      wall_frame, wall_frame2});
            rows.row({"3,2,2,1,1,1",
                      format(to_cp932(",, 未改良体,%8.3f ,%8.3f ,%12.3f ").c_str(), w2, x2, w2x),
                      wall_frame, wall_frame2});
            sum_f += w + w2;
            sum_m += wx + w2x;
            sum_f2 += w2;
            sum_m2 += w2x;
            continue;
        }
        // Open-cell bodies are divided by length in both passes. A caisson is divided only in the
        // weight pass, and its buoyancy record is used as it stands.
        bool body = (b.BlockType == kBlockOpenCells) ||
                    (b.BlockType == kBlockCaisson && pass == kWeightPass);
        double w = round3(per_metre(s, i, r.force, body));
        double x = round3(arm_x(s, r.centroid_x));
        double wx = round3(w * x);
        if (body) {
            rows.row({"3,2,2,@,1,1",
                      format("%2d, %-16s, %10.3f / %6.3f %8.3f,@,%8.3f ,%12.3f ", number,
                             b.Name.c_str(), r.force, b.BodyDims[8], w, x, wx),
                      "1010,1010,1010,@,1010,1010", "1110,1110,1110,@,1110,1110"});
        } else {
            rows.row(
                {"3,2,1,@,1,1",
                 format("%2d, %-16s,%8.3f ,@,%8.3f ,%12.3f ", number, b.Name.c_str(), w, x, wx),
                 body_frame, body_frame2});
        }
        sum_f += w;
        sum_m += wx;
    }
    // The totals are added with += and are reset for each case by compute_case_wall_forces.
    rows.row({"3,@,1,@,3,1", format(to_cp932("計,@,%10.3f ,@,,%12.3f ,").c_str(), sum_f, sum_m),
              "1111,@,1111,@,1111,1111"});
    CaseTotals& k = s.totals;
    if (pass == kWeightPass) {
        k.W += sum_f;
        k.Wx += sum_m;
        k.W2 += sum_f2;
        k.W2x += sum_m2;
    } else {
        k.B += sum_f;
        k.Bx += sum_m;
        k.B2 += sum_f2;
        k.B2x += sum_m2;
    }
    // Example: t 1 and c 2 give B_BKV12A.PFM or B_FRV12A.PFM.
    const char* stem = pass == kWeightPass ? "B_BKV" : "B_FRV";
    write_table(s, pdt, format("%s%1d%1dA.PFM", stem, s.t, s.c), "6,0,1", "4,18,12,18,10,14", rows);
}

// Kh is printed through input_figure. Example: W 100 and Kh 0.15 give Wh 15, and with y 4 the
// moment is 60.
void write_horizontal_force_table(SegWork& s, OutputFile& pdt) {
    const char* frame = "1010,1010,1010,1010,1010,1010,1010";
    const char* frame2 = "1110,1110,1110,1110,1110,1110,1110";
    const double kh = s.cond().DesignSeismicInertia;
    const std::string kh_text = input_figure(kh, 5, 3);
    Rows rows;
    rows.row({"3,3,3,3,3,3,3", to_cp932("No,名 称,W (kN/m),Kh,Wh (kN/m),y (m),Mwh(kN・m/m)"),
              "1111,1111,1111,1111,1111,1111,1111"});
    double sum_h = 0, sum_m = 0;
    int number = 0;
    for (int i : slots_in_print_order(s)) {
        const InputBlock& b = s.block(i);
        ++number;
        // One row carries the number and name, then one row follows for each share. Only the
        // unimproved share adds into H2 and H2y.
        if (is_wall_layer(s, i)) {
            const WallLayerSplit& sp = s.splits[i][kWeightPass];
            rows.row({"1,2,1,1,1,1,1", format("%2d , %-16s,,,,,", number, b.Name.c_str()), frame,
                      frame2});
            const char* labels[2] = {",改良体 ,%10.3lf ,%s ,%8.3lf ,%8.3lf ,%12.3lf ,",
                                     ",未改良体 ,%10.3lf ,%s ,%8.3lf ,%8.3lf ,%12.3lf ,"};
            const WallShare* shares[2] = {&sp.improved, &sp.unimproved};
            for (int k = 0; k < 2; ++k) {
                double w = round3(shares[k]->force);
                double wh = round3(w * kh);
                double y = round3(arm_y(s, shares[k]->centroid_y));
                double m = round3(wh * y);
                rows.row({"1,1,1,1,1,1,1",
                          format(to_cp932(labels[k]).c_str(), w, kh_text.c_str(), wh, y, m), frame,
                          frame2});
                sum_h += wh;
                sum_m += m;
                if (k == 1) {
                    s.totals.H2 += wh;
                    s.totals.H2y += m;
                }
            }
            continue;
        }
        const BlockWeightRecord& r = s.records[i][kWeightPass];
        // In this table both caissons and open-cell bodies are divided by length.
        bool body = b.BlockType == kBlockCaisson || b.BlockType == kBlockOpenCells;
        double w = round3(per_metre(s, i, r.force, body));
        double wh = round3(w * kh);
        double y = round3(arm_y(s, r.centroid_y));
        double m = round3(wh * y);
        rows.row({"1,2,1,1,1,1,1",
                  format("%2d , %-16s,%10.3lf ,%s ,%8.3lf ,%8.3lf ,%12.3lf ", number,
                         b.Name.c_str(), w, kh_text.c_str(), wh, y, m),
                  frame, frame2});
        sum_h += wh;
        sum_m += m;
    }
    rows.row({"3,@,1,@,1,1,1", format(to_cp932("計,@,,@,%8.3lf ,,%12.3f ").c_str(), sum_h, sum_m),
              "1111,@,1111,@,1111,1111,1111"});
    s.totals.H += sum_h;
    s.totals.Hy += sum_m;
    write_table(s, pdt, format("B_BKH%1d%1dA.PFM", s.t, s.c), "7,0,1", "4,18,12,8,12,10,14", rows);
}

}  // namespace

void write_vertical_force_section(SegWork& s, OutputFile& pdt) {
    pdt.line("$1  QVX_BWT.PFM");
    pdt.line(to_cp932("00  壁体鉛直力及びモーメント"));
    write_vertical_like_table(s, pdt, kWeightPass);
}

void write_horizontal_force_section(SegWork& s, OutputFile& pdt) {
    pdt.line("$0  QVX_BWT.PFM");
    pdt.line(to_cp932("00  壁体水平力及びモーメント"));
    write_horizontal_force_table(s, pdt);
}

void write_buoyancy_force_section(SegWork& s, OutputFile& pdt) {
    pdt.line("$1  QVX_FRV.PFM");
    // Instead of the table, a short form holding only a notice is written. B and Bx then stay as
    // reset, although the buoyancy pass has already run.
    if (s.water_level() <= s.cond().BodyBottomLevels[s.c]) {
        // The water does not reach the toe of the improved body.
        OutputFile form(format("B_FRV%1d%1dA.PFM", s.t, s.c));
        pdt.printf("$0  %s", form.name().c_str());
        form.line(form.name());
        form.line("4");
        form.line("");
        form.line("");
        form.line(to_cp932("   この検討面で浮力は作用しない"));
        form.close(s.ctx);
        return;
    }
    write_vertical_like_table(s, pdt, kBuoyancyPass);
}

}  // namespace kostra
