#pragma once
// Bearing capacity factors of a sandy bearing layer from the installed table sj_keisu, and the
// front end's rounding to a unit.
#include <filesystem>
#include <optional>
#include <string>

namespace kostra::design {

// Brings v to a multiple of unit: mode 0 to the nearest (a fraction of 0.499 units or more goes
// up), mode 1 downward (a value within 0.001 units below a whole number goes up to it), mode 9
// returns v unchanged, any other mode gives 0. Both modes work on the magnitude and restore the
// sign. Leaves v holding |v| / unit (mode 9: unchanged). A zero unit gives 0.
double RoundToUnit(double& v, double unit, int mode);

// Nr and Nq for the internal friction angle phi (degrees) from work_dir/sj_keisu: the record
// whose key is the whole part of phi, 0 and 0 when the table lacks it, 114 and 80 for 40
// degrees and more. A missing or unreadable table gives 0 and 0 and the message to show.
std::optional<std::string> LookupBearingFactors(const std::filesystem::path& work_dir, double phi,
                                                double& nr, double& nq);

}  // namespace kostra::design
