/*
 * Checks the binary result file, written in four stages where each stage's bytes begin with the
 * whole of the stage before: head, case forces and tail; then row counts and layer tables; then
 * external checks and loaded widths; then internal checks. Decoding accepts only the exact size of
 * the stage asked for. The listing prints only the first tide level's case forces. An
 * earth-pressure record is a counted list of active rows followed by a counted list of passive
 * rows, and records are read one after another.
 */
#include "workcommon/result_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/cp932.h"
#include "common/text_file.h"
#include "workcommon/earth_pressure_file.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

using testing::f64_at;
using testing::i32_at;

// Sets one distinct value in each region so that a wrong offset shows up; each preset runs before
// the single values written over it.
std::unique_ptr<ResultFile> sample() {
    auto r = std::make_unique<ResultFile>();
    r->ResultHead[6] = 1500;
    r->CaseForces[1][2][3] = 12.5;    // record 4·1 + 2 = 6
    r->CaseForces[3][3][30] = -7.25;  // last slot of the last record
    r->ResultTail[0] = 20;
    r->ResultTail[16] = 3;
    r->ActiveRowCount = 4;
    r->PassiveRowCount = 2;
    r->ActiveLayerTable[1] = {-10, 18, 10, 1, 0, 20, 2, 20, 24};
    r->PassiveLayerTable[24].top_level = -30;
    r->preset_external_checks();
    r->ExternalCheckRecord[0][1][2] = 194.005;
    r->LoadedWidth[3][3] = 8.22;
    r->preset_internal_checks();
    r->InternalCheckRecord[2][0][28] = 388.01;
    return r;
}

TEST(ResultFile, StageSizesAndOffsets) {
    auto r = sample();
    std::string seg = encode_result_file(*r, ResultStage::kSegwork);
    std::string load = encode_result_file(*r, ResultStage::kLoadwork);
    std::string out = encode_result_file(*r, ResultStage::kOutwork);
    std::string in = encode_result_file(*r, ResultStage::kInwork);
    ASSERT_EQ(seg.size(), 4232u);
    ASSERT_EQ(load.size(), 7840u);
    ASSERT_EQ(out.size(), 8608u);
    ASSERT_EQ(in.size(), 12320u);
    EXPECT_EQ(f64_at(seg, 6 * 8), 1500.0);
    // The head is 16 doubles, 128 bytes; each case-force record is 31 doubles, 248 bytes, and
    // record 4·i + j holds CaseForces[i][j], so the 16 records end at 4096, where the tail begins.
    EXPECT_EQ(f64_at(seg, 128 + 248 * 6 + 3 * 8), 12.5);
    EXPECT_EQ(f64_at(seg, 128 + 248 * 15 + 30 * 8), -7.25);
    EXPECT_EQ(f64_at(seg, 4096), 20.0);
    EXPECT_EQ(f64_at(seg, 4096 + 16 * 8), 3.0);
    EXPECT_EQ(i32_at(load, 4232), 4);
    EXPECT_EQ(i32_at(load, 4236), 2);
    // Each layer row takes 72 bytes: three doubles, one 32-bit integer with four bytes of padding,
    // then five doubles; the active table's 25 rows come before the passive table.
    const std::size_t row1 = 4240 + 72;
    EXPECT_EQ(f64_at(load, row1), -10.0);
    EXPECT_EQ(i32_at(load, row1 + 24), 1);
    EXPECT_EQ(i32_at(load, row1 + 28), 0);  // padding
    EXPECT_EQ(f64_at(load, row1 + 64), 24.0);
    EXPECT_EQ(f64_at(load, 4240 + 25 * 72 + 24 * 72), -30.0);
    EXPECT_EQ(f64_at(out, 7840 + 40 * 1 + 2 * 8), 194.005);
    // The external preset fills the checks with kNotComputed; only the slot set afterwards
    // differs.
    EXPECT_EQ(f64_at(out, 7840), kNotComputed);
    EXPECT_EQ(f64_at(out, 8480 + 15 * 8), 8.22);
    EXPECT_EQ(f64_at(in, 8608 + 232 * 8 + 28 * 8), 388.01);
    // After the internal preset, slot 27 of the first record reads kNotComputed while slot 28
    // stays zero.
    EXPECT_EQ(f64_at(in, 8608 + 27 * 8), kNotComputed);
    EXPECT_EQ(f64_at(in, 8608 + 28 * 8), 0.0);
    EXPECT_EQ(in.substr(0, 8608), out);
    EXPECT_EQ(out.substr(0, 7840), load);
}

TEST(ResultFile, DecodesEachStageAndRefusesOtherSizes) {
    auto r = sample();
    std::string in = encode_result_file(*r, ResultStage::kInwork);
    auto back = std::make_unique<ResultFile>();
    ASSERT_TRUE(decode_result_file(in, ResultStage::kInwork, *back));
    EXPECT_EQ(*back, *r);
    auto partial = std::make_unique<ResultFile>();
    // Any size other than the stage's own is refused, whether one byte short or long enough for a
    // later stage.
    EXPECT_FALSE(decode_result_file(in.substr(0, 4231), ResultStage::kSegwork, *partial));
    EXPECT_FALSE(decode_result_file(in.substr(0, 7840), ResultStage::kSegwork, *partial));
    EXPECT_FALSE(decode_result_file(in.substr(0, 4232), ResultStage::kLoadwork, *partial));
    EXPECT_EQ(*partial, ResultFile{});  // a refused file changes nothing
    ASSERT_TRUE(decode_result_file(in.substr(0, 7840), ResultStage::kLoadwork, *partial));
    EXPECT_EQ(partial->PassiveLayerTable, r->PassiveLayerTable);
}

TEST(ResultFile, ListingShowsTideLevelZero) {
    auto r = std::make_unique<ResultFile>();
    r->CaseForces[0][0][0] = 1234.5678;
    r->CaseForces[0][0][11] = -50;
    r->CaseForces[0][2][3] = 12.25;
    r->CaseForces[2][0][0] = 999;  // other tide levels are not listed
    auto lines = split_lines(result_listing_text(*r));
    // Four groups of nineteen lines, a heading and eighteen rows each, with a blank line between
    // groups.
    ASSERT_EQ(lines.size(), 4u * 19u + 3u);
    EXPECT_EQ(cp932_to_utf8(lines[0]), "【波圧時／波の山】");
    EXPECT_EQ(cp932_to_utf8(lines[1]),
              "有効重量の合力                        1234.568      0.000      0.000");
    EXPECT_EQ(cp932_to_utf8(lines[2]),
              "地震時慣性力の合力                  ---------- ---------- ----------");
    // 14 bytes of label, 22 blanks.
    EXPECT_EQ(lines[7], to_cp932("揚圧の鉛直合力") + std::string(22, ' ') + "   -50.000");
    EXPECT_EQ(lines[19], "");
    EXPECT_EQ(cp932_to_utf8(lines[40]), "【地震時／港外側】");
    EXPECT_EQ(cp932_to_utf8(lines[42]),
              "地震時慣性力の合力                      12.250      0.000      0.000");
    // Labels are CP932 bytes padded to 36 columns; this label is 32 bytes, so four blanks follow
    // it.
    EXPECT_EQ(lines.back().substr(0, 36), to_cp932("その他の外力の鉛直成分モーメント") + "    ");
}

TEST(EarthPressureFile, RecordSizeAndSequentialRead) {
    EarthPressureRecord a;
    a.active = {
        {3, -10, -12, 20, 30, 1.5, 25}, {4, -12, -15, 30, 40, 0, 0}, {5, -15, -20, 1, 2, 0, 0}};
    a.passive = {{2, -10, -15, 100, 200}, {3, -15, -20, 200, 300}};
    EarthPressureRecord b;
    std::string bytes;
    append_earth_pressure_record(bytes, a);
    // A record is a 4-byte active count, 68 bytes per active row, a 4-byte passive count and 36
    // bytes per passive row, so an empty record is just the two counts.
    ASSERT_EQ(bytes.size(), 4u + 3u * 68u + 4u + 2u * 36u);  // 284
    EXPECT_EQ(f64_at(bytes, 4 + 4 + 5 * 8), 0.0);            // the two zero doubles
    append_earth_pressure_record(bytes, b);
    EarthPressureReader reader(bytes);
    EarthPressureRecord got;
    ASSERT_TRUE(reader.next(got));
    EXPECT_EQ(got, a);
    ASSERT_TRUE(reader.next(got));
    EXPECT_EQ(got, b);
    EXPECT_TRUE(reader.at_end());
    EXPECT_FALSE(reader.next(got));

    // A record cut off partway fails with an error message instead of reading past the end.
    EarthPressureReader cut(bytes.substr(0, 100));
    EXPECT_FALSE(cut.next(got));
    EXPECT_NE(cut.error().find("途中で終わっています"), std::string::npos);
    std::string bad(4, '\0');
    // A leading count of 26 is refused as too many rows.
    bad[0] = 26;
    EarthPressureReader too_many(bad);
    EXPECT_FALSE(too_many.next(got));
}

}  // namespace
}  // namespace kostra
