// Numbers typed into the pages as a Japanese engineer types them: full-width digits from the
// input method are the number typed; a decimal comma, letters or two points are refused by the
// box's name, never stored as the digits before them, and every command that stores the pages
// stops on them with the same message.
#include <QLabel>
#include <functional>

#include "frontend/pages/edit/bearing_layer_rules.h"
#include "frontend/pages/edit/conditions_rules.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

struct PageBox {
    const char* name;
    int page;
    std::function<ui::NumberBox*(MainWindow&)> box;
    std::function<double(const design::DesignData&)> stored;
};

const PageBox kBoxes[] = {
    {"任意潮位", kConditionsPage,
     [](MainWindow& w) { return w.conditionsPage().basicBox(TideLevelBox(3)); },
     [](const design::DesignData& d) { return d.TideLevelValue[3]; }},
    {"海底面勾配", kSeabedPage, [](MainWindow& w) { return w.seabedPage().box(0); },
     [](const design::DesignData& d) { return d.SeabedSlope[0]; }},
    {"形状係数", kBearingLayerPage,
     [](MainWindow& w) { return w.bearingLayerPage().bearingBox(kShapeFactorBox); },
     [](const design::DesignData& d) { return d.BearingShapeFactor; }},
};

class TypedNumbersTest : public PagesTest {};

TEST_F(TypedNumbersTest, FullWidthDigitsAreTheNumberTyped) {
    start_window();
    const struct {
        const char* typed;
        const char* shown;
        double stored;
    } values[] = {{"１．５", "1.5", 1.5},       {"－１２", "-12", -12}, {"＋２０", "+20", 20},
                  {"　２．５　", " 2.5 ", 2.5}, {"１ｅ１", "1e1", 10},  {"　", " ", 0}};
    for (const PageBox& b : kBoxes) {
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(b.name) + " " + v.typed);
            show_page(b.page);
            ui::NumberBox* box = b.box(*window);
            type_over(box, QString::fromUtf8(v.typed));
            EXPECT_EQ(box->text(), QString::fromUtf8(v.shown)) << "half-width as typed";
            ui::testing::LeaveWithTab(box);
            EXPECT_FALSE(box->hasFocus());
            EXPECT_EQ(box->text().toDouble(), v.stored);
            window->StoreAllPages();
            EXPECT_EQ(b.stored(window->design()), v.stored);
        }
    }
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(TypedNumbersTest, TextThatIsNoNumberIsRefusedAndEveryStoringCommandStops) {
    start_window();
    for (const PageBox& b : kBoxes) {
        // 1e12 is a double, but beyond what the design files hold (±1000000000).
        for (const char* typed : {"2,5", "1.2.3", "２．５ｍ", "1e400", "1e12"}) {
            SCOPED_TRACE(std::string(b.name) + " " + typed);
            show_page(b.page);
            ui::NumberBox* box = b.box(*window);
            type(box, QStringLiteral("7"));
            window->StoreAllPages();
            const double before = b.stored(window->design());
            messages.clear();

            // Leaving the box: the message names it; the focus and the text stay.
            messages.expect(MessageAnswer::Ok);
            type(box, QString::fromUtf8(typed));
            const QString shown = box->text();
            const QString refusal =
                ui::NotANumberMessage(box->fieldName(), shown, box->rangeWords());
            // A number no double holds is called too large, not unreadable.
            EXPECT_EQ(refusal.contains(QStringLiteral("大きすぎて扱えません（±1000000000 まで）")),
                      std::string(typed) == "1e400" || std::string(typed) == "1e12");
            EXPECT_EQ(messages.texts(), std::vector<QString>{refusal});
            EXPECT_FALSE(box->fieldName().startsWith(QStringLiteral("txt_"))) << "a caption";
            EXPECT_TRUE(box->hasFocus());

            // Save as, a page button, the run, the results (which compare the design with the
            // last run's): each stops with the same message, nothing stored.
            messages.clear();
            for (int k = 0; k < 4; ++k) messages.expect(MessageAnswer::Ok);
            window->action(QStringLiteral("add_save"))->trigger();
            const int other = b.page == kSeabedPage ? kBearingLayerPage : kSeabedPage;
            show_page(other);
            EXPECT_TRUE(window->pageButton(b.page)->isChecked()) << "the page stays";
            window->action(QStringLiteral("cal"))->trigger();
            window->action(QStringLiteral("ans"))->trigger();
            QApplication::processEvents();
            EXPECT_EQ(messages.texts(), std::vector<QString>(4, refusal));
            EXPECT_TRUE(files.requests().empty()) << "no file chosen, none written";
            EXPECT_EQ(b.stored(window->design()), before);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(box->text(), shown);

            // Mended, the box is left and stored as usual.
            messages.clear();
            type(box, QStringLiteral("2.5"));
            window->StoreAllPages();
            EXPECT_EQ(b.stored(window->design()), 2.5);
            EXPECT_TRUE(messages.boxes().empty());
        }
    }
}

// A number longer than its box shows its start when left, and when a page is filled: never its
// last digits alone ("000000.000" for 999999999.5).
TEST_F(TypedNumbersTest, ALongNumberShowsItsStart) {
    start_window();
    for (const PageBox& b : kBoxes) {
        SCOPED_TRACE(b.name);
        show_page(b.page);
        ui::NumberBox* box = b.box(*window);
        type_over(box, QStringLiteral("999999999.5"));
        ui::testing::LeaveWithTab(box);
        EXPECT_EQ(box->cursorPosition(), 0);
        window->StoreAllPages();
        EXPECT_EQ(b.stored(window->design()), 999999999.5);
        window->FillAllPages();
        EXPECT_EQ(box->cursorPosition(), 0);
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("999999999.5")));
        if (b.page == kConditionsPage) {
            ui::testing::SaveScreenshot(box, QStringLiteral("long_number_box"));
        }
    }
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
}  // namespace kostra::pages::testing

namespace kostra::pages::testing {
namespace {

// Po is kept by no file and read by no calculation: its box shows the value held, as every box
// shows its value, takes no typing and says why where the user looks.
TEST_F(TypedNumbersTest, TheOverburdenBoxSaysItIsNeitherSavedNorUsed) {
    start_window();
    window->design().BearingOverburden = 12.3456;  // held while the program runs
    show_page(kBearingLayerPage);
    ui::NumberBox* po = bearing().bearingBox(kOverburdenBox);
    const QString note = QString::fromUtf8(kOverburdenNote);
    EXPECT_TRUE(note.contains(QStringLiteral("保存されず")));
    EXPECT_TRUE(note.contains(QStringLiteral("入力できません")));
    EXPECT_EQ(po->toolTip(), note);
    EXPECT_EQ(po->text(), QStringLiteral("12.346"));
    EXPECT_TRUE(po->isReadOnly());
    EXPECT_NE(po->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << "no Tab stop";
    QTest::mouseClick(po, Qt::LeftButton);
    ui::testing::TypeKeys(po, QStringLiteral("50"));
    EXPECT_EQ(window->statusPanel(1)->text(), note);
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("bearing_layer_page_overburden"));
    ui::testing::LeaveWithTab(po);
    EXPECT_EQ(window->statusPanel(1)->text(), QString());
    EXPECT_EQ(po->text(), QStringLiteral("12.346")) << "nothing typed";
    show_page(kSeabedPage);
    EXPECT_EQ(window->design().BearingOverburden, 12.3456) << "held whole, as shown or not";
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
}  // namespace kostra::pages::testing
