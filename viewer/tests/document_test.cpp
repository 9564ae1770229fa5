// The reports as one document: the reading order of the print data, and the PDF written whole
// or not at all (a FIFO, a folder, a full disk, a file size limit).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <QProcess>
#include <QStandardPaths>

#include "common/file_problem.h"
#include "examples/tests/chain_support.h"
#include "viewer/page_render.h"
#include "viewer/report_document.h"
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
    ASSERT_EQ(run_viewer_pdf(folder.path(), pdf).code, 0);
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
        int code;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo.pdf", 1, "通常のファイルではありません"},
        {"dir.pdf", 1, "フォルダです"},
        {"none/x.pdf", 1, "フォルダがありません"},
        {"link.pdf", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const ViewerRun r = run_viewer_pdf(folder.path(), folder / c.target);
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        if (c.code != 0) {
            EXPECT_TRUE(r.err.contains(QString::fromStdString((folder / c.target).string()) +
                                       QStringLiteral(": ") + QString::fromUtf8(c.reason)))
                << r.err.toStdString();
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.pdf"));
    EXPECT_TRUE(is_whole_pdf(folder / "real.pdf"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.pdf"));
}

}  // namespace
}  // namespace kostra::viewer
