#pragma once
// The names of the tide levels and load cases that head the print data of every case.
#include <string>

namespace kostra {

// "H.W.L.", "L.W.L.", "H.H.W.L.", "任意潮位" (CP932).
const std::string& tide_level_name(int tide);
// "波圧時,波の山", "波圧時,波の谷", "地震時,港外側", "地震時,港内側" (CP932).
const std::string& load_case_name(int load_case);

}  // namespace kostra
