#pragma once
// Twips (1/1440 inch), the unit the windows and the section drawing are laid out in, and
// pixels at 96 dpi: 15 twips to the pixel. Places are converted two ways and each window keeps
// its own, so that no control moves by a pixel: `pixels` cuts toward zero as integer division
// does (-8 twips is 0 pixels), `roundedPixels` rounds halves away from zero (-8 twips is -1).
// A point, size or rectangle is converted coordinate by coordinate: a rectangle's width is the
// width converted, not the difference of its converted edges.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace kostra::ui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int pixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr QPoint pixels(const QPoint& twips) {
    return {pixels(twips.x()), pixels(twips.y())};
}
constexpr QSize pixels(const QSize& twips) {
    return {pixels(twips.width()), pixels(twips.height())};
}
constexpr QRect pixels(const QRect& twips) {
    return {pixels(twips.topLeft()), pixels(twips.size())};
}

constexpr int roundedPixels(int twips) {
    return qRound(twips / double(kTwipsPerPixel));
}
constexpr QPoint roundedPixels(const QPoint& twips) {
    return {roundedPixels(twips.x()), roundedPixels(twips.y())};
}
constexpr QSize roundedPixels(const QSize& twips) {
    return {roundedPixels(twips.width()), roundedPixels(twips.height())};
}
constexpr QRect roundedPixels(const QRect& twips) {
    return {roundedPixels(twips.topLeft()), roundedPixels(twips.size())};
}

// Unrounded, for drawing on a painter in logical pixels.
constexpr QPointF exactPixels(const QPointF& twips) {
    return {twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel};
}

// A position in pixels as whole twips, rounded (a mouse position on the section view).
constexpr QPoint roundedTwips(const QPointF& position) {
    return {qRound(position.x() * kTwipsPerPixel), qRound(position.y() * kTwipsPerPixel)};
}

}  // namespace kostra::ui
