/*
 * Writes and reads CAL_ANZ.DAT through the common text helpers, and each failure stops the program
 * through the work context with a message naming the file.
 */
#include "stability/common/judgement_table.h"

#include "common/text_file.h"
#include "workcommon/frame.h"

namespace kostra {

void write_judgement_file(const WorkContext& ctx, const JudgementTable& table) {
    int error = 0;
    if (!write_file(ctx.file("CAL_ANZ.DAT"), judgement_text(table), &error)) {
        ctx.stop_not_written("判定結果ファイル (CAL_ANZ.DAT) に書き込めません。", "CAL_ANZ.DAT",
                             error);
    }
}

void read_judgement_file(const WorkContext& ctx, JudgementTable& table) {
    int fault = 0;
    // The read is bounded by kWorkFileLimit, and fault receives the reason that the stop reports.
    auto bytes = read_file(ctx.file("CAL_ANZ.DAT"), &fault, kWorkFileLimit);
    if (!bytes) {
        ctx.stop_unreadable("判定結果ファイル (CAL_ANZ.DAT) が見つかりません。",
                            "判定結果ファイル (CAL_ANZ.DAT)", "CAL_ANZ.DAT", fault);
    }
    std::string error;
    // The parser's own error text is the stop message.
    if (!parse_judgement_text(*bytes, table, error)) ctx.stop(error);
}

}  // namespace kostra
