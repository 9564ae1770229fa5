#pragma once
// Windows and dialogs inside the screen's available area (the screen less its task bars) at any
// display scale: a window at its own size where it fits, else as large as fits, centred; a
// dialog of fixed size that does not fit scrolls its controls and keeps its buttons in view.
#include <QMargins>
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

// A frame moved inside the area, its size kept: where it is larger than the area, at the area's
// left and with its bottom (a dialog's buttons) at the area's bottom.
QRect InsideArea(const QRect& frame, const QRect& area);

// The frame a window manager puts round a window before it has told its own: a title bar
// (the style's, or a line of the window's font with room round it) and thin borders; none for
// a window without a frame (the splash).
QMargins EstimatedFrame(const QWidget* window);

// The margins of the window's frame: its own once the platform knows them, else the estimate.
QMargins FrameMargins(const QWidget* window);

// The window frame's width and height beyond its inner size: the window's own once it has a
// frame, else the owner's window's (its frame is alike), else the estimated frame's.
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

// Brings a window inside the area when it is first shown, and again when the window manager
// tells a frame of another size in the first moments after (its title bar off the screen): no
// larger than the area, moved as little as it takes. PlaceInsideScreen and FitDialogOnScreen
// do this too.
void KeepInsideWhenFrameKnown(QWidget* window);

// Keeps a window's frame inside the area whenever it grows while shown (a dialog that shows
// more of itself, as the print dialog's "オプション >>" does): moved, its size kept.
void KeepInsideScreenWhenGrown(QWidget* window);

// The area of `dialog` that scrolls when it does not fit; nullptr when it fits.
QWidget* ScrolledContent(const QDialog* dialog);

}  // namespace kostra::ui
