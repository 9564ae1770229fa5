#pragma once
// Places of the main window's work area for its outer size, in twips (15 per pixel).
#include <QRect>
#include <optional>

namespace kostra::shell {

struct WindowLayout {
    QRect section, vertical_bar, horizontal_bar;
    QRect page0;       // tab_gm(0)
    QRect pages;       // tab_gm(1) to tab_gm(6)
    int PicWidth = 0;  // drawable size of the section: its size less the 60-twip border
    int PicHeight = 0;
};

// Nothing for a minimized or very small window (height 2100 or less, width 5200 or less).
std::optional<WindowLayout> ComputeLayout(int width_twips, int height_twips);

}  // namespace kostra::shell
