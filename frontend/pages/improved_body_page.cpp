/*
 * Builds the improved-body page as two tabs on a PageControl: a body tab with a register button,
 * three edit-mode options and five number boxes, and a wall-type tab with five boxes. fill takes
 * the texts from the design through FillImprovedBodyPage and enables the wall tab only when
 * WallTabAvailable holds; store hands the texts back through StoreImprovedBodyPage. enter resets
 * the edit mode to idle before filling. Mouse clicks and box exits go to the page-logic functions
 * with ctx_. The public accessors read and set the mode options and body boxes, and
 * ShowLayerDialog opens the layer dialog with the body texts.
 */
#include "frontend/pages/improved_body_page.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frontend/pages/sketches.h"
#include "frontend/ui/number_box.h"

namespace kostra::pages {

namespace {

ui::NumberBox* number_box(QWidget* parent, const QString& name) {
    auto* box = new ui::NumberBox(QString::fromLatin1(kBodyNumberFormat), parent);
    box->setObjectName(name);
    return box;
}

QLabel* picture(QWidget* parent, const QString& name, const QPixmap& pix) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pix);
    return label;
}

}  // namespace

// control_ is made before the tabs, because both builders take their parent from its tab pages 0
// and 1.
ImprovedBodyPage::ImprovedBodyPage(PageWindow& window, QWidget* parent)
    : WindowHost(window), control_(new PageControl(kImprovedBodyPage, parent)) {
    buildBodyTab(control_->tabPage(0));
    buildWallTab(control_->tabPage(1));
}

void ImprovedBodyPage::buildBodyTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(new QLabel(QStringLiteral("異なる土質をブロックに分けて登録します"), tab));
    // Two rows of two, so that every caption shows whole in the page's width.
    auto* rows = new QGridLayout;
    register_ = new QPushButton(QStringLiteral("登録"), tab);
    register_->setObjectName(QStringLiteral("cmd_gm6"));
    rows->addWidget(register_, 0, 0);
    QObject::connect(register_, &QPushButton::clicked, control_,
                     [this] { RegisterImprovedLayer(ctx_); });
    // Button 0 (登録) is hidden, since registering goes through the push button. Buttons 1..3 go to
    // cell (i / 2, i % 2): (0, 1), (1, 0) and (1, 1), beside the register button at (0, 0).
    modes_ = MakeOptionButtons(tab,
                               {QStringLiteral("登録"), QStringLiteral("編集"),
                                QStringLiteral("削除"), QStringLiteral(" Ｎｏ 位置")},
                               QStringLiteral("opt_gm6"));
    modes_->button(0)->hide();
    for (int i = 1; i <= 3; ++i) {
        rows->addWidget(modes_->button(i), i / 2, i % 2);
        OnFocusIn(modes_->button(i), [this, i] { SetStatusText(ImprovedLayerModeHint(i)); });
    }
    layout->addLayout(rows);

    auto* grid = new QGridLayout;
    const QString captions[5][2] = {{QStringLiteral("配置基準点"), QStringLiteral("Ｘ")},
                                    {QString(), QStringLiteral("Ｙ")},
                                    {QStringLiteral("改良幅"), QStringLiteral("Ｂ")},
                                    {QStringLiteral("改良下限標高"), QStringLiteral("Dh")},
                                    {QString(), QStringLiteral("Ｄ2")}};
    for (int i = 0; i < 5; ++i) {
        body_[i] = number_box(tab, QStringLiteral("txt_gm6_%1").arg(i));
        auto* name = new QLabel(captions[i][0], tab);
        auto* symbol = new QLabel(captions[i][1], tab);
        grid->addWidget(name, i, 0);
        grid->addWidget(symbol, i, 1);
        grid->addWidget(body_[i], i, 2);
        if (i == 1 || i == 4) {  // kept only to carry their values
            name->hide();
            symbol->hide();
            body_[i]->hide();
        }
        ui::NumberBox* box = body_[i];
        // The value at focus-in is kept in frame.body_box_value_on_focus before
        // ImprovedBodyBoxLeft runs on leaving the box.
        OnFocusIn(box, [this, box] { w_.frame.body_box_value_on_focus = box->value(); });
        QObject::connect(box, &ui::NumberBox::focusLost, control_,
                         [this, i] { ImprovedBodyBoxLeft(ctx_, i); });
    }
    layout->addLayout(grid);
    layout->addWidget(picture(tab, QStringLiteral("img_gm6"), ImprovedBodySketch()));
    layout->addStretch(1);
}

void ImprovedBodyPage::buildWallTab(QWidget* tab) {
    auto* layout = new QVBoxLayout(tab);
    auto* grid = new QGridLayout;
    const QString heads[5] = {QStringLiteral("短壁"), QString(), QStringLiteral("長壁"), QString(),
                              QString()};
    const QString symbols[5] = {QStringLiteral("Ｌｓ"), QStringLiteral("Ｄｓ"),
                                QStringLiteral("Ｌｌ"), QStringLiteral("Ｂｌ１"),
                                QStringLiteral("Ｂｌ２")};
    int row = 0;
    // Rows: Ls, Ds, the Bs formula, Ll, Bl1, Bl2, then the Dl formula below at row 6.
    for (int i = 0; i < 5; ++i) {
        wall_[i] = number_box(tab, QStringLiteral("txt_gm7_%1").arg(i));
        grid->addWidget(new QLabel(heads[i], tab), row, 0);
        grid->addWidget(new QLabel(symbols[i], tab), row, 1);
        grid->addWidget(wall_[i], row, 2);
        ++row;
        if (i == 1) {
            grid->addWidget(new QLabel(QStringLiteral("Ｂｓ＝改良幅－（Ｂｌ１＋Ｂｌ２）"), tab),
                            row++, 0, 1, 3);
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("Ｄｌ＝改良高－Ｄｓ"), tab), row, 0, 1, 3);
    layout->addLayout(grid);
    layout->addWidget(picture(tab, QStringLiteral("img_gm7"), WallTypeSketch()));
    layout->addStretch(1);
}

// Body texts come first at 0..kBodyTabTexts-1, and the five wall texts follow right after, in the
// order FillImprovedBodyPage returns them.
ImprovedBodyTexts ImprovedBodyPage::texts() const {
    ImprovedBodyTexts t;
    for (int i = 0; i < kBodyTabTexts; ++i) t[i] = FromQt(body_[i]->enteredText());
    for (int i = 0; i < 5; ++i) t[kBodyTabTexts + i] = FromQt(wall_[i]->enteredText());
    return t;
}

void ImprovedBodyPage::fill() {
    const ImprovedBodyTexts t = FillImprovedBodyPage(w_.d);
    for (int i = 0; i < kBodyTabTexts; ++i) body_[i]->setEnteredText(ToQt(t[i]));
    for (int i = 0; i < 5; ++i) wall_[i]->setEnteredText(ToQt(t[kBodyTabTexts + i]));
    control_->setTabEnabled(1, WallTabAvailable(w_.d));
}

void ImprovedBodyPage::store() {
    StoreImprovedBodyPage(w_.d, texts());
}

void ImprovedBodyPage::enter() {
    // Leaves any half-done mouse edit from another page behind before the boxes are filled.
    w_.frame.ed_mode = geometry::kEditIdle;
    fill();
}

void ImprovedBodyPage::mouseDown(int button, double x, double y) {
    EditImprovedLayersByMouse(ctx_, button, x, y);
}

int ImprovedBodyPage::SelectedMode() const {
    return modes_->checkedId();
}

void ImprovedBodyPage::ClearModeButtons() {
    modes_->clearAll();
}

std::string ImprovedBodyPage::BodyBoxText(int index) const {
    // at() on std::array throws std::out_of_range for a bad index.
    return FromQt(body_.at(index)->enteredText());
}

void ImprovedBodyPage::SetBodyBoxText(int index, const std::string& text) {
    body_.at(index)->setEnteredText(ToQt(text));
}

// edit is true only when the 編集 option (id 1) is checked. When a layer_dialog callback is set, it
// takes the input in place of the real dialog.
void ImprovedBodyPage::ShowLayerDialog() {
    dialogs::LayerDialogInput in;
    in.edit = modes_->checkedId() == 1;
    in.slot = w_.view.CurrentBlockIndex;
    for (int i = 0; i < kBodyTabTexts; ++i) in.body_texts[i] = body_[i]->enteredText();
    if (w_.layer_dialog) {
        w_.layer_dialog(in);
    } else {
        dialogs::ShowLayerDialog(w_.d, in, w_.messages, w_.owner);
    }
}

}  // namespace kostra::pages
