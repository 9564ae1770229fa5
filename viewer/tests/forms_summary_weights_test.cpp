// The stability summary, the block-weight pages, the check list's block pages, the eccentric
// studies and the load report's case heading laid out from their definitions: the print data of
// the three examples, of a design holding the block kinds the dialogs cannot enter, and of the
// eccentric-study windows' OK. Every field sent is placed once, and the figures stand in the
// rows that name them.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "common/judgement_table.h"
#include "frontend/results/bearing_factor_window.h"
#include "frontend/results/chart_method_window.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/scripted_presenters.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/hand_calculator.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/result_file.h"
#include "workcommon/rounding.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using testing::laid_out;
using testing::record;
using testing::text_rows;

// The fixed forms of these families, as the writers name them.
const std::set<std::string> kFamilies = {
    // stability summary (INWORK)
    "CAL_ANS1.PFM", "CAL_ANS2.PFM", "CAL_ANS3.PFM",
    // block weights (SEGWORK)
    "QVX_TITL.PFM", "QVX_BWT.PFM", "QVX_FRV.PFM", "QVX_FRK.PFM", "QVX_BXY.PFM", "QVX_BK00.PFM",
    "QVX_BK01.PFM", "QVX_BK02.PFM", "QVX_BK03.PFM", "QVX_BK04.PFM",
    // the check list's block pages (CONDSHT)
    "QVX_BKH.PFM", "QVX_BKK.PFM", "QVX_BKN0.PFM", "QVX_BKN1.PFM", "QVX_BKS0.PFM", "QVX_BKS1.PFM",
    "QVX_BKS2.PFM", "QVX_BKS3.PFM", "QVX_BKS4.PFM", "QVX_BKSK.PFM",
    // eccentric studies (front end) and the load report's case heading (LOADSHT)
    "QVX_HKG1.PFM", "QVX_HKG2.PFM", "GAI_TITL.PFM"};

bool mine(const std::string& name) {
    return kFamilies.count(form_key(name)) > 0;
}

design::DesignData example_design(const std::string& name) {
    design::DesignData d;
    design::ResetDesignData(d);
    for (const auto& e : examples::example_designs()) {
        if (e.name == name) e.build(d, example_chain::kSource / "data");
    }
    return d;
}

void copy_data(const fs::path& dir, const char* name) {
    fs::copy_file(example_chain::kSource / "data" / name, dir / name,
                  fs::copy_options::overwrite_existing);
}

// The block kinds no dialog enters (they come with older or imported projects), added to the
// block example: a caisson of 2 × 2 cells with one fill layer (type 2), a four-corner block
// (type 4) and a mirrored block placed from a point group (type 8). The sliding factor asked
// for is raised so that some sliding checks fail.
void add_other_blocks(design::DesignData& d) {
    d.SafetyFactor[0] = {8.0, 8.0};

    design::BlockRecord& c = d.Blocks[4];
    c.BlockType = 2;
    c.SubKind = 1;  // footings on both sides
    design::BodySection& b = c.Body;
    b.Name = "係船ケーソン";
    b.OriginX = 24.0;
    b.OriginY = -10.0;
    b.WetUnitWeight = 24.0;
    b.SubmergedUnitWeight = 14.0;
    b.SaturatedUnitWeight = 24.0;
    b.PointCount = 2;                      // cells across
    b.PointFlag = 2;                       // cells along
    b.BodyDims[0] = {5.0, 0.5, 0.5, 0.0};  // H, bottom slab, footing
    b.BodyDims[1] = {6.0, 1.0, 0.4, 0.3};  // B, footing width, side wall, partition wall
    b.BodyDims[2] = {8.0, 0.4, 0.3, 0.0};  // L, side wall and partition wall across
    b.BodyDims[3] = {0.3, 0.3, 0.3, 0.0};  // haunches: vertical, horizontal, footing
    b.CellWidths[0] = {2.45, 2.45, 0, 0, 0, 0, 0, 0};
    b.CellWidths[1] = {3.45, 3.45, 0, 0, 0, 0, 0, 0};
    b.PartCount = 1;
    b.PartNames[0] = "中詰砂";
    b.PartDims[0][0] = 4.5;
    b.PartDims[1][0] = 20.0;
    b.PartDims[2][0] = 18.0;
    b.PartDims[3][0] = 10.0;
    d.BlockOrder[4] = 4;

    design::BlockRecord& k = d.Blocks[5];
    k.BlockType = 4;
    design::CornerSection& q = k.Corner;
    q.Name = "消波ブロック";
    q.OriginX = 18.0;
    q.OriginY = 5.0;
    q.AuxValue = 12.0;  // displaced volume
    q.Weight = 200.0;
    q.BoxWidth = 2.0;
    q.BoxHeight = 1.5;
    q.BoxLength = 4.0;
    q.ExtraValue = 0.25;  // shift of the top per metre of height
    q.CentroidX = 19.2;
    q.CentroidY = 5.75;
    q.CornerX = {18.0, 18.375, 20.375, 20.0};
    q.CornerY = {5.0, 6.5, 6.5, 5.0};
    d.BlockOrder[5] = 5;

    design::PointGroup& g = d.PointGroups[0];
    g.GroupName = "方塊";
    g.GroupValues = {3.0, 5.0, 2.0, 1.5, 1.0, 30.0};  // width, length, height, xg, yg, volume
    g.VertexCount = 2;
    g.VertexX[0] = 1.0;
    g.VertexZ[0] = 15.0;
    g.VertexX[1] = 2.0;
    g.VertexZ[1] = 30.0;
    g.PairCount = 4;
    g.PairA = {0, 0.0, 0.0, 3.0, 3.0};
    g.PairB = {0, 0.0, 2.0, 2.0, 0.0};
    g.LinkCount = 4;
    g.LinkA = {0, 1, 2, 3, 4};
    g.LinkB = {0, 2, 3, 4, 1};
    d.PointGroupCount = 1;
    design::BlockRecord& p = d.Blocks[6];
    p.BlockType = 8;
    design::GroupSection& s = p.Group;
    s.Name = "方塊（右）";
    s.OriginX = 8.0;
    s.OriginY = 5.0;
    s.WetUnitWeight = 23.0;
    s.BoxWidth = 3.0;
    s.BoxHeight = 2.0;
    s.BoxLength = 5.0;
    s.CentroidX = 9.5;
    s.CentroidY = 6.0;
    s.CornerX = {8.0, 8.0, 11.0, 11.0};
    s.CornerY = {5.0, 7.0, 7.0, 5.0};
    s.PointGroupIndex = 0;
    s.MirrorFlag = 1;
    d.BlockOrder[6] = 6;
    d.UsedBlockCount = static_cast<design::Int>(design::used_block_count(d));
}

// The design a work folder of this file was run from.
design::DesignData design_of(const std::string& folder) {
    if (folder != "variant") return example_design(folder);
    design::DesignData d = example_design("block_type");
    add_other_blocks(d);
    return d;
}

// The three examples and the variant, run once for all tests of the file; the eccentric-study
// windows confirmed with OK where the bearing layer calls for them.
class FormFamilies : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ = std::make_unique<kostra::testing::TempFolder>();
        for (const char* name : {"block_type", "wall_type", "tangent_circle"}) {
            fs::create_directories(folder(name));
            testing::run_example(folder(name), name);
            ASSERT_FALSE(HasFatalFailure()) << name;
        }
        fs::create_directories(folder("variant"));
        testing::run_variant(folder("variant"), "block_type", add_other_blocks);
        ASSERT_FALSE(HasFatalFailure());

        // A sandy bearing layer: the chart method; a clayey one: the bearing-factor method.
        ui::ScriptedMessagePresenter boxes;
        const fs::path sandy = folder("block_type");
        for (const char* chart : {"FAI30.CSV", "FAI35.CSV", "FAI40.CSV", "FAI45.CSV"}) {
            copy_data(sandy, chart);
        }
        const design::DesignData block = example_design("block_type");
        ASSERT_EQ(block.BearingKind, 0);
        results::ChartMethodWindow chart(block, sandy, boxes, nullptr);
        chart.show();
        QTest::mouseClick(chart.ok_button, Qt::LeftButton);

        const fs::path clayey = folder("wall_type");
        copy_data(clayey, "KS_AB.CSV");
        design::DesignData wall = example_design("wall_type");
        ASSERT_EQ(wall.BearingKind, 1);
        results::BearingFactorWindow factors(wall, clayey, boxes, nullptr);
        factors.show();
        QTest::mouseClick(factors.ok_button, Qt::LeftButton);
        EXPECT_TRUE(boxes.boxes().empty());
        ASSERT_TRUE(fs::exists(sandy / "DB005SHK.PDT"));
        ASSERT_TRUE(fs::exists(clayey / "DB005SHK.PDT"));
    }
    static void TearDownTestSuite() { root_.reset(); }

    static fs::path folder(const std::string& name) { return root_->path() / name; }

    static inline std::unique_ptr<kostra::testing::TempFolder> root_;
};

std::vector<std::string> rows_starting(const std::vector<std::string>& rows,
                                       const std::string& head) {
    std::vector<std::string> out;
    for (const std::string& r : rows) {
        if (r.rfind(head + " ", 0) == 0) out.push_back(r);
    }
    return out;
}

TEST_F(FormFamilies, EveryFieldSentIsPlacedOnceAndEveryFormIsReached) {
    const FormLibrary library(testing::kInstalledForms);
    std::set<std::string> reached;
    for (const char* name : {"block_type", "wall_type", "tangent_circle", "variant"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(testing::joined_faults(testing::audit_fixed_forms(folder(name), mine, library)),
                  "");
        for (const testing::FormUse& u : testing::fixed_uses(folder(name)).forms) {
            if (mine(u.form)) reached.insert(form_key(u.form));
        }
    }
    std::string missing;
    for (const std::string& f : kFamilies) {
        if (!reached.count(f)) missing += f + " ";
    }
    EXPECT_EQ(missing, "");
}

// One check row of the summary: where the judgement table keeps it and how it is printed.
struct SummaryRow {
    const char* head;  // the first texts of the row
    CheckSlots check;
    bool factor;  // passes at least its required value, else at most its allowable one
    const char* required_format;
};

// The mark is true of the two figures as printed: "＞" or "＜" where they differ; equal as
// printed, "≧" where a factor passes or a stress fails, "≦" where a stress passes or a factor
// fails.
std::string summary_cell(const JudgementTable& j, int t, int c, const SummaryRow& r) {
    const int flag = j.out_flag[t][c][r.check.flag];
    const std::string value = format("%.3f", j.computed[t][c][r.check.item]);
    const std::string required = format(r.required_format, j.required[t][c][r.check.required]);
    double v = 0, q = 0;
    std::from_chars(value.data(), value.data() + value.size(), v);
    std::from_chars(required.data(), required.data() + required.size(), q);
    const char* sign = v > q ? "＞" : v < q ? "＜" : (flag == 0) == r.factor ? "≧" : "≦";
    return value + " " + sign + " " + required + (flag ? " OUT" : "");
}

// Each check row of every summary page against CAL_ANZ.DAT: page by page the wave cases, then
// the seismic cases of a tide level, column A the crest or sea-side case, column B the other.
// By hand, block type, H.W.L., wave crest: CAL_ANZ.DAT line 1 "5.757000,1.200000,0" gives the
// sliding row "滑動 安全率 / 所要安全率 － 5.757 ＞ 1.2" and line 2 "2.636000,1.200000,0" the
// overturning row "2.636 ＞ 1.2"; the wave trough follows in column B (10.027 ＞ 1.2).
TEST_F(FormFamilies, StabilitySummaryRowsCarryTheJudgementTable) {
    const std::vector<SummaryRow> external = {
        {"滑動 安全率 / 所要安全率 －", kSlidingCheck, true, "%.1f"},
        {"転倒 安全率 / 所要安全率 －", kOverturningCheck, true, "%.1f"},
        {"支持力 地盤反力 / 許容支持力 kN/m²", kBearingCheck, false, "%.3f"},
    };
    struct Case {
        const char* folder;
        std::vector<SummaryRow> rows;
    };
    const std::vector<Case> cases = {
        {"block_type",
         {{"端趾圧 端趾圧 / 許容圧縮応力度 kN/m²", kToePressureCheck, false, "%.0f"}}},
        {"wall_type",
         {{"せん断 短壁 せん断応力度 / 許容応力度 kN/m²", kShortWallShearCheck, false, "%.0f"},
          {"抜け出し 最小安全率 / 所要安全率 －", kPullOutCheck, true, "%.1f"}}},
        {"tangent_circle",
         {{"内部応力 内部応力 / 設計基準強度 kN/m²", kInternalStressCheck, false, "%.0f"}}},
        // Sliding asked for 8.0: the checks that fail show OUT and ＜ in their own row.
        {"variant", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.folder);
        const fs::path dir = folder(k.folder);
        JudgementTable j;
        std::string error;
        ASSERT_TRUE(parse_judgement_text(read_file(dir / "CAL_ANZ.DAT").value_or(""), j, error))
            << error;
        const design::DesignData d = design_of(k.folder);
        const auto pages = laid_out(dir, "DBMCALAS.PDT");
        const auto rows = text_rows(pages);
        std::vector<SummaryRow> checks = external;
        checks.insert(checks.end(), k.rows.begin(), k.rows.end());
        for (const SummaryRow& r : checks) {
            SCOPED_TRACE(r.head);
            const auto found = rows_starting(rows, r.head);
            std::size_t page = 0;
            for (int t = 0; t < 4; ++t) {
                for (int first : {0, 2}) {
                    const bool a = d.CaseSkip[t][first] == 0, b = d.CaseSkip[t][first + 1] == 0;
                    if (!a && !b) continue;
                    ASSERT_LT(page, found.size());
                    std::string expect = r.head;
                    if (a) expect += " " + summary_cell(j, t, first, r);
                    if (b) expect += " " + summary_cell(j, t, first + 1, r);
                    EXPECT_EQ(found[page++], expect) << "tide " << t << " case " << first;
                }
            }
            EXPECT_EQ(page, found.size());
        }
    }
    // The heads name the tide level and the two cases of the page.
    const auto block = text_rows(laid_out(folder("block_type"), "DBMCALAS.PDT"));
    EXPECT_EQ(block[1], "安定計算結果の一覧 潮位 H.W.L.");
    EXPECT_EQ(block[2], "検討項目 照査の内容 単位 波圧時,波の山 波圧時,波の谷");
    EXPECT_EQ(rows_starting(block, "滑動")[0],
              "滑動 安全率 / 所要安全率 － 5.757 ＞ 1.2 10.027 ＞ 1.2");
    EXPECT_EQ(rows_starting(block, "転倒")[0],
              "転倒 安全率 / 所要安全率 － 2.636 ＞ 1.2 6.246 ＞ 1.2");
    int outs = 0;
    for (const std::string& r : text_rows(laid_out(folder("variant"), "DBMCALAS.PDT"))) {
        if (r.rfind("判定欄", 0) != 0 && r.find(" OUT") != std::string::npos) {
            ++outs;
            EXPECT_EQ(r.rfind("滑動 ", 0), 0u) << r;
        }
    }
    EXPECT_GT(outs, 0);
    // The wall type's pull-out study: the reference level Lr and the bottom of the slice that
    // gave the smallest factor, each in its row.
    const auto wall = text_rows(laid_out(folder("wall_type"), "DBMCALAS.PDT"));
    JudgementTable j;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(read_file(folder("wall_type") / "CAL_ANZ.DAT").value_or(""), j,
                                     error));
    const auto top = rows_starting(wall, "検討範囲の上端 Lr（標高） m");
    const auto bottom = rows_starting(wall, "安全率最小の下端（標高） m");
    ASSERT_FALSE(top.empty());
    ASSERT_FALSE(bottom.empty());
    EXPECT_EQ(top[0], minus_signs(format("検討範囲の上端 Lr（標高） m %.3f %.3f",
                                         j.computed[0][0][kItemPullOutTop],
                                         j.computed[0][1][kItemPullOutTop])));
    EXPECT_EQ(bottom[0], minus_signs(format("安全率最小の下端（標高） m %.3f %.3f",
                                            j.computed[0][0][kItemPullOutBottom],
                                            j.computed[0][1][kItemPullOutBottom])));
    // Lr: the top of the upper layer (-10.000) less the short-wall depth Ds = 6 m.
    EXPECT_EQ(j.computed[0][0][kItemPullOutTop], -16.0);

    testing::save_pages(laid_out(folder("block_type"), "DBMCALAS.PDT"), "forms_summary_block", 1);
    testing::save_pages(laid_out(folder("wall_type"), "DBMCALAS.PDT"), "forms_summary_wall", 1);
    testing::save_pages(laid_out(folder("tangent_circle"), "DBMCALAS.PDT"), "forms_summary_circle",
                        1);
}

// The x of the improved body's toe about which SEGWORK takes its moments: the right edge of
// the improved layers in load cases 0 and 2, the left edge in 1 and 3 (the examples' layers
// have level bottoms, so the extreme x of their outlines is the corner).
double toe_x(const design::DesignData& d, int load_case) {
    double right = -1e9, left = 1e9;
    for (const design::BlockRecord& b : d.Blocks) {
        const design::OutlineSection& o = b.Outline;
        if (b.BlockType == 7) {
            right = std::max(right, o.OriginX + o.OutlineX[0]);
            left = std::min(left, o.OriginX);
        } else if (b.BlockType == 6) {
            for (int j = 0; j < o.PointCount; ++j) {
                right = std::max(right, o.OriginX + o.OutlineX[j]);
                left = std::min(left, o.OriginX + o.OutlineX[j]);
            }
        }
    }
    return load_case % 2 == 0 ? right : left;
}

double rounded(double v) {
    return round_to_unit(v, 0.001, kRoundNearest);
}

std::vector<double> numbers_after(const std::string& row, const std::string& head) {
    std::vector<double> out;
    // A figure's minus sign "−" read as the ASCII sign.
    std::string figures = row.substr(head.size());
    for (std::size_t k; (k = figures.find("−")) != std::string::npos;)
        figures.replace(k, std::string("−").size(), "-");
    std::istringstream in(figures);
    double v;
    while (in >> v) out.push_back(v);
    return out;
}

// The total rows of the block tables, weight pass less buoyancy pass, are what SEGWORK stores
// in CAL_ANS.DAT: slot 0 the effective weight of all blocks, slot 2 that of the unimproved
// share of the wall-type layers, slot 16 the moment about the toe, each block's force times its
// rounded lever arm x_toe - x (load cases 0, 2) or x - x_toe (1, 3), rounded as SEGWORK rounds.
TEST_F(FormFamilies, BlockWeightTotalsAreTheResultFileSlots) {
    const std::string block_total = "計 （x, y はブロックの重心）";
    const std::string improved = "計 改良体（x, y は重心）";
    const std::string unimproved = "計 未改良体（x, y は重心）";
    for (const char* name : {"block_type", "wall_type", "tangent_circle"}) {
        SCOPED_TRACE(name);
        const fs::path dir = folder(name);
        ResultFile r;
        ASSERT_EQ(read_result_file(dir / "CAL_ANS.DAT", ResultStage::kInwork, r),
                  ResultReadStatus::kOk);
        const design::DesignData d = example_design(name);
        int cases = 0, layer_shares = 0;
        for (int t = 0; t < 4; ++t) {
            for (int c = 0; c < 4; ++c) {
                if (d.CaseSkip[t][c] != 0) continue;
                ++cases;
                SCOPED_TRACE(::testing::Message() << "tide " << t << " case " << c);
                const double toe = toe_x(d, c);
                double w[2] = {}, w2[2] = {}, m[2] = {};
                int pass = 0;
                for (const std::string& row :
                     text_rows(laid_out(dir, format("DB%d%d0BLK.PDT", t, c)))) {
                    if (row == "各ブロックの浮力、重心") pass = 1;
                    for (const std::string* head : {&block_total, &improved, &unimproved}) {
                        if (row.rfind(*head + " ", 0) != 0) continue;
                        const auto v = numbers_after(row, *head);
                        ASSERT_EQ(v.size(), 5u) << row;
                        const double arm = rounded(c % 2 == 0 ? toe - v[1] : v[1] - toe);
                        w[pass] += v[0];
                        m[pass] += rounded(v[0] * arm);
                        if (head == &unimproved) {
                            w2[pass] += v[0];
                            ++layer_shares;
                        }
                    }
                }
                EXPECT_NEAR(w[0] - w[1], r.CaseForces[t][c][0], 1e-6);
                EXPECT_NEAR(w2[0] - w2[1], r.CaseForces[t][c][2], 1e-6);
                EXPECT_NEAR(m[0] - m[1], r.CaseForces[t][c][16], 1e-6);
                EXPECT_GT(w[0], w[1]);
            }
        }
        EXPECT_GT(cases, 0);
        EXPECT_EQ(layer_shares > 0, name == std::string("wall_type"));
    }
    // By hand, block type, H.W.L. 1.5 m: the caisson (γt 18, γsat 20, 12 m wide, -10 to +3 m)
    // above the water is 12.000 × 1.500 × 18.000 = 324.000 kN/m at x = 5 + 6 = 11.000 and
    // y = 1.5 + 0.75 = 2.250, W·x = 3564.000, W·y = 729.000; below it 12.000 × 11.500 × 20.000
    // = 2760.000; the caisson's total 3084.000 at ȳ = (729 - 11730) / 3084 = -3.567.
    const auto rows = text_rows(laid_out(folder("block_type"), "DB000BLK.PDT"));
    const auto pieces = rows_starting(rows, "1");
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0], "1 12.000 × 1.500 × 18.000 324.000 11.000 2.250 3564.000 729.000");
    EXPECT_EQ(rows_starting(rows, block_total)[0],
              block_total + " 3084.000 11.000 −3.567 33924.000 −11001.000");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "《ケーソン》 W = b × h × γ"), rows.end());
    // A wall-type layer's piece: width × height × γ × share.
    const auto wall = text_rows(laid_out(folder("wall_type"), "DB000BLK.PDT"));
    EXPECT_NE(std::find(wall.begin(), wall.end(), "《改良土上層》 W = b × h × γ × 割合"),
              wall.end());
    EXPECT_NE(std::find(wall.begin(), wall.end(),
                        "2 22.000× 6.000 × 17.000 × 0.667 1496.748 11.000 −13.000 16464.228 "
                        "−19457.724"),
              wall.end());

    testing::save_pages(laid_out(folder("block_type"), "DB000BLK.PDT"), "forms_block_weights", 3);
    testing::save_pages(laid_out(folder("wall_type"), "DB000BLK.PDT"), "forms_block_weights_wall",
                        1);
}

// The check list's block pages: each value under the name its dialog gives it, and for the
// kinds no dialog enters (caisson, four-corner block, point-group block) the names of their
// parts.
TEST_F(FormFamilies, CheckListBlockPagesNameEachValue) {
    const auto pages = laid_out(folder("variant"), "DB0000CK.PDT");
    const auto rows = text_rows(pages);
    for (const char* expect : {
             // rectangle (dialog 矩形形状)
             "Aブロック 《ケーソン》",
             "単位体積重量 (kN/m³)： 20.000 18.000 10.000",
             "ブロック寸法 (m)： 12.000 13.000",
             "ブロック配置基準 (m)： 5.000 −10.000",
             // the caisson of 2 × 2 cells
             "Eブロック 《係船ケーソン》",
             "フーチング形状：水平形状、両側",
             "本体幅 B (m)： 6.000",
             "本体高さ H (m)： 5.000",
             "本体長さ L (m)： 8.000",
             "側壁厚 (m)： 0.400 0.400",
             "隔壁厚 (m)： 0.300 0.300",
             "セル数： 2 2",
             "垂直ハンチ (m)： 0.300",
             "4.500 中詰砂 20.000 18.000 10.000",
             // the four-corner block
             "重量 W (kN)： 200.000",
             "ブロック寸法 (m)： 2.000 1.500 4.000",
             "上辺の傾き s： 0.25",
             "重心の座標 (m)： 19.200 5.750",
             // the point-group block, mirrored
             "重心 (基準点から, m)： 1.500 1.000",
             "形状の向き： 右向き",
         }) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), expect), rows.end()) << expect;
    }
    // Two rows of cell sizes: the first with the page, the second its own row.
    const auto cells = std::count(rows.begin(), rows.end(), "2.450 3.450");
    EXPECT_EQ(cells, 2);
    std::vector<Page> block_pages;
    for (const Page& p : pages) {
        const auto texts = testing::all_text({p});
        if (texts.find("ブロック配置基準") != std::string::npos) block_pages.push_back(p);
    }
    testing::save_pages(block_pages, "forms_check_list_blocks", 3);
}

// The eccentric studies as their windows wrote them, each step with its figures: the chart
// method's chart (its φ, and the bearing layer's where it differs), Q = γ·B·N / 2 and
// F = Q / (V / B) (cut to 0.001); the bearing-factor method's steps of the table, Nc = a + b of
// the row used and qa = Nc·c0 / F + q', recomputed here from the figures the pages print.
TEST_F(FormFamilies, EccentricStudiesShowEachStep) {
    auto fields_of = [](const fs::path& pdt) {
        std::map<int, std::string> f;
        const auto read = read_print_data(pdt);
        for (const PrintLine& l : std::get<PrintDataDocument>(read).lines) {
            if (l.kind == PrintLineKind::Field) {
                const auto b = l.value.find_first_not_of(' ');
                f[l.number] = b == std::string::npos ? std::string() : l.value.substr(b);
            }
        }
        return f;
    };
    auto number = [](const std::string& s) { return std::stod(s); };
    auto expect_rows = [](const std::vector<std::string>& rows,
                          const std::vector<std::string>& expected) {
        for (const std::string& expect : expected) {
            EXPECT_NE(std::find(rows.begin(), rows.end(), expect), rows.end())
                << expect << "\n"
                << testing::listed(rows);
        }
    };
    {
        const fs::path dir = folder("block_type");
        auto f = fields_of(dir / "DB005SHK.PDT");
        const double gamma = number(f[13]), b = number(f[4]), n = number(f[6]), v = number(f[1]);
        const double q = rounded(gamma * b * n / 2);
        const double fs = round_to_unit(q / (v / b), 0.001, kRoundDown);
        const double required = number(f[7]);
        // The window starts on the 30° chart; the example's bearing layer has φ = 34°.
        EXPECT_EQ(f[12], "30");
        EXPECT_EQ(f[14], "34.0");
        const auto pages = laid_out(dir, "DB005SHK.PDT");
        expect_rows(text_rows(pages),
                    {format("支持力係数 N = %s φ = 30° の図表（下図）から読む", f[6].c_str()),
                     "（支持層の内部摩擦角は φ = 34.0°。図表は φ = 30° のものを用いた）",
                     "支持力 Q = γ・B・N / 2",
                     format("= %s × %s × %s / 2 = %.3f kN/m²", f[13].c_str(), f[4].c_str(),
                            f[6].c_str(), q),
                     format("= %.3f / (%s / %s) = %.3f %s 設計安全率 F s = %.3f %s", q,
                            f[1].c_str(), f[4].c_str(), fs,
                            fs > required   ? "＞"
                            : fs < required ? "＜"
                                            : "≧",  // a tie passes
                            required, fs >= required ? "Ｏ.Ｋ." : "ＯＵＴ"),
                     format("偏心率 |ε| = 2|e| / B = %s", f[5].c_str())});
        testing::save_pages(pages, "forms_eccentric_chart", 1);
    }
    {
        const fs::path dir = folder("wall_type");
        auto f = fields_of(dir / "DB005SHK.PDT");
        const double nc = number(f[10]), c0 = number(f[8]), fs = number(f[11]), q = number(f[12]);
        const double qa = rounded(nc * c0 / fs + q);
        // Nc as the window found it: a + b of the table row it chose, or the rule beyond the
        // table, (1 − |ε|) / tanθ with tanθ at least 0.25.
        std::string nc_line;
        if (f.count(20)) {
            EXPECT_NEAR(number(f[20]) + number(f[21]), nc, 0.0051);
            nc_line = format("支持力係数 Nc = a + b = %s + %s = %s", f[20].c_str(), f[21].c_str(),
                             f[10].c_str());
        } else {
            ASSERT_TRUE(f.count(23)) << "neither a, b nor the rule's tanθ";
            EXPECT_EQ(f[17], "0.25以上");
            EXPECT_NEAR((1 - number(f[5])) / number(f[23]), nc, 0.0051);
            nc_line = format(
                "支持力係数（tanθ が 0.25 以上） Nc = (1 − |ε|) / tanθ = (1 − %s) / "
                "%s = %s",
                f[5].c_str(), f[23].c_str(), f[10].c_str());
        }
        const auto pages = laid_out(dir, "DB005SHK.PDT");
        const double t1 = number(f[15]);
        expect_rows(text_rows(pages), {format("表の区分 tanθ：%s |ε|：%s κ：%s", f[17].c_str(),
                                              f[18].c_str(), f[19].c_str()),
                                       nc_line, "許容支持力 q a = Nc・c 0 / F + q'",
                                       format("= %s × %s / %s + %s = %.3f kN/m²", f[10].c_str(),
                                              f[8].c_str(), f[11].c_str(), f[12].c_str(), qa),
                                       format("地盤反力 q 1 = %.3f kN/m² ", t1) +
                                           (qa >= t1 ? "q a ＞ q 1 Ｏ.Ｋ." : "q a ＜ q 1 ＯＵＴ")});
        testing::save_pages(pages, "forms_eccentric_bearing_factor", 1);
    }
}

// Every load report opens with the kind of case it studies.
TEST_F(FormFamilies, LoadReportsOpenWithTheirCase) {
    for (const auto& [pdt, expect] : std::vector<std::pair<const char*, const char*>>{
             {"DB001DAT.PDT", "外力の算定 常時の検討"},
             {"DB021DAT.PDT", "外力の算定 地震時の検討"}}) {
        const auto rows = text_rows(laid_out(folder("block_type"), pdt));
        ASSERT_GT(rows.size(), 1u);
        EXPECT_EQ(rows[1], expect) << pdt;
    }
}

}  // namespace
}  // namespace kostra::viewer
