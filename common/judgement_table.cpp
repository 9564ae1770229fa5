#include "common/judgement_table.h"

#include "common/line_cursor.h"
#include "common/text_file.h"

namespace kostra {

std::string judgement_text(const JudgementTable& t) {
    TextWriter w;
    for (int tide = 0; tide < 4; ++tide) {
        for (int c = 0; c < 4; ++c) {
            const auto& comp = t.computed[tide][c];
            const auto& req = t.required[tide][c];
            const auto& flag = t.out_flag[tide][c];
            for (const CheckSlots& k : kSingleLineChecks)
                w.line(format("%lf,%lf,%d", comp[k.item], req[k.required], flag[k.flag]));
            w.line(format("%lf,%lf,%d", comp[kItemShearStressWall2], req[kRequiredShearStress],
                          flag[kFlagShearStressWall2]));
            w.line(format("%lf,%lf,%lf,%lf,%d", comp[kItemPullOut], comp[kItemPullOutTop],
                          comp[kItemPullOutBottom], req[kRequiredPullOut], flag[kFlagPullOut]));
            w.line(format("%lf,%lf,%d", comp[kItemInternalStress], req[kRequiredInternalStress],
                          flag[kFlagInternalStress]));
        }
    }
    return w.content();
}

namespace {

// One line of two doubles and an int, or four doubles and an int.
void read_values(LineCursor& in, double* values, int n_doubles, int& flag) {
    const std::string& line = in.text();
    std::size_t last = line.rfind(',');
    if (last == std::string::npos) in.fail("数値の個数が足りません");
    LineCursor numbers({line.substr(0, last)}, "");
    LineCursor flag_field({line.substr(last + 1)}, "");
    try {
        numbers.doubles(values, n_doubles);
        flag = flag_field.int_value();
    } catch (const InputError& e) {
        in.fail(e.what());
    }
}

}  // namespace

int read_judgement_blocks(std::string_view text, JudgementTable& t, std::string& error,
                          std::string* line_fault) {
    LineCursor in(split_lines(text), "判定結果ファイル (CAL_ANZ.DAT)");
    int blocks = 0;
    try {
        for (int tide = 0; tide < 4; ++tide) {
            for (int c = 0; c < 4; ++c) {
                auto& comp = t.computed[tide][c];
                auto& req = t.required[tide][c];
                auto& flag = t.out_flag[tide][c];
                double v[4];
                for (const CheckSlots& k : kSingleLineChecks) {
                    read_values(in, v, 2, flag[k.flag]);
                    comp[k.item] = v[0];
                    req[k.required] = v[1];
                }
                read_values(in, v, 2, flag[kFlagShearStressWall2]);
                comp[kItemShearStressWall2] = v[0];
                // Line 6 repeats the allowable shear stress; it wins.
                req[kRequiredShearStress] = v[1];
                read_values(in, v, 4, flag[kFlagPullOut]);
                comp[kItemPullOut] = v[0];
                comp[kItemPullOutTop] = v[1];
                comp[kItemPullOutBottom] = v[2];
                req[kRequiredPullOut] = v[3];
                read_values(in, v, 2, flag[kFlagInternalStress]);
                comp[kItemInternalStress] = v[0];
                req[kRequiredInternalStress] = v[1];
                ++blocks;
            }
        }
    } catch (const InputError& e) {
        error = input_error_message(e);
        if (line_fault) *line_fault = std::to_string(e.line_no()) + " 行目: " + e.what() + "。";
    }
    return blocks;
}

bool parse_judgement_text(std::string_view text, JudgementTable& table, std::string& error,
                          std::string* line_fault) {
    JudgementTable t;
    if (read_judgement_blocks(text, t, error, line_fault) < kJudgementBlocks) return false;
    table = t;
    return true;
}

}  // namespace kostra
