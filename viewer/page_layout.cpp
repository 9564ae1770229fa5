#include "viewer/page_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "common/cp932.h"
#include "common/file_problem.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "common/tolerances.h"

namespace kostra::viewer {

namespace {

constexpr double kLeft = 100.0;  // 10 mm margins
constexpr double kRight = kPageWidth - 100.0;
constexpr double kContentTop = 200.0;  // below the page head
constexpr double kContentBottom = kPageHeight - 160.0;
constexpr double kCell = 17.0;  // single-byte character: 1.7 mm, 110 columns a line
constexpr double kEm = 2 * kCell;
constexpr double kLinePitch = 42.0;
constexpr double kRowPitch = 52.0;
constexpr double kPad = 12.0;
constexpr double kShiftScale = 0.7;  // sub- and superscripts
// Room for the items of a full page of text and rules, reserved at once.
constexpr std::size_t kItemsPerPage = 256;
// The least room a drawing under its form takes; with less it goes to the next page.
constexpr double kMinDrawing = (kContentBottom - kContentTop) / 3;

// One line or table row of a block: its height and what it draws, y measured from its top.
// at_page_end replaces items when a page ends after the unit.
// heading: a heading row of a table, repeated at the top of each page the table runs on to.
struct Unit {
    double height = 0.0;
    std::vector<PageItem> items;
    std::optional<std::vector<PageItem>> at_page_end;
    bool heading = false;
};

double height_of(const std::vector<Unit>& units) {
    double h = 0.0;
    for (const Unit& u : units) h += u.height;
    return h;
}

PageItem shifted(PageItem item, double dx, double dy) {
    std::visit(
        [&](auto& i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, PageLine> || std::is_same_v<T, PageRect> ||
                          std::is_same_v<T, PageClip>) {
                i.x1 += dx;
                i.x2 += dx;
                i.y1 += dy;
                i.y2 += dy;
            } else {
                i.x += dx;
                i.y += dy;
            }
        },
        item);
    return item;
}

double runs_width(const std::vector<TextRun>& runs, double cell) {
    double w = 0.0;
    for (const TextRun& r : runs) {
        w += cell_width(r.text) * cell * (r.shift == TextShift::Normal ? 1.0 : kShiftScale);
    }
    return w;
}

PageText text_item(double x, double baseline, std::vector<TextRun> runs, double cell = kCell) {
    return PageText{x, baseline, cell, 2 * cell, 0.0, std::move(runs)};
}

std::vector<TextRun> plain(std::string text) {
    std::vector<TextRun> r;
    if (!text.empty()) r.push_back({std::move(text), TextShift::Normal});
    return r;
}

// The text in at most cells single-byte cells: cut at a character and ended with "…" when it
// is longer; nothing when not even that fits.
std::string fitted(const std::string& text, int cells) {
    if (cell_width(text) <= cells) return text;
    static const std::string ellipsis = "…";
    const int room = cells - cell_width(ellipsis);
    if (room < 0) return {};
    std::string out;
    int w = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i + 1;
        while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
        const int cw = cell_width(std::string_view(text).substr(i, j - i));
        if (w + cw > room) break;
        out.append(text, i, j - i);
        w += cw;
        i = j;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out + ellipsis;
}

// Baseline of a text line centred in a band of the given height.
double baseline_in(double band, double em) {
    return band / 2 + em * 0.36;
}

// Places units down the pages; a unit that does not fit starts a new page.
class Flow {
  public:
    explicit Flow(std::string file) : file_(std::move(file)) {}

    void place(Unit u) {
        if (pages_.empty() || (y_ + u.height > kContentBottom && content_)) start_page();
        commit_open(false);
        open_y_ = y_;
        y_ += u.height;
        open_ = std::move(u);
        content_ = true;
    }
    // Keeps the next height together: a new page when it does not fit on this one.
    void keep(double height) {
        if (pages_.empty() || (y_ + height > kContentBottom && content_)) start_page();
    }
    void new_page() {
        if (pages_.empty() || content_) start_page();
    }
    // The rest of the page for a drawing, on a new page when less than min_height is left.
    std::pair<double, double> rest_of_page(double min_height) {
        keep(min_height);
        commit_open(false);
        return {y_, kContentBottom};
    }
    void fill_rest(std::vector<PageItem> items) {
        for (PageItem& i : items) pages_.back().items.push_back(std::move(i));
        y_ = kContentBottom;
        content_ = true;
    }
    void set_heading(std::vector<Unit> units) { heading_ = std::move(units); }
    void set_table_heading(std::vector<Unit> units) { table_heading_ = std::move(units); }
    // The heading rows of a fixed heading form over the row forms that follow it.
    void set_row_heading(std::vector<Unit> units) { row_heading_ = std::move(units); }
    bool has_heading() const { return !heading_.empty(); }
    bool has_content() const { return !pages_.empty() && content_ && !pages_.back().landscape; }
    // What is left of the page, and what of it is used.
    double room() const { return kContentBottom - y_; }
    double used() const { return y_ - kContentTop; }
    std::size_t page_count() const { return pages_.size(); }
    // Blank room before what follows; nothing at the top of a page.
    void gap(double height) {
        commit_open(false);
        if (content_) y_ = std::min(y_ + height, kContentBottom);
    }
    // A page of its own, turned, for a drawing whose records run a quarter turned; what
    // follows starts a new upright page.
    void landscape_page(std::vector<PageItem> items) {
        start_page();
        pages_.back().landscape = true;
        for (PageItem& i : items) pages_.back().items.push_back(std::move(i));
        y_ = kContentBottom;
        content_ = true;
    }

    // Heads and numbers every page: the report's title at the left, the date at the right and
    // the design's title right-aligned in the room between, shortened when it does not fit.
    std::vector<Page> finish(const std::string& title, const std::string& design = {},
                             const std::string& date = {}) {
        if (pages_.empty()) start_page();
        commit_open(true);
        const int count = static_cast<int>(pages_.size());
        for (int n = 0; n < count; ++n) {
            Page& page = pages_[static_cast<std::size_t>(n)];
            auto& items = page.items;
            const double right_edge = page.width() - kLeft;
            const auto left = plain(title);
            items.push_back(text_item(kLeft, 150.0, left));
            const auto right = plain(date);
            const double date_x = right_edge - runs_width(right, kCell);
            items.push_back(text_item(date_x, 150.0, right));
            const double from = kLeft + runs_width(left, kCell) + kEm;
            const double to = date.empty() ? right_edge : date_x - 3 * kCell;
            const auto middle = plain(fitted(design, static_cast<int>((to - from) / kCell)));
            if (!middle.empty()) {
                items.push_back(text_item(to - runs_width(middle, kCell), 150.0, middle));
            }
            items.push_back(PageLine{kLeft, 170.0, right_edge, 170.0, 0, 2});
            const auto number = plain(format("%d / %d", n + 1, count));
            items.push_back(text_item((page.width() - runs_width(number, kCell)) / 2,
                                      page.height() - 90.0, number));
        }
        return std::move(pages_);
    }

  private:
    void commit_open(bool page_end) {
        if (!open_) return;
        auto& src = page_end && open_->at_page_end ? *open_->at_page_end : open_->items;
        for (const PageItem& i : src) pages_.back().items.push_back(shifted(i, 0.0, open_y_));
        open_.reset();
    }
    void start_page() {
        commit_open(true);
        pages_.push_back(Page{file_, {}});
        pages_.back().items.reserve(kItemsPerPage);
        y_ = kContentTop;
        content_ = false;
        // A heading that would leave no room for the list is not repeated.
        for (const std::vector<Unit>* h : {&heading_, &table_heading_, &row_heading_}) {
            if (h->empty() || height_of(*h) > (kContentBottom - kContentTop) / 2) continue;
            for (const Unit& u : *h) {
                for (const PageItem& i : u.items) pages_.back().items.push_back(shifted(i, 0, y_));
                y_ += u.height;
            }
        }
    }

    std::string file_;
    std::vector<Page> pages_;
    double y_ = kContentTop;
    bool content_ = false;
    std::optional<Unit> open_;
    double open_y_ = 0.0;
    std::vector<Unit> heading_;
    std::vector<Unit> table_heading_;
    std::vector<Unit> row_heading_;
};

// A framed block of text lines: left and right sides on every line, the top on the first,
// the bottom on the last and on whichever line a page ends after.
std::vector<Unit> framed_lines(const std::vector<std::vector<TextRun>>& lines, int width = 1) {
    std::vector<Unit> units;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        Unit u;
        u.height = kLinePitch;
        u.items.push_back(PageLine{kLeft, 0, kLeft, kLinePitch, 0, width});
        u.items.push_back(PageLine{kRight, 0, kRight, kLinePitch, 0, width});
        if (k == 0) u.items.push_back(PageLine{kLeft, 0, kRight, 0, 0, width});
        u.items.push_back(text_item(kLeft + kPad, baseline_in(kLinePitch, kEm), lines[k]));
        std::vector<PageItem> closed = u.items;
        closed.push_back(PageLine{kLeft, kLinePitch, kRight, kLinePitch, 0, width});
        if (k + 1 == lines.size()) {
            u.items = closed;
        } else {
            u.at_page_end = std::move(closed);
        }
        units.push_back(std::move(u));
    }
    return units;
}

// A fixed form the folder does not hold: its name, then its field lines in order.
std::vector<Unit> fixed_form_units(const std::string& name,
                                   const std::vector<const PrintLine*>& fields) {
    std::vector<std::vector<TextRun>> lines;
    if (!name.empty()) lines.push_back(plain("〔" + name + "〕"));
    for (const PrintLine* f : fields) {
        std::vector<TextRun> runs = split_field_escapes(format("%02d  ", f->number) + f->value);
        lines.push_back(std::move(runs));
    }
    return framed_lines(lines);
}

std::vector<Unit> error_units(const PrintReadError& e) {
    return framed_lines({plain(error_text(e)), plain(e.reason)}, 3);
}

// A text line cut at characters into pieces of at most cells cells. The pieces after the first
// start under the text after the line's label (up to its first "：" within the first half of the
// line), else under the line's own indent.
std::vector<std::string> wrapped(const std::string& line, int cells) {
    if (cell_width(line) <= cells) return {line};
    const int blanks = static_cast<int>(std::min(line.find_first_not_of(' '), line.size()));
    int indent = blanks;
    if (const auto colon = line.find("："); colon != std::string::npos) {
        const int label = cell_width(std::string_view(line).substr(0, colon + 3));
        if (label <= cells / 2) indent = label;
    }
    std::vector<std::string> out;
    std::string piece;
    int w = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t j = i + 1;
        while (j < line.size() && (static_cast<unsigned char>(line[j]) & 0xC0) == 0x80) ++j;
        const int cw = cell_width(std::string_view(line).substr(i, j - i));
        if (w + cw > cells && w > indent) {
            out.push_back(std::move(piece));
            piece.assign(static_cast<std::size_t>(indent), ' ');
            w = indent;
            // A continued piece does not start with the blank the cut fell on.
            if (line[i] == ' ') {
                i = j;
                continue;
            }
        }
        piece.append(line, i, j - i);
        w += cw;
        i = j;
    }
    out.push_back(std::move(piece));
    return out;
}

// A text page line by line; a line wider than the page goes on under itself, its pieces kept
// together.
std::vector<Unit> text_form_units(const TextForm& t) {
    std::vector<Unit> units;
    const int cells = static_cast<int>((kRight - kLeft) / kCell);
    for (const std::string& l : t.lines) {
        Unit u;
        for (const std::string& piece : wrapped(minus_signs(l, true), cells)) {
            u.items.push_back(
                text_item(kLeft, u.height + baseline_in(kLinePitch, kEm), plain(piece)));
            u.height += kLinePitch;
        }
        units.push_back(std::move(u));
    }
    return units;
}

// Frame marks of a cell span: left, bottom, right, top.
// The last of the first n cells in the span that cell k opens (the cells after it marked joined).
template <typename Cells>
std::size_t span_end(const Cells& cells, std::size_t k, std::size_t n) {
    while (k + 1 < n && cells[k + 1].joined) ++k;
    return k;
}

void frame_items(std::vector<PageItem>& out, const bool* f, double x1, double x2, double h) {
    if (f[0]) out.push_back(PageLine{x1, 0, x1, h, 0, 1});
    if (f[1]) out.push_back(PageLine{x1, h, x2, h, 0, 1});
    if (f[2]) out.push_back(PageLine{x2, 0, x2, h, 0, 1});
    if (f[3]) out.push_back(PageLine{x1, 0, x2, 0, 0, 1});
}

// The column edges of a table from its widths in cells, and the width of a cell: a table wider
// than the room is narrowed to fit.
std::vector<double> column_edges(const std::vector<int>& widths, double left, double room,
                                 double& cell) {
    double cells = 0.0;
    for (int w : widths) cells += w;
    cell = cells * kCell > room ? room / cells : kCell;
    std::vector<double> x{left};
    for (int w : widths) x.push_back(x.back() + w * cell);
    return x;
}

// A cell's text between its edges, as the cell aligns it, half a cell in from the edge.
PageText cell_text(std::vector<TextRun> runs, CellAlign align, double x1, double x2, double cell) {
    const double w = runs_width(runs, cell);
    double tx = x1 + cell / 2;
    if (align == CellAlign::Right) tx = x2 - cell / 2 - w;
    if (align == CellAlign::Centre) tx = (x1 + x2 - w) / 2;
    return text_item(tx, baseline_in(kRowPitch, 2 * cell), std::move(runs), cell);
}

// A row of headings only: every cell centred, as the writers set a table's heading rows.
bool heading_row(const TableRow& row) {
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const TableCell& c) { return c.joined || c.align == CellAlign::Centre; });
}

// A title line of a table: one text across the row, every cell after the first joined to it.
bool title_row(const TableRow& row) {
    return !row.cells.empty() && std::all_of(row.cells.begin() + 1, row.cells.end(),
                                             [](const TableCell& c) { return c.joined; });
}

// The table's rows; the column heads it opens with (under its title lines) are marked as
// headings, when rows follow them.
std::vector<Unit> table_units(const TableForm& t) {
    double cell = kCell;
    const std::vector<double> x = column_edges(t.widths, kLeft, kRight - kLeft, cell);
    std::vector<Unit> units;
    std::size_t first = 0;
    while (first < t.rows.size() && title_row(t.rows[first]) && !heading_row(t.rows[first])) {
        ++first;
    }
    std::size_t heads_end = first;
    while (heads_end < t.rows.size() && heading_row(t.rows[heads_end])) ++heads_end;
    if (heads_end == t.rows.size()) heads_end = first;
    for (const TableRow& row : t.rows) {
        Unit u;
        u.heading = units.size() >= first && units.size() < heads_end;
        u.height = kRowPitch;
        std::vector<PageItem> end;
        const std::size_t n = row.cells.size();
        for (std::size_t k = 0; k < n; ++k) {
            const TableCell& c = row.cells[k];
            if (c.joined && k > 0) continue;
            const std::size_t last = span_end(row.cells, k, n);
            const double x1 = x[k];
            const double x2 = x[last + 1];
            frame_items(u.items, c.frame, x1, x2, kRowPitch);
            frame_items(end, c.frame_at_page_end, x1, x2, kRowPitch);
            const PageText text =
                cell_text(split_field_escapes(minus_signs(c.text, true)), c.align, x1, x2, cell);
            u.items.push_back(text);
            end.push_back(text);
        }
        if (row.has_page_end_frame) u.at_page_end = std::move(end);
        units.push_back(std::move(u));
    }
    return units;
}

// Maps plot units (0..4000 across, 0..6200 down) into a page area, keeping the aspect. A turned
// map lays a drawing whose records run a quarter turned upright on a landscape page: plot y runs
// to the left, plot x down.
struct PlotMap {
    double x0, y0, s;
    bool turned = false;
    static constexpr double kTurnedWidth = 6300.0;  // plot y of the page's right edge
    double px(double x, double y) const {
        return turned ? x0 + (kTurnedWidth - y) * s : x0 + x * s;
    }
    double py(double x, double y) const { return turned ? y0 + x * s : y0 + y * s; }
    double angle(double a) const { return turned ? a - 90.0 : a; }
};

PlotMap plot_map(double left, double right, double top, double bottom, bool turned = false) {
    const double w = right - left;
    const double pw = turned ? PlotMap::kTurnedWidth : 4000.0;
    const double ph = turned ? 4100.0 : 6200.0;
    const double s = std::min(w / pw, (bottom - top) / ph);
    return PlotMap{left + (w - pw * s) / 2, top, s, turned};
}

PlotMap plot_map(double top, double bottom) {
    return plot_map(kLeft, kRight, top, bottom);
}

void arrowhead(std::vector<PageItem>& out, const PlotMap& m, double tx, double ty, double ux,
               double uy, const DrawDimension& d) {
    const double bx = tx + ux * d.arrow_length;
    const double by = ty + uy * d.arrow_length;
    const double h = d.arrow_width / 2.0;
    for (double sgn : {-1.0, 1.0}) {
        const double ex = bx - uy * h * sgn;
        const double ey = by + ux * h * sgn;
        out.push_back(PageLine{m.px(tx, ty), m.py(tx, ty), m.px(ex, ey), m.py(ex, ey), 0, d.width});
    }
}

PageLine mapped_line(const PlotMap& m, double x1, double y1, double x2, double y2, int style,
                     int width) {
    return PageLine{m.px(x1, y1), m.py(x1, y1), m.px(x2, y2), m.py(x2, y2), style, width};
}

std::vector<PageItem> drawing_items(const Drawing& d, const PlotMap& m) {
    std::vector<PageItem> out;
    for (const DrawRecord& r : d.records) {
        if (const auto* l = std::get_if<DrawLine>(&r)) {
            out.push_back(mapped_line(m, l->x1, l->y1, l->x2, l->y2, l->style, l->width));
        } else if (const auto* q = std::get_if<DrawRect>(&r)) {
            out.push_back(PageRect{m.px(q->x1, q->y1), m.py(q->x1, q->y1), m.px(q->x2, q->y2),
                                   m.py(q->x2, q->y2), q->style, q->width});
        } else if (const auto* a = std::get_if<DrawCircle>(&r)) {
            out.push_back(
                PageCircle{m.px(a->x, a->y), m.py(a->x, a->y), a->radius * m.s, a->width});
        } else if (const auto* k = std::get_if<DrawText>(&r)) {
            out.push_back(PageText{m.px(k->x, k->y), m.py(k->x, k->y), k->char_width * m.s / 2,
                                   k->char_height * m.s, m.angle(k->angle),
                                   split_drawing_escapes(minus_signs(k->text, true))});
        } else if (const auto* y = std::get_if<DrawDimension>(&r)) {
            out.push_back(mapped_line(m, y->x1, y->y1, y->x2, y->y2, 0, y->width));
            const double dx = y->x2 - y->x1;
            const double dy = y->y2 - y->y1;
            const double len = std::hypot(dx, dy);
            if (len > 0) {
                arrowhead(out, m, y->x1, y->y1, dx / len, dy / len, *y);
                arrowhead(out, m, y->x2, y->y2, -dx / len, -dy / len, *y);
            }
        }
    }
    return out;
}

// The box a text covers on the page, from its font's descent below the baseline to its ascent
// above, along its run.
struct Box {
    double x1, y1, x2, y2;
    // Boxes that only touch (up to rounding of the plot scale) do not overlap.
    bool overlaps(const Box& o) const {
        return x1 < o.x2 - kBoxesTouch && o.x1 < x2 - kBoxesTouch && y1 < o.y2 - kBoxesTouch &&
               o.y1 < y2 - kBoxesTouch;
    }
    Box moved(double dx, double dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
};

constexpr double kAscent = 0.9;  // of the character height, with a little air
constexpr double kDescent = 0.2;

Box text_box(const PageText& t) {
    const double w = runs_width(t.runs, t.cell);
    const double c = std::cos(t.angle * kDegree);
    const double s = std::sin(t.angle * kDegree);
    Box b{t.x, t.y, t.x, t.y};
    for (const double along : {0.0, w}) {
        for (const double up : {-kDescent * t.height, kAscent * t.height}) {
            // Along the run: (cos, -sin); up the characters: (-sin, -cos), y downwards.
            const double x = t.x + along * c - up * s;
            const double y = t.y - along * s - up * c;
            b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
        }
    }
    return b;
}

// A straight piece of a drawn line: a line, a side of a rectangle, a chord of a circle.
struct Segment {
    double x1, y1, x2, y2;
};

// The part of a segment inside the open band lo < v < hi of one page axis (y when across, x
// otherwise), as its extent [a, b] along the other axis; false when it has no part there of
// any length (a segment that only touches the band's edge).
bool band_extent(const Segment& g, bool across, double lo, double hi, double& a, double& b) {
    const double v1 = across ? g.y1 : g.x1;
    const double v2 = across ? g.y2 : g.x2;
    const double u1 = across ? g.x1 : g.y1;
    const double u2 = across ? g.x2 : g.y2;
    if (v1 == v2) {
        if (!(lo < v1 && v1 < hi)) return false;
        a = std::min(u1, u2);
        b = std::max(u1, u2);
        return true;
    }
    double t1 = (lo - v1) / (v2 - v1);
    double t2 = (hi - v1) / (v2 - v1);
    if (t1 > t2) std::swap(t1, t2);
    t1 = std::max(t1, 0.0);
    t2 = std::min(t2, 1.0);
    if (!(t1 < t2)) return false;
    const double p = u1 + (u2 - u1) * t1;
    const double q = u1 + (u2 - u1) * t2;
    a = std::min(p, q);
    b = std::max(p, q);
    return true;
}

// Whether a segment passes through the inside of a box.
bool crosses(const Segment& g, const Box& box) {
    double a = 0.0;
    double b = 0.0;
    return band_extent(g, true, box.y1, box.y2, a, b) && a < box.x2 && box.x1 < b;
}

// Pieces whose sagitta on a circle of the page stays under a twentieth of a millimetre for a
// radius of 10 cm.
constexpr int kCircleChords = 128;

// Every line of a drawing as straight pieces: lines, rectangle sides and circles as chords.
std::vector<Segment> drawn_segments(const std::vector<PageItem>& items) {
    std::vector<Segment> out;
    for (const PageItem& item : items) {
        if (const auto* l = std::get_if<PageLine>(&item))
            out.push_back({l->x1, l->y1, l->x2, l->y2});
        if (const auto* r = std::get_if<PageRect>(&item)) {
            out.push_back({r->x1, r->y1, r->x2, r->y1});
            out.push_back({r->x2, r->y1, r->x2, r->y2});
            out.push_back({r->x2, r->y2, r->x1, r->y2});
            out.push_back({r->x1, r->y2, r->x1, r->y1});
        }
        if (const auto* c = std::get_if<PageCircle>(&item)) {
            for (int k = 0; k < kCircleChords; ++k) {
                const double a1 = 2 * kPi * k / kCircleChords;
                const double a2 = 2 * kPi * (k + 1) / kCircleChords;
                out.push_back({c->x + c->radius * std::cos(a1), c->y + c->radius * std::sin(a1),
                               c->x + c->radius * std::cos(a2), c->y + c->radius * std::sin(a2)});
            }
        }
    }
    return out;
}

// The core of a text's box, which no line may pass through: the box less a twentieth of the
// character height all round (a line along the box's edge only touches it).
Box text_core(const Box& b, double height) {
    const double inset = 0.05 * height;
    return {b.x1 + inset, b.y1 + inset, b.x2 - inset, b.y2 - inset};
}

// The least move of box along (dx, dy) (a page axis) that clears every box of texts, and its
// core every line, with air between; -1 when none is found.
double clearing_move(const Box& box, double dx, double dy, const std::vector<Box>& texts,
                     const std::vector<Segment>& lines, double height, double air) {
    const bool across = dx != 0.0;
    const Box core0 = text_core(box, height);
    // A line seen by the moving core: the extent of its part within the core's band.
    std::vector<Box> shadows;
    for (const Segment& g : lines) {
        double a = 0.0;
        double b = 0.0;
        if (!band_extent(g, across, across ? core0.y1 : core0.x1, across ? core0.y2 : core0.x2, a,
                         b)) {
            continue;
        }
        shadows.push_back(across ? Box{a, core0.y1, b, core0.y2} : Box{core0.x1, a, core0.x2, b});
    }
    double d = 0.0;
    for (int round = 0; round < 64; ++round) {
        const Box moved = box.moved(dx * d, dy * d);
        const Box core = core0.moved(dx * d, dy * d);
        double need = 0.0;
        auto clear = [&](const Box& m, const std::vector<Box>& others) {
            for (const Box& o : others) {
                const bool hit = across
                                     ? (m.x1 < o.x2 && o.x1 < m.x2 && m.y1 < o.y2 && o.y1 < m.y2)
                                     : (m.y1 < o.y2 && o.y1 < m.y2 && m.x1 < o.x2 && o.x1 < m.x2);
                // A shadow of no width (an upright line moving across) still blocks.
                const bool edge =
                    across
                        ? (o.x1 == o.x2 && m.x1 < o.x1 && o.x1 < m.x2 && m.y1 < o.y2 && o.y1 < m.y2)
                        : (o.y1 == o.y2 && m.y1 < o.y1 && o.y1 < m.y2 && m.x1 < o.x2 &&
                           o.x1 < m.x2);
                if (!hit && !edge) continue;
                const double n = dx > 0   ? o.x2 - m.x1
                                 : dx < 0 ? m.x2 - o.x1
                                 : dy > 0 ? o.y2 - m.y1
                                          : m.y2 - o.y1;
                need = std::max(need, n);
            }
        };
        clear(moved, texts);
        clear(core, shadows);
        if (need <= 0.0) return d;
        d += need + air;
    }
    return -1.0;
}

// No two texts of a drawing overprint, and no line of the drawing passes through a text: a
// text that would cover one drawn before it, or that a line crosses, moves clear of the texts
// before it and of every line, below or beside itself as it reads (else above or before), by
// the least distance that keeps it inside the drawing's area. A text moved further than its
// height is tied by a thin leader to the point it was written at.
void separate_texts(std::vector<PageItem>& items, const Box& area) {
    std::vector<Box> placed;
    std::vector<Segment> lines = drawn_segments(items);
    std::vector<PageItem> leaders;
    // The text before, as written, and how far it moved: a smaller text written against it
    // (the index of a symbol, q and d of q_d) goes with it when that keeps it clear.
    std::optional<PageText> before;
    double before_dx = 0.0;
    double before_dy = 0.0;
    auto clear_at = [&](const Box& b, double height) {
        const Box core = text_core(b, height);
        return std::none_of(placed.begin(), placed.end(),
                            [&](const Box& o) { return b.overlaps(o); }) &&
               std::none_of(lines.begin(), lines.end(),
                            [&](const Segment& g) { return crosses(g, core); });
    };
    for (PageItem& item : items) {
        auto* t = std::get_if<PageText>(&item);
        if (!t || t->runs.empty()) continue;
        const PageText written = *t;
        const Box box = text_box(*t);
        if (before && (before_dx != 0.0 || before_dy != 0.0) && t->height < before->height &&
            t->angle == before->angle) {
            const double air = 0.25 * before->height;
            const Box b = text_box(*before);
            const Box near{b.x1 - air, b.y1 - air, b.x2 + air, b.y2 + air};
            const Box moved = box.moved(before_dx, before_dy);
            if (near.overlaps(box) && clear_at(moved, t->height)) {
                t->x += before_dx;
                t->y += before_dy;
                placed.push_back(moved);
                before = written;
                continue;
            }
        }
        before = written;
        before_dx = 0.0;
        before_dy = 0.0;
        if (clear_at(box, t->height)) {
            placed.push_back(box);
            continue;
        }
        double best = -1.0;
        double bx = 0.0;
        double by = 0.0;
        bool best_inside = false;
        // Below, beside, above, before as the text reads, each snapped to a page axis.
        const double c = std::cos(t->angle * kDegree);
        const double s = std::sin(t->angle * kDegree);
        for (const auto& [ux, uy] :
             {std::pair{s, c}, std::pair{c, -s}, std::pair{-s, -c}, std::pair{-c, s}}) {
            const bool across = std::abs(ux) >= std::abs(uy);
            const double dx = across ? (ux > 0 ? 1.0 : -1.0) : 0.0;
            const double dy = across ? 0.0 : (uy > 0 ? 1.0 : -1.0);
            const double d = clearing_move(box, dx, dy, placed, lines, t->height, 0.3 * t->height);
            if (d < 0) continue;
            const Box b = box.moved(dx * d, dy * d);
            const bool inside =
                b.x1 >= area.x1 && b.y1 >= area.y1 && b.x2 <= area.x2 && b.y2 <= area.y2;
            if (best < 0 || (inside && !best_inside) || (inside == best_inside && d < best)) {
                best = d;
                bx = dx * d;
                by = dy * d;
                best_inside = inside;
            }
        }
        if (best > 0.0) {
            const double ax = t->x;
            const double ay = t->y;
            t->x += bx;
            t->y += by;
            before_dx = bx;
            before_dy = by;
            if (best > t->height) {
                // From the written point to the nearest corner of the moved text.
                const Box b = text_box(*t);
                const PageLine leader{
                    ax, ay, std::clamp(ax, b.x1, b.x2), std::clamp(ay, b.y1, b.y2), 0, 1};
                leaders.push_back(leader);
                lines.push_back({leader.x1, leader.y1, leader.x2, leader.y2});
            }
        }
        placed.push_back(text_box(*t));
    }
    for (PageItem& l : leaders) items.push_back(std::move(l));
}

// A drawing's items confined to its area: coordinates far outside never reach the page head.
std::vector<PageItem> clipped(std::vector<PageItem> items, double x1, double y1, double x2,
                              double y2) {
    separate_texts(items,
                   Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    items.insert(items.begin(), PageClip{x1, y1, x2, y2, true});
    items.push_back(PageClip{});
    return items;
}

// Records that run a quarter turned: most texts at 90 degrees.
bool is_turned(const Drawing& d) {
    int turned = 0;
    int upright = 0;
    for (const DrawRecord& r : d.records) {
        if (const auto* k = std::get_if<DrawText>(&r)) {
            if (k->angle == 90) ++turned;
            if (k->angle == 0) ++upright;
        }
    }
    return turned > upright;
}

// A drawing whose page code is smaller than the plot page is a sketch: it takes its own size
// (page code × 100 plot units) at the scale of a whole-page drawing.
bool is_sketch(const Drawing& d) {
    return d.page[0] > 0 && d.page[1] > 0 && (d.page[0] < 40 || d.page[1] < 62);
}

// A drawing that cannot be drawn: a frame of the least drawing height across the line, with
// its name and why.
std::vector<PageItem> placeholder_items(const std::string& name, double top, double bottom,
                                        const std::string& why) {
    bottom = std::min(bottom, top + kMinDrawing);
    const double x1 = kLeft;
    const double x2 = kRight;
    const double mid = (top + bottom) / 2;
    std::vector<PageItem> out{PageRect{x1, top, x2, bottom, 0, 1}};
    for (const auto& [line, dy] : {std::pair{name, -kLinePitch}, std::pair{why, 0.0}}) {
        const auto runs = plain(line);
        out.push_back(text_item((x1 + x2 - runs_width(runs, kCell)) / 2, mid + dy, runs));
    }
    return out;
}

// A block of up to a quarter page (a page with keep_page) is never split; a longer one runs on
// over the pages, a table's heading rows repeated at the top of each page it runs on to and
// never left at a page end without a row under them.
void place_all(Flow& flow, std::vector<Unit> units, bool keep_page = false) {
    const double h = height_of(units);
    if (h <= (kContentBottom - kContentTop) / (keep_page ? 1 : 4)) {
        flow.keep(h);
        for (Unit& u : units) flow.place(std::move(u));
        return;
    }
    // The heading rows: the first run of them, under the table's title lines.
    std::size_t first = 0;
    while (first < units.size() && !units[first].heading) ++first;
    std::size_t end = first;
    while (end < units.size() && units[end].heading) ++end;
    const std::vector<Unit> heading(units.begin() + static_cast<std::ptrdiff_t>(first),
                                    units.begin() + static_cast<std::ptrdiff_t>(end));
    if (!heading.empty() && end < units.size()) {
        double opening = units[end].height;
        for (std::size_t k = 0; k < end; ++k) opening += units[k].height;
        flow.keep(opening);
    }
    for (std::size_t k = 0; k < units.size(); ++k) {
        if (k == end && !heading.empty()) flow.set_table_heading(heading);
        flow.place(std::move(units[k]));
    }
    flow.set_table_heading({});
}

// A sketch at its own size, centred across the line.
void place_sketch(Flow& flow, const Drawing& d) {
    const double full = plot_map(kContentTop, kContentBottom).s;
    const double w = d.page[0] * 100.0;
    const double h = d.page[1] * 100.0;
    const double s = std::min({full, (kRight - kLeft) / w, (kContentBottom - kContentTop) / h});
    Unit u;
    u.height = h * s + kLinePitch / 2;
    const double x0 = kLeft + (kRight - kLeft - w * s) / 2;
    const PlotMap m{x0, kLinePitch / 4, s};
    u.items = clipped(drawing_items(d, m), x0, m.y0, x0 + w * s, m.y0 + h * s);
    flow.place(std::move(u));
}

// A drawing of its two head lines alone: every drawing the programs write draws its frame.
PrintReadError empty_drawing(const Drawing& d) {
    return {d.file, 2, "図の内容がありません (ファイルが途中で切れています)"};
}

// A form with a drawing puts the drawing under the form, in the rest of its page; a drawing
// page takes a page of its own, turned when its records run a quarter turned.
void place_drawing(Flow& flow, FormSource& forms, const std::string& name, bool own_page) {
    auto d = forms.drawing(name);
    const Drawing* drawing = d ? std::get_if<Drawing>(&*d) : nullptr;
    // Nothing left to draw but damaged lines: shown as the first of them.
    if (drawing && drawing->records.empty() && !drawing->damaged.empty()) {
        d = PrintRead<Drawing>(drawing->damaged.front());
        drawing = nullptr;
    }
    // Only a sketch of the form library takes its own size; a generated drawing fills its area.
    if (drawing && !drawing->records.empty() && forms.fixed_drawing(name) && is_sketch(*drawing)) {
        place_sketch(flow, *drawing);
        return;
    }
    if (drawing && own_page && is_turned(*drawing)) {
        const double right = kPageHeight - kLeft;
        const double bottom = kPageWidth - (kPageHeight - kContentBottom);
        const PlotMap m = plot_map(kLeft, right, kContentTop, bottom, true);
        flow.landscape_page(clipped(drawing_items(*drawing, m), kLeft, kContentTop, right, bottom));
        for (const PrintReadError& e : drawing->damaged) {
            forms.problems.push_back(e);
            place_all(flow, error_units(e));
        }
        return;
    }
    if (own_page) flow.new_page();
    const auto [top, bottom] = flow.rest_of_page(kMinDrawing);
    if (!d) {
        forms.problems.push_back({name, 0, "図のファイルがありません"});
        flow.fill_rest(placeholder_items(name, top, bottom, "図のファイルがありません"));
    } else if (const auto* e = std::get_if<PrintReadError>(&*d)) {
        forms.problems.push_back(*e);
        flow.fill_rest(placeholder_items(error_text(*e), top, bottom, e->reason));
    } else if (drawing->records.empty()) {
        const PrintReadError empty = empty_drawing(*drawing);
        forms.problems.push_back(empty);
        flow.fill_rest(placeholder_items(error_text(empty), top, bottom, empty.reason));
    } else {
        flow.fill_rest(
            clipped(drawing_items(*drawing, plot_map(top, bottom)), kLeft, top, kRight, bottom));
    }
    // A damaged line: the rest drawn, then the line named under it.
    if (drawing) {
        for (const PrintReadError& e : drawing->damaged) {
            forms.problems.push_back(e);
            place_all(flow, error_units(e));
        }
    }
}

// Width of a value in cells, its escapes left out.
int visible_width(const std::string& value) {
    int w = 0;
    for (const TextRun& r : split_field_escapes(value)) w += cell_width(r.text);
    return w;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A definition's text with the field values in place (escapes still in it).
std::string substitute(const FormText& text, const std::map<int, std::string>& values) {
    std::string out;
    for (const FormPiece& p : text) {
        if (p.field < 0) {
            out += p.text;
            continue;
        }
        const auto it = values.find(p.field);
        const std::string v = it == values.end()
                                  ? std::string()
                                  : minus_signs(signed_term(trimmed(it->second), p.sign));
        const int pad = std::max(0, p.width - visible_width(v));
        if (p.align == SlotAlign::Right) out.append(static_cast<std::size_t>(pad), ' ');
        out += v;
        if (p.align == SlotAlign::Left) out.append(static_cast<std::size_t>(pad), ' ');
    }
    return out;
}

// A line of text with each run at its column, whatever the size of a sub- or superscript
// before it, so that the columns of a form line up.
std::vector<PageItem> text_line_items(double x, double baseline, const std::string& line) {
    std::vector<PageItem> out;
    double col = 0;
    for (TextRun& r : split_field_escapes(line)) {
        const int w = cell_width(r.text);
        if (r.text.find_first_not_of(' ') != std::string::npos) {
            out.push_back(text_item(x + col * kCell, baseline, {r}));
        }
        col += w;
    }
    return out;
}

// A row of column heads: every cell centred, joined or empty.
bool heading_line(const FormLine& l) {
    if (l.kind != FormLineKind::Row) return false;
    bool any = false;
    for (const FormCell& c : l.cells) {
        if (c.joined || c.text.empty()) continue;
        if (c.align != CellAlign::Centre) return false;
        any = true;
    }
    return any;
}

std::vector<Unit> definition_units(const FormDefinition& def, const std::vector<int>& columns,
                                   const std::vector<const PrintLine*>& fields) {
    std::map<int, std::string> values;
    for (const PrintLine* f : fields) values[f->number] = f->value;
    const double inset = def.frame ? kPad : 0.0;
    std::vector<Unit> units;
    double cell = kCell;
    const std::vector<double> x =
        column_edges(columns, kLeft + inset, kRight - kLeft - 2 * inset, cell);
    for (const FormLine& l : def.lines) {
        if (!condition_holds(l.when, values)) continue;
        Unit u;
        if (l.kind == FormLineKind::Rule) {
            u.height = kLinePitch / 2;
            u.items.push_back(
                PageLine{kLeft + inset, u.height / 2, kRight - inset, u.height / 2, 0, l.width});
        } else if (l.kind == FormLineKind::Text) {
            u.height = kLinePitch;
            u.items = text_line_items(kLeft + inset + kPad, baseline_in(kLinePitch, kEm),
                                      substitute(l.text, values));
        } else {
            u.height = kRowPitch;
            u.heading = heading_line(l);
            const std::size_t n = std::min(l.cells.size(), columns.size());
            for (std::size_t k = 0; k < n; ++k) {
                const FormCell& c = l.cells[k];
                if (c.joined && k > 0) continue;
                const std::size_t last = span_end(l.cells, k, n);
                const double x1 = x[k];
                const double x2 = x[last + 1];
                const bool box[4] = {true, true, true, true};
                frame_items(u.items, box, x1, x2, kRowPitch);
                std::vector<TextRun> runs = split_field_escapes(substitute(c.text, values));
                if (!runs.empty()) {
                    u.items.push_back(cell_text(std::move(runs), c.align, x1, x2, cell));
                }
            }
        }
        units.push_back(std::move(u));
    }
    if (def.frame && !units.empty()) {
        // Sides on every line, the top on the first, the bottom on the last and at a page end.
        for (std::size_t k = 0; k < units.size(); ++k) {
            Unit& u = units[k];
            u.items.push_back(PageLine{kLeft, 0, kLeft, u.height, 0, 1});
            u.items.push_back(PageLine{kRight, 0, kRight, u.height, 0, 1});
            if (k == 0) u.items.push_back(PageLine{kLeft, 0, kRight, 0, 0, 1});
            std::vector<PageItem> closed = u.items;
            closed.push_back(PageLine{kLeft, u.height, kRight, u.height, 0, 1});
            if (k + 1 == units.size()) {
                u.items = std::move(closed);
            } else {
                u.at_page_end = std::move(closed);
            }
        }
    }
    // A field the definition does not place is never lost: it follows as a value line.
    const auto placed = def.placed();
    std::vector<const PrintLine*> rest;
    for (const PrintLine* f : fields) {
        if (!placed.count(f->number)) rest.push_back(f);
    }
    if (!rest.empty()) {
        for (Unit& u : fixed_form_units("", rest)) units.push_back(std::move(u));
    }
    return units;
}

std::vector<Unit> form_units(FormSource& forms, const std::string& name,
                             const std::vector<const PrintLine*>& fields) {
    const auto f = forms.form(name);
    if (!f) {
        if (const FormDefinition* def = forms.definition(name)) {
            return definition_units(*def, forms.columns(*def), fields);
        }
        forms.problems.push_back({name, 0, "帳票定義がありません"});
        return fixed_form_units(name, fields);
    }
    if (const auto* e = std::get_if<PrintReadError>(&*f)) {
        forms.problems.push_back(*e);
        return error_units(*e);
    }
    const GeneratedForm& g = std::get<GeneratedForm>(*f);
    std::vector<Unit> units = std::holds_alternative<TableForm>(g.body)
                                  ? table_units(std::get<TableForm>(g.body))
                                  : text_form_units(std::get<TextForm>(g.body));
    // Field lines have no place in a generated form: they follow it as values.
    if (!fields.empty()) {
        for (Unit& u : fixed_form_units("", fields)) units.push_back(std::move(u));
    }
    // A damaged line: the rest of the form shown, then the line named.
    for (const PrintReadError& e : g.damaged) {
        forms.problems.push_back(e);
        for (Unit& u : error_units(e)) units.push_back(std::move(u));
    }
    // What it holds beyond what it declares, or a page without its text: shown, then named.
    if (const auto e = generated_form_fault(g)) {
        forms.problems.push_back(*e);
        for (Unit& u : error_units(*e)) units.push_back(std::move(u));
    }
    return units;
}

bool safe_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::string error_text(const PrintReadError& e) {
    if (e.line <= 0) return "読み取れないファイル: " + e.file;
    return format("読み取れないファイル: %s %d 行目", e.file.c_str(), e.line);
}

std::string problem_text(const LayoutProblem& p) {
    const PrintReadError& e = p.error;
    std::string text = e.file == p.print_data ? e.file : p.print_data + " の " + e.file;
    if (e.line > 0) text += format(" %d 行目", e.line);
    return text + ": " + e.reason;
}

void paint_page(const Page& page, PagePainter& painter) {
    for (const PageItem& item : page.items) {
        std::visit(
            [&](const auto& i) {
                using T = std::decay_t<decltype(i)>;
                if constexpr (std::is_same_v<T, PageLine>) painter.line(i);
                if constexpr (std::is_same_v<T, PageRect>) painter.rect(i);
                if constexpr (std::is_same_v<T, PageCircle>) painter.circle(i);
                if constexpr (std::is_same_v<T, PageText>) painter.text(i);
                if constexpr (std::is_same_v<T, PageClip>) painter.clip(i);
            },
            item);
    }
}

std::optional<std::filesystem::path> FolderFormSource::file(const std::string& name) const {
    if (!safe_name(name)) return std::nullopt;
    const std::filesystem::path p = folder_ / std::filesystem::u8path(name);
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) return std::nullopt;
    return p;
}

// Each name is read once, as far as it goes; nullopt stays nullopt. A file other than the run
// wrote it is named each time it is used.
template <typename T>
std::optional<PrintRead<T>> FolderFormSource::cached(
    std::map<std::string, std::optional<PrintRead<T>>>& cache, const std::string& name,
    PrintRead<T> (*parse)(std::string_view, std::string_view)) {
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::optional<PrintRead<T>> read;
        if (const auto p = file(name)) {
            int error = 0;
            const auto bytes = read_file(*p, &error, kMaxPrintFileBytes);
            if (!bytes) {
                read = PrintRead<T>(PrintReadError{name, 0, file_problem_text(error)});
            } else {
                read = parse(name, *bytes);
                if (record) {
                    if (auto f = recorded_fault(*record, name, *bytes)) unrecorded_[name] = *f;
                }
            }
        }
        it = cache.emplace(name, std::move(read)).first;
    }
    if (const auto f = unrecorded_.find(name); f != unrecorded_.end()) {
        problems.push_back(f->second);
    }
    return it->second;
}

std::optional<PrintRead<GeneratedForm>> FolderFormSource::form(const std::string& name) {
    return cached(forms_, name, salvage_generated_form);
}

bool FolderFormSource::fixed_drawing(const std::string& name) {
    return !cached(drawings_, name, salvage_drawing);
}

std::optional<PrintRead<Drawing>> FolderFormSource::drawing(const std::string& name) {
    auto d = cached(drawings_, name, salvage_drawing);
    if (d) return d;
    return read_fixed_drawing(fixed_, name);
}

namespace {

bool starts_page(const PrintLine& l) {
    return l.kind == PrintLineKind::PageForm || l.kind == PrintLineKind::DrawingPage;
}

bool is_fixed_form(FormSource& forms, const std::string& name) {
    return !forms.form(name) && forms.definition(name);
}

bool is_table_form(FormSource& forms, const std::string& name) {
    const auto f = forms.form(name);
    const auto* g = f ? std::get_if<GeneratedForm>(&*f) : nullptr;
    return g && std::holds_alternative<TableForm>(g->body);
}

void layout_lines(Flow& flow, const std::vector<PrintLine>& lines, std::size_t from, std::size_t to,
                  FormSource& forms, bool soft_first);

// Height of a section laid out alone from the top of a page; nullopt when it takes more than
// one page.
std::optional<double> section_height(const std::vector<PrintLine>& lines, std::size_t from,
                                     std::size_t to, FormSource& forms) {
    Flow scratch("");
    layout_lines(scratch, lines, from, to, forms, true);
    if (scratch.page_count() != 1) return std::nullopt;
    return scratch.used();
}

// The fixed heading form that the row form placed on a line takes its columns from; empty for
// any other line.
std::string heading_form_of(FormSource& forms, const PrintLine& l) {
    if (l.kind != PrintLineKind::Form && l.kind != PrintLineKind::PageForm) return {};
    if (!is_fixed_form(forms, l.form)) return {};
    return forms.definition(l.form)->columns_of;
}

// The last run of heading rows of a form.
std::vector<Unit> last_heading_rows(const std::vector<Unit>& units) {
    auto end = units.end();
    while (end != units.begin() && !std::prev(end)->heading) --end;
    auto begin = end;
    while (begin != units.begin() && std::prev(begin)->heading) --begin;
    return {begin, end};
}

void layout_lines(Flow& flow, const std::vector<PrintLine>& lines, std::size_t from, std::size_t to,
                  FormSource& forms, bool soft_first) {
    // A fixed heading form followed by the row forms that take its columns heads a table
    // without a repeated heading of the print data's own: its heading rows go to the top of
    // each page the rows run on to.
    std::string table_key;
    for (std::size_t i = from; i < to; ++i) {
        const PrintLine& l = lines[i];
        // The field lines that fill the form placed on this line.
        std::vector<const PrintLine*> fields;
        std::size_t j = i + 1;
        while (j < to && lines[j].kind == PrintLineKind::Field) fields.push_back(&lines[j++]);
        if (!table_key.empty() && heading_form_of(forms, l) != table_key &&
            l.kind != PrintLineKind::Group && l.kind != PrintLineKind::GroupStart) {
            table_key.clear();
            flow.set_row_heading({});
        }
        switch (l.kind) {
            case PrintLineKind::PageForm:
            case PrintLineKind::Form: {
                if (l.kind == PrintLineKind::PageForm && !(soft_first && i == from)) {
                    // A section that opens with a fixed form (a method note, a table and its
                    // notes) goes on under what the page holds when all of it fits there;
                    // else it starts a new page.
                    std::size_t end = i + 1;
                    while (end < to && !starts_page(lines[end])) ++end;
                    std::optional<double> h;
                    if (flow.has_content() && is_fixed_form(forms, l.form)) {
                        h = section_height(lines, i, end, forms);
                    }
                    if (h && *h + kLinePitch <= flow.room()) {
                        flow.gap(kLinePitch);
                    } else {
                        flow.new_page();
                    }
                }
                std::vector<Unit> units = form_units(forms, l.form, fields);
                // A form and its drawing stay together; a fixed form or a table of up to a
                // page too; a heading form with the first of its rows.
                if (!l.drawing.empty()) flow.keep(height_of(units) + kMinDrawing);
                std::vector<Unit> heading;
                if (j < to && table_key.empty() && !flow.has_heading() && l.drawing.empty() &&
                    is_fixed_form(forms, l.form) &&
                    heading_form_of(forms, lines[j]) == form_key(l.form)) {
                    heading = last_heading_rows(units);
                }
                if (!heading.empty()) flow.keep(height_of(units) + kRowPitch);
                place_all(flow, std::move(units),
                          is_fixed_form(forms, l.form) || is_table_form(forms, l.form));
                if (!heading.empty()) {
                    table_key = form_key(l.form);
                    flow.set_row_heading(std::move(heading));
                }
                if (!l.drawing.empty()) place_drawing(flow, forms, l.drawing, false);
            }
                i = j - 1;
                break;
            case PrintLineKind::DrawingPage:
                place_drawing(flow, forms, l.drawing, true);
                break;
            case PrintLineKind::Heading:
                flow.set_heading(form_units(forms, l.form, fields));
                i = j - 1;
                break;
            case PrintLineKind::HeadingEnd:
                flow.set_heading({});
                break;
            case PrintLineKind::Group:
                flow.keep(l.number * kLinePitch);
                break;
            case PrintLineKind::Field:
                // Field lines with no form before them.
                fields.insert(fields.begin(), &l);
                place_all(flow, fixed_form_units("", fields));
                i = j - 1;
                break;
            case PrintLineKind::GroupStart:
            case PrintLineKind::EndOfList:
            case PrintLineKind::Footer:
                break;
        }
    }
    if (!table_key.empty()) flow.set_row_heading({});
}

}  // namespace

namespace {

constexpr const char* kCut = " (ファイルが途中で切れています)";

// The print data whose writers close them with "$E": the check list, the eccentric studies.
bool closed_by_writer(const std::string& file) {
    std::string u = file;
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u == "DB0000CK.PDT") return true;
    return u.size() == 12 && u.starts_with("DB") && u.ends_with("5SHK.PDT") &&
           std::isdigit(static_cast<unsigned char>(u[2])) &&
           std::isdigit(static_cast<unsigned char>(u[3]));
}

bool part_begun(const std::set<int>& part, const std::set<int>& sent) {
    return std::any_of(part.begin(), part.end(), [&](int f) { return sent.count(f) > 0; });
}

// The fields a placing must hold: a part left out whole is no gap, one begun must be whole; of
// the cases of a summary block one at least is there, the first when none is.
std::set<int> expected_fields(const FormDefinition& def, const std::set<int>& sent) {
    std::set<int> expected = def.fields;
    const bool any_case = std::any_of(def.cases.begin(), def.cases.end(), [&](std::size_t k) {
        return part_begun(def.parts[k], sent);
    });
    for (std::size_t k = 0; k < def.parts.size(); ++k) {
        if (part_begun(def.parts[k], sent)) continue;
        if (!any_case && !def.cases.empty() && k == def.cases.front()) continue;
        for (int f : def.parts[k]) expected.erase(f);
    }
    return expected;
}

}  // namespace

std::optional<PrintReadError> cut_end(const std::string& file, const PrintDataDocument& doc,
                                      FormSource& forms) {
    if (doc.closed) return std::nullopt;
    auto cut = [&](const std::string& why) {
        return PrintReadError{file, doc.line_count, why + kCut};
    };
    if (closed_by_writer(file)) return cut("文書の終わり ($E) がありません");
    auto last = std::find_if(doc.lines.rbegin(), doc.lines.rend(),
                             [](const PrintLine& l) { return l.kind != PrintLineKind::Field; });
    // Only the title lines: a run that studied no case writes its summaries so. Nothing in it
    // can be read as a result.
    if (last == doc.lines.rend()) return std::nullopt;
    switch (last->kind) {
        case PrintLineKind::Group:
        case PrintLineKind::GroupStart:
            return cut("まとまりの途中で終わっています");
        case PrintLineKind::Heading:
            return cut("見出し " + last->form + " の後に行がありません");
        case PrintLineKind::Form:
        case PrintLineKind::PageForm:
            break;
        default:
            return std::nullopt;
    }
    if (forms.form(last->form)) return std::nullopt;  // generated: its file holds it whole
    const FormDefinition* def = forms.definition(last->form);
    if (!def) return std::nullopt;
    std::set<int> sent;
    for (auto it = last.base(); it != doc.lines.end(); ++it) sent.insert(it->number);
    const std::set<int> expected = expected_fields(*def, sent);
    const auto got =
        std::count_if(expected.begin(), expected.end(), [&](int f) { return sent.count(f) > 0; });
    if (got == static_cast<std::ptrdiff_t>(expected.size())) return std::nullopt;
    return cut(format("%s の欄が %zu のうち %td しかありません", last->form.c_str(),
                      expected.size(), got));
}

std::optional<StudySwitches> study_switches(const std::filesystem::path& folder) {
    const auto text = read_file(folder / "VELQJKN.CAL", nullptr, std::size_t{1} << 20);
    if (!text) return std::nullopt;
    const auto lines = split_lines(*text);
    // Line 1 "*000010"; line 6 the tide levels' switches, lines 10 to 13 the load cases' of
    // each tide level, 0 where studied.
    constexpr std::size_t kTideLine = 6, kCaseLine = 10;
    if (lines.size() < kCaseLine + 3 || lines[0].empty() || lines[0][0] != '*') return std::nullopt;
    auto switches = [&](std::size_t line) -> std::optional<std::array<int, 4>> {
        std::array<int, 4> v{};
        std::size_t at = 0;
        const std::string& l = lines[line - 1];
        for (int k = 0; k < 4; ++k) {
            char* end = nullptr;
            const long n = std::strtol(l.c_str() + at, &end, 10);
            if (end == l.c_str() + at) return std::nullopt;
            v[static_cast<std::size_t>(k)] = static_cast<int>(n);
            at = static_cast<std::size_t>(end - l.c_str());
            if (k < 3) {
                if (at >= l.size() || l[at] != ',') return std::nullopt;
                ++at;
            }
        }
        return v;
    };
    const auto tides = switches(kTideLine);
    if (!tides) return std::nullopt;
    StudySwitches out;
    for (std::size_t t = 0; t < 4; ++t) {
        const auto cases = switches(kCaseLine + t);
        if (!cases) return std::nullopt;
        out.tides[t] = (*tides)[t] == 0;
        for (std::size_t c = 0; c < 4; ++c) out.cases[t][c] = (*cases)[c] == 0;
    }
    return out;
}

std::optional<StudiedPairs> studied_pairs(const std::filesystem::path& folder) {
    const auto s = study_switches(folder);
    if (!s) return std::nullopt;
    StudiedPairs pairs{};
    for (std::size_t t = 0; t < 4; ++t) {
        for (std::size_t c = 0; c < 4; ++c) pairs[t][c] = s->tides[t] && s->cases[t][c];
    }
    return pairs;
}

std::optional<std::vector<std::string>> check_list_lines(const std::filesystem::path& folder) {
    const auto bytes = read_file(folder / "QVX_CHEK.TMP", nullptr, kMaxPrintFileBytes);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    for (const std::string& l : split_lines(*bytes)) {
        try {
            lines.push_back(cp932_to_utf8(l));
        } catch (const EncodingError&) {
            return std::nullopt;
        }
    }
    return lines;
}

std::optional<PrintReadError> check_list_problem(const std::filesystem::path& folder,
                                                 const ReportRecord* record) {
    const std::string name = "QVX_CHEK.TMP";
    int error = 0;
    const auto bytes = read_file(folder / name, &error, kMaxPrintFileBytes);
    if (!bytes) return PrintReadError{name, 0, file_problem_text(error)};
    if (record) {
        if (auto f = recorded_fault(*record, name, *bytes)) return f;
    }
    const auto lines = split_lines(*bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            cp932_to_utf8(lines[i]);
        } catch (const EncodingError&) {
            return PrintReadError{name, static_cast<int>(i) + 1, "CP932 の文字ではありません"};
        }
    }
    return std::nullopt;
}

std::optional<PrintReadError> generated_form_fault(const GeneratedForm& form) {
    if (const auto* t = std::get_if<TableForm>(&form.body)) {
        if (t->extra_line == 0) return std::nullopt;
        return PrintReadError{
            form.file, t->extra_line,
            format("表の行は %zu 行 (2 行目) ですが、その後にも行があります", t->rows.size())};
    }
    const TextForm& t = std::get<TextForm>(form.body);
    if (t.lines.empty() && t.declared > 0) {
        return PrintReadError{form.file, 2, std::string("テキストの行がありません") + kCut};
    }
    if (static_cast<int>(t.lines.size()) > t.declared) {
        return PrintReadError{
            form.file, std::max(t.declared, 0) + 3,
            format("テキストの行は %d 行まで (2 行目) ですが、その後にも行があります", t.declared)};
    }
    return std::nullopt;
}

namespace {

// "DB<t><c><suffix>": the chain's page of a tide level and load case; its suffix, or empty.
std::string case_page_suffix(const std::string& file) {
    static const char* const kSuffixes[] = {"0BLK.PDT", "1DAT.PDT", "2KAT.PDT", "3KAT.PDT",
                                            "3TEN.PDT", "4HAN.PDT", "5SIJ.PDT", "6TAN.PDT",
                                            "7SEN.PDT", "8NUK.PDT", "6ORK.PDT"};
    std::string u = file;
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u.size() != 12 || !u.starts_with("DB") || !std::isdigit(static_cast<unsigned char>(u[2])) ||
        !std::isdigit(static_cast<unsigned char>(u[3]))) {
        return {};
    }
    const std::string suffix = u.substr(4);
    const bool known =
        std::find(std::begin(kSuffixes), std::end(kSuffixes), suffix) != std::end(kSuffixes);
    return known ? suffix : std::string();
}

// The pages whose check is judged: their verdict stands in a form marked so.
bool judged_page(const std::string& suffix) {
    static const char* const kJudged[] = {"2KAT.PDT", "3KAT.PDT", "3TEN.PDT", "5SIJ.PDT",
                                          "6TAN.PDT", "7SEN.PDT", "8NUK.PDT", "6ORK.PDT"};
    return std::find(std::begin(kJudged), std::end(kJudged), suffix) != std::end(kJudged);
}

// One placing of a fixed form in a print data: its definition and the fields sent with it.
struct Placing {
    const PrintLine* line;
    const FormDefinition* def;  // nullptr: a generated form or one without definition
    std::set<int> sent;
    std::map<int, std::string> values;
    // Whether part k of the definition was sent, wholly or in part.
    bool begun(std::size_t k) const { return part_begun(def->parts[k], sent); }
    // Every field it places, a part left out whole aside.
    bool whole() const {
        const std::set<int> expected = expected_fields(*def, sent);
        return std::all_of(expected.begin(), expected.end(),
                           [&](int f) { return sent.count(f) > 0; });
    }
    std::string value(int field) const {
        const auto it = values.find(field);
        return it == values.end() ? std::string() : trimmed(it->second);
    }
    std::string name() const { return form_key(line->form); }
};

std::vector<Placing> placings(const PrintDataDocument& doc, FormSource& forms) {
    std::vector<Placing> out;
    for (const PrintLine& l : doc.lines) {
        switch (l.kind) {
            case PrintLineKind::Form:
            case PrintLineKind::PageForm:
            case PrintLineKind::Heading:
                out.push_back(
                    {&l, forms.form(l.form) ? nullptr : forms.definition(l.form), {}, {}});
                break;
            case PrintLineKind::Field:
                if (!out.empty()) {
                    out.back().sent.insert(l.number);
                    out.back().values[l.number] = l.value;
                }
                break;
            default:
                break;
        }
    }
    return out;
}

const char* const kTideNames[4] = {"H.W.L", "L.W.L", "H.H.W.L", "任意潮位"};

// A shear page whose sketch shows q1 on the heel studies the band beside the heel too: it is
// whole with that band (its form, or the no-plane form of the heel) and the two bands' summary,
// whose verdict is the page's; or, no band having a plane, with the no-plane forms of both, the
// verdict in the first.
std::optional<std::string> heel_band_missing(const std::vector<Placing>& all) {
    const bool announced = std::any_of(all.begin(), all.end(), [](const Placing& p) {
        const std::string d = form_key(p.line->drawing.empty() ? "-" : p.line->drawing);
        return d == "JJ_SEH01.PZK" || d == "JJ_SEH11.PZK";
    });
    if (!announced) return std::nullopt;
    auto whole = [](const Placing& p) { return p.def && p.whole(); };
    const bool heel_band = std::any_of(all.begin(), all.end(), [&](const Placing& p) {
        const std::string n = p.name();
        if (n == "JJ_SEH02.PFM" || n == "JJ_SEH12.PFM") return whole(p);
        return n == "JJ_SEN00.PFM" && whole(p) && p.value(17) == "踵";
    });
    if (!heel_band) return "踵側の帯の帳票がありません";
    const bool summary = std::any_of(all.begin(), all.end(), [&](const Placing& p) {
        const std::string n = p.name();
        if (n == "JJ_SEH09.PFM") return whole(p);
        // No band with a plane: the toe's no-plane form carries the verdict.
        return n == "JJ_SEN00.PFM" && whole(p) && p.value(17) != "踵" && !p.def->parts.empty() &&
               p.begun(0);
    });
    if (!summary) return "端趾側と踵側の帯をまとめた判定の帳票 JJ_SEH09.PFM がありません";
    return std::nullopt;
}

// A field line that no form takes, or that fills a field of its fixed form a second time,
// would be shown as a stray value or hide the first.
std::optional<PrintReadError> stray_field(const std::string& file, const PrintDataDocument& doc,
                                          FormSource& forms) {
    const PrintLine* owner = nullptr;  // the line the fields that follow fill
    std::set<int> sent;
    for (const PrintLine& l : doc.lines) {
        if (l.kind != PrintLineKind::Field) {
            owner = &l;
            sent.clear();
            continue;
        }
        const bool form = owner && (owner->kind == PrintLineKind::Form ||
                                    owner->kind == PrintLineKind::PageForm ||
                                    owner->kind == PrintLineKind::Heading);
        if (owner && owner->kind == PrintLineKind::DrawingPage) {
            return PrintReadError{file, l.line,
                                  format("図 %s の後に欄 %02d の行があります (図に欄はありません)",
                                         owner->drawing.c_str(), l.number)};
        }
        if (!form) {
            return PrintReadError{file, l.line,
                                  format("欄 %02d の行の前に帳票がありません", l.number)};
        }
        const auto generated = forms.form(owner->form);
        const FormDefinition* def = generated ? nullptr : forms.definition(owner->form);
        // A generated form holds its own text: a value after it belongs nowhere.
        if (def ? !def->fields.count(l.number)
                : generated && std::holds_alternative<GeneratedForm>(*generated)) {
            return PrintReadError{
                file, l.line,
                format("帳票 %s に欄 %02d はありません", owner->form.c_str(), l.number)};
        }
        if (def && !sent.insert(l.number).second) {
            return PrintReadError{
                file, l.line,
                format("帳票 %s の欄 %02d が二度あります", owner->form.c_str(), l.number)};
        }
    }
    return std::nullopt;
}

// The drawing pages a drawing report holds: the study-conditions figure its one drawing; the
// division drawings that of the blocks, one per studied tide level and one per studied pair
// (its tide level and its load case switched on), as the condition file says (without it, the
// first at least).
std::optional<PrintReadError> drawings_missing(const std::string& file,
                                               const PrintDataDocument& doc, FormSource& forms) {
    std::string u = file;
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> expected;
    if (u == "DB0000JZ.PDT") {
        expected.push_back("JY_KJKZ.PZK");
    } else if (u == "DBBLOCKZ.PDT") {
        expected.push_back("M_BLKDV.PZK");
        if (forms.switches) {
            for (int t = 0; t < 4; ++t) {
                if (forms.switches->tides[t]) expected.push_back(format("M_FRKDV%d.PZK", t));
            }
            for (int t = 0; t < 4; ++t) {
                for (int c = 0; c < 4; ++c) {
                    if (forms.switches->tides[t] && forms.switches->cases[t][c]) {
                        expected.push_back(format("M_FRKD%d%d.PZK", t, c));
                    }
                }
            }
        }
    } else {
        return std::nullopt;
    }
    std::set<std::string> drawn;
    for (const PrintLine& l : doc.lines) {
        if (l.kind == PrintLineKind::DrawingPage) drawn.insert(form_key(l.drawing));
    }
    for (const std::string& d : expected) {
        if (drawn.count(d)) continue;
        const std::string why =
            drawn.empty() ? "タイトル行のほかに図がありません" : "図 " + d + " がありません";
        return PrintReadError{file, doc.line_count, why + kCut};
    }
    return std::nullopt;
}

// The check list's text pages QVX_CHE<n>.PFM hold its lines in order, 60 a page, the last page
// the rest: compared with the list the run left (QVX_CHEK.TMP), else by their counts.
std::optional<PrintReadError> check_list_pages(const std::string& file,
                                               const PrintDataDocument& doc, FormSource& forms) {
    std::string u = file;
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u != "DB0000CK.PDT") return std::nullopt;
    // The list the pages are held against is damaged itself: it is named, not its pages.
    if (forms.check_list_fault) return forms.check_list_fault;
    constexpr std::size_t kPageLines = 60, kMostPages = 10;
    std::vector<std::pair<std::string, TextForm>> pages;
    for (const PrintLine& l : doc.lines) {
        if (l.kind != PrintLineKind::Form && l.kind != PrintLineKind::PageForm) continue;
        const auto f = forms.form(l.form);
        const auto* g = f ? std::get_if<GeneratedForm>(&*f) : nullptr;
        const auto* t = g ? std::get_if<TextForm>(&g->body) : nullptr;
        if (t) pages.emplace_back(g->file, *t);
        // A page that cannot be read, or that holds more or less than it declares, is named
        // where it is laid out.
        if (f && (!g || generated_form_fault(*g))) return std::nullopt;
    }
    if (pages.empty()) {
        return PrintReadError{file, doc.line_count,
                              std::string("チェックリストのページがありません") + kCut};
    }
    const std::vector<std::string>* list = forms.check_list ? &*forms.check_list : nullptr;
    const std::size_t shown =
        list ? std::min(list->size(), kPageLines * kMostPages) : pages.size() * kPageLines;
    std::size_t at = 0;  // the list's line the next page line holds
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const auto& [name, page] = pages[k];
        const bool last = k + 1 == pages.size();
        for (std::size_t i = 0; i < page.lines.size(); ++i, ++at) {
            const int line = static_cast<int>(i) + 3;
            if (i >= kPageLines) {
                return PrintReadError{name, line,
                                      format("ページの %zu 行の後に行があります", kPageLines)};
            }
            if (at >= shown) {
                return PrintReadError{name, line, "チェックリストの終わりの後に行があります"};
            }
            if (list && page.lines[i] != (*list)[at]) {
                return PrintReadError{name, line,
                                      format("QVX_CHEK.TMP の %zu 行目と違います", at + 1)};
            }
        }
        // Every page but the last is full; the last ends with the list.
        if ((!last && page.lines.size() < kPageLines) || (last && list && at < shown)) {
            return PrintReadError{
                name, static_cast<int>(page.lines.size()) + 2,
                format("チェックリストの %zu 行目からの行がありません", at + 1) + kCut};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<PrintReadError> missing_content(const std::string& file, const PrintDataDocument& doc,
                                              FormSource& forms) {
    const auto all = placings(doc, forms);
    auto cut = [&](const std::string& why) {
        return PrintReadError{file, doc.line_count, why + kCut};
    };
    const std::string suffix = case_page_suffix(file);
    const std::string upper_file = [&] {
        std::string u = file;
        for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return u;
    }();
    // A page of a case holds a form.
    if (!suffix.empty()) {
        if (all.empty()) return cut("タイトル行のほかに帳票がありません");
        // A form without its definition is named already; its verdict cannot be told.
        const bool undefined = std::any_of(all.begin(), all.end(), [&](const Placing& p) {
            return !p.def && !forms.form(p.line->form);
        });
        if (judged_page(suffix) && !undefined &&
            std::none_of(all.begin(), all.end(),
                         [](const Placing& p) { return p.def && p.def->verdict && p.whole(); })) {
            return cut("判定を記した帳票がありません");
        }
    }
    if (!forms.studied) return std::nullopt;
    const StudiedPairs& studied = *forms.studied;
    auto pair_name = [](int t, int c) {
        static const char* const kCases[4] = {"波圧時 波山", "波圧時 波谷", "地震時 港外",
                                              "地震時 港内"};
        return std::string(kTideNames[t]) + " " + kCases[c];
    };
    if (upper_file == "DBMATOME.PDT") {
        // One table form D_MAT<t><c>.PFM per studied pair.
        for (int t = 0; t < 4; ++t) {
            for (int c = 0; c < 4; ++c) {
                if (!studied[t][c]) continue;
                const std::string name = format("D_MAT%d%d.PFM", t + 1, c + 1);
                if (std::none_of(all.begin(), all.end(), [&](const Placing& p) {
                        return form_key(p.line->form) == name;
                    })) {
                    return cut(pair_name(t, c) + " の帳票 " + name + " がありません");
                }
            }
        }
    } else if (upper_file == "DBMCALAS.PDT") {
        // A block per tide level and case group studied, in that order, headed by the tide
        // level and the group's first case; each case studied in the columns its form declares
        // for it.
        auto block_of = [](const Placing& p) -> std::optional<std::pair<int, int>> {
            const int head = p.def->fields.count(70) ? 70 : 50;
            const std::string tide = p.value(head), group = p.value(head + 1);
            static const char* const kTides[4] = {"H.W.L.", "L.W.L.", "H.H.W.L.", "任意潮位"};
            for (int t = 0; t < 4; ++t) {
                if (tide != kTides[t]) continue;
                if (group.starts_with("波圧時")) return std::pair{t, 0};
                if (group.starts_with("地震時")) return std::pair{t, 1};
            }
            return std::nullopt;
        };
        std::size_t k = 0;
        for (int t = 0; t < 4; ++t) {
            for (int g = 0; g < 2; ++g) {
                const bool first = studied[t][2 * g], second = studied[t][2 * g + 1];
                if (!first && !second) continue;
                const int missing = 2 * g + (first ? 0 : 1);
                if (k >= all.size() || !all[k].def)
                    return cut(pair_name(t, missing) + " の結果がありません");
                // A block of a later pair stands here: this one is missing.
                if (const auto b = block_of(all[k]); b && *b != std::pair{t, g})
                    return cut(pair_name(t, missing) + " の結果がありません");
                const Placing& p = all[k++];
                const auto& cases = p.def->cases;
                if (cases.size() < 2) continue;
                if (first && !p.begun(cases[0]))
                    return cut(pair_name(t, 2 * g) + " の結果がありません");
                if (second && !p.begun(cases[1]))
                    return cut(pair_name(t, 2 * g + 1) + " の結果がありません");
            }
        }
    }
    if (suffix == "7SEN.PDT") {
        if (auto why = heel_band_missing(all)) return cut(*why);
    }
    return std::nullopt;
}

std::optional<PrintReadError> report_fault(const std::string& file, const PrintDataDocument& doc,
                                           FormSource& forms) {
    if (doc.after_end > 0) {
        return PrintReadError{file, doc.after_end, "文書の終わり ($E) の後に行があります"};
    }
    if (auto e = stray_field(file, doc, forms)) return e;
    if (auto e = cut_end(file, doc, forms)) return e;
    if (auto e = missing_content(file, doc, forms)) return e;
    if (auto e = drawings_missing(file, doc, forms)) return e;
    return check_list_pages(file, doc, forms);
}

std::vector<Page> layout_print_data(const std::string& file,
                                    const PrintRead<PrintDataDocument>& read, FormSource& forms,
                                    const PrintReadError* fault) {
    Flow flow(file);
    if (const auto* e = std::get_if<PrintReadError>(&read)) {
        forms.problems.push_back(*e);
        place_all(flow, error_units(*e));
        return flow.finish(file);
    }
    const PrintDataDocument& doc = std::get<PrintDataDocument>(read);
    layout_lines(flow, doc.lines, 0, doc.lines.size(), forms, false);
    std::optional<PrintReadError> cut;
    // A file with a damaged line is named by its lines, not by what it then seems to lack.
    if (!fault && doc.damaged.empty()) cut = report_fault(file, doc, forms);
    if (cut) fault = &*cut;
    if (fault) {
        forms.problems.push_back(*fault);
        place_all(flow, error_units(*fault));
    }
    for (const PrintReadError& e : doc.damaged) {
        forms.problems.push_back(e);
        place_all(flow, error_units(e));
    }
    const int* s = doc.stamp;
    return flow.finish(doc.title, doc.data_title,
                       format("%02d/%02d/%02d %02d:%02d", s[0], s[1], s[2], s[3], s[4]));
}

}  // namespace kostra::viewer
