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
#include <utility>
#include <vector>

#include "common/block_types.h"
#include "common/custom_data.h"
#include "common/print_data.h"
#include "common/print_data_reader.h"
#include "frontend/geometry/improved_layers.h"
#include "frontend/geometry/wall_blocks.h"
#include "frontend/pages/edit/bearing_layer_rules.h"
#include "frontend/pages/edit/conditions_rules.h"
#include "frontend/pages/edit/earth_pressure_rules.h"
#include "frontend/pages/edit/external_forces_rules.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "frontend/pages/edit/superstructure_rules.h"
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
// value's gives that value. `checked` counts the cells worked out; `relative` as for the formula
// lines.
std::vector<std::string> unfollowed_cells(const std::vector<Page>& pages, int& checked,
                                          double relative) {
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
                    if (std::fabs(*worked - *value) > 0.0015 + relative * std::fabs(*value))
                        faults.push_back(expr + " " + text);
                }
            }
            above = &row;
        }
    }
    return faults;
}

// The rows of the weight tables, "1   12.0024 ×  3.0024 ×  18.0035    648.774 …" (a triangle's
// with "1/2x"), and of a shear band's, "5.000  9.000  6.5035  × 0.667  195.203" (b × h × γ, the
// wall's share): the product of the figures is the weight beside them. `checked` counts them.
std::vector<std::string> unfollowed_weight_rows(const std::vector<std::string>& lines,
                                                int& checked) {
    static const std::regex block_row(
        R"(^\s*\d+\s+(1/2x\s+)?(-?\d+\.\d+) ×\s+(-?\d+\.\d+) ×\s+(-?\d+\.\d+)\s+(-?\d+\.\d+))");
    static const std::regex band_row(
        R"((1/2x\s+)?(\d+\.\d+)\s+(\d+\.\d+)\s+(\d+\.\d+)\s+× (\d+\.\d+)\s+(-?\d+\.\d+)\s*$)");
    std::vector<std::string> faults;
    for (const std::string& l : lines) {
        std::smatch m;
        double worked = 0, weight = 0;
        if (std::regex_search(l, m, block_row)) {
            worked = std::stod(m[2]) * std::stod(m[3]) * std::stod(m[4]);
            weight = std::stod(m[5]);
        } else if (std::regex_search(l, m, band_row)) {
            worked = std::stod(m[2]) * std::stod(m[3]) * std::stod(m[4]) * std::stod(m[5]);
            weight = std::stod(m[6]);
        } else {
            continue;
        }
        if (m[1].matched) worked *= 0.5;
        ++checked;
        if (std::fabs(worked - weight) > 0.0015) faults.push_back(l);
    }
    return faults;
}

// The rows of the load report's earth-pressure tables, "5  1/2× 991.787×0.6885  341.423 …"
// (the pressure times the thickness, halved for a triangle), and of a wall layer's weight table,
// "22.0066× 9.0027 × 16.4881 × 0.667  2178.824" (b × h × γ × the wall's share): the product of
// the printed figures is the force beside them. `checked` counts them.
std::vector<std::string> unfollowed_force_rows(const std::vector<std::string>& lines,
                                               int& checked) {
    static const std::regex earth_row(
        R"(^\s*\d+\s+(1/2×)?\s*(-?\d+\.\d+)×\s*(-?\d+\.\d+)\s+(-?\d+\.\d+))");
    static const std::regex wall_row(
        R"((-?\d+\.\d+)×\s*(-?\d+\.\d+) ×\s+(-?\d+\.\d+) ×\s+(-?\d+\.\d+)\s+(-?\d+\.\d+))");
    std::vector<std::string> faults;
    for (const std::string& l : lines) {
        std::smatch m;
        double worked = 0, force = 0;
        if (std::regex_search(l, m, earth_row)) {
            worked = (m[1].matched ? 0.5 : 1.0) * std::stod(m[2]) * std::stod(m[3]);
            force = std::stod(m[4]);
        } else if (std::regex_search(l, m, wall_row)) {
            worked = std::stod(m[1]) * std::stod(m[2]) * std::stod(m[3]) * std::stod(m[4]);
            force = std::stod(m[5]);
        } else {
            continue;
        }
        ++checked;
        if (std::fabs(worked - force) > 0.0005 + 1e-9) faults.push_back(l);
    }
    return faults;
}

// The overburden sums, "9.0625x 5.0043+10.0625x 6.9957 ＝  115.746kN/㎡" on the shear pages and
// "Σγ'・h = 9.0625 × 5.0043 + … ＝" on the bearing pages: the terms' sum to the thousandth is the
// total, the same on every page. `checked` counts them.
std::vector<std::string> unfollowed_overburden_sums(const std::vector<std::string>& lines,
                                                    int& checked) {
    static const std::regex term(R"((-?\d+\.\d+)\s*(?:x|×)\s*(-?\d+\.\d+))");
    static const std::regex total(R"(＝\s*(-?\d+\.\d+)kN/㎡)");
    std::vector<std::string> faults;
    for (const std::string& l : lines) {
        std::smatch t;
        if (!std::regex_search(l, t, total)) continue;
        const std::string terms = l.substr(0, t.position(0));
        double sum = 0;
        int n = 0;
        for (auto it = std::sregex_iterator(terms.begin(), terms.end(), term);
             it != std::sregex_iterator(); ++it, ++n)
            sum += std::stod((*it)[1]) * std::stod((*it)[2]);
        if (n == 0) continue;
        ++checked;
        if (std::fabs(sum - std::stod(t[1])) > 0.0005 + 1e-9) faults.push_back(l);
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

FolderPages read_pages(const fs::path& dir, double relative = 2e-5) {
    FolderPages out;
    const auto names = list_print_data(dir);
    EXPECT_TRUE(names);
    if (!names) return out;
    for (const std::string& pdt : *names) {
        const std::vector<Page> pages = laid_out(dir, pdt);
        out.names.push_back(pdt);
        out.lines.push_back(printed_lines(pages));
        for (const std::string& f : unfollowed_cells(pages, out.cells, relative))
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

// Inputs with a fourth decimal, as a file, an import or an edit brings them, in every field the
// block and the wall type fill, geometry too: the required safety factors 1.225 / 1.0125,
// 1.225 / 1.1125, 2.525 / 1.5125 and 1.225 / 1.0125, kh 0.1475, γ' of the backfill rows 9.0625
// and 10.0625 (the wall type's clays 6.0625 and 6.5625), the H.W.L. at 1.5125, an other force of
// 30.1234 kN/m on the crown; every level and abscissa 0.0035 off the example's, widths and
// heights 0.0024 more, the backfill's middle level at -15.0008 (layers 5.0043 and 6.9957 thick),
// the dispersion angle 30.0198, the bearing layer's γ1 10.0035 (β 0.4888; the wall's clay
// 6.5035, c 85.0035, k 3.0042), the short wall 2.0024 long and 6.0024 deep.
void four_decimal_inputs(design::DesignData& d) {
    namespace g = kostra::geometry;
    constexpr double s = 0.0035;  // every level and abscissa moved
    constexpr double w = 0.0024;  // every width and height widened
    const bool wall = d.ImprovementType == kImprovementWall;
    d.SafetyFactor = {{{1.225, 1.0125}, {1.225, 1.1125}, {2.525, 1.5125}, {1.225, 1.0125}}};
    d.AllowCompStress = {600.0125, 900.0175};
    d.AllowShearStress = {300.0125, 450.0175};
    d.WaterUnitWeight = 10.1025;
    d.DesignSeismicEarth = 0.1475;
    d.DesignSeismicInertia = 0.1475;
    d.RegionalCoef = {0.1475, 0.1475};
    d.TideLevelValue = wall ? std::array<double, 4>{1.5125, s, 2.8035, 0.8035}
                            : std::array<double, 4>{1.5125, s, 2.5035, 1.0035};
    d.CohesionBaseLevel = -10.0 + s;

    // The caisson and its crown on the improved body, the body and its two layers.
    const double top = -10.0 + s, height = wall ? 13.5 + w : 13.0 + w;
    g::StoreRectangleBlock(
        d, 0, {"ケーソン", 20.0035, 18.0035, 10.0035, 12.0 + w, height, 5.0 + s, top}, false);
    g::StoreRectangleBlock(
        d, 1,
        {"上部コンクリート", 22.6035, 22.6035, 12.5035, 12.0 + w, 2.0 + w, 5.0 + s, top + height},
        false);
    const double width = (wall ? 22.0 : 20.0) + w, bottom = (wall ? -25.0 : -22.0) + s;
    d.PlacementRef = s;
    d.BodyWidth = width;
    d.BodyBottom = bottom;
    if (wall) {
        d.ShortWallLs = 2.0 + w;
        d.ShortWallDs = 6.0 + w;
        d.LongWallLl = 4.0 + w;
        d.LongWallBl1 = 4.0 + w;
        d.LongWallBl2 = 4.0 + w;
    }
    const g::ImprovedBodyFrame frame{d.PlacementRef, d.BodyDim2, d.BodyWidth, d.BodyBottom};
    const double lower = wall ? 16.5035 : 17.5035;
    g::StoreImprovedLayer(d, 2, {"改良土上層", top, top, lower + 0.5, lower + 0.5, lower - 9.5},
                          frame, {});
    g::StoreImprovedLayer(d, 3, {"改良土下層", -16.0 + s, -16.0 + s, lower, lower, lower - 10.0},
                          frame, {});
    auto text = [](double v) { return input_figure(v, 1, 3); };
    pages::StoreSuperstructurePage(d, {text(17.0 + s + w), text(top), text(5.0 + s), text(top)});
    for (int side = 0; side < 2; ++side) {
        design::ActionPointSet& p = d.ActionPoints[side];
        p.n = 3;
        p.X = {};
        p.Y = {};
        for (int i = 0; i < 3; ++i) p.X[i] = side == 0 ? s : s + width;
        p.Y[0] = top;
        p.Y[1] = -15.0008;
        p.Y[2] = bottom;
    }
    for (auto& rows : d.SoilRows) {
        rows[0].UnitWeightSubmerged = wall ? 6.0625 : 9.0625;
        rows[1].UnitWeightSubmerged = wall ? 6.5625 : 10.0625;
        for (int i = 0; i < 2; ++i) {
            rows[i].UnitWeightAir += s;
            if (rows[i].Kind == 0) rows[i].FrictionAngle += 0.0125;
            if (rows[i].Cohesion != 0) rows[i].Cohesion += s;
            if (rows[i].CohesionGrad != 0) rows[i].CohesionGrad += s;
        }
    }
    d.BearingUnitWeight += s;
    if (wall) {
        d.BearingCohesion += s;
        d.BearingCohesionGrad = 3.0042;
        d.BearingNco = 5.1435;
    } else {
        d.BearingShapeFactor = 0.4888;
    }

    // The loads of every case: ground reaction, distribution width, dispersion angle 30.0198,
    // wave and uplift forces, dynamic water pressures and their levels.
    for (auto& level : d.BodyReactions) {
        for (design::BodyReactionRecord& r : level) {
            if (r[design::BodyReactionSlot::GroundReaction] == 0) continue;
            r[design::BodyReactionSlot::GroundReaction] += s;
            r[design::BodyReactionSlot::DistributionWidth] += s;
            r[design::BodyReactionSlot::DispersionAngle] = 0.0198;
        }
    }
    for (auto& level : d.WaveForces) {
        for (design::WaveForceRecord& r : level) {
            for (double& v : r) {
                if (v != 0) v += s;
            }
        }
    }
    d.ExternalForces[0][0] = {"上載荷重", 30.1234, 0.0, 11.0 + s, 5.0 + s};
    d.PageOption1 = 1;

    pages::derive_case_skips(d);
    pages::count_external_forces(d);
    pages::DeriveImprovedBodyValues(d);
    pages::StoreEarthPressurePage(d);
    if (d.BearingKind == 0) pages::DeriveBearingPhi(d, (example_chain::kSource / "data").string());
    // A seismic force the cases do not take (the group's count stays 0), on the check list only:
    // its figure fills the column.
    d.ExternalForces[1][2] = {"揚力", -12000.0, 0.0, 11.0, 5.0};
}

// The options with a fourth decimal: δ, ζ, Kc and K0.
CustomData four_decimal_options() {
    CustomData k;
    k.WallFrictionAngle = 15.0025;
    k.ClayFailureAngle = {45.0025, 45.0075};
    k.ConsolidationCoef = 0.5025;
    k.AtRestCoef = 0.5075;
    k.PullOutPitch = 1.0;
    return k;
}

class FourDecimals : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* example : {"block_type", "wall_type"}) {
            auto dir = std::make_unique<kostra::testing::TempFolder>();
            ASSERT_TRUE(
                write_custom_data_file(dir->path() / kCustomDataFile, four_decimal_options()));
            testing::run_variant(dir->path(), example, four_decimal_inputs);
            ASSERT_FALSE(HasFatalFailure()) << example;
            pages_.push_back(read_pages(dir->path(), 0.0));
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
    // The other inputs cut: γ1, k, Nco, β, α and its other side, Ls, Ds, K0, Kc, δ, ζ, the
    // allowables, γw.
    const std::regex other_cut(
        R"((^|[^0-9.])(10\.00[34]|6\.50[34]|3\.004|5\.14[34]|0\.489|30\.020|29\.980|2\.002|6\.002|0\.50[2378]|15\.00[23]|45\.00[2378]|[369]00\.01[2378]|450\.01[78]|10\.10[23])($|[^0-9]))");
    for (std::size_t k = 0; k < pages_.size(); ++k) {
        const FolderPages& f = pages_[k];
        int checked = 0;
        for (std::size_t i = 0; i < f.names.size(); ++i) {
            SCOPED_TRACE(f.names[i]);
            // The overburden sums "q' = Σγ'・h = 9.0625 × 5.0043 + … ＝  115.746kN/㎡" besides.
            std::vector<std::string> lines = f.lines[i];
            for (std::string& l : lines) {
                const auto sum = l.find("Σγ'・h");
                const auto total = l.find("＝");
                if (sum != std::string::npos && total != std::string::npos)
                    l.replace(total, std::string("＝").size(), "= ");
            }
            std::vector<std::string> formula_lines;
            for (const std::string& chain : testing::formula_chains(lines))
                if (!level_row(chain)) formula_lines.push_back(chain);
            EXPECT_EQ(listed(testing::unfollowed_chains(formula_lines, checked, 0.0)), "");
            for (const std::string& l : f.lines[i]) {
                EXPECT_FALSE(std::regex_search(l, cut)) << l;
                EXPECT_FALSE(std::regex_search(l, other_cut)) << l;
            }
        }
        EXPECT_GE(checked, 100) << k;
        EXPECT_EQ(f.cell_faults, "") << k;
        int rows = 0;
        for (std::size_t i = 0; i < f.names.size(); ++i)
            EXPECT_EQ(listed(unfollowed_weight_rows(f.lines[i], rows)), "") << f.names[i];
        EXPECT_GE(rows, 20) << k;
        // The earth-pressure rows, the wall's weight rows and the one-line overburden sums.
        int force_rows = 0, sums = 0;
        for (std::size_t i = 0; i < f.names.size(); ++i) {
            EXPECT_EQ(listed(unfollowed_force_rows(f.lines[i], force_rows)), "") << f.names[i];
            EXPECT_EQ(listed(unfollowed_overburden_sums(f.lines[i], sums)), "") << f.names[i];
        }
        EXPECT_GE(force_rows, 20) << k;
        EXPECT_GE(sums, 1) << k;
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
    // The bearing capacity divides by 1.5125 and sums q' over γ' 9.0625 and 10.0625 and the
    // layers between -9.9965, -15.0008 and -21.9965:
    // q' = 9.0625 × 5.0043 + 10.0625 × 6.9957 = 45.35147 + 70.39446 = 115.74593 → 115.746.
    const std::string bearing = block.all("25SIJ.PDT");
    EXPECT_NE(bearing.find("/ 1.5125"), std::string::npos) << bearing;
    EXPECT_NE(bearing.find("q' = Σγ'・h = 9.0625 × 5.0043 + 10.0625 × 6.9957 ＝  115.746kN/㎡"),
              std::string::npos)
        << bearing;
    // Each input as entered on the lines that use it (every line is worked out above):
    // γ1 and β on the sandy bearing page, k and Nco on the wall's; the block's widths, heights
    // and unit weights in its weight table; Ls and Ds in τ2; b, q and α where the reaction
    // spreads (q' = q, the spread adding nothing), and γ, B, Ls in the pull-out's ΣW:
    // 16.5035 × 1.000 × 22.0024 × 2.0024 = 727.1047 → 727.105 (the width as entered, not cut
    // to 22.002).
    const std::pair<const FolderPages*, std::vector<std::pair<const char*, const char*>>> used[] = {
        {&block,
         {{"25SIJ.PDT", "= (0.4888 × 10.0035 × 20.0024 × "},
          {"20BLK.PDT", "12.0024 ×  3.0024 ×  18.0035    648.774"},
          {"0CK.PDT", "30.0198"}}},
        {&wall,
         {{"25SIJ.PDT", "= (1.018 × 3.0042 × 22.0024 + 5.14 × "},
          {"25SIJ.PDT", "Nco = 5.1435"},
          {"07SEN.PDT", "× 2.0024 / (2 × 6.0024)"},
          {"07SEN.PDT", "α = 30.0198 °"},
          {"07SEN.PDT", "q' = b / B'・q = 12.0035 / 12.0035 × 330.0035 = 330.004 kN/m²"},
          {"28NUK.PDT", "ΣW = γ・h・B・Ls = 16.5035 × 1.000 × 22.0024 × 2.0024 = 727.105 kN"},
          {"28NUK.PDT", "F1 = Ls・c(Lr) = 2.0024 × "}}}};
    for (const auto& [f, lines] : used) {
        for (const auto& [kind, line] : lines)
            EXPECT_NE(f->all(kind).find(line), std::string::npos) << kind << ": " << line;
    }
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
