#include "tools/ks_ab.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/text_file.h"

namespace kostra::tools {
namespace {

double nc(int i, int j, int k) {
    const CoefficientPair p = coefficient_pair(i, j, k);
    return static_cast<double>(p.a + p.b) / 1000;
}

TEST(KsAb, CommittedFileIsWhatTheGeneratorWrites) {
    const auto committed = read_file(KOSTRA_SOURCE_DIR "/data/KS_AB.CSV");
    ASSERT_TRUE(committed.has_value());
    EXPECT_EQ(*committed, ks_ab_text()) << "run make_ks_ab and commit data/KS_AB.CSV";
    auto lines = split_lines(*committed);
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[1], "0.000,0.050,0.100,0.150,0.200,0.250");
    int numbers = 0;
    for (const auto& l : lines)
        numbers += 1 + static_cast<int>(std::count(l.begin(), l.end(), ','));
    EXPECT_EQ(numbers, 682);
}

// Centric vertical load (|ε| 0, tanθ 0): Nc = N0 = 5.14 + 1.018 κ up to κ = 4; at κ 10 the
// scaled rough-base curve: F(10) = 2.56 + 4.57 − √(5.283² + 1.38²) = 7.130 − 5.4602 = 1.6698,
// G(10) = 1.6698 × 7.64 = 12.757; F(4) = 4.388 − √(2.541² + 1.38²) = 1.4964, G(4) = 9.188;
// N0 = 9.212 × 12.757 / 9.188 = 12.790. Without strength growth b is 0.
TEST(KsAb, CentricVerticalLoadFollowsThePracticalFormula) {
    const struct {
        int k;
        double nc;
    } cases[] = {{0, 5.140}, {1, 5.344}, {2, 5.649}, {3, 6.158},
                 {4, 7.176}, {5, 8.194}, {6, 9.212}, {10, 12.790}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(nc(0, 0, c.k), c.nc) << c.k;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 6; ++j) EXPECT_EQ(coefficient_pair(i, j, 0).b, 0) << i << j;
}

// (|ε| 0.2, tanθ 0.1, κ 0.5): r 0.8, κ' 0.4, N0 = 5.5472; 0.1 ≤ 2 / N0, so
//   n = 5.5472 (1 − 0.13868) = 4.7779, Nc = 3.8223, a = 3.8223 × 5.14 / 5.5472 = 3.5418.
// (0.4, 0.1, 2): r 0.6, κ' 1.2, N0 = 6.3616, n = 6.3616 (1 − 0.15904) = 5.3499,
//   Nc = 3.2099, a = 3.2099 × 5.14 / 6.3616 = 2.5936.
// (0, 0.25, 0): n = 5.14 (1 − 0.32125) = 3.4888.  (0, 0.25, 4): N0 9.212, 0.25 > 2 / 9.212, so
//   the base slides: n = 1 / 0.25 = 4, a = 4 × 5.14 / 9.212 = 2.2319.
// (0.8, 0, 10): r 0.2, κ' 2, Nc = 0.2 × 7.176 = 1.4352, a = 1.4352 × 5.14 / 7.176 = 1.0280.
TEST(KsAb, HandCheckedEntries) {
    const struct {
        int i, j, k;
        long a, b;
    } cases[] = {{1, 2, 2, 3542, 280},
                 {2, 2, 4, 2594, 616},
                 {0, 5, 0, 3489, 0},
                 {0, 5, 6, 2232, 1768},
                 {4, 0, 10, 1028, 407}};
    for (const auto& c : cases) {
        const CoefficientPair p = coefficient_pair(c.i, c.j, c.k);
        EXPECT_EQ(p.a, c.a) << c.i << c.j << c.k;
        EXPECT_EQ(p.b, c.b) << c.i << c.j << c.k;
    }
    EXPECT_DOUBLE_EQ(nc(0, 5, 6), 4.000);
    EXPECT_DOUBLE_EQ(nc(4, 0, 10), 1.435);
}

TEST(KsAb, NcFallsWithInclinationAndEccentricityAndRisesWithStrengthGrowth) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 6; ++j)
            for (int k = 0; k < 11; ++k) {
                SCOPED_TRACE(::testing::Message() << i << j << k);
                if (j > 0) {
                    EXPECT_LE(nc(i, j, k), nc(i, j - 1, k));
                }
                if (i > 0) {
                    EXPECT_LE(nc(i, j, k), nc(i - 1, j, k));
                }
                if (k > 0) {
                    EXPECT_GE(nc(i, j, k), nc(i, j, k - 1));
                }
            }
}

}  // namespace
}  // namespace kostra::tools
