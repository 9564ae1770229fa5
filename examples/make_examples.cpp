// Writes the example designs as project pairs.
//   make_examples [data folder] [output folder]
// The data folder holds sj_keisu (default: the source tree's data/), the output folder receives
// <name>.KQD and <name>.KVD (default: the source tree's examples/).
#include <cstdio>
#include <filesystem>

#include "examples/example_designs.h"

int main(int argc, char** argv) {
    const std::filesystem::path data_dir = argc > 1 ? argv[1] : KOSTRA_SOURCE_DIR "/data";
    const std::filesystem::path out_dir = argc > 2 ? argv[2] : KOSTRA_SOURCE_DIR "/examples";
    int status = 0;
    for (const auto& e : kostra::examples::example_designs()) {
        const auto r = kostra::examples::write_example(e, data_dir, out_dir);
        if (r.ok()) {
            std::printf("%s: %s\n", e.name.c_str(), e.about.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", e.name.c_str(), r.message.c_str());
            status = 1;
        }
    }
    return status;
}
