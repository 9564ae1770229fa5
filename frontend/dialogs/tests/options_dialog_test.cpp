// The options dialog driven as a user drives it, with VUZ_DAT.CST in a work folder of its own.
#include "frontend/dialogs/options_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <filesystem>

#include "common/field_domains.h"
#include "common/text_file.h"
#include "dialog_driver.h"
#include "frontend/data/design_files.h"
#include "frontend/dialogs/block_dialog_support.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra::dialogs {
namespace {

using namespace testing;
using design::DesignData;
using ui::MessageAnswer;
namespace fs = std::filesystem;

// The installed copy of VUZ_DAT.CST under the source tree; tests only read it and copy it into
// each driver's own folder, so the dialog writes just that copy.
const fs::path kInstalled = fs::path(KOSTRA_SOURCE_DIR) / "data" / "VUZ_DAT.CST";
// The first lines of the read-failure and write-failure boxes; the tests add a newline, the file's
// path and the fault after them.
const QString kReadFailure = QStringLiteral("カスタムﾌｧｲﾙ(VUZ_DAT.CST)が読み込み出来ません。");
const QString kWriteFailure = QStringLiteral("カスタムﾌｧｲﾙ(VUZ_DAT.CST)に書き込み出来ません。");

// One dialog over one DesignData, a scripted message presenter and a temporary folder. The dialog
// reads the file and shows any read-failure box while open() runs, so the file and any expected
// answer must be in place before open() is called.
struct OptionsDriver {
    kostra::testing::TempFolder dir;
    std::unique_ptr<DesignData> d = fresh_design();
    ui::ScriptedMessagePresenter messages;
    int help_calls = 0;
    // Declared last, so it is destroyed first, before the data, presenter and folder it was built
    // over.
    std::unique_ptr<OptionsDialog> dialog;

    fs::path file() const { return dir / "VUZ_DAT.CST"; }
    void install() { fs::copy_file(kInstalled, file()); }
    void open() {
        // The help callback checks that the dialog passes itself as owner and counts calls, so a
        // test can tell Help from Cancel, which both close the dialog.
        dialog = std::make_unique<OptionsDialog>(*d, QString::fromStdString(dir.path().string()),
                                                 messages, [this](QWidget* owner) {
                                                     EXPECT_EQ(owner, dialog.get());
                                                     ++help_calls;
                                                 });
        ShowActive(dialog.get());
    }
    ui::NumberBox* box(int k) {
        return box_named(dialog.get(), QStringLiteral("txt_gm1_%1").arg(k));
    }
    template <class T>
    T* control(const char* name) {
        // A missing control fails the test and names the control looked for.
        auto* c = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    bool checked(const char* name) { return control<QAbstractButton>(name)->isChecked(); }
    // A press and release of the left button on the button's check mark.
    void click(const char* name) {
        auto* b = control<QAbstractButton>(name);
        QStyleOptionButton o;
        o.initFrom(b);
        // The indicator rectangle is chosen by button kind, so a radio is pressed on its circle
        // and a check box on its box.
        const QRect mark = b->style()->subElementRect(qobject_cast<QRadioButton*>(b)
                                                          ? QStyle::SE_RadioButtonIndicator
                                                          : QStyle::SE_CheckBoxIndicator,
                                                      &o, b);
        // Falls back to the middle of the button when the style reports no indicator rectangle.
        const QPointF at = mark.isValid() ? QPointF(mark.center()) : QPointF(b->rect().center());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press carries LeftButton among the held buttons and the release carries none, as
            // real events do; sendEvent delivers each at once, so the button's state has changed
            // by the next line.
            QMouseEvent e(type, at, b->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(b, &e);
        }
    }
    // The whole file as a string, CR LF endings included, so each comparison checks bytes and not
    // just values.
    std::optional<std::string> text() const { return read_file(file()); }
};

TEST(OptionsDialog, InstalledFileShownAndWrittenBackUnchanged) {
    OptionsDriver w;
    w.install();
    w.open();
    EXPECT_EQ(w.dialog->windowTitle(), QStringLiteral("カスタマイズ"));
    // The boxes show three decimals, e.g. "15.000", even where the file holds fewer.
    const std::pair<int, const char*> boxes[] = {{2, "15.000"}, {3, "45.000"}, {4, "45.000"},
                                                 {6, "0.500"},  {7, "0.500"},  {0, "1.000"}};
    for (const auto& [k, want] : boxes) EXPECT_EQ(w.box(k)->text(), QString::fromLatin1(want)) << k;
    for (const char* on : {"Check1", "Check3", "opt_ogm3_2", "opt_ogm1_2", "opt_ogm1_4", "Option3"})
        EXPECT_TRUE(w.checked(on)) << on;
    for (const char* off :
         {"opt_ogm3_3", "opt_ogm1_3", "opt_ogm1_5", "Option4", "Option2", "Option5"})
        EXPECT_FALSE(w.checked(off)) << off;
    ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("options_dialog"));
    // OK with nothing changed closes without a box and leaves the file byte for byte as installed,
    // not rewritten with the shown "15.000".
    w.click("cmd_ogm_0");
    EXPECT_FALSE(w.dialog->isVisible());
    EXPECT_TRUE(w.messages.boxes().empty());
    EXPECT_EQ(w.text(), read_file(kInstalled));
}

// Changes made through the dialog reach both the DesignData and, through the written file, the
// reader the calculation programs use.
TEST(OptionsDialog, ChangedOptionsReachTheConsolePrograms) {
    OptionsDriver w;
    w.install();
    w.open();
    TypeOver(w.box(2), QStringLiteral("20"));
    TypeOver(w.box(3), QStringLiteral("45"));
    TypeOver(w.box(4), QStringLiteral("40"));
    TypeOver(w.box(0), QStringLiteral("0.75"));
    w.click("Option2");
    w.click("Check1");
    EXPECT_TRUE(w.checked("Option2"));
    EXPECT_FALSE(w.checked("Option3"));
    w.click("opt_ogm3_3");
    w.click("Check3");
    w.click("cmd_ogm_0");
    EXPECT_EQ(w.text(), "20\r\n45,40\r\n0.5\r\n0.5\r\n2\r\n1\r\n1\r\n0\r\n0\r\n0.75\r\n1\r\n");
    EXPECT_EQ(w.d->ClayNegativeRootRule, 2);
    EXPECT_EQ(w.d->PullOutPitch, 0.75);

    // The calculation pair beside it, read as every console program reads its input.
    w.d->WorkDir = w.dir.path().string();
    w.d->BearingUnitWeight = 9;  // a bearing layer the readers take for possible
    ASSERT_TRUE(design::WriteDesignFiles(*w.d, "CAL", 1).ok());
    CustomInput got;
    const auto r = kostra::testing::run_in(w.dir.path(), [&](WorkContext& ctx) {
        read_condition_files(ctx);
        got = ctx.custom;
    });
    // A non-zero exit prints the boxes the run raised, to show why reading failed.
    ASSERT_EQ(r.exit_code, 0) << r.boxes;
    EXPECT_EQ(got.WallFrictionAngle, 20);
    EXPECT_EQ(got.ClayFailureAngle[0], 45);
    EXPECT_EQ(got.ClayFailureAngle[1], 40);
    EXPECT_EQ(got.ConsolidationCoef, 0.5);
    EXPECT_EQ(got.AtRestCoef, 0.5);
    EXPECT_EQ(got.ClayNegativeRootRule, 2);
    EXPECT_EQ(got.ToeSideConfinement, 1);
    EXPECT_EQ(got.SeismicRounding, 1);
    EXPECT_EQ(got.HarbourWaterPosition, 0);
    EXPECT_EQ(got.SeaWaterPosition, 0);
    EXPECT_EQ(got.PullOutPitch, 0.75);
    EXPECT_EQ(got.BackfillVerticalForce, 1);
}

// A pull-out pitch finer than the smallest writes a report per case too large to print: OK
// refuses it with a box naming the smallest pitch, the box keeps the focus and nothing is
// written; so is a negative pitch. 0 (the soil layers only) and a pitch of at least the
// smallest are taken.
TEST(OptionsDialog, APullOutPitchFinerThanTheSmallestIsRefusedNamingIt) {
    struct Case {
        const char* typed;
        const char* written;  // line 10, or nullptr: refused
    };
    // Values from 0.05 upward, and 0 itself, pass; 0.049, 0.001 and every negative are refused, as
    // -0.05 shows next to 0.05.
    const Case cases[] =
        {
            // 0.0004 is not the 0 its box shows: refused as typed.
            {"0.001", nullptr}, {"0.049", nullptr}, {"-0.01", nullptr}, {"0.0004", nullptr},
            {"0", "0"},         {"0.05", "0.05"},   {"-0.05", nullptr}, {"2.5", "2.5"},
            {"5", "5"},  // a value of another line's domain (line 5 takes 0 to 3)
        };
    const std::string installed = read_file(kInstalled).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OptionsDriver w;
        w.install();
        w.open();
        TypeOver(w.box(0), QString::fromLatin1(c.typed));
        if (c.written) {
            w.click("cmd_ogm_0");
            EXPECT_TRUE(w.messages.boxes().empty());
            EXPECT_FALSE(w.dialog->isVisible());
            auto lines = split_lines(installed);
            lines[9] = c.written;
            std::string want;
            for (const std::string& l : lines) want += l + "\r\n";
            EXPECT_EQ(w.text(), want);
            continue;
        }
        // The answer is queued before the click because the refusal box opens inside the click.
        w.messages.expect(MessageAnswer::Ok);
        w.click("cmd_ogm_0");
        ASSERT_EQ(w.messages.boxes().size(), 1u);
        EXPECT_EQ(w.messages.boxes()[0].text,
                  QStringLiteral("抜け出しの検討ピッチは 0.050 ｍ 以上としてください。\n"
                                 "（0 のときは土層ごとに検討します）"));
        EXPECT_EQ(w.messages.boxes()[0].icon, ui::MessageIcon::Exclamation);
        EXPECT_TRUE(w.dialog->isVisible());
        // Focus goes back to the pitch box so the user can correct it.
        EXPECT_EQ(QApplication::focusWidget(), w.box(0));
        EXPECT_EQ(w.text(), installed) << "the file as it was";
        // 1.0 is the installed pitch (the box showed "1.000"); a refused OK takes nothing into the
        // DesignData.
        EXPECT_EQ(w.d->PullOutPitch, 1.0) << "the setting as read";
        // Only the first case saves a screenshot of the refusal box; &c == cases is true only for
        // the array's first element.
        if (&c == cases) {
            auto box = ui::make_message_box(w.messages.boxes()[0]);
            box->adjustSize();
            ui::testing::SaveScreenshot(box.get(), QStringLiteral("options_pitch_refused"));
        }
    }
}

// Each box bound to its field of the file by the box's object name: a value typed into it lands
// on the field's line and place, and the box is called by the field's name.
TEST(OptionsDialog, EveryBoxWritesTheFieldItIsBoundTo) {
    // Each value differs from the installed one, so a value landing on a wrong field is seen;
    // "-20" shows a negative wall friction is accepted.
    const std::pair<const char*, const char*> typed[] = {{"txt_gm1_2", "-20"}, {"txt_gm1_3", "44"},
                                                         {"txt_gm1_4", "43"},  {"txt_gm1_6", "0.6"},
                                                         {"txt_gm1_7", "0.7"}, {"txt_gm1_0", "5"}};
    OptionsDriver w;
    w.install();
    w.open();
    for (const auto& [object, value] : typed) {
        TypeOver(box_named(w.dialog.get(), QString::fromLatin1(object)),
                 QString::fromLatin1(value));
    }
    w.click("cmd_ogm_0");
    EXPECT_TRUE(w.messages.boxes().empty());
    const auto lines = split_lines(w.text().value());
    int bound = 0;
    for (const auto& [object, value] : typed) {
        SCOPED_TRACE(object);
        const auto* f = field_domains::bound_to(field_domains::custom_file(), object);
        ASSERT_NE(f, nullptr);
        ++bound;
        const auto items = QString::fromStdString(lines.at(f->line - 1)).split(QLatin1Char(','));
        EXPECT_EQ(items.at(f->first), QString::fromLatin1(value)) << "line " << f->line;
        EXPECT_TRUE(box_named(w.dialog.get(), QString::fromLatin1(object))
                        ->fieldName()
                        .endsWith(QString::fromUtf8(f->name)));
    }
    EXPECT_EQ(lines[4], "0") << "the root rule, next to the values";
    // Every field the table binds to a box has one.
    for (const auto& f : field_domains::custom_file().fields) {
        if (f.object) {
            EXPECT_NE(w.dialog->findChild<QWidget*>(f.object), nullptr) << f.object;
        }
    }
    // All six typed boxes found their field, so none was skipped by the lookup.
    EXPECT_EQ(bound, 6);
}

TEST(OptionsDialog, CancelAndHelpRewriteWhatWasRead) {
    // cmd_ogm_1 is Cancel and cmd_ogm_2 is Help; both close the dialog and rewrite the file as
    // read, in shortest form ("30.000" becomes "30"), dropping the typed 99.
    for (const char* button : {"cmd_ogm_1", "cmd_ogm_2"}) {
        OptionsDriver w;
        ASSERT_TRUE(write_file(
            w.file(), "30.000\r\n45,45\r\n0.5\r\n0.5\r\n7\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"));
        w.open();
        for (const char* option : {"Option3", "Option4", "Option2", "Option5"})
            EXPECT_FALSE(w.checked(option)) << option;  // line 5 = 7 selects none
        TypeOver(w.box(2), QStringLiteral("99"));       // dropped
        w.click(button);
        EXPECT_FALSE(w.dialog->isVisible()) << button;
        EXPECT_EQ(w.help_calls, std::string(button) == "cmd_ogm_2" ? 1 : 0);
        EXPECT_EQ(w.text(), "30\r\n45,45\r\n0.5\r\n0.5\r\n7\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
        EXPECT_EQ(w.d->WallFrictionAngle, 30);
    }
    OptionsDriver w;
    ASSERT_TRUE(
        write_file(w.file(), "15\r\n45,45\r\n0.5\r\n0.5\r\n7\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"));
    w.open();
    w.click("cmd_ogm_0");
    EXPECT_EQ(w.d->ClayNegativeRootRule, 7);
    EXPECT_EQ(w.text(), "15\r\n45,45\r\n0.5\r\n0.5\r\n7\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
}

// When the file can't be read, the dialog shows the DesignData's current settings; Cancel, Help
// and Escape leave the file as it was (a missing file stays missing), while OK writes all fields
// from those settings.
TEST(OptionsDialog, AFailedReadKeepsTheSettingsAndWritesOnlyOnOk) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file
        const char* button;
        bool written;
        // The fault text the box shows after the file path and ": ".
        const char* fault;  // after the path on the box's second line
    } cases[] = {
        {"damaged, cancel", "15\r\n45\r\n", "cmd_ogm_1", false, "2 行目: 数値の個数が足りません。"},
        {"missing, cancel", nullptr, "cmd_ogm_1", false, "ファイルがありません"},
        {"damaged, help", "15\r\n45\r\n", "cmd_ogm_2", false, "2 行目: 数値の個数が足りません。"},
        {"missing, escape", nullptr, nullptr, false, "ファイルがありません"},
        {"damaged, OK", "15\r\n45\r\n", "cmd_ogm_0", true, "2 行目: 数値の個数が足りません。"},
    };
    for (const Case& c : cases) {
        OptionsDriver w;
        w.d->WallFrictionAngle = 12;  // the settings before the opening
        w.d->ClayNegativeRootRule = 1;
        if (c.text) {
            ASSERT_TRUE(write_file(w.file(), c.text));
        }
        // Queued before open() because the read-failure box appears while the dialog opens.
        w.messages.expect(MessageAnswer::Ok);
        w.open();
        expect_exclamation_boxes(w.messages,
                                 {kReadFailure + QStringLiteral("\n%1: %2")
                                                     .arg(QString::fromStdString(w.file().string()),
                                                          QString::fromUtf8(c.fault))});
        EXPECT_EQ(w.d->WallFrictionAngle, 12) << c.what;
        EXPECT_EQ(w.box(2)->text(), QStringLiteral("12.000")) << c.what;
        // Option4 is checked because ClayNegativeRootRule was set to 1 before opening.
        EXPECT_TRUE(w.checked("Option4")) << c.what;
        if (c.button) {
            w.click(c.button);
        } else {
            // Escape on a box closes the dialog as Cancel does.
            QTest::keyClick(w.box(2), Qt::Key_Escape);
        }
        EXPECT_FALSE(w.dialog->isVisible()) << c.what;
        if (c.written) {
            EXPECT_EQ(w.text(), "12\r\n0,0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n")
                << c.what;
        } else if (c.text) {
            EXPECT_EQ(w.text(), std::string(c.text)) << c.what;
        } else {
            EXPECT_FALSE(fs::exists(w.file())) << c.what;
        }
    }
}

TEST(OptionsDialog, AFailedWriteKeepsTheOldFile) {
    OptionsDriver w;
    w.install();
    // The temporary file's place is taken by a folder (the tests may run as root).
    fs::path tmp = w.file();
    // The dialog writes through a temporary file named after the target plus ".tmp" and the
    // process id; a folder with a child in it at that path makes the write fail.
    tmp += ".tmp" + std::to_string(::getpid());
    fs::create_directories(tmp / "x");
    w.open();
    TypeOver(w.box(2), QStringLiteral("20"));
    w.messages.expect(MessageAnswer::Ok);
    w.click("cmd_ogm_0");
    expect_exclamation_boxes(
        w.messages, {kWriteFailure + QLatin1Char('\n') + QString::fromStdString(w.file().string()) +
                     QStringLiteral(": フォルダです")});
    // After the failure box the dialog still closes, the old file keeps its bytes, and the typed
    // value is kept in the DesignData.
    EXPECT_FALSE(w.dialog->isVisible());
    EXPECT_EQ(w.text(), read_file(kInstalled));
    EXPECT_EQ(w.d->WallFrictionAngle, 20);  // taken by OK all the same
}

// Every box against the domain of its line of VUZ_DAT.CST (common/field_domains.h): a value just
// outside either end (one step of the box's three decimals), 1e300 and 1e-9 typed, OK refuses
// it with a box and the file keeps its bytes, or writes what the domain holds.
TEST(OptionsDialog, EveryBoxRefusesWhatLiesOutsideItsDomain) {
    // Box index, then its line and item of the file.
    const int boxes[6][3] = {{2, 1, 0}, {3, 2, 0}, {4, 2, 1}, {6, 3, 0}, {7, 4, 0}, {0, 10, 0}};
    const std::string installed = read_file(kInstalled).value();
    int refused = 0, written = 0;
    for (const auto& b : boxes) {
        const auto* f = field_domains::find(field_domains::custom_file(), b[1], b[2]);
        ASSERT_NE(f, nullptr) << b[1];
        const field_domains::Domain& dom = f->domain;
        // An open end is itself outside, so the end is typed; a closed end is passed by one step
        // of the box's 0.001, e.g. a closed low of 0 gives -0.001.
        const double below = dom.low_open ? dom.low : dom.low - 0.001;
        const double above = dom.high_open ? dom.high : dom.high + 0.001;
        for (const std::string& typed : {plain_decimal(below), plain_decimal(above),
                                         std::string("1e300"), std::string("1e-9")}) {
            SCOPED_TRACE(std::string(f->name) + " " + typed);
            OptionsDriver w;
            w.install();
            w.open();
            TypeOver(w.box(b[0]), QString::fromStdString(typed));
            // The box's value, not the typed text, is checked against the domain: a sound value
            // must be written without a box, any other refused.
            const double shown = w.box(b[0])->value();
            if (dom.sound(shown)) {
                w.click("cmd_ogm_0");
                EXPECT_TRUE(w.messages.boxes().empty());
                EXPECT_NE(w.text(), installed);
                ++written;
                continue;
            }
            w.messages.expect(MessageAnswer::Ok);
            w.click("cmd_ogm_0");
            ASSERT_EQ(w.messages.boxes().size(), 1u);
            EXPECT_TRUE(w.dialog->isVisible());
            EXPECT_EQ(w.text(), installed) << "the file as it was";
            ++refused;
        }
    }
    // Each of the six boxes must refuse at least three of its four inputs; written > 0 proves the
    // write path ran at least once.
    EXPECT_GE(refused, 6 * 3);
    EXPECT_GT(written, 0);
    // The refusal names the box and the value.
    OptionsDriver w;
    w.install();
    w.open();
    TypeOver(w.box(7), QStringLiteral("-1"));
    w.messages.expect(MessageAnswer::Ok);
    w.click("cmd_ogm_0");
    ASSERT_EQ(w.messages.boxes().size(), 1u);
    EXPECT_EQ(w.messages.boxes()[0].text,
              QStringLiteral("静止土圧係数 K0 (-1) は 0 以上 3 以下 でなければなりません。"));
    EXPECT_EQ(QApplication::focusWidget(), w.box(7));
    auto box = ui::make_message_box(w.messages.boxes()[0]);
    box->adjustSize();
    ui::testing::SaveScreenshot(box.get(), QStringLiteral("options_value_refused"));
}

}  // namespace
}  // namespace kostra::dialogs
