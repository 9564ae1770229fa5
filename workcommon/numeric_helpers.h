#pragma once
// Numeric helpers shared by LOADWORK and the report programs: decimal rounding with a
// half-to-even band, polygon area and centroid, the point transforms of the drawings, and the
// numbered "(ERROR)-..." messages.
#include <stdexcept>
#include <string>
#include <string_view>

namespace kostra {

struct WorkContext;

// A value that cannot be rounded (infinite or NaN): a fault of the caller's arithmetic. The
// frame shows its text in an "error" box and ends the program with exit code 1.
class NonFiniteValue : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Rounds to `places` decimals; a fraction within 0.0001 of a half goes to the even neighbour,
// any other value to the nearest. The sign is kept.
double round_decimal(double value, double places);

// A seismic coefficient k' rounded by the seismic rounding switch (mode): 0 to the hundredth,
// else to steps of 0.05. A negative flag leaves it unrounded.
double round_seismic_coefficient(int flag, int mode, double value);

// One term (x[i-1] - x[i+1]) * y[i] of the shoelace sum, rounded to 8 decimals; the neighbours
// are taken cyclically.
double shoelace_term(const double x[], const double y[], int n, int i);

// Area (from the rounded shoelace terms) and centroid of a simple polygon of n points in
// either orientation. Fewer than three points or a zero area give area 0 and centroid (0, 0).
double polygon_area_centroid(const double x[], const double y[], int n, double& gx, double& gy);

// Drawing transform: rotation (c, s) about (x0, y0), scale k, then offset (ox, oy).
int transform_point(double x, double y, double x0, double y0, double c, double s, double k,
                    double ox, double oy, double& X, double& Y);
// The same with separate scales in x and y.
int transform_point_xy(double x, double y, double x0, double y0, double c, double s, double kx,
                       double ky, double ox, double oy, double& X, double& Y);

// The fixed text of a numbered error (UTF-8), or an empty string for a code without one.
std::string error_message_text(int code);

// Shows the message of `code` in an "error" box, or `text` when the code has no message
// (callers pass -1 with their own text). Returns 0; the caller then ends the program.
int show_error_message(const WorkContext& ctx, int code, std::string_view text = {});

// Shows the message as show_error_message does and stops the program (exit code 1).
[[noreturn]] void stop_with_error(const WorkContext& ctx, int code, std::string_view text = {});

}  // namespace kostra
