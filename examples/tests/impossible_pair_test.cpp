// A calculation pair written by hand with a value no section can have: every program refuses it
// on reading, naming the file, the line and the value, before anything is computed or written;
// the pair stays as it was, and the sound pair runs the whole chain afterwards.
#include <functional>

#include "chain_support.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// Each case copies an example's calculation pair into a fresh folder, spoils one line of the
// condition file or the block file through its edit, then runs every program in chain order. Each
// program must exit with 1, and its box must begin with the file's name, the line and the reason.
// Neither file's bytes may change, and none of the result files may appear. The sound lines are
// then written back, and the whole chain must run in the same folder. joined ends every line, the
// last included, with CRLF.
std::string joined(const Lines& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// Replaces value k of a comma-separated line.
void set_value(Lines& lines, int line, int k, const std::string& value) {
    std::string& l = lines[line - 1];
    std::size_t start = 0;
    // Each pass moves start just past the next comma, so k = 2 on "a,b,c,d" leaves start at "c".
    for (int i = 0; i < k; ++i) start = l.find(',', start) + 1;
    const std::size_t end = l.find(',', start);
    // When no comma follows, npos makes the replacement run to the end of the line, so the last
    // value of a line can be replaced too.
    l.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
}

TEST(ImpossiblePair, EveryProgramRefusesItNamingLineAndValue) {
    struct Case {
        const char* what;
        const char* example;
        bool block_file;
        std::function<void(Lines&)> edit;
        int line;
        std::string reason;
    };
    const Case cases[] = {
        {"water without weight", "block_type", false, [](Lines& l) { l[15 - 1] = "0"; }, 15,
         "設計条件: 水の単位体積重量 (0) は 0 より大きい値 でなければなりません"},
        {"bearing phi -10", "block_type", false, [](Lines& l) { l[83 - 1] = "-10"; }, 83,
         "支持層: φ (-10) は 0 以上 90 未満 (度) でなければなりません"},
        {"backfill phi -30", "block_type", false, [](Lines& l) { l[128 - 1] = "-30"; }, 128,
         "土圧作用: 背面土層 港外 層 1 内部摩擦角 (-30) は 0 以上 90 未満 (度) でなければ"
         "なりません"},
        {"backfill phi 1e9", "block_type", false, [](Lines& l) { l[128 - 1] = "1000000000"; }, 128,
         "土圧作用: 背面土層 港外 層 1 内部摩擦角 (1000000000) は 0 以上 90 未満 (度) でなけれ"
         "ばなりません"},
        {"two acting points at one level", "block_type", false,
         [](Lines& l) { l[131 - 1] = l[123 - 1]; }, 131, "土圧作用: 背面土層 港外 層 1 層厚 (0)"},
        {"improvement ratio 150 %", "tangent_circle", false, [](Lines& l) { l[9 - 1] = "150"; }, 9,
         "設計条件: 改良率 (150) は 0 (与えられていない (接円式以外)) または 0.1 以上 100 以下 "
         "(%) でなければなりません"},
        {"bearing kind 2", "wall_type", false, [](Lines& l) { l[78 - 1] = "2"; }, 78,
         "支持層タイプ (2) が範囲 0～1 を外れています"},
        // Block 1 from line 3: its unit weights (wet, submerged, saturated, ...) on line 10.
        {"saturated unit weight -0.5", "block_type", true,
         [](Lines& l) { set_value(l, 10, 2, "-0.5"); }, 10,
         "ブロック 1 の単位体積重量 飽和 (-0.5) は 0 (使われない) または 0.001 以上 100 以下 "
         "(kN/m3) でなければなりません"},
        {"superstructure without weight", "block_type", true,
         [](Lines& l) {
             for (int k = 0; k < 3; ++k) set_value(l, 10, k, "0");
         },
         10, "ブロック 1 の単位体積重量 飽和 (0) は 0 より大きい値 でなければなりません"},
        {"a block 1000 km away", "tangent_circle", true, [](Lines& l) { l[7 - 1] = "-1000000000"; },
         7,
         "ブロック 1 の原点 X (-1000000000) は -100000 以上 100000 以下 (m) でなければなりません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder dir;
        prepare_work_folder(dir.path(), c.example);
        const fs::path file = dir / (c.block_file ? "VELQBLK.CAL" : "VELQJKN.CAL");
        const Lines sound = *read_lines(file);
        Lines spoilt = sound;
        c.edit(spoilt);
        // Guards against an edit that leaves the lines as they were, which would let a case pass
        // without testing a refusal.
        ASSERT_NE(spoilt, sound);
        ASSERT_TRUE(write_file(file, joined(spoilt)));
        // Both files' bytes are taken after the spoilt write, so the later comparison shows that
        // no program rewrote either file.
        const std::string pair = file_bytes(dir / "VELQJKN.CAL") + file_bytes(dir / "VELQBLK.CAL");

        const std::string box = std::string("BOX ok error: ") +
                                (c.block_file ? "初期条件設定ファイル (VELQBLK.CAL)"
                                              : "条件設定ファイル (VELQJKN.CAL)") +
                                " の " + std::to_string(c.line) + " 行目が正しくありません。\\n" +
                                c.reason;
        // Each program is wrapped in MainWork so that the initializer list holds a single type.
        for (const auto& work : {MainWork(condsht_main_work), MainWork(segwork_main_work),
                                 MainWork(loadwork_main_work), MainWork(outwork_main_work),
                                 MainWork(inwork_main_work)}) {
            const auto r = testing::run_in(dir.path(), work);
            EXPECT_EQ(r.exit_code, 1);
            // rfind(box, 0) == 0 holds only when the boxes text starts with box, so whatever the
            // program prints after the reason is not compared.
            EXPECT_EQ(r.boxes.rfind(box, 0), 0u) << r.boxes;
        }
        EXPECT_EQ(file_bytes(dir / "VELQJKN.CAL") + file_bytes(dir / "VELQBLK.CAL"), pair);
        for (const char* result : {"CAL_ANS.DAT", "CAL_ANZ.DAT", "QVX_CHEK.TMP"})
            EXPECT_FALSE(fs::exists(dir / result)) << result;

        // The sound pair runs to its end in the same folder.
        ASSERT_TRUE(write_file(file, joined(sound)));
        // Running the sound pair afterwards shows that the refused runs left nothing behind that
        // stops the chain.
        run_chain(dir.path());
        EXPECT_TRUE(fs::exists(dir / "CAL_ANZ.DAT"));
    }
}

}  // namespace
}  // namespace kostra::example_chain
