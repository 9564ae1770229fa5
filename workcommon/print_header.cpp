/*
 * Builds the print header line from the condition's date and time words and DataTitle. run_stamp
 * packs the three DateWords and then the three TimeWords, and both header functions pass that
 * stamp and the title on.
 */
#include "workcommon/print_header.h"

#include "workcommon/condition_input.h"

namespace kostra {

PrintStamp run_stamp(const ConditionInput& cond) {
    return {cond.DateWords[0], cond.DateWords[1], cond.DateWords[2],
            cond.TimeWords[0], cond.TimeWords[1], cond.TimeWords[2]};
}

std::string print_header_line(const ConditionInput& cond, HeaderForm form) {
    return print_header_text(run_stamp(cond), cond.DataTitle, form);
}

void write_print_header_line(PrintDataWriter& pdt, const ConditionInput& cond) {
    pdt.header(run_stamp(cond), cond.DataTitle, HeaderForm::TitleAfterBlanks);
}

}  // namespace kostra
