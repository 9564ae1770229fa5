/*
 * Sets Qt's own dialog texts to Japanese and the application font to IPA Gothic, each only when
 * its translation file or font family is found.
 */
#include "frontend/ui/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

namespace kostra::ui {

void SetUpJapaneseApplication(QApplication& app) {
    // Owned by app, so it outlives this function.
    auto* qt_texts = new QTranslator(&app);
    if (qt_texts->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(qt_texts);
    }
    if (QFontDatabase::families().contains(QStringLiteral("IPAGothic"))) {
        QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 9));
    }
}

}  // namespace kostra::ui
