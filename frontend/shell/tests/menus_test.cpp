// The menu tree and toolbar, the page items of データ入力, the view commands, the pan by the
// scroll bars and the cursor coordinates.
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>

#include "frontend/ui/section_view.h"
#include "run_fixture.h"

namespace kostra::shell::testing {
namespace {

QStringList items_of(QMenu* menu) {
    QStringList items;
    for (QAction* a : menu->actions()) {
        if (a->isVisible()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return items;
}

TEST_F(RunTest, MenuTreeAndToolbar) {
    start_connected();
    const std::vector<std::pair<QString, QStringList>> tree = {
        {"ファイル",
         {"新規作成（&N）", "開く（&O）", "-", "上書き保存（&S）", "名前を付けて保存（&A）", "-",
          "帳票印刷（&P）", "-", "システムの終了"}},
        {"オプション", {"カスタマイズ"}},
        {"表示", {"全体", "拡大", "縮小"}},
        {"データ入力",
         {"設計条件", "上部工", "改良体", "海底面", "支持層", "土圧作用点", "寸法線"}},
        {"安定計算", {"実行", "結果表示", "-", "偏心傾斜荷重による検討"}},
        {"ヘルプ", {"KOSTRAのヘルプ", "-", "ﾊﾞｰｼﾞｮﾝ情報(&A)"}},
    };
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(tree.size()));
    for (std::size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(menus[i]->text(), tree[i].first);
        EXPECT_EQ(items_of(menus[i]->menu()), tree[i].second) << tree[i].first.toStdString();
    }
    const QStringList toolbar = {"新規", "開く",   "上書き保存", "-",    "計算", "印刷",
                                 "-",    "全表示", "拡大",       "縮小", "-",    "ヘルプ"};
    for (int i = 1; i <= 12; ++i) {
        QAction* b = window->toolbarButton(i);
        EXPECT_EQ(b->isSeparator() ? QStringLiteral("-") : b->toolTip(), toolbar[i - 1]) << i;
        EXPECT_EQ(b->isCheckable(), i >= 8 && i <= 10) << i;
    }
    // A button is its menu command: one action in both places, its button named as before.
    const std::pair<int, const char*> shared[] = {{1, "new"},   {2, "open"},     {3, "save"},
                                                  {5, "cal"},   {6, "printout"}, {8, "a_dsp"},
                                                  {9, "b_dsp"}, {10, "s_dsp"},   {12, "help"}};
    for (const auto& [button, item] : shared) {
        EXPECT_EQ(window->toolbarButton(button), window->action(QString::fromLatin1(item))) << item;
        EXPECT_EQ(
            window->mainToolBar()->widgetForAction(window->toolbarButton(button))->objectName(),
            QStringLiteral("Toolbar1_%1").arg(button));
    }
}

TEST_F(RunTest, PageItemsOfTheInputMenu) {
    start_connected();
    const std::pair<const char*, int> items[] = {
        {"inp_menu_6", 5}, {"inp_menu_5", 6}, {"inp_menu_2", 2}, {"inp_menu_0", 0}};
    for (const auto& [item, page] : items) {
        trigger(item);
        EXPECT_EQ(window->pageState().tab_no, page) << item;
        EXPECT_TRUE(window->pageContainer(page)->isVisible()) << item;
    }
}

TEST_F(RunTest, ViewCommandsReachTheViewProceduresAndOneButtonAtMostIsPressed) {
    start_connected();
    auto pressed = [&] {
        QString p;
        for (int i : {8, 9, 10}) {
            if (window->toolbarButton(i)->isChecked()) p += QString::number(i);
        }
        return p;
    };
    struct Step {
        std::function<void()> act;
        QString call;
        QString pressed;  // as the procedures leave them, here recorded only
    };
    // The recording procedures change no button: what is pressed shows the commands alone. A
    // menu item and its button are one command, so the item presses the button too.
    const Step steps[] = {
        {[&] { trigger("b_dsp"); }, "BeginZoomIn", "9"},
        {[&] { trigger("s_dsp"); }, "BeginZoomOut", "10"},
        {[&] { trigger("a_dsp"); }, "ShowWholeView after 8", "8"},
        {[&] { click_button(9); }, "BeginZoomIn", "9"},
        {[&] { click_button(10); }, "BeginZoomOut", "10"},
        {[&] { click_button(8); }, "ShowWholeView after 8", "8"},
        {[&] { SetViewButtonPressed(*window, 9, true); }, "", "9"},
        {[&] { SetViewButtonPressed(*window, 9, false); }, "", ""},
    };
    for (const Step& s : steps) {
        view.calls.clear();
        s.act();
        EXPECT_EQ(view.calls, s.call.isEmpty() ? QStringList{} : QStringList{s.call})
            << s.call.toStdString();
        EXPECT_EQ(pressed(), s.pressed) << s.call.toStdString();
    }
}

TEST_F(RunTest, ThePanMovesOneStepPerChangeOnceTheViewIsFitted) {
    start_connected();
    auto& v = window->viewState();
    QScrollBar* h = window->horizontalBar();
    QScrollBar* vert = window->verticalBar();
    // Never fitted: nothing moves, nothing is remembered.
    h->setValue(3);
    EXPECT_EQ(v.ViewLeftX, 0.0);
    EXPECT_EQ(v.LastHScroll, 0);

    // 50 twips per metre: a step of 200 twips is 4 m.
    v.ViewScale = 50.0;
    v.ViewLeftX = 10.0;
    v.ViewTopY = 20.0;
    v.LastHScroll = 3;
    struct Case {
        QScrollBar* bar;
        int value;
        double left, top;
    };
    const Case cases[] = {
        {h, 5, 14.0, 20.0},      // right
        {h, 4, 10.0, 20.0},      // left
        {h, 1000, 14.0, 20.0},   // a large change is one step too
        {vert, 1, 14.0, 16.0},   // down
        {vert, -2, 14.0, 20.0},  // up: both directions from 0
    };
    for (const Case& c : cases) {
        c.bar->setValue(c.value);
        EXPECT_DOUBLE_EQ(v.ViewLeftX, c.left) << c.value;
        EXPECT_DOUBLE_EQ(v.ViewTopY, c.top) << c.value;
    }
    EXPECT_EQ(v.LastHScroll, 1000);
    EXPECT_EQ(v.LastVScroll, -2);

    // A thumb drag reports once, when the thumb is let go.
    h->setSliderDown(true);
    for (int p = 1001; p <= 1100; p += 11) h->setSliderPosition(p);
    h->setSliderDown(false);
    EXPECT_DOUBLE_EQ(v.ViewLeftX, 18.0);
}

TEST_F(RunTest, OpenAfterAPanShowsTheFittedView) {
    start_connected();
    const QString example = copy_example(QStringLiteral("block_type"));
    files.expect(example);
    trigger("open");
    const geometry::SectionViewState fitted = window->viewState();
    ASSERT_GT(fitted.ViewScale, 0.0);
    window->horizontalBar()->setValue(1);
    window->verticalBar()->setValue(1);
    EXPECT_DOUBLE_EQ(window->viewState().ViewLeftX, fitted.ViewLeftX + 200.0 / fitted.ViewScale);
    files.expect(example);
    trigger("open");
    EXPECT_DOUBLE_EQ(window->viewState().ViewLeftX, fitted.ViewLeftX);
    EXPECT_DOUBLE_EQ(window->viewState().ViewTopY, fitted.ViewTopY);
    EXPECT_EQ(window->horizontalBar()->value(), 0);
    EXPECT_EQ(window->verticalBar()->value(), 0);
    EXPECT_EQ(window->viewState().LastHScroll, 0);
}

TEST(CursorText, ClampedTwoDecimalsSevenCharacters) {
    const std::tuple<double, double, const char*> cases[] = {
        {1234.5, -5.0, "X: 999.99 Y:  -5.00"},
        {-1000.0, 0.004, "X:-999.99 Y:   0.00"},
        {12.345, 999.994, "X:  12.35 Y: 999.99"},
        {-0.001, 100.0, "X:   0.00 Y: 100.00"},
    };
    for (const auto& [x, y, text] : cases) EXPECT_EQ(CursorText(x, y), text) << x;
}

TEST_F(RunTest, TheCursorCoordinatesFollowTheMouseOverADesign) {
    start_connected();
    auto* section = qobject_cast<ui::SectionView*>(window->picture().widget());
    ASSERT_NE(section, nullptr);
    QLabel* panel = window->statusPanel(2);
    // No block (the fixture's wall body taken away, taken as saved): the panel stays as it was.
    window->design().Blocks[0].BlockType = -1;
    window->writeCalcPair(QStringLiteral("ORG"));
    window->viewState().ViewScale = 10.0;
    emit section->mouseMoved(Qt::NoButton, 100, 100);
    EXPECT_EQ(panel->text(), "");

    files.expect(copy_example(QStringLiteral("block_type")));
    trigger("open");
    window->pageButton(1)->click();  // a page with the drawing
    // 10 twips per metre from X 1000 and Y 0: (2345, 50) twips is (1234.5, -5) m.
    auto& v = window->viewState();
    v.ViewScale = 10.0;
    v.ViewLeftX = 1000.0;
    v.ViewTopY = 0.0;
    emit section->mouseMoved(Qt::NoButton, 2345, 50);
    EXPECT_EQ(panel->text(), "X: 999.99 Y:  -5.00");
    // A real move without a button reports too.
    v.ViewLeftX = 0.0;
    QTest::mouseMove(section, QPoint(section->width() / 2, section->height() / 2));
    EXPECT_TRUE(panel->text().startsWith("X:")) << panel->text().toStdString();
    EXPECT_NE(panel->text(), "X: 999.99 Y:  -5.00");
}

}  // namespace
}  // namespace kostra::shell::testing
