#pragma once
// CAL_HEN.DAT, the hand-over of the eccentric inclined-load study: INWORK writes the resultant of
// every tide level and load case with the base and bearing-layer values, the front end's study
// windows read it. Comma-separated "%lf" text, CR LF, 49 lines: the run's date, time and title,
// then twelve lines per tide level.
#include <array>
#include <string>
#include <string_view>

namespace kostra {

// One tide level's block; the arrays hold one value per load case. A pair not studied holds 0
// in the forces, moments, eccentricity and reaction.
struct EccentricLoadTide {
    std::array<double, 4> vertical{};            // V (kN/m)
    std::array<double, 4> horizontal{};          // H (kN/m)
    std::array<double, 4> resisting_moment{};    // kN·m/m
    std::array<double, 4> overturning_moment{};  // kN·m/m
    double base_width = 0;                       // B (m)
    std::array<double, 4> eccentricity{};        // e (m)
    std::array<double, 4> eccentric_ratio{};     // 2e / B
    double cohesion_gradient = 0;                // k, growth of the cohesion per metre of depth
    double base_cohesion = 0;                    // c0 at the base level (kN/m2)
    double unit_weight = 0;                      // γ of the bearing layer (kN/m3)
    std::array<double, 4> surcharge{};           // q (kN/m2)
    std::array<double, 4> reaction{};            // ground reaction t1 of the bearing check

    bool operator==(const EccentricLoadTide&) const = default;
};

struct EccentricLoadRecord {
    std::array<int, 3> date{};
    std::array<int, 3> time{};
    std::string title;  // CP932 bytes, commas and all
    std::array<EccentricLoadTide, 4> tides;

    bool operator==(const EccentricLoadRecord&) const = default;
};

inline constexpr int kEccentricLoadLines = 49;

std::string eccentric_load_text(const EccentricLoadRecord& record);
// Reads the 49 lines exactly: six integers and the title (the rest of line 1), then lines of four
// or one values as the block gives them. False with a message (UTF-8) naming the line when a line
// is missing, holds a value too many or too few, a word for a number, or the file goes on.
bool parse_eccentric_load_text(std::string_view text, EccentricLoadRecord& record,
                               std::string& error);

}  // namespace kostra
