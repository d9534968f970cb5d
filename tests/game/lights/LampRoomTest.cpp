// Two players in one loopback room: the owner's lamp flags reach the other
// copy through the bike's stream, the copy blinks on its own and its switches
// change nothing on either phone.
#include "LampFixture.h"
#include "platform/net/LoopbackPair.h"

namespace zup::game::test {
namespace {

class LampRoom : public LampTest, protected zup::test::LoopbackPair {};

TEST_F(LampRoom, TheOwnersLampsReachTheCopyWhichBlinksOnItsOwn) {
    a.client.connect(zup::test::testSettings("loopback", "a"));
    b.client.connect(zup::test::testSettings("loopback", "b"));
    ASSERT_TRUE(until([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady(); }));
    a.client.joinOrCreateRoom("lampu", {});
    ASSERT_TRUE(until([&] { return a.client.inRoom(); }));
    b.client.joinOrCreateRoom("lampu", {});
    ASSERT_TRUE(until([&] { return b.client.inRoom(); }));
    NetClientBikeView viewA(a.client, 7), viewB(b.client, 7);
    a.client.registerSceneView(7, &viewA);
    b.client.registerSceneView(7, &viewB);
    ASSERT_TRUE(viewA.isMine());
    ASSERT_FALSE(viewB.isMine());

    // The saved switches are this phone's: the copy must not take them.
    PreferenceStore::shared().setInt("LIGHT_Kolong", 1);
    Motor pemilik = motor("Pemilik"), salinan = motor("Salinan");
    views[pemilik.root] = &viewA;
    views[salinan.root] = &viewB;
    frame();
    EXPECT_TRUE(pemilik.lampu->IsLocal());
    EXPECT_FALSE(salinan.lampu->IsLocal());
    EXPECT_TRUE(pemilik.lampu->kolongOn);
    pemilik.lampu->SetKolongOn(false);

    // Headlight off, underglow on, hazard, brake.
    pemilik.lampu->ToggleHeadlight();
    pemilik.lampu->ToggleKolong();
    pemilik.lampu->ToggleHazard();
    pemilik.ctl->bikeInput.HandBrake = 1;
    MotorLightManager& s = *salinan.lampu;
    ASSERT_TRUE(until([&] { return s.LampByte() == 0x1E; })) << int(s.LampByte());
    EXPECT_FALSE(s.headlightOn);
    EXPECT_TRUE(s.kolongOn);
    EXPECT_TRUE(s.IsBraking());
    EXPECT_FALSE(s.hazardOn) << "the hazard travels as both signals";
    bool nyala = false, mati = false;
    for (int i = 0; i < 60; ++i) {
        frame();
        EXPECT_EQ(salinan.light("Lampu_Sein_KiriDepan")->enabled(), salinan.light("Lampu_Sein_KananBelakang")->enabled());
        (s.SeinKiriNyala() ? nyala : mati) = true;
        EXPECT_TRUE(salinan.light("Lampu_Rem_Belakang")->enabled());
        EXPECT_FALSE(salinan.light("Lampu_Utama_Depan")->enabled());
    }
    EXPECT_TRUE(nyala && mati);

    // The copy's switches change nothing, here or there.
    s.ToggleHeadlight();
    s.ToggleHazard();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(s.LampByte(), 0x1E);
    EXPECT_EQ(pemilik.lampu->LampByte(), 0x1E);

    // Brake released, hazard off: the copy follows.
    pemilik.ctl->bikeInput.HandBrake = 0;
    pemilik.lampu->ToggleHazard();
    ASSERT_TRUE(until([&] { return s.LampByte() == 0x02; })) << int(s.LampByte());
    frame();
    EXPECT_FALSE(salinan.light("Lampu_Rem_Belakang")->enabled());
    EXPECT_TRUE(salinan.light("Lampu_Kolong")->enabled());
}

}  // namespace
}  // namespace zup::game::test
