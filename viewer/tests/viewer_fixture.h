#pragma once
// A work folder holding print data of every kind, written through the writers of common/, and
// a recorder of what the layout paints.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/text_file.h"
#include "viewer/page_layout.h"

namespace kostra::viewer::testing {

inline PrintDataWriter document(const std::string& title) {
    PrintDataWriter w;
    w.title(to_cp932(title));
    w.header({2026, 12, 12, 16, 22, 0}, to_cp932("ブロック式改良 標準断面"),
             HeaderForm::TitleAfterBlanks);
    return w;
}

inline void save(const std::filesystem::path& p, const std::string& bytes) {
    ASSERT_TRUE(write_file(p, bytes)) << p;
}

// Number of fixed-form fields that fill page 1 of DB002GRP.PDT so that a group of ten lines no
// longer fits: the page holds (2810 - 200) / 42 = 62.1 lines; the form takes 1 + 55 lines,
// leaving 6.1 lines.
inline constexpr int kFillFields = 55;
inline constexpr int kListRows = 70;   // fixed forms of two lines each under the heading
inline constexpr int kTableRows = 60;  // body rows of T_JOIN.PFM: more than a page

inline void write_fixture_folder(const std::filesystem::path& dir) {
    {  // A fixed form with escapes, then a heading over a list longer than a page.
        PrintDataWriter w = document("固定帳票と見出し");
        w.page_form("QVX_TITL.PFM");
        w.field(0, to_cp932("重量 W") + subscript("V") + to_cp932(" 体積 (m") + superscript("3") +
                       "/m)");
        w.field(1, "");
        w.heading("QVX_HEAD.PFM");
        w.field(1, to_cp932("見出し"));
        for (int i = 0; i < kListRows; ++i) {
            w.form("QVX_ROW.PFM");
            w.fieldf(0, "%3d", i + 1);
        }
        w.heading_end();
        w.end_of_list();
        w.end();
        save(dir / "DB001FIX.PDT", w.content());
    }
    {  // A group of ten lines that does not fit at the page end.
        PrintDataWriter w = document("グループ");
        w.page_form("QVX_FILL.PFM");
        for (int i = 0; i < kFillFields; ++i) w.fieldf(i % 100, "%d", i);
        w.group(10);
        w.group_start();
        w.form("QVX_GRP.PFM");
        w.field(0, to_cp932("まとまり"));
        w.end_of_list();
        save(dir / "DB002GRP.PDT", w.content());
    }
    {  // Generated table and text forms.
        std::string t = "T_JOIN.PFM\r\n" + std::to_string(kTableRows + 2) + ",3,0,1\r\n4,18,12\r\n";
        t += "3,@,3\r\n" + to_cp932("計") + ",@," + to_cp932("重量 W$SV$Z") + "\r\n1111,@,1111\r\n";
        t += "3,3,3\r\nNo," + to_cp932("名 称") + ",(kN/m)\r\n1011,1011,1011\r\n";
        for (int r = 0; r < kTableRows; ++r) {
            t += "3,2,1\r\n" + std::to_string(r + 1) + "," + to_cp932("ケーソン") + ",3084.000\r\n";
            t += "1010,1010,1010\r\n1110,1110,1110\r\n";
        }
        save(dir / "T_JOIN.PFM", t);
        save(dir / "FRNI_001.PFM",
             text_form_content("FRNI_001.PFM",
                               {"", to_cp932("《上部コンクリート》 浮力は作用しない")}));
        std::string page = "QVX_CHEK.PFM\r\n63\r\n";
        for (int i = 1; i <= 60; ++i)
            page += to_cp932("チェックリスト 行 ") + std::to_string(i) + "\r\n";
        save(dir / "QVX_CHE1.PFM", page);
        PrintDataWriter w = document("表とテキスト");
        w.page_form("T_JOIN.PFM");
        w.form("FRNI_001.PFM");
        w.page_form("QVX_CHE1.PFM");
        w.end();
        save(dir / "DB003TBL.PDT", w.content());
    }
    {  // A form with a drawing, a drawing page of every record, a missing drawing.
        DrawingWriter f("D_FORM.PZK", 46, 65);
        f.rectangle(100, 300, 4000, 6200, 0, 3);
        f.circle(2000, 3000, 1000, 2);
        save(dir / "D_FORM.PZK", f.content());
        DrawingWriter d(to_cp932("D_PAGE.PZK （土圧図）"), 46, 67, 1);
        d.straight_line(100, 300, 4000, 300, 0, 2);
        for (int s = 0; s < 4; ++s) {
            for (int wd = 1; wd <= 3; ++wd) {
                const int y = 600 + (s * 3 + wd) * 100;
                d.straight_line(400, y, 2000, y, s, wd);
            }
        }
        d.text(2200, 1000, 120, 120, 0, 2, to_cp932("水平 kN/m") + std::string(kDrawingSquared));
        d.text(3000, 3000, 120, 120, 90, 2, to_cp932("縦書き 10.000"));
        d.circle(1000, 3000, 300, 1);
        d.rectangle(500, 4000, 3500, 5000, 0, 3);
        d.dimension(500, 5500, 3500, 5500, 40, 20, 2);
        save(dir / "D_PAGE.PZK", d.content());
        PrintDataWriter w = document("図");
        w.form_with_drawing(true, "QVX_FIG.PFM", "D_FORM.PZK");
        w.field(0, to_cp932("断面図"));
        w.drawing_page("D_PAGE.PZK");
        w.drawing_page("D_MISS.PZK");
        w.end();
        save(dir / "DB004DRW.PDT", w.content());
    }
}

// What a page paints, in order.
struct Recording : PagePainter {
    std::vector<PageLine> lines;
    std::vector<PageRect> rects;
    std::vector<PageCircle> circles;
    std::vector<PageText> texts;
    void line(const PageLine& l) override { lines.push_back(l); }
    void rect(const PageRect& r) override { rects.push_back(r); }
    void circle(const PageCircle& c) override { circles.push_back(c); }
    void text(const PageText& t) override { texts.push_back(t); }
};

// The pages of a PDF, counted from its page objects.
inline int pdf_page_count(const std::filesystem::path& p) {
    const std::string bytes = read_file(p).value_or("");
    int n = 0;
    for (auto at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1)) {
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++n;
    }
    return n;
}

inline Recording record(const Page& page) {
    Recording r;
    paint_page(page, r);
    return r;
}

inline std::string joined(const PageText& t) {
    std::string s;
    for (const TextRun& r : t.runs) s += r.text;
    return s;
}

// Every text of the pages, one per line.
inline std::string all_text(const std::vector<Page>& pages) {
    std::string s;
    for (const Page& p : pages) {
        for (const PageText& t : record(p).texts) s += joined(t) + "\n";
    }
    return s;
}

// The texts of laid-out pages gathered into lines: the texts on one baseline, left to right,
// blanks (ideographic ones too) collapsed, page after page.
inline std::vector<std::string> text_rows(const std::vector<Page>& pages) {
    std::vector<std::string> out;
    for (const Page& p : pages) {
        std::map<long, std::vector<const PageText*>> by_line;
        const auto rec = record(p);
        for (const PageText& t : rec.texts) by_line[std::lround(t.y * 2)].push_back(&t);
        for (auto& [y, texts] : by_line) {
            std::sort(texts.begin(), texts.end(),
                      [](const PageText* a, const PageText* b) { return a->x < b->x; });
            std::string line;
            for (const PageText* t : texts) line += " " + joined(*t);
            for (std::size_t at; (at = line.find("　")) != std::string::npos;) {
                line.replace(at, std::string("　").size(), " ");
            }
            std::istringstream words(line);
            std::string w, collapsed;
            while (words >> w) collapsed += (collapsed.empty() ? "" : " ") + w;
            out.push_back(collapsed);
        }
    }
    return out;
}

}  // namespace kostra::viewer::testing
