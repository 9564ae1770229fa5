/*
 * Writes, reads and lists the judgement table: 16 blocks, one per tide level and load case, each
 * of 8 comma-separated lines in an order that judgement_text and read_judgement_blocks share. The
 * reader walks the lines with a LineCursor and counts whole blocks, and parse_judgement_text
 * accepts only all 16. judgement_listing turns the table into aligned console rows for the studied
 * cases. It picks the checks by improvement type and the decimals by deciding_places, and gives
 * special wordings for figures not computed, no band or no pull.
 */
#include "common/judgement_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/line_cursor.h"
#include "common/no_shear_band.h"
#include "common/not_computed.h"
#include "common/print_data.h"
#include "common/pull_out_not_driven.h"
#include "common/run_stop.h"
#include "common/text_file.h"
#include "common/verdict.h"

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
    // The flag is the field after the last comma, so the part before it is parsed on its own as
    // n_doubles values, e.g. "1.2,1.0,0" gives 1.2 and 1.0 and flag 0.
    std::size_t last = line.rfind(',');
    if (last == std::string::npos) in.fail("数値の個数が足りません");
    LineCursor numbers({line.substr(0, last)}, "");
    LineCursor flag_field({line.substr(last + 1)}, "");
    // Faults of the two unnamed one-line cursors are reported again through in, so the file's own
    // cursor is the one that reports them.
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
    // Counts only blocks whose 8 lines were all read; a fault midway leaves that block's earlier
    // lines in t without counting it.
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
    // Reads into a fresh table so that a short or malformed file leaves the caller's table as it
    // was.
    JudgementTable t;
    if (read_judgement_blocks(text, t, error, line_fault) < kJudgementBlocks) return false;
    table = t;
    return true;
}

namespace {

// A text padded with blanks to a width in columns, a character beyond ASCII taking two.
std::string padded(std::string_view text, int width, bool right) {
    int columns = 0;
    // Counts columns from UTF-8 bytes: each ASCII byte counts one, each lead byte (0xC0 and up)
    // two, and continuation bytes none. For example, "滑動 x" is 8 bytes but 6 columns.
    for (unsigned char c : text) {
        if (c < 0x80) {
            ++columns;
        } else if (c >= 0xC0) {
            columns += 2;
        }
    }
    // Text wider than the width gets no padding and pushes the later columns to the right.
    const std::string fill(static_cast<std::size_t>(std::max(width - columns, 0)), ' ');
    return right ? fill + std::string(text) : std::string(text) + fill;
}

struct ListedCheck {
    CheckSlots slots;
    const char* name;
};

constexpr ListedCheck kSliding{kSlidingCheck, "Sliding 滑動 (safety factor)"};
constexpr ListedCheck kOverturning{kOverturningCheck, "Overturning 転倒 (safety factor)"};
constexpr ListedCheck kBearing{kBearingCheck, "Ground reaction 地盤反力 (kN/m2)"};
constexpr ListedCheck kToe{kToePressureCheck, "Toe pressure 端趾圧 (kN/m2)"};
constexpr ListedCheck kShear{kShearCheck, "Shear stress せん断応力 (kN/m2)"};
constexpr ListedCheck kShortWall{kShortWallShearCheck, "Shear stress, short wall (kN/m2)"};
constexpr ListedCheck kPullOut{kPullOutCheck, "Pull-out 抜け出し (safety factor)"};
constexpr ListedCheck kInternal{kInternalStressCheck, "Internal stress 内部応力 (kN/m2)"};

// Type 0 is the block type, 1 the wall type with its short walls and pull-out, and 2 the
// tangent-circle type; any other type lists no check.
std::vector<ListedCheck> checks_of(int improvement_type) {
    switch (improvement_type) {
        case 0:
            return {kSliding, kOverturning, kBearing, kToe, kShear};
        case 1:
            return {kSliding, kOverturning, kBearing, kToe, kShear, kShortWall, kPullOut};
        case 2:
            return {kSliding, kOverturning, kBearing, kInternal};
        default:
            return {};
    }
}

std::string row(std::string_view tide, std::string_view load_case, std::string_view check,
                std::string_view computed, std::string_view required, std::string_view result) {
    // Columns of 10, 14 and 36 on the left, the two figures right-aligned in 12, and the result
    // last and unpadded.
    return padded(tide, 10, false) + " " + padded(load_case, 14, false) + " " +
           padded(check, 36, false) + " " + padded(computed, 12, true) + " " +
           padded(required, 12, true) + "  " + std::string(result) + "\n";
}

}  // namespace

std::string judgement_stop_lines(std::string_view stopped_at) {
    // For example, stopped_at "OUTWORK" adds " (The run stopped at OUTWORK.)" after the notice,
    // while an empty one says only that the run stopped.
    return run_stop_notice(stopped_at) +
           (stopped_at.empty() ? std::string(" (The run stopped.)")
                               : " (The run stopped at " + std::string(stopped_at) + ".)") +
           "\n";
}

std::string judgement_listing(const JudgementTable& t, const StudiedCases& cases,
                              const std::optional<std::string>& stopped_at) {
    static const char* const kTides[] = {"H.W.L.", "L.W.L.", "H.H.W.L.", "任意潮位"};
    static const char* const kCases[] = {"波圧時,波の山", "波圧時,波の谷", "地震時,港外側",
                                         "地震時,港内側"};
    static const char* const kKinds[] = {"block type", "wall type", "tangent-circle type"};
    std::string out;
    if (stopped_at) {
        out += judgement_stop_lines(*stopped_at);
        out += "Checks the run did not make read OUT (not made).\n\n";
    }
    const int type = cases.improvement_type;
    out += "Judgement table (CAL_ANZ.DAT), improvement type " + std::to_string(type) + " (" +
           (type >= 0 && type <= 2 ? kKinds[type] : "unknown") + ")\n\n";
    out += row("Tide", "Load case", "Check", "Computed", "Required", "Result");
    for (int tide = 0; tide < 4; ++tide) {
        for (int c = 0; c < 4; ++c) {
            // Cases not studied are left out entirely, whatever the table holds for them.
            if (!cases.studied[tide][c]) continue;
            for (const ListedCheck& k : checks_of(type)) {
                // After a stop, a check whose line the run did not make is shown as OUT without
                // figures instead of reading its slots.
                if (stopped_at && !judgement_line_made(*stopped_at, k.slots.flag)) {
                    out += row(kTides[tide], kCases[c], k.name, "-", "-", "OUT (not made)");
                    continue;
                }
                const double value = t.computed[tide][c][k.slots.item];
                const double limit = t.required[tide][c][k.slots.required];
                // The flag, not a comparison of the figures, decides OK or OUT here.
                const bool passes = t.out_flag[tide][c][k.slots.flag] == 0;
                // A value that failed against a limit it ties at the thousandth shows the
                // decimals that decide (a shear stress by its size).
                const bool by_size =
                    k.slots.flag == kFlagShearStress || k.slots.flag == kFlagShearStressWall2;
                // The allowable bearing capacity is computed; every other limit is an input.
                const bool computed_limit = k.slots.required == kRequiredBearing;
                std::string required =
                    computed_limit ? format("%.3f", limit) : input_figure(limit, 1, 3);
                // The limit is taken as printed: a computed capacity of 245.6784 shows as 245.678,
                // so deciding_places works against 245.678.
                const double limit_shown = computed_limit ? std::round(limit * 1000) / 1000 : limit;
                std::string computed =
                    format("%.*f",
                           deciding_places(by_size ? std::fabs(value) : value, limit_shown, passes),
                           value);
                std::string result = passes ? "OK" : "OUT";
                // Not computed takes precedence over the no-band and not-driven wordings and makes
                // the row OUT whatever the flag says.
                if (not_computed(value) || not_computed(limit)) {
                    if (not_computed(value)) computed = "計算不能";
                    if (not_computed(limit)) required = "計算不能";
                    result = "OUT (not computed)";
                } else if (k.slots.flag == kFlagShearStress && no_shear_band(value) && passes) {
                    computed = "なし";
                    result = "OK (no band)";
                } else if (k.slots.flag == kFlagPullOut && pull_out_not_driven(value) && passes) {
                    computed = "生じない";
                    result = "OK (not driven)";
                }
                out += row(kTides[tide], kCases[c], k.name, computed, required, result);
            }
        }
    }
    return out;
}

}  // namespace kostra
