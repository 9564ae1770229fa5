#pragma once
// Small pieces the OUTWORK checks share.
#include <string>
#include <string_view>
#include <vector>

#include "stability/common/toe_moments.h"
#include "stability/outwork/outwork.h"
#include "workcommon/rounding.h"

namespace kostra::outwork_detail {

// "JY_" in the wave cases, "JS_" in the seismic cases, followed by the rest of the form name.
std::string wave_or_seismic_form(const OutworkRun& run, std::string_view rest);

// The vertical forces of a wave case in figures, as the sliding and ground-reaction pages write
// ΣV: W + P_V + P_AV + P_PV + P_SV ∓ P_u + P_hV, or W + P_SV ∓ P_u + P_hV without the backfill's
// vertical forces; every term with its own sign, the passive-side adhesion (stored negative) in
// brackets. weight: the page's W.
std::string vertical_force_terms(const OutworkRun& run, double weight);

// A check whose value cannot be computed: the notice (caption = the check's name, UTF-8).
void not_computed_notice(const OutworkRun& run, std::string_view check_name,
                         std::string_view reason);

// The page of a check that cannot be computed: the loads it had, in symbols and then in figures
// as its own page writes them, the reason with its figures, and OUT. Texts are UTF-8; figures
// are written with formula_term, so a negative one stands in brackets.
struct NotComputedLoad {
    std::string symbols;             // "ΣV = W + …", or a single "B = 20.000 m"
    std::vector<std::string> steps;  // at most two continuation lines, each "= …"
};
struct NotComputedPage {
    std::string title;                   // "滑動に対する検討（波圧時）"
    std::string measure;                 // "所要安全率  F$Ss$Z = 1.2"; empty: none
    std::vector<NotComputedLoad> loads;  // at most six
    std::string reason;
    std::string reason2;              // a second line of the reason; empty: none
    std::string result;               // "F = 計算不能    F$Ss$Z = 1.200"
    std::vector<std::string> legend;  // at most three lines
};

// Writes DB<t><c><suffix> with the fixed form JJ_<form>99.PFM: suffix "2KAT.PDT", title label
// "滑動      " and form "KAT", for example.
void write_not_computed_page(const OutworkRun& run, std::string_view suffix,
                             std::string_view title_label, std::string_view form,
                             const NotComputedPage& page);

// "（波圧時）" or "（地震時）" for the title of a page.
std::string case_kind(const OutworkRun& run);

// The vertical sum of a page: its symbols (the uplift with the operator of the pair's side) and
// its figures, each term with its own sign. weight: the page's W (ΣW or W1); wave: whether P_hV
// enters; first: the symbol of the weight ("W" or "W$S1$Z"); result: the symbol ("ΣV").
NotComputedLoad vertical_load(const OutworkRun& run, double weight, const char* weight_symbol,
                              bool wave, const char* result_symbol, double sum);

// ΣV on the base as the ground reaction takes it: the whole body's, or the long walls' ΣVl and
// the unimproved soil between the short walls W2 (wall type); P_hV included.
double base_vertical_force(const OutworkRun& run);

// A figure for a reason: "-846.498" with three decimals.
std::string figure(double v);

}  // namespace kostra::outwork_detail
