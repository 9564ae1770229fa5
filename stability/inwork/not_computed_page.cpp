#include "stability/inwork/not_computed_page.h"

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/text_file.h"
#include "stability/common/check_print.h"

namespace kostra {

std::string figure(double v, const char* unit) {
    const std::string u = unit;
    // An input entered with more decimals than three prints every one, as the calculation takes it.
    return input_figure(v + 0.0, 1, 3) + (u.empty() || u == "°" ? u : " " + u);
}

void print_uncomputed(CheckPrintData& out, const UncomputedCheck& u, bool new_page) {
    if (new_page)
        out.page("JJ_FUNO.PFM");
    else
        out.form("JJ_FUNO.PFM");
    out.text(0, to_cp932(u.heading));
    for (std::size_t k = 0; k < u.loads.size() && k < 8; ++k)
        out.text(10 + static_cast<int>(k), to_cp932(u.loads[k]));
    // The reason on three lines at most, as it is broken.
    std::size_t from = 0;
    for (int line = 0; line < 3 && from != std::string::npos; ++line) {
        const auto cut = u.reason.find('\n', from);
        out.text(20 + line, to_cp932(u.reason.substr(from, cut - from)));
        from = cut == std::string::npos ? cut : cut + 1;
    }
    out.text(30, to_cp932(u.value));
    out.text(31, to_cp932(u.limit));
    out.verdict(32, false);
}

}  // namespace kostra
