#include <gtest/gtest.h>

#include "stability/common/testing/distinct_forces.h"
#include "stability/inwork/tests/inwork_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

using testing::has_line;
using testing::InworkDesign;
using testing::run_in;
using testing::TempFolder;

std::vector<std::string> file_lines(const TempFolder& dir, const std::string& name) {
    auto bytes = read_file(dir / name);
    if (!bytes) return {};
    return split_lines(cp932_to_utf8(*bytes));
}

TEST(Inwork, WallTypeRunCompletesTheChainFiles) {
    TempFolder dir;
    InworkDesign d;
    d.with_short_walls();
    d.write(dir.path());
    auto r = run_in(dir.path(), inwork_main_work);
    ASSERT_EQ(r.exit_code, 0) << r.boxes;
    EXPECT_EQ(r.boxes, "");

    auto bytes = read_file(dir / "CAL_ANS.DAT");
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 12320u);
    auto res = std::make_unique<ResultFile>();
    ASSERT_TRUE(decode_result_file(*bytes, ResultStage::kInwork, *res));
    EXPECT_EQ(res->CaseForces, d.result->CaseForces);
    EXPECT_EQ(res->ExternalCheckRecord, d.result->ExternalCheckRecord);
    EXPECT_DOUBLE_EQ(res->InternalCheckRecord[0][0][0], 185.005);
    EXPECT_DOUBLE_EQ(res->InternalCheckRecord[0][0][3], 2.7);
    EXPECT_EQ(res->InternalCheckRecord[0][0][4], kNotComputed);
    EXPECT_EQ(res->InternalCheckRecord[0][0][28], 0.0);
    EXPECT_EQ(res->InternalCheckRecord[3][3][0], kNotComputed);

    auto anz = file_lines(dir, "CAL_ANZ.DAT");
    ASSERT_EQ(anz.size(), 128u);
    EXPECT_EQ(anz[2], "194.005000,598.000000,0");
    EXPECT_EQ(anz[3], "185.005000,200.000000,0");
    EXPECT_EQ(anz[6], "2.700000,-3.000000,-5.000000,1.200000,0");
    EXPECT_EQ(anz[8 + 3], "0.000000,0.000000,0");

    for (const char* name :
         {"DB006TAN.PDT", "DB007SEN.PDT", "DB008NUK.PDT", "DBMCALAS.PDT", "CAL_HEN.DAT"})
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    // What the run wrote is what the viewer holds its reports against.
    testing::expect_reports_recorded(dir.path());
}

// The OUTWORK fixture pair, load case 0, B 10: V = 1500 + 20 − 10 − 50 = 1460,
// H = 300 + 250 = 550, Mr = 9000 + 100 + 200 − 100 = 9200, Mo = 1200 + 1500 = 2700,
// e = |6500 / 1460 − 5| = 0.54795 → 0.548, 2e/B = 0.1096 → 0.110.
// c_b at the top of the last passive row (-12): (0 + 12) × 2 + 40 = 64.
TEST(Inwork, EccentricLoadFileOfTheFixturePair) {
    TempFolder dir;
    InworkDesign d;
    // Tide level 1 is switched off although its case switch is 0: all zeros there.
    d.cond.CaseSkip[1][0] = 0;
    d.result->CaseForces[1][0] = d.result->CaseForces[0][0];
    // A studied pair without any vertical force: no eccentricity.
    d.study(0, 1);
    d.pressures.push_back(InworkDesign::one_slice_record(40, 60, 20, 30));
    d.write(dir.path());
    auto r = run_in(dir.path(), inwork_main_work);
    ASSERT_EQ(r.exit_code, 0) << r.boxes;
    // Case 1 has no ground reaction from OUTWORK: its toe pressure is not computed.
    EXPECT_NE(r.boxes.find("BOX ok 端趾圧: [H.W.L.]波圧時,波の谷"), std::string::npos);

    auto lines = file_lines(dir, "CAL_HEN.DAT");
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[0], "6,1,2,3,4,5,TEST");
    const std::vector<std::string> tide0 = {
        "1460.000000,0.000000,0.000000,0.000000",
        "550.000000,0.000000,0.000000,0.000000",
        "9200.000000,0.000000,0.000000,0.000000",
        "2700.000000,0.000000,0.000000,0.000000",
        "10.000000",
        "0.548000,-9999.990000,0.000000,0.000000",
        "0.110000,-9999.990000,0.000000,0.000000",
        "2.000000",
        "64.000000",
        "8.000000",
        "18.000000,0.000000,18.000000,0.000000",
        "194.005000,-9999.990000,0.000000,0.000000",
    };
    for (std::size_t i = 0; i < tide0.size(); ++i) EXPECT_EQ(lines[1 + i], tide0[i]) << i;
    const std::vector<std::string> tide1 = {
        "0.000000,0.000000,0.000000,0.000000",
        "0.000000,0.000000,0.000000,0.000000",
        "0.000000,0.000000,0.000000,0.000000",
        "0.000000,0.000000,0.000000,0.000000",
        "10.000000",
        "0.000000,0.000000,0.000000,0.000000",
        "0.000000,0.000000,0.000000,0.000000",
        "2.000000",
        "64.000000",
        "8.000000",
        "18.000000,0.000000,18.000000,0.000000",
        "0.000000,0.000000,0.000000,0.000000",
    };
    for (std::size_t i = 0; i < tide1.size(); ++i) EXPECT_EQ(lines[13 + i], tide1[i]) << i;
}

// H is rounded down, the other values to nearest; the wave trough adds the uplift.
TEST(Inwork, EccentricLoadRoundingAndUpliftSign) {
    InworkDesign d;
    auto& k = d.result->CaseForces[0][1];
    k[0] = 1000;
    k[11] = 50;
    k[6] = 100.0009;
    d.study(0, 1);
    testing::Bench b(d);
    auto lines = split_lines(eccentric_load_text(*b.run));
    EXPECT_EQ(lines[1], "1460.000000,1050.000000,0.000000,0.000000");
    EXPECT_EQ(lines[2], "550.000000,100.000000,0.000000,0.000000");
}

// Every force of the pair in its own figure: V = 1000 + 200 + 30 + 4 - 0.5 + 64 = 1297.500
// (the wave pressure's vertical 7000 stays out), H = 300 + 40 + 5 + 0.25 = 345.250 (the passive
// pressure stays out).
TEST(Inwork, EccentricLoadSumsEveryForceOfThePair) {
    InworkDesign d;
    auto& k = d.result->CaseForces[0][1];
    k = testing::distinct_forces();
    d.study(0, 1);
    testing::Bench b(d);
    auto lines = split_lines(eccentric_load_text(*b.run));
    EXPECT_EQ(lines[1], "1460.000000,1297.500000,0.000000,0.000000");
    EXPECT_EQ(lines[2], "550.000000,345.250000,0.000000,0.000000");
}

TEST(Inwork, EarthPressureRecordsMustMatchTheStudiedPairs) {
    struct Case {
        const char* what;
        int records;
    } cases[] = {{"one too few", 0}, {"one too many", 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TempFolder dir;
        InworkDesign d;
        d.pressures.resize(static_cast<std::size_t>(k.records),
                           InworkDesign::one_slice_record(40, 60, 20, 30));
        d.write(dir.path());
        auto r = run_in(dir.path(), inwork_main_work);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.boxes.find("BOX ok error: 土圧計算ファイル (DAT_ANS.DAT)"), std::string::npos)
            << r.boxes;
        EXPECT_FALSE(std::filesystem::exists(dir / "CAL_HEN.DAT"));
    }
}

TEST(Inwork, MissingOrShortInputsStop) {
    struct Case {
        const char* what;
        void (*spoil)(const TempFolder&);
        const char* box;
    } cases[] = {
        {"no CAL_ANZ.DAT", [](const TempFolder& f) { std::filesystem::remove(f / "CAL_ANZ.DAT"); },
         "BOX ok error: 判定結果ファイル (CAL_ANZ.DAT) が見つかりません。"},
        {"short CAL_ANZ.DAT",
         [](const TempFolder& f) {
             auto text = *read_file(f / "CAL_ANZ.DAT");
             write_file(f / "CAL_ANZ.DAT", text.substr(0, text.size() / 2));
         },
         "BOX ok error: 判定結果ファイル (CAL_ANZ.DAT)"},
        {"no CAL_ANS.DAT", [](const TempFolder& f) { std::filesystem::remove(f / "CAL_ANS.DAT"); },
         "BOX ok error: 計算結果ファイル (CAL_ANS.DAT) が見つかりません。"},
        {"CAL_ANS.DAT of LOADWORK",
         [](const TempFolder& f) { std::filesystem::resize_file(f / "CAL_ANS.DAT", 7840); },
         "BOX ok error: 計算結果ファイル (CAL_ANS.DAT)"},
        {"no DAT_ANS.DAT", [](const TempFolder& f) { std::filesystem::remove(f / "DAT_ANS.DAT"); },
         "BOX ok error: 土圧計算ファイル (DAT_ANS.DAT) が見つかりません。"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TempFolder dir;
        InworkDesign d;
        d.write(dir.path());
        k.spoil(dir);
        auto r = run_in(dir.path(), inwork_main_work);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes.rfind(k.box, 0), 0u) << r.boxes;
        EXPECT_EQ(read_file(dir / "CAL_ANS.DAT").value_or("").size() == 12320u, false);
    }
}

// Block type with only case 1 of tide level 0 studied: one page, column B only; the failed toe
// pressure shows OUT and its sign.
TEST(Inwork, SummaryPagesAndSigns) {
    TempFolder dir;
    InworkDesign d;
    d.cond.ImprovementType = kImprovementBlock;
    d.cond.CaseSkip[0] = {1, 0, 1, 1};
    d.result->ExternalCheckRecord[0][1] = d.result->ExternalCheckRecord[0][0];
    d.result->LoadedWidth[0][1] = 10;
    d.judge.computed[0][1][kItemSliding] = 1.949;
    d.judge.required[0][1][kRequiredSliding] = 1.2;
    d.judge.computed[0][1][kItemGroundReaction] = 194.005;
    d.judge.required[0][1][kRequiredBearing] = 598.0;
    d.cond.AllowCompStress = {150, 300};
    d.pressures.clear();
    d.write(dir.path());
    auto r = run_in(dir.path(), inwork_main_work);
    ASSERT_EQ(r.exit_code, 0) << r.boxes;
    auto lines = file_lines(dir, "DBMCALAS.PDT");
    const std::vector<std::string> expected = {
        "安定計算結果            ",
        "   6   1   2   3   4   5           TEST",
        "$0  CAL_ANS1.PFM",
        "50  H.W.L.",
        "51  波圧時,波の山",
        "52  波圧時,波の谷",
        "23     1.949",
        "24   1.2",
        "26     0.000",
        "27   0.0",
        "29   194.005",
        "30   598.000",
        "32   194.005",  // sea side is empty in load case 1: no confinement
        "33    150",
        "35    43.967",  // the shear stress of the block, checked in its own tests
        "36     50",
        "25  ",
        "28  ",
        "31  ",
        "34  OUT",
        "37  ",
        // Each mark true of its two figures as printed: 1.949 ＞ 1.2, 0.000 ≧ 0.0 (a tie that
        // passes), 194.005 ＜ 598.000, 194.005 ＞ 150 (OUT), 43.967 ＜ 50.
        "45   ＞",
        "46   ≧",
        "47   ＜",
        "48   ＞",
        "49   ＜",
    };
    EXPECT_EQ(lines, expected);
}

TEST(Inwork, WallTypeSummaryPrintsThePullOutRow) {
    TempFolder dir;
    InworkDesign d;
    d.study(0, 2);
    d.pressures.push_back(InworkDesign::one_slice_record(40, 60, 20, 30));
    d.with_short_walls();
    d.write(dir.path());
    ASSERT_EQ(run_in(dir.path(), inwork_main_work).exit_code, 0);
    auto lines = file_lines(dir, "DBMCALAS.PDT");
    // The wave page with column A, then the seismic page of the same tide level.
    std::vector<std::string> forms;
    for (const auto& l : lines)
        if (l.rfind("$0", 0) == 0 || l.rfind("7", 0) == 0) forms.push_back(l);
    EXPECT_EQ(forms,
              (std::vector<std::string>{"$0  CAL_ANS2.PFM", "70  H.W.L.", "71  波圧時,波の山",
                                        "72  波圧時,波の谷", "$0  CAL_ANS2.PFM", "70  H.W.L.",
                                        "71  地震時,港外側", "72  地震時,港内側"}));
    // Column A of the first page: the levels of the study, then its factor.
    auto at = std::find(lines.begin(), lines.end(), "19    -3.000");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "20    -5.000");
    EXPECT_EQ(*(at + 2), "18     2.700");
    EXPECT_EQ(*(at + 3), "21   1.2");
    EXPECT_TRUE(has_line(lines, "56   ＞"));  // 2.700 ＞ 1.2
}

// The tangent-circle summary's internal-stress row reads σ against σa: "＜" where σ stays within
// σa, "≦" where it equals it as printed (and passes), "＞" and OUT where it exceeds it.
// σ = 194.005 / 0.5 = 388.010 (the check's own tests).
TEST(Inwork, TangentCircleSummarySignReadsTheStressAgainstItsStrength) {
    struct Case {
        double strength;
        const char* sign;
        const char* out;
    } cases[] = {
        {400, "43   ＜", "11  "},
        {388.01, "43   ≦", "11  "},
        {388, "43   ＞", "11  OUT"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.strength);
        TempFolder dir;
        InworkDesign d;
        d.cond.ImprovementType = kImprovementTangentCircle;
        d.cond.DesignStrength = {k.strength, 600};
        d.write(dir.path());
        auto r = run_in(dir.path(), inwork_main_work);
        ASSERT_EQ(r.exit_code, 0) << r.boxes;
        auto lines = file_lines(dir, "DBMCALAS.PDT");
        EXPECT_TRUE(has_line(lines, "09   388.010"));
        EXPECT_TRUE(has_line(lines, k.sign));
        EXPECT_TRUE(has_line(lines, k.out));
    }
}

// The tangent-circle type keeps the unset slots; a type outside 0 to 2 stops at the reader.
TEST(Inwork, CircleTypeKeepsTheUnsetSlotsAndOtherTypesStop) {
    for (int type : {int{kImprovementTangentCircle}, 5}) {
        SCOPED_TRACE(type);
        TempFolder dir;
        InworkDesign d;
        d.cond.ImprovementType = type;
        d.write(dir.path());
        auto r = run_in(dir.path(), inwork_main_work);
        if (type != kImprovementTangentCircle) {
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_NE(r.boxes.find("改良形式 (5) が範囲 0～2 を外れています"), std::string::npos)
                << r.boxes;
            EXPECT_FALSE(std::filesystem::exists(dir / "DBMCALAS.PDT"));
            continue;
        }
        ASSERT_EQ(r.exit_code, 0) << r.boxes;
        auto res = std::make_unique<ResultFile>();
        ASSERT_EQ(read_result_file(dir / "CAL_ANS.DAT", ResultStage::kInwork, *res),
                  ResultReadStatus::kOk);
        for (int i = 0; i < 28; ++i) EXPECT_EQ(res->InternalCheckRecord[0][0][i], kNotComputed);
        EXPECT_EQ(std::filesystem::exists(dir / "DBMCALAS.PDT"), type == kImprovementTangentCircle);
        EXPECT_TRUE(std::filesystem::exists(dir / "CAL_ANZ.DAT"));
        EXPECT_TRUE(std::filesystem::exists(dir / "CAL_HEN.DAT"));
    }
}

// The program its main.cpp builds names itself in the record of where a run stopped.
TEST(InworkProgram, NamesItselfAsTheChainListsIt) {
    kostra::testing::expect_program_names_itself("inwork");
}

}  // namespace
}  // namespace kostra
