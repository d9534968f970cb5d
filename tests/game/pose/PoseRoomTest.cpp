// Riding poses in a loopback room: the owner's pose code, seat position and rev
// sound reach the other players' copies of its bike through the bike hub and the
// position switch, a player who joins later gets the last code and position, and
// calls from a third player on the owner's bike are refused everywhere.

#include <algorithm>
#include <map>

#include "PoseFixture.h"
#include "game/mount/BikeInteraction.h"
#include "game/pose/HubPoseMotor.h"
#include "game/pose/RiderSceneContent.h"
#include "game/pose/SistemPoseMotor.h"
#include "game/pose/ToggleAndSwitchObjectsNet.h"
#include "game/ride/BikeNetView.h"
#include "platform/audio/AudioSource.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetTestSupport.h"
#include "server/LoopbackService.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

class PoseRoomTest;

/// One player's client: the bikes it is told of are built with their hub and
/// position switch and bound to their views before they start.
struct Player : NetObjectFactory {
    PoseRoomTest& room;
    NetClient client;
    std::map<GameObject*, std::unique_ptr<NetClientBikeView>> views;
    Player(PoseRoomTest& r, NetConnector& c, const NetClock& clock) : room(r), client(c, clock) {
        client.setObjectFactory(this);
    }
    std::optional<NetObjectHandle> instantiate(const NetInstantiateInfo& info) override;
    void destroy(NetObjectHandle) override {}
    GameObject* bikeOf(int viewId) const {
        for (const auto& [go, v] : views)
            if (v->viewId() == viewId) return go;
        return nullptr;
    }
    template <class T>
    T* on(int viewId) const {
        GameObject* go = bikeOf(viewId);
        return go ? go->getComponentInChildren<T>(true) : nullptr;
    }
};

class PoseRoomTest : public PoseTest {
protected:
    void SetUp() override {
        PoseTest::SetUp();
        BikeInteraction::kait = {};
        HubPoseMotor::Pasang();
        service = std::make_unique<LoopbackService>(clock);
        // Every client lives in this process: a bike's view is the one of the client that built
        // it, and a view id names the copy of the client being pumped (or whose copies start).
        BikeNetView::setLookup([this](const GameObject& go) -> BikeNetView* {
            GameObject* root = &go.transform().root().gameObject();
            for (Player* p : players())
                if (auto it = p->views.find(root); it != p->views.end()) return it->second.get();
            return nullptr;
        });
        BikeNetView::setIdLookup([this](int id) -> GameObject* {
            if (current) return current->bikeOf(id);
            for (Player* p : players())
                if (GameObject* go = p->bikeOf(id)) return go;
            return nullptr;
        });
    }
    void TearDown() override {
        FrameLoop::reset();
        BikeNetView::setLookup({});
        BikeNetView::setIdLookup({});
        BikerPoseSystem::CariHub = {};
        BikeInteraction::kait = {};
        for (auto* p : {&a, &b, &c, &late}) p->reset();
        service.reset();
        PoseTest::TearDown();
    }
    std::vector<Player*> players() const {
        std::vector<Player*> out;
        for (const auto* p : {&a, &b, &c, &late})
            if (*p) out.push_back(p->get());
        if (starting && std::find(out.begin(), out.end(), starting) == out.end()) out.push_back(starting);
        return out;
    }
    std::unique_ptr<Player> join(const std::string& user) {
        auto p = std::make_unique<Player>(*this, service->network(), clock);
        // The copies that start next are the joiner's.
        starting = p.get();
        p->client.connect(zup::test::testSettings("loopback", user));
        for (int i = 0; i < 100 && p->client.state() != ClientState::ConnectedToMaster; ++i) step();
        p->client.joinOrCreateRoom("pose", {});
        for (int i = 0; i < 100 && !p->client.inRoom(); ++i) step();
        EXPECT_TRUE(p->client.inRoom()) << user;
        return p;
    }
    void step() {
        clock.advance(kDt);
        for (Player* p : players()) {
            current = p;
            p->client.service();
        }
        current = starting;
        service->network().pump();
        frames(1);
        current = nullptr;
    }
    void run(float secs) {
        for (int i = 0; i < static_cast<int>(secs / kDt + 0.5f); ++i) step();
    }
    /// The player's bike, made in the room; its root view id.
    int spawn(Player& p, const Vector3& at) {
        const size_t before = p.views.size();
        EXPECT_TRUE(p.client.instantiate("MotorPrefabs/Beat", at, Quaternion::identity()));
        run(0.3f);
        EXPECT_EQ(p.views.size(), before + 1);
        for (const auto& [go, v] : p.views)
            if (v->isMine()) return v->viewId();
        return 0;
    }

public:
    static GameObject* buildBike() { return catalogueBike("Beat"); }
    ManualNetClock clock;
    std::unique_ptr<LoopbackService> service;
    std::unique_ptr<Player> a, b, c, late;
    Player* current = nullptr;
    Player* starting = nullptr;
};

std::optional<NetObjectHandle> Player::instantiate(const NetInstantiateInfo& info) {
    GameObject* bike = PoseRoomTest::buildBike();
    if (!bike) return std::nullopt;
    bike->transform().setPosition(info.position);
    bike->addComponent<BikeInteraction>();
    // The position switch as every bike carries it: two seat positions, two rev stages.
    Transform* seat = bike->transform().findDeep("Jok");
    auto* net = bike->addComponent<ToggleAndSwitchObjectsNet>();
    auto node = [&](const char* name) { return GameObject::create(name, seat ? seat : &bike->transform()); };
    net->Posisi1 = node("Posisi1");
    net->Posisi2 = node("Posisi2");
    net->animations = {{{node("GeberDiam")}}, {{node("GeberAktif")}}};
    net->switchSound = RiderSceneContent::SuaraGeber();
    auto view = std::make_unique<NetClientBikeView>(client, info.viewIds.front());
    view->bind();
    views[bike] = std::move(view);
    return NetObjectHandle(reinterpret_cast<uintptr_t>(bike));
}

}  // namespace

TEST_F(PoseRoomTest, TheOwnersPoseReachesCopiesAndLateJoinersAndForgeriesFail) {
    a = join("a");
    b = join("b");
    c = join("c");
    const int va = spawn(*a, {0, 0, 0});
    const int vc = spawn(*c, {6, 0, 0});
    ASSERT_GT(va, 0);
    ASSERT_GT(vc, 0);
    ASSERT_NE(b->bikeOf(va), nullptr);

    // The owner picks a pose: its copies take the code, nothing comes back.
    BikerPoseSystem* own = a->on<BikerPoseSystem>(va);
    ASSERT_NE(own, nullptr);
    own->TogglePose(0);
    run(0.2f);
    EXPECT_EQ(a->on<SistemPoseMotor>(va)->KodeAktif(), 100);
    EXPECT_EQ(a->on<BikeInteraction>(va)->lastSyncedPoseIndex, 100);
    EXPECT_EQ(b->on<SistemPoseMotor>(va)->KodeAktif(), 100);
    EXPECT_EQ(c->on<SistemPoseMotor>(va)->KodeAktif(), 100);
    EXPECT_EQ(b->on<BikeInteraction>(va)->lastSyncedPoseIndex, 100);

    // Seat positions: three switches; the room keeps only the last for joiners.
    ToggleAndSwitchObjectsNet* sw = a->on<ToggleAndSwitchObjectsNet>(va);
    ToggleAndSwitchObjectsNet* copyB = b->on<ToggleAndSwitchObjectsNet>(va);
    sw->SwitchObjectsAndText();
    run(0.2f);
    const size_t kept = service->service().stats().storedBytes;
    EXPECT_TRUE(copyB->Posisi2->activeSelf());
    EXPECT_FALSE(copyB->Posisi1->activeSelf());
    sw->SwitchObjectsAndText();
    run(0.2f);
    EXPECT_TRUE(copyB->Posisi1->activeSelf());
    sw->SwitchObjectsAndText();
    run(0.2f);
    EXPECT_TRUE(copyB->Posisi2->activeSelf());
    EXPECT_EQ(service->service().stats().storedBytes, kept) << "one position kept, not its history";

    // The rev sound plays on the copy while the owner holds the button.
    sw->StartAnimationSwitch();
    run(0.1f);
    ASSERT_TRUE(copyB->audioSource);
    EXPECT_TRUE(copyB->audioSource->isPlaying());
    sw->StopAnimationSwitch();
    run(0.1f);
    EXPECT_FALSE(copyB->audioSource->isPlaying());
    EXPECT_FALSE(copyB->isSoundPlaying);

    // Player c forges calls on a's bike (one kept for joiners) and on its own bike naming a's.
    NetClient& forger = c->client;
    forger.rpc(va, "RPC_SyncBikerPose", RpcTarget::Others, {NetValue(int32_t{7})});
    forger.rpc(va, "RPC_UpdatePlayerPosition", RpcTarget::OthersBuffered, {NetValue(int32_t(va)), NetValue(true)});
    forger.rpc(vc, "RPC_UpdatePlayerPosition", RpcTarget::Others, {NetValue(int32_t(va)), NetValue(true)});
    forger.rpc(va, "RPC_PlaySound", RpcTarget::Others);
    // And the owner's own call with the wrong argument types.
    a->client.rpc(va, "RPC_UpdatePlayerPosition", RpcTarget::Others, {NetValue(std::string("x")), NetValue(true)});
    run(0.2f);
    EXPECT_EQ(b->on<SistemPoseMotor>(va)->KodeAktif(), 100);
    EXPECT_EQ(b->on<BikeInteraction>(va)->lastSyncedPoseIndex, 100);
    EXPECT_TRUE(copyB->Posisi2->activeSelf());
    EXPECT_FALSE(copyB->audioSource->isPlaying());
    EXPECT_EQ(a->on<SistemPoseMotor>(va)->KodeAktif(), 100);
    EXPECT_NE(log_.find("RPC_SyncBikerPose dari aktor"), std::string::npos);
    EXPECT_NE(log_.find("RPC_UpdatePlayerPosition from player"), std::string::npos);
    EXPECT_NE(log_.find("for another player's bike refused"), std::string::npos);
    EXPECT_NE(log_.find("RPC_PlaySound from player"), std::string::npos);
    EXPECT_NE(log_.find("RPC_UpdatePlayerPosition with bad arguments refused"), std::string::npos);

    // A late joiner: the last code and position reach its copy; the kept forgery does not.
    log_.clear();
    late = join("late");
    run(0.5f);
    starting = nullptr;
    GameObject* lateCopy = late->bikeOf(va);
    ASSERT_NE(lateCopy, nullptr);
    EXPECT_EQ(late->on<SistemPoseMotor>(va)->KodeAktif(), 100);
    EXPECT_EQ(late->on<BikeInteraction>(va)->lastSyncedPoseIndex, 100);
    ToggleAndSwitchObjectsNet* copyLate = late->on<ToggleAndSwitchObjectsNet>(va);
    EXPECT_TRUE(copyLate->Posisi2->activeSelf());
    EXPECT_FALSE(copyLate->Posisi1->activeSelf());
    EXPECT_NE(log_.find("RPC_UpdatePlayerPosition from player " + std::to_string(forger.localActor()) + " refused"),
              std::string::npos);
    // c's bike never changed pose: its owner replays no pose.
    EXPECT_EQ(late->on<SistemPoseMotor>(vc)->KodeAktif(), -1);
}

TEST_F(PoseRoomTest, CallsBeforeAnyoneListensWaitForTheirFirstHandler) {
    struct View : BikeNetView {
        int viewId() const override { return 1; }
        bool isMine() const override { return false; }
        int controllerActor() const override { return 2; }
        void sendToOthers(const std::string&, const NetArray&) override {}
        void sendToPlayer(int, const std::string&, const NetArray&) override {}
    } v;
    for (int i = 0; i < int(BikeNetView::kHeldCalls) + 5; ++i) v.deliverCall("RPC_A", {NetValue(int32_t(i))}, {});
    v.deliverCall("RPC_B", {}, {});
    EXPECT_EQ(v.heldCallCount(), BikeNetView::kHeldCalls) << "only the newest are held";
    std::vector<int> got;
    v.addCallHandler("RPC_A", [&](const NetArray& args, const NetMessageInfo&) { got.push_back(*args[0].asInt()); });
    ASSERT_EQ(got.size(), BikeNetView::kHeldCalls - 1);
    EXPECT_EQ(got.back(), int(BikeNetView::kHeldCalls) + 4);
    EXPECT_EQ(v.heldCallCount(), 1u) << "RPC_B still waits";
    // Once heard, calls go straight to the handlers.
    v.deliverCall("RPC_A", {NetValue(int32_t{99})}, {});
    EXPECT_EQ(got.back(), 99);
    EXPECT_EQ(v.heldCallCount(), 1u);
}
