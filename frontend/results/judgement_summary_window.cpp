/*
 * Builds and drives the modal summary window. The constructor lays out four tab pages of bordered
 * labels and four checkable load-case buttons in one exclusive group, then loadSummary reads the
 * summary file once through JudgementSummary, shows any failure and the stop notice, and picks the
 * first studied tide and load case. Checking a button runs showCaseResults for the current tab
 * through its toggled signal. A tab change runs tideTabChosen, which resets the buttons under
 * signal blockers and calls showCaseResults itself. Every row text and mark comes from
 * summary_.rows, and design_ decides which tabs and buttons are enabled.
 */
#include "frontend/results/judgement_summary_window.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>

#include "common/run_stop.h"
#include "frontend/data/design_data.h"
#include "frontend/results/result_window.h"
#include "frontend/results/tab_pages.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/twips.h"

namespace kostra::results {

using ui::pixels;

namespace {

// The labels of the tabs: a single-line border on the tooltip background.
QLabel* tab_label(QWidget* page, const QRect& geometry, const QString& text, bool centred = true) {
    auto* l = new QLabel(text, page);
    l->setGeometry(geometry);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    // The Window role is painted only because autoFillBackground is set; copying ToolTipBase into
    // it gives the label the tooltip colour of the current palette.
    QPalette p = l->palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    l->setPalette(p);
    if (centred) l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

JudgementSummaryWindow::JudgementSummaryWindow(const design::DesignData& design,
                                               const std::filesystem::path& work_dir,
                                               ui::MessagePresenter& presenter, QWidget* owner)
    : QDialog(owner), design_(design) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle("安定計算結果");
    ui::KeepTabsInReadingOrder(this);
    setFixedSize(pixels(QSize(7455, 3735)));
    stop_notice = new QLabel(this);
    stop_notice->setObjectName(QStringLiteral("lbl_stop"));
    stop_notice->setGeometry(pixels(QRect(120, 0, 7215, 240)));
    QPalette red = stop_notice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    stop_notice->setPalette(red);
    stop_notice->hide();
    tabs = new TabPages(this, pixels(QRect(120, 240, 7215, 2775)), kTideTabCaptions);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // The headings are built for improvement type 1 at first; showCaseResults rewrites rows 3 to 6
    // only for the block and tangent-circle types, so under type 1 these texts stay.
    const auto headings = JudgementSummary::headings(1);
    for (int t = 0; t < 4; ++t) {
        QWidget* page = tabs->page(t);
        TabLabels& l = tab_labels[t];
        l.item_heading = tab_label(page, pixels(QRect(240, 600, 2175, 255)), "検討項目");
        l.load_case = tab_label(page, pixels(QRect(2400, 600, 3015, 255)), "常    時");
        l.external_heading = tab_label(page, pixels(QRect(240, 840, 975, 735)), "外部安定", false);
        l.internal_heading = tab_label(page, pixels(QRect(240, 1560, 975, 975)), "内部安定", false);
        for (int k = 0; k < kSummaryRows; ++k) {
            // Rows are 240 apart and 255 high, so neighbours overlap by 15 and their box borders
            // share one line. Rows 0 to 2 (840 to 1575) sit beside external_heading (840, height
            // 735), and rows 3 to 6 (1560 to 2535) sit beside internal_heading (1560, height 975).
            const int top = 840 + 240 * k;
            l.headings[k] = tab_label(page, pixels(QRect(1200, top, 1215, 255)), q(headings[k]));
            l.rows[k] = tab_label(page, pixels(QRect(2400, top, 2655, 255)), "");
            l.marks[k] = tab_label(page, pixels(QRect(5040, top, 375, 255)), "");
        }
    }
    const char* cases[] = {"波圧時・波の山", "波圧時・波の谷", "地震時・港外側", "地震時・港内側"};
    auto* group = new QButtonGroup(this);
    for (int c = 0; c < 4; ++c) {
        auto* b = new QPushButton(cases[c], this);
        b->setCheckable(true);
        b->setAutoDefault(false);  // Enter goes to OK from every button
        b->setGeometry(pixels(QRect(5760, 900 + 480 * c, 1335, 435)));
        group->addButton(b, c);
        // An option's click runs when it becomes selected, by a click or from code.
        connect(b, &QPushButton::toggled, this, [this, c](bool on) {
            // The rows shown belong to whichever tab is current when the button becomes checked.
            if (on) showCaseResults(tabs->control().tab(), c);
        });
        b->setObjectName(QStringLiteral("Opt_kt_%1").arg(c));
        case_buttons[c] = b;
    }
    close_button = new QPushButton("OK", this);
    close_button->setObjectName(QStringLiteral("Command1"));
    close_button->setGeometry(pixels(QRect(2880, 3180, 1575, 375)));
    close_button->setDefault(true);
    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
    connect(&tabs->control(), &ui::TabControl::tabChanged, this, [this] { tideTabChosen(); });
    loadSummary(work_dir, presenter);
}

void JudgementSummaryWindow::loadSummary(const std::filesystem::path& work_dir,
                                         ui::MessagePresenter& presenter) {
    // An empty message means the file was read whole. Otherwise the message is shown, but the
    // blocks read before the damage still fill the rows.
    const std::string failed = summary_.load(work_dir);
    if (!failed.empty()) ShowFileMessage(presenter, failed, parentWidget());
    if (const auto& stopped = summary_.stopped_at()) {
        // stopped may be "" when the stopping program is not known; the notice then comes from
        // run_stop_notice with that empty name.
        stop_notice->setText(q(run_stop_notice(*stopped) + "中断後の検討は行われていません。"));
        stop_notice->show();
    }
    // Whatever was read, the tabs and buttons follow the studied pairs.
    SelectStudiedTide(tabs->control(), design_);
    const int t = tabs->control().tab();
    bool selected = false;
    // CaseSkip 1 disables a button, and the first case with CaseSkip 0 is checked, which fills the
    // rows through toggled. For example, {1,0,0,1} disables buttons 0 and 3 and shows load case 1.
    // A value other than 0 or 1 is neither disabled nor chosen.
    for (int c = 0; c < 4; ++c) {
        if (design_.CaseSkip[t][c] == 1) {
            case_buttons[c]->setEnabled(false);
        } else if (!selected && design_.CaseSkip[t][c] == 0) {
            selected = true;
            case_buttons[c]->setChecked(true);
        }
    }
}

void JudgementSummaryWindow::tideTabChosen() {
    const int t = tabs->control().tab();
    auto* group = case_buttons[0]->group();
    // An exclusive group keeps one button checked, so exclusivity is dropped while all buttons are
    // unchecked. The blockers keep these changes from reaching showCaseResults.
    group->setExclusive(false);
    for (QPushButton* b : case_buttons) {
        const QSignalBlocker block(b);
        b->setEnabled(true);
        b->setChecked(false);
    }
    group->setExclusive(true);
    int chosen = -1;
    // This is read before any button is disabled, because disabling the button that has focus
    // moves the focus away.
    const bool focus_on_case =
        std::find(case_buttons.begin(), case_buttons.end(), focusWidget()) != case_buttons.end();
    for (int c = 0; c < 4; ++c) {
        if (design_.CaseSkip[t][c] == 1) {
            case_buttons[c]->setEnabled(false);
        } else if (chosen < 0 && design_.CaseSkip[t][c] == 0) {
            chosen = c;
            // The button is checked under a blocker so that the rows are filled once, by the
            // explicit call below, for tab t.
            const QSignalBlocker block(case_buttons[c]);
            case_buttons[c]->setChecked(true);
        }
    }
    // When every case of the tab is skipped, no button stays checked and the labels keep the texts
    // of the case shown before.
    if (chosen < 0) return;
    showCaseResults(t, chosen);
    // The focus frame follows the case shown.
    if (focus_on_case) case_buttons[chosen]->setFocus(Qt::OtherFocusReason);
}

void JudgementSummaryWindow::showCaseResults(int t, int c) {
    // The improvement type is read from the design at each call, so rows and headings follow its
    // current value.
    const int type = design_.ImprovementType;
    const auto rows = summary_.rows(t, c, type);
    TabLabels& l = tab_labels[t];
    for (int k = 0; k < kSummaryRows; ++k) {
        l.rows[k]->setText(q(rows[k].text));
        l.marks[k]->setText(q(rows[k].mark));
    }
    // Headings of the rows that do not apply, on every tab.
    if (type == kImprovementBlock || type == kImprovementTangentCircle) {
        const auto headings = JudgementSummary::headings(type);
        for (auto& tab : tab_labels) {
            for (int k = 3; k < kSummaryRows; ++k) tab.headings[k]->setText(q(headings[k]));
        }
    }
    // The caption above the rows names the case just shown; only this tab's caption changes.
    l.load_case->setText(q(case_caption(c)));
}

void ShowJudgementSummary(const design::DesignData& design, const std::filesystem::path& work_dir,
                          ui::MessagePresenter& presenter, QWidget* owner) {
    // The window is rebuilt on each call, so the file is read again at every opening. exec blocks
    // until the dialog is closed.
    JudgementSummaryWindow form(design, work_dir, presenter, owner);
    CentreOnScreen(&form);
    form.exec();
}

}  // namespace kostra::results
