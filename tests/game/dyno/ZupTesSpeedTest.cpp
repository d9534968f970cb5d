// The road speed test's measurement, driven by tables of frames, its strip texts
// and the scene loads that start and end it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/catalogue/MotorModManager.h"
#include "game/dyno/ZupTesSpeed.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/engine/EngineBike.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

struct Bingkai {
    float t, v;  // game seconds, m/s
};

class TesSpeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-tesspeed-test-");
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        ZupTesSpeed::FITUR_AKTIF = true;
        ZupTesSpeed::Aktif = false;
        ZupTesSpeed::_bukaDyno = false;
        ZupTesSpeed::kait() = {};
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        // The tables below are written in a speedometer's x3 (its default is elsewhere tested).
        EngineBike::speedometerMultiplier = [] { return std::optional<float>(3); };
        playEmptyScene("Uji");
        tes_ = GameObject::create("ZupTesSpeed")->addComponent<ZupTesSpeed>();
    }
    void TearDown() override {
        Log::removeSink(sink_);
        EngineBike::speedometerMultiplier = {};
        ZupTesSpeed::kait() = {};
        ZupTesSpeed::Aktif = false;
        GameplayManager::kait() = {};
        FrameLoop::reset();
        Resources::reset();
    }
    void jalankan(const std::vector<Bingkai>& b) {
        for (const Bingkai& f : b) tes_->Ukur(f.v, f.t);
    }
    std::string nilai(int i) const { return tes_->nilai(i)->text(); }

    ZupTesSpeed* tes_ = nullptr;
    std::string log_;
    int sink_ = 0;
};

TEST_F(TesSpeedTest, MarksAreTimedBetweenTheFramesAroundThemFromTheFirstMovingFrame) {
    // 0.5 m/s is creeping; the run begins at 0.2 s, the first frame above 0.6 m/s.
    jalankan({{0, 0}, {0.1f, 0.5f}, {0.2f, 1}, {0.3f, 19}, {0.4f, 21}});
    EXPECT_EQ(tes_->fase(), ZupTesSpeed::Fase::Lari);
    // 57 to 63 km/h between 0.3 and 0.4 s: 60 at 0.35 s, 0.15 s into the run.
    EXPECT_NEAR(tes_->lari().t60, 0.15f, 1e-4f);
    EXPECT_LT(tes_->lari().t100, 0);
    // At x3 the 60 mark is 20 m/s exactly.
    tes_->Ukur(0, 10);
    ASSERT_EQ(tes_->fase(), ZupTesSpeed::Fase::Siap);
    jalankan({{11, 0.7f}, {11.5f, 20}});
    EXPECT_NEAR(tes_->lari().t60, 0.5f, 1e-4f);
}

TEST_F(TesSpeedTest, TheSixtyMarkFollowsTheSpeedometersMultiplier) {
    EngineBike::speedometerMultiplier = [] { return std::optional<float>(3); };
    jalankan({{0, 1}, {1, 20}});
    EXPECT_NEAR(tes_->lari().t60, 1, 1e-4f);
    EngineBike::speedometerMultiplier = [] { return std::optional<float>(6); };
    ZupTesSpeed* b = GameObject::create("B")->addComponent<ZupTesSpeed>();
    b->Ukur(1, 0);
    b->Ukur(10, 1);  // 60 km/h at x6
    EXPECT_NEAR(b->lari().t60, 1, 1e-4f);
    EngineBike::speedometerMultiplier = {};
}

TEST_F(TesSpeedTest, TheQuarterMileSpeedsAreTheCrossingFramesOwn) {
    // 10 m/s then 30 m/s: the trapezoid gives 20 m for that second; a steady 30 m/s after.
    std::vector<Bingkai> b{{0, 10}, {1, 30}};
    for (int i = 2; i <= 20; ++i) b.push_back({static_cast<float>(i), 30 + static_cast<float>(i)});
    jalankan(b);
    const ZupTesSpeed::Hasil& h = tes_->lari();
    // Distance after frame i (i >= 1): 20 + sum of the trapezoids; 201 m is crossed at i = 7.
    EXPECT_GT(h.t201, 6);
    EXPECT_LT(h.t201, 7);
    EXPECT_FLOAT_EQ(h.v201, 37 * 3.0f);  // the crossing frame's speed, not interpolated
    EXPECT_GT(h.t402, h.t201);
    EXPECT_FLOAT_EQ(h.v402, (30 + std::floor(h.t402) + 1) * 3.0f);
}

TEST_F(TesSpeedTest, AStopAfterFiveMetresEndsTheRunAndAShortStopDoesNot) {
    jalankan({{0, 1}, {1, 2}, {2, 0.1f}});  // 1.5 m + 1.05 m: under 5 m
    EXPECT_EQ(tes_->fase(), ZupTesSpeed::Fase::Lari);
    jalankan({{3, 5}, {4, 0.2f}});
    EXPECT_GT(tes_->lari().jarak, 5);
    EXPECT_EQ(tes_->fase(), ZupTesSpeed::Fase::Siap);
}

TEST_F(TesSpeedTest, OnlyARunReachingTwentyReplacesTheShownResult) {
    // A run to 30 km/h with its 0-60 missing, then stopped.
    jalankan({{0, 1}, {1, 10}, {2, 10}, {3, 0}});
    ASSERT_EQ(tes_->fase(), ZupTesSpeed::Fase::Siap);
    EXPECT_FLOAT_EQ(tes_->tampil().puncak, 30);
    // A creep peaking at 15 km/h stays off the strip.
    jalankan({{10, 1}, {11, 5}, {12, 5}, {13, 0}});
    EXPECT_FLOAT_EQ(tes_->lari().puncak, 15);
    EXPECT_FLOAT_EQ(tes_->tampil().puncak, 30);
    // A run of 21 m/s (63 km/h) shows, and so does its still missing 100 km/h mark.
    jalankan({{20, 1}, {21, 21}});
    EXPECT_FLOAT_EQ(tes_->tampil().puncak, 63);
    tes_->Segarkan(63);
    EXPECT_NE(nilai(2), "-");
    EXPECT_EQ(nilai(3), "-");
    EXPECT_EQ(nilai(4), "-");
    EXPECT_EQ(tes_->ket(4)->text(), "");
    EXPECT_EQ(nilai(1), "63<size=60%> km/j</size>");
    // No bike: the limit is 0 and the peak stays white.
    EXPECT_EQ(tes_->nilai(1)->color(), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(tes_->puncakSesi(), 63);
}

TEST_F(TesSpeedTest, SecondsShowTwoDecimalsWithACommaAndNegativesADash) {
    struct Kasus {
        float d;
        const char* teks;
    };
    const Kasus kasus[] = {
        {0, "0,00<size=60%> dtk</size>"},
        {5.3f, "5,30<size=60%> dtk</size>"},
        {12.345f, "12,35<size=60%> dtk</size>"},
        {-0.01f, "-"},
        {-1, "-"},
    };
    for (const Kasus& k : kasus) EXPECT_EQ(ZupTesSpeed::Detik(k.d), k.teks) << k.d;
    EXPECT_FLOAT_EQ(ZupTesSpeed::Silang(1, 2, 5, 5, 5), 2);      // flat: the later frame
    EXPECT_FLOAT_EQ(ZupTesSpeed::Silang(1, 2, 0, 10, 20), 2);    // beyond: clamped
    EXPECT_FLOAT_EQ(ZupTesSpeed::Silang(1, 2, 0, 10, 2.5f), 1.25f);
}

TEST_F(TesSpeedTest, TheStripStartsWithDashesTheHintAndTheTitle) {
    for (int i = 0; i < 6; ++i) EXPECT_EQ(nilai(i), "-") << i;
    ASSERT_NE(tes_->petunjuk(), nullptr);
    EXPECT_TRUE(tes_->petunjuk()->gameObject().activeSelf());
    EXPECT_EQ(tes_->judul()->text(), "TES SPEED");
    // A run under way hides the hint.
    jalankan({{0, 1}, {1, 10}});
    tes_->Segarkan(30);
    EXPECT_FALSE(tes_->petunjuk()->gameObject().activeSelf());
    EXPECT_EQ(nilai(0), "30<size=60%> km/j</size>");
}

TEST_F(TesSpeedTest, TrafficIsAskedEveryFrameUntilItIsSwitchedOff) {
    int tanya = 0;
    bool ada = false;
    ZupTesSpeed::kait().matikanTraffic = [&] {
        ++tanya;
        return ada;
    };
    for (int i = 0; i < 3; ++i) FrameLoop::runFrame(0.02f);
    EXPECT_FALSE(tes_->trafficMati());
    EXPECT_GE(tanya, 3);
    ada = true;
    FrameLoop::runFrame(0.02f);
    EXPECT_TRUE(tes_->trafficMati());
    const int sekali = tanya;
    FrameLoop::runFrame(0.02f);
    EXPECT_EQ(tanya, sekali);
}

TEST_F(TesSpeedTest, MulaiIsRefusedSilentlyOffOrInARoom) {
    ZupTesSpeed::FITUR_AKTIF = false;
    ZupTesSpeed::Mulai();
    EXPECT_FALSE(ZupTesSpeed::Aktif);
    ZupTesSpeed::FITUR_AKTIF = true;
    GameplayManager::kait().diRoom = [] { return true; };
    ZupTesSpeed::Mulai();
    EXPECT_FALSE(ZupTesSpeed::Aktif);
    EXPECT_EQ(log_.find("[TesSpeed]"), std::string::npos);
    GameplayManager::kait().diRoom = [] { return false; };
    SceneManager::registerScene(ZupTesSpeed::SCENE_TES, [](Scene) {});
    ZupTesSpeed::_bukaDyno = true;
    RaceSessionData::CurrentMode = GameMode::Race1v1;
    ZupTesSpeed::Mulai();
    EXPECT_TRUE(ZupTesSpeed::Aktif);
    EXPECT_FALSE(ZupTesSpeed::_bukaDyno);
    EXPECT_EQ(RaceSessionData::CurrentMode, GameMode::Freeride);
    EXPECT_NE(log_.find("[TesSpeed] mulai \xE2\x86\x92 SceneGameplayBandung"), std::string::npos);
    // A second start while that scene change runs is refused.
    ZupTesSpeed::Aktif = false;
    ZupTesSpeed::Mulai();
    EXPECT_FALSE(ZupTesSpeed::Aktif);
}

TEST_F(TesSpeedTest, SceneLoadsMakeTheTestOrTheOpenerAndEndTheTest) {
    const Scene uji = SceneManager::activeScene();
    // An additive load changes nothing.
    ZupTesSpeed::Aktif = true;
    ZupTesSpeed::SaatSceneDimuat(uji, LoadSceneMode::Additive);
    EXPECT_TRUE(ZupTesSpeed::Aktif);
    // A full load of any other scene ends the test; the lobby without the flag gets no opener.
    ZupTesSpeed::SaatSceneDimuat(uji, LoadSceneMode::Single);
    EXPECT_FALSE(ZupTesSpeed::Aktif);
    EXPECT_EQ(GameObject::find("ZupTesSpeed_BukaDyno"), nullptr);
}

TEST_F(TesSpeedTest, WithoutAStartObjectTheStartIsMadeOnTheGroundUnderStart) {
    GameObject* tanah = GameObject::create("Tanah");
    tanah->transform().setPosition(ZupTesSpeed::START + Vector3{0, -3, 0});
    tanah->addComponent<BoxCollider>()->setSize({10, 1, 10});
    FrameLoop::runFrame(0.02f);
    Transform* t = ZupTesSpeed::TitikStart();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject().name(), "TesSpeed_Start");
    EXPECT_NEAR(t->position().x, ZupTesSpeed::START.x, 1e-3f);
    EXPECT_NEAR(t->position().y, ZupTesSpeed::START.y - 2.5f, 1e-3f);
    EXPECT_NEAR(t->position().z, ZupTesSpeed::START.z, 1e-3f);
    EXPECT_NEAR(t->eulerAngles().y, 90, 0.01f);
    // Found, not made again.
    EXPECT_EQ(ZupTesSpeed::TitikStart(), t);
    // Nothing under it: START's own height.
    destroyImmediate(&t->gameObject());
    destroyImmediate(tanah);
    FrameLoop::runFrame(0.02f);
    EXPECT_NEAR(ZupTesSpeed::TitikStart()->position().y, ZupTesSpeed::START.y, 1e-3f);
}

TEST_F(TesSpeedTest, WithABikeThePeakTurnsGreenNearItsLimitAndUlangPutsItBack) {
    GameObject* motor = GameObject::create("Motor");
    motor->addComponent<MotorModManager>()->motorIDString = "beat";
    auto* bike = motor->addComponent<RodalajuBikeController>();
    bike->bikeSettings.maxSpeed = 20;  // 60 km/j at x3
    tes_->aturMotor(bike);
    EXPECT_EQ(tes_->judul()->text(), "<color=#FFB80D>TES SPEED</color> \xC2\xB7 BEAT");
    struct Kasus {
        float v;
        bool hijau;
    };
    for (const Kasus& k : {Kasus{19.4f, true}, Kasus{19.2f, false}}) {
        tes_->MulaiLari(0);
        tes_->Ukur(1, 0);
        tes_->Ukur(k.v, 1);
        tes_->Segarkan(k.v * 3);
        EXPECT_EQ(tes_->nilai(1)->color(), k.hijau ? ZupTesSpeed::CHijau : (Color{1, 1, 1, 1})) << k.v;
        EXPECT_EQ(tes_->ket(0)->text(), "batas mesin 60");
    }
    // ULANG: back on the start 0.5 m up, the result cleared, no new run for half a second.
    GameObject* start = GameObject::create("TesSpeed_Start");
    start->transform().setPositionAndRotation({10, 2, 30}, Quaternion::euler(0, 90, 0));
    tes_->Ulang();
    EXPECT_NEAR(motor->transform().position().y, 2.5f, 1e-4f);
    EXPECT_NEAR(motor->transform().position().x, 10, 1e-4f);
    EXPECT_EQ(tes_->fase(), ZupTesSpeed::Fase::Siap);
    EXPECT_FLOAT_EQ(tes_->tampil().puncak, 0);
    EXPECT_GT(tes_->puncakSesi(), 0) << "the session's best stays";
    const float kini = Time::time();
    tes_->Ukur(2, kini + 0.4f);
    EXPECT_EQ(tes_->fase(), ZupTesSpeed::Fase::Siap);
    tes_->Ukur(2, kini + 0.6f);
    EXPECT_EQ(tes_->fase(), ZupTesSpeed::Fase::Lari);
}

TEST_F(TesSpeedTest, TheMapsLoadMakesTheTestAndTheLobbysLoadTheOpenerOnce) {
    for (const char* nama : {ZupTesSpeed::SCENE_TES, "SCENEBARU"})
        if (!SceneManager::hasScene(nama)) SceneManager::registerScene(nama, [](Scene) {});
    ZupTesSpeed::Aktif = true;
    SceneManager::loadScene(ZupTesSpeed::SCENE_TES);
    FrameLoop::runFrame(0.02f);
    ZupTesSpeed::SaatSceneDimuat(SceneManager::activeScene(), LoadSceneMode::Single);
    EXPECT_NE(GameObject::find("ZupTesSpeed"), nullptr);
    EXPECT_TRUE(ZupTesSpeed::Aktif);
    // The map without the test running makes nothing.
    destroyImmediate(GameObject::find("ZupTesSpeed"));
    ZupTesSpeed::Aktif = false;
    ZupTesSpeed::SaatSceneDimuat(SceneManager::activeScene(), LoadSceneMode::Single);
    EXPECT_EQ(GameObject::find("ZupTesSpeed"), nullptr);
    // KE DYNO: the lobby's load makes the opener and spends the request.
    ZupTesSpeed::_bukaDyno = true;
    SceneManager::loadScene("SCENEBARU");
    FrameLoop::runFrame(0.02f);
    ZupTesSpeed::SaatSceneDimuat(SceneManager::activeScene(), LoadSceneMode::Single);
    EXPECT_NE(GameObject::find("ZupTesSpeed_BukaDyno"), nullptr);
    EXPECT_FALSE(ZupTesSpeed::_bukaDyno);
}

}  // namespace
}  // namespace zup::game::test
