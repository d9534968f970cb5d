// The football event: no ball while it is off, the ball in front of the walker once he stands,
// removed by a fetch saying off, by getting on the bike or into a car, the button only hidden by
// the show camera; the kick button's reach measured along the ground; the dribble and the kick;
// and another player's copy in a room, which the local player's code neither pushes nor kicks.
#include <gtest/gtest.h>

#include "GalonFixture.h"
#include "game/world/WorldCupBall.h"
#include "game/world/WorldCupBallManager.h"
#include "platform/net/LoopbackPair.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/ui/Button.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

class WorldCupTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-worldcup-test-");
        WorldCupBallManager::kait() = {};
        PreferenceStore::shared().deleteAll();
        playEmptyScene("UjiBola");
        WorldCupBall::DaftarkanTemplat();
        GameObject* tanah = GameObject::create("Tanah");
        tanah->transform().setPosition({0, -0.5f, 0});
        tanah->addComponent<BoxCollider>()->setSize({100, 1, 100});
        motor = GameObject::create("Motor");
        motor->transform().setPosition({-3, 0, 0});
        WorldCupBallManager::kait().motorLokal = [this] { return motor.get(); };
        WorldCupBallManager::Bootstrap();
        m = WorldCupBallManager::Instance.get();
        FrameLoop::runFrames(1, 0.02f);
    }
    void TearDown() override {
        if (GameObject* go = m ? &m->gameObject() : nullptr) destroyImmediate(go);
        WorldCupBallManager::kait() = {};
        FrameLoop::reset();
    }
    GameObject* pejalan(Vector3 pos) {
        GameObject* p = GameObject::create("Pejalan");
        p->setTag("Player");
        p->transform().setPosition(pos);
        return p;
    }
    void frames(int n) { FrameLoop::runFrames(n, 0.02f); }
    Button* tombol() const { return m->KickButton(); }

    WorldCupBallManager* m = nullptr;
    Ref<GameObject> motor;
};

TEST_F(WorldCupTest, TheBallComesInFrontOfTheWalkerOnlyWhileTheEventIsOnAndGoesWithItsRemovers) {
    m->HandleDismount();
    frames(3);
    EXPECT_EQ(m->Ball(), nullptr) << "event off: no ball";

    m->SetEventActive(true);
    GameObject* p = pejalan({2, 0, 0});
    m->HandleDismount();
    frames(2);
    ASSERT_NE(m->Ball(), nullptr);
    const Vector3 pos = m->Ball()->transform().position();
    EXPECT_NEAR(pos.x, 2, 0.05f);
    EXPECT_NEAR(pos.z, 1, 0.05f);
    EXPECT_TRUE(m->KickButtonShown());

    // The show camera hides only the button; leaving it brings the button back.
    m->HandleCinematicMode(true);
    EXPECT_FALSE(m->KickButtonShown());
    EXPECT_NE(m->Ball(), nullptr);
    m->HandleCinematicMode(false);
    EXPECT_TRUE(m->KickButtonShown());

    struct Pembuang {
        const char* nama;
        std::function<void()> aksi;
    };
    for (const Pembuang& k : {Pembuang{"naik motor", [&] { m->HandleMount(); }},
                              Pembuang{"masuk mobil", [&] { m->HandleCarMode(true); }},
                              Pembuang{"acara mati", [&] { m->SetEventActive(false); }}}) {
        m->SetEventActive(true);
        m->HandleDismount();
        frames(2);
        ASSERT_NE(m->Ball(), nullptr) << k.nama;
        k.aksi();
        frames(1);
        EXPECT_EQ(m->Ball(), nullptr) << k.nama;
        EXPECT_FALSE(m->KickButtonShown()) << k.nama;
    }
    // Leaving a car removes nothing.
    m->SetEventActive(true);
    m->HandleDismount();
    frames(2);
    m->HandleCarMode(false);
    EXPECT_NE(m->Ball(), nullptr);
    destroyImmediate(p);
}

// The manager listens to the car system's mode from its start until it is gone.
TEST_F(WorldCupTest, GettingIntoACarTakesTheBallAwayUntilTheManagerIsGone) {
    Event<bool> modeMobil;
    destroyImmediate(&m->gameObject());
    ASSERT_FALSE(WorldCupBallManager::Instance);
    WorldCupBallManager::kait().modeMobil = [&] { return &modeMobil; };
    WorldCupBallManager::Bootstrap();
    m = WorldCupBallManager::Instance.get();
    frames(1);
    EXPECT_EQ(modeMobil.count(), 1u);
    m->SetEventActive(true);
    GameObject* p = pejalan({2, 0, 0});
    m->HandleDismount();
    frames(2);
    ASSERT_NE(m->Ball(), nullptr);
    modeMobil(false);
    EXPECT_NE(m->Ball(), nullptr) << "leaving a car removes nothing";
    modeMobil(true);
    frames(1);
    EXPECT_EQ(m->Ball(), nullptr);
    EXPECT_FALSE(m->KickButtonShown());

    destroyImmediate(&m->gameObject());
    m = nullptr;
    EXPECT_TRUE(modeMobil.empty());
    modeMobil(true);
    destroyImmediate(p);
}

TEST_F(WorldCupTest, TheButtonReachesOnePointSixMetresAlongTheGround) {
    m->SetEventActive(true);
    GameObject* p = pejalan({0, 0, 0});
    m->HandleDismount();
    frames(2);
    GameObject* bola = m->Ball();
    ASSERT_NE(bola, nullptr);
    bola->getComponent<Rigidbody>()->body().setMotion(BodyMotion::Kinematic);
    for (auto [x, tinggi, boleh] : {std::tuple{1.5f, 0.0f, true}, {1.7f, 0.0f, false}, {1.5f, 3.0f, true}}) {
        bola->transform().setPosition({x, tinggi, 0});
        p->transform().setPosition({0, 0, 0});
        m->UpdateKickButtonRange(0.6f);
        EXPECT_EQ(tombol()->interactable(), boleh) << x << " " << tinggi;
    }
    destroyImmediate(p);
}

TEST_F(WorldCupTest, WalkingIntoTheBallPushesItAndAKickNeedsAGroundDirection) {
    GameObject* p = pejalan({0, 0, 0});
    GameObject* bola = instantiate(*Resources::loadTemplate(WorldCupBall::TEMPLAT), Vector3{0.5f, 0.3f, 0}, Quaternion::identity());
    frames(1);
    auto* wb = bola->getComponent<WorldCupBall>();
    ASSERT_TRUE(wb && wb->Mine());
    RigidBody& rb = bola->getComponent<Rigidbody>()->body();
    rb.setVelocity({});
    wb->Dribble(0.02f);  // finds the walker
    // Straight at the ball at 2 m/s: pushed at 2.5 m/s along the line from him to it.
    p->transform().setPosition({0.04f, 0, 0});
    wb->Dribble(0.02f);
    EXPECT_NEAR(rb.velocity().x, 2.5f, 0.01f);
    EXPECT_NEAR(rb.velocity().z, 0, 0.01f);
    // Walking away or sideways leaves it alone.
    rb.setVelocity({});
    p->transform().setPosition({0.0f, 0, 0});
    wb->Dribble(0.02f);
    p->transform().setPosition({0.0f, 0, 0.04f});
    wb->Dribble(0.02f);
    EXPECT_NEAR(rb.velocity().x, 0, 0.01f);

    // A kick facing straight up does nothing; along the ground it flies forward and up.
    rb.setVelocity({});
    wb->Kick({0, 1, 0}, 7, 1.5f);
    EXPECT_NEAR(rb.velocity().magnitude(), 0, 1e-3);
    wb->Kick({0, 0.5f, 2}, 7, 1.5f);
    frames(1);
    EXPECT_GT(rb.velocity().z, 5);
    EXPECT_NEAR(rb.velocity().x, 0, 0.5f);
    destroyImmediate(bola);
    destroyImmediate(p);
}

class WorldCupRoom : public WorldCupTest, protected zup::test::LoopbackPair {};

TEST_F(WorldCupRoom, AnotherPlayersBallIsKinematicWithoutItsColliderAndIgnoresOurKicksAndSteps) {
    a.client.connect(zup::test::testSettings("loopback", "a"));
    ASSERT_TRUE(until([&] { return a.client.isConnectedAndReady(); }));
    WorldCupBallManager::kait().klien = [this] { return &a.client; };
    ViewLain milikB(a.client.localActor() + 1);
    GameObject* bola = instantiate(*Resources::loadTemplate(WorldCupBall::TEMPLAT), Vector3{0.5f, 0.3f, 0}, Quaternion::identity());
    BikeNetView::setLookup([&](const GameObject& go) -> BikeNetView* { return &go == bola ? &milikB : nullptr; });
    frames(1);
    auto* wb = bola->getComponent<WorldCupBall>();
    EXPECT_FALSE(wb->Mine());
    EXPECT_TRUE(bola->getComponent<Rigidbody>()->body().isKinematic());
    EXPECT_FALSE(bola->getComponent<SphereCollider>()->enabled());
    GameObject* p = pejalan({0, 0, 0});
    const Vector3 awal = bola->transform().position();
    wb->Kick({1, 0, 0}, 7, 1.5f);
    wb->Dribble(0.02f);
    p->transform().setPosition({0.04f, 0, 0});
    wb->Dribble(0.02f);
    frames(3);
    EXPECT_NEAR((bola->transform().position() - awal).magnitude(), 0, 1e-4);
    BikeNetView::setLookup({});
    destroyImmediate(bola);
    destroyImmediate(p);
}

}  // namespace
}  // namespace zup::game::test
