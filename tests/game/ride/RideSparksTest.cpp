/*
 * Covers the scraping side of a leaning bike, where -1 is left, 1 is right and 0 is none. The
 * owner's copy works the side out from lean and speed and sends each change to the others; a
 * remote copy takes it from RPC_Gasruk and fades the sound to match. FakeView stands between them,
 * deciding who owns the bike and recording what is sent.
 */
#include "RideFixture.h"

#include "game/ride/BikeNetView.h"
#include "game/ride/BikeScrapeSparks.h"
#include "platform/net/NetTypes.h"

namespace zup::test {

// A view whose owner and traffic the test controls.
class FakeView : public BikeNetView {
public:
    int id = 7;
    bool mine = false;
    int controller = 2;
    std::vector<std::pair<int, int>> sent;  // (to actor, 0 for others; side)
    int viewId() const override { return id; }
    bool isMine() const override { return mine; }
    int controllerActor() const override { return controller; }
    // Relies on the side being an int in the first argument, as asInt() is dereferenced directly.
    void sendToOthers(const std::string&, const NetArray& args) override { sent.push_back({0, *args[0].asInt()}); }
    void sendToPlayer(int actor, const std::string&, const NetArray& args) override {
        sent.push_back({actor, *args[0].asInt()});
    }
};

class RideSparksTest : public RideTest {
protected:
    void TearDown() override {
        // The lookup returns this fixture's view, so it must not outlast the fixture.
        BikeNetView::setLookup(nullptr);
        RideTest::TearDown();
    }
    FakeView view;
};

TEST_F(RideSparksTest, ScrapeSideFromLeanAndSpeed) {
    BikeScrapeSparks s;
    struct Case {
        bool grounded;
        float lean, speed;
        int side;
    };
    // Max lean 40, threshold 0.75: 30 degrees scrape; positive lean is to the left.
    const Case cases[] = {{true, 32, 10, -1}, {true, -32, 10, 1}, {true, 32, 7, 0}, {true, 29, 10, 0}, {false, 35, 10, 0}};
    // At a lean of 32, a speed of 10 scrapes and 7 is too slow. A lean of 29 stays under the limit
    // of 30, and off the ground even 35 gives 0.
    for (const Case& c : cases) EXPECT_EQ(s.sideFor(c.grounded, c.lean, 40, c.speed), c.side) << c.lean << " " << c.speed;
    // Swaps the sides, so the lean that gave -1 now gives 1.
    s.balikSisi = true;
    EXPECT_EQ(s.sideFor(true, 32, 40, 10), 1);
}

TEST_F(RideSparksTest, RemoteSideIsTakenOnlyFromTheBikesOwner) {
    RodalajuBikeController* bike = settledBike();
    auto* sparks = bike->gameObject().addComponent<BikeScrapeSparks>();
    BikeNetView::setLookup([this](const GameObject&) { return &view; });
    LogCapture capture;
    // The first field is the sender: actor 5 is not the view's controller, 2, so the message is
    // logged and dropped.
    NetMessageInfo fromOther{5, 0, 7};
    sparks->onRpc("RPC_Gasruk", {NetValue(int32_t{1})}, fromOther);
    EXPECT_EQ(sparks->sisiSekarang(), 0);
    EXPECT_TRUE(capture.contains("[Gasruk]"));
    NetMessageInfo fromOwner{2, 0, 7};
    sparks->onRpc("RPC_Gasruk", {NetValue(int32_t{5})}, fromOwner);  // out of range
    EXPECT_EQ(sparks->sisiSekarang(), 0);
    // A value of the wrong type is ignored even when the owner sends it, and the side stays as it
    // was.
    sparks->onRpc("RPC_Gasruk", {NetValue(std::string("x"))}, fromOwner);
    EXPECT_EQ(sparks->sisiSekarang(), 0);
    sparks->onRpc("RPC_Gasruk", {NetValue(int32_t{-1})}, fromOwner);
    EXPECT_EQ(sparks->sisiSekarang(), -1);
    // A remote copy shows the side it is told: the scraping sound fades in.
    frames(10);
    EXPECT_NEAR(sparks->soundVolume(), 0.7f, 1e-4f);
    sparks->onRpc("RPC_Gasruk", {NetValue(int32_t{0})}, fromOwner);
    frames(10);
    EXPECT_FLOAT_EQ(sparks->soundVolume(), 0.0f);
}

TEST_F(RideSparksTest, LocalBikeSendsSideChangesAndTellsNewPlayers) {
    view.mine = true;
    BikeNetView::setLookup([this](const GameObject&) { return &view; });
    // A top speed of 12 is reached quickly and lies above the minimum of 8; close to it the bike
    // leans far enough to scrape.
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.bikeSettings.maxSpeed = 12; });
    auto* sparks = bike->gameObject().addComponent<BikeScrapeSparks>();
    sparks->minSpeed = 8;
    rideUntil(*bike, throttle(), [&] { return speed(*bike) > 11.9f; }, 10);
    rideUntil(*bike, BikeInput{1, 0, 0, 1, 0, 0}, [&] { return sparks->sisiSekarang() != 0; }, 3);
    EXPECT_EQ(sparks->sisiSekarang(), -1);  // leaning left
    ASSERT_FALSE(view.sent.empty());
    EXPECT_EQ(view.sent.back(), (std::pair<int, int>{0, -1}));
    // Someone who joins during a scrape missed the earlier message, so the current side goes to
    // that actor alone.
    sparks->onPlayerEnteredRoom(9);
    EXPECT_EQ(view.sent.back(), (std::pair<int, int>{9, -1}));
    rideUntil(*bike, throttle(), [&] { return sparks->sisiSekarang() == 0; }, 3);
    // The end of the scrape is sent as well, otherwise the other copies would go on scraping.
    EXPECT_EQ(view.sent.back(), (std::pair<int, int>{0, 0}));
}

}  // namespace zup::test
