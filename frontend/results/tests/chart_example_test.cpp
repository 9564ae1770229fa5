// The block-type example (sandy bearing layer) run through the four programs, then opened in
// the chart-method window; and the four installed charts drawn as the report viewer would.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "common/cp932.h"
#include "examples/example_designs.h"
#include "examples/tests/chain_support.h"
#include "frontend/results/chart_drawing.h"
#include "frontend/results/chart_method_window.h"
#include "frontend/results/study_input.h"
#include "frontend/ui/number_box.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra::results {
namespace {

namespace fs = std::filesystem;

TEST(ExampleThroughTheWindows, BlockTypeEveryStudiedPairReadsItsChart) {
    kostra::testing::TempFolder dir;
    example_chain::prepare_work_folder(dir.path(), "block_type");
    example_chain::run_chain(dir.path());
    // A fatal assertion inside run_chain only ends that helper, so the test stops here; otherwise
    // the window would be opened on a folder without the chain's outputs.
    if (HasFatalFailure()) return;
    for (int k = 0; k < kChartCount; ++k) {
        const std::string name(ChartFileName(k));
        // The window is opened on dir, so each installed chart is copied next to the chain's
        // outputs for the window to read from there.
        fs::copy_file(example_chain::kSource / "data" / name, dir / name);
    }
    design::DesignData d;
    for (const auto& e : examples::example_designs()) {
        // Only the example named block_type fills d; if no entry matched, d would stay
        // default-built.
        if (e.name == "block_type") e.build(d, example_chain::kSource / "data");
    }
    ASSERT_EQ(d.BearingKind, 0);
    ui::ScriptedMessagePresenter boxes;
    ChartMethodWindow f(d, dir.path(), boxes, nullptr);
    f.show();
    EXPECT_TRUE(boxes.boxes().empty());
    int studied = 0;
    // Four tides by four cases: a pair whose CaseSkip is nonzero is not studied and shows "***" in
    // place of figures.
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (d.CaseSkip[t][c] != 0) continue;
            ++studied;
            SCOPED_TRACE(::testing::Message() << t << c);
            const auto& r = f.rows[t][c];
            EXPECT_NE(r.tan->text(), "***");
            EXPECT_NE(r.f->text(), "***");
            EXPECT_GT(f.study().row(t, c).ChartN, 0.0);
            EXPECT_GT(f.study().row(t, c).SafetyFactorF, 0.0);
        }
    }
    EXPECT_GE(studied, 4);
    ui::testing::SaveScreenshot(&f, "form7_block_type_example");
    // A design safety factor of 0 or below would pass any capacity: OK names the box and writes
    // nothing.
    int first = 0;
    while (d.CaseSkip[first / 4][first % 4] != 0) ++first;
    // first is a flat index over the 4 × 4 pairs, split as tide first / 4 and case first % 4
    // (first 5 is tide 1, case 1); the scan relies on at least one studied pair.
    ui::NumberBox* required = f.rows[first / 4][first % 4].required;
    // N is what its chart gives, 0 to the N of its outer curve: -3 (F -1.608 before) and 99999
    // are refused by the box's name and range, nothing written.
    ui::NumberBox* n = f.rows[first / 4][first % 4].n;
    const QString n_was = n->enteredText();
    // top is the largest N that the row's chart holds for its chosen φ; the refusal text formats
    // it through QString::arg(double).
    const double top = ChartTopN(f.study().charts(), f.study().row(first / 4, first % 4).PhiChoice);
    EXPECT_GE(top, 15.0);
    for (const char* typed : {"-3", "99999"}) {
        SCOPED_TRACE(typed);
        n->setText(QString::fromLatin1(typed));
        boxes.expect(ui::MessageAnswer::Ok);
        QTest::mouseClick(f.ok_button, Qt::LeftButton);
        // Each refused OK shows exactly one box, and boxes.clear() empties the record before the
        // next typed value.
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(
            QStringLiteral("Ｎ (%1) は 0 以上 %2 以下").arg(QLatin1String(typed)).arg(top)))
            << boxes.boxes()[0].text.toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(fs::exists(dir / study_print_file_name(first / 4, first % 4)));
        boxes.clear();
    }
    // N is restored so that in the next loop only the design safety factor is wrong.
    n->setText(n_was);
    for (const char* typed : {"0", "-1"}) {
        SCOPED_TRACE(typed);
        required->setText(QString::fromLatin1(typed));
        boxes.expect(ui::MessageAnswer::Ok);
        QTest::mouseClick(f.ok_button, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.boxes()[0].text.contains(
            QStringLiteral("設計安全率 (%1) は 0.1 以上 100 以下").arg(QLatin1String(typed))))
            << boxes.boxes()[0].text.toStdString();
        EXPECT_FALSE(fs::exists(dir / study_print_file_name(first / 4, first % 4)));
        boxes.clear();
    }
    required->setText(QStringLiteral("1.000"));
    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
    // A valid OK writes a study print and a chart drawing for every studied pair and neither file
    // for a skipped pair.
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            const bool on = d.CaseSkip[t][c] == 0;
            EXPECT_EQ(fs::exists(dir / study_print_file_name(t, c)), on) << t << c;
            EXPECT_EQ(fs::exists(dir / chart_drawing_file_name(t, c)), on) << t << c;
        }
    }
}

// Paints the L and K records of a drawing, a quarter size, the drawing's y downwards.
QImage paint_drawing(const std::string& drawing) {
    QImage image(1000, 1500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing units are quartered and the y origin moved down by 250, so (400, 650) lands at (100,
    // 100).
    auto at = [](int x, int y) { return QPointF(x / 4.0, (y - 250) / 4.0); };
    const auto lines = split_lines(drawing);
    // The first two lines of the drawing are not records and are skipped.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // After the record letter, fields are five characters wide: field 0 is characters 1–5,
        // field 1 is 6–10, field 2 is 11–15; std::stoi throws on a field with no number.
        auto field = [&](int f) { return std::stoi(l.substr(1 + 5 * f, 5)); };
        if (l[0] == 'L') {
            // A line record ending in '3' is drawn black and 1.5 wide; any other is drawn gray and
            // 1 wide.
            p.setPen(QPen(l.back() == '3' ? Qt::black : Qt::gray, l.back() == '3' ? 1.5 : 1));
            p.drawLine(at(field(0), field(1)), at(field(2), field(3)));
        } else if (l[0] == 'K' && i + 1 < lines.size()) {
            QFont font("IPAGothic");
            // Field 2 holds the text size in drawing units, quartered like the coordinates.
            font.setPixelSize(field(2) / 4);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(at(field(0), field(1)), QString::fromStdString(cp932_to_utf8(lines[++i])));
        }
    }
    return image;
}

TEST(ChartDrawing, InstalledChartsPainted) {
    ChartTables tables;
    // An empty string means every chart file was read.
    ASSERT_EQ(ReadChartFiles(KOSTRA_SOURCE_DIR "/data", tables), "");
    for (int k = 0; k < kChartCount; ++k) {
        const std::string drawing =
            WriteEccentricChart("M_HSK00H.PZK", tables.ChartCurves[k], k, 0.3, 0.2);
        QLabel view;
        view.setPixmap(QPixmap::fromImage(paint_drawing(drawing)));
        view.resize(1000, 1500);
        const std::string name(ChartFileName(k));
        // Each screenshot is named after the first five characters of its chart's file name.
        ui::testing::SaveScreenshot(&view, QString::fromStdString("chart_" + name.substr(0, 5)));
    }
}

}  // namespace
}  // namespace kostra::results
