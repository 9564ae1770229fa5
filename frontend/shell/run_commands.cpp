#include "frontend/shell/run_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "common/run_stop.h"
#include "frontend/data/number_text.h"
#include "frontend/pages/edit/block_overlaps.h"
#include "frontend/pages/edit/page_frame_rules.h"
#include "frontend/pages/edit/run_checks.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/result_windows.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/section_view.h"

namespace kostra::shell {
namespace {

const QString kChangedData = QStringLiteral("前回の計算よりデータが更新されています。");
constexpr double kPanTwips = 200.0;  // one pan step on the screen

void Focus(MainWindow& window) {
    window.setEnabled(true);
    window.activateWindow();
    window.setFocus();
}

QString CursorField(double v) {
    v = std::clamp(v, -999.99, 999.99);
    return QString::fromStdString(design::format_number(v, "###0.00")).rightJustified(7);
}

}  // namespace

void SetViewButtonPressed(MainWindow& window, int index, bool pressed) {
    window.toolbarButton(index)->setChecked(pressed);
}

QString CursorText(double x, double y) {
    return QStringLiteral("X:") + CursorField(x) + QStringLiteral(" Y:") + CursorField(y);
}

RunCommands::RunCommands(MainWindow& window, ResultWindows& results, ViewProcedures& view)
    : QObject(&window), window_(window), results_(results), view_(view) {}

ProgramRunner RunCommands::runner() {
    return ProgramRunner(window_.programDir(), window_.workDir(), window_.messages(), &window_);
}

void RunCommands::runCalculation() {
    if (window_.RefuseUnreadableInput()) return;
    window_.StoreAllPages();
    if (!window_.AskToSaveChanges(QStringLiteral("検討条件が更新されています。保存しますか？"))) {
        return;
    }
    // A design no breakwater can have, a refused or failed write of the calculation pair: nothing
    // starts, and the pair and results of the last run stay.
    const std::vector<std::string> impossible = pages::FindImpossibleInput(window_.design());
    if (!impossible.empty()) {
        // A box left empty holds 0 that no one typed: the line says it is empty.
        QStringList lines;
        for (const std::string& l : impossible) lines << QString::fromStdString(l);
        std::vector<std::string> named;
        for (const QString& l : ui::NameEmptyBoxes(&window_, lines))
            named.push_back(l.toStdString());
        window_.messages().show(ui::MessageBox::exclamation(
            QString(), QString::fromStdString(pages::ImpossibleInputMessage(named)), &window_));
        return;
    }
    // A wall-type body between sloped limits cannot run: refused before any question.
    if (const std::string refusal = pages::SlopedWallLayerRefusal(window_.design());
        !refusal.empty()) {
        window_.messages().show(
            ui::MessageBox::exclamation(QString(), QString::fromStdString(refusal), &window_));
        return;
    }
    // Blocks weighed twice or a gap in the improved body: the designer decides, No keeps the pair
    // and results of the last run.
    const std::vector<std::string> overlaps = pages::FindBlockOverlaps(window_.design());
    if (!overlaps.empty() && window_.messages().show(ui::MessageBox{
                                 QStringLiteral("ブロック配置の確認"),
                                 QString::fromStdString(pages::BlockOverlapQuestion(overlaps)),
                                 ui::MessageIcon::Question, ui::MessageButtons::YesNo, 1,
                                 &window_}) != ui::MessageAnswer::Yes) {
        return;
    }
    if (!window_.writeCalcPair(QStringLiteral("CAL"))) return;
    window_.DeleteRunResults();
    window_.setEnabled(false);
    ProgramRunner programs = runner();
    for (const QString& program : kWorkProgramOrder) {
        if (programs.StartAndWait(program, {}, EndRule::Run) != ProgramEnd::Finished) {
            // The record names the program, as the program's own does from its start: a
            // program that never started, or a stand-in of none of the chain, wrote none.
            write_run_stop(window_.workDir().toStdString(), program.toStdString());
            return Focus(window_);
        }
    }
    Focus(window_);
    results_.showJudgementSummary(&window_);
}

bool RunCommands::checkLastRun(const LastRunCheck& check) {
    // The EDT pair holds the current design.
    if (window_.RefuseUnreadableInput()) return false;
    window_.StoreAllPages();
    const bool edt_written = window_.writeCalcPair(QStringLiteral("EDT"));
    const std::optional<std::string> stopped = read_run_stop(window_.workDir().toStdString());
    const QString stop_line =
        stopped ? QString::fromStdString(run_stop_notice(*stopped)) + QLatin1Char('\n') : QString();
    if (!QFileInfo::exists(QDir(window_.workDir()).filePath(check.file)) ||
        (stopped && check.stopped_line.isEmpty())) {
        window_.messages().show(
            ui::MessageBox::information(check.title, stop_line + check.missing, &window_));
        return false;
    }
    // A failed EDT write may leave an older pair equal to CAL: that counts as a change.
    const bool changed =
        !edt_written || design::CompareCalcFiles(window_.design().WorkDir, "CAL", "EDT") != 0;
    if (changed || stopped) {
        window_.messages().show(ui::MessageBox::information(
            check.title,
            stop_line + (changed ? kChangedData + QLatin1Char('\n') : QString()) +
                (stopped ? check.stopped_line : check.second_line),
            &window_));
    }
    return true;
}

void RunCommands::showPrintData() {
    if (!checkLastRun({QStringLiteral("CAL_ANZ.DAT"), QStringLiteral("帳票印刷"),
                       QStringLiteral("未計算の為、印刷する帳票はありません。"),
                       QStringLiteral("前回の計算結果の印刷を行います。"),
                       QStringLiteral("中断までの帳票を印刷します。")})) {
        return;
    }
    window_.setEnabled(false);
    runner().StartAndWait(QStringLiteral("rizirod2"), {QStringLiteral("/PDTOPEN")},
                          EndRule::Viewer);
    window_.setEnabled(true);
}

void RunCommands::showResults() {
    if (!checkLastRun({QStringLiteral("CAL_ANZ.DAT"), QStringLiteral("結果表示"),
                       QStringLiteral("未計算の為、表示する結果はありません。"),
                       QStringLiteral("前回の計算結果の表示を行います。"),
                       QStringLiteral("中断までの計算結果を表示します。")})) {
        return;
    }
    results_.showJudgementSummary(&window_);
}

void RunCommands::studyEccentricLoad() {
    if (!checkLastRun({QStringLiteral("CAL_HEN.DAT"), QStringLiteral("偏心傾斜"),
                       QStringLiteral("未計算の為、偏心傾斜による検討は出来ません。"),
                       QStringLiteral("前回の計算結果より偏心傾斜による検討を行います。"),
                       QString()})) {
        return;
    }
    if (window_.design().BearingKind == 0) {
        results_.showChartMethod(&window_);
    } else {
        results_.showBearingFactor(&window_);
    }
}

// The procedures show the mode on the view buttons; 全体 is shown pressed while it works.
void RunCommands::showWholeView() {
    SetViewButtonPressed(window_, pages::kWholeViewButton, true);
    view_.ShowWholeView();
}

void RunCommands::zoomIn() {
    view_.BeginZoomIn();
}

void RunCommands::zoomOut() {
    view_.BeginZoomOut();
}

bool RunCommands::viewFitted() const {
    return window_.viewState().ViewScale >= pages::kMinViewScale;
}

// One step of 200 twips per change, whatever its size: only the direction counts.
void RunCommands::horizontalScrolled(int value) {
    auto& v = window_.viewState();
    if (!viewFitted()) return;
    v.ViewLeftX += (value > v.LastHScroll ? kPanTwips : -kPanTwips) / v.ViewScale;
    v.LastHScroll = value;
    window_.picture().paint();
}

void RunCommands::verticalScrolled(int value) {
    auto& v = window_.viewState();
    if (!viewFitted()) return;
    v.ViewTopY += (value > v.LastVScroll ? -kPanTwips : kPanTwips) / v.ViewScale;
    v.LastVScroll = value;
    window_.picture().paint();
}

void RunCommands::cursorMoved(int x, int y) {
    const auto& v = window_.viewState();
    if (design::used_block_count(window_.design()) == 0 || !viewFitted()) return;
    window_.statusPanel(2)->setText(
        CursorText(x / v.ViewScale + v.ViewLeftX, v.ViewTopY - y / v.ViewScale));
}

RunCommands& ConnectRunCommands(MainWindow& window, ResultWindows& results, ViewProcedures& view) {
    auto* c = new RunCommands(window, results, view);
    const WindowCommands& commands = window.commands();
    const std::pair<QAction*, void (RunCommands::*)()> wiring[] = {
        {commands.run, &RunCommands::runCalculation},
        {commands.print, &RunCommands::showPrintData},
        {commands.results, &RunCommands::showResults},
        {commands.eccentric_study, &RunCommands::studyEccentricLoad},
        {commands.whole_view, &RunCommands::showWholeView},
        {commands.zoom_in, &RunCommands::zoomIn},
        {commands.zoom_out, &RunCommands::zoomOut}};
    for (const auto& [action, slot] : wiring)
        QObject::connect(action, &QAction::triggered, c, slot);

    // A thumb drag is one change; values set by code come with the signals blocked.
    window.horizontalBar()->setTracking(false);
    window.verticalBar()->setTracking(false);
    QObject::connect(window.horizontalBar(), &QScrollBar::valueChanged, c,
                     &RunCommands::horizontalScrolled);
    QObject::connect(window.verticalBar(), &QScrollBar::valueChanged, c,
                     &RunCommands::verticalScrolled);
    if (auto* section = qobject_cast<ui::SectionView*>(window.picture().widget())) {
        QObject::connect(section, &ui::SectionView::mouseMoved, c,
                         [c](Qt::MouseButtons, int x, int y) { c->cursorMoved(x, y); });
    }
    return *c;
}

}  // namespace kostra::shell
