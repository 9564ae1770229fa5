/*
 * Builds the external-forces tab: two frames of force boxes (wave and seismic, three rows of five)
 * and a load table under a four-level tide strip and a two-option case group. Values move between
 * these controls and an ExternalForcesValues owned by the page. Leaving a box writes its text into
 * the values, runs the page rule for that box and shows the text the rule leaves. Switching tide
 * or group first collects every box, then lets the page logic swap the values, then apply rewrites
 * all controls; applying_ makes that switch ignore selection signals raised while apply runs.
 * Focus-in on the filtered boxes emits hintChanged for the status bar.
 */
#include "frontend/pages/external_forces_tab.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "frontend/ui/number_box.h"
#include "frontend/ui/option_group.h"
#include "frontend/ui/tab_control.h"

namespace kostra::pages {
namespace {

// Fixed widths in pixels: every number box is 72 wide, and a force name box is widened to 250.
constexpr int kNumberWidth = 72;
constexpr int kNameWidth = 250;

QLabel* named_label(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// A tight margin (6, 2, 6, 4) and 3-pixel spacing, shared by every grid and row on the tab.
void tighten(QLayout* layout) {
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(3);
}

// A control hidden under the seismic group keeps its place, so the rest of the table stays.
void keep_place(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

}  // namespace

// From top to bottom: the wave frame, the seismic frame, then the load table, with a stretch below
// that keeps them at the top.
ExternalForcesTab::ExternalForcesTab(design::DesignData& design, ExternalForcesValues& values,
                                     QWidget* parent)
    : QWidget(parent), design_(design), values_(values) {
    setObjectName(QStringLiteral("external_forces_tab"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);
    top->addWidget(buildForceFrame(0));
    top->addWidget(buildForceFrame(1));
    top->addWidget(buildLoadTable());
    top->addStretch(1);
}

ui::NumberBox* ExternalForcesTab::newBox(QWidget* parent, const QString& name, int index,
                                         const char* format) {
    auto* box = new ui::NumberBox(QString::fromLatin1(format), parent);
    // The name carries the index, so ("txt_gm20", 14) gives "txt_gm20_14".
    box->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    box->setFixedWidth(kNumberWidth);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// fra_gm19(c): "No", the row numbers and five columns, boxes 15c + 5i + k.
QGroupBox* ExternalForcesTab::buildForceFrame(int c) {
    auto* frame = new QGroupBox(c == 0 ? QStringLiteral("波圧時") : QStringLiteral("地震時"), this);
    frame->setObjectName(QStringLiteral("fra_gm19_%1").arg(c));
    auto* grid = new QGridLayout(frame);
    tighten(grid);
    // Wave labels are lbl_gm9_10..18 and seismic labels lbl_gm9_19..27. Offset k is 0 for "No",
    // 1..3 for the row numbers and 4..8 for the column heads.
    const int first_label = c == 0 ? 10 : 19;
    auto lbl = [&](int k, const QString& caption) {
        return named_label(frame, QStringLiteral("lbl_gm9_%1").arg(first_label + k), caption);
    };
    grid->addWidget(lbl(0, QStringLiteral("No")), 0, 0, Qt::AlignHCenter);
    const char* heads[] = {"外力名称(20文字まで)", "鉛直力(kN/m)", "水平力(kN/m)", "X座標   (m)",
                           "Y座標   (m)"};
    for (int k = 0; k < 5; ++k) {
        grid->addWidget(lbl(4 + k, QString::fromUtf8(heads[k])), 0, 1 + k, Qt::AlignHCenter);
    }
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(lbl(1 + i, QString::number(i + 1)), 1 + i, 0, Qt::AlignHCenter);
        for (int k = 0; k < 5; ++k) {
            // Boxes are numbered across both frames: seismic row 2 (i = 1), column 4 (k = 3) is 15
            // + 5 + 3 = 23, named txt_gm19_23.
            const int index = 15 * c + 5 * i + k;
            // IsForceNameBox picks the name column. Its box takes free text under a typing limit,
            // is wider and is left-aligned, while the others use kForceBoxFormat.
            const bool name = IsForceNameBox(index);
            ui::NumberBox* box =
                newBox(frame, QStringLiteral("txt_gm19"), index, name ? "" : kForceBoxFormat);
            // The index is captured, so each box's focus loss runs the rule for its own slot.
            connect(box, &ui::NumberBox::focusLost, this, [this, index] { forceBoxLeft(index); });
            if (name) {
                // A name is as long as its field; a number is taken whole.
                box->setTypingLimit(kForceNameTypingLimit);
                box->setTakesText();
                box->setFixedWidth(kNameWidth);
                box->setAlignment(Qt::AlignLeft);
            }
            force_boxes_[index] = box;
            grid->addWidget(box, 1 + i, 1 + k);
        }
    }
    // The empty column 6 takes any spare width, so the fixed-width boxes stay packed at the left.
    grid->setColumnStretch(6, 1);
    return frame;
}

// tab_gm20 over its body (a layout places each control on its frame): the options at the left, then
// fra_gm20(0) and fra_gm20(1), the same controls whichever tide tab is chosen.
QWidget* ExternalForcesTab::buildLoadTable() {
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The strip is indexed 0..3 in the caption order below. TabControl wraps it and emits the
    // tabChanged connected at the end.
    tide_tabs_ = new QTabBar(holder);
    tide_tabs_->setObjectName(QStringLiteral("tab_gm20"));
    tide_tabs_->setExpanding(false);
    tides_ = new ui::TabControl(tide_tabs_);
    for (const char* caption : {"H.W.L", "L.W.L", "H.H.W.L", "任意潮位"}) {
        tide_tabs_->addTab(QString::fromUtf8(caption));
    }
    column->addWidget(tide_tabs_);

    auto* body = new QFrame(holder);
    body->setObjectName(QStringLiteral("tab_gm20_body"));
    body->setFrameShape(QFrame::StyledPanel);
    column->addWidget(body);
    auto* row = new QHBoxLayout(body);
    tighten(row);

    auto* options = new QVBoxLayout;
    // The option ids are 0 for 波圧時 and 1 for 地震時; group_options_ holds the buttons in the same
    // order.
    groups_ = new ui::OptionGroup(this);
    const char* captions[] = {"波圧時", "地震時"};
    for (int i = 0; i < 2; ++i) {
        group_options_[i] = new QRadioButton(QString::fromUtf8(captions[i]), body);
        group_options_[i]->setObjectName(QStringLiteral("opt_gm20_%1").arg(i));
        groups_->addButton(group_options_[i], i);
        options->addWidget(group_options_[i]);
    }
    options->addStretch(1);
    row->addLayout(options);

    // All load boxes use the number format; which frame cell each one takes is set further down.
    for (int i = 0; i < kLoadTableBoxes; ++i) {
        load_boxes_[i] = newBox(body, QStringLiteral("txt_gm20"), i, kForceBoxFormat);
        connect(load_boxes_[i], &ui::NumberBox::focusLost, this, [this, i] { loadBoxLeft(i); });
    }
    // eventFilter is called only for boxes registered here: the two vertical-component boxes and
    // those that have a reaction hint under the wave group.
    for (int i : {kVerticalComponent, kVerticalComponentPosition}) {
        load_boxes_[i]->installEventFilter(this);
    }
    for (int i = 0; i < kLoadTableBoxes; ++i) {
        if (!ReactionBoxHint(kWaveGroup, i).empty()) load_boxes_[i]->installEventFilter(this);
    }
    // Labels start with the wave group's captions; apply swaps them for the group on show.
    for (int i = 0; i < kLoadTableLabels; ++i) {
        load_labels_[i] = named_label(body, QStringLiteral("lbl_gm20_%1").arg(i),
                                      QString::fromUtf8(LoadTableCaption(kWaveGroup, i)));
    }

    auto* reaction = new QGroupBox(QStringLiteral("本体工の地盤反力"), body);
    reaction->setObjectName(QStringLiteral("fra_gm20_0"));
    auto* rgrid = new QGridLayout(reaction);
    tighten(rgrid);
    rgrid->addWidget(load_labels_[kReactionFirstLabel], 0, 1, Qt::AlignHCenter);
    rgrid->addWidget(load_labels_[kReactionSecondLabel], 0, 2, Qt::AlignHCenter);
    const std::pair<const char*, const char*> rows[] = {
        {"Label20", "地盤反力(kN/m)"}, {"Label22", "分布幅(m)"}, {"Label21", "分散角(°)"}};
    // In the reaction frame, box 3k + r sits at row r, column k, so the 分布幅 row (r = 1) holds
    // boxes 1 and 4.
    for (int r = 0; r < 3; ++r) {
        rgrid->addWidget(named_label(reaction, QString::fromLatin1(rows[r].first),
                                     QString::fromUtf8(rows[r].second)),
                         1 + r, 0);
        for (int k = 0; k < 2; ++k) {
            rgrid->addWidget(load_boxes_[3 * k + r], 1 + r, 1 + k);
        }
    }
    row->addWidget(reaction, 0, Qt::AlignTop);

    auto* wave = new QGroupBox(QStringLiteral("波浪"), body);
    wave->setObjectName(QStringLiteral("fra_gm20_1"));
    auto* wgrid = new QGridLayout(wave);
    tighten(wgrid);
    wgrid->addWidget(load_labels_[kWaveFirstLabel], 0, 1, Qt::AlignHCenter);
    wgrid->addWidget(load_labels_[kVerticalLabel], 0, 2, Qt::AlignHCenter);
    wgrid->addWidget(load_labels_[kWaveSecondLabel], 0, 3, Qt::AlignHCenter);
    QLabel* heads[] = {load_labels_[kResultantLabel],
                       named_label(wave, QStringLiteral("Label13"), QStringLiteral("作用位置(m)")),
                       load_labels_[kUpliftLabel], load_labels_[kUpliftPositionLabel]};
    // Wave frame: boxes 6..9 fill column 1 and boxes 10..13 fill column 3, while column 2 holds
    // only boxes 14 and 15 in the first two rows.
    for (int r = 0; r < 4; ++r) {
        wgrid->addWidget(heads[r], 1 + r, 0);
        wgrid->addWidget(load_boxes_[6 + r], 1 + r, 1);
        wgrid->addWidget(load_boxes_[10 + r], 1 + r, 3);
    }
    for (int r = 0; r < 2; ++r) wgrid->addWidget(load_boxes_[14 + r], 1 + r, 2);
    // The resultant's head is wider under the seismic group; the column keeps that width.
    QLabel* resultant = load_labels_[kResultantLabel];
    resultant->setMinimumWidth(resultant->fontMetrics().horizontalAdvance(
        QString::fromUtf8(LoadTableCaption(kSeismicGroup, kResultantLabel))));
    // The rows the seismic group hides keep their place.
    for (int i = 0; i < kLoadTableBoxes; ++i) {
        if (!LoadTableBoxShown(kSeismicGroup, i)) keep_place(load_boxes_[i]);
    }
    for (int i = 0; i < kLoadTableLabels; ++i) {
        if (!LoadTableLabelShown(kSeismicGroup, i)) keep_place(load_labels_[i]);
    }
    row->addWidget(wave, 0, Qt::AlignTop);
    row->addStretch(1);

    // H.W.L. and 波圧時 when the window is made; only the designer changes them.
    tide_tabs_->setCurrentIndex(0);
    groups_->select(kWaveGroupOption);
    // These are connected only after the initial choice above, so making the window does not run
    // chooseTide or chooseCaseGroup.
    connect(tides_, &ui::TabControl::tabChanged, this, [this](int, int tab) { chooseTide(tab); });
    connect(groups_, &ui::OptionGroup::selected, this, &ExternalForcesTab::chooseCaseGroup);
    return holder;
}

// Copies every box's text into the values; the tide and group fields are not touched, so they
// still name the pair on show.
void ExternalForcesTab::collect() {
    for (int i = 0; i < kExternalForceBoxes; ++i) {
        values_.force_texts[i] = force_boxes_[i]->enteredText().toStdString();
    }
    for (int i = 0; i < kLoadTableBoxes; ++i) {
        values_.load_texts[i] = load_boxes_[i]->enteredText().toStdString();
    }
}

// applying_ stays set from start to end, so any tabChanged or selected signal raised here returns
// at once from chooseTide or chooseCaseGroup.
void ExternalForcesTab::apply() {
    applying_ = true;
    auto set_text = [](ui::NumberBox* box, const std::string& text) {
        const QString t = QString::fromStdString(text);
        // A box is written only when its text differs from the values.
        if (box->enteredText() != t) box->setEnteredText(t);
    };
    for (int i = 0; i < kExternalForceBoxes; ++i) set_text(force_boxes_[i], values_.force_texts[i]);
    const int g = values_.group;
    for (int i = 0; i < kLoadTableBoxes; ++i) {
        set_text(load_boxes_[i], values_.load_texts[i]);
        // Visibility and tooltip follow the values' group; an empty hint clears the tooltip.
        load_boxes_[i]->setVisible(LoadTableBoxShown(g, i));
        load_boxes_[i]->setToolTip(QString::fromStdString(ReactionBoxHint(g, i)));
    }
    for (int i = 0; i < kLoadTableLabels; ++i) {
        // The vertical-component head keeps its caption under either group.
        if (i != kVerticalLabel)
            load_labels_[i]->setText(QString::fromUtf8(LoadTableCaption(g, i)));
        load_labels_[i]->setVisible(LoadTableLabelShown(g, i));
    }
    // The frame of the resultants is named by what it holds: the waves' or the seismic
    // dynamic water pressure's.
    if (auto* wave = findChild<QGroupBox*>(QStringLiteral("fra_gm20_1"))) {
        wave->setTitle(g == kSeismicGroup ? QStringLiteral("動水圧") : QStringLiteral("波浪"));
    }
    tides_->setTab(values_.tide);
    const int option = g == kSeismicGroup ? kSeismicGroupOption : kWaveGroupOption;
    // The option is selected only when it differs, so an unchanged group sends nothing.
    if (groups_->checkedId() != option) groups_->select(option);
    // The tide and the case group the boxes hold, in their names.
    if (auto* body = findChild<QFrame*>(QStringLiteral("tab_gm20_body"))) {
        // With the strip set above, the property reads, for example, "H.W.L 波圧時".
        body->setProperty(ui::kFieldPlaceProperty, tide_tabs_->tabText(tide_tabs_->currentIndex()) +
                                                       QLatin1Char(' ') +
                                                       group_options_[option]->text());
    }
    applying_ = false;
}

// Collecting before the switch saves the edits of the pair being left, and apply then shows the
// new pair.
void ExternalForcesTab::chooseTide(int tab) {
    if (applying_) return;
    collect();
    pages::chooseTide(values_, design_, tab);
    apply();
}

void ExternalForcesTab::chooseCaseGroup(int index) {
    if (applying_) return;
    collect();
    pages::chooseCaseGroup(values_, design_, index);
    apply();
}

// The rule may rewrite values_.force_texts[index], so the box is read back from the values and set
// only when its text changed.
void ExternalForcesTab::forceBoxLeft(int index) {
    values_.force_texts[index] = force_boxes_[index]->enteredText().toStdString();
    LeaveExternalForceBox(values_, index);
    const QString text = QString::fromStdString(values_.force_texts[index]);
    if (force_boxes_[index]->enteredText() != text) force_boxes_[index]->setEnteredText(text);
}

// Unlike the force boxes, the text is always written back here, and a hint is emitted only when
// the rule returns one.
void ExternalForcesTab::loadBoxLeft(int index) {
    values_.load_texts[index] = load_boxes_[index]->enteredText().toStdString();
    const auto hint = LeaveLoadTableBox(values_, index);
    load_boxes_[index]->setEnteredText(QString::fromStdString(values_.load_texts[index]));
    if (hint) emit hintChanged(QString::fromStdString(*hint));
}

// On focus-in, a vertical-component box emits the hint from EnterLoadTableBox, if any, and any box
// with a non-empty reaction hint for the current group emits that hint. The event is passed on to
// the base class, so the box still takes focus.
bool ExternalForcesTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int i : {kVerticalComponent, kVerticalComponentPosition}) {
            if (watched != load_boxes_[i]) continue;
            if (const auto hint = EnterLoadTableBox(i)) emit hintChanged(QString::fromUtf8(*hint));
        }
        for (int i = 0; i < kLoadTableBoxes; ++i) {
            const std::string hint = ReactionBoxHint(values_.group, i);
            if (watched == load_boxes_[i] && !hint.empty()) {
                emit hintChanged(QString::fromStdString(hint));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kostra::pages
