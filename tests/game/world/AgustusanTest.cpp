// The independence-day event: the daily award and its record, the portal,
// finish and reset zones with their local-player test and teleport guard,
// the figure's amount text and the switch file's rule.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "game/ride/BikeNetView.h"
#include "game/world/AgustusanAudioZone.h"
#include "game/world/AgustusanManager.h"
#include "game/world/AgustusanPortal.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/text/Clock.h"
#include "platform/text/DateTime.h"

namespace zup::game::test {
namespace {

// Stands in for a bike driven by another player: it is not ours, and owner and controller are both
// actor 2. The send methods do nothing, so no network is needed.
class ViewOrangLain : public BikeNetView {
public:
    int viewId() const override { return 3001; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    int ownerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};

// Gives each test a fixed clock, fresh hooks in place of the wallet and the riding state, and a
// manager with the event switched on. Tests drive the zones by calling Masuk directly and read the
// outcome from diamond, TeksNotif, the log and the stored preferences.
class Agustusan : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // 03:00 UTC at an offset of seven hours is 10:00 local time on 17 August, the date the
        // records are expected to carry.
        jam = std::make_shared<TestClock>(*DateTime::fromParts(2025, 8, 17, 3, 0, 0, 0, DateKind::Utc), TimeSpan::fromHours(7));
        Clock::setCurrent(jam);
        auto& k = AgustusanManager::kait();
        // The hooks are shared by the whole program, so they are emptied before this test's own
        // are set.
        k = {};
        k.tambahToken = [this](int j) {
            // The claim is on record before anything is paid.
            rekamanSaatBayar = PreferenceStore::shared().getString("AGUSTUSAN_MOTOR_CLAIM", "");
            diamond.push_back(j);
            // True means the token manager took the payment, so the wallet fallback is not used.
            return true;
        };
        k.lagiNaikMotor = [this]() -> std::optional<bool> { return naik; };
        m = AgustusanManager::EnsureExists();
        FrameLoop::runFrames(1, 0.02f);
        m->SetActiveManual(true);
    }
    void TearDown() override {
        // The hooks capture this fixture, or locals of a test, so they must be cleared before
        // those can be called again. The lookup and the clock are global too and would otherwise
        // carry over into the next test.
        AgustusanManager::kait() = {};
        BikeNetView::setLookup(nullptr);
        Clock::setCurrent(nullptr);
        WorldTest::TearDown();
    }
    GameObject* motor() {
        GameObject* go = GameObject::create("Motor");
        go->setTag("PlayerMotor");
        return go;
    }
    // Returns the untagged child, not the tagged parent, so a zone has to look up the hierarchy to
    // recognise the player, as with a collider on a limb.
    GameObject* pejalan() {
        GameObject* go = GameObject::create("Pejalan");
        go->setTag("Player");
        return GameObject::create("Kaki", &go->transform());
    }
    Transform* titik(const Vector3& p) {
        GameObject* go = GameObject::create("Titik");
        go->transform().setPosition(p);
        return &go->transform();
    }
    template <class T> T* zona() { return GameObject::create("Zona")->addComponent<T>(); }
    // Turns seconds into frames of 0.05 s, rounding to the nearest so that a float just under a
    // whole count loses no frame: 0.7 s gives 14 frames.
    void lewat(float detik) { FrameLoop::runFrames(int(detik / 0.05f + 0.5f), 0.05f); }

    std::shared_ptr<TestClock> jam;
    AgustusanManager* m = nullptr;
    bool naik = true;
    std::vector<int> diamond;
    std::string rekamanSaatBayar;
};

// A record is the last claim date, a bar and the running total. With 4800 stored and a maximum of
// 5000, an award of 500 shrinks to 200; an amount of 0 is raised to 1. The stored dates are
// earlier than today, so the one-claim-a-day rule does not interfere.
TEST_F(Agustusan, TheAwardNeverPassesTheMaximumAndIsRecordedBeforePaying) {
    struct Kasus {
        std::string rekaman;
        int jumlah;
        int bayar;
        std::string sesudah;
    } kasus[] = {
        {"2025-08-10|4800", 500, 200, "2025-08-17|5000"},
        {"", 0, 1, "2025-08-17|1"},
        {"2025-08-16", 500, 500, "2025-08-17|500"},       // no bar: total 0
        {"2025-08-16|-40", 500, 500, "2025-08-17|500"},   // negative: 0
        {"2025-08-16|abc", 300, 300, "2025-08-17|300"},   // unreadable: 0
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.rekaman);
        PreferenceStore::shared().setString("AGUSTUSAN_MOTOR_CLAIM", k.rekaman);
        diamond.clear();
        // An empty game name counts as MOTOR, as the record key and the log line show.
        EXPECT_TRUE(m->TryAward("", k.jumlah, 5000));
        EXPECT_EQ(diamond, std::vector<int>{k.bayar});
        // The record seen during payment already equals the final one, so a stop between the two
        // steps cannot lead to a second payment that day.
        EXPECT_EQ(rekamanSaatBayar, k.sesudah);
        EXPECT_EQ(PreferenceStore::shared().getString("AGUSTUSAN_MOTOR_CLAIM", ""), k.sesudah);
    }
    // These values come from the last case, whose unreadable total started from 0.
    EXPECT_EQ(m->TeksNotif(), "SELAMAT! +300 DIAMOND!\nTotal event: 300/5000. MERDEKA!");
    EXPECT_TRUE(ada("🇮🇩 [Agustusan] Award MOTOR: +300 (total 300/5000)")) << log;
}

TEST_F(Agustusan, ASecondClaimTheSameDayPaysNothingAndTheNextDatePays) {
    EXPECT_TRUE(m->TryAward("MOTOR", 500, 5000));
    EXPECT_FALSE(m->TryAward("MOTOR", 500, 5000));
    EXPECT_EQ(m->TeksNotif(), "Kamu udah ambil diamond motor hari ini!\nBalik lagi besok ya.");
    // From 10:00 this reaches 03:00 the next day by local time, while in UTC it is still 20:00 on
    // the 17th. The claim goes through, so the day changes by local date.
    jam->advance(TimeSpan::fromHours(17));  // 2025-08-18 03:00 local
    EXPECT_TRUE(m->TryAward("MOTOR", 500, 5000));
    EXPECT_EQ(diamond, (std::vector<int>{500, 500}));
    EXPECT_EQ(PreferenceStore::shared().getString("AGUSTUSAN_MOTOR_CLAIM", ""), "2025-08-18|1000");
    // The date is long past, so the full total alone causes this refusal, and the message differs
    // from the one for a repeat claim.
    PreferenceStore::shared().setString("AGUSTUSAN_MOTOR_CLAIM", "2025-08-01|5000");
    EXPECT_FALSE(m->TryAward("MOTOR", 500, 5000));
    EXPECT_EQ(m->TeksNotif(), "Event motor udah TAMAT buat kamu!\nTotal 5000 diamond udah kekumpul.");
}

// A false from tambahToken sends the amount to tambahDiamond and then asks for a cloud save.
// PANJAT has a record key of its own, so its claims do not use up those of MOTOR.
TEST_F(Agustusan, WithoutTheTokenManagerTheWalletPaysAndTheCloudSaves) {
    int dompet = 0, cloud = 0;
    auto& k = AgustusanManager::kait();
    k.tambahToken = [](int) { return false; };
    k.tambahDiamond = [&](int j) { dompet += j; };
    k.simpanCloud = [&] { ++cloud; };
    // A maximum of 0 does not block the award; the next test shows it replaced by 5000 in the
    // message.
    EXPECT_TRUE(m->TryAward("PANJAT", 500, 0));
    EXPECT_EQ(dompet, 500);
    EXPECT_EQ(cloud, 1);
    EXPECT_EQ(PreferenceStore::shared().getString("AGUSTUSAN_PANJAT_CLAIM", ""), "2025-08-17|500");
}

// By the time the save runs, the record is written and the wallet paid. The exception must
// therefore stay inside TryAward, which still returns true, shows the message and writes the log
// line.
TEST_F(Agustusan, ACloudSaveThatThrowsLeavesTheAwardStanding) {
    int dompet = 0;
    auto& k = AgustusanManager::kait();
    k.tambahToken = [](int) { return false; };
    k.tambahDiamond = [&](int j) { dompet += j; };
    k.simpanCloud = [] { throw std::runtime_error("cloud down"); };
    bool hasil = false;
    EXPECT_NO_THROW(hasil = m->TryAward("PANJAT", 500, 0));
    EXPECT_TRUE(hasil);
    EXPECT_EQ(dompet, 500);
    EXPECT_EQ(PreferenceStore::shared().getString("AGUSTUSAN_PANJAT_CLAIM", ""), "2025-08-17|500");
    EXPECT_EQ(m->TeksNotif(), "SELAMAT! +500 DIAMOND!\nTotal event: 500/5000. MERDEKA!");
    EXPECT_TRUE(ada("🇮🇩 [Agustusan] Award PANJAT: +500 (total 500/5000)")) << log;
}

TEST_F(Agustusan, PortalToFinishPaysOnceAndAFinishWithoutThePortalDoesNothing) {
    auto* portal = zona<AgustusanPortal>();
    portal->titikSpawn = titik({5, 0, 5});
    auto* finish = zona<AgustusanFinish>();
    GameObject* bike = motor();
    // The finish pays for a game in progress, and only the portal has a way to start one here.
    finish->Masuk(*bike);
    EXPECT_TRUE(diamond.empty()) << "no game in progress";

    portal->Masuk(*bike);
    // The game name matches whatever its case: asked here as motor, below as MOTOR.
    EXPECT_TRUE(m->GameLagiMain("motor"));
    EXPECT_EQ(m->TeksNotif(), "GAS! Lewati semua rintangannya!");
    EXPECT_NEAR((bike->transform().position() - Vector3{5, 0, 5}).magnitude(), 0, 1e-4f);
    // The portal has just moved the bike, and a body that lands in another zone by teleport must
    // not trigger it. After 0.7 s the same entry counts.
    finish->Masuk(*bike);
    EXPECT_TRUE(diamond.empty()) << "inside the 0.6 s guard after the teleport";
    lewat(0.7f);
    finish->Masuk(*bike);
    EXPECT_EQ(diamond, std::vector<int>{500});
    EXPECT_FALSE(m->GameLagiMain("MOTOR"));

    // Claimed today: the portal refuses, so the game cannot start again.
    lewat(2);
    // The refusal comes from today's claim record, which the finish wrote, and it leaves no game
    // running.
    portal->Masuk(*bike);
    EXPECT_FALSE(m->GameLagiMain("MOTOR"));
    EXPECT_EQ(m->TeksNotif(), "Kamu udah ambil diamond motor hari ini!\nBalik lagi besok ya.");
}

TEST_F(Agustusan, PortalsTellThePlayerInTheWrongModeAndIgnoreHisPushedBike) {
    auto* bikeGame = zona<AgustusanPortal>();
    bikeGame->titikSpawn = titik({});
    auto* climb = zona<AgustusanPortal>();
    climb->butuhMotor = false;
    climb->namaGame = "PANJAT";
    climb->titikSpawn = titik({});

    // The riding state comes from this flag through the lagiNaikMotor hook, while the tag tells
    // which body entered. The portal weighs both.
    naik = false;
    bikeGame->Masuk(*pejalan());
    EXPECT_EQ(m->TeksNotif(), "WAJIB NAIK MOTOR dulu buat masuk sini!");
    lewat(2);
    // The dash is a marker: had the portal shown any message, it would have replaced it.
    m->ShowNotif("-");
    bikeGame->Masuk(*motor());  // his parked bike pushed in while he walks
    EXPECT_EQ(m->TeksNotif(), "-");
    EXPECT_FALSE(m->GameLagiMain("MOTOR"));

    naik = true;
    climb->Masuk(*motor());
    EXPECT_EQ(m->TeksNotif(), "TURUN DARI MOTOR dulu buat ikut panjat!");
    // A text set on the portal replaces the built-in wrong-mode message.
    climb->pesanSalah = "Turun dulu!";
    lewat(2);
    climb->Masuk(*motor());
    EXPECT_EQ(m->TeksNotif(), "Turun dulu!");
}

TEST_F(Agustusan, RemoteBodiesAndTheEventOffTriggerNothing) {
    auto* portal = zona<AgustusanPortal>();
    portal->titikSpawn = titik({});
    GameObject* lain = motor();
    lain->setName("MotorLain");
    // Static storage lets the lookup lambda use the view without capturing it, and keeps the
    // returned pointer valid after this test ends.
    static ViewOrangLain view;
    BikeNetView::setLookup([](const GameObject& go) -> BikeNetView* {
        return go.transform().root().gameObject().name() == "MotorLain" ? &view : nullptr;
    });
    portal->Masuk(*lain);
    EXPECT_FALSE(m->GameLagiMain("MOTOR"));
    m->SetActiveManual(false);
    // This bike has the default name, so the lookup finds no view and it counts as local. Only the
    // switched-off event can be what stops it.
    portal->Masuk(*motor());
    EXPECT_FALSE(m->GameLagiMain("MOTOR"));
    // The default of -1 tells a stored 0 apart from a missing key: switching off by hand is saved.
    EXPECT_EQ(PreferenceStore::shared().getInt("AGUSTUSAN_EVENT_ACTIVE", -1), 0);
}

TEST_F(Agustusan, TheResetZoneCatchesPlayersInTheGameAndBySafetyNet) {
    auto* reset = zona<AgustusanResetZone>();
    GameObject* bike = motor();
    // Without a start point there is nowhere to send the bike, so the zone logs a message naming
    // its object.
    reset->Masuk(*bike);
    EXPECT_TRUE(ada("titikAwal belum di-assign di 'Zona'")) << log;
    reset->titikAwal = titik({0, 1, -3});
    lewat(1.1f);
    // No game is running here; the zone still catches the bike because jaringPengaman starts out
    // true, and the message points to the portal.
    reset->Masuk(*bike);
    EXPECT_EQ(m->TeksNotif(), "Yah, jatuh! Masuk lewat portal ya biar dapet diamond.");
    m->MulaiGame("MOTOR");
    lewat(1.1f);
    reset->Masuk(*bike);
    EXPECT_EQ(m->TeksNotif(), "Yah, jatuh! Ulang dari awal.");
    EXPECT_TRUE(m->GameLagiMain("MOTOR")) << "a fall keeps the game";
    // With the game ended and the safety net off, neither reason to catch the bike is left, so the
    // marker text must survive.
    m->SelesaiGame();
    reset->jaringPengaman = false;
    m->ShowNotif("-");
    lewat(1.1f);
    reset->Masuk(*bike);
    EXPECT_EQ(m->TeksNotif(), "-");
}

TEST_F(Agustusan, TheFigurePaysOnceAndShowsItsAmountShort) {
    // Five thousand million is written as MILYAR directly, while 25,000,000 goes through this
    // hook: divided by a million it gives 25 JT.
    AgustusanManager::kait().singkat = [](int64_t v) { return std::to_string(v / 1000000) + " JT"; };
    EXPECT_EQ(AgustusanAnomali::Milyar(5'000'000'000), "5 MILYAR");
    EXPECT_EQ(AgustusanAnomali::Milyar(25'000'000), "25 JT");
    std::vector<int64_t> koin;
    AgustusanManager::kait().tambahKoin = [&](int64_t k) {
        koin.push_back(k);
        return true;
    };
    AgustusanManager::kait().rebaseAktif = [] { return true; };
    auto* sosok = zona<AgustusanAnomali>();
    EXPECT_EQ(sosok->bonusCoin, 25'000'000);
    sosok->Masuk(*pejalan());
    EXPECT_EQ(koin, std::vector<int64_t>{25'000'000});
    EXPECT_EQ(m->TeksNotif(), "SOSOK ANOMALI DITEMUKAN!\n+25 JT COIN!  Cuma SEKALI seumur hidup. MERDEKA!");
    EXPECT_FALSE(sosok->gameObject().activeSelf());
    EXPECT_EQ(PreferenceStore::shared().getString("AGUSTUSAN_ANOMALI_CLAIMED", ""), "1");
    // A second, separate figure pays nothing, because the claim is stored under one shared key and
    // not in the object.
    auto* lagi = zona<AgustusanAnomali>();
    lagi->hilangSetelahDapat = false;
    lewat(2.1f);
    lagi->Masuk(*pejalan());
    EXPECT_EQ(koin.size(), 1u);
}

// Letter case is ignored in both key and value, and spaces around the colon are allowed. A quoted
// "true" is text, not a switch, and a missing key or an empty file means off.
TEST_F(Agustusan, TheSwitchFileIsOnOnlyForAnUnquotedTrue) {
    struct Kasus {
        const char* isi;
        bool nyala;
    } kasus[] = {{R"({"active": true})", true},  {R"({"active": TRUE})", true}, {R"({"ACTIVE" :True})", true},
                 {R"({"active": "true"})", false}, {R"({"active": false})", false}, {"", false},
                 {R"({"aktif": true})", false}};
    for (const auto& k : kasus) EXPECT_EQ(AgustusanManager::BacaFlag(k.isi), k.nyala) << k.isi;
    // A hostile host: binary junk, a huge body, a NUL before the word.
    EXPECT_FALSE(AgustusanManager::BacaFlag(std::string("\xff\xfe\x00\x01{\"active\"", 12)));
    // The pair is found after 200,000 spaces and without braces around it, so the text is searched
    // and need not be a complete JSON object.
    EXPECT_TRUE(AgustusanManager::BacaFlag(std::string(200000, ' ') + R"("active":true)"));
    EXPECT_TRUE(AgustusanManager::BacaFlag(std::string("\0junk", 5) + R"({"active" : true})"));
}

TEST_F(Agustusan, TheMessageFadesAfterTwoAndAHalfSecondsAndANewOneRestartsIt) {
    m->ShowNotif("satu");
    lewat(2);
    m->ShowNotif("dua");
    // Four seconds after the first message but two after the second, the text is still up, so the
    // second one restarted the 2.5 s.
    lewat(2);
    GameObject* kanvas = m->transform().find("AgustusanToastCanvas") ? &m->transform().find("AgustusanToastCanvas")->gameObject() : nullptr;
    ASSERT_NE(kanvas, nullptr);
    EXPECT_TRUE(kanvas->activeSelf());
    EXPECT_EQ(m->TeksNotif(), "dua");
    // This makes 3.2 s since the second message: past the 2.5 s and the fade, so the canvas is
    // switched off.
    lewat(1.2f);
    EXPECT_FALSE(kanvas->activeSelf());
}

}  // namespace
}  // namespace zup::game::test

namespace zup::game::test {
namespace {

TEST_F(Agustusan, TheMusicFadesWithTheEventAndAZoneWithoutAClipSwitchesOff) {
    auto* kosong = GameObject::create("MusikKosong")->addComponent<AgustusanAudioZone>();
    lewat(0.05f);
    EXPECT_FALSE(kosong->enabled());
    EXPECT_TRUE(ada("🎵 [AgustusanAudioZone] Clip 'musik' KOSONG di 'MusikKosong' — ga bunyi.")) << log;

    GameObject* go = GameObject::create("Musik");
    // The object is inactive while the component is added, so the clip and radii are in place
    // before the zone starts. Started without a clip, it would disable itself like the one above.
    go->setActive(false);
    auto* z = go->addComponent<AgustusanAudioZone>();
    // One second of silence: 22,050 mono samples at 22,050 Hz.
    z->musik = AudioClip::create("Musik", std::vector<float>(22050, 0.0f), 1, 22050);
    z->radiusPenuh = 10;
    // Deliberately smaller than the full-volume radius. The far distance is then raised to 10 + 1
    // = 11.
    z->radiusHilang = 5;
    go->setActive(true);
    lewat(0.05f);
    ASSERT_NE(z->Sumber(), nullptr);
    AudioSource& v = z->Sumber()->voice();
    EXPECT_EQ(v.rolloffMode(), AudioRolloff::Linear);
    EXPECT_FLOAT_EQ(v.minDistance(), 10);
    EXPECT_FLOAT_EQ(v.maxDistance(), 11) << "never closer than a metre past full volume";
    EXPECT_TRUE(z->Sumber()->loop());
    lewat(0.6f);
    // 0.05 s and 0.6 s have passed, so the volume is 0.7 × 0.65 / 1.2, about 0.38. The tolerance
    // of 0.03 is roughly one frame's step, 0.7 × 0.05 / 1.2.
    EXPECT_NEAR(z->Sumber()->volume(), 0.7f * 0.65f / 1.2f, 0.03f) << "half-way up the 1.2 s fade";
    lewat(1);
    EXPECT_FLOAT_EQ(z->Sumber()->volume(), 0.7f);
    m->SetActiveManual(false);
    // Fading out also takes 1.2 s, so 1.3 s is enough to reach silence.
    lewat(1.3f);
    EXPECT_FLOAT_EQ(z->Sumber()->volume(), 0);
}

}  // namespace
}  // namespace zup::game::test
