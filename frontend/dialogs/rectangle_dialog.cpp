/*
 * Builds the rectangle block dialog and its check-and-store step. The constructor lays out one
 * column of labelled boxes in twips, fills them from the stored block or with zeros, then
 * snapshots the entries so an unchanged edit closes at once. finish first refuses unreadable text.
 * It then asks the geometry code which item is out of its domain and names that box. Only after
 * both pass does it store the block and accept.
 */
#include "frontend/dialogs/rectangle_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "frontend/geometry/improved_layers.h"
#include "frontend/geometry/wall_blocks.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/twips.h"
#include "qtshell/message_presenter.h"

namespace kostra::dialogs {

using ui::pixels;

RectangleDialog::RectangleDialog(design::DesignData& d, const BlockDialogInput& in,
                                 ui::MessagePresenter& messages, QWidget* owner)
    : EntryDialog(messages, owner), d_(d), in_(in) {
    build();
    fill();
    // The snapshot follows fill, so it holds the values the dialog opened with.
    keepOpenedEntries();
    center_on_screen(this);
}

void RectangleDialog::build() {
    setWindowTitle(QStringLiteral("矩形形状ブロックの詳細設定"));
    ui::KeepTabsInReadingOrder(this);
    setFixedSize(pixels(QSize(3915, 5775)));

    // One column: label at 240, box at 1560 twips; headings between the groups.
    const int label_x = 240, box_x = 1560, row = 285;
    auto name = [](const char* stem, int k) {
        return QString::fromLatin1(stem) + "_" + QString::number(k);
    };
    // The heading over a group of boxes, less its unit: part of their names in the messages.
    QString group;
    // Each field puts a label, indented 240 twips past the headings, and a box on the row at top.
    // Only boxes after a heading get a caption, so the name box has none. Under "単位体積重量(kN/m  )",
    // box 1 is captioned "単位体積重量 飽和".
    auto field = [&](int label, const QString& text, int box, int top, int width, int limit,
                     bool number = true) {
        add_label(this, name("lbl_RA", label), text, pixels(QRect(label_x + 240, top, 1080, row)));
        boxes_[box] = add_box(this, name("txt_RA", box), pixels(QRect(box_x, top, width, row)),
                              limit, number);
        if (!group.isEmpty()) boxes_[box]->setCaption(group + QLatin1Char(' ') + text);
    };
    auto heading = [&](int label, const QString& text, int top) {
        // The heading text before "(" becomes the group, for example "ﾌﾞﾛｯｸ寸法 (m)" gives
        // "ﾌﾞﾛｯｸ寸法". A text with no "(" is kept whole, because left(-1) returns the entire string.
        group = text.left(text.indexOf(QLatin1Char('('))).trimmed();
        return add_label(this, name("lbl_RA", label), text, pixels(QRect(label_x, top, 3400, row)));
    };
    field(0, QStringLiteral("名    称"), 0, 300, 2160, 16, false);
    QLabel* weights = heading(1, QStringLiteral("単位体積重量(kN/m  )"), 780);
    // The small raised "3" in the gap of the unit.
    auto* cube = new QLabel(QStringLiteral("3"), this);
    cube->setObjectName(QStringLiteral("lbl_RA_2"));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.7);
    cube->setFont(small);
    // The gap is measured in the dialog's font, which is the font the heading label uses.
    const int gap_x = QFontMetrics(font()).horizontalAdvance(QStringLiteral("単位体積重量(kN/m"));
    cube->setGeometry(weights->x() + gap_x + 1, weights->y() - 3, 10, 12);
    field(3, QStringLiteral("飽和"), 1, 1140, 1200, 0);
    field(4, QStringLiteral("湿潤"), 2, 1500, 1200, 0);
    field(5, QStringLiteral("水中"), 3, 1860, 1200, 0);
    heading(6, QStringLiteral("ﾌﾞﾛｯｸ寸法 (m)"), 2340);
    field(7, QStringLiteral("横断方向"), 4, 2700, 1200, 0);
    field(8, QStringLiteral("高さ方向"), 5, 3060, 1200, 0);
    heading(9, QStringLiteral("ﾌﾞﾛｯｸ配置基準 (m)"), 3540);
    field(10, QStringLiteral("Ｘ"), 6, 3900, 1200, 0);
    field(11, QStringLiteral("Ｙ"), 7, 4260, 1200, 0);
    // Boxes 1 to 5 (three weights, width, height) take the domain of item k, which is the same
    // index RefusedRectangleItem returns.
    for (int k = 0; k < 5; ++k) take_range(boxes_[k + 1], geometry::RectangleItemDomain(k));
    // The reference point boxes use the coordinate domain instead.
    for (int k : {6, 7}) take_range(boxes_[k], field_domains::kCoordinateDomain);

    auto* ok = add_button(this, QStringLiteral("cmd_gm_0"), QStringLiteral("終了"),
                          pixels(QRect(1920, 5280, 855, 375)));
    auto* cancel = add_button(this, QStringLiteral("cmd_gm_1"), QStringLiteral("取消"),
                              pixels(QRect(2880, 5280, 855, 375)));
    connect(ok, &QPushButton::clicked, this, &RectangleDialog::finish);
    connect(cancel, &QPushButton::clicked, this, &RectangleDialog::discard);
}

void RectangleDialog::fill() {
    // For a new block or an invalid slot, every number box shows 0 and the name box stays as
    // built.
    if (!in_.edit || !geometry::IsBlockSlot(in_.slot)) {
        for (int k = 1; k < 8; ++k) boxes_[k]->setValue(0);
        return;
    }
    const auto& o = d_.Blocks[in_.slot].Outline;
    boxes_[0]->setText(QString::fromStdString(o.Name));
    // The first outline point is read back as the width and height boxes, ahead of the origin.
    const double values[7] = {o.SaturatedUnitWeight,
                              o.WetUnitWeight,
                              o.SubmergedUnitWeight,
                              o.OutlineX[0],
                              o.OutlineY[0],
                              o.OriginX,
                              o.OriginY};
    for (int k = 1; k < 8; ++k) boxes_[k]->setValue(values[k - 1]);
}

void RectangleDialog::finish() {
    // On an invalid slot, the button does nothing and the dialog stays open.
    if (!geometry::IsBlockSlot(in_.slot)) return;
    if (in_.edit && unchanged()) {
        accept();
        return;
    }
    // Unreadable text is refused before any value is read.
    if (ui::RefuseUnreadableBox(this)) return;
    const geometry::RectangleBlockEntry e{boxes_[0]->text().toStdString(),
                                          boxes_[1]->value(),
                                          boxes_[2]->value(),
                                          boxes_[3]->value(),
                                          boxes_[4]->value(),
                                          boxes_[5]->value(),
                                          boxes_[6]->value(),
                                          boxes_[7]->value()};
    // The item index plus 1 selects the box. The message's first line comes from
    // CheckRectangleBlock, and the second names the box and its value.
    if (const int item = geometry::RefusedRectangleItem(e); item >= 0) {
        // The box and the value it shows on a line of their own; the box made current.
        ui::NumberBox* box = boxes_[item + 1];
        exclamation(messages_,
                    QString::fromStdString(geometry::CheckRectangleBlock(e)) + QLatin1Char('\n') +
                        refused_value_line(box, geometry::RectangleItemDomain(item)),
                    this);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    // !in_.edit marks a new block for the store.
    geometry::StoreRectangleBlock(d_, in_.slot, e, !in_.edit);
    accept();
}

int ShowRectangleDialog(design::DesignData& d, const BlockDialogInput& in,
                        ui::MessagePresenter& messages, QWidget* owner) {
    // The dialog lives on the stack; exec returns Accepted or Rejected.
    RectangleDialog dialog(d, in, messages, owner);
    return dialog.exec();
}

}  // namespace kostra::dialogs
