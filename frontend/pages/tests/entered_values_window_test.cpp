// A value is held as it was entered, whatever its box shows: a project whose values hold more
// digits than their boxes show opens, saves and runs with every digit, and a typed value is held
// as typed, refused as typed where it lies outside what the run takes.
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <set>

#include "common/text_file.h"
#include "frontend/data/design_files.h"
#include "frontend/data/file_items.h"
#include "frontend/geometry/improved_layers.h"
#include "frontend/pages/edit/block_overlaps.h"
#include "frontend/pages/edit/conditions_rules.h"
#include "frontend/pages/external_forces_tab.h"
#include "frontend/pages/improved_body_page.h"
#include "frontend/pages/superstructure_page.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

QByteArray read_bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The file with line `line` (1-based) replaced by text.
void plant(const QString& path, const std::map<int, QByteArray>& lines_to_plant) {
    QList<QByteArray> lines = read_bytes(path).split('\n');
    for (const auto& [line, text] : lines_to_plant) lines[line - 1] = text + '\r';
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join('\n'));
}

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every figure of a project pair carried `offset` more, as a designer's figures finer than the
// boxes show: every item of the lines the project reader takes as numbers, but 0 and the 9999
// that ends a list. A line of counts or codes, which the reader refuses holding a fraction, is
// found by reading the pair and left as it was; so are the condition file's lines `kept` (a
// figure at the edge of what a run takes, the improvement ratio's 100 %).
void carry_every_figure(const QString& kqd, const QString& kvd, double offset,
                        const std::set<int>& kept = {9}) {
    static const QRegularExpression figures(
        QStringLiteral("^-?[0-9]+(\\.[0-9]+)?(,-?[0-9]+(\\.[0-9]+)?)*$"));
    struct File {
        QString path;
        QList<QByteArray> lines;
        std::vector<bool> carried;
    } files[2] = {{kqd, read_bytes(kqd).split('\n'), {}}, {kvd, read_bytes(kvd).split('\n'), {}}};
    auto carried_line = [offset](const QByteArray& line) {
        QList<QByteArray> items = line.split(',');
        for (QByteArray& item : items) {
            const double v = item.toDouble();
            if (v == 0 || v == 9999 || v == -9999) continue;
            item = QByteArray::fromStdString(design::design_number(v + offset));
        }
        return items.join(',');
    };
    for (File& f : files) {
        for (const QByteArray& l : f.lines) {
            const bool kept_line =
                &f == &files[0] && kept.count(static_cast<int>(f.carried.size()) + 1);
            f.carried.push_back(!kept_line &&
                                figures.match(QString::fromLatin1(l.trimmed())).hasMatch());
        }
    }
    for (int round = 0; round < 1000; ++round) {
        for (const File& f : files) {
            QList<QByteArray> out;
            for (int i = 0; i < f.lines.size(); ++i) {
                const QByteArray l = f.lines[i].endsWith('\r') ? f.lines[i].chopped(1) : f.lines[i];
                const bool cr = f.lines[i].endsWith('\r');
                out << (f.carried[i] ? carried_line(l) : l) + (cr ? "\r" : "");
            }
            write_bytes(f.path, out.join('\n'));
        }
        auto d = std::make_unique<design::DesignData>();
        design::ResetDesignData(*d);
        const design::FileStatus status =
            design::ReadProjectFiles(*d, {kqd.toStdString(), kvd.toStdString()});
        if (status.ok()) return;
        // "...\n<path>: <line> 行目: ..."
        const QString message = QString::fromStdString(status.message);
        bool found = false;
        for (File& f : files) {
            const qsizetype at = message.indexOf(f.path + QStringLiteral(": "));
            if (at < 0) continue;
            const int line =
                message.mid(at + f.path.size() + 2).section(QLatin1Char(' '), 0, 0).toInt();
            ASSERT_TRUE(line >= 1 && f.carried[line - 1]) << message.toStdString();
            f.carried[line - 1] = false;
            found = true;
        }
        ASSERT_TRUE(found) << message.toStdString();
    }
    FAIL() << "the pair does not read";
}

class EnteredValuesTest : public PagesTest {
  protected:
    // The block example with a fourth decimal in a tide level, the water's unit weight, the
    // sliding safety factor, both design seismic coefficients and the first block's weights.
    void open_planted() {
        kqd = copy_example(QStringLiteral("block_type"));
        kvd = kqd.left(kqd.size() - 3) + QStringLiteral("KVD");
        plant(kqd, {{14, "1.5125,0,2.5,1"},
                    {15, "10.1234"},
                    {19, "1.2125,1"},
                    {33, "0.1425"},
                    {35, "0.1425"}});
        plant(kvd, {{10, "18.0625,10,20.4567,0,0,0"}});
        kqd_bytes = read_bytes(kqd);
        kvd_bytes = read_bytes(kvd);
        start_window();
        files.expect(kqd);
        window->action(QStringLiteral("open"))->trigger();
        EXPECT_TRUE(messages.boxes().empty());
    }
    void save_unchanged(const char* after) {
        window->action(QStringLiteral("save"))->trigger();
        EXPECT_TRUE(messages.boxes().empty()) << after;
        EXPECT_EQ(read_bytes(kqd), kqd_bytes) << after;
        EXPECT_EQ(read_bytes(kvd), kvd_bytes) << after;
    }
    int block_slot() const {
        const auto& blocks = window->design().Blocks;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].Outline.WetUnitWeight == 18.0625) return static_cast<int>(i);
        }
        return -1;
    }

    QString kqd, kvd;
    QByteArray kqd_bytes, kvd_bytes;
};

TEST_F(EnteredValuesTest, AProjectOfMoreDigitsThanItsBoxesShowIsSavedAndRunAsItsFiles) {
    open_planted();
    ConditionsPage& p = page0();
    // Shown as the boxes round them, held whole.
    EXPECT_EQ(p.basicBox(SafetyFactorBox(0, 0))->text(), QStringLiteral("1.2"));
    EXPECT_EQ(p.basicBox(TideLevelBox(0))->text(), QStringLiteral("1.513"));
    EXPECT_EQ(p.basicBox(kWaterUnitWeight)->text(), QStringLiteral("10.123"));
    EXPECT_EQ(p.seismicBox(kDesignSeismicEarth)->text(), QStringLiteral("0.14"));
    save_unchanged("open");

    // Every page and tab looked through, and the boxes of the first tab visited without typing.
    for (int page = kInputPages - 1; page >= 0; --page) show_page(page);
    for (int tab = 2; tab >= 0; --tab) choose_tab(p, tab);
    for (int i : {SafetyFactorBox(0, 0), TideLevelBox(0), kWaterUnitWeight}) {
        p.basicBox(i)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.basicBox(i), Qt::Key_Tab);
    }
    save_unchanged("pages looked through");
    const design::DesignData& d = window->design();
    EXPECT_EQ(d.SafetyFactor[0][0], 1.2125);
    EXPECT_EQ(d.TideLevelValue[0], 1.5125);
    EXPECT_EQ(d.WaterUnitWeight, 10.1234);
    EXPECT_EQ(d.DesignSeismicEarth, 0.1425);
    EXPECT_EQ(d.DesignSeismicInertia, 0.1425);

    // The block's dialog shows its weights rounded and, closed by 終了 with nothing typed,
    // keeps them.
    const int slot = block_slot();
    ASSERT_GE(slot, 0);
    ASSERT_EQ(d.Blocks[slot].BlockType, kBlockRectangle);
    {
        dialogs::RectangleDialog dialog(window->design(), {true, slot}, messages, window.get());
        dialog.show();
        EXPECT_EQ(dialog.findChild<ui::NumberBox*>(QStringLiteral("txt_RA_1"))->text(),
                  QStringLiteral("20.457"));
        EXPECT_EQ(dialog.findChild<ui::NumberBox*>(QStringLiteral("txt_RA_2"))->text(),
                  QStringLiteral("18.063"));
        kostra::ui::testing::SaveScreenshot(&dialog, QStringLiteral("rectangle_dialog_entered"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmd_gm_0")),
                          Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(d.Blocks[slot].Outline.WetUnitWeight, 18.0625);
    EXPECT_EQ(d.Blocks[slot].Outline.SaturatedUnitWeight, 20.4567);
    save_unchanged("the block dialog");

    // 実行 hands the run the files' figures: the calculation pair it writes is the project's
    // pair byte for byte, as the console programs read it (no program is installed here: the
    // start fails after the pair is written).
    messages.expect(MessageAnswer::Ok);
    window->action(QStringLiteral("cal"))->trigger();
    EXPECT_EQ(read_bytes(work_file(QStringLiteral("VELQJKN.CAL"))), kqd_bytes);
    EXPECT_EQ(read_bytes(work_file(QStringLiteral("VELQBLK.CAL"))), kvd_bytes);
}

// Typed, a value is held as typed: 1.25 is not the 1.3 its box shows, and 0.05, below the
// least safety factor a run takes, is refused by 実行 as 0.05, not as the 0.1 shown.
TEST_F(EnteredValuesTest, ATypedValueIsHeldAndRefusedAsTyped) {
    open_planted();
    ConditionsPage& p = page0();
    ui::NumberBox* box = p.basicBox(SafetyFactorBox(0, 0));
    const struct {
        const char* typed;
        const char* shown;
        double held;
    } cases[] = {{"1.25", "1.3", 1.25}, {"1.2125", "1.2", 1.2125}, {"0.05", "0.1", 0.05}};
    for (const auto& c : cases) {
        type(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
        show_page(kSeabedPage);  // the page stored
        EXPECT_EQ(window->design().SafetyFactor[0][0], c.held) << c.typed;
        show_page(kConditionsPage);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    messages.expect(MessageAnswer::No);  // the design changed: not saved
    messages.expect(MessageAnswer::Ok);
    window->action(QStringLiteral("cal"))->trigger();
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_TRUE(messages.texts()[1].contains(
        QStringLiteral("設計条件 基本条件: 安全率 滑り出し 常時 0.05 (0.1 以上 100 以下)")))
        << messages.texts()[1].toStdString();

    // Text that is no number is refused with what the box takes.
    messages.clear();
    messages.expect(MessageAnswer::Ok);
    type(box, QStringLiteral("abc"));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("「設計条件 基本条件: 安全率 滑り出し 常時」の「abc」は数値として"
                             "読めません。数値を入力してください（0.1 以上 100 以下）。"));
    type(box, QStringLiteral("1.2"));
}

// A derived figure of the file that disagrees with its sources by more than the console
// accepts is said at 開く as the console says it (Bs 15 against 20 - (3 + 3), Dl off the layers'
// height less Ds by 0.002), and worked out afresh: the save writes 14 and the layers' Dl.
TEST_F(EnteredValuesTest, ADerivedFigureOffItsSourcesIsSaidAtOpenAndWorkedOutAfresh) {
    kqd = copy_example(QStringLiteral("wall_type"));
    kvd = kqd.left(kqd.size() - 3) + QStringLiteral("KVD");
    const QList<QByteArray> lines = read_bytes(kqd).split('\n');
    ASSERT_EQ(lines[63], QByteArray("14\r"));  // Bs = 20 - (3 + 3)
    ASSERT_EQ(lines[64], QByteArray("9\r"));   // Dl
    plant(kqd, {{64, "15"}, {65, "9.002"}});
    start_window();
    files.expect(kqd);
    messages.expect(MessageAnswer::Ok);
    window->action(QStringLiteral("open"))->trigger();
    ASSERT_EQ(messages.texts().size(), 1u);
    const QString said = messages.texts()[0];
    EXPECT_TRUE(said.startsWith(
        QStringLiteral("wall_type.KQD の 64 行目が正しくありません。\n改良体: 壁式の諸元 Ｂｓ (15) "
                       "が 改良幅 Ｂ － (Ｂｌ１ ＋ Ｂｌ２) = 14 と一致しません。\n"
                       "wall_type.KQD の 65 行目が正しくありません。\n改良体: 壁式の諸元 Ｄｌ "
                       "(9.002) が 改良土ブロックの高さ － Ｄｓ = ")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral(" = 9 と一致しません。"))) << said.toStdString();
    window->action(QStringLiteral("save"))->trigger();
    const QList<QByteArray> saved = read_bytes(kqd).split('\n');
    EXPECT_EQ(saved[63], QByteArray("14\r"));
    EXPECT_EQ(saved[64], QByteArray("9\r"));
}

// 実行 names a value as it was entered and a box left empty as empty: X typed 4.99999 beside a
// caisson spanning x 5 to 17 is not "5.000", which would lie on it; the force goes by the name
// the designer gave it; the emptied sliding factor is no "0.0" that no one typed.
TEST_F(EnteredValuesTest, RefusalsNameTheValueAsEnteredTheEmptyBoxAndTheForceByItsName) {
    kqd = copy_example(QStringLiteral("block_type"));
    start_window();
    files.expect(kqd);
    window->action(QStringLiteral("open"))->trigger();
    ConditionsPage& p = page0();
    choose_tab(p, 2);
    ExternalForcesTab& f = p.forcesTab();
    commit(f.forceBox(0), QStringLiteral("係留力"));
    type(f.forceBox(1), QStringLiteral("100"));
    type(f.forceBox(3), QStringLiteral("4.99999"));
    type(f.forceBox(4), QStringLiteral("50"));
    EXPECT_EQ(f.forceBox(3)->text(), QStringLiteral("5.000"));
    choose_tab(p, 0);
    type(p.basicBox(SafetyFactorBox(0, 0)), QString());
    EXPECT_EQ(p.basicBox(SafetyFactorBox(0, 0))->text(), QString());
    messages.expect(MessageAnswer::No);  // the design changed: not saved
    messages.expect(MessageAnswer::Ok);
    window->action(QStringLiteral("cal"))->trigger();
    ASSERT_EQ(messages.texts().size(), 2u);
    const QString said = messages.texts()[1];
    EXPECT_TRUE(said.contains(
        QStringLiteral("\n設計条件 外力: 波圧時 係留力 X座標 (m) 4.99999、Y座標 (m) 50.000 "
                       "(壁体と改良体のどのブロックの内側にも外形線上にもない)")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("\n設計条件 基本条件: 安全率 滑り出し 常時 空欄 (")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("波圧時 1"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("常時 0.0"))) << said.toStdString();
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("refusal_named_force"));
}

// 分散角 30.12345 typed is held as 0.12345 (the angle less 30) and saved as entered, not as the
// 0.123449999999998 of binary arithmetic; opened again it shows 30.123 and saves unchanged.
TEST_F(EnteredValuesTest, TheDispersionAngleIsSavedAsEntered) {
    kqd = copy_example(QStringLiteral("block_type"));
    kvd = kqd.left(kqd.size() - 3) + QStringLiteral("KVD");
    start_window();
    files.expect(kqd);
    window->action(QStringLiteral("open"))->trigger();
    ConditionsPage& p = page0();
    choose_tab(p, 2);
    ExternalForcesTab& f = p.forcesTab();
    type(f.loadBox(2), QStringLiteral("30.12345"));
    EXPECT_EQ(f.loadBox(2)->text(), QStringLiteral("30.123"));
    window->action(QStringLiteral("save"))->trigger();
    EXPECT_TRUE(messages.boxes().empty());
    const QList<QByteArray> lines = read_bytes(kqd).split('\n');
    EXPECT_EQ(lines[386], QByteArray("0.12345\r"));  // line 387: H.W.L. 波の山
    EXPECT_EQ(window->design().BodyReactions[0][0][design::BodyReactionSlot::DispersionAngle],
              0.12345);

    kqd_bytes = read_bytes(kqd);
    kvd_bytes = read_bytes(kvd);
    files.expect(kqd);
    window->action(QStringLiteral("open"))->trigger();
    choose_tab(p, 2);
    EXPECT_EQ(f.loadBox(2)->text(), QStringLiteral("30.123"));
    show_page(kSeabedPage);
    save_unchanged("opened again");
}

// 係数より計算: the design seismic coefficient is the product of the factors as the page shows
// them. 1.25 typed into 地盤種別係数 shows 1.3: 0.15 × 1.3 × 1.0 = 0.195, shown and saved 0.20,
// never the 0.19 of the typed 0.1875; the factor is saved as typed.
TEST_F(EnteredValuesTest, TheSeismicCoefficientIsTheProductOfTheFactorsShown) {
    kqd = copy_example(QStringLiteral("block_type"));
    start_window();
    files.expect(kqd);
    window->action(QStringLiteral("open"))->trigger();
    ConditionsPage& p = page0();
    choose_tab(p, 1);
    click(p.seismicOption(kSeismicFactorsOption));
    type(p.seismicBox(kEarthGroundClassCoef), QStringLiteral("1.25"));
    const QString shown[3] = {p.seismicBox(kEarthRegionalCoef)->text(),
                              p.seismicBox(kEarthGroundClassCoef)->text(),
                              p.seismicBox(kEarthImportanceCoef)->text()};
    EXPECT_EQ(shown[0], QStringLiteral("0.15"));
    EXPECT_EQ(shown[1], QStringLiteral("1.3"));
    EXPECT_EQ(shown[2], QStringLiteral("1.0"));
    EXPECT_EQ(p.seismicBox(kDesignSeismicEarth)->text(), QStringLiteral("0.20"));
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("seismic_product_shown"));
    window->action(QStringLiteral("save"))->trigger();
    EXPECT_TRUE(messages.boxes().empty());
    const QList<QByteArray> lines = read_bytes(kqd).split('\n');
    EXPECT_EQ(lines[32], QByteArray("0.2\r"));     // C33 kh
    EXPECT_EQ(lines[36], QByteArray("1.25,1\r"));  // C37 the factor as typed
    EXPECT_EQ(window->design().DesignSeismicEarth, 0.2);
}

// The wall example with 0.00004 and with 0.000004 more in every figure, and the tangent-circle
// example with 0.000004: the console takes each as it stands (Bs within half a millimetre of
// B - (Bl1 + Bl2), Dl of the layers' height less Ds), and so does the front end: opened and
// saved, every page looked through, every block and layer dialog opened from its page and closed
// with 終了, nothing typed, the pair stays byte for byte; 実行 hands the run the project's pair.
struct Carried {
    const char* example;
    double offset;
    int derived_line;     // a derived figure the offset moves off its sources
    const char* carried;  // as the file holds it
};

void PrintTo(const Carried& c, std::ostream* os) {
    *os << c.example << " +" << c.offset;
}

class CarriedFiguresTest : public EnteredValuesTest, public ::testing::WithParamInterface<Carried> {
  protected:
    void open_carried() {
        const Carried& c = GetParam();
        kqd = copy_example(QString::fromLatin1(c.example));
        kvd = kqd.left(kqd.size() - 3) + QStringLiteral("KVD");
        carry_every_figure(kqd, kvd, c.offset);
        kqd_bytes = read_bytes(kqd);
        kvd_bytes = read_bytes(kvd);
        ASSERT_EQ(kqd_bytes.split('\n')[c.derived_line - 1], QByteArray(c.carried) + '\r');
        start_window();
        files.expect(kqd);
        window->action(QStringLiteral("open"))->trigger();
        EXPECT_TRUE(messages.boxes().empty());
    }
    // The page's 編集 mode and two clicks on the label of the block in `slot`: the first chooses
    // it, the second opens its dialog, which is closed at once with 終了.
    void finish_dialog_of(QAbstractButton* edit_mode, int slot) {
        QTest::mouseClick(edit_mode, Qt::LeftButton);
        const auto& o = window->design().Blocks[slot].Outline;
        const double x = o.LabelX, y = o.LabelY;
        click(x, y);
        closed_ = QString();
        QTimer::singleShot(0, window.get(), [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            for (auto* b : dialog->findChildren<QPushButton*>()) {
                if (b->text() != QStringLiteral("終了")) continue;
                closed_ = dialog->windowTitle();
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        });
        click(x, y);
        QApplication::processEvents();
        EXPECT_FALSE(closed_.isEmpty()) << "no dialog for slot " << slot;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    QString closed_;
};

TEST_P(CarriedFiguresTest, OpenedSavedAndRunAsTheirFiles) {
    open_carried();
    save_unchanged("open");
    for (int page = kInputPages - 1; page >= 0; --page) show_page(page);
    save_unchanged("pages looked through");

    show_page(kSuperstructurePage);
    auto& wall = dynamic_cast<SuperstructurePage&>(window->page(kSuperstructurePage));
    std::set<QString> titles;
    for (int slot = 0; slot < design::kDesignBlockSlots; ++slot) {
        const int type = window->design().Blocks[slot].BlockType;
        if (type != kBlockRectangle && type != kBlockPolygon) continue;
        finish_dialog_of(wall.modes()->button(1), slot);
        titles.insert(closed_);
    }
    show_page(kImprovedBodyPage);
    auto& body = dynamic_cast<ImprovedBodyPage&>(window->page(kImprovedBodyPage));
    int layers = 0;
    for (int slot = 0; slot < design::kDesignBlockSlots; ++slot) {
        if (!geometry::IsImprovedLayer(window->design().Blocks[slot])) continue;
        finish_dialog_of(body.modes()->button(1), slot);
        titles.insert(closed_);
        ++layers;
    }
    EXPECT_GT(layers, 0);
    EXPECT_TRUE(titles.count(QStringLiteral("改良土層"))) << "a layer dialog";
    EXPECT_GE(titles.size(), 2u) << "a block dialog";
    show_page(kConditionsPage);
    save_unchanged("the block and layer dialogs closed with 終了");

    // No program is installed here: the start fails after the pair is written, and nothing is
    // refused before it. Blocks whose figures moved apart by the offset (an origin and its
    // relative points carried, a level layer's absolute levels carried once) may overlap by a
    // sliver: the designer is asked and runs on.
    const bool asked = !FindBlockOverlaps(window->design()).empty();
    if (asked) messages.expect(MessageAnswer::Yes);
    messages.expect(MessageAnswer::Ok);
    window->action(QStringLiteral("cal"))->trigger();
    ASSERT_EQ(messages.texts().size(), asked ? 2u : 1u);
    EXPECT_TRUE(messages.texts().back().contains(QStringLiteral("を起動できません")))
        << messages.texts().back().toStdString();
    EXPECT_EQ(read_bytes(work_file(QStringLiteral("VELQJKN.CAL"))), kqd_bytes);
    EXPECT_EQ(read_bytes(work_file(QStringLiteral("VELQBLK.CAL"))), kvd_bytes);
}

INSTANTIATE_TEST_SUITE_P(Examples, CarriedFiguresTest,
                         ::testing::Values(Carried{"wall_type", 0.00004, 64, "14.00004"},
                                           Carried{"wall_type", 0.000004, 64, "14.000004"},
                                           Carried{"tangent_circle", 0.000004, 65, "14.000004"}));

}  // namespace
}  // namespace kostra::pages::testing
