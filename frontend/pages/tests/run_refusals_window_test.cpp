// 実行 refuses a design holding a value outside the domain of a field a page shows by the name
// the box itself uses in its not-a-number message, with the value as the box shows it. Each
// value is planted into a project file, the project opened and every page, tab, tide and case
// group looked through: the box whose text moved is the field's box.
#include <QFile>
#include <cmath>
#include <map>
#include <set>

#include "common/field_domains.h"
#include "frontend/data/design_files.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "frontend/pages/external_forces_tab.h"
#include "frontend/pages/page_control.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

namespace domains = field_domains;

QByteArray read_bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The file with item `index` of line `line` (1-based) replaced by text.
QByteArray planted(const QByteArray& file, int line, int index, const QByteArray& text) {
    QList<QByteArray> lines = file.split('\n');
    QList<QByteArray> items = lines[line - 1].chopped(1).split(',');
    items[index] = text;
    lines[line - 1] = items.join(',') + '\r';
    return lines.join('\n');
}

// A value outside the domain, on its upper side where the domain has one a box can show.
double outside(const domains::Domain& d) {
    if (d.high_open) return d.high;
    return d.high + (d.high - d.low >= 2 ? 1 : 0.5);
}

// The example whose pages show a field: the wall type's walls and its clayey bearing layer,
// the tangent-circle type's ratio and design strength, the rest in the block type; the bearing
// layer's unit weight in the frames of both kinds.
bool planted_in(int line, const std::string& example) {
    static const std::set<int> wall = {62, 63, 66, 67, 68, 86, 87};
    static const std::set<int> tangent = {9, 25};
    if (line == 79) return example != "tangent_circle";
    if (wall.count(line)) return example == "wall_type";
    if (tangent.count(line)) return example == "tangent_circle";
    return example == "block_type";
}

class RunRefusalsTest : public PagesTest {
  protected:
    using Shown = std::map<const ui::NumberBox*, QString>;  // box -> text

    void collect(QWidget* container, Shown& shown) {
        QApplication::processEvents();
        for (const ui::NumberBox* b : container->findChildren<ui::NumberBox*>()) {
            if (b->isVisible()) shown[b] = b->text();
        }
    }
    // What every box of every page shows, tab by tab, the load table under each tide and group;
    // a box of the load table once per tide and group.
    std::map<QString, QString> look_through() {
        std::map<QString, QString> named;
        for (int p = 0; p < kInputPages; ++p) {
            show_page(p);
            auto* control = qobject_cast<PageControl*>(window->pageContainer(p));
            for (int t = 0; t < control->count(); ++t) {
                choose_tab(*control, t);
                Shown shown;
                collect(control, shown);
                keep_moved(shown, named);
            }
        }
        show_page(kConditionsPage);
        choose_tab(page0(), 2);
        ExternalForcesTab& forces = page0().forcesTab();
        QTabBar* bar = forces.tideTabs();
        for (int group = 0; group < 2; ++group) {
            click(forces.groupOption(group));
            for (int tide = 0; tide < 4; ++tide) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tide).center());
                Shown shown;
                collect(&forces, shown);
                keep_moved(shown, named);
            }
        }
        click(forces.groupOption(0));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        return named;
    }
    // The boxes whose text differs from the sound design's, by name (names are costly).
    void keep_moved(const Shown& shown, std::map<QString, QString>& named) {
        const std::size_t k = states_seen_++;
        if (recording_) {
            sound_.resize(states_seen_);
            sound_[k] = shown;
            return;
        }
        for (const auto& [box, text] : shown) {
            const auto it = sound_[k].find(box);
            if (it == sound_[k].end() || it->second != text) named[box->fieldName()] = text;
        }
    }
    void open(const QString& kqd) {
        // A design the run stored is left without saving.
        messages.clear();
        window->StoreAllPages();
        if (!window->writeCalcPair(QStringLiteral("EDT")) ||
            design::CompareCalcFiles(window->design().WorkDir, "EDT", "ORG") != 0) {
            messages.expect(MessageAnswer::No);
        }
        // A planted width or depth of the wall type puts its Bs or Dl off them: said at 開く.
        auto planted = std::make_unique<design::DesignData>();
        design::ResetDesignData(*planted);
        const QString kvd = kqd.left(kqd.size() - 3) + QStringLiteral("KVD");
        if (design::ReadProjectFiles(*planted, {kqd.toStdString(), kvd.toStdString()}).ok() &&
            !DerivedFigureFaults(*planted).empty()) {
            messages.expect(MessageAnswer::Ok);
        }
        files.expect(kqd);
        window->openProject();
        QApplication::processEvents();
        messages.clear();
    }
    // Looks through the sound design, the states remembered for the planted ones.
    void record_sound() {
        recording_ = true;
        states_seen_ = 0;
        look_through();
        recording_ = false;
    }
    std::map<QString, QString> look_through_planted() {
        states_seen_ = 0;
        return look_through();
    }

  private:
    std::vector<Shown> sound_;
    std::size_t states_seen_ = 0;
    bool recording_ = false;
};

TEST_F(RunRefusalsTest, EachValueIsRefusedByItsBoxsNameAndText) {
    std::set<std::string> checked;
    std::vector<std::string> undeclared;
    start_window();
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        const QString kqd = copy_example(QString::fromLatin1(example));
        const QByteArray sound = read_bytes(kqd);
        open(kqd);
        record_sound();
        for (const domains::Field& f : domains::condition_file().fields) {
            if (!planted_in(f.line, example)) continue;
            // Codes and counts are options and rows, not boxes.
            if (f.domain.integer) continue;
            // A value read and not used: beyond its domain the reader refuses the file.
            if (f.domain.high >= 1.0e9) continue;
            // Every tide level and load case, both sides, both force groups.
            const int step = f.repeats == 16 ? 5 : std::max(1, f.repeats / 2);
            for (int r = 0; r < f.repeats; r += step) {
                for (int k = f.first; k < f.first + std::min(f.values, 2); ++k) {
                    const int line = f.line + r * f.stride;
                    const std::string where =
                        std::string(example) + " " + domains::caption(f, line, k);
                    SCOPED_TRACE(where);
                    char text[64];
                    std::snprintf(text, sizeof text, "%.17g", outside(f.domain));
                    write_bytes(kqd, planted(sound, line, k, text));
                    open(kqd);
                    const std::map<QString, QString> moved = look_through_planted();
                    if (moved.empty()) continue;  // no box of this design shows it
                    if (domains::box_name(f, line, k).empty()) {
                        undeclared.push_back(where);
                        continue;
                    }
                    ASSERT_EQ(moved.size(), 1u) << moved.begin()->first.toStdString();
                    const auto& [name, shown] = *moved.begin();
                    messages.expect(MessageAnswer::Ok);
                    window->action(QStringLiteral("cal"))->trigger();
                    ASSERT_EQ(messages.texts().size(), 1u) << messages.texts().back().toStdString();
                    const QStringList lines = messages.texts().front().split(QLatin1Char('\n'));
                    bool named = false;
                    for (const QString& l : lines) {
                        // The box's name, the value it shows, then the range it must lie in.
                        named =
                            named ||
                            (l.startsWith(name + QLatin1Char(' ') + shown + QStringLiteral(" (")) &&
                             l.endsWith(QLatin1Char(')')));
                    }
                    EXPECT_TRUE(named) << name.toStdString() << " " << shown.toStdString() << " in "
                                       << messages.texts().front().toStdString();
                    checked.insert(domains::caption(f, line, k));
                }
            }
        }
        write_bytes(kqd, sound);
    }
    EXPECT_EQ(undeclared, std::vector<std::string>{}) << "values a box shows without its name";
    EXPECT_GE(checked.size(), 80u);
}

}  // namespace
}  // namespace kostra::pages::testing
