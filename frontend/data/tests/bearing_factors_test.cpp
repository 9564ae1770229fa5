#include "frontend/data/bearing_factors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/text_file.h"
#include "workcommon/testing/test_support.h"

namespace kostra::design {
namespace {

using kostra::testing::TempFolder;

TEST(RoundToUnit, NearestDownAndOtherModes) {
    struct Case {
        double v;
        int mode;
        double expected;
    };
    const Case cases[] = {
        {1.2345, 0, 1.235},  {1.2344, 0, 1.234},    {-1.2345, 0, -1.235}, {2.9999, 1, 2.999},
        {2.9999995, 1, 3.0}, {2.9985, 1, 2.998},    {5.0, 7, 0},          {5.0, 9, 5.0},
        {0.0004985, 0, 0.0}, {0.0004995, 0, 0.001}, {-0.0026, 0, -0.003}, {-0.0026, 1, -0.002},
    };
    for (const Case& c : cases) {
        double v = c.v;
        EXPECT_NEAR(RoundToUnit(v, 0.001, c.mode), c.expected, 1e-12) << c.v << " mode " << c.mode;
    }
}

TEST(RoundToUnit, LeavesTheScaledMagnitudeInItsArgument) {
    double v = -2.5;
    EXPECT_DOUBLE_EQ(RoundToUnit(v, 0.5, 0), -2.5);
    EXPECT_DOUBLE_EQ(v, 5.0);
    double w = 1.75;
    EXPECT_EQ(RoundToUnit(w, 0.0, 0), 0) << "a zero unit gives 0, never inf or nan";
}

// A small table of our own: keys 0, 29 and 40 with recognisable values. Records are 18
// characters: key 4, Nr 8, Nq 4 plus CR LF inside the 6-character Nq field.
const char* const kTable =
    "PHI   Nr     Nq\r\n"
    "   0    0.001.00\r\n"
    "  29   16.1420.0\r\n"
    "  40   99.9999.9\r\n";

TEST(LookupBearingFactors, KeyIsTheWholePartOfPhi) {
    TempFolder dir;
    ASSERT_TRUE(write_file(dir / "sj_keisu", kTable));
    struct Case {
        double phi;
        double nr, nq;
    };
    const Case cases[] = {
        {29.9, 16.14, 20.0},                    // looks up 29
        {29.0, 16.14, 20.0}, {-0.5, 0.0, 1.0},  // truncated toward zero: key 0
        {12.0, 0.0, 0.0},                       // a key the table lacks
        {40.0, 114, 80},                        // fixed by the program, whatever the table holds
        {55, 114, 80},
    };
    for (const Case& c : cases) {
        double nr = -1, nq = -1;
        EXPECT_FALSE(LookupBearingFactors(dir.path(), c.phi, nr, nq).has_value());
        EXPECT_DOUBLE_EQ(nr, c.nr) << c.phi;
        EXPECT_DOUBLE_EQ(nq, c.nq) << c.phi;
    }
}

TEST(LookupBearingFactors, MissingOrEmptyTable) {
    TempFolder dir;
    double nr = 5, nq = 6;
    auto message = LookupBearingFactors(dir.path(), 30, nr, nq);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, "支持力係数ﾌｧｲﾙ(sj_keisu)が読み込み出来ません。\n" +
                            (dir / "sj_keisu").string() + ": ファイルがありません");
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(nq, 0);

    // A heading without records keeps the values the caller had.
    ASSERT_TRUE(write_file(dir / "sj_keisu", "PHI   Nr     Nq\r\n"));
    nr = 5;
    nq = 6;
    EXPECT_FALSE(LookupBearingFactors(dir.path(), 30, nr, nq).has_value());
    EXPECT_EQ(nr, 5);
    EXPECT_EQ(nq, 6);
}

// The installed table against Terzaghi's factors: Nq = e^((3pi/2 - phi) tan phi) /
// (2 cos^2(45 + phi/2)); the textbook table (Das, Principles of Foundation Engineering) gives
// Nq = 1.00, 2.69, 7.44, 22.46, 41.44 at 0, 10, 20, 30 and 35 degrees. Nr = 1.1 (Nq - 1)
// tan(1.3 phi); by hand at 30 degrees: 1.1 x 21.46 x tan 39 = 1.1 x 21.46 x 0.8098 = 19.11.
TEST(LookupBearingFactors, InstalledTableHoldsTerzaghisFactors) {
    const std::filesystem::path data = std::filesystem::path(KOSTRA_SOURCE_DIR) / "data";
    auto bytes = read_file(data / "sj_keisu");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 17u + 40 * 18) << "heading and 40 records of 18 characters";
    struct Case {
        double phi, nr, nq, nq_tolerance;
    };
    const Case cases[] = {
        {0, 0.0, 1.00, 0.005},    {10, 0.0, 2.69, 0.006}, {20, 0.0, 7.44, 0.006},
        {30, 19.11, 22.46, 0.06}, {35, 0.0, 41.44, 0.06},
    };
    for (const Case& c : cases) {
        double nr = -1, nq = -1;
        ASSERT_FALSE(LookupBearingFactors(data, c.phi, nr, nq).has_value());
        EXPECT_NEAR(nq, c.nq, c.nq_tolerance) << c.phi;
        if (c.phi == 30) {
            EXPECT_NEAR(nr, c.nr, 0.01);
        }
        if (c.phi == 0) {
            EXPECT_EQ(nr, 0);
        }
    }
    double nr = 0, nq = 0;
    ASSERT_FALSE(LookupBearingFactors(data, 39.5, nr, nq).has_value());
    EXPECT_GT(nq, 60);
    EXPECT_LT(nq, 80) << "39 degrees stays below the fixed value of 40 and more";
}

}  // namespace
}  // namespace kostra::design
