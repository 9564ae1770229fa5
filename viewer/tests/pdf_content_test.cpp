// What a page costs in the PDF: the texts of one size share one graphics state and the solid
// lines of one width are stroked together. A state written per text (and restored after it) made
// the PDF of the tangent-circle example take seven times the viewer's start.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <string>
#include <vector>

#include "viewer/page_render.h"

namespace kostra::viewer {
namespace {

// The content streams of a PDF, inflated, in file order.
std::vector<QByteArray> content_streams(const QByteArray& pdf) {
    std::vector<QByteArray> out;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        const qsizetype head = pdf.lastIndexOf("<<", at);
        const bool deflated = head >= 0 && pdf.mid(head, at - head).contains("/FlateDecode");
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0) break;
        const qsizetype data = at;
        at = end + 9;  // past "endstream"
        if (!deflated) continue;
        // qUncompress wants the inflated size first: a generous bound is enough.
        QByteArray zipped("\x04\x00\x00\x00", 4);
        zipped += pdf.mid(data, end - data);
        const QByteArray inflated = qUncompress(zipped);
        if (!inflated.isEmpty()) out.push_back(inflated);
    }
    return out;
}

int count(const QByteArray& text, const char* what) {
    return static_cast<int>(text.count(what));
}

TEST(PdfContent, TextsOfOneSizeShareAStateAndLinesAreStrokedTogether) {
    // A table of 60 rows, a frame line and a text each; beside it a column of texts of a
    // second size; a turned text and a dashed line last.
    constexpr int kRows = 60;
    Page page;
    auto text = [&](double x, double y, double cell, double angle, const std::string& s) {
        page.items.push_back(PageText{x, y, cell, 2 * cell, angle, {{s, TextShift::Normal}}});
    };
    for (int r = 0; r < kRows; ++r) {
        const double y = 200 + 40.0 * r;
        page.items.push_back(PageLine{100, y, 2000, y, 0, 1});
        text(120, y + 30, 17, 0.0, "ROW " + std::to_string(r));
    }
    for (int r = 0; r < kRows; ++r) text(1200, 230 + 40.0 * r, 12, 0.0, "1234.000");
    text(1900, 2800, 17, 90.0, "TURNED");
    page.items.push_back(PageLine{100, 2850, 2000, 2850, 1, 1});

    QByteArray pdf;
    QBuffer buffer(&pdf);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(write_pdf({page}, buffer, QStringLiteral("t")));
    QByteArray content;
    for (const QByteArray& s : content_streams(pdf)) {
        if (s.contains("BT")) content = s;
    }
    ASSERT_FALSE(content.isEmpty());
    // Every text is there, one text object a text.
    EXPECT_EQ(count(content, "BT\n"), 2 * kRows + 1);
    // Transforms: the page, the two sizes, the turned text; a few more where Qt opens the page.
    EXPECT_LE(count(content, " cm\n"), 8) << content.left(3000).toStdString();
    // The 60 frame lines in one stroke, the dashed line in its own.
    EXPECT_LE(count(content, "\nS\n"), 2) << content.left(3000).toStdString();
}

}  // namespace
}  // namespace kostra::viewer
