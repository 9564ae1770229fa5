#pragma once
// Small designs and the examples for the view and drawing tests.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "frontend/data/design_data.h"
#include "frontend/data/design_files.h"
#include "frontend/geometry/block_outline.h"
#include "frontend/geometry/canvas.h"
#include "frontend/geometry/tests/geometry_fixture.h"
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

using testdata::fresh_design;

// A design read from examples/<name>.KQD/.KVD.
inline std::unique_ptr<DesignData> example_design(const std::string& name) {
    auto d = fresh_design();
    const auto r =
        design::ReadDesignFiles(*d, std::string(KOSTRA_SOURCE_DIR) + "/examples/" + name);
    EXPECT_TRUE(r.ok()) << name << ": " << r.message;
    return d;
}

// A rectangular block (type 1) from (x0, y0) to (x1, y1), built and labelled.
inline void add_rectangle(DesignData& d, int slot, double x0, double y0, double x1, double y1) {
    testdata::set_rectangle(d, slot, 1, {x0, y0}, x1 - x0, y1 - y0);
    BuildBlockOutline(d, slot);
    SetBlockLabelPoint(d, slot);
}

// The start size of the picture box's drawing area.
inline SectionViewState start_view() {
    SectionViewState s;
    s.PicWidth = 6660;
    s.PicHeight = 6315;
    return s;
}

}  // namespace kostra::geometry::testing
