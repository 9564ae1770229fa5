#include "frontend/pages/page_control.h"

namespace kostra::pages {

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
    for (const QString& caption : PageTabCaptions(page)) {
        auto* w = new QWidget;
        addTab(w, caption);
    }
}

}  // namespace kostra::pages
