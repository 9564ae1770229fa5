/*
 * Marks the reports of a run that stopped: mark_stopped_run appends one notice line at the same
 * spot above each page's head, and stopped_run_page builds an opening page with a double-size
 * heading, a rule and four lines of explanation. make_stopped_run_document marks the pages first
 * and only then inserts the opening page, so that page carries no mark.
 */
#include "viewer/run_stop_pages.h"

#include "common/run_stop.h"

namespace kostra::viewer {
namespace {

constexpr double kLeft = 100.0;  // the page's margin
constexpr double kCell = 17.0;   // the page head's character
constexpr double kTop = 90.0;    // baseline of the mark, in the margin above the page head

// Each line is twice as tall as its cell is wide.
PageText line_at(double x, double baseline, const std::string& text, double cell = kCell) {
    return PageText{x, baseline, cell, 2 * cell, 0.0, {{text, TextShift::Normal}}};
}

}  // namespace

std::string stopped_run_line(const std::string& program) {
    return run_stop_notice(program) + "中断までの帳票です。";
}

void mark_stopped_run(std::vector<Page>& pages, const std::string& program) {
    const std::string text = "※ " + stopped_run_line(program);
    for (Page& page : pages) page.items.push_back(line_at(kLeft, kTop, text));
}

Page stopped_run_page(const std::string& program) {
    Page page;
    const double big = 2 * kCell;
    const std::string head = run_stop_notice(program);
    page.items.push_back(line_at(kLeft, 400.0, head, big));
    page.items.push_back(PageLine{kLeft, 430.0, kPageWidth - kLeft, 430.0, 0, 2});
    // With an empty program name, the sentence leaves the program out.
    const std::string where = program.empty() ? "中断した" : program + " で中断した";
    const std::string lines[] = {
        "この帳票は、計算が完了する前に中断した計算のものです。",
        where + "ため、その後の検討は行われておらず、その帳票はありません。",
        "中断までの帳票の判定（○）は、設計の照査が完了したことを示すものではありません。",
        "中断の原因を取り除き、計算をやり直してください。",
    };
    // The four lines sit on baselines 60 apart, starting below the rule: 520, 580, 640 and 700.
    double y = 520.0;
    for (const std::string& l : lines) {
        page.items.push_back(line_at(kLeft, y, l));
        y += 60.0;
    }
    return page;
}

void make_stopped_run_document(std::vector<Page>& pages, const std::string& program) {
    mark_stopped_run(pages, program);
    pages.insert(pages.begin(), stopped_run_page(program));
}

}  // namespace kostra::viewer
