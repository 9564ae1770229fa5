#pragma once
// CONDSHT: the input check list. Prints the design conditions and custom settings back as the
// text list QVX_CHEK.TMP, then the print data DB0000CK.PDT with the list cut into text pages
// QVX_CHE<n>.PFM and one block-conditions page per wall-body block.
#include <string>
#include <vector>

#include "common/print_data.h"
#include "workcommon/frame.h"

namespace kostra {

inline constexpr const char* kCheckListFile = "QVX_CHEK.TMP";
inline constexpr const char* kCheckListPrintFile = "DB0000CK.PDT";
// Check-list lines on one text page, and the most text pages the report holds.
inline constexpr int kCheckListPageLines = 60;
inline constexpr int kCheckListMaxPages = 10;

// The lines of the check list (CP932, without line ends) from the condition and custom input.
std::vector<std::string> check_list_lines(const ConditionInput& cond, const CustomInput& custom);

// Writes QVX_CHEK.TMP whole; stops with an "error" box when it cannot be written.
void write_check_list(const WorkContext& ctx);

// Writes the text pages QVX_CHE1.PFM, QVX_CHE2.PFM, ... of the lines, each line whole on one
// page, 60 a page, at most ten pages (later lines are left out), and places each page in the
// print data. Stops with an "error" box when a page cannot be written.
void write_text_pages(const WorkContext& ctx, PrintDataWriter& pdt,
                      const std::vector<std::string>& lines);

// The block-conditions pages of the used block slots in print order.
void write_block_pages(PrintDataWriter& pdt, const BlockInput& blocks);

// Reads QVX_CHEK.TMP back and writes DB0000CK.PDT with its text and block pages.
void write_check_list_pages(const WorkContext& ctx);

// The program's work: read the inputs, stamp the run's date and time, write both outputs.
void condsht_main_work(WorkContext& ctx);

}  // namespace kostra
