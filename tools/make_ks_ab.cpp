// Writes the coefficient file KS_AB.CSV.
//   make_ks_ab [output folder]   (default: the source tree's data/)
#include <cstdio>
#include <filesystem>

#include "common/text_file.h"
#include "tools/ks_ab.h"

int main(int argc, char** argv) {
    const std::filesystem::path out_dir = argc > 1 ? argv[1] : KOSTRA_SOURCE_DIR "/data";
    const auto file = out_dir / "KS_AB.CSV";
    if (!kostra::write_file(file, kostra::tools::ks_ab_text())) {
        std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
        return 1;
    }
    std::printf("%s\n", file.c_str());
    return 0;
}
