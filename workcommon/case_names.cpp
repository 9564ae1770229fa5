/*
 * Gives the CP932 names of the four tide levels and four load cases, each array converted once on
 * first use and returned by reference.
 */
#include "workcommon/case_names.h"

#include <array>

#include "common/cp932.h"

namespace kostra {

const std::string& tide_level_name(int tide) {
    static const std::array<std::string, 4> names = {to_cp932("H.W.L."), to_cp932("L.W.L."),
                                                     to_cp932("H.H.W.L."), to_cp932("任意潮位")};
    // Any index outside 0 to 3 throws std::out_of_range through at.
    return names.at(static_cast<std::size_t>(tide));
}

const std::string& load_case_name(int load_case) {
    static const std::array<std::string, 4> names = {
        to_cp932("波圧時,波の山"), to_cp932("波圧時,波の谷"), to_cp932("地震時,港外側"),
        to_cp932("地震時,港内側")};
    return names.at(static_cast<std::size_t>(load_case));
}

}  // namespace kostra
