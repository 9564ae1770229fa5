// Tables that run over a page: each page a table runs on to starts with its heading rows, and
// its rows come in order, each once. On the pull-out slice table at a pitch of 0.1 m (the
// wall-type example), on every fixed heading form of the installed library over its row forms,
// and on every generated table of a calculation run made longer than a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/custom_data.h"
#include "common/text_file.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using kostra::testing::TempFolder;
using testing::joined;
using testing::record;

constexpr double kContentTop = 200.0;  // below the page head
constexpr double kContentBottom = 2810.0;

using TextRow = std::vector<std::string>;

// The texts of a page's content area as rows: texts on one baseline, left to right, blanks at
// their ends left out.
std::vector<TextRow> text_rows(const Page& page) {
    std::map<long, std::vector<std::pair<double, std::string>>> by_line;
    for (const PageText& t : record(page).texts) {
        if (t.y < kContentTop || t.y > kContentBottom) continue;
        std::string s = joined(t);
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        if (s.empty()) continue;
        by_line[std::lround(t.y * 10)].push_back({t.x, s});
    }
    std::vector<TextRow> rows;
    for (auto& [y, texts] : by_line) {
        std::sort(texts.begin(), texts.end());
        TextRow r;
        for (auto& [x, s] : texts) r.push_back(s);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string shown(const TextRow& r) {
    std::string s;
    for (const std::string& t : r) s += "[" + t + "]";
    return s;
}

std::string shown(const std::vector<TextRow>& rows) {
    std::string s;
    for (const TextRow& r : rows) s += shown(r) + "\n";
    return s;
}

// Where a table's rows stand in the pages: (page, row) of each body row, found in order.
struct Placement {
    std::size_t page = 0;
    std::size_t row = 0;
};

// Checks a table laid out over the pages: its body rows in order, each once; it runs on to at
// least one further page (else the check proves nothing); every page after the first that holds
// its rows opens with the heading rows, and nothing stands between them and its first row there.
// Returns the number of pages the table takes.
std::size_t expect_continued(const std::vector<Page>& pages, const std::vector<TextRow>& heading,
                             const std::vector<TextRow>& body, const std::string& what) {
    std::vector<std::vector<TextRow>> rows;
    for (const Page& p : pages) rows.push_back(text_rows(p));
    std::vector<Placement> at;
    Placement from;
    for (const TextRow& b : body) {
        bool found = false;
        for (std::size_t p = from.page; p < rows.size() && !found; ++p) {
            for (std::size_t r = p == from.page ? from.row : 0; r < rows[p].size(); ++r) {
                if (rows[p][r] != b) continue;
                at.push_back({p, r});
                from = {p, r + 1};
                found = true;
                break;
            }
        }
        if (!found) {
            ADD_FAILURE() << what << ": row " << shown(b) << " not found in order";
            return 0;
        }
    }
    const std::size_t first = at.front().page;
    const std::size_t last = at.back().page;
    EXPECT_GT(last, first) << what << ": the table must run over a page for this check";
    for (std::size_t p = first + 1; p <= last; ++p) {
        const auto& page = rows[p];
        const auto opening =
            std::find_if(at.begin(), at.end(), [&](const Placement& a) { return a.page == p; });
        if (opening == at.end() || page.size() < heading.size()) {
            ADD_FAILURE() << what << ": page " << p + 1 << " holds none of its rows";
            continue;
        }
        for (std::size_t k = 0; k < heading.size(); ++k) {
            EXPECT_EQ(page[k], heading[k])
                << what << ": page " << p + 1 << " heading row " << k + 1 << "\n"
                << shown(page);
        }
        EXPECT_EQ(opening->row, heading.size())
            << what << ": page " << p + 1 << " first row under its heading\n"
            << shown(page);
    }
    // No heading rows at a page's foot without a row of the table under them.
    for (std::size_t p = first; p <= last; ++p) {
        const auto& page = rows[p];
        const auto h = std::find(page.begin(), page.end(), heading.back());
        if (h == page.end()) continue;
        EXPECT_TRUE(std::any_of(at.begin(), at.end(),
                                [&](const Placement& a) {
                                    return a.page == p &&
                                           a.row > static_cast<std::size_t>(h - page.begin());
                                }))
            << what << ": heading left alone at the foot of page " << p + 1;
    }
    return last - first + 1;
}

// The wall-type example with the pull-out pitch of 0.1 m (VUZ_DAT.CST line 10): the slice table
// of the wave-crest case has a row per 0.1 m of the wall body, over several pages.
TEST(ContinuedTables, PullOutSliceTableAtATenthOfAMetreRepeatsItsHeadingRows) {
    TempFolder work;
    example_chain::prepare_work_folder(work.path(), "wall_type");
    auto options = read_custom_data_file(work / "VUZ_DAT.CST");
    ASSERT_TRUE(options);
    options->PullOutPitch = 0.1;
    ASSERT_TRUE(write_custom_data_file(work / "VUZ_DAT.CST", *options));
    example_chain::run_chain(work.path());
    ASSERT_EQ(split_lines(read_file(work / "VUZ_DAT.CST").value_or("")).at(9), "0.1");

    const std::string pdt = "DB008NUK.PDT";
    const auto read = read_print_data(work / pdt);
    const auto& doc = std::get<PrintDataDocument>(read);
    // The rows as the print data send them: top over bottom level, cohesion, active and passive
    // strength, each value as written.
    std::vector<TextRow> body;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        if (doc.lines[i].form != "JJ_NUK04.PFM") continue;
        std::map<int, std::string> f;
        for (std::size_t j = i + 1;
             j < doc.lines.size() && doc.lines[j].kind == PrintLineKind::Field; ++j) {
            std::string v = doc.lines[j].value;
            v.erase(0, v.find_first_not_of(' '));
            f[doc.lines[j].number] = minus_signs(v);  // a negative figure as the page prints it
        }
        body.push_back({f[0], f[10], f[1], f[11], f[2], f[12], f[3], f[13]});
    }
    ASSERT_GE(body.size(), 80u) << "a row per 0.1 m";
    const std::vector<TextRow> heading = {
        {"区分の高さ (m)", "粘着力 c (kN/m²)", "主働土圧 pA (kN/m²)", "受働土圧 pP (kN/m²)"},
        {"上端", "下端", "上端", "下端", "上端", "下端", "上端", "下端"}};
    const auto pages = testing::laid_out(work.path(), pdt);
    const std::size_t taken = expect_continued(pages, heading, body, pdt);
    EXPECT_GE(taken, 3u);
    // The table's title line is written once, over its first page.
    const std::string text = testing::all_text(pages);
    EXPECT_EQ(text.find("区分ごとの粘着力と土圧強度"), text.rfind("区分ごとの粘着力と土圧強度"));
    std::size_t first_page = 0;
    while (testing::all_text({pages[first_page]}).find("区分ごとの粘着力と土圧強度") ==
           std::string::npos) {
        ++first_page;
    }
    testing::save_pages({pages[first_page], pages[first_page + 1]}, "continued_pull_out_slices");
}

// The column-head rows of a heading form as its page shows them for the field values sent: the
// rows of its table whose cells are all centred heads, before a row of values that may close it
// (the cell sizes); a row whose condition the values do not meet is not shown.
std::vector<TextRow> heading_rows_of(const FormDefinition& head, const std::vector<TextRow>& page,
                                     const std::map<int, std::string>& values) {
    std::size_t heads = 0;
    std::size_t after = 0;  // value rows after the heads
    for (auto l = head.lines.rbegin(); l != head.lines.rend(); ++l) {
        if (l->kind != FormLineKind::Row) break;
        if (!condition_holds(l->when, values)) continue;
        const bool centred = std::all_of(l->cells.begin(), l->cells.end(), [](const auto& c) {
            return c.joined || c.text.empty() || c.align == CellAlign::Centre;
        });
        if (centred) {
            ++heads;
        } else if (heads == 0) {
            ++after;
        } else {
            break;
        }
    }
    if (heads == 0 || page.size() < heads + after) return {};
    const auto end = page.end() - static_cast<std::ptrdiff_t>(after);
    return {end - static_cast<std::ptrdiff_t>(heads), end};
}

bool holds_token(const TextRow& row, const std::string& v) {
    for (const std::string& s : row) {
        std::size_t at = 0;
        while ((at = s.find(v, at)) != std::string::npos) {
            const bool starts = at == 0 || s[at - 1] == ' ';
            const bool ends = at + v.size() == s.size() || s[at + v.size()] == ' ';
            if (starts && ends) return true;
            ++at;
        }
    }
    return false;
}

// Every fixed heading form of the library over 70 of each row form that takes its columns:
// each continuation page opens with the heading form's column-head rows, not with its other
// lines (titles, legends, value lines), and the rows follow in order.
TEST(ContinuedTables, EveryFixedHeadingFormOverItsRowForms) {
    const FormLibrary library(testing::kInstalledForms);
    ASSERT_TRUE(library.errors().empty());
    int tables = 0;
    for (const auto& row_def : library.definitions()) {
        // A row form: a table row with a value in it (not a heading of its own).
        const bool rows_values =
            std::any_of(row_def->lines.begin(), row_def->lines.end(), [](const FormLine& l) {
                return l.kind == FormLineKind::Row &&
                       std::any_of(l.cells.begin(), l.cells.end(), [](const FormCell& c) {
                           return std::any_of(c.text.begin(), c.text.end(),
                                              [](const FormPiece& p) { return p.field >= 0; });
                       });
            });
        if (row_def->columns_of.empty() || !rows_values) continue;
        const FormDefinition* head = library.find(row_def->columns_of);
        ASSERT_NE(head, nullptr) << row_def->file;
        SCOPED_TRACE(head->file + " over " + row_def->file);
        TempFolder work;
        auto heading_fields = [&](PrintDataWriter& w) {
            for (int f : head->fields) w.field(f, to_cp932("見出し") + std::to_string(f));
        };
        {  // The heading form alone, to read its column heads off its page.
            PrintDataWriter w = testing::document("見出し");
            w.page_form(head->names.front());
            heading_fields(w);
            w.end();
            testing::save(work / "DB1HEAD.PDT", w.content());
        }
        std::map<int, std::string> sent;
        for (int f : head->fields) sent[f] = "見出し" + std::to_string(f);
        const auto heading = heading_rows_of(
            *head, text_rows(testing::laid_out(work.path(), "DB1HEAD.PDT").at(0)), sent);
        ASSERT_FALSE(heading.empty()) << "a heading form holds its column heads";

        PrintDataWriter w = testing::document("長い表");
        w.page_form(head->names.front());
        heading_fields(w);
        const int rows = 70;
        for (int r = 1; r <= rows; ++r) {
            w.form(row_def->names.front());
            for (int f : row_def->fields) w.fieldf(f, "%d.%02d", r, f);
        }
        w.end_of_list();
        w.end();
        testing::save(work / "DB2LONG.PDT", w.content());
        const auto pages = testing::laid_out(work.path(), "DB2LONG.PDT");
        std::vector<std::vector<TextRow>> shown_rows;
        for (const Page& p : pages) shown_rows.push_back(text_rows(p));
        // Where each row form stands, by a value only it holds: page and text row, in order.
        const int probe = *row_def->fields.begin();
        std::vector<Placement> at;
        Placement from;
        for (int r = 1; r <= rows; ++r) {
            const std::string v = format("%d.%02d", r, probe);
            bool found = false;
            for (std::size_t p = from.page; p < shown_rows.size() && !found; ++p) {
                for (std::size_t k = p == from.page ? from.row : 0; k < shown_rows[p].size(); ++k) {
                    if (!holds_token(shown_rows[p][k], v)) continue;
                    at.push_back({p, k});
                    from = {p, k + 1};
                    found = true;
                    break;
                }
            }
            ASSERT_TRUE(found) << "row " << r << " in order";
        }
        ASSERT_GT(at.back().page, at.front().page) << "runs over a page";
        for (std::size_t p = at.front().page + 1; p <= at.back().page; ++p) {
            const auto& page = shown_rows[p];
            ASSERT_GE(page.size(), heading.size());
            for (std::size_t k = 0; k < heading.size(); ++k) {
                EXPECT_EQ(page[k], heading[k]) << "page " << p + 1 << "\n" << shown(page);
            }
            const auto opening =
                std::find_if(at.begin(), at.end(), [&](const Placement& a) { return a.page == p; });
            ASSERT_NE(opening, at.end());
            EXPECT_GE(opening->row, heading.size()) << "page " << p + 1;
        }
        ++tables;
    }
    EXPECT_GE(tables, 24) << "every row form of the library";
}

std::vector<std::string> split_on(const std::string& s, char c) {
    std::vector<std::string> out(1);
    for (char ch : s) {
        if (ch == c) {
            out.emplace_back();
        } else {
            out.back() += ch;
        }
    }
    return out;
}

// The texts of a table row as a page shows them: each cell that opens a span, its escapes left
// out and blanks at its ends trimmed, empty ones left out.
TextRow row_texts(const TableRow& row) {
    TextRow out;
    for (std::size_t k = 0; k < row.cells.size(); ++k) {
        if (row.cells[k].joined && k > 0) continue;
        std::string s;
        for (const TextRun& r : split_field_escapes(row.cells[k].text)) s += r.text;
        s = minus_signs(s);
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        if (!s.empty()) out.push_back(s);
    }
    return out;
}

// Every kind of generated table the chain writes for the three examples (the programs' force,
// weight, adhesion and summary tables), one of each made longer than a page by repeating its
// first row of values, each copy numbered: each page it runs on to opens with the column-head
// rows that stand between its title lines and its first row of values, never with a title.
TEST(ContinuedTables, EveryGeneratedTableKindOfTheChain) {
    std::map<std::string, std::string> kinds;  // name prefix: one table of that kind
    std::map<std::string, std::string> kind_bytes;
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        TempFolder work;
        testing::run_example(work.path(), example);
        for (const auto& e : fs::directory_iterator(work.path())) {
            const std::string name = e.path().filename().string();
            if (e.path().extension() != ".PFM") continue;
            const auto read = read_generated_form(e.path());
            const auto* g = std::get_if<GeneratedForm>(&read);
            if (!g || !std::holds_alternative<TableForm>(g->body)) continue;
            const std::string kind = name.substr(0, name.find_first_of("0123456789"));
            if (kinds.count(kind)) continue;
            kinds[kind] = name;
            kind_bytes[kind] = read_file(e.path()).value_or("");
        }
    }
    EXPECT_GE(kinds.size(), 12u) << "the chain's table kinds";
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(name);
        const std::vector<std::string> lines = split_lines(kind_bytes[kind]);
        const auto read = parse_generated_form(name, kind_bytes[kind]);
        const TableForm& table = std::get<TableForm>(std::get<GeneratedForm>(read).body);
        // The rows' lines in the file: alignment, texts, frame and perhaps a second frame.
        std::vector<std::size_t> row_line{3};
        for (const TableRow& r : table.rows)
            row_line.push_back(row_line.back() + 3 + r.has_page_end_frame);
        // Title lines (one text across the row), the column heads, then the first row of values.
        auto title = [](const TableRow& r) {
            return std::all_of(r.cells.begin() + 1, r.cells.end(),
                               [](const TableCell& c) { return c.joined; });
        };
        auto heads = [](const TableRow& r) {
            return std::all_of(r.cells.begin(), r.cells.end(), [](const TableCell& c) {
                return c.joined || c.align == CellAlign::Centre;
            });
        };
        std::size_t first = 0;
        while (first < table.rows.size() && title(table.rows[first]) && !heads(table.rows[first])) {
            ++first;
        }
        std::size_t values = first;
        while (values < table.rows.size() && heads(table.rows[values])) ++values;
        ASSERT_LT(first, values) << "column heads under the titles";
        ASSERT_LT(values, table.rows.size());
        std::vector<TextRow> heading;
        for (std::size_t k = first; k < values; ++k) heading.push_back(row_texts(table.rows[k]));

        // The first row of values 70 times, its first cell numbered 1 to 70.
        const int copies = 70;
        std::string out;
        auto add = [&](const std::string& l) { out += l + "\r\n"; };
        add(lines[0]);
        std::vector<std::string> count = split_on(lines[1], ',');
        count[0] = std::to_string(table.rows.size() + copies - 1);
        std::string joined_count;
        for (std::size_t k = 0; k < count.size(); ++k) joined_count += (k ? "," : "") + count[k];
        add(joined_count);
        add(lines[2]);
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const int times = r == values ? copies : 1;
            for (int c = 1; c <= times; ++c) {
                for (std::size_t l = row_line[r]; l < row_line[r + 1]; ++l) {
                    if (r == values && l == row_line[r] + 1) {
                        std::vector<std::string> cells = split_on(lines[l], ',');
                        cells[0] = format("%d", c);
                        std::string t;
                        for (std::size_t k = 0; k < cells.size(); ++k)
                            t += (k ? "," : "") + cells[k];
                        add(t);
                    } else {
                        add(lines[l]);
                    }
                }
            }
        }
        for (std::size_t l = row_line.back(); l < lines.size(); ++l) add(lines[l]);
        TempFolder work;
        testing::save(work / name, out);
        const auto long_read = parse_generated_form(name, out);
        ASSERT_TRUE(std::holds_alternative<GeneratedForm>(long_read));
        const TableForm& long_table = std::get<TableForm>(std::get<GeneratedForm>(long_read).body);
        ASSERT_EQ(long_table.rows.size(), table.rows.size() + copies - 1);
        std::vector<TextRow> body;
        for (std::size_t k = values; k < long_table.rows.size(); ++k) {
            body.push_back(row_texts(long_table.rows[k]));
        }
        PrintDataWriter w = testing::document("長い表");
        w.page_form(name);
        w.end();
        testing::save(work / "DB3LONG.PDT", w.content());
        const auto pages = testing::laid_out(work.path(), "DB3LONG.PDT");
        EXPECT_GE(expect_continued(pages, heading, body, name), 2u);
    }
}

}  // namespace
}  // namespace kostra::viewer
