// The soil columns of the study-conditions figure beside the two edges of the section.
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/cp932.h"
#include "common/numbers.h"
#include "common/print_data.h"
#include "common/sides.h"
#include "common/text_file.h"
#include "reports/figsht/figsht.h"

namespace kostra {

namespace {

// One side's column runs along the page's y axis from b (at the section's edge) to c.
struct SoilColumn {
    SectionFigure& fig;
    bool harbour;
    int b, c;

    int level_text_y() const { return harbour ? c + (T() / 2) * 9 : c - T() / 2; }
    int layer_text_y() const { return harbour ? b - (T() / 2) * 5 : c - (T() / 2) * 5 - 600; }
    int T() const { return fig.map.TextHeight; }

    void level(int h, double value) {
        fig.text(h - static_cast<int>(T() * 0.2), level_text_y(), T(), format("%+8.3f", value));
    }

    // The unit weights and the strength of a layer, between its top (plot x top) and the next
    // boundary (plot x next).
    void layer_texts(const SoilLayerRow& row, int top, int next) {
        const int hm = static_cast<int>((static_cast<double>(top) + next) / 2.0);
        const int w = layer_text_y();
        fig.text(hm - static_cast<int>(T() * 0.3), w, T(),
                 to_cp932("γ=") + input_figure(row.UnitWeightAir, 5, 3) + to_cp932("、γ'=") +
                     input_figure(row.UnitWeightSubmerged, 5, 3));
        const std::string strength =
            row.Kind == 0 ? to_cp932("φ=") + input_figure(row.FrictionAngle, 4, 1) + to_cp932("°")
                          : to_cp932("Ｃ=") + format("%1.3f", row.CohesionGrad) + to_cp932("・Ｚ") +
                                format("%+1.3f", row.Cohesion);
        fig.text(hm + T() - static_cast<int>(T() * 0.1), w, T(), strength);
    }

    void draw(const std::array<SoilLayerRow, 15>& rows, int count, double slope) {
        const int n = std::clamp(count, 0, 15);
        std::optional<int> prev;  // plot x of the previous layer's top
        for (int i = 0; i < n; ++i) {
            const auto h = fig.map.plot_x(rows[i].TopLevel);
            if (!h) {
                prev.reset();
                continue;
            }
            // The seabed: a level line from the edge and the top boundary along its slope.
            double l = *h;
            if (i == 0 && slope != 0) {
                fig.line(*h, harbour ? b - 100 : b + 100, *h, c, 0, 2);
                const double run = std::trunc(std::tan(slope * kPi / 180) * 1600);
                l = harbour ? *h - run : *h + run;
            }
            fig.segment({double(*h), double(b)}, {l, double(c)}, 0, 2);
            level(*h, rows[i].TopLevel);
            // (GCC 12 at -O2 takes prev for uninitialised here: it is tested just before.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
            if (i >= 1 && prev) layer_texts(rows[i - 1], *prev, *h);
#pragma GCC diagnostic pop
            prev = h;
        }
        // The structure's bottom closes the column; the last layer reaches down to it.
        const auto hb = fig.map.plot_x(fig.map.BottomElevation);
        if (!hb) return;
        fig.line(*hb, b, *hb, c, 0, 2);
        level(*hb, fig.map.BottomElevation);
        if (n >= 1 && prev) layer_texts(rows[n - 1], *prev, *hb);
    }
};

}  // namespace

void draw_sea_side_layers(SectionFigure& fig) {
    const int b = fig.map.OriginY;
    SoilColumn column{fig, false, b, b + 1600};
    column.draw(fig.cond.SoilRows[kSeaSide], layer_count(fig.cond, kSeaSide, kSecondCopy),
                seabed_slope(fig.cond, kSeaSide));
}

void draw_harbour_side_layers(SectionFigure& fig) {
    const auto span = plot_cut((fig.map.MaxX - fig.map.MinX) * fig.map.Scale);
    if (!span) return;
    const int b = fig.map.OriginY - *span;
    SoilColumn column{fig, true, b, b - 1600};
    column.draw(fig.cond.SoilRows[kHarbourSide], layer_count(fig.cond, kHarbourSide, kSecondCopy),
                seabed_slope(fig.cond, kHarbourSide));
}

}  // namespace kostra
