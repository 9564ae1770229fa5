/*
 * Checks the fixed binary layout of the case work file and the force row file by encoding sample
 * data and reading values back at computed byte offsets. It then decodes them to confirm a round
 * trip, and that a wrong size or an out-of-range header value is refused. The section start
 * constants chain from a 20-byte header through 25 records each of the active, passive, strength
 * and passive strength blocks, then a 72-byte totals block and five 32-byte other-force records.
 * It also checks how case file names are built from a prefix, a tide index and a case number.
 */
#include "workcommon/load_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

using testing::f64_at;
using testing::i32_at;

constexpr std::size_t kActiveStart = 20;
// Each start adds 25 records of the previous section's size, giving 16820, 22220, 25620, 26420 and
// 26492; five 32-byte records after the last start end at 26652, the size the encoder must
// produce.
constexpr std::size_t kPassiveStart = kActiveStart + 25 * 672;
constexpr std::size_t kStrengthStart = kPassiveStart + 25 * 216;
constexpr std::size_t kPassiveStrengthStart = kStrengthStart + 25 * 136;
constexpr std::size_t kTotalsStart = kPassiveStrengthStart + 25 * 32;
constexpr std::size_t kOtherStart = kTotalsStart + 72;

// Fills only a few fields, each with its own distinct value, so a field written to the wrong place
// shows up as a wrong value at the checked offset; all other fields keep their defaults.
std::unique_ptr<CaseWorkData> sample() {
    auto d = std::make_unique<CaseWorkData>();
    d->active_seabed_row = 1;
    d->passive_seabed_row = 0;
    d->active_row_count = 5;
    d->passive_row_count = 3;
    ActiveLayerWork& a = d->active_work[2];
    a.top_level = -7.5;
    a.failure_angles = {0.9, 0.8};
    a.mean_failure_angle = 0.85;
    a.mean_failure_code = 3;
    a.seismic_angle = {0.11, 0.12};
    a.overburden_sub_above = 42;
    a.overburden = {10, 20};
    a.seismic_coef_source = {2, 2};
    a.cohesion = {30, 31};
    a.zone_cohesion = {32, 33};
    a.surcharge = {0.5, 0.25};
    a.zone_flag = 2;
    PassiveLayerWork& p = d->passive_work[1];
    p.thickness = 4;
    p.seismic_angle = {0.2, 0.3};
    p.cohesion = {5, 6};
    d->active_strength[3].strength_horizontal = {14.555, 29.11};
    d->active_strength[3].seabed_strength = 12.5;
    d->passive_strength[24].strength = {-1, -2};
    d->totals.horizontal_arm = 9.5;
    d->other_forces[4].horizontal_arm = -3.25;
    return d;
}

TEST(CaseWorkData, SizeAndFieldOffsets) {
    auto d = sample();
    const std::string b = encode_case_work_data(*d);
    ASSERT_EQ(b.size(), 26652u);
    // The sample sets nothing at offset 0, so this -1 comes from the default or from the encoder.
    EXPECT_EQ(i32_at(b, 0), -1);
    EXPECT_EQ(i32_at(b, 4), 1);
    EXPECT_EQ(i32_at(b, 12), 5);
    // The third active record (index 2) starts at 20 + 2 * 672 = 1364.
    const std::size_t a = kActiveStart + 2 * 672;
    EXPECT_EQ(f64_at(b, a + 0), -7.5);
    EXPECT_EQ(f64_at(b, a + 72), 0.8);
    EXPECT_EQ(f64_at(b, a + 80), 0.0);  // reserved
    EXPECT_EQ(f64_at(b, a + 280), 0.85);
    EXPECT_EQ(i32_at(b, a + 288), 3);
    EXPECT_EQ(f64_at(b, a + 304), 0.12);
    EXPECT_EQ(f64_at(b, a + 352), 42.0);
    EXPECT_EQ(f64_at(b, a + 376), 20.0);
    EXPECT_EQ(i32_at(b, a + 452), 2);
    EXPECT_EQ(f64_at(b, a + 464), 31.0);
    EXPECT_EQ(f64_at(b, a + 480), 33.0);
    EXPECT_EQ(f64_at(b, a + 544), 0.25);
    EXPECT_EQ(i32_at(b, a + 664), 2);
    const std::size_t p = kPassiveStart + 216;
    EXPECT_EQ(f64_at(b, p + 8), 4.0);
    EXPECT_EQ(f64_at(b, p + 72), 0.3);
    EXPECT_EQ(f64_at(b, p + 176), 6.0);
    EXPECT_EQ(i32_at(b, p + 184), 1);  // set at the start of a case
    // Record 0 is never touched by the sample and still holds 1 at this offset.
    EXPECT_EQ(i32_at(b, kPassiveStart + 184), 1);
    EXPECT_EQ(f64_at(b, kStrengthStart + 3 * 136 + 72), 29.11);
    EXPECT_EQ(f64_at(b, kStrengthStart + 3 * 136 + 128), 12.5);
    EXPECT_EQ(f64_at(b, kPassiveStrengthStart + 24 * 32 + 24), -2.0);
    EXPECT_EQ(f64_at(b, kTotalsStart + 64), 9.5);
    EXPECT_EQ(f64_at(b, kOtherStart + 4 * 32 + 24), -3.25);
    EXPECT_EQ(kOtherStart + 5 * 32, 26652u);
}

TEST(CaseWorkData, ReadsBackAndRefusesBadFiles) {
    auto d = sample();
    std::string b = encode_case_work_data(*d);
    auto back = std::make_unique<CaseWorkData>();
    std::string error;
    ASSERT_TRUE(decode_case_work_data(b, *back, error)) << error;
    EXPECT_TRUE(*back == *d);

    // The input is one byte short, and the error text must name the expected size.
    EXPECT_FALSE(decode_case_work_data(b.substr(1), *back, error));
    EXPECT_NE(error.find("26652"), std::string::npos);
    struct Bad {
        std::size_t offset;
        std::int32_t value;
    };
    // Each case overwrites one 4-byte header field with an out-of-range value, such as 26 active
    // rows when only 25 records exist, or a negative row. Every one of them must make decoding
    // fail.
    for (Bad bad : {Bad{12, 26}, Bad{16, -1}, Bad{4, 5}, Bad{8, -2}}) {
        std::string copy = b;
        std::memcpy(copy.data() + bad.offset, &bad.value, 4);
        EXPECT_FALSE(decode_case_work_data(copy, *back, error)) << bad.offset;
    }
}

TEST(ForceRowFile, SizeOffsetsAndCount) {
    ForceRowFile f;
    f.rows[1] = {1, 15.0, -1.0, 11.0, 10.0, 2.0, 20.0, 220.0};
    f.rows[49].moment = 7.0;
    f.resultant = 30.0;
    f.moment = 113.33;
    f.row_count = 2;
    const std::string b = encode_force_row_file(f);
    // 50 rows of 64 bytes end at 3200, followed by the resultant and moment doubles and the 4-byte
    // row count: 3200 + 8 + 8 + 4 = 3220.
    ASSERT_EQ(b.size(), 3220u);
    // Row 1 starts at 64. Its leading int takes 4 bytes and is followed by 4 bytes of padding, so
    // its doubles begin 8 bytes in.
    EXPECT_EQ(i32_at(b, 64), 1);
    EXPECT_EQ(i32_at(b, 68), 0);  // pad
    EXPECT_EQ(f64_at(b, 64 + 8), 15.0);
    EXPECT_EQ(f64_at(b, 64 + 48), 20.0);
    EXPECT_EQ(f64_at(b, 49 * 64 + 56), 7.0);
    EXPECT_EQ(f64_at(b, 3200), 30.0);
    EXPECT_EQ(f64_at(b, 3208), 113.33);
    EXPECT_EQ(i32_at(b, 3216), 2);

    ForceRowFile back;
    std::string error;
    ASSERT_TRUE(decode_force_row_file(b, back, error));
    EXPECT_TRUE(back == f);
    std::string bad = b;
    const std::int32_t n = 51;
    std::memcpy(bad.data() + 3216, &n, 4);
    // A row count of 51 exceeds the 50 stored rows and is refused, as is any size other than 3220.
    EXPECT_FALSE(decode_force_row_file(bad, back, error));
    EXPECT_FALSE(decode_force_row_file(b + "x", back, error));
}

TEST(CaseFileName, TideAndCaseFromZero) {
    // The tide index and the case number each give one digit after the prefix, so tide 0 with case
    // 3 becomes 03.
    EXPECT_EQ(case_file_name("DAT_PR", 0, 3), "DAT_PR03.DAT");
    EXPECT_EQ(case_file_name("DAT_ET", 3, 1), "DAT_ET31.DAT");
}

}  // namespace
}  // namespace kostra
