/*
 * Builds the tabbed control of one input page. The constructor names the control after its page
 * number, tags it with the page's name for the messages, and adds one frameless scroll area per
 * caption from PageTabCaptions, each holding a plain widget. tabPage and scrollArea reach those
 * widgets by tab index and rely on the constructor having made every tab a scroll area.
 * placeOnPage turns a rectangle in twips, measured from the control's corner, into pixels relative
 * to the page widgets.
 */
#include "frontend/pages/page_control.h"

#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

#include "frontend/ui/number_box.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/twips.h"

namespace kostra::pages {

// A page number outside 0 to 6 gets an empty list, so its control is built with no tabs.
QStringList PageTabCaptions(int page) {
    switch (page) {
        case 0:
            return {QStringLiteral("基本条件"), QStringLiteral("地震時"), QStringLiteral("外力")};
        case 1:
            return {QStringLiteral("上部工")};
        case 2:
            return {QStringLiteral("改良体"), QStringLiteral("壁式の諸元")};
        case 3:
            return {QStringLiteral("海底面")};
        case 4:
            return {QStringLiteral("支持層")};
        case 5:
            return {QStringLiteral("寸法線")};
        case 6:
            return {QStringLiteral("土圧作用点"), QStringLiteral("背面土層")};
        default:
            return {};
    }
}

PageControl::PageControl(int page, QWidget* parent)
    : QTabWidget(parent), page_(page), tabs_(new ui::TabControl(this)) {
    setObjectName(QStringLiteral("tab_gm_%1").arg(page));
    // The page's name leads the names of its boxes in the messages.
    static const char* const kPageNames[] = {"設計条件", "上部工", "改良体",  "海底面",
                                             "支持層",   "寸法線", "土圧作用"};
    // The bounds check keeps kPageNames in range; any other page number gets no place property.
    if (page >= 0 && page < 7)
        setProperty(ui::kFieldPlaceProperty, QString::fromUtf8(kPageNames[page]));
    for (const QString& caption : PageTabCaptions(page)) {
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setWidget(new QWidget);
        // The tab's own background shows through.
        area->viewport()->setAutoFillBackground(false);
        area->widget()->setAutoFillBackground(false);
        addTab(area, caption);
    }
    // Called once every tab exists, so it sees the full set of tabs.
    ui::KeepTabsInReadingOrder(this);
}

QScrollArea* PageControl::scrollArea(int k) const {
    // The cast holds because the constructor adds a scroll area, and nothing else, as each tab.
    return static_cast<QScrollArea*>(widget(k));
}

QWidget* PageControl::tabPage(int k) const {
    return scrollArea(k)->widget();
}

QRect PageControl::placeOnPage(int left, int top, int width, int height) const {
    // The page widgets start below the tab strip and inside the control's frame.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    // The origin is the top left of the tab contents in the control's own coordinates. Subtracting
    // it moves the rectangle into page-widget coordinates. For example, with contents starting at
    // (2, 24) pixels and a twips rectangle that rounds to (100, 100), the result starts at (98,
    // 76).
    const QPoint origin =
        style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
    return ui::roundedPixels(QRect(left, top, width, height)).translated(-origin);
}

}  // namespace kostra::pages
