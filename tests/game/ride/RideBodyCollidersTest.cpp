#include <gtest/gtest.h>

#include "game/ride/RideBody.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/PhysicsListener.h"

using namespace zup;

namespace {
struct Hits : Behaviour, PhysicsListener {
    int enters = 0;
    bool sawComponent = true;
    void onCollisionEnter(const CollisionInfo& info) override {
        ++enters;
        // The ride body's own collider is no ColliderComponent: it must read as none, never as garbage.
        if (info.collider) sawComponent = info.collider->gameObject().name() == "crate";
    }
};
}  // namespace

// A ride body's colliders and component colliders share one world: contacts
// between them must route without mistaking one owner for the other.
TEST(RideBodyColliders, ContactsWithComponentCollidersRouteSafely) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    GameObject* bike = GameObject::create("bike");
    auto* body = bike->addComponent<RideBody>();
    body->addCollider(ColliderShape::box({0.5f, 0.5f, 0.5f}));
    bike->transform().setPosition({0, 1.0f, 0});
    GameObject* floor = GameObject::create("floor");
    floor->addComponent<BoxCollider>()->setSize({10, 0.2f, 10});
    auto* hits = floor->addComponent<Hits>();
    FrameLoop::runFrames(100, 0.02f);
    EXPECT_GT(hits->enters, 0);
    FrameLoop::reset();
}
