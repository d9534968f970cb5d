/*
 * Checks what rays, swept shapes and overlap volumes report about colliders, and the bounds that
 * colliders give. The tests place simple shapes at round coordinates, so expected distances,
 * points and normals follow from plain arithmetic; two of them also step the simulation to let a
 * body settle. Single casts return an optional hit, while the All and overlap forms fill a
 * caller's buffer and return how many entries they wrote. Layer filters and the world's trigger
 * switch decide which colliders count.
 */
#include "PhysicsTestScene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zup::test {
namespace {

using QueryTest = PhysicsScene;

// Starts at y = 10 and points straight down, so a surface at height h is hit at distance 10 - h.
const Ray kDown({0, 10, 0}, {0, -1, 0});

TEST_F(QueryTest, RaycastReportsTheNearestSurface) {
    Collider& ground = addGround();
    // Spans y = 0 to 2, so its top is 8 below the ray's origin and the ground is 10 below.
    Collider& box = addStatic(ColliderShape::box({2, 2, 2}), {{0, 1, 0}, Quaternion::identity()});
    const auto hit = world.raycast(kDown);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &box);
    // A static collider has no body, so the hit carries null there.
    EXPECT_EQ(hit->body, nullptr);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // -1 stands for "no triangle": a box has none to name.
    EXPECT_EQ(hit->triangleIndex, -1);
    EXPECT_FALSE(world.raycast(kDown, 7.5f).has_value()) << "beyond maxDistance";
    // This origin is the centre of the box, so the next surface below that counts is the ground.
    const auto fromInside = world.raycast(Ray({0, 1, 0}, {0, -1, 0}));
    ASSERT_TRUE(fromInside.has_value());
    EXPECT_EQ(fromInside->collider, &ground) << "a ray starting inside a collider does not report it";
    // A disabled collider drops out of queries without being destroyed, so the ray now reaches the
    // ground.
    box.setEnabled(false);
    const auto past = world.raycast(kDown);
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->collider, &ground);
    EXPECT_FALSE(world.raycast(Ray({0, 10, 0}, {0, 1, 0})).has_value());
}

TEST_F(QueryTest, RaycastObeysLayerMasksAndTheTriggerChoice) {
    Collider& ground = addGround(0);
    // The boxes are stacked under the ray with tops at 1.5, 3.5 and 5.5. The expected collider in
    // each case is therefore the highest one that the filter lets through.
    Collider& onLayer8 = addStatic(ColliderShape::box({1, 1, 1}), {{0, 1, 0}, Quaternion::identity()});
    onLayer8.setLayer(8);
    Collider& ignoreRaycast = addStatic(ColliderShape::box({1, 1, 1}), {{0, 3, 0}, Quaternion::identity()});
    ignoreRaycast.setLayer(PhysicsLayers::kIgnoreRaycastLayer);
    Collider& trigger = addStatic(ColliderShape::box({1, 1, 1}), {{0, 5, 0}, Quaternion::identity()});
    trigger.setTrigger(true);

    // One filter combined with one setting of the world's trigger switch. A null expected collider
    // means that the ray must hit nothing.
    struct Case {
        const char* name;
        QueryFilter filter;
        bool globalHitsTriggers;
        Collider* expected;
    };
    const Case cases[] = {
        {"default: triggers hit, layer 2 skipped", {}, true, &trigger},
        {"global switch off", {}, false, &onLayer8},
        {"ignore triggers", {PhysicsLayers::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore}, true, &onLayer8},
        {"collide overrides the switch", {PhysicsLayers::kDefaultRaycastLayers, QueryTriggerInteraction::Collide}, false,
         &trigger},
        {"all layers", {PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore}, true, &ignoreRaycast},
        {"layer 0 with its trigger", {PhysicsLayers::bit(0), QueryTriggerInteraction::UseGlobal}, true, &trigger},
        {"layer 0 without triggers", {PhysicsLayers::bit(0), QueryTriggerInteraction::Ignore}, true, &ground},
        {"all but 8", {~PhysicsLayers::bit(8) & PhysicsLayers::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore}, true,
         &ground},
        {"nothing", {0u, QueryTriggerInteraction::Collide}, true, nullptr},
    };
    for (const Case& c : cases) {
        // The switch is state of the world and outlasts a cast, so each case sets it again before
        // its ray.
        world.setQueriesHitTriggers(c.globalHitsTriggers);
        const auto hit = world.raycast(kDown, PhysicsWorld::kInfinity, c.filter);
        EXPECT_EQ(hit ? hit->collider : nullptr, c.expected) << c.name;
    }
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndKeepsTheNearestWhenFull) {
    addGround();
    std::vector<Collider*> stack;
    // Added out of order so that arrival order is not the answer.
    for (float y : {6.0f, 2.0f, 8.0f, 4.0f}) {
        // stack keeps the order of arrival: stack[2] is the box at y = 8 and stack[0] the one at y
        // = 6. Half a height of 0.25 puts their tops at 8.25 and 6.25.
        stack.push_back(&addStatic(ColliderShape::box({1, 0.5f, 1}), {{0, y, 0}, Quaternion::identity()}));
    }
    std::array<RaycastHit, 8> hits;
    const int n = world.raycastAll(Ray({0, 20, 0}, {0, -1, 0}), 100, hits);
    ASSERT_EQ(n, 5) << "one hit per collider, the ground included";
    // Strictly less, as no two tops share a height.
    for (int i = 1; i < n; ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    EXPECT_EQ(hits[0].collider, stack[2]);
    EXPECT_NEAR(hits[0].distance, 20.0f - 8.25f, 1e-3f);

    // With room for two out of five hits, the result must be the two nearest and not the first two
    // found. The box at 2 arrives before the one at 8, so keeping early arrivals would fail here.
    std::array<RaycastHit, 2> small;
    ASSERT_EQ(world.raycastAll(Ray({0, 20, 0}, {0, -1, 0}), 100, small), 2);
    EXPECT_EQ(small[0].collider, stack[2]);
    EXPECT_EQ(small[1].collider, stack[0]);
    // A buffer of size zero is allowed and gives a count of zero.
    EXPECT_EQ(world.raycastAll(Ray({0, 20, 0}, {0, -1, 0}), 100, std::span<RaycastHit>()), 0);
    // Tops at 8.25 and 6.25 lie 11.75 and 13.75 below the origin.
    EXPECT_EQ(world.raycastAll(Ray({0, 20, 0}, {0, -1, 0}), 13, hits), 1) << "maxDistance still applies";
    EXPECT_EQ(world.raycastAll(Ray({0, 20, 0}, {0, -1, 0}), 14, hits), 2);
}

TEST_F(QueryTest, HitsOnBodiesNameThePartAndTheBody) {
    RigidBody& body = addBody({0, 0, 0});
    body.setUseGravity(false);
    // Colliders are given world poses. The body stands at the origin, so here the world pose
    // equals the offset from the body.
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::sphere(0.5f),
                                                   PhysicsPose{{-2, 0, 0}, Quaternion::identity()}, &body));
    Collider& left = lastCollider();
    // The height counts the round ends: a straight half of 0.5 plus a cap of 0.5 reaches z = 1.
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::capsule(0.5f, 2.0f, CapsuleAxis::Z),
                                                   PhysicsPose{{2, 0, 0}, Quaternion::identity()}, &body));
    Collider& right = lastCollider();
    const auto a = world.raycast(Ray({-2, 5, 0}, {0, -1, 0}));
    const auto b = world.raycast(Ray({2, 0, 5}, {0, 0, -1}));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->collider, &left);
    EXPECT_EQ(b->collider, &right);
    EXPECT_EQ(a->body, &body);
    EXPECT_EQ(b->body, &body);
    EXPECT_NEAR(b->point.z, 1.0f, 1e-3f) << "a z-axis capsule of height 2 ends at z = 1";

    // Left alone the sphere is the body's whole shape; hits and contacts still name it and the body.
    std::erase_if(colliders, [&](const auto& c) { return c.get() == &right; });
    EXPECT_FALSE(world.raycast(Ray({2, 0, 5}, {0, 0, -1})));
    const auto alone = world.raycast(Ray({-2, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->collider, &left);
    EXPECT_EQ(alone->body, &body);
    // The sphere's top is at y = 0.5, which is 4.5 below the ray's origin.
    EXPECT_NEAR(alone->distance, 4.5f, 1e-3f);
    // The floor's top is at -1 + 0.5 = -0.5, just touching a sphere of radius 0.5 centred at y =
    // 0. The body should therefore hardly move once gravity is switched on.
    Collider& floor = addStatic(ColliderShape::box({10, 1, 10}), {{0, -1, 0}, Quaternion::identity()});
    body.setUseGravity(true);
    std::vector<std::pair<const Collider*, const Collider*>> met;
    world.setCollisionHandler([&](const Collision& c) {
        // Only the start of a contact is recorded; later phases of the same contact are left out.
        if (c.phase == ContactPhase::Enter) met.emplace_back(c.collider, c.otherCollider);
    });
    run(60);
    EXPECT_NEAR(body.pose().position.y, 0.0f, 0.02f) << "the lone sphere rests on the floor";
    // The order matters in this comparison: the body's sphere comes first and the floor is the
    // other collider.
    const std::pair<const Collider*, const Collider*> landing(&left, &floor);
    EXPECT_TRUE(std::find(met.begin(), met.end(), landing) != met.end()) << "the contact names the lone part";
}

TEST_F(QueryTest, APlaneIsEndlessGroundForBodiesAndQueries) {
    Collider& plane = addStatic(ColliderShape::plane(), {{0, 0, 0}, Quaternion::identity()});
    // The sphere starts 2.5 above its resting height of one radius. The 150 steps make 3 seconds,
    // well over the 0.7 or so that the fall takes.
    RigidBody& far = addShapedBody(ColliderShape::sphere(0.5f), {900, 3, -700});
    run(150);
    EXPECT_NEAR(far.pose().position.y, 0.5f, 0.02f) << "far from the origin the plane still holds";

    const auto down = world.raycast(Ray({-5000, 10, 300}, {0, -1, 0}));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, &plane);
    EXPECT_NEAR(down->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);
    // At 45 degrees the ray moves as far along x as it drops, so falling 40 lands it at x = 40.
    const auto slanted = world.raycast(Ray({0, 40, 0}, Vector3{1, -1, 0}.normalized()));
    ASSERT_TRUE(slanted);
    EXPECT_NEAR(slanted->point.x, 40.0f, 1e-2f);
    // The plane is 10 away, so a limit of 9 ends the ray before it.
    EXPECT_FALSE(world.raycast(Ray({0, 10, 0}, {0, -1, 0}), 9.0f));
    EXPECT_FALSE(world.raycast(Ray({0, 10, 0}, {0, 1, 0})));
    EXPECT_FALSE(world.raycast(Ray({0, 10, 0}, {1, 0, 0}))) << "parallel to the plane";
    // The sphere resting at this spot lies above the plane, so it is the nearer hit and brings its
    // body along.
    const auto onBody = world.raycast(Ray({900, 10, -700}, {0, -1, 0}));
    ASSERT_TRUE(onBody);
    EXPECT_EQ(onBody->body, &far);

    // Tilted a quarter turn about z, it faces -x: a wall at x = 0.
    Collider& wall = addStatic(ColliderShape::plane(), {{0, 0, 0}, Quaternion::euler(0, 0, 90)});
    // This ray runs parallel to the level plane and cannot hit it, which leaves the wall as the
    // only plane in its way.
    const auto side = world.raycast(Ray({-30, 5, 0}, {1, 0, 0}));
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider, &wall);
    EXPECT_NEAR(side->distance, 30.0f, 1e-2f);

    RigidBody& body = addBody({0, 5, 0});
    // A body is passed in with the plane, yet the collider must come out unattached. The box after
    // it was given no body and serves as the plain case.
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::plane(),
                                                   PhysicsPose{{0, 5, 0}, Quaternion::identity()}, &body));
    EXPECT_EQ(lastCollider().attachedBody(), nullptr) << "a plane cannot ride a body";
    EXPECT_FALSE(addStatic(ColliderShape::box({1, 1, 1}), {{0, 20, 0}, Quaternion::identity()}).attachedBody());
}

std::shared_ptr<MeshData> quadMesh() {
    // A 2 x 2 quad in the y = 0 plane, two triangles, uv (0,0) at (-1,-1) to (1,1) at (1,1).
    auto mesh = std::make_shared<MeshData>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->uv0 = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles are wound so that their front faces +y. They share the diagonal from corner 0
    // to corner 2, where x = z: triangle 0 is the side with x > z and triangle 1 the side with x <
    // z.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

TEST_F(QueryTest, MeshHitsGiveTriangleAndTextureCoordinate) {
    // The quarter turn and the uneven scale make the query map hits back into the mesh's own
    // frame. A result left in world space would give the wrong texture coordinates.
    Collider& mesh = addStatic(ColliderShape::triangleMesh(quadMesh()),
                               {{10, 1, 0}, Quaternion::angleAxis(90, Vector3::up())});
    mesh.setScale({2, 1, 2});
    struct Case {
        Vector3 localXZ;  // in the mesh's unscaled frame
        int triangle;
    };
    // The points keep clear of the shared diagonal, where either triangle could be the answer.
    const Case cases[] = {{{0.5f, 0, -0.5f}, 0}, {{-0.5f, 0, 0.5f}, 1}, {{0.8f, 0, 0.1f}, 0}, {{-0.9f, 0, -0.2f}, 1}};
    for (const Case& c : cases) {
        const PhysicsPose p = mesh.pose();
        // Scale comes first, then rotation, then position; another order would aim the ray at a
        // different point. The local name hides the fixture's world, hence this->world below.
        const Vector3 world = p.position + p.rotation * Vector3::scale(c.localXZ, mesh.scale());
        const auto hit = this->world.raycast(Ray(world + Vector3{0, 3, 0}, {0, -1, 0}));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, &mesh);
        EXPECT_EQ(hit->triangleIndex, c.triangle);
        // The quad maps x, z in -1..1 linearly onto u, v in 0..1.
        EXPECT_NEAR(hit->textureCoord.x, (c.localXZ.x + 1) / 2, 1e-4f);
        // For the point (0.5, -0.5) the coordinates are 1.5 / 2 = 0.75 and 0.5 / 2 = 0.25.
        EXPECT_NEAR(hit->textureCoord.y, (c.localXZ.z + 1) / 2, 1e-4f);
        // The three weights express the point as a mix of the triangle's corners, so they must add
        // up to 1.
        const Vector3 w = hit->barycentricCoordinate;
        EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-5f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
        EXPECT_FALSE(this->world.raycast(Ray(world - Vector3{0, 3, 0}, {0, 1, 0})).has_value())
            << "the back of a triangle is not hit";
    }
}

TEST_F(QueryTest, ConvexMeshAndBadMeshes) {
    LogCapture log;
    auto tetra = std::make_shared<MeshData>();
    tetra->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Four faces of three indices each, all within the vertices 0 to 3.
    tetra->indices = {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3};
    Collider& hull = addStatic(ColliderShape::convexMesh(tetra), {{0, 0, 0}, Quaternion::identity()});
    const auto hit = world.raycast(Ray({0.2f, 5, 0.2f}, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &hull);
    // A hull is built from mesh data too, but its hits name no triangle.
    EXPECT_EQ(hit->triangleIndex, -1);
    EXPECT_NEAR(hit->point.y, 0.6f, 0.03f) << "the face x + y + z = 1 (within the hull margin)";

    // A copy, so that the mesh given to the hull above stays as it was.
    auto broken = std::make_shared<MeshData>(*tetra);
    // Index 7 points past the four vertices, and the count of 13 no longer divides into triangles.
    broken->indices.push_back(7);
    Collider& bad = addStatic(ColliderShape::triangleMesh(broken), {{5, 0, 0}, Quaternion::identity()});
    // The rejected shape does not stop construction: the collider exists without a shape and can
    // be given one later.
    EXPECT_FALSE(bad.hasShape());
    EXPECT_TRUE(log.contains("collider shape rejected"));
    // A refused shape is reported by the return value. The valid sphere that follows is accepted,
    // and the collider then shows up in queries.
    EXPECT_FALSE(bad.setShape(ColliderShape::sphere(-1)));
    EXPECT_TRUE(bad.setShape(ColliderShape::sphere(1)));
    EXPECT_TRUE(world.raycast(Ray({5, 5, 0}, {0, -1, 0})).has_value());
}

TEST_F(QueryTest, ShapeCastsSweepAndSkipWhatTheyStartIn) {
    addGround();
    // The near face is at x = 4.5, and the wall covers heights 0 to 4.
    Collider& wall = addStatic(ColliderShape::box({1, 4, 10}), {{5, 2, 0}, Quaternion::identity()});
    Collider& around = addStatic(ColliderShape::sphere(1), {{0, 1, 0}, Quaternion::identity()});
    const Ray east({0, 1, 0}, {1, 0, 0});

    const auto sphere = world.sphereCast(east, 0.5f, 20);
    ASSERT_TRUE(sphere.has_value());
    EXPECT_EQ(sphere->collider, &wall) << "the sphere it starts inside is skipped";
    // The sphere touches the wall when its centre is one radius short of the face: 4.5 - 0.5 = 4.
    EXPECT_NEAR(sphere->distance, 4.0f, 0.02f);
    EXPECT_NEAR(sphere->normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(sphere->point.x, 4.5f, 0.02f);

    std::array<RaycastHit, 4> hits;
    const int n = world.sphereCastAll(east, 0.5f, 20, hits, {PhysicsLayers::kAllLayers});
    ASSERT_EQ(n, 2) << "the starting sphere and the wall; the ground stays 0.5 below";
    EXPECT_EQ(hits[0].collider, &around);
    // Unlike the single cast, the All form reports a collider that the sweep starts in. It comes
    // first, at distance 0, with a normal pointing against the sweep.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-6f);
    EXPECT_EQ(hits[1].collider, &wall);

    // At height 2.5 with radius 0.25 the capsule passes above the sphere, whose top is at 2, and
    // meets the wall after 4.5 - 0.25 = 4.25.
    const auto capsule = world.capsuleCast({0, 2.5f, -1}, {0, 2.5f, 1}, 0.25f, {1, 0, 0}, 20);
    ASSERT_TRUE(capsule.has_value());
    EXPECT_EQ(capsule->collider, &wall);
    EXPECT_NEAR(capsule->distance, 4.25f, 0.02f);
    EXPECT_FALSE(world.capsuleCast({0, 2.5f, -1}, {0, 2.5f, 1}, 0.25f, {-1, 0, 0}, 20).has_value());

    const auto line = world.linecast({0, 3, 0}, {10, 3, 0});
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(line->point.x, 4.5f, 1e-3f);
    // The segment ends at x = 4, half a unit before the wall, so its end point acts as the range
    // limit.
    EXPECT_FALSE(world.linecast({0, 3, 0}, {4, 3, 0}).has_value());
}

TEST_F(QueryTest, OverlapsFillBuffersOncePerCollider) {
    Collider& ground = addGround();
    Collider& a = addStatic(ColliderShape::box({1, 1, 1}), {{0, 0.5f, 0}, Quaternion::identity()});
    Collider& far = addStatic(ColliderShape::box({1, 1, 1}), {{10, 0.5f, 0}, Quaternion::identity()});
    Collider& trigger = addStatic(ColliderShape::sphere(0.5f), {{1, 0.5f, 0}, Quaternion::identity()});
    trigger.setTrigger(true);
    far.setLayer(PhysicsLayers::kIgnoreRaycastLayer);

    std::array<Collider*, 8> out{};
    // Looks only at the first n entries, because slots beyond the count may still hold pointers
    // from an earlier call.
    auto has = [&](int n, Collider* c) { return std::find(out.begin(), out.begin() + n, c) != out.begin() + n; };

    // Reaches 0.7 below the ground's top and x = 1.2 sideways, where the trigger begins at 0.5.
    // The far box starts at 9.5 and stays outside.
    int n = world.overlapSphere({0, 0.5f, 0}, 1.2f, out);
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(has(n, &ground) && has(n, &a) && has(n, &trigger));
    n = world.overlapSphere({0, 0.5f, 0}, 1.2f, out, {PhysicsLayers::kAllLayers, QueryTriggerInteraction::Ignore});
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(has(n, &trigger));
    // The size is given in half extents: the bottom is at 2 - 1.55 = 0.45, inside the far box,
    // whose top is at 1, yet clear of the ground.
    n = world.overlapBox({10, 2, 0}, {1, 1.55f, 1}, Quaternion::identity(), out);
    EXPECT_EQ(n, 1) << "layer 2 is in the default overlap mask";
    EXPECT_EQ(out[0], &far);
    // The lowest point is 3 - 0.4 = 2.6, above everything in the scene.
    n = world.overlapCapsule({0, 3, 0}, {10, 3, 0}, 0.4f, out);
    EXPECT_EQ(n, 0);
    // Lowered to 0.9, the capsule dips into the shapes that end at y = 1 and still clears the
    // ground.
    n = world.overlapCapsule({0, 1.3f, 0}, {10, 1.3f, 0}, 0.4f, out, {PhysicsLayers::bit(0)});
    EXPECT_EQ(n, 2) << "box a and the trigger; far is on layer 2";
    std::array<Collider*, 1> one{};
    // Three colliders overlap, but the return value is the number written, so it never exceeds the
    // buffer.
    EXPECT_EQ(world.overlapSphere({0, 0.5f, 0}, 1.2f, one), 1);
}

TEST_F(QueryTest, BoundsFollowShapeScaleAndPose) {
    // The shape's own centre offset of 1 is added to the pose: 10 + 1 = 11. Extents are half
    // sizes.
    Collider& box = addStatic(ColliderShape::box({2, 4, 6}, {1, 0, 0}), {{10, 0, 0}, Quaternion::identity()});
    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, 11.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 3.0f, 1e-4f);
    box.setScale({2, 1, 1});
    box.setPose({{10, 0, 0}, Quaternion::angleAxis(90, Vector3::up())});
    b = box.bounds();
    // Scaled size (4, 4, 6) turned a quarter about y: x and z swap; the centre offset (2, 0, 0) turns to z.
    EXPECT_NEAR(b.extents.x, 3.0f, 1e-3f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-3f);
    // The quarter turn about y carries +x to -z, which gives the offset its minus sign.
    EXPECT_NEAR(b.center.z, -2.0f, 1e-3f);
    // Along its axis the extent is half of the full height, 1.5, with the round ends included;
    // across it, the radius.
    Collider& capsule = addStatic(ColliderShape::capsule(0.5f, 3.0f, CapsuleAxis::X), {{}, Quaternion::identity()});
    EXPECT_NEAR(capsule.bounds().extents.x, 1.5f, 1e-4f);
    EXPECT_NEAR(capsule.bounds().extents.y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace zup::test
