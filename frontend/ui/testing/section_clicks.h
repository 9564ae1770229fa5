#pragma once
// A user's click at a model point of the section view, for the page and main-window tests.
#include <QPoint>
#include <QTest>

#include "frontend/geometry/view_state.h"
#include "frontend/ui/section_view.h"

namespace kostra::ui::testing {

// The pixel of model point (x, y) m on the section view, as the view shows it.
inline QPoint ModelPointPixel(const SectionView& section, const geometry::SectionViewState& view,
                              double x, double y) {
    const double tx = (x - view.ViewLeftX) * view.ViewScale;
    const double ty = (view.ViewTopY - y) * view.ViewScale;
    return section.contentsRect().topLeft() + QPoint(qRound(tx / 15), qRound(ty / 15));
}

// A click on the section view at model point (x, y) m.
inline void ClickModelPoint(SectionView* section, const geometry::SectionViewState& view, double x,
                            double y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(section, button, {}, ModelPointPixel(*section, view, x, y));
}

}  // namespace kostra::ui::testing
