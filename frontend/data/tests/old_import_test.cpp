/*
 * Tests the import of an older four-file set (.WNT, .WNR, .WNP, .TZO) into a design through
 * ImportOldDesignFiles. Each test takes sample_set, changes a few of its fields, writes the set
 * under the base name "old" in a temporary folder, and imports it into a fresh or fully filled
 * design. Most tests check fields against numbers traced from the fixture's values. The last test
 * spoils one file at a time and checks that the call returns -1 with that file's message and
 * leaves the design equal to a copy taken before the import.
 */
#include "frontend/data/old_import.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/cp932.h"
#include "common/text_file.h"
#include "design_fixture.h"
#include "old_set_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::design {
namespace {

using kostra::testing::TempFolder;
using testdata::OldPoint;
using testdata::OldSet;
using testdata::OldWriter;
using testdata::sample_set;

// The sizes of the .WNT layout, summed by hand from its table: items 1 to 20 hold
// 1 + 6 + 20 + 32 + 8 + 8 + 40 + 24 + 1 + 2 + 1 + 2 + 14 + 5 x 24 + 6 x 4 + 2 + 200 + 10 = 515
// numbers and 8 text lines; group A 41 + 10 x 8 + 5 + 3 + 5 + 80 + 10 x 16 + 5 + 3 + 3 = 385;
// group B 32; group C 12 + 3 + 300 + 11 + 1 + 2 + 72 + 1 + 37 + 1 + 2 x 2 = 444 and one text.
// The import reads exactly these, so a set of the right size reads to its last item.
TEST(OldImport, ConditionsFileHasTheSizeOfItsLayout) {
    // Each layout band adds to the count: 2120 adds group A (515 + 385 = 900), 2134 adds group B
    // (900 + 32 = 932), and 2200 adds group C and its text (932 + 444 = 1376 numbers, 9 texts), so
    // 2133 still writes 900.
    struct Case {
        int version, numbers, texts;
    };
    const Case cases[] = {
        {2119, 515, 8}, {2120, 900, 8}, {2133, 900, 8}, {2134, 932, 8}, {2200, 1376, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        // The writer counts items as it writes them, so the layout sizes are checked without
        // reading a file.
        OldWriter o = sample_set(c.version).wnt_writer();
        EXPECT_EQ(o.numbers, c.numbers);
        EXPECT_EQ(o.texts, c.texts);
        TempFolder dir;
        OldSet s = sample_set(c.version);
        s.write(dir / "old");
        auto d = testdata::fresh_design();
        FileStatus st = ImportOldDesignFiles(*d, dir / "old");
        ASSERT_TRUE(st.ok()) << st.message;
        EXPECT_EQ(d->ExternalForces[0][0].Name, "外力 0,0");
        // force[1][2][j] is 10 + 6 + j + 0.25, so 18.25 is its value j = 2; a group miscounted
        // before the forces would shift it.
        EXPECT_EQ(d->ExternalForces[1][2].X, 18.25) << "the forces follow the five groups of 24";
    }
}

// The title lines of the .WNT file are not used: bytes that are no CP932 text do not stop the
// import.
TEST(OldImport, UnusedTextLinesAreNotDecoded) {
    TempFolder dir;
    OldSet s = sample_set(2200);
    s.write(dir / "old");
    std::string wnt = s.wnt();
    for (const char* text : {"旧 タイトル", "旧 業務"}) {
        std::string cp = utf8_to_cp932(text);
        // Both title texts are found by their CP932 bytes in the written .WNT and replaced in
        // place, leaving every other item where it was.
        wnt.replace(wnt.find(cp), cp.size(), "\xFF\xFF");
    }
    ASSERT_TRUE(write_file(dir / "old.WNT", wnt));
    auto d = testdata::fresh_design();
    FileStatus st = ImportOldDesignFiles(*d, dir / "old");
    ASSERT_TRUE(st.ok()) << st.message;
    // page[0] comes after both titles, so it reading as 2 shows the items that follow were still
    // counted right.
    EXPECT_EQ(d->PageOption1, 2);
}

TEST(OldImport, EveryVersionBandImportsFieldByField) {
    // The versions sit below 2120, between 2120 and 2130, between 2130 and 2134, above 2134, at
    // 2200 and above it, the thresholds the fixture writes by.
    for (int version : {2119, 2125, 2131, 2150, 2200, 2301}) {
        SCOPED_TRACE("version " + std::to_string(version));
        TempFolder dir;
        OldSet s = sample_set(version);
        s.extra_pair = 1;  // carried only from 2200 on
        s.write(dir / "old");
        // full_design fills every field, so a field that is not reset or read would show a
        // leftover value.
        auto d = testdata::full_design();
        d->WorkDir = "/work/folder";
        d->DataFilePath = "/x/old";
        FileStatus st = ImportOldDesignFiles(*d, dir / "old");
        ASSERT_TRUE(st.ok()) << st.message;
        const bool v2200 = version >= 2200;

        EXPECT_EQ(d->WorkDir, "/work/folder");
        EXPECT_EQ(d->DataFilePath, "/x/old");
        EXPECT_EQ(d->DataTitle, "") << "everything else keeps the reset defaults";
        EXPECT_EQ(d->SoilRows[0][0], SoilLayerRow{});
        EXPECT_EQ(d->SafetyFactor[2][0], 2.5);
        for (int t = 0; t < 4; ++t) EXPECT_EQ(d->TideLevelValue[t], 0.5 + t);
        // A switch of 2 gives a skip of 1: only (0,0), (0,1), (0,2), (1,1) and (2,3) are studied
        // in sample_set.
        const Int skip[4][4] = {{0, 0, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 1}};
        for (int t = 0; t < 4; ++t)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(d->CaseSkip[t][c], skip[t][c]) << t << c;
        // Only tide row 3 has no studied case among the first four rows.
        EXPECT_EQ(d->TideSkip, (std::array<Int, 4>{0, 0, 0, 1}));
        EXPECT_EQ(d->WaveSkip, 0);
        EXPECT_EQ(d->SeismicSkip, 0);
        EXPECT_EQ(d->PageOption1, 2);
        EXPECT_EQ(d->PageOption2, 1);
        EXPECT_EQ(d->ExternalForces[1][2].Name, "外力 1,2");
        EXPECT_EQ(d->ExternalForces[1][2].VerticalForce, 16.25);
        EXPECT_EQ(d->ExternalForces[1][2].Y, 19.25);
        // Study point 3 (slot 2).
        EXPECT_EQ(d->BodyLevelCode, 3);
        // handover 3 picks points[2] = {3, 12, {2.5, 2.75}, {-2.5, -2.25}, 102}, and each
        // two-value pair fills the four slots twice.
        EXPECT_EQ(d->BodyLevelFlag, 12);
        EXPECT_EQ(d->BodyTopLevels, (std::array<double, 4>{2.5, 2.75, 2.5, 2.75}));
        EXPECT_EQ(d->BodyBottomLevels, (std::array<double, 4>{-2.5, -2.25, -2.5, -2.25}));
        EXPECT_EQ(d->BodyLevelValue, 102);

        // Blocks: used records move up in file order, empty ones fill the rest.
        EXPECT_EQ(d->BlockCountRead, 4);
        EXPECT_EQ(d->Blocks[0].BlockType, 0);
        EXPECT_EQ(d->Blocks[0].Outline.Name, "本体");
        EXPECT_EQ(d->Blocks[0].Outline.OriginX, 1.5);
        // The 236 outline reals split into 118 X and 118 Y values, so Y[117] is item 235, which is
        // 235 * 0.5.
        EXPECT_EQ(d->Blocks[0].Outline.OutlineY[117], 235 * 0.5);
        EXPECT_EQ(d->Blocks[1].BlockType, 2);
        EXPECT_EQ(d->Blocks[1].SubKind, 3);
        // The shape writes n values k, then n values -(k - n); with n = 74 before 2130,
        // ShapeX[147] has no value and stays 0.
        EXPECT_EQ(d->Blocks[1].Body.ShapeX[73], 73);
        EXPECT_EQ(d->Blocks[1].Body.ShapeY[1], -1);
        EXPECT_EQ(d->Blocks[1].Body.ShapeX[147], version < 2130 ? 0 : 147);
        // A type 12 record holds only its type, so the next record must be read right after it.
        EXPECT_EQ(d->Blocks[2].BlockType, 12);
        EXPECT_EQ(d->Blocks[3].BlockType, 7);
        EXPECT_EQ(d->Blocks[3].Outline.OriginX, 3.5);
        for (int i = 4; i < 20; ++i) {
            EXPECT_EQ(d->Blocks[i].BlockType, -1) << i;
            EXPECT_EQ(d->Blocks[i].SubKind, 1) << i;
        }
        if (v2200) {
            // The order values of the used records (0, 2, 4, 5) in file order.
            EXPECT_EQ(d->BlockOrder[0], 19);
            EXPECT_EQ(d->BlockOrder[1], 17);
            EXPECT_EQ(d->BlockOrder[2], 15);
            EXPECT_EQ(d->BlockOrder[3], 14);
            EXPECT_EQ(d->PointGroupCount, 1);
            // The comma in the name checks that a text line is read whole, though number lines are
            // split at commas.
            EXPECT_EQ(d->PointGroups[0].GroupName, "群, 1");
            EXPECT_EQ(d->PointGroups[0].VertexCount, 1);
        } else {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(d->BlockOrder[i], i);
            EXPECT_EQ(d->PointGroupCount, 0);
        }

        // Check points: load cases 0 and 2 last studied in (0, 2), 1 and 3 in (2, 3).
        const double xa = 20.5, ya = 21.5, xb = 230.5, yb = 231.5;
        EXPECT_EQ(d->BodyReactions[0][0][0], xa);
        EXPECT_EQ(d->BodyReactions[0][0][1], ya);
        EXPECT_EQ(d->BodyReactions[0][1][0], xb);
        EXPECT_EQ(d->BodyReactions[0][1][1], yb);
        // 300 + 30 + 4 + 0.5: case (3, 3) is not studied, yet its record is still read.
        EXPECT_EQ(d->BodyReactions[3][3][4], 334.5) << "every body-reaction record is read";

        // (0, 0): P = 30, M = 10 + 80, height 3.0 + ya; distances from xa towards the sea side.
        const WaveForceRecord& w00 = d->WaveForces[0][0];
        EXPECT_EQ(w00[0], 30);
        EXPECT_DOUBLE_EQ(w00[13], 3.0 + ya);
        EXPECT_EQ(w00[1], 0);
        EXPECT_EQ(w00[14], 0);
        EXPECT_EQ(w00[9], 55);
        EXPECT_DOUBLE_EQ(w00[22], xa - 1.5);
        // Slots 26 and 27 are read only from a 2200 set with extra_pair 1; below that 26 stays 0
        // and 27 gets only xa added.
        EXPECT_EQ(w00[26], v2200 ? 8.0 : 0.0);
        EXPECT_DOUBLE_EQ(w00[27], xa - (v2200 ? 0.5 : 0.0));
        // (1, 1): P = 7 at 2.0 + yb; distances from xb towards the harbour side.
        const WaveForceRecord& w11 = d->WaveForces[1][1];
        // The single force 7 in slot 3 at height 2.0 in slot 16 moves to slots 0 and 13.
        EXPECT_EQ(w11[0], 7);
        EXPECT_EQ(w11[3], 0);
        EXPECT_DOUBLE_EQ(w11[13], 2.0 + yb);
        EXPECT_DOUBLE_EQ(w11[22], xb + 0.25);
        EXPECT_DOUBLE_EQ(w11[27], xb + (v2200 ? 0.75 : 0.0));
        // (0, 2): P = 30, M = 150 - 120 = 30, level 1.0 + ya.
        const WaveForceRecord& w02 = d->WaveForces[0][2];
        // P = 50 - 20 = 30 and M = 50 x 3.0 - 20 x 6.0 = 30, so the level is 30 / 30 = 1.0; (2, 3)
        // gives 9 x 1.0 / 9 = 1.0.
        EXPECT_EQ(w02[10], 30);
        EXPECT_DOUBLE_EQ(w02[23], 1.0 + ya);
        EXPECT_EQ(w02[11], 0);
        EXPECT_EQ(w02[24], 0);
        EXPECT_DOUBLE_EQ(d->WaveForces[2][3][23], 1.0 + yb);
        // Cases not studied have no record and stay zero.
        EXPECT_EQ(d->WaveForces[0][3], WaveForceRecord{});
        EXPECT_EQ(d->WaveForces[3][0], WaveForceRecord{});
    }
}

TEST(OldImport, ResultantHeightIsRoundedBeforeTheCheckPointIsAdded) {
    TempFolder dir;
    OldSet s = sample_set(2150);
    // 6 at 1.0 and 1 at 2.0: 8 / 7 = 1.142857 -> 1.143, then + ya (20.5 + 0.0004 keeps its digits).
    s.wave[0][0][0] = 6;
    s.wave[0][0][1] = 1;
    s.wave[0][0][13] = 1.0;
    s.wave[0][0][14] = 2.0;
    // sw[3][0] = 1 and sw[0][2] = 2 make (3, 0) the last studied case of load cases 0 and 2, so
    // its react y is the ya added here.
    s.react[3][0][1] = 20.5004;  // (3, 0) is the last studied case of load cases 0 and 2
    // A studied wave case summing to 0 keeps every slot as read.
    s.sw[3][0] = 1;
    s.sw[0][2] = 2;
    s.wave[3][0][0] = 4;
    // 4 - 4 sums to 0, so no resultant is formed, and slot 22 stays 1.25 with no check point
    // added.
    s.wave[3][0][1] = -4;
    s.wave[3][0][22] = 1.25;
    s.write(dir / "old");
    auto d = testdata::fresh_design();
    ASSERT_TRUE(ImportOldDesignFiles(*d, dir / "old").ok());
    EXPECT_DOUBLE_EQ(d->WaveForces[0][0][13], 1.143 + 20.5004);
    EXPECT_EQ(d->WaveForces[3][0][0], 4);
    EXPECT_EQ(d->WaveForces[3][0][1], -4);
    EXPECT_EQ(d->WaveForces[3][0][22], 1.25);
}

TEST(OldImport, OnlyASwitchOfOneIsStudied) {
    TempFolder dir;
    OldSet s = sample_set(2200);
    // A switch of 0 or 3 is read as not studied, while 70000 in the last test fails the whole
    // import.
    s.sw[0][3] = 0;  // neither 0 nor 3 may become a "studied" or an out-of-range switch
    s.sw[1][0] = 3;
    s.write(dir / "old");
    auto d = testdata::fresh_design();
    ASSERT_TRUE(ImportOldDesignFiles(*d, dir / "old").ok());
    EXPECT_EQ(d->CaseSkip[0][3], 1);
    EXPECT_EQ(d->CaseSkip[1][0], 1);
    EXPECT_EQ(d->WaveForces[1][0], WaveForceRecord{});
}

TEST(OldImport, NoStudiedCaseOfLoadCaseZeroOrTwoClearsItsCheckPoint) {
    TempFolder dir;
    OldSet s = sample_set(2200);
    // All eight tide rows get 2 in columns 0 and 2, so no case of these load cases is studied,
    // while (2, 3) still gives 230.5 for columns 1 and 3.
    for (int t = 0; t < 8; ++t) s.sw[t][0] = s.sw[t][2] = 2;
    s.write(dir / "old");
    auto d = testdata::fresh_design();
    ASSERT_TRUE(ImportOldDesignFiles(*d, dir / "old").ok());
    EXPECT_EQ(d->BodyReactions[0][0][0], 0);
    EXPECT_EQ(d->BodyReactions[0][0][1], 0);
    EXPECT_EQ(d->BodyReactions[0][1][0], 230.5);
}

TEST(OldImport, OlderSetAfterANewerOneReadsNoVerticalPair) {
    TempFolder dir;
    OldSet newer = sample_set(2200);
    newer.extra_pair = 1;
    newer.write(dir / "newer");
    OldSet older = sample_set(2150);
    older.write(dir / "older");
    auto d = testdata::fresh_design();
    // The same design is imported twice, so a vertical pair taken from the first set must not
    // reach the second.
    ASSERT_TRUE(ImportOldDesignFiles(*d, dir / "newer").ok());
    EXPECT_EQ(d->WaveForces[0][0][26], 8);
    FileStatus s = ImportOldDesignFiles(*d, dir / "older");
    ASSERT_TRUE(s.ok()) << s.message;
    EXPECT_EQ(d->WaveForces[0][0][26], 0);
    EXPECT_EQ(d->WaveForces[0][0][9], 55) << "later values are not shifted";
    // 300 + 30 + 5 + 0.5, the last item of the .TZO, is in place only if the pair was not read.
    EXPECT_EQ(d->BodyReactions[3][3][5], 335.5);
}

TEST(OldImport, HandOverPointSixteenIsTheEmptyStudyPoint) {
    TempFolder dir;
    OldSet s = sample_set(2200);
    // The .WNP holds 15 points; 16 selects none and leaves code, levels and value at zero.
    s.handover = 16;
    s.write(dir / "old");
    auto d = testdata::fresh_design();
    ASSERT_TRUE(ImportOldDesignFiles(*d, dir / "old").ok());
    EXPECT_EQ(d->BodyLevelCode, 0);
    EXPECT_EQ(d->BodyTopLevels, (std::array<double, 4>{}));
    EXPECT_EQ(d->BodyLevelValue, 0);
}

TEST(OldImport, FailedImportLeavesTheDesignUntouched) {
    struct Case {
        const char* what;
        const char* message;
        // spoil gets the set already written under b, changes it and rewrites one file, or deletes
        // one.
        std::function<void(OldSet&, const std::filesystem::path&)> spoil;
    };
    auto rewrite = [](const std::filesystem::path& base, const char* ext, std::string bytes) {
        std::filesystem::path p = base;
        p += ext;
        ASSERT_TRUE(write_file(p, bytes));
    };
    const Case cases[] = {
        {"missing .WNT", "条件ﾌｧｲﾙ(.WNT)が読み込み出来ません。",
         [](OldSet&, const std::filesystem::path& b) {
             std::filesystem::remove(b.string() + ".WNT");
         }},
        {"short .WNT", "条件ﾌｧｲﾙ(.WNT)が読み込み出来ません。",
         [&](OldSet& s, const std::filesystem::path& b) {
             std::string t = s.wnt();
             rewrite(b, ".WNT", t.substr(0, t.size() / 2));
         }},
        {"switch out of range", "条件ﾌｧｲﾙ(.WNT)が読み込み出来ません。",
         [&](OldSet& s, const std::filesystem::path& b) {
             // The .WNT is rewritten because the switches live there; the .TZO on disk still
             // follows the unspoiled switches.
             s.sw[0][0] = 70000;
             rewrite(b, ".WNT", s.wnt());
         }},
        {"outline count 119", "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.WNR)が読み込み出来ません。",
         [&](OldSet& s, const std::filesystem::path& b) {
             s.outline_count = 119;
             rewrite(b, ".WNR", s.wnr());
         }},
        {"missing .WNP", "検討点ﾌｧｲﾙ(.WNP)が読み込み出来ません。",
         [](OldSet&, const std::filesystem::path& b) {
             std::filesystem::remove(b.string() + ".WNP");
         }},
        {"short .TZO", "深層引き渡しﾌｧｲﾙ(.TZO)が読み込み出来ません。",
         [&](OldSet& s, const std::filesystem::path& b) {
             std::string t = s.tzo();
             rewrite(b, ".TZO", t.substr(0, t.size() - 10));
         }},
        {"hand-over point 0", "深層引き渡しﾌｧｲﾙ(.TZO)が読み込み出来ません。",
         [&](OldSet& s, const std::filesystem::path& b) {
             s.handover = 0;
             // A hand-over point of 0 is written in the .WNT, yet the message names the .TZO.
             rewrite(b, ".WNT", s.wnt());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        OldSet s = sample_set(2200);
        s.write(dir / "old");
        c.spoil(s, dir / "old");
        auto d = testdata::full_design();
        // A full copy taken before the call lets the import be compared field by field through
        // operator==.
        auto before = std::make_unique<DesignData>(*d);
        FileStatus st = ImportOldDesignFiles(*d, dir / "old");
        EXPECT_EQ(st.result, -1);
        // Only the message's start is compared, so any text added after it is ignored.
        EXPECT_EQ(st.message.substr(0, std::string(c.message).size()), c.message) << st.message;
        EXPECT_TRUE(*d == *before);
    }
}

}  // namespace
}  // namespace kostra::design
