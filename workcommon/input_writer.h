#pragma once
// Writes the console programs' input records back as VELQJKN.CAL, VUZ_DAT.CST and VELQBLK.CAL in
// the layouts the readers take. Used to prepare work folders for tests and tools; the front end
// has its own writer of the same layouts.
#include <filesystem>
#include <string>

#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"

namespace kostra {

// Shortest text that reads back to the same double.
std::string number_text(double v);

std::string condition_file_text(const ConditionInput& c);
std::string block_file_text(const BlockInput& b);

// Writes the three files into a folder; false on a write failure.
bool write_input_files(const std::filesystem::path& dir, const ConditionInput& c,
                       const CustomInput& k, const BlockInput& b);

}  // namespace kostra
