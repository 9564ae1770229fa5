#pragma once
// Three realistic breakwater cross-sections on cement-improved ground, filled into the design
// store the way the input screens and dialogs fill it: a block type, a wall type and a
// tangent-circle type. They are written as project pairs (.KQD/.KVD) into examples/ and used by
// the run command and the chain tests.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/data/design_data.h"
#include "frontend/data/design_files.h"

namespace kostra::examples {

struct ExampleDesign {
    std::string name;   // file title of the project pair
    std::string about;  // one line for the README and the test output
    // Fills a reset store; data_dir holds sj_keisu for the bearing factors of a sandy layer.
    void (*build)(design::DesignData& d, const std::filesystem::path& data_dir);
};

// block_type, wall_type, tangent_circle.
const std::vector<ExampleDesign>& example_designs();

// Resets d, builds the example and writes out_dir/<name>.KQD and .KVD.
design::FileStatus write_example(const ExampleDesign& e, const std::filesystem::path& data_dir,
                                 const std::filesystem::path& out_dir);

}  // namespace kostra::examples
