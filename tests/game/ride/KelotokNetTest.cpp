/*
 * Plays two clients against each other in one process: both join the same room on a loopback
 * service, A spawns a bike, and each client builds its own copy of it in the shared scene. The
 * tests then drive A's copy, or call from B's side, and look at what reaches the other. They move
 * time through step(), which advances the manual clock, services both clients, pumps the network
 * and runs one frame. A lookup leads from a part of a bike, through its root object, to the view
 * of the client that built it.
 */
#include "RideFixture.h"

#include <cmath>
#include <limits>
#include <map>
#include "game/ride/BikeNetView.h"
#include "game/ride/kelotok/IK.h"
#include "game/ride/kelotok/Input_Manager.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "game/ride/kelotok/RagdollManager.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetTestSupport.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"
#include "server/LoopbackService.h"

namespace zup::test {
namespace {

using namespace Kelotok;

constexpr const char* kTemplate = "Kelotok/NetTestBike";

/// A networked bike of the earlier family: body, two wheels, input, a rider with one bone.
GameObject* buildNetBike(const Vector3& at) {
    GameObject* bike = GameObject::create("Motor");
    bike->setTag("Motor");
    bike->transform().setPosition(at);
    // These tests build no ground, so without gravity the bike keeps its height while positions
    // are compared.
    bike->addComponent<Rigidbody>()->body().setUseGravity(false);
    auto* c = bike->addComponent<RB_ControllerNet>();
    // Collider and mesh are added in the same pass, so wheelColliders[i] and wheels[i] stand for
    // the same wheel. The count of two also sets the length of the record built by hand in
    // APeersBadRecordIsDroppedWhole.
    for (float z : {-0.7f, 0.7f}) {
        GameObject* w = GameObject::create("Roda", &bike->transform());
        w->transform().setLocalPosition({0, 0.4f, z});
        c->wheelColliders.push_back(w->addComponent<WheelCollider>());
        GameObject* mesh = GameObject::create("RodaMesh", &bike->transform());
        mesh->transform().setLocalPosition({0, 0.4f, z});
        c->wheels.push_back(&mesh->transform());
    }
    bike->addComponent<Input_ManagerNet>();
    GameObject* rider = GameObject::create("Pengendara", &bike->transform());
    GameObject* bone = GameObject::create("Tulang", &rider->transform());
    bone->transform().setLocalPosition({0, 1, 0});
    bone->addComponent<Rigidbody>();
    bone->addComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
    // A hand chain and a lean target, whose stream parts come before the ragdoll's.
    Transform* parent = &rider->transform();
    // Each bone hangs from the one before, 0.3 m ahead, so the chain reaches 0.6 m. After the
    // loop, parent is the last bone, and the solver goes on that tip.
    for (int i = 0; i < 3; ++i) {
        GameObject* b = GameObject::create("Lengan" + std::to_string(i), parent);
        b->transform().setLocalPosition(i == 0 ? Vector3{0, 1.2f, 0} : Vector3{0, 0, 0.3f});
        parent = &b->transform();
    }
    GameObject* grip = GameObject::create("Pegangan", &bike->transform());
    grip->transform().setLocalPosition({0, 1.0f, 0.5f});
    parent->gameObject().addComponent<IKNet>()->target = &grip->transform();
    GameObject* lean = GameObject::create("HipLeanTarget", &rider->transform());
    lean->addComponent<PlayerLeaningNet>();
    rider->addComponent<RagdollManagerNet>();
    return bike;
}

/// One player's client: its bikes are bound to their views before they start.
struct Player : NetObjectFactory {
    NetClient client;
    // Declared after client, so the views are destroyed first, while the client they were built on
    // still exists.
    std::map<GameObject*, std::unique_ptr<NetClientBikeView>> views;
    Player(NetConnector& c, const NetClock& clock) : client(c, clock) { client.setObjectFactory(this); }
    // Runs on the spawning client as well as on the receiving one, so each gets a full bike of its
    // own. The handle is just the bike's address.
    std::optional<NetObjectHandle> instantiate(const NetInstantiateInfo& info) override {
        GameObject* bike = buildNetBike(info.position);
        auto view = std::make_unique<NetClientBikeView>(client, info.viewIds.front());
        view->bind();
        views[bike] = std::move(view);
        return NetObjectHandle(reinterpret_cast<uintptr_t>(bike));
    }
    void destroy(NetObjectHandle) override {}
    GameObject* bike() const { return views.empty() ? nullptr : views.begin()->first; }
    NetClientBikeView* view() const { return views.empty() ? nullptr : views.begin()->second.get(); }
};

class KelotokNetTest : public RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        service = std::make_unique<LoopbackService>(clock);
        a = std::make_unique<Player>(service->network(), clock);
        b = std::make_unique<Player>(service->network(), clock);
        // Rider, chain and wheels are children of the bike, so the root object is the key that
        // finds their view, whichever player holds it. A root that neither player built gives
        // null.
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            const GameObject* root = &go.transform().root().gameObject();
            for (Player* p : {a.get(), b.get()})
                if (auto it = p->views.find(const_cast<GameObject*>(root)); it != p->views.end()) return it->second.get();
            return nullptr;
        });
        join(*a, "a");
        join(*b, "b");
    }
    void TearDown() override {
        // The lookup captures this fixture and reads both players, so it goes first; then the
        // clients, and last the service whose network they use.
        BikeNetView::setLookup(nullptr);
        a.reset();
        b.reset();
        service.reset();
        RideTest::TearDown();
    }
    // Each wait is bounded at 100 steps, so a failed connection ends the test instead of hanging
    // it: the fatal failure inside SetUp makes GoogleTest skip the test body.
    void join(Player& p, const std::string& user) {
        p.client.connect(zup::test::testSettings("loopback", user, "kelotok-1"));
        for (int i = 0; i < 100 && p.client.state() != ClientState::ConnectedToMaster; ++i) step();
        p.client.joinOrCreateRoom("kelotok", {});
        for (int i = 0; i < 100 && !p.client.inRoom(); ++i) step();
        ASSERT_TRUE(p.client.inRoom()) << user;
    }
    void step() {
        clock.advance(kDt);
        a->client.service();
        b->client.service();
        service->network().pump();
        frames(1);
    }
    void run(float secs) {
        // Adding 0.5 rounds to the nearest count: a quotient of 9.9999 gives 10 steps, where plain
        // truncation would give 9.
        for (int i = 0; i < static_cast<int>(secs / kDt + 0.5f); ++i) step();
    }
    /// A spawns its bike; both clients end up with their copy.
    void spawn() {
        ASSERT_TRUE(a->client.instantiate(kTemplate, {0, 1, 0}, Quaternion::identity()));
        for (int i = 0; i < 100 && !b->bike(); ++i) step();
        ASSERT_TRUE(a->bike() && b->bike());
        run(0.2f);
    }

    ManualNetClock clock;
    std::unique_ptr<LoopbackService> service;
    std::unique_ptr<Player> a, b;
};

TEST_F(KelotokNetTest, TheCopyFollowsTheOwnersStream) {
    spawn();
    EXPECT_EQ(a->client.settings().sendRate, 20) << "the ragdoll sets the whole client's rates";
    EXPECT_EQ(a->client.settings().serializationRate, 20);
    GameObject* mine = a->bike();
    mine->getComponent<Rigidbody>()->body().setVelocity({0, 0, 4});
    // 4 m/s for 2 s is 8 m, and the check for 6 m leaves room for drag. The copy's 1 m allowance
    // is 0.25 s of travel, or five intervals at 20 records a second.
    run(2);
    const Vector3 there = mine->transform().position();
    EXPECT_GT(there.z, 6);
    EXPECT_LT((b->bike()->transform().position() - there).magnitude(), 1.0f) << "the copy is close behind";
    EXPECT_NEAR(b->bike()->getComponent<Rigidbody>()->body().velocity().z, 4, 0.5f) << "the copy takes the velocity";
    // Every part of the stream stays in step: the ragdoll's comes after the chain's and the lean's.
    auto* theirRagdoll = b->bike()->getComponentInChildren<RagdollManagerNet>();
    auto* myRider = a->bike()->getComponentInChildren<RagdollManagerNet>();
    // An earlier part that read one value too many or too few would show here as a wrong
    // targetPosition.
    EXPECT_LT((theirRagdoll->targetPosition - myRider->transform().position()).magnitude(), 0.5f);
    Transform* myHand = a->bike()->transform().findDeep("Lengan2");
    Transform* theirHand = b->bike()->transform().findDeep("Lengan2");
    EXPECT_LT((theirHand->position() - myHand->position()).magnitude(), 0.5f) << "the copy shows the solved chain";
}

TEST_F(KelotokNetTest, OnlyTheBikesOwnerMaySetItsInputOrCrashIt) {
    spawn();
    auto* mineInput = a->bike()->getComponent<Input_ManagerNet>();
    auto* copyInput = b->bike()->getComponent<Input_ManagerNet>();
    const int viewId = a->view()->viewId();
    // Must exist before the calls go out, to catch the refusal logged when they arrive.
    LogCapture log;
    // The copy's client calls on a bike it does not own: refused on the owner's side.
    b->client.rpc(viewId, "SetMaju", RpcTarget::Others, {NetValue(true)});
    // The argument is the bike's own view id, so the sender is the only reason to refuse this
    // call.
    b->client.rpc(viewId, "OnPlayerCrashed", RpcTarget::Others, {NetValue(static_cast<int32_t>(viewId))});
    run(0.3f);
    EXPECT_FALSE(mineInput->isMaju);
    for (Rigidbody* r : a->bike()->getComponentsInChildren<Rigidbody>()) {
        if (r->gameObject().name() == "Tulang") {
            EXPECT_TRUE(r->body().isKinematic());
        }
    }
    EXPECT_TRUE(log.contains("SetMaju from actor"));
    // The owner's own button press reaches the copy.
    mineInput->OnPointerDownMaju();
    run(0.3f);
    EXPECT_TRUE(copyInput->isMaju);
    // The owner's crash reaches the copy's rider.
    a->bike()->getComponent<RB_ControllerBase>()->isCrashed = true;
    run(0.3f);
    for (Rigidbody* r : b->bike()->getComponentsInChildren<Rigidbody>()) {
        if (r->gameObject().name() == "Tulang") {
            EXPECT_FALSE(r->body().isKinematic()) << "the copy's rider falls too";
        }
    }
}

TEST_F(KelotokNetTest, APeersBadRecordIsDroppedWhole) {
    spawn();
    auto* copy = b->bike()->getComponent<RB_ControllerNet>();
    const Vector3 before = copy->targetPosition;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Position takes 3 values, rotation 4, then come three more floats and 4 per wheel: 18 in all
    // for two wheels.
    auto record = [](float px, const Quaternion& rot) {
        NetArray v{px, 2.0f, 3.0f, rot.x, rot.y, rot.z, rot.w, 0.0f, 0.0f, 1.0f};
        for (int i = 0; i < 2; ++i)
            for (float f : {0.0f, 0.0f, 0.0f, 1.0f}) v.push_back(f);
        return v;
    };
    LogCapture log;
    // Each record has one bad part: x not a number, a rotation of length zero, x infinite. The
    // second carries a valid position (1, 2, 3), so it shows that the position is not taken over
    // when the rotation fails.
    for (const NetArray& bad : {record(nan, Quaternion::identity()), record(1, Quaternion{0, 0, 0, 0}),
                                record(std::numeric_limits<float>::infinity(), Quaternion::identity())}) {
        NetStreamReader reader(bad);
        copy->readStream(reader);
        EXPECT_EQ(reader.remaining(), 0u) << "the whole record is read, so later parts stay in step";
        EXPECT_EQ(copy->targetPosition, before);
    }
    EXPECT_TRUE(log.contains("dropped"));
    const NetArray good = record(1, Quaternion::identity());
    NetStreamReader reader(good);
    copy->readStream(reader);
    EXPECT_EQ(copy->targetPosition, (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace zup::test
