/*
 * Reads the fixed report form definitions and formats field values for them. FormLibrary lists a
 * folder's *.form files in sorted order and reads each one under a size cap. Each file's bytes are
 * checked by definition_text_fault and then parsed by parse_form_definition. Head lines (before
 * "---") set the names, fields, parts, cases, columns, frame and verdict; body lines become text
 * lines, table rows and rules, each under an optional @if condition. Readable definitions are
 * keyed by every name through form_key, and each problem is kept in errors_ rather than ending the
 * load. The manifest is then checked, and definitions whose rows disagree with their column count
 * are dropped.
 */
#include "viewer/form_library.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "common/cp932.h"
#include "common/file_problem.h"
#include "common/text_file.h"

namespace kostra::viewer {

namespace {

// Size cap handed to read_file for definitions, the manifest and fixed drawings alike.
constexpr std::size_t kMaxDefinitionBytes = 1 << 20;

// Strips blanks, tabs and CRs from both ends, so "  ab\r" gives "ab"; a view holding only those
// characters gives an empty view.
std::string_view trim_view(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits on spaces and tabs only; a run of blanks yields no empty words, and a CR stays inside a
// word, which is why callers trim first.
std::vector<std::string_view> words_of(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t b = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// Accepts one to four ASCII digits and nothing else, so the result lies in 0..9999 and cannot
// overflow; "", "-1", "12a" and "12345" give nullopt.
std::optional<int> small_int(std::string_view s) {
    if (s.empty() || s.size() > 4) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// "{NN}", "{NN:w}" or "{NN:w<}" at the start of s, or a citation "{=NN…}"; the length taken, 0
// when it is none.
std::size_t slot_at(std::string_view s, FormPiece& slot) {
    // At least the four bytes of "{NN}" are needed. The first '}' anywhere in s closes the slot,
    // so "{ab} {12}" is rejected here and the caller moves on by one byte. Worked case: "{07:12<}"
    // gives field 7, width 12, left aligned, and returns 8.
    if (s.size() < 4 || s[0] != '{') return 0;
    const auto close = s.find('}');
    if (close == std::string_view::npos) return 0;
    std::string_view inner = s.substr(1, close - 1);
    const bool cited = !inner.empty() && inner[0] == '=';
    if (cited) inner.remove_prefix(1);
    std::string_view width;
    if (const auto colon = inner.find(':'); colon != std::string_view::npos) {
        width = inner.substr(colon + 1);
        inner = inner.substr(0, colon);
    }
    // The field number must be exactly two digits: "{7}" and "{007}" stay literal text.
    if (inner.size() != 2) return 0;
    const auto n = small_int(inner);
    if (!n) return 0;
    // Cleared so that nothing from an earlier candidate survives in the caller's piece.
    slot = FormPiece{};
    slot.field = *n;
    slot.cited = cited;
    if (width == "±" || width == "∓") {
        slot.sign = width == "±" ? SlotSign::Own : SlotSign::Opposite;
    } else if (width == "f") {
        slot.sign = SlotSign::Formula;
    } else if (!width.empty()) {
        slot.align = SlotAlign::Right;
        if (width.back() == '<') {
            slot.align = SlotAlign::Left;
            width.remove_suffix(1);
        }
        const auto w = small_int(width);
        // A width outside 1..200 makes the whole brace group literal text rather than an error.
        if (!w || *w < 1 || *w > 200) return 0;
        slot.width = *w;
    }
    return close + 1;
}

// Bytes that do not start a slot are gathered into one literal piece, so text around slots becomes
// at most one literal between two slots; an empty input gives an empty FormText.
FormText parse_text(std::string_view s) {
    FormText out;
    std::string literal;
    std::size_t i = 0;
    while (i < s.size()) {
        FormPiece slot;
        if (const std::size_t n = slot_at(s.substr(i), slot); n > 0) {
            if (!literal.empty()) out.push_back(FormPiece{std::move(literal)});
            // The moved-from string is cleared before it is reused for the next literal.
            literal.clear();
            out.push_back(slot);
            i += n;
        } else {
            literal += s[i++];
        }
    }
    if (!literal.empty()) out.push_back(FormPiece{std::move(literal)});
    return out;
}

// The caller has checked that s starts with '|'. The trailing '|' is dropped so that "|a|b|" gives
// two cells, not three; a lone "|" still gives one empty cell.
FormLine parse_row(std::string_view s) {
    FormLine line;
    line.kind = FormLineKind::Row;
    s.remove_prefix(1);
    s = trim_view(s);
    if (!s.empty() && s.back() == '|') s.remove_suffix(1);
    std::size_t start = 0;
    while (true) {
        const auto bar = s.find('|', start);
        std::string_view cell = trim_view(
            s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        FormCell c;
        // Tested before the alignment marks so that "<<" is not read as a left-aligned "<".
        if (cell == "<<") {
            c.joined = true;
        } else {
            if (!cell.empty() && (cell[0] == '>' || cell[0] == '^' || cell[0] == '<')) {
                c.align = cell[0] == '>'   ? CellAlign::Right
                          : cell[0] == '^' ? CellAlign::Centre
                                           : CellAlign::Left;
                cell.remove_prefix(1);
                cell = trim_view(cell);
            }
            c.text = parse_text(cell);
        }
        line.cells.push_back(std::move(c));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return line;
}

// The texts of a body line: its own or its cells'.
std::vector<const FormText*> cited_texts(const FormLine& l) {
    // A text line's cells are empty and a row's text is empty, so walking every pointer covers the
    // line's pieces whatever its kind. The pointers point into l and live only as long as it does.
    std::vector<const FormText*> out{&l.text};
    for (const FormCell& c : l.cells) out.push_back(&c.text);
    return out;
}

PrintReadError fault(std::string_view file, int line, std::string reason) {
    return PrintReadError{std::string(file), line, std::move(reason)};
}

// Length of the UTF-8 character at s[i] (a shortest form, no surrogate), 0 when there is none.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80) return 1;
    const std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    }
    const unsigned char d = at(i + 1);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
        (c == 0xF4 && d > 0x8F)) {
        return 0;
    }
    return n;
}

}  // namespace

std::optional<PrintReadError> definition_text_fault(std::string_view file, std::string_view bytes) {
    // Lines ended by CR alone (a file's last CR may be its cut line end).
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        // The loop stops one byte short, so a final lone CR is reported by the missing-line-end
        // check instead.
        if (bytes[i] == '\r' && bytes[i + 1] != '\n') {
            const auto line = std::count(bytes.begin(), bytes.begin() + i, '\n') + 1;
            return fault(file, static_cast<int>(line), "行末が CR だけです");
        }
    }
    // Every line ends with its line end: a last line without one was cut, whatever it holds.
    if (!bytes.empty() && bytes.back() != '\n') {
        const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
        return fault(file, static_cast<int>(lines),
                     "最後の行に行末がありません (ファイルが途中で切れています)");
    }
    int line = 1;
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        // Every CR left at this point is followed by its LF, because the first pass rejected the
        // others.
        if (c == '\r') {  // before its LF
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            return fault(file, line, "制御文字があります");
        }
        const std::size_t n = utf8_length(bytes, i);
        if (n == 0) return fault(file, line, "UTF-8 の文字ではありません");
        i += n;
    }
    return std::nullopt;
}

// Traced on "4106.400+0.000-420.000)xtan34.00ﾟ": '+' and '-' after a figure become " + " and " −
// ", and 'x' after ')' with "tan" next becomes " × tan". The three-byte ﾟ becomes °, giving
// "4106.400 + 0.000 − 420.000) × tan34.00°".
std::string formula_style(const std::string& value) {
    auto figure_end = [](char c) { return (c >= '0' && c <= '9') || c == ')' || c == '.'; };
    auto next_solid = [&value](std::size_t i) {
        while (i < value.size() && value[i] == ' ') ++i;
        return i < value.size() ? value[i] : '\0';
    };
    std::string out;
    char last = '\0';  // the last character other than a blank
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const char next = next_solid(i + 1);
        // A binary operator: blanks already written before it are removed and blanks after it
        // skipped, so "1.0 -  2.0" becomes "1.0 − 2.0".
        if ((c == '+' || c == '-') && figure_end(last)) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            out += c == '+' ? " + " : " − ";
            while (i + 1 < value.size() && value[i + 1] == ' ') ++i;
        } else if (c == '-' && (last == '(' || (last != '=' && i > 0 && value[i - 1] == ' ' &&
                                                i + 1 < value.size() && value[i + 1] == ' '))) {
            // A sign after a bracket, an operator between symbols ("M$Sr$Z - M$So$Z").
            out += "−";
        } else if (c == 'x' && figure_end(last) &&
                   ((next >= '0' && next <= '9') || next == 't' || next == '\0')) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            // An x at the very end gets no trailing blank.
            out += next == '\0' ? " ×" : " × ";
            while (i + 1 < value.size() && value[i + 1] == ' ') ++i;
            if (value.compare(i + 1, 3, "tan") == 0) {
                out += "tan";
                i += 3;
            }
        } else if (value.compare(i, 3, "ﾟ") == 0) {
            out += "°";
            i += 2;
        } else {
            out += c;
        }
        // Blanks leave last unchanged, so an operator after "3 " still sees the figure. After a
        // replacement, last is the final byte appended, not the input character.
        if (c != ' ') last = out.back();
    }
    return out;
}

namespace {

// Whether a "-" after this text is a sign: after a blank, an opening bracket, a comma, a relation
// or a full-width separator; after a letter, a figure or a word ("式-1") it is a hyphen.
bool sign_may_follow(std::string_view before) {
    // Empty text means the '-' opens the text, so it is a sign. A non-ASCII character that is not
    // one of the listed marks counts as a word, so the '-' stays a hyphen.
    if (before.empty()) return true;
    const unsigned char last = static_cast<unsigned char>(before.back());
    if (last < 0x80)
        return std::string_view(" \t([{,=<>:;/*+").find(char(last)) != std::string_view::npos;
    for (const char* mark : {"（", "　", "：", "〜", "、", "＝", "［", "≦", "≧", "＜", "＞", "×"}) {
        if (before.ends_with(mark)) return true;
    }
    return false;
}

}  // namespace

// A '-' becomes "−" only when a digit or ".digit" follows and sign_may_follow accepts the original
// text before it. For example, "(18.000, -7.500)" converts because a blank precedes the sign,
// while "1-2" stays. The test looks at the input, never at what was already written.
std::string minus_signs(std::string_view text, bool keep_cells) {
    auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool figure_after =
            digit(i + 1) || (i + 1 < text.size() && text[i + 1] == '.' && digit(i + 2));
        if (c != '-' || !figure_after || !sign_may_follow(text.substr(0, i))) {
            out += c;
            continue;
        }
        // With keep_cells, one blank just before the sign is dropped, as the header's column rule
        // asks.
        if (keep_cells && !out.empty() && out.back() == ' ') out.pop_back();
        out += "−";
    }
    return out;
}

// Traced: "-   288.000" with Own gives "(−288.000)", and "+  12.000" with Opposite also gives
// "(−12.000)". "5.000-" gives "5.000 −", and "-0.000" gives "0.000".
std::string signed_term(const std::string& value, SlotSign sign) {
    if (sign == SlotSign::AsIs) return value;
    if (sign == SlotSign::Formula) return formula_style(value);
    std::string_view v = trim_view(value);
    bool negative = false;
    if (!v.empty() && (v[0] == '-' || v[0] == '+')) {
        negative = v[0] == '-';
        v = trim_view(v.substr(1));
    }
    // An operator written after the figure (the sign of the next term) stays after it.
    std::string after;
    if (!v.empty() && (v.back() == '-' || v.back() == '+')) {
        after = v.back() == '-' ? " −" : " +";
        v = trim_view(v.substr(0, v.size() - 1));
    }
    bool digit = false, nonzero = false;
    for (char c : v) {
        if (c >= '0' && c <= '9') {
            digit = true;
            nonzero |= c != '0';
        } else if (c != '.') {
            // Any character other than a digit or '.' returns the untouched original, leading
            // blanks included.
            return value;
        }
    }
    // A value with no digit, such as "" or "-", is left as it is.
    if (!digit) return value;
    // A zero has no sign: "-0.000" is 0.000 whichever way it is written.
    if (sign == SlotSign::Opposite) negative = !negative;
    // The zero test runs after the flip, so a zero never gains brackets whichever sign it is
    // given.
    if (!nonzero) negative = false;
    return (negative ? "(−" + std::string(v) + ")" : std::string(v)) + after;
}

// For example, " plan " gives "PLAN.PFM" and "a.pfm" gives "A.PFM". A name that already holds any
// dot keeps its own extension, upper-cased.
std::string form_key(std::string_view name) {
    std::string k(trim_view(name));
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (k.find('.') == std::string::npos) k += ".PFM";
    return k;
}

// Each slot on an unconditional line adds one to its field. The fields of all @if lines go into
// one set, adding one each, however many alternatives place them. Field 3 on two plain lines and
// two @if lines counts 3. Literal pieces (field -1) and citations are skipped.
std::map<int, int> FormDefinition::placed() const {
    std::map<int, int> out;
    // Lines shown on a condition are alternatives: a field they place counts once.
    std::set<int> alternatives;
    for (const FormLine& l : lines) {
        for (const FormText* t : cited_texts(l)) {
            for (const FormPiece& p : *t) {
                if (p.field < 0 || p.cited) continue;
                if (l.when.field < 0) {
                    ++out[p.field];
                } else {
                    alternatives.insert(p.field);
                }
            }
        }
    }
    for (int f : alternatives) ++out[f];
    return out;
}

bool condition_holds(const FormCondition& c, const std::map<int, std::string>& values) {
    // A line without a condition always shows.
    if (c.field < 0) return true;
    const auto it = values.find(c.field);
    const std::string v = it == values.end() ? std::string() : it->second;
    // With no text, the test is non-zero. A missing or all-blank value fails and "0.000" fails,
    // while "12" holds. A value strtod cannot read at all, such as "abc", also holds.
    if (c.text.empty()) {
        const auto b = v.find_first_not_of(' ');
        if (b == std::string::npos) return false;
        char* end = nullptr;
        const double d = std::strtod(v.c_str() + b, &end);
        return end == v.c_str() + b || d != 0.0;
    }
    // "=" compares the trimmed value as a whole; negated inverts the result through the XOR with
    // !=.
    if (c.whole) return (trim_view(v) == c.text) != c.negated;
    return (v.find(c.text) != std::string::npos) != c.negated;
}

namespace {

// The condition "@if{NN}", "@if{NN~text}", "@if{NN!~text}" or "@if{NN=text}" that opens a body
// line, taken off `raw`; an error where it cannot be read.
std::optional<PrintReadError> take_condition(std::string_view file, int n, std::string_view& raw,
                                             FormCondition& when) {
    // Without "@if{" after trimming, raw and when are left untouched.
    if (!trim_view(raw).starts_with("@if{")) return std::nullopt;
    const std::string_view r = trim_view(raw);
    const auto close = r.find('}');
    std::string_view inner =
        close == std::string_view::npos ? std::string_view() : r.substr(4, close - 4);
    auto tilde = inner.find('~');
    // An '=' before any '~' makes the test a whole-value match, so "@if{05=a~b}" compares with
    // "a~b". Because '!' is read off the number, "@if{05!=x}" is a negated whole match.
    if (const auto eq = inner.find('='); eq < tilde) {
        tilde = eq;
        when.whole = true;
    }
    std::string_view num = inner.substr(0, tilde);
    if (tilde != std::string_view::npos) {
        when.text = std::string(inner.substr(tilde + 1));
        when.negated = !num.empty() && num.back() == '!';
        if (when.negated) num.remove_suffix(1);
        if (when.text.empty()) return fault(file, n, "@if の文字列がありません");
    }
    const auto f = num.size() == 2 ? small_int(num) : std::nullopt;
    if (!f) return fault(file, n, "@if の欄番号が読めません: " + std::string(r));
    when.field = *f;
    // Only one blank after the brace is dropped, so any further indentation of the line's text is
    // kept.
    raw = r.substr(close + 1);
    if (!raw.empty() && raw[0] == ' ') raw.remove_prefix(1);
    return std::nullopt;
}

// One line of the body: a rule, a table row or a text line, each under its condition.
std::optional<PrintReadError> parse_body_line(std::string_view file, int n, std::string_view raw,
                                              FormDefinition& def) {
    FormCondition when;
    if (auto bad = take_condition(file, n, raw, when)) return bad;
    // The kind is chosen on the trimmed text, but a text line parses raw so that its leading
    // blanks stay. A blank body line is kept as an empty text line, and any other '@' word is an
    // error.
    const std::string_view t = trim_view(raw);
    if (t == "@rule" || t == "@rule2") {
        FormLine l;
        l.kind = FormLineKind::Rule;
        l.width = t == "@rule2" ? 2 : 1;
        l.when = when;
        def.lines.push_back(std::move(l));
    } else if (!t.empty() && t[0] == '|') {
        def.lines.push_back(parse_row(t));
        def.lines.back().when = when;
    } else if (!t.empty() && t[0] == '@') {
        return fault(file, n, "不明な指示です: " + std::string(t));
    } else {
        FormLine l;
        l.text = parse_text(raw);
        l.when = when;
        def.lines.push_back(std::move(l));
    }
    return std::nullopt;
}

// The field numbers of a "fields", "part" or "case" line: numbers and ranges "a-b" up to 99.
std::optional<PrintReadError> parse_field_list(std::string_view file, int n,
                                               const std::vector<std::string_view>& w,
                                               std::set<int>& listed) {
    // w[0] is the key word itself. "03-07" lists 3..7 and "7" lists 7. "5-3", "100", "-3" and "3-"
    // are all errors.
    for (std::size_t i = 1; i < w.size(); ++i) {
        const auto dash = w[i].find('-');
        const auto a = small_int(w[i].substr(0, dash));
        const auto b = dash == std::string_view::npos ? a : small_int(w[i].substr(dash + 1));
        if (!a || !b || *a > *b || *b > 99) {
            return fault(file, n, "欄番号が読めません: " + std::string(w[i]));
        }
        for (int f = *a; f <= *b; ++f) listed.insert(f);
    }
    return std::nullopt;
}

// One line of the head (before "---"): the form's names, its fields, parts and cases, columns,
// frame and verdict.
std::optional<PrintReadError> parse_head_line(std::string_view file, int n, std::string_view t,
                                              FormDefinition& def, bool& declared_fields) {
    // The caller passes only trimmed, non-empty lines, so w[0] exists.
    const auto w = words_of(t);
    const std::string_view key = w[0];
    if (key == "form") {
        if (w.size() < 2) return fault(file, n, "form に名前がありません");
        for (std::size_t i = 1; i < w.size(); ++i) def.names.push_back(form_key(w[i]));
    } else if (key == "fields" || key == "part" || key == "case") {
        std::set<int> listed;
        if (auto bad = parse_field_list(file, n, w, listed)) return bad;
        if (key == "fields") {
            declared_fields = true;
            // Several "fields" lines add up.
            def.fields.insert(listed.begin(), listed.end());
        } else if (!listed.empty()) {
            // The part's index is recorded before the push, so cases index into parts. "part
            // 10-12" then "case 20-25" give cases {1}. A part or case line with no numbers adds
            // nothing.
            if (key == "case") def.cases.push_back(def.parts.size());
            def.parts.push_back(std::move(listed));
        }
    } else if (key == "columns") {
        for (std::size_t i = 1; i < w.size(); ++i) {
            const auto c = small_int(w[i]);
            if (!c || *c < 1) return fault(file, n, "列幅が読めません: " + std::string(w[i]));
            def.columns.push_back(*c);
        }
    } else if (key == "columns-of" && w.size() == 2) {
        def.columns_of = form_key(w[1]);
    } else if (key == "frame" && w.size() == 1) {
        def.frame = true;
    } else if (key == "verdict" && w.size() == 1) {
        def.verdict = true;
    } else {
        // "columns-of" with other than one name, and "frame" or "verdict" with arguments, also end
        // here.
        return fault(file, n, "不明な見出し行です: " + std::string(t));
    }
    return std::nullopt;
}

// A whole definition agrees with itself: named, with a body, its declared fields the ones the
// body places, its parts among them, and every citation of a field the body places.
std::optional<PrintReadError> check_definition(std::string_view file, const FormDefinition& def,
                                               bool in_body, bool declared_fields) {
    if (def.names.empty()) return fault(file, 0, "form の行がありません");
    if (!in_body) return fault(file, 0, "本文の始まり「---」がありません");
    std::set<int> placed;
    for (const auto& [f, count] : def.placed()) placed.insert(f);
    // When declared, the placed fields must equal the declaration exactly. Without a "fields"
    // line, the body may place no field at all.
    if (declared_fields ? placed != def.fields : !placed.empty()) {
        return fault(file, 0, "fields の宣言と本文の欄が一致しません");
    }
    for (const std::set<int>& part : def.parts) {
        // Both ranges are sorted sets, as std::includes needs; the case list is not checked here.
        if (!std::includes(def.fields.begin(), def.fields.end(), part.begin(), part.end())) {
            return fault(file, 0, "part の欄が fields にありません");
        }
    }
    // A citation repeats a value the body places elsewhere.
    for (const FormLine& l : def.lines) {
        for (const FormText* t : cited_texts(l)) {
            for (const FormPiece& p : *t) {
                if (p.cited && !placed.count(p.field)) {
                    return fault(file, 0,
                                 "引用した欄 " + std::to_string(p.field) + " が本文にありません");
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// Reading stops at the first error. Lines are counted from 1, and a CR before each LF is removed.
PrintRead<FormDefinition> parse_form_definition(std::string_view file, std::string_view utf8) {
    FormDefinition def;
    def.file = file;
    bool in_body = false;
    bool declared_fields = false;
    int n = 0;
    std::size_t pos = 0;
    // The bound <= lets a final line without LF be read; setting pos to size+1 ends the loop after
    // it.
    while (pos <= utf8.size()) {
        const auto eol = utf8.find('\n', pos);
        std::string_view raw =
            utf8.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? utf8.size() + 1 : eol + 1;
        ++n;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // After a final LF, the empty remainder is not a line.
        if (eol == std::string_view::npos && raw.empty()) break;
        // In the body, blank lines, '#' lines and a second "---" are all body text.
        if (in_body) {
            if (auto bad = parse_body_line(file, n, raw, def)) return *bad;
            continue;
        }
        const std::string_view t = trim_view(raw);
        if (t.empty() || t[0] == '#') continue;
        if (t == "---") {
            in_body = true;
            continue;
        }
        if (auto bad = parse_head_line(file, n, t, def, declared_fields)) return *bad;
    }
    if (auto bad = check_definition(file, def, in_body, declared_fields)) return *bad;
    return def;
}

FormLibrary::FormLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
    // An empty path gives an empty library with no errors.
    if (folder_.empty()) return;
    // A folder that is missing or cannot be listed is said so: every fixed form then shows as
    // its field values.
    auto folder_fault = [&](const std::error_code& ec) {
        const int e = ec.value();
        errors_.push_back(fault(folder_.string(), 0,
                                e == ENOENT ? "フォルダがありません" : file_problem_text(e)));
    };
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec);
    if (ec) {
        folder_fault(ec);
        return;
    }
    std::vector<std::filesystem::path> files;
    // A listing error partway stops the listing and is recorded once, but the files already found
    // are still read.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->path().extension() == ".form") files.push_back(it->path());
    }
    if (ec) folder_fault(ec);
    // Sorting fixes the order of defs_ and so which file keeps a name that two files claim.
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        const std::string name = p.filename().string();
        int error = 0;
        const auto bytes = read_file(p, &error, kMaxDefinitionBytes);
        if (!bytes) {
            errors_.push_back(fault(name, 0, file_problem_text(error)));
            continue;
        }
        if (auto e = definition_text_fault(name, *bytes)) {
            errors_.push_back(std::move(*e));
            continue;
        }
        auto read = parse_form_definition(name, *bytes);
        if (auto* e = std::get_if<PrintReadError>(&read)) {
            errors_.push_back(std::move(*e));
            continue;
        }
        auto def = std::make_shared<FormDefinition>(std::move(std::get<FormDefinition>(read)));
        defs_.push_back(def);
        for (const std::string& n : def->names) {
            // The first definition keeps a name; a later one with the same name stays in defs_
            // under its other names and only adds an error.
            if (!by_name_.emplace(n, def).second) {
                errors_.push_back(fault(name, 0, "別の定義と同じ帳票名です: " + n));
            }
        }
    }
    // Run after every file is read, it adds errors but removes no definition.
    check_manifest();
    // Table rows must have one cell per column.
    std::erase_if(defs_, [&](const std::shared_ptr<FormDefinition>& d) {
        const std::size_t cols = columns(*d).size();
        for (const FormLine& l : d->lines) {
            if (l.kind == FormLineKind::Row && l.cells.size() != cols) {
                errors_.push_back(fault(d->file, 0, "表の行の欄数が列幅の数と違います"));
                for (const std::string& n : d->names) by_name_.erase(n);
                return true;
            }
        }
        return false;
    });
}

void FormLibrary::check_manifest() {
    int error = 0;
    // A missing list is not an error and leaves has_manifest_ false; any other read failure is
    // recorded.
    const auto list = read_file(folder_ / kFormManifest, &error, kMaxDefinitionBytes);
    if (!list) {
        if (error != ENOENT) errors_.push_back(fault(kFormManifest, 0, file_problem_text(error)));
        return;
    }
    has_manifest_ = true;
    const auto lines = split_lines(*list);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // "<SHA-256 in 64 hex digits>  <file name>"
        const std::string& l = lines[i];
        const std::string digest = l.substr(0, 64);
        const std::string name = l.size() > 66 ? l.substr(66) : std::string();
        // A valid line is exactly 64 lowercase hex digits, two blanks, and a non-empty name with
        // no slash or backslash. Faults are numbered by the line's place in the list, from 1.
        if (l.size() <= 66 || l.compare(64, 2, "  ") != 0 ||
            digest.find_first_not_of("0123456789abcdef") != std::string::npos ||
            name.find_first_of("/\\") != std::string::npos) {
            errors_.push_back(
                fault(kFormManifest, static_cast<int>(i + 1), "一覧の行が正しくありません"));
            continue;
        }
        const auto bytes =
            read_file(folder_ / std::filesystem::u8path(name), &error, kMaxDefinitionBytes);
        if (!bytes) {
            errors_.push_back(fault(
                name, 0,
                (error == ENOENT ? std::string("ファイルがありません") : file_problem_text(error)) +
                    " (" + kFormManifest + " の一覧にあります)"));
            continue;
        }
        // QByteArray::toHex writes lowercase, matching the digits the format accepts. Only listed
        // files are checked; a *.form file absent from the list is not flagged.
        const QByteArray sum = QCryptographicHash::hash(
            QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size())),
            QCryptographicHash::Sha256);
        if (sum.toHex().toStdString() != digest) {
            errors_.push_back(fault(name, 0,
                                    "インストールされたときの内容と違います (" +
                                        std::string(kFormManifest) +
                                        " の SHA-256 と一致しません)"));
        }
    }
}

const FormDefinition* FormLibrary::find(const std::string& name) const {
    // The name is keyed the same way as the stored names, so "abc" finds "ABC.PFM".
    const auto it = by_name_.find(form_key(name));
    return it == by_name_.end() ? nullptr : it->second.get();
}

std::vector<int> FormLibrary::columns(const FormDefinition& def) const {
    // The definition's own widths win. Only one step is followed: if A names B and B names C, A
    // gets B's own widths, which are empty.
    if (!def.columns.empty() || def.columns_of.empty()) return def.columns;
    const auto it = by_name_.find(def.columns_of);
    if (it == by_name_.end() || it->second.get() == &def) return {};
    return it->second->columns;
}

std::filesystem::path fixed_forms_folder(const std::filesystem::path& program_folder) {
    return program_folder / "forms";
}

std::optional<PrintRead<Drawing>> read_fixed_drawing(const std::filesystem::path& folder,
                                                     const std::string& name) {
    // An empty name, a name with a path separator, "." or ".." is treated as absent, which keeps
    // the lookup inside the folder.
    if (folder.empty() || name.empty() || name.find_first_of("/\\") != std::string::npos ||
        name == "." || name == "..") {
        return std::nullopt;
    }
    std::error_code ec;
    // The file name is the form key, so "plan" is looked for as "PLAN.PFM".
    const std::filesystem::path p = folder / std::filesystem::u8path(form_key(name));
    // A folder or another thing under the name is no drawing: the reader says what it is.
    if (!std::filesystem::exists(p, ec)) return std::nullopt;
    int error = 0;
    const auto bytes = read_file(p, &error, kMaxDefinitionBytes);
    if (!bytes) return PrintRead<Drawing>(fault(name, 0, file_problem_text(error)));
    std::string cp932;
    try {
        // parse_drawing is given the text converted to CP932; a character with no CP932 form ends
        // the read with an error.
        cp932 = utf8_to_cp932(*bytes);
    } catch (const EncodingError&) {
        return PrintRead<Drawing>(fault(name, 0, "CP932 にない文字があります"));
    }
    auto read = parse_drawing(name, cp932);
    // A sketch ends with its end record; without it the file was cut at a line end.
    if (const auto* d = std::get_if<Drawing>(&read); d && !d->closed) {
        // The fault is placed on the line after the last one read. It names the requested name,
        // not the key.
        return PrintRead<Drawing>(
            fault(name, static_cast<int>(split_lines(*bytes).size()) + 1,
                  "図の終わり (E) がありません (ファイルが途中で切れています)"));
    }
    return read;
}

}  // namespace kostra::viewer
