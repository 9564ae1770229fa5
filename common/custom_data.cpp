/*
 * Reads and writes the option file of the work folder: eleven lines in a fixed order.
 * read_custom_data takes the values from a LineCursor in that order, and custom_data_text writes
 * them back in the same order. Any change to one must be made in the other. The file functions
 * wrap these two: reading turns each failure into a one-line reason, and writing goes through a
 * temporary file that is renamed over the target.
 */
#include "common/custom_data.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "common/file_problem.h"
#include "common/io_reason.h"
#include "common/text_file.h"

namespace kostra {

CustomData read_custom_data(LineCursor& in) {
    CustomData k;
    k.WallFrictionAngle = in.double_value();
    // Both clay failure angles come from one line, matching the "a,b" line that custom_data_text
    // writes.
    in.doubles(k.ClayFailureAngle.data(), 2);
    k.ConsolidationCoef = in.double_value();
    k.AtRestCoef = in.double_value();
    k.ClayNegativeRootRule = in.int_value();
    k.ToeSideConfinement = in.int_value();
    k.SeismicRounding = in.int_value();
    k.HarbourWaterPosition = in.int_value();
    k.SeaWaterPosition = in.int_value();
    k.PullOutPitch = in.double_value();
    k.BackfillVerticalForce = in.int_value();
    return k;
}

std::optional<CustomData> read_custom_data_file(const std::filesystem::path& path,
                                                std::string* why) {
    int error = 0;
    auto lines = read_lines(path, &error);
    if (!lines) {
        // The read failure and its errno become the reason line; the parser is never reached.
        if (why) *why = file_problem_line(path, error);
        return std::nullopt;
    }
    try {
        LineCursor in(std::move(*lines), kCustomDataFile);
        return read_custom_data(in);
    } catch (const InputError& e) {
        // The reason names the path and the failing line number, e.g. "VUZ_DAT.CST: 3 行目:
        // <fault>。".
        if (why) {
            *why = path.string() + ": " + std::to_string(e.line_no()) + " 行目: " + e.what() + "。";
        }
        return std::nullopt;
    }
}

std::string plain_decimal(double v) {
    if (!std::isfinite(v) || v == 0) return "0";
    // Rounded to 15 significant digits first, then the shortest fixed form of that value.
    char buf[400];
    // Precision 14 in scientific form means 15 significant digits. Reading that text back drops
    // binary noise: 0.1 + 0.2 (0.30000000000000004) becomes 0.3.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    double rounded = 0;
    std::from_chars(buf, r.ptr, rounded);
    if (rounded == 0) return "0";
    // Fixed format without a precision gives the shortest text that reads back as rounded, so
    // "0.3" has no trailing zeros and 2.0 has no point. A conversion that fails still gives "0".
    r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}

std::string custom_data_text(const CustomData& k) {
    TextWriter w;
    w.line(plain_decimal(k.WallFrictionAngle));
    w.line(plain_decimal(k.ClayFailureAngle[0]) + "," + plain_decimal(k.ClayFailureAngle[1]));
    w.line(plain_decimal(k.ConsolidationCoef));
    w.line(plain_decimal(k.AtRestCoef));
    for (int v : {k.ClayNegativeRootRule, k.ToeSideConfinement, k.SeismicRounding,
                  k.HarbourWaterPosition, k.SeaWaterPosition}) {
        w.line(std::to_string(v));
    }
    w.line(plain_decimal(k.PullOutPitch));
    w.line(std::to_string(k.BackfillVerticalForce));
    return w.content();
}

bool write_custom_data_file(const std::filesystem::path& path, const CustomData& k, int* error) {
    std::filesystem::path tmp = path;
    // The process id in the name keeps two programs writing in one folder from sharing a temporary
    // file.
    tmp += ".tmp" + std::to_string(::getpid());
    // A non-zero result refuses the replacement before anything is written.
    int fault = replace_refusal(path);
    if (fault == 0 && write_file(tmp, custom_data_text(k), &fault)) {
        fault = replace_by_rename(tmp, path);
    }
    if (fault == 0) return true;
    std::error_code ec;
    // Only a temporary file this call may have left is removed; a directory of that name stays.
    if (!std::filesystem::is_directory(tmp, ec)) std::filesystem::remove(tmp, ec);
    if (error) *error = fault;
    return false;
}

}  // namespace kostra
