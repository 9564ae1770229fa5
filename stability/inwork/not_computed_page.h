#pragma once
// The page of an internal check that cannot be computed for its pair: what the check had, why
// it cannot go on, with the figures, and ＯＵＴ. It stands where the check's page would.
#include <string>
#include <vector>

namespace kostra {

class CheckPrintData;

struct UncomputedCheck {
    std::string heading;             // the check (UTF-8)
    std::vector<std::string> loads;  // what it had, one line each (UTF-8; at most 8)
    std::string reason;              // why not, with the figures (UTF-8; 3 lines at most)
    std::string value;               // the value's name and symbol, e.g. "端趾圧 q"
    std::string limit;               // what it would be judged by, e.g. "σca = 200.000 kN/m²"
};

// Adds the page: "$1" when it opens the file's page, "$0" after the forms before it.
void print_uncomputed(CheckPrintData& out, const UncomputedCheck& u, bool new_page);

// A figure of a line, "%.3f" with a unit; an input with more decimals with all of them.
std::string figure(double v, const char* unit = "");

}  // namespace kostra
