#pragma once
// The header line of the console programs' print data: the run's date and time and the title
// of the condition file.
#include <string>

#include "common/print_data.h"

namespace kostra {

struct ConditionInput;

// The six date and time words of the run (stamped by the frame; the year has two digits).
PrintStamp run_stamp(const ConditionInput& cond);

// The header line in either form from the date and time words and DataTitle.
std::string print_header_line(const ConditionInput& cond, HeaderForm form);

// Writes the header line in the form with eight blanks before the title (SEGWORK).
void write_print_header_line(PrintDataWriter& pdt, const ConditionInput& cond);

}  // namespace kostra
