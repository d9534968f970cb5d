/*
 * Pins the geometry of boxes, rays, planes and 2D rectangles with small hand-checkable numbers.
 * The cases concentrate on conventions that callers can trip over: which edges count as inside,
 * what a failed raycast leaves in its output, and which inputs are normalised or clamped. Several
 * tests change one shape step by step, so their later expectations depend on the earlier calls.
 */
#include "MathTestSupport.h"

using namespace zup;
using zup::test::near3;

TEST(Bounds, ShapeAndGrowth) {
    // The arguments are the centre and the full size, so the extents are half the second one.
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_TRUE(b.extents.exactlyEquals({1, 2, 3}));
    EXPECT_TRUE(b.min().exactlyEquals({0, 0, 0}));
    EXPECT_TRUE(b.max().exactlyEquals({2, 4, 6}));
    b.encapsulate(Vector3{-2, 1, 1});
    EXPECT_TRUE(near3(b.min(), {-2, 0, 0}));
    EXPECT_TRUE(near3(b.max(), {2, 4, 6}));
    b.encapsulate(Bounds({10, 10, 10}, {2, 2, 2}));
    EXPECT_TRUE(near3(b.max(), {11, 11, 11}));
    b.setMinMax({0, 0, 0}, {1, 1, 1});
    // The amount is added to the whole size, not to each side: 1 + 2 = 3, with the centre unmoved.
    b.expand(2);
    EXPECT_TRUE(near3(b.size(), {3, 3, 3}));
    EXPECT_TRUE(near3(b.center, {0.5f, 0.5f, 0.5f}));
}

TEST(Bounds, Queries) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    struct Point {
        Vector3 p;
        bool inside;
        float sqrDistance;
    };
    // Only the excess beyond each face counts: {2, 3, 0} is 1 and 2 outside, giving 1 + 4 = 5.
    // Unlike Rect, the max corner is inside.
    const Point points[] = {{{0, 0, 0}, true, 0}, {{1, 1, 1}, true, 0}, {{2, 0, 0}, false, 1}, {{2, 3, 0}, false, 5}};
    for (const auto& c : points) {
        EXPECT_EQ(b.contains(c.p), c.inside);
        EXPECT_FLOAT_EQ(b.sqrDistance(c.p), c.sqrDistance);
    }
    EXPECT_TRUE(near3(b.closestPoint({5, 0.5f, -3}), {1, 0.5f, -1}));
    EXPECT_TRUE(b.intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(b.intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));

    struct Hit {
        Ray ray;
        bool hit;
        float distance;
    };
    // Distances are in world units because Ray normalises its direction: the diagonal ray travels
    // 4 on both x and y, so 4 * sqrt(2).
    const Hit hits[] = {
        {Ray({-5, 0, 0}, {1, 0, 0}), true, 4},
        {Ray({-5, 0, 0}, {-1, 0, 0}), false, 0},  // box behind
        {Ray({0, 0, 0}, {0, 1, 0}), true, 0},     // from inside
        {Ray({-5, 3, 0}, {1, 0, 0}), false, 0},   // parallel, outside the slab
        {Ray({-5, -5, 0}, {1, 1, 0}), true, 4 * 1.41421356f},
    };
    for (const auto& h : hits) {
        float d = -1;
        EXPECT_EQ(b.intersectRay(h.ray, d), h.hit);
        if (h.hit) {
            EXPECT_NEAR(d, h.distance, 1e-4f);
        }
    }
}

TEST(RayAndPlane, RaycastSidesAndDistances) {
    const Ray r({0, 5, 0}, {0, -10, 0});
    EXPECT_TRUE(near3(r.direction, Vector3::down()));
    EXPECT_TRUE(near3(r.getPoint(2), {0, 3, 0}));

    // The normal is normalised, and distance is -dot(normal, point) = -1, so a point at height 5
    // measures 5 - 1 = 4.
    const Plane ground(Vector3{0, 3, 0}, Vector3{0, 1, 0});
    EXPECT_TRUE(near3(ground.normal, Vector3::up()));
    EXPECT_FLOAT_EQ(ground.distance, -1.0f);
    EXPECT_FLOAT_EQ(ground.getDistanceToPoint({4, 5, -2}), 4.0f);
    EXPECT_TRUE(ground.getSide({0, 2, 0}));
    EXPECT_FALSE(ground.getSide({0, 0, 0}));
    EXPECT_TRUE(near3(ground.closestPointOnPlane({4, 5, -2}), {4, 1, -2}));
    float enter = 0;
    EXPECT_TRUE(ground.raycast(r, enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(ground.raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, -4.0f);  // behind: negative distance
    EXPECT_FALSE(ground.raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);  // parallel

    Plane flipped = ground;
    flipped.flip();
    EXPECT_FLOAT_EQ(flipped.getDistanceToPoint({4, 5, -2}), -4.0f);

    // Three points, clockwise seen from above in a left-handed frame, give an upward normal.
    const Plane p3({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    // The normal follows cross(b - a, c - a): {0, 0, 1} x {1, 0, 0} = {0, 1, 0}. Swapping two
    // points would turn it downwards.
    EXPECT_TRUE(near3(p3.normal, Vector3::up()));
    EXPECT_FLOAT_EQ(p3.getDistanceToPoint({0, 0, 0}), -2.0f);
    EXPECT_TRUE(near3(Plane::fromNormalAndPoint({0, 0, 2}, {0, 0, 5}).normal, Vector3::forward()));
}

TEST(Rect, EdgesContainsAndOverlaps) {
    Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_TRUE(r.center().exactlyEquals({25, 40}));
    EXPECT_TRUE((Rect::minMaxRect(10, 20, 40, 60) == r));
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The max edges are outside.
    const Case cases[] = {{{10, 20}, true}, {{39.9f, 59.9f}, true}, {{40, 30}, false}, {{20, 60}, false}, {{5, 30}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    // A negative width or height still covers its area, here x 10 to 40 and y 20 to 60.
    EXPECT_TRUE((Rect{40, 60, -30, -40}.contains({20, 30})));
    EXPECT_TRUE(r.overlaps({39, 59, 5, 5}));
    EXPECT_FALSE(r.overlaps({40, 20, 5, 5}));  // touching only
    EXPECT_TRUE(Rect::normalizedToPoint(r, {0.5f, 1}).exactlyEquals({25, 60}));
    // Inputs are clamped to 0..1 first, so {2, -1} acts as {1, 0}.
    EXPECT_TRUE(Rect::normalizedToPoint(r, {2, -1}).exactlyEquals({40, 20}));
    EXPECT_TRUE(Rect::pointToNormalized(r, {25, 30}).exactlyEquals({0.5f, 0.25f}));
    // A zero width gives 0 on that axis instead of a division by zero.
    EXPECT_TRUE(Rect::pointToNormalized(Rect{0, 0, 0, 10}, {5, 5}).exactlyEquals({0, 0.5f}));
    // Moving the left edge keeps the right one at 40, so the width grows from 30 to 40.
    r.setXMin(0);
    EXPECT_EQ(r.width, 40.0f);
    EXPECT_EQ(r.xMax(), 40.0f);
}
