#pragma once
// Windows and dialogs inside the screen's available area (the screen less its task bars) at any
// display scale: a window at its own size where it fits, else as large as fits, centred; a
// dialog of fixed size that does not fit scrolls its controls and keeps its buttons in view.
#include <QRect>
#include <QSize>

class QDialog;
class QWidget;

namespace kostra::ui {

// Where a window whose frame is `frame` large opens: centred in `available`, each side no
// larger than the area's.
QRect CentredInside(QSize frame, const QRect& available);

// The available area of the screen a window opens on: its owner's screen, else the primary one.
QRect AvailableArea(const QWidget* owner);

// The window frame's width and height beyond its inner size: the window's own once it has a
// frame, else the owner's window (its frame is alike), else none.
QSize FrameExtra(const QWidget* window, const QWidget* owner);

// Places a top-level window that can take any size (it scrolls or lays out its own content):
// its present size where it fits, else as large as fits; centred over the owner's screen. When
// it is first shown with a frame that does not lie inside the area (the window manager's title
// bar, a place of its own), it is brought inside once more.
void PlaceInsideScreen(QWidget* window, const QWidget* owner);

// Places a dialog of fixed size in the same way. One larger than the area keeps the size that
// fits: its controls move into a scrolled area, and its plain push buttons (the direct children
// that are not toggles: OK, キャンセル, ...) into a row along its bottom edge, always in view.
// A dialog laid out by a layout is frozen first at the places its layout gives. Brought inside
// once more when first shown, as above.
void FitDialogOnScreen(QDialog* dialog);

// The area of `dialog` that scrolls when it does not fit; nullptr when it fits.
QWidget* ScrolledContent(const QDialog* dialog);

}  // namespace kostra::ui
