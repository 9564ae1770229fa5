/*
 * Shows the study as a fixed-size modal dialog: four tab pages, one per tide level, each with a
 * frame of four rows holding texts, three step lists, an Nc box and qa. Geometry is given in twips
 * and turned into pixels. The constructor builds every frame before loading the study, then copies
 * each StudyRow into its controls with showRow. Input goes one way: a step list calls
 * study_.choose, the Nc box study_.nc_changed, and showRow then redraws the row from the study. OK
 * writes the print data before closing.
 */
#include "frontend/results/bearing_factor_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include "frontend/data/design_data.h"
#include "frontend/data/number_text.h"
#include "frontend/results/result_window.h"
#include "frontend/results/tab_pages.h"
#include "frontend/ui/combo_box.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/twips.h"
#include "qtshell/message_presenter.h"

namespace kostra::results {

using ui::pixels;

namespace {

// A step list in place of the 855 x 270-twip step box: a little taller, and wider so that
// "0.25以上" shows whole beside the list's arrow.
QRect step_rect(int left, int top) {
    QRect r = pixels(QRect(left, top, 1125, 270));
    // Two pixels are added above and below, four in all, around the 270-twip height.
    r.adjust(0, -2, 0, 2);
    return r;
}

}  // namespace

BearingFactorWindow::BearingFactorWindow(design::DesignData& design,
                                         const std::filesystem::path& work_dir,
                                         ui::MessagePresenter& presenter, QWidget* owner)
    : QDialog(owner), study_(design), work_dir_(work_dir), presenter_(presenter) {
    ui::set_window_presenter(this, presenter_);
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle("偏心傾斜荷重の検討");
    ui::KeepTabsInReadingOrder(this);
    setFixedSize(pixels(QSize(7935, 6495)));
    // TabPages creates the pages that buildFrame fills, so it comes before the loop.
    tabs = new TabPages(this, pixels(QRect(120, 120, 7695, 5175)), kTideTabCaptions);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // The frames must exist before the load, because each row is shown into its controls right
    // after it.
    for (int t = 0; t < 4; ++t) buildFrame(t);
    ok_button = new QPushButton("OK", this);
    ok_button->setObjectName(QStringLiteral("Command2"));
    ok_button->setGeometry(pixels(QRect(6480, 5520, 1095, 375)));
    close_button = new QPushButton("ｷｬﾝｾﾙ", this);
    close_button->setObjectName(QStringLiteral("Command1"));
    close_button->setGeometry(pixels(QRect(6480, 6000, 1095, 375)));
    connect(ok_button, &QPushButton::clicked, this, &BearingFactorWindow::acceptStudy);
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    // The frame of the tab shown is enabled, the one left disabled.
    // Two lines beside the buttons: a reason with its figures may not fit on one.
    note =
        Caption(this, pixels(QRect(120, 5400, 6240, 600)), QString(), Qt::AlignLeft | Qt::AlignTop);
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("lbl_note"));
    connect(&tabs->control(), &ui::TabControl::tabChanged, this, [this](int from, int to) {
        // from is negative when no tab was shown before.
        if (from >= 0) frames[from]->setEnabled(false);
        frames[to]->setEnabled(true);
        showNote(to);
    });

    // Form_Load: the files, then every row as the study filled it.
    for (const std::string& m : study_.load(work_dir)) ShowFileMessage(presenter, m, owner);
    // Every row is shown even after a failed load, so rows filled before the failure appear.
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) showRow(t, c);
    }
    if (!study_.loaded()) return;
    // SelectStudiedTide gives a negative index when it selects nothing; then no frame is enabled
    // here.
    const int shown = SelectStudiedTide(tabs->control(), design);
    if (shown >= 0) frames[shown]->setEnabled(true);
    showNote(tabs->control().tab());
}

void BearingFactorWindow::showNote(int t) {
    // The reasons of the tab's rows not computed (their qa reads 計算不能).
    const QString text = NotComputedNote(study_, t);
    note->setText(text);
    // The tooltip repeats the note, which may run past its two lines.
    note->setToolTip(text);
}

void BearingFactorWindow::buildFrame(int t) {
    QWidget* page = tabs->page(t);
    auto* frame = new QFrame(page);
    frame->setGeometry(pixels(QRect(120, 360, 7455, 4695)));
    frame->setObjectName(QStringLiteral("Frame1_%1").arg(t));
    frames[t] = frame;
    // The two halves: wave cases above, seismic cases below.
    const char* halves[] = {"波圧時", "地震時"};
    const char* row_names[] = {"波の山", "波の谷", "港外側", "港内側"};
    for (int h = 0; h < 2; ++h) {
        auto* back = new QLabel(frame);
        back->setGeometry(pixels(QRect(120, 240 + 2190 * h, 7215, 2175)));
        back->setFrameShape(QFrame::Box);
        Caption(frame, pixels(QRect(240, 330 + 2190 * h, 900, 255)), halves[h]);
    }
    for (int c = 0; c < 4; ++c) {
        // Each row takes 1080 twips; the three texts and step lists within it sit 360 twips apart.
        const int y = 1080 * c;
        RowControls& r = rows[t][c];
        Caption(frame, pixels(QRect(360, 720 + y, 900, 255)), row_names[c]);
        const char* names[] = {"tanθ", "|ε|", "Bk/Co"};
        for (int k = 0; k < 3; ++k) {
            Caption(frame, pixels(QRect(1680, 360 + 360 * k + y, 780, 255)), names[k]);
            r.values[k] = ValueLabel(frame, pixels(QRect(2520, 360 + 360 * k + y, 675, 255)));
            auto* box = new ui::ComboBox(frame);
            for (const std::string& e : step_entries(k)) box->addItem(q(e));
            // The list opens blank until showRow selects the row's step text.
            box->setCurrentIndex(-1);
            box->setGeometry(step_rect(3240, 300 + 360 * k + y));
            // activated is emitted only on a user's choice, so setting the index from the study
            // does not call choose again.
            connect(box, &QComboBox::activated, this, [this, t, c, k](int index) {
                study_.choose(t, c, k, index);
                showRow(t, c);
            });
            r.steps[k] = box;
        }
        Caption(frame, pixels(QRect(4440, 360 + y, 420, 255)), "ａ");
        Caption(frame, pixels(QRect(4440, 720 + y, 420, 255)), "ｂ");
        Caption(frame, pixels(QRect(4395, 1020 + y, 405, 270)), "Ｎｃ");
        r.a = ValueLabel(frame, pixels(QRect(4920, 360 + y, 615, 255)));
        r.b = ValueLabel(frame, pixels(QRect(4920, 720 + y, 615, 255)));
        r.nc = new ui::NumberBox("###0.00", frame);
        r.nc->setText("0.00");
        r.nc->setGeometry(pixels(QRect(4800, 1020 + y, 735, 270)).adjusted(0, -1, 0, 1));
        r.nc->setAlignment(Qt::AlignRight);
        r.nc->setFieldName(tabs->bar()->tabText(t) + QLatin1Char(' ') + row_names[c] +
                           QStringLiteral(" Ｎｃ"));
        // textChanged also fires when the text is set in code, which is why showRow blocks the
        // box's signals when it writes Nc back.
        connect(r.nc, &QLineEdit::textChanged, this, [this, t, c] {
            // The value entered, not the box's showing of it in its format.
            const QString text = rows[t][c].nc->enteredText();
            // Text that is no number is refused when the box is left; Nc stays as it was, and
            // qa, which it would give, shows no figure meanwhile.
            if (!design::is_one_number(text.toStdString())) {
                rows[t][c].qa->clear();
                return;
            }
            // nc_changed recomputes Nc and qa; showRow then shows qa and its colour.
            study_.nc_changed(t, c, text.toStdString());
            showRow(t, c);
        });
        Caption(frame, pixels(QRect(5880, 360 + y, 420, 255)), "t1");
        Caption(frame, pixels(QRect(5880, 840 + y, 420, 255)), "ｑａ");
        r.t1 = ValueLabel(frame, pixels(QRect(6360, 360 + y, 855, 255)));
        r.qa = ValueLabel(frame, pixels(QRect(6360, 840 + y, 855, 255)));
        auto* unit = Caption(frame, pixels(QRect(6360, 1110 + y, 855, 255)), "kN/m2");
        unit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Only the first tab's frame starts enabled; tabChanged moves the enabled state with the shown
    // tab.
    frame->setEnabled(t == 0);
}

void BearingFactorWindow::showRow(int t, int c) {
    const StudyRow& s = study_.row(t, c);
    RowControls& r = rows[t][c];
    // tanθ and |ε| show the not-computed text when their loads were not computed.
    ShowValue(r.values[0], s.tan_not_computed ? q(kNotComputedText) : q(s.tan_text));
    ShowValue(r.values[1], s.input_not_computed ? q(kNotComputedText) : q(s.ratio_text));
    // Bk/Co has no not-computed case and is shown as the study holds it.
    r.values[2]->setText(q(s.bkco_text));
    for (int k = 0; k < 3; ++k) {
        const QSignalBlocker block(r.steps[k]);
        // findText gives -1 for a text not in the list, such as the initial "Text2", and the list
        // shows blank.
        r.steps[k]->setCurrentIndex(r.steps[k]->findText(q(s.step_text[k])));
    }
    r.a->setText(q(s.a_text));
    r.b->setText(q(s.b_text));
    // Nc is rewritten only when it differs, so text being typed is not replaced; the blocker keeps
    // the write from returning through textChanged to nc_changed.
    if (r.nc->enteredText() != q(s.nc_text)) {
        const QSignalBlocker block(r.nc);
        r.nc->setEnteredText(q(s.nc_text));
    }
    // A row not computed has no table row to choose and no Nc to type.
    const bool computed = s.fault == StudyFault::kNone;
    for (int k = 0; k < 3; ++k) {
        r.steps[k]->setEnabled(computed);
        if (!computed) {
            const QSignalBlocker block(r.steps[k]);
            // Only the list is cleared; the study keeps the row's step texts.
            r.steps[k]->setCurrentIndex(-1);
        }
    }
    r.nc->setEnabled(computed);
    // A computed row gets an empty tooltip, as its reason is empty.
    r.qa->setToolTip(q(study_.not_computed_reason(t, c)));
    ShowValue(r.t1, q(s.t1_text));
    ShowValue(r.qa, q(s.qa_text));
    QPalette p = r.qa->palette();
    // qa turns red when it does not hold t1 or t1 was not computed, black otherwise.
    p.setColor(QPalette::WindowText, s.qa_red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    r.qa->setPalette(p);
}

void BearingFactorWindow::acceptStudy() {
    // A box holding unreadable text keeps the window open and nothing is written.
    if (ui::RefuseUnreadableBox(this)) return;
    // Each write failure is reported, but the dialog still closes as accepted.
    for (const std::string& m : study_.write_print_data(work_dir_)) {
        ShowFileMessage(presenter_, m, this);
    }
    accept();
}

void ShowBearingFactorStudy(design::DesignData& design, const std::filesystem::path& work_dir,
                            ui::MessagePresenter& presenter, QWidget* owner) {
    // The dialog lives on the stack for the modal exec and is destroyed once it returns.
    BearingFactorWindow form(design, work_dir, presenter, owner);
    CentreOnScreen(&form);
    form.exec();
}

}  // namespace kostra::results
