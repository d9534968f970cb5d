/*
 * Gives each physics test its own world, with helpers that fill it and step it. The helpers build
 * bodies and colliders against that world, the vectors own them, and callers get plain references.
 * Those references survive later additions, since a growing vector moves the unique_ptrs and not
 * the objects, but they end when the owning entry is erased.
 */
#pragma once
// Small scenes shared by the physics tests.

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/RaycastWheel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zup::test {

constexpr float kStep = 0.02f;

class PhysicsScene : public ::testing::Test {
public:
    PhysicsScene() { Log::setConsoleEnabled(false); }
    ~PhysicsScene() override {
        // Owned objects go before the world.
        wheels.clear();
        joints.clear();
        colliders.clear();
        bodies.clear();
    }

    /// A static 100 x 1 x 100 slab whose top is at y = 0.
    Collider& addGround(int layer = 0) {
        // The centre at -0.5 plus half the height of 1 puts the top at 0.
        Collider& c = addStatic(ColliderShape::box({100, 1, 100}), {{0, -0.5f, 0}, Quaternion::identity()});
        c.setLayer(layer);
        return c;
    }

    Collider& addStatic(const ColliderShape& shape, const PhysicsPose& pose) {
        colliders.push_back(std::make_unique<Collider>(world, shape, pose));
        return *colliders.back();
    }

    RigidBody& addBody(const Vector3& position, float mass = 1.0f) {
        bodies.push_back(std::make_unique<RigidBody>(world, PhysicsPose{position, Quaternion::identity()}));
        bodies.back()->setMass(mass);
        return *bodies.back();
    }

    /// A dynamic body with one collider of the shape at its origin.
    RigidBody& addShapedBody(const ColliderShape& shape, const Vector3& position, float mass = 1.0f) {
        RigidBody& b = addBody(position, mass);
        // The collider takes a world pose, so the body's position is repeated to put it at the
        // body's origin.
        colliders.push_back(
            std::make_unique<Collider>(world, shape, PhysicsPose{position, Quaternion::identity()}, &b));
        return b;
    }

    // Needs at least one collider, as back() on an empty vector is undefined.
    Collider& lastCollider() { return *colliders.back(); }

    void run(int steps) {
        for (int i = 0; i < steps; ++i) world.step(kStep);
    }

    // Declared first, so it is built before the objects that refer to it and destroyed after them.
    PhysicsWorld world;
    std::vector<std::unique_ptr<RigidBody>> bodies;
    std::vector<std::unique_ptr<Collider>> colliders;
    std::vector<std::unique_ptr<Joint>> joints;
    std::vector<std::unique_ptr<RaycastWheel>> wheels;
};

}  // namespace zup::test
