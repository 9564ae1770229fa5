#pragma once
// Small designs and the examples for the view and drawing tests.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "frontend/data/design_data.h"
#include "frontend/data/design_files.h"
#include "frontend/geometry/canvas.h"
#include "frontend/geometry/view_state.h"

namespace kostra::geometry {

// Readable failure messages for recorded items.
inline void PrintTo(const DrawItem& item, std::ostream* os) {
    static const char* const kKinds[] = {"clear", "line", "box", "text"};
    *os << kKinds[static_cast<int>(item.kind)] << " (" << item.x1 << ", " << item.y1 << ")-("
        << item.x2 << ", " << item.y2 << ") colour " << item.color
        << (item.style == LineStyle::Dotted ? " dotted" : "") << " '" << item.text << "'";
}

}  // namespace kostra::geometry

namespace kostra::geometry::testing {

using design::DesignData;

inline std::unique_ptr<DesignData> empty_design() {
    auto d = std::make_unique<DesignData>();
    design::ResetDesignData(*d);
    return d;
}

// A design read from examples/<name>.KQD/.KVD.
inline std::unique_ptr<DesignData> example_design(const std::string& name) {
    auto d = empty_design();
    const auto r =
        design::ReadDesignFiles(*d, std::string(KOSTRA_SOURCE_DIR) + "/examples/" + name);
    EXPECT_TRUE(r.ok()) << name << ": " << r.message;
    return d;
}

// A rectangular block (type 1) from (x0, y0) to (x1, y1), corners stored as the builder does.
inline void add_rectangle(DesignData& d, int slot, double x0, double y0, double x1, double y1) {
    auto& b = d.Blocks[slot];
    b.BlockType = 1;
    auto& o = b.Outline;
    o.OriginX = x0;
    o.OriginY = y0;
    o.OutlineX[0] = x1 - x0;
    o.OutlineY[0] = y1 - y0;
    const double xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y1, y0};
    for (int k = 0; k < 4; ++k) {
        o.OutlineX[10 + k] = xs[k];
        o.OutlineY[10 + k] = ys[k];
    }
    o.LabelX = (x0 + x1) / 2;
    o.LabelY = (y0 + y1) / 2;
}

// The start size of the picture box's drawing area.
inline SectionViewState start_view() {
    SectionViewState s;
    s.PicWidth = 6660;
    s.PicHeight = 6315;
    return s;
}

}  // namespace kostra::geometry::testing
