/*
 * Builds and runs the superstructure input page. The page holds six mode options, a frame with two
 * add buttons, a note, four check-point boxes and a sketch, all on the control's first tab. fill
 * loads the four point texts from the design, and store writes them back. enter sets the editor
 * idle before filling. Mode changes and section-view clicks are passed on to the wall-block rules
 * through the shared ctx_.
 */
#include "frontend/pages/superstructure_page.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frontend/pages/edit/superstructure_rules.h"
#include "frontend/pages/sketches.h"
#include "frontend/ui/number_box.h"

namespace kostra::pages {

SuperstructurePage::SuperstructurePage(PageWindow& window, QWidget* parent)
    : WindowHost(window), control_(new PageControl(kSuperstructurePage, parent)) {
    // control_ is set in the initializer list first because build uses it as the context of every
    // connection, so each handler ends with the control.
    build(control_->tabPage(0));
}

void SuperstructurePage::build(QWidget* tab) {
    // Spaced closely, so that the page with its picture shows whole at the start size.
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(3);
    modes_ = MakeOptionButtons(
        tab,
        {QStringLiteral("登録"), QStringLiteral("編集"), QStringLiteral("移動"),
         QStringLiteral("複写"), QStringLiteral("削除"), QStringLiteral(" Ｎｏ 位置")},
        QStringLiteral("opt_gm3"));
    // Two rows of three, so that every caption shows whole in the page's width.
    auto* rows = new QGridLayout;
    rows->setSpacing(3);
    for (int i = 0; i < 6; ++i) {
        // i / 3 gives the row and i % 3 the column, so button 4 lands at row 1, column 1.
        rows->addWidget(modes_->button(i), i / 3, i % 3);
        // Focusing an option shows that mode's hint in the status text, before any click selects
        // it.
        OnFocusIn(modes_->button(i), [this, i] { SetStatusText(SuperstructureModeHint(i)); });
    }
    layout->addLayout(rows);

    add_frame_ = new QGroupBox(QStringLiteral("ブロック形状"), tab);
    add_frame_->setObjectName(QStringLiteral("fra_gm3"));
    auto* add_row = new QHBoxLayout(add_frame_);
    add_row->setContentsMargins(6, 3, 6, 3);
    const QString captions[2] = {QStringLiteral("任意形状"), QStringLiteral("矩形形状")};
    for (int i = 0; i < 2; ++i) {
        add_[i] = new QPushButton(captions[i], add_frame_);
        add_[i]->setObjectName(QStringLiteral("cmd_gm3_%1").arg(i));
        add_row->addWidget(add_[i]);
        // Index i picks the shape that AddWallBlock adds: 0 for an arbitrary shape, 1 for a
        // rectangle.
        QObject::connect(add_[i], &QPushButton::clicked, control_,
                         [this, i] { AddWallBlock(ctx_, i); });
    }
    layout->addWidget(add_frame_);
    modes_->select(0);  // "登録" when the window opens
    QObject::connect(modes_, &ui::OptionGroup::selected, control_, [this](int id) {
        // Adding blocks only makes sense while registering, so the add frame is usable only under
        // mode 0.
        add_frame_->setEnabled(id == 0);
        SuperstructureModeChanged(ctx_);
    });

    auto* note = new QLabel(QStringLiteral("異なる土質をブロックに分けて登録します"), tab);
    note->setObjectName(QStringLiteral("lbl_gm3_0"));
    layout->addWidget(note);

    auto* points = new QGroupBox(QStringLiteral("上部工の検討点"), tab);
    points->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(points);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("港内"), points), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("港外"), points), 1, 0);
    for (int i = 0; i < 4; ++i) {
        // Boxes run 港内 X, 港内 Y, 港外 X, 港外 Y, and texts() and fill() keep this same order.
        boxes_[i] = new ui::NumberBox(QString::fromLatin1(kCheckPointFormat), points);
        boxes_[i]->setObjectName(QStringLiteral("txt_gm3_%1").arg(i));
        // Its row's side before its axis: "港内 Ｙ".
        boxes_[i]->setCaption((i / 2 == 0 ? QStringLiteral("港内 ") : QStringLiteral("港外 ")) +
                              (i % 2 == 0 ? QStringLiteral("Ｘ") : QStringLiteral("Ｙ")));
        grid->addWidget(
            new QLabel(i % 2 == 0 ? QStringLiteral("Ｘ") : QStringLiteral("Ｙ"), points), i / 2,
            1 + 2 * (i % 2));
        // i / 2 gives the row and each axis takes a label-and-box pair of columns; box 3 sits at
        // row 1, column 4, with its Ｙ label in column 3.
        grid->addWidget(boxes_[i], i / 2, 2 + 2 * (i % 2));
        QObject::connect(boxes_[i], &ui::NumberBox::focusLost, control_, [this, i] {
            // A point changed moves in every tide level at once, so that no copy of the old
            // point stays drawn.
            if (boxes_[i]->enteredText() != boxes_[i]->textOnFocus()) {
                StoreSuperstructurePage(w_.d, texts());
            } else {
                // When the text is unchanged, only the first tide level's points are rewritten,
                // and the other levels keep theirs.
                StoreCheckPointsOfFirstLevel(w_.d, texts());
            }
            // Repaint runs after either store so that the drawn points follow the design.
            Repaint();
        });
    }
    layout->addWidget(points);

    auto* picture = new QLabel(tab);
    picture->setObjectName(QStringLiteral("img_gm3"));
    picture->setPixmap(SuperstructureSketch());
    layout->addWidget(picture);
    layout->addStretch(1);
}

CheckPointTexts SuperstructurePage::texts() const {
    CheckPointTexts t;
    // Each box's entered text is taken, so the design gets every digit typed rather than the
    // formatted display.
    for (int i = 0; i < 4; ++i) t[i] = FromQt(boxes_[i]->enteredText());
    return t;
}

int SuperstructurePage::SelectedMode() const {
    return modes_->checkedId();
}

void SuperstructurePage::fill() {
    const CheckPointTexts t = FillSuperstructurePage(w_.d);
    for (int i = 0; i < 4; ++i) boxes_[i]->setEnteredText(ToQt(t[i]));
}

void SuperstructurePage::store() {
    StoreSuperstructurePage(w_.d, texts());
}

void SuperstructurePage::enter() {
    // The edit mode is reset before filling so that no half-finished mouse edit carries over from
    // another page.
    w_.frame.ed_mode = geometry::kEditIdle;
    fill();
}

void SuperstructurePage::mouseDown(int button, double x, double y) {
    EditWallBlocksByMouse(ctx_, button, x, y);
}

}  // namespace kostra::pages
