// Every file the chain writes for the three examples, by size and digest, against the recorded
// list: a refactoring that changes one byte of a result file or a report shows here. Record anew
// (after checking what changed and why) with KOSTRA_WRITE_GOLDEN=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// "<example>/<file>" -> "<size> <digest>" of a listing.
std::map<std::string, std::string> listed_files(const std::string& listing) {
    std::map<std::string, std::string> files;
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos) files[line.substr(0, blank)] = line.substr(blank + 1);
    }
    return files;
}

// The files whose size or digest differ between the recorded and the written listing, and the
// files only one of them holds, one line each.
std::string differing_files(const std::string& recorded, const std::string& written) {
    const auto before = listed_files(recorded);
    const auto now = listed_files(written);
    std::string text;
    for (const auto& [name, value] : now) {
        const auto it = before.find(name);
        if (it == before.end()) {
            text += name + ": new\n";
        } else if (it->second != value) {
            text += name + ": " + it->second + " -> " + value + "\n";
        }
    }
    for (const auto& [name, value] : before) {
        if (!now.count(name)) text += name + ": no longer written\n";
    }
    return text;
}

TEST(ExampleOutputs, ADifferenceNamesTheFiles) {
    const std::string recorded = "a/X.PDT 10 01\na/Y.PDT 20 02\nb/Z.PDT 30 03\n";
    EXPECT_EQ(differing_files(recorded, recorded), "");
    EXPECT_EQ(differing_files(recorded, "a/X.PDT 10 01\na/Y.PDT 21 0f\nb/W.PDT 5 04\n"),
              "a/Y.PDT: 20 02 -> 21 0f\nb/W.PDT: new\nb/Z.PDT: no longer written\n");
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
    const std::string golden = KOSTRA_SOURCE_DIR "/examples/tests/golden/output_digests.txt";
    if (std::getenv("KOSTRA_WRITE_GOLDEN")) write_file(golden, listing);
    const auto recorded = read_file(golden);
    ASSERT_TRUE(recorded.has_value());
    const std::string differ = differing_files(*recorded, listing);
    EXPECT_EQ(differ, "") << "the files that differ from the recorded list";
    EXPECT_TRUE(differ != "" || listing == *recorded) << "the list differs in its form only";
}

}  // namespace
}  // namespace kostra
