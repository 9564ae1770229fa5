/*
 * Builds the bearing layer page from Qt widgets and ties them to the Qt-free rule functions. Each
 * user action runs through runRule. First, collect copies the box texts into v_. Then the rule
 * edits v_ against the design. Finally, apply writes v_ back to the widgets, shows the frames of
 * the chosen kind and sizes the scrolling tab. While apply writes, the applying_ flag is set, so
 * signals raised by those writes start no further rule. fill loads the page through the same path;
 * store collects the texts and writes v_ to the design.
 */
#include "frontend/pages/bearing_layer_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "frontend/ui/combo_box.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/option_group.h"

namespace kostra::pages {

namespace {

// Frames inside the tab in twips: left, width; top and height by frame.
constexpr int kFrameLeft = 240;
// Frames 1 and 2 share a top, because apply shows the frames by kind. Frame 5 takes its top from
// the kind's layout instead of from this table.
constexpr int kFrameWidth = 3855;
constexpr int kFrameTop[6] = {540, 1740, 1740, 3180, 4440, 5580};
constexpr int kFrameHeight[6] = {1035, 2535, 1275, 975, 975, 975};
// Room kept right of and below the frames when the page scrolls.
constexpr int kPageMargin = 120;

// Small pixel margins and spacing let the rows fit inside the fixed frame heights.
QGridLayout* compact_grid(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(3, 2, 3, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    return grid;
}

QLabel* bearing_label(QWidget* parent, int index, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QStringLiteral("lbl_gm11_%1").arg(index));
    return l;
}

}  // namespace

void ShowOption(ui::OptionGroup* group, int id) {
    // The blocker keeps the group from reporting the change, so showing a value runs no rule.
    const QSignalBlocker quiet(group);
    if (group->checkedId() == id) return;
    if (id < 0) {
        group->clearAll();
    } else {
        group->select(id);
    }
}

QRect BearingLayerPage::frameRect(int i, int top) const {
    // All frames share the left edge and the width; only the height is taken by index.
    return control_->placeOnPage(kFrameLeft, top, kFrameWidth, kFrameHeight[i]);
}

BearingLayerPage::BearingLayerPage(PageWindow& window, QWidget* parent)
    : WindowHost(window), control_(new PageControl(kBearingLayerPage, parent)) {
    // Only tab page 0 is used. build ends with apply, so the widgets first show a
    // default-constructed v_.
    build(control_->tabPage(0));
}

void BearingLayerPage::build(QWidget* tab) {
    const QString frame_captions[6] = {
        QStringLiteral("支持層タイプ"),     QStringLiteral("砂質土地盤"),
        QStringLiteral("粘性土地盤"),       QStringLiteral("支持力の検討において"),
        QStringLiteral("滑動検討において"), QStringLiteral("地盤反力算出において ｅ＜０ の場合")};
    for (int i = 0; i < 6; ++i) {
        parameter_frames_[i] = new QGroupBox(frame_captions[i], tab);
        parameter_frames_[i]->setObjectName(QStringLiteral("fra_gm11_%1").arg(i));
        parameter_frames_[i]->setGeometry(frameRect(i, kFrameTop[i]));
    }
    const QString option_captions[8] = {QStringLiteral("砂質土地盤（着底型）"),
                                        QStringLiteral("粘性土地盤（浮き型）"),
                                        QStringLiteral("入力値"),
                                        QStringLiteral("μ=tanΦ"),
                                        QStringLiteral("実用式を用いる （ｋB/Co≦４の場合）"),
                                        QStringLiteral("支持力係数を指定"),
                                        QStringLiteral("反力は等分布荷重とする"),
                                        QStringLiteral("絶対値｜ｅ｜とし反力は台形荷重とする")};
    // Frame of each option, in order: kind twice, sliding twice, bearing formula twice, negative
    // eccentricity twice. Options 2g and 2g+1 share group g, giving the group order kind, sliding,
    // formula, negative. The options arrays in connectRules and apply follow that same order.
    const int option_frame[8] = {0, 0, 4, 4, 3, 3, 5, 5};
    for (int g = 0; g < 4; ++g) groups_[g] = new ui::OptionGroup(control_);
    for (int i = 0; i < 8; ++i) {
        bearing_options_[i] =
            new QRadioButton(option_captions[i], parameter_frames_[option_frame[i]]);
        bearing_options_[i]->setObjectName(QStringLiteral("opt_gm11_%1").arg(i));
        // Each button's id is its own index 0 to 7. A group therefore reports ids such as 4 or 5,
        // not 0 or 1.
        groups_[i / 2]->addButton(bearing_options_[i], i);
    }
    for (int i = 0; i < kBearingBoxes; ++i) {
        // The boxes are created on the tab; the frame builders below reparent them into their
        // frames.
        bearing_boxes_[i] = new ui::NumberBox(QString::fromLatin1(BearingBoxFormat(i)), tab);
        bearing_boxes_[i]->setObjectName(QStringLiteral("txt_gm11_%1").arg(i));
        bearing_boxes_[i]->setAlignment(Qt::AlignRight);
        bearing_boxes_[i]->setFixedWidth(62);
        if (i == kMeanNBox) bearing_boxes_[i]->setTakesIntegers();
        QObject::connect(bearing_boxes_[i], &QLineEdit::textChanged, control_,
                         [this, i] { runRule([this, i] { ChangeBearingBox(w_.d, v_, i); }); });
        QObject::connect(bearing_boxes_[i], &ui::NumberBox::focusLost, control_,
                         [this, i] { runRule([this, i] { LeaveBearingBox(w_.d, v_, i); }); });
    }

    // Kind.
    auto* kind = new QVBoxLayout(parameter_frames_[0]);
    kind->setContentsMargins(6, 2, 2, 2);
    kind->addWidget(bearing_options_[kSandyOption]);
    kind->addWidget(bearing_options_[kClayeyOption]);

    buildSandyFrame();
    buildClayeyFrame();
    buildBearingFormulaFrame();
    buildSlidingFrame();

    // Negative eccentricity.
    auto* n = new QVBoxLayout(parameter_frames_[5]);
    n->setContentsMargins(6, 2, 2, 2);
    n->addWidget(bearing_options_[kUniformReactionOption]);
    n->addWidget(bearing_options_[kTrapezoidReactionOption]);

    // Rules are connected only once all the widgets exist. apply then shows the initial values.
    connectRules();
    apply();
}

void BearingLayerPage::buildSandyFrame() {
    QGroupBox* sand = parameter_frames_[1];
    auto* s = compact_grid(sand);
    // The sandy frame takes the boxes from kUnitWeightSandyBox through kOverburdenBox.
    for (int i = kUnitWeightSandyBox; i <= kOverburdenBox; ++i) bearing_boxes_[i]->setParent(sand);
    s->addWidget(bearing_label(sand, 0, QStringLiteral("単位体積重量 （kN/m3）  水中")), 0, 0, 1,
                 2);
    s->addWidget(bearing_boxes_[kUnitWeightSandyBox], 0, 2);
    s->addWidget(bearing_label(sand, 1, QStringLiteral("形状係数 β")), 1, 0, 1, 2);
    s->addWidget(bearing_boxes_[kShapeFactorBox], 1, 2);
    s->addWidget(bearing_label(sand, 3, QStringLiteral("φを求める式")), 2, 0);
    phi_formula_list_ = new ui::ComboBox(sand);
    phi_formula_list_->setObjectName(QStringLiteral("cbo_gm11"));
    for (const char* text : kPhiFormulaTexts) phi_formula_list_->addItem(QString::fromUtf8(text));
    // No formula is shown until apply sets v_.phi_formula.
    phi_formula_list_->setCurrentIndex(-1);
    s->addWidget(phi_formula_list_, 2, 1, 1, 3);
    s->addWidget(bearing_label(sand, 2, QStringLiteral("平均Ｎ値")), 3, 0, 1, 2);
    s->addWidget(bearing_boxes_[kMeanNBox], 3, 2);
    const QString symbols[3] = {QStringLiteral("φ"), QStringLiteral("Ｎｒ"),
                                QStringLiteral("Ｎｑ")};
    // Label indices of the phi, Nr and Nq captions. The derived value labels use 14 to 16, and row
    // k's input box is box 3 + k.
    const int symbol_labels[3] = {12, 5, 6};
    s->addWidget(bearing_label(sand, 4, QStringLiteral("支持力係数")), 5, 0);
    for (int k = 0; k < 3; ++k) {
        const int row = 4 + k;
        auto* symbol = bearing_label(sand, symbol_labels[k], symbols[k]);
        symbol->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Shows 0.00 until apply writes v_.derived[k].
        derived_[k] = bearing_label(sand, 14 + k, QStringLiteral("0.00"));
        derived_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        derived_[k]->setFrameShape(QFrame::Panel);
        derived_[k]->setFrameShadow(QFrame::Sunken);
        bearing_buttons_[k] = new QPushButton(QStringLiteral("→"), sand);
        bearing_buttons_[k]->setObjectName(QStringLiteral("cmd_gm11_%1").arg(k));
        bearing_buttons_[k]->setFixedWidth(24);
        QObject::connect(bearing_buttons_[k], &QPushButton::clicked, control_,
                         [this, k] { runRule([this, k] { CopyDerivedValue(w_.d, v_, k); }); });
        auto* derived_row = new QHBoxLayout;
        derived_row->setSpacing(2);
        derived_[k]->setFixedWidth(48);
        derived_row->addWidget(symbol, 1);
        derived_row->addWidget(derived_[k]);
        derived_row->addWidget(bearing_buttons_[k]);
        // The derived row sits in the stretching column 1, with the input box in column 2 beside
        // it.
        s->addLayout(derived_row, row, 1);
        s->addWidget(bearing_boxes_[3 + k], row, 2);
    }
    QLabel* overburden = bearing_label(sand, 7, QStringLiteral("支持砂層の有効土かぶり圧 Ｐｏ"));
    s->addWidget(overburden, 7, 0, 1, 2);
    s->addWidget(bearing_boxes_[kOverburdenBox], 7, 2);
    // No file keeps Po and no calculation reads it: the box shows the value held and takes no
    // typing (a value typed would be kept nowhere); its label, the box and the status bar while
    // the box has the focus say so.
    bearing_boxes_[kOverburdenBox]->setReadOnly(true);
    const QString note = QString::fromUtf8(kOverburdenNote);
    overburden->setToolTip(note);
    bearing_boxes_[kOverburdenBox]->setToolTip(note);
    // The note shows in the status bar while the box has focus, and focusLost below clears it.
    OnFocusIn(bearing_boxes_[kOverburdenBox], [this] { SetStatusText(kOverburdenNote); });
    QObject::connect(bearing_boxes_[kOverburdenBox], &ui::NumberBox::focusLost, control_,
                     [this] { SetStatusText(std::string()); });
    s->setColumnStretch(1, 1);
}

void BearingLayerPage::buildClayeyFrame() {
    QGroupBox* clay = parameter_frames_[2];
    auto* c = compact_grid(clay);
    // Label indices per row: caption, then symbol. A symbol of -1 means none, so the caption spans
    // two columns, as for the unit weight row.
    const int clay_labels[3][2] = {{8, 10}, {9, 11}, {13, -1}};
    const QString clay_captions[3][2] = {
        {QStringLiteral("基準面での粘着力"), QStringLiteral("Ｃｏ")},
        {QStringLiteral("粘着勾配"), QStringLiteral("Ｋ")},
        {QStringLiteral("単位体積重量 （kN/m3）  水中"), QString()}};
    for (int r = 0; r < 3; ++r) {
        // The rows take boxes 7, 8 and 9 in order.
        bearing_boxes_[7 + r]->setParent(clay);
        const int span = clay_labels[r][1] >= 0 ? 1 : 2;
        c->addWidget(bearing_label(clay, clay_labels[r][0], clay_captions[r][0]), r, 0, 1, span);
        if (clay_labels[r][1] >= 0)
            c->addWidget(bearing_label(clay, clay_labels[r][1], clay_captions[r][1]), r, 1);
        c->addWidget(bearing_boxes_[7 + r], r, 2);
    }
    c->setColumnStretch(0, 1);
}

void BearingLayerPage::buildBearingFormulaFrame() {
    QGroupBox* bearing = parameter_frames_[3];
    auto* b = compact_grid(bearing);
    bearing_boxes_[kNcoBox]->setParent(bearing);
    b->addWidget(bearing_options_[kPracticalFormulaOption], 0, 0, 1, 3);
    b->addWidget(bearing_options_[kNcoOption], 1, 0);
    b->addWidget(bearing_label(bearing, 18, QStringLiteral("Ｎco")), 1, 1);
    b->addWidget(bearing_boxes_[kNcoBox], 1, 2);
}

void BearingLayerPage::buildSlidingFrame() {
    QGroupBox* sliding = parameter_frames_[4];
    auto* f = compact_grid(sliding);
    bearing_boxes_[kFrictionCoefBox]->setParent(sliding);
    f->addWidget(bearing_options_[kFrictionInputOption], 0, 0);
    f->addWidget(bearing_label(sliding, 17, QStringLiteral("摩擦係数 μ")), 0, 1);
    f->addWidget(bearing_boxes_[kFrictionCoefBox], 0, 2);
    f->addWidget(bearing_options_[kFrictionTanPhiOption], 1, 0);
}

void BearingLayerPage::connectRules() {
    // Index changes raised while apply sets the list are dropped here before they reach runRule.
    QObject::connect(phi_formula_list_, &QComboBox::currentIndexChanged, control_,
                     [this](int index) {
                         if (!applying_)
                             runRule([this, index] { SelectPhiFormula(w_.d, v_, index); });
                     });
    for (int g = 0; g < 4; ++g) {
        QObject::connect(groups_[g], &ui::OptionGroup::selected, control_, [this, g](int id) {
            if (applying_) return;
            runRule([this, g, id] {
                // Group g writes the field at the same position. The stored id is the button index
                // 0 to 7, for example 5 for the second option of the bearing formula.
                int* options[4] = {&v_.kind_option, &v_.friction_option, &v_.formula_option,
                                   &v_.negative_option};
                *options[g] = id;
            });
        });
    }
}

void BearingLayerPage::collect() {
    for (int i = 0; i < kBearingBoxes; ++i)
        v_.bearing_texts[i] = FromQt(bearing_boxes_[i]->enteredText());
}

void BearingLayerPage::apply() {
    applying_ = true;
    for (int i = 0; i < kBearingBoxes; ++i) {
        const QString text = ToQt(v_.bearing_texts[i]);
        // Writing only a text that differs leaves an unchanged box untouched.
        if (bearing_boxes_[i]->enteredText() != text) bearing_boxes_[i]->setEnteredText(text);
    }
    for (int k = 0; k < 3; ++k) derived_[k]->setText(ToQt(v_.derived[k]));
    const int options[4] = {v_.kind_option, v_.friction_option, v_.formula_option,
                            v_.negative_option};
    for (int g = 0; g < 4; ++g) ShowOption(groups_[g], options[g]);
    phi_formula_list_->setCurrentIndex(v_.phi_formula);
    // With no kind chosen (-1), the frames keep their current visibility and place.
    if (v_.kind_option >= 0) {
        const BearingFrameLayout layout = BearingLayoutOfKind(v_.kind_option);
        for (int i = 0; i < 6; ++i) parameter_frames_[i]->setVisible(layout.shown[i]);
        // Frame 5 moves with the kind, since the frames shown above it differ in height.
        parameter_frames_[5]->setGeometry(frameRect(5, layout.frame5_top));
    }
    // The page scrolls to the lowest frame shown.
    QRect extent;
    // isHidden is used because it tests the frame's own state, not whether the tab is on screen.
    for (QGroupBox* frame : parameter_frames_) {
        if (!frame->isHidden()) extent |= frame->geometry();
    }
    const QRect margin = control_->placeOnPage(0, 0, kPageMargin, kPageMargin);
    // QRect right and bottom are inclusive, hence the +1. For example, a union ending at right 299
    // with a margin 8 wide gives a minimum width of 308.
    control_->tabPage(0)->setMinimumSize(extent.right() + 1 + margin.width(),
                                         extent.bottom() + 1 + margin.height());
    applying_ = false;
}

template <typename Rule>
void BearingLayerPage::runRule(Rule rule) {
    // A rule raised by apply's own writes is dropped, so each action runs one rule.
    if (applying_) return;
    collect();
    // Cleared before each rule, so only a message this rule sets reaches the status bar. Without
    // one, the status text stays as it was.
    v_.lookup_message.clear();
    rule();
    apply();
    if (!v_.lookup_message.empty()) {
        // One panel line: the file's path and the reason follow the message after a blank.
        std::string line = v_.lookup_message;
        std::replace(line.begin(), line.end(), '\n', ' ');
        SetStatusText(line);
    }
}

void BearingLayerPage::fill() {
    // Filling runs as a rule, so a lookup that fails during the fill also reaches the status bar.
    runRule([this] { FillBearingLayerPage(w_.d, v_); });
}

void BearingLayerPage::store() {
    // The box texts are taken once more just before storing.
    collect();
    StoreBearingLayerPage(v_, w_.d);
}

}  // namespace kostra::pages
