#pragma once
// The main window with recording view procedures: a program folder of stand-in programs (or the
// build's real one), boxes answered by a script that can look at the window while a box is open.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "frontend/shell/result_windows.h"
#include "frontend/shell/run_commands.h"
#include "frontend/ui/help_presenter.h"
#include "qtshell/testing/scripted_presenters.h"
#include "shell_fixture.h"

namespace kostra::shell::testing {

// Scripted boxes with a look at the window while each box is open.
class WatchedPresenter : public ui::ScriptedMessagePresenter {
  public:
    ui::MessageAnswer show(const ui::MessageBox& box) override {
        if (on_show) on_show(box);
        if (answer_ok_boxes && box.buttons == ui::MessageButtons::Ok) {
            ok_boxes.push_back(box);
            return ui::MessageAnswer::Ok;
        }
        return ScriptedMessagePresenter::show(box);
    }
    // Boxes with OK alone answered without the script (and kept apart).
    bool answer_ok_boxes = false;
    std::vector<ui::MessageBox> ok_boxes;
    std::function<void(const ui::MessageBox&)> on_show;
};

// The view procedures as a log; ShowWholeView records whether button 8 was pressed.
class RecordingView : public ViewProcedures {
  public:
    explicit RecordingView(std::function<bool()> button8) : button8_(std::move(button8)) {}
    void ShowWholeView() override {
        calls << (button8_() ? QStringLiteral("ShowWholeView after 8")
                             : QStringLiteral("ShowWholeView"));
    }
    void BeginZoomIn() override { calls << QStringLiteral("BeginZoomIn"); }
    void BeginZoomOut() override { calls << QStringLiteral("BeginZoomOut"); }
    QStringList calls;

  private:
    std::function<bool()> button8_;
};

struct Box {
    QString title;
    QString text;
    bool operator==(const Box&) const = default;
};

inline void PrintTo(const Box& b, std::ostream* os) {
    *os << '[' << b.title.toStdString() << "] " << b.text.toStdString();
}

class RunTest : public ShellTest {
  protected:
    // The stand-in under the names of the eight programs and the viewer, but for `missing`.
    void UseStandIns(const QStringList& missing = {}) {
        QStringList names = kWorkProgramOrder;
        names << QStringLiteral("rizirod2");
        for (const QString& name : names) {
            if (missing.contains(name)) continue;
            const QString target = QDir(program).filePath(name);
            ASSERT_TRUE(QFile::copy(QStringLiteral(KOSTRA_FAKE_PROGRAM), target));
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
        }
    }

    // real_results: the result windows of frontend/results instead of the recording ones.
    MainWindow& start_connected(ui::MessagePresenter* presenter = nullptr,
                                bool real_results = false) {
        ShellEnvironment env = environment();
        env.messages = presenter ? presenter : &boxes;
        window = AssembleMainWindow(env, {real_results ? nullptr : &results, &view, &help});
        install_recording_pages();
        EXPECT_TRUE(window->startUp());
        // The reset design with a bearing layer of a weight the run accepts and a wall body of
        // one rectangle to carry the loads, taken as saved.
        window->design().BearingUnitWeight = 10;
        auto& body = window->design().Blocks[0];
        body.BlockType = kBlockRectangle;
        body.Outline.PointCount = 1;
        body.Outline.OutlineX[0] = 10;
        body.Outline.OutlineY[0] = 5;
        body.Outline.WetUnitWeight = 22.5;
        body.Outline.SaturatedUnitWeight = 22.5;
        body.Outline.SubmergedUnitWeight = 12.4;
        window->writeCalcPair(QStringLiteral("ORG"));
        window->show();
        log.clear();
        return *window;
    }

    // What the stand-ins are to do (see fake_program.cpp), one line each.
    void actions(const std::string& lines) {
        write_text(work_file(QStringLiteral("ACTIONS.TXT")), lines);
    }

    // RUN.LOG of the stand-ins: "start condsht", "answer condsht y", "end condsht", ...
    QStringList run_log() const {
        QFile f(work_file(QStringLiteral("RUN.LOG")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList starts() const { return run_log().filter(QStringLiteral("start ")); }

    std::vector<Box> shown() const {
        std::vector<Box> out;
        for (const ui::MessageBox& b : boxes.boxes()) out.push_back({b.title, b.text});
        return out;
    }

    void trigger(const char* action) { window->action(QString::fromLatin1(action))->trigger(); }
    // Clicks a toolbar button as a user does.
    void click_button(int index) {
        QWidget* w = window->mainToolBar()->widgetForAction(window->toolbarButton(index));
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    WatchedPresenter boxes;
    RecordingView view{[this] { return window->toolbarButton(8)->isChecked(); }};
};

}  // namespace kostra::shell::testing
