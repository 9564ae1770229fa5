#pragma once
// One of the examples' designs as the example generator builds it, for the checks before a run.
#include <memory>
#include <string>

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

}  // namespace kostra::pages::testing
