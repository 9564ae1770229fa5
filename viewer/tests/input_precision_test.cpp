// Inputs on the formula lines as the calculation takes them. The engineer who checks a sheet with a
// calculator takes K0, Kc, δ and k' as printed: every "figures = result" line of every report
// must then give its result, also where the options hold more digits than the pages used to
// print (K0 = 0.65 printed 0.7 beside 61.425 = 0.65 × 94.5).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/block_types.h"
#include "common/custom_data.h"
#include "common/print_data.h"
#include "common/print_data_reader.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/hand_calculator.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using testing::has_line;
using testing::laid_out;
using testing::listed;
using testing::printed_lines;

// The installed options with K0 = 0.65, Kc = 0.65, δ = 15.25 and the seismic ζ = 45.25; the side
// confinement at the toe is taken.
CustomData fine_options() {
    CustomData k;
    k.WallFrictionAngle = 15.25;
    k.ClayFailureAngle = {45.0, 45.25};
    k.ConsolidationCoef = 0.65;
    k.AtRestCoef = 0.65;
    k.ToeSideConfinement = 0;
    k.PullOutPitch = 1.0;
    return k;
}

// A k' of 0.274 entered directly, a safety factor against sliding of 1.25, and a sandy top
// layer of φ 31.25 on the sea side and 30.25 on the harbour side (Ka·cosδ = 0.2736 at 31.25
// tells it from 31.2).
void fine_inputs(design::DesignData& d) {
    d.ApparentSeismicMethod = 0;
    d.ApparentSeismicValue = 0.274;
    d.SafetyFactor[0][0] = 1.25;
    for (int s = 0; s < 2; ++s) {
        if (d.SoilRows[s][0].Kind == 0) d.SoilRows[s][0].FrictionAngle = s == 0 ? 31.25 : 30.25;
    }
}

// The tangent circle besides: an improvement ratio of 70.25 % and a base friction of 0.575.
void fine_circle(design::DesignData& d) {
    fine_inputs(d);
    d.ImprovementRatio = 70.25;
    d.FrictionMode = 0;
    d.FrictionCoef = 0.575;
}

// The cells of a table written as an expression over "= value" (the side adhesion's
// "1/2×(20.000+32.000)" over "=  26.000"): the expression in the row above whose span meets the
// value's gives that value. `checked` counts the cells worked out.
std::vector<std::string> unfollowed_cells(const std::vector<Page>& pages, int& checked) {
    std::vector<std::string> faults;
    for (const Page& page : pages) {
        std::map<double, std::vector<const PageText*>> rows;
        const testing::Recording r = testing::record(page);
        for (const PageText& t : r.texts) rows[t.y].push_back(&t);
        const std::vector<const PageText*>* above = nullptr;
        for (const auto& [y, row] : rows) {
            for (const PageText* t : row) {
                const std::string text = testing::joined(*t);
                const auto b = text.find_first_not_of(' ');
                if (above == nullptr || b == std::string::npos || text[b] != '=') continue;
                // A cell holds one figure after its "="; a formula line holds more.
                const std::string figure = text.substr(b + 1);
                if (figure.find_first_not_of(" -.0123456789") != std::string::npos) continue;
                const auto value = testing::Arithmetic::of(figure);
                if (!value) continue;
                const double x2 = t->x + cell_width(text) * t->cell;
                for (const PageText* u : *above) {
                    const std::string expr = testing::joined(*u);
                    const double u2 = u->x + cell_width(expr) * u->cell;
                    if (u2 <= t->x || x2 <= u->x) continue;
                    // An expression: figures with an operator between them.
                    if (expr.find_first_of("0123456789") == std::string::npos ||
                        (expr.find("×") == std::string::npos &&
                         expr.find('/') == std::string::npos &&
                         expr.find('+') == std::string::npos))
                        continue;
                    const auto worked = testing::Arithmetic::of(expr);
                    if (!worked) continue;
                    ++checked;
                    if (std::fabs(*worked - *value) > 0.0015 + 2e-5 * std::fabs(*value))
                        faults.push_back(expr + " " + text);
                }
            }
            above = &row;
        }
    }
    return faults;
}

// A table row that opens with its level cell, "-16.000  =  26.000  =   4.002  104.052", is no
// formula line: its "= …" cells end the expressions of the row above (unfollowed_cells).
bool level_row(const std::string& chain) {
    const auto eq = chain.find('=');
    if (eq == std::string::npos) return false;
    const std::string first = chain.substr(0, eq);
    const auto b = first.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    const auto e = first.find_last_not_of(' ');
    std::string figure = first.substr(b, e - b + 1);
    if (figure.starts_with("−"))
        figure = figure.substr(std::string("−").size());  // a level below 0
    return figure.find_first_not_of("-0123456789.") == std::string::npos;
}

// Every print data file of a work folder, laid out and read line by line.
struct FolderPages {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> lines;
    std::string cell_faults;  // table cells whose expression does not give its value
    int cells = 0;
    std::string all(const std::string& prefix_or_suffix) const {
        std::string s;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].find(prefix_or_suffix) != std::string::npos) s += listed(lines[i]);
        return s;
    }
};

FolderPages read_pages(const fs::path& dir) {
    FolderPages out;
    const auto names = list_print_data(dir);
    EXPECT_TRUE(names);
    if (!names) return out;
    for (const std::string& pdt : *names) {
        const std::vector<Page> pages = laid_out(dir, pdt);
        out.names.push_back(pdt);
        out.lines.push_back(printed_lines(pages));
        for (const std::string& f : unfollowed_cells(pages, out.cells))
            out.cell_faults += pdt + ": " + f + "\n";
    }
    return out;
}

class FinePrecision : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
            auto dir = std::make_unique<kostra::testing::TempFolder>();
            ASSERT_TRUE(write_custom_data_file(dir->path() / kCustomDataFile, fine_options()));
            testing::run_variant(dir->path(), example,
                                 std::string(example) == "tangent_circle"
                                     ? std::function<void(design::DesignData&)>(fine_circle)
                                     : fine_inputs);
            ASSERT_FALSE(HasFatalFailure()) << example;
            pages_.push_back(read_pages(dir->path()));
            dirs_.push_back(std::move(dir));
        }
    }
    static void TearDownTestSuite() {
        dirs_.clear();
        pages_.clear();
    }
    static inline std::vector<std::unique_ptr<kostra::testing::TempFolder>> dirs_;
    static inline std::vector<FolderPages> pages_;
};

// Every formula chain of every page gives its result from the figures it prints: the examples
// as they are and the two designs with the finer inputs.
TEST_F(FinePrecision, EveryFormulaLineWorksOutFromItsFigures) {
    std::vector<std::pair<std::string, FolderPages>> folders;
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        kostra::testing::TempFolder dir;
        testing::run_example(dir.path(), example);
        ASSERT_FALSE(HasFatalFailure()) << example;
        folders.emplace_back(example, read_pages(dir.path()));
    }
    folders.emplace_back("block_type fine", pages_[0]);
    folders.emplace_back("wall_type fine", pages_[1]);
    folders.emplace_back("tangent_circle fine", pages_[2]);
    for (const auto& [name, f] : folders) {
        int checked = 0;
        for (std::size_t i = 0; i < f.names.size(); ++i) {
            SCOPED_TRACE(name + " " + f.names[i]);
            std::vector<std::string> formula_lines;
            for (const std::string& chain : testing::formula_chains(f.lines[i]))
                if (!level_row(chain)) formula_lines.push_back(chain);
            EXPECT_EQ(listed(testing::unfollowed_chains(formula_lines, checked)), "");
        }
        EXPECT_GE(checked, 100) << name;
        EXPECT_EQ(f.cell_faults, "") << name;
        if (name.starts_with("wall_type")) {
            EXPECT_GE(f.cells, 8) << name;  // the side adhesion tables
        }
    }
}

// The inputs stand on the pages with the digits the calculation takes.
TEST_F(FinePrecision, InputsPrintTheirDigits) {
    for (std::size_t k = 0; k < 2; ++k) {
        const FolderPages& f = pages_[k];
        const std::string toe = f.all("6TAN.PDT");
        EXPECT_NE(toe.find("K0・Σγ'・h = 0.65 × "), std::string::npos) << toe;
        const std::string load = f.all("DAT.PDT");
        EXPECT_NE(load.find("0.274"), std::string::npos) << load;
        EXPECT_NE(load.find("15.25"), std::string::npos) << load;
        EXPECT_NE(load.find("−15.25"), std::string::npos) << load;
        EXPECT_EQ(load.find(" 0.27 "), std::string::npos) << load;
        EXPECT_NE(load.find("Kc = 0.65（圧密平衡係数）"), std::string::npos) << load;
        const std::string sliding = f.all("KAT.PDT");
        EXPECT_NE(sliding.find("= 1.25"), std::string::npos) << sliding;
    }
}

// φ 31.25 and 30.25, the improvement ratio 70.25, μ 0.575 and the bearing Φ stand as entered on
// every page that prints them, and no page of the three designs prints one of them rounded.
TEST_F(FinePrecision, EnteredFiguresAreNeverPrintedRounded) {
    const std::regex rounded(
        R"((^|[^0-9.])(31\.[23]|30\.[23]|0\.57|0\.58|70\.[23]|0\.70[23])($|[^0-9]))");
    for (std::size_t k = 0; k < pages_.size(); ++k) {
        const FolderPages& f = pages_[k];
        for (std::size_t i = 0; i < f.names.size(); ++i) {
            for (const std::string& l : f.lines[i])
                EXPECT_FALSE(std::regex_search(l, rounded)) << f.names[i] << ": " << l;
        }
    }
    // φ on the sandy rows: the load report's soil and strength tables, the check list.
    for (const std::size_t k : {0u, 2u}) {
        const std::string load = pages_[k].all("DAT.PDT");
        const std::string check_list = pages_[k].all("0CK.PDT");
        for (const char* phi : {"31.25", "30.25"}) {
            EXPECT_NE(load.find(phi), std::string::npos) << phi;
            EXPECT_NE(check_list.find(phi), std::string::npos) << phi;
        }
    }
    // The internal stress divides by ap / 100 with every digit of ap.
    const std::string stress = pages_[2].all("ORK.PDT");
    EXPECT_NE(stress.find(" / (70.25 / 100) = "), std::string::npos) << stress;
    EXPECT_NE(stress.find(" / 0.7025"), std::string::npos) << stress;
    // The base friction of the wave cases: the μ entered, and tanΦ as the seismic page writes it.
    const std::string circle_sliding = pages_[2].all("2KAT.PDT");
    EXPECT_NE(circle_sliding.find(" × 0.575"), std::string::npos) << circle_sliding;
    ConditionInput block;
    kostra::testing::run_in(dirs_[0]->path(), [&block](WorkContext& ctx) {
        read_condition_files(ctx);
        block = ctx.cond;
    });
    ASSERT_EQ(block.FrictionMode, 1);
    const std::string tan_phi = "tan" + input_figure(block.BearingPhi, 1, 2) + "°";
    for (const char* kind : {"DB002KAT.PDT", "DB022KAT.PDT"}) {
        const std::string page = pages_[0].all(kind);
        EXPECT_NE(page.find(tan_phi), std::string::npos) << tan_phi << "\n" << page;
    }
    // To look at.
    testing::save_pages(laid_out(dirs_[2]->path(), "DB006ORK.PDT"), "fine_internal_stress", 1);
    testing::save_pages(laid_out(dirs_[2]->path(), "DB002KAT.PDT"), "fine_sliding_wave", 1);
    testing::save_pages(laid_out(dirs_[2]->path(), "DB001DAT.PDT"), "fine_load_report", 8);
}

// Inputs with a fourth decimal, as a file, an import or an edit brings them: the required safety
// factors 1.225 / 1.0125, 1.225 / 1.1125, 2.525 / 1.5125 and 1.225 / 1.0125, kh 0.1475, γ' of
// the backfill rows 9.0625 and 10.0625 (the wall type's clays 6.0625 and 6.5625), the H.W.L. at
// 1.5125 and an other force of 30.1234 kN/m on the crown.
void four_decimal_inputs(design::DesignData& d) {
    d.SafetyFactor = {{{1.225, 1.0125}, {1.225, 1.1125}, {2.525, 1.5125}, {1.225, 1.0125}}};
    d.DesignSeismicInertia = 0.1475;
    const bool wall = d.ImprovementType == kImprovementWall;
    for (auto& side : d.SoilRows) {
        side[0].UnitWeightSubmerged = wall ? 6.0625 : 9.0625;
        side[1].UnitWeightSubmerged = wall ? 6.5625 : 10.0625;
    }
    d.TideLevelValue[0] = 1.5125;
    d.ExternalForces[0][0] = {"上載荷重", 30.1234, 0.0, 11.0, 5.0};
    d.PageOption1 = 1;
    // A seismic force the cases do not take (the group's count stays 0), on the check list only:
    // its figure fills the column.
    d.ExternalForces[1][2] = {"揚力", -12000.0, 0.0, 11.0, 5.0};
}

class FourDecimals : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* example : {"block_type", "wall_type"}) {
            auto dir = std::make_unique<kostra::testing::TempFolder>();
            testing::run_variant(dir->path(), example, four_decimal_inputs);
            ASSERT_FALSE(HasFatalFailure()) << example;
            pages_.push_back(read_pages(dir->path()));
            dirs_.push_back(std::move(dir));
        }
    }
    static void TearDownTestSuite() {
        dirs_.clear();
        pages_.clear();
    }
    static inline std::vector<std::unique_ptr<kostra::testing::TempFolder>> dirs_;
    static inline std::vector<FolderPages> pages_;
};

// Every formula line and table cell of both designs works out from the figures it prints, and no
// page prints one of these inputs cut to three decimals.
TEST_F(FourDecimals, EveryFormulaLineWorksOutAndNoInputIsPrintedCut) {
    const std::regex cut(
        R"((^|[^0-9.])(1\.01[23]|1\.11[23]|1\.51[23]|0\.14[78]|[96]\.06[23]|10\.06[23]|6\.56[23]|30\.123)($|[^0-9]))");
    for (std::size_t k = 0; k < pages_.size(); ++k) {
        const FolderPages& f = pages_[k];
        int checked = 0;
        for (std::size_t i = 0; i < f.names.size(); ++i) {
            SCOPED_TRACE(f.names[i]);
            std::vector<std::string> formula_lines;
            for (const std::string& chain : testing::formula_chains(f.lines[i]))
                if (!level_row(chain)) formula_lines.push_back(chain);
            EXPECT_EQ(listed(testing::unfollowed_chains(formula_lines, checked)), "");
            for (const std::string& l : f.lines[i]) EXPECT_FALSE(std::regex_search(l, cut)) << l;
        }
        EXPECT_GE(checked, 100) << k;
        EXPECT_EQ(f.cell_faults, "") << k;
    }
}

// Each input stands with its four decimals where the pages use it.
TEST_F(FourDecimals, InputsPrintWithEveryDigit) {
    const FolderPages& block = pages_[0];
    const FolderPages& wall = pages_[1];
    // The required factors: the seismic sliding page's heading and verdict alike.
    for (const FolderPages* f : {&block, &wall}) {
        // The block type's pages are …2KAT, the wall type's …3KAT.
        std::string seismic_sliding;
        for (const char* kind : {"022KAT.PDT", "032KAT.PDT", "023KAT.PDT", "033KAT.PDT"})
            seismic_sliding += f->all(kind);
        for (const char* used : {"所要安全率  Fs = 1.0125", "＞  Fs = 1.0125"})
            EXPECT_NE(seismic_sliding.find(used), std::string::npos) << used << seismic_sliding;
        const std::string check_list = f->all("0CK.PDT");
        for (const char* input : {"1.0125", "1.1125", "1.5125", "2.525", "0.1475", "30.1234"})
            EXPECT_NE(check_list.find(input), std::string::npos) << input;
    }
    // The bearing capacity divides by 1.5125 and sums q' over γ' 9.0625 and 10.0625:
    // q' = 9.0625 × 5 + 10.0625 × 7 = 115.750.
    const std::string bearing = block.all("25SIJ.PDT");
    EXPECT_NE(bearing.find("/ 1.5125"), std::string::npos) << bearing;
    EXPECT_NE(bearing.find("q' = Σγ'・h = 9.0625 × 5.000 + 10.0625 × 7.000 ＝  115.750kN/㎡"),
              std::string::npos)
        << bearing;
    // kh in the weight table and on the pull-out page, H = kh・ΣW.
    EXPECT_NE(block.all("20BLK.PDT").find("0.1475"), std::string::npos);
    EXPECT_NE(wall.all("28NUK.PDT").find("0.1475 × "), std::string::npos) << wall.all("28NUK.PDT");
    // The other force in the load report's table, and the H.W.L. on the check list.
    EXPECT_NE(block.all("01DAT.PDT").find("30.1234"), std::string::npos);
    const std::string check_list = block.all("0CK.PDT");
    EXPECT_TRUE(std::regex_search(check_list, std::regex("潮位（HWL）： +1\\.5125\n")))
        << check_list;
    // The force that fills its column stands apart from its name with the page's minus.
    EXPECT_NE(check_list.find("揚力] −12000.000"), std::string::npos) << check_list;
    EXPECT_EQ(check_list.find("]-"), std::string::npos) << check_list;
    EXPECT_EQ(check_list.find("]−"), std::string::npos) << check_list;
    testing::save_pages(laid_out(dirs_[0]->path(), "DB025SIJ.PDT"), "four_decimal_bearing", 1);
    testing::save_pages(laid_out(dirs_[0]->path(), "DB0000CK.PDT"), "four_decimal_check_list", 2);
}

// The block type whose sea-side ground below -15 m is a clay that stays in tension (c = 200
// kN/m², the normal-time pressure by (式-1) alone): the load report of the wave crest, with its
// earth-pressure diagram, saved to look at.
TEST(TensionRowDiagram, PagesToLookAt) {
    kostra::testing::TempFolder dir;
    testing::run_variant(dir.path(), "block_type", [](design::DesignData& d) {
        d.ClayFormulaNormal = 1;
        design::SoilLayerRow& clay = d.SoilRows[0][1];
        clay.Kind = 1;
        clay.FrictionAngle = 0.0;
        clay.Cohesion = 200.0;
        clay.CohesionGrad = 0.0;
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto pages = laid_out(dir.path(), "DB001DAT.PDT");
    ASSERT_FALSE(pages.empty());
    std::vector<Page> diagram;
    for (const Page& p : pages) {
        if (testing::all_text({p}).find("（主働土圧図）") != std::string::npos)
            diagram.push_back(p);
    }
    // The notation sketch, then the case's diagram.
    ASSERT_EQ(diagram.size(), 2u);
    testing::save_pages({diagram.back()}, "tension_row_diagram", 1);
    testing::save_pages(pages, "tension_row_load_report", 12);
}

}  // namespace
}  // namespace kostra::viewer
