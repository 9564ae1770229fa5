#pragma once
// CAL_ANZ.DAT in the work folder of a console program: written and read through the text format
// of common/, a failure stops the program.
#include "common/judgement_table.h"
#include "common/verdict.h"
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

// Records the verdict of a check against its measure: the required value and the flag (1 when
// it fails). The bearing capacity is judged so on the value the ground reaction recorded.
inline void record_verdict(JudgementTable& table, int tide, int load_case, const CheckSlots& check,
                           double measure, bool passes) {
    table.required[tide][load_case][check.required] = measure;
    table.out_flag[tide][load_case][check.flag] = passes ? 0 : 1;
}

// Records a check that computed its value: the value, the measure and the verdict.
inline void record_check(JudgementTable& table, int tide, int load_case, const CheckSlots& check,
                         double value, double measure, bool passes) {
    table.computed[tide][load_case][check.item] = value;
    record_verdict(table, tide, load_case, check, measure, passes);
}

// Writes CAL_ANZ.DAT into the work folder; stops with an "error" box when it cannot be written.
void write_judgement_file(const WorkContext& ctx, const JudgementTable& table);
// Reads CAL_ANZ.DAT; stops with an "error" box when it is missing, short or malformed.
void read_judgement_file(const WorkContext& ctx, JudgementTable& table);

}  // namespace kostra
