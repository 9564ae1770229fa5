#include "frontend/results/study_input.h"

#include <cmath>

#include "common/cp932.h"
#include "common/file_problem.h"
#include "common/text_file.h"
#include "frontend/data/bearing_factors.h"
#include "frontend/data/design_data.h"

namespace kostra::results {

const std::array<std::string_view, 4> kStudyTideNames = {"H.W.L.  ", "L.W.L.  ", "H.H.W.L.",
                                                         "任意潮位"};
const std::array<std::string_view, 4> kStudyCaseNames = {"波圧時,波の山", "波圧時,波の谷",
                                                         "地震時,港外側", "地震時,港内側"};

double vertical_wave_left_out(const design::DesignData& d, int tide, int load_case) {
    if (load_case >= 2) return 0.0;
    double v = d.WaveForces[tide][load_case][design::WaveForceSlot::VerticalComponent];
    return design::RoundToUnit(v, 0.001, 0) + 0.0;
}

bool not_computed(double v) {
    return std::fabs(v - kNotComputed) < 0.0005;
}

std::string read_study_input(const std::filesystem::path& work_dir, StudyInput& input) {
    std::string error;
    int fault = 0;
    auto hen = read_file(work_dir / "CAL_HEN.DAT", &fault, kWorkFileLimit);
    if (!hen) {
        return with_file_problem(std::string(kEccentricFileMessage), work_dir / "CAL_HEN.DAT",
                                 fault);
    }
    if (!parse_eccentric_load_text(*hen, input.load, error)) {
        return std::string(kEccentricFileMessage);
    }
    auto anz = read_file(work_dir / "CAL_ANZ.DAT", &fault, kWorkFileLimit);
    if (!anz) {
        return with_file_problem(std::string(kJudgementFileMessage), work_dir / "CAL_ANZ.DAT",
                                 fault);
    }
    std::string line_fault;
    if (!parse_judgement_text(*anz, input.judgement, error, &line_fault)) {
        return std::string(kJudgementFileMessage) + "\n" + (work_dir / "CAL_ANZ.DAT").string() +
               ": " + line_fault;
    }
    return {};
}

std::string study_print_file_name(int tide, int load_case) {
    return "DB" + std::to_string(tide) + std::to_string(load_case) + "5SHK.PDT";
}

void write_study_head(PrintDataWriter& out, const EccentricLoadRecord& load, int tide,
                      int load_case) {
    out.title(to_cp932("偏心荷重　[") + to_cp932(kStudyTideNames[tide]) + "]" +
              to_cp932(kStudyCaseNames[load_case]));
    // The run's year is already two digits.
    const PrintStamp stamp{load.date[0], load.date[1], load.date[2],
                           load.time[0], load.time[1], load.time[2]};
    out.header(stamp, load.title, HeaderForm::TitleAfterBlanks);
}

std::string print_write_message(int tide, int load_case) {
    return "印刷ﾃﾞｰﾀ(" + study_print_file_name(tide, load_case) + ")に書き込み出来ません。";
}

}  // namespace kostra::results
