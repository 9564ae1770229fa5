/*
 * Builds up to three CP932 lines of a sum of unit weight times thickness terms, then appends the
 * total to the line that holds the last term.
 */
#include "stability/common/overburden_text.h"

#include <algorithm>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/text_file.h"

namespace kostra {

std::array<std::string, 3> format_overburden_sum(const std::vector<OverburdenTerm>& terms,
                                                 double total, OverburdenLayout layout) {
    std::array<std::string, 3> lines;
    const bool three = layout == OverburdenLayout::kThreeLines;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        std::size_t line = three ? std::min<std::size_t>(i / 4, 2) : 0;
        // γ' is an input and h lies between two entered levels: as the sum takes them.
        lines[line] += (i == 0 ? "" : "+") + input_figure(terms[i].unit_weight, 6, 3) + "x" +
                       input_figure(terms[i].thickness, 6, 3);
    }
    std::size_t total_line = 0;
    if (three) total_line = terms.size() <= 4 ? 0 : terms.size() <= 8 ? 1 : 2;
    lines[total_line] += to_cp932(" ＝ ") + format("%8.3fkN/", total) + to_cp932("㎡");
    return lines;
}

}  // namespace kostra
