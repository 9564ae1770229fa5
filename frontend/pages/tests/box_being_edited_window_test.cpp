// A command that reads the design while a box is still being typed into (the toolbar and the
// menus take no focus): it takes the value the box holds after its own rule, as leaving the box
// would, so that the file, the box and the run's input never differ.
#include <QDir>
#include <QFile>
#include <QToolBar>
#include <functional>

#include "frontend/pages/edit/conditions_rules.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

std::vector<std::string> lines_of(const QString& path) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes_of(path)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    return lines;
}

struct EditedBox {
    const char* name;
    int page;
    std::function<ui::NumberBox*(MainWindow&)> box;
    std::function<double(const design::DesignData&)> stored;
    const char* typed;
    const char* shown;  // by the box's format, worked by hand
    double value;       // as typed, every digit
};

const EditedBox kBoxes[] = {
    // "###0.0": 1.45 shows rounded half up to 1.5.
    {"安全率 滑り出し 常時", kConditionsPage,
     [](MainWindow& w) { return w.conditionsPage().basicBox(SafetyFactorBox(0, 0)); },
     [](const design::DesignData& d) { return d.SafetyFactor[0][0]; }, "1.45", "1.5", 1.45},
    // "###0.000"
    {"任意潮位", kConditionsPage,
     [](MainWindow& w) { return w.conditionsPage().basicBox(TideLevelBox(3)); },
     [](const design::DesignData& d) { return d.TideLevelValue[3]; }, "1.23456", "1.235", 1.23456},
    // "###0.0"
    {"海底面勾配", kSeabedPage, [](MainWindow& w) { return w.seabedPage().box(0); },
     [](const design::DesignData& d) { return d.SeabedSlope[0]; }, "12.34", "12.3", 12.34},
    // "###0.000"; its leave rule moves the layers to the placement.
    {"改良体 配置 X", kImprovedBodyPage,
     [](MainWindow& w) {
         return w.findChild<ui::NumberBox*>(QStringLiteral("txt_gm6_%1").arg(kPlacementXBox));
     },
     [](const design::DesignData& d) { return d.PlacementRef; }, "2.00049", "2.000", 2.00049},
};

class BoxBeingEditedTest : public PagesTest {
  protected:
    void open_example() {
        // The run's first program stops at once (the run writes its pair first); the viewer
        // ends.
        for (const char* name : {"condsht", "rizirod2"}) {
            const QString path = QDir(program).filePath(QString::fromLatin1(name));
            shell::testing::write_text(
                path, name[0] == 'c' ? "#!/bin/sh\nexit 1\n" : "#!/bin/sh\nexit 0\n");
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        }
        kqd = copy_example(QStringLiteral("block_type"));
        start_window();
        files.expect(kqd);
        window->openProject();
    }
    // A press on the toolbar button, which leaves the focus where it was.
    void click_toolbar(int button) {
        QWidget* b = window->mainToolBar()->widgetForAction(window->toolbarButton(button));
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->focusPolicy(), Qt::NoFocus);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Each box still being edited: the box's own text after the command, and the focus where a
    // command that does not disable the window leaves it.
    void expect_held(const EditedBox& b, ui::NumberBox* box, bool focus = true) {
        if (focus) {
            EXPECT_TRUE(box->hasFocus()) << "the focus stays in the box";
        }
        EXPECT_EQ(box->text(), QString::fromLatin1(b.shown));
        EXPECT_EQ(b.stored(window->design()), b.value);
    }
    QString kqd;
};

TEST_F(BoxBeingEditedTest, SaveRunPrintAndCloseTakeTheValueTyped) {
    const QString kStopped = QStringLiteral("condsht が中断しました。（終了コード 1）");
    for (const EditedBox& b : kBoxes) {
        SCOPED_TRACE(b.name);
        open_example();
        show_page(b.page);
        ui::NumberBox* box = b.box(*window);

        // 上書き保存 from the toolbar: the file holds the value typed, whatever the box shows.
        type_over(box, QString::fromLatin1(b.typed));
        click_toolbar(3);
        expect_held(b, box);
        const std::string saved = bytes_of(kqd);
        // 実行 right after: nothing to save, and the run's input is the file saved.
        messages.clear();
        messages.expect(MessageAnswer::Ok);
        window->action(QStringLiteral("cal"))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(), std::vector<QString>{kStopped}) << "no question";
        EXPECT_EQ(bytes_of(work_file(QStringLiteral("VELQJKN.CAL"))), saved);
        // Left now, the box shows and stores the same: no change since the save.
        ui::testing::LeaveWithTab(box);
        EXPECT_EQ(box->text(), QString::fromLatin1(b.shown));
        window->toolbarButton(3)->trigger();
        EXPECT_EQ(bytes_of(kqd), saved);

        // 実行 with the box being edited: the same value as saved, no question; the pair written
        // with the value.
        box->setFocus();
        type_over(box, QString::fromLatin1(b.typed));
        messages.clear();
        messages.expect(MessageAnswer::Ok);
        window->action(QStringLiteral("cal"))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(), std::vector<QString>{kStopped});
        expect_held(b, box, false);
        EXPECT_EQ(bytes_of(work_file(QStringLiteral("VELQJKN.CAL"))), saved);

        // 帳票印刷: the design it compares with the last run's is the box's value.
        type_over(box, QString::fromLatin1(b.typed));
        // The results of a run that completed: its table, and no record of a stop.
        shell::testing::write_text(work_file(QStringLiteral("CAL_ANZ.DAT")), "x");
        QFile::remove(work_file(QStringLiteral("CAL_STOP.DAT")));
        messages.clear();
        window->action(QStringLiteral("printout"))->trigger();
        QApplication::processEvents();
        expect_held(b, box, false);
        EXPECT_EQ(bytes_of(work_file(QStringLiteral("VELQJKN.EDT"))), saved);
        EXPECT_TRUE(messages.texts().empty()) << "the design is the last run's";

        // 名前を付けて保存 and the question at close.
        type_over(box, QString::fromLatin1(b.typed));
        const QString other = root.filePath(QStringLiteral("proj/other_%1").arg(&b - kBoxes));
        files.expect(other);
        messages.clear();
        window->action(QStringLiteral("add_save"))->trigger();
        expect_held(b, box);
        std::vector<std::string> as = lines_of(other + QStringLiteral(".KQD"));
        std::vector<std::string> before = lines_of(kqd);
        ASSERT_GT(as.size(), 2u);
        as[1] = before[1];  // the title, the name saved under
        ASSERT_EQ(as.size(), before.size());
        for (std::size_t k = 0; k < as.size(); ++k) EXPECT_EQ(as[k], before[k]) << "line " << k + 1;
        // Closed with the same text typed again: nothing changed since the save, no question.
        type_over(box, QString::fromLatin1(b.typed));
        messages.clear();
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(messages.texts().empty());
        EXPECT_EQ(box->text(), QString::fromLatin1(b.shown));
        EXPECT_EQ(b.stored(window->design()), b.value);
        window.reset();
    }
}

// The file line by line: the sliding factor, normal, is line 19; it holds the factor typed,
// not the 1.5 its box shows.
TEST_F(BoxBeingEditedTest, TheSavedLineHoldsTheFactorTyped) {
    open_example();
    ASSERT_EQ(lines_of(kqd)[18], "1.2,1");
    ui::NumberBox* box = page0().basicBox(SafetyFactorBox(0, 0));
    type_over(box, QStringLiteral("1.45"));
    click_toolbar(3);
    EXPECT_EQ(lines_of(kqd)[18], "1.45,1");
    EXPECT_EQ(box->text(), QStringLiteral("1.5"));
}

}  // namespace
}  // namespace kostra::pages::testing
