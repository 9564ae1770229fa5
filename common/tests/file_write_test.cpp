// Writing a file whole or not at all: a write that fails half way (a full disk) leaves no
// file under the name, a write-protected file is not replaced by a rename, and the reason of a
// failure reads as a user's words.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "common/custom_data.h"
#include "common/file_problem.h"
#include "common/io_reason.h"
#include "common/print_data.h"
#include "common/testing/ordinary_user.h"
#include "common/text_file.h"

namespace kostra {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        static std::atomic<int> n{0};
        path = fs::temp_directory_path() /
               ("kostra_write_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// /dev/full takes the open and fails every write with ENOSPC: a full disk.
TEST(WriteFile, AFileNotWrittenWholeIsRemoved) {
    Folder f;
    TextWriter text;
    text.line(std::string(100000, 'x'));
    TableFormWriter table("SD_SUI_12.PFM", {10, 10});
    table.row({1, 2}, {"a", "b"}, {"1111", "1111"});
    DrawingWriter drawing("FIG.PZK", 46, 65);
    drawing.straight_line(100, 300, 4000, 6200, 0, 1);
    PrintDataWriter pdt;
    pdt.title("title");
    const std::pair<const char*, std::function<bool(const fs::path&)>> writers[] = {
        {"write_file", [](const fs::path& p) { return write_file(p, "abc"); }},
        {"TextWriter", [&](const fs::path& p) { return text.save(p); }},
        {"TableFormWriter", [&](const fs::path& p) { return table.save(p); }},
        {"DrawingWriter", [&](const fs::path& p) { return drawing.save(p); }},
        {"PrintDataWriter", [&](const fs::path& p) { return pdt.save(p); }},
    };
    for (const auto& [what, save] : writers) {
        SCOPED_TRACE(what);
        const fs::path name = f.path / "SD_SUI_12.PFM";
        fs::create_symlink("/dev/full", name);
        EXPECT_FALSE(save(name));
        EXPECT_FALSE(fs::exists(fs::symlink_status(name)));
        // The same writer succeeds on a disk with room.
        EXPECT_TRUE(save(name));
        EXPECT_GT(fs::file_size(name), 0u);
        fs::remove(name);
    }

    int error = 0;
    fs::create_symlink("/dev/full", f.path / "A.PDT");
    EXPECT_FALSE(write_file(f.path / "A.PDT", "abc", &error));
    EXPECT_EQ(error, ENOSPC);
    // Not opened at all: nothing created, nothing removed.
    EXPECT_FALSE(write_file(f.path / "no folder" / "A.PDT", "abc", &error));
    EXPECT_EQ(error, ENOENT);
    fs::create_directory(f.path / "B.PDT");
    EXPECT_FALSE(write_file(f.path / "B.PDT", "abc", &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_TRUE(fs::is_directory(f.path / "B.PDT"));
}

// A device the name stands for is never removed after a failed write.
TEST(WriteFile, ADeviceStaysAfterAFailedWrite) {
    Folder f;
    const fs::path device = f.path / "full";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) {
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    }
    EXPECT_FALSE(write_file(device, "abc"));
    EXPECT_TRUE(fs::is_character_file(device));
}

// A write that finds no name there lacks its folder; the other reasons are the readers'.
TEST(WriteProblem, NamesTheMissingFolderAndTheCommonFaults) {
    const std::pair<int, const char*> cases[] = {
        {EACCES, "/p/a.KQD: アクセスが拒否されました"},
        {ENOSPC, "/p/a.KQD: ディスクの空き容量が足りません"},
        {EISDIR, "/p/a.KQD: フォルダです"},
        {ENOENT, "/p/a.KQD: フォルダがありません"},
        {EROFS, "/p/a.KQD: 読み取り専用のドライブです"},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(write_problem_line("/p/a.KQD", error), text);
}

TEST(ReplaceByRename, AWriteProtectedFileIsNeitherReplacedNorMadeWritable) {
    KOSTRA_RUN_AS_ORDINARY_USER();
    Folder f;
    const fs::path target = f.path / "a.KQD";
    const fs::path temporary = f.path / "a.KQD.tmp";
    ASSERT_TRUE(write_file(target, "old"));
    ASSERT_TRUE(write_file(temporary, "new"));
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(replace_refusal(target), EACCES);
    EXPECT_EQ(replace_by_rename(temporary, target), EACCES);
    EXPECT_EQ(read_file(target), "old");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Writable with a mode of its own: replaced, the mode kept.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(replace_by_rename(temporary, target), 0);
    EXPECT_EQ(read_file(target), "new");
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_EQ(replace_refusal(f.path / "missing"), 0);
    fs::create_directory(f.path / "dir.KQD");
    EXPECT_EQ(replace_refusal(f.path / "dir.KQD"), EISDIR);
}

TEST(CustomData, AWriteProtectedFileIsKept) {
    KOSTRA_RUN_AS_ORDINARY_USER();
    Folder f;
    const fs::path file = f.path / kCustomDataFile;
    CustomData k;
    k.WallFrictionAngle = 15;
    ASSERT_TRUE(write_custom_data_file(file, k));
    fs::permissions(file, fs::perms::owner_read);
    CustomData other = k;
    other.WallFrictionAngle = 20;
    int error = 0;
    EXPECT_FALSE(write_custom_data_file(file, other, &error));
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(read_custom_data_file(file), k);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(f.path), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace kostra
