// Qt's own dialogs as the programs show them (the locale and catalogues set up by the test main as
// by the programs' main): the print dialog with its options tab, the printer properties and our
// open and save dialogs speak Japanese; what is left is a number, a date, a file name or "PDF".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "qtshell/file_dialog_presenter.h"
#include "qtshell/japanese_texts.h"
#include "qtshell/testing/qt_printers.h"
#include "qtshell/testing/screenshot.h"

namespace kostra::ui {
namespace {

// True when any one character is hiragana, katakana, a CJK unified ideograph or half-width
// katakana, so mixed text such as "PDF ファイル" counts as Japanese.
bool japanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
            (u >= 0xFF61 && u <= 0xFF9F))
            return true;
    }
    return false;
}

// Numbers, dates and times, sizes, page grids ("4 (2x2)"), an ellipsis button.
bool number_like(const QString& text) {
    // Static, so the pattern is built once; an empty string matches too, but visible_texts never
    // hands one in.
    static const QRegularExpression re(
        QStringLiteral("^[0-9 .,:/()x×-]*( (バイト|bytes|KiB|MiB|GiB))?$"));
    return re.match(text).hasMatch();
}

// Every text a user sees in the window, mnemonics removed, each with where it stands.
QList<QPair<QString, QString>> visible_texts(QWidget* window, const QStringList& skip = {}) {
    // Pairs of (object name, text); a text shown in several places is listed once per place.
    QList<QPair<QString, QString>> texts;
    auto add = [&](QWidget* w, const QString& t) {
        QString shown = t;
        // Removes a bracketed mnemonic such as "(&O)" and any ampersand before a character:
        // "開く(&O)" becomes "開く", "&Open" becomes "Open".
        shown.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&(?=.)")));
        if (!shown.trimmed().isEmpty()) texts.append({w->objectName(), shown});
    };
    // The window title is listed under the window's own object name.
    add(window, window->windowTitle());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo skips widgets on hidden tabs and pages, which is why the tests make each tab
        // current before reading.
        if (!w->isVisibleTo(window) || skip.contains(w->objectName())) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) add(w, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(w, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(w, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) add(w, e->placeholderText());
        // Every item of a combo box is read, not only the current one, since the user sees them
        // all when it opens.
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i) add(w, c->itemText(i));
        }
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i) add(w, t->tabText(i));
        }
        // Item views give their header texts and every cell under the root, row by row, one level
        // deep only.
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            const QModelIndex root = v->rootIndex();
            for (int c = 0; c < m->columnCount(root); ++c) {
                add(w, m->headerData(c, Qt::Horizontal).toString());
                for (int r = 0; r < m->rowCount(root); ++r) {
                    add(w, m->index(r, c, root).data().toString());
                }
            }
        }
    }
    return texts;
}

// The texts that are neither Japanese nor a number, nor one of the names given.
QStringList english(QWidget* window, const QStringList& names, const QStringList& skip = {}) {
    // Each entry reads "object name: text", so a failure shows where the text stands.
    QStringList left;
    for (const auto& [where, text] : visible_texts(window, skip)) {
        if (japanese(text) || number_like(text) || names.contains(text)) continue;
        left << where + QStringLiteral(": ") + text;
    }
    return left;
}

// The first push button, in findChildren order, whose text contains the given text; nullptr when
// none does.
QPushButton* button_with(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>()) {
        if (b->text().contains(text)) return b;
    }
    return nullptr;
}

// The translations the dialogs rely on: the Japanese date format, texts the supplement adds, and a
// text Qt's own catalogue already has.
TEST(JapaneseDialogs, TheLocaleIsJapaneseAndTheSupplementAnswersOnlyItsTexts) {
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale::system().toString(QDate(2026, 12, 13), QLocale::ShortFormat),
              QStringLiteral("2026/12/13"));
    EXPECT_EQ(QApplication::translate("QPrintSettingsOutput", "Long side binding"),
              QStringLiteral("長辺とじ"));
    EXPECT_EQ(QApplication::translate("QAbstractFileIconProvider", "Folder"),
              QStringLiteral("フォルダ"));
    // Qt's own catalogue still answers what it has.
    EXPECT_EQ(QApplication::translate("QPrintSettingsOutput", "Collate"), QStringLiteral("丁合い"));
    const JapaneseSupplement supplement;
    // The supplement answers with an empty string for a text it does not carry, even in a context
    // it serves, and for a context it does not serve.
    EXPECT_EQ(supplement.translate("QPrintSettingsOutput", "Collate"), QString());
    EXPECT_EQ(supplement.translate("QFileDialog", "Off"), QString()) << "another context";
}

TEST(JapaneseDialogs, ThePrintDialogAndItsOptionsTabAreJapanese) {
    QTemporaryDir dir;
    QPrinter printer;
    // PDF output needs no printer; "PDF" and the output file's path stay untranslated, so they are
    // passed as names.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
    QPrintDialog dialog(&printer);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* options = button_with(&dialog, QStringLiteral("オプション"));
    ASSERT_NE(options, nullptr);
    // The options button shows the second tab; two tabs are expected.
    QTest::mouseClick(options, Qt::LeftButton);
    auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabs"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    const QStringList names = {QStringLiteral("PDF"), printer.outputFileName(),
                               QStringLiteral("...")};
    // Each tab is made current and events processed, since texts on a hidden tab are not read.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(english(&dialog, names), QStringList()) << "tab " << i;
    }
    // The double-sided choices a user reads on the options tab.
    QStringList duplex;
    // The duplex group and its three buttons, found by object name; each must be shown and its
    // title or text is collected in this order.
    for (const char* name : {"duplex", "noDuplex", "duplexLong", "duplexShort"}) {
        auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        if (auto* g = qobject_cast<QGroupBox*>(w)) duplex << g->title();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) duplex << b->text();
    }
    EXPECT_EQ(duplex, (QStringList{QStringLiteral("両面印刷"), QStringLiteral("しない"),
                                   QStringLiteral("長辺とじ"), QStringLiteral("短辺とじ")}));
    testing::SaveScreenshot(&dialog, QStringLiteral("print_dialog_options"));

    // The printer properties: its tabs and what they show (the paper sizes are names; "OK" is the
    // button's text in Japanese as well).
    QStringList left;
    QStringList tab_titles;
    // The properties dialog is modal too: the timer queued before the click runs inside its event
    // loop and reads it tab by tab.
    QTimer::singleShot(0, [&] {
        QWidget* properties = QApplication::activeModalWidget();
        if (!properties || properties == &dialog) return ADD_FAILURE() << "no properties dialog";
        if (auto* t = properties->findChild<QTabWidget*>()) {
            for (int i = 0; i < t->count(); ++i) {
                tab_titles << t->tabText(i);
                t->setCurrentIndex(i);
                QApplication::processEvents();
                // The paper size box is skipped, since paper sizes are names; "OK" is let through.
                left << english(properties, names + QStringList{QStringLiteral("OK")},
                                {QStringLiteral("pageSizeCombo")});
            }
        }
        // Closed so the click below returns and the collected texts can be checked.
        properties->close();
    });
    auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    QTest::mouseClick(properties, Qt::LeftButton);
    EXPECT_TRUE(tab_titles.contains(QStringLiteral("詳細設定")))
        << tab_titles.join(' ').toStdString();
    EXPECT_EQ(left, QStringList());
    dialog.reject();
}

TEST(JapaneseDialogs, TheOpenAndSaveDialogsAreJapanese) {
    QTemporaryDir dir;
    // A folder and two files of 1500 bytes, so the detail view shows a folder type and file sizes
    // with a unit.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("old designs")));
    for (const char* name : {"block_type.KQD", "wall_type.KQD"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1500, 'x'));
    }
    // Names and paths that stay as they are: the folder's contents, the temporary, home and root
    // folders, and the filter pattern.
    const QStringList names = {QStringLiteral("old designs"),
                               QStringLiteral("block_type.KQD"),
                               QStringLiteral("wall_type.KQD"),
                               dir.path(),
                               QDir::homePath(),
                               QDir::home().dirName(),
                               QDir::rootPath(),
                               QStringLiteral("*.KQD"),
                               QDir(dir.path()).dirName()};
    FileDialogRequest r;
    r.filter = QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.KQD)|*.KQD");
    r.start_folder = dir.path();
    for (const auto mode : {FileDialogRequest::Mode::Open, FileDialogRequest::Mode::Save}) {
        SCOPED_TRACE(mode == FileDialogRequest::Mode::Open ? "open" : "save");
        QStringList left;
        QStringList types;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return ADD_FAILURE() << "no file dialog";
            // Switched before the wait, so the texts read below include the size, type and date
            // columns.
            dialog->setViewMode(QFileDialog::Detail);  // names, sizes, types and dates
            // The listing loads in the background: the folder and the two projects.
            auto* tree = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
            if (!tree) return ADD_FAILURE() << "no detail view";
            // Waits up to five seconds for three rows: the folder and the two files.
            const bool listed = QTest::qWaitFor(
                [&] { return tree->model()->rowCount(tree->rootIndex()) == 3; }, 5000);
            if (!listed) ADD_FAILURE() << "the folder was not listed";
            // A little longer, for the other columns to fill after the rows appear.
            QTest::qWait(100);
            left = english(dialog, names);
            // Column 2 is the type; the folder's row must read "フォルダ", the translation checked in
            // the first test.
            for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row)
                types << tree->model()->index(row, 2, tree->rootIndex()).data().toString();
            if (mode == FileDialogRequest::Mode::Open) {
                testing::SaveScreenshot(dialog, QStringLiteral("open_dialog_details"));
            }
            dialog->reject();
        });
        r.mode = mode;
        // Each mode runs modally; the timer above reads the dialog and rejects it, so choose()
        // returns.
        QtFileDialogPresenter().choose(r);
        EXPECT_EQ(left, QStringList());
        EXPECT_TRUE(types.contains(QStringLiteral("フォルダ"))) << types.join('|').toStdString();
    }
}

}  // namespace
}  // namespace kostra::ui
