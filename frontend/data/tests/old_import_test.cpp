#include "frontend/data/old_import.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/cp932.h"
#include "common/text_file.h"
#include "design_fixture.h"
#include "workcommon/test_support.h"

namespace kostra::design {
namespace {

using kostra::testing::TempFolder;

// Items of an older file, five numbers a line (the import does not care how they are grouped);
// a text is a line of its own. Unused integers are written as 7 and unused reals as 9.5, so an
// item read in the wrong place shows.
class OldWriter {
  public:
    void i(long v) { item(std::to_string(v)); }
    void r(double v) { item(format("%.10g", v)); }
    void ints(int n) {
        for (int k = 0; k < n; ++k) i(7);
    }
    void reals(int n) {
        for (int k = 0; k < n; ++k) r(9.5);
    }
    void text(const std::string& utf8) {
        flush();
        out_ += utf8_to_cp932(utf8) + "\r\n";
        ++texts;
    }
    std::string done() {
        flush();
        return out_;
    }

    int numbers = 0;  // items written, texts apart
    int texts = 0;

  private:
    void item(const std::string& s) {
        ++numbers;
        line_ += (count_ ? "," : "") + s;
        if (++count_ == 5) flush();
    }
    void flush() {
        if (count_) out_ += line_ + "\r\n";
        line_.clear();
        count_ = 0;
    }
    std::string out_, line_;
    int count_ = 0;
};

struct OldPoint {
    int code = 0, flag = 0;
    double top[2] = {0, 0}, bottom[2] = {0, 0}, value = 0;
};

// One older file set, written from the layouts of the four files.
struct OldSet {
    int version = 2200;
    int sw[8][4] = {};  // 1 studied, 2 not
    double tide[8] = {};
    int handover = 1;
    int page[2] = {0, 0};
    std::string force_name[2][3];
    double force[2][3][4] = {};
    int extra_pair = 0;
    OldPoint points[15];
    double wave[4][4][28] = {};  // as the .TZO holds them (heights and distances)
    double react[4][4][6] = {};
    // Block records in file order: type, name, a marker value in OriginX.
    struct Rec {
        int type;
        std::string name;
        double origin;
    };
    std::vector<Rec> records;
    int order[20] = {};
    int outline_count = 4;

    bool studied(int t, int c) const { return sw[t][c] == 1; }

    std::string wnt() const { return wnt_writer().done(); }

    OldWriter wnt_writer() const {
        OldWriter o;
        o.i(version);
        o.text("旧 タイトル");
        o.ints(6);
        o.text("旧 業務");
        o.ints(20);
        for (auto& t : sw)
            for (int s : t) o.i(s);
        o.reals(8);
        for (double v : tide) o.r(v);
        o.reals(40);
        o.ints(8);
        o.reals(8);
        o.ints(8);
        o.reals(1);
        o.ints(2);
        o.i(handover);
        o.i(page[0]);
        o.i(page[1]);
        o.reals(14);
        for (int g = 0; g < 5; ++g) {  // five groups of 24 values
            o.ints(1);
            o.reals(12);
            o.ints(2);
            o.reals(9);
        }
        for (int k = 0; k < 2; ++k)
            for (int f = 0; f < 3; ++f) {
                o.text(force_name[k][f]);
                for (double v : force[k][f]) o.r(v);
            }
        o.ints(2);
        o.reals(210);
        if (version >= 2120) {
            o.ints(41);
            for (int len : {8, 16}) {
                for (bool is_int :
                     {false, true, false, false, false, false, true, true, false, false})
                    is_int ? o.ints(len) : o.reals(len);
                if (len == 8) {
                    o.reals(8);
                    o.ints(85);
                }
            }
            o.reals(8);
            o.ints(3);
        }
        if (version >= 2134) o.reals(32);
        if (version >= 2200) {
            o.reals(12);
            o.ints(3);
            o.reals(300);
            o.ints(11);
            o.reals(1);
            o.ints(2);
            o.reals(72);
            o.text("  not trimmed, a text  ");
            o.i(extra_pair);
            o.reals(37);
            o.ints(1);
            o.i(7);
            o.r(9.5);
            o.i(7);
            o.r(9.5);
        }
        return o;
    }

    std::string wnr() const {
        OldWriter o;
        o.i(0);
        o.i(static_cast<long>(records.size()) -
            std::count_if(records.begin(), records.end(),
                          [](const Rec& r) { return r.type == -1; }));
        for (const Rec& rec : records) {
            o.i(rec.type);
            if (rec.type != -1 && rec.type != 0 && rec.type != 7 && rec.type != 2) continue;
            o.i(rec.type == 2 ? 3 : 0);
            o.i(0);
            o.text(rec.name);
            o.r(rec.origin);
            o.reals(12);
            if (rec.type == 2) {
                o.i(2);  // cells
                o.i(1);
                o.reals(32);
                o.i(0);
                for (int k = 0; k < 8; ++k) o.text("");
                o.reals(32);
                int n = version < 2130 ? 74 : 148;
                o.i(n);
                for (int k = 0; k < 2 * n; ++k) o.r(k < n ? k : -(k - n));
                o.i(0);
            } else {
                o.i(outline_count);
                o.i(0);
                for (int k = 0; k < 236; ++k) o.r(k * 0.5);
                o.ints(3);
            }
        }
        if (version >= 2200) {
            for (int v : order) o.i(v);
            o.i(1);
            o.text("群, 1");
            o.text("");
            o.reals(6);
            o.i(1);
            o.reals(3);
            o.i(0);
            o.i(0);
        }
        return o.done();
    }

    std::string wnp() const {
        OldWriter o;
        for (const OldPoint& p : points) {
            o.i(p.code);
            o.ints(1);
            o.i(p.flag);
            o.ints(20);
            for (double v : p.top) o.r(v);
            for (double v : p.bottom) o.r(v);
            o.reals(4);
            o.r(p.value);
            o.ints(1);
            o.reals(7);
        }
        if (version >= 2200) {
            o.reals(30);
            o.ints(15);
        }
        return o.done();
    }

    std::string tzo() const {
        OldWriter o;
        for (int t = 0; t < 4; ++t)
            for (int c = 0; c < 4; ++c) {
                if (!studied(t, c)) continue;
                const double* w = wave[t][c];
                o.ints(3);
                if (c < 2) {
                    for (int k = 0; k < 8; ++k) o.r(w[k]);
                    for (int k = 13; k <= 20; ++k) o.r(w[k]);
                    if (version >= 2200 && extra_pair == 1) {
                        o.r(w[26]);
                        o.r(w[27]);
                    }
                    o.ints(3);
                    o.r(w[9]);
                    o.r(w[22]);
                } else {
                    for (int k : {10, 11, 23, 24}) o.r(w[k]);
                }
            }
        for (auto& t : react)
            for (auto& rec : t)
                for (double v : rec) o.r(v);
        return o.done();
    }

    void write(const std::filesystem::path& base) const {
        auto put = [&](const char* ext, const std::string& s) {
            std::filesystem::path p = base;
            p += ext;
            ASSERT_TRUE(write_file(p, s));
        };
        put(".WNT", wnt());
        put(".WNR", wnr());
        put(".WNP", wnp());
        put(".TZO", tzo());
    }
};

// A set with studied and unstudied cases, forces, study points and mixed block records.
OldSet sample_set(int version) {
    OldSet s;
    s.version = version;
    for (int t = 0; t < 8; ++t) {
        s.tide[t] = 0.5 + t;
        for (int c = 0; c < 4; ++c) s.sw[t][c] = 2;
    }
    s.sw[0][0] = s.sw[0][1] = s.sw[0][2] = 1;
    s.sw[1][1] = 1;
    s.sw[2][3] = 1;
    s.handover = 3;
    s.page[0] = 2;
    s.page[1] = 1;
    for (int k = 0; k < 2; ++k)
        for (int f = 0; f < 3; ++f) {
            s.force_name[k][f] = "外力 " + std::to_string(k) + "," + std::to_string(f);
            for (int j = 0; j < 4; ++j) s.force[k][f][j] = 10 * k + 3 * f + j + 0.25;
        }
    for (int p = 0; p < 15; ++p)
        s.points[p] = {p + 1, 10 + p, {p + 0.5, p + 0.75}, {-p - 0.5, -p - 0.25}, 100.0 + p};
    s.records = {{0, "本体", 1.5}, {-1, "", 0}, {2, "ケーソン", 2.5},
                 {-1, "", 0},      {12, "", 0}, {7, "改良", 3.5}};
    while (s.records.size() < 20) s.records.push_back({-1, "", 0});
    for (int k = 0; k < 20; ++k) s.order[k] = 40 + k;
    // Case (0, 0): 10 at height 1.0 and 20 at 4.0; check point of case (0, 2) is the last for
    // load cases 0 and 2.
    s.wave[0][0][0] = 10;
    s.wave[0][0][1] = 20;
    s.wave[0][0][13] = 1.0;
    s.wave[0][0][14] = 4.0;
    s.wave[0][0][9] = 55;
    s.wave[0][0][22] = 1.5;
    s.wave[0][0][26] = 8;
    s.wave[0][0][27] = 0.5;
    // Case (1, 1): 7 at height 2.0.
    s.wave[1][1][3] = 7;
    s.wave[1][1][16] = 2.0;
    s.wave[1][1][22] = 0.25;
    s.wave[1][1][27] = 0.75;
    // Case (0, 2): dynamic pressures 50 at 3.0 less 20 at 6.0.
    s.wave[0][2][10] = 50;
    s.wave[0][2][11] = 20;
    s.wave[0][2][23] = 3.0;
    s.wave[0][2][24] = 6.0;
    // Case (2, 3): 9 at 1.0 and nothing subtracted.
    s.wave[2][3][10] = 9;
    s.wave[2][3][23] = 1.0;
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 6; ++k) s.react[t][c][k] = 100 * t + 10 * c + k + 0.5;
    return s;
}

// The sizes of the .WNT layout, summed by hand from its table: items 1 to 20 hold
// 1 + 6 + 20 + 32 + 8 + 8 + 40 + 24 + 1 + 2 + 1 + 2 + 14 + 5 x 24 + 6 x 4 + 2 + 200 + 10 = 515
// numbers and 8 text lines; group A 41 + 10 x 8 + 5 + 3 + 5 + 80 + 10 x 16 + 5 + 3 + 3 = 385;
// group B 32; group C 12 + 3 + 300 + 11 + 1 + 2 + 72 + 1 + 37 + 1 + 2 x 2 = 444 and one text.
// The import reads exactly these, so a set of the right size reads to its last item.
TEST(OldImport, ConditionsFileHasTheSizeOfItsLayout) {
    struct Case {
        int version, numbers, texts;
    };
    const Case cases[] = {
        {2119, 515, 8}, {2120, 900, 8}, {2133, 900, 8}, {2134, 932, 8}, {2200, 1376, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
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
        wnt.replace(wnt.find(cp), cp.size(), "\xFF\xFF");
    }
    ASSERT_TRUE(write_file(dir / "old.WNT", wnt));
    auto d = testdata::fresh_design();
    FileStatus st = ImportOldDesignFiles(*d, dir / "old");
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(d->PageOption1, 2);
}

TEST(OldImport, EveryVersionBandImportsFieldByField) {
    for (int version : {2119, 2125, 2131, 2150, 2200, 2301}) {
        SCOPED_TRACE("version " + std::to_string(version));
        TempFolder dir;
        OldSet s = sample_set(version);
        s.extra_pair = 1;  // carried only from 2200 on
        s.write(dir / "old");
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
        const Int skip[4][4] = {{0, 0, 0, 1}, {1, 0, 1, 1}, {1, 1, 1, 0}, {1, 1, 1, 1}};
        for (int t = 0; t < 4; ++t)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(d->CaseSkip[t][c], skip[t][c]) << t << c;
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
        EXPECT_EQ(d->BodyLevelFlag, 12);
        EXPECT_EQ(d->BodyTopLevels, (std::array<double, 4>{2.5, 2.75, 2.5, 2.75}));
        EXPECT_EQ(d->BodyBottomLevels, (std::array<double, 4>{-2.5, -2.25, -2.5, -2.25}));
        EXPECT_EQ(d->BodyLevelValue, 102);

        // Blocks: used records move up in file order, empty ones fill the rest.
        EXPECT_EQ(d->BlockCountRead, 4);
        EXPECT_EQ(d->Blocks[0].BlockType, 0);
        EXPECT_EQ(d->Blocks[0].Outline.Name, "本体");
        EXPECT_EQ(d->Blocks[0].Outline.OriginX, 1.5);
        EXPECT_EQ(d->Blocks[0].Outline.OutlineY[117], 235 * 0.5);
        EXPECT_EQ(d->Blocks[1].BlockType, 2);
        EXPECT_EQ(d->Blocks[1].SubKind, 3);
        EXPECT_EQ(d->Blocks[1].Body.ShapeX[73], 73);
        EXPECT_EQ(d->Blocks[1].Body.ShapeY[1], -1);
        EXPECT_EQ(d->Blocks[1].Body.ShapeX[147], version < 2130 ? 0 : 147);
        EXPECT_EQ(d->Blocks[2].BlockType, 12);
        EXPECT_EQ(d->Blocks[3].BlockType, 7);
        EXPECT_EQ(d->Blocks[3].Outline.OriginX, 3.5);
        for (int i = 4; i < 20; ++i) {
            EXPECT_EQ(d->Blocks[i].BlockType, -1) << i;
            EXPECT_EQ(d->Blocks[i].SubKind, 1) << i;
        }
        if (v2200) {
            // The order values of the used records (0, 2, 4, 5) in file order.
            EXPECT_EQ(d->BlockOrder[0], 40);
            EXPECT_EQ(d->BlockOrder[1], 42);
            EXPECT_EQ(d->BlockOrder[2], 44);
            EXPECT_EQ(d->BlockOrder[3], 45);
            EXPECT_EQ(d->PointGroupCount, 1);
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
        EXPECT_EQ(d->BodyReactions[3][3][4], 334.5) << "every body-reaction record is read";

        // (0, 0): P = 30, M = 10 + 80, height 3.0 + ya; distances from xa towards the sea side.
        const WaveForceRecord& w00 = d->WaveForces[0][0];
        EXPECT_EQ(w00[0], 30);
        EXPECT_DOUBLE_EQ(w00[13], 3.0 + ya);
        EXPECT_EQ(w00[1], 0);
        EXPECT_EQ(w00[14], 0);
        EXPECT_EQ(w00[9], 55);
        EXPECT_DOUBLE_EQ(w00[22], xa - 1.5);
        EXPECT_EQ(w00[26], v2200 ? 8.0 : 0.0);
        EXPECT_DOUBLE_EQ(w00[27], xa - (v2200 ? 0.5 : 0.0));
        // (1, 1): P = 7 at 2.0 + yb; distances from xb towards the harbour side.
        const WaveForceRecord& w11 = d->WaveForces[1][1];
        EXPECT_EQ(w11[0], 7);
        EXPECT_EQ(w11[3], 0);
        EXPECT_DOUBLE_EQ(w11[13], 2.0 + yb);
        EXPECT_DOUBLE_EQ(w11[22], xb + 0.25);
        EXPECT_DOUBLE_EQ(w11[27], xb + (v2200 ? 0.75 : 0.0));
        // (0, 2): P = 30, M = 150 - 120 = 30, level 1.0 + ya.
        const WaveForceRecord& w02 = d->WaveForces[0][2];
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
    s.react[3][0][1] = 20.5004;  // (3, 0) is the last studied case of load cases 0 and 2
    // A studied wave case summing to 0 keeps every slot as read.
    s.sw[3][0] = 1;
    s.sw[0][2] = 2;
    s.wave[3][0][0] = 4;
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
    ASSERT_TRUE(ImportOldDesignFiles(*d, dir / "newer").ok());
    EXPECT_EQ(d->WaveForces[0][0][26], 8);
    FileStatus s = ImportOldDesignFiles(*d, dir / "older");
    ASSERT_TRUE(s.ok()) << s.message;
    EXPECT_EQ(d->WaveForces[0][0][26], 0);
    EXPECT_EQ(d->WaveForces[0][0][9], 55) << "later values are not shifted";
    EXPECT_EQ(d->BodyReactions[3][3][5], 335.5);
}

TEST(OldImport, HandOverPointSixteenIsTheEmptyStudyPoint) {
    TempFolder dir;
    OldSet s = sample_set(2200);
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
        auto before = std::make_unique<DesignData>(*d);
        FileStatus st = ImportOldDesignFiles(*d, dir / "old");
        EXPECT_EQ(st.result, -1);
        EXPECT_EQ(st.message.substr(0, std::string(c.message).size()), c.message) << st.message;
        EXPECT_TRUE(*d == *before);
    }
}

}  // namespace
}  // namespace kostra::design
