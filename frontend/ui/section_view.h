#pragma once
// The picture box of the main window that shows the cross-section: black, in a sunken frame
// two pixels wide, repainted whole from the design on every paint.
#include <QFrame>
#include <functional>

#include "frontend/data/design_data.h"
#include "frontend/geometry/canvas.h"
#include "frontend/geometry/view_state.h"

namespace kostra::ui {

class SectionView : public QFrame {
    Q_OBJECT
  public:
    // Draws `design` through `view`; both belong to the main window and outlive the view.
    SectionView(const design::DesignData& design, const geometry::SectionViewState& view,
                QWidget* parent = nullptr);

    // Drawn after the section on every paint: the page's points and markers.
    using Overlay = std::function<void(geometry::Canvas&)>;
    void setOverlay(Overlay overlay);

    // The designed size, 6615 x 6375 twips.
    QSize sizeHint() const override;

  signals:
    // Position in twips from the drawing area's top-left corner.
    void mousePressed(Qt::MouseButton button, int x, int y);
    // Also without a button held: the cursor coordinates follow every move.
    void mouseMoved(Qt::MouseButtons buttons, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QPoint twipsOf(const QPointF& position) const;

    const design::DesignData& design_;
    const geometry::SectionViewState& view_;
    Overlay overlay_;
};

}  // namespace kostra::ui
