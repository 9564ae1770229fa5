#pragma once
// CAL_ANZ.DAT in the work folder of a console program: written and read through the text format
// of common/, a failure stops the program.
#include "common/judgement_table.h"
#include "workcommon/result_file.h"

namespace kostra {

struct WorkContext;

// Marks a check of a pair not computed and failed against its measure. The drivers mark every
// check of a pair so before it runs: a check that computes its value overwrites the mark, one
// that ends without a value keeps it and is never passed.
inline void mark_not_computed(JudgementTable& table, int tide, int load_case,
                              const CheckSlots& check, double measure) {
    table.computed[tide][load_case][check.item] = kNotComputed;
    table.required[tide][load_case][check.required] = measure;
    table.out_flag[tide][load_case][check.flag] = 1;
}

// Writes CAL_ANZ.DAT into the work folder; stops with an "error" box when it cannot be written.
void write_judgement_file(const WorkContext& ctx, const JudgementTable& table);
// Reads CAL_ANZ.DAT; stops with an "error" box when it is missing, short or malformed.
void read_judgement_file(const WorkContext& ctx, JudgementTable& table);

}  // namespace kostra
