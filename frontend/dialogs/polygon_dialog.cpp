/*
 * Builds the polygon block dialog and runs its checks before storing. The constructor builds the
 * controls, fills the boxes and the vertex grid from the stored block (or from a single vertex at
 * 0, 0), and snapshots the entries so that an unchanged edit can close at once. Every grid change
 * replaces the caller's working vertex list and its row numbers, then repaints the preview, which
 * draws through the dialog. finish runs its checks in a fixed order: unreadable box or cell,
 * incomplete row, refused weight, then vertex fault. It stores and accepts only when all of them
 * pass.
 */
#include "frontend/dialogs/polygon_dialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidgetItem>
#include <algorithm>

#include "frontend/dialogs/vertex_grid.h"
#include "frontend/geometry/improved_layers.h"
#include "frontend/geometry/vertex_preview.h"
#include "frontend/geometry/wall_blocks.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/qpainter_canvas.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/twips.h"
#include "qtshell/message_presenter.h"

namespace kostra::dialogs {

using ui::pixels;

namespace {

// The preview picture: black, 5760 x 5160 twips.
class PreviewPicture : public QWidget {
  public:
    // The picture holds the dialog by reference, so it lives as the dialog's child. Its size is
    // given in twips and converted by pixels.
    PreviewPicture(const PolygonDialog& dialog, QWidget* parent)
        : QWidget(parent), dialog_(dialog) {
        setFixedSize(pixels(QSize(5760, 5160)));
    }

  protected:
    // Each repaint clears the whole widget, then draws the current working list. takeGrid starts a
    // repaint through update.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        ui::QPainterCanvas canvas(p, QRectF(rect()));
        canvas.Clear();
        dialog_.drawPreview(canvas);
    }

  private:
    const PolygonDialog& dialog_;
};

}  // namespace

PolygonDialog::PolygonDialog(design::DesignData& d, std::vector<geometry::PointXY>& WorkPoints,
                             const BlockDialogInput& in, ui::MessagePresenter& messages,
                             QWidget* owner)
    : EntryDialog(messages, owner), d_(d), points_(WorkPoints), in_(in) {
    // A slot outside the block range cannot be edited, so the dialog opens as new. finish still
    // stores nothing there.
    if (!geometry::IsBlockSlot(in_.slot)) in_.edit = false;
    build();
    fill();
    center_on_screen(this);
}

// Disconnecting first keeps a grid signal sent during teardown from reaching takeGrid on a dialog
// whose members are already gone.
PolygonDialog::~PolygonDialog() {
    grid_->disconnect(this);
}

void PolygonDialog::build() {
    setWindowTitle(QStringLiteral("任意形状ブロックの詳細設定"));
    ui::KeepTabsInReadingOrder(this);
    setFixedSize(622, 428);

    picture_ = new PreviewPicture(*this, this);
    picture_->setObjectName(QStringLiteral("pic_NB"));
    picture_->move(8, 8);

    auto* frame = new QGroupBox(QStringLiteral("ﾌﾞﾛｯｸ設定"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(400, 4, 217, 178);
    // For example, name("lbl_NB", 3) gives "lbl_NB_3".
    auto name = [](const char* stem, int k) {
        return QString::fromLatin1(stem) + "_" + QString::number(k);
    };
    const QRect name_row(8, 20, 50, 21);
    add_label(frame, name("lbl_NB", 0), QStringLiteral("名  称"), name_row);
    boxes_[0] = add_box(frame, name("txt_NB", 0), QRect(62, 20, 147, 21), 16, false);
    QLabel* unit = add_label(frame, name("lbl_NB", 1), QStringLiteral("単位体積重量 (kN/m  )"),
                             QRect(8, 46, 200, 18));
    // The raised "3" of m³ is its own smaller label. It sits one pixel right of the measured width
    // of the text up to "m" and three pixels up, so changing the label font moves it.
    auto* cube = new QLabel(QStringLiteral("3"), frame);
    cube->setObjectName(QStringLiteral("lbl_NB_2"));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.7);
    cube->setFont(small);
    const int gap_x = QFontMetrics(font()).horizontalAdvance(QStringLiteral("単位体積重量 (kN/m"));
    cube->setGeometry(unit->x() + gap_x + 1, unit->y() - 3, 10, 12);
    const char* weights[3] = {"飽和", "湿潤", "水中"};
    // Weight boxes 1 to 3 sit at x 8, 76 and 144. Each gets a caption so that a refusal can name
    // which weight it means.
    for (int k = 0; k < 3; ++k) {
        add_label(frame, name("lbl_NB", 3 + k), QString::fromUtf8(weights[k]),
                  QRect(8 + 68 * k, 66, 60, 18));
        boxes_[1 + k] = add_box(frame, name("txt_NB", 1 + k), QRect(8 + 68 * k, 84, 62, 21), 0);
        boxes_[1 + k]->setCaption(QStringLiteral("単位体積重量 ") + QString::fromUtf8(weights[k]));
        take_range(boxes_[1 + k], field_domains::unit_weight_in_use());
    }
    add_label(frame, name("lbl_NB", 6), QStringLiteral("ﾌﾞﾛｯｸ配置基準 (m)"),
              QRect(8, 110, 200, 18));
    const char* axes[2] = {"X", "Y"};
    // The origin boxes 4 and 5 sit at x 24 and 126.
    for (int k = 0; k < 2; ++k) {
        add_label(frame, name("lbl_NB", 7 + k), QString::fromLatin1(axes[k]),
                  QRect(8 + 102 * k, 132, 14, 21));
        boxes_[4 + k] = add_box(frame, name("txt_NB", 4 + k), QRect(24 + 102 * k, 132, 76, 21), 0);
        take_range(boxes_[4 + k], field_domains::kCoordinateDomain);
    }

    grid_ = new VertexGrid(this);
    grid_->setObjectName(QStringLiteral("Oflg_NB"));
    grid_->setGeometry(400, 188, 217, 196);
    connect(grid_, &VertexGrid::changed, this, &PolygonDialog::takeGrid);

    auto* ok = add_button(this, QStringLiteral("cmd_NB_0"), QStringLiteral("終了"),
                          QRect(430, 394, 80, 26));
    auto* cancel = add_button(this, QStringLiteral("cmd_NB_1"), QStringLiteral("取消"),
                              QRect(520, 394, 80, 26));
    connect(ok, &QPushButton::clicked, this, &PolygonDialog::finish);
    connect(cancel, &QPushButton::clicked, this, &PolygonDialog::discard);
}

void PolygonDialog::fill() {
    // points_ is the caller's list. It is emptied even for an edit, so vertices left from an
    // earlier use never show.
    points_.clear();
    if (in_.edit) {
        const auto& o = d_.Blocks[in_.slot].Outline;
        // The count is clamped to 0..kDesignOutlinePoints, so a bad PointCount cannot index past
        // the outline arrays. For example, a count of -3 loads no vertices.
        const int n = std::clamp<int>(o.PointCount, 0, design::kDesignOutlinePoints);
        for (int j = 0; j < n; ++j) points_.push_back({o.OutlineX[j], o.OutlineY[j]});
        boxes_[0]->setText(QString::fromStdString(o.Name));
        const double values[5] = {o.SaturatedUnitWeight, o.WetUnitWeight, o.SubmergedUnitWeight,
                                  o.OriginX, o.OriginY};
        // Box k shows values[k - 1]: boxes 1 to 3 show the weights, 4 and 5 show the origin.
        for (int k = 1; k < 6; ++k) boxes_[k]->setValue(values[k - 1]);
    } else {
        // A new block starts with one vertex at the origin and every number box at 0. The name box
        // is left as built.
        points_.push_back({0, 0});
        for (int k = 1; k < 6; ++k) boxes_[k]->setValue(0);
    }
    grid_->load(points_);
    point_rows_ = grid_->vertexRows();
    // The snapshot is taken after the grid is loaded, so unchanged() also compares the vertex
    // cells as they opened.
    keepOpenedEntries();
}

QStringList PolygonDialog::entries() const {
    QStringList out = EntryDialog::entries();
    // Only columns 1 and 2 (X and Y) of each row join the box texts in the comparison.
    for (int r = 0; r < grid_->rowCount(); ++r) {
        for (int c = 1; c < 3; ++c) out << grid_->cellText(r, c);
    }
    return out;
}

void PolygonDialog::takeGrid() {
    // Both lists are replaced together, so row numbers in the preview and in fault texts stay
    // matched to their vertices.
    points_ = grid_->vertices();
    point_rows_ = grid_->vertexRows();
    picture_->update();
}

void PolygonDialog::drawPreview(geometry::Canvas& canvas) const {
    // Each vertex carries the number of its row, as the grid and the messages name it.
    geometry::DrawVertexPreview(canvas, points_, point_rows_);
}

void PolygonDialog::finish() {
    if (!geometry::IsBlockSlot(in_.slot)) return;
    // A cell still being typed is committed first, so it counts both in unchanged() and in the
    // checks.
    grid_->commitOpenEdit();
    // An edit with nothing changed since opening closes as accepted, with no checks and no store.
    if (in_.edit && unchanged()) {
        accept();
        return;
    }
    if (ui::RefuseUnreadableBox(this) || grid_->refuseUnreadableCell()) return;
    // A blank row, or a row with one value forgotten, is named rather than read as 0.
    if (const VertexGrid::IncompleteRow gap = grid_->firstIncompleteRow(); gap.row >= 0) {
        // A negative column means the whole row is blank; otherwise column 1 is X and any other
        // column is Y. Rows are shown from 1, so row index 2 with Y missing reads "行 3 の Y が空です。".
        // The focus then goes to the empty cell, or to X for a blank row.
        const QString what = gap.column < 0
                                 ? QStringLiteral("行 %1 が空です。").arg(gap.row + 1)
                                 : QStringLiteral("行 %1 の %2 が空です。")
                                       .arg(gap.row + 1)
                                       .arg(gap.column == 1 ? QLatin1Char('X') : QLatin1Char('Y'));
        exclamation(messages_, QStringLiteral("入力に誤りがあります。\n") + what, this);
        grid_->setCurrentCell(gap.row, gap.column < 0 ? 1 : gap.column);
        grid_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The fields follow the order of boxes 0 to 5: name, the three weights, origin X, origin Y.
    const geometry::PolygonBlockEntry e{boxes_[0]->text().toStdString(),
                                        boxes_[1]->value(),
                                        boxes_[2]->value(),
                                        boxes_[3]->value(),
                                        boxes_[4]->value(),
                                        boxes_[5]->value()};
    // The box and the value it shows, or what is wrong with the vertices, on a line of their own.
    if (const int weight = geometry::RefusedPolygonWeight(e); weight >= 0) {
        // The index is 0 to 2 for the refused weight, or -1 when all pass. The +1 skips the name
        // box, so 1 (wet) gives boxes_[2].
        ui::NumberBox* box = boxes_[weight + 1];
        exclamation(messages_,
                    QStringLiteral("入力に誤りがあります。\n") +
                        refused_value_line(box, field_domains::unit_weight_in_use()),
                    this);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    // point_rows_ lets the fault text name grid rows. A non-empty string means the vertices are
    // refused.
    if (const std::string fault = geometry::PolygonVertexFault(points_, point_rows_);
        !fault.empty()) {
        exclamation(messages_,
                    QStringLiteral("入力に誤りがあります。\n") + QString::fromStdString(fault),
                    this);
        grid_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // !in_.edit marks a new block. Any text the store reports is shown as an exclamation box owned
    // by the dialog before accept.
    geometry::StorePolygonBlock(d_, in_.slot, e, points_, !in_.edit,
                                [this](const std::string& text) {
                                    exclamation(messages_, QString::fromStdString(text), this);
                                });
    accept();
}

int ShowPolygonDialog(design::DesignData& d, std::vector<geometry::PointXY>& WorkPoints,
                      const BlockDialogInput& in, ui::MessagePresenter& messages, QWidget* owner) {
    // The dialog lives on the stack; exec returns Accepted or Rejected.
    PolygonDialog dialog(d, WorkPoints, in, messages, owner);
    return dialog.exec();
}

}  // namespace kostra::dialogs
