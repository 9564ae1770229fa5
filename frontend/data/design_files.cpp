/*
 * Saves and loads the condition and block files as a pair. write_pair builds both files' bytes in
 * memory first and checks that both targets may be replaced. It then writes temporaries beside the
 * targets and renames them over them, so a text that cannot be encoded fails before any file
 * changes. ReadProjectFiles reads into a copy of the store and assigns it only after both files
 * are read, so a failed read leaves the caller's data as it was. WriteDesignFiles picks project or
 * calculation names; CompareCalcFiles compares two calculation pairs line by line.
 */
#include "frontend/data/design_files.h"

#include <unistd.h>

#include <memory>
#include <system_error>

#include "common/file_problem.h"
#include "common/io_reason.h"
#include "common/text_file.h"
#include "frontend/data/block_file.h"
#include "frontend/data/condition_file.h"
#include "frontend/data/file_items.h"

namespace kostra::design {
namespace {

const char* const kCondWriteProject = "条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。";
const char* const kCondWriteCalc = "計算用条件ﾌｧｲﾙ(VELQJKN)に書き込み出来ません。";
const char* const kBlockWriteProject = "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)に書き込み出来ません。";
const char* const kBlockWriteCalc = "計算用壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(VELQBLK)に書き込み出来ません。";
const char* const kCondRead = "条件ﾌｧｲﾙ(.KQD)が読み込み出来ません。";
const char* const kBlockRead = "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)が読み込み出来ません。";

// Gives status -1 with the message; the success paths return a default FileStatus.
FileStatus failure(std::string message) {
    return {-1, std::move(message)};
}

// The file's message, then the path and the fault of its content.
std::string fault_message(const char* message, const std::filesystem::path& path,
                          const DesignReadError& e) {
    return std::string(message) + "\n" + path.string() + ": " + e.what();
}

std::filesystem::path temporary_beside(const std::filesystem::path& target) {
    std::filesystem::path t = target;
    // For example, "P.KQD" in process 1234 becomes "P.KQD.tmp1234", in the same folder as the
    // target.
    t += ".tmp" + std::to_string(::getpid());
    return t;
}

// Writes both files of a pair to temporary names and renames them when both are complete.
FileStatus write_pair(DesignData& d, const std::filesystem::path& cond_link,
                      const std::filesystem::path& block_link, bool project) {
    // A symbolic link is saved through: its target is replaced, the link stays.
    const std::filesystem::path cond_path = replace_target(cond_link);
    const std::filesystem::path block_path = replace_target(block_link);
    const char* cond_message = project ? kCondWriteProject : kCondWriteCalc;
    const char* block_message = project ? kBlockWriteProject : kBlockWriteCalc;

    std::string cond_bytes, block_bytes;
    // Both texts are built before any file is touched, so an error in the block text leaves the
    // condition file unwritten too.
    try {
        cond_bytes = ConditionFile::write(d);
    } catch (const DesignWriteError& e) {
        return failure(std::string(cond_message) + "\n" + e.what());
    }
    try {
        block_bytes = BlockFile::write(d);
    } catch (const DesignWriteError& e) {
        return failure(std::string(block_message) + "\n" + e.what());
    }

    // A target that may not be replaced (write-protected, a folder) refuses the save before
    // anything is written: the rename itself needs only the folder's permission.
    const auto failed = [](const char* message, const std::filesystem::path& path, int error) {
        return failure(std::string(message) + "\n" + write_problem_line(path, error));
    };
    if (int error = replace_refusal(cond_path)) return failed(cond_message, cond_path, error);
    if (int error = replace_refusal(block_path)) return failed(block_message, block_path, error);

    std::filesystem::path cond_tmp = temporary_beside(cond_path);
    std::filesystem::path block_tmp = temporary_beside(block_path);
    // Removes whichever temporaries remain; the error_code overload keeps a missing file from
    // throwing.
    auto discard = [&] {
        std::error_code ec;
        std::filesystem::remove(cond_tmp, ec);
        std::filesystem::remove(block_tmp, ec);
    };
    int error = 0;
    if (!write_file(cond_tmp, cond_bytes, &error)) {
        discard();
        return failed(cond_message, cond_path, error);
    }
    if (!write_file(block_tmp, block_bytes, &error)) {
        discard();
        return failed(block_message, block_path, error);
    }
    // The condition file is renamed first, then the block file; each failure reports the file
    // being handled.
    if ((error = replace_by_rename(cond_tmp, cond_path)) != 0) {
        discard();
        return failed(cond_message, cond_path, error);
    }
    if ((error = replace_by_rename(block_tmp, block_path)) != 0) {
        discard();
        return failed(block_message, block_path, error);
    }
    return {};
}

// Appends rather than replaces the extension: "plan.v2" gives "plan.v2.KQD".
std::filesystem::path with_ext(const std::filesystem::path& path, const char* ext) {
    std::filesystem::path p = path;
    p += ext;
    return p;
}

}  // namespace

FileStatus WriteProjectFiles(DesignData& d, const ProjectFiles& files) {
    return write_pair(d, files.condition, files.block, true);
}

FileStatus WriteDesignFiles(DesignData& d, const std::string& name, int mode) {
    // Mode 0 writes the project pair as name.KQD and name.KVD; any other mode writes VELQJKN.name
    // and VELQBLK.name in the work folder.
    if (mode == 0) return WriteProjectFiles(d, {name + ".KQD", name + ".KVD"});
    // The work programs take the wall-type body between horizontal limits only.
    if (name == "CAL" && d.ImprovementType == kImprovementWall) {
        // This is checked before any byte is written, so a refused CAL pair leaves the existing
        // files as they were.
        for (const BlockRecord& b : d.Blocks) {
            if (b.BlockType == kBlockSlopedLayer) return failure(kWallSlopedLayerMessage);
        }
    }
    const std::filesystem::path work_dir(d.WorkDir);
    return write_pair(d, work_dir / ("VELQJKN." + name), work_dir / ("VELQBLK." + name), false);
}

FileStatus ReadDesignFiles(DesignData& d, const std::filesystem::path& path) {
    return ReadProjectFiles(d, {with_ext(path, ".KQD"), with_ext(path, ".KVD")});
}

FileStatus ReadProjectFiles(DesignData& d, const ProjectFiles& files) {
    // Reading goes into a copy on the heap; the caller's store is replaced only at the end.
    auto copy = std::make_unique<DesignData>(d);
    const std::filesystem::path& cond_path = files.condition;
    const std::filesystem::path& block_path = files.block;

    int error = 0;
    auto cond_bytes = read_file(cond_path, &error, kDesignFileLimit);
    if (!cond_bytes) return failure(with_file_problem(kCondRead, cond_path, error));
    try {
        ConditionFile::read(*cond_bytes, *copy);
    } catch (const DesignReadError& e) {
        return failure(fault_message(kCondRead, cond_path, e));
    }
    auto block_bytes = read_file(block_path, &error, kDesignFileLimit);
    if (!block_bytes) return failure(with_file_problem(kBlockRead, block_path, error));
    try {
        // The block file needs the version that the condition file held, so the condition file
        // must be read first.
        BlockFile::read(*block_bytes, *copy, copy->FileVersion);
    } catch (const DesignReadError& e) {
        return failure(fault_message(kBlockRead, block_path, e));
    }
    // Runs only for files without a version line, once both files are in the copy.
    if (copy->FileVersion == 0) ConditionFile::convert_version0(*copy);
    d = std::move(*copy);
    return {};
}

int CompareCalcFiles(const std::filesystem::path& work_dir, const std::string& a,
                     const std::string& b) {
    // Returns 0 only if both the condition and the block files match line for line; an unreadable
    // file counts as a difference and gives -1. For example, a = "ORG" and b = "EDT" compare
    // VELQJKN.ORG with VELQJKN.EDT, then the VELQBLK pair.
    for (const char* prefix : {"VELQJKN.", "VELQBLK."}) {
        auto lines_a = read_lines(work_dir / (prefix + a));
        auto lines_b = read_lines(work_dir / (prefix + b));
        if (!lines_a || !lines_b || *lines_a != *lines_b) return -1;
    }
    return 0;
}

}  // namespace kostra::design
