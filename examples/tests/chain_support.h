#pragma once
// Runs the calculation chain on an example design in a work folder, the way the front end does:
// the project pair handed over as VELQJKN.CAL / VELQBLK.CAL beside the installation data, the
// input check list CONDSHT first, then the programs in the front end's order (the report
// programs among SEGWORK, LOADWORK, OUTWORK and INWORK).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "examples/example_designs.h"
#include "loadwork/loadwork.h"
#include "reports/condsht/condsht.h"
#include "reports/figsht/figsht.h"
#include "reports/loadsht/loadsht.h"
#include "reports/segsht/segsht.h"
#include "segwork/segwork.h"
#include "stability/inwork/inwork.h"
#include "stability/outwork/outwork.h"
#include "workcommon/result_file.h"
#include "workcommon/testing/test_support.h"

namespace kostra::example_chain {

inline const std::filesystem::path kSource = KOSTRA_SOURCE_DIR;

inline std::string file_bytes(const std::filesystem::path& p) {
    return read_file(p).value_or(std::string());
}

// A file the programs wrote, in UTF-8 for the messages.
inline std::string utf8_file(const std::filesystem::path& p) {
    return cp932_to_utf8_lenient(file_bytes(p));
}

inline void prepare_work_folder(const std::filesystem::path& dir, const std::string& example) {
    namespace fs = std::filesystem;
    fs::copy_file(kSource / "examples" / (example + ".KQD"), dir / "VELQJKN.CAL");
    fs::copy_file(kSource / "examples" / (example + ".KVD"), dir / "VELQBLK.CAL");
    fs::copy_file(kSource / "data" / "VUZ_DAT.CST", dir / "VUZ_DAT.CST");
    fs::copy_file(kSource / "data" / "sj_keisu", dir / "sj_keisu");
}

// The example design of that name, built as the front end builds it.
inline std::unique_ptr<design::DesignData> build_example(const std::string& name) {
    auto d = std::make_unique<design::DesignData>();
    for (const auto& e : examples::example_designs()) {
        if (e.name != name) continue;
        design::ResetDesignData(*d);
        e.build(*d, kSource / "data");
    }
    return d;
}

// The work folder of a design: its calculation pair and the installation data.
inline void prepare_design_folder(const design::DesignData& d, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    auto copy = std::make_unique<design::DesignData>(d);
    ASSERT_TRUE(design::WriteDesignFiles(*copy, (dir / "P").string(), 0).ok());
    fs::copy_file(dir / "P.KQD", dir / "VELQJKN.CAL");
    fs::copy_file(dir / "P.KVD", dir / "VELQBLK.CAL");
    fs::copy_file(kSource / "data" / "VUZ_DAT.CST", dir / "VUZ_DAT.CST");
    fs::copy_file(kSource / "data" / "sj_keisu", dir / "sj_keisu");
}

// Every x of the design moved by dx: the blocks and the improved body's frame, the acting points
// of the earth pressures, the dimension points, the check points, the uplift's and the vertical
// wave component's positions and the external forces.
inline void move_along(design::DesignData& d, double dx) {
    for (auto& b : d.Blocks) {
        for (design::SectionHead* h : std::initializer_list<design::SectionHead*>{
                 &b.Body, &b.Outline, &b.Corner, &b.PointList, &b.Group}) {
            h->OriginX += dx;
            h->LabelX += dx;
            h->CentroidX += dx;
        }
        // A rectangle's and a level layer's corners, held as they lie.
        if (b.BlockType == kBlockRectangle || b.BlockType == kBlockLevelLayer) {
            for (int k = 10; k <= 13; ++k)
                if (b.Outline.OutlineX[k] != design::kUnsetPoint) b.Outline.OutlineX[k] += dx;
        }
    }
    d.PlacementRef += dx;
    for (double& x : d.BodyTopLevels) x += dx;
    for (auto& side : d.ActionPoints)
        for (int i = 0; i < side.n; ++i) side.X[i] += dx;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < d.DimPointCount[s]; ++i) d.DimPointX[s][i] += dx;
    for (auto& tide : d.BodyReactions)
        for (auto& r : tide) r[design::BodyReactionSlot::CheckPointX] += dx;
    // The positions of an uplift and a vertical component of none too: the pages print their
    // arms.
    for (auto& tide : d.WaveForces) {
        for (auto& w : tide) {
            w[design::WaveForceSlot::UpliftPosition] += dx;
            w[design::WaveForceSlot::VerticalComponentPosition] += dx;
        }
    }
    for (auto& group : d.ExternalForces)
        for (auto& f : group)
            if (f.VerticalForce != 0 || f.HorizontalForce != 0) f.X += dx;
}

struct Stage {
    const char* program;
    MainWork work;
    std::optional<ResultStage> size;  // CAL_ANS.DAT's size after a work program
};

inline const std::vector<Stage>& chain() {
    static const std::vector<Stage> stages = {
        {"FIGSHT", figsht_main_work, std::nullopt},
        {"SEGWORK", segwork_main_work, ResultStage::kSegwork},
        {"SEGSHT", segsht_main_work, std::nullopt},
        {"LOADWORK", loadwork_main_work, ResultStage::kLoadwork},
        {"LOADSHT", loadsht_main_work, std::nullopt},
        {"OUTWORK", outwork_main_work, ResultStage::kOutwork},
        {"INWORK", inwork_main_work, ResultStage::kInwork},
    };
    return stages;
}

// Runs the chain, checking every exit code and the growth of CAL_ANS.DAT after each work program.
inline void run_chain(const std::filesystem::path& dir) {
    // The check list first; the report programs read the input and write no result file.
    const auto check_list = testing::run_in(dir, condsht_main_work);
    ASSERT_EQ(check_list.exit_code, 0) << "CONDSHT stopped:\n" << check_list.boxes;
    for (const Stage& s : chain()) {
        const auto r = testing::run_in(dir, s.work);
        ASSERT_EQ(r.exit_code, 0) << s.program << " stopped:\n" << r.boxes << r.console;
        if (s.size) {
            EXPECT_EQ(std::filesystem::file_size(dir / "CAL_ANS.DAT"), result_file_size(*s.size))
                << s.program;
        }
    }
}

}  // namespace kostra::example_chain
