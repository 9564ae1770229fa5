#include "common/sides.h"

#include <gtest/gtest.h>

namespace kostra {
namespace {

// The soil tables index the sides 0 sea side, 1 harbour side; each is the other's other.
TEST(Sides, SeaAndHarbourAreTheSoilTablesIndices) {
    EXPECT_EQ(kSeaSide, 0);
    EXPECT_EQ(kHarbourSide, 1);
    EXPECT_EQ(other_side(kSeaSide), kHarbourSide);
    EXPECT_EQ(other_side(kHarbourSide), kSeaSide);
}

// Wave crest and trough, seaward and harbourward earthquake: each case's pair, at one tide level.
TEST(Sides, OppositeLoadCaseKeepsTheKindOfLoad) {
    const int pairs[][2] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}};
    for (const auto& p : pairs) EXPECT_EQ(opposite_load_case(p[0]), p[1]) << p[0];
}

// A record holds the seabed slopes harbour side first: the reverse of the soil tables.
TEST(Sides, SeabedSlopeOfANamedSide) {
    struct Record {
        double SeabedSlope[2];
    } r{{12.5, 3.25}};  // harbour side 12.5°, sea side 3.25°
    EXPECT_EQ(seabed_slope(r, kSeaSide), 3.25);
    EXPECT_EQ(seabed_slope(r, kHarbourSide), 12.5);
}

}  // namespace
}  // namespace kostra
