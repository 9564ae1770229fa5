#pragma once
// Whether a work folder holds an infinite or undefined number: the record files read as
// doubles at their alignment, the earth-pressure file record by record, every other file as
// text.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "common/text_file.h"
#include "workcommon/earth_pressure_file.h"

namespace kostra {

// Non-finite doubles at the given alignment of a record file.
inline bool has_non_finite(const std::string& bytes, std::size_t base) {
    for (std::size_t off = base; off + 8 <= bytes.size(); off += 8) {
        double v;
        std::memcpy(&v, bytes.data() + off, 8);
        if (!std::isfinite(v)) return true;
    }
    return false;
}

// The first file of the folder holding an infinite or undefined number, or "".
inline std::string file_with_bad_number(const std::filesystem::path& dir) {
    static const std::regex text_token("(^|[^A-Za-z])[-+]?(nan|inf)([^A-Za-z]|$)",
                                       std::regex::icase);
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        std::string bytes = read_file(e.path()).value_or("");
        bool bad = false;
        if (name == "CAL_ANS.DAT" || name.rfind("DAT_SD", 0) == 0 || name.rfind("DAT_JD", 0) == 0 ||
            name.rfind("DAT_ET", 0) == 0) {
            bad = has_non_finite(bytes, 0);
        } else if (name.rfind("DAT_PR", 0) == 0) {
            bad = has_non_finite(bytes, 4);  // records follow a 20-byte head
        } else if (name == "DAT_ANS.DAT") {
            EarthPressureReader reader(bytes);
            EarthPressureRecord rec;
            while (!bad && reader.next(rec)) {
                for (const auto& a : rec.active)
                    for (double v : {a.top_level, a.bottom_level, a.strength_top, a.strength_bottom,
                                     a.cohesion_gradient, a.cohesion_base})
                        bad = bad || !std::isfinite(v);
                for (const auto& p : rec.passive)
                    for (double v :
                         {p.top_level, p.bottom_level, p.strength_top, p.strength_bottom})
                        bad = bad || !std::isfinite(v);
            }
        } else {
            bad = std::regex_search(bytes, text_token);
        }
        if (bad) return name;
    }
    return "";
}

}  // namespace kostra
