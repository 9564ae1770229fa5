// Files the programs of the chain cannot write: on a full disk and on a write-protected file each
// program stops with its own message and, on the next line, the file's full path and the reason;
// no cut file stays behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/testing/ordinary_user.h"
#include "examples/tests/chain_support.h"
#include "workcommon/frame.h"

namespace kostra {
namespace {

namespace fs = std::filesystem;
using namespace example_chain;

struct Program {
    const char* name;
    MainWork work;
};

// The front end's order: the check list, then the chain.
const std::vector<Program>& programs() {
    static const std::vector<Program> list = {
        {"CONDSHT", condsht_main_work},   {"FIGSHT", figsht_main_work},
        {"SEGWORK", segwork_main_work},   {"SEGSHT", segsht_main_work},
        {"LOADWORK", loadwork_main_work}, {"LOADSHT", loadsht_main_work},
        {"OUTWORK", outwork_main_work},   {"INWORK", inwork_main_work},
    };
    return list;
}

// The block-type example's work folder as each program finds it, run once per process.
class ChainSnapshots {
  public:
    static const ChainSnapshots& get() {
        static const ChainSnapshots snapshots;
        return snapshots;
    }
    // Copies the folder as the program finds it into dir.
    void prepare(const std::string& program, const fs::path& dir) const {
        for (const auto& e : fs::directory_iterator(root_ / program))
            fs::copy_file(e.path(), dir / e.path().filename());
    }
    bool complete() const { return complete_; }

  private:
    ChainSnapshots() {
        const fs::path work = root_ / "work";
        fs::create_directories(work);
        prepare_work_folder(work, "block_type");
        for (const Program& p : programs()) {
            fs::create_directories(root_ / p.name);
            for (const auto& e : fs::directory_iterator(work))
                fs::copy_file(e.path(), root_ / p.name / e.path().filename());
            if (testing::run_in(work, p.work).exit_code != 0) return;
        }
        complete_ = true;
    }
    testing::TempFolder root_;
    bool complete_ = false;
};

struct Case {
    const char* program;
    const char* file;                    // the file that cannot be written
    const char* message;                 // the program's own message, its first line
    const char* gone;                    // a file of the run that must not stay behind, or nullptr
    const char* open_message = nullptr;  // the message when the file cannot even be opened
};

const Case kCases[] = {
    {"CONDSHT", "QVX_CHEK.TMP", "QVX_CHEK.TMP を作成できません。", nullptr},
    {"CONDSHT", "DB0000CK.PDT", "DB0000CK.PDT を作成できません。", nullptr},
    {"FIGSHT", "JY_KJKZ.PZK", "JY_KJKZ.PZK を作成できません。", nullptr},
    {"FIGSHT", "DB0000JZ.PDT", "DB0000JZ.PDT を作成できません。", nullptr},
    {"SEGWORK", "DB010BLK.PDT", "DB010BLK.PDT を作成できません。", nullptr},
    {"SEGWORK", "CAL_ANS.DAT", "計算結果ファイル (CAL_ANS.DAT) を作成できません。", nullptr},
    {"SEGSHT", "DBBLOCKZ.PDT", "DBBLOCKZ.PDT を作成できません。", nullptr},
    {"LOADWORK", "DAT_JD00.DAT", "(ERROR)-土圧計算結果ファイル(DAT_JYU?.DAT)がオープンできません.",
     "DAT_ANS.DAT"},
    // The last studied pair: DAT_ANS.DAT holds every case but this one's.
    {"LOADWORK", "DAT_SD13.DAT", "(ERROR)-土圧計算結果ファイル(DAT_SYU?.DAT)がオープンできません.",
     "DAT_ANS.DAT"},
    {"LOADWORK", "DAT_ANS.DAT", "(ERROR)-土圧計算結果ファイル(DAT_ANS.DAT)に書き込めません.",
     nullptr, "(ERROR)-土圧計算結果ファイル(DAT_ANS.DAT)がオープンできません."},
    {"LOADWORK", "DBMATOME.PDT", "(ERROR)-印刷データファイル(DBMATOME.PDT)が作成できません.",
     nullptr},
    {"LOADSHT", "JD_SUI_01.PFM", "印字用ファイル(JD_SUI_01.PFM)がオープンできません.", nullptr},
    {"OUTWORK", "CAL_ANZ.DAT", "判定結果ファイル (CAL_ANZ.DAT) に書き込めません。", nullptr},
    {"OUTWORK", "DB004HAN.PDT", "印刷データファイル (DB004HAN.PDT) を作成できません。", nullptr},
    {"INWORK", "CAL_HEN.DAT", "偏心荷重ファイル (CAL_HEN.DAT) を作成できません。", nullptr},
    {"INWORK", "DBMCALAS.PDT", "印刷データファイル (DBMCALAS.PDT) を作成できません。", nullptr},
};

const MainWork& work_of(const std::string& program) {
    for (const Program& p : programs())
        if (p.name == program) return p.work;
    throw std::invalid_argument(program);
}

std::string expected_box(const char* message, const Case& c, const fs::path& dir,
                         const char* reason) {
    return "BOX ok error: " +
           escape_box_text(std::string(message) + "\n" +
                           (dir / c.file).lexically_normal().string() + ": " + reason) +
           "\n";
}

// Every file of the table is written in a sound run: the cases stand for real writes.
TEST(WriteFaults, EveryFileOfTheTableIsWrittenInASoundRun) {
    ASSERT_TRUE(ChainSnapshots::get().complete());
    testing::TempFolder dir;
    ChainSnapshots::get().prepare("INWORK", dir.path());
    ASSERT_EQ(testing::run_in(dir.path(), inwork_main_work).exit_code, 0);
    for (const Case& c : kCases) EXPECT_TRUE(fs::is_regular_file(dir / c.file)) << c.file;
}

// /dev/full takes the open and fails every write with ENOSPC: a full disk.
TEST(WriteFaults, AFullDiskNamesTheFileAndTheReason) {
    ASSERT_TRUE(ChainSnapshots::get().complete());
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file);
        testing::TempFolder dir;
        ChainSnapshots::get().prepare(c.program, dir.path());
        fs::create_symlink("/dev/full", dir / c.file);
        const auto r = testing::run_in(dir.path(), work_of(c.program));
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes,
                  expected_box(c.message, c, dir.path(), "ディスクの空き容量が足りません"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / c.file)));
        if (c.gone) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir / c.gone))) << c.gone;
        }
    }
}

// A write-protected file is refused as such and keeps its bytes; the cut DAT_ANS.DAT goes.
TEST(WriteFaults, AWriteProtectedFileNamesTheFileAndTheReason) {
    KOSTRA_RUN_AS_ORDINARY_USER();
    ASSERT_TRUE(ChainSnapshots::get().complete());
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file);
        testing::TempFolder dir;
        ChainSnapshots::get().prepare(c.program, dir.path());
        ASSERT_TRUE(write_file(dir / c.file, "old"));
        fs::permissions(dir / c.file, fs::perms::owner_read | fs::perms::group_read);
        const auto r = testing::run_in(dir.path(), work_of(c.program));
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes, expected_box(c.open_message ? c.open_message : c.message, c, dir.path(),
                                        "アクセスが拒否されました"));
        EXPECT_EQ(read_file(dir / c.file), "old");
        if (c.gone) {
            EXPECT_FALSE(fs::exists(dir / c.gone)) << c.gone;
        }
    }
}

}  // namespace
}  // namespace kostra
