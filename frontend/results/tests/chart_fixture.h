#pragma once
// A work folder for the chart-method study: CAL_HEN.DAT with one studied pair at H.W.L. in the
// wave crest (V 1500, H 150, e 3.0, B 20, γ 10: tanθ 0.100, |ε| 0.300), the installed charts,
// and FAI30.CSV replaced by three vertical curves (N 10 at |ε| 0.2, 5 at 0.4, 0 at 0.8), on
// which the pair reads N 7.5: Q = 10 × 20 × 7.5 / 2 = 750, F = 750 / (1500 / 20) = 10.000.
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "common/eccentric_load_file.h"
#include "common/text_file.h"
#include "frontend/data/design_data.h"

namespace kostra::results::testing {

inline constexpr const char* kFixtureChart =
    "3\r\n10,2,20,30\r\n20,60\r\n20,0\r\n5,2,40,30\r\n40,60\r\n40,0\r\n"
    "0,2,80,30\r\n80,60\r\n80,0\r\n";

struct ChartFixture {
    QTemporaryDir temp;
    std::filesystem::path dir{temp.path().toStdString()};
    design::DesignData design;
    EccentricLoadRecord load;

    ChartFixture() {
        design.WorkDir = dir.string();
        load.date = {26, 12, 12};
        load.time = {9, 5, 0};
        load.title = "PIER";
        for (auto& t : load.tides) {
            t.base_width = 20;
            t.unit_weight = 10;
        }
        study(0, 0);
    }

    void study(int t, int c, double v = 1500, double h = 150, double e = 3.0) {
        design.CaseSkip[t][c] = 0;
        design.TideSkip[t] = 0;
        auto& tide = load.tides[t];
        tide.vertical[c] = v;
        tide.horizontal[c] = h;
        tide.eccentricity[c] = e;
        // The run gives no |ε| where it gives no e (the not-computed marker).
        tide.eccentric_ratio[c] = e == -9999.99 ? e : 2 * e / tide.base_width;
    }

    void write() const {
        write_file(dir / "CAL_HEN.DAT", eccentric_load_text(load));
        for (const char* name : {"FAI35.CSV", "FAI40.CSV", "FAI45.CSV"}) {
            std::filesystem::copy_file(std::filesystem::path(KOSTRA_SOURCE_DIR "/data") / name,
                                       dir / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        write_file(dir / "FAI30.CSV", kFixtureChart);
    }

    std::string bytes(const std::string& name) const { return read_file(dir / name).value_or(""); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
};

}  // namespace kostra::results::testing
