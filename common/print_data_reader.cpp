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

void set_frame(std::vector<TableCell>& cells, std::string_view l, bool page_end) {
    const auto c = codes(l, cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string_view s = (*c)[i];
        for (int k = 0; k < 4; ++k) {
            const bool on = is_frame_code(s) && s[k] == '1';
            if (!page_end) cells[i].frame[k] = on;
            cells[i].frame_at_page_end[k] = on;
        }
    }
}

PrintRead<GeneratedForm> parse_table(std::string_view file, const std::vector<std::string>& lines,
                                     int rows, int columns) {
    GeneratedForm out{std::string(file), TableForm{}, {}};
    TableForm& t = std::get<TableForm>(out.body);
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
        const auto align = codes(lines[i], c);
        if (!align) return fault(file, static_cast<int>(i) + 1, "配置の数が列の数と違います");
        for (std::size_t k = 0; k < c; ++k) {
            const std::string_view a = (*align)[k];
            if (a == "@") {
                row.cells[k].joined = true;
            } else if (a == "1" || a == "2" || a == "3") {
                row.cells[k].align = static_cast<CellAlign>(a[0] - '0');
            } else {
                return fault(file, static_cast<int>(i) + 1, "配置の記号が読めません");
            }
        }
        // The writers may leave a trailing comma: cells past the last column are dropped.
        const std::vector<std::string_view> text = split(lines[i + 1], ',');
        for (std::size_t k = 0; k < c && k < text.size(); ++k) row.cells[k].text = text[k];
        if (!frame_line(lines[i + 2], c)) {
            return fault(file, static_cast<int>(i) + 3, "枠の記号が読めません");
        }
        set_frame(row.cells, lines[i + 2], false);
        i += 3;
        if (i < lines.size() && frame_line(lines[i], c)) {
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
            auto p = parse_directive(l, why);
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
    return parse_table(file, d.lines, *rows, *columns);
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
    // lines keep their numbers. A table's lines run in threes: one is taken out.
    constexpr bool kEmptied = !std::is_same_v<T, GeneratedForm>;
    // The line of the file each decoded line came from.
    std::vector<int> from(d.lines.size());
    for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<int>(i) + 1;
    std::vector<PrintReadError> left_out;
    constexpr int kMostLeftOut = 100;
    for (int tries = 0;; ++tries) {
        PrintRead<T> r = parse(file, d);
        auto* e = std::get_if<PrintReadError>(&r);
        if (!e) {
            T& out = std::get<T>(r);
            out.damaged = d.damaged;
            for (PrintReadError& l : left_out) out.damaged.push_back(std::move(l));
            std::sort(
                out.damaged.begin(), out.damaged.end(),
                [](const PrintReadError& a, const PrintReadError& b) { return a.line < b.line; });
            return r;
        }
        const int at = e->line - 1;
        const bool own_line = e->line > head_lines && at < static_cast<int>(d.lines.size());
        if (!own_line || tries == kMostLeftOut) {
            // As the strict reader names it.
            if (const DecodedLines strict = decode_lines(file, bytes); strict.error) {
                return *strict.error;
            }
            e->line = e->line >= 1 && at < static_cast<int>(from.size()) ? from[at] : e->line;
            return r;
        }
        e->line = from[at];
        left_out.push_back(*e);
        if (kEmptied) {
            d.lines[static_cast<std::size_t>(at)].clear();
        } else {
            d.lines.erase(d.lines.begin() + at);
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
    DecodedLines d = decode_lines(file, bytes);
    if (d.error) return *d.error;
    ReportRecord record;
    for (std::size_t i = 0; i < d.lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const auto w = words(d.lines[i]);
        RecordedReport r;
        const char* end = nullptr;
        bool ok = w.size() == 3 && w[2].size() == 8;
        if (ok) {
            r.name = w[0];
            end = w[1].data() + w[1].size();
            ok = std::from_chars(w[1].data(), end, r.length).ptr == end;
        }
        if (ok) {
            end = w[2].data() + w[2].size();
            ok = std::from_chars(w[2].data(), end, r.checksum, 16).ptr == end;
        }
        if (!ok)
            return fault(file, n, "記録の行は「ファイル名 バイト数 チェックサム」ではありません");
        if (record.find(r.name)) return fault(file, n, r.name + " の記録が二度あります");
        record.files.push_back(std::move(r));
    }
    return record;
}

PrintRead<ReportRecord> read_report_record(const std::filesystem::path& folder) {
    int error = 0;
    const auto bytes = read_file(folder / kReportRecordFile, &error, kMaxPrintFileBytes);
    if (!bytes) return fault(kReportRecordFile, 0, file_problem_text(error));
    return parse_report_record(*bytes);
}

std::optional<PrintReadError> recorded_fault(const ReportRecord& record, std::string_view name,
                                             std::string_view bytes) {
    const RecordedReport* r = record.find(name);
    const std::string file(name);
    if (!r) {
        return PrintReadError{file, 0,
                              format("この計算の記録 (%s) にないファイルです", kReportRecordFile)};
    }
    const std::uint64_t length = bytes.size();
    if (length < r->length) {
        return PrintReadError{file, 0,
                              format("記録では %llu バイトですが %llu バイトしかありません",
                                     static_cast<unsigned long long>(r->length),
                                     static_cast<unsigned long long>(length)) +
                                  kCutShort};
    }
    if (length > r->length) {
        return PrintReadError{
            file, 0,
            format(
                "記録では %llu バイトですが %llu バイト長くなっています (後ろに書き足されています)",
                static_cast<unsigned long long>(r->length),
                static_cast<unsigned long long>(length - r->length))};
    }
    if (report_checksum(bytes) != r->checksum) {
        return PrintReadError{file, 0,
                              "計算が書いた内容と違います (チェックサムが記録と一致しません)"};
    }
    return std::nullopt;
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
