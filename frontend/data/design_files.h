#pragma once
// The design is saved as a pair of files, a condition file and a block file: the project pair
// <name>.KQD/<name>.KVD, or a calculation pair VELQJKN.<ext>/VELQBLK.<ext> in the work folder
// with ext ORG (state at the last new, open or save), EDT (current state) or CAL (state handed
// to the last run). Messages come back to the caller (UTF-8) to show as exclamation boxes.
#include <filesystem>
#include <string>

#include "frontend/data/design_data.h"

namespace kostra::design {

struct FileStatus {
    int result = 0;       // 0 done, -1 failed or refused
    std::string message;  // text of the box to show when result is -1
    bool ok() const { return result == 0; }
};

// The two files of a project, under the names found on disk (name.KQD or name.kqd, ...).
struct ProjectFiles {
    std::filesystem::path condition;
    std::filesystem::path block;
};

// Writes the project pair under the given names; as WriteDesignFiles mode 0.
FileStatus WriteProjectFiles(DesignData& d, const ProjectFiles& files);

// Reads the project pair under the given names; as ReadDesignFiles.
FileStatus ReadProjectFiles(DesignData& d, const ProjectFiles& files);

// WriteTarget 0: the project pair name + ".KQD"/".KVD" (name is a path without extension).
// Any other mode: "VELQJKN." + name and "VELQBLK." + name in d.WorkDir. Both files are written
// to temporary names beside their targets and renamed only when both are complete, so a failure
// leaves the previous pair as it was. Trims the texts of the store as they are written. The CAL
// pair of a wall-type design holding a sloped improved-soil layer (type 6) is refused before
// anything is written.
FileStatus WriteDesignFiles(DesignData& d, const std::string& name, int mode);
// The refusal of that CAL pair.
inline constexpr const char* kWallSlopedLayerMessage =
    "壁式改良の場合、改良土ブロックの上限・下限は水平にして下さい。";

// Reads path + ".KQD" and path + ".KVD" over a copy of the store (fields that no file carries
// keep their values) and replaces the design only when both files were read completely; on a
// failure the design stays as it was.
FileStatus ReadDesignFiles(DesignData& d, const std::filesystem::path& path);

// -1 when the calculation pairs with the extensions a and b in work_dir differ line by line
// (condition files first), or when a file is missing; 0 when they are equal.
int CompareCalcFiles(const std::filesystem::path& work_dir, const std::string& a,
                     const std::string& b);

}  // namespace kostra::design
