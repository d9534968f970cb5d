// Two clients in one loopback room: the owner's bike calls reach the other
// copy, calls from anyone else are refused, an oversized seat packet is
// ignored, and the walking character's hide and show reach the room.

#include "MountFixture.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetClock.h"
#include "server/LoopbackService.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Hands a view's calls to a hub, or records them.
struct Penerus : NetViewHandler {
    BikeInteraction* hub = nullptr;
    std::vector<std::pair<std::string, NetArray>> diterima;
    // The call is recorded first, whether or not a hub is set, so a test can count arrivals as
    // well as see their effect. With a null hub nothing is applied.
    void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) override {
        diterima.push_back({method, args});
        if (hub) hub->onRpc(method, args, info);
    }
};

// Both clients and the service live in one thread on one manual clock, so nothing arrives until a
// test calls putar() or tunggu().
class MountRoom : public MountTest {
protected:
    void SetUp() override {
        MountTest::SetUp();
        layanan = std::make_unique<LoopbackService>(jam);
        a = std::make_unique<NetClient>(layanan->network(), jam);
        b = std::make_unique<NetClient>(layanan->network(), jam);
        // Client a is in the room before b starts to connect. The first test relies on a being the
        // controller of the scene view.
        masuk(*a, "a");
        masuk(*b, "b");
    }
    void TearDown() override {
        // The lookup's lambda holds shared views that refer to the clients, so it is emptied
        // before a and b go. The clients were made on the service's network and go before the
        // service.
        BikeNetView::setLookup({});
        a.reset();
        b.reset();
        layanan.reset();
        MountTest::TearDown();
    }
    void masuk(NetClient& c, const std::string& user) {
        NetSettings s;
        s.serverAddress = "loopback";
        s.appId = "app-1";
        s.region = "asia";
        s.appVersion = "zup-147";
        s.userId = user;
        s.nickname = "nick-" + user;
        c.connect(s);
        ASSERT_TRUE(tunggu([&] { return c.state() == ClientState::ConnectedToMaster; }));
        c.joinOrCreateRoom("jalan", {});
        ASSERT_TRUE(tunggu([&] { return c.inRoom(); }));
    }
    // One round moves the clock 20 ms, lets both clients work and then pumps the network. The
    // default five rounds are 0.1 s of room time.
    void putar(int n = 5) {
        for (int i = 0; i < n; ++i) {
            jam.advance(0.02);
            a->service();
            b->service();
            layanan->network().pump();
        }
    }
    template <class P>
    bool tunggu(P p) {
        // The condition is tried before each round and once more for the result, so it must bear
        // being called repeatedly. It gives up after 300 rounds, 6 s on the manual clock, without
        // any real waiting.
        for (int i = 0; i < 300 && !p(); ++i) putar(1);
        return p();
    }

    // Declared first and therefore destroyed last: the service and both clients are built with
    // this clock.
    ManualNetClock jam;
    std::unique_ptr<LoopbackService> layanan;
    std::unique_ptr<NetClient> a, b;
};

}  // namespace

TEST_F(MountRoom, OwnersCallsArriveOthersAreRefused) {
    // Two separate bikes in one process stand for the same bike on two phones; what ties them
    // together is the view id 7 registered on both clients.
    BikeInteraction* milikA = motor("BEAT", {0, 0, 0});
    BikeInteraction* salinanB = motor("BEAT", {5, 0, 0});
    ASSERT_TRUE(milikA && salinanB);
    Penerus diA, diB;
    diA.hub = milikA;
    diB.hub = salinanB;
    ASSERT_TRUE(a->registerSceneView(7, &diA));
    ASSERT_TRUE(b->registerSceneView(7, &diB));
    auto viewA = std::make_shared<NetClientBikeView>(*a, 7);
    auto viewB = std::make_shared<NetClientBikeView>(*b, 7);
    GameObject* goA = &milikA->gameObject();
    // The lambda copies both shared pointers, which keeps the views alive as long as the lookup.
    // The bike is told by its address: goA gets a's view and any other object gets b's.
    BikeNetView::setLookup([=](const GameObject& go) -> BikeNetView* {
        return &go == goA ? static_cast<BikeNetView*>(viewA.get()) : viewB.get();
    });
    ASSERT_TRUE(viewA->isMine());
    ASSERT_FALSE(viewB->isMine());
    EXPECT_EQ(viewB->controllerActor(), a->localActor());

    milikA->SyncBikerPoseToNetwork(4);
    milikA->ToggleCenterStand();
    putar();
    EXPECT_EQ(salinanB->lastSyncedPoseIndex, 4);
    EXPECT_TRUE(salinanB->isCenterStandDown);

    // B is not the owner: its calls on the bike change nothing on A.
    b->rpc(7, "RPC_SyncStandState", RpcTarget::Others, {NetValue(true), NetValue(false), NetValue(false)});
    b->rpc(7, "RPC_SyncBikerPose", RpcTarget::Others, {NetValue(int32_t(9))});
    putar();
    EXPECT_TRUE(milikA->isCenterStandDown);
    EXPECT_EQ(milikA->lastSyncedPoseIndex, 4);
    // And the remote copy offers no stands to B's player.
    salinanB->ToggleSideStand();
    EXPECT_FALSE(salinanB->isSideStandDown);

    // The oversized packet is dropped whole, not shortened. The "K1" sent next shows that the path
    // itself works, so the empty string is no accident of delivery.
    milikA->SyncBoncengKursiToNetwork(std::string(18001, 'k'));
    putar();
    EXPECT_TRUE(salinanB->PaketKursiTerakhir.empty());
    milikA->SyncBoncengKursiToNetwork("K1");
    putar();
    EXPECT_EQ(salinanB->PaketKursiTerakhir, "K1");
}

TEST_F(MountRoom, TheWalkingCharacterTellsTheRoomWhenItHidesAndShows) {
    auto* rs = GameObject::create("RiderSystem")->addComponent<RiderSystem>();
    rs->mulaiDiMotor = false;
    RiderSystem::kait.klien = [this] { return a.get(); };
    // Neither handler has a hub here: the calls are just recorded.
    Penerus diB;
    Penerus diA;
    ASSERT_TRUE(a->registerSceneView(8, &diA));
    ASSERT_TRUE(b->registerSceneView(8, &diB));
    auto viewA = std::make_shared<NetClientBikeView>(*a, 8);
    BikeNetView::setLookup([=](const GameObject& go) -> BikeNetView* {
        // Matches names that begin with "LocalPlayer_", so the walking character has a view and
        // other objects have none.
        return go.name().rfind("LocalPlayer_", 0) == 0 ? viewA.get() : nullptr;
    });
    GameObject* w = rs->TampilkanPejalan({1, 0, 2}, Quaternion::identity());
    ASSERT_TRUE(w);
    putar();
    ASSERT_EQ(diB.diterima.size(), 1u);
    EXPECT_EQ(diB.diterima[0].first, "RPC_ZupKarakterTampil");
    EXPECT_EQ(diB.diterima[0].second[0].asBool(), true);
    // Showing never creates the property.
    EXPECT_FALSE(b->player(a->localActor())->customProperties.count("zupJln"));

    rs->SembunyikanPejalan();
    putar();
    ASSERT_EQ(diB.diterima.size(), 2u);
    EXPECT_EQ(diB.diterima[1].second[0].asBool(), false);
    // The first argument is the shown flag; a hide still carries all three arguments.
    EXPECT_EQ(diB.diterima[1].second.size(), 3u);
    EXPECT_EQ(b->player(a->localActor())->customProperties.at("zupJln").asBool(), false);

    // The hide created the property, so this show has something to turn back to true; the first
    // show left it absent.
    rs->TampilkanPejalan({1, 0, 2}, Quaternion::identity());
    putar();
    EXPECT_EQ(diB.diterima.back().second[0].asBool(), true);
    EXPECT_EQ(b->player(a->localActor())->customProperties.at("zupJln").asBool(), true);
}
