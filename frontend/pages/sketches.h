#pragma once
// The pages' explanatory pictures, drawn with QPainter.
#include <QPixmap>

namespace kostra::pages {

// The body on the mound over the improved soil, the water level and the two check points.
QPixmap SuperstructureSketch();
// The improved body under the wall: placement point, width B and bottom level Dh.
QPixmap ImprovedBodySketch();
// The short and long walls of the wall type: Ls, Ds, Ll, Bl1, Bl2, Bs and Dl.
QPixmap WallTypeSketch();
// The structure between the sea-side and harbour-side seabeds and their inclinations.
QPixmap SeabedSketch();
// Acting points on both faces of the structure and the backfill layers between them.
QPixmap ActingPointSketch();

}  // namespace kostra::pages
