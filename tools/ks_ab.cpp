#include "tools/ks_ab.h"

#include <cmath>

#include "common/text_file.h"

namespace kostra::tools {
namespace {

constexpr double kStripFactor = 5.14;  // Prandtl's factor of a uniform clay, 2 + π

// Published fit of Davis & Booker's correction F of a rough base, times the practical factor's
// uniform part: G(κ) = F(κ) (5.14 + κ / 4).
double rough_base_curve(double kappa) {
    const double f = 2.56 + 0.457 * kappa - std::hypot(0.713 + 0.457 * kappa, 1.38);
    return f * (kStripFactor + kappa / 4);
}

long thousandths(double v) {
    return std::lround(v * 1000);
}

std::string milli_text(long v) {
    return format("%s%ld.%03ld", v < 0 ? "-" : "", std::labs(v) / 1000, std::labs(v) % 1000);
}

template <std::size_t N>
std::string step_line(const std::array<double, N>& steps) {
    std::string line;
    for (std::size_t n = 0; n < N; ++n) {
        line += (n ? "," : "") + milli_text(thousandths(steps[n]));
    }
    return line;
}

}  // namespace

double vertical_factor(double kappa) {
    if (kappa <= 4) return kStripFactor + 1.018 * kappa;
    const double at_four = kStripFactor + 1.018 * 4;  // 9.212
    return at_four * rough_base_curve(kappa) / rough_base_curve(4);
}

CoefficientPair coefficient_pair(int i, int j, int k) {
    // Eccentricity by Meyerhof's effective width B' = r B; the strength ratio of B' is r κ.
    const double r = 1 - kEccentricitySteps[i];
    const double n0 = vertical_factor(r * kBkCoSteps[k]);
    // Inclination by the undrained factor ic = 0.5 + 0.5 √(1 − H / (c0 B')) solved for
    // n = V / (c0 B'); beyond t = 2 / N0 the base slides, n = 1 / t.
    const double t = kTanThetaSteps[j];
    const double n = t <= 2 / n0 ? n0 * (1 - n0 * t / 4) : 1 / t;
    // Back to the full width; a is the share of the uniform strength, b that of its growth.
    const double nc = r * n;
    CoefficientPair p;
    const long total = thousandths(nc);
    p.a = thousandths(nc * kStripFactor / n0);
    p.b = total - p.a;
    return p;
}

std::string ks_ab_text() {
    TextWriter w;
    w.line(step_line(kEccentricitySteps));
    w.line(step_line(kTanThetaSteps));
    w.line(step_line(kBkCoSteps));
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 11; ++k) {
            std::string a, b;
            for (int j = 0; j < 6; ++j) {
                const CoefficientPair p = coefficient_pair(i, j, k);
                a += (j ? "," : "") + milli_text(p.a);
                b += "," + milli_text(p.b);
            }
            w.line(a + b);
        }
    }
    return w.content();
}

}  // namespace kostra::tools
