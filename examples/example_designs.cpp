#include "examples/example_designs.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "frontend/data/number_text.h"
#include "frontend/geometry/block_outline.h"
#include "frontend/geometry/improved_layers.h"
#include "frontend/geometry/vertex_order.h"
#include "frontend/geometry/wall_blocks.h"
#include "frontend/pages/edit/bearing_layer_rules.h"
#include "frontend/pages/edit/conditions_rules.h"
#include "frontend/pages/edit/earth_pressure_rules.h"
#include "frontend/pages/edit/external_forces_rules.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "frontend/pages/edit/superstructure_rules.h"

namespace kostra::examples {
namespace {

using design::BlockRecord;
using design::DesignData;
using design::Int;
using design::kUnsetPoint;

struct UnitWeights {
    double wet;        // in air
    double saturated;  // below the water level
    double submerged;  // effective
};

struct Point {
    double x;
    double y;
};

// ---------------------------------------------------------------------------------------------
// What the input screens and dialogs do to the store.

void study(DesignData& d, int t, std::initializer_list<int> cases) {
    for (int c : cases) d.CaseSkip[t][c] = 0;
}

void set_action_points(DesignData& d, int side, const std::vector<Point>& points) {
    auto& p = d.ActionPoints[side];
    p.n = static_cast<Int>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        p.X[i] = points[i].x;
        p.Y[i] = points[i].y;
    }
}

design::SoilLayerRow sandy(double phi, double unit_weight, double submerged) {
    design::SoilLayerRow r;
    r.Kind = 0;
    r.FrictionAngle = phi;
    r.UnitWeightAir = unit_weight;
    r.UnitWeightSubmerged = submerged;
    return r;
}

design::SoilLayerRow clayey(double cohesion, double gradient, double unit_weight,
                            double submerged) {
    design::SoilLayerRow r;
    r.Kind = 1;
    r.Cohesion = cohesion;
    r.CohesionGrad = gradient;
    r.UnitWeightAir = unit_weight;
    r.UnitWeightSubmerged = submerged;
    return r;
}

// Rectangle dialog, new block: lower left corner, width, height.
void add_rectangle_block(DesignData& d, int slot, const char* name, double x, double y,
                         double width, double height, const UnitWeights& w) {
    geometry::StoreRectangleBlock(
        d, slot, {name, w.saturated, w.wet, w.submerged, width, height, x, y}, true);
}

// Polygon dialog, new block: absolute vertices about the origin (0, 0).
void add_polygon_block(DesignData& d, int slot, const char* name,
                       const std::vector<geometry::PointXY>& p, const UnitWeights& w) {
    geometry::StorePolygonBlock(d, slot, {name, w.saturated, w.wet, w.submerged, 0, 0}, p, true,
                                {});
}

struct LayerInput {
    const char* name;
    double upper_sea;
    double upper_harbour;
    UnitWeights weights;
};

// Layer dialog, one new layer after the other from the top down, each stored with the re-cut.
void register_improved_layers(DesignData& d, int first_slot, const std::vector<LayerInput>& in) {
    const geometry::ImprovedBodyFrame frame{d.PlacementRef, d.BodyDim2, d.BodyWidth, d.BodyBottom};
    for (std::size_t k = 0; k < in.size(); ++k) {
        const LayerInput& l = in[k];
        const geometry::ImprovedLayerEntry entry{l.name,          l.upper_sea,
                                                 l.upper_harbour, l.weights.saturated,
                                                 l.weights.wet,   l.weights.submerged};
        geometry::StoreImprovedLayer(d, first_slot + static_cast<int>(k), entry, frame, {});
    }
}

// Check points of the superstructure typed into the page's boxes (harbour side X, Y, then sea
// side), held in every tide level once the page is stored.
void set_check_points(DesignData& d, Point harbour, Point sea) {
    auto text = [](double v) { return design::format_number(v, pages::kCheckPointFormat); };
    pages::StoreSuperstructurePage(d, {text(harbour.x), text(harbour.y), text(sea.x), text(sea.y)});
}

// A wave case of one tide level: the horizontal wave-pressure resultant and its level, the
// uplift resultant and its position, the vertical component of the wave force and its position
// (the crest only).
struct WaveCase {
    double pressure, level;
    double uplift, uplift_x;
    double vertical, vertical_x;
};

// What the load table of one tide level receives: the ground reaction of the body under the wave
// and the seismic group with its distribution width and dispersion angle (degrees), the wave
// crest and trough, and the dynamic water pressure on a face standing down to `bottom` under the
// design seismic coefficient kh.
struct TideLoads {
    double wave_reaction, seismic_reaction;
    WaveCase crest, trough;
    double kh, bottom;
    double width = 12.0;
    double angle = 30.0;
};

// One pair of the load table typed as the designer does: filled, every box the group shows
// typed, stored.
void type_load_table(DesignData& d, int t, int g, const std::array<double, 16>& boxes) {
    pages::ExternalForcesValues v;
    pages::FillLoadTable(d, v, t, g);
    for (int i = 0; i < pages::kLoadTableBoxes; ++i) {
        if (pages::LoadTableBoxShown(g, i))
            v.load_texts[i] = design::format_number(boxes[i], "###0.000");
    }
    pages::StoreLoadTable(v, d, t, g);
}

// Westergaard's dynamic water pressure on the face of a body standing in water of depth h:
// 7/12 k w0 h^2, acting 0.4 h below the water level. Entered to 0.1 kN/m and 0.01 m.
std::pair<double, double> dynamic_water(const DesignData& d, int t, double kh, double bottom) {
    const double wl = d.TideLevelValue[t];
    const double h = wl - bottom;
    return {std::round(7.0 / 12.0 * kh * d.WaterUnitWeight * h * h * 10.0) / 10.0,
            std::round((wl - 0.4 * h) * 100.0) / 100.0};
}

void type_loads(DesignData& d, int t, const TideLoads& l) {
    const WaveCase& c = l.crest;
    const WaveCase& r = l.trough;
    const double q = l.wave_reaction, b = l.width, a = l.angle;
    type_load_table(d, t, pages::kWaveGroup,
                    {q, b, a, q, b, a, c.pressure, c.level, c.uplift, c.uplift_x, r.pressure,
                     r.level, r.uplift, r.uplift_x, c.vertical, c.vertical_x});
    const double s = l.seismic_reaction;
    const auto [p, y] = dynamic_water(d, t, l.kh, l.bottom);
    type_load_table(d, t, pages::kSeismicGroup, {s, b, a, s, b, a, p, y, 0, 0, p, y, 0, 0, 0, 0});
}

void set_seismic_product(DesignData& d, double regional, double ground, double importance) {
    d.SeismicCoefMode = 1;
    for (int k = 0; k < 2; ++k) {
        d.RegionalCoef[k] = regional;
        d.GroundClassCoef[k] = ground;
        d.ImportanceCoef[k] = importance;
    }
    // The product as the page's box shows it; the store takes the shown text.
    const double k = pages::ShownSeismicProduct(regional, ground, importance);
    d.DesignSeismicEarth = k;
    d.DesignSeismicInertia = k;
}

void finish(DesignData& d, const std::filesystem::path& data_dir) {
    pages::derive_case_skips(d);
    pages::count_external_forces(d);
    pages::DeriveImprovedBodyValues(d);
    pages::StoreEarthPressurePage(d);
    // The counts of backfill layers as the files carry them.
    d.LayerCountCopies = {
        static_cast<Int>(d.ActionPoints[0].n - 1), static_cast<Int>(d.ActionPoints[1].n - 1),
        static_cast<Int>(d.ActionPoints[0].n - 1), static_cast<Int>(d.ActionPoints[1].n - 1)};
    if (d.BearingKind == 0) pages::DeriveBearingPhi(d, data_dir.string());
    d.UsedBlockCount = static_cast<Int>(design::used_block_count(d));
}

// ---------------------------------------------------------------------------------------------
// The designs. X runs from the sea side (left) to the harbour side (right), levels in m.

const UnitWeights kCaisson{18.0, 20.0, 10.0};   // sand-filled caisson
const UnitWeights kConcrete{22.6, 22.6, 12.5};  // plain concrete

// Block type: a caisson with its crown concrete on two level layers of improved soil, 20 m wide
// from -10 m down to -22 m; sandy backfill and a sandy bearing layer. H.W.L. and L.W.L. are
// studied with all four load cases.
void build_block_type(DesignData& d, const std::filesystem::path& data_dir) {
    d.DataTitle = "ブロック式改良 標準断面";
    d.ProjectName = "KOSTRA港 東防波堤 ブロック式改良";
    d.ImprovementType = kImprovementBlock;
    d.TideLevelValue = {1.5, 0.0, 2.5, 1.0};
    d.CohesionBaseLevel = -10.0;
    study(d, 0, {0, 1, 2, 3});
    study(d, 1, {0, 1, 2, 3});
    set_seismic_product(d, 0.15, 1.0, 1.0);
    d.ApparentSeismicMethod = 1;

    d.PlacementRef = 0.0;
    d.BodyWidth = 20.0;
    d.BodyBottom = -22.0;
    add_rectangle_block(d, 0, "ケーソン", 5.0, -10.0, 12.0, 13.0, kCaisson);
    add_rectangle_block(d, 1, "上部コンクリート", 5.0, 3.0, 12.0, 2.0, kConcrete);
    register_improved_layers(d, 2,
                             {{"改良土上層", -10.0, -10.0, {18.0, 18.0, 8.0}},
                              {"改良土下層", -16.0, -16.0, {17.5, 17.5, 7.5}}});
    set_check_points(d, {17.0, -10.0}, {5.0, -10.0});

    set_action_points(d, 0, {{0.0, -10.0}, {0.0, -15.0}, {0.0, -22.0}});
    set_action_points(d, 1, {{20.0, -10.0}, {20.0, -15.0}, {20.0, -22.0}});
    for (int s = 0; s < 2; ++s) {
        d.SoilRows[s][0] = sandy(30.0, 18.0, 9.0);
        d.SoilRows[s][1] = sandy(35.0, 19.0, 10.0);
    }

    d.BearingKind = 0;
    d.BearingUnitWeight = 10.0;
    d.BearingShapeFactor = 0.5;
    d.BearingMeanN = 30;
    d.PhiFormula = 0;
    d.FrictionMode = 1;

    const double kh = d.DesignSeismicInertia;
    type_loads(d, 0,
               {.wave_reaction = 320.0,
                .seismic_reaction = 300.0,
                .crest = {980.0, -3.2, 420.0, 9.0, 0.0, 0.0},
                .trough = {520.0, -5.0, 0.0, 0.0, 0.0, 0.0},
                .kh = kh,
                .bottom = -10.0});
    type_loads(d, 1,
               {.wave_reaction = 320.0,
                .seismic_reaction = 300.0,
                .crest = {940.0, -3.8, 400.0, 9.0, 0.0, 0.0},
                .trough = {500.0, -5.5, 0.0, 0.0, 0.0, 0.0},
                .kh = kh,
                .bottom = -10.0});
    finish(d, data_dir);
}

// Wall type: long walls 4 m and short walls 2 m long in turn along the axis, the short walls
// 6 m deep; clayey backfill whose cohesion grows 2 kN/m2 per metre below the seabed at -10 m on
// both sides, and a clayey bearing layer checked by the practical formula. H.W.L. with all four
// load cases and H.H.W.L. with the wave crest and the seismic case toward the harbour.
void build_wall_type(DesignData& d, const std::filesystem::path& data_dir) {
    d.DataTitle = "壁式改良 標準断面";
    d.ProjectName = "KOSTRA港 北防波堤 壁式改良";
    d.ImprovementType = kImprovementWall;
    d.TideLevelValue = {1.6, 0.0, 2.8, 0.8};
    d.CohesionBaseLevel = -10.0;
    study(d, 0, {0, 1, 2, 3});
    study(d, 2, {0, 2});
    d.SeismicCoefMode = 0;
    d.DesignSeismicEarth = 0.12;
    d.DesignSeismicInertia = 0.12;
    d.ApparentSeismicMethod = 1;

    d.PlacementRef = 0.0;
    d.BodyWidth = 22.0;
    d.BodyBottom = -25.0;
    d.ShortWallLs = 2.0;
    d.ShortWallDs = 6.0;
    d.LongWallLl = 4.0;
    d.LongWallBl1 = 4.0;
    d.LongWallBl2 = 4.0;
    add_rectangle_block(d, 0, "ケーソン", 5.0, -10.0, 12.0, 13.5, kCaisson);
    add_rectangle_block(d, 1, "上部コンクリート", 5.0, 3.5, 12.0, 2.0, kConcrete);
    register_improved_layers(d, 2,
                             {{"改良土上層", -10.0, -10.0, {17.0, 17.0, 7.0}},
                              {"改良土下層", -16.0, -16.0, {16.5, 16.5, 6.5}}});
    set_check_points(d, {17.0, -10.0}, {5.0, -10.0});

    set_action_points(d, 0, {{0.0, -10.0}, {0.0, -16.0}, {0.0, -25.0}});
    set_action_points(d, 1, {{22.0, -10.0}, {22.0, -16.0}, {22.0, -25.0}});
    for (int s = 0; s < 2; ++s) {
        d.SoilRows[s][0] = clayey(20.0, 2.0, 16.0, 6.0);
        d.SoilRows[s][1] = clayey(20.0, 2.0, 16.5, 6.5);
    }

    d.BearingKind = 1;
    d.BearingUnitWeight = 6.5;
    d.BearingCohesion = 85.0;
    d.BearingCohesionGrad = 3.0;
    d.BearingFormula = 0;
    d.FrictionMode = 1;

    const double kh = d.DesignSeismicInertia;
    type_loads(d, 0,
               {.wave_reaction = 330.0,
                .seismic_reaction = 310.0,
                .crest = {1010.0, -3.0, 430.0, 9.0, 0.0, 0.0},
                .trough = {540.0, -4.8, 0.0, 0.0, 0.0, 0.0},
                .kh = kh,
                .bottom = -10.0});
    // H.H.W.L. studies the crest only.
    type_loads(d, 2,
               {.wave_reaction = 330.0,
                .seismic_reaction = 310.0,
                .crest = {1080.0, -2.4, 460.0, 9.0, 0.0, 0.0},
                .trough = {},
                .kh = kh,
                .bottom = -10.0});
    finish(d, data_dir);
}

// Tangent-circle type (improvement ratio 78.5 %): the upper improved layer follows the seabed,
// which falls from -10 m on the harbour side to -11 m on the sea side; a rubble mound levels it
// under the caisson. Sandy ground, all four tide levels with all four load cases, a surcharge
// on the crown as a named external force.
void build_tangent_circle(DesignData& d, const std::filesystem::path& data_dir) {
    d.DataTitle = "接円式改良 標準断面";
    d.ProjectName = "KOSTRA港 西防波堤 接円式改良";
    d.ImprovementType = kImprovementTangentCircle;
    d.ImprovementRatio = 78.5;
    d.TideLevelValue = {1.8, 0.0, 3.0, 0.9};
    d.CohesionBaseLevel = -10.0;
    d.DesignStrength = {1000.0, 1500.0};
    for (int t = 0; t < 4; ++t) study(d, t, {0, 1, 2, 3});
    set_seismic_product(d, 0.15, 1.2, 1.0);
    d.ApparentSeismicMethod = 3;

    d.PlacementRef = 0.0;
    d.BodyWidth = 24.0;
    d.BodyBottom = -24.0;
    add_rectangle_block(d, 0, "ケーソン", 6.0, -9.0, 12.0, 12.5, kCaisson);
    add_rectangle_block(d, 1, "上部コンクリート", 6.0, 3.5, 12.0, 2.0, kConcrete);
    add_polygon_block(d, 2, "捨石マウンド",
                      {{3.0, -10.875}, {5.0, -9.0}, {19.0, -9.0}, {21.0, -10.125}},
                      {18.0, 20.0, 10.0});
    register_improved_layers(d, 3,
                             {{"改良土上層", -11.0, -10.0, {17.5, 17.5, 7.5}},
                              {"改良土下層", -16.0, -16.0, {17.0, 17.0, 7.0}}});
    set_check_points(d, {18.0, -9.0}, {6.0, -9.0});

    set_action_points(d, 0, {{0.0, -11.0}, {0.0, -16.0}, {0.0, -24.0}});
    set_action_points(d, 1, {{24.0, -10.0}, {24.0, -16.0}, {24.0, -24.0}});
    for (int s = 0; s < 2; ++s) {
        d.SoilRows[s][0] = sandy(30.0, 18.0, 9.0);
        d.SoilRows[s][1] = sandy(32.0, 19.0, 10.0);
    }

    d.ExternalForces[0][0] = {"上載荷重", 24.0, 0.0, 12.0, 5.5};
    d.ExternalForces[1][0] = {"上載荷重", 12.0, 1.8, 12.0, 5.5};

    d.BearingKind = 0;
    d.BearingUnitWeight = 10.0;
    d.BearingShapeFactor = 0.5;
    d.BearingMeanN = 40;
    d.PhiFormula = 0;
    d.FrictionMode = 0;
    d.FrictionCoef = 0.6;
    d.NegEccentricRule = 1;

    for (int t = 0; t < 4; ++t) {
        const double wl = d.TideLevelValue[t];
        // Goda-type resultants grow with the water depth in front of the caisson.
        type_loads(d, t,
                   {.wave_reaction = 340.0,
                    .seismic_reaction = 300.0,
                    .crest = {960.0 + 40.0 * wl, -3.5 + 0.5 * wl, 410.0 + 10.0 * wl, 10.0, 0, 0},
                    .trough = {510.0 + 20.0 * wl, -5.2 + 0.3 * wl, 0.0, 0.0, 0.0, 0.0},
                    .kh = d.DesignSeismicInertia,
                    .bottom = -9.0});
    }
    finish(d, data_dir);
}

}  // namespace

const std::vector<ExampleDesign>& example_designs() {
    static const std::vector<ExampleDesign> designs = {
        {"block_type",
         "block type: caisson on two level improved layers, sandy backfill and bearing layer",
         build_block_type},
        {"wall_type",
         "wall type: long and short walls, clayey backfill and bearing layer, cohesion growing "
         "with depth",
         build_wall_type},
        {"tangent_circle",
         "tangent-circle type: sloped upper improved layer under a rubble mound, sandy ground, "
         "all sixteen cases",
         build_tangent_circle},
    };
    return designs;
}

design::FileStatus write_example(const ExampleDesign& e, const std::filesystem::path& data_dir,
                                 const std::filesystem::path& out_dir) {
    auto d = std::make_unique<DesignData>();
    design::ResetDesignData(*d);
    e.build(*d, data_dir);
    return design::WriteDesignFiles(*d, (out_dir / e.name).string(), 0);
}

}  // namespace kostra::examples
