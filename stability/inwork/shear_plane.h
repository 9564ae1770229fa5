#pragma once
// The vertical shear plane through the improved body: the superstructure's load, spread down
// from the check point at the dispersion angle, meets the top of the body at a distance d from
// the body's edge on the toe side; the strip between that edge and the plane is the shear band.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "stability/common/overburden_text.h"
#include "workcommon/block_division.h"
#include "workcommon/block_input.h"

namespace kostra {

struct InworkRun;
class CheckPrintData;

struct ShearWork {
    double CheckPointX = 0;
    double CheckPointY = 0;
    double SpreadAngle = 0;  // dispersion angle less 30 degrees (rad)
    double BandWidth = 0;    // d
    double PlaneHeight = 0;  // H
    double EdgeReaction = 0;
    double BandReaction = 0;  // R
    double BandWeight = 0;    // W
    std::array<double, kBlockSlots> BlockBandWeight{};
    double SpreadReaction = 0;  // q'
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
// Spread width B' of the superstructure's reaction at the top of the improved body, with
// SpreadReaction; nullopt when the width is not positive (nothing to spread over).
std::optional<double> spread_body_reaction(InworkRun& run);
// Level top: BandWidth and PlaneHeight; a and b are the horizontal distance from the check
// point to the body edge and the height of the check point above the top.
void locate_shear_plane(InworkRun& run, double& a, double& b);
// Wall type: the plane height combines the long and the short walls. Returns the top level.
double locate_shear_plane_wall(InworkRun& run, double& a, double& b);
// Sloping top: 0 with the crossing (x, y), -1 when the top is level, -2 when the spread line
// runs parallel to the top.
int locate_shear_plane_sloped(InworkRun& run, double& x, double& y);

// Clips a segment to the band: 0 both ends inside, 1 / 2 the first / second end moved, 3 both,
// -1 nothing of it in the band.
int clip_segment_to_shear_band(const InworkRun& run, double& x1, double& y1, double& x2,
                               double& y2);

void weigh_shear_band(InworkRun& run, CheckPrintData& out);
void weigh_shear_band_wall(InworkRun& run, CheckPrintData& out);
void write_effective_weight_lines(InworkRun& run, int slot, const BlockDivision& division,
                                  BandWeightMode mode, CheckPrintData& out);
void band_reaction_resultant(InworkRun& run);
void band_reaction_resultant_wall(InworkRun& run);
void sum_overburden_at_band_edge(InworkRun& run);
void sum_short_wall_overburden(InworkRun& run);

// Greatest level of the improved-soil layers (types 6 and 7), unrounded.
double improved_top_level(const BlockInput& blocks);

}  // namespace kostra
