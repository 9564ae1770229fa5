#pragma once
// The chart method of the eccentric inclined-load study (sandy bearing layer): for every studied
// tide level and load case the inclination tanθ = H / V and eccentricity ratio |ε| = 2e / B of
// the resultant, the bearing factor N read off the chart of the chosen φ (or typed), the
// capacity Q = γ B N / 2 over the full width and the safety factor F = Q / (V / B) against the
// designer's factor. Plain C++; ChartMethodWindow shows a row's texts and hands in the choices.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/eccentric_load_file.h"
#include "frontend/results/chart_method.h"
#include "frontend/results/study_input.h"

namespace kostra::design {
struct DesignData;
}

namespace kostra::results {

// The entries of the φ list; the list index is the chart.
const std::array<std::string, kChartCount>& phi_entries();

// What one row of a tab shows and holds.
struct ChartRow {
    std::string tan_text = "***";          // tanθ
    std::string ratio_text = "***";        // |ε|
    std::string f_text = "***";            // F
    std::string phi_text;                  // the φ box
    std::string n_text;                    // the N box
    std::string required_text;             // the design safety factor box
    bool input_not_computed = false;       // H, V or e of the row not computed: |ε| not shown
    bool tan_not_computed = false;         // H or V not computed: tanθ not shown
    StudyFault fault = StudyFault::kNone;  // kNone: N, Q and F are computed; else no chart is read
    int PhiChoice = -1;                    // -1: the φ list has no selection
    double ChartN = 0;
    double CapacityQ = 0;
    double SafetyFactorF = 0;
};

// A message of the load (UTF-8), untitled; critical for a chart file, else exclamation.
struct StudyMessage {
    std::string text;
    bool critical = false;
};

class ChartStudy {
  public:
    // The rows in their opening state: every design safety factor box holds "1.000".
    explicit ChartStudy(const design::DesignData& d);

    // Reads CAL_HEN.DAT, fills the tanθ and |ε| of the studied rows, reads the charts and gives
    // every row φ 30° and its N. A missing or damaged CAL_HEN.DAT, or a studied pair with a zero
    // V or B, ends the load there (the rows filled so far stay, no chart is read, nothing will be
    // written); a missing or damaged chart file stops the chart reading only.
    std::vector<StudyMessage> load(const std::filesystem::path& work_dir);
    bool loaded() const { return loaded_; }

    bool studied(int tide, int load_case) const;
    bool tide_studied(int tide) const;
    const ChartRow& row(int tide, int load_case) const { return rows_[tide][load_case]; }

    // φ entry index chosen for a row: the φ box shows it and N from its chart replaces the N
    // box.
    void choose_phi(int tide, int load_case, int index);
    // The N box holds a new text (typed, chosen or reformatted on leaving): Q and F follow.
    void n_changed(int tide, int load_case, const std::string& text);
    void required_changed(int tide, int load_case, const std::string& text);

    // The reason (UTF-8) why a row is not computed, as the window gives it; empty for a row
    // that is computed.
    std::string not_computed_reason(int tide, int load_case) const;

    // The print data "DB" t c "5SHK.PDT" of a pair and its drawing "M_HSK" t c "H.PZK" (CP932).
    // A pair not computed prints its loads, the reason with its figures and ＯＵＴ on a page of
    // its own, without a chart.
    std::string print_data_text(int tide, int load_case) const;
    std::string chart_text(int tide, int load_case) const;
    // OK: both files of every studied pair (the print data alone for a pair not computed),
    // nothing after a failed load. Returns the messages of the files that could not be written;
    // the other pairs are still written.
    std::vector<std::string> write_print_data(const std::filesystem::path& work_dir) const;

    const ChartTables& charts() const { return charts_; }
    const EccentricLoadRecord& input() const { return input_; }

  private:
    bool fill_labels();
    std::string not_computed_print_text(int tide, int load_case) const;

    const design::DesignData& design_;
    EccentricLoadRecord input_;
    ChartTables charts_;
    std::array<std::array<ChartRow, 4>, 4> rows_{};
    bool loaded_ = false;
    double BaseWidth = 0;
    double LayerUnitWeight = 0;
};

std::string chart_drawing_file_name(int tide, int load_case);

}  // namespace kostra::results
