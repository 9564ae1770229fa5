// Damaged projects opened through the open command: each ends in its read-error box naming the
// file, the path and what is wrong, quickly, and leaves the design, the caption, the recent list
// and every file as they were.
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "common/cp932.h"
#include "frontend/data/bearing_factors.h"
#include "qtshell/testing/screenshot.h"
#include "shell_fixture.h"

namespace kostra::shell::testing {
namespace {

namespace fs = std::filesystem;

// The first line of the box when the condition file (.KQD) or the block file (.KVD) fails, as
// Case::first uses them.
const QString kCondRead = QStringLiteral("条件ﾌｧｲﾙ(.KQD)が読み込み出来ません。");
const QString kBlockRead = QStringLiteral("壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)が読み込み出来ません。");

// The sha256 of every plain file under a folder; other kinds (FIFOs, links, folders) by kind.
std::map<std::string, QByteArray> tree_hashes(const QString& root) {
    std::map<std::string, QByteArray> out;
    for (const auto& e : fs::recursive_directory_iterator(root.toStdString())) {
        // symlink_status records a link by its own kind instead of following it, so the link to
        // /dev/zero is never read, since that read would not end.
        const fs::file_status s = e.symlink_status();
        QByteArray h;
        if (fs::is_regular_file(s)) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            // A file the test cannot read still gets an entry: the hash of the marker text.
            hash.addData(QByteArray::fromStdString(read_file(e.path()).value_or("<unreadable>")));
            h = hash.result().toHex();
        } else {
            // Folders, FIFOs and links compare by type and permission bits, so a new folder or a
            // changed mode shows.
            h = QByteArray::number(static_cast<int>(s.type())) + " " +
                QByteArray::number(static_cast<unsigned>(s.permissions()));
        }
        // Keyed by full path, so the before and after maps compare path by path.
        out[e.path().string()] = h;
    }
    return out;
}

// line_no counts from 1; at() throws past the end. Every line, the last included, is written back
// ending in CRLF.
void replace_line(const QString& file, int line_no, const std::string& text) {
    auto lines = *read_lines(file.toStdString());
    lines.at(line_no - 1) = text;
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    write_text(file, out);
}

// dlg1 holds the project file name. recent[0] stays empty, so recent[k] matches recent(k) for k 1
// to 4.
struct State {
    QString caption, dlg1;
    std::array<QString, 5> recent;
    bool operator==(const State&) const = default;
};

class DamagedOpenTest : public ShellTest {
  protected:
    State state() {
        State s{window->windowTitle(), window->projectFileName(), {}};
        for (int k = 1; k <= 4; ++k) s.recent[k] = recent(k);
        return s;
    }
};

TEST_F(DamagedOpenTest, EachFaultEndsInItsBoxAndChangesNothing) {
    const QString good = copy_example(QStringLiteral("wall_type"), QStringLiteral("good"));
    start();
    files.expect(good);
    window->toolbarButton(2)->trigger();
    // front() is read only when the assertion fails, that is, when a box exists.
    ASSERT_TRUE(messages.boxes().empty()) << messages.texts().front().toStdString();
    // The current state (EDT) as every open writes it before it compares.
    ASSERT_TRUE(window->writeCalcPair(QStringLiteral("EDT")));

    // Sixteen zero fields. With the three before them and the one after, a replaced line has 20
    // fields. The expected texts tie field 1 to block 1 and field 3 to block 3.
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    // 3 << 20 = 3,145,728 digits. The box quotes only the first 40, then an ellipsis, and unlike
    // the 50 MB line it is not refused for size.
    const std::string ones(3 << 20, '1');
    struct Case {
        const char* what;
        // Prepares the files in the case's folder; returns the name handed to the dialog.
        std::function<QString(const QString& kqd)> damage;
        QString first;      // the box's first line
        const char* which;  // the file named on the second line: "KQD", "KVD" or a name
        QString fault;      // what follows the path
        // Skipped under root, who reads a file of mode 0.
        bool needs_ordinary_user = false;
    };
    // Swaps the last three characters: "x.KQD" becomes "x.KVD".
    auto kvd_of = [](const QString& kqd) { return kqd.left(kqd.size() - 3) + "KVD"; };
    const Case cases[] = {
        {"empty condition file",
         [](const QString& kqd) {
             write_text(kqd, "");
             return kqd;
         },
         kCondRead, "KQD", QStringLiteral("1 行目: ファイルが途中で終わっています。")},
        {"block file cut after 400 lines",
         [&](const QString& kqd) {
             auto lines = *read_lines(kvd_of(kqd).toStdString());
             std::string out;
             for (int k = 0; k < 400; ++k) out += lines[k] + "\r\n";
             write_text(kvd_of(kqd), out);
             return kqd;
         },
         kBlockRead, "KVD", QStringLiteral("401 行目: ファイルが途中で終わっています。")},
        {"garbage",
         [](const QString& kqd) {
             std::string bytes;
             for (int k = 0; k < 4096; ++k) bytes += static_cast<char>(0xFF - k % 7);
             write_text(kqd, bytes);
             return kqd;
         },
         kCondRead, "KQD",
         QStringLiteral("1 行目: シフトJIS(CP932)として読めない文字があります。")},
        {"condition file in UTF-8",
         [](const QString& kqd) {
             write_text(kqd, cp932_to_utf8(bytes_of(kqd)));
             return kqd;
         },
         kCondRead, "KQD",
         QStringLiteral("2 行目: シフトJIS(CP932)として読めない文字があります。")},
        {"NaN level",
         [](const QString& kqd) {
             replace_line(kqd, 14, "nan,0,2.5,1");
             return kqd;
         },
         kCondRead, "KQD", QStringLiteral("14 行目: 数値として読めない値「nan」があります。")},
        {"level 1e308",
         [](const QString& kqd) {
             replace_line(kqd, 14, "1e308,0,2.5,1");
             return kqd;
         },
         kCondRead, "KQD",
         QStringLiteral("14 行目: 数値「1e308」が大きすぎます（±1000000000 まで）。")},
        {"order -1 of a used block",
         [&](const QString& kqd) {
             // The third field is block 3's order; -1 lies below the range 0 to 19.
             replace_line(kvd_of(kqd), 743, "0,1,-1" + zeros + ",0");
             return kqd;
         },
         kBlockRead, "KVD",
         QStringLiteral("743 行目: ブロック 3 の順番 (-1) が範囲 0～19 を外れています。")},
        {"order 99 of a used block",
         [&](const QString& kqd) {
             // The first field, block 1's order, is 99, above 19.
             replace_line(kvd_of(kqd), 743, "99,1,2" + zeros + ",0");
             return kqd;
         },
         kBlockRead, "KVD",
         QStringLiteral("743 行目: ブロック 1 の順番 (99) が範囲 0～19 を外れています。")},
        // Codes outside their values: the page would keep the previous design's option.
        {"apparent-seismic method 9",
         [](const QString& kqd) {
             replace_line(kqd, 27, "9");
             return kqd;
         },
         kCondRead, "KQD",
         QStringLiteral("27 行目: 見かけの震度の求め方 (9) が範囲 0～3 を外れています。")},
        {"improvement type 7",
         [](const QString& kqd) {
             replace_line(kqd, 8, "7");
             return kqd;
         },
         kCondRead, "KQD", QStringLiteral("8 行目: 改良形式 (7) が範囲 0～2 を外れています。")},
        {"block kind 9 in a used slot",
         [&](const QString& kqd) {
             // Kinds run from -1 to 8, so 9 and -2 both fall outside.
             replace_line(kvd_of(kqd), 3, "9");
             return kqd;
         },
         kBlockRead, "KVD",
         QStringLiteral("3 行目: ブロックの種類 (9) が範囲 -1～8 を外れています。")},
        {"block kind -2",
         [&](const QString& kqd) {
             replace_line(kvd_of(kqd), 3, "-2");
             return kqd;
         },
         kBlockRead, "KVD",
         QStringLiteral("3 行目: ブロックの種類 (-2) が範囲 -1～8 を外れています。")},
        {"title of 5000 bytes",
         [](const QString& kqd) {
             replace_line(kqd, 2, std::string(5000, 't'));
             return kqd;
         },
         kCondRead, "KQD",
         QStringLiteral("2 行目: タイトルの長さ (5000 バイト) が 254 バイトを超えています。")},
        {"project name of 2100 kanji",
         [](const QString& kqd) {
             std::string name;
             // Each kanji is two bytes in CP932: 2100 of them give the 4200 bytes the box names.
             for (int k = 0; k < 2100; ++k) name += to_cp932("港");
             replace_line(kqd, 5, name);
             return kqd;
         },
         kCondRead, "KQD",
         QStringLiteral("5 行目: 業務名称の長さ (4200 バイト) が 254 バイトを超えています。")},
        {"a folder named like the block file",
         [&](const QString& kqd) {
             QFile::remove(kvd_of(kqd));
             // A folder now stands at the block file's path.
             QDir().mkpath(kvd_of(kqd));
             return kqd;
         },
         kBlockRead, "KVD", QStringLiteral("フォルダです")},
        {"a folder chosen as the project",
         [](const QString& kqd) {
             // The dialog gets this folder, not the copied project. Case::which holds its name, so
             // the box must name it.
             const QString folder = QFileInfo(kqd).path() + "/folder.KQD";
             QDir().mkpath(folder);
             return folder;
         },
         kCondRead, "folder.KQD", QStringLiteral("フォルダです")},
        {"a FIFO chosen as the project",
         [](const QString& kqd) {
             const QString fifo = QFileInfo(kqd).path() + "/fifo.KQD";
             // EXPECT rather than ASSERT: a failed mkfifo is reported, and the case still runs.
             // Opening a FIFO for reading waits for a writer, which the 1000 ms limit would catch.
             EXPECT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0644), 0);
             return fifo;
         },
         kCondRead, "fifo.KQD", QStringLiteral("通常のファイルではありません")},
        {"a device chosen as the project",
         [](const QString& kqd) {
             const QString device = QFileInfo(kqd).path() + "/device.KQD";
             // A read through this link would yield zeros without end.
             fs::create_symlink("/dev/zero", device.toStdString());
             return device;
         },
         kCondRead, "device.KQD", QStringLiteral("通常のファイルではありません")},
        {"a line of 50 MB in a number field",
         [](const QString& kqd) {
             // 50 << 20 = 52,428,800 digits: the size check must refuse the file before any number
             // is parsed.
             replace_line(kqd, 15, std::string(50 << 20, '7'));
             return kqd;
         },
         kCondRead, "KQD", QStringLiteral("ファイルが大きすぎます")},
        {"a number of 3 MB",
         [&](const QString& kqd) {
             replace_line(kqd, 15, ones);
             return kqd;
         },
         kCondRead, "KQD",
         QStringLiteral("15 行目: 数値「%1…」が大きすぎます（±1000000000 まで）。")
             .arg(QString(40, QLatin1Char('1')))},
        {"no block file",
         [&](const QString& kqd) {
             QFile::remove(kvd_of(kqd));
             return kqd;
         },
         kBlockRead, "KVD", QStringLiteral("ファイルがありません")},
        {"an unreadable block file",
         [&](const QString& kqd) {
             ::chmod(kvd_of(kqd).toLocal8Bit().constData(), 0);
             return kqd;
         },
         kBlockRead, "KVD", QStringLiteral("アクセスが拒否されました"), true},
    };

    // Only cases that run take a number. Each gets its own copy, case1, case2 and so on, so no
    // damage carries into the next case.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needs_ordinary_user && ::geteuid() == 0) {
            std::printf("Not run as root, who reads any file: %s\n", c.what);
            continue;
        }
        const QString kqd = copy_example(QStringLiteral("block_type"), QString("case%1").arg(++n));
        const QString chosen = c.damage(kqd);
        // The path the box's second line must name: the condition file, the block file, or the
        // named entry beside them.
        const QString named = QString::fromLatin1(c.which) == "KQD" ? kqd
                              : QString::fromLatin1(c.which) == "KVD"
                                  ? kvd_of(kqd)
                                  : QFileInfo(kqd).path() + "/" + QString::fromLatin1(c.which);

        const State before = state();
        const design::DesignData design_before = window->design();
        // Taken per case, so the folders of earlier cases are in both maps.
        const auto files_before = tree_hashes(root.path());
        messages.clear();
        // The one box a damaged open should show is answered OK.
        messages.expect(ui::MessageAnswer::Ok);
        files.expect(chosen);
        QElapsedTimer clock;
        clock.start();
        window->toolbarButton(2)->trigger();
        // The time covers the whole open, the answered box included.
        const qint64 ms = clock.elapsed();

        EXPECT_LT(ms, 1000) << "a damaged file takes " << ms << " ms";
        ASSERT_EQ(messages.boxes().size(), 1u);
        const ui::MessageBox& box = messages.boxes()[0];
        // For the empty file, this is kCondRead, a newline, then the .KQD path, ": " and the
        // line-1 fault.
        EXPECT_EQ(box.text, c.first + "\n" + named + ": " + c.fault);
        EXPECT_EQ(box.icon, ui::MessageIcon::Exclamation);
        EXPECT_TRUE(box.title.isEmpty());
        EXPECT_TRUE(state() == before);
        EXPECT_TRUE(window->design() == design_before);
        const auto files_after = tree_hashes(root.path());
        // Every entry from before must remain with the same hash. The size check below catches new
        // entries.
        for (const auto& [name, hash] : files_before) {
            auto it = files_after.find(name);
            EXPECT_TRUE(it != files_after.end() && it->second == hash) << name << " changed";
        }
        EXPECT_EQ(files_after.size(), files_before.size());
    }
    // The window goes on: the good project opens again.
    messages.clear();
    // Once all cases have run, the same window opens the good project without a box.
    files.expect(good);
    window->toolbarButton(2)->trigger();
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - wall_type"));
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("damaged_open_after"));
}

// Folders in the places of installation files at start-up: the window starts, the version text
// stays empty, and the factor table's message tells what is in its place.
TEST_F(ShellTest, FoldersInThePlacesOfInstallationFilesDoNotStopTheStart) {
    // Folders take the place of three installation files before the start.
    for (const char* name : {"SYSVER.DAT", "sj_keisu", "KS_AB.CSV"})
        QDir().mkpath(work_file(QString::fromLatin1(name)));
    MainWindow& w = start();
    EXPECT_TRUE(w.isVisible());
    // SYSVER.DAT is a folder, so no version is read.
    EXPECT_EQ(w.design().SysVersion, "");
    for (const char* name : {"SYSVER.DAT", "sj_keisu", "KS_AB.CSV"})
        EXPECT_TRUE(QFileInfo(work_file(QString::fromLatin1(name))).isDir()) << name;
    // Installation files whose place is free are still copied.
    EXPECT_TRUE(QFileInfo(work_file("FAI30.CSV")).isFile());  // the others are copied
    // The lookup reads the factors from the sj_keisu path, which holds a folder, so it returns a
    // message.
    double nr = 1, nq = 1;
    const auto message = design::LookupBearingFactors(w.design().WorkDir, 30, nr, nq);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, "支持力係数ﾌｧｲﾙ(sj_keisu)が読み込み出来ません。\n" +
                            work_file("sj_keisu").toStdString() + ": フォルダです");
    // The start shows no box for these folders. The lookup returns its message and does not show
    // it.
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
}  // namespace kostra::shell::testing
