// Damaged inputs through every program of the chain, each as its own process (so that a crash,
// a hang or a sanitizer report shows as such): every run ends with exit code 0, or with 1 after
// the system's message, and no file written holds an infinite or undefined number.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/print_data.h"
#include "common/run_stop.h"
#include "common/text_file.h"
#include "examples/tests/bad_numbers.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

namespace fs = std::filesystem;

// The chain's programs in the order they run; their index is the one Chain::before and inputs_of
// use, so inputs_of adds files by position (1 is loadwork, 3 is inwork).
const char* const kPrograms[] = {"segwork", "loadwork", "outwork", "inwork"};

// Outcome of one child process, with its console output read back from files.
struct ProcessResult {
    int exit_code = -1;  // -1: killed by a signal
    // Set when the exit code is 124, which timeout returns after stopping a program that ran past
    // its limit.
    bool timed_out = false;
    std::string err;
    std::string out;
};

// Runs a program from the build's binary folder inside dir through the shell, with stdin from
// /dev/null so a program that asks for an answer reads end of file instead of waiting. Its stdout
// and stderr go to hidden files in dir, which are read and removed before returning, so later
// folder scans and comparisons never see them.
ProcessResult run_program(const fs::path& dir, const std::string& program) {
    fs::path bin = fs::path(KOSTRA_BIN_DIR) / program;
    // detect_leaks=1 puts a leak report on stderr, where expect_clean_end looks for "Sanitizer";
    // timeout 60 stops a hang after a minute.
    std::string cmd = "cd '" + dir.string() + "' && ASAN_OPTIONS=detect_leaks=1 timeout 60 '" +
                      bin.string() + "' </dev/null >.stdout 2>.stderr";
    // std::system gives a wait status; when the child was killed by a signal, WIFEXITED is false
    // and exit_code keeps -1.
    int status = std::system(cmd.c_str());
    ProcessResult r;
    if (WIFEXITED(status)) {
        r.exit_code = WEXITSTATUS(status);
        r.timed_out = r.exit_code == 124;
    }
    // A missing output file reads as an empty string.
    r.err = read_file(dir / ".stderr").value_or("");
    r.out = read_file(dir / ".stdout").value_or("");
    fs::remove(dir / ".stderr");
    fs::remove(dir / ".stdout");
    return r;
}

// Replaces to with a flat copy of the entries directly in from; removing first means nothing left
// by an earlier case survives into the next run.
void copy_folder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from))
        fs::copy_file(e.path(), to / e.path().filename());
}

// The folder of a run before its first program: the example's pair and the installation data.
void prepare_start_folder(const fs::path& work, const std::string& example) {
    fs::path src = KOSTRA_SOURCE_DIR;
    fs::create_directories(work);
    fs::copy_file(src / "data" / "VUZ_DAT.CST", work / "VUZ_DAT.CST");
    fs::copy_file(src / "data" / "sj_keisu", work / "sj_keisu");
    // The example's pair is copied under the names the programs read: .KQD as VELQJKN.CAL, .KVD as
    // VELQBLK.CAL.
    fs::copy_file(src / "examples" / (example + ".KQD"), work / "VELQJKN.CAL");
    fs::copy_file(src / "examples" / (example + ".KVD"), work / "VELQBLK.CAL");
}

// A valid design run through the chain; before[p] is the folder as program p finds it.
struct Chain {
    // Holds every snapshot folder of the chain for the life of the Chain.
    testing::TempFolder root;
    // Five folders: before[0..3] as segwork, loadwork, outwork and inwork find the work folder,
    // before[4] after inwork; so before[k] for k from 1 holds what kPrograms[k-1] left.
    std::vector<fs::path> before;

    // Runs the four programs in order in one work folder, copying the folder before each, so a
    // damaged run later starts from the state that program meets in a real run.
    explicit Chain(const std::string& example) {
        fs::path work = root / "work";
        prepare_start_folder(work, example);
        for (const char* program : kPrograms) {
            fs::path snap = root / (std::string("before_") + program);
            copy_folder(work, snap);
            before.push_back(snap);
            ProcessResult r = run_program(work, program);
            // EXPECT rather than ASSERT: a failing program still lets the remaining snapshots be
            // taken.
            EXPECT_EQ(r.exit_code, 0) << example << " " << program << ": " << r.err;
        }
        // The after-chain snapshot, the source of the CAL_ANS.DAT that inwork leaves.
        fs::path done = root / "after_inwork";
        copy_folder(work, done);
        before.push_back(done);
        // file_with_bad_number gives "" when no file in the folder holds an infinite or undefined
        // number.
        EXPECT_EQ(file_with_bad_number(done), "") << example << ": inf or nan after the chain";
    }
};

using Damage = std::function<void(const fs::path& file)>;

// line_no counts from 1; a number past the last line leaves the text as it was, but the file is
// still rewritten with CRLF after every line, the last included.
void replace_line(const fs::path& file, int line_no, const std::string& text) {
    auto lines = read_lines(file).value_or(std::vector<std::string>{});
    if (line_no <= static_cast<int>(lines.size())) lines[line_no - 1] = text;
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    write_file(file, out);
}

// Keeps the leading share of the bytes, rounded down: a 1001-byte file at 0.5 keeps 500 bytes, a
// 1000-byte file at 0.1 keeps 100.
void truncate_to(const fs::path& file, double share) {
    std::string bytes = read_file(file).value_or("");
    write_file(file, bytes.substr(0, static_cast<std::size_t>(bytes.size() * share)));
}

// One damage: file is a name in the run folder, damage changes that file in place before the
// program runs.
struct Case {
    std::string label;
    std::string file;
    Damage damage;
};

// Damages for one input file: every file is removed, emptied and cut at four lengths, and the
// files named below also get lines replaced by over-long texts, non-numbers or counts beyond their
// lists. Other names, such as CAL_ANS.DAT and DAT_ANS.DAT, get only these six.
std::vector<Case> damages_of(const std::string& file) {
    std::vector<Case> cases = {
        {"missing", file, [](const fs::path& f) { fs::remove(f); }},
        {"empty", file, [](const fs::path& f) { write_file(f, ""); }},
    };
    for (double share : {0.1, 0.5, 0.9, 0.999}) {
        cases.push_back({"truncated to " + std::to_string(share), file,
                         [share](const fs::path& f) { truncate_to(f, share); }});
    }
    // The long texts are captured by copy ([=]) in the lambdas below, since those run after
    // damages_of has returned.
    std::string long_text(300, 'A');
    std::string long_kanji;
    for (int k = 0; k < 150; ++k) long_kanji += "\x89\xfc";  // 改 in CP932, 300 bytes
    if (file == "VELQJKN.CAL") {
        cases.push_back({"title of 300 bytes", file,
                         [=](const fs::path& f) { replace_line(f, 2, long_kanji); }});
        cases.push_back({"project name of 300 bytes", file,
                         [=](const fs::path& f) { replace_line(f, 5, long_text); }});
        cases.push_back({"force name of 300 bytes", file,
                         [=](const fs::path& f) { replace_line(f, 93, long_kanji); }});
        cases.push_back({"non-number water weight", file,
                         [](const fs::path& f) { replace_line(f, 15, "abc"); }});
        cases.push_back({"non-number tide levels", file,
                         [](const fs::path& f) { replace_line(f, 14, "1.0,x,2,3"); }});
        cases.push_back(
            {"layer count too large", file, [](const fs::path& f) { replace_line(f, 69, "99"); }});
        cases.push_back({"harbour layer count too large", file,
                         [](const fs::path& f) { replace_line(f, 72, "15"); }});
        cases.push_back({"dimension points too many", file,
                         [](const fs::path& f) { replace_line(f, 363, "51,0"); }});
        cases.push_back(
            {"zero water unit weight", file, [](const fs::path& f) { replace_line(f, 15, "0"); }});
    } else if (file == "VELQBLK.CAL") {
        cases.push_back({"block name of 300 bytes", file,
                         [=](const fs::path& f) { replace_line(f, 6, long_kanji); }});
        cases.push_back({"outline point count too large", file,
                         [](const fs::path& f) { replace_line(f, 13, "500"); }});
        cases.push_back(
            {"non-number origin", file, [](const fs::path& f) { replace_line(f, 7, "--1"); }});
        cases.push_back(
            {"unknown block code", file, [](const fs::path& f) { replace_line(f, 3, "12"); }});
    } else if (file == "VUZ_DAT.CST") {
        cases.push_back({"non-number friction angle", file,
                         [](const fs::path& f) { replace_line(f, 1, "x"); }});
        cases.push_back(
            {"zero pull-out pitch", file, [](const fs::path& f) { replace_line(f, 10, "0"); }});
    } else if (file == "CAL_ANZ.DAT") {
        cases.push_back(
            {"non-number judgement", file, [](const fs::path& f) { replace_line(f, 3, "x,y,0"); }});
    }
    return cases;
}

// The files damaged for program p of kPrograms: the pair and VUZ_DAT.CST for all, CAL_ANS.DAT from
// loadwork on, and CAL_ANZ.DAT and DAT_ANS.DAT for inwork only.
std::vector<std::string> inputs_of(int program) {
    std::vector<std::string> files = {"VELQJKN.CAL", "VUZ_DAT.CST", "VELQBLK.CAL"};
    if (program >= 1) files.push_back("CAL_ANS.DAT");
    if (program >= 3) {
        files.push_back("CAL_ANZ.DAT");
        files.push_back("DAT_ANS.DAT");
    }
    return files;
}

// Checks the end of one run: no timeout, exit code 0 or 1, no sanitizer or "runtime error" text on
// stderr, a message when the code is 1, and no bad number in any file left in dir. A failing
// ASSERT returns from this helper only, so the caller's loop goes on with its next case.
void expect_clean_end(const fs::path& dir, const std::string& what, const ProcessResult& r) {
    EXPECT_FALSE(r.timed_out) << what << ": hangs";
    // -1 here means the program died of a signal, as in a crash.
    ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 1)
        << what << ": exit code " << r.exit_code << "\n"
        << r.err;
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << what << "\n" << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << what << "\n" << r.err;
    // Exit 1 counts as a clean stop only when the run showed its message: an error or yes/no box
    // line on stderr, or the ERROR banner on stdout.
    if (r.exit_code == 1) {
        bool message = r.err.find("BOX ok error: ") != std::string::npos ||
                       r.err.find("BOX yesno waring: ") != std::string::npos ||
                       r.out.find("--- ERROR ---") != std::string::npos;
        EXPECT_TRUE(message) << what << ": stopped without a message\n" << r.err << r.out;
    }
    // The damaged input itself is scanned too, unlike in LoadReportStopsWithItsBox, which removes
    // it first.
    EXPECT_EQ(file_with_bad_number(dir), "") << what << ": inf or nan in a file";
}

class DamagedInput : public ::testing::TestWithParam<std::string> {};

// Damages each input of each program on a fresh copy of the folder that program finds in the
// example's valid chain, then runs that program alone.
TEST_P(DamagedInput, EveryProgramEndsCleanly) {
    Chain chain(GetParam());
    testing::TempFolder scratch;
    fs::path dir = scratch / "run";
    for (int p = 0; p < 4; ++p) {
        std::vector<Case> cases;
        for (const auto& file : inputs_of(p)) {
            auto more = damages_of(file);
            cases.insert(cases.end(), more.begin(), more.end());
        }
        // CAL_ANS.DAT of a neighbouring stage of the chain.
        for (int other = 1; other <= 4; ++other) {
            // segwork gets no swapped CAL_ANS.DAT, and other == p would copy the very file the
            // program already finds.
            if (p == 0 || other == p) continue;
            cases.push_back({"CAL_ANS.DAT left by " + std::string(kPrograms[other - 1]),
                             "CAL_ANS.DAT", [&chain, other](const fs::path& f) {
                                 // The chain is captured by reference; it lives until the test
                                 // ends, after every case has run.
                                 fs::copy_file(chain.before[other] / "CAL_ANS.DAT", f,
                                               fs::copy_options::overwrite_existing);
                             }});
        }
        for (const Case& c : cases) {
            // A fresh copy for each case, so one damage never adds to another.
            copy_folder(chain.before[p], dir);
            c.damage(dir / c.file);
            std::string what = GetParam() + " " + kPrograms[p] + ", " + c.file + " " + c.label;
            expect_clean_end(dir, what, run_program(dir, kPrograms[p]));
        }
    }
}

// A point-list body (type 5) in the first free slot with counts of 500, far past its lists of
// eight values; the reader takes such counts as they are.
void add_point_list_body(const fs::path& file) {
    // Reads the block file in-process with a fixed clock and a UI writing to string streams, then
    // writes the changed blocks back through block_file_text.
    FixedClock clock(testing::test_time());
    std::ostringstream boxes, console;
    std::istringstream answers;
    Ui ui(boxes, answers, console, false);
    WorkContext ctx(file.parent_path(), clock, ui);
    read_block_file(ctx);
    for (int s = 0; s < kBlockSlots; ++s) {
        InputBlock& b = ctx.blocks.InputBlocks[s];
        // A negative BlockType marks a free slot; the first free slot is taken and the loop stops.
        // When every slot is used, the file is written back with no body added.
        if (b.BlockType >= 0) continue;
        b = InputBlock{};
        b.BlockType = 5;
        // 500 for both the point count and the point flag, far beyond the lists of eight values.
        b.PointCount = b.PointFlag = 500;
        b.PartCount = 2;
        // Puts the new body in the print order at its own slot.
        ctx.blocks.PrintOrder[s] = s;
        break;
    }
    write_file(file, block_file_text(ctx.blocks));
}

// CONDSHT, the first program of a run, finds the folder as SEGWORK does.
TEST_P(DamagedInput, CheckListEndsCleanly) {
    // condsht is not part of Chain: it runs on the start folder with the same damages as segwork
    // plus the point-list body.
    testing::TempFolder scratch;
    const fs::path start = scratch / "start";
    const fs::path dir = scratch / "run";
    prepare_start_folder(start, GetParam());
    std::vector<Case> cases;
    for (const auto& file : inputs_of(0)) {
        auto more = damages_of(file);
        cases.insert(cases.end(), more.begin(), more.end());
    }
    cases.push_back({"point-list body with counts of 500", "VELQBLK.CAL", add_point_list_body});
    for (const Case& c : cases) {
        copy_folder(start, dir);
        c.damage(dir / c.file);
        const std::string what = GetParam() + " condsht, " + c.file + " " + c.label;
        expect_clean_end(dir, what, run_program(dir, "condsht"));
    }
}

// The report programs read the three input files only; each runs on the folder as it finds it in
// the chain (FIGSHT before SEGWORK, SEGSHT after it), with each input damaged, and with designs
// whose drawings reach far off the page.
struct ReportProgram {
    const char* name;
    int before;  // index of the chain's folder it finds
};
// figsht finds the folder before segwork (before[0]), segsht the one segwork left (before[1]).
const ReportProgram kReportPrograms[] = {{"figsht", 0}, {"segsht", 1}};

std::vector<Case> drawing_damages() {
    std::vector<Case> cases;
    auto every_pair = [](int offset, std::string text) {
        return [offset, text](const fs::path& f) {
            for (int k = 0; k < 16; ++k) replace_line(f, 384 + 6 * k + offset, text);
        };
    };
    cases.push_back(
        {"dispersion angle 90 degrees (stored 60)", "VELQJKN.CAL", every_pair(3, "60")});
    // 1e9 m: the farthest a number of the design files may lie.
    cases.push_back({"check points 1e9 m away", "VELQJKN.CAL", every_pair(0, "1e9")});
    cases.push_back({"tide levels 1e9 m", "VELQJKN.CAL",
                     [](const fs::path& f) { replace_line(f, 14, "1e9,-1e9,0,1e9"); }});
    cases.push_back({"seabed slopes of 90 degrees", "VELQJKN.CAL", [](const fs::path& f) {
                         replace_line(f, 76, "90");
                         replace_line(f, 77, "-90");
                     }});
    cases.push_back({"far dimension points", "VELQJKN.CAL", [](const fs::path& f) {
                         replace_line(f, 363, "3,3");
                         replace_line(f, 364, "0,1e9,-1e9,0,0,0,0,0,0,0");
                         replace_line(f, 369, "-1e9,0,1e9,0,0,0,0,0,0,0");
                     }});
    return cases;
}

// Each report program runs every case on a fresh copy of its chain folder: the drawing damages,
// the damages of the three inputs, then the point-list body.
TEST_P(DamagedInput, ReportProgramsEndCleanly) {
    Chain chain(GetParam());
    testing::TempFolder scratch;
    fs::path dir = scratch / "run";
    std::vector<Case> cases = drawing_damages();
    for (const auto& file : inputs_of(0)) {
        auto more = damages_of(file);
        cases.insert(cases.end(), more.begin(), more.end());
    }
    cases.push_back({"point-list body with counts of 500", "VELQBLK.CAL", add_point_list_body});
    for (const ReportProgram& program : kReportPrograms) {
        for (const Case& c : cases) {
            copy_folder(chain.before[program.before], dir);
            c.damage(dir / c.file);
            std::string what = GetParam() + " " + program.name + ", " + c.file + " " + c.label;
            expect_clean_end(dir, what, run_program(dir, program.name));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, DamagedInput,
                         ::testing::Values("block_type", "wall_type", "tangent_circle"));

// LOADSHT after LOADWORK: its case files of the first studied pair damaged one at a time, and a
// named-force count beyond the three a set holds.
class DamagedCaseFiles : public ::testing::TestWithParam<std::string> {};

// Writes the value's bytes in the machine's order at offset at; when the field would run past the
// end, as in an emptied or cut file, nothing is written. Example: put_f64 at 32 on a 36-byte
// string writes nothing, since 40 > 36.
void put_i32(std::string& bytes, std::size_t at, std::int32_t v) {
    if (at + 4 <= bytes.size()) std::memcpy(bytes.data() + at, &v, 4);
}
void put_f64(std::string& bytes, std::size_t at, double v) {
    if (at + 8 <= bytes.size()) std::memcpy(bytes.data() + at, &v, 8);
}

// Finds the first studied pair, scanning t then c, from the DAT_PR files loadwork left, then
// damages that pair's four case files one way at a time and runs loadsht on each.
TEST_P(DamagedCaseFiles, LoadReportStopsWithItsBox) {
    Chain chain(GetParam());
    // before[2] is the folder outwork finds, that is, the one loadwork left.
    const fs::path& after_loadwork = chain.before[2];
    std::string pair;
    for (int t = 0; t < 4 && pair.empty(); ++t)
        for (int c = 0; c < 4 && pair.empty(); ++c)
            if (fs::exists(after_loadwork / format("DAT_PR%d%d.DAT", t, c)))
                pair = format("%d%d", t, c);
    ASSERT_FALSE(pair.empty());
    // An offset in DAT_PR: 20 + 16800 + 5400 + 3400 = 25620. The test reaches 25 rows of 136 bytes
    // just before it, from 25620 - 3400 = 22220, and 25 rows of 32 bytes from the offset itself.
    constexpr std::size_t kPassiveStrength = 20 + 25 * 672 + 25 * 216 + 25 * 136;
    // Turns a change of bytes into a Damage: the file is read (a missing one as empty), changed
    // and written back.
    auto edit = [](std::function<void(std::string&)> change) -> Damage {
        return [change](const fs::path& f) {
            std::string bytes = read_file(f).value_or("");
            change(bytes);
            write_file(f, bytes);
        };
    };
    struct LoadCase {
        std::string label;
        std::string file;
        Damage damage;
        const char* box;  // a text the box holds, or ""
    };
    std::vector<LoadCase> cases;
    for (const char* prefix : {"DAT_PR", "DAT_SD", "DAT_JD", "DAT_ET"}) {
        const std::string file = prefix + pair + ".DAT";
        const bool pr = prefix == std::string("DAT_PR");
        cases.push_back({"missing", file, [](const fs::path& f) { fs::remove(f); }, ""});
        cases.push_back({"empty", file, [](const fs::path& f) { write_file(f, ""); }, ""});
        cases.push_back({"truncated", file, [](const fs::path& f) { truncate_to(f, 0.5); }, ""});
        cases.push_back({"one byte", file, [](const fs::path& f) { write_file(f, "\x01"); }, ""});
        // 26 is one more than the 25 rows the offsets below step over; the count sits at 12 in
        // DAT_PR and at 3216 in the other three files.
        cases.push_back({"count of 26", file,
                         edit([pr](std::string& b) { put_i32(b, pr ? 12 : 3216, 26); }), ""});
        cases.push_back({pr ? "NaN strength" : "NaN width and total", file,
                         edit([pr](std::string& b) {
                             // In DAT_PR the first NaN goes 64 bytes into the first 136-byte row,
                             // at 22284, and the second at 25620 + 16 = 25636.
                             put_f64(b, pr ? kPassiveStrength - 25 * 136 + 64 : 32, std::nan(""));
                             put_f64(b, pr ? kPassiveStrength + 16 : 3200, std::nan(""));
                         }),
                         ""});
        if (pr) {
            cases.push_back(
                {"first row -1", file, edit([](std::string& b) { put_i32(b, 4, -1); }), ""});
            // Zeroes two values in each of the 25 rows of both tables; the expected box is the one
            // raised while computing the scale, when an X coordinate comes out as 0.0.
            cases.push_back({"all pressures zero", file, edit([](std::string& b) {
                                 for (int i = 0; i < 25; ++i) {
                                     for (std::size_t off : {64, 72})
                                         put_f64(b, kPassiveStrength - 25 * 136 + i * 136 + off, 0);
                                     for (std::size_t off : {16, 24})
                                         put_f64(b, kPassiveStrength + i * 32 + off, 0);
                                 }
                             }),
                             "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました."});
        } else {
            cases.push_back({"rows that do not match the layers", file, edit([](std::string& b) {
                                 // i32_at reads the count already there, so the file then claims
                                 // one row more than its layers have.
                                 put_i32(b, 3216, testing::i32_at(b, 3216) + 1);
                             }),
                             "が正しくありません."});
        }
    }
    // 7 in both page options, beyond the three forces a set holds; the whole condition file is
    // rewritten from the values read.
    cases.push_back({"named-force count of 7", "VELQJKN.CAL",
                     [](const fs::path& f) {
                         testing::WorkInputs in = testing::read_work_inputs(f.parent_path());
                         in.cond.PageOption1 = 7;
                         in.cond.PageOption2 = 7;
                         write_file(f, condition_file_text(in.cond));
                     },
                     "その他の外力の数"});
    testing::TempFolder scratch;
    const fs::path dir = scratch / "run";
    for (const LoadCase& c : cases) {
        copy_folder(after_loadwork, dir);
        c.damage(dir / c.file);
        const std::string what = GetParam() + " loadsht, " + c.file + " " + c.label;
        const ProcessResult r = run_program(dir, "loadsht");
        fs::remove(dir / c.file);  // the damaged input itself may hold a NaN
        expect_clean_end(dir, what, r);
        // Stronger than expect_clean_end: every case here must stop with 1 and an error box.
        EXPECT_EQ(r.exit_code, 1) << what;
        EXPECT_NE(r.err.find("BOX ok error: "), std::string::npos) << what << "\n" << r.err;
        // An empty box text matches any stderr, since find("") returns 0.
        EXPECT_NE(r.err.find(c.box), std::string::npos) << what << "\n" << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, DamagedCaseFiles,
                         ::testing::Values("block_type", "wall_type", "tangent_circle"));

// Every file of a folder with its bytes.
std::map<std::string, std::string> folder_contents(const fs::path& dir) {
    // Maps each file name of dir to its bytes; a file that cannot be read maps to "<unreadable>",
    // so it still takes part in the comparison.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = read_file(e.path()).value_or("<unreadable>");
    return files;
}

// Values the calculation cannot take: every program of the chain stops in its reader with exit
// code 1 and the "error" box naming the file, the line and what is wrong, and writes nothing but
// the record of where the run stopped.
TEST(RefusedInput, EveryProgramStopsInItsReaderAndWritesNothing) {
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    const std::string block_line =
        "初期条件設定ファイル (VELQBLK.CAL) の 743 行目が正しくありません。\\n";
    const std::string cond_line =
        "条件設定ファイル (VELQJKN.CAL) の 14 行目が正しくありません。\\n";
    struct Refused {
        const char* what;
        const char* file;
        int line;
        std::string text;
        std::string box;
    };
    // Block 4's order is set to -1, 99 and 20, just outside 0 to 19, and one tide level to a value
    // beyond ±1000000000.
    const Refused cases[] = {
        {"order -1 of a used block", "VELQBLK.CAL", 743, "0,1,2,-1" + zeros,
         block_line + "ブロック 4 の順番 (-1) が範囲 0～19 を外れています。"},
        {"order 99 of a used block", "VELQBLK.CAL", 743, "0,1,2,99" + zeros,
         block_line + "ブロック 4 の順番 (99) が範囲 0～19 を外れています。"},
        {"order 20 of a used block", "VELQBLK.CAL", 743, "0,1,2,20" + zeros,
         block_line + "ブロック 4 の順番 (20) が範囲 0～19 を外れています。"},
        {"level 1e308", "VELQJKN.CAL", 14, "1e308,0,2.5,1",
         cond_line + "数値「1e308」が大きすぎます（±1000000000 まで）。"},
        {"level -1000000001", "VELQJKN.CAL", 14, "1.5,-1000000001,2.5,1",
         cond_line + "数値「-1000000001」が大きすぎます（±1000000000 まで）。"},
    };
    testing::TempFolder scratch;
    const fs::path start = scratch / "start";
    const fs::path dir = scratch / "run";
    prepare_start_folder(start, "block_type");
    ASSERT_EQ(read_lines(start / "VELQBLK.CAL")->at(742), "0,1,2,3" + zeros);
    ASSERT_EQ(read_lines(start / "VELQJKN.CAL")->at(13), "1.5,0,2.5,1");
    for (const Refused& c : cases) {
        // Every program of kChainPrograms runs each case on a fresh copy of the start folder.
        for (std::string_view name : kChainPrograms) {
            const std::string program(name);
            const std::string what = std::string(c.what) + ", " + program;
            copy_folder(start, dir);
            replace_line(dir / c.file, c.line, c.text);
            // The folder after the damage and before the run; the run must leave it as it was,
            // apart from the records removed below.
            const auto before = folder_contents(dir);
            const ProcessResult r = run_program(dir, program);
            EXPECT_EQ(r.exit_code, 1) << what << "\n" << r.err;
            // stderr must hold the error box line and nothing else.
            EXPECT_EQ(r.err, "BOX ok error: " + c.box + "\n") << what;
            // read_run_stop gives the program recorded as where the run stopped; the record is
            // then removed so the comparison below sees only other files.
            EXPECT_EQ(read_run_stop(dir), std::optional<std::string>(program)) << what;
            fs::remove(dir / kRunStopFile);
            // The chain's first program starts the run, and its record of reports afresh, before
            // it reads: an empty record, nothing else.
            if (name == kChainPrograms.front()) {
                EXPECT_EQ(read_file(dir / kReportRecordFile), std::optional<std::string>(""))
                    << what;
                fs::remove(dir / kReportRecordFile);
            }
            // run_program has already removed .stdout and .stderr, so any difference is a file the
            // program wrote or changed.
            EXPECT_TRUE(folder_contents(dir) == before) << what << ": a file was written";
        }
    }
}

}  // namespace
}  // namespace kostra
