// The judgement table of a work folder on the console (scripts/judgement_table): every studied
// tide level and load case with its checks, values and verdicts. After a run that did not
// complete it says where the run stopped and ends with 1; a file it cannot read ends a run that
// completed with 2.
//   judgement_table [WORK_FOLDER]
#include "common/judgement_table.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "common/pair_layout.h"
#include "common/run_stop.h"
#include "common/text_file.h"
#include "workcommon/condition_input.h"

namespace {

// A file that cannot be read: after a stop the run ends as stopped (1), else as unreadable (2).
int unreadable(const std::optional<std::string>& stopped, const std::string& why) {
    if (stopped) {
        std::cout << kostra::judgement_stop_lines(*stopped)
                  << "No judgement table of the run: no check was made.\n";
    }
    std::cerr << why << "\n";
    return stopped ? 1 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kostra;
    const std::filesystem::path work = argc > 1 ? argv[1] : ".";
    const std::optional<std::string> stopped = read_run_stop(work);
    const std::filesystem::path anz = work / "CAL_ANZ.DAT";
    int error = 0;
    const auto text = read_file(anz, &error);
    if (!text) return unreadable(stopped, anz.string() + ": " + std::strerror(error));
    JudgementTable table;
    std::string fault;
    if (!parse_judgement_text(*text, table, fault)) return unreadable(stopped, fault);
    StudiedCases cases;
    const std::filesystem::path cal = work / pair_layout::kConditionFileName;
    auto lines = read_lines(cal, &error);
    if (!lines) return unreadable(stopped, cal.string() + ": " + std::strerror(error));
    try {
        ConditionInput cond;
        read_condition_lines(std::move(*lines), cond);
        cases.improvement_type = cond.ImprovementType;
        for (int t = 0; t < 4; ++t) {
            for (int c = 0; c < 4; ++c) cases.studied[t][c] = studied(cond, t, c);
        }
    } catch (const InputError& e) {
        return unreadable(stopped, input_error_message(e));
    }
    std::cout << judgement_listing(table, cases, stopped);
    return stopped ? 1 : 0;
}
