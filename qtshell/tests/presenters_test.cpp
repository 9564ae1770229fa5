/*
 * Tests of the presenters and their doubles: style numbers split into buttons, icon and default
 * button; the Qt message box with Japanese buttons, lines broken between phrases and the product
 * title when untitled; the scripted message and file dialog presenters; the conversion of
 * "name|pattern" filters; and the Qt file dialogs opening case-insensitively and saving a name as
 * typed. A modal box or dialog is driven by a zero-delay timer queued before the call that blocks;
 * it finds the active modal widget, checks it and answers it, so the blocking call returns the
 * answer under test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "qtshell/file_dialog_presenter.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/qt_printers.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra::ui {
namespace {

// The number is a sum of parts: 36 is 4 (Yes/No) plus 32 (question icon); a default of 1 picks the
// second button and 2 the third.
TEST(MessageBoxStyle, SplitsTheStyleNumber) {
    struct Case {
        int style;
        MessageButtons buttons;
        MessageIcon icon;
        int default_button;
    };
    const Case cases[] = {
        {16, MessageButtons::Ok, MessageIcon::Critical, 0},
        {48, MessageButtons::Ok, MessageIcon::Exclamation, 0},
        {64, MessageButtons::Ok, MessageIcon::Information, 0},
        {36, MessageButtons::YesNo, MessageIcon::Question, 0},
        {323, MessageButtons::YesNoCancel, MessageIcon::Information, 1},  // 3 + 64 + 256
        {561, MessageButtons::OkCancel, MessageIcon::Exclamation, 2},     // 1 + 48 + 512
    };
    for (const Case& c : cases) {
        MessageBox b = MessageBox::from_style(c.style, QStringLiteral("t"), QStringLiteral("x"));
        EXPECT_EQ(b.buttons, c.buttons) << c.style;
        EXPECT_EQ(b.icon, c.icon) << c.style;
        EXPECT_EQ(b.default_button, c.default_button) << c.style;
    }
}

// Each named constructor must give the same box as its style number, and keep its owner, title and
// text; plain is 0, an OK box with no icon.
TEST(MessageBoxStyle, NamedBoxesAreTheirStyleNumbers) {
    QWidget owner;
    const QString t = QStringLiteral("t"), x = QStringLiteral("x");
    struct Case {
        MessageBox named;
        int style;
    };
    const Case cases[] = {
        {MessageBox::critical(t, x, &owner), 16},
        {MessageBox::exclamation(t, x, &owner), 48},
        {MessageBox::information(t, x, &owner), 64},
        {MessageBox::plain(t, x, &owner), 0},
    };
    for (const Case& c : cases) {
        const MessageBox b = MessageBox::from_style(c.style, t, x, &owner);
        EXPECT_EQ(c.named.buttons, b.buttons) << c.style;
        EXPECT_EQ(c.named.icon, b.icon) << c.style;
        EXPECT_EQ(c.named.default_button, b.default_button) << c.style;
        EXPECT_EQ(c.named.owner, &owner) << c.style;
        EXPECT_EQ(c.named.title, t) << c.style;
        EXPECT_EQ(c.named.text, x) << c.style;
    }
}

// Style 323 gives a Yes/No/Cancel box with the information icon and the second button as default.
TEST(QtMessagePresenter, BuildsTheBoxWithJapaneseButtonsAndItsDefault) {
    QWidget owner;
    owner.resize(300, 200);
    MessageBox spec = MessageBox::from_style(323, QStringLiteral("保存確認"),
                                             QStringLiteral("保存しますか？"), &owner);
    auto box = make_message_box(spec);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("保存確認"));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->parentWidget(), &owner);
    ASSERT_EQ(box->buttons().size(), 3);
    // Default index 1 lands on No, the second of Yes, No and Cancel.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    // Only the start of each text is compared, so anything after the word does not matter.
    EXPECT_TRUE(box->button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")));
    EXPECT_TRUE(box->button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")));
    EXPECT_TRUE(box->button(QMessageBox::Cancel)->text().startsWith(QStringLiteral("キャンセル")));

    // Shown for real, answered by a click.
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown) return ADD_FAILURE() << "no message box";
        shown->button(QMessageBox::Yes)->click();
    });
    QtMessagePresenter presenter;
    EXPECT_EQ(presenter.show(spec), MessageAnswer::Yes);
}

// Lines of a box broken between phrases, never inside a word: at a width of n full-width
// characters (the Japanese glyphs of the application font are all as wide).
TEST(MessageWrap, BreaksBetweenPhrasesOnly) {
    const QFontMetrics metrics(QApplication::font());
    // The width in pixels of n full-width characters of the application font, the unit of each
    // case's width.
    const auto chars = [&](int n) { return metrics.horizontalAdvance(QString(n, QChar(0x3042))); };
    struct Case {
        const char* text;
        int width;  // full-width characters
        const char* shown;
    };
    const Case cases[] = {
        {"検討条件が更新されています。保存しますか？", 30,
         "検討条件が更新されています。保存しますか？"},
        {"検討条件が更新されています。保存しますか？", 16,
         "検討条件が更新されています。\n保存しますか？"},
        // The break falls after the last phrase that fits, not inside "できません".
        {"次の入力値では、計算できません。値を直して下さい。", 12,
         "次の入力値では、\n計算できません。\n値を直して下さい。"},
        // A run without a place to break stays whole, however wide.
        {"インストールファイルを作業フォルダにコピーできません。", 10,
         "インストールファイルを作業フォルダにコピーできません。"},
        // The lines of the text stay; each is broken on its own.
        {"次の入力値では計算できません。\n設計条件: 水の単位体積重量 -10.000", 12,
         "次の入力値では計算できません。\n設計条件:\n水の単位体積重量 -10.000"},
        // A path breaks after a folder separator; the blank at a line's end is dropped.
        {"保存できません。 作業/防波堤/東防波堤の設計.KQD", 10,
         "保存できません。\n作業/防波堤/\n東防波堤の設計.KQD"},
    };
    // Each case is wrapped at its width and compared with the expected text, line breaks included.
    for (const Case& c : cases) {
        EXPECT_EQ(WrapBetweenPhrases(QString::fromUtf8(c.text), metrics, chars(c.width)),
                  QString::fromUtf8(c.shown))
            << c.text << " at " << c.width;
    }
}

// The box of a long message: its lines end between phrases and no line is wrapped again by
// QMessageBox, on the narrow screen of a notebook too.
TEST(QtMessagePresenter, ALongMessageWrapsBetweenPhrases) {
    // Three sentences and a long path on a second line, with no spaces in the Japanese text.
    const QString text = QStringLiteral(
        "インストールファイルを作業フォルダにコピーできません。作業フォルダの空きを確かめ、"
        "不要なファイルを削除してから、もう一度起動して下さい。\n"
        "/home/engineer/.local/share/Zorovav/work/sj_keisu: デバイスに空き領域がありません");
    auto box = make_message_box(MessageBox::exclamation(QString(), text));
    box->show();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // Word wrap must stay off, so the only line breaks are those put in the text before it is
    // shown.
    EXPECT_FALSE(label->wordWrap()) << "QMessageBox would break the lines anywhere";
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    // More than three lines shows the text was broken, not left on one line.
    EXPECT_GT(lines.size(), 3);
    QString joined;
    for (const QString& line : lines) {
        joined += line;
        // Each line fits the label's width.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width())
            << line.toStdString();
        const QChar last = line.back();
        // Each line ends at a phrase end: a Japanese full stop or comma, a colon, a slash or "ん".
        EXPECT_TRUE(QStringLiteral("。、：:/ん").contains(last)) << line.toStdString();
    }
    QString original = text;
    // Spaces and line breaks removed, the lines join back to the text, so breaking drops only
    // blanks and loses no character.
    EXPECT_EQ(joined.remove(QLatin1Char(' ')), original.remove(QLatin1Char('\n')).remove(' '));
    // The box is no wider than the screen's available area.
    EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
    kostra::ui::testing::SaveScreenshot(box.get(), QStringLiteral("long_message_box"));
    box->close();
}

// A box without a title of its own shows the product title, never the program's file name.
TEST(QtMessagePresenter, AnUntitledBoxIsCaptionedWithTheProductTitle) {
    // Style 48, with an empty title.
    const MessageBox spec = MessageBox::from_style(
        48, QString(), QStringLiteral("条件ﾌｧｲﾙ(.KQD)が読み込み出来ません。"));
    EXPECT_EQ(make_message_box(spec)->windowTitle(), QStringLiteral("KOSTRA"));
    // The application name is not the product title, so the caption cannot have come from it.
    ASSERT_NE(QCoreApplication::applicationName(), QStringLiteral("KOSTRA"));

    QString caption;
    // The caption is read from the box shown for real, then OK is clicked so show() returns Ok.
    QTimer::singleShot(0, [&caption] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown) return ADD_FAILURE() << "no message box";
        caption = shown->windowTitle();
        kostra::ui::testing::SaveScreenshot(shown, QStringLiteral("untitled_box"));
        shown->button(QMessageBox::Ok)->click();
    });
    QtMessagePresenter presenter;
    EXPECT_EQ(presenter.show(spec), MessageAnswer::Ok);
    EXPECT_EQ(caption, QStringLiteral("KOSTRA"));
}

TEST(ScriptedMessagePresenter, AnswersFromTheScriptAndFailsOnAnUnexpectedBox) {
    // A script with a single No; style 4 is a Yes/No box.
    ScriptedMessagePresenter p{MessageAnswer::No};
    MessageBox yes_no = MessageBox::from_style(4, QStringLiteral("t"), QStringLiteral("a"));
    EXPECT_EQ(p.show(yes_no), MessageAnswer::No);
    EXPECT_EQ(p.pending(), 0u);

    // Style 3 is Yes/No/Cancel; the script is spent, so the box is unexpected and gets Cancel.
    MessageBox yes_no_cancel = MessageBox::from_style(3, QStringLiteral("t"), QStringLiteral("b"));
    MessageAnswer a = MessageAnswer::Ok;
    // EXPECT_NONFATAL_FAILURE requires exactly one non-fatal failure whose message contains the
    // text, and keeps it from failing this test.
    EXPECT_NONFATAL_FAILURE(a = p.show(yes_no_cancel), "unexpected message box");
    EXPECT_EQ(a, MessageAnswer::Cancel);  // the safe answer

    p.expect(MessageAnswer::Yes);
    // Style 0 has only OK, so the scripted Yes has no button on the box.
    EXPECT_NONFATAL_FAILURE(p.show(MessageBox::from_style(0, {}, QStringLiteral("c"))),
                            "no button");
    // Every box is recorded, the unexpected and the wrongly answered ones too.
    EXPECT_EQ(p.texts(), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b"),
                                               QStringLiteral("c")}));
}

TEST(FileDialogFilter, NamesThePatternsOfEachPair) {
    // A name that already shows its pattern is kept as it is; "Text|*.txt" gets its pattern
    // appended in brackets.
    EXPECT_EQ(qt_name_filters(
                  QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)|*.kqd|重力式防波堤ﾃﾞｰﾀ ﾌｧｲﾙ (*.wnt)|*.wnt")),
              (QStringList{QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)"),
                           QStringLiteral("重力式防波堤ﾃﾞｰﾀ ﾌｧｲﾙ (*.wnt)")}));
    EXPECT_EQ(qt_name_filters(QStringLiteral("Text|*.txt")),
              QStringList{QStringLiteral("Text (*.txt)")});
}

// A name, then a cancel, then a dialog beyond the script; all three requests are recorded.
TEST(ScriptedFileDialogPresenter, HandsInANameOrCancels) {
    ScriptedFileDialogPresenter p;
    p.expect(QStringLiteral("/tmp/a.KQD"));
    p.expect_cancel();
    FileDialogRequest r;
    r.filter = QStringLiteral("x|*.kqd");
    EXPECT_EQ(p.choose(r), QStringLiteral("/tmp/a.KQD"));
    EXPECT_EQ(p.choose(r), std::nullopt);
    EXPECT_NONFATAL_FAILURE(p.choose(r), "unexpected file dialog");
    EXPECT_EQ(p.requests().size(), 3u);
}

TEST(QtFileDialogPresenter, OpenIgnoresTheCaseOfPatternsAndReturnsTheChosenFile) {
    QTemporaryDir dir;
    // Upper and lower case extensions and one other type; the filter names only lower-case
    // "*.kqd".
    for (const char* name : {"upper.KQD", "lower.kqd", "other.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FileDialogRequest r;
    r.filter = QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)|*.kqd");
    r.start_folder = dir.path();
    // Checks the dialog on show, then picks upper.KQD; the dialog is answered whatever happens.
    auto check_and_choose = [&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().path(), dir.path());
        // The filter must not be case-sensitive, or upper.KQD would not be listed under "*.kqd".
        EXPECT_FALSE(dialog->filter() & QDir::CaseSensitive);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        QTest::qWait(300);  // the listing loads in the background
        kostra::ui::testing::SaveScreenshot(dialog, QStringLiteral("open_dialog"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) return ADD_FAILURE() << "no file name box";
        name->setText(QStringLiteral("upper.KQD"));
    };
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return ADD_FAILURE() << "no file dialog";
        check_and_choose(dialog);
        static_cast<QDialog*>(dialog)->accept();
        // A dialog still shown after accept refused the name; it is rejected so choose() returns
        // and the test can end.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "dialog refused " << dialog->selectedFiles().join(' ').toStdString();
            dialog->reject();
        }
    });
    QtFileDialogPresenter p;
    // The full path in the start folder, in the file's own case.
    EXPECT_EQ(p.choose(r), dir.filePath(QStringLiteral("upper.KQD")));

    // Save mode: no overwrite question and an accept-save dialog; rejected, so nothing is
    // returned.
    r.mode = FileDialogRequest::Mode::Save;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return ADD_FAILURE() << "no file dialog";
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->reject();
    });
    EXPECT_EQ(p.choose(r), std::nullopt);
}

// The save dialog hands back the name as typed: the Qt dialog reads double quotes in its name
// box as a list of names and would return another name.
TEST(QtFileDialogPresenter, SaveReturnsTheNameAsTyped) {
    QTemporaryDir dir;
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Save;
    r.filter = QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)|*.kqd");
    r.start_folder = dir.path();
    // Names with shell characters, quotes around part or all of the name, and Japanese with a
    // blank and brackets.
    const QString names[] = {
        QStringLiteral("x;y|z&$HOME'q\"*?<>.kqd"),
        QStringLiteral("a\"b\".kqd"),
        QStringLiteral("\"c.kqd\""),
        QStringLiteral("断面 A [1].kqd"),
    };
    for (const QString& typed : names) {
        SCOPED_TRACE(typed.toStdString());
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return ADD_FAILURE() << "no file dialog";
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) return ADD_FAILURE() << "no file name box";
            // Japanese comes in through the input method, committed whole.
            bool ascii = true;
            for (QChar c : typed) ascii = ascii && c.unicode() < 128;
            if (ascii) {
                QTest::keyClicks(name, typed);
            } else {
                name->insert(typed);
            }
            // Return accepts the name; a dialog still open is reported and rejected, so choose()
            // returns.
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        });
        QtFileDialogPresenter p;
        // The path in the start folder with the name exactly as typed, quotes included.
        EXPECT_EQ(p.choose(r), dir.filePath(typed));
    }
}

}  // namespace
}  // namespace kostra::ui
