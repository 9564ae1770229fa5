// The load report of the example designs, after SEGWORK and LOADWORK, checked against hand
// calculations and CAL_ANS.DAT.
#include <filesystem>

#include "common/run_stop.h"
#include "loadwork/loadwork.h"
#include "report_fixture.h"
#include "segwork/segwork.h"
#include "workcommon/result_file.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

namespace fs = std::filesystem;
using testing::count_lines;
using testing::field_groups;

const fs::path kSource = KOSTRA_SOURCE_DIR;

void prepare(const fs::path& dir, const std::string& example) {
    fs::copy_file(kSource / "examples" / (example + ".KQD"), dir / "VELQJKN.CAL");
    fs::copy_file(kSource / "examples" / (example + ".KVD"), dir / "VELQBLK.CAL");
    fs::copy_file(kSource / "data" / "VUZ_DAT.CST", dir / "VUZ_DAT.CST");
    fs::copy_file(kSource / "data" / "sj_keisu", dir / "sj_keisu");
}

void run_programs(const fs::path& dir, bool with_report = true) {
    for (const MainWork& w : {MainWork(segwork_main_work), MainWork(loadwork_main_work)}) {
        const auto r = testing::run_in(dir, w);
        ASSERT_EQ(r.exit_code, 0) << r.boxes;
    }
    if (!with_report) return;
    const auto r = testing::run_in(dir, loadsht_main_work);
    ASSERT_EQ(r.exit_code, 0) << r.boxes;
}

std::vector<std::string> lines_of(const fs::path& p) {
    return read_lines(p).value_or(std::vector<std::string>{});
}

// The line after the last "$" line that names the table form.
std::string total_line(const std::vector<std::string>& form) {
    return form.size() >= 2 ? form[form.size() - 2] : "";
}

// LOADSHT as its program, after SEGWORK and LOADWORK: finishing, it hands the run to OUTWORK,
// and every report in the folder is in the record as written.
TEST(LoadReportProgram, FinishingHandsTheRunOnWithItsReportsRecorded) {
    testing::TempFolder dir;
    prepare(dir.path(), "block_type");
    run_programs(dir.path(), false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(testing::run_program_binary(dir.path(), "loadsht"), kExitFinished);
    EXPECT_EQ(read_run_stop(dir.path()), "outwork");
    EXPECT_TRUE(std::filesystem::exists(dir / "DB001DAT.PDT"));
    testing::expect_reports_recorded(dir.path());
}

TEST(LoadReportExamples, BlockTypeForceTablesAndDiagram) {
    testing::TempFolder dir;
    prepare(dir.path(), "block_type");
    run_programs(dir.path());
    ResultFile res;
    ASSERT_EQ(read_result_file(dir / "CAL_ANS.DAT", ResultStage::kLoadwork, res),
              ResultReadStatus::kOk);
    const CaseForceRecord& f = res.CaseForces[0][0];

    const auto pdt = lines_of(dir / "DB001DAT.PDT");
    EXPECT_EQ(count_lines(pdt, "$0  SD_SUI_00.PFM"), 1);
    EXPECT_EQ(count_lines(pdt, "$1                  DOATU_00.PZK"), 1);

    // Sea side, sand of φ 30° under H.W.L. from -10 to -15 m, γ' 9: Σγ'h = 45 at -15 m and
    // Ka cos δ = 0.2911 (Coulomb, δ 15°: 0.3014 x cos 15°), so pa = 0.2911 x 45 = 13.100; the
    // triangle ½ x 13.100 x 5.000 = 32.750 acts at (-10 - 15 - 15) / 3 = -13.333, 8.667 above
    // the toe at -22 m: moment 32.750 x 8.667 = 283.844.
    const auto sd = lines_of(dir / "SD_SUI_00.PFM");
    ASSERT_GE(sd.size(), 22u);
    EXPECT_EQ(sd[1], "11,5,0,1");
    EXPECT_EQ(sd[19], to_cp932(" 1 ,1/2×  13.100× 5.000 ,    32.750 ,  8.667 ,   283.844 "));
    EXPECT_EQ(total_line(sd), to_cp932("合　　　計,@,   166.759 ,,   684.482 "));
    EXPECT_EQ(total_line(sd), to_cp932(format("合　　　計,@,%10.3lf ,,%10.3lf ", f[6], f[22])));
    EXPECT_EQ(sd.size(), 3u + 3u * 11u);  // the size line counts the rows written

    const auto jd = lines_of(dir / "JD_SUI_00.PFM");
    EXPECT_EQ(total_line(jd), to_cp932(format("合　　　計,@,%10.3lf ,,%10.3lf ", f[7], f[23])));
    const auto et = lines_of(dir / "SD_EN_00.PFM");
    EXPECT_EQ(total_line(et), to_cp932(format("合　　　計,@,%10.3lf ,,%10.3lf ", f[10], f[26])));
    for (const auto* form : {&jd, &et}) {
        ASSERT_GE(form->size(), 2u);
        EXPECT_EQ((*form)[1], format("%zu,5,0,1", (form->size() - 3) / 3));
    }

    // The pressures span -27.520 (active, drawn negative in load case 0) to 728.111 (passive):
    // SX = 3600 / 755.631 = 4.76422 per kN/m2 about the middle 350.2955; the levels -10 to -22:
    // SY = 2900 / 12 about -16. The axis: x = 2470 - 350.2955 x 4.76422 = 801.1, page y 5099;
    // from y = 2050 - 6 x 241.667 = 600 to 3500. The active top of the layer at -15 m (10.768):
    // x = 2470 - 361.0635 x 4.76422 = 749.8, page (1808, 5900 - 749); the passive bottom of the
    // layer -15 to -20 m (601.483): x = 2470 + 251.1875 x 4.76422 = 3666.7, y = 3016.7.
    const auto pzk = lines_of(dir / "DOATU_00.PZK");
    EXPECT_EQ(count_lines(pzk, "L  600 5099 3500 5099 0 2"), 1);
    EXPECT_EQ(count_lines(pzk, "L 1808 5099 1808 5151 0 2"), 1);
    EXPECT_EQ(count_lines(pzk, "L 3016 5099 3016 2234 0 2"), 2);
    int numbers = 0;
    for (std::size_t i = 0; i + 1 < pzk.size(); ++i) {
        if (pzk[i].rfind("K ", 0) == 0 && pzk[i].find("   60   60   90 2") != std::string::npos &&
            pzk[i + 1].find_first_not_of("0123456789") == std::string::npos)
            ++numbers;
    }
    EXPECT_EQ(numbers, 10);  // five pieces a side, as the five rows of each table
}

TEST(LoadReportExamples, TangentCircleAraiYokoiTable) {
    testing::TempFolder dir;
    prepare(dir.path(), "tangent_circle");
    run_programs(dir.path());
    const std::string pdt = read_file(dir / "DB021DAT.PDT").value_or("");
    const auto heads = field_groups(pdt, "ARAYOKO1.PFM");
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].at(97), "   0.000");  // the a of LOADWORK's own formula, stored as 0
    const auto rows = field_groups(pdt, "ARAYOKO2.PFM");
    const testing::FieldGroup* row = nullptr;
    for (const auto& g : rows)
        if (!row && g.count(0) && g.at(0) == "-16.000") row = &g;
    ASSERT_NE(row, nullptr);
    if (!row) return;
    EXPECT_EQ(row->at(5), "  95.000");
    EXPECT_EQ(row->at(6), "  45.000");
    // k' = (2(a + 95) + 20 x 5) / (2(a + 45) + 10 x 5) x 0.18 with a = 0: 290 / 140 x 0.18 =
    // 0.3729, rounded to 0.01.
    EXPECT_EQ(row->at(8), "  0.37");
}

// What a row shows where the pressure takes no ζ or no k': the wall type's clayey points in the
// seabed band (marked ※, their strength interpolated) show ─── for ζ as for k' and θ; the
// tangent circle's passive Arai-Yokoi rows, whose k' takes the surcharge, show the w it takes.
TEST(LoadReportExamples, RowsShowOnlyWhatTheirPointsTake) {
    const std::string dash = to_cp932("───");
    const std::string mark = to_cp932("※");
    {
        testing::TempFolder dir;
        prepare(dir.path(), "wall_type");
        run_programs(dir.path());
        const std::string pdt = read_file(dir / "DB021DAT.PDT").value_or("");
        int marked = 0;
        for (const char* form : {"JS_DTK2.PFM", "JS_DTK21.PFM"}) {
            for (const auto& row : field_groups(pdt, form)) {
                if (!row.count(4)) continue;  // a sandy row
                for (const auto& [point, zeta] : {std::pair{98, 4}, std::pair{99, 5}}) {
                    if (!row.count(point) || row.at(point) != mark) continue;
                    ++marked;
                    EXPECT_EQ(row.at(zeta), dash) << form << " field " << zeta;
                }
            }
        }
        EXPECT_GE(marked, 2);
    }
    {
        testing::TempFolder dir;
        prepare(dir.path(), "tangent_circle");
        run_programs(dir.path());
        const std::string pdt = read_file(dir / "DB021DAT.PDT").value_or("");
        const std::string passive = pdt.substr(pdt.find(to_cp932("2) 受働側")));
        const auto rows = field_groups(passive, "ARAYOKO2.PFM");
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) EXPECT_EQ(row.at(7), "    0.00");
    }
}

// One report per example, recorded after its key figures were checked by hand:
// - block_type (H.W.L., wave crest): sand φ 30° and 35°, δ 15°: Coulomb Ka = 0.3014 and 0.2478,
//   Ka cos δ = 0.2911 and 0.2393, Ka sin δ = 0.0780 and 0.0641; pa = 0.2911 x 45 = 13.100,
//   0.2393 x 45 = 10.768, x 95 = 22.734, x 115 = 27.520; the force rows and the diagram as in
//   BlockTypeForceTablesAndDiagram.
// - wall_type (H.W.L., wave crest): clay c = 20 to 50 kN/m2, γ' 6 and 6.5: (式-1) Σγh - 2c =
//   0 - 40 = -40 and 36 - 64 = -28, (式-2) 0.5 Σγh = 0 and 18, adopted the larger; 94.5 x 0.5 =
//   47.250 at -25 m; the first row ½ x 18 x 6 = 54.000 at (-10 - 16 - 16) / 3 + 25 = 11.000.
// - tangent_circle (H.W.L., seismic, sea side): the Arai-Yokoi row of
//   TangentCircleAraiYokoiTable; k', θ, Ka and Kp of every row are those of the tangent-circle
//   hand calculation of the chain (0.38 / 20.8°, 0.37 / 20.3°, 0.6582, 0.5948, 3.1613, 3.6762);
//   the dynamic water 123.700 x 21.480 = 2657.076; the surcharge's seismic horizontal force 1.8
//   at 5.5 m above the toe at -24 m: 1.8 x 29.5 = 53.100.
TEST(LoadReportExamples, GoldenReports) {
    struct Golden {
        const char* example;
        std::vector<const char*> files;
    };
    const std::vector<Golden> cases = {
        {"block_type", {"DB001DAT.PDT", "DOATU_00.PZK", "JD_SUI_00.PFM", "SD_EN_00.PFM"}},
        {"wall_type", {"DB001DAT.PDT", "SD_SUI_00.PFM", "DOATU_00.PZK"}},
        {"tangent_circle", {"DB021DAT.PDT", "DOATU_02.PZK", "DOUSI_02.PFM", "SONOTA33.PFM"}},
    };
    for (const Golden& g : cases) {
        testing::TempFolder dir;
        prepare(dir.path(), g.example);
        run_programs(dir.path());
        for (const char* name : g.files) {
            testing::expect_golden_file(
                std::string("reports/loadsht/tests/golden/") + g.example + "/", name,
                read_file(dir / name).value_or(""));
        }
    }
}

TEST(LoadReportExamples, ReportsExactlyThePairsLoadworkComputed) {
    // A hand-made condition file: tide level 1 switched off while its pairs stay on.
    testing::TempFolder dir;
    prepare(dir.path(), "block_type");
    testing::WorkInputs in = testing::read_work_inputs(dir.path());
    in.cond.TideSkip[1] = 1;
    in.cond.CaseSkip[1] = {0, 0, 0, 0};
    ASSERT_TRUE(write_input_files(dir.path(), in.cond, in.custom, in.blocks));
    run_programs(dir.path());
    EXPECT_TRUE(fs::exists(dir / "DB001DAT.PDT"));
    EXPECT_FALSE(fs::exists(dir / "DB101DAT.PDT"));
}

TEST(LoadReportExamples, DamagedCaseFilesStopWithTheirNames) {
    testing::TempFolder dir;
    prepare(dir.path(), "block_type");
    run_programs(dir.path(), false);
    const std::string pr = read_file(dir / "DAT_PR00.DAT").value_or("");
    const std::string sd = read_file(dir / "DAT_SD00.DAT").value_or("");
    struct Damage {
        const char* file;
        std::string bytes;  // empty: the file removed
        const char* box;
    };
    std::string short_pr = pr.substr(0, pr.size() - 1);
    std::string first_row_gone = pr;
    const std::int32_t minus_one = -1;
    std::memcpy(first_row_gone.data() + 4, &minus_one, 4);
    std::string one_row_more = sd;
    const std::int32_t more = testing::i32_at(sd, 3216) + 1;
    std::memcpy(one_row_more.data() + 3216, &more, 4);
    const std::vector<Damage> cases = {
        {"DAT_PR00.DAT", "", "(ERROR)-土圧計算結果ファイル(DAT_PRN.DAT)がオープンできません."},
        {"DAT_SD00.DAT", "", "(ERROR)-土圧計算結果ファイル(DAT_SYU?.DAT)がオープンできません."},
        {"DAT_PR00.DAT", short_pr, "(ERROR)-土圧計算結果ファイル(DAT_PR00.DAT)が正しくありません."},
        {"DAT_PR00.DAT", first_row_gone, "海底面の層番号が -1 です"},
        {"DAT_SD00.DAT", one_row_more,
         "(ERROR)-土圧計算結果ファイル(DAT_SD00.DAT)が正しくありません."},
    };
    for (const Damage& c : cases) {
        write_file(dir / "DAT_PR00.DAT", pr);
        write_file(dir / "DAT_SD00.DAT", sd);
        if (c.bytes.empty()) {
            fs::remove(dir / c.file);
        } else {
            write_file(dir / c.file, c.bytes);
        }
        const auto r = testing::run_in(dir.path(), loadsht_main_work);
        EXPECT_EQ(r.exit_code, 1) << c.box;
        EXPECT_NE(r.boxes.find("BOX ok error: "), std::string::npos) << c.box;
        EXPECT_NE(r.boxes.find(c.box), std::string::npos) << r.boxes;
    }
}

// A full disk: the file the program was writing does not stay behind, cut or empty.
TEST(LoadReportExamples, AFileNotWrittenWholeIsNotLeftBehind) {
    struct Case {
        const char* file;
        bool report;  // written by LOADSHT, else by LOADWORK
    };
    const Case cases[] = {{"DAT_ANS.DAT", false}, {"SD_SUI_00.PFM", true}, {"DB001DAT.PDT", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing::TempFolder dir;
        prepare(dir.path(), "block_type");
        ASSERT_EQ(testing::run_in(dir.path(), segwork_main_work).exit_code, 0);
        if (c.report) {
            ASSERT_EQ(testing::run_in(dir.path(), loadwork_main_work).exit_code, 0);
        }
        fs::create_symlink("/dev/full", dir / c.file);
        const auto r =
            testing::run_in(dir.path(), c.report ? loadsht_main_work : loadwork_main_work);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.boxes.find(c.file), std::string::npos) << r.boxes;
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / c.file)));
    }
}

// The program its main.cpp builds names itself in the record of where a run stopped.
TEST(LoadshtProgram, NamesItselfAsTheChainListsIt) {
    kostra::testing::expect_program_names_itself("loadsht");
}

}  // namespace
}  // namespace kostra
