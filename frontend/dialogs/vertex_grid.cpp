#include "frontend/dialogs/vertex_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "frontend/data/number_text.h"
#include "frontend/ui/twips.h"

namespace kostra::dialogs {

namespace {

constexpr int kMinRows = 100;

QString cell_text(double v, const char* format) {
    return QString::fromStdString(design::format_number(v, format));
}

}  // namespace

VertexGrid::VertexGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("X"), QStringLiteral("Y")});
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    setColumnWidth(0, ui::roundedPixels(500));
    setColumnWidth(1, ui::roundedPixels(1200));
    setColumnWidth(2, ui::roundedPixels(1200));
    setFixedWidth(ui::roundedPixels(3250));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    connect(this, &QTableWidget::itemChanged, this, &VertexGrid::OnItemChanged);
    Load({});
}

void VertexGrid::Load(const std::vector<geometry::PointXY>& points) {
    loading_ = true;
    clearContents();
    const int rows = std::max(kMinRows, static_cast<int>(points.size()));
    setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        auto* number = new QTableWidgetItem();
        number->setFlags(Qt::ItemIsEnabled);  // not editable, not selectable
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(r, 0, number);
        for (int c = 1; c < 3; ++c) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
        setRowHeight(r, 19);
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        const int r = static_cast<int>(k);
        item(r, 1)->setText(cell_text(points[k].X, "##0.000"));
        item(r, 2)->setText(cell_text(points[k].Y, "##0.000"));
    }
    Renumber();
    loading_ = false;
}

bool VertexGrid::RowHasEntry(int row) const {
    for (int c = 1; c < 3; ++c) {
        const QTableWidgetItem* it = item(row, c);
        if (it && !it->text().trimmed().isEmpty()) return true;
    }
    return false;
}

std::vector<geometry::PointXY> VertexGrid::Vertices() const {
    int last = -1;
    for (int r = 0; r < rowCount(); ++r) {
        if (RowHasEntry(r)) last = r;
    }
    std::vector<geometry::PointXY> points;
    for (int r = 0; r <= last; ++r) {
        auto value = [&](int c) {
            const QTableWidgetItem* it = item(r, c);
            return it ? design::leading_number(it->text().toStdString()) : 0.0;
        };
        points.push_back({value(1), value(2)});
    }
    return points;
}

void VertexGrid::Renumber() {
    const bool was = loading_;
    loading_ = true;
    for (int r = 0; r < rowCount(); ++r) {
        QTableWidgetItem* number = item(r, 0);
        if (!number) continue;
        const QString want = RowHasEntry(r) ? cell_text(r + 1, "#0") : QString();
        if (number->text() != want) number->setText(want);
    }
    loading_ = was;
}

void VertexGrid::OnItemChanged(QTableWidgetItem* changed) {
    if (loading_ || !changed || changed->column() == 0) return;
    Renumber();
    emit Changed();
}

void VertexGrid::CommitOpenEdit() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport()) editor = editor->parentWidget();
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void VertexGrid::keyPressEvent(QKeyEvent* event) {
    if (state() != QAbstractItemView::EditingState &&
        (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        bool any = false;
        loading_ = true;
        for (QTableWidgetItem* it : selectedItems()) {
            if (it->column() == 0 || it->text().isEmpty()) continue;
            it->setText(QString());
            any = true;
        }
        loading_ = false;
        if (any) {
            Renumber();
            emit Changed();
        }
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace kostra::dialogs
