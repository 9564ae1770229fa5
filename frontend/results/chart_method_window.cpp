#include "frontend/results/chart_method_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include "common/field_domains.h"
#include "common/text_file.h"
#include "frontend/data/design_data.h"
#include "frontend/data/number_text.h"
#include "frontend/results/result_window.h"
#include "frontend/results/study_input.h"
#include "frontend/results/tab_pages.h"
#include "frontend/ui/combo_box.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/twips.h"
#include "qtshell/message_presenter.h"

namespace kostra::results {

using ui::pixels;

namespace {

// Columns of the table (twips, on the frame).
// tanθ and |ε| are wide enough for 計算不能 whole; the φ column stays where the lists stand.
constexpr int kGroupLeft = 120;
constexpr int kGroupWidth = 720;
constexpr int kCaseLeft = 870;
constexpr int kCaseWidth = 600;
constexpr int kTanLeft = 1500;
constexpr int kRatioLeft = 2370;
constexpr int kValueWidth = 840;
constexpr int kPhiLeft = 3240;
constexpr int kNLeft = 4200;
constexpr int kFLeft = 5160;
constexpr int kRequiredLeft = 6180;
constexpr int kRowTop[] = {720, 1200, 1680, 2160};
constexpr int kRowHeight = 300;

// The table's captions are centred in their cells.
QLabel* caption(QWidget* parent, const QRect& geometry, const QString& text,
                Qt::Alignment align = Qt::AlignCenter) {
    return Caption(parent, geometry, text, align);
}

// A bordered label without caption boxing part of the table.
void border(QWidget* parent, const QRect& geometry) {
    auto* l = new QLabel(parent);
    l->setGeometry(geometry);
    l->setFrameShape(QFrame::Box);
}

ui::NumberBox* number_box(QWidget* parent, const char* format, const QRect& geometry) {
    auto* box = new ui::NumberBox(format, parent);
    box->setGeometry(geometry);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

ChartMethodWindow::ChartMethodWindow(const design::DesignData& design,
                                     const std::filesystem::path& work_dir,
                                     ui::MessagePresenter& presenter, QWidget* owner)
    : QDialog(owner), study_(design), work_dir_(work_dir), presenter_(presenter) {
    ui::set_window_presenter(this, presenter_);
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle("偏心傾斜荷重の検討");
    ui::KeepTabsInReadingOrder(this);
    setFixedSize(pixels(QSize(7980, 4620)));
    tabs = new TabPages(this, pixels(QRect(120, 120, 7740, 3480)), kTideTabCaptions);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    for (int t = 0; t < 4; ++t) buildFrame(t);
    ok_button = new QPushButton("OK", this);
    ok_button->setObjectName(QStringLiteral("cmd_ok"));
    ok_button->setGeometry(pixels(QRect(5280, 3900, 1215, 405)));
    close_button = new QPushButton("ｷｬﾝｾﾙ", this);
    close_button->setObjectName(QStringLiteral("Command1"));
    close_button->setGeometry(pixels(QRect(6645, 3900, 1215, 405)));
    connect(ok_button, &QPushButton::clicked, this, &ChartMethodWindow::acceptStudy);
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    connect(&tabs->control(), &ui::TabControl::tabChanged, this, [this](int from, int to) {
        if (from >= 0) frames[from]->setEnabled(false);
        frames[to]->setEnabled(true);
    });

    // Form_Load: the files, then every row as the study filled it.
    for (const StudyMessage& m : study_.load(work_dir)) {
        if (m.critical) {
            presenter.show(
                {"", q(m.text), ui::MessageIcon::Critical, ui::MessageButtons::Ok, 0, owner});
        } else {
            ShowFileMessage(presenter, m.text, owner);
        }
    }
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) showRow(t, c);
        showNote(t);
    }
    if (!study_.loaded()) return;
    const int shown = SelectStudiedTide(tabs->control(), design);
    if (shown >= 0) frames[shown]->setEnabled(true);
}

void ChartMethodWindow::buildFrame(int t) {
    auto* frame = new QFrame(tabs->page(t));
    frame->setGeometry(pixels(QRect(120, 420, 7500, 2940)));
    frame->setObjectName(QStringLiteral("Frame1_%1").arg(t));
    frames[t] = frame;
    border(frame, pixels(QRect(60, 180, 7260, 420)));   // Label17: the heading row
    border(frame, pixels(QRect(60, 630, 7260, 960)));   // Label9: the wave rows
    border(frame, pixels(QRect(60, 1590, 7260, 960)));  // Label10: the seismic rows
    const struct {
        int left, width;
        const char* text;
    } headings[] = {{kGroupLeft, kGroupWidth, "検討"},
                    {kCaseLeft, kCaseWidth, "方向"},
                    {kTanLeft, kValueWidth, "tanθ"},
                    {kRatioLeft, kValueWidth, "|ε|"},
                    {kPhiLeft, 855, "φ"},
                    {kNLeft, 855, "Ｎ"},
                    {kFLeft, 900, "Ｆ"},
                    {kRequiredLeft, 1080, "設計安全率"}};
    for (const auto& h : headings)
        caption(frame, pixels(QRect(h.left, 240, h.width, kRowHeight)), h.text);
    caption(frame, pixels(QRect(kGroupLeft, 960, kGroupWidth, kRowHeight)), "波圧時");
    caption(frame, pixels(QRect(kGroupLeft, 1920, kGroupWidth, kRowHeight)), "地震時");

    const char* row_names[] = {"波の山", "波の谷", "港外側", "港内側"};
    QWidget* previous = nullptr;
    for (int c = 0; c < 4; ++c) {
        const int top = kRowTop[c];
        RowControls& r = rows[t][c];
        caption(frame, pixels(QRect(kCaseLeft, top, kCaseWidth, kRowHeight)), row_names[c]);
        r.tan = ValueLabel(frame, pixels(QRect(kTanLeft, top, kValueWidth, kRowHeight)));
        r.ratio = ValueLabel(frame, pixels(QRect(kRatioLeft, top, kValueWidth, kRowHeight)));
        r.phi = new ui::ComboBox(frame);
        for (const std::string& e : phi_entries()) r.phi->addItem(q(e));
        r.phi->setCurrentIndex(-1);
        r.phi->setGeometry(pixels(QRect(kPhiLeft, top, 855, kRowHeight)).adjusted(0, -2, 0, 2));
        // A choice of the designer reruns the row's lookup; rows shown from code never do.
        connect(r.phi, &QComboBox::activated, this, [this, t, c](int index) {
            study_.choose_phi(t, c, index);
            showRow(t, c);
        });
        r.n = number_box(frame, "###0.00", pixels(QRect(kNLeft, top, 855, kRowHeight)));
        const QString row = tabs->bar()->tabText(t) + QLatin1Char(' ') + row_names[c];
        r.n->setFieldName(row + QStringLiteral(" Ｎ"));
        r.n->setRangeWords([this, t, c] {
            return QString::fromStdString(field_domains::describe(nDomain(t, c)));
        });
        // Text that is no number is refused when the box is left; the row stays as it was.
        connect(r.n, &QLineEdit::textChanged, this, [this, t, c] {
            // The value entered, not the box's showing of it in its format.
            const QString text = rows[t][c].n->enteredText();
            if (!design::is_one_number(text.toStdString())) {
                // Text that is no number is refused when the box is left; N stays as it was, and
                // F, which it would give, shows no figure meanwhile.
                rows[t][c].f->clear();
                return;
            }
            study_.n_changed(t, c, text.toStdString());
            showRow(t, c);
        });
        r.f = ValueLabel(frame, pixels(QRect(kFLeft, top, 900, kRowHeight)));
        r.required =
            number_box(frame, "###0.000", pixels(QRect(kRequiredLeft, top, 1080, kRowHeight)));
        r.required->setFieldName(row + QStringLiteral(" 設計安全率"));
        r.required->setRangeWords([] {
            return QString::fromStdString(field_domains::describe(field_domains::safety_factor()));
        });
        connect(r.required, &QLineEdit::textChanged, this, [this, t, c] {
            const QString text = rows[t][c].required->enteredText();
            if (!design::is_one_number(text.toStdString())) return;
            study_.required_changed(t, c, text.toStdString());
        });
        for (QWidget* w : {static_cast<QWidget*>(r.phi), static_cast<QWidget*>(r.n),
                           static_cast<QWidget*>(r.required)}) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    }
    notes[t] = Caption(frame, pixels(QRect(60, 2580, 7260, 330)), QString());
    notes[t]->setObjectName(QStringLiteral("lbl_note_%1").arg(t));
    frame->setEnabled(false);
}

void ChartMethodWindow::showNote(int t) {
    // The reasons of the tab's rows not computed (their F reads 計算不能).
    const QString note = NotComputedNote(study_, t);
    notes[t]->setText(note);
    notes[t]->setToolTip(note);
}

void ChartMethodWindow::showRow(int t, int c) {
    const ChartRow& s = study_.row(t, c);
    RowControls& r = rows[t][c];
    ShowValue(r.tan, s.tan_not_computed ? q(kNotComputedText) : q(s.tan_text));
    ShowValue(r.ratio, s.input_not_computed ? q(kNotComputedText) : q(s.ratio_text));
    {
        const QSignalBlocker block(r.phi);
        r.phi->setCurrentIndex(s.PhiChoice);
    }
    if (r.n->enteredText() != q(s.n_text)) {
        const QSignalBlocker block(r.n);
        r.n->setEnteredText(q(s.n_text));
    }
    // A row not computed reads no chart: nothing to choose or type.
    const bool computed = s.fault == StudyFault::kNone;
    // An N its chart does not hold gives no F: OK refuses it by name, and nothing shows a
    // figure read off the chart's end meanwhile.
    const bool on_chart =
        !computed || !study_.studied(t, c) ||
        nDomain(t, c).sound(design::leading_number(r.n->enteredText().toStdString()));
    ShowValue(r.f, on_chart ? q(s.f_text) : QString());
    r.phi->setEnabled(computed);
    r.n->setEnabled(computed);
    r.f->setToolTip(q(study_.not_computed_reason(t, c)));
    if (r.required->enteredText() != q(s.required_text)) {
        const QSignalBlocker block(r.required);
        r.required->setEnteredText(q(s.required_text));
    }
}

void ChartMethodWindow::acceptStudy() {
    if (ui::RefuseUnreadableBox(this)) return;
    // N is read from its chart, between 0 and the chart's outer curve; a design safety factor
    // of 0 or below would pass any capacity.
    const field_domains::Domain& factor = field_domains::safety_factor();
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            const RowControls& r = rows[t][c];
            if (!study_.studied(t, c) || !r.required) continue;
            const field_domains::Domain n = nDomain(t, c);
            const bool n_read = r.n && r.n->isEnabled();
            if (n_read && !n.sound(r.n->value())) {
                refuseStudyBox(t, r.n, n);
                return;
            }
            if (!factor.sound(r.required->value())) {
                refuseStudyBox(t, r.required, factor);
                return;
            }
        }
    }
    for (const std::string& m : study_.write_print_data(work_dir_)) {
        ShowFileMessage(presenter_, m, this);
    }
    accept();
}

field_domains::Domain ChartMethodWindow::nDomain(int t, int c) const {
    // A chart not read bounds nothing but the sign: the largest of those read, else the files'.
    double top = ChartTopN(study_.charts(), study_.row(t, c).PhiChoice);
    if (top <= 0) top = ChartTopN(study_.charts(), -1);
    if (top <= 0) top = kDesignNumberLimit;
    return {0, top};
}

void ChartMethodWindow::refuseStudyBox(int t, ui::NumberBox* box,
                                       const field_domains::Domain& domain) {
    presenter_.show(ui::MessageBox::exclamation(
        QString(),
        QString::fromStdString(
            field_domains::refusal(box->fieldName().toStdString(), box->value(), domain) + "。"),
        this));
    tabs->bar()->setCurrentIndex(t);
    box->setFocus();
    box->selectAll();
}

void ShowChartStudy(const design::DesignData& design, const std::filesystem::path& work_dir,
                    ui::MessagePresenter& presenter, QWidget* owner) {
    ChartMethodWindow form(design, work_dir, presenter, owner);
    CentreOnScreen(&form);
    form.exec();
}

}  // namespace kostra::results
