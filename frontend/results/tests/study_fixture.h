#pragma once
// A work folder with the files a run leaves for the result windows, and a design studying the
// pairs that hold results.
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "common/eccentric_load_file.h"
#include "common/judgement_table.h"
#include "common/text_file.h"
#include "frontend/data/design_data.h"

namespace kostra::results::testing {

// The bearing-factor fixture pair: V 1000, H 80, e 0.9, B 10, k 2, c0 40, q 18, t1 194.005,
// at H.W.L. in the wave crest (0, 0) and the sea-side seismic case (0, 2).
struct StudyFixture {
    QTemporaryDir temp;
    std::filesystem::path dir{temp.path().toStdString()};
    design::DesignData design;
    EccentricLoadRecord load;
    JudgementTable judgement;

    StudyFixture() {
        design.WorkDir = dir.string();
        load.date = {26, 12, 12};
        load.time = {9, 5, 0};
        load.title = "PIER";
        for (auto& t : load.tides) {
            t.base_width = 10;
            t.cohesion_gradient = 2;
            t.base_cohesion = 40;
            t.unit_weight = 8;
            t.surcharge = {18, 18, 18, 18};
        }
        study(0, 0);
        study(0, 2);
    }

    // Switches the pair on in the design and gives it the fixture's resultant and results.
    void study(int t, int c, double t1 = 194.005) {
        design.CaseSkip[t][c] = 0;
        design.TideSkip[t] = 0;
        auto& tide = load.tides[t];
        tide.vertical[c] = 1000;
        tide.horizontal[c] = 80;
        tide.eccentricity[c] = 0.9;
        tide.eccentric_ratio[c] = 0.18;
        tide.reaction[c] = t1;
        judgement.computed[t][c] = {1.5, 3.0, t1, 150, 20, 21, 2.0, 0, 0, 0};
        judgement.required[t][c] = {1.2, 1.2, 300, 600, 300, 1.2, 0};
    }

    // Writes CAL_HEN.DAT, CAL_ANZ.DAT and the installed KS_AB.CSV.
    void write() const {
        write_file(dir / "CAL_HEN.DAT", eccentric_load_text(load));
        write_file(dir / "CAL_ANZ.DAT", judgement_text(judgement));
        std::filesystem::copy_file(KOSTRA_SOURCE_DIR "/data/KS_AB.CSV", dir / "KS_AB.CSV",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::string bytes(const std::string& name) const { return read_file(dir / name).value_or(""); }
};

// The box of a damage case: a missing file ("KS_AB.CSV missing") is followed by its path and the
// reason.
inline std::string box_of(const std::string& message, const std::string& what,
                          const std::filesystem::path& dir) {
    const std::string tail = " missing";
    if (what.size() <= tail.size() || what.compare(what.size() - tail.size(), tail.size(), tail))
        return message;
    return message + "\n" + (dir / what.substr(0, what.size() - tail.size())).string() +
           ": ファイルがありません";
}

}  // namespace kostra::results::testing
