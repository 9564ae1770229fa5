/*
 * Reads the installed KS_AB.CSV file into CoefficientTables. Every comma- or line-separated field
 * must be a plain number, and there must be exactly 682 of them. The numbers are then dealt out in
 * file order to the step lists and the a and b tables. The tables are reset first, so any failure
 * leaves them all zero.
 */
#include "frontend/results/coefficient_file.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"

namespace kostra::results {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A plain decimal number filling the whole field: digits, a point, a sign, an exponent.
bool plain_number(std::string_view field, double& v) {
    field = trimmed(field);
    // An empty field fails, so "1,,2" or a trailing comma ends the parse.
    if (field.empty()) return false;
    // This filter rejects words such as inf or nan before from_chars sees them.
    for (char ch : field) {
        if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' ||
              ch == 'E')) {
            return false;
        }
    }
    // from_chars accepts no leading '+'. The end check rejects partial parses such as "1.2.3",
    // which stops at the second point.
    if (field.front() == '+') field.remove_prefix(1);
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    return ec == std::errc() && end == field.data() + field.size() && std::isfinite(v);
}

}  // namespace

bool parse_coefficient_text(std::string_view text, CoefficientTables& tables, std::string* fault) {
    tables = CoefficientTables{};
    std::vector<double> numbers;
    int line_no = 0;
    for (const std::string& line : split_lines(text)) {
        // Blank lines are counted too, so a fault names the file's own line.
        ++line_no;
        if (trimmed(line).empty()) continue;
        std::string_view rest = line;
        while (true) {
            const std::size_t comma = rest.find(',');
            double v = 0;
            if (!plain_number(rest.substr(0, comma), v)) {
                if (fault) {
                    *fault = std::to_string(line_no) + " 行目: 数値として読めない値「" +
                             cp932_excerpt(trimmed(rest.substr(0, comma))) + "」があります。";
                }
                return false;
            }
            numbers.push_back(v);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    // Checking the count first keeps the iterator below from running past the end.
    if (static_cast<int>(numbers.size()) != kCoefficientNumbers) {
        if (fault) {
            *fault = "数値が " + std::to_string(numbers.size()) + " 個です（" +
                     std::to_string(kCoefficientNumbers) + " 個のはずです）。";
        }
        return false;
    }

    auto next = numbers.begin();
    for (double& s : tables.EccentricitySteps) s = *next++;
    for (double& s : tables.TanThetaSteps) s = *next++;
    for (double& s : tables.BkCoSteps) s = *next++;
    // Each (i, k) takes 12 numbers, six a then six b. 5 × 11 × 12 = 660, plus 22 step values,
    // makes 682.
    for (int i = 0; i < kEccentricitySteps; ++i) {
        for (int k = 0; k < kBkCoSteps; ++k) {
            for (int j = 0; j < kTanThetaSteps; ++j) tables.CoefficientA[i][j][k] = *next++;
            for (int j = 0; j < kTanThetaSteps; ++j) tables.CoefficientB[i][j][k] = *next++;
        }
    }
    return true;
}

bool ReadCoefficientFile(const std::filesystem::path& work_dir, CoefficientTables& tables,
                         int* error, std::string* fault) {
    auto bytes = read_file(work_dir / "KS_AB.CSV", error, kWorkFileLimit);
    if (!bytes) {
        tables = CoefficientTables{};
        return false;
    }
    return parse_coefficient_text(*bytes, tables, fault);
}

}  // namespace kostra::results
