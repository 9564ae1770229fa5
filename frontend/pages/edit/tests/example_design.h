#pragma once
// One of the examples' designs as the example generator builds it, for the checks before a run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "examples/example_designs.h"
#include "frontend/data/design_data.h"

namespace kostra::pages::testing {

inline std::unique_ptr<design::DesignData> example_design(const std::string& name) {
    auto d = std::make_unique<design::DesignData>();
    for (const auto& e : examples::example_designs()) {
        if (e.name == name) {
            design::ResetDesignData(*d);
            e.build(*d, KOSTRA_SOURCE_DIR "/data");
        }
    }
    return d;
}

// A change to an example design and the lines a check gives for it.
struct EditCase {
    const char* what;
    const char* design;
    std::function<void(design::DesignData&)> edit;
    std::vector<std::string> lines;
};

// Each case's change on a fresh copy of its design, checked by find.
inline void expect_found(std::span<const EditCase> cases,
                         std::vector<std::string> (*find)(const design::DesignData&)) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = example_design(c.design);
        c.edit(*d);
        EXPECT_EQ(find(*d), c.lines);
    }
}

}  // namespace kostra::pages::testing
