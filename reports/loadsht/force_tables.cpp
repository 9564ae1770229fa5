// The force tables of a report: the earth-pressure pieces of both sides as LOADWORK integrated
// them, the wave pressure and uplift or the dynamic water pressure, and the other named forces.
#include <cmath>
#include <vector>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/text_file.h"
#include "reports/loadsht/loadsht.h"
#include "workcommon/pressure_shapes.h"
#include "workcommon/rounding.h"

namespace kostra {
namespace {

const std::vector<int> kWideColumns = {6, 24, 12, 10, 12};
const std::vector<int> kNarrowColumns = {6, 12, 10, 12};

// A line of the title block: its text in the first cell, the rest joined to it.
void title_row(TableFormWriter& form, std::size_t columns, const char* text, const char* frame) {
    std::vector<int> align(columns, kJoinedAlign);
    std::vector<std::string> cells(columns, std::string(kJoinedCell));
    std::vector<std::string> frames(columns, std::string(kJoinedCell));
    align[0] = 2;
    cells[0] = to_cp932(text);
    frames[0] = frame;
    form.row(align, cells, frames);
}

// A line of the column heads: every cell centred, one frame code.
void head_row(TableFormWriter& form, const std::vector<const char*>& texts, const char* frame) {
    std::vector<std::string> cells;
    for (const char* t : texts) cells.push_back(to_cp932(t));
    form.row(std::vector<int>(texts.size(), 3), cells,
             std::vector<std::string>(texts.size(), frame));
}

void item_row(TableFormWriter& form, const std::vector<int>& align,
              const std::vector<std::string>& cells) {
    form.row(align, cells, std::vector<std::string>(cells.size(), "1111"));
}

// The total of a five-column table: the label over the first two cells.
// A figure of a force row: what rounds to zero is 0.000, never "-0.000".
double unsigned_zero(double v) {
    return std::fabs(v) < kHalfThousandth ? 0.0 : v;
}

// `input`: the forces are inputs (the other forces), their sum printed with every digit entered.
void wide_total_row(TableFormWriter& form, double force, double moment, bool input = false) {
    force = unsigned_zero(force);
    moment = unsigned_zero(moment);
    form.row({3, kJoinedAlign, 1, 1, 1},
             {to_cp932("合　　　計"), std::string(kJoinedCell),
              (input ? input_figure(force, 10, 3) : format("%10.3lf", force)) + " ", "",
              format("%10.3lf ", moment)},
             {"1111", std::string(kJoinedCell), "1111", "1111", "1111"});
}

// Places a finished form in the print data: "$R" with its rows + 1, then "$0".
void place_form(const LoadReport& r, PrintDataWriter& pdt, const std::string& name,
                const TableFormWriter& form) {
    save_print_file(r, name, form.content());
    pdt.group(form.rows() + 1);
    pdt.form(name);
}

// The layer rows of one earth-pressure table and the strengths its file was made from.
struct EarthTable {
    const char* file_prefix;  // DAT_SD, DAT_ET, DAT_JD
    const char* shown_name;   // the name of the open-failure message
    const char* form_prefix;
    bool passive;
    bool vertical;
};

// The pieces of every layer of the table in order, by the rule LOADWORK integrated them with.
std::vector<PressurePiece> table_pieces(const LoadReport& r, const EarthTable& t) {
    std::vector<PressurePiece> pieces;
    const CaseWorkData& w = r.work;
    const int first = t.passive ? r.passive_first() : r.active_first();
    const int end = t.passive ? r.passive_end() : r.active_end();
    for (int i = first; i < end; ++i) {
        double top, bottom;
        Pair s;
        if (t.passive) {
            top = w.passive_work[i].top_level;
            bottom = w.passive_work[i + 1].top_level;
            s = w.passive_strength[i].strength;
        } else {
            if (t.vertical && w.active_work[i].friction_angle <= 0.0) continue;
            top = w.active_work[i].top_level;
            bottom = w.active_work[i + 1].top_level;
            s = t.vertical ? w.active_strength[i].strength_vertical
                           : w.active_strength[i].strength_horizontal;
        }
        const RowPressurePieces row = row_pressure_pieces(top, bottom, s[0], s[1]);
        pieces.insert(pieces.end(), row.pieces.begin(), row.pieces.end());
    }
    return pieces;
}

void write_earth_table(const LoadReport& r, PrintDataWriter& pdt, const EarthTable& t) {
    const ForceRowFile f = read_force_file(r, t.file_prefix, t.shown_name);
    if (t.vertical && f.row_count == 0) return;
    const std::vector<PressurePiece> pieces = table_pieces(r, t);
    const std::string file = case_file_name(t.file_prefix, r.tide, r.load_case);
    bool matches = static_cast<int>(pieces.size()) == f.row_count;
    for (std::size_t k = 0; matches && k < pieces.size(); ++k)
        matches = pieces[k].shape == f.rows[k].shape;
    if (!matches) {
        r.ctx.stop(
            format("(ERROR)-土圧計算結果ファイル(%s)が正しくありません.\n\n"
                   "土圧の分割 (%d 個) が土層の土圧強度から求まる分割 (%zu 個) と合いません。",
                   file.c_str(), f.row_count, pieces.size()));
    }

    const std::string name = format("%s%1d%1d.PFM", t.form_prefix, r.tide, r.load_case);
    TableFormWriter form(name, kWideColumns);
    if (t.vertical) {
        title_row(form, 5, "《主働土圧／鉛直成分》", "0100");
        head_row(form, {"番号", "算      式", "鉛直力", "作用長さ", "モーメント"}, "1011");
    } else {
        title_row(form, 5, t.passive ? "受働土圧合力" : "主働土圧合力", "0000");
        title_row(form, 5, "", "0000");
        title_row(form, 5, t.passive ? "《受働土圧》" : "《主働土圧／水平成分》", "0100");
        head_row(form, {"番号", "算      式", "水平力", "作用高", "モーメント"}, "1011");
    }
    head_row(form, {"", "", "(kN/m)", "(m)", "(kN･m/m)"}, "1110");
    for (int k = 0; k < f.row_count; ++k) {
        const ForceRow& row = f.rows[k];
        // The thickness lies between two entered levels: it prints with the digits the force
        // takes (0.6885, a sliver's 0.0002), the pressure as LOADWORK rounded it.
        const std::string height = input_figure(pieces[k].height, 6, 3);
        // The times sign of the formula lines, as the adhesion table writes it.
        const std::string formula =
            (row.shape == 1 ? format(to_cp932("%8.3lf×").c_str(), row.width)
                            : format(to_cp932("1/2×%8.3lf×").c_str(), row.width)) +
            height + " ";
        item_row(form, {1, 1, 1, 1, 1},
                 {format("%2d ", k + 1), formula, format("%10.3lf ", row.force),
                  // The vertical part acts at the body's width, as entered.
                  (t.vertical ? input_figure(row.lever_arm, 7, 3) + " "
                              : format("%7.3lf ", row.lever_arm)),
                  format("%10.3lf ", row.moment)});
    }
    wide_total_row(form, f.resultant, f.moment);
    place_form(r, pdt, name, form);
}

// The wave-pressure, uplift or dynamic water table: rows of force, height and moment.
struct WaterRow {
    double force, arm, moment;
};

void write_water_table(const LoadReport& r, PrintDataWriter& pdt, const std::string& name,
                       const char* total_title, const char* title, const char* force_head,
                       const char* arm_head, const std::vector<WaterRow>& rows,
                       const char* total_label, double total_f, double total_m) {
    TableFormWriter form(name, kNarrowColumns);
    title_row(form, 4, total_title, "0000");
    title_row(form, 4, "", "0000");
    title_row(form, 4, title, "0100");
    head_row(form, {"番号", force_head, arm_head, "モーメント"}, "1011");
    head_row(form, {"", "(kN/m)", "(m)", "(kN･m/m)"}, "1110");
    for (std::size_t j = 0; j < rows.size(); ++j) {
        item_row(form, {1, 1, 1, 1},
                 {format("%zu ", j + 1), format("%10.3lf ", rows[j].force),
                  format("%7.3lf ", rows[j].arm), format("%10.3lf ", rows[j].moment)});
    }
    form.row({3, 1, 1, 1},
             {to_cp932(total_label), format("%10.3lf ", total_f), "", format("%10.3lf ", total_m)},
             {"1111", "1111", "1111", "1111"});
    place_form(r, pdt, name, form);
}

// Rows of the leading non-zero forces among n, each with its height above the toe.
std::vector<WaterRow> leading_rows(const WaveForceRecord& v, int force_at, int height_at, int n,
                                   double toe) {
    std::vector<WaterRow> rows;
    for (int j = 0; j < n && v[force_at + j] != 0.0; ++j) {
        const double f = round3(v[force_at + j]);
        const double a = round3(v[height_at + j] - toe);
        rows.push_back({f, a, round3(f * a)});
    }
    return rows;
}

void write_water_tables(const LoadReport& r, PrintDataWriter& pdt) {
    const ConditionInput& cond = r.cond();
    const int c = r.load_case;
    const WaveForceRecord& v = cond.WaveForces[r.tide][c];
    const double toe = cond.BodyBottomLevels[c];
    if (!r.seismic) {
        const std::vector<WaterRow> wave = leading_rows(v, 0, 11, 8, toe);
        double sf = 0, sm = 0;
        for (const WaterRow& w : wave) {
            sf += w.force;
            sm += w.moment;
        }
        write_water_table(r, pdt, format("HAATU_%1d%1d.PFM", r.tide, c), "波圧合力", "《波圧》",
                          "水平力", "作用高", wave, "合計", sf, sm);
        const double f = round3(v[8]);
        const double a =
            c == 0 ? round3(cond.BodyTopLevels[c] - v[19]) : round3(v[19] - cond.BodyTopLevels[c]);
        const WaterRow uplift{f, a, round3(f * a)};
        write_water_table(r, pdt, format("YOUAT_%1d%1d.PFM", r.tide, c), "揚圧合力", "《揚圧》",
                          "鉛直力", "作用長さ", {uplift}, "合計", uplift.force, uplift.moment);
        return;
    }
    const std::vector<WaterRow> dynamic = leading_rows(v, 9, 20, 2, toe);
    // The harbour-side dynamic pressure acts against the sea-side one.
    double tf = 0, tm = 0;
    for (std::size_t j = 0; j < dynamic.size(); ++j) {
        tf += j == 0 ? dynamic[j].force : -dynamic[j].force;
        tm += j == 0 ? dynamic[j].moment : -dynamic[j].moment;
    }
    write_water_table(r, pdt, format("DOUSI_%1d%1d.PFM", r.tide, c), "動水圧合力", "《動水圧》",
                      "水平力", "作用高", dynamic, "合計", tf, tm);
}

void write_other_forces(const LoadReport& r, PrintDataWriter& pdt) {
    const ConditionInput& cond = r.cond();
    const int group = r.seismic ? 1 : 0;
    const int n = r.seismic ? cond.PageOption2 : cond.PageOption1;
    if (n <= 0) return;
    const int c = r.load_case;
    const bool opposite = c == 1 || c == 3;
    const auto& forces = cond.ExternalForces[group];
    const auto& rows = r.work.other_forces;

    // The named rows of one component: force, arm and moment per force, then their sums.
    auto named_rows = [&](TableFormWriter& form, bool horizontal) {
        double sf = 0, sm = 0;
        for (int j = 0; j < n; ++j) {
            const double h = opposite ? -forces[j].HorizontalForce : forces[j].HorizontalForce;
            const double f = horizontal ? h : forces[j].VerticalForce;
            const double arm = horizontal ? rows[j].vertical_arm : rows[j].horizontal_arm;
            const double m = horizontal ? rows[j].horizontal_moment : rows[j].vertical_moment;
            item_row(form, {1, 2, 1, 1, 1},
                     {format("%d ", j + 1), format(" %-22s", forces[j].Name.c_str()),
                      input_figure(unsigned_zero(f), 10, 3) + " ",
                      format("%7.3lf ", unsigned_zero(arm)), format("%10.3lf ", unsigned_zero(m))});
            sf += f;
            sm += m;
        }
        wide_total_row(form, sf, sm, true);
    };

    const std::string h_name = format("SONOTA%d%d.PFM", r.seismic ? 3 : 1, c + 1);
    TableFormWriter h(h_name, kWideColumns);
    title_row(h, 5, "その他の外力合力", "0000");
    title_row(h, 5, "", "0000");
    title_row(h, 5, "《その他の外力／水平成分》", "0100");
    head_row(h, {"番号", "名      称", "水平力", "作用高", "モーメント"}, "1011");
    head_row(h, {"", "", "(kN/m)", "(m)", "(kN･m/m)"}, "1110");
    named_rows(h, true);
    place_form(r, pdt, h_name, h);

    const std::string v_name = format("SONOTA%d%d.PFM", r.seismic ? 4 : 2, c + 1);
    TableFormWriter v(v_name, kWideColumns);
    title_row(v, 5, "《その他の外力／鉛直成分》", "0100");
    head_row(v, {"番号", "名      称", "鉛直力", "作用長さ", "モーメント"}, "1011");
    head_row(v, {"", "", "(kN/m)", "(m)", "(kN･m/m)"}, "1110");
    named_rows(v, false);
    place_form(r, pdt, v_name, v);
}

}  // namespace

void write_force_tables(const LoadReport& r, PrintDataWriter& pdt) {
    write_earth_table(r, pdt, {"DAT_SD", "DAT_SYU?.DAT", "SD_SUI_", false, false});
    write_earth_table(r, pdt, {"DAT_ET", "DAT_ENT?.DAT", "SD_EN_", false, true});
    write_earth_table(r, pdt, {"DAT_JD", "DAT_JYU?.DAT", "JD_SUI_", true, false});
    write_water_tables(r, pdt);
    if (r.custom().BackfillVerticalForce == 0) {
        const bool sea_side = r.load_case == 0 || r.load_case == 2;
        pdt.form(sea_side ? "M_FTYA_A.PFM" : "M_FTYA_C.PFM");
        pdt.form(sea_side ? "M_FTYA_D.PFM" : "M_FTYA_B.PFM");
    }
    write_other_forces(r, pdt);
}

}  // namespace kostra
