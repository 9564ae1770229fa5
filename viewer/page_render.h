#pragma once
// Draws laid-out pages with a QPainter: on screen, into a PDF and into images.
#include <QIODevice>
#include <QString>
#include <QTransform>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "viewer/page_layout.h"

class QPainter;
class QImage;
class QPagedPaintDevice;

namespace kostra::viewer {

// Paints page items on a QPainter whose unit is the page unit (0.1 mm).
class QtPagePainter : public PagePainter {
  public:
    explicit QtPagePainter(QPainter& painter);
    void line(const PageLine& l) override;
    // Lines of the style and width of the first as one path: a PDF strokes them at once.
    void lines(const PageLine* from, std::size_t count);
    void rect(const PageRect& r) override;
    void circle(const PageCircle& c) override;
    void text(const PageText& t) override;
    void clip(const PageClip& c) override;

  private:
    void set_pen(int style, int width);
    void use(const QTransform& m);
    QPainter& p_;
    QTransform page_;  // the painter's transform for page units
};

// A page as an image of the given width in pixels, white paper.
QImage page_image(const Page& page, int width_px);

// Paints the pages onto A4 sheets of a printer or PDF writer of the given resolution (dots per
// inch), each page upright or turned as laid out; false when it fails.
bool print_pages(const std::vector<Page>& pages, QPagedPaintDevice& device, int resolution);

// Writes the pages as one A4 PDF onto an open device, each page upright or turned as laid out,
// with the document's title and the system's name as its creator; false when it fails.
bool write_pdf(const std::vector<Page>& pages, QIODevice& device, const QString& title);

// The print data of a folder by name; nullopt when the folder cannot be read.
std::optional<std::vector<std::string>> list_print_data(const std::filesystem::path& folder);

// The pages of one print data of the folder, or of every one in order. What they cannot show as
// written (a file that cannot be read, a missing form definition or drawing) is added to
// problems, each once per print data.
std::vector<Page> layout_file(const std::filesystem::path& folder, const std::string& name,
                              FormSource& forms, std::vector<LayoutProblem>* problems = nullptr);
// What the work folder's record of the reports the run wrote (CAL_PDT.DAT) says is missing: a
// report it lists that is not in the folder; the record itself missing (where a run has left its
// results) or damaged. Each as a problem of the missing file.
std::vector<LayoutProblem> record_problems(const std::filesystem::path& folder);
std::vector<Page> layout_folder(const std::filesystem::path& folder,
                                const std::vector<std::string>& names,
                                const std::filesystem::path& fixed_forms = {},
                                std::vector<LayoutProblem>* problems = nullptr);

}  // namespace kostra::viewer
