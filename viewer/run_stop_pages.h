#pragma once
// The reports of a run that stopped (common/run_stop.h): every page says so above its head, and
// a whole document opens with a page saying where the run stopped, so that no print of them
// looks like the reports of a finished run.
#include <string>
#include <vector>

#include "viewer/page_layout.h"

namespace kostra::viewer {

// "計算は inwork で中断しました。中断までの帳票です。"
std::string stopped_run_line(const std::string& program);

// Adds the line to the top of each page, above the page head.
void mark_stopped_run(std::vector<Page>& pages, const std::string& program);

// The first page of a document of a run that stopped: where it stopped and what that means.
Page stopped_run_page(const std::string& program);

// The reports of a run that stopped as one document: each page marked, the first page above
// put before them.
void make_stopped_run_document(std::vector<Page>& pages, const std::string& program);

}  // namespace kostra::viewer
