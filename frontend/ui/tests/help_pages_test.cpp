// The help pages of data/help: every link resolves, every page is reached from 目次, every
// command of the menus and every input page has its topic; the help window shows them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <QTextBrowser>
#include <map>

#include "frontend/ui/help_presenter.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra::ui {
namespace {

const QString kDataDir = QStringLiteral(KOSTRA_SOURCE_DIR "/data");
const QString kHelpDir = kDataDir + QStringLiteral("/help");

struct HelpPage {
    QString title;
    QStringList links;  // href values as written
};

// Every page of the help folder by file name, read as UTF-8 (a bad byte fails the test).
std::map<QString, HelpPage> ReadHelpPages() {
    std::map<QString, HelpPage> pages;
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    for (const QString& name : QDir(kHelpDir).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile f(kHelpDir + '/' + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        EXPECT_FALSE(utf8.hasError()) << name.toStdString() << " is not UTF-8";
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")))
            << name.toStdString();
        HelpPage page;
        page.title = title.match(text).captured(1);
        for (auto m = href.globalMatch(text); m.hasNext();) page.links << m.next().captured(1);
        pages[name] = page;
    }
    return pages;
}

TEST(HelpPages, EveryLinkResolvesAndEveryPageIsReachedFromTheContents) {
    const auto pages = ReadHelpPages();
    ASSERT_TRUE(pages.count(QStringLiteral("index.html")));
    EXPECT_EQ(pages.at(QStringLiteral("index.html")).title, QStringLiteral("目次"));
    for (const auto& [name, page] : pages) {
        EXPECT_FALSE(page.title.isEmpty()) << name.toStdString();
        for (const QString& link : page.links) {
            // Pages of our own, side by side: no outside address, no path out of the folder.
            EXPECT_FALSE(link.contains(':') || link.contains('/') || link.contains('#'))
                << name.toStdString() << " -> " << link.toStdString();
            EXPECT_TRUE(pages.count(link)) << name.toStdString() << " -> " << link.toStdString();
        }
        if (name != QStringLiteral("index.html")) {
            EXPECT_TRUE(page.links.contains(QStringLiteral("index.html")))
                << name.toStdString() << " has no way back to 目次";
        }
    }
    QSet<QString> reached{QStringLiteral("index.html")};
    QStringList queue{QStringLiteral("index.html")};
    while (!queue.isEmpty()) {
        const QString name = queue.takeFirst();
        if (!pages.count(name)) continue;
        for (const QString& link : pages.at(name).links) {
            if (!reached.contains(link)) {
                reached.insert(link);
                queue << link;
            }
        }
    }
    for (const auto& [name, page] : pages) {
        EXPECT_TRUE(reached.contains(name)) << name.toStdString() << " cannot be reached";
    }
}

TEST(HelpPages, EveryCommandAndInputPageHasItsTopicLinkedFromTheContents) {
    // Menu item (as the menu shows it) or window, and the topic that explains it.
    struct Topic {
        const char* item;
        const char* file;
        const char* title;
    };
    const Topic topics[] = {
        {"新規作成（&N）", "file_new.html", "新規作成"},
        {"開く（&O）", "file_open.html", "開く"},
        {"上書き保存（&S）", "file_save.html", "上書き保存"},
        {"名前を付けて保存（&A）", "file_save_as.html", "名前を付けて保存"},
        {"帳票印刷（&P）", "print.html", "帳票印刷"},
        {"recent files", "recent_files.html", "最近使ったファイル"},
        {"システムの終了", "exit.html", "システムの終了"},
        {"カスタマイズ", "customize.html", "カスタマイズ"},
        {"全体", "view_whole.html", "全体"},
        {"拡大", "view_zoom_in.html", "拡大"},
        {"縮小", "view_zoom_out.html", "縮小"},
        {"設計条件", "page_conditions.html", "設計条件"},
        {"上部工", "page_superstructure.html", "上部工"},
        {"改良体", "page_improved_body.html", "改良体"},
        {"海底面", "page_seabed.html", "海底面"},
        {"支持層", "page_bearing_layer.html", "支持層"},
        {"土圧作用点", "page_earth_pressure.html", "土圧作用点"},
        {"寸法線", "page_dimension_lines.html", "寸法線"},
        {"実行", "run.html", "実行"},
        {"結果表示", "results.html", "結果表示"},
        {"偏心傾斜荷重による検討", "eccentric.html", "偏心傾斜荷重による検討"},
        {"KOSTRAのヘルプ", "help.html", "KOSTRAのヘルプ"},
        {"ﾊﾞｰｼﾞｮﾝ情報(&A)", "version.html", "バージョン情報"},
        {"Form4", "dialog_polygon_block.html", "任意形状ブロックの詳細設定"},
        {"Form5", "dialog_rect_block.html", "矩形形状ブロックの詳細設定"},
        {"Form2", "dialog_layer.html", "改良土層"},
        {"Form6", "judgement_summary.html", "安定計算結果"},
        {"Form7", "chart_method.html", "偏心傾斜荷重の検討（図表）"},
        {"Form8", "bearing_factor.html", "偏心傾斜荷重の検討（支持力係数）"},
        {"rizirod2", "viewer.html", "帳票ビューア"},
    };
    const auto pages = ReadHelpPages();
    const QStringList contents = pages.at(QStringLiteral("index.html")).links;
    for (const Topic& t : topics) {
        const QString file = QString::fromUtf8(t.file);
        ASSERT_TRUE(pages.count(file)) << t.item;
        EXPECT_EQ(pages.at(file).title, QString::fromUtf8(t.title)) << t.item;
        EXPECT_TRUE(contents.contains(file)) << t.item << " not in 目次";
    }
    // Every page is a topic of the table or the contents itself: none is left unexplained.
    EXPECT_EQ(pages.size(), std::size(topics) + 1);
}

// The help window of the menu command, on the help folder of the source tree; a user moves to
// the first link of 目次 with the tab key and follows it with Enter.
TEST(HelpPages, TheHelpWindowShowsTheContentsAndFollowsALink) {
    ScriptedMessagePresenter boxes;
    HelpWindowPresenter help(kDataDir, boxes);
    QWidget owner;
    help.showHelpTopics(&owner);
    QTextBrowser* browser = help.window();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("目次"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("偏心傾斜荷重による検討")));
    testing::SaveScreenshot(browser, QStringLiteral("help_contents"));

    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("file_new.html"));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("新規作成"));

    browser->setSource(QUrl::fromLocalFile(kHelpDir + QStringLiteral("/run.html")));
    EXPECT_EQ(browser->documentTitle(), QStringLiteral("実行"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("CONDSHT")));
    testing::SaveScreenshot(browser, QStringLiteral("help_topic_run"));

    // Escape closes the window, also with a link chosen; the next call opens a new one.
    QTest::keyClick(browser, Qt::Key_Tab);
    ASSERT_TRUE(browser->textCursor().hasSelection()) << "a link is chosen";
    QTest::keyClick(browser, Qt::Key_Escape);
    EXPECT_FALSE(browser->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(help.window(), nullptr) << "closed, not hidden";
    help.showHelpTopics(&owner);
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->isVisible());
    // Other keys still page and move as before: Escape alone closes.
    QTest::keyClick(help.window(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(help.window()->isVisible());
}

}  // namespace
}  // namespace kostra::ui
