/*
 * Reads the condition file and the custom-settings file from their lines into ConditionInput and
 * CustomInput, and checks them. A LineCursor is set up with the file's label, trace and field
 * domains. read_condition checks the version line and reads the title, then lets
 * visit_condition_fields drive a FieldReader over the remaining lines. Next come the layer-count
 * copies, checked against the action points that reader kept, and last the design rules.
 * read_condition_files reads the condition file first and the custom file only after it succeeds,
 * stopping the program on a missing, unreadable or malformed file.
 */
#include "workcommon/condition_input.h"

#include <algorithm>
#include <type_traits>

#include "common/cp932.h"
#include "common/custom_data.h"
#include "common/field_domains.h"
#include "common/line_cursor.h"
#include "common/text_file.h"
#include "workcommon/condition_fields.h"
#include "workcommon/design_checks.h"
#include "workcommon/frame.h"

namespace kostra {
namespace {

const char* const kCustomLabel = "カスタムデータ (VUZ_DAT.CST)";
const char* const kInstallNote = "インストールが正常に行われていない可能性があります。";

// The range is inclusive at both ends: with low 1 and high 4, values 1 and 4 pass and 5 fails, and
// the message names the caption, the value and both bounds.
void check_count(LineCursor& in, int value, const pair_layout::CountField& field) {
    if (value < field.low || value > field.high) {
        in.fail(std::string(field.what) + " (" + std::to_string(value) + ") が範囲 " +
                std::to_string(field.low) + "～" + std::to_string(field.high) + " を外れています");
    }
}

static_assert(std::is_same_v<int, std::int32_t>);

// Reads the fields a visit hands it, a line at a time; a code outside its field's values and a
// text longer than the work programs' line buffer are refused.
class FieldReader {
  public:
    explicit FieldReader(LineCursor& in) : in_(in) {}
    void integer(int& v) { v = in_.int_value(); }
    void integers(int* first, std::size_t n) { in_.ints(first, static_cast<int>(n)); }
    void code(int& v, const pair_layout::CountField& field) {
        v = in_.int_value();
        check_count(in_, v, field);
    }
    void codes(int* first, std::size_t n, const pair_layout::CountField& field) {
        integers(first, n);
        for (std::size_t k = 0; k < n; ++k) check_count(in_, first[k], field);
    }
    void number(double& v) { v = in_.double_value(); }
    void numbers(double* first, std::size_t n) { in_.doubles(first, static_cast<int>(n)); }
    void number_tens(double* first, std::size_t n) {
        const int count = static_cast<int>(n);
        // Reads a list line by line from index k, with list_line_values telling how many of the
        // count values the line starting at k holds.
        for (int k = 0; k < count; k += pair_layout::kListLineValues) {
            in_.doubles(first + k, pair_layout::list_line_values(k, count));
        }
    }
    // The third argument is ignored; every text is limited to kTextLineBytes whatever the visit
    // passes.
    void text(std::string& s, const char* what, int) {
        s = in_.text(pair_layout::kTextLineBytes, what);
    }
    // Not kept by the console programs, but read and checked like every other number.
    void action_points() {
        // For each side, one count line is followed by 2 * kActionPointListLines lines of doubles,
        // each read into the scratch array v and dropped; only the counts survive, for
        // check_layer_copies.
        for (int s = 0; s < pair_layout::kActionPointSides; ++s) {
            action_counts[s] = in_.int_value();
            double v[pair_layout::kActionPointsPerLine];
            for (int i = 0; i < 2 * pair_layout::kActionPointListLines; ++i) {
                in_.doubles(v, pair_layout::kActionPointsPerLine);
            }
        }
    }

    // The action points of each side: a side's backfill layers are one fewer.
    int action_counts[pair_layout::kActionPointSides] = {};

  private:
    LineCursor& in_;
};

// The two copies of a side's layer count are written from its action points: a copy that
// differs from the other is named by its own line, the one that does not match the points.
void check_layer_copies(const ConditionInput& c, const FieldReader& fields) {
    for (int side = 0; side < 2; ++side) {
        const int first = layer_count(c, side, kFirstCopy);
        const int second = layer_count(c, side, kSecondCopy);
        if (field_domains::layer_copies_agree(first, second)) continue;
        // Example: side 0 with 4 action points gives from_points 3. Copies 3 and 2 disagree, and
        // the first equals 3, so the second copy's line is blamed, two lines below the first
        // (kLayerCountFirstLine + 0 + 2).
        const int from_points = fields.action_counts[side] - 1;
        const int line = pair_layout::kLayerCountFirstLine + side + (first == from_points ? 2 : 0);
        throw InputError(
            kConditionLabel, line,
            std::string("土圧作用: 背面土層の数 ") + (side == 0 ? "港外" : "港内") +
                " の 2 つの写し (" + std::to_string(first) + " と " + std::to_string(second) +
                ") が一致しません（土圧作用点の数 － 1 = " + std::to_string(from_points) + "）");
    }
}

void read_condition(LineCursor& in, ConditionInput& c) {
    const std::string& first = in.text();
    // A first line without a leading '*' is treated as version 0, which is refused below.
    if (!first.empty() && first[0] == '*') {
        // "*" and the version's digits, nothing else but trailing blanks.
        const std::size_t digits_end =
            std::min(first.find_first_not_of("0123456789", 1), first.size());
        const std::size_t digits = digits_end - 1;
        // At most nine digits are accepted, so atoi below always reads a value that fits an int.
        if (digits == 0 || digits > 9 ||
            first.find_first_not_of(' ', digits_end) != std::string::npos) {
            in.fail("バージョン行「" + cp932_excerpt(first) + "」が読めません");
        }
        c.FileVersion = std::atoi(first.c_str() + 1);
        if (c.FileVersion != kConditionFileVersion) {
            in.fail("ファイルのバージョン " + std::to_string(c.FileVersion) + " は読めません（" +
                    std::to_string(kConditionFileVersion) + " のみ）");
        }
        c.DataTitle = in.text(pair_layout::kTextLineBytes, "タイトル");
    } else {
        c.FileVersion = 0;
        in.fail("ファイルのバージョン行がありません（バージョン 0 は読めません）");
    }
    // The reader must outlive visit_condition_fields, because check_layer_copies reads the action
    // counts it gathered; the design rules run last, on fully read values.
    FieldReader fields(in);
    visit_condition_fields(fields, c);
    check_layer_copies(c, fields);
    check_condition_values(c, kConditionLabel);
}

}  // namespace

void read_condition_lines(std::vector<std::string> lines, ConditionInput& c,
                          std::vector<NumberVisit>* trace) {
    LineCursor in(std::move(lines), kConditionLabel);
    // Only the condition file gets the number limit; the custom file is read without one.
    in.limit_numbers(kDesignNumberLimit);
    in.trace_numbers(trace);
    in.check_fields(field_domains::condition_file());
    read_condition(in, c);
}

CustomInput read_custom_lines(std::vector<std::string> lines, std::vector<NumberVisit>* trace) {
    LineCursor in(std::move(lines), kCustomLabel);
    in.trace_numbers(trace);
    in.check_fields(field_domains::custom_file());
    return read_custom_data(in);
}

void read_condition_files(WorkContext& ctx) {
    // The same error variable receives the failure code of both reads.
    int error = 0;
    auto cond_lines = read_lines(ctx.file(pair_layout::kConditionFileName), &error);
    // stop_unreadable always ends in stop, which throws StopProgram, so the dereference below is
    // reached only when lines were read.
    if (!cond_lines) {
        ctx.stop_unreadable(std::string(kConditionLabel) + " が見つかりません。\n" + kInstallNote,
                            kConditionLabel, pair_layout::kConditionFileName, error);
    }
    try {
        // Parsing into a local means ctx.cond is assigned only from a fully read and checked
        // condition.
        ConditionInput c;
        read_condition_lines(std::move(*cond_lines), c);
        ctx.cond = std::move(c);
    } catch (const InputError& e) {
        ctx.stop(input_error_message(e));
    }

    auto custom_lines = read_lines(ctx.file("VUZ_DAT.CST"), &error);
    if (!custom_lines) {
        ctx.stop_unreadable(std::string(kCustomLabel) + " が見つかりません。\n" + kInstallNote,
                            kCustomLabel, "VUZ_DAT.CST", error);
    }
    try {
        ctx.custom = read_custom_lines(std::move(*custom_lines));
    } catch (const InputError& e) {
        ctx.stop(input_error_message(e));
    }
}

// The switches are 0 for studied, and both must be 0; tide and load_case must lie in 0..3, the
// sizes of TideSkip and CaseSkip.
bool studied(const ConditionInput& cond, int tide, int load_case) {
    return cond.TideSkip[tide] == 0 && cond.CaseSkip[tide][load_case] == 0;
}

}  // namespace kostra
