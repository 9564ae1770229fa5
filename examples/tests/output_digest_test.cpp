// Every file the chain writes for the three examples, by size and digest, against the recorded
// list: a refactoring that changes one byte of a result file or a report shows here. Record anew
// (after checking what changed and why) with KOSTRA_WRITE_GOLDEN=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "examples/tests/chain_support.h"

namespace kostra {
namespace {

// FNV-1a, 64 bits: enough to tell two versions of a file apart.
std::uint64_t digest(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

TEST(ExampleOutputs, EveryFileTheChainWritesIsAsRecorded) {
    namespace fs = std::filesystem;
    std::string listing;
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        testing::TempFolder work;
        example_chain::prepare_work_folder(work.path(), example);
        std::vector<std::string> inputs;
        for (const auto& e : fs::directory_iterator(work.path())) {
            inputs.push_back(e.path().filename().string());
        }
        example_chain::run_chain(work.path());
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(work.path())) {
            const std::string n = e.path().filename().string();
            if (std::find(inputs.begin(), inputs.end(), n) == inputs.end()) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        ASSERT_GT(names.size(), 50u) << example;
        for (const std::string& n : names) {
            const std::string bytes = example_chain::file_bytes(work.path() / n);
            char line[160];
            std::snprintf(line, sizeof line, "%s/%s %zu %016llx\n", example, n.c_str(),
                          bytes.size(), static_cast<unsigned long long>(digest(bytes)));
            listing += line;
        }
    }
    testing::expect_golden_file("examples/tests/golden/", "output_digests.txt", listing);
}

}  // namespace
}  // namespace kostra
