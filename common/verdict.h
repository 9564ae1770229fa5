#pragma once
// How a check's figure is judged against its measure, shared by the calculation programs and the
// front end's studies: each check decides once here and prints the decision it is handed.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace kostra {

// The rows of the required safety factors, each a normal and a seismic value.
enum SafetyFactorRow : int {
    kSlidingFactor = 0,
    kOverturningFactor = 1,
    kBearingFactor = 2,
    kPullOutFactor = 3,
};

// A safety factor passes when it reaches its required value, a stress or a pressure when it
// stays within its allowable value (equal values pass).
constexpr bool factor_passes(double factor, double required) {
    return factor >= required;
}
constexpr bool within_allowable(double value, double allowable) {
    return value <= allowable;
}

// Which way a relation passes: the figure printed left of the mark at least the one on its right
// (a safety factor against its required value, an allowable bearing capacity against the
// reaction) or at most it (a stress or a pressure against its allowable value).
enum class Passing { kLeftAtLeast, kLeftAtMost };

// The mark a page prints between two figures as printed (UTF-8), true of them: "＞" or "＜" where
// they differ; where they are equal to the last digit printed, the "≧" or "≦" that reads as the
// verdict. A check passes at equality, so a tie that passes takes the passing relation
// ("3.672 ≧ 3.672 Ｏ.Ｋ.", "219.663 ≦ 219.663 Ｏ.Ｋ."), and a tie that failed on digits the page
// does not print takes the failing one ("3.672 ≦ 3.672 ＯＵＴ"). `passes` is the check's verdict,
// or for a choice of the two figures whether the left one was chosen by `rule`.
constexpr const char* relation_mark(double left, double right, bool passes, Passing rule) {
    if (left > right) return "＞";
    if (left < right) return "＜";
    return passes == (rule == Passing::kLeftAtLeast) ? "≧" : "≦";
}

// The figure a check prints and decides by, of a value worked out from the figures its page
// prints, judged by `rule` against its measure as printed: `printed`, the value to the
// thousandth as every page rounds it, unless that ties the measure where the value fails
// (61.99917 against 61.999 at most), then the value to the fewest further decimals that decide
// as it does (61.9992). The value is taken to nine decimals, what its figures give without the
// arithmetic's last bits.
inline double deciding_figure(double value, double printed, double measure, Passing rule) {
    auto passing = [&](double v) {
        return rule == Passing::kLeftAtLeast ? factor_passes(v, measure)
                                             : within_allowable(v, measure);
    };
    auto to_places = [](double v, int places) {
        double scale = 1;
        for (int i = 0; i < places; ++i) scale *= 10;
        return std::round(v * scale) / scale;
    };
    const double exact = to_places(value, 9);
    const bool passes = passing(exact);
    if (passing(printed) == passes) return printed;
    for (int places = 4; places < 9; ++places) {
        const double figure = to_places(exact, places);
        if (passing(figure) == passes) return figure;
    }
    return exact;
}

// The decimals a table shows a value with beside its limit as shown (`limit_shown`): three,
// unless the value failed on digits the thousandth does not show (61.99917 against 61.999 at
// most, 1.1996 against 1.2 at least), then the fewest that tell it from the limit shown (61.9992,
// 1.1996), so that no tie shown reads as a failure.
inline int deciding_places(double value, double limit_shown, bool passes) {
    auto shown_alike = [&](int places) {
        double scale = 1;
        for (int i = 0; i < places; ++i) scale *= 10;
        const double limit = limit_shown * scale;
        // The limit shown has no more decimals than these, and the value rounds onto it.
        return std::fabs(limit - std::round(limit)) < 1e-6 &&
               std::round(value * scale) == std::round(limit);
    };
    int places = 3;
    while (!passes && places < 9 && shown_alike(places)) ++places;
    return places;
}

// The same of the figures as the page prints them ("  3.672", "219.663"), read to every digit
// printed; "" where either is no figure ("計算不能"): there is nothing to compare.
inline const char* relation_mark(std::string_view left, std::string_view right, bool passes,
                                 Passing rule) {
    auto figure = [](std::string_view text, double& v) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        return error == std::errc() && end == text.data() + text.size() && !text.empty();
    };
    double l = 0, r = 0;
    if (!figure(left, l) || !figure(right, r)) return "";
    return relation_mark(l, r, passes, rule);
}

}  // namespace kostra
