#pragma once
// A page read as the engineer reads it with a calculator: its printed lines, and every formula
// line whose sides are figures alone worked out and compared side by side.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/page_layout.h"
#include "viewer/tests/viewer_fixture.h"

namespace kostra::viewer::testing {

// The text lines of laid-out pages as printed: the runs of one baseline joined in order, the
// gaps between them kept as blanks (sub- and superscripts inline).
inline std::vector<std::string> printed_lines(const std::vector<Page>& pages) {
    std::vector<std::string> out;
    for (const Page& p : pages) {
        std::map<double, std::map<double, const PageText*>> rows;
        const Recording r = record(p);
        for (const PageText& t : r.texts) rows[t.y][t.x] = &t;
        for (const auto& [y, row] : rows) {
            std::string line;
            double end = -1;
            for (const auto& [x, t] : row) {
                if (end >= 0) {
                    const long gap = std::lround((x - end) / t->cell);
                    line.append(static_cast<std::size_t>(std::max(0L, gap)), ' ');
                }
                const std::string s = joined(*t);
                line += s;
                end = x + cell_width(s) * t->cell;
            }
            out.push_back(line);
        }
    }
    return out;
}

inline bool has_line(const std::vector<std::string>& lines, const std::string& want) {
    for (const std::string& l : lines)
        if (l.find(want) != std::string::npos) return true;
    return false;
}

inline std::string listed(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Figures with + − × / and brackets, as a calculator takes them; nullopt for anything else.
class Arithmetic {
  public:
    static std::optional<double> of(std::string_view s) {
        Arithmetic a(s);
        const auto v = a.sum();
        a.blanks();
        if (!v || a.i_ != a.s_.size()) return std::nullopt;
        return v;
    }

  private:
    explicit Arithmetic(std::string_view s) : s_(s) {}
    void blanks() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    bool take(std::string_view t) {
        blanks();
        if (s_.substr(i_, t.size()) != t) return false;
        i_ += t.size();
        return true;
    }
    std::optional<double> sum() {
        auto v = product();
        while (v) {
            if (take("+")) {
                const auto r = product();
                if (!r) return std::nullopt;
                *v += *r;
            } else if (take("-") || take("−")) {
                const auto r = product();
                if (!r) return std::nullopt;
                *v -= *r;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> product() {
        auto v = factor();
        while (v) {
            if (take("×")) {
                const auto r = factor();
                if (!r) return std::nullopt;
                *v *= *r;
            } else if (take("/")) {
                const auto r = factor();
                if (!r || *r == 0) return std::nullopt;
                *v /= *r;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> factor() {
        if (take("(")) {
            const auto v = sum();
            if (!v || !take(")")) return std::nullopt;
            return v;
        }
        if (take("-") || take("−")) {
            const auto v = factor();
            return v ? std::optional<double>(-*v) : std::nullopt;
        }
        blanks();
        const std::size_t b = i_;
        while (i_ < s_.size() &&
               (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.'))
            ++i_;
        if (i_ == b) return std::nullopt;
        return std::stod(std::string(s_.substr(b, i_ - b)));
    }
    std::string_view s_;
    std::size_t i_ = 0;
};

// A formula chain: a line and the lines that go on from it ("= …" under it).
inline std::vector<std::string> formula_chains(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        const auto b = l.find_first_not_of(' ');
        if (b != std::string::npos && l[b] == '=' && !out.empty()) {
            out.back() += " " + l.substr(b);
        } else {
            out.push_back(l);
        }
    }
    return out;
}

// The figures of a side: the arithmetic it opens with, when what follows it is a unit, a
// relation or a verdict set off by a blank ("4356.000 kN", "116.343  ＞ 1.2"); nullopt for a
// side with symbols in its arithmetic. `last` tells that more than a unit follows the figures
// (a relation, a note, the next symbol): the equation ends with this side.
struct SideFigure {
    double value = 0;
    bool last = false;
};

inline std::optional<SideFigure> side_figure(const std::string& side) {
    static const std::vector<std::string> kAllowed = {"0", "1", "2", "3", "4", "5", "6",
                                                      "7", "8", "9", ".", "+", "-", "−",
                                                      "×", "/", "(", ")", " "};
    std::size_t i = 0;
    while (i < side.size()) {
        bool ok = false;
        for (const std::string& a : kAllowed) {
            if (side.compare(i, a.size(), a) == 0) {
                i += a.size();
                ok = true;
                break;
            }
        }
        if (!ok) break;
    }
    bool last = false;
    if (i < side.size()) {
        // Only a unit, a relation to the required value or a verdict may follow the figures.
        static const std::vector<std::string> kAfter = {"kN", "m",  "＞", "＜", "≧",
                                                        "≦",  "（", "Ｏ", "°"};
        std::string rest = side.substr(i);
        bool ok = i > 0 && side[i - 1] == ' ';
        ok = ok && std::any_of(kAfter.begin(), kAfter.end(),
                               [&](const std::string& a) { return rest.starts_with(a); });
        if (!ok) return std::nullopt;
        rest.erase(rest.find_last_not_of(' ') + 1);
        last = rest.find(' ') != std::string::npos || !(rest.starts_with("kN") || rest == "m");
    }
    std::string figures = side.substr(0, i);
    const auto end = figures.find_last_not_of(' ');
    if (end == std::string::npos) return std::nullopt;
    figures.resize(end + 1);
    if (!std::isdigit(static_cast<unsigned char>(figures.back())) && figures.back() != ')')
        return std::nullopt;
    const auto v = Arithmetic::of(figures);
    if (!v) return std::nullopt;
    return SideFigure{*v, last};
}

// The sides of a chain that are figures alone, up to the side that ends its equation.
inline std::vector<double> figure_sides(const std::string& chain) {
    std::vector<double> out;
    std::size_t start = 0;
    while (start <= chain.size()) {
        const auto eq = chain.find('=', start);
        const std::string side = chain.substr(start, eq == std::string::npos ? eq : eq - start);
        start = eq == std::string::npos ? chain.size() + 1 : eq + 1;
        const auto b = side.find_first_not_of(' ');
        if (b == std::string::npos) continue;
        if (const auto v = side_figure(side.substr(b))) {
            out.push_back(v->value);
            if (v->last) break;
        }
    }
    return out;
}

// The chains whose figure sides, taken in pairs, differ by more than the rounding of the
// printed figures allows; `checked` counts the pairs worked out.
inline std::vector<std::string> unfollowed_chains(const std::vector<std::string>& lines,
                                                  int& checked) {
    std::vector<std::string> faults;
    for (const std::string& chain : formula_chains(lines)) {
        const std::vector<double> v = figure_sides(chain);
        for (std::size_t k = 1; k < v.size(); ++k) {
            ++checked;
            if (std::fabs(v[k] - v[k - 1]) > 0.0015 + 2e-5 * std::fabs(v[k])) {
                faults.push_back(chain);
                break;
            }
        }
    }
    return faults;
}

}  // namespace kostra::viewer::testing
