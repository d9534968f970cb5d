// Two players in one loopback room: the master client's target travels as the
// room byte "WX", the other follows it without a schedule of its own, a value
// of another kind is ignored, and a new master publishes its own target.
#include "WorldFixture.h"
#include "game/world/WeatherNetworkSync.h"
#include "platform/net/LoopbackPair.h"

namespace zup::game::test {
namespace {

class WeatherRoom : public WorldTest, protected zup::test::LoopbackPair {
protected:
    void TearDown() override {
        WeatherNetworkSync::Klien = nullptr;
        WorldTest::TearDown();
    }
    void masukRoom() {
        a.client.connect(zup::test::testSettings("loopback", "a"));
        b.client.connect(zup::test::testSettings("loopback", "b"));
        ASSERT_TRUE(until([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady(); }));
        a.client.joinOrCreateRoom("cuaca", {});
        ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
        b.client.joinOrCreateRoom("cuaca", {});
        ASSERT_TRUE(until([&] { return b.client.inRoom(); }));
        ASSERT_TRUE(a.client.isMasterClient());
    }
    static const NetValue* wx(const zup::test::TestClient& c) {
        const NetRoom* r = c.client.room();
        if (!r) return nullptr;
        auto it = r->customProperties.find("WX");
        return it == r->customProperties.end() ? nullptr : &it->second;
    }
    int jumlah(const std::string& teks) const {
        int n = 0;
        for (size_t at = log.find(teks); at != std::string::npos; at = log.find(teks, at + 1)) ++n;
        return n;
    }
};

TEST_F(WeatherRoom, TheMastersTargetReachesTheOtherWhoEasesToItWithoutASchedule) {
    masukRoom();
    // The master's phone.
    WeatherNetworkSync::Klien = [this] { return &a.client; };
    WeatherManager* master = cuaca();
    master->SetIntensitas(0.7f, false);
    ASSERT_TRUE(until([&] { return wx(b) && wx(b)->asByte() == 70; }));
    EXPECT_EQ(wx(b)->type(), NetType::Byte);
    destroyImmediate(&master->Efek()->gameObject());
    destroyImmediate(&master->gameObject());

    // The other phone's map loads with its own schedule on: the room's value rules.
    WeatherNetworkSync::Klien = [this] { return &b.client; };
    log.clear();
    WeatherManager* lain = cuaca(true, 5);
    frame();
    EXPECT_TRUE(lain->siklusDikendaliJaringan);
    EXPECT_FLOAT_EQ(lain->TargetIntensitas(), 0.7f);
    EXPECT_EQ(jumlah("[Weather] 🎲 Cuaca"), 1) << log;  // only the draw at its first frame
    for (int i = 0; i < 2400; ++i) FrameLoop::runFrame(1.0f);  // 40 minutes: past any spell
    EXPECT_EQ(jumlah("[Weather] 🎲 Cuaca"), 1) << log;
    EXPECT_FLOAT_EQ(lain->IntensitasHujan(), 0.7f);
    EXPECT_TRUE(lain->IsHujan());

    // A value of another kind is ignored.
    a.client.setRoomProperties({{"WX", NetValue(int32_t(20))}});
    ASSERT_TRUE(until([&] { return wx(b) && wx(b)->type() == NetType::Int; }));
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(lain->TargetIntensitas(), 0.7f);
    // A byte past 100 from a player posing as the master is limited to full rain.
    a.client.setRoomProperties({{"WX", NetValue(uint8_t(255))}});
    ASSERT_TRUE(until([&] { return lain->TargetIntensitas() == 1.0f; }));
    a.client.setRoomProperties({{"WX", NetValue(uint8_t(35))}});
    ASSERT_TRUE(until([&] { return lain->TargetIntensitas() == 0.35f; }));

    // Not yet master: its own change stays home; as the new master it publishes.
    lain->SetIntensitas(0.125f, false);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(wx(a)->asByte(), 35);
    a.client.leaveRoom();
    ASSERT_TRUE(until([&] { return b.client.isMasterClient(); }));
    ASSERT_TRUE(until([&] { return wx(b) && wx(b)->asByte() == 12; }));
    EXPECT_FALSE(lain->siklusDikendaliJaringan);
}

}  // namespace
}  // namespace zup::game::test
