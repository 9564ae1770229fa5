#include "workcommon/case_names.h"

#include <array>

#include "common/cp932.h"

namespace kostra {

const std::string& tide_level_name(int tide) {
    static const std::array<std::string, 4> names = {sj("H.W.L."), sj("L.W.L."), sj("H.H.W.L."),
                                                     sj("任意潮位")};
    return names.at(static_cast<std::size_t>(tide));
}

const std::string& load_case_name(int load_case) {
    static const std::array<std::string, 4> names = {sj("波圧時,波の山"), sj("波圧時,波の谷"),
                                                     sj("地震時,港外側"), sj("地震時,港内側")};
    return names.at(static_cast<std::size_t>(load_case));
}

}  // namespace kostra
