// The simulated friend offline: the friend button's visibility, which bike the AI friend gets, the
// convoy point, the friend's answers to a request by distance, the convoy keeping its side after a
// tow, putting a fallen or far friend back, the cinematic auto-driver's throttle and the test hooks.
#include "NetsyncFixture.h"

#include <cmath>

#include "Paku.h"
#include "game/mount/BikeInteraction.h"
#include "game/netsync/BalapKlonAman.h"
#include "game/netsync/ZupStut.h"
#include "game/netsync/ZupStutIkut.h"
#include "game/netsync/ZupStutSupirTes.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/math/Random.h"
#include "platform/physics/components/BoxCollider.h"

namespace zup::game::test {
namespace {

// Moves the object and writes the same pose into its Paku. An existing Paku is reused, so placing
// an object again overwrites one pose and leaves no second component with the old one.
void taruh(GameObject& go, const Vector3& pos, const Quaternion& q = Quaternion::identity()) {
    go.transform().setPositionAndRotation(pos, q);
    auto* paku = go.getComponent<Paku>();
    if (!paku) paku = go.addComponent<Paku>();
    paku->p = pos;
    paku->q = q;
}

// Each case starts with the player riding a BEAT at the origin, offline, and a controller that has
// already found that bike.
class StutTemen : public NetsyncTest {
protected:
    void SetUp() override {
        NetsyncTest::SetUp();
        // The riding bikes' hub, as the mounting feature adds it to every template.
        BikeTemplates::SetelahBangun().push_back([](GameObject& root) {
            // Both guards add only what the template lacks, so a root that already has a hub or a
            // mannequin does not get a second.
            if (!root.getComponent<BikeInteraction>()) root.addComponent<BikeInteraction>();
            if (!root.transform().findDeep("Dummy_Mannequin")) GameObject::create("Dummy_Mannequin", &root.transform());
        });
        BikeTemplates::DaftarkanSemua();
        // These are statics and outlive a test, so each case starts by putting them back to known
        // values.
        ZupStut::ModeTes = false;
        ZupStut::TundaTes = 0.12f;
        BalapKait::kait() = {};
        gm = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
        saya = BikeTemplates::Spawn("BEAT", {}, Quaternion::identity());
        ASSERT_TRUE(saya);
        saya->setTag(GameplayManager::TAG_MOTOR);
        tahan(*saya);
        auto* bi = saya->getComponentInChildren<BikeInteraction>(true);
        ASSERT_TRUE(bi);
        if (!bi->dummyMannequin) bi->dummyMannequin = &saya->transform().findDeep("Dummy_Mannequin")->gameObject();
        bi->isPlayerRiding = true;
        frames(2);
        // Set a second time because the components have run their first frames since; whatever
        // those did to the flag, the bike counts as ridden when the controller scans.
        bi->isPlayerRiding = true;
        bi->dummyMannequin->setActive(true);
        taruh(*saya, {});
        stut = GameObject::create("ZupStut (otomatis)")->addComponent<ZupStut>();
        frames(2);
        // Scanning by hand means no case has to wait for the controller to find the player's bike
        // by itself.
        stut->Scan();
        ASSERT_TRUE(stut->MotorSaya());
    }
    void TearDown() override {
        // Takes off the last hook in the list, which is SetUp's own only as long as no case adds
        // one after it.
        BikeTemplates::SetelahBangun().pop_back();
        BalapKait::kait() = {};
        ZupStut::ModeTes = false;
        NetsyncTest::TearDown();
    }
    /// Calls the AI friend and holds him where a case wants him.
    GameObject* panggil() {
        // The call can be refused, as it is during a race. Then there is no palsu() and the result
        // is null, so callers check it before use.
        stut->PanggilTemen();
        return stut->palsu() ? stut->palsu()->go.get() : nullptr;
    }
    void lantai(float atas) {
        GameObject* go = GameObject::create("Lantai");
        // The box is 0.2 thick and centred 0.1 below the wanted height, so its top face lies
        // exactly at atas: for 0.5 the centre is at 0.4.
        go->transform().setPosition({0, atas - 0.1f, 0});
        go->addComponent<BoxCollider>()->setSize({200, 0.2f, 200});
    }
    GameplayManager* gm = nullptr;
    GameObject* saya = nullptr;
    ZupStut* stut = nullptr;
};

}  // namespace

TEST_F(StutTemen, TheFriendButtonShowsOnlyWhileRidingOfflineNotRacingPushingOrTesting) {
    lantai(0);
    GameObject* t = stut->tombolTemen();
    ASSERT_TRUE(t);
    frames(1);
    EXPECT_TRUE(t->activeSelf());
    // Each condition is switched on alone and off again before the next, so a hidden button can
    // only be due to that one. The button changes in the controller's update, hence the frame
    // after each switch.
    ZupStut::ModeTes = true;
    frames(1);
    EXPECT_FALSE(t->activeSelf());
    ZupStut::ModeTes = false;
    BalapKait::kait().adaDirektur = [] { return true; };
    frames(1);
    EXPECT_FALSE(t->activeSelf());
    BalapKait::kait() = {};
    frames(1);
    EXPECT_TRUE(t->activeSelf());
    // Pushing the friend hides it; the tow's end shows it again.
    gm->motorPrefabNames = {"Beat"};
    GameObject* f = panggil();
    ASSERT_TRUE(f);
    frames(2);
    ASSERT_TRUE(stut->calon());
    EXPECT_EQ(stut->calon(), stut->palsu());
    // One method serves both presses: with a candidate near it sends the request, and during a
    // tow, as in the second press below, it lets go.
    stut->TombolDitekan();
    // Request and answer take 0.7 s together, so 0.8 s leaves a tenth to spare.
    detik(0.8f);  // the request and the answer each 0.35 s on their way
    ASSERT_EQ(stut->tahap(), 2);
    EXPECT_EQ(stut->pesanTerakhir(), "Lagi nyetut. Rem = lepas");
    EXPECT_FALSE(t->activeSelf());
    stut->TombolDitekan();
    frames(1);
    EXPECT_TRUE(t->activeSelf());
    // Off the bike: hidden.
    saya->getComponentInChildren<BikeInteraction>(true)->isPlayerRiding = false;
    frames(1);
    EXPECT_FALSE(t->activeSelf());
}

TEST_F(StutTemen, AOneNameListOrSixFailedPicksGiveThePlayersOwnBike) {
    const std::string milik = stut->MotorSaya()->bike->bikeId;
    struct Kasus {
        std::vector<std::string> daftar;
        bool milikSendiri;
    };
    // A fixed seed makes the draws repeat from run to run. It matters for the last list, where a
    // run of draws could otherwise miss JupiterZ and fall back to the player's bike.
    Random::shared().initState(7);
    const std::optional<PembalapAIDaftar> roster = PembalapAIDaftar::Muat();
    ASSERT_TRUE(roster);
    const auto dariRoster = [&](const std::string& nama) {
        for (const auto& p : roster->profil)
            if (p.nama == nama) return true;
        return false;
    };
    // A single name gives the player's own bike even when it names another model. In the third
    // list no entry leads to a different bike: one is the player's own model, one is empty and one
    // is unknown. Only the last list offers a usable other bike.
    for (const Kasus& k : {Kasus{{"Beat"}, true}, Kasus{{"JupiterZ"}, true}, Kasus{{"Beat", "", "GaAda"}, true},
                           Kasus{{"Beat", "JupiterZ"}, false}}) {
        gm->motorPrefabNames = k.daftar;
        // Sends home the friend of the case before; with one still there, the next call would
        // change nothing and the case would test the old bike.
        stut->PulanginTemen("");
        frames(1);
        GameObject* f = panggil();
        ASSERT_TRUE(f) << k.daftar.size();
        EXPECT_EQ(f->name(), "AI_TemenAI");
        EXPECT_EQ(stut->palsu()->bike->bikeId == milik, k.milikSendiri) << k.daftar.back() << " " << stut->palsu()->bike->bikeId;
        const std::string nama = stut->palsu()->nama;
        EXPECT_TRUE(dariRoster(nama)) << nama;
        EXPECT_TRUE(stut->palsuAi());
        // SetUp's hook puts a BikeInteraction on the templates, so its absence shows that it was
        // taken off the friend. Without the hub and the tag, his bike does not pass for one the
        // player can mount.
        EXPECT_FALSE(f->getComponentInChildren<BikeInteraction>(true));
        EXPECT_NE(f->tag(), GameplayManager::TAG_MOTOR);
        EXPECT_EQ(stut->pesanTerakhir(), nama + " ikut. Deketin, pencet STUT");
    }
    // A second call while he rides along changes nothing; PULANGIN sends him home.
    GameObject* f = stut->palsu()->go.get();
    // Calling is not a toggle: the same object must still be there afterwards.
    stut->PanggilTemen();
    EXPECT_EQ(stut->palsu()->go.get(), f);
    stut->PulanginTemen("Temen AI pulang.");
    EXPECT_FALSE(stut->palsu());
    EXPECT_FALSE(ZupStut::AdaTemenAi());
    EXPECT_EQ(stut->pesanTerakhir(), "Temen AI pulang.");
}

TEST_F(StutTemen, TheConvoyPointSitsOnTheGroundOrAtTheBikesHeightWithoutIt) {
    taruh(*saya, {0, 2, 0});
    frames(1);
    // The bike stands unturned at height 2, so side 1 gives x = 1.6, behind is z = -2.6, and
    // without ground the height is 2 + 0.3 = 2.3.
    Vector3 p = stut->TitikKonvoi(*stut->MotorSaya(), 1);
    EXPECT_NEAR(p.x, 1.6f, 1e-4f);
    EXPECT_NEAR(p.y, 2.3f, 1e-4f);
    EXPECT_NEAR(p.z, -2.6f, 1e-4f);
    p = stut->TitikKonvoi(*stut->MotorSaya(), -1);
    EXPECT_NEAR(p.x, -1.6f, 1e-4f);
    lantai(0.5f);
    // The frames let the new floor take part in the ground query. Its top at 0.5 replaces the
    // bike's height as the base, so the point drops to 0.5 + 0.3 = 0.8.
    frames(2);
    p = stut->TitikKonvoi(*stut->MotorSaya(), 1);
    EXPECT_NEAR(p.y, 0.8f, 0.02f);
}

TEST_F(StutTemen, TheAiFriendAcceptsUnder6mAndTheTestFriendUnder35m) {
    struct Kasus {
        bool ai;
        float jarak;
        bool terima;
    };
    // Each pair lies 0.1 m to either side of its limit, so a limit that shifts by more than that,
    // or gets swapped between the two kinds of friend, fails a case.
    for (const Kasus& k : {Kasus{true, 5.9f, true}, Kasus{true, 6.1f, false}, Kasus{false, 3.4f, true},
                           Kasus{false, 3.6f, false}}) {
        std::string nama;
        if (k.ai) {
            gm->motorPrefabNames = {"Beat"};
            stut->PanggilTemen();
        } else {
            // This call gives a false value when it succeeds; that the friend exists is checked
            // separately below.
            ASSERT_FALSE(stut->BikinMotorPalsu(stut->MotorSaya(), false, nama));
            EXPECT_EQ(stut->palsu()->nama, "TEMEN TES");
        }
        ASSERT_TRUE(stut->palsu());
        GameObject* f = stut->palsu()->go.get();
        // The friend is held before he is placed, so that the distance set here is still the one
        // he measures two frames later.
        tahan(*f);
        taruh(*f, {k.jarak, 0, 0});
        frames(2);
        // Hands the request straight to the friend, without its time on the way, so his stage can
        // be read right after the call.
        stut->DiterimaPalsu(ZupStut::MINTA, stut->MotorSaya()->View(), -1);
        EXPECT_EQ(stut->temenPalsu().tahap == 2, k.terima) << k.ai << " " << k.jarak;
        if (k.terima) {
            // Busy now: a second request is declined.
            stut->DiterimaPalsu(ZupStut::MINTA, stut->MotorSaya()->View(), -1);
            EXPECT_EQ(stut->temenPalsu().tahap, 2);
        }
        stut->PulanginTemen("");
        frames(1);
    }
}

TEST_F(StutTemen, AfterATowTheConvoyResumesOnTheFriendsSide) {
    gm->motorPrefabNames = {"Beat"};
    // Both sides are run, because a convoy that fell back to a fixed side would still pass on one
    // of them.
    for (const float sisi : {-1.0f, 1.0f}) {
        GameObject* f = panggil();
        ASSERT_TRUE(f);
        tahan(*f);
        taruh(*f, {sisi * 1.2f, 0, -0.5f});
        frames(2);
        ZupStutIkut* ikut = f->getComponent<ZupStutIkut>();
        ASSERT_TRUE(ikut);
        EXPECT_TRUE(stut->konvoiAktif());
        stut->DiterimaPalsu(ZupStut::MINTA, stut->MotorSaya()->View(), -1);
        ASSERT_EQ(stut->temenPalsu().tahap, 2);
        EXPECT_FALSE(ikut->konvoi);
        EXPECT_NEAR(ikut->offKanan, sisi * 1.05f, 1e-4f);  // 1.2 m out, clamped
        // He starts half a metre behind, yet the forward offset comes out at +0.35, so like the
        // sideways one it is not simply the measured distance.
        EXPECT_NEAR(ikut->offMaju, 0.35f, 1e-4f);
        EXPECT_EQ(ikut->tebakMaju, 0);
        frames(2);
        EXPECT_FALSE(stut->konvoiAktif());
        stut->DiterimaPalsu(ZupStut::LEPAS, stut->MotorSaya()->View(), -1);
        EXPECT_EQ(stut->temenPalsu().tahap, 0);
        frames(1);
        EXPECT_TRUE(stut->konvoiAktif());
        EXPECT_TRUE(ikut->enabled());
        EXPECT_TRUE(ikut->konvoi);
        // Only the sign survives the tow. The distances go back to the convoy's own constants, so
        // the 1.05 used while towing must not linger.
        EXPECT_NEAR(ikut->offKanan, sisi * ZupStut::KONVOI_SAMPING, 1e-4f);
        EXPECT_NEAR(ikut->offMaju, -ZupStut::KONVOI_BELAKANG, 1e-4f);
        stut->PulanginTemen("");
        frames(1);
    }
}

TEST_F(StutTemen, AFriendLyingOverIsPutBackAfterTwoToTwoAndAHalfSecondsAndAFarOneBeyond30m) {
    gm->motorPrefabNames = {"Beat"};
    LogCapture log;
    // The log line is the sign that he was put back; counting the lines shows a repeat as well as
    // a first time.
    const auto diTaruh = [&] {
        int n = 0;
        for (const auto& l : log.lines()) n += l.text.find("[Stut] temen AI ditaruh lagi di belakang") != std::string::npos;
        return n;
    };
    GameObject* f = panggil();
    ASSERT_TRUE(f);
    tahan(*f);
    // He lies rolled by 80 degrees at the convoy point itself, so only the fall, not the distance,
    // can bring him back.
    taruh(*f, {1.6f, 0, -2.6f}, Quaternion::euler(0, 0, 80));
    float sejak = -1;
    // Notes the first frame on which the controller has seen the fall and stops at the first
    // put-back. The 200 frames are only a limit that keeps a failure from looping forever.
    for (int i = 0; i < 200 && diTaruh() == 0; ++i) {
        frames(1);
        if (sejak < 0 && stut->jatuhSejak() >= 0) sejak = Time::time();
    }
    ASSERT_EQ(diTaruh(), 1);
    ASSERT_GE(sejak, 0);
    const float lama = Time::time() - sejak;
    // He must lie for more than 2 s, but the check comes only every half second, so the put-back
    // may be up to 2.5 s after the fall was noted, plus a frame.
    EXPECT_GT(lama, 2.0f);
    EXPECT_LE(lama, 2.5f + 0.03f);
    // Upright 29 m away he rides on; 31 m away he comes back at the next check.
    taruh(*f, {1.6f, 0, -29}, Quaternion::identity());
    // Longer than two check intervals, so the check has looked at him at 29 m and left him there.
    // The 0.55 s after the move to 31 m covers just one.
    detik(1.2f);
    EXPECT_EQ(diTaruh(), 1);
    taruh(*f, {1.6f, 0, -31}, Quaternion::identity());
    detik(0.55f);
    EXPECT_EQ(diTaruh(), 2);
}

TEST_F(StutTemen, RacingSendsTheFriendHomeAndAFriendGoneOtherwiseIsDropped) {
    gm->motorPrefabNames = {"Beat"};
    ASSERT_TRUE(panggil());
    BalapKait::kait().adaDirektur = [] { return true; };
    frames(1);
    EXPECT_FALSE(stut->palsu());
    EXPECT_EQ(stut->pesanTerakhir(), "Temen AI pulang (lagi balap).");
    EXPECT_FALSE(panggil());  // not while racing
    BalapKait::kait() = {};
    GameObject* f = panggil();
    ASSERT_TRUE(f);
    // Destroyed without telling the controller, as when something else removes him. The frames let
    // the object go and the controller notice, after which it must hold no pointer to him.
    destroy(f);
    frames(2);
    EXPECT_FALSE(stut->palsu());
    EXPECT_FALSE(stut->palsuAi());
}

TEST_F(StutTemen, TheTestHooksBuildAPassiveFriendReportAndClearUp) {
    lantai(0);
    const std::string mulai = ZupStut::TesMulai(0.2f);
    // rfind with position 0 matches only at the very start, so this is a prefix test; what follows
    // the prefix may vary.
    EXPECT_EQ(mulai.rfind("motor palsu: AI_StutTes rider=True dibuang=", 0), 0u) << mulai;
    EXPECT_TRUE(ZupStut::ModeTes);
    EXPECT_FLOAT_EQ(ZupStut::TundaTes, 0.2f);
    frames(2);
    // Passive: it holds its brake.
    EXPECT_EQ(stut->palsu()->bike->bikeInput.HandBrake, 1);
    const std::string lapor = ZupStut::TesLaporan();
    EXPECT_EQ(lapor.rfind("tahap=0 calon=TEMEN TES palsuTahap=0 tombol=", 0), 0u) << lapor;
    EXPECT_NE(lapor.find(" | laju saya=0.0km/j pos=(0.0, 0.0, 0.0) gas="), std::string::npos) << lapor;
    EXPECT_NE(lapor.find(" | temen: lat=0.95 maju=0.55 sudut=0 laju="), std::string::npos) << lapor;
    const std::string tekan = ZupStut::TesTombol();
    EXPECT_EQ(tekan.rfind("tahap=1 ", 0), 0u) << tekan;
    EXPECT_NE(tekan.find("[pesan] Nunggu TEMEN TES nerima..."), std::string::npos) << tekan;
    // With the delay of 0.2 s given to TesMulai, request and answer take 0.4 s together, so the
    // tow has begun by now.
    detik(0.5f);
    const std::string ditarik = ZupStut::TesLaporan();
    EXPECT_EQ(ditarik.rfind("tahap=2 calon=- palsuTahap=2 tombol=LEPAS", 0), 0u) << ditarik;
    EXPECT_NE(ditarik.find(" | ikut: eLat="), std::string::npos) << ditarik;
    EXPECT_NE(ditarik.find("[palsu] terima event 1"), std::string::npos) << ditarik;
    EXPECT_NE(ditarik.find("[pesan] Lagi nyetut. Rem = lepas"), std::string::npos) << ditarik;
    // The reply repeats the arguments as given, so 2 and -3 show up unclamped in the text.
    EXPECT_EQ(ZupStut::TesSupir(2, -3, 1, 0), "supir: gas=2 setir=-3 1dtk");
    EXPECT_EQ(ZupStut::TesSelesai(), "tes beres");
    EXPECT_FALSE(ZupStut::ModeTes);
    EXPECT_FALSE(stut->palsu());
    EXPECT_EQ(stut->tahap(), 0);
    // The friend button's hook calls the AI friend, then sends him home, logging what it did.
    gm->motorPrefabNames = {"Beat"};
    // A roster with one name makes the friend's name predictable, so the report can be compared
    // word for word.
    BalapKait::kait().muatDaftar = [] {
        PembalapAIDaftar d;
        d.profil.resize(1);
        d.profil[0].nama = "Wulan";
        return std::optional<PembalapAIDaftar>(d);
    };
    // This hook toggles, unlike PanggilTemen: the first use calls him and the second sends him
    // home. The label in the report already names what the next press will do.
    const std::string panggil = ZupStut::TesTombolTemen();
    EXPECT_EQ(panggil.rfind("tombolTemen=PULANGIN TEMEN ai=Wulan (AI_TemenAI) | tahap=0 ", 0), 0u) << panggil;
    EXPECT_NE(panggil.find("[pesan] Wulan ikut. Deketin, pencet STUT"), std::string::npos) << panggil;
    const std::string pulang = ZupStut::TesTombolTemen();
    EXPECT_EQ(pulang.rfind("tombolTemen=PANGGIL TEMEN ai=- | ", 0), 0u) << pulang;
    EXPECT_NE(pulang.find("[pesan] Temen AI pulang."), std::string::npos) << pulang;
}

TEST_F(StutTemen, TheTimedDriverDrivesUntilItsTimeAndGivesTheControlsBack) {
    auto* prov = saya->getComponentInChildren<BikeInputProvider>(true);
    ASSERT_TRUE(prov);
    // Switched on first, so that finding it off during the drive, and on again afterwards, is the
    // timed driver's doing.
    prov->setEnabled(true);
    EXPECT_EQ(ZupStut::TesSupir(0.5f, 0.4f, 0.3f, 0), "supir: gas=0.5 setir=0.4 0.3dtk");
    frames(1);
    const BikeInput& in = stut->MotorSaya()->bike->bikeInput;
    EXPECT_FLOAT_EQ(in.Accelerate, 0.5f);
    EXPECT_FLOAT_EQ(in.SteeringRight, 0.4f);
    // Steering is one signed number split over two inputs: a positive 0.4 goes to the right and
    // leaves the left at 0.
    EXPECT_FLOAT_EQ(in.SteeringLeft, 0);
    EXPECT_FALSE(prov->enabled());
    detik(0.4f);
    EXPECT_TRUE(prov->enabled());
    // The component stays on the bike when its time is up and is only disabled.
    EXPECT_FALSE(saya->getComponent<ZupStutSupirTes>()->enabled());
}

TEST(StutTemenTanpaKontroler, TheHooksAnswerBelumAdaAndTheAutoDriverThrottleFollowsSpeed) {
    // Without the fixture there should be no controller; one left over from another test would
    // make the answers below meaningless.
    ASSERT_FALSE(ZupStut::Instance());
    EXPECT_EQ(ZupStut::TesLaporan(), "belum ada");
    EXPECT_EQ(ZupStut::TesTombol(), "belum ada");
    EXPECT_EQ(ZupStut::TesSupir(1, 0, 1, 0), "belum ada");
    EXPECT_EQ(ZupStut::TesSelesai(), "belum ada");
    EXPECT_FALSE(ZupStut::TombolTemenRt());
    EXPECT_FALSE(ZupStut::AdaTemenAi());
    struct Kasus {
        float laju, gas;
    };
    // From 0 to 2 the throttle falls from 0.89 to 0.59, 0.15 per unit of speed. That line would
    // still give 0.35 at 3.6, so the 0 there is a cut-off, not the line running out.
    for (const Kasus& k : {Kasus{0, 0.89f}, Kasus{2, 0.59f}, Kasus{3.6f, 0}, Kasus{8, 0}})
        EXPECT_NEAR(ZupStut::GasSinema(k.laju), k.gas, 1e-5f) << k.laju;
}

}  // namespace zup::game::test
