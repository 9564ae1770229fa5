#include "frontend/shell/window_layout.h"

namespace kostra::shell {

std::optional<WindowLayout> ComputeLayout(int W, int H) {
    if (H <= 2100 || W <= 5200) return std::nullopt;
    WindowLayout l;
    // The scroll bars lie behind the picture and show 240 twips (their arrows) at each end.
    l.vertical_bar = QRect(360, 1080, W - 5280, H - 2145);
    l.horizontal_bar = QRect(120, 1320, W - 4800, H - 2625);
    l.section = QRect(360, 1320, W - 5280, H - 2625);
    l.pages = QRect(W - 4500, 1020, 4335, H - 2145);
    l.PicWidth = l.section.width() - 60;
    l.PicHeight = l.section.height() - 60;
    l.page0 = QRect(120, 1020, W - 325, H - 2085);
    return l;
}

}  // namespace kostra::shell
