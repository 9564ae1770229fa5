#pragma once
// The bearing-factor method of the eccentric inclined-load study (clayey bearing layer): for
// every studied tide level and load case the inclination, eccentricity ratio and strength ratio
// of the resultant, the table steps chosen for them, the coefficients a and b of KS_AB.CSV,
// Nc = a + b and the allowable bearing capacity qa = Nc c0 / F + q against the ground reaction
// t1. Plain C++; BearingFactorWindow shows a row's texts and hands in the designer's choices.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/results/coefficient_file.h"
#include "frontend/results/study_input.h"

namespace kostra::design {
struct DesignData;
}

namespace kostra::results {

// The entries of the three step lists (cb1 tanθ, cb2 |ε|, cb3 Bk/Co).
inline constexpr int kTanThetaList = 0;
inline constexpr int kEccentricityList = 1;
inline constexpr int kBkCoList = 2;
inline constexpr int kTanThetaBeyond = 6;  // "0.25以上"
const std::vector<std::string>& step_entries(int list);

// The list entries a row opens on: tanθ and |ε| the first step not below the shown value
// ("0.25以上" above 0.25, 0.8 above 0.8), Bk/Co the last step not above it (0 below 0); values
// in thousandths as shown.
std::array<int, 3> conservative_steps(double tan_theta, double eccentric_ratio, double bk_co);

// What one row of a tab shows and holds.
struct StudyRow {
    std::string tan_text = "***";    // tanθ
    std::string ratio_text = "***";  // |ε|
    std::string bkco_text = "***";   // Bk/Co
    std::string t1_text = "***";
    std::array<std::string, 3> step_text{"Text2", "Text2", "Text2"};
    std::string a_text = "***";
    std::string b_text = "***";
    std::string nc_text = "0.00";  // the Nc box
    std::string qa_text = "***";
    bool qa_red = false;          // qa below t1, or t1 not computed
    std::array<int, 3> choice{};  // TanThetaChoice, EccentricityChoice, BkCoChoice
    bool filled = false;
    bool input_not_computed = false;       // H, V or e of the row not computed: |ε| not shown
    bool tan_not_computed = false;         // H or V not computed: tanθ not shown
                                           // values of the files shown
    StudyFault fault = StudyFault::kNone;  // kNone: Nc and qa are computed
    double TanTheta = 0;
    double FactorNc = 0;
    double AllowableQa = 0;
};

class BearingFactorStudy {
  public:
    explicit BearingFactorStudy(design::DesignData& d) : design_(d) {}

    // Reads CAL_HEN.DAT, CAL_ANZ.DAT and KS_AB.CSV from the work folder and fills every studied
    // row, each on the conservative steps of its values. Returns the messages to show, in order
    // (UTF-8). A missing or damaged result file, or a studied pair whose V, B or c0 is zero, ends
    // the load there: the rows filled so far stay, and nothing will be written.
    std::vector<std::string> load(const std::filesystem::path& work_dir);
    bool loaded() const { return loaded_; }

    bool studied(int tide, int load_case) const;
    const StudyRow& row(int tide, int load_case) const { return rows_[tide][load_case]; }

    // An entry of a step list chosen for a row: its step box shows the entry, and a studied row
    // takes a, b and Nc from the tables (LookupCoefficientsAB) and recomputes qa.
    void choose(int tide, int load_case, int list, int index);
    // The Nc box of a row holds a new text (typed, or reformatted on leaving): Nc and qa follow.
    void nc_changed(int tide, int load_case, const std::string& text);

    // The bearing safety factor F of a load case (normal for 0 and 1, seismic for 2 and 3); a
    // zero factor counts as 1.0 (computing qa sets it so in the design data).
    double bearing_factor(int load_case) const;

    // The reason (UTF-8) why a row is not computed, as the window gives it; empty for a row
    // that is computed.
    std::string not_computed_reason(int tide, int load_case) const;

    // The print data of a studied pair (CP932 text); a pair not computed prints its loads, the
    // reason with its figures and ＯＵＴ.
    std::string print_data_text(int tide, int load_case);
    // OK: one file per studied pair, nothing after a failed load. Returns the messages of the
    // files that could not be written; the other pairs are still written.
    std::vector<std::string> write_print_data(const std::filesystem::path& work_dir);

    const StudyInput& input() const { return input_; }

  private:
    void fill_row(int tide, int load_case);
    void LookupCoefficientsAB(int tide, int load_case);
    // Nc as the chosen table row, or the rule beyond the table, gives it (two decimals).
    std::string looked_up_nc(int tide, int load_case) const;
    double allowable_qa(int tide, int load_case);
    // Sets a zero bearing factor of the load case to 1.0 in the design data.
    void settle_zero_bearing_factor(int load_case);
    double reaction_t1(int tide, int load_case) const;

    design::DesignData& design_;
    StudyInput input_;
    CoefficientTables tables_;
    std::array<std::array<StudyRow, 4>, 4> rows_{};
    bool loaded_ = false;
    // Single values of the files; the last tide block's stay.
    double BaseWidth = 0;
    double CohesionGradient = 0;
    double BaseCohesion = 0;
    std::array<double, 4> Surcharge{};
};

}  // namespace kostra::results
