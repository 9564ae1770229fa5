/*
 * Checks how a design is saved as, and opened from, a pair of text files: a condition file and a
 * block file. The pair is named by a project path with .KQD/.KVD when the mode is 0, or
 * VELQJKN/VELQBLK plus the given extension in WorkDir when the mode is 1. Each test builds a
 * design from the fixture, writes it into a TempFolder, then checks the lines or bytes written, or
 * edits chosen lines and opens them into a fresh design. A refused open must return -1 with the
 * file's message, path and a line-numbered fault, and leave the design equal to a copy taken
 * before the call. A refused save must leave the earlier files byte-identical with no temporary
 * left.
 */
#include "frontend/data/design_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "common/cp932.h"
#include "common/testing/ordinary_user.h"
#include "common/text_file.h"
#include "design_fixture.h"
#include "frontend/data/block_file.h"
#include "frontend/data/condition_file.h"
#include "workcommon/testing/test_support.h"

namespace kostra::design {
namespace {

using kostra::testing::TempFolder;
using testdata::file_bytes;
using testdata::file_lines;
using testdata::join_lines;

// Every refused open of a condition file starts its message with this text. The tests compare by
// prefix, or append "\n", the path and the fault.
const std::string kCondRead = "条件ﾌｧｲﾙ(.KQD)が読み込み出来ません。";
// The matching prefix for a refused open of the block file.
const std::string kBlockRead = "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)が読み込み出来ません。";

// Compares the first prefix.size() characters of s with prefix. When s is shorter, the clipped
// compare differs in length, so the result is false; an empty prefix always matches.
bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Starts from the filled fixture, so each default checked below has to be put there by
// ResetDesignData. The file name, path, work folder and version fields are set first to show they
// survive the reset.
TEST(DesignStore, ResetGivesDefaultsAndKeepsTheWorkingFields) {
    auto d = testdata::full_design();
    d->WorkDir = "/opt/kostra";
    d->DataFileName = "/p/a.KQD";
    d->DataFilePath = "/p/a";
    d->FileVersion = 7;
    d->SysVersion = "Ver 1.0";
    ResetDesignData(*d);
    EXPECT_EQ(d->WorkDir, "/opt/kostra");
    EXPECT_EQ(d->DataFileName, "/p/a.KQD");
    EXPECT_EQ(d->DataFilePath, "/p/a");
    EXPECT_EQ(d->FileVersion, 7);
    EXPECT_EQ(d->SysVersion, "Ver 1.0");
    // Every one of the slots is checked, empty or not. The outline, body and type fields all
    // return to the same reset values.
    for (const BlockRecord& b : d->Blocks) {
        EXPECT_EQ(b.BlockType, -1);
        EXPECT_EQ(b.SubKind, 1);
        EXPECT_EQ(b.Outline.OutlineX[0], 9999.0);
        EXPECT_EQ(b.Outline.OutlineY[117], 9999.0);
        EXPECT_EQ(b.Body.PartDims[3][7], 9999.0);
    }
    // The per-case and per-tide skip switches, the mode flags and the numeric constants come back
    // to the values written as the defaults in the next test.
    EXPECT_EQ(d->CaseSkip[3][3], 1);
    EXPECT_EQ(d->TideSkip[2], 1);
    EXPECT_EQ(d->BodyLevelCode, -1);
    EXPECT_EQ(d->FrictionMode, 1);
    EXPECT_EQ(d->CompareSeabedBand, 1);
    EXPECT_EQ(d->CompareDeepLayers, 1);
    EXPECT_EQ(d->ImprovementRatio, 100.0);
    EXPECT_EQ(d->WaterUnitWeight, 10.1);
    EXPECT_EQ(d->SafetyFactor[1][1], 1.1);
    EXPECT_EQ(d->SafetyFactor[2][0], 2.5);
    EXPECT_EQ(d->AllowShearStress[1], 450);
    EXPECT_EQ(d->PointGroupCount, 0);
    EXPECT_EQ(d->PointGroups[5].GroupUnitWeight, 22.6);
    // The point-group library and the external forces are emptied: names become "" and counts 0,
    // but group 5 still carries its default unit weight.
    EXPECT_EQ(d->PointGroups[1].GroupName, "");
    EXPECT_EQ(d->ExternalForces[0][0].Name, "");
    EXPECT_EQ(d->ActionPoints[1].n, 0);
}

// In mode 1 the second argument is only an extension, and both files land in WorkDir as
// VELQJKN.ORG and VELQBLK.ORG.
TEST(DesignFiles, DefaultsGiveTheAllDefaultFiles) {
    TempFolder dir;
    auto d = testdata::fresh_design();
    d->WorkDir = dir.path().string();
    ASSERT_TRUE(WriteDesignFiles(*d, "ORG", 1).ok());
    auto c = file_lines(dir / "VELQJKN.ORG");
    // The version-10 condition layout has a fixed 591 lines, whatever the design holds.
    ASSERT_EQ(c.size(), 591u);
    // The raw bytes show the header as "*" plus a six-digit version, ended by CR LF rather than a
    // bare LF.
    EXPECT_EQ(file_bytes(dir / "VELQJKN.ORG").substr(0, 9), "*000010\r\n");
    // Pairs of a 1-based condition line number and its expected text. Lines not listed are not
    // checked here.
    const std::pair<int, std::string> cond_lines[] = {{1, "*000010"},
                                                      {2, "untitled"},
                                                      {3, "0,0,0"},
                                                      {5, std::string(64, ' ')},
                                                      {6, "1,1,1,1"},
                                                      {7, "1,1"},
                                                      {9, "100"},
                                                      {13, "1,1,1,1"},
                                                      {14, "0,0,0,0"},
                                                      {15, "10.1"},
                                                      {19, "1.2,1"},
                                                      {20, "1.2,1.1"},
                                                      {21, "2.5,1.5"},
                                                      {22, "1.2,1"},
                                                      {23, "600,900"},
                                                      {24, "300,450"},
                                                      {25, "0,0"},
                                                      {31, "1"},
                                                      {32, "1"},
                                                      {39, "-1"},
                                                      {44, "0"},
                                                      {45, "0,0,0,0,0"},
                                                      {69, "-1"},
                                                      {72, "-1"},
                                                      {75, "0"},
                                                      {88, "1"},
                                                      {93, "     "},
                                                      {363, "0,0"},
                                                      {364, "0,0,0,0,0,0,0,0,0,0"},
                                                      {480, "0,0,0,0,0,0,0,0"},
                                                      {591, "0,0"}};
    // no - 1 turns the 1-based number into a vector index; the failure text names the line as
    // C<no>.
    for (const auto& [no, text] : cond_lines) EXPECT_EQ(c[no - 1], text) << "line C" << no;

    // Block file: 2 head lines, 20 empty slots of 37 lines, the order line, the group count.
    auto b = file_lines(dir / "VELQBLK.ORG");
    // 2 + 20 * 37 + 2 = 744 lines: an empty slot takes the same 37 lines as an outline slot.
    ASSERT_EQ(b.size(), 2u + 20 * 37 + 2);
    EXPECT_EQ(b[0], "0");
    EXPECT_EQ(b[1], "0");
    // b[2] is the first line of slot 0, its BlockType, which is -1 for an empty slot.
    EXPECT_EQ(b[2], "-1");
    EXPECT_EQ(b[3], "0");
    // A blank block name is padded to 16 spaces, not written as an empty line.
    EXPECT_EQ(b[5], std::string(16, ' '));
    EXPECT_EQ(b[9], "0,0,0,0,0,0");
    EXPECT_EQ(b[14], "9999,9999,9999,9999,9999,9999,9999,9999,9999,9999");
    EXPECT_EQ(b[25], "9999,9999,9999,9999,9999,9999,9999,9999");
    // b[38] is the last line (2 + 36) of slot 0 and b[39] the type line of slot 1, so the 37-line
    // stride is checked at its boundary.
    EXPECT_EQ(b[38], "0,0,0");
    EXPECT_EQ(b[39], "-1");
    // The order line holds one entry per slot, twenty in all; the last line is the point-group
    // count.
    EXPECT_EQ(b[b.size() - 2], "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(b.back(), "0");
}

// Numbers are written with at most fifteen significant digits and no trailing zeros. For example
// 0.1 + 0.2 is 0.30000000000000004 as a double, but at fifteen digits it prints as 0.3.
TEST(DesignFiles, NumbersKeepFifteenDigitsWithoutTrailingZeros) {
    TempFolder dir;
    auto d = testdata::fresh_design();
    d->WorkDir = dir.path().string();
    d->TideLevelValue = {0.1 + 0.2, -2.5, 1e-7, -0.0};
    d->WaterUnitWeight = 1.0 / 3.0;
    ASSERT_TRUE(WriteDesignFiles(*d, "EDT", 1).ok());
    auto c = file_lines(dir / "VELQJKN.EDT");
    // c[13] is C14, the four tide levels. 1e-7 keeps the exponent form "1e-07", and -0.0 is
    // written as "0" with no sign.
    EXPECT_EQ(c[13], "0.3,-2.5,1e-07,0");
    // 1/3 gives exactly fifteen 3s after the point, because the sixteenth digit is cut off.
    EXPECT_EQ(c[14], "0.333333333333333");
}

// Round trip: the filled fixture is written in project mode, read into a fresh design, and written
// again. Both byte streams must agree.
TEST(DesignFiles, FullDesignReadsBackAndWritesAgainByteIdentical) {
    TempFolder dir;
    auto d = testdata::full_design();
    // Padding around texts is trimmed on write, so the read-back name below matches the fixture
    // text and not the padded one.
    d->ProjectName = "  " + d->ProjectName + "  ";
    d->Blocks[1].Outline.Name = "  矩形 ブロック名 二十文字ちょうど  ";
    d->BearingOverburden = 12.5;
    d->PullOutPitch = 0.75;
    d->PointGroups[1].GroupUnitWeight = 23.0;
    std::string project = (dir / "proj").string();
    ASSERT_TRUE(WriteDesignFiles(*d, project, 0).ok());
    // The write trims the design's own field as well as the text it writes out.
    EXPECT_EQ(d->Blocks[1].Outline.Name, "矩形 ブロック名 二十文字ちょうど")
        << "stored back trimmed";
    EXPECT_EQ(file_lines(dir / "proj.KQD").size(), 591u);

    // These three fields are stored in neither file. They are preset on the target so the read can
    // be shown to leave them as they were.
    auto back = testdata::fresh_design();
    back->BearingOverburden = 12.5;
    back->PullOutPitch = 0.75;
    back->PointGroups[1].GroupUnitWeight = 23.0;
    // The path is given without an extension; the read adds .KQD and .KVD itself.
    ASSERT_TRUE(ReadDesignFiles(*back, dir / "proj").ok());
    EXPECT_EQ(back->FileVersion, 10);
    EXPECT_EQ(back->DataTitle, d->DataTitle);
    EXPECT_EQ(back->ProjectName, "ＫＯＳＴＲＡ港, 第2期 ㎡ ﾃｽﾄ");
    EXPECT_EQ(back->ExternalForces, d->ExternalForces);
    EXPECT_EQ(back->SoilRows, d->SoilRows);
    EXPECT_EQ(back->ActionPoints, d->ActionPoints);
    EXPECT_EQ(back->WaveForces, d->WaveForces);
    EXPECT_EQ(back->BodyReactions, d->BodyReactions);
    EXPECT_EQ(back->DimPointY, d->DimPointY);
    // LayerCountCopies is checked as a literal {3, 14, 3, 14} rather than compared with the source
    // design.
    EXPECT_EQ(back->LayerCountCopies, (std::array<Int, 4>{3, 14, 3, 14}));
    // Slots 0, 1 and 3 to 9 are used, so nine; the read sets both UsedBlockCount and
    // BlockCountRead to it.
    EXPECT_EQ(back->UsedBlockCount, 9);
    EXPECT_EQ(back->BlockCountRead, 9);
    EXPECT_EQ(back->BlockOrder, d->BlockOrder);
    EXPECT_EQ(back->PointGroupCount, 2);
    EXPECT_EQ(back->PointGroups[0], d->PointGroups[0]);
    EXPECT_EQ(back->PointGroups[1], d->PointGroups[1]);
    // Each block kind is compared by the section its type fills: outline slots by Outline, type 2
    // and 3 by Body, and so on.
    for (int i : {0, 1, 7, 8}) EXPECT_EQ(back->Blocks[i].Outline, d->Blocks[i].Outline) << i;
    for (int i : {3, 4}) EXPECT_EQ(back->Blocks[i].Body, d->Blocks[i].Body) << i;
    EXPECT_EQ(back->Blocks[3].SubKind, 3);
    EXPECT_EQ(back->Blocks[5].Corner, d->Blocks[5].Corner);
    EXPECT_EQ(back->Blocks[6].PointList, d->Blocks[6].PointList);
    EXPECT_EQ(back->Blocks[9].Group, d->Blocks[9].Group);
    // Slot 2 is empty in the fixture and reads back as type -1.
    EXPECT_EQ(back->Blocks[2].BlockType, -1);
    // In no file: kept by the open.
    EXPECT_EQ(back->BearingOverburden, 12.5);
    EXPECT_EQ(back->PullOutPitch, 0.75);
    EXPECT_EQ(back->PointGroups[1].GroupUnitWeight, 23.0);

    // Writing the read-back design again must reproduce both files byte for byte. Any field the
    // read dropped or altered would show here.
    std::string project2 = (dir / "again").string();
    ASSERT_TRUE(WriteDesignFiles(*back, project2, 0).ok());
    EXPECT_EQ(file_bytes(dir / "again.KQD"), file_bytes(dir / "proj.KQD"));
    EXPECT_EQ(file_bytes(dir / "again.KVD"), file_bytes(dir / "proj.KVD"));
}

// Each block type has its own record length. The loop walks the block file by these lengths, and
// each step must land on a type line.
TEST(DesignFiles, BlockRecordsHaveTheirTypeLayouts) {
    TempFolder dir;
    auto d = testdata::full_design();
    d->WorkDir = dir.path().string();
    ASSERT_TRUE(WriteDesignFiles(*d, "ORG", 1).ok());
    auto b = file_lines(dir / "VELQBLK.ORG");
    // Slots: 0 outline, 1 outline, 2 empty, 3 type 2, 4 type 3, 5 type 4, 6 type 5, 7 and 8
    // outline, 9 type 8, 10..19 empty; then the order line, the count and two point groups.
    const int lengths[20] = {37, 37, 37, 63, 63, 41, 49, 37, 37, 43,
                             37, 37, 37, 37, 37, 37, 37, 37, 37, 37};
    // Index 2 skips the two head lines.
    std::size_t at = 2;
    for (int i = 0; i < 20; ++i) {
        // The first line of every record is its BlockType, so a wrong length for any earlier slot
        // misaligns every later check.
        EXPECT_EQ(b[at], std::to_string(d->Blocks[i].BlockType)) << "slot " << i;
        // After the loop, at points at the order line: 2 plus the sum of all twenty lengths.
        at += lengths[i];
    }
    EXPECT_EQ(b[1], "9");
    EXPECT_EQ(b[2 + 37 * 3 + 1], "3") << "R2 of a type 2 body is its SubKind";
    EXPECT_EQ(b[2 + 37 * 3 + 63 + 3], std::string(16, ' ')) << "a blank name";
    EXPECT_EQ(b[2 + 37 * 3 + 63 + 26], std::string(24, ' ')) << "a blank part name";
    EXPECT_EQ(b[at], "19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1,0");
    EXPECT_EQ(b[at + 1], "2");
    // Group names and notes are stored in CP932 and converted here before comparing.
    EXPECT_EQ(cp932_to_utf8(b[at + 2]), "形状, 0");
    EXPECT_EQ(cp932_to_utf8(b[at + 3]), "注記");
    // Group 0: values line, M = 2 and two vertex lines, K = 0, P = 0.
    EXPECT_EQ(b[at + 5], "2");
    // The two zero counts after the vertices close group 0; group 1's name follows at at + 10.
    EXPECT_EQ(b[at + 8], "0");
    EXPECT_EQ(b[at + 9], "0");
    EXPECT_EQ(cp932_to_utf8(b[at + 10]), "形状, 1");
    EXPECT_EQ(b[at + 11], "") << "an empty note is an empty line";
    const PointGroup& g0 = d->PointGroups[0];
    std::string values;
    // The six group values are written in the order 0, 2, 1, 5, 3, 4, each with three decimals,
    // and joined by commas.
    for (int s : {0, 2, 1, 5, 3, 4})
        values += (values.empty() ? "" : ",") + format("%.3f", g0.GroupValues[s]);
    EXPECT_EQ(b[at + 4], values);
    // The block file's last line belongs to the last group, so this checks that the group records
    // end the file.
    EXPECT_EQ(b.back(), "100,1");
}

// Commas inside texts must not split them into separate fields, and all-blank texts must read back
// empty.
TEST(DesignFiles, TextsWithCommasAndBlanksSurvive) {
    TempFolder dir;
    auto d = testdata::fresh_design();
    d->DataTitle = "断面 A, 標準部";
    // A title made only of blanks is trimmed to "" on write. It is then written as 64 spaces on C5
    // (c[4]).
    d->ProjectName = "    ";
    d->ExternalForces[0][1].Name = "  船舶, 牽引力  ";
    d->Blocks[0].BlockType = 0;
    d->Blocks[0].Outline.Name = "a,b,c";
    // Three distinct non-collinear vertices: an outline slot with too few vertices, or with
    // collinear ones, is refused on open, as later tests show.
    d->Blocks[0].Outline.PointCount = 3;
    d->Blocks[0].Outline.OutlineX[1] = d->Blocks[0].Outline.OutlineX[2] = 1;
    d->Blocks[0].Outline.OutlineX[0] = d->Blocks[0].Outline.OutlineY[0] = 0;
    d->Blocks[0].Outline.OutlineY[1] = 0;
    d->Blocks[0].Outline.OutlineY[2] = -1;
    ASSERT_TRUE(WriteDesignFiles(*d, (dir / "t").string(), 0).ok());
    EXPECT_EQ(d->ProjectName, "");
    EXPECT_EQ(d->ExternalForces[0][1].Name, "船舶, 牽引力");
    auto c = file_lines(dir / "t.KQD");
    EXPECT_EQ(c[4], std::string(64, ' '));
    // The target starts filled, so each value checked below must come from the files and not be
    // left over.
    auto back = testdata::full_design();
    ASSERT_TRUE(ReadDesignFiles(*back, dir / "t").ok());
    EXPECT_EQ(back->DataTitle, "断面 A, 標準部");
    EXPECT_EQ(back->ProjectName, "");
    EXPECT_EQ(back->ExternalForces[0][1].Name, "船舶, 牽引力");
    // The field after a comma-holding name still reads as its own zero, so the name's commas did
    // not shift the items that follow it.
    EXPECT_EQ(back->ExternalForces[0][2].VerticalForce, 0) << "items after the name in place";
    EXPECT_EQ(back->Blocks[0].Outline.Name, "a,b,c");

    // A title that is itself "untitled" reads back empty, as does an empty one.
    d->DataTitle = "untitled";
    ASSERT_TRUE(WriteDesignFiles(*d, (dir / "u").string(), 0).ok());
    ASSERT_TRUE(ReadDesignFiles(*back, dir / "u").ok());
    // The previous read into back filled DataTitle, so this shows the second read clears it.
    EXPECT_EQ(back->DataTitle, "");
}

// A version-10 condition file cut down to an older version: the lines that version lacks are
// removed (line numbers of the version-10 layout).
std::string older_condition_file(const std::vector<std::string>& v10, int version) {
    // Line numbers are 1-based positions in the version-10 layout. Each older version drops the
    // lines added after it, gates applying cumulatively.
    std::set<int> drop;
    if (version < 2) drop.insert(9);
    if (version < 4) drop.insert(25);
    if (version < 5)
        for (int k = 0; k < 16; ++k) drop.insert(480 + 7 * k + 6);
    if (version < 6) drop.insert({88, 89});
    if (version < 7) drop.insert({31, 32});
    if (version < 8) drop.insert(18);
    if (version < 9) drop.insert({90, 91});
    if (version < 10) drop.insert(92);
    // A version-0 file has no header line at all; older versions keep it but with their own
    // number.
    if (version == 0) drop.insert(1);
    std::vector<std::string> out;
    for (int no = 1; no <= static_cast<int>(v10.size()); ++no) {
        if (drop.count(no)) continue;
        // The header is rewritten as "*" plus six digits, e.g. version 4 gives "*000004"; every
        // other kept line is copied as written.
        out.push_back(no == 1 ? format("*%06d", version) : v10[no - 1]);
    }
    return join_lines(out);
}

// For every version 0 to 10, fields on lines that version lacks must take fixed values, while
// every other field reads from its shifted line.
TEST(ConditionFileVersions, GatedLinesTakeTheirFixedValues) {
    auto d = testdata::full_design();
    d->WaveForces = {};  // no partial pressures: the version-0 conversion leaves them alone
    d->WaveForces[3][3][26] = 7.5;
    d->WaveForces[3][3][27] = 8.5;
    // Only slot 24 of this record is set among the dynamic entries, so it is read at every
    // version.
    d->WaveForces[3][3][24] = 6.5;
    std::vector<std::string> v10 = testdata::file_lines("/dev/null");
    {
        // ConditionFile::write returns the whole file as a string; it is split into lines to be
        // cut down per version.
        std::string bytes = ConditionFile::write(*d);
        v10 = split_lines(bytes);
    }
    ASSERT_EQ(v10.size(), 591u);
    for (int version = 0; version <= 10; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        auto r = testdata::full_design();
        // The target comes from the filled fixture. Each gated field therefore shows the value the
        // read wrote, not a leftover one.
        ConditionFile::read(older_condition_file(v10, version), *r);
        EXPECT_EQ(r->FileVersion, version);
        EXPECT_EQ(r->DataTitle, d->DataTitle);
        // The gates follow the drop list: C9 from version 2, C25 from 4, the wave lines from 5,
        // C88 and C89 from 6, C31 and C32 from 7, C18 from 8, C90 and C91 from 9, C92 from 10.
        EXPECT_EQ(r->ImprovementRatio, version >= 2 ? d->ImprovementRatio : 100.0);
        EXPECT_EQ(r->DesignStrength, version >= 4 ? d->DesignStrength : (std::array<double, 2>{}));
        EXPECT_EQ(r->WaveForces[3][3][26], version >= 5 ? 7.5 : 0.0);
        EXPECT_EQ(r->WaveForces[3][3][27], version >= 5 ? 8.5 : 0.0);
        EXPECT_EQ(r->FrictionMode, version >= 6 ? d->FrictionMode : 1);
        EXPECT_EQ(r->FrictionCoef, version >= 6 ? d->FrictionCoef : 0.0);
        EXPECT_EQ(r->CompareSeabedBand, version >= 7 ? d->CompareSeabedBand : 1);
        EXPECT_EQ(r->CompareDeepLayers, version >= 7 ? d->CompareDeepLayers : 1);
        EXPECT_EQ(r->AtRestInWave, version >= 8 ? d->AtRestInWave : 0);
        EXPECT_EQ(r->BearingFormula, version >= 9 ? d->BearingFormula : 0);
        EXPECT_EQ(r->BearingNco, version >= 9 ? d->BearingNco : 0.0);
        EXPECT_EQ(r->NegEccentricRule, version >= 10 ? d->NegEccentricRule : 0);
        // Every line after a gap is still read into its own field.
        EXPECT_EQ(r->SafetyFactor, d->SafetyFactor);
        EXPECT_EQ(r->ClaySeismicMethod, d->ClaySeismicMethod);
        EXPECT_EQ(r->DesignSeismicEarth, d->DesignSeismicEarth);
        EXPECT_EQ(r->BearingCohesionGrad, d->BearingCohesionGrad);
        EXPECT_EQ(r->ExternalForces, d->ExternalForces);
        EXPECT_EQ(r->WaveForces[3][3][24], 6.5);
    }
}

TEST(ConditionFileVersions, VersionFourFileIsSixteenLinesShorterInTheWaveRecords) {
    auto d = testdata::fresh_design();
    auto v10 = split_lines(ConditionFile::write(*d));
    // Version 4 keeps C9 and C25 but still lacks the later gated lines.
    auto v4 = split_lines(older_condition_file(v10, 4));
    // No slot 26/27 line (16), no C18, C31, C32, C88 to C92 (8).
    EXPECT_EQ(v10.size() - v4.size(), 16u + 8u);
}

// A version-0 file stores its partial pressures spread out; opening it folds each record into one
// resultant with its height. A version-10 file keeps them as written.
TEST(ConditionFileVersions, VersionZeroFoldsThePartialPressures) {
    TempFolder dir;
    auto d = testdata::fresh_design();
    auto& w = d->WaveForces;
    // The second value of each body reaction is added to the folded height, and the first enters
    // the check-point distance, as the record comments below trace.
    d->BodyReactions[0][0] = {5.0, 2.0, 0, 0, 0, 0};
    d->BodyReactions[0][1] = {9.0, -1.0, 0, 0, 0, 0};
    // Record (0, 0): 10 at 1.0 and 20 at 4.0: S = 30, M = 10 + 80 = 90, y = 3.0 + 2.0 = 5.0.
    w[0][0][0] = 10;
    w[0][0][1] = 20;
    w[0][0][13] = 1.0;
    w[0][0][14] = 4.0;
    w[0][0][22] = 1.5;  // distance from the check point: 5.0 - 1.5
    // Record (1, 1): 6 at 1.0 and 1 at 2.0: S = 7, M = 8, 8/7 = 1.142857 -> 1.143 - 1.0.
    w[1][1][0] = 6;
    // Index 7 pairs with height index 20, the same 13-place offset, so 6 at 1.0 and 1 at 2.0 fold
    // to 7 at 8/7.
    w[1][1][7] = 1;
    w[1][1][13] = 1.0;
    w[1][1][20] = 2.0;
    w[1][1][22] = 0.5;  // 9.0 + 0.5
    // Record (2, 2): dynamic pressures 50 at 3.0 less 20 at 6.0: D = 30, N = 30, y = 1 + 2.
    w[2][2][10] = 50;
    w[2][2][11] = 20;
    w[2][2][23] = 3.0;
    w[2][2][24] = 6.0;
    // Record (3, 0): partial pressures summing to 0 stay as read.
    w[3][0][0] = 4;
    w[3][0][1] = -4;
    w[3][0][13] = 2.0;
    w[3][0][22] = 1.25;
    auto v10 = split_lines(ConditionFile::write(*d));
    // The cut-down version-0 text and a current block file are written as a pair, so the fold is
    // done by ReadDesignFiles itself.
    ASSERT_TRUE(write_file(dir / "old.KQD", older_condition_file(v10, 0)));
    ASSERT_TRUE(write_file(dir / "old.KVD", BlockFile::write(*d)));

    auto r = testdata::fresh_design();
    ASSERT_TRUE(ReadDesignFiles(*r, dir / "old").ok());
    auto& rw = r->WaveForces;
    EXPECT_EQ(r->FileVersion, 0);
    EXPECT_EQ(rw[0][0][0], 30);
    EXPECT_DOUBLE_EQ(rw[0][0][13], 5.0);
    // After folding, the moved entries and their heights are zeroed; only index 0 and height 13
    // carry the record.
    EXPECT_EQ(rw[0][0][1], 0);
    EXPECT_EQ(rw[0][0][14], 0);
    EXPECT_DOUBLE_EQ(rw[0][0][22], 3.5);
    EXPECT_EQ(rw[1][1][0], 7);
    // 8/7 is rounded to three decimals (1.143) before the body-reaction value -1.0 is added, hence
    // the double comparison.
    EXPECT_DOUBLE_EQ(rw[1][1][13], 1.143 - 1.0);
    EXPECT_EQ(rw[1][1][7], 0);
    EXPECT_EQ(rw[1][1][20], 0);
    EXPECT_DOUBLE_EQ(rw[1][1][22], 9.5);
    EXPECT_EQ(rw[2][2][10], 30);
    EXPECT_DOUBLE_EQ(rw[2][2][23], 3.0);
    EXPECT_EQ(rw[2][2][11], 0);
    EXPECT_EQ(rw[2][2][24], 0);
    // The zero-sum record is compared whole against what was written.
    EXPECT_EQ(rw[3][0], w[3][0]);

    // The same records in a version-10 file are taken as they stand.
    ASSERT_TRUE(write_file(dir / "new.KQD", join_lines(v10)));
    ASSERT_TRUE(write_file(dir / "new.KVD", BlockFile::write(*d)));
    ASSERT_TRUE(ReadDesignFiles(*r, dir / "new").ok());
    EXPECT_EQ(r->WaveForces, w);
}

// A header one above the newest version (11) is refused as a condition-file read failure.
TEST(ConditionFileVersions, NewerVersionIsRefused) {
    TempFolder dir;
    auto d = testdata::full_design();
    auto v10 = split_lines(ConditionFile::write(*d));
    v10[0] = "*000011";
    ASSERT_TRUE(write_file(dir / "n.KQD", join_lines(v10)));
    ASSERT_TRUE(write_file(dir / "n.KVD", BlockFile::write(*d)));
    auto r = testdata::fresh_design();
    FileStatus s = ReadDesignFiles(*r, dir / "n");
    EXPECT_EQ(s.result, -1);
    EXPECT_TRUE(starts_with(s.message, kCondRead)) << s.message;
}

// Older pairs lack the block order and point-group library. Opening one numbers the used slots in
// slot order and clears any library the design already held.
TEST(BlockFileVersions, OldFilesRenumberTheOrderAndDropTheLibrary) {
    TempFolder dir;
    auto d = testdata::full_design();
    // A version-4 pair: no order line and no point groups in the block file.
    auto v10 = split_lines(ConditionFile::write(*d));
    auto blocks = split_lines(BlockFile::write(*d));
    // 15 slots of 37 lines (0, 1, 2, 7, 8 and 10 to 19), two of 63, one each of 41, 49 and 43,
    // after the two head lines: index 816.
    std::size_t order_line = 2 + 37 * 15 + 63 * 2 + 41 + 49 + 43;
    ASSERT_EQ(blocks[order_line], "19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1,0");
    // Resizing to the order line's index keeps every record and drops the order line, group count
    // and groups.
    blocks.resize(order_line);
    ASSERT_TRUE(write_file(dir / "v4.KQD", older_condition_file(v10, 4)));
    ASSERT_TRUE(write_file(dir / "v4.KVD", join_lines(blocks)));

    auto r = testdata::full_design();  // holds a library and an order of its own
    // Every entry is set to 7 so that entries the read leaves alone show as 7.
    r->BlockOrder.fill(7);
    ASSERT_TRUE(ReadDesignFiles(*r, dir / "v4").ok());
    // Used slots 0, 1, 3..9 numbered in slot order; empty slots keep theirs.
    const Int expected[20] = {0, 1, 7, 2, 3, 4, 5, 6, 7, 8, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r->BlockOrder[i], expected[i]) << i;
    EXPECT_EQ(r->PointGroupCount, 0);
    EXPECT_EQ(r->PointGroups[1], PointGroup{}) << "the previous design's library is cleared";
}

// A version-2 type 2 body stores 74 shape values per list instead of the current layout. The read
// must take them and step to the next slot correctly.
TEST(BlockFileVersions, VersionTwoBodiesHold74ShapeValues) {
    TempFolder dir;
    auto d = testdata::fresh_design();
    BlockRecord& b = d->Blocks[0];
    b.BlockType = 2;
    b.Body.PointCount = 2;
    b.Body.PointFlag = 1;
    b.Body.ShapeCount = 74;
    // X holds k and Y holds -k, so a swapped or shifted list shows at once.
    for (int k = 0; k < 148; ++k) b.Body.ShapeX[k] = k;
    for (int k = 0; k < 148; ++k) b.Body.ShapeY[k] = -k;
    auto v10 = split_lines(ConditionFile::write(*d));
    auto blocks = split_lines(BlockFile::write(*d));
    // Keep 74 values per list: lines R33-R40 (X 0..79, cut to 0..73) and R48-R55 for Y.
    std::vector<std::string> old(blocks.begin(), blocks.begin() + 2 + 32);
    // Line index 7 of the eight 10-value lines holds values 70 to 79. The loop finds the fourth
    // comma, and cutting there keeps 70 to 73, so the eight lines carry 74 values.
    auto cut = [](std::vector<std::string> lines) {
        std::size_t cut_at = 0;
        for (int k = 0; k < 4; ++k) cut_at = lines[7].find(',', cut_at + 1);
        lines[7] = lines[7].substr(0, cut_at);
        return lines;
    };
    // R33 to R40 are the X lines; R41 to R47 are not copied.
    auto xs = cut(std::vector<std::string>(blocks.begin() + 2 + 32, blocks.begin() + 2 + 40));
    // R48 to R55 are the Y lines, cut the same way; R56 to R62 are not copied.
    auto ys = cut(std::vector<std::string>(blocks.begin() + 2 + 47, blocks.begin() + 2 + 55));
    old.insert(old.end(), xs.begin(), xs.end());
    old.insert(old.end(), ys.begin(), ys.end());
    // 2 + 20 * 37 + 26 equals 2 + 63 + 19 * 37, the end of the last slot. The rest of slot 0 and
    // slots 1 to 19 are copied, with no order line or groups.
    old.insert(old.end(), blocks.begin() + 2 + 62, blocks.begin() + 2 + 20 * 37 + 26);
    ASSERT_TRUE(write_file(dir / "v2.KQD", older_condition_file(v10, 2)));
    ASSERT_TRUE(write_file(dir / "v2.KVD", join_lines(old)));

    auto r = testdata::fresh_design();
    // Preset beyond index 73 shows the read writes only the 74 values the old file holds.
    for (int k = 0; k < 148; ++k) r->Blocks[0].Body.ShapeX[k] = 1000 + k;
    // On failure the read is run a second time to print its message.
    ASSERT_TRUE(ReadDesignFiles(*r, dir / "v2").ok()) << ReadDesignFiles(*r, dir / "v2").message;
    const BodySection& s = r->Blocks[0].Body;
    EXPECT_EQ(s.ShapeX[73], 73);
    EXPECT_EQ(s.ShapeY[73], -73);
    EXPECT_EQ(s.ShapeX[74], 1074) << "values beyond the file's 74 keep what the store held";
    // Slot 1 must still read as empty; misplaced line counts in slot 0 would read its type from
    // the wrong line.
    EXPECT_EQ(r->Blocks[1].BlockType, -1) << "the next slot is read in step";
}

// Writes a pair whose one line (0-based index into the condition or block file) is replaced.
struct Corruption {
    // what: the SCOPED_TRACE label. block_file: which file of the pair to damage. text: the
    // replacement line.
    const char* what;
    bool block_file;
    int line;  // 0-based
    const char* text;
};

// Each damaged line must make the open fail with the right file's prefix and leave the design
// equal to a copy taken before the call.
TEST(DesignFiles, FailedOpenLeavesTheDesignUntouched) {
    TempFolder dir;
    auto d = testdata::full_design();
    auto cond = split_lines(ConditionFile::write(*d));
    auto blocks = split_lines(BlockFile::write(*d));
    // Slot 3 (type 2) starts after three outline records; slot 9 (type 8) further on.
    const int slot3 = 2 + 37 * 3;
    // Slots 0, 1, 2, 7 and 8 take 37 lines each, then slots 3 and 4 take 63, slot 5 41 and slot 6
    // 49.
    const int slot9 = 2 + 37 * 5 + 63 * 2 + 41 + 49;
    // One past the order line: the point-group count line.
    const int groups = 2 + 37 * 15 + 63 * 2 + 41 + 49 + 43 + 1;
    // Each case puts a count or index just outside what its field accepts, or a text or fraction
    // where a number or integer is read.
    const Corruption cases[] = {
        {"action points 16", false, 43, "16"},
        {"dimension points 51", false, 362, "51,0"},
        {"a word for a number", false, 14, "abc"},
        {"an Int too large", false, 7, "40000"},
        {"a number in an Int", false, 16, "1.5"},
        {"outline points 119", true, 2 + 10, "119"},
        {"negative outline count", true, 2 + 10, "-1"},
        {"cells 0", true, slot3 + 10, "0"},
        {"cells 9", true, slot3 + 11, "9"},
        {"parts 9", true, slot3 + 18, "9"},
        {"shape values 149", true, slot3 + 31, "149"},
        {"group index 20", true, slot9 + 17, "20"},
        {"point groups 21", true, groups, "21"},
        {"vertices 51", true, groups + 4, "51"},
    };
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.what);
        auto cl = cond;
        auto bl = blocks;
        (c.block_file ? bl : cl)[c.line] = c.text;
        ASSERT_TRUE(write_file(dir / "bad.KQD", join_lines(cl)));
        ASSERT_TRUE(write_file(dir / "bad.KVD", join_lines(bl)));
        auto r = testdata::fresh_design();
        r->DataTitle = "current";
        // A full copy of the design before the read; operator== below compares every field.
        auto before = std::make_unique<DesignData>(*r);
        FileStatus s = ReadDesignFiles(*r, dir / "bad");
        EXPECT_EQ(s.result, -1);
        EXPECT_TRUE(starts_with(s.message, c.block_file ? kBlockRead : kCondRead)) << s.message;
        // A failed read must leave every field unchanged, not just the fields it had reached.
        EXPECT_TRUE(*r == *before);
    }

    // Short files and missing files.
    auto r = testdata::fresh_design();
    auto before = std::make_unique<DesignData>(*r);
    // A condition file one line short of the 591 must be refused.
    std::vector<std::string> short_cond(cond.begin(), cond.begin() + 590);
    ASSERT_TRUE(write_file(dir / "s.KQD", join_lines(short_cond)));
    ASSERT_TRUE(write_file(dir / "s.KVD", join_lines(blocks)));
    EXPECT_EQ(ReadDesignFiles(*r, dir / "s").result, -1);
    // A block file missing its last line (the final group line) must be refused as a block-file
    // failure.
    std::vector<std::string> short_blocks(blocks.begin(), blocks.end() - 1);
    ASSERT_TRUE(write_file(dir / "s.KQD", join_lines(cond)));
    ASSERT_TRUE(write_file(dir / "s.KVD", join_lines(short_blocks)));
    FileStatus s = ReadDesignFiles(*r, dir / "s");
    EXPECT_TRUE(starts_with(s.message, kBlockRead)) << s.message;
    // A pair not there at all is reported against the condition file, with the path and a reason
    // after the prefix.
    EXPECT_EQ(
        ReadDesignFiles(*r, dir / "none").message,
        std::string(kCondRead) + "\n" + (dir / "none.KQD").string() + ": ファイルがありません");
    // With the block file removed but the condition file present, the failure names the block
    // file.
    std::filesystem::remove(dir / "s.KVD");
    EXPECT_EQ(ReadDesignFiles(*r, dir / "s").message,
              std::string(kBlockRead) + "\n" + (dir / "s.KVD").string() + ": ファイルがありません");
    // None of the failed reads in this block changed r.
    EXPECT_TRUE(*r == *before);
}

// One damaged line of an example pair: refused with the file's message, then the path, the line
// and the value (the start of a long one); a value within its bounds opens.
TEST(DesignFiles, DamagedValuesAreRefusedNamingPathLineAndValue) {
    TempFolder dir;
    // KOSTRA_SOURCE_DIR points the test at the example pairs in the source tree.
    const std::filesystem::path examples = std::filesystem::path(KOSTRA_SOURCE_DIR) / "examples";
    const auto cond = *read_lines(examples / "block_type.KQD");
    const auto blocks = *read_lines(examples / "block_type.KVD");
    // The example's order line (743): four used slots ordered 0 to 3, then sixteen zeros.
    ASSERT_EQ(blocks[742], "0,1,2,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // Sixteen ",0" entries that, after four leading values, make the twenty-entry order line.
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    // A long value is quoted only to its first 40 characters, followed by an ellipsis.
    const std::string forty_ones(40, '1');
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int k = 0; k < n; ++k) out += s;
        return out;
    };
    struct Case {
        const char* what;
        bool block_file;
        int line;  // 1-based
        std::string text;
        // An empty fault marks a value inside its bounds: the pair must open.
        std::string fault;  // after "<path>: "; empty: the pair opens
    };
    const Case cases[] = {
        {"order -1 of a used slot", true, 743, "0,1,2,-1" + zeros,
         "743 行目: ブロック 4 の順番 (-1) が範囲 0～19 を外れています。"},
        {"order 99 of a used slot", true, 743, "0,1,2,99" + zeros,
         "743 行目: ブロック 4 の順番 (99) が範囲 0～19 を外れています。"},
        {"order 20 of the first slot", true, 743, "20,1,2,3" + zeros,
         "743 行目: ブロック 1 の順番 (20) が範囲 0～19 を外れています。"},
        {"order 19 of a used slot", true, 743, "0,1,2,19" + zeros, ""},
        {"orders of unused slots are not checked", true, 743,
         "0,1,2,3,-1,99,0,0,0,0,0,0,0,0,0,0,0,0,0,0", ""},
        {"level 1e308", false, 14, "1e308,0,2.5,1",
         "14 行目: 数値「1e308」が大きすぎます（±1000000000 まで）。"},
        {"level beyond a double", false, 14, "1.5,-1e400,2.5,1",
         "14 行目: 数値「-1e400」が大きすぎます（±1000000000 まで）。"},
        {"level just beyond the bound", false, 14, "1.5,0,1000000000.5,1",
         "14 行目: 数値「1000000000.5」が大きすぎます（±1000000000 まで）。"},
        {"level on the bound", false, 14, "1.5,0,-1e9,1", ""},
        {"level below a double", false, 14, "1.5,-1e-400,2.5,1",
         "14 行目: 数値「-1e-400」が小さすぎます。"},
        {"NaN", false, 14, "1.5,nan,2.5,1", "14 行目: 数値として読めない値「nan」があります。"},
        {"infinity", false, 15, "inf", "15 行目: 数値として読めない値「inf」があります。"},
        {"a number of 100000 digits", false, 15, std::string(100000, '1'),
         "15 行目: 数値「" + forty_ones + "…」が大きすぎます（±1000000000 まで）。"},
        {"a word of 100000 letters", false, 15, std::string(100000, 'x'),
         "15 行目: 数値として読めない値「" + std::string(40, 'x') + "…」があります。"},
        {"an Int of 100000 digits", false, 8, std::string(100000, '7'),
         "8 行目: 整数の値「" + std::string(40, '7') + "…」が大きすぎます。"},
        {"a long word of kanji cut between characters", false, 15, "x" + repeat("\x88\x9f", 50),
         "15 行目: 数値として読めない値「x" + repeat("亜", 19) +
             "…」があります。"},  // Block kinds outside -1 to 8, and a polygon without vertices
                                  // (slot 1 is a rectangle).
        {"block kind 9", true, 3, "9", "3 行目: ブロックの種類 (9) が範囲 -1～8 を外れています。"},
        {"block kind 100", true, 3, "100",
         "3 行目: ブロックの種類 (100) が範囲 -1～8 を外れています。"},
        {"block kind 32767", true, 3, "32767",
         "3 行目: ブロックの種類 (32767) が範囲 -1～8 を外れています。"},
        {"block kind -2", true, 3, "-2",
         "3 行目: ブロックの種類 (-2) が範囲 -1～8 を外れています。"},
        {"polygon without vertices", true, 3, "0",
         "13 行目: ブロック 1 (種類 0) の頂点の数が 0 です。"},
        {"sloped layer without vertices", true, 3, "6",
         "13 行目: ブロック 1 (種類 6) の頂点の数が 0 です。"},
        {"level layer without vertices", true, 3, "7", ""},
        // Option codes and switches outside their values.
        {"improvement type 7", false, 8, "7", "8 行目: 改良形式 (7) が範囲 0～2 を外れています。"},
        {"improvement type -1", false, 8, "-1",
         "8 行目: 改良形式 (-1) が範囲 0～2 を外れています。"},
        {"tide switch 2", false, 6, "0,0,2,1",
         "6 行目: 検討の有無 (2) が範囲 0～1 を外れています。"},
        {"seismic switch -1", false, 7, "0,-1",
         "7 行目: 検討の有無 (-1) が範囲 0～1 を外れています。"},
        {"case switch 2", false, 12, "1,2,1,1",
         "12 行目: 検討の有無 (2) が範囲 0～1 を外れています。"},
        {"clay formula 2", false, 17, "2",
         "17 行目: 粘性土土圧強度式 (2) が範囲 0～1 を外れています。"},
        {"at rest 3", false, 18, "3", "18 行目: 静止土圧の使用 (3) が範囲 0～1 を外れています。"},
        {"seismic mode 2", false, 26, "2",
         "26 行目: 設計震度の求め方 (2) が範囲 0～1 を外れています。"},
        {"apparent seismic method 9", false, 27, "9",
         "27 行目: 見かけの震度の求め方 (9) が範囲 0～3 を外れています。"},
        {"apparent seismic method 3", false, 27, "3", ""},
        {"third seismic integer", false, 28, "9", ""},
        {"seismic clay formula -1", false, 29, "-1",
         "29 行目: 粘性土土圧強度式 (-1) が範囲 0～1 を外れています。"},
        {"clay seismic method 4", false, 30, "4",
         "30 行目: 粘性土土圧計算方法 (4) が範囲 0～3 を外れています。"},
        {"seabed band 2", false, 31, "2",
         "31 行目: 土圧強度の比較 (2) が範囲 0～1 を外れています。"},
        {"deep layers 2", false, 32, "2",
         "32 行目: 土圧強度の比較 (2) が範囲 0～1 を外れています。"},
        // Soil kinds 0 sandy, 1 clayey: a 2 was clayey to one check, sandy to another.
        {"bearing layer kind 2", false, 78, "2",
         "78 行目: 支持層タイプ (2) が範囲 0～1 を外れています。"},
        {"bearing layer kind 1", false, 78, "1", ""},
        {"backfill row kind 2", false, 127, "2", "127 行目: 土質 (2) が範囲 0～1 を外れています。"},
        {"backfill row kind -1", false, 362 - 3, "-1",
         "359 行目: 土質 (-1) が範囲 0～1 を外れています。"},
        // A version line with bytes after its digits; lines that end in CR alone.
        {"version line with a tail", false, 1, "*000010abc",
         "1 行目: バージョン行「*000010abc」が読めません。"},
        {"version line with blanks", false, 1, "*000010  ", ""},
        {"a line ended by CR alone", false, 15, "10.1\r16",
         "15 行目: 行末が CR LF ではありません（CR だけで改行されています）。"},
        {"phi formula 6", false, 82, "6", "82 行目: Φを求める式 (6) が範囲 -1～5 を外れています。"},
        {"phi formula none", false, 82, "-1", ""},
        {"friction mode 2", false, 88, "2",
         "88 行目: 摩擦係数の求め方 (2) が範囲 0～1 を外れています。"},
        {"bearing formula 2", false, 90, "2",
         "90 行目: 支持力計算式 (2) が範囲 0～1 を外れています。"},
        {"negative eccentricity 2", false, 92, "2",
         "92 行目: 負の偏心量の扱い (2) が範囲 0～1 を外れています。"},
        // Texts beyond the work programs' line of 254 bytes (CP932).
        {"title of 254 bytes", false, 2, std::string(254, 't'), ""},
        {"title of 5000 bytes", false, 2, std::string(5000, 't'),
         "2 行目: タイトルの長さ (5000 バイト) が 254 バイトを超えています。"},
        {"project name of 128 kanji", false, 5, repeat("\x8d\x60", 127), ""},
        {"project name of 2100 kanji", false, 5, repeat("\x8d\x60", 2100),
         "5 行目: 業務名称の長さ (4200 バイト) が 254 バイトを超えています。"},
        {"external-force name of 255 bytes", false, 93, std::string(255, 'f'),
         "93 行目: 外力名称の長さ (255 バイト) が 254 バイトを超えています。"},
        {"block name of 255 bytes", true, 6, std::string(255, 'b'),
         "6 行目: ブロック名称の長さ (255 バイト) が 254 バイトを超えています。"},
    };
    // Each case edits one line of a fresh copy of the example pair. The pair is written under the
    // same names, so each case replaces the last one's files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cl = cond;
        auto bl = blocks;
        (c.block_file ? bl : cl)[c.line - 1] = c.text;
        ASSERT_TRUE(write_file(dir / "bad.KQD", join_lines(cl)));
        ASSERT_TRUE(write_file(dir / "bad.KVD", join_lines(bl)));
        auto r = testdata::fresh_design();
        auto before = std::make_unique<DesignData>(*r);
        FileStatus s = ReadDesignFiles(*r, dir / "bad");
        if (c.fault.empty()) {
            // A valid edit must open; the message is printed if it does not.
            EXPECT_TRUE(s.ok()) << s.message;
            continue;
        }
        // The expected message names the damaged file's own path, then the line-numbered fault.
        const std::filesystem::path file = dir / (c.block_file ? "bad.KVD" : "bad.KQD");
        EXPECT_EQ(s.message,
                  (c.block_file ? kBlockRead : kCondRead) + "\n" + file.string() + ": " + c.fault);
        EXPECT_TRUE(*r == *before);
    }
}

// The tangent-circle example's upper improved-soil layer (slot 4, a sloped layer: count on line
// 124, X on 126, Y on 138) and mound (slot 3, a polygon: count 87, X 89, Y 101) given outlines
// that cannot be weighed: refused naming the line and the block, the design untouched. One
// given counter-clockwise opens turned round its first vertex.
TEST(DesignFiles, DegenerateOutlinesAreRefusedNamingLineAndBlock) {
    TempFolder dir;
    const std::filesystem::path examples = std::filesystem::path(KOSTRA_SOURCE_DIR) / "examples";
    const auto cond = *read_lines(examples / "tangent_circle.KQD");
    const auto blocks = *read_lines(examples / "tangent_circle.KVD");
    ASSERT_EQ(blocks[123], "4");
    ASSERT_EQ(blocks[125].substr(0, 11), "0,24,24,0,9");
    ASSERT_EQ(blocks[137].substr(0, 15), "-11,-10,-16,-16");
    // Six 9999 entries appended after the four test vertices, so the edited lines keep extra
    // entries.
    const std::string rest = ",9999,9999,9999,9999,9999,9999";
    struct Case {
        const char* what;
        int count_line;  // the block's count line (1-based)
        std::string count, x, y;
        std::string fault;  // after "<path>: "; empty: opens
    };
    const Case cases[] = {
        {"layer of two vertices", 124, "2", "0,24,24,0", "-11,-10,-16,-16",
         "124 行目: ブロック 4 (種類 6) の外形は異なる頂点が 2 つしかありません（3 "
         "つ以上必要です）。"},
        {"layer of one vertex", 124, "1", "0,24,24,0", "-11,-10,-16,-16",
         "124 行目: ブロック 4 (種類 6) の外形は異なる頂点が 1 つしかありません（3 "
         "つ以上必要です）。"},
        {"layer of four identical vertices", 124, "4", "3,3,3,3", "-12,-12,-12,-12",
         "124 行目: ブロック 4 (種類 6) の外形は異なる頂点が 1 つしかありません（3 "
         "つ以上必要です）。"},
        {"layer of three vertices on a line", 124, "3", "0,12,24,0", "-11,-10.5,-10,-16",
         "126 行目: ブロック 4 (種類 6) の外形は頂点が一直線上に並び、面積がありません。"},
        {"layer crossing itself", 124, "4", "0,24,24,0", "-11,-16,-10,-16",
         "126 行目: ブロック 4 (種類 6) の外形は辺 1-2 と辺 3-4 が交わっています。"},
        {"mound crossing itself", 87, "4", "3,19,5,21", "-10.875,-9,-9,-10.125",
         "89 行目: ブロック 3 (種類 0) の外形は辺 1-2 と辺 3-4 が交わっています。"},
        {"layer counter-clockwise", 124, "4", "0,0,24,24", "-11,-16,-16,-10", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bl = blocks;
        // Count on its line, X two lines later (index count_line + 1) and Y fourteen lines later
        // (index count_line + 13).
        bl[c.count_line - 1] = c.count;
        bl[c.count_line + 1] = c.x + rest;
        bl[c.count_line + 13] = c.y + rest;
        ASSERT_TRUE(write_file(dir / "bad.KQD", join_lines(cond)));
        ASSERT_TRUE(write_file(dir / "bad.KVD", join_lines(bl)));
        auto r = testdata::fresh_design();
        auto before = std::make_unique<DesignData>(*r);
        FileStatus s = ReadDesignFiles(*r, dir / "bad");
        // The counter-clockwise case opens with its vertices reversed after the first.
        // (0,-11),(0,-16),(24,-16),(24,-10) is stored as (0,-11),(24,-10),(24,-16),(0,-16).
        if (c.fault.empty()) {
            ASSERT_TRUE(s.ok()) << s.message;
            // Blocks[3] is slot 4, the sloped layer the case edits.
            const OutlineSection& o = r->Blocks[3].Outline;
            // The fifth entry is still the first of the appended 9999 entries, so the turn touches
            // only the four counted vertices.
            EXPECT_EQ((std::vector<double>(o.OutlineX.begin(), o.OutlineX.begin() + 5)),
                      (std::vector<double>{0, 24, 24, 0, 9999}));
            EXPECT_EQ((std::vector<double>(o.OutlineY.begin(), o.OutlineY.begin() + 5)),
                      (std::vector<double>{-11, -10, -16, -16, 9999}));
            continue;
        }
        // Duplicate, collinear and self-crossing outlines are reported against the block file, on
        // the count line or the X line as listed.
        EXPECT_EQ(s.message, kBlockRead + "\n" + (dir / "bad.KVD").string() + ": " + c.fault);
        EXPECT_TRUE(*r == *before);
    }
}

// Permissions as an ordinary user meets them: an unreadable block file, and a project in a
// folder that may not be entered.
TEST(DesignFiles, UnreadableFilesAreNamedWithTheReason) {
    KOSTRA_RUN_AS_ORDINARY_USER();
    TempFolder dir;
    namespace fs = std::filesystem;
    // The folder is opened to 0755 so that only the permissions set below decide what can be read.
    fs::permissions(dir.path(), fs::perms(0755));
    auto d = testdata::full_design();
    ASSERT_TRUE(WriteDesignFiles(*d, (dir / "p").string(), 0).ok());
    fs::create_directory(dir / "closed");
    // A second pair inside a subfolder, so the folder itself can be closed.
    ASSERT_TRUE(WriteDesignFiles(*d, (dir / "closed" / "q").string(), 0).ok());
    // The block file of p becomes unreadable while p.KQD stays readable.
    fs::permissions(dir / "p.KVD", fs::perms::none);
    // With the folder closed, q.KQD itself cannot be reached, so the condition file is the one
    // named.
    fs::permissions(dir / "closed", fs::perms::none);
    auto r = testdata::fresh_design();
    const std::string text = ReadDesignFiles(*r, dir / "p").message + "|" +
                             ReadDesignFiles(*r, dir / "closed" / "q").message;
    // Reopened right after the two reads, before any expectation can end the test.
    fs::permissions(dir / "closed", fs::perms(0755));
    EXPECT_EQ(text, kBlockRead + "\n" + (dir / "p.KVD").string() + ": アクセスが拒否されました|" +
                        kCondRead + "\n" + (dir / "closed" / "q.KQD").string() +
                        ": アクセスが拒否されました");
}

// With improvement type 1 and sloped layers (type 6) present, a CAL save must be refused before
// either file is touched.
TEST(DesignFiles, WallTypeWithSlopedLayerRefusesCalBeforeWritingAnything) {
    TempFolder dir;
    auto d = testdata::fresh_design();
    d->WorkDir = dir.path().string();
    ASSERT_TRUE(WriteDesignFiles(*d, "CAL", 1).ok());
    // Bytes of the pair written before the refused save.
    std::string cond_before = file_bytes(dir / "VELQJKN.CAL");
    std::string block_before = file_bytes(dir / "VELQBLK.CAL");

    d->ImprovementType = 1;
    d->DataTitle = "changed";
    d->Blocks[2].BlockType = 6;
    d->Blocks[5].BlockType = 6;
    FileStatus s = WriteDesignFiles(*d, "CAL", 1);
    EXPECT_EQ(s.result, -1);
    EXPECT_EQ(s.message, "壁式改良の場合、改良土ブロックの上限・下限は水平にして下さい。");
    EXPECT_EQ(file_bytes(dir / "VELQJKN.CAL"), cond_before);
    EXPECT_EQ(file_bytes(dir / "VELQBLK.CAL"), block_before);
    // Exactly two entries remain in the folder, so the refused save left no temporary or partial
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);

    // Only the CAL pair is refused; a level layer or another improvement type passes.
    EXPECT_TRUE(WriteDesignFiles(*d, "EDT", 1).ok());
    EXPECT_TRUE(WriteDesignFiles(*d, "ORG", 1).ok());
    // Mode 0 with a project path passes as well: the refusal is tied to the CAL extension.
    EXPECT_TRUE(WriteDesignFiles(*d, (dir / "p").string(), 0).ok());
    d->ImprovementType = 0;
    // Improvement type 0 passes even with the sloped layers.
    EXPECT_TRUE(WriteDesignFiles(*d, "CAL", 1).ok());
    d->ImprovementType = 1;
    // Level layers (type 7) pass with improvement type 1.
    d->Blocks[2].BlockType = 7;
    d->Blocks[5].BlockType = 7;
    EXPECT_TRUE(WriteDesignFiles(*d, "CAL", 1).ok());
}

// Every refused save must leave the pair written first byte-identical, whichever file or check
// caused the refusal.
TEST(DesignFiles, FailedSaveKeepsThePreviousPair) {
    TempFolder dir;
    auto d = testdata::full_design();
    std::string project = (dir / "p").string();
    ASSERT_TRUE(WriteDesignFiles(*d, project, 0).ok());
    const std::string cond_before = file_bytes(dir / "p.KQD");
    const std::string block_before = file_bytes(dir / "p.KVD");
    // Checks both files against the first save's bytes after each refused attempt.
    auto unchanged = [&] {
        EXPECT_EQ(file_bytes(dir / "p.KQD"), cond_before);
        EXPECT_EQ(file_bytes(dir / "p.KVD"), block_before);
    };

    // A text that CP932 cannot carry.
    d->ExternalForces[0][0].Name = "波力 ẞ";
    // The condition file's write message is followed by the field name, so the failing text can be
    // found.
    FileStatus s = WriteDesignFiles(*d, project, 0);
    EXPECT_EQ(s.result, -1);
    EXPECT_TRUE(starts_with(s.message, "条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。\n外力名称"))
        << s.message;
    unchanged();
    d->ExternalForces[0][0].Name = "波力";
    // A character outside CP932 in a block name fails the block file, and the condition file is
    // not replaced either.
    d->Blocks[0].Outline.Name = "☃";
    s = WriteDesignFiles(*d, project, 0);
    EXPECT_TRUE(starts_with(s.message, "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)に書き込み出来ません。"))
        << s.message;
    unchanged();
    d->Blocks[0].Outline.Name = "A";

    // A line break inside a text would shift every later line: the save fails instead of
    // leaving a pair that cannot be opened again.
    const std::pair<std::string*, const char*> broken[] = {
        {&d->DataTitle, "条件ﾌｧｲﾙ(.KQD)"},
        {&d->ExternalForces[1][0].Name, "条件ﾌｧｲﾙ(.KQD)"},
        {&d->Blocks[3].Body.PartNames[2], "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)"},
        {&d->PointGroups[0].GroupNote, "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)"},
    };
    for (const auto& [text, file] : broken) {
        const std::string kept = *text;
        *text = "一行目\r\n二行目";
        s = WriteDesignFiles(*d, project, 0);
        EXPECT_EQ(s.result, -1);
        EXPECT_TRUE(starts_with(s.message, file)) << s.message;
        unchanged();
        *text = kept;
    }

    // A value that is not a number never reaches a file.
    d->Blocks[0].Outline.OutlineX[5] = std::numeric_limits<double>::quiet_NaN();
    s = WriteDesignFiles(*d, project, 0);
    EXPECT_EQ(s.result, -1);
    unchanged();
    d->Blocks[0].Outline.OutlineX[5] = 1;
    d->WaterUnitWeight = std::numeric_limits<double>::infinity();
    // Only the first 36 bytes are compared: the write prefix, cut short before the detail that
    // follows it.
    EXPECT_EQ(WriteDesignFiles(*d, project, 0).message.substr(0, 36),
              std::string("条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。").substr(0, 36));
    unchanged();
    d->WaterUnitWeight = 10.1;

    // The block file cannot be written: the condition file is not replaced either.
    std::filesystem::create_directory(dir / ("p.KVD.tmp" + std::to_string(::getpid())));
    s = WriteDesignFiles(*d, project, 0);
    EXPECT_EQ(s.message, "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)に書き込み出来ません。\n" +
                             (dir / "p.KVD").string() + ": フォルダです");
    unchanged();
    // The condition file's temporary, written first, is removed when the block file fails.
    EXPECT_FALSE(std::filesystem::exists(dir / ("p.KQD.tmp" + std::to_string(::getpid()))));

    // In mode 1 a missing WorkDir fails the VELQJKN file, naming the full path it tried.
    d->WorkDir = (dir / "no such folder").string();
    EXPECT_EQ(WriteDesignFiles(*d, "EDT", 1).message,
              "計算用条件ﾌｧｲﾙ(VELQJKN)に書き込み出来ません。\n" +
                  (dir / "no such folder" / "VELQJKN.EDT").string() + ": フォルダがありません");
}

// The files of a folder by name, each with a hash of its bytes.
std::map<std::string, std::size_t> folder_digest(const std::filesystem::path& dir) {
    std::map<std::string, std::size_t> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename().string()] = std::hash<std::string>{}(file_bytes(e.path()));
    return files;
}

// A rename replaces a file whatever its mode; a write-protected target refuses the save
// instead, and a writable one keeps its mode.
TEST(DesignFiles, WriteProtectedTargetsAreNotReplaced) {
    // The remaining tests of this block rely on permission checks, as does the test above.
    KOSTRA_RUN_AS_ORDINARY_USER();
    namespace fs = std::filesystem;
    TempFolder dir;
    auto d = testdata::full_design();
    d->WorkDir = dir.path().string();
    const std::string project = (dir / "p").string();
    ASSERT_TRUE(WriteDesignFiles(*d, project, 0).ok());
    ASSERT_TRUE(WriteDesignFiles(*d, "ORG", 1).ok());
    d->ProjectName = "変更後";

    struct Case {
        const char* file;  // the write-protected one
        const char* name;  // WriteDesignFiles' name and mode
        int mode;
        const char* message;
    };
    const Case cases[] = {
        {"p.KQD", "p", 0, "条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。"},
        {"p.KVD", "p", 0, "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)に書き込み出来ません。"},
        {"VELQJKN.ORG", "ORG", 1, "計算用条件ﾌｧｲﾙ(VELQJKN)に書き込み出来ません。"},
        {"VELQBLK.ORG", "ORG", 1, "計算用壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(VELQBLK)に書き込み出来ません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto before = folder_digest(dir.path());
        const fs::path locked = dir / c.file;
        // Read-only for all: the save must refuse this target rather than rename over it.
        fs::permissions(locked,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Mode 0 takes the full project path; mode 1 takes only the extension and writes into
        // WorkDir.
        const std::string name = c.mode == 0 ? project : c.name;
        const FileStatus s = WriteDesignFiles(*d, name, c.mode);
        EXPECT_EQ(s.message,
                  std::string(c.message) + "\n" + locked.string() + ": アクセスが拒否されました");
        // Neither file of the pair replaced, no temporary left, the mode as it was.
        EXPECT_EQ(folder_digest(dir.path()), before);
        EXPECT_EQ(fs::status(locked).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Made writable again so the next case starts from a writable pair.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
    }

    // Writable with a mode of its own: replaced, the mode kept.
    fs::permissions(dir / "p.KQD", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteDesignFiles(*d, project, 0).ok());
    // The new project name, encoded in CP932, is present in the replaced file.
    EXPECT_NE(file_bytes(dir / "p.KQD").find(kostra::utf8_to_cp932("変更後")), std::string::npos);
    // The owner-only mode set before the save survives the replacement.
    EXPECT_EQ(fs::status(dir / "p.KQD").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A save through a symbolic link replaces the file it points to; the link stays a link.
TEST(DesignFiles, ASaveThroughALinkReplacesItsTarget) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // Builds link.KQD and link.KVD inside the folder given. The save and read then go through
        // these names.
        std::function<void(const fs::path&)> links;  // makes link.KQD / link.KVD in the folder
        const char* target_kqd;                      // the file the save must reach
        const char* target_kvd;
    };
    const Case cases[] = {
        {"relative links",
         [](const fs::path& dir) {
             // A relative target resolves against the link's own folder, here dir/real.
             fs::create_symlink("real/r.KQD", dir / "link.KQD");
             fs::create_symlink("real/r.KVD", dir / "link.KVD");
         },
         "real/r.KQD", "real/r.KVD"},
        {"absolute links through a second link",
         [](const fs::path& dir) {
             fs::create_symlink(dir / "real" / "r.KQD", dir / "mid.KQD");
             // A chain of links: link.KQD leads to mid.KQD, which points to the absolute path.
             fs::create_symlink("mid.KQD", dir / "link.KQD");
             fs::create_symlink(dir / "real" / "r.KVD", dir / "link.KVD");
         },
         "real/r.KQD", "real/r.KVD"},
        {"links to files not there yet",
         [](const fs::path& dir) {
             // Dangling links: the save must create the files they point to.
             fs::create_symlink("real/new.KQD", dir / "link.KQD");
             fs::create_symlink("real/new.KVD", dir / "link.KVD");
         },
         "real/new.KQD", "real/new.KVD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case, so links from one case never meet the next.
        TempFolder dir;
        fs::create_directory(dir / "real");
        auto d = testdata::full_design();
        // The real pair exists first; the third case's links point past it to new names.
        ASSERT_TRUE(WriteDesignFiles(*d, (dir / "real" / "r").string(), 0).ok());
        c.links(dir.path());
        d->ProjectName = "リンク先へ保存";
        // WriteProjectFiles takes the two file paths with their extensions, not a base name.
        const FileStatus s = WriteProjectFiles(*d, {dir / "link.KQD", dir / "link.KVD"});
        ASSERT_TRUE(s.ok()) << s.message;
        // Both names are still symbolic links after the save.
        for (const char* link : {"link.KQD", "link.KVD"}) EXPECT_TRUE(fs::is_symlink(dir / link));
        EXPECT_NE(file_bytes(dir / c.target_kqd).find(kostra::utf8_to_cp932("リンク先へ保存")),
                  std::string::npos);
        // The pair read back through the links is the design saved; no temporary is left.
        auto back = testdata::full_design();
        ASSERT_TRUE(ReadProjectFiles(*back, {dir / "link.KQD", dir / "link.KVD"}).ok());
        EXPECT_EQ(back->ProjectName, "リンク先へ保存");
        EXPECT_EQ(file_bytes(dir / c.target_kvd), file_bytes(dir / "link.KVD"));
        // Searches the whole tree, including real/, for any leftover name containing ".tmp".
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
            EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
        }
    }
}

// A number the files cannot hold is refused before anything is written, so that no save makes a
// pair that will not open; the bound itself is written and read back.
TEST(DesignFiles, ANumberBeyondTheBoundIsNotWritten) {
    TempFolder dir;
    auto d = testdata::full_design();
    const std::string project = (dir / "p").string();
    // 1e12 lies beyond the ±1e9 bound and is printed as "1e+12" in the message.
    d->TideLevelValue[0] = 1e12;
    EXPECT_EQ(
        WriteDesignFiles(*d, project, 0).message,
        "条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。\n数値「1e+12」が大きすぎます（±1000000000 まで）。");
    d->TideLevelValue[0] = -1e9;
    // The tide level is set to the bound itself so only the block-file value fails.
    d->Blocks[0].Outline.OutlineX[5] = -2e9;
    EXPECT_EQ(WriteDesignFiles(*d, project, 0).message,
              "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)に書き込み出来ません。\n"
              "数値「-2e+09」が大きすぎます（±1000000000 まで）。");
    // Neither refused save wrote anything, not even the condition file that passed its own check.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // A value exactly on the bound is written and must read back unchanged.
    d->Blocks[0].Outline.OutlineX[5] = 1e9;
    ASSERT_TRUE(WriteDesignFiles(*d, project, 0).ok());
    auto r = testdata::fresh_design();
    ASSERT_TRUE(ReadDesignFiles(*r, dir / "p").ok());
    EXPECT_EQ(r->TideLevelValue[0], -1e9);
    EXPECT_EQ(r->Blocks[0].Outline.OutlineX[5], 1e9);
}

// A text longer than the work programs' line (254 CP932 bytes) is not written: the run would
// refuse the pair; 127 kanji (254 bytes) are written and read back.
TEST(DesignFiles, ATextBeyondTheLineIsNotWritten) {
    TempFolder dir;
    const std::string project = (dir / "p").string();
    std::string kanji127;
    // 127 copies of a two-byte CP932 character make exactly 254 bytes; one more makes the 256 the
    // messages report.
    for (int k = 0; k < 127; ++k) kanji127 += "港";
    struct Case {
        const char* what;
        // Points each case at the text field it fills.
        void (*set)(DesignData&, const std::string&);
        const char* message;
    } cases[] = {
        {"title", [](DesignData& d, const std::string& t) { d.DataTitle = t; },
         "条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。\nタイトルが長すぎます（256 バイト、254 "
         "バイトまで）。"},
        {"project name", [](DesignData& d, const std::string& t) { d.ProjectName = t; },
         "条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。\n業務名称が長すぎます（256 バイト、254 "
         "バイトまで）。"},
        {"force name", [](DesignData& d, const std::string& t) { d.ExternalForces[1][2].Name = t; },
         "条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。\n外力名称が長すぎます（256 バイト、254 "
         "バイトまで）。"},
        {"block name", [](DesignData& d, const std::string& t) { d.Blocks[0].Outline.Name = t; },
         "壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)に書き込み出来ません。\n"
         "ブロック名称が長すぎます（256 バイト、254 バイトまで）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = testdata::full_design();
        // 128 characters, 256 bytes: one character too many.
        c.set(*d, kanji127 + "港");
        EXPECT_EQ(WriteDesignFiles(*d, project, 0).message, c.message);
        // The refused save leaves the folder empty.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
        c.set(*d, kanji127);
        ASSERT_TRUE(WriteDesignFiles(*d, project, 0).ok());
        auto r = testdata::fresh_design();
        ASSERT_TRUE(ReadDesignFiles(*r, dir / "p").ok());
        // Reading the 254-byte texts and saving them again must give the same bytes.
        ASSERT_TRUE(WriteDesignFiles(*r, (dir / "q").string(), 0).ok());
        EXPECT_EQ(*read_file(dir / "q.KQD"), *read_file(dir / "p.KQD"));
        EXPECT_EQ(*read_file(dir / "q.KVD"), *read_file(dir / "p.KVD"));
        // Removed so the next case can again check an empty folder.
        for (const char* f : {"p.KQD", "p.KVD", "q.KQD", "q.KVD"}) std::filesystem::remove(dir / f);
    }
}

// CompareCalcFiles gives 0 when both VELQ files of two extensions match, and -1 when they differ,
// one is longer, or one is missing.
TEST(CompareCalcFiles, EqualAndDifferingPairs) {
    TempFolder dir;
    auto d = testdata::full_design();
    d->WorkDir = dir.path().string();
    ASSERT_TRUE(WriteDesignFiles(*d, "ORG", 1).ok());
    ASSERT_TRUE(WriteDesignFiles(*d, "EDT", 1).ok());
    EXPECT_EQ(CompareCalcFiles(dir.path(), "EDT", "ORG"), 0);

    // Blanks around the project name are trimmed by the write: still equal.
    d->ProjectName = " " + d->ProjectName + "   ";
    ASSERT_TRUE(WriteDesignFiles(*d, "EDT", 1).ok());
    EXPECT_EQ(CompareCalcFiles(dir.path(), "EDT", "ORG"), 0);

    // A change in the block file only.
    d->Blocks[8].Outline.OutlineY[117] += 0.5;
    ASSERT_TRUE(WriteDesignFiles(*d, "EDT", 1).ok());
    EXPECT_EQ(CompareCalcFiles(dir.path(), "EDT", "ORG"), -1);
    // Restored, so the next comparison turns on the wave change alone.
    d->Blocks[8].Outline.OutlineY[117] -= 0.5;

    // A change in the last line of the condition file.
    d->WaveForces[3][3][27] += 1;
    ASSERT_TRUE(WriteDesignFiles(*d, "EDT", 1).ok());
    EXPECT_EQ(CompareCalcFiles(dir.path(), "EDT", "ORG"), -1);

    // One file ending before the other, and a missing snapshot.
    auto lines = file_lines(dir / "VELQBLK.ORG");
    // An extra empty line makes the CAL block file end after the ORG one, with every shared line
    // equal.
    lines.push_back("");
    ASSERT_TRUE(write_file(dir / "VELQBLK.CAL", join_lines(lines)));
    ASSERT_TRUE(write_file(dir / "VELQJKN.CAL", file_bytes(dir / "VELQJKN.ORG")));
    EXPECT_EQ(CompareCalcFiles(dir.path(), "CAL", "ORG"), -1);
    // No XXX files exist, which also compares as different.
    EXPECT_EQ(CompareCalcFiles(dir.path(), "XXX", "ORG"), -1);
}

}  // namespace
}  // namespace kostra::design
