#include "viewer/page_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unordered_map>

#include "common/file_problem.h"
#include "common/print_data.h"
#include "common/text_file.h"

namespace kostra::viewer {

namespace {

constexpr double kFontPixels = 100.0;  // texts are drawn at this size and scaled

QFont page_font() {
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(static_cast<int>(kFontPixels));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

bool is_print_data(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext == ".PDT";
}

}  // namespace

QtPagePainter::QtPagePainter(QPainter& painter) : p_(painter), page_(painter.transform()) {
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setBrush(Qt::NoBrush);
}

void QtPagePainter::use(const QTransform& m) {
    // Setting even the same transform again is a change of a PDF's graphics state.
    if (p_.transform() != m) p_.setTransform(m);
}

void QtPagePainter::set_pen(int style, int width) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                          Qt::DashDotLine};
    QPen pen(Qt::black);
    pen.setWidthF(width <= 1 ? 1.5 : width == 2 ? 3.0 : 5.0);
    pen.setStyle(styles[std::clamp(style, 0, 3)]);
    pen.setCapStyle(Qt::FlatCap);
    p_.setPen(pen);
}

void QtPagePainter::line(const PageLine& l) {
    use(page_);
    set_pen(l.style, l.width);
    p_.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
}

void QtPagePainter::lines(const PageLine* from, std::size_t count) {
    if (count == 0) return;
    use(page_);
    set_pen(from->style, from->width);
    QList<QLineF> all;
    all.reserve(static_cast<qsizetype>(count));
    for (std::size_t k = 0; k < count; ++k) {
        all.push_back(QLineF(from[k].x1, from[k].y1, from[k].x2, from[k].y2));
    }
    p_.drawLines(all);
}

void QtPagePainter::rect(const PageRect& r) {
    use(page_);
    set_pen(r.style, r.width);
    p_.drawRect(QRectF(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)).normalized());
}

void QtPagePainter::clip(const PageClip& c) {
    use(page_);
    if (c.on) {
        p_.setClipRect(QRectF(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2)).normalized());
    } else {
        p_.setClipping(false);
    }
}

void QtPagePainter::circle(const PageCircle& c) {
    use(page_);
    set_pen(0, c.width);
    p_.drawEllipse(QPointF(c.x, c.y), c.radius, c.radius);
}

namespace {

// The page font's glyph and advance (at kFontPixels) of each character met, looked up once:
// texts are drawn as positioned glyphs, with no shaping per character.
class GlyphTable {
  public:
    explicit GlyphTable(const QFont& font) : raw_(QRawFont::fromFont(font)) {}
    struct Glyph {
        quint32 index = 0;  // 0: the font has none; the character is drawn as text
        double advance = 0.0;
    };
    const Glyph& operator[](char32_t u) {
        auto it = glyphs_.find(u);
        if (it != glyphs_.end()) return it->second;
        Glyph g;
        const QList<quint32> idx = raw_.glyphIndexesForString(QString::fromUcs4(&u, 1));
        if (idx.size() == 1 && idx[0] != 0) {
            g.index = idx[0];
            g.advance = raw_.advancesForGlyphIndexes(idx).value(0).x();
        }
        return glyphs_.emplace(u, g).first->second;
    }
    const QRawFont& font() const { return raw_; }

  private:
    QRawFont raw_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

int cells_of(char32_t u) {
    return (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
}

}  // namespace

// Each character takes its width in cells (one for a single-byte character of CP932, two for
// any other), so that the columns of a form line up whatever the font's own advance: a
// character the font draws at its cell width or narrower is centred in its cells, one it draws
// wider (·, °, ²) is squeezed into them. The characters of a run go out as one glyph run.
void QtPagePainter::text(const PageText& t) {
    static const QFont font = page_font();
    static GlyphTable glyphs(font);
    static const double single = glyphs[U'0'].advance;
    // Each run is drawn scaled from the font onto its cells: an upright text under the page's
    // transform scaled alone, its origin moved in the scaled units, so that the texts of one size
    // share one transform; a PDF changes its graphics state only where the size or angle does.
    QTransform at = page_;
    at.translate(t.x, t.y);
    at.rotate(-t.angle);
    auto draw_at = [&](double dx, double dy, double kx, double ky) {
        if (t.angle == 0.0) {
            use(QTransform(page_).scale(kx, ky));
            return QPointF((t.x + dx) / kx, (t.y + dy) / ky);
        }
        use(QTransform(at).translate(dx, dy).scale(kx, ky));
        return QPointF(0, 0);
    };
    p_.setPen(Qt::black);
    double x = 0.0;
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (const TextRun& r : t.runs) {
        const double k = r.shift == TextShift::Normal ? 1.0 : 0.7;
        const double cell = t.cell * k;
        const double sx = cell / single;  // the font's single width onto one cell
        const double sy = t.height * k / kFontPixels;
        const double rise = r.shift == TextShift::Superscript ? -0.4 * t.height
                            : r.shift == TextShift::Subscript ? 0.15 * t.height
                                                              : 0.0;
        const double x0 = x;
        indexes.clear();
        positions.clear();
        for (const char32_t u : QString::fromStdString(r.text).toUcs4()) {
            const double room = cells_of(u) * cell;
            if (u == U' ' || u == U'\u3000') {
                x += room;
                continue;
            }
            const GlyphTable::Glyph& g = glyphs[u];
            const double drawn = g.advance * sx;
            if (g.index != 0 && drawn <= room + 0.05 * cell) {
                indexes.push_back(g.index);
                positions.push_back(QPointF((x - x0 + (room - drawn) / 2) / sx, 0.0));
            } else {
                const QString ch = QString::fromUcs4(&u, 1);
                const double wide =
                    g.index != 0 ? drawn : QFontMetricsF(font).horizontalAdvance(ch) * sx;
                const double fit = wide > room && wide > 0 ? room / wide : 1.0;
                p_.setFont(font);
                p_.drawText(draw_at(x + (room - wide * fit) / 2, rise, sx * fit, sy), ch);
            }
            x += room;
        }
        if (indexes.isEmpty()) continue;
        QGlyphRun run;
        run.setRawFont(glyphs.font());
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        p_.drawGlyphRun(draw_at(x0, rise, sx, sy), run);
    }
}

QImage page_image(const Page& page, int width_px) {
    const double s = width_px / page.width();
    QImage img(width_px, static_cast<int>(page.height() * s), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(s, s);
    QtPagePainter painter(p);
    paint_page(page, painter);
    return img;
}

namespace {

// A page for print: in each stretch between two clips the lines and frames first, then the
// texts. Nothing is filled, so the sheet looks the same; a PDF changes its graphics state
// for the lines of a stretch once instead of after every text, and strokes the solid lines of one
// width in a row as one path, each line a subpath of its own.
void paint_for_print(const Page& page, QtPagePainter& painter) {
    std::vector<PageLine> run;  // solid lines of one width in a row, stroked as one path
    auto flush = [&] {
        painter.lines(run.data(), run.size());
        run.clear();
    };
    std::vector<const PageText*> texts;
    auto stretch = [&](std::size_t from, std::size_t to) {
        texts.clear();
        for (std::size_t k = from; k < to; ++k) {
            const PageItem& item = page.items[k];
            if (const auto* l = std::get_if<PageLine>(&item); l && l->style == 0) {
                if (!run.empty() && run.back().width != l->width) flush();
                run.push_back(*l);
                continue;
            }
            if (const auto* t = std::get_if<PageText>(&item)) {
                texts.push_back(t);
                continue;
            }
            flush();
            if (const auto* l = std::get_if<PageLine>(&item)) painter.line(*l);
            if (const auto* r = std::get_if<PageRect>(&item)) painter.rect(*r);
            if (const auto* c = std::get_if<PageCircle>(&item)) painter.circle(*c);
        }
        flush();
        // The texts in their order, which a reader of the PDF's text follows.
        for (const PageText* t : texts) painter.text(*t);
    };
    std::size_t from = 0;
    for (std::size_t k = 0; k < page.items.size(); ++k) {
        if (const auto* c = std::get_if<PageClip>(&page.items[k])) {
            stretch(from, k);
            painter.clip(*c);
            from = k + 1;
        }
    }
    stretch(from, page.items.size());
}

}  // namespace

bool print_pages(const std::vector<Page>& pages, QPagedPaintDevice& device, int resolution) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    auto orient = [&](const Page& page) {
        device.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    };
    if (!pages.empty()) orient(pages.front());
    QPainter p;
    if (!p.begin(&device)) return false;
    const double s = resolution / 254.0;  // dots per 0.1 mm
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            orient(pages[i]);
            if (!device.newPage()) return false;
        }
        p.save();
        p.scale(s, s);
        QtPagePainter painter(p);
        paint_for_print(pages[i], painter);
        p.restore();
    }
    return p.end();
}

namespace {

// Qt's PDF writer takes a compressor's state and buffers of a page's size for each page and
// gives them back after it: while it writes, freed memory stays in the heap instead of going
// back to the system and faulting in again for the next page.
class KeepFreedMemory {
  public:
    KeepFreedMemory() {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    }
    ~KeepFreedMemory() {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 128 << 10);  // glibc's defaults
        mallopt(M_TRIM_THRESHOLD, 128 << 10);
        malloc_trim(0);
#endif
    }
    KeepFreedMemory(const KeepFreedMemory&) = delete;
    KeepFreedMemory& operator=(const KeepFreedMemory&) = delete;
};

}  // namespace

bool write_pdf(const std::vector<Page>& pages, QIODevice& device, const QString& title) {
    const KeepFreedMemory keep;
    QPdfWriter writer(&device);
    writer.setResolution(600);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("KOSTRA"));
    return print_pages(pages, writer, writer.resolution());
}

std::optional<std::vector<std::string>> list_print_data(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        if (is_print_data(it->path())) names.push_back(it->path().filename().string());
    }
    if (ec) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

std::vector<Page> print_data_pages(const std::filesystem::path& folder, const std::string& name,
                                   FormSource& forms) {
    int error = 0;
    const auto bytes = read_file(folder / name, &error, kMaxPrintFileBytes);
    if (!bytes) {
        return layout_print_data(name, PrintReadError{name, 0, file_problem_text(error)}, forms);
    }
    // Other than the run wrote it: laid out as far as it reads, then named.
    std::optional<PrintReadError> unrecorded;
    if (forms.record) unrecorded = recorded_fault(*forms.record, name, *bytes);
    std::vector<Page> pages;
    const auto read = salvage_print_data(name, *bytes);
    const auto* e = std::get_if<PrintReadError>(&read);
    std::optional<PrintRead<PrintDataDocument>> before;
    if (e && e->line > 2) {
        // A damaged line: the lines before it are laid out, then its error block.
        std::size_t end = 0;
        for (int n = 1; n < e->line && end != std::string::npos; ++n) {
            end = bytes->find('\n', end) + 1;
        }
        before = parse_print_data(name, std::string_view(*bytes).substr(0, end));
        if (std::holds_alternative<PrintReadError>(*before)) before.reset();
    }
    pages =
        before ? layout_print_data(name, *before, forms, e) : layout_print_data(name, read, forms);
    if (unrecorded) forms.problems.push_back(*unrecorded);
    return pages;
}

}  // namespace

std::vector<Page> layout_file(const std::filesystem::path& folder, const std::string& name,
                              FormSource& forms, std::vector<LayoutProblem>* problems) {
    forms.problems.clear();
    std::vector<Page> pages = print_data_pages(folder, name, forms);
    if (problems) {
        // A form or drawing the print data names many times is named once.
        for (const PrintReadError& e : forms.problems) {
            const bool known = std::any_of(problems->begin(), problems->end(), [&](const auto& p) {
                return p.print_data == name && p.error.file == e.file && p.error.line == e.line &&
                       p.error.reason == e.reason;
            });
            if (!known) problems->push_back({name, e});
        }
    }
    forms.problems.clear();
    return pages;
}

std::vector<LayoutProblem> record_problems(const std::filesystem::path& folder) {
    std::vector<LayoutProblem> out;
    const auto read = read_report_record(folder);
    if (const auto* e = std::get_if<PrintReadError>(&read)) {
        // Without a record nothing tells what the run wrote; a folder where no run has written
        // its results (CAL_ANS.DAT) may have none.
        std::error_code ec;
        const bool ran = std::filesystem::exists(folder / "CAL_ANS.DAT", ec);
        const bool missing =
            e->line == 0 && !std::filesystem::exists(folder / kReportRecordFile, ec);
        if (!ran && missing) return out;
        PrintReadError why = *e;
        if (missing)
            why.reason = "計算が書いた帳票の記録がありません (帳票が揃っているか確かめられません)";
        out.push_back({kReportRecordFile, why});
        return out;
    }
    for (const RecordedReport& r : std::get<ReportRecord>(read).files) {
        std::error_code ec;
        if (std::filesystem::exists(folder / std::filesystem::u8path(r.name), ec)) continue;
        out.push_back({r.name,
                       {r.name, 0,
                        format("ファイルがありません (計算が書いたことが %s に記録されています)",
                               kReportRecordFile)}});
    }
    return out;
}

std::vector<Page> layout_folder(const std::filesystem::path& folder,
                                const std::vector<std::string>& names,
                                const std::filesystem::path& fixed_forms,
                                std::vector<LayoutProblem>* problems) {
    FolderFormSource forms(folder, fixed_forms);
    if (problems) {
        for (LayoutProblem& p : record_problems(folder)) problems->push_back(std::move(p));
    }
    std::vector<Page> pages;
    for (const std::string& n : names) {
        for (Page& p : layout_file(folder, n, forms, problems)) pages.push_back(std::move(p));
    }
    return pages;
}

}  // namespace kostra::viewer
