#pragma once
// DAT_ANS.DAT: one EarthPressureRecord per case LOADWORK computed, in loop order, no header. The
// pull-out check of INWORK reads the records back in the same order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kostra {

// One active row from the active seabed row upwards in index (68 bytes).
struct ActivePressureRow {
    std::int32_t row = 0;
    double top_level = 0;
    double bottom_level = 0;  // top level of row + 1
    double strength_top = 0;  // horizontal strength at the top (kN/m2)
    double strength_bottom = 0;
    double cohesion_gradient = 0;  // of the table row
    double cohesion_base = 0;

    bool operator==(const ActivePressureRow&) const = default;
};

// One passive row (36 bytes).
struct PassivePressureRow {
    std::int32_t row = 0;
    double top_level = 0;
    double bottom_level = 0;
    double strength_top = 0;
    double strength_bottom = 0;

    bool operator==(const PassivePressureRow&) const = default;
};

struct EarthPressureRecord {
    std::vector<ActivePressureRow> active;
    std::vector<PassivePressureRow> passive;

    bool operator==(const EarthPressureRecord&) const = default;
};

// Appends one record's bytes.
void append_earth_pressure_record(std::string& out, const EarthPressureRecord& rec);

// Reads the records of DAT_ANS.DAT one after another; every count is checked against the table
// room and the bytes left.
class EarthPressureReader {
  public:
    explicit EarthPressureReader(std::string bytes) : bytes_(std::move(bytes)) {}
    // The next record; false at the end of the file or when the record is malformed (error()
    // then says what is wrong, in UTF-8).
    bool next(EarthPressureRecord& rec);
    bool at_end() const { return pos_ >= bytes_.size(); }
    const std::string& error() const { return error_; }

  private:
    std::string bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace kostra
