#pragma once
// The condition file: every design condition except the blocks, 591 lines at version 10. The
// same content is the project file <name>.KQD and the calculation files VELQJKN.ORG/EDT/CAL.
#include <string>
#include <string_view>

#include "frontend/data/design_data.h"

namespace kostra::design {

struct ConditionFile {
    // The format version this writer gives ("*000010").
    static constexpr int kVersion = pair_layout::kConditionVersion;
    static constexpr int kLineCount = pair_layout::kConditionLines;

    // The file's bytes (CP932, CR LF). Trims ProjectName and the external-force names in the
    // store, as they are written. Throws DesignWriteError for a text CP932 lacks or a value
    // that is not a number.
    static std::string write(DesignData& d);

    // Reads the file over the store and sets FileVersion; throws DesignReadError. Lines that an
    // older version lacks get their fixed values.
    static void read(std::string_view bytes, DesignData& d);

    // Folds the partial wave pressures of a file without a version line into one resultant and
    // its level (run after both files of the pair have been read).
    static void convert_version0(DesignData& d);
};

}  // namespace kostra::design
