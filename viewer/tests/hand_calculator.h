#pragma once
// A page read as the engineer reads it with a calculator: its printed lines, and every formula
// line whose sides are figures alone worked out and compared side by side.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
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

// A figure as the pages print a stress or a force: three decimals.
inline std::string fixed3(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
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

// The length of side's beginning made only of the allowed pieces.
inline std::size_t allowed_prefix(const std::string& side,
                                  const std::vector<std::string>& allowed) {
    std::size_t i = 0;
    while (i < side.size()) {
        bool ok = false;
        for (const std::string& a : allowed) {
            if (side.compare(i, a.size(), a) == 0) {
                i += a.size();
                ok = true;
                break;
            }
        }
        if (!ok) break;
    }
    return i;
}

inline std::optional<SideFigure> side_figure(const std::string& side) {
    static const std::vector<std::string> kAllowed = {"0", "1", "2", "3", "4", "5", "6",
                                                      "7", "8", "9", ".", "+", "-", "−",
                                                      "×", "/", "(", ")", " "};
    std::size_t i = allowed_prefix(side, kAllowed);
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
// printed figures allows; `checked` counts the pairs worked out. `relative` allows for figures
// worked out and printed rounded on the way; 0 takes every figure as the one the line uses.
inline std::vector<std::string> unfollowed_chains(const std::vector<std::string>& lines,
                                                  int& checked, double relative = 2e-5) {
    std::vector<std::string> faults;
    for (const std::string& chain : formula_chains(lines)) {
        const std::vector<double> v = figure_sides(chain);
        for (std::size_t k = 1; k < v.size(); ++k) {
            ++checked;
            if (std::fabs(v[k] - v[k - 1]) > 0.0015 + relative * std::fabs(v[k])) {
                faults.push_back(chain);
                break;
            }
        }
    }
    return faults;
}

// The additive operators between the terms of a side, in order: "+", "−" ("-" counted as "−")
// and "∓". A sign is no operator: one at the start or right after "(" or another operator, as in
// "− (−300.000)" or "+(-3.400)". A full-width bracket opens a note, "（+ PhV・x）", whose
// operator counts. The argument of a function, "tan(60° − α)", is one term: its operators are
// not between terms.
inline std::vector<std::string> additive_operators(const std::string& side) {
    std::vector<std::string> out;
    bool operand = false;  // the last token ended an operand
    std::size_t i = 0;
    while (i < side.size()) {
        for (const char* fn : {"tan(", "sin(", "cos(", "√("}) {
            if (side.compare(i, std::string_view(fn).size(), fn) != 0) continue;
            int depth = 0;
            std::size_t j = i + std::string_view(fn).size() - 1;
            for (; j < side.size(); ++j) {
                depth += side[j] == '(' ? 1 : side[j] == ')' ? -1 : 0;
                if (depth == 0) break;
            }
            i = j;
            operand = true;
            break;
        }
        if (i >= side.size()) break;
        std::string op;
        std::size_t len = 1;
        if (side[i] == '+') {
            op = "+";
        } else if (side[i] == '-') {
            op = "−";
        } else if (side.compare(i, 3, "−") == 0) {
            op = "−";
            len = 3;
        } else if (side.compare(i, 3, "∓") == 0 || side.compare(i, 2, "±") == 0) {
            op = "∓";
            len = side.compare(i, 3, "∓") == 0 ? 3 : 2;
        }
        if (!op.empty()) {
            if (operand) out.push_back(op);
            operand = false;
            i += len;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(side[i]);
        if (c == ' ') {
            ++i;
            continue;
        }
        if (c == '(' || side.compare(i, 2, "×") == 0 || c == '/' || c == '<' || c == '>') {
            operand = false;
        } else if (side.compare(i, 3, "（") == 0) {
            operand = true;  // a note in full-width brackets goes on the sum
        } else {
            operand = true;
        }
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    }
    return out;
}

// The figures a side opens with, up to what is no figure, operator or bracket ("tan", "x" and
// the degree marks allowed, as the pages multiply by tan φ); empty when the side holds a symbol
// before its figures.
inline std::string figures_of(const std::string& side) {
    static const std::vector<std::string> kAllowed = {"0", "1", "2", "3",   "4", "5", "6", "7",
                                                      "8", "9", ".", "+",   "-", "−", "×", "/",
                                                      "(", ")", " ", "tan", "x", "°", "ﾟ", "|"};
    std::size_t i = allowed_prefix(side, kAllowed);
    std::string f = side.substr(0, i);
    const bool digit = f.find_first_of("0123456789") != std::string::npos;
    if (!digit) return {};
    // A side that goes on with a symbol ("3x", "2ΣV") is no side of figures.
    if (i < side.size() && i > 0 && side[i - 1] != ' ') {
        static const std::vector<std::string> kBreaks = {"　", "（", "）", "＞", "＜",
                                                         "≦",  "≧",  "、", "。"};
        const bool breaks = std::any_of(kBreaks.begin(), kBreaks.end(), [&](const std::string& t) {
            return side.compare(i, t.size(), t) == 0;
        });
        const unsigned char c = static_cast<unsigned char>(side[i]);
        if (!breaks && (std::isalpha(c) || c >= 0x80)) return {};
    }
    return f;
}

// The formula lines (chains) whose symbols and figures do not keep the same operators: each side
// written in symbols and then, after "=", in figures must have the same additive operators in
// the same order ("∓" standing for either; a Σ written out may add "+"). `compared` counts the
// pairs of sides compared, and `negatives` the negative figures met in brackets, "(−…)" or "(-…)".
inline std::vector<std::string> unmatched_operators(const std::vector<std::string>& lines,
                                                    int& compared, int& negatives) {
    std::vector<std::string> faults;
    for (const std::string& chain : formula_chains(lines)) {
        std::vector<std::string> sides;
        std::size_t start = 0;
        while (true) {
            const auto eq = chain.find('=', start);
            sides.push_back(chain.substr(start, eq == std::string::npos ? eq : eq - start));
            if (eq == std::string::npos) break;
            start = eq + 1;
        }
        for (std::size_t k = 1; k < sides.size(); ++k) {
            const std::string& sym = sides[k - 1];
            const std::string& fig = sides[k];
            const auto b = fig.find_first_not_of(' ');
            if (b == std::string::npos) continue;
            const std::string figures = figures_of(fig.substr(b));
            if (figures.empty()) continue;
            const auto sb = sym.find_first_not_of(' ');
            if (sb == std::string::npos || !figures_of(sym.substr(sb)).empty()) continue;
            auto a = additive_operators(sym);
            auto f = additive_operators(figures);
            // A sum Σ written out adds the "+" between its terms.
            if (sym.find("Σ") != std::string::npos) {
                std::erase(a, std::string("+"));
                std::erase(f, std::string("+"));
            }
            for (const char* neg : {"(−", "(-"}) {
                for (auto p = figures.find(neg); p != std::string::npos;
                     p = figures.find(neg, p + 1))
                    ++negatives;
            }
            ++compared;
            bool same = a.size() == f.size();
            for (std::size_t j = 0; same && j < a.size(); ++j) same = a[j] == f[j] || a[j] == "∓";
            if (!same) faults.push_back(sym + " =" + fig);
        }
    }
    return faults;
}

}  // namespace kostra::viewer::testing
