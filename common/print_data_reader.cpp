#include "common/print_data_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <type_traits>

#include "common/cp932.h"
#include "common/file_problem.h"
#include "common/print_data.h"
#include "common/text_file.h"

namespace kostra {

namespace {

std::string_view trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::optional<int> to_int(std::string_view s) {
    s = trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const auto p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string_view::npos ? p : p - start));
        if (p == std::string_view::npos) return out;
        start = p + 1;
    }
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::string_view w : split(s, ' ')) {
        w = trim(w);
        if (!w.empty()) out.push_back(w);
    }
    return out;
}

// What a byte that is no CP932 reads as in a salvaged line (U+FFFD).
constexpr std::string_view kBadByte = "\xEF\xBF\xBD";

constexpr const char* kCutLastLine = "最後の行に行末がありません (ファイルが途中で切れています)";
// A file that stops before what its lines so far declare was cut at a line end.
constexpr const char* kCutShort = " (ファイルが途中で切れています)";

// The lines of a file, decoded to UTF-8, or the first line that is not CP932, too long or cut.
// When salvaged, such a line is kept (its broken bytes as U+FFFD; a line too long or cut left
// empty) and named in `damaged` instead.
struct DecodedLines {
    std::vector<std::string> lines;
    std::optional<PrintReadError> error;
    std::vector<PrintReadError> damaged;
    // Salvaged: per line, whether a reader reads it as well as it goes in its place (a line with
    // a bad byte is no line added; reading on from the next would cost the lines after it).
    std::vector<char> soft;
};

DecodedLines decode_lines(std::string_view file, std::string_view bytes, bool salvage = false) {
    DecodedLines out;
    if (bytes.empty()) {
        out.error = PrintReadError{std::string(file), 1, "空のファイルです"};
        return out;
    }
    const std::vector<std::string> raw = split_lines(bytes);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        std::optional<PrintReadError> bad;
        // The writers end every line with CR LF: a last line without its end was cut.
        if (i + 1 == raw.size() && bytes.back() != '\n') {
            bad = PrintReadError{std::string(file), n, kCutLastLine};
        } else if (raw[i].size() > kMaxPrintLine) {
            bad = PrintReadError{std::string(file), n, "行が長すぎます"};
        } else {
            try {
                out.lines.push_back(cp932_to_utf8(raw[i]));
                continue;
            } catch (const EncodingError&) {
                bad = PrintReadError{std::string(file), n, "CP932 の文字ではありません"};
            }
        }
        if (!salvage) {
            out.error = std::move(bad);
            return out;
        }
        // A line cut short or too long holds no whole record: read empty.
        const bool whole = bad->reason != kCutLastLine && raw[i].size() <= kMaxPrintLine;
        out.damaged.push_back(std::move(*bad));
        out.lines.push_back(whole ? cp932_to_utf8_lenient(raw[i]) : std::string());
    }
    return out;
}

PrintReadError fault(std::string_view file, int line, std::string reason) {
    return PrintReadError{std::string(file), line, std::move(reason)};
}

template <typename T>
PrintRead<T> read_whole(const std::filesystem::path& path,
                        PrintRead<T> (*parse)(std::string_view, std::string_view)) {
    const std::string name = path.filename().string();
    int error = 0;
    const auto bytes = read_file(path, &error, kMaxPrintFileBytes);
    if (!bytes) return fault(name, 0, file_problem_text(error));
    return parse(name, *bytes);
}

// --- print data ---

std::optional<PrintLine> parse_directive(std::string_view l, std::string& why) {
    PrintLine p;
    const std::string_view rest = l.size() > 2 ? l.substr(2) : std::string_view();
    const std::vector<std::string_view> w = words(rest);
    switch (l[1]) {
        case '1':
        case '0': {
            if (w.empty() || w.size() > 2) {
                why = w.empty() ? "フォーム名がありません" : "フォーム名の後に余分な語があります";
                return std::nullopt;
            }
            const bool page = l[1] == '1';
            const bool drawing_alone = page && w.size() == 1 && rest.find_first_not_of(' ') >= 18;
            if (drawing_alone) {
                p.kind = PrintLineKind::DrawingPage;
                p.drawing = w[0];
                return p;
            }
            p.kind = page ? PrintLineKind::PageForm : PrintLineKind::Form;
            p.form = w[0];
            if (w.size() == 2) p.drawing = w[1];
            return p;
        }
        case 'H':
            p.kind = w.empty() ? PrintLineKind::HeadingEnd : PrintLineKind::Heading;
            if (!w.empty()) p.form = w[0];
            return p;
        case 'R': {
            const auto n = w.size() == 1 ? to_int(w[0]) : std::nullopt;
            if (!n || *n < 0) {
                why = "$R の行数が読めません";
                return std::nullopt;
            }
            p.kind = PrintLineKind::Group;
            p.number = *n;
            return p;
        }
        case 'T':
            p.kind = PrintLineKind::GroupStart;
            return p;
        case 'L':
            p.kind = PrintLineKind::EndOfList;
            return p;
        case 'F':
            p.kind = PrintLineKind::Footer;
            return p;
        default:
            why = "不明な指示行です";
            return std::nullopt;
    }
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Line 2: six numbers in four columns each, then the condition file's title.
bool parse_header(std::string_view l, PrintDataDocument& doc) {
    if (l.size() < 24) return false;
    for (int i = 0; i < 6; ++i) {
        const auto v = to_int(l.substr(static_cast<std::size_t>(i) * 4, 4));
        if (!v) return false;
        doc.stamp[i] = *v;
    }
    doc.data_title = trim(l.substr(24));
    return true;
}

// --- table forms ---

std::optional<std::vector<std::string_view>> codes(std::string_view l, std::size_t columns) {
    std::vector<std::string_view> c = split(l, ',');
    if (c.size() != columns) return std::nullopt;
    for (auto& s : c) s = trim(s);
    return c;
}

bool is_frame_code(std::string_view s) {
    return s.size() == 4 && s.find_first_not_of("01") == std::string_view::npos;
}

// A frame line: one four-digit code or "@" per cell, at least one code.
bool frame_line(std::string_view l, std::size_t columns) {
    const auto c = codes(l, columns);
    if (!c) return false;
    bool any = false;
    for (std::string_view s : *c) {
        if (is_frame_code(s)) {
            any = true;
        } else if (s != "@") {
            return false;
        }
    }
    return any;
}

// The frame marks of a frame line; a code that is not four digits of 0 and 1 marks nothing (a
// damaged line read as well as it goes).
void set_frame(std::vector<TableCell>& cells, std::string_view l, bool page_end) {
    const std::vector<std::string_view> c = split(l, ',');
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view s = i < c.size() ? trim(c[i]) : std::string_view();
        for (int k = 0; k < 4; ++k) {
            const bool on = is_frame_code(s) && s[k] == '1';
            if (!page_end) cells[i].frame[k] = on;
            cells[i].frame_at_page_end[k] = on;
        }
    }
}

bool is_align_code(std::string_view a) {
    return a == "@" || a == "1" || a == "2" || a == "3";
}

// An alignment line: one of 1, 2, 3 or "@" per cell.
bool align_line(std::string_view l, std::size_t columns) {
    const auto c = codes(l, columns);
    return c && std::all_of(c->begin(), c->end(), is_align_code);
}

// The alignments of a row; a code that cannot be read leaves its cell left-aligned (a damaged
// line read as well as it goes).
void set_align(std::vector<TableCell>& cells, std::string_view l) {
    const std::vector<std::string_view> c = split(l, ',');
    for (std::size_t k = 0; k < cells.size() && k < c.size(); ++k) {
        const std::string_view a = trim(c[k]);
        if (a == "@") {
            cells[k].joined = true;
        } else if (is_align_code(a)) {
            cells[k].align = static_cast<CellAlign>(a[0] - '0');
        }
    }
}

// soft: per line, whether a line that cannot be read in its place is read as well as it goes
// and named in the form's `damaged` (its line by index) rather than ending the reading.
PrintRead<GeneratedForm> parse_table(std::string_view file, const std::vector<std::string>& lines,
                                     int rows, int columns, const std::vector<char>& soft = {}) {
    GeneratedForm out{std::string(file), TableForm{}, {}};
    TableForm& t = std::get<TableForm>(out.body);
    const auto is_soft = [&](std::size_t at) { return at < soft.size() && soft[at] != 0; };
    const auto damaged = [&](std::size_t at, const char* why) {
        out.damaged.push_back(fault(file, static_cast<int>(at) + 1, why));
    };
    if (lines.size() < 3) return fault(file, 3, std::string("列の幅の行がありません") + kCutShort);
    const auto widths = codes(lines[2], static_cast<std::size_t>(columns));
    if (!widths) return fault(file, 3, "列の幅の数が列の数と違います");
    for (std::string_view w : *widths) {
        const auto v = to_int(w);
        if (!v || *v < 0 || *v > 1000) return fault(file, 3, "列の幅が読めません");
        t.widths.push_back(*v);
    }
    const std::size_t c = static_cast<std::size_t>(columns);
    std::size_t i = 3;
    for (int r = 0; r < rows; ++r) {
        if (i + 3 > lines.size()) {
            return fault(file, static_cast<int>(lines.size()) + 1,
                         format("表の行が足りません（%d 行のうち %d 行）", rows, r) + kCutShort);
        }
        TableRow row;
        row.cells.resize(c);
        if (!align_line(lines[i], c)) {
            const char* why =
                codes(lines[i], c) ? "配置の記号が読めません" : "配置の数が列の数と違います";
            if (!is_soft(i)) return fault(file, static_cast<int>(i) + 1, why);
            damaged(i, why);
        }
        set_align(row.cells, lines[i]);
        // The writers may leave a trailing comma: cells past the last column are dropped.
        const std::vector<std::string_view> text = split(lines[i + 1], ',');
        for (std::size_t k = 0; k < c && k < text.size(); ++k) row.cells[k].text = text[k];
        if (!frame_line(lines[i + 2], c)) {
            if (!is_soft(i + 2))
                return fault(file, static_cast<int>(i) + 3, "枠の記号が読めません");
            damaged(i + 2, "枠の記号が読めません");
        }
        set_frame(row.cells, lines[i + 2], false);
        i += 3;
        // A second frame line; a damaged one is told from the next row's alignment line by the
        // alignment line that follows it.
        const bool second =
            i < lines.size() &&
            (frame_line(lines[i], c) || (is_soft(i) && !align_line(lines[i], c) &&
                                         (i + 1 == lines.size() || align_line(lines[i + 1], c))));
        if (second) {
            if (!frame_line(lines[i], c)) damaged(i, "枠の記号が読めません");
            set_frame(row.cells, lines[i], true);
            row.has_page_end_frame = true;
            ++i;
        }
        t.rows.push_back(std::move(row));
    }
    if (i < lines.size()) t.extra_line = static_cast<int>(i) + 1;
    return out;
}

// --- drawings ---

template <typename R, std::size_t N>
std::optional<R> ints_record(const std::vector<std::string_view>& w) {
    if (w.size() != N + 1) return std::nullopt;
    int v[N];
    for (std::size_t i = 0; i < N; ++i) {
        const auto x = to_int(w[i + 1]);
        if (!x || *x < -1000000 || *x > 1000000) return std::nullopt;
        v[i] = *x;
    }
    if constexpr (N == 4) {
        return R{v[0], v[1], v[2], v[3]};
    } else if constexpr (std::is_same_v<R, DrawText>) {
        return R{v[0], v[1], v[2], v[3], v[4], v[5], {}};
    } else if constexpr (N == 6) {
        return R{v[0], v[1], v[2], v[3], v[4], v[5]};
    } else {
        return R{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    }
}

// Decodes one UTF-8 character at s[i]; returns its code point and advances i.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    while (n-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

void add_run(std::vector<TextRun>& runs, std::string_view text, TextShift shift) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().shift == shift) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), shift});
    }
}

}  // namespace

namespace {

PrintRead<PrintDataDocument> print_data_lines(std::string_view file, const DecodedLines& d) {
    PrintDataDocument doc;
    doc.file = file;
    doc.title = d.lines[0];
    if (d.lines.size() < 2) return fault(file, 2, std::string("日付の行がありません") + kCutShort);
    if (!parse_header(d.lines[1], doc)) return fault(file, 2, "日付と時刻が読めません");
    doc.line_count = 2;
    for (std::size_t i = 2; i < d.lines.size(); ++i) {
        const std::string& l = d.lines[i];
        const int n = static_cast<int>(i) + 1;
        doc.line_count = n;
        if (trim(l).empty()) continue;
        if (trim(l) == "$E") {
            doc.closed = true;
            if (i + 1 < d.lines.size()) doc.after_end = n + 1;
            break;
        }
        std::string why;
        if (l[0] == '$' && l.size() >= 2) {
            // A bad byte (read as U+FFFD) beside the blanks that set the names in their columns
            // stands for the one blank it replaced; inside a name it is the name's damage.
            std::string directive = l;
            for (std::size_t at = directive.find(kBadByte); at != std::string::npos;
                 at = directive.find(kBadByte, at + 1)) {
                const std::size_t after = at + kBadByte.size();
                if (directive[at - 1] == ' ' ||
                    (after < directive.size() && directive[after] == ' '))
                    directive.replace(at, kBadByte.size(), " ");
            }
            auto p = parse_directive(directive, why);
            if (!p) return fault(file, n, why);
            p->line = n;
            doc.lines.push_back(std::move(*p));
            continue;
        }
        const bool field = l.size() >= 2 && is_digit(l[0]) && is_digit(l[1]) &&
                           (l.size() < 3 || l[2] == ' ') && (l.size() < 4 || l[3] == ' ');
        if (!field) return fault(file, n, "指示行でもフィールド行でもありません");
        PrintLine p;
        p.kind = PrintLineKind::Field;
        p.line = n;
        p.number = (l[0] - '0') * 10 + (l[1] - '0');
        if (l.size() > 4) p.value = l.substr(4);
        doc.lines.push_back(std::move(p));
    }
    return doc;
}

PrintRead<GeneratedForm> generated_form_lines(std::string_view file, const DecodedLines& d) {
    if (d.lines.size() < 2)
        return fault(file, 2, std::string("大きさの行がありません") + kCutShort);
    const std::vector<std::string_view> size = split(d.lines[1], ',');
    if (size.size() == 1) {
        const auto declared = to_int(size[0]);
        if (!declared) return fault(file, 2, "行数が読めません");
        TextForm t;
        t.base = trim(d.lines[0]);
        t.declared = *declared;
        t.lines.assign(d.lines.begin() + 2, d.lines.end());
        return GeneratedForm{std::string(file), std::move(t), {}};
    }
    if (size.size() != 4) return fault(file, 2, "大きさの行は「行数,列数,0,1」の形ではありません");
    const auto rows = to_int(size[0]);
    const auto columns = to_int(size[1]);
    if (!rows || !columns || !to_int(size[2]) || !to_int(size[3])) {
        return fault(file, 2, "大きさの行が読めません");
    }
    if (*rows < 0 || *columns < 1 || *columns > 200) {
        return fault(file, 2, "行数か列数が範囲の外です");
    }
    return parse_table(file, d.lines, *rows, *columns, d.soft);
}

PrintRead<Drawing> drawing_lines(std::string_view file, const DecodedLines& d) {
    Drawing out;
    out.file = file;
    out.name = trim(d.lines[0]);
    if (d.lines.size() < 2) return fault(file, 2, std::string("用紙の行がありません") + kCutShort);
    const auto page = words(d.lines[1]);
    const auto a = page.size() == 2 ? to_int(page[0]) : std::nullopt;
    const auto b = page.size() == 2 ? to_int(page[1]) : std::nullopt;
    if (!a || !b) return fault(file, 2, "用紙の行は二つの整数ではありません");
    out.page[0] = *a;
    out.page[1] = *b;
    for (std::size_t i = 2; i < d.lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const auto w = words(d.lines[i]);
        if (w.empty()) continue;
        if (out.closed) return fault(file, n, "図の終わり (E) の後に行があります");
        const std::string_view kind = w[0];
        std::optional<DrawRecord> rec;
        if (kind == "E" && w.size() == 1) {
            out.closed = true;
            continue;
        }
        if (kind == "L") {
            rec = ints_record<DrawLine, 6>(w);
        } else if (kind == "Q") {
            rec = ints_record<DrawRect, 6>(w);
        } else if (kind == "A") {
            rec = ints_record<DrawCircle, 4>(w);
        } else if (kind == "Y") {
            rec = ints_record<DrawDimension, 7>(w);
        } else if (kind == "K") {
            auto k = ints_record<DrawText, 6>(w);
            if (k) {
                if (i + 1 >= d.lines.size()) return fault(file, n, "K の文字の行がありません");
                k->text = d.lines[++i];
                rec = std::move(*k);
            }
        } else {
            return fault(file, n, "不明な作図レコードです");
        }
        if (!rec) return fault(file, n, std::string(kind) + " レコードの値の数か値が違います");
        out.records.push_back(std::move(*rec));
    }
    return out;
}

// Reads what a damaged file still holds: a line that is no CP932 or too long is kept as well as
// it decodes, a line the reader cannot take is left out, each named in `damaged` with its line
// in the file; a file's head lines and damage that is no line of its own (a table short of its
// rows) still fail as the strict reader fails.
template <typename T>
PrintRead<T> salvaged(std::string_view file, std::string_view bytes, int head_lines,
                      PrintRead<T> (*parse)(std::string_view, const DecodedLines&)) {
    DecodedLines d = decode_lines(file, bytes, true);
    if (d.error) return *d.error;
    // Print data and drawings pass over an empty line: a line left out is emptied, and the
    // lines keep their numbers. A table's lines run in threes: one is taken out, but a line with
    // a bad byte is read in its place.
    constexpr bool kEmptied = !std::is_same_v<T, GeneratedForm>;
    d.soft.assign(d.lines.size(), 0);
    for (const PrintReadError& e : d.damaged) d.soft[static_cast<std::size_t>(e.line - 1)] = 1;
    const DecodedLines whole = d;
    // The line of the file each decoded line came from.
    std::vector<int> from(d.lines.size());
    for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<int>(i) + 1;
    std::vector<PrintReadError> left_out;
    // What was read, its damaged lines named by their lines in the file, each once.
    const auto read = [&](PrintRead<T> r) {
        T& out = std::get<T>(r);
        std::vector<PrintReadError> named = d.damaged;
        for (PrintReadError& l : left_out) named.push_back(std::move(l));
        for (PrintReadError& l : out.damaged) {
            l.line = from[static_cast<std::size_t>(l.line - 1)];
            const bool known =
                std::any_of(named.begin(), named.end(),
                            [&](const PrintReadError& n) { return n.line == l.line; });
            if (!known) named.push_back(std::move(l));
        }
        std::sort(named.begin(), named.end(),
                  [](const PrintReadError& a, const PrintReadError& b) { return a.line < b.line; });
        out.damaged = std::move(named);
        return r;
    };
    constexpr int kMostLeftOut = 100;
    for (int tries = 0;; ++tries) {
        PrintRead<T> r = parse(file, d);
        auto* e = std::get_if<PrintReadError>(&r);
        if (!e) return read(std::move(r));
        const int at = e->line - 1;
        const bool own_line = e->line > head_lines && at < static_cast<int>(d.lines.size());
        if (!own_line || tries == kMostLeftOut) {
            e->line = e->line >= 1 && at < static_cast<int>(from.size()) ? from[at] : e->line;
            if constexpr (!kEmptied) {
                // Lines taken out threw the rows out of step: every line that cannot be read is
                // read in its place instead.
                d = whole;
                d.soft.assign(d.lines.size(), 1);
                from.resize(d.lines.size());
                for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<int>(i) + 1;
                left_out.clear();
                PrintRead<T> in_place = parse(file, d);
                if (std::holds_alternative<T>(in_place)) return read(std::move(in_place));
            }
            // As the strict reader names it.
            if (const DecodedLines strict = decode_lines(file, bytes); strict.error) {
                return *strict.error;
            }
            return r;
        }
        e->line = from[at];
        left_out.push_back(*e);
        if (kEmptied) {
            d.lines[static_cast<std::size_t>(at)].clear();
        } else {
            d.lines.erase(d.lines.begin() + at);
            d.soft.erase(d.soft.begin() + at);
            from.erase(from.begin() + at);
        }
    }
}

}  // namespace

PrintRead<PrintDataDocument> parse_print_data(std::string_view file, std::string_view bytes) {
    DecodedLines d = decode_lines(file, bytes);
    if (d.error) return *d.error;
    return print_data_lines(file, d);
}

PrintRead<PrintDataDocument> read_print_data(const std::filesystem::path& path) {
    return read_whole<PrintDataDocument>(path, parse_print_data);
}

PrintRead<GeneratedForm> parse_generated_form(std::string_view file, std::string_view bytes) {
    DecodedLines d = decode_lines(file, bytes);
    if (d.error) return *d.error;
    return generated_form_lines(file, d);
}

PrintRead<GeneratedForm> read_generated_form(const std::filesystem::path& path) {
    return read_whole<GeneratedForm>(path, parse_generated_form);
}

PrintRead<Drawing> parse_drawing(std::string_view file, std::string_view bytes) {
    DecodedLines d = decode_lines(file, bytes);
    if (d.error) return *d.error;
    return drawing_lines(file, d);
}

PrintRead<PrintDataDocument> salvage_print_data(std::string_view file, std::string_view bytes) {
    return salvaged<PrintDataDocument>(file, bytes, 2, print_data_lines);
}

PrintRead<GeneratedForm> salvage_generated_form(std::string_view file, std::string_view bytes) {
    return salvaged<GeneratedForm>(file, bytes, 3, generated_form_lines);
}

PrintRead<Drawing> salvage_drawing(std::string_view file, std::string_view bytes) {
    return salvaged<Drawing>(file, bytes, 2, drawing_lines);
}

PrintRead<GeneratedForm> read_generated_form_salvaged(const std::filesystem::path& path) {
    return read_whole<GeneratedForm>(path, salvage_generated_form);
}

PrintRead<Drawing> read_drawing_salvaged(const std::filesystem::path& path) {
    return read_whole<Drawing>(path, salvage_drawing);
}

PrintRead<Drawing> read_drawing(const std::filesystem::path& path) {
    return read_whole<Drawing>(path, parse_drawing);
}

const RecordedReport* ReportRecord::find(std::string_view name) const {
    for (const RecordedReport& f : files) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

PrintRead<ReportRecord> parse_report_record(std::string_view bytes) {
    const std::string_view file = kReportRecordFile;
    ReportRecord record;
    // A run that has written no report yet leaves the record empty.
    if (bytes.empty()) return record;
    DecodedLines d = decode_lines(file, bytes);
    if (d.error) return *d.error;
    const std::vector<std::string> raw = split_lines(bytes);
    // The programs end every line with CR LF: a bare LF is the record's own damage.
    int line = 1;
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
         at = bytes.find('\n', at + 1), ++line) {
        if (at == 0 || bytes[at - 1] != '\r')
            return fault(file, line, "行末が CR LF ではありません (LF に変えられています)");
    }
    for (std::size_t i = 0; i < d.lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const auto w = words(d.lines[i]);
        RecordedReport r;
        std::uint32_t check = 0;
        bool ok = w.size() == 4 && w[2].size() == 8 && w[3].size() == 8;
        if (ok) {
            r.name = w[0];
            const char* end = w[1].data() + w[1].size();
            ok = std::from_chars(w[1].data(), end, r.length).ptr == end;
        }
        if (ok) {
            const char* end = w[2].data() + w[2].size();
            ok = std::from_chars(w[2].data(), end, r.checksum, 16).ptr == end;
        }
        if (ok) {
            const char* end = w[3].data() + w[3].size();
            ok = std::from_chars(w[3].data(), end, check, 16).ptr == end;
        }
        if (!ok) {
            return fault(file, n,
                         "記録の行は「ファイル名 バイト数 チェックサム 行のチェックサム」"
                         "ではありません");
        }
        // The line's own check: one figure altered is the record's damage, not a report's.
        const std::string_view text = trim(raw[i]);
        if (check != report_checksum(text.substr(0, text.rfind(' ')))) {
            return fault(file, n,
                         "記録の行が書き換えられています (行のチェックサムが行と一致しません)");
        }
        // A report written again: the later line is what the folder holds.
        bool again = false;
        for (RecordedReport& f : record.files) {
            if (f.name != r.name) continue;
            f = r;
            again = true;
        }
        if (!again) record.files.push_back(std::move(r));
    }
    return record;
}

namespace {

// What a report's bytes are against its line of the record.
enum class Held {
    Sound,      // as recorded
    LineEnds,   // CR LF turned into LF, the rest as recorded
    Appended,   // the recorded bytes, then more
    Cut,        // shorter than recorded
    Altered,    // other bytes
    Unrecorded  // not in the record
};

struct Holding {
    Held held = Held::Sound;
    std::string reason;
};

Holding hold(const ReportRecord& record, std::string_view name, std::string_view bytes) {
    const RecordedReport* r = record.find(name);
    if (!r) {
        return {Held::Unrecorded,
                format("この計算の記録 (%s) にないファイルです", kReportRecordFile)};
    }
    const auto ull = [](std::uint64_t v) { return static_cast<unsigned long long>(v); };
    const std::uint64_t length = bytes.size();
    if (length == r->length && report_checksum(bytes) == r->checksum) return {};
    // The writers end every line with CR LF: a file whose line ends lost their CR.
    std::string restored;
    std::size_t bare = 0;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (bytes[k] == '\n' && (k == 0 || bytes[k - 1] != '\r')) {
            restored += '\r';
            ++bare;
        }
        restored += bytes[k];
    }
    if (bare > 0) {
        if (restored.size() == r->length && report_checksum(restored) == r->checksum) {
            return {Held::LineEnds,
                    "行末が CR LF から LF に変えられています (内容は記録のとおりです)"};
        }
        if (bytes.find("\r\n") == std::string_view::npos) {
            return {Held::Altered, "行末が CR LF から LF に変えられ、内容も記録と違います"};
        }
    }
    if (length < r->length) {
        return {Held::Cut, format("記録では %llu バイトですが %llu バイトしかありません",
                                  ull(r->length), ull(length)) +
                               kCutShort};
    }
    if (length > r->length) {
        if (report_checksum(bytes.substr(0, r->length)) == r->checksum) {
            return {Held::Appended, format("記録では %llu バイトですが %llu バイト長くなっています "
                                           "(後ろに書き足されています)",
                                           ull(r->length), ull(length - r->length))};
        }
        return {Held::Altered,
                format("記録では %llu バイトですが %llu バイト長く、内容も記録と違います "
                       "(バイトが挿し込まれたか書き換えられています)",
                       ull(r->length), ull(length - r->length))};
    }
    return {Held::Altered, "計算が書いた内容と違います (チェックサムが記録と一致しません)"};
}

}  // namespace

PrintRead<ReportRecord> read_report_record(const std::filesystem::path& folder) {
    int error = 0;
    const auto bytes = read_file(folder / kReportRecordFile, &error, kMaxPrintFileBytes);
    if (!bytes) return fault(kReportRecordFile, 0, file_problem_text(error));
    PrintRead<ReportRecord> read = parse_report_record(*bytes);
    const auto* record = std::get_if<ReportRecord>(&read);
    if (!record) return read;
    // A record from which most of the reports it lists that are in the folder differ is not the
    // record of those reports (one taken from another run): it is named, not each report.
    std::size_t as_recorded = 0, other = 0;
    for (const RecordedReport& r : record->files) {
        const auto report =
            read_file(folder / std::filesystem::u8path(r.name), nullptr, kMaxPrintFileBytes);
        if (!report) continue;  // named as missing, each
        const Held h = hold(*record, r.name, *report).held;
        if (h == Held::Cut || h == Held::Altered) {
            ++other;
        } else {
            ++as_recorded;
        }
    }
    if (other >= 2 && other > as_recorded) {
        return fault(kReportRecordFile, 0,
                     format("この計算の記録ではありません (記録にある %zu の帳票のうち %zu "
                            "が記録と違います。別の計算の記録です)",
                            record->files.size(), other));
    }
    return read;
}

std::optional<PrintReadError> recorded_fault(const ReportRecord& record, std::string_view name,
                                             std::string_view bytes) {
    Holding h = hold(record, name, bytes);
    if (h.held == Held::Sound) return std::nullopt;
    return PrintReadError{std::string(name), 0, std::move(h.reason)};
}

std::vector<TextRun> split_field_escapes(std::string_view s) {
    std::vector<TextRun> runs;
    TextShift shift = TextShift::Normal;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '$' || (s[i + 1] != 'S' && s[i + 1] != 'U' && s[i + 1] != 'Z')) continue;
        add_run(runs, s.substr(start, i - start), shift);
        shift = s[i + 1] == 'S'   ? TextShift::Subscript
                : s[i + 1] == 'U' ? TextShift::Superscript
                                  : TextShift::Normal;
        start = i + 2;
        ++i;
    }
    add_run(runs, s.substr(std::min(start, s.size())), shift);
    return runs;
}

std::vector<TextRun> split_drawing_escapes(std::string_view s) {
    std::vector<TextRun> runs;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        if (s.substr(i, 3) != "\\U2") continue;
        add_run(runs, s.substr(start, i - start), TextShift::Normal);
        add_run(runs, "2", TextShift::Superscript);
        start = i + 3;
        i += 2;
    }
    add_run(runs, s.substr(std::min(start, s.size())), TextShift::Normal);
    return runs;
}

int cell_width(std::string_view s) {
    int w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t cp = next_code_point(s, i);
        w += (cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F)) ? 1 : 2;
    }
    return w;
}

}  // namespace kostra
