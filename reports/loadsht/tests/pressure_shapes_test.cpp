// Table rows, diagram numbers and labels of a small fixture whose case files are made by
// LOADWORK's own integration: every piece of the shared rule is one table row and one number.
#include <cstdio>
#include <memory>

#include "loadwork/loadwork.h"
#include "report_fixture.h"

namespace kostra {
namespace {

using testing::count_lines;

struct Layer {
    double top;
    double pt;  // strength at the top and bottom (kN/m2)
    double pb;
    bool clay;
};

// A side's layers from their tops down to `bottom`; the case files of LoadWork's integration
// are written into the fixture's folder for tide level 0, load case 0 (toe at -12 m).
struct PieceFixture : testing::ReportFixture {
    void set(const std::vector<Layer>& active, double active_bottom,
             const std::vector<Layer>& passive, double passive_bottom) {
        ctx.cond.BodyBottomLevels = {-12, -12, -12, -12};
        auto lw = std::make_unique<LoadWork>(ctx);
        CaseWorkData& w = lw->work;
        auto fill = [&](const std::vector<Layer>& layers, double bottom, bool is_passive) {
            const int n = static_cast<int>(layers.size());
            for (int i = 0; i <= n; ++i) {
                const double top = i < n ? layers[i].top : bottom;
                const double next = i + 1 < n ? layers[i + 1].top : bottom;
                if (is_passive) {
                    lw->passive_table[i].top_level = top;
                    w.passive_work[i].top_level = top;
                    w.passive_work[i].thickness = i < n ? top - next : 0;
                    w.passive_work[i].friction_angle = 0.5;
                    if (i < n) w.passive_strength[i].strength = {layers[i].pt, layers[i].pb};
                } else {
                    lw->active_table[i].top_level = top;
                    w.active_work[i].top_level = top;
                    w.active_work[i].thickness = i < n ? top - next : 0;
                    w.active_work[i].friction_angle = i < n && layers[i].clay ? 0.0 : 0.5;
                    if (i < n) {
                        w.active_strength[i].strength_horizontal = {layers[i].pt, layers[i].pb};
                        w.active_strength[i].strength_vertical = {layers[i].pt / 2,
                                                                  layers[i].pb / 2};
                    }
                }
            }
            return n + 1;
        };
        lw->active_count = w.active_row_count = fill(active, active_bottom, false);
        lw->passive_count = w.passive_row_count = fill(passive, passive_bottom, true);
        lw->active_seabed_row = w.active_seabed_row = 0;
        lw->passive_seabed_row = w.passive_seabed_row = 0;
        lw->body_width = 5.0;
        sum_active_horizontal(*lw);
        write_file(dir / case_file_name("DAT_SD", r.tide, r.load_case),
                   encode_force_row_file(lw->forces));
        sum_passive(*lw);
        write_file(dir / case_file_name("DAT_JD", r.tide, r.load_case),
                   encode_force_row_file(lw->forces));
        sum_active_vertical(*lw);
        write_file(dir / case_file_name("DAT_ET", r.tide, r.load_case),
                   encode_force_row_file(lw->forces));
        r.work = w;
    }
    // The report's force tables and diagram; the print data.
    std::string report() {
        PrintDataWriter pdt;
        write_pressure_diagram(r, pdt);
        write_force_tables(r, pdt);
        return pdt.content();
    }
};

// The formula cells of a table's item rows, each checked to give its printed force.
std::vector<std::string> formulas(const std::vector<std::string>& form) {
    std::vector<std::string> out;
    for (std::size_t i = 3; i + 2 < form.size(); i += 3) {
        if (form[i] != "1,1,1,1,1") continue;
        const std::string& t = form[i + 1];
        const std::size_t a = t.find(',') + 1;
        const std::string f = t.substr(a, t.find(',', a) - a);
        double p = 0, h = 0, force = 0;
        const std::string half = to_cp932("1/2×");
        const bool triangle = f.rfind(half, 0) == 0;
        std::sscanf(f.c_str() + (triangle ? half.size() : 0), to_cp932("%lf×%lf").c_str(), &p, &h);
        std::sscanf(t.c_str() + t.find(',', a) + 1, "%lf", &force);
        EXPECT_NEAR(force, (triangle ? 0.5 : 1.0) * p * h, 0.0015) << t;
        out.push_back(f);
    }
    return out;
}

// Drawing numbers (the text line after a 60-unit text record) and dashed lines.
int numbers_in(const std::vector<std::string>& pzk, int from, int to) {
    int n = 0;
    for (int i = from; i + 1 < to; ++i) {
        if (pzk[i].find("   60   60   90 2") != std::string::npos &&
            pzk[i + 1].find_first_not_of("0123456789") == std::string::npos)
            ++n;
    }
    return n;
}

int index_of(const std::vector<std::string>& lines, const std::string& line) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<int>(i);
    return -1;
}

TEST(LoadReportPieces, TablesDiagramAndLabelsAgree) {
    PieceFixture f;
    // 10 to 20 kN/m2 (two triangles), 20 to 0 (one), 5 to -5 (cut at -5 m: one over 1 m), -2 to 2
    // (cut at -7 m: one over 1 m), and a clayey layer of 8 (a rectangle, no vertical component).
    f.set({{0, 10, 20, false},
           {-2, 20, 0, false},
           {-4, 5, -5, false},
           {-6, -2, 2, false},
           {-8, 8, 8, true}},
          -10, {{0, 0, 40, false}}, -10);
    const std::string pdt = f.report();
    const auto sd = f.lines("SD_SUI_00.PFM");
    EXPECT_EQ(formulas(sd), (std::vector<std::string>{
                                to_cp932("1/2×  10.000× 2.000 "), to_cp932("1/2×  20.000× 2.000 "),
                                to_cp932("1/2×  20.000× 2.000 "), to_cp932("1/2×   5.000× 1.000 "),
                                to_cp932("1/2×   2.000× 1.000 "), to_cp932("   8.000× 2.000 ")}));
    EXPECT_EQ(sd[1], "12,5,0,1");  // five heads, six pieces, the total
    const auto et = f.lines("SD_EN_00.PFM");
    EXPECT_EQ(formulas(et).size(), 5u);  // the clayey layer has no row and takes none
    EXPECT_EQ(et[1], "9,5,0,1");
    EXPECT_EQ(formulas(f.lines("JD_SUI_00.PFM")).size(), 1u);
    EXPECT_EQ(count_lines(testing::split_lines(pdt), "$R  13"), 1);

    const auto pzk = f.lines("DOATU_00.PZK");
    const int active_title = index_of(pzk, to_cp932("（主働土圧図）"));
    const int passive_title = index_of(pzk, to_cp932("（受働土圧図）"));
    ASSERT_GT(active_title, 0);
    ASSERT_GT(passive_title, active_title);
    EXPECT_EQ(numbers_in(pzk, 0, active_title), 6);
    EXPECT_EQ(numbers_in(pzk, active_title, passive_title), 1);
    int dashed = 0;
    for (const auto& l : pzk)
        if (l.rfind("L ", 0) == 0 && l.substr(l.size() - 3) == "1 2") ++dashed;
    EXPECT_EQ(dashed, 1);  // the diagonal only between the two triangles of the first layer
    for (const auto& l : pzk) EXPECT_EQ(l.find("=-"), std::string::npos) << l;
    // The closing label of the active side: 8.000 at the bottom.
    EXPECT_EQ(count_lines(pzk, " pa= 8.000kN/m\\U2 "), 2);
}

// Layers between levels entered with four decimals: every row prints the thickness its force
// takes, so that the pressure times the printed thickness gives the printed force. By hand:
// 1/2 × 991.787 × 0.6885 = 341.4227, 6.729 × 0.0002 = 0.0013 (a sliver, not 0.000 carrying
// force), 1/2 × 22.091 × 0.4792 = 5.2930, and a row cut at 7 / 11 of its 2 m, at -12.4441
// printed -12.444: 1/2 × 7 × 1.2726 = 4.4541.
TEST(LoadReportPieces, RowsBetweenFourDecimalLevelsGiveTheirForces) {
    PieceFixture f;
    f.set({{-10.0035, 0, 991.787, false},
           {-10.692, 6.729, 6.729, false},
           {-10.6922, 22.091, 0, false},
           {-11.1714, 7, -4, false}},
          -13.1714, {}, -13.1714);
    f.report();
    const auto sd = f.lines("SD_SUI_00.PFM");
    EXPECT_EQ(formulas(sd),
              (std::vector<std::string>{
                  to_cp932("1/2× 991.787×0.6885 "), to_cp932("   6.729×0.0002 "),
                  to_cp932("1/2×  22.091×0.4792 "), to_cp932("1/2×   7.000×1.2726 ")}));
    // Each force as the printed figures give it, to the thousandth.
    std::vector<std::string> forces;
    for (std::size_t i = 3; i + 2 < sd.size(); i += 3) {
        if (sd[i] != "1,1,1,1,1") continue;
        const std::string& t = sd[i + 1];
        const std::size_t a = t.find(',', t.find(',') + 1) + 1;
        forces.push_back(t.substr(a, t.find(',', a) - a));
    }
    EXPECT_EQ(forces, (std::vector<std::string>{"   341.423 ", "     0.001 ", "     5.293 ",
                                                "     4.454 "}));
}

TEST(LoadReportPieces, SideWithoutLayersAndHigherPassiveSeabed) {
    {
        PieceFixture f;
        f.set({{0, 10, 20, false}}, -10, {}, -10);
        const std::string pdt = f.report();
        const auto pzk = f.lines("DOATU_00.PZK");
        EXPECT_EQ(index_of(pzk, to_cp932("（受働土圧図）")), -1);
        for (const auto& l : pzk) EXPECT_EQ(l.find(" pp="), std::string::npos);
        EXPECT_EQ(f.lines("JD_SUI_00.PFM")[1], "6,5,0,1");
    }
    {
        // The passive seabed 2 m above the active one: the level scale spans +2 to -10 m, so
        // the axis runs from page x 600 (y of +2 m) to 3500.
        PieceFixture f;
        f.set({{0, 10, 20, false}}, -10, {{2, 0, 40, false}}, -10);
        f.report();
        const auto pzk = f.lines("DOATU_00.PZK");
        ASSERT_GT(pzk.size(), 6u);
        EXPECT_EQ(pzk[6].substr(0, 7), "L  600 ");
        EXPECT_EQ(pzk[6].substr(12, 5), "3500 ");
    }
}

// The active side ends 4 m above the passive one in a clayey layer wholly in tension, over a
// layer whose pressure passes zero at -3 m. The caption of the active diagram stands below the
// lowest level, on the active side of the axis; the zero point's level is labelled.
TEST(LoadReportPieces, CaptionAndZeroLevelOfASideEndingInTension) {
    PieceFixture f;
    f.set({{0, 10, 20, false}, {-2, 5, -5, false}, {-4, -5, -10, true}}, -6, {{0, 0, 40, false}},
          -10);
    f.report();
    const auto pzk = f.lines("DOATU_00.PZK");
    ASSERT_GT(pzk.size(), 6u);
    int axis_top = 0, axis_y = 0, axis_bottom = 0, axis_y2 = 0;
    ASSERT_EQ(
        std::sscanf(pzk[6].c_str(), "L %d %d %d %d", &axis_top, &axis_y, &axis_bottom, &axis_y2), 4)
        << pzk[6];
    ASSERT_EQ(axis_y, axis_y2);
    const int caption = index_of(pzk, to_cp932("（主働土圧図）"));
    ASSERT_GT(caption, 0);
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(pzk[caption - 1].c_str(), "K %d %d", &x, &y), 2);
    // Below the lowest level (page x grows with depth); the text runs 700 up the page from y,
    // its middle on the active side (page y grows toward the active side in load case 0).
    EXPECT_GT(x, axis_bottom) << pzk[caption - 1];
    EXPECT_GT(y - 350, axis_y + 50) << pzk[caption - 1];
    int level_labels = 0;
    for (const auto& l : pzk) level_labels += l == " -3.000 " || l == "  -3.000 ";
    EXPECT_EQ(level_labels, 1);
}

// A force that rounds to zero, and the harbour-side case's negated zero, print 0.000.
TEST(LoadReportPieces, OtherForcesPrintNoNegativeZero) {
    PieceFixture f;
    f.r.load_case = 1;
    f.ctx.cond.PageOption1 = 1;
    f.ctx.cond.ExternalForces[0][0] = {"A", -0.0002, 0.0, 0, 0};
    f.set({{0, 10, 20, false}}, -10, {{0, 0, 40, false}}, -10);
    f.r.work.other_forces[0] = {-0.0, -0.0002 * 1.5, 2.0, 1.5};
    f.report();
    for (const char* name : {"SONOTA12.PFM", "SONOTA22.PFM"}) {
        const auto form = f.lines(name);
        ASSERT_FALSE(form.empty()) << name;
        for (const auto& l : form) EXPECT_EQ(l.find("-0.000"), std::string::npos) << l;
    }
}

TEST(LoadReportPieces, PressuresThatDoNotSpanStopWithMessage57) {
    PieceFixture f;
    f.set({{0, 0, 0, false}}, -10, {{0, 0, 0, false}}, -10);
    PrintDataWriter pdt;
    EXPECT_THROW(write_pressure_diagram(f.r, pdt), StopProgram);
    EXPECT_NE(f.boxes.str().find("スケールの計算中にＸ方向の座標値が 0.0 になりました."),
              std::string::npos);
}

TEST(LoadReportPieces, OtherForcesWithTheSignOfTheLoadCase) {
    for (int load_case : {0, 1}) {
        PieceFixture f;
        f.r.load_case = load_case;
        f.ctx.cond.PageOption1 = 2;
        f.ctx.cond.ExternalForces[0][0] = {"A", 3.0, 4.0, 0, 0};
        f.ctx.cond.ExternalForces[0][1] = {"B", 5.0, -6.0, 0, 0};
        f.set({{0, 10, 20, false}}, -10, {{0, 0, 40, false}}, -10);
        // Rows as LOADWORK stores them: H x vertical arm, V x horizontal arm, the two arms.
        f.r.work.other_forces[0] = {4.0 * 2.0, 3.0 * 1.5, 2.0, 1.5};
        f.r.work.other_forces[1] = {-6.0 * 3.0, 5.0 * 2.5, 3.0, 2.5};
        f.report();
        const std::string c = std::to_string(load_case + 1);
        const auto h = f.lines("SONOTA1" + c + ".PFM");
        const auto v = f.lines("SONOTA2" + c + ".PFM");
        ASSERT_EQ(h.size(), 3u + 3u * 8u);
        ASSERT_EQ(v.size(), 3u + 3u * 6u);
        // Load case 1 (harbour side) prints the horizontal forces with the opposite sign.
        const char* h1 = load_case == 0
                             ? "1 , A                     ,     4.000 ,  2.000 ,     8.000 "
                             : "1 , A                     ,    -4.000 ,  2.000 ,     8.000 ";
        EXPECT_EQ(h[19], h1);
        EXPECT_EQ(h[h.size() - 2],
                  to_cp932(load_case == 0 ? "合　　　計,@,    -2.000 ,,   -10.000 "
                                          : "合　　　計,@,     2.000 ,,   -10.000 "));
        EXPECT_EQ(v[13], "1 , A                     ,     3.000 ,  1.500 ,     4.500 ");
        EXPECT_EQ(v[v.size() - 2], to_cp932("合　　　計,@,     8.000 ,,    17.000 "));
    }
}

TEST(LoadReportPieces, LabelMovesBelowAnyLabelItsWidthMeets) {
    struct Case {
        const char* what;
        LabelBox before;
        double x, y;
        int len;
        double y_after;
    };
    const std::vector<Case> cases = {
        // A blank first line (13 characters, 390 wide from x 100) and below it a wider label
        // starting 90 further left: its x range covers the first one's.
        {"wider below narrower", {100, 490, 1000}, 10, 1050, 16, 1090},
        {"corner inside", {100, 580, 1000}, 300, 1050, 16, 1090},
        {"apart in x", {100, 490, 1000}, 500, 1050, 16, 1050},
        {"below the lower edge", {100, 490, 1000}, 100, 1091, 16, 1091},
        {"cleared box, clear of x 0", {}, 100, 50, 16, 50},
        {"cleared box, touching x 0", {}, -30, 50, 16, 90},
    };
    for (const Case& c : cases) {
        LabelBox box = c.before;
        EXPECT_EQ(box.place(c.x, c.y, c.len, false), c.y_after) << c.what;
        EXPECT_EQ(box.left, c.x) << c.what;
        EXPECT_EQ(box.lower, c.y_after) << c.what;
    }
}

}  // namespace
}  // namespace kostra
