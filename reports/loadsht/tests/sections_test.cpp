// The forms and head lines each section chooses by the methods and switches of the design.
#include <functional>

#include "report_fixture.h"

namespace kostra {
namespace {

using Setup = std::function<void(testing::ReportFixture&)>;
using Section = std::function<void(const LoadReport&, PrintDataWriter&)>;

// One table row: a label for failure messages, whether the report is seismic, a setup that edits
// the fixture, the section writer to run, and two line lists checked against that writer's print
// data.
struct FormsCase {
    const char* what;
    bool seismic;
    Setup setup;
    Section section;
    // Each entry is converted to cp932 and must appear as a whole line after the previous entry's
    // match; other lines may fall between them.
    std::vector<std::string> in_order;  // lines expected in this order (UTF-8)
    // Checked over the whole output, in any position; an empty list checks nothing.
    std::vector<std::string> absent;
};

// Each case builds a fresh fixture over distinct_case data, so settings from one case never carry
// into the next.
TEST(LoadReportSections, FormsChosenByMethodsAndSwitches) {
    // The section writers held as std::function so each case can name the one it drives; several
    // cases share a writer and differ only in setup.
    const Section soil = write_soil_data;
    const Section method_page = write_apparent_seismic;
    const Section active = write_active_coefficients;
    const Section tables = write_pressure_coefficient_tables;
    const Section strengths = write_pressure_strengths;
    const std::vector<FormsCase> cases = {
        {"normal, both clay formulas",
         false,
         [](auto& f) {
             // With 0 both JO_DTS1 and JO_DTS2 are expected and JO_DTS3 absent; the next case's
             // value 1 swaps JO_DTS2 for JO_DTS3.
             f.ctx.cond.ClayFormulaNormal = 0;
             // Expected back as field 98, printed "0.5".
             f.ctx.custom.ConsolidationCoef = 0.5;
         },
         soil,
         {"$0  JO_DTS1.PFM     JO_DTS1.PZK", "$0  JO_DTS2.PFM", "98   0.5"},
         {"$0  JO_DTS3.PFM", "$R  9"}},
        {"normal, (式-1) only",
         false,
         [](auto& f) { f.ctx.cond.ClayFormulaNormal = 1; },
         soil,
         {"$0  JO_DTS3.PFM"},
         {"$0  JO_DTS2.PFM"}},
        {"seismic, (式-1) only, root rule 2, method 2, band compared, Arai-Yokoi",
         true,
         [](auto& f) {
             f.ctx.cond.ClayFormulaSeismic = 1;
             f.ctx.custom.ClayNegativeRootRule = 2;
             f.ctx.cond.ClaySeismicMethod = 2;
             f.ctx.cond.CompareSeabedBand = 1;
             f.ctx.cond.ApparentSeismicMethod = 3;
             // This coefficient is expected as field 98 "0.5", between JS_DTS9 and the "$R  13"
             // head line.
             f.ctx.custom.ConsolidationCoef = 0.5;
         },
         soil,
         {"$1  JS_DTS1.PFM     JS_DTS1.PZK", "$R  12", "$0  JS_DTS3.PFM     JS_DTS3.PZK",
          "$0  JS_DTS12.PFM", "$0  JS_DTS16.PFM    JS_DTS16.PZK", "$R  25", "$0  JS_DTS14.PFM",
          "$0  JS_DTSM2.PFM", "$0  JS_DTSDS.PFM", "$0  JS_DTSM3.PFM", "$0  JS_DTS8.PFM",
          "$0  JS_DTS9.PFM", "98   0.5", "$R  13", "$0  SHINDO3.PFM"},
         {"$0  JS_DTS7.PFM"}},
        {"seismic, root rule 0 with the failure angle, method 0, direct input",
         true,
         [](auto& f) {
             // The pair's second value, 45.0, is the one expected printed as field 99.
             f.ctx.custom.ClayFailureAngle = {40.0, 45.0};
             f.ctx.cond.CompareDeepLayers = 1;
         },
         soil,
         {"$R  16", "$0  JS_DTS2.PFM     JS_DTS2.PZK", "$0  JS_DTS10.PFM", "99  45.0", "$R  23",
          "$0  JS_DTS5.PFM", "$0  JS_DTSM3.PFM", "$0  JS_DTSDS.PFM", "$0  JS_DTSM1.PFM",
          "$0  JS_DTS7.PFM", "$0  JS_DTS6.PFM"},
         {"$0  SHINDO1.PFM", "$0  SHINDO2.PFM", "$0  SHINDO3.PFM"}},
        {"root rule outside 0 to 3",
         true,
         [](auto& f) { f.ctx.custom.ClayNegativeRootRule = 7; },
         soil,
         {"$0  JS_DTS2.PFM     JS_DTS2.PZK", "$0  JS_DTS5.PFM"},
         {"$0  JS_DTS10.PFM", "$0  JS_DTS11.PFM", "$0  JS_DTS12.PFM", "$0  JS_DTS13.PFM"}},
        {"direct input",
         true,
         [](auto& f) {
             // Expected back with two decimals as field 98 "0.20", with field 99 printed blank.
             f.ctx.cond.ApparentSeismicValue = 0.2;
             f.ctx.cond.ClaySeismicMethod = 1;
         },
         method_page,
         {"$0  MIKAKE3.PFM", "98    0.20", "99     ", "$0  SND_MSG1.PFM"},
         {}},
        {"proposal of the second bureau, water positions",
         true,
         [](auto& f) {
             // Method 2 with water position 1 is expected to pick MIKAKE1A and print both depth
             // notes, 98 then 97.
             f.ctx.cond.ApparentSeismicMethod = 2;
             f.ctx.custom.HarbourWaterPosition = 1;
             f.ctx.cond.ClaySeismicMethod = 3;
         },
         method_page,
         {"$0  MIKAKE1A.PFM", "98  海底面位置からの深さ。", "97  実水位位置からの深さ。",
          "$0  SND_MSG3.PFM"},
         {}},
        {"coefficients marked for re-rounding, steps of 0.05",
         true,
         [](auto& f) {
             // With rounding on and both sources marked 2, the expected print is in steps of 0.05:
             // 0.17 becomes 0.15 and 0.18 becomes 0.20.
             f.ctx.cond.ApparentSeismicMethod = 1;
             f.ctx.custom.SeismicRounding = 1;
             f.r.work.active_work[0].seismic_coef = {0.17, 0.18};
             f.r.work.active_work[0].seismic_coef_source = {2, 2};
         },
         active,
         {"$R  12", "$T  ", "$0  HYOJN1.PFM", "99  1) 主働側", "$0  HYOJN2.PFM", "04    0.15",
          "05    0.20"},
         {"$0  ARAYOKO3.PFM"}},
        {"coefficients marked, direct input: printed as stored",
         true,
         [](auto& f) {
             // Same marked coefficients with the apparent method left unset; here 0.17 and 0.18
             // are expected unchanged.
             f.ctx.custom.SeismicRounding = 1;
             f.r.work.active_work[0].seismic_coef = {0.17, 0.18};
             f.r.work.active_work[0].seismic_coef_source = {2, 2};
         },
         active,
         {"04    0.17", "05    0.18"},
         {}},
        {"no back-fill vertical force",
         false,
         [](auto& f) {
             // Under these switches JO_DTK11 and JO_DTK21 are expected in place of JO_DTK1.
             f.ctx.custom.BackfillVerticalForce = 1;
             f.ctx.cond.AtRestInWave = 1;
         },
         tables,
         {"$R  10", "$0  JO_DTK11.PFM", "$H  JO_DTHD1.PFM", "$0  JO_DTK21.PFM", "14  ────",
          "$0  JO_DTKM.PFM"},
         {"$0  JO_DTK1.PFM"}},
        {"clay method 2: the band rows marked",
         true,
         [](auto& f) { f.ctx.cond.ClaySeismicMethod = 2; },
         strengths,
         {"$T  ", "$R  14", "$1  JS_DTT1.PFM", "99  ※", "$H  ", "$F  ", "$L  ", "$0  JS_DLMSG.PFM"},
         {}},
        {"clay method 1: no band",
         true,
         [](auto& f) { f.ctx.cond.ClaySeismicMethod = 1; },
         tables,
         {"$R  9", "$0  JS_DTK1.PFM"},
         {"$0  JS_TOK1.PFM", "$0  JS_TOK4.PFM"}},
        {"clay method 3 without the band comparison",
         true,
         [](auto& f) { f.ctx.cond.ClaySeismicMethod = 3; },
         tables,
         {"$R  11"},
         {"$0  JS_TOK1.PFM", "$0  JS_10MSG.PFM"}},
    };
    for (const FormsCase& c : cases) {
        testing::ReportFixture f;
        f.r.work = testing::distinct_case();
        f.r.seismic = c.seismic;
        // Set before setup so a case's setup could override it.
        f.ctx.cond.DesignSeismicEarth = 0.15;
        // Runs after distinct_case is copied in, so a setup can overwrite work rows, as the
        // rounding cases do with active_work[0].
        c.setup(f);
        PrintDataWriter pdt;
        c.section(f.r, pdt);
        const auto lines = testing::split_lines(pdt.content());
        // Not reset between expected lines: each is sought only from the previous match onward, so
        // once one is missing, at reaches lines.size() and every later expectation in the case
        // also fails.
        std::size_t at = 0;
        for (const std::string& want : c.in_order) {
            const std::string w = to_cp932(want);
            while (at < lines.size() && lines[at] != w) ++at;
            EXPECT_LT(at, lines.size()) << c.what << ": " << want << " missing or out of order";
        }
        // Counted over all lines, so an absent form fails wherever it is written.
        for (const std::string& no : c.absent)
            EXPECT_EQ(testing::count_lines(lines, to_cp932(no)), 0) << c.what << ": " << no;
    }
}

}  // namespace
}  // namespace kostra
