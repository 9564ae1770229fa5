/*
 * Sets the process up for Japanese in two steps: UseJapaneseLocale rewrites the locale environment
 * so dates read in Japanese while every other category keeps LC_ALL's value, and
 * SetUpJapaneseApplication then installs Qt's Japanese catalogue when it loads, a supplementary
 * translator, and IPAGothic at 9 pt if that family is installed.
 */
#include "qtshell/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "qtshell/japanese_texts.h"

namespace kostra::ui {

void UseJapaneseLocale() {
    // LC_ALL would override the dates' category: keep what it said for every other category.
    const QByteArray all = qgetenv("LC_ALL");
    // With LC_ALL unset or empty only LC_TIME and the default QLocale change.
    if (!all.isEmpty()) {
        for (const char* category : {"LANG", "LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY",
                                     "LC_MESSAGES", "LC_MEASUREMENT", "LC_PAPER"}) {
            qputenv(category, all);
        }
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "ja_JP.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

void SetUpJapaneseApplication(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Parented to app, so it lives as long as the application; a catalogue that fails to load is
    // never installed.
    auto* qt_texts = new QTranslator(&app);
    if (qt_texts->load(QStringLiteral("qtbase_ja"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(qt_texts);
    }
    // Qt asks the most recently installed translator first, so this supplement's texts win over
    // Qt's catalogue.
    QApplication::installTranslator(new JapaneseSupplement(&app));
    if (QFontDatabase::families().contains(QStringLiteral("IPAGothic"))) {
        QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 9));
    }
}

}  // namespace kostra::ui
