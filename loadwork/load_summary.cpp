// DBMATOME.PDT: the summary of all resultants and moments of every studied case, one generated
// table form D_MATtc.PFM per case (tide level and load case counted from 1).
#include <vector>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/text_file.h"
#include "loadwork/loadwork.h"
#include "workcommon/numeric_helpers.h"
#include "workcommon/print_header.h"

namespace kostra {
namespace {

// One printed row. first and first_reduced spell a vertical group heading, one character per row.
// label overrides the slot's default text, slot indexes the CaseForceRecord, and border is written
// verbatim after the row.
struct SummaryRow {
    const char* first;          // first cell with all rows shown
    const char* first_reduced;  // first cell when the back-fill vertical rows are left out
    const char* label;
    int slot;
    const char* border;
    bool vertical_only;  // shown only when the back-fill vertical force is taken
};

// Default row labels, indexed by slot. A row without its own label takes its text from here
// through force_label.
const char* const kForceLabel[kCaseForceSlots] = {
    " 有効重量              ：ΣＷ$Si$Z       (kN/m)",
    nullptr,
    nullptr,
    " 地震時慣性力          ：ΣＨＫ$Si$Z     (kN/m)",
    nullptr,
    nullptr,
    " 主働土圧の水平成分    ：Ｐ$SA$Z         (kN/m)",
    " 受働土圧              ：Ｐ$SP$Z         (kN/m)",
    " 波圧の水平成分        ：Ｐ$Sh$Z         (kN/m)",
    " 波圧の鉛直成分　　    ：Ｐ$ShV$Z        (kN/m)",
    " 主働土圧の鉛直成分    ：Ｐ$SV$Z         (kN/m)",
    " 揚圧　　              ：Ｐ$Su$Z         (kN/m)",
    " その他の外力水平成分  ：Ｐ$SSA$Z        (kN/m)",
    " その他の外力鉛直成分  ：Ｐ$SSV$Z        (kN/m)",
    " 主働側側面付着力      ：Ｐ$SAV$Z        (kN/m)",
    " 受働側側面付着力      ：Ｐ$SPV$Z        (kN/m)",
    " 有効重量              ：ΣＷ$Si$Z･x$Si$Z  (kN･m/m)",
    nullptr,
    nullptr,
    " 地震時慣性力          ：ΣＨＫ$Si$Z･y$Si$Z(kN･m/m)",
    nullptr,
    nullptr,
    " 主働土圧の水平成分    ：Ｐ$SA$Z･ｙ$SA$Z   (kN･m/m)",
    " 受働土圧              ：Ｐ$SP$Z･ｙ$SP$Z   (kN･m/m)",
    " 波圧の水平成分        ：Ｐ$Sh$Z･ｙ$Sh$Z   (kN･m/m)",
    " 波圧の鉛直成分        ：Ｐ$ShV$Z･ｘ$ShV$Z (kN･m/m)",
    " 主働土圧の鉛直成分    ：Ｐ$SV$Z･ｘ$SV$Z   (kN･m/m)",
    " 揚圧                  ：Ｐ$Su$Z･ｘ$Su$Z   (kN･m/m)",
    " その他の外力水平成分  ：Ｐ$SSA$Z･ｙ$SSA$Z (kN･m/m)",
    " その他の外力鉛直成分  ：Ｐ$SSV$Z･ｘ$SSV$Z (kN･m/m)",
    " 主働側側面付着力      ：Ｐ$SAV$Z･x    (kN･m/m)",
};

// In a seismic case the wave rows carry the dynamic water pressure.
const char* force_label(int slot, bool seismic) {
    // Cases 2 and 3 are the seismic ones, so write_summary passes c >= 2.
    if (seismic && slot == kForceWave) return " 動水圧                ：Ｐ$Sdw$Z        (kN/m)";
    if (seismic && slot == kMomentWave)
        return " 動水圧                ：Ｐ$Sdw$Z･ｙ$Sdw$Z (kN･m/m)";
    return kForceLabel[slot];
}

#define WITHOUT "   無改良土除く                            "
#define ONLY "   無改良土のみ                            "

// Layout without the unimproved-soil split. first_reduced moves the moment heading's characters up
// one row, so they stay contiguous when the vertical_only row above them is dropped.
const std::vector<SummaryRow>& plain_rows() {
    // The vector is built once, on the first call, and returned by reference after that.
    static const std::vector<SummaryRow> rows = {
        {"", "", nullptr, kForceWeight, "1011,1111,1111", false},
        {"", "", nullptr, kForceInertia, "1010,1111,1111", false},
        {"合", "合", nullptr, kForceActive, "1010,1011,1011", false},
        {"", "", nullptr, kForceActiveVertical, "1010,1110,1110", true},
        {"", "", nullptr, kForceWave, "1010,1011,1011", false},
        {"力", "力", nullptr, kForceWaveVertical, "1010,1110,1110", false},
        {"", "", nullptr, kForceUplift, "1010,1111,1111", false},
        {"", "", nullptr, kForcePassive, "1010,1111,1111", false},
        {"", "", nullptr, kForceOtherHorizontal, "1010,1011,1011", false},
        {"", "", nullptr, kForceOtherVertical, "1010,1110,1110", false},
        {"", "", nullptr, kForceAdhesionActive, "1010,1011,1011", true},
        {"", "", nullptr, kForceAdhesionPassive, "1110,1110,1110", true},
        {"", "", nullptr, kMomentWeight, "1011,1111,1111", false},
        {"モ", "モ", nullptr, kMomentInertia, "1010,1111,1111", false},
        {"│", "│", nullptr, kMomentActive, "1010,1011,1011", false},
        {"メ", "メ", nullptr, kMomentActiveVertical, "1010,1110,1110", true},
        {"ン", "メ", nullptr, kMomentWave, "1010,1011,1011", false},
        {"ト", "ン", nullptr, kMomentWaveVertical, "1010,1110,1110", false},
        {"", "ト", nullptr, kMomentUplift, "1010,1111,1111", false},
        {"", "", nullptr, kMomentPassive, "1010,1111,1111", false},
        {"", "", nullptr, kMomentOtherHorizontal, "1010,1011,1011", false},
        {"", "", nullptr, kMomentOtherVertical, "1010,1110,1110", false},
        {"", "", nullptr, kMomentAdhesionActive, "1010,1111,1111", true},
    };
    return rows;
}

// The split layout adds weight and inertia rows for the values without the unimproved soil and for
// the unimproved soil only. These rows are labelled by WITHOUT and ONLY instead of by their slot.
const std::vector<SummaryRow>& split_rows() {
    static const std::vector<SummaryRow> rows = {
        {"", "", nullptr, kForceWeight, "1011,1011,1011", false},
        {"合", "合", WITHOUT, kForceWeightWithoutUnimproved, "1010,1010,1010", false},
        {"", "", ONLY, kForceWeightUnimprovedOnly, "1010,1110,1110", false},
        {"", "", nullptr, kForceInertia, "1010,1011,1011", false},
        {"力", "力", WITHOUT, kForceInertiaWithoutUnimproved, "1010,1010,1010", false},
        {"", "", ONLY, kForceInertiaUnimprovedOnly, "1010,1110,1110", false},
        {"", "", nullptr, kForceActive, "1010,1011,1011", false},
        {"", "", nullptr, kForceActiveVertical, "1010,1110,1110", true},
        {"", "", nullptr, kForceWave, "1010,1011,1011", false},
        {"", "", nullptr, kForceWaveVertical, "1010,1110,1110", false},
        {"", "", nullptr, kForceUplift, "1010,1111,1111", false},
        {"", "", nullptr, kForcePassive, "1010,1111,1111", false},
        {"", "", nullptr, kForceOtherHorizontal, "1010,1011,1011", false},
        {"", "", nullptr, kForceOtherVertical, "1010,1110,1110", false},
        {"", "", nullptr, kForceAdhesionActive, "1010,1011,1011", true},
        {"", "", nullptr, kForceAdhesionPassive, "1110,1110,1110", true},
        {"", "", nullptr, kMomentWeight, "1011,1011,1011", false},
        {"モ", "モ", WITHOUT, kMomentWeightWithoutUnimproved, "1010,1011,1011", false},
        {"│", "│", ONLY, kMomentWeightUnimprovedOnly, "1010,1110,1110", false},
        {"メ", "メ", nullptr, kMomentInertia, "1010,1011,1011", false},
        {"ン", "ン", WITHOUT, kMomentInertiaWithoutUnimproved, "1010,1010,1010", false},
        {"ト", "ト", ONLY, kMomentInertiaUnimprovedOnly, "1010,1110,1110", false},
        {"", "", nullptr, kMomentActive, "1010,1011,1011", false},
        {"", "", nullptr, kMomentActiveVertical, "1010,1110,1110", true},
        {"", "", nullptr, kMomentWave, "1010,1011,1011", false},
        {"", "", nullptr, kMomentWaveVertical, "1010,1110,1110", false},
        {"", "", nullptr, kMomentUplift, "1010,1111,1111", false},
        {"", "", nullptr, kMomentPassive, "1010,1111,1111", false},
        {"", "", nullptr, kMomentOtherHorizontal, "1010,1011,1011", false},
        {"", "", nullptr, kMomentOtherVertical, "1010,1110,1110", false},
        {"", "", nullptr, kMomentAdhesionActive, "1110,1111,1111", true},
    };
    return rows;
}

#undef WITHOUT
#undef ONLY

const char* const kTideNames[4] = {"Ｈ.Ｗ.Ｌ.", "Ｌ.Ｗ.Ｌ.", "Ｈ.Ｈ.Ｗ.Ｌ.", "任意潮位"};
const char* const kCaseNames[4] = {"常時　波の山", "常時　波の谷", "地震時　港外", "地震時　港内"};

}  // namespace

// The value cell: a dash line for exactly 0, otherwise the value to three decimals.
std::string summary_value_text(double v, bool input) {
    // Example: 12.3456 is formatted as 11 characters with three decimals behind a space,
    // right-aligned in 12 and followed by a space, 13 characters in all. Input values use
    // input_figure with the same width and decimals.
    const std::string text = v == 0.0 ? to_cp932(" ───── ")
                             : input  ? " " + input_figure(v, 11, 3)
                                      : format(" %11.3lf", v);
    return format("%12s ", text.c_str());
}

namespace {

// Writes DBMATOME.PDT, which lists one form per studied tide and case, and then each form file.
// Any save failure stops the run with the file name and error code.
void write_summary(LoadWork& lw, bool split) {
    const ConditionInput& cond = lw.cond();
    const bool vertical = lw.custom().BackfillVerticalForce == 0;
    const auto& rows = split ? split_rows() : plain_rows();

    PrintDataWriter pdt;
    pdt.title(to_cp932("外力計算結果のまとめ"));
    pdt.line(print_header_line(cond, HeaderForm::TitleRight15));
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c)
            if (studied(cond, t, c)) pdt.form(format("D_MAT%1d%1d.PFM", t + 1, c + 1));
    int error = 0;
    // The listing is saved before any form is written, so a failure here stops the run with no
    // form written by this call.
    if (!pdt.save(lw.ctx.file("DBMATOME.PDT"), &error)) {
        lw.ctx.stop_not_written("(ERROR)-印刷データファイル(DBMATOME.PDT)が作成できません.",
                                "DBMATOME.PDT", error);
    }

    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (!studied(cond, t, c)) continue;
            const std::string name = format("D_MAT%1d%1d.PFM", t + 1, c + 1);
            const CaseForceRecord& f = lw.result.CaseForces[t][c];
            // count is the number of shown rows plus 3. In the plain layout that is 23 + 3 = 26,
            // or 18 + 3 = 21 when its 5 vertical_only rows are dropped.
            int count = 2 + 1;
            for (const SummaryRow& r : rows)
                if (vertical || !r.vertical_only) ++count;
            TextWriter out;
            out.line(name);
            out.line(format("%d,3,0,1", count));
            out.line("4,44,14");
            out.line("2,@,@");
            out.line(to_cp932(format("外力計算結果のまとめ   ［%s］,@,@", kTideNames[t])));
            out.line("0000,@,@");
            out.line("3,3,3");
            out.line(to_cp932(format(",区    分,%s", kCaseNames[c])));
            out.line("1101,0111,1111");
            for (const SummaryRow& r : rows) {
                // This skip must match the rule used for count above, or the declared row count
                // disagrees with the rows written.
                if (!vertical && r.vertical_only) continue;
                const char* label = r.label ? r.label : force_label(r.slot, c >= 2);
                out.line("3,2,1");
                // vertical selects which heading column is printed. Only the two other-force slots
                // are formatted through input_figure.
                out.line(to_cp932(vertical ? r.first : r.first_reduced) + "," + to_cp932(label) +
                         "," +
                         summary_value_text(f[r.slot], r.slot == kForceOtherHorizontal ||
                                                           r.slot == kForceOtherVertical));
                out.line(r.border);
            }
            out.line("2,@,@");
            out.line(to_cp932("（注）モーメントは改良地盤前趾下端まわりとする。,@,@"));
            out.line("0001,@,@");
            if (!save_report(lw.ctx.file(name), out.content(), &error)) {
                lw.ctx.stop_not_written(
                    format("(ERROR)-印刷データファイル(%s)が作成できません.", name.c_str()), name,
                    error);
            }
        }
    }
}

}  // namespace

void write_load_summary(LoadWork& lw) {
    // Plain layout: weight and inertia appear as single rows.
    write_summary(lw, false);
}

void write_load_summary_split(LoadWork& lw) {
    // Split layout: weight and inertia each get two extra rows for the unimproved soil.
    write_summary(lw, true);
}

}  // namespace kostra
