// The older single passenger: installing the seat system with the default
// switches, and with the four-seat system off the equipped passenger on the
// rear seat, beside the parked bike and on another player's copy.
#include "PillionFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// The two codes differ only in the colour, which is enough to tell from kodeTerpasang which of two
// received looks has been built.
constexpr const char* kKodeA = "Warna_Baju:C|FF0000|1";
constexpr const char* kKodeB = "Warna_Baju:C|00FF00|1";

// Turns the four-seat system off for its tests, so that the older loader takes charge of the
// passenger. The switch is static and is set here before a test spawns its bike.
class PenumpangLama : public PillionTest {
protected:
    void SetUp() override {
        PillionTest::SetUp();
        BoncenganKursi::FITUR_AKTIF = false;
    }
    static BoncenganLoader* loader(GameObject* go) { return go ? go->getComponent<BoncenganLoader>() : nullptr; }
    /// A bike whose loader has finished its start-up (about 3 s at most).
    GameObject* motorLama() {
        GameObject* go = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
        if (go) frames(20);
        return go;
    }
};

// Combines the older passenger with the garage scene, so the loader's own garage rule is tested
// without the seat system in the way.
class PenumpangLamaGarasi : public PenumpangLama {
protected:
    std::string adegan() const override { return "SCENEBARU"; }
};

}  // namespace

TEST_F(PillionTest, WithTheDefaultSwitchesEveryBikeGetsTheSeatSystemAndNeverTheOlderPassenger) {
    prefs().setString("EQUIPPED_BONCENGAN_BEAT", "Boncengan1");
    prefs().setInt("OWNED_BONCENGAN_Boncengan1", 1);
    GameObject* go = motor();
    ASSERT_TRUE(go);
    frames(20);
    EXPECT_TRUE(go->getComponent<BoncenganKursi>());
    BoncenganLoader* l = go->getComponent<BoncenganLoader>();
    ASSERT_TRUE(l);
    // The loader is still a component of the bike but never finishes its start-up, even after 20
    // more frames. Two systems seating the same stored passenger would show it twice.
    EXPECT_FALSE(l->IsInitialized());
    EXPECT_EQ(l->Penumpang(), nullptr);
    // The seat system seats the converted passenger instead.
    EXPECT_EQ(kursi(go)->Penumpang(BoncenganKursi::TENGAH)->name(), "BoncenganKursi_TENGAH");
    // And the hub leaves the older calls alone.
    ViewUji& v = pasangView(false);
    (void)v;
    // The message is given a sender and passed straight to the hub, so no network is needed. With
    // the seat system on, its text must not even be remembered in boncenganEquipTerakhir.
    NetMessageInfo dariPemilik;
    dariPemilik.senderActor = 1;
    auto* hub = go->getComponent<BikeInteraction>();
    hub->onRpc("RPC_SyncBoncenganEquip", {NetValue(std::string("Boncengan1"))}, dariPemilik);
    EXPECT_EQ(hub->boncenganEquipTerakhir, "");
    EXPECT_EQ(l->Penumpang(), nullptr);
}

TEST_F(PenumpangLamaGarasi, TheGarageShowsNoOlderPassenger) {
    prefs().setString("EQUIPPED_BONCENGAN_BEAT", "Boncengan1");
    GameObject* go = motorLama();
    ASSERT_TRUE(go);
    // In the garage the loader exists but stays uninitialised although the older system is
    // switched on, so the empty seat comes from the scene and not from the switch.
    EXPECT_FALSE(loader(go)->IsInitialized());
    EXPECT_EQ(loader(go)->Penumpang(), nullptr);
    EXPECT_FALSE(go->getComponent<BoncenganKursi>());
}

TEST_F(PenumpangLama, AnOfflineBikeWithoutAPassengerHandsTheEmptyTextToTheHubAndListens) {
    struct Kasus {
        const char* nama;
        const char* equip;
        const char* kode;  // BONCHAR_1
        bool premium;
    };
    // Each row reaches "no passenger" by another way: nothing equipped, a slot without a code
    // although premium is rented, and a slot with a code while premium is closed. The outcome must
    // be the same for all three.
    const Kasus kasus[] = {{"none equipped", "", "", false},
                           {"an empty slot", "CHAR_1", "", true},
                           {"premium closed", "CHAR_1", kKodeA, false}};
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        prefs().deleteAll();
        prefs().setString("EQUIPPED_BONCENGAN_BEAT", k.equip);
        prefs().setString("BONCHAR_1", k.kode);
        if (k.premium) sewaPremium();
        GameObject* go = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
        ASSERT_TRUE(go);
        auto* hub = go->getComponent<BikeInteraction>();
        // The field is filled beforehand so that the empty text found later proves that the loader
        // wrote it. This and the listener counts must come before the frames of the start-up,
        // which is why motorLama is not used here.
        hub->boncenganEquipTerakhir = "lama";
        const size_t naik = hub->OnPlayerMount.size(), turun = hub->OnPlayerDismount.size();
        frames(20);
        EXPECT_TRUE(loader(go)->IsInitialized());
        EXPECT_EQ(loader(go)->Penumpang(), nullptr);
        EXPECT_EQ(hub->boncenganEquipTerakhir, "");
        // One listener more on each event shows that the loader attaches itself even without a
        // passenger.
        EXPECT_EQ(hub->OnPlayerMount.size(), naik + 1);
        EXPECT_EQ(hub->OnPlayerDismount.size(), turun + 1);
        destroy(go);
        // A frame lets the destruction take effect before the next case spawns its bike.
        frames(1);
    }
}

TEST_F(PenumpangLama, TheEquippedPassengerSitsStandsBesideTheParkedBikeAndSitsAgain) {
    prefs().setString("EQUIPPED_BONCENGAN_BEAT", "CHAR_1");
    prefs().setString("BONCHAR_1", kKodeA);
    sewaPremium();
    ViewUji& v = pasangView(true);
    GameObject* go = motorLama();
    BoncenganLoader* l = loader(go);
    ASSERT_TRUE(l && l->IsInitialized());
    GameObject* p = l->Penumpang();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "BoncenganChar_Sitting");
    EXPECT_EQ(p->transform().parent()->gameObject().name(), "BoncenganMount");
    // The text sent to the others is the slot id, a line break and the code, the same form that
    // HandleRemoteEquipSync receives in the tests below.
    EXPECT_EQ(v.teks("RPC_SyncBoncenganEquip").back(), std::string("CHAR_1\n") + kKodeA);
    auto* hub = go->getComponent<BikeInteraction>();
    // The listeners are called directly, which stands for the player getting off without moving a
    // player through the scene.
    for (auto& f : hub->OnPlayerDismount) f();
    EXPECT_EQ(l->Penumpang(), p) << "the same look is moved, not rebuilt";
    EXPECT_EQ(p->name(), "BoncenganChar_Standing");
    // A standing passenger has no parent, so it stays where it was put when the bike moves away.
    EXPECT_EQ(p->transform().parent(), nullptr);
    const Transform* titik = go->transform().findDeep("BoncenganTurunMotor");
    EXPECT_LT((p->transform().position() - titik->position()).magnitude(), 1e-4f);
    for (auto& f : hub->OnPlayerMount) f();
    EXPECT_EQ(p->transform().parent()->gameObject().name(), "BoncenganMount");
}

TEST_F(PenumpangLama, WithoutADismountPointThePassengerStandsAtTheMountPoint) {
    prefs().setString("EQUIPPED_BONCENGAN_BEAT", "Boncengan1");
    GameObject* go = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
    // The name is changed before the first frame, so the loader's start-up can no longer find the
    // dismount point.
    go->transform().findDeep("BoncenganTurunMotor")->gameObject().setName("Lain");
    frames(20);
    BoncenganLoader* l = loader(go);
    ASSERT_TRUE(l && l->Penumpang());
    EXPECT_EQ(l->Penumpang()->name(), "Boncengan1_Boncengan_Sitting");
    const Vector3 mount = go->transform().findDeep("BoncenganMount")->position();
    for (auto& f : go->getComponent<BikeInteraction>()->OnPlayerDismount) f();
    // The passenger is fetched again after getting off, because a pointer taken earlier would be
    // stale if the loader had replaced the figure.
    GameObject* p = l->Penumpang();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->transform().parent(), nullptr);
    EXPECT_LT((p->transform().position() - mount).magnitude(), 1e-4f);
}

TEST_F(PenumpangLama, AnotherPlayersPassengerFollowsTheReceivedTextsPacedAndLatestFirst) {
    pasangView(false);
    GameObject* go = motorLama();
    BoncenganLoader* l = loader(go);
    ASSERT_TRUE(l && l->IsInitialized());
    // Gives an empty text both for no passenger and for one without a BoncenganChar, so the
    // comparisons below need no null checks.
    const auto kode = [l] {
        GameObject* p = l->Penumpang();
        auto* c = p ? p->getComponent<BoncenganChar>() : nullptr;
        return c ? c->kodeTerpasang : std::string();
    };
    const float dt = 0.05f;
    // The first look is built within the call, as no frame runs before the check. It also starts
    // the pause that holds back the next one.
    l->HandleRemoteEquipSync(std::string("CHAR_1\n") + kKodeA);
    EXPECT_EQ(kode(), kKodeA);
    GameObject* pertama = l->Penumpang();
    // The same look again builds nothing.
    l->HandleRemoteEquipSync(std::string("CHAR_1\n") + kKodeA);
    EXPECT_EQ(l->Penumpang(), pertama);
    frames(10, dt);
    // This text arrives 0.5 s after the first build, too early for a new one. It is kept and built
    // later, not lost.
    l->HandleRemoteEquipSync(std::string("CHAR_2\n") + kKodeB);
    frames(30, dt);  // 2.0 s after the first
    EXPECT_EQ(kode(), kKodeA);
    frames(2, dt);  // 2.1 s: built 2.05 s after the first
    EXPECT_EQ(kode(), kKodeB);
    // An empty text removes at once, and the held-back one is dropped.
    l->HandleRemoteEquipSync(std::string("CHAR_1\n") + kKodeA);
    // The look before it came about 0.05 s after the last build and is therefore still waiting.
    // Removal does not wait for the pause.
    l->HandleRemoteEquipSync("");
    frames(1, dt);
    EXPECT_EQ(l->Penumpang(), nullptr);
    // 50 frames of 0.05 s are 2.5 s, longer than the pause of about 2 s, so a text still held back
    // would have appeared by now.
    frames(50, dt);
    EXPECT_EQ(l->Penumpang(), nullptr);
    // A database passenger, then the state: 1 stands, 2 (any other) seats.
    l->HandleRemoteEquipSync("Boncengan1");
    // More than 2 s have passed since the last build, so this passenger is made within the call.
    ASSERT_TRUE(l->Penumpang());
    l->HandleRemoteStateSync(1);
    EXPECT_EQ(l->Penumpang()->transform().parent(), nullptr);
    l->HandleRemoteStateSync(2);
    ASSERT_TRUE(l->Penumpang());
    EXPECT_EQ(l->Penumpang()->transform().parent()->gameObject().name(), "BoncenganMount");
    LogCapture log;
    l->HandleRemoteEquipSync("TidakAda");
    EXPECT_TRUE(log.contains("[BoncenganLoader] 🌐 Remote sync — data 'TidakAda' ga ada di database lokal!"));
    EXPECT_TRUE(l->Penumpang()) << "an unknown id keeps the shown passenger";
}

TEST_F(PenumpangLama, AnUnknownIdKeepsTheShownSlotPassengerDressedThroughGettingOffAndOn) {
    pasangView(false);
    GameObject* go = motorLama();
    BoncenganLoader* l = loader(go);
    ASSERT_TRUE(l && l->IsInitialized());
    l->HandleRemoteEquipSync(std::string("CHAR_1\n") + kKodeA);
    ASSERT_TRUE(l->Penumpang());
    // The unknown id is received but must not replace the identity of the shown figure. If it did,
    // getting off or on would look for the wrong passenger and lose the slot's look.
    l->HandleRemoteEquipSync("TidakAda");
    // State 1 gets the passenger off and 0 puts it back, so the code is checked after both
    // changes.
    for (int state : {1, 0}) {
        l->HandleRemoteStateSync(state);
        frames(1);
        GameObject* p = l->Penumpang();
        ASSERT_TRUE(p) << state;
        auto* c = p->getComponent<BoncenganChar>();
        ASSERT_TRUE(c) << p->name();
        EXPECT_EQ(c->kodeTerpasang, kKodeA) << state;
        // rfind with position 0 returns 0 only if the name starts with the prefix, so both the
        // sitting and the standing name pass.
        EXPECT_EQ(p->name().rfind("BoncenganChar_", 0), 0u) << p->name();
    }
}
