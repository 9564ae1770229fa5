// Writes the bearing charts FAI30.CSV, FAI35.CSV, FAI40.CSV and FAI45.CSV.
//   make_bearing_charts [output folder]   (default: the source tree's data/)
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/text_file.h"
#include "tools/bearing_charts.h"

int main(int argc, char** argv) {
    const std::filesystem::path out_dir = argc > 1 ? argv[1] : KOSTRA_SOURCE_DIR "/data";
    for (int chart = 0; chart < kostra::tools::kBearingCharts; ++chart) {
        const auto file = out_dir / std::string(kostra::tools::chart_file_name(chart));
        if (!kostra::write_file(file, kostra::tools::bearing_chart_text(chart))) {
            std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
