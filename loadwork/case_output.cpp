/*
 * Empty definitions of four case-output steps; each takes a LoadWork and changes nothing.
 */
#include "loadwork/loadwork.h"

namespace kostra {

void finish_case_files(LoadWork&) {}
void assemble_input_forces(LoadWork&) {}
void write_load_summary(LoadWork&) {}
void write_load_summary_split(LoadWork&) {}

}  // namespace kostra
