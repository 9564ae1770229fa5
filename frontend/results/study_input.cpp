/*
 * Reads the two work files the eccentric study windows need, finds why a studied pair cannot be
 * computed, and writes the print data of such a pair along with the title and header of every
 * study print file. study_fault picks the StudyFault, which study_fault_reason and
 * study_fault_print_reason put into words. write_not_computed_study puts the pair's loads, the
 * reason and ＯＵＴ on a QVX_HKGN.PFM page. read_study_input stops at the first file it cannot read
 * or parse.
 */
#include "frontend/results/study_input.h"

#include <cmath>

#include "common/base_edge.h"
#include "common/cp932.h"
#include "common/file_problem.h"
#include "common/load_cases.h"
#include "common/text_file.h"
#include "frontend/data/bearing_factors.h"
#include "frontend/data/design_data.h"
#include "frontend/data/number_text.h"

namespace kostra::results {

const std::array<std::string_view, 4> kStudyTideNames = {"H.W.L.  ", "L.W.L.  ", "H.H.W.L.",
                                                         "任意潮位"};
const std::array<std::string_view, 4> kStudyCaseNames = {"波圧時,波の山", "波圧時,波の谷",
                                                         "地震時,港外側", "地震時,港内側"};

double vertical_wave_left_out(const design::DesignData& d, int tide, int load_case) {
    if (seismic_case(load_case) != 0) return 0.0;
    double v = d.WaveForces[tide][load_case][design::WaveForceSlot::VerticalComponent];
    // Adding 0.0 turns a rounded -0.0 into +0.0, so a vanishing component compares and prints as
    // plain zero.
    return design::RoundToUnit(v, 0.001, 0) + 0.0;
}

StudyFault study_fault(const EccentricLoadTide& tide, int c, double base_width) {
    // A V that is not downward leaves e without a figure: V itself is the reason.
    if (!not_computed(tide.vertical[c]) && !presses_base_held(tide.vertical[c])) {
        return StudyFault::kNoVerticalForce;
    }
    if (not_computed(tide.horizontal[c]) || not_computed(tide.vertical[c]) ||
        not_computed(tide.eccentricity[c])) {
        return StudyFault::kInputNotComputed;
    }
    // The charts and tables hold resultants within the base: e below B / 2.
    if (2 * tide.eccentricity[c] >= base_width) return StudyFault::kOutsideBase;
    return StudyFault::kNone;
}

namespace {

std::string downward_figure(const EccentricLoadTide& tide, int c) {
    return "V = " + design::format_number(tide.vertical[c], "###0.000") + " kN/m ≦ 0";
}

}  // namespace

std::string study_fault_reason(StudyFault fault, const EccentricLoadTide& tide, int c) {
    switch (fault) {
        case StudyFault::kInputNotComputed:
            return "合力が計算されていません。";
        case StudyFault::kNoVerticalForce:
            return "合力の鉛直力が下向きではありません（" + downward_figure(tide, c) + "）。";
        case StudyFault::kOutsideBase:
            return "合力の作用位置が改良体の底面の外にあります（e ≧ B/2）。";
        case StudyFault::kNone:
            break;
    }
    // Reached only for kNone, which has no reason, so the text is empty.
    return {};
}

std::string study_fault_print_reason(StudyFault fault, const EccentricLoadTide& tide, int c,
                                     double base_width) {
    switch (fault) {
        case StudyFault::kInputNotComputed:
            return "合力の鉛直力、水平力または偏心量が計算されていない。";
        case StudyFault::kNoVerticalForce:
            return "合力の鉛直力が下向きでない（" + downward_figure(tide, c) + "）。";
        case StudyFault::kOutsideBase:
            return "合力の作用位置が改良体の底面の外にある（e = " +
                   design::format_number(tide.eccentricity[c], "###0.000") +
                   " m ≧ B / 2 = " + design::format_number(base_width / 2, "###0.000") + " m）。";
        case StudyFault::kNone:
            break;
    }
    return {};
}

namespace {

// A value right-aligned in a print field of the given width (a longer value is written whole).
std::string print_field(double v, std::string_view format, std::size_t width) {
    std::string s = design::format_number(v, format);
    // The width is counted in bytes of the formatted number. For width 6, "1.250" becomes "
    // 1.250", and a 7-byte value is written unpadded.
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

}  // namespace

double printed_eccentricity(const design::DesignData& d, const EccentricLoadTide& tide, int c) {
    const double e = tide.eccentricity[c], v = tide.vertical[c];
    // With e not computed or V not pressing the base, x cannot be formed, so the stored value is
    // printed as it stands.
    if (not_computed(e) || !presses_base_held(v)) return e;
    // The ground-reaction page's e = B / 2 - x, x = (Mr - Mo) / V from the toe: negative when
    // the resultant lies towards the heel; with q1 on the heel the page gives |e|.
    const double x = (tide.resisting_moment[c] - tide.overturning_moment[c]) / v;
    // The sign flips only when the resultant lies beyond mid-base. For B = 4, Mr - Mo = 30 and V =
    // 10, x = 3 > 2, so e prints negative. e = 0 is left as it is.
    const double signed_e = x > tide.base_width / 2 && e != 0 ? -e : e;
    // The edge that q1_edge assigns under the design's NegEccentricRule decides the sign: on the
    // heel it prints |e|, otherwise the signed value.
    return q1_edge(d.NegEccentricRule, signed_e) == BaseEdge::kHeel ? e : signed_e;
}

void write_not_computed_study(PrintDataWriter& out, const design::DesignData& d,
                              const EccentricLoadTide& tide, int t, int c, StudyFault fault,
                              double base_width, bool chart_method, double required) {
    out.page_form("QVX_HKGN.PFM");
    const double h = tide.horizontal[c], v = tide.vertical[c], e = tide.eccentricity[c];
    // A value the run gave no figure is named so on its line, never left blank.
    const std::string missing = to_cp932(
        fault == StudyFault::kNoVerticalForce ? "求められない（V ≦ 0）" : "計算されていない");
    const auto value = [&](int n, bool known, double x, std::string_view format, std::size_t w) {
        out.field(n, known ? print_field(x, format, w) : missing);
    };
    value(0, !not_computed(h), h, "###0.000", 9);
    value(1, !not_computed(v), v, "###0.000", 10);
    // tan θ needs both H and V, and a V of 0 is excluded to avoid a division by zero; an unknown
    // tan is printed with the missing text.
    const bool tan_known = !not_computed(h) && !not_computed(v) && v != 0;
    double tan_theta = tan_known ? h / v : 0;
    value(2, tan_known, design::RoundToUnit(tan_theta, 0.001, 0), "#0.000", 6);
    value(3, !not_computed(e), printed_eccentricity(d, tide, c), "#0.000", 6);
    out.field(4, print_field(base_width, "#0.000", 6));
    value(5, !not_computed(tide.eccentric_ratio[c]), tide.eccentric_ratio[c], "#0.000", 6);
    if (chart_method) out.field(7, print_field(required, "#0.000", 5));
    // Field 15 is written only when the vertical wave component is nonzero, which rules out the
    // seismic cases.
    if (const double phv = vertical_wave_left_out(d, t, c); phv != 0.0) {
        out.field(15, print_field(phv, "###0.000", 8));
    }
    out.field(17, to_cp932(chart_method ? "図表による方法" : "支持力係数による方法"));
    out.field(16, to_cp932(study_fault_print_reason(fault, tide, c, base_width)));
    out.field(11, to_cp932("ＯＵＴ"));
}

std::string read_study_input(const std::filesystem::path& work_dir, StudyInput& input) {
    std::string error;
    int fault = 0;
    // read_file reports its failure in fault, and with_file_problem adds the path and that fault
    // to the message. CAL_ANZ.DAT is never opened when this file fails.
    auto hen = read_file(work_dir / "CAL_HEN.DAT", &fault, kWorkFileLimit);
    if (!hen) {
        return with_file_problem(std::string(kEccentricFileMessage), work_dir / "CAL_HEN.DAT",
                                 fault);
    }
    if (!parse_eccentric_load_text(*hen, input.load, error)) {
        // A parse failure here returns the bare message, while CAL_ANZ.DAT below also gets the
        // path and the faulty line.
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
    // Tide 2 and load case 1 give "DB215SHK.PDT"; both indices are single digits only while they
    // stay below 10.
    return "DB" + std::to_string(tide) + std::to_string(load_case) + "5SHK.PDT";
}

void write_study_head(PrintDataWriter& out, const EccentricLoadRecord& load, int tide,
                      int load_case) {
    // Each Japanese part is converted to CP932 on its own, and the ASCII bracket joins them
    // unchanged.
    out.title(to_cp932("偏心荷重　[") + to_cp932(kStudyTideNames[tide]) + "]" +
              to_cp932(kStudyCaseNames[load_case]));
    // The run's year is already two digits.
    const PrintStamp stamp{load.date[0], load.date[1], load.date[2],
                           load.time[0], load.time[1], load.time[2]};
    // The title goes in as the bytes read from CAL_HEN.DAT, with no conversion.
    out.header(stamp, load.title, HeaderForm::TitleAfterBlanks);
}

std::string print_write_message(int tide, int load_case) {
    // The message embeds the same file name as study_print_file_name, so it names the exact file
    // that failed.
    return "印刷ﾃﾞｰﾀ(" + study_print_file_name(tide, load_case) + ")に書き込み出来ません。";
}

}  // namespace kostra::results
