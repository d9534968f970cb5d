// The race extras: the host only offline in a race, the opponent pick, the murmur through the
// count, the synthesized clips, the banner, the stake panel and its settlement, and the finish
// fly-by's side, direction, slow motion and photo card.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/economy/EconomyManager.h"
#include "game/economy/ZupWallet.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/race/ZupBalapSeru.h"
#include "game/ride/RideBody.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellReset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/core/FrameLoop.h"
#include "platform/gallery/Gallery.h"
#include "platform/log/Log.h"
#include "platform/phone/MainQueue.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/text/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

using S = ZupBalapSeru;

// Puts the shared state behind the race extras back to one known start: an offline race mode, no
// stored preferences, a clock at noon and an empty scene. Much of that state sits in statics, so
// what one test leaves behind could otherwise decide the next one.
class ZupBalapSeruTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-balapseru-test-");
        // Real time moves with the frames a test runs, so detik() also drives timers that ignore
        // the time scale. The fly-by test at time scale 0 depends on this.
        FrameLoop::setRealClockFollowsFrames(true);
        resetShell();
        GameplayManager::resetKait();
        PreferenceStore::shared().deleteAll();
        ZupWallet::ResetStatic();
        EconomyManager::Instance = nullptr;
        RaceSessionData::CurrentMode = GameMode::Race1v4;
        S::KameraDiambilAlih = false;
        S::TanpaKartuFoto = false;
        S::WaktuFoto = -1;
        S::LupakanDaftarAI();
        // Noon is far from a day change, so the daily stake count cannot roll over while a test
        // runs its frames. The date also ends up in the photo's file name, which one test looks
        // for.
        jam = std::make_shared<TestClock>(*DateTime::fromParts(2027, 3, 10, 12, 0, 0));
        Clock::setCurrent(jam);
        playEmptyScene("SCENEGAMEPLAY");
        // The sink captures this fixture, so TearDown has to remove it through logId before the
        // fixture is destroyed.
        logId = Log::addSink([this](const LogLine& l) { log += l.text + "\n"; });
    }
    void TearDown() override {
        Log::removeSink(logId);
        FrameLoop::reset();
        Time::setTimeScale(1);
        Clock::setCurrent(nullptr);
        EconomyManager::Instance = nullptr;
        GameplayManager::resetKait();
    }
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }
    // Turns seconds into frames of 0.02 s. The added 0.5 rounds to the nearest count: 1.86 s
    // becomes 93 frames even if the float division lands just under 93, where plain truncation
    // would run 92.
    static void detik(float s) { frames(int(s / 0.02f + 0.5f)); }
    EconomyManager* ekonomi(int64_t koin) {
        auto* e = GameObject::create("Ekonomi")->addComponent<EconomyManager>();
        // The frame lets the new component start before its balance is read. Adding the difference
        // then lands on koin whatever the manager began with: from a start of 20,000, a koin of
        // 120,000 adds 100,000.
        frames(1);
        e->AddMoney(koin - e->GetMoney());
        return e;
    }
    // Finds an object by its path below the host's UI root. The tests read null as "this panel or
    // card is not up", so a path has to match the host's object names exactly.
    static GameObject* anak(const std::string& jalur) { return GameObject::find("ZupBalapSeru (otomatis)/ZupBalapSeru_UI/" + jalur); }
    static std::string teks(const std::string& jalur) {
        GameObject* go = anak(jalur + "/Teks");
        Text* t = go ? go->getComponent<Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    static Button* tombol(const std::string& jalur) {
        GameObject* go = anak(jalur);
        return go ? go->getComponent<Button>() : nullptr;
    }
    /// The stake question running on a new host, its panel up.
    S* tanya() {
        // Ambil gives null outside an offline race, so the dereference below relies on the race
        // mode chosen in SetUp. The question runs as a routine, and the single frame gives it time
        // to build its panel.
        S* h = S::Ambil();
        h->startRoutine(h->TanyaTaruhan());
        frames(1);
        return h;
    }

    std::shared_ptr<TestClock> jam;
    std::string log;
    int logId = 0;
};

// ---- host and entry points ----

TEST_F(ZupBalapSeruTest, InFreeRideOrARoomThereIsNoHostAndTheEntryPointsDoNothing) {
    struct Kasus {
        const char* nama;
        GameMode mode;
        bool room;
    } kasus[] = {{"free ride", GameMode::Freeride, false}, {"room", GameMode::Race1v4, true}};
    // The second case keeps a race mode and changes the room flag, which shows that being in a
    // room is enough by itself to keep the host away.
    for (const Kasus& k : kasus) {
        RaceSessionData::CurrentMode = k.mode;
        GameplayManager::kait().diRoom = [r = k.room] { return r; };
        GameObject* bike = GameObject::create("Motor");
        S::Hitung(3);
        S::Hitung(0);
        S::PemainFinish(bike, 1);
        S::PemainKalah();
        S::AmbilFotoDari(nullptr, 1);
        frames(2);
        EXPECT_EQ(S::Host(), nullptr) << k.nama;
        EXPECT_EQ(GameObject::find("ZupBalapSeru (otomatis)"), nullptr) << k.nama;
        EXPECT_FALSE(S::KameraFinishJalan()) << k.nama;
    }
    // The last case left a hook that reports a room. It has to go before the positive half of the
    // test, or Ambil would give null here as well.
    GameplayManager::kait().diRoom = {};
    RaceSessionData::CurrentMode = GameMode::Race1v1;
    S* h = S::Ambil();
    ASSERT_TRUE(h);
    EXPECT_EQ(S::Ambil(), h) << "one host per scene";
    EXPECT_TRUE(anak("Spanduk"));
}

TEST_F(ZupBalapSeruTest, OneFramesPicksAvoidRepeatsWhileCandidatesLastAndAListNameIsTrimmed) {
    int dibangun = 0;
    // Counts how often the template is built. The count would stay at 0 if the list name kept its
    // spaces or its carriage return, because the lookup path would then not match.
    Resources::registerTemplate("MotorPrefabs/AI/Kilat", [&](GameObject& r) { r.setName("Kilat"), ++dibangun; });
    Resources::add("ZupBalap/DaftarAI", std::make_shared<TextAsset>(" Kilat \r\n\r\nHilang\n"));
    std::vector<Ref<GameObject>> templat = {GameObject::create("A")};
    // Three candidates ("Hilang" has no template): four picks of one frame take A and Kilat
    // before any repeat.
    for (int putaran = 0; putaran < 20; ++putaran) {
        // A new frame starts a new round of picks, so the picks of the previous pass no longer
        // count as used. Twenty passes make a lucky result unlikely: two candidates drawn blindly
        // would differ twenty times running about once in a million.
        frames(1);
        std::vector<std::string> nama;
        for (int i = 0; i < 4; ++i) {
            GameObject* p = S::PilihLawan(templat);
            ASSERT_TRUE(p);
            nama.push_back(p->name());
        }
        // Just the first two picks are compared, because with two usable candidates the third and
        // fourth have to repeat.
        EXPECT_NE(nama[0], nama[1]) << putaran;
        for (const std::string& n : nama) EXPECT_TRUE(n == "A" || n == "Kilat") << n;
    }
    EXPECT_GT(dibangun, 0) << "the trimmed name resolved to MotorPrefabs/AI/Kilat";
}

TEST_F(ZupBalapSeruTest, TwoCandidatesForFourRacersRepeatOnTheThirdAndFourth) {
    Resources::add("ZupBalap/DaftarAI", std::make_shared<TextAsset>(""));
    std::vector<Ref<GameObject>> templat = {GameObject::create("A"), GameObject::create("B")};
    for (int putaran = 0; putaran < 20; ++putaran) {
        frames(1);
        GameObject* p[4];
        for (auto& x : p) x = S::PilihLawan(templat);
        EXPECT_NE(p[0], p[1]) << putaran;
        // Compared by address: the pick is the caller's own template object and not a copy of it.
        for (auto* x : p) EXPECT_TRUE(x == templat[0].get() || x == templat[1].get());
    }
    EXPECT_EQ(S::PilihLawan({}), nullptr) << "no templates and no list: nobody";
}

// ---- sounds and banner ----

TEST_F(ZupBalapSeruTest, TheMurmurSwellsThroughTheCountAndFadesOutAfterGo) {
    S* h = S::Ambil();
    ASSERT_TRUE(h && h->SumberGumam());
    // One level per count, 0.08 apart. The index 3 - n maps the counts 3, 2 and 1 to 0.30, 0.38
    // and 0.46.
    const float tingkat[] = {0.30f, 0.38f, 0.46f};
    for (int n = 3; n >= 1; --n) {
        S::Hitung(n);
        // The target changes as soon as Hitung is called, while the volume moves there over the
        // following frames and has to arrive within the second before the next count.
        EXPECT_NEAR(h->GumamSasaran(), tingkat[3 - n], 1e-5f);
        detik(1);
        EXPECT_NEAR(h->SumberGumam()->volume(), tingkat[3 - n], 1e-5f) << n;
        EXPECT_TRUE(h->SumberGumam()->isPlaying());
    }
    S::Hitung(0);
    // Brackets the fade at about five seconds: still audible 4.8 s after go, silent at 5.2 s. The
    // source must also stop, since volume 0 alone would leave it playing.
    detik(4.8f);
    EXPECT_GT(h->SumberGumam()->volume(), 0);
    detik(0.4f);
    EXPECT_FLOAT_EQ(h->SumberGumam()->volume(), 0);
    EXPECT_FALSE(h->SumberGumam()->isPlaying());
}

TEST_F(ZupBalapSeruTest, TheSynthesizedClipsHaveTheirLengthsAndNames) {
    // The lengths fit 22,050 samples a second: 3.2 s gives 70,560, 0.16 s gives 3,528, and 0.55 s
    // gives 12,127.5, rounded up to 12,128. The 4 s crowd is the exception, 7,350 samples (a third
    // of a second) short of 88,200. A tone's name carries its pitch, so the two tones can be told
    // apart.
    struct Kasus {
        std::shared_ptr<AudioClip> clip;
        int sampel;
        const char* nama;
    } kasus[] = {{S::BikinKerumunan(4, false), 80'850, "BalapKerumunan"},
                 {S::BikinKerumunan(3.2f, true), 70'560, "BalapSorak"},
                 {S::BikinNada(880, 0.16f), 3'528, "BalapNada880"},
                 {S::BikinNada(1320, 0.55f), 12'128, "BalapNada1320"}};
    for (const Kasus& k : kasus) {
        ASSERT_TRUE(k.clip) << k.nama;
        EXPECT_EQ(k.clip->samples(), k.sampel) << k.nama;
        EXPECT_EQ(k.clip->name(), k.nama);
    }
}

TEST_F(ZupBalapSeruTest, ASecondBannerReplacesTheFirstAndRestartsItsTime) {
    S* h = S::Ambil();
    h->Spanduk("satu", S::Kuning(), 4);
    detik(3);
    h->Spanduk("dua", S::Hijau(), 4);
    // Six seconds in, the first banner's end at 4 s has passed. If its timer were still running it
    // would have cleared the second text, which is due to stay until 7 s.
    detik(3);
    EXPECT_EQ(h->TeksSpanduk(), "dua");
    detik(1.1f);
    EXPECT_EQ(h->TeksSpanduk(), "");
    EXPECT_NE(log.find("[BalapSeru] 📢 satu"), std::string::npos);
    EXPECT_NE(log.find("[BalapSeru] 📢 dua"), std::string::npos);
}

// ---- stake ----

TEST_F(ZupBalapSeruTest, TheDailyCountReadsClampedAndStartsAgainAfterMidnightUtc) {
    auto& p = PreferenceStore::shared();
    const int hari = S::HariIni();
    // The day is a plain count of whole UTC days since 1970, here 20,887 at noon. Local time plays
    // no part, so the count changes at midnight UTC.
    EXPECT_EQ(hari, int(jam->unixSeconds() / 86'400));
    struct Kasus {
        int hari, jumlah, terbaca;
    } kasus[] = {{hari, 9, 5}, {hari, -3, 0}, {hari, 2, 2}, {hari - 1, 4, 0}};
    // The stored count is valid just for the stored day and is read within 0 to 5: 9 reads as 5,
    // -3 as 0, and a 4 written yesterday as 0.
    for (const Kasus& k : kasus) {
        p.setInt(S::KunciHari, k.hari);
        p.setInt(S::KunciJumlah, k.jumlah);
        EXPECT_EQ(S::TaruhanTerpakai(), k.terbaca) << k.hari << " " << k.jumlah;
    }
    // Yesterday's five, then 00:00:01 UTC: a new day with one stake.
    p.setInt(S::KunciHari, hari);
    p.setInt(S::KunciJumlah, 5);
    // Reading on the new day gives 0 although the store still holds 5. Recording a stake then
    // writes the new day together with a count of 1, not 6.
    jam->setUtcNow(*DateTime::fromParts(2027, 3, 11, 0, 0, 1));
    EXPECT_EQ(S::TaruhanTerpakai(), 0);
    S::CatatTaruhan();
    EXPECT_EQ(p.getInt(S::KunciHari), hari + 1);
    EXPECT_EQ(p.getInt(S::KunciJumlah), 1);
}

TEST_F(ZupBalapSeruTest, UsedUpStakesDarkenEveryButtonAndTheSkipStartsTheRace) {
    ekonomi(1'000'000);
    PreferenceStore::shared().setInt(S::KunciHari, S::HariIni());
    PreferenceStore::shared().setInt(S::KunciJumlah, 5);
    S* h = tanya();
    EXPECT_EQ(teks("PanelTaruhan/Kotak/Judul"), "MAU TARUHAN?");
    EXPECT_NE(teks("PanelTaruhan/Kotak/Ket").find("Jatah taruhan hari ini udah abis (5 kali). Besok bisa lagi."),
              std::string::npos);
    for (const char* t : {"T0", "T1", "T2"}) {
        ASSERT_TRUE(tombol(std::string("PanelTaruhan/Kotak/") + t));
        EXPECT_FALSE(tombol(std::string("PanelTaruhan/Kotak/") + t)->interactable()) << t;
    }
    EXPECT_EQ(teks("PanelTaruhan/Kotak/Hitung"), "Mulai sendiri dalam 15 detik");
    // The press goes to a button that is not interactable. Two frames give the waiting routine the
    // chance to react before the test checks that the panel is still there.
    tombol("PanelTaruhan/Kotak/T0")->press();
    frames(2);
    EXPECT_TRUE(anak("PanelTaruhan")) << "a dark stake does not react";
    tombol("PanelTaruhan/Kotak/Lewat")->press();
    frames(2);
    EXPECT_FALSE(anak("PanelTaruhan"));
    EXPECT_EQ(h->Taruhan(), 0);
    EXPECT_EQ(EconomyManager::Instance->GetMoney(), 1'000'000);
}

TEST_F(ZupBalapSeruTest, AShortBalanceLeavesOnlyTheSmallStakeAndTheOthersSayCoinsShort) {
    // 120,000 covers the smallest stake, whose doubled prize is 100,000, but not the middle one of
    // 150,000.
    ekonomi(120'000);
    tanya();
    EXPECT_TRUE(tombol("PanelTaruhan/Kotak/T0")->interactable());
    EXPECT_NE(teks("PanelTaruhan/Kotak/T0").find("menang: Rp 100.000"), std::string::npos);
    // The label of an open stake and that of a short one contain different codes, so the look of a
    // button is checked apart from whether it can be pressed.
    EXPECT_NE(teks("PanelTaruhan/Kotak/T0").find("7CFF8A"), std::string::npos);
    for (const char* t : {"T1", "T2"}) {
        EXPECT_FALSE(tombol(std::string("PanelTaruhan/Kotak/") + t)->interactable()) << t;
        EXPECT_NE(teks(std::string("PanelTaruhan/Kotak/") + t).find("koin kurang"), std::string::npos) << t;
        EXPECT_NE(teks(std::string("PanelTaruhan/Kotak/") + t).find("9AA1AC"), std::string::npos) << t;
    }
    EXPECT_NE(teks("PanelTaruhan/Kotak/Ket").find("Sisa taruhan hari ini: 5 dari 5"), std::string::npos);
}

TEST_F(ZupBalapSeruTest, AWonStakePaysTwiceAndALostOneNothing) {
    struct Kasus {
        int tempat;
        int64_t akhir;
        const char* spanduk;
    } kasus[] = {{1, 1'000'000 - 150'000 + 300'000, "TARUHAN MENANG  +Rp 300.000"},
                 {2, 1'000'000 - 150'000, "TARUHAN KALAH  \u2212Rp 150.000"}};
    // The stake leaves the balance on the press, not at the finish: 1,000,000 falls to 850,000.
    // First place then pays 300,000 for a final 1,150,000, and second place leaves 850,000. The
    // null bike shows that settling does not need one.
    for (const Kasus& k : kasus) {
        EconomyManager* e = ekonomi(1'000'000);
        S* h = tanya();
        tombol("PanelTaruhan/Kotak/T1")->press();
        frames(2);
        EXPECT_EQ(h->Taruhan(), 150'000);
        EXPECT_EQ(e->GetMoney(), 850'000);
        EXPECT_EQ(h->TeksSpanduk(), "Taruhan Rp 150.000 masuk. Juara 1 = dapet Rp 300.000");
        S::PemainFinish(nullptr, k.tempat);
        EXPECT_EQ(e->GetMoney(), k.akhir) << k.tempat;
        EXPECT_EQ(h->TeksSpanduk(), k.spanduk);
        EXPECT_EQ(h->Taruhan(), 0);
        // A second finish, now as the winner, must not pay: settling has already set the stake
        // back to 0. This matters most in the lost case, where a stake still held would turn into
        // a prize.
        S::PemainFinish(nullptr, 1);
        EXPECT_EQ(e->GetMoney(), k.akhir) << "settled once";
        // Ambil returns an existing host, so the old one has to be gone at once for the next pass
        // to get a fresh one. The manager and its static Instance go with it.
        destroyImmediate(&h->gameObject());
        destroyImmediate(&e->gameObject());
        EconomyManager::Instance = nullptr;
    }
    // Both passes count towards the daily limit, the won stake as well as the lost one.
    EXPECT_EQ(PreferenceStore::shared().getInt(S::KunciJumlah), 2);
}

TEST_F(ZupBalapSeruTest, ATimeoutStartsWithoutAStakeAndLeavesTheCount) {
    ekonomi(1'000'000);
    S* h = tanya();
    // With about half a second left the label still says 1, so the remaining time is rounded up.
    // The 0.6 s that follow carry the wait past 15 s.
    detik(14.5f);
    EXPECT_TRUE(anak("PanelTaruhan"));
    EXPECT_EQ(teks("PanelTaruhan/Kotak/Hitung"), "Mulai sendiri dalam 1 detik");
    detik(0.6f);
    EXPECT_FALSE(anak("PanelTaruhan"));
    EXPECT_EQ(h->Taruhan(), 0);
    // The key is missing altogether, not just 0: a timeout writes nothing to the store, which
    // SetUp had emptied.
    EXPECT_FALSE(PreferenceStore::shared().hasKey(S::KunciJumlah));
    EXPECT_EQ(EconomyManager::Instance->GetMoney(), 1'000'000);
}

// ---- finish fly-by and photo ----

class ZupBalapSeruFotoTest : public ZupBalapSeruTest {
protected:
    void SetUp() override {
        ZupBalapSeruTest::SetUp();
        // The device can be null on a machine without a usable driver. Tests that need a picture
        // check for this and skip, while those on side, direction and slow motion run without it.
        device = RenderDevice::createHeadless(64, 36);
        if (device) RenderSystem::install(device.get(), RenderCadence::OnRequest);
        GameObject* c = GameObject::create("Kamera");
        c->setTag("MainCamera");
        kamera = c->addComponent<Camera>();
    }
    void TearDown() override {
        FrameLoop::reset();
        // RenderSystem holds a bare pointer to the device, so it is detached here, before the
        // fixture's unique_ptr destroys the device.
        if (device) RenderSystem::install(nullptr);
        ZupBalapSeruTest::TearDown();
    }
    GameObject* motor(const Vector3& v) {
        GameObject* go = GameObject::create("Motor");
        auto* rb = go->addComponent<RideBody>();
        // Gravity is off in the settings as well as on the body, so the bike keeps the velocity it
        // was given while frames run.
        rb->settings.useGravity = false;
        rb->setUseGravity(false);
        rb->setVelocity(v);
        return go;
    }
    static void dinding(const Vector3& pos) {
        GameObject* w = GameObject::create("Dinding");
        w->transform().setPosition(pos);
        // At x 2.6 and z 4.4 this box spans x 2.1 to 3.1 and z 1.4 to 7.4, a wall beside the path
        // ahead of a bike that rides along z.
        w->addComponent<BoxCollider>()->setSize({1, 4, 6});
    }
    /// Frames with the gallery's answers, as the app pumps them.
    static void galeri(float s) {
        for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) {
            frames(1);
            // The gallery's answers arrive through the main queue, which running frames alone does
            // not pump here.
            MainQueue::shared().pump(0.02);
        }
    }
    std::unique_ptr<RenderDevice> device;
    Camera* kamera = nullptr;
};

TEST_F(ZupBalapSeruFotoTest, TheFlyByTakesTheClearSideAndTheRightWhenBothAreWalled) {
    const Vector3 base{0, 0.9f, 0}, arah{0, 0, 1};
    EXPECT_EQ(S::PilihSisi(base, arah, nullptr), 1);
    dinding({2.6f, 1, 4.4f});
    // The frame brings the new collider into the physics world before the side is picked again.
    frames(1);
    EXPECT_EQ(S::PilihSisi(base, arah, nullptr), -1) << "a wall on the right";
    dinding({-2.6f, 1, 4.4f});
    frames(1);
    EXPECT_EQ(S::PilihSisi(base, arah, nullptr), 1) << "walls on both sides";
}

TEST_F(ZupBalapSeruFotoTest, UnderTwoMetresASecondTheSweepFollowsTheBikesForward) {
    // 1.5 m/s sideways is too slow to count, so the bike's forward is used. At (5, 3, 0) the climb
    // is dropped and the rest scaled to length 1, giving (1, 0, 0). Standing still must also give
    // the forward and not a division by zero.
    struct Kasus {
        Vector3 laju, arah;
    } kasus[] = {{{1.5f, 0, 0}, {0, 0, 1}}, {{5, 3, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 1}}};
    for (const Kasus& k : kasus) {
        GameObject* m = motor(k.laju);
        const Vector3 a = S::ArahJalan(*m);
        EXPECT_NEAR((a - k.arah).magnitude(), 0, 1e-4f) << k.laju.x;
    }
}

TEST_F(ZupBalapSeruFotoTest, SlowMotionStartsOnlyAtFullSpeedAndLeavesAnotherFeaturesScale) {
    GameObject* m = motor({0, 0, 10});
    S* h = S::Ambil();
    Time::setTimeScale(0);  // paused
    S::PemainFinish(m, 2);
    frames(1);
    EXPECT_TRUE(S::KameraFinishJalan());
    EXPECT_FALSE(h->Lambat());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // Scaled time stands still at scale 0, yet the sweep ends after about three seconds, so it has
    // to run on real time. Otherwise a paused game would never get its camera back.
    detik(3.1f);
    EXPECT_FALSE(S::KameraFinishJalan());
    EXPECT_EQ(GameObject::find("KameraFinish"), nullptr);

    Time::setTimeScale(1);
    S::PemainFinish(m, 2);
    frames(1);
    EXPECT_TRUE(h->Lambat());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.35f);
    detik(0.5f);
    Time::setTimeScale(0.6f);  // another feature
    // Slow motion ends within this stretch, about 1.8 s after the finish. It restores the scale
    // just when the value is still its own 0.35; here it finds 0.6 and leaves it.
    detik(1.3f);
    EXPECT_FALSE(h->Lambat());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.6f);
}

TEST_F(ZupBalapSeruFotoTest, WithTheCameraTakenThereIsNoSweepButAHandedCameraStillMakesThePhoto) {
    if (!device) GTEST_SKIP() << "no EGL device on this machine";
    S::KameraDiambilAlih = true;
    S::PemainFinish(motor({0, 0, 10}), 1);
    frames(1);
    EXPECT_FALSE(S::KameraFinishJalan());
    EXPECT_EQ(GameObject::find("KameraFinish"), nullptr);
    // The photo is ready when the call returns, with no frame in between. Its size of 1280 by 720
    // does not depend on the 64 by 36 device.
    S::AmbilFotoDari(kamera, 1);
    ASSERT_TRUE(S::FotoTerakhir()) << log;
    EXPECT_EQ(S::FotoTerakhir()->width(), 1280);
    EXPECT_EQ(S::FotoTerakhir()->height(), 720);
    EXPECT_GE(S::WaktuFoto, 0);
    EXPECT_EQ(kamera->targetTexture, nullptr) << "the camera draws to the screen again";
    EXPECT_TRUE(anak("KartuFoto"));
}

TEST_F(ZupBalapSeruFotoTest, TheSweepPhotographsOnceAndTheCardSavesOnceToTheGallery) {
    if (!device) GTEST_SKIP() << "no EGL device on this machine";
    S::PemainFinish(motor({0, 0, 10}), 1);
    // The two checks place the photo between 1.86 s and 1.96 s after the finish, while the sweep
    // is still running.
    detik(1.86f);
    EXPECT_FALSE(S::FotoTerakhir());
    detik(0.1f);
    ASSERT_TRUE(S::FotoTerakhir()) << log;
    auto pertama = S::FotoTerakhir();
    ASSERT_TRUE(tombol("KartuFoto/Simpan"));
    EXPECT_EQ(teks("KartuFoto/Judul"), "FOTO FINISH");
    EXPECT_EQ(teks("KartuFoto/Simpan"), "SIMPAN FOTO");
    tombol("KartuFoto/Simpan")->press();
    // The second press comes before the gallery has answered, so a save under way has to block
    // another one, not just a finished save.
    tombol("KartuFoto/Simpan")->press();
    galeri(0.5f);
    EXPECT_TRUE(S::FotoSudahDisimpan()) << log;
    EXPECT_EQ(teks("KartuFoto/Simpan"), "TERSIMPAN DI GALERI");
    size_t simpan = 0;
    // Stepping p past each match is what ends the loop; searching again from the same position
    // would find the same line forever.
    for (size_t p = 0; (p = log.find("[BalapSeru] foto tersimpan: ", p)) != std::string::npos; ++p) ++simpan;
    EXPECT_EQ(simpan, 1u);
    EXPECT_NE(log.find("ZUP_Finish_20270310_"), std::string::npos) << log;
    tombol("KartuFoto/Simpan")->press();
    galeri(0.5f);
    EXPECT_EQ(log.find("[BalapSeru] foto tersimpan: ", log.find("[BalapSeru] foto tersimpan: ") + 1), std::string::npos);

    // A second photo replaces the first and is not saved yet.
    S::AmbilFotoDari(kamera, 1);
    // The saved mark belongs to one photo: the new one starts unsaved, and its button offers
    // saving again.
    EXPECT_NE(S::FotoTerakhir(), pertama);
    EXPECT_FALSE(S::FotoSudahDisimpan());
    EXPECT_EQ(teks("KartuFoto/Simpan"), "SIMPAN FOTO");
    detik(1.5f);
    EXPECT_FALSE(S::KameraFinishJalan());
}

TEST_F(ZupBalapSeruFotoTest, WithoutTheCardThePhotoIsStillTakenAndARefusedPermissionFailsTheSave) {
    if (!device) GTEST_SKIP() << "no EGL device on this machine";
    S::TanpaKartuFoto = true;
    S::AmbilFotoDari(kamera, 1);
    ASSERT_TRUE(S::FotoTerakhir());
    EXPECT_FALSE(anak("KartuFoto"));
    // Without the grant the save has to ask for permission, and the reply set below decides the
    // result.
    Gallery::shared().settings().writeGranted = false;
    Gallery::shared().settings().permissionReply = PermissionReply::Deny;
    std::vector<bool> jawab;
    S::SimpanFotoTerakhir([&](bool ok) { jawab.push_back(ok); });
    galeri(0.5f);
    // The refusal was a failed try and not a final state, so the same photo can be saved once the
    // reply changes.
    Gallery::shared().settings().permissionReply = PermissionReply::Grant;
    ASSERT_EQ(jawab.size(), 1u);
    EXPECT_FALSE(jawab[0]);
    EXPECT_NE(log.find("[BalapSeru] simpan foto gagal: "), std::string::npos);
    S::SimpanFotoTerakhir([&](bool ok) { jawab.push_back(ok); });
    galeri(0.5f);
    ASSERT_EQ(jawab.size(), 2u);
    EXPECT_TRUE(jawab[1]) << "another try goes through";
    S::SimpanFotoTerakhir([&](bool ok) { jawab.push_back(ok); });
    // No frame or queue pump lies between the call and this check, so the answer must come inside
    // the call itself.
    ASSERT_EQ(jawab.size(), 3u);
    EXPECT_TRUE(jawab[2]) << "an already saved photo answers at once";
}

}  // namespace
}  // namespace zup::game::test
