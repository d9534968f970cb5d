// The bike's lamp manager: automatic signals and brake lamp from the input,
// the manual switches, the saved switches and colours, the blink, the lamp
// byte and how little it writes while nothing changes.
#include "LampFixture.h"

namespace zup::game::test {
namespace {

using LampManager = LampTest;

// The switches and colours are stored before the bike is built, so its first frame already finds
// them. The two keys hold the opposite of the defaults, headlight on and underglow off, so a load
// that did nothing would fail here.
TEST_F(LampManager, StartFindsEveryLampAndReadsTheSavedSwitchesAndColours) {
    PreferenceStore& p = PreferenceStore::shared();
    p.setInt("LIGHT_Headlight", 0);
    p.setInt("LIGHT_Kolong", 1);
    // The alpha of 0.2 is there to be dropped: the loaded colour is expected with alpha 1.
    MotorLightManager::SaveColor("LIGHT_KolongColor", Color{1, 0, 1, 0.2f});
    // A colour without its "_R" key is not saved.
    p.setFloat("LIGHT_SeinColor_G", 0.1f);
    // With green and blue present but no red, the whole colour counts as unsaved. The signal keeps
    // its default (1, 0.6, 0), not a mix of both.
    p.setFloat("LIGHT_SeinColor_B", 0.1f);
    Motor m = motor();
    frames(1);
    EXPECT_EQ(m.lampu->JumlahLampu(), 8);
    EXPECT_EQ(m.strip->SegmenDitemukan(), 9);
    EXPECT_TRUE(m.lampu->IsLocal());
    EXPECT_FALSE(m.lampu->headlightOn);
    EXPECT_TRUE(m.lampu->kolongOn);
    EXPECT_TRUE(m.lampu->kolongColor == Color(1, 0, 1, 1));
    EXPECT_TRUE(m.lampu->seinColor == Color(1, 0.6f, 0, 1));
    EXPECT_FLOAT_EQ(m.light("Lampu_Utama_Depan")->spotAngle, 60);
    // Applied: headlight dark, underglow lit in its colour times its intensity.
    EXPECT_FALSE(m.light("Lampu_Utama_Depan")->enabled());
    // A dark lamp is written as black with alpha 1, not skipped and not zeroed in all four
    // channels.
    EXPECT_TRUE(m.emisi("Lampu_Utama_Depan") == Color(0, 0, 0, 1));
    EXPECT_TRUE(m.light("Lampu_Kolong")->enabled());
    EXPECT_TRUE(m.light("Lampu_Kolong")->color == Color(1, 0, 1, 1));
    EXPECT_FLOAT_EQ(m.light("Lampu_Kolong")->range, 5);
    // The intensity of 100 multiplies all four channels, alpha included: (1, 0, 1, 1) becomes
    // (100, 0, 100, 100).
    EXPECT_TRUE(m.emisi("Lampu_Kolong") == Color(100, 0, 100, 100));
}

TEST_F(LampManager, SteeringAndHandBrakeLightTheSignalsAndBrakeOnlyPastTheirThresholds) {
    Motor m = motor();
    frames(1);
    struct Kasus {
        float kiri, kanan, rem;
        bool seinKiri, seinKanan, braking;
    } kasus[] = {
        {0.3f, 0, 0, false, false, false},  {0.31f, 0, 0, true, false, false}, {0, 0.3f, 0, false, false, false},
        {0, 0.31f, 0, false, true, false},  {0.5f, 0.4f, 0, false, false, false}, {0, 0, 0.1f, false, false, false},
        {0, 0, 0.11f, false, false, true},  {0, 0, 0, false, false, false},
    };
    // One bike runs through all rows, so the order matters: a row also proves that the flags of
    // the row before were cleared. The third row, for example, must put out the left signal that
    // 0.31 lit in the second.
    for (const Kasus& k : kasus) {
        m.ctl->bikeInput.SteeringLeft = k.kiri;
        m.ctl->bikeInput.SteeringRight = k.kanan;
        m.ctl->bikeInput.HandBrake = k.rem;
        frames(1);
        EXPECT_EQ(m.lampu->syncSeinKiri, k.seinKiri) << k.kiri << " " << k.kanan;
        EXPECT_EQ(m.lampu->syncSeinKanan, k.seinKanan) << k.kiri << " " << k.kanan;
        EXPECT_EQ(m.lampu->IsBraking(), k.braking) << k.rem;
    }
    // Releasing the steering ends the automatic signal at once; a manual one stays.
    m.lampu->ToggleSeinKanan();
    // The sync flags join both sources. Left comes on from steering while right stays on from its
    // manual switch, so both can be lit without the hazard.
    m.ctl->bikeInput.SteeringLeft = 0.8f;
    frames(1);
    EXPECT_TRUE(m.lampu->syncSeinKiri && m.lampu->syncSeinKanan);
    m.ctl->bikeInput.SteeringLeft = 0;
    frames(1);
    EXPECT_FALSE(m.lampu->syncSeinKiri);
    EXPECT_TRUE(m.lampu->syncSeinKanan);
}

// The three manual switches exclude one another, so switching one on clears the others. The steps
// run on one bike and each relies on the state the last one left.
TEST_F(LampManager, SignalsAndHazardReplaceEachOther) {
    Motor m = motor();
    frames(1);
    MotorLightManager& l = *m.lampu;
    l.ToggleHazard();
    l.ToggleSeinKiri();  // the left signal ends the hazard
    EXPECT_TRUE(l.seinKiriManual);
    EXPECT_FALSE(l.hazardOn);
    l.ToggleSeinKanan();  // and the right one the left
    EXPECT_FALSE(l.seinKiriManual);
    EXPECT_TRUE(l.seinKananManual);
    l.ToggleHazard();  // the hazard clears both
    EXPECT_TRUE(l.hazardOn);
    EXPECT_FALSE(l.seinKiriManual || l.seinKananManual);
    frames(1);
    // The hazard has no lamp of its own: after a frame it shows as both sync flags set.
    EXPECT_TRUE(l.syncSeinKiri && l.syncSeinKanan);
    // The right signal was on before the hazard, and ending the hazard must not bring it back.
    l.ToggleHazard();  // off again: the signals stay off
    frames(1);
    EXPECT_FALSE(l.hazardOn || l.seinKiriManual || l.seinKananManual || l.syncSeinKiri || l.syncSeinKanan);
    // Neither is saved.
    EXPECT_EQ(PreferenceStore::shared().entries().size(), 0u);
}

TEST_F(LampManager, SwitchesAreSavedAtOnceAndReadBackByTheNextBike) {
    Motor m = motor();
    frames(1);
    // Saves are counted from here, so whatever start-up did to the counter does not matter.
    const int sebelum = ZupSimpanPrefs::JumlahSimpan();
    m.lampu->ToggleHeadlight();
    m.lampu->SetKolongOn(true);
    m.lampu->SetKolongColor(Color{0.2f, 1, 0.3f, 0.5f});
    // Three changes make three saves. The colour is stored under several keys but counts as one
    // save.
    EXPECT_EQ(ZupSimpanPrefs::JumlahSimpan() - sebelum, 3);
    PreferenceStore& p = PreferenceStore::shared();
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(p.getInt("LIGHT_Headlight", -1), 0);
    EXPECT_EQ(p.getInt("LIGHT_Kolong", -1), 1);
    EXPECT_FLOAT_EQ(p.getFloat("LIGHT_KolongColor_G"), 1);
    // The second bike is built while the first still exists, so the values can reach it only
    // through the preferences.
    Motor lagi = motor("Lagi");
    frames(1);
    EXPECT_FALSE(lagi.lampu->headlightOn);
    EXPECT_TRUE(lagi.lampu->kolongOn);
    EXPECT_TRUE(lagi.lampu->kolongColor == Color(0.2f, 1, 0.3f, 1));
}

// A bike counts as local when it has no view, or when its view is outside a room, even if that
// view says it is not owned. Only a view in a room with another owner makes it a copy.
TEST_F(LampManager, NoViewOrNotConnectedIsTheOwnerAnotherPlayersCopyStartsFromTheDefaults) {
    PreferenceStore::shared().setInt("LIGHT_Headlight", 0);
    PreferenceStore::shared().setInt("LIGHT_Kolong", 1);
    PilihView putus, lain;
    putus.milik = false;
    putus.diRoom = false;
    lain.milik = false;
    Motor tanpa = motor("Tanpa"), offline = motor("Offline"), remote = motor("Remote");
    // The views are registered before the first frame, so ownership is already known when the
    // manager starts and decides whether to read the saved switches.
    views[offline.root] = &putus;
    views[remote.root] = &lain;
    frames(1);
    for (const Motor* m : {&tanpa, &offline}) {
        EXPECT_TRUE(m->lampu->IsLocal());
        EXPECT_FALSE(m->lampu->headlightOn);
        EXPECT_TRUE(m->lampu->kolongOn);
    }
    MotorLightManager& r = *remote.lampu;
    EXPECT_FALSE(r.IsLocal());
    // The store says headlight off and underglow on. The copy shows the reverse, so this player's
    // own choices do not leak onto another player's bike.
    EXPECT_TRUE(r.headlightOn);
    EXPECT_FALSE(r.kolongOn);
    // Its switches do nothing and its input lights nothing.
    r.ToggleHeadlight();
    r.ToggleHazard();
    r.ToggleSeinKiri();
    r.SetKolongOn(true);
    // Full brake is well past the 0.1 threshold and would light an owner's lamp. A copy takes its
    // brake flag from the stream instead.
    remote.ctl->bikeInput.HandBrake = 1;
    frames(1);
    EXPECT_TRUE(r.headlightOn);
    EXPECT_FALSE(r.hazardOn || r.seinKiriManual || r.kolongOn || r.IsBraking());
    EXPECT_EQ(PreferenceStore::shared().getInt("LIGHT_Headlight", -1), 0);
}

TEST_F(LampManager, AReceivedByteSetsTheFiveFlagsAndTheHighBitsAreIgnored) {
    PilihView lain;
    lain.milik = false;
    Motor m = motor();
    views[m.root] = &lain;
    frames(1);
    // 0x15 is binary 10101: headlight (bit 0), left signal (bit 2) and brake (bit 4) on, underglow
    // (bit 1) and right signal (bit 3) off. OR with 0xE0 also sets bits 5 to 7, so the byte sent
    // is 0xF5.
    const NetArray rekaman{NetValue(uint8_t{0x15 | 0xE0})};
    NetStreamReader r(rekaman);
    m.lampu->onReadStream(r);
    frames(1);
    EXPECT_TRUE(m.lampu->headlightOn);
    EXPECT_FALSE(m.lampu->kolongOn);
    EXPECT_TRUE(m.lampu->syncSeinKiri);
    EXPECT_FALSE(m.lampu->syncSeinKanan);
    EXPECT_TRUE(m.lampu->IsBraking());
    EXPECT_TRUE(m.light("Lampu_Rem_Belakang")->enabled());
    // The byte is built again from the flags, so 0xF5 comes back as 0x15 without the high bits.
    EXPECT_EQ(m.lampu->LampByte(), 0x15);
    // The copy blinks the left signal on its own clock.
    bool nyala = false, mati = false;
    // The loop only notes whether both phases were seen, so it does not depend on where the blink
    // starts. The right lamp must stay dark in every frame.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        (m.light("Lampu_Sein_KiriDepan")->enabled() ? nyala : mati) = true;
        EXPECT_FALSE(m.light("Lampu_Sein_KananDepan")->enabled());
    }
    EXPECT_TRUE(nyala && mati);
    // A value that is no byte changes nothing.
    const NetArray salah{NetValue(std::string("x"))};
    NetStreamReader rs(salah);
    m.lampu->onReadStream(rs);
    EXPECT_EQ(m.lampu->LampByte(), 0x15);
}

TEST_F(LampManager, SteadyLampsAreWrittenOnceUntilAFlagChangesOrARefresh) {
    Motor m = motor();
    frames(1);
    // The first frame applies the lamps once. The later counts are compared with this one.
    const uint64_t awal = m.lampu->JumlahTerapan();
    EXPECT_EQ(awal, 1u);
    m.mesh("Lampu_Utama_Depan")->clearPropertyBlock();  // a write would show here again
    frames(30);
    EXPECT_EQ(m.lampu->JumlahTerapan(), awal);
    EXPECT_FALSE(m.mesh("Lampu_Utama_Depan")->hasPropertyBlock());
    // The refresh only requests the write; the count rises by one in the next frame, which also
    // restores the block cleared above.
    m.lampu->ForceRefresh();
    frames(1);
    EXPECT_EQ(m.lampu->JumlahTerapan(), awal + 1);
    EXPECT_TRUE(m.emisi("Lampu_Utama_Depan") == Color(1, 0.97f, 0.85f, 1) * 200);
    m.lampu->ToggleKolong();
    frames(1);
    EXPECT_EQ(m.lampu->JumlahTerapan(), awal + 2);
    // A disabled mesh is left as it is; its light still follows.
    m.mesh("Lampu_Kolong")->enabled = false;
    // The block is cleared before the toggle, so any write to the disabled mesh would show as a
    // new block.
    m.mesh("Lampu_Kolong")->clearPropertyBlock();
    // The earlier toggle lit the underglow and this one puts it out, so the dark light proves that
    // the light is still driven.
    m.lampu->ToggleKolong();
    frames(1);
    EXPECT_FALSE(m.mesh("Lampu_Kolong")->hasPropertyBlock());
    EXPECT_FALSE(m.light("Lampu_Kolong")->enabled());
}

TEST_F(LampManager, ASignalLightsAtOnceInTheLitHalfElseAtTheNextOne) {
    Motor m = motor();
    frames(1);
    // 0.25 s frames: the phase flips every other frame.
    for (int i = 0; i < 8; ++i) {
        frames(1, 0.25f);
        const bool lit = m.lampu->blinkState;
        // The flag is forced off so that the toggle after it switches the signal on.
        m.lampu->seinKiriManual = false;
        m.lampu->ToggleSeinKiri();
        // A frame of zero length applies the new flag without moving the blink clock, so the phase
        // noted above still holds.
        frames(1, 0.0f);
        EXPECT_EQ(m.lampu->SeinKiriNyala(), lit) << i;
        EXPECT_EQ(m.light("Lampu_Sein_KiriBelakang")->enabled(), lit) << i;
        m.lampu->ToggleSeinKiri();
    }
}

TEST_F(LampManager, TheSetupHelperStopsAllWork) {
    Motor m = motor();
    // The helper is added before the first frame, so the manager finds it when it starts and never
    // applies a lamp.
    GameObject::create("Helper", &m.wadah->transform())->addComponent<LightSetupHelper>();
    m.ctl->bikeInput.HandBrake = 1;
    // The light is put out by hand. With the brake fully on, a working manager would switch it on
    // again.
    m.light("Lampu_Rem_Belakang")->setEnabled(false);
    frames(5);
    EXPECT_TRUE(m.lampu->hasSetupHelper);
    EXPECT_FALSE(m.lampu->IsBraking());
    EXPECT_EQ(m.lampu->JumlahTerapan(), 0u);
    EXPECT_FALSE(m.light("Lampu_Rem_Belakang")->enabled());
}

TEST_F(LampManager, MissingLampsAndNoControllerStillWork) {
    GameObject* o = GameObject::create("Polos");
    auto* l = o->addComponent<MotorLightManager>();
    frames(1);
    EXPECT_EQ(l->JumlahLampu(), 0);
    l->ToggleHazard();
    frames(1);
    EXPECT_TRUE(l->syncSeinKiri && l->syncSeinKanan);
    EXPECT_FALSE(l->IsBraking());
    // 0x0D is headlight 0x01 plus left 0x04 plus right 0x08. The flags and the byte do not need
    // any lamp objects to exist.
    EXPECT_EQ(l->LampByte(), 0x0D);
}

}  // namespace
}  // namespace zup::game::test
