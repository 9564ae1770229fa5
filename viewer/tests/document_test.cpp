// The reports as one document: the reading order of the print data, and the PDF written whole
// or not at all (a FIFO, a folder, a full disk, a file size limit).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

#include "common/file_problem.h"
#include "examples/tests/chain_support.h"
#include "viewer/page_render.h"
#include "viewer/report_document.h"
#include "viewer/tests/pdf_mode.h"
#include "viewer/tests/viewer_fixture.h"

namespace kostra::viewer {
namespace {

using Names = std::vector<std::string>;

TEST(ReadingOrder, OpeningCasesInTheChainsOrderClosingThenTheRest) {
    // Given shuffled; expected as a design report is read.
    const Names expected = {
        "DB0000CK.PDT", "DB0000JZ.PDT", "DBBLOCKZ.PDT",
        // tide level 0, load case 0: every page of the chain, the eccentric study after bearing
        "DB000BLK.PDT", "DB001DAT.PDT", "DB002KAT.PDT", "DB003KAT.PDT", "DB003TEN.PDT",
        "DB004HAN.PDT", "DB005SIJ.PDT", "DB005SHK.PDT", "DB006TAN.PDT", "DB007SEN.PDT",
        "DB008NUK.PDT", "DB006ORK.PDT",
        // load case 2 of tide level 0 before tide level 1
        "DB020BLK.PDT", "DB022KAT.PDT", "DB025SIJ.PDT", "DB025SHK.PDT", "db026tan.pdt",
        "DB100BLK.PDT", "DB102KAT.PDT", "DB312KAT.PDT",
        // the summaries
        "DBMATOME.PDT", "DBMCALAS.PDT",
        // unknown: by name
        "A.PDT", "DB0010BLK.PDT", "DB009ZZZ.PDT", "DB00XBLK.PDT", "ZZ.PDT"};
    Names shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    std::swap(shuffled[3], shuffled[17]);
    std::swap(shuffled[0], shuffled[11]);
    EXPECT_EQ(reading_order(shuffled), expected);
    EXPECT_EQ(reading_order(expected), expected);
    EXPECT_TRUE(reading_order({}).empty());
}

// The print data of each example, written by the chain, in reading order: the opening reports,
// then per studied case (tide level outer) the chain's pages, then the two summaries.
TEST(ReadingOrder, TheExamplesPrintData) {
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        SCOPED_TRACE(example);
        kostra::testing::TempFolder work;
        example_chain::prepare_work_folder(work.path(), example);
        example_chain::run_chain(work.path());
        // An eccentric study as the front end writes it, beside the first bearing page.
        auto names = *list_print_data(work.path());
        const auto bearing = std::find_if(names.begin(), names.end(), [](const std::string& n) {
            return n.size() == 12 && n.substr(4) == "5SIJ.PDT";
        });
        ASSERT_NE(bearing, names.end());
        const std::string study = bearing->substr(0, 4) + "5SHK.PDT";
        std::filesystem::copy_file(work / *bearing, work / study);
        names.push_back(study);

        const Names order = reading_order(names);
        ASSERT_EQ(order.size(), names.size());
        ASSERT_GE(order.size(), 8u);
        EXPECT_EQ(Names(order.begin(), order.begin() + 3),
                  (Names{"DB0000CK.PDT", "DB0000JZ.PDT", "DBBLOCKZ.PDT"}));
        EXPECT_EQ(Names(order.end() - 2, order.end()), (Names{"DBMATOME.PDT", "DBMCALAS.PDT"}));
        // The cases: each one's pages together, in the chain's order, the cases ascending.
        const std::string chain = "0BLK1DAT2KAT3KAT3TEN4HAN5SIJ5SHK6TAN7SEN8NUK6ORK";
        std::string last_case;
        std::size_t last_rank = 0;
        for (std::size_t i = 3; i + 2 < order.size(); ++i) {
            const std::string& n = order[i];
            ASSERT_EQ(n.size(), 12u) << n;
            const std::string pair = n.substr(2, 2);
            const std::size_t rank = chain.find(n.substr(4, 4));
            ASSERT_NE(rank, std::string::npos) << n;
            if (pair == last_case) {
                EXPECT_GT(rank, last_rank) << n;
            } else {
                EXPECT_GT(pair, last_case) << n;
                EXPECT_EQ(n.substr(4), "0BLK.PDT") << "a case opens with its wall weight";
            }
            last_case = pair;
            last_rank = rank;
        }
        const auto at = [&](const std::string& n) {
            return std::find(order.begin(), order.end(), n) - order.begin();
        };
        EXPECT_EQ(at(study), at(*bearing) + 1) << "the eccentric study after its bearing page";
    }
}

// The viewer program writing the PDF of a folder, under a file size limit (in blocks of 512
// bytes) when given; its exit code and stderr.
struct ViewerRun {
    int code = -1;
    QString err;
};
ViewerRun run_viewer_pdf(const std::filesystem::path& folder, const std::filesystem::path& pdf,
                         const QString& limit = {}) {
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(folder.string()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), QString::fromStdString(pdf.string()));
    p.setProcessEnvironment(env);
    // A file size limit makes every write beyond it fail (EFBIG), as a full disk does.
    const QString start =
        limit.isEmpty() ? QString() : QStringLiteral("trap '' XFSZ; ulimit -f %1; ").arg(limit);
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             start + QStringLiteral("exec '" KOSTRA_BIN_DIR "/rizirod2' /PDTOPEN")});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            QString::fromUtf8(p.readAllStandardError())};
}

bool is_whole_pdf(const std::filesystem::path& p) {
    const std::string bytes = read_file(p).value_or("");
    return bytes.rfind("%PDF-", 0) == 0 &&
           bytes.find("%%EOF", bytes.size() - 16) != std::string::npos;
}

// A tmpfs of a few blocks, unmounted at the end; empty when it cannot be mounted.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(const std::filesystem::path& dir) : dir_(dir) {
        std::filesystem::create_directories(dir_);
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount(dir_.c_str());
    }
    bool mounted() const { return mounted_; }

  private:
    std::filesystem::path dir_;
    bool mounted_ = false;
};

TEST(ViewerPdfFile, TheOldPdfStaysWhenTheNewOneCannotBeWrittenWhole) {
    kostra::testing::TempFolder folder;
    testing::write_fixture_folder(folder.path());
    const auto pdf = folder / "old.pdf";
    // The fixture's fixed forms have no definitions beside the program: named, exit code 1, the
    // PDF written all the same.
    const ViewerRun first = run_viewer_pdf(folder.path(), pdf);
    ASSERT_EQ(first.code, 1);
    ASSERT_TRUE(first.err.contains(QStringLiteral("rizirod2: 帳票を配置できません。\n")));
    ASSERT_FALSE(first.err.contains(QStringLiteral("PDF を書き込めません")));
    ASSERT_TRUE(is_whole_pdf(pdf));
    const std::string old = read_file(pdf).value();
    ASSERT_GT(old.size(), 20000u) << "larger than the limit below";

    // A write limit of 8 KiB: the new PDF fails; the old one is kept byte for byte, no
    // temporary file stays, and the message names the file and the reason.
    const ViewerRun limited = run_viewer_pdf(folder.path(), pdf, QStringLiteral("16"));
    EXPECT_EQ(limited.code, 1);
    EXPECT_EQ(read_file(pdf).value_or(""), old);
    EXPECT_TRUE(limited.err.contains(QStringLiteral("PDF を書き込めません。\n")));
    EXPECT_TRUE(limited.err.contains(QString::fromStdString(pdf.string()) +
                                     QStringLiteral(": ファイルが大きすぎます")))
        << limited.err.toStdString();
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
        files += e.path().filename().string().rfind("old.pdf", 0) == 0;
    }
    EXPECT_EQ(files, 1) << "no temporary file left";

    // A full file system, where one can be mounted.
    SmallFileSystem small(folder / "small");
    if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: the full disk not tried";
    const auto full_pdf = folder / "small" / "old.pdf";
    ASSERT_TRUE(write_file(full_pdf, "%PDF-1.4 old\n%%EOF\n"));
    ASSERT_TRUE(write_file(folder / "small" / "filler", std::string(40 << 10, 'x')));
    const ViewerRun full = run_viewer_pdf(folder.path(), full_pdf);
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(read_file(full_pdf).value_or(""), "%PDF-1.4 old\n%%EOF\n");
    EXPECT_TRUE(full.err.contains(QString::fromStdString(full_pdf.string()) +
                                  QStringLiteral(": ディスクの空き容量が足りません")))
        << full.err.toStdString();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "small"),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(ViewerPdfFile, TargetsThatAreNoFileAreRefusedWithTheirReason) {
    kostra::testing::TempFolder folder;
    testing::write_fixture_folder(folder.path());
    ASSERT_EQ(::mkfifo((folder / "fifo.pdf").c_str(), 0644), 0);
    std::filesystem::create_directory(folder / "dir.pdf");
    // A link is written through: the link stays, its file gets the PDF.
    ASSERT_TRUE(write_file(folder / "real.pdf", "old"));
    std::filesystem::create_symlink(folder / "real.pdf", folder / "link.pdf");
    struct Case {
        const char* target;
        const char* reason;  // why it is refused; empty: written
    };
    const Case cases[] = {
        {"fifo.pdf", "通常のファイルではありません"},
        {"dir.pdf", "フォルダです"},
        {"none/x.pdf", "フォルダがありません"},
        {"link.pdf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const ViewerRun r = run_viewer_pdf(folder.path(), folder / c.target);
        // 1 either way: the fixture's forms without definitions are named too.
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_EQ(r.err.contains(QStringLiteral("PDF を書き込めません")), *c.reason != '\0')
            << r.err.toStdString();
        if (*c.reason != '\0') {
            EXPECT_TRUE(r.err.contains(QString::fromStdString((folder / c.target).string()) +
                                       QStringLiteral(": ") + QString::fromUtf8(c.reason)))
                << r.err.toStdString();
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.pdf"));
    EXPECT_TRUE(is_whole_pdf(folder / "real.pdf"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.pdf"));
}

using testing::pdf_page_count;

// A copy of the program with a forms folder of its own, damaged as each case says: each
// definition it cannot read is named with its line and reason on stderr, the exit code is 1, and
// the PDF still holds every page.
TEST(ViewerFormErrors, NamedOnStderrAndEveryPageStillWritten) {
    namespace fs = std::filesystem;
    kostra::testing::TempFolder folder;
    const auto work = folder / "work";
    fs::create_directory(work);
    example_chain::prepare_work_folder(work, "block_type");
    example_chain::run_chain(work);
    // The check list and the sliding page of the wave case, whose definition is damaged below.
    testing::keep_only(work, {"DB0000CK.PDT", "DB002KAT.PDT"});
    const auto names = reading_order(*list_print_data(work));
    ASSERT_EQ(names.size(), 2u);
    const fs::path installed = fs::path(KOSTRA_BIN_DIR) / "forms";
    struct Case {
        const char* what;
        std::function<void(const fs::path& forms)> damage;
        std::string said;  // on stderr, after the forms folder; empty: nothing
    };
    // The sliding page's definition, damaged in place.
    const std::string wave = "sliding_block_wave_tan.form";
    const std::string sound = read_file(installed / wave).value();
    const int wave_lines = static_cast<int>(split_lines(sound).size());
    auto rewrite = [wave](const fs::path& forms, const std::string& text) {
        ASSERT_TRUE(write_file(forms / wave, text));
    };
    const Case cases[] = {
        {"a sound folder", [](const fs::path&) {}, ""},
        {"garbage in a definition",
         [&](const fs::path& forms) {
             auto lines = split_lines(sound);
             lines[2] = "garbage here";
             std::string text;
             for (const auto& l : lines) text += l + "\n";
             rewrite(forms, text);
         },
         wave + " 3 行目: 不明な見出し行です: garbage here"},
        {"a control character in a definition",
         [&](const fs::path& forms) {
             auto lines = split_lines(sound);
             lines[2] = "garbage \x01 here";
             std::string text;
             for (const auto& l : lines) text += l + "\n";
             rewrite(forms, text);
         },
         wave + " 3 行目: 制御文字があります"},
        // Its last line, a note under the formula, cut after a few characters.
        {"cut inside its last line",
         [&](const fs::path& forms) { rewrite(forms, sound.substr(0, sound.size() - 8)); },
         wave + format(" %d 行目: 最後の行に行末がありません (ファイルが途中で切れています)",
                       wave_lines)},
        {"bytes appended", [&](const fs::path& forms) { rewrite(forms, sound + "\xff\xfe\n"); },
         wave + format(" %d 行目: UTF-8 の文字ではありません", wave_lines + 1)},
        {"bytes appended after its last line end",
         [&](const fs::path& forms) { rewrite(forms, sound + "1234"); },
         wave + format(" %d 行目: 最後の行に行末がありません (ファイルが途中で切れています)",
                       wave_lines + 1)},
        {"CR-only line ends",
         [&](const fs::path& forms) {
             std::string text = sound;
             std::replace(text.begin(), text.end(), '\n', '\r');
             rewrite(forms, text);
         },
         wave + " 1 行目: 行末が CR だけです"},
        {"a sparse definition of 4 GiB",
         [](const fs::path& forms) {
             ASSERT_TRUE(write_file(forms / "zz_big.form", ""));
             fs::resize_file(forms / "zz_big.form", std::uintmax_t{4} << 30);
         },
         "zz_big.form: ファイルが大きすぎます"},
        {"the folder missing", [](const fs::path& forms) { fs::remove_all(forms); },
         "forms: フォルダがありません"},
    };
    int reference = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto program = folder / "program";
        fs::remove_all(program);
        fs::create_directory(program);
        fs::copy(installed, program / "forms", fs::copy_options::recursive);
        c.damage(program / "forms");
        fs::copy_file(fs::path(KOSTRA_BIN_DIR) / "rizirod2", program / "rizirod2");
        QProcess p;
        p.setWorkingDirectory(QString::fromStdString(work.string()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), QStringLiteral("out.pdf"));
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(QString::fromStdString((program / "rizirod2").string()),
                {QStringLiteral("/PDTOPEN")});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_LT(clock.elapsed(), 60000);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.said.empty() ? 0 : 1) << err.toStdString();
        EXPECT_TRUE(is_whole_pdf(work / "out.pdf"));
        const int pages = pdf_page_count(work / "out.pdf");
        if (c.said.empty()) {
            EXPECT_FALSE(err.contains(QStringLiteral("帳票定義"))) << err.toStdString();
            reference = pages;
            EXPECT_GE(reference, 3);
            continue;
        }
        EXPECT_TRUE(err.contains(QStringLiteral("rizirod2: 帳票定義を読み込めません。\n")))
            << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromStdString(c.said))) << err.toStdString();
        // Every page is still there (a form without its definition shows its field values,
        // which may take more pages).
        EXPECT_GE(pages, reference);
        EXPECT_EQ(pages, static_cast<int>(layout_folder(work, names, program / "forms").size()));
    }
}

// Print data, generated forms and drawings larger than any report are refused unread, named.
TEST(ViewerFormErrors, SparseHugePrintFilesAreRefusedAtOnce) {
    namespace fs = std::filesystem;
    kostra::testing::TempFolder folder;
    const auto& dir = folder.path();
    PrintDataWriter w = testing::document("大きすぎるファイル");
    w.page_form("T_BIG.PFM");
    w.drawing_page("D_BIG.PZK");
    w.end();
    testing::save(dir / "DB001REF.PDT", w.content());
    for (const char* name : {"DB002BIG.PDT", "T_BIG.PFM", "D_BIG.PZK"}) {
        ASSERT_TRUE(write_file(dir / name, ""));
        fs::resize_file(dir / name, std::uintmax_t{4} << 30);
    }
    // Just over the bound is refused; at the bound the reader reads it (and finds it damaged).
    testing::save(dir / "DB003EDG.PDT", std::string(kMaxPrintFileBytes + 1, 'x'));
    QElapsedTimer clock;
    clock.start();
    const auto pages = layout_folder(dir, *list_print_data(dir));
    EXPECT_LT(clock.elapsed(), 5000);
    const std::string text = testing::all_text(pages);
    for (const char* name : {"DB002BIG.PDT", "T_BIG.PFM", "D_BIG.PZK", "DB003EDG.PDT"}) {
        EXPECT_NE(
            text.find(std::string("読み取れないファイル: ") + name + "\nファイルが大きすぎます"),
            std::string::npos)
            << name << "\n"
            << text;
    }
}

}  // namespace
}  // namespace kostra::viewer
