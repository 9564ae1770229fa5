#pragma once
// What the two eccentric inclined-load study windows read at each opening (CAL_HEN.DAT and
// CAL_ANZ.DAT) and what both write: the print data "DB" t c "5SHK.PDT" with its title and header.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/eccentric_load_file.h"
#include "common/judgement_table.h"
#include "common/not_computed.h"
#include "common/print_data.h"

namespace kostra::design {
struct DesignData;
}

namespace kostra::results {

inline constexpr std::string_view kEccentricFileMessage =
    "計算結果ﾌｧｲﾙ(CAL_HEN.DAT)が読み込み出来ません。";
inline constexpr std::string_view kJudgementFileMessage =
    "計算結果ﾌｧｲﾙ(CAL_ANZ.DAT)が読み込み出来ません。";

// How the windows show a value not computed (kNotComputed), never as the marker number itself.
inline constexpr const char* kNotComputedText = "計算不能";

// Why a studied pair's eccentric study cannot be made, so that no bearing factor, capacity or
// safety factor exists: its H, V or e was not computed by the run, its V is not above 0, or its
// resultant lies outside the base (e at least B / 2: at or beyond an edge). Such a pair is not
// computed and fails.
enum class StudyFault { kNone, kInputNotComputed, kNoVerticalForce, kOutsideBase };
StudyFault study_fault(const EccentricLoadTide& tide, int load_case, double base_width);
// The reason as the windows give it, and as the pages print it with its figures (UTF-8); empty
// for kNone.
std::string study_fault_reason(StudyFault fault, const EccentricLoadTide& tide, int load_case);
std::string study_fault_print_reason(StudyFault fault, const EccentricLoadTide& tide, int load_case,
                                     double base_width);

// e as the pages print it: with the sign of the ground-reaction page of the pair (B / 2 - x,
// negative towards the heel; |e| under the |e| rule), where CAL_HEN.DAT holds |e|.
double printed_eccentricity(const design::DesignData& d, const EccentricLoadTide& tide,
                            int load_case);

// The page of a studied pair not computed (form QVX_HKGN.PFM, no chart) after its title and
// header: the loads as the run gave them (a value not computed left out), the method, the reason
// with its figures, the vertical wave component left out of V and e, and ＯＵＴ. chart_method:
// the chart method, which also prints its design safety factor `required`.
void write_not_computed_study(PrintDataWriter& out, const design::DesignData& d,
                              const EccentricLoadTide& tide, int tide_index, int load_case,
                              StudyFault fault, double base_width, bool chart_method,
                              double required);

struct StudyInput {
    EccentricLoadRecord load;  // CAL_HEN.DAT
    JudgementTable judgement;  // CAL_ANZ.DAT
};

// Reads CAL_HEN.DAT, then CAL_ANZ.DAT, from the work folder. Returns the message naming the
// first file that is missing or damaged (UTF-8), empty when both were read whole.
std::string read_study_input(const std::filesystem::path& work_dir, StudyInput& input);

// The print data of a study: "DB" t c "5SHK.PDT", t and c from 0.
std::string study_print_file_name(int tide, int load_case);
// Tide-level names of 8 bytes and load-case names of the title (UTF-8).
extern const std::array<std::string_view, 4> kStudyTideNames;
extern const std::array<std::string_view, 4> kStudyCaseNames;
// Title and header lines of the pair's print data: "偏心荷重　[" tide "]" case, then the date and
// time of the run and its title after eight blanks (the title kept as the file's CP932 bytes).
void write_study_head(PrintDataWriter& out, const EccentricLoadRecord& load, int tide,
                      int load_case);
// The vertical component of the wave force of a pair as the load calculation takes it (kN/m,
// to 0.001; 0 in the seismic cases). The study's V and e leave it out, while the ground reaction
// counts it; the study pages name it so that the two can be reconciled.
double vertical_wave_left_out(const design::DesignData& d, int tide, int load_case);

// The message when a print data file cannot be written (UTF-8).
std::string print_write_message(int tide, int load_case);

}  // namespace kostra::results
