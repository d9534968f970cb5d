// Engine smoke and scrape sparks between two players over the real room server:
// the receivers are bound to the bike's view once it exists, so the owner's
// calls reach the other player's copy.

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "game/ride/BikeNetView.h"
#include "game/ride/BikeScrapeSparks.h"
#include "platform/net/EnetConnector.h"
#include "platform/net/NetClock.h"
#include "platform/net/NetTestSupport.h"
#include "platform/net/ServerProcess.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Runs two clients in this process against a room server in another one, so messages really cross
// the network. Both bikes live in the same game loop, and the views map decides which client's
// view each one uses.
class BikeEffectsRoom : public EngineTest {
protected:
    // The lookup captures this fixture, so it is removed before the fixture goes away.
    void TearDown() override {
        BikeNetView::setLookup(nullptr);
        EngineTest::TearDown();
    }
    // Real time: the server is another process.
    template <typename P>
    bool until(P pred, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            a.client.service();
            b.client.service();
            FrameLoop::runFrame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The view may be null; the map entry can be replaced later without touching the bike.
    GameObject* bike(const std::string& name, BikeNetView* view) {
        GameObject* go = GameObject::create(name);
        go->addComponent<MotorEngineCondition>();
        go->addComponent<BikeScrapeSparks>();
        views[go] = view;
        return go;
    }

    // Port 0 lets the system choose a free port, which the test then reads back. Members are
    // destroyed in reverse order, so the clients go before the connector they use, and the server
    // goes last.
    zup::test::ServerProcess server{{"--port=0", "--bind=127.0.0.1", "--app-id=app-1"}};
    EnetConnector connector;
    zup::test::TestClient a{connector, SteadyNetClock::shared()};
    zup::test::TestClient b{connector, SteadyNetClock::shared()};
    std::map<const GameObject*, BikeNetView*> views;
};

TEST_F(BikeEffectsRoom, TheOwnersSmokeAndSparksReachTheOtherPlayersCopy) {
    ASSERT_GT(server.port(), 0);
    const std::string address = "127.0.0.1:" + std::to_string(server.port());
    a.client.connect(zup::test::testSettings(address, "a"));
    b.client.connect(zup::test::testSettings(address, "b"));
    ASSERT_TRUE(until([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady(); }));
    a.client.joinOrCreateRoom("asap", {});
    // The first client has to be inside before the second one joins, so that they meet in one room
    // instead of both trying to create it.
    ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
    b.client.joinOrCreateRoom("asap", {});
    // Also waits until the first client sees both players, since it is the one that sends.
    ASSERT_TRUE(until([&] { return b.client.inRoom() && a.client.room()->playerCount() == 2; }));

    // The components start before the bike has a view, as when a room bike is built.
    GameObject* owner = bike("Pemilik", nullptr);
    GameObject* copy = bike("Salinan", nullptr);
    FrameLoop::runFrame(0.02f);
    // Both views carry the id 7, which is how a call from one client finds the matching view on
    // the other.
    NetClientBikeView viewA(a.client, 7), viewB(b.client, 7);
    a.client.registerSceneView(7, &viewA);
    b.client.registerSceneView(7, &viewB);
    views[owner] = &viewA;
    views[copy] = &viewB;
    BikeNetView::setLookup([this](const GameObject& go) {
        auto it = views.find(&go);
        return it == views.end() ? nullptr : it->second;
    });
    ASSERT_TRUE(viewA.isMine());
    // This frame lets the components find their views and bind their receivers before anything is
    // sent.
    FrameLoop::runFrame(0.02f);

    viewA.sendToOthers("RPC_EngineSmoke", {NetValue(0.5f)});
    viewA.sendToOthers("RPC_Gasruk", {NetValue(int32_t{1})});
    auto* smoke = copy->getComponent<MotorEngineCondition>();
    auto* sparks = copy->getComponent<BikeScrapeSparks>();
    EXPECT_TRUE(until([&] { return smoke->smokeLevel() > 0.49f; })) << "the smoke call reached the copy";
    EXPECT_TRUE(until([&] { return sparks->sisiSekarang() == 1; })) << "the spark call reached the copy";
    // Calls that arrive without a receiver are held by the view, so a count of 0 shows that both
    // receivers were bound in time.
    EXPECT_EQ(viewB.heldCallCount(), 0u) << "no call waited for a receiver";
}
