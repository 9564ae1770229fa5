// The not-computed marker as the programs write it and the windows read it back.
#include "common/not_computed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace kostra {
namespace {

TEST(NotComputed, TheMarkerReadBackFromATextAtTheThousandth) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", kNotComputed);
    EXPECT_STREQ(text, "-9999.990");
    EXPECT_TRUE(not_computed(std::strtod(text, nullptr)));
    EXPECT_TRUE(not_computed(kNotComputed));
    // A computed value, however large, is no marker: a neighbour at the thousandth, the values
    // a check may well give, and the unset point of an outline.
    for (const double v : {-9999.989, -9999.991, -9999.0, 0.0, 9999.99, 9999.0}) {
        EXPECT_FALSE(not_computed(v)) << v;
    }
}

}  // namespace
}  // namespace kostra
