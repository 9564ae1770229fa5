// Edge directions and the clockwise store of vertex lists (X towards the harbour, Y upwards).
#include "frontend/geometry/vertex_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry_fixture.h"

namespace kostra::geometry {
namespace {

using namespace testdata;
using design::kUnsetPoint;

struct Recorder {
    std::vector<std::string> texts;
    NoticeSink sink() {
        return [this](const std::string& t) { texts.push_back(t); };
    }
};

TEST(VertexOrder, funAtn2DirectionsAndTooShortVectors) {
    const double pi = kPi;
    struct Case {
        double x, y, want;
        bool notice;
    } cases[] = {
        {0, 0, -100, true},
        {0.001, -0.001, -100, true},  // both within the tolerance
        {0.0011, 0, 0, false},
        {1, 0, 0, false},
        {0, 1, pi / 2, false},
        {-1, 0, pi, false},  // along -X: +pi, never -pi
        {0, -1, -pi / 2, false},
        {-1, -1, -3 * pi / 4, false},
        {-1, 1, 3 * pi / 4, false},
        {1, -1, -pi / 4, false},
        {3, 4, pi / 2 - std::atan(0.75), false},  // |Y| > |X|: from the +Y axis
    };
    for (const Case& c : cases) {
        Recorder r;
        EXPECT_NEAR(funAtn2(c.x, c.y, r.sink()), c.want, 1e-12) << c.x << ", " << c.y;
        EXPECT_EQ(r.texts,
                  c.notice ? std::vector<std::string>{kTooCloseNotice} : std::vector<std::string>{})
            << c.x << ", " << c.y;
    }
    // Exactly pi along -X (the one kPi of the program); no sink is no notice.
    EXPECT_EQ(funAtn2(-1, 0, {}), 3.141592653589793);
    EXPECT_EQ(funAtn2(0, 0, {}), -100);
}

TEST(VertexOrder, ListsAreStoredClockwise) {
    const std::string ccw = kCounterClockwiseNotice, close = kTooCloseNotice;
    struct Case {
        const char* what;
        std::vector<PointXY> in;
        std::vector<PointXY> stored;
        std::vector<std::string> notices;
    } cases[] = {
        // Lowest vertex (1, 0) at index 2: next (0, 0) at -pi/2, previous (1, 1) at 0.
        {"clockwise square",
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
         {}},
        // Lowest (0, 0) at index 0: next (1, 0) at pi/2 >= previous (0, 1) at 0.
        {"counter-clockwise square",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
         {ccw}},
        // Both neighbours at pi/4 from (0, 0).
        {"equal angles", {{0, 0}, {2, 2}, {1, 1}}, {{0, 0}, {1, 1}, {2, 2}}, {ccw}},
        // Lowest Y shared by indexes 0 and 2: at (0, 0) next 1.107 < previous 1.249 (clockwise);
        // at (1, 0) it would read counter-clockwise.
        {"first of two lowest",
         {{0, 0}, {2, 1}, {1, 0}, {3, 1}},
         {{0, 0}, {2, 1}, {1, 0}, {3, 1}},
         {}},
        // Closed by repeating its first vertex: the previous direction is taken to (1, 0).
        {"closed clockwise square",
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}},
         {}},
        // The next vertex sits on the lowest one: the direction is taken to (1, 0).
        {"coincident next",
         {{0, 0}, {0, 0.0005}, {1, 0}, {1, 1}, {0, 1}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0.0005}},
         {ccw}},
        {"all coincident",
         {{2, 3}, {2.0005, 3}, {2, 3.001}},
         {{2, 3}, {2.0005, 3}, {2, 3.001}},
         {close}},
        {"one point", {{5, 5}}, {{5, 5}}, {close}},
        // Nothing below the seed of the search: vertex 0 is taken as the lowest.
        {"all at the seed or above",
         {{0, 999999.9}, {1, 1e7}, {2, 999999.9}},
         {{0, 999999.9}, {1, 1e7}, {2, 999999.9}},
         {}},
    };
    for (const Case& c : cases) {
        auto d = fresh_design();
        BlockRecord& b = d->Blocks[3];
        b.BlockType = 0;
        b.Outline.PointCount = 9;
        b.Outline.Name = "x";
        b.Outline.OriginX = 4;
        b.Outline.OutlineX[60] = 1.5;  // stale point beyond the list
        const BlockRecord before = b;
        Recorder r;
        ASSERT_TRUE(StoreVerticesClockwise(c.in, b, r.sink())) << c.what;
        EXPECT_EQ(r.texts, c.notices) << c.what;
        BlockRecord want = before;
        want.Outline.OutlineX.fill(kUnsetPoint);
        want.Outline.OutlineY.fill(kUnsetPoint);
        for (std::size_t k = 0; k < c.stored.size(); ++k) {
            want.Outline.OutlineX[k] = c.stored[k].X;
            want.Outline.OutlineY[k] = c.stored[k].Y;
        }
        EXPECT_EQ(b, want) << c.what;
    }
}

TEST(VertexOrder, ListLengthsFromOneToTheOutlineRoom) {
    auto d = fresh_design();
    BlockRecord& b = d->Blocks[0];
    for (int n : {117, 118}) {
        // Clockwise: down a vertical line, then back up to its left in one step.
        std::vector<PointXY> p;
        for (int k = 0; k < n - 1; ++k) p.push_back({0, -k * 1.0});
        p.push_back({-1, 0});
        Recorder r;
        ASSERT_TRUE(StoreVerticesClockwise(p, b, r.sink()));
        EXPECT_TRUE(r.texts.empty());
        EXPECT_EQ(b.Outline.OutlineY[n - 2], -(n - 2.0));
        EXPECT_EQ(b.Outline.OutlineX[n - 1], -1);
        EXPECT_EQ(b.Outline.OutlineX[117], n == 117 ? kUnsetPoint : -1.0);
    }
    const BlockRecord before = b;
    EXPECT_FALSE(StoreVerticesClockwise({}, b, {}));
    EXPECT_FALSE(StoreVerticesClockwise(std::vector<PointXY>(119, PointXY{1, 1}), b, {}));
    EXPECT_EQ(b, before);
}

}  // namespace
}  // namespace kostra::geometry
