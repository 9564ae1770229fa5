#pragma once
// The Tab order of a page or dialog in reading order: frame by frame, top to bottom and left to
// right, the controls of a frame together. Frames and loose controls side by side (their heights
// overlapping the upper half of the highest one) form a row read left to right; a frame's own
// controls follow in the same way, frame in frame. The order comes from where the controls are
// when Tab is pressed, so frames shown, hidden or laid out anew keep it without further code.
#include <vector>

class QWidget;

namespace kostra::ui {

// The controls taking the focus by Tab in root (hidden and disabled ones included), in reading
// order.
std::vector<QWidget*> ReadingOrder(QWidget* root);

// Chains the Tab order of root's controls in reading order, now.
void OrderTabsByPosition(QWidget* root);

// Orders root's Tab chain before every Tab or Shift+Tab pressed in its window, for as long as
// root lives.
void KeepTabsInReadingOrder(QWidget* root);

}  // namespace kostra::ui
