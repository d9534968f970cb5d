// The walking capsule: standing, walls it slides along, steps it climbs or
// not, and ledges it falls from.

#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/Physics.h"

namespace zup::test {
namespace {

class CharacterControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        Physics::reset();
        kotak({0, -0.5f, 0}, {40, 1, 40});
    }
    void TearDown() override {
        FrameLoop::reset();
        Physics::reset();
    }
    static void kotak(const Vector3& pusat, const Vector3& ukuran) {
        GameObject* g = GameObject::create("kotak");
        g->transform().setPosition(pusat);
        g->addComponent<BoxCollider>()->setSize(ukuran);
        Physics::syncTransforms();
    }
    static CharacterController* orang(const Vector3& at) {
        GameObject* g = GameObject::create("orang");
        g->transform().setPosition(at);
        return g->addComponent<CharacterController>();
    }
    /// n moves of `langkah` with a small fall each, as a walker's frames would.
    static int jalan(CharacterController& c, const Vector3& langkah, int n) {
        int flags = 0;
        for (int i = 0; i < n; ++i) flags |= c.move(langkah + Vector3{0, -0.05f, 0});
        return flags;
    }
};

TEST_F(CharacterControllerTest, StandsOnTheGroundAndFallsWhenThereIsNone) {
    CharacterController* c = orang({0, 0.5f, 0});
    jalan(*c, {}, 20);
    EXPECT_TRUE(c->isGrounded());
    EXPECT_NEAR(c->transform().position().y, 0, 0.05f);

    CharacterController* jatuh = orang({30, 0.5f, 30});  // past the ground's edge
    jalan(*jatuh, {}, 20);
    EXPECT_FALSE(jatuh->isGrounded());
    EXPECT_LT(jatuh->transform().position().y, -0.4f);
}

TEST_F(CharacterControllerTest, WallsStopTheCapsuleAndItSlidesAlongThem) {
    kotak({0, 1, 2}, {10, 2, 1});  // front face at z = 1.5
    CharacterController* c = orang({0, 0, 0});
    const int flags = jalan(*c, {0, 0, 0.1f}, 30);
    EXPECT_TRUE(flags & CollidedSides);
    EXPECT_NEAR(c->transform().position().z, 1.5f - c->radius, 0.06f);

    CharacterController* miring = orang({-2, 0, 0});
    jalan(*miring, {0.1f, 0, 0.1f}, 30);
    EXPECT_LT(miring->transform().position().z, 1.5f - miring->radius + 0.06f);
    EXPECT_GT(miring->transform().position().x, 0.5f);  // kept moving along the wall
}

TEST_F(CharacterControllerTest, ClimbsLowStepsOnly) {
    kotak({0, 0.1f, 3}, {2, 0.2f, 2});   // a kerb below the step offset
    kotak({6, 0.3f, 3}, {2, 0.6f, 2});   // a box above it
    CharacterController* c = orang({0, 0, 0});
    jalan(*c, {}, 3);
    jalan(*c, {0, 0, 0.1f}, 30);
    EXPECT_NEAR(c->transform().position().y, 0.2f, 0.06f);
    EXPECT_GT(c->transform().position().z, 2.5f);

    CharacterController* d = orang({6, 0, 0});
    jalan(*d, {}, 3);
    jalan(*d, {0, 0, 0.1f}, 30);
    EXPECT_NEAR(d->transform().position().y, 0, 0.06f);
    EXPECT_LT(d->transform().position().z, 2 - d->radius + 0.06f);
}

}  // namespace
}  // namespace zup::test
