#pragma once
// Test bikes held where a case placed them.
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"

namespace zup::game::test {

// Holds a test bike where a case placed it, before anything else reads it each frame.
struct Paku : Behaviour {
    Vector3 p;
    Quaternion q = Quaternion::identity();
    int executionOrder() const override { return -1000; }
    void update() override { transform().setPositionAndRotation(p, q); }
    void fixedUpdate() override { transform().setPositionAndRotation(p, q); }
};

// A bike held where it was placed: no ground under these tests.
inline void tahan(GameObject& bike) {
    for (RideBody* b : bike.getComponentsInChildren<RideBody>(true)) b->setKinematic(true);
    for (auto* c : bike.getComponentsInChildren<RodalajuBikeController>(true)) c->setEnabled(false);
}

}  // namespace zup::game::test
