// SEGSHT as a program: the drawings listed in order, their heads and titles, the examples, and
// files that cannot be written or records whose indexes leave their tables.
#include <filesystem>

#include "segsht_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::segsht_testing {
namespace {

std::vector<std::string> drawing_names(const SegRun& r) {
    std::vector<std::string> names;
    for (const auto& l : r.lines("DBBLOCKZ.PDT")) {
        if (l.rfind("$1                  ", 0) == 0) names.push_back(l.substr(20));
    }
    return names;
}

TEST(SegshtProgram, DrawingsInTheirOrder) {
    std::vector<std::string> all = {"M_BLKDV.PZK", "M_FRKDV0.PZK", "M_FRKDV1.PZK", "M_FRKDV2.PZK",
                                    "M_FRKDV3.PZK"};
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) all.push_back(format("M_FRKD%d%d.PZK", t, c));
    }
    struct Case {
        const char* name;
        void (*build)(SegDesign&);
        std::vector<std::string> names;
    } cases[] = {
        {"nothing studied", [](SegDesign&) {}, {"M_BLKDV.PZK"}},
        {"everything studied",
         [](SegDesign& d) {
             d.cond.TideSkip = {0, 0, 0, 0};
             for (auto& row : d.cond.CaseSkip) row = {0, 0, 0, 0};
         },
         all},
        // A tide level switched off takes its marked load cases with it: no page of them.
        {"pairs of tide levels that are not studied, their load cases marked",
         [](SegDesign& d) {
             d.cond.TideSkip = {0, 1, 1, 1};
             d.cond.CaseSkip[0][1] = 0;
             d.cond.CaseSkip[2] = {0, 0, 0, 0};
             d.cond.CaseSkip[3][3] = 0;
         },
         {"M_BLKDV.PZK", "M_FRKDV0.PZK", "M_FRKD01.PZK"}},
    };
    for (const Case& c : cases) {
        SegDesign d;
        c.build(d);
        SegRun r(d);
        ASSERT_EQ(r.result.exit_code, 0) << c.name << r.result.boxes;
        const auto pdt = r.lines("DBBLOCKZ.PDT");
        ASSERT_GE(pdt.size(), 2u);
        EXPECT_EQ(pdt[0], to_cp932("ブロック分割図、浮力部分分割図")) << c.name;
        EXPECT_EQ(pdt[1], "   6   1   2   3   4   5        " + to_cp932("試験断面")) << c.name;
        EXPECT_EQ(pdt.size(), 2 + c.names.size()) << c.name;
        EXPECT_EQ(drawing_names(r), c.names) << c.name;
        for (const auto& name : c.names) {
            const auto lines = r.lines(name);
            // The title is checked apart below.
            auto head = figure_testing::drawing_head(name, "");
            head.pop_back();
            EXPECT_EQ(figure_testing::first_lines(lines, 8), head) << name;
        }
    }
}

TEST(SegshtProgram, TitlesOfTheDrawings) {
    SegDesign d;
    d.cond.TideSkip[1] = 0;
    d.cond.TideSkip[3] = 0;
    d.cond.TideLevelValue = {1.5, -0.5, 2, 0};
    d.cond.CaseSkip[1][0] = 0;
    d.cond.CaseSkip[3][2] = 0;
    SegRun r(d);
    const std::pair<const char*, const char*> titles[] = {
        {"M_BLKDV.PZK", "《 ブ ロ ッ ク 分 割 図 》"},
        {"M_FRKDV1.PZK", "《 ブ ロ ッ ク 浮 力 部 分  分 割 図 》"},
        {"M_FRKD10.PZK", "《 せ ん 断 の 検 討 (常 時)  分 割 図 》L.W.L  -0.500m"},
        {"M_FRKD32.PZK", "《 せ ん 断 の 検 討 (地 震 時)  分 割 図 》潮 位  +0.000m"},
    };
    for (const auto& [file, title] : titles) {
        const auto lines = r.lines(file);
        ASSERT_GE(lines.size(), 9u) << file;
        EXPECT_EQ(lines[8], to_cp932(title)) << file;
    }
}

TEST(SegshtProgram, FailuresStopWithTheErrorBox) {
    struct Case {
        const char* name;
        void (*build)(SegDesign&);
        const char* blocked;  // a folder in the way of this file
        const char* box;
    } cases[] = {
        {"DBBLOCKZ.PDT cannot be written", [](SegDesign&) {}, "DBBLOCKZ.PDT",
         "BOX ok error: DBBLOCKZ.PDT を作成できません。"},
        {"a drawing cannot be written", [](SegDesign&) {}, "M_BLKDV.PZK",
         "BOX ok error: M_BLKDV.PZK を作成できません。"},
        {"a type-2 body whose lines end at point 500",
         [](SegDesign& d) {
             InputBlock& b = d.slot(3);
             b.BlockType = 2;
             b.SubKind = kFootingNone;
             b.WetUnitWeight = 24;
             b.PointCount = 1;
             b.PointFlag = 1;
             // H, ts; B, tw; L, tw2 of a sound caisson with one cell of 3 x 9 m.
             b.BodyDims = {10, 0.5, 0, 0, 4, 0, 0.5, 0, 10, 0.5, 0, 0, 0, 0, 0, 0};
             b.CellWidths[0] = 3;
             b.CellWidths[8] = 9;
             b.ShapeCount = 4;
             b.ShapeTail = 500;
         },
         nullptr, "BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) のブロック 4 で、線の点番号"},
        {"a point-group line to a point beyond the group",
         [](SegDesign& d) {
             d.blocks->PointGroupCount = 1;
             PointGroup& g = d.blocks->PointGroups[0];
             g.GroupValues = {2, 1, 2, 1, 1, 4};  // a group of 2 x 2 x 1 m
             g.PairCount = 2;
             g.LinkCount = 1;
             g.LinkA[1] = 1;
             g.LinkB[1] = 3;
             d.slot(5).BlockType = 8;
             d.slot(5).WetUnitWeight = 22;
         },
         // Refused on reading, naming the line, before the drawing meets it.
         nullptr,
         "BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) の 759 行目が正しくありません。\\n形状"
         "グループ 1 線 1 の端点 (3) は 形状グループの点の番号 1～2 でなければなりません。"},
    };
    for (const Case& c : cases) {
        SegDesign d;
        c.build(d);
        testing::TempFolder dir;
        ASSERT_TRUE(d.write(dir.path()));
        if (c.blocked) std::filesystem::create_directory(dir / c.blocked);
        const auto r = testing::run_in(dir.path(), segsht_main_work);
        EXPECT_EQ(r.exit_code, 1) << c.name;
        EXPECT_EQ(r.boxes.rfind(c.box, 0), 0u) << c.name << ": " << r.boxes;
    }
}

// The examples as the front end hands them over.
struct ExampleCase {
    const char* example;
    int drawings;
    const char* shear_title_end;  // of M_FRKD00.PZK
    std::vector<std::pair<const char*, std::vector<std::string>>> records;
};

TEST(SegshtProgram, Examples) {
    const ExampleCase cases[] = {
        // Block type: X 0 to 20, Y -22 to 5, scale 2600 / 27, origin (3600, 3858) (see the
        // mapping tests). The caisson's edge (5, -10)-(5, 3); the H.W.L. +1.5 leader at
        // 3600 - trunc(23.5 x 96.296) = 1338 from 3958 to 3958 + 70 + 745; the top +5 at 1000.
        // Shear drawing 00: check point (17, -10) on the level top -10, so xE = 17 (plot y
        // 3858 - 1637 = 2221), the dimension 1 m above (x 3600 - trunc(13 x 96.296) = 2349)
        // from X = 20 (1933): 3.000 at 75 + 2077 = 2152.
        {"block_type",
         11,
         "H.W.L  +1.500m",
         {{"M_BLKDV.PZK",
           {"L 2445 3377 1193 3377 0 3", "K 1854 2816   70   70   90 2", "A",
            "L 1338 3958 1338 4773 0 2", "K 1324 4553   70   70   90 2", "H.W.L  +1.500",
            "L 1338 4663 1288 4688 0 2", "L 1000 3958 1000 4413 0 2"}},
          {"M_FRKD00.PZK",
           {"L 2337 1933 2361 1933 0 2", "Y 2349 1933 2349 2221   40   20 2",
            "K 2325 2152   60   60   90 2", "3.000"}}}},
        {"wall_type", 9, nullptr, {}},
        // Tangent circle: top P1 (24, -10), P2 (0, -11); from (18, -9) at 30 degrees the line
        // meets it at t = 1.25 / (cos 30 + sin 30 / 24) = 1.4094: (18.7047, -10.2206). Scale
        // 2600 / 29.5, origin (3600, 3953): E at (3600 - trunc(13.7794 x 88.136) = 2386,
        // 3953 - trunc(1648.6) = 2305); the dimension 24 - 18.7047 = 5.295; the cut meets the
        // mound's top at -9 (x 2278).
        {"tangent_circle",
         21,
         nullptr,
         {{"M_FRKD00.PZK",
           {"L 2278 2367 2386 2305 2 1", "L 2386 2305 3600 2305 1 1", "L 2278 2305 2386 2305 2 1",
            "L 2386 2305 2895 2305 2 1", "Y 2190 1838 2190 2305   40   20 2",
            "K 2166 2146   60   60   90 2", "5.295", "K 2264 1598   70   70   90 2", "  -9.000"}}}},
    };
    for (const ExampleCase& c : cases) {
        testing::TempFolder dir;
        figure_testing::prepare_example(dir.path(), c.example);
        const auto r = testing::run_in(dir.path(), segsht_main_work);
        ASSERT_EQ(r.exit_code, 0) << c.example << r.boxes;
        const auto pdt = figure_testing::file_lines(dir / "DBBLOCKZ.PDT");
        EXPECT_EQ(static_cast<int>(pdt.size()), 2 + c.drawings) << c.example;
        for (size_t k = 2; k < pdt.size(); ++k) {
            const auto lines = figure_testing::file_lines(dir / pdt[k].substr(20));
            EXPECT_GT(lines.size(), 9u) << pdt[k];
            figure_testing::expect_finite(lines, pdt[k]);
        }
        if (c.shear_title_end) {
            const auto lines = figure_testing::file_lines(dir / "M_FRKD00.PZK");
            ASSERT_GE(lines.size(), 9u);
            EXPECT_TRUE(lines[8].ends_with(c.shear_title_end)) << lines[8];
        }
        for (const auto& [file, records] : c.records) {
            const auto lines = figure_testing::file_lines(dir / file);
            for (const auto& l : records) EXPECT_TRUE(has_line(lines, l)) << file << ": " << l;
        }
    }
}

// The program its main.cpp builds names itself in the record of where a run stopped.
TEST(SegshtProgram, NamesItselfAsTheChainListsIt) {
    kostra::testing::expect_program_names_itself("segsht");
}

}  // namespace
}  // namespace kostra::segsht_testing
