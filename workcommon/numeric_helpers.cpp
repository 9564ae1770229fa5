/*
 * Rounds values to decimal places, computes a polygon's area and centroid, maps drawing points
 * through a rotation, scale and offset, and turns numbered error codes into message text for the
 * work context. round_decimal underlies both the seismic coefficient rounding and each shoelace
 * term, so the area carries 8-decimal rounding while the centroid uses unrounded cross products. A
 * message is chosen in this order: the fixed text of the code, then the caller's text, then a
 * generic numbered line.
 */
#include "workcommon/numeric_helpers.h"

#include <cmath>

#include "common/text_file.h"
#include "workcommon/frame.h"
#include "workcommon/rounding.h"

namespace kostra {

double round_decimal(double value, double places) {
    // Zero returns before the finiteness check, so a zero value gives 0 even when places is not
    // finite.
    if (value == 0.0) return 0.0;
    if (!std::isfinite(value) || !std::isfinite(places)) {
        throw NonFiniteValue("計算値が数値になりませんでした（0 による除算など）。");
    }
    // Only the magnitude is rounded and the sign is put back, so 2.5 and -2.5 are treated alike.
    // Example: -3.14159 to 2 places gives s 100, x 314.159, r 314, result -3.14.
    const double sign = value < 0.0 ? -1.0 : 1.0;
    const double s = std::pow(10.0, places);
    const double x = std::fabs(value) * s;
    // A large value or many places can overflow x even when both inputs are finite.
    if (!std::isfinite(x)) throw NonFiniteValue("計算値が大きすぎて丸められません。");
    const double r = nearest_whole_ties_to_even(x);
    return sign * (r / s);
}

double round_seismic_coefficient(int flag, int mode, double value) {
    if (flag < 0) return value;
    if (mode == 0) return round_decimal(value, 2);
    // Doubling, rounding to tenths and halving gives multiples of 0.05. Example: 0.137 becomes
    // 0.274, then 0.3, then 0.15.
    return round_decimal(2.0 * value, 1) * 0.5;  // steps of 0.05
}

double shoelace_term(const double x[], const double y[], int n, int i) {
    // Adding n keeps the index non-negative, so i = 0 takes n - 1 as its previous point.
    const int prev = (i - 1 + n) % n;
    const int next = (i + 1) % n;
    return round_decimal((x[prev] - x[next]) * y[i], 8);
}

double polygon_area_centroid(const double x[], const double y[], int n, double& gx, double& gy) {
    gx = gy = 0.0;
    if (n < 3) return 0.0;
    double a = 0.0;
    for (int i = 0; i < n; ++i) a += shoelace_term(x, y, n, i);
    // The absolute value makes the area independent of the walk direction.
    const double area = std::fabs(a) * 0.5;
    // A degenerate outline leaves the centroid at (0, 0).
    if (area == 0.0) return 0.0;
    // Centroid of the polygon from the cross products of its edges:
    // g = sum((p_i + p_i+1) * cross_i) / (3 * sum(cross_i)).
    double twice_area = 0.0, sx = 0.0, sy = 0.0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const double cross = x[i] * y[j] - x[j] * y[i];
        twice_area += cross;
        sx += (x[i] + x[j]) * cross;
        sy += (y[i] + y[j]) * cross;
    }
    // The unrounded sum can be zero where the rounded area is not; this avoids a division by zero
    // and leaves the centroid at (0, 0).
    if (twice_area == 0.0) return area;
    // The sign of twice_area cancels the sign of the cross products, so either orientation gives
    // the same centroid.
    gx = sx / (3.0 * twice_area);
    gy = sy / (3.0 * twice_area);
    return area;
}

// Example: c 1, s 0, k 2, point (3, 4) about (1, 1), offset (10, 0) gives dx 2, dy 3, X 14, Y 6.
// Always returns 0.
int transform_point(double x, double y, double x0, double y0, double c, double s, double k,
                    double ox, double oy, double& X, double& Y) {
    const double dx = x - x0;
    const double dy = y - y0;
    X = (dx * c + dy * s) * k + ox;
    Y = k * (c * dy - dx * s) + oy;
    return 0;
}

// Each scale is applied after the rotation, to its own output axis.
int transform_point_xy(double x, double y, double x0, double y0, double c, double s, double kx,
                       double ky, double ox, double oy, double& X, double& Y) {
    const double dx = x - x0;
    const double dy = y - y0;
    X = (dx * c + dy * s) * kx + ox;
    Y = (c * dy - dx * s) * ky + oy;
    return 0;
}

// An empty string tells message_of that the code has no fixed text.
std::string error_message_text(int code) {
    switch (code) {
        case 3:
            return "(ERROR)-震度の計算でγが 1.0 以下になっています.";
        case 17:
            return "(ERROR)-陸側の土層の標高が逆転しています.";
        case 18:
            return "(ERROR)-海側の土層の標高が逆転しています.";
        case 21:
            return "(ERROR)-陸側の土層内に地表面天端がありません.";
        case 22:
            return "(ERROR)-海側の土層内に海底面がありません.";
        case 32:
            return "(ERROR)-土圧図印字用データ領域が確保できません.";
        case 57:
            return "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.";
        case 61:
            return "(ERROR)-粘着力Ｃが－値になりました.";
        case 63:
            return "(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.";
        default:
            return {};
    }
}

namespace {
// Fixed text takes precedence over text from the caller. Code -1 with text uses the text, and both
// empty give the generic numbered message.
std::string message_of(int code, std::string_view text) {
    std::string m = error_message_text(code);
    if (!m.empty()) return m;
    if (!text.empty()) return std::string(text);
    return format("(ERROR)-エラー番号 %d.", code);
}
}  // namespace

// Always returns 0 after the notice.
int show_error_message(const WorkContext& ctx, int code, std::string_view text) {
    ctx.notice("error", message_of(code, text));
    return 0;
}

// Chooses the message as show_error_message does and hands it to ctx.stop.
void stop_with_error(const WorkContext& ctx, int code, std::string_view text) {
    ctx.stop(message_of(code, text));
}

}  // namespace kostra
