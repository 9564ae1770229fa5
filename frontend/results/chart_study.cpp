/*
 * Turns the CAL_HEN.DAT record into the chart-method rows and writes their print pages and
 * drawings. load must run first: it resets loaded_, fills each studied row's tanθ and ratio texts
 * in fill_labels, reads the chart tables, then runs choose_phi on every row. choose_phi looks up N
 * and hands it to n_changed, which works out Q and F. write_print_data renders each studied pair
 * from this row state, and only after a successful load.
 */
#include "frontend/results/chart_study.h"

#include <cmath>

#include "common/cp932.h"
#include "common/file_problem.h"
#include "common/text_file.h"
#include "common/tolerances.h"
#include "common/verdict.h"
#include "frontend/data/bearing_factors.h"
#include "frontend/data/design_data.h"
#include "frontend/data/number_text.h"
#include "frontend/results/chart_drawing.h"
#include "frontend/results/study_input.h"

namespace kostra::results {
namespace {

// Both helpers work to a unit of 0.001 and differ only in the last argument of RoundToUnit.
// rounded serves the texts and Q; cut serves F.
double rounded(double v) {
    return design::RoundToUnit(v, 0.001, 0);
}
double cut(double v) {
    return design::RoundToUnit(v, 0.001, 1);
}

// A value right-aligned in a print field of the given width (a longer value is written whole).
std::string field(double v, std::string_view format, std::size_t width) {
    std::string s = design::format_number(v, format);
    // This only pads and never truncates: a five-character text such as "1.000" in width 6 gains
    // one leading space.
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

std::string write_message(const std::string& file) {
    return "印刷ﾃﾞｰﾀ(" + file + ")に書き込み出来ません。";
}

}  // namespace

// The array is a function-local static, so the reference stays valid. Its index is the chart index
// passed to LookupChart and ChartCurves.
const std::array<std::string, kChartCount>& phi_entries() {
    static const std::array<std::string, kChartCount> entries{"30", "35", "40", "45"};
    return entries;
}

std::string chart_drawing_file_name(int t, int c) {
    // Tide and case are zero-based digits, so tide 1 with case 2 gives "M_HSK12H.PZK".
    // print_data_text and write_print_data use the same name.
    return "M_HSK" + std::to_string(t) + std::to_string(c) + "H.PZK";
}

// design_ is held by reference, so the DesignData passed in must outlive this study.
ChartStudy::ChartStudy(const design::DesignData& d) : design_(d) {
    for (auto& tide : rows_) {
        for (ChartRow& r : tide) r.required_text = "1.000";
    }
}

bool ChartStudy::studied(int t, int c) const {
    // A nonzero skip flag drops the pair from the study. fill_labels gives it no texts, n_changed
    // stops after storing its text, and write_print_data skips it.
    return design_.CaseSkip[t][c] == 0;
}
bool ChartStudy::tide_studied(int t) const {
    return design_.TideSkip[t] == 0;
}

std::vector<StudyMessage> ChartStudy::load(const std::filesystem::path& work_dir) {
    std::vector<StudyMessage> messages;
    // This is cleared first, so a failed reload leaves write_print_data with nothing to write.
    loaded_ = false;
    std::string error;
    int fault = 0;
    const auto text = read_file(work_dir / "CAL_HEN.DAT", &fault, kWorkFileLimit);
    if (!text) {
        messages.push_back(
            {with_file_problem(std::string(kEccentricFileMessage), work_dir / "CAL_HEN.DAT", fault),
             false});
        return messages;
    }
    if (!parse_eccentric_load_text(*text, input_, error) || !fill_labels()) {
        messages.push_back({std::string(kEccentricFileMessage), false});
        return messages;
    }
    // A chart file problem is flagged critical but does not end the load; the rows still get φ 30.
    if (std::string m = ReadChartFiles(work_dir, charts_); !m.empty()) {
        messages.push_back({m, true});
    }
    // Index 0 is entry 30. Rows of pairs not studied pass through as well, and their n_changed
    // stops after storing the text.
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) choose_phi(t, c, 0);
    }
    loaded_ = true;
    return messages;
}

// The labels case by case, all tide levels of a case before the next case; a studied pair
// without V or B stops them.
bool ChartStudy::fill_labels() {
    // Base width and unit weight come from tide record 3 alone and serve every tide. When no pair
    // is studied, a zero width goes unchecked.
    BaseWidth = input_.tides[3].base_width;
    LayerUnitWeight = input_.tides[3].unit_weight;
    for (int c = 0; c < 4; ++c) {
        for (int t = 0; t < 4; ++t) {
            if (!studied(t, c)) continue;
            const EccentricLoadTide& tide = input_.tides[t];
            if (tide.vertical[c] == 0 || BaseWidth == 0) return false;
            // For example, H 30 over V 100 rounds to 0.3, and e 0.5 with B 4 gives 2 × 0.5 / 4 =
            // 0.25. The chart is later read at these rounded texts.
            rows_[t][c].tan_text =
                design::format_number(rounded(tide.horizontal[c] / tide.vertical[c]), "##0.000");
            rows_[t][c].ratio_text =
                design::format_number(rounded(tide.eccentricity[c] * 2 / BaseWidth), "##0.000");
            ChartRow& r = rows_[t][c];
            r.input_not_computed = not_computed(tide.horizontal[c]) ||
                                   not_computed(tide.vertical[c]) ||
                                   not_computed(tide.eccentricity[c]);
            // A V not downward has its tanθ (the page prints it), though no e.
            r.tan_not_computed = not_computed(tide.horizontal[c]) || not_computed(tide.vertical[c]);
            r.fault = study_fault(tide, c, BaseWidth);
        }
    }
    return true;
}

void ChartStudy::choose_phi(int t, int c, int index) {
    // An index outside the φ list leaves the row unchanged.
    if (index < 0 || index >= kChartCount) return;
    ChartRow& r = rows_[t][c];
    if (r.fault != StudyFault::kNone) {
        // No chart is read for a row not computed.
        r.phi_text.clear();
        r.PhiChoice = -1;
        n_changed(t, c, std::string());
        return;
    }
    r.phi_text = phi_entries()[index];
    // N returns as a two-decimal text, so n_changed sets ChartN to that text's figure, not to the
    // raw lookup.
    LookupChart(charts_, index, design::leading_number(r.ratio_text),
                design::leading_number(r.tan_text), r.ChartN);
    n_changed(t, c, design::format_number(r.ChartN, "##0.00"));
    r.PhiChoice = index;
}

void ChartStudy::n_changed(int t, int c, const std::string& text) {
    ChartRow& r = rows_[t][c];
    r.n_text = text;
    if (!studied(t, c)) return;
    if (r.fault != StudyFault::kNone) {
        r.n_text.clear();
        r.ChartN = r.CapacityQ = r.SafetyFactorF = 0;
        r.f_text = kNotComputedText;
        return;
    }
    const double n = design::leading_number(text);
    r.ChartN = n;
    // For γ 10, B 4, N 20 and V 200: Q is 10 × 4 × 20 / 2 = 400, V / B is 50, and F is 8.
    r.CapacityQ = rounded(LayerUnitWeight * BaseWidth * n / 2);
    const double v = input_.tides[t].vertical[c];
    if (v == 0 || BaseWidth == 0) {
        // Nothing to divide by after a failed load.
        r.SafetyFactorF = 0;
        r.f_text = "***";
        return;
    }
    r.SafetyFactorF = cut(r.CapacityQ / (v / BaseWidth));
    r.f_text = design::format_number(r.SafetyFactorF, "##0.000");
}

void ChartStudy::required_changed(int t, int c, const std::string& text) {
    // Only the text is kept; print_data_text parses the design factor from it when the page is
    // made.
    rows_[t][c].required_text = text;
}

std::string ChartStudy::not_computed_reason(int t, int c) const {
    return study_fault_reason(rows_[t][c].fault, input_.tides[t], c);
}

// The page of a pair not computed: the loads as the run gave them, the reason with its
// figures, and the verdict ＯＵＴ; no chart is read, so none is drawn.
std::string ChartStudy::not_computed_print_text(int t, int c) const {
    const ChartRow& r = rows_[t][c];
    PrintDataWriter out;
    write_study_head(out, input_, t, c);
    write_not_computed_study(out, design_, input_.tides[t], t, c, r.fault, BaseWidth, true,
                             design::leading_number(r.required_text));
    out.end();
    return out.content();
}

std::string ChartStudy::print_data_text(int t, int c) const {
    // A faulted row has no N read, so it takes the separate not-computed page instead of the chart
    // form.
    if (rows_[t][c].fault != StudyFault::kNone) return not_computed_print_text(t, c);
    const EccentricLoadTide& tide = input_.tides[t];
    const ChartRow& r = rows_[t][c];
    const double tan_theta = design::leading_number(r.tan_text);
    const double required = design::leading_number(r.required_text);
    PrintDataWriter out;
    write_study_head(out, input_, t, c);
    out.form_with_drawing(true, "QVX_HKG1.PFM", chart_drawing_file_name(t, c));
    out.field(0, field(tide.horizontal[c], "###0.000", 9));
    out.field(1, field(tide.vertical[c], "###0.000", 10));
    out.field(2, field(tan_theta, "#0.000", 6));
    out.field(3, field(printed_eccentricity(design_, tide, c), "#0.000", 6));
    out.field(4, field(BaseWidth, "#0.000", 6));
    out.field(5, field(tide.eccentric_ratio[c], "#0.000", 6));
    out.field(6, field(r.ChartN, "#0.00", 6));
    // Each text is formatted once, and the same text is both printed and passed to relation_mark,
    // so the mark judges the figures as they appear on the page.
    const std::string required_text = field(required, "#0.000", 5);
    out.field(7, required_text);
    out.field(8, field(r.CapacityQ, "#0.000", 8));
    const std::string factor_text = field(r.SafetyFactorF, "#0.000", 6);
    out.field(9, factor_text);
    // The φ of the chart read, and the bearing layer's own φ where it differs from it.
    const int k = r.PhiChoice < 0 ? 0 : r.PhiChoice;
    out.field(12, phi_entries()[k]);
    // Field 14 is filled only when the layer's φ differs from the chart φ by more than kHalfTenth,
    // for example 32 against chart 30.
    if (std::fabs(design_.BearingPhi - design::leading_number(phi_entries()[k])) > kHalfTenth) {
        out.field(14, input_figure(design_.BearingPhi, 4, 1));
    }
    out.field(13, field(LayerUnitWeight, "##0.000", 6));
    if (const double phv = vertical_wave_left_out(design_, t, c); phv != 0.0) {
        out.field(15, field(phv, "###0.000", 8));
    }
    // F is cut to k thousandths as k x 0.001, never below the figure k / 1000 typed: a factor
    // typed as the same figure passes.
    const bool passes = factor_passes(r.SafetyFactorF, required);
    out.field(10,
              to_cp932(relation_mark(factor_text, required_text, passes, Passing::kLeftAtLeast)));
    out.field(11, to_cp932(passes ? "ＯＫ" : "ＯＵＴ"));
    out.end();
    return out.content();
}

std::string ChartStudy::chart_text(int t, int c) const {
    const ChartRow& r = rows_[t][c];
    const int k = r.PhiChoice < 0 ? 0 : r.PhiChoice;
    // The drawing takes the ratio from the input record and tanθ from the row's rounded text. A
    // row with no φ selection draws chart 0.
    return WriteEccentricChart(chart_drawing_file_name(t, c), charts_.ChartCurves[k], k,
                               input_.tides[t].eccentric_ratio[c],
                               design::leading_number(r.tan_text));
}

std::vector<std::string> ChartStudy::write_print_data(const std::filesystem::path& work_dir) const {
    std::vector<std::string> messages;
    if (!loaded_) return messages;
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (!studied(t, c)) continue;
            const std::string pdt = study_print_file_name(t, c);
            const std::string pzk = chart_drawing_file_name(t, c);
            // The print data goes first; if it fails, the same pair's drawing is still tried.
            if (!save_report(work_dir / pdt, print_data_text(t, c))) {
                messages.push_back(write_message(pdt));
            }
            if (rows_[t][c].fault != StudyFault::kNone) continue;  // no chart read
            if (!save_report(work_dir / pzk, chart_text(t, c))) {
                messages.push_back(write_message(pzk));
            }
        }
    }
    return messages;
}

}  // namespace kostra::results
