#pragma once
// CAL_ANZ.DAT in the work folder of a console program: written and read through the text format
// of common/, a failure stops the program.
#include "common/judgement_table.h"

namespace kostra {

struct WorkContext;

// Writes CAL_ANZ.DAT into the work folder; stops with an "error" box when it cannot be written.
void write_judgement_file(const WorkContext& ctx, const JudgementTable& table);
// Reads CAL_ANZ.DAT; stops with an "error" box when it is missing, short or malformed.
void read_judgement_file(const WorkContext& ctx, JudgementTable& table);

}  // namespace kostra
