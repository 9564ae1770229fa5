/*
 * Works out the bearing-factor study for a 4 x 4 grid of tide levels and load cases. load reads
 * the study input and the KS_AB coefficient tables, fills each studied row from the H, V and e of
 * its tide block, then opens each row on its conservative table steps. A step choice runs choose,
 * LookupCoefficientsAB and nc_changed in turn, so a, b, Nc and qa are recomputed together; a typed
 * Nc enters at nc_changed alone. All rows share the base width, cohesion gradient, base cohesion
 * and surcharges of the last tide block. Once load has succeeded, print_data_text and
 * write_print_data turn the rows into CP932 page-form data.
 */
#include "frontend/results/bearing_factor_study.h"

#include <algorithm>
#include <cmath>

#include "common/cp932.h"
#include "common/file_problem.h"
#include "common/load_cases.h"
#include "common/tolerances.h"
#include "common/verdict.h"
#include "frontend/data/bearing_factors.h"
#include "frontend/data/design_data.h"
#include "frontend/data/number_text.h"

namespace kostra::results {
namespace {

// RoundToUnit to 0.001 (or unit) on a temporary.
double rounded(double v, double unit = 0.001) {
    // The default unit of 0.001 matches the three decimals of the shown ratios, so a figure
    // computed here and its text agree.
    return design::RoundToUnit(v, unit, 0);
}

// qa holds the ground reaction t1 when t1 stays within it; a t1 not computed never passes.
bool qa_holds(double qa, double t1) {
    return !not_computed(t1) && within_allowable(t1, qa);
}

long thousandths(double v) {
    return std::lround(v * 1000);
}

// A value right-aligned in a print field of the given width (a longer value is written whole).
std::string field_text(double v, std::string_view format, std::size_t width) {
    std::string s = design::format_number(v, format);
    // A shorter text is padded on the left: a 6-character text in a width of 9 gets three spaces.
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

}  // namespace

// list is kTanThetaList, kEccentricityList or kBkCoList (0, 1, 2); entries stay text because the
// window fills its lists with them and finds a row's choice again by its text.
const std::vector<std::string>& step_entries(int list) {
    static const std::vector<std::string> entries[] = {
        {"0", "0.05", "0.10", "0.15", "0.20", "0.25", "0.25以上"},
        {"0", "0.2", "0.4", "0.6", "0.8"},
        {"0", "0.2", "0.5", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "8.0", "10.0"},
    };
    return entries[list];
}

std::array<int, 3> conservative_steps(double tan_theta, double ratio, double bk_co) {
    auto first_not_below = [](int list, double v, int beyond) {
        const auto& e = step_entries(list);
        for (int n = 0; n < static_cast<int>(e.size()); ++n) {
            // The "0.25以上" entry is skipped in the search, so it is reached only as the fallback
            // for a tanθ above every other step.
            if (n != kTanThetaBeyond || list != kTanThetaList) {
                // For tanθ 0.120 the first step not below 120 thousandths is 0.15, index 3; a tanθ
                // of 0.300 passes every step and takes kTanThetaBeyond.
                if (thousandths(design::leading_number(e[n])) >= thousandths(v)) return n;
            }
        }
        return beyond;
    };
    const auto& bk = step_entries(kBkCoList);
    int k = 0;
    // Bk/Co keeps the last step not above the value: 2.7 gives 2.0, index 4; a value below 0
    // leaves index 0.
    for (int n = 0; n < static_cast<int>(bk.size()); ++n) {
        if (thousandths(design::leading_number(bk[n])) <= thousandths(bk_co)) k = n;
    }
    return {first_not_below(kTanThetaList, tan_theta, kTanThetaBeyond),
            first_not_below(kEccentricityList, ratio, 4), k};
}

bool BearingFactorStudy::studied(int t, int c) const {
    // A zero in CaseSkip marks the pair as studied; any other value leaves the row unfilled.
    return design_.CaseSkip[t][c] == 0;
}

double BearingFactorStudy::reaction_t1(int t, int c) const {
    return input_.judgement.computed[t][c][kItemGroundReaction];
}

std::vector<std::string> BearingFactorStudy::load(const std::filesystem::path& work_dir) {
    std::vector<std::string> messages;
    loaded_ = false;
    // A failed read of the study input ends the load at once, with loaded_ false and no row
    // filled.
    const std::string failed = read_study_input(work_dir, input_);
    if (!failed.empty()) {
        messages.push_back(failed);
        return messages;
    }
    int fault = 0;
    std::string content_fault;
    // A coefficient-file failure only adds a message; the load goes on.
    if (!ReadCoefficientFile(work_dir, tables_, &fault, &content_fault)) {
        const std::string message(kCoefficientFileMessage);
        const std::filesystem::path path = work_dir / "KS_AB.CSV";
        // A nonzero fault code is worded by with_file_problem; a zero code means the file was read
        // but its content refused, so the content fault follows the path.
        messages.push_back(fault ? with_file_problem(message, path, fault)
                                 : message + "\n" + path.string() + ": " + content_fault);
    }
    // Every row is computed with these values of tides[3], whichever tide it belongs to.
    const EccentricLoadTide& last = input_.load.tides[3];
    BaseWidth = last.base_width;
    CohesionGradient = last.cohesion_gradient;
    BaseCohesion = last.base_cohesion;
    Surcharge = last.surcharge;

    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (!studied(t, c)) continue;
            // A pair studied now but not in the run holds zeros: nothing to divide by.
            if (input_.load.tides[t].vertical[c] == 0 || BaseWidth == 0 || BaseCohesion == 0) {
                messages.emplace_back(kEccentricFileMessage);
                // loaded_ stays false here, so write_print_data will write nothing.
                return messages;
            }
            fill_row(t, c);
        }
    }
    // This pass covers unfilled rows too: they get steps {0, 0, 0}, which set their step texts to
    // the first entries while LookupCoefficientsAB leaves them alone.
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            const StudyRow& r = rows_[t][c];
            // The ratio and Bk/Co are read back from their shown texts so the steps match the
            // figures on screen.
            const std::array<int, 3> steps =
                r.filled ? conservative_steps(r.TanTheta, design::leading_number(r.ratio_text),
                                              design::leading_number(r.bkco_text))
                         : std::array<int, 3>{};
            // All three choices are stored before any choose, because each lookup reads all three
            // indices; otherwise the first lookup would mix new and previous steps.
            for (int list = 0; list < 3; ++list) {
                rows_[t][c].choice[list] = steps[list];
            }
            for (int list = 0; list < 3; ++list) choose(t, c, list, steps[list]);
        }
    }
    loaded_ = true;
    return messages;
}

void BearingFactorStudy::fill_row(int t, int c) {
    const EccentricLoadTide& tide = input_.load.tides[t];
    StudyRow& r = rows_[t][c];
    // Example: H 30 over V 120 gives tanθ 0.250; e 0.5 with B 4.0 gives |ε| = 2e/B = 0.250; B 4.0,
    // k 2.0 and c0 20 give Bk/Co 0.400.
    r.TanTheta = rounded(tide.horizontal[c] / tide.vertical[c]);
    r.tan_text = design::format_number(r.TanTheta, "##0.000");
    r.ratio_text = design::format_number(rounded(2 * tide.eccentricity[c] / BaseWidth), "##0.000");
    r.bkco_text =
        design::format_number(rounded(BaseWidth * CohesionGradient / BaseCohesion), "##0.000");
    r.t1_text = not_computed(reaction_t1(t, c))
                    ? std::string(kNotComputedText)
                    : design::format_number(reaction_t1(t, c), "##0.000");
    r.input_not_computed = not_computed(tide.horizontal[c]) || not_computed(tide.vertical[c]) ||
                           not_computed(tide.eccentricity[c]);
    r.tan_not_computed = not_computed(tide.horizontal[c]) || not_computed(tide.vertical[c]);
    r.fault = study_fault(tide, c, BaseWidth);
    r.filled = true;
}

void BearingFactorStudy::choose(int t, int c, int list, int index) {
    const auto& entries = step_entries(list);
    // A negative index becomes the first entry; an index past the list's end is ignored and
    // nothing changes.
    if (index < 0) index = 0;
    if (index >= static_cast<int>(entries.size())) return;
    StudyRow& r = rows_[t][c];
    r.step_text[list] = entries[index];
    r.choice[list] = index;
    LookupCoefficientsAB(t, c);
}

std::string BearingFactorStudy::looked_up_nc(int t, int c) const {
    const StudyRow& r = rows_[t][c];
    // Both coefficient tables are indexed [|ε| step][tanθ step][Bk/Co step].
    const int i1 = r.choice[kTanThetaList];
    if (i1 == kTanThetaBeyond) {
        // Sliding on the base beyond the table; tanθ taken as at least the table's last step.
        const double ratio = input_.load.tides[t].eccentric_ratio[c];
        // Example: eccentric ratio 0.2 and tanθ 0.4 give (1 - 0.2) / 0.4 = 2.00; a tanθ of 0.2
        // divides by 0.25 instead.
        return design::format_number((1 - ratio) / std::max(r.TanTheta, 0.25), "##0.00");
    }
    const int i2 = r.choice[kEccentricityList];
    const int i3 = r.choice[kBkCoList];
    return design::format_number(
        tables_.CoefficientA[i2][i1][i3] + tables_.CoefficientB[i2][i1][i3], "##0.00");
}

void BearingFactorStudy::LookupCoefficientsAB(int t, int c) {
    StudyRow& r = rows_[t][c];
    // Unstudied and unfilled rows keep their texts, which lets load's second pass call this for
    // every pair.
    if (!studied(t, c) || !r.filled) return;
    if (r.fault != StudyFault::kNone) {
        // No table row and no rule hold such a resultant: nothing to look up.
        r.a_text = r.b_text = "***";
        // The empty text makes nc_changed clear Nc and show qa as not computed.
        nc_changed(t, c, std::string());
        return;
    }
    const int i1 = r.choice[kTanThetaList];
    const int i2 = r.choice[kEccentricityList];
    const int i3 = r.choice[kBkCoList];
    // Beyond the table there is no a or b to show, yet Nc still comes from the rule in
    // looked_up_nc.
    if (i1 == kTanThetaBeyond) {
        r.a_text = "***";
        r.b_text = "***";
    } else {
        r.a_text = design::format_number(tables_.CoefficientA[i2][i1][i3], "##0.00");
        r.b_text = design::format_number(tables_.CoefficientB[i2][i1][i3], "##0.00");
    }
    // Nc as the box shows it, with two decimals.
    r.nc_text = looked_up_nc(t, c);
    nc_changed(t, c, r.nc_text);
}

void BearingFactorStudy::nc_changed(int t, int c, const std::string& text) {
    StudyRow& r = rows_[t][c];
    // The text is stored before the checks, so even an unstudied row's box keeps what was typed.
    r.nc_text = text;
    if (!studied(t, c) || !r.filled) return;
    if (r.fault != StudyFault::kNone) {
        r.nc_text.clear();
        r.FactorNc = r.AllowableQa = 0;
        r.qa_text = kNotComputedText;
        r.qa_red = true;
        return;
    }
    // A typed value replaces the table's Nc until the next step choice.
    r.FactorNc = design::leading_number(text);
    r.AllowableQa = allowable_qa(t, c);
    const double t1 = reaction_t1(t, c);
    r.qa_red = !qa_holds(r.AllowableQa, t1);
    r.qa_text = design::format_number(r.AllowableQa, "###0.000");
}

double BearingFactorStudy::bearing_factor(int c) const {
    // A zero factor reads as 1.0 here without changing the design data.
    const double f = design_.SafetyFactor[kBearingFactor][seismic_case(c)];
    return f == 0 ? 1.0 : f;
}

void BearingFactorStudy::settle_zero_bearing_factor(int c) {
    double& f = design_.SafetyFactor[kBearingFactor][seismic_case(c)];
    if (f == 0) f = 1.0;
}

double BearingFactorStudy::allowable_qa(int t, int c) {
    // The zero factor is first written back as 1.0, so the design data holds the F that qa and the
    // print use.
    settle_zero_bearing_factor(c);
    const StudyRow& r = rows_[t][c];
    // Example: Nc 5.14, c0 20, F 2.5 and q 10 give 5.14 x 20 / 2.5 + 10 = 51.120.
    return rounded(r.FactorNc * BaseCohesion / bearing_factor(c) + Surcharge[c]);
}

std::string BearingFactorStudy::not_computed_reason(int t, int c) const {
    return study_fault_reason(rows_[t][c].fault, input_.load.tides[t], c);
}

std::string BearingFactorStudy::print_data_text(int t, int c) {
    const EccentricLoadTide& tide = input_.load.tides[t];
    const StudyRow& r = rows_[t][c];
    PrintDataWriter out;
    write_study_head(out, input_.load, t, c);
    if (r.fault != StudyFault::kNone) {
        write_not_computed_study(out, design_, tide, t, c, r.fault, BaseWidth, false, 0);
        out.end();
        return out.content();
    }
    out.page_form("QVX_HKG2.PFM");
    out.field(0, field_text(tide.horizontal[c], "###0.000", 9));
    out.field(1, field_text(tide.vertical[c], "###0.000", 10));
    out.field(2, field_text(r.TanTheta, "#0.000", 6));
    out.field(3, field_text(printed_eccentricity(design_, tide, c), "#0.000", 6));
    out.field(4, field_text(BaseWidth, "#0.000", 6));
    out.field(5, field_text(tide.eccentric_ratio[c], "#0.000", 6));
    out.field(6, field_text(BaseWidth, "#0.000", 6));
    out.field(7, input_figure(CohesionGradient, 5, 2));
    out.field(8, input_figure(BaseCohesion, 6, 2));
    // Bk/Co prints rounded to 0.01 with two decimals, while the window shows three.
    out.field(9,
              field_text(rounded(BaseWidth * CohesionGradient / BaseCohesion, 0.01), "##0.00", 6));
    out.field(10, field_text(r.FactorNc, "##0.00", 6));
    out.field(11, field_text(bearing_factor(c), "#0.000", 6));
    out.field(12, field_text(Surcharge[c], "###0.000", 8));
    const std::string qa_text = field_text(r.AllowableQa, "###0.000", 9);
    out.field(13, qa_text);
    // A ground reaction the run could not compute is no figure to compare with.
    const bool t1_computed = !not_computed(tide.reaction[c]);
    const std::string t1_text =
        t1_computed ? field_text(tide.reaction[c], "###0.000", 9) : to_cp932(kNotComputedText);
    out.field(15, t1_text);
    if (const double phv = vertical_wave_left_out(design_, t, c); phv != 0.0) {
        out.field(24, field_text(phv, "###0.000", 8));
    }
    // How Nc was found: the steps chosen, then a and b of the table row, the tanθ of the rule
    // beyond the table, or, for an Nc typed in the box, the value the steps would give.
    out.field(17, to_cp932(r.step_text[kTanThetaList]));
    out.field(18, to_cp932(r.step_text[kEccentricityList]));
    out.field(19, to_cp932(r.step_text[kBkCoList]));
    const std::string table_nc = looked_up_nc(t, c);
    // An Nc more than half a thousandth from the table's was typed: field 22 then prints the table
    // value, for example 5.30 beside a typed 5.00.
    if (std::fabs(design::leading_number(table_nc) - r.FactorNc) > kHalfThousandth) {
        out.field(22, field_text(design::leading_number(table_nc), "##0.00", 6));
    } else if (r.choice[kTanThetaList] == kTanThetaBeyond) {
        // Beyond the table the print gives the tanθ the rule divided by, at least 0.25.
        out.field(23, field_text(std::max(r.TanTheta, 0.25), "#0.000", 6));
    } else {
        out.field(20, field_text(design::leading_number(r.a_text), "##0.00", 6));
        out.field(21, field_text(design::leading_number(r.b_text), "##0.00", 6));
    }
    // A t1 not computed fails, so such a pair prints ＯＵＴ.
    const bool passes = qa_holds(r.AllowableQa, tide.reaction[c]);
    // qa against t1 as printed: "＞" or "＜", a tie "≧" when it passes.
    if (t1_computed)
        out.field(14, to_cp932(relation_mark(qa_text, t1_text, passes, Passing::kLeftAtLeast)));
    out.field(16, to_cp932(passes ? "Ｏ.Ｋ." : "ＯＵＴ"));
    out.end();
    return out.content();
}

std::vector<std::string> BearingFactorStudy::write_print_data(
    const std::filesystem::path& work_dir) {
    std::vector<std::string> messages;
    if (!loaded_) return messages;
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (!studied(t, c)) continue;
            // A failed file adds its message and the loop goes on with the other pairs.
            if (!save_report(work_dir / study_print_file_name(t, c), print_data_text(t, c))) {
                messages.push_back(print_write_message(t, c));
            }
        }
    }
    return messages;
}

}  // namespace kostra::results
