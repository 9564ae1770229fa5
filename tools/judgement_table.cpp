// The judgement table of a work folder on the console (scripts/judgement_table): every studied
// tide level and load case with its checks, values and verdicts. After a run that did not
// complete it says where the run stopped and ends with 1; a file it cannot read ends it with 2.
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

int main(int argc, char** argv) {
    using namespace kostra;
    const std::filesystem::path work = argc > 1 ? argv[1] : ".";
    const std::optional<std::string> stopped = read_run_stop(work);
    const std::filesystem::path anz = work / "CAL_ANZ.DAT";
    int error = 0;
    const auto text = read_file(anz, &error);
    if (!text && stopped && error == ENOENT) {
        std::cout << judgement_stop_lines(*stopped)
                  << "No judgement table (CAL_ANZ.DAT): no check was made.\n";
        return 1;
    }
    JudgementTable table;
    std::string fault;
    if (!text || !parse_judgement_text(*text, table, fault)) {
        if (stopped) std::cout << judgement_stop_lines(*stopped);
        std::cerr << anz.string() << ": " << (text ? fault : std::string(std::strerror(error)))
                  << "\n";
        return 2;
    }
    StudiedCases cases;
    try {
        const std::filesystem::path cal = work / pair_layout::kConditionFileName;
        auto lines = read_lines(cal, &error);
        if (!lines) {
            if (stopped) std::cout << judgement_stop_lines(*stopped);
            std::cerr << cal.string() << ": " << std::strerror(error) << "\n";
            return 2;
        }
        ConditionInput cond;
        read_condition_lines(std::move(*lines), cond);
        cases.improvement_type = cond.ImprovementType;
        for (int t = 0; t < 4; ++t) {
            for (int c = 0; c < 4; ++c) cases.studied[t][c] = studied(cond, t, c);
        }
    } catch (const InputError& e) {
        if (stopped) std::cout << judgement_stop_lines(*stopped);
        std::cerr << input_error_message(e) << "\n";
        return 2;
    }
    std::cout << judgement_listing(table, cases, stopped);
    return stopped ? 1 : 0;
}
