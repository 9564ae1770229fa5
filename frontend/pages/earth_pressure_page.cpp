/*
 * Builds the earth-pressure page's two tabs: acting points, and the soil layers of either side. It
 * keeps them in step with the rule object logic_ through the values in v_. Every action (option
 * choice, step button, typed layer number, tab change, fill, enter and mouse press) goes through
 * runRule. runRule copies the box texts into v_, runs one rule, then apply writes v_ back into
 * boxes, number labels, enabled states and option groups. applying_ stops the signals that apply
 * raises from starting rules of their own, and store writes from w_.d alone.
 */
#include "frontend/pages/earth_pressure_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "frontend/pages/bearing_layer_page.h"
#include "frontend/pages/edit/acting_point_editor.h"
#include "frontend/pages/sketches.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/option_group.h"

namespace kostra::pages {

namespace {

// The button's id in the group is the same index that ends its object name, so a selected id
// reaches the rules unchanged: opt_gm4_2 is "削除" with id 2.
QRadioButton* option(QWidget* parent, ui::OptionGroup* group, const QString& name, int index,
                     const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    group->addButton(o, index);
    return o;
}

// Only the kPreviousButton index gets "<"; any other index gets ">".
QPushButton* step_button(QWidget* parent, const QString& name, int index) {
    auto* b = new QPushButton(index == kPreviousButton ? QStringLiteral("<") : QStringLiteral(">"),
                              parent);
    b->setObjectName(QStringLiteral("%1_%2").arg(name).arg(index));
    b->setFixedWidth(28);
    return b;
}

// A sunken, right-aligned panel 40 wide; it is filled only by apply, from the point or layer
// number in v_.
QLabel* number_label(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedWidth(40);
    return l;
}

}  // namespace

// Both tabs must exist before apply runs, since apply writes into every box, label and group they
// create.
EarthPressurePage::EarthPressurePage(PageWindow& window, QWidget* parent)
    : WindowHost(window), control_(new PageControl(kEarthPressurePage, parent)) {
    buildPointTab(control_->tabPage(0));
    buildLayerTab(control_->tabPage(1));
    apply();
}

void EarthPressurePage::buildPointTab(QWidget* tab) {
    tab->setObjectName(QStringLiteral("fra_tb7_0"));
    auto* layout = new QVBoxLayout(tab);
    point_group_ = new ui::OptionGroup(control_);
    auto* modes = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral("港外"), QStringLiteral("港内"),
                                 QStringLiteral("削除")};
    for (int i = 0; i < 3; ++i) {
        point_options_[i] = option(tab, point_group_, QStringLiteral("opt_gm4"), i, captions[i]);
        modes->addWidget(point_options_[i]);
    }
    layout->addLayout(modes);

    auto* number = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("作用点"), tab);
    heading->setObjectName(QStringLiteral("lbl_gm4_1"));
    point_number_label_ = number_label(tab, QStringLiteral("lbl_gm4_0"));
    number->addWidget(heading);
    number->addWidget(point_number_label_);
    for (int i = 0; i < 2; ++i) {
        point_step_buttons_[i] = step_button(tab, QStringLiteral("cmd_gm4"), i);
        number->addWidget(point_step_buttons_[i]);
        // The index passed to StepPoint is the button's own, kPreviousButton for "<". Going
        // through runRule collects any typed text before the step and shows the new point after
        // it.
        QObject::connect(point_step_buttons_[i], &QPushButton::clicked, control_,
                         [this, i] { runRule([this, i] { logic_.StepPoint(i); }); });
    }
    number->addStretch(1);
    layout->addLayout(number);

    auto* grid = new QGridLayout;
    const QString axes[2] = {QStringLiteral("Ｘ"), QStringLiteral("Ｙ")};
    for (int i = 0; i < 2; ++i) {
        auto* axis = new QLabel(axes[i], tab);
        axis->setObjectName(QStringLiteral("lbl_gm4_%1").arg(2 + i));
        point_boxes_[i] = new ui::NumberBox(QString::fromLatin1(kPointFormat), tab);
        point_boxes_[i]->setObjectName(QStringLiteral("txt_gm4_%1").arg(i));
        point_boxes_[i]->setAlignment(Qt::AlignRight);
        // They show the selected point; it moves with the mouse only, so nothing typed is kept.
        point_boxes_[i]->setReadOnly(true);
        grid->addWidget(axis, i, 0);
        grid->addWidget(point_boxes_[i], i, 1);
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    auto* image = new QLabel(tab);
    image->setObjectName(QStringLiteral("Image3"));
    image->setPixmap(ActingPointSketch());
    layout->addWidget(image);
    layout->addStretch(1);
    // The id is the option index: 0 港外, 1 港内, 2 削除.
    QObject::connect(point_group_, &ui::OptionGroup::selected, control_,
                     [this](int id) { runRule([this, id] { logic_.SelectPointOption(id); }); });
}

void EarthPressurePage::buildLayerTab(QWidget* tab) {
    tab->setObjectName(QStringLiteral("fra_tb7_1"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 6, 6, 6);  // the soil frame fills the page's width
    layer_group_ = new ui::OptionGroup(control_);
    auto* sides = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        layer_options_[i] = option(tab, layer_group_, QStringLiteral("opt_gm5"), i,
                                   i == 0 ? QStringLiteral("港外") : QStringLiteral("港内"));
        sides->addWidget(layer_options_[i]);
    }
    sides->addStretch(1);
    layout->addLayout(sides);

    auto* number = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("層"), tab);
    heading->setObjectName(QStringLiteral("lbl_gm5_1"));
    layer_number_label_ = number_label(tab, QStringLiteral("lbl_gm5_0"));
    number->addWidget(heading);
    number->addWidget(layer_number_label_);
    for (int i = 0; i < 2; ++i) {
        layer_step_buttons_[i] = step_button(tab, QStringLiteral("cmd_gm5"), i);
        number->addWidget(layer_step_buttons_[i]);
        QObject::connect(layer_step_buttons_[i], &QPushButton::clicked, control_,
                         [this, i] { runRule([this, i] { logic_.StepLayer(i); }); });
    }
    number->addStretch(1);
    layout->addLayout(number);

    auto* soil = new QGroupBox(QStringLiteral("土質"), tab);
    soil->setObjectName(QStringLiteral("fra_gm5"));
    auto* grid = new QGridLayout(soil);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    kind_group_ = new ui::OptionGroup(control_);
    auto* kinds = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        kind_options_[i] = option(soil, kind_group_, QStringLiteral("opt_gmd5"), i,
                                  i == 0 ? QStringLiteral("砂質土") : QStringLiteral("粘性土"));
        kinds->addWidget(kind_options_[i]);
    }
    grid->addLayout(kinds, 0, 0, 1, 3);
    // Rows: label index, caption, second label (index, caption) or none.
    const int label_index[5] = {11, 12, 10, 9, 8};
    const QString captions[5] = {QStringLiteral("内部摩擦角 （度）"),
                                 QStringLiteral("基準面での粘着力 （kN/m2）"),
                                 QStringLiteral("粘着勾配"),
                                 QStringLiteral("単位体積重量 （kN/m3）"), QStringLiteral("水中")};
    for (int i = 0; i < kLayerBoxes; ++i) {
        auto* l = new QLabel(captions[i], soil);
        l->setObjectName(QStringLiteral("lbl_gm5_%1").arg(label_index[i]));
        layer_boxes_[i] = new ui::NumberBox(QString::fromLatin1(LayerBoxFormat(i)), soil);
        layer_boxes_[i]->setObjectName(QStringLiteral("txt_gm5_%1").arg(i));
        layer_boxes_[i]->setAlignment(Qt::AlignRight);
        layer_boxes_[i]->setFixedWidth(64);
        // The submerged weight's label is its column's; the row's head names the quantity.
        if (i == 4) layer_boxes_[i]->setCaption(captions[3] + QStringLiteral(" ") + captions[4]);
        // Row 4's label goes in column 1, beneath the "空中" label beside row 3's box. The column 0
        // caption of row 3 therefore heads both unit-weight boxes.
        grid->addWidget(l, 1 + i, i == 4 ? 1 : 0, 1, i == 4 ? 1 : 1);
        grid->addWidget(layer_boxes_[i], 1 + i, 2);
        // The layer row takes each number as it is typed; text that is no number changes
        // nothing and is refused when the box is left.
        QObject::connect(layer_boxes_[i], &QLineEdit::textChanged, control_, [this, i] {
            // A readable number goes through runRule, so collect takes the new text into v_ before
            // LayerBoxChanged sees it.
            if (layer_boxes_[i]->readable()) {
                runRule([this, i] { logic_.LayerBoxChanged(i); });
            } else if (!applying_) {
                // The row goes back to the value the box held when the user came in.
                const std::string typed = v_.layer_texts[i];
                v_.layer_texts[i] = FromQt(layer_boxes_[i]->textOnFocus());
                logic_.LayerBoxChanged(i);
                v_.layer_texts[i] = typed;
            }
        });
    }
    auto* air = new QLabel(QStringLiteral("空中"), soil);
    air->setObjectName(QStringLiteral("lbl_gm5_7"));
    grid->addWidget(air, 4, 1);
    grid->setColumnStretch(0, 1);
    layout->addWidget(soil);

    const QString notes[5] = {QStringLiteral("注意"),
                              QStringLiteral("・土質の単位体積重量において"),
                              QStringLiteral("空中：湿潤重量"), QStringLiteral("水中：有効重量"),
                              QStringLiteral("飽和重量＝有効重量＋10.0kN/m3")};
    for (int i = 0; i < 5; ++i) {
        auto* note = new QLabel(notes[i], tab);
        note->setObjectName(QStringLiteral("Label%1").arg(2 + i));
        if (i >= 2) note->setIndent(24);
        layout->addWidget(note);
    }
    layout->addStretch(1);
    QObject::connect(layer_group_, &ui::OptionGroup::selected, control_,
                     [this](int id) { runRule([this, id] { logic_.SelectLayerOption(id); }); });
    QObject::connect(kind_group_, &ui::OptionGroup::selected, control_,
                     [this](int id) { runRule([this, id] { logic_.SelectKindOption(id); }); });
}

void EarthPressurePage::collect() {
    // Only texts are read; the option selections in v_ are changed by the rules alone.
    for (int i = 0; i < 2; ++i) v_.point_texts[i] = FromQt(point_boxes_[i]->enteredText());
    for (int i = 0; i < kLayerBoxes; ++i)
        v_.layer_texts[i] = FromQt(layer_boxes_[i]->enteredText());
}

void EarthPressurePage::apply() {
    // Any textChanged or selected signal raised while the controls are written finds applying_
    // set. runRule then returns at once, and the layer boxes skip their restore branch.
    applying_ = true;
    auto set_text = [](ui::NumberBox* box, const std::string& text) {
        // Boxes whose text already matches v_ are left untouched.
        if (box->enteredText() != ToQt(text)) box->setEnteredText(ToQt(text));
    };
    for (int i = 0; i < 2; ++i) set_text(point_boxes_[i], v_.point_texts[i]);
    for (int i = 0; i < kLayerBoxes; ++i) {
        set_text(layer_boxes_[i], v_.layer_texts[i]);
        // Enabled states come from v_, so a rule can shut off layer boxes that do not apply to the
        // chosen row.
        layer_boxes_[i]->setEnabled(v_.layer_enabled[i]);
    }
    point_number_label_->setText(ToQt(v_.point_number));
    layer_number_label_->setText(ToQt(v_.layer_number));
    // The boxes edit the row of the layer chosen: their refusals name its side and number, as
    // the refusals before a run do ("港内 層 2").
    const QString row =
        v_.layer_option < 0 || v_.layer_number.empty()
            ? QString()
            : (v_.layer_option == 0 ? QStringLiteral("港外") : QStringLiteral("港内")) +
                  QStringLiteral(" 層 ") + ToQt(v_.layer_number).trimmed();
    for (ui::NumberBox* box : layer_boxes_) {
        // Clearing first means each apply appends the row to a fresh name, not to the suffix left
        // by the previous apply.
        box->setFieldName(QString());
        if (!row.isEmpty()) box->setFieldName(box->fieldName() + QLatin1Char(' ') + row);
    }
    // Options are shown last, still under applying_, so their selected signals start no rule.
    ShowOption(point_group_, v_.point_option);
    ShowOption(layer_group_, v_.layer_option);
    ShowOption(kind_group_, v_.kind_option);
    applying_ = false;
}

// The order is collect, rule, apply: the rule sees what was typed, and the controls then show its
// result. A rule reached from a signal inside apply would collect half-written controls; the early
// return prevents this.
template <typename Rule>
void EarthPressurePage::runRule(Rule rule) {
    if (applying_) return;
    collect();
    rule();
    apply();
}

void EarthPressurePage::fill() {
    // The layer tab is left for the point tab when either side counted by PointCount has fewer
    // than two points. ShowDesign then gets the index after that switch.
    if (control_->currentIndex() == 1 && (PointCount(w_.d, 0) < 2 || PointCount(w_.d, 1) < 2)) {
        control_->tabs().setTab(0);  // the frame's tab step runs
    }
    runRule([this] { logic_.ShowDesign(control_->currentIndex()); });
}

void EarthPressurePage::store() {
    // No collect runs here; only w_.d is passed to the store function.
    StoreEarthPressurePage(w_.d);
}

void EarthPressurePage::enter() {
    // The page switch's step; it passes through runRule like any user action.
    runRule([this] { logic_.SwitchIn(); });
}

void EarthPressurePage::tabChosen(int tab) {
    // The tab index is handed to the rule as given; the rule's result is shown by apply.
    runRule([this, tab] { logic_.TabChosen(tab); });
}

void EarthPressurePage::mouseDown(int button, double x, double y) {
    // Mouse edits of acting points share the same path, so typed texts reach v_ first and the
    // selected point's coordinates are written back after the edit.
    runRule([this, button, x, y] { EditActingPointsByMouse(logic_, button, x, y); });
}

}  // namespace kostra::pages
