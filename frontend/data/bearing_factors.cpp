#include "frontend/data/bearing_factors.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "common/file_problem.h"
#include "common/text_file.h"
#include "common/tolerances.h"

namespace kostra::design {
namespace {

// A fixed-width field read as a decimal number: leading blanks skipped, the number ends at the
// first character that cannot belong to it; no number gives 0.
double field_number(std::string_view field) {
    std::string s(field);
    const char* p = s.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    // Plain decimal notation only (no hexadecimal, infinity or nan).
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    if (!((*q >= '0' && *q <= '9') || (*q == '.' && q[1] >= '0' && q[1] <= '9'))) return 0;
    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) return 0;
    double v = std::strtod(p, nullptr);
    return std::isfinite(v) ? v : 0;
}

}  // namespace

double RoundToUnit(double& v, double unit, int mode) {
    if (mode == 9) return v;
    if (unit == 0 || !std::isfinite(unit)) return 0;
    v = v / unit;
    double sign = 1;
    if (v < 0) {
        sign = -1;
        v = -v;
    }
    double r = 0;
    if (mode == 0) {
        r = std::floor(v + (0.5 + kRoundingSlack));
    } else if (mode == 1) {
        r = std::trunc(v + kRoundingSlack);
    }
    if (!std::isfinite(r)) return 0;
    return r * sign * unit;
}

std::optional<std::string> LookupBearingFactors(const std::filesystem::path& work_dir, double phi,
                                                double& nr, double& nq) {
    int error = 0;
    auto bytes = read_file(work_dir / "sj_keisu", &error, kWorkFileLimit);
    if (!bytes) {
        nr = 0;
        nq = 0;
        return with_file_problem("支持力係数ﾌｧｲﾙ(sj_keisu)が読み込み出来ません。",
                                 work_dir / "sj_keisu", error);
    }
    std::string_view rest(*bytes);
    std::size_t first_end = rest.find('\n');
    rest = first_end == std::string_view::npos ? std::string_view() : rest.substr(first_end + 1);

    const double key_wanted = std::trunc(phi);
    // Records of 18 characters (key 4, Nr 8, Nq 6); a line end falls inside the Nq field.
    constexpr std::size_t kRecord = 18;
    while (!rest.empty() && rest.find_first_not_of(" \t\r\n\x1a") != std::string_view::npos) {
        std::string_view rec = rest.substr(0, kRecord);
        rest.remove_prefix(rec.size());
        double key = field_number(rec.substr(0, 4));
        double rec_nr = rec.size() > 4 ? field_number(rec.substr(4, 8)) : 0;
        double rec_nq = rec.size() > 12 ? field_number(rec.substr(12)) : 0;
        if (key == key_wanted) {
            nr = rec_nr;
            nq = rec_nq;
            break;
        }
        nr = 0;
        nq = 0;
    }
    // Forty degrees and more are fixed by the program.
    if (key_wanted >= 40) {
        nr = 114;
        nq = 80;
    }
    return std::nullopt;
}

}  // namespace kostra::design
