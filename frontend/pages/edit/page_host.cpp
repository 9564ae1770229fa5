/*
 * Converts section-view clicks from twips into model points.
 */
#include "frontend/pages/edit/page_host.h"

namespace kostra::pages {

geometry::PointXY ClickPoint(const geometry::SectionViewState& v, double X, double Y) {
    // A zero scale returns the view's top-left corner instead of dividing.
    if (v.ViewScale == 0) return {v.ViewLeftX, v.ViewTopY};  // never fitted
    return {X / v.ViewScale + v.ViewLeftX, v.ViewTopY - Y / v.ViewScale};
}

}  // namespace kostra::pages
