#pragma once
// The vertical shear plane through the improved body: the superstructure's load, spread down
// from the check point at the dispersion angle, meets the top of the body at a distance d from
// the body's edge on the toe side; the strip between that edge and the plane is the shear band.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/dispersion_angle.h"
#include "common/numbers.h"
#include "stability/common/overburden_text.h"
#include "workcommon/block_division.h"
#include "workcommon/block_input.h"

namespace kostra {

struct InworkRun;
class CheckPrintData;

// The dispersion angle of the superstructure's load, held in the condition file as the angle
// typed less 30 degrees; the typed angle is measured from the vertical, and the spread fans out
// at it on the toe side and at 60 degrees less it on the other.
struct DispersionAngle {
    double held = 0;  // degrees, typed - 30

    double typed() const { return entered_dispersion_angle(held); }
    double other_side() const { return opposite_dispersion_angle(held); }
    // The held angle (rad) and the toe-side spread line from the vertical (rad).
    double held_radians() const { return held * kPi / 180; }
    double from_vertical() const { return entered_dispersion_radians(held_radians()); }
    // tan of both lines: the spread width gained per metre of depth.
    double widening() const {
        return std::tan(typed() * kDegree) + std::tan(other_side() * kDegree);
    }
    // At 90 degrees and beyond the load spreads level or upward: it reaches no depth.
    bool spreads_down() const { return typed() < 90; }
};

// The pair's dispersion angle.
DispersionAngle dispersion_angle(const InworkRun& run);

struct ShearWork {
    double CheckPointX = 0;
    double CheckPointY = 0;
    double SpreadAngle = 0;  // dispersion angle less 30 degrees (rad)
    DispersionAngle Spread;  // the angle the spread line leaves the check point at
    double BandWidth = 0;    // d
    double PlaneHeight = 0;  // H
    double WallDepth = 0;    // D, the long walls' depth below the top at the band (wall type)
    double EdgeReaction = 0;
    double BandReaction = 0;      // R
    bool ReactionAtHeel = false;  // q1 on the heel: the reaction falls towards the toe
    double LoadedLength = 0;      // l: the band's part under the reaction (q1 on the heel)
    double BandWeight = 0;        // W
    std::array<double, kBlockSlots> BlockBandWeight{};
    double SpreadTaken = 0;     // B' taken: the spread, the body's width at most
    double SpreadReaction = 0;  // q' = b / B'・q over the B' taken
    double OverburdenSum = 0;   // S
    std::vector<OverburdenTerm> OverburdenTerms;
    std::string OverburdenText;
    double ShortWallOverburden = 0;  // S2
    std::vector<OverburdenTerm> ShortWallTerms;
    std::string ShortWallText;
};

// Share of the band weight a piece is taken with.
enum BandWeightMode { kWholeWeight = 0, kLongWallShare = 1, kShortWallShare = 2 };

void set_shear_angle(InworkRun& run);
// Spread width B' of the superstructure's reaction at the top of the improved body, with the
// width taken (the body's width where B' is wider) and SpreadReaction over it (0 when it is not
// positive).
double spread_body_reaction(InworkRun& run);
// Why the pair's load cannot be spread at its dispersion angle ("…のため", UTF-8), or empty.
std::string angle_fault(const InworkRun& run);
// Why the superstructure's reaction cannot be spread onto the improved body over B', with the
// figures ("…のため", UTF-8), or empty: the angle, a distribution width not given, a spread
// width or a body width not positive.
std::string spread_fault(const InworkRun& run, double spread);
// Level top: BandWidth and PlaneHeight; a and b are the horizontal distance from the check
// point to the body edge and the height of the check point above the top.
void locate_shear_plane(InworkRun& run, double& a, double& b);
// Wall type: the plane height combines the long and the short walls. Returns the top level.
double locate_shear_plane_wall(InworkRun& run, double& a, double& b);
// Sloping top, falling towards either side, straight or broken (the upper boundary of the layer
// that holds the body's highest point): 0 with the plane's place (x, the top's level y there) by
// the spread line's path over the top (cross_spread_line), d from the plane to the toe side of
// the body; -1 when the top is level; kSpreadMissesTop when from a check point above the top the
// spread line runs above it all the way and beyond (the top in front falls at least as steeply:
// it lies within the spread, no band, d = 0), x and y then the falls of the top's toe-side
// segment and of the spread line towards the toe (degrees from the level); kSpreadPassesCorner
// when the line passes on or above the toe-side corner otherwise (no band, d = 0), x then the
// corner's x, y the spread line's level there and corner_level the corner's level.
inline constexpr int kSpreadMissesTop = -3;
inline constexpr int kSpreadPassesCorner = -4;
int locate_shear_plane_sloped(InworkRun& run, double& x, double& y, double* corner_level = nullptr);

// Clips a segment to the band: 0 both ends inside, 1 / 2 the first / second end moved, 3 both,
// -1 nothing of it in the band.
int clip_segment_to_shear_band(const InworkRun& run, double& x1, double& y1, double& x2,
                               double& y2);

void weigh_shear_band(InworkRun& run, CheckPrintData& out);
void weigh_shear_band_wall(InworkRun& run, CheckPrintData& out);
void write_effective_weight_lines(InworkRun& run, int slot, const BlockDivision& division,
                                  BandWeightMode mode, CheckPrintData& out);
// The ground reaction over the band beside the toe, d wide. q1 at the toe: it falls from q1 to
// q2 at the end of the loaded width B. q1 on the heel: it falls from q1 at the heel to q2 at B
// from it (0 beyond it, the triangle), so the band takes only its part l = d - (B0 - B) of it,
// B0 the width of the body. R is taken with the share.
struct BandReactionFigures {
    double edge = 0;       // qd, at the plane (q2 beyond the loaded width)
    double length = 0;     // l (q1 on the heel)
    double resultant = 0;  // R
};
BandReactionFigures band_reaction(double q1, double q2, double loaded_width, double body_width,
                                  double d, double share, bool heel);
void band_reaction_resultant(InworkRun& run);
void band_reaction_resultant_wall(InworkRun& run);
void sum_overburden_at_band_edge(InworkRun& run);
void sum_short_wall_overburden(InworkRun& run);

// Greatest level of the improved-soil layers (types 6 and 7), unrounded.
double improved_top_level(const BlockInput& blocks);

}  // namespace kostra
