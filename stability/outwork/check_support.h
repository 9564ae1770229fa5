#pragma once
// Small pieces the OUTWORK checks share.
#include <string>
#include <string_view>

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

}  // namespace kostra::outwork_detail
