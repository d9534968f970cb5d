// Pulls on the roller in the test lobby: the sweep, the limiter hold, the
// heat and the blown engine, the hold-to-rev button and the wheel's turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoInstall.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/dyno/DynoTombolTahan.h"
#include "game/engine/DynoManager.h"
#include "game/engine/EngineTuningManager.h"
#include "game/garage/controller/GarageManager.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/PointerEventData.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// Drives the dyno room through whole pulls at a fixed 0.02 s step and judges it by its getters and
// its log lines. SetUp builds an empty scene with one garage and one bike, enters the room and
// waits until it is open, so each test starts idle and cold at 70 °C. Tests then press GEBER or
// call Tarik, run frames and compare. Heat runs from 0 to 1, which reads as 70 °C to 130 °C. The
// room's switches are static, so SetUp sets them again before each test.
class TarikTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The room's own buttons and pull, without the tuning computer in front of them.
        DynoSetelanUI::FITUR_AKTIF = false;
        startGameTest("zup-dyno-tarik-");
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        installDyno();
        // A healthy engine whatever part an earlier test fitted.
        PreferenceStore::shared().deleteAll();
        DynoRuang::SUHU_DYNO = true;
        DynoRuang::_tahanGas = false;
        DynoRuang::GasOtomatis = false;
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. Every line ends in a newline, and ada() searches the joined text.
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        playEmptyScene("Uji");
        auto* g = GameObject::create("Garasi")->addComponent<GarageManager>();
        // The garage only has to name the bike on show, so it is disabled and currentActiveMotor
        // is set by hand.
        g->setEnabled(false);
        GameObject* m = GameObject::create("MotorLobi");
        auto* mm = m->addComponent<MotorModManager>();
        mm->motorIDString = "BEAT";
        g->currentActiveMotor = mm;
        DynoRuang::Masuk();
        // Entering takes several frames. The wait ends after 200 frames, or 4 s, so a room that
        // never opens fails the assertion below with the log instead of hanging.
        for (int i = 0; i < 200 && !DynoRuang::Aktif(); ++i) frames(1);
        frames(20);
        ASSERT_TRUE(DynoRuang::Aktif()) << log_;
        r_ = DynoRuang::Instance.get();
    }
    void TearDown() override {
        DynoSetelanUI::FITUR_AKTIF = true;
        Log::removeSink(sink_);
        DynoRuang::SUHU_DYNO = true;
        FrameLoop::reset();
        Resources::reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Input and the frame loop get the same step, with input first, so a frame sees the
            // input state of its own step.
            Input::shared().beginFrame(0.02f);
            FrameLoop::runFrame(0.02f);
        }
    }
    // Rounds instead of cutting off: 1.8 / 0.02 may come out just under 90 in floating point, and
    // a plain cast would then lose a frame.
    void detik(float s) { frames(static_cast<int>(std::lround(s / 0.02f))); }
    bool ada(const std::string& t) const { return log_.find(t) != std::string::npos; }
    // Looks the button up by its path on each call and gives null when it is not there, so callers
    // assert before using it.
    DynoTombolTahan* tombol() {
        GameObject* go = GameObject::find("DynoRuang (otomatis)/UIDyno/Geber");
        return go ? go->getComponent<DynoTombolTahan>() : nullptr;
    }

    std::string log_;
    int sink_ = 0;
    DynoRuang* r_ = nullptr;
};

TEST_F(TarikTest, AGeberPullSweepsIdleToTheLimiterAndFallsBack) {
    // No engine manager: the fallback power figures, shown as percentages.
    EXPECT_FLOAT_EQ(r_->TenagaPuncak(), 9.9f);
    EXPECT_FLOAT_EQ(r_->dkStd(), 8.8f);
    EXPECT_EQ(r_->faktorDk(), 0);
    DynoRuang::Geber();
    EXPECT_TRUE(r_->SedangGeber());
    EXPECT_EQ(r_->setelanTerakhir(), (std::array<int, 4>{112, 40, 30, 0})) << "no saved tune: the stock one";
    // The sweep lasts 3.6 s and is linear in time, so 90 frames give the midpoint between idle and
    // maximum, here allowed to be off by 2 percent of the range.
    detik(1.8f);  // half the sweep
    const float separuh = r_->rpmIdle() + 0.5f * (r_->rpmMaks() - r_->rpmIdle());
    EXPECT_NEAR(r_->RpmSekarang(), separuh, 0.02f * (r_->rpmMaks() - r_->rpmIdle()));
    EXPECT_EQ(r_->gas(), 1);
    DynoRuang::Geber();  // a second GEBER during the pull does nothing
    // Now 3.8 s after the first press. Had the second press restarted the sweep, progress would
    // stand at only 2.0 / 3.6, about 0.56, and not at 1.
    detik(2.0f);
    EXPECT_EQ(r_->Kemajuan(), 1);
    detik(1.6f);
    EXPECT_FALSE(r_->SedangGeber()) << "a tap gives no limiter hold";
    EXPECT_FALSE(ada("[Dyno] gas ditahan di limiter"));
    EXPECT_EQ(r_->RpmSekarang(), r_->rpmIdle());
    EXPECT_TRUE(ada("[Dyno] tarikan: mesin Sehat, miskin "));
}

TEST_F(TarikTest, WithHeatOffTheHoldEndsAfterThirtySecondsAndNothingBlows) {
    DynoRuang::SUHU_DYNO = false;
    DynoRuang::TahanGas(true);
    DynoRuang::Geber();
    // The sweep plus 29 s of hold, one second short of the limit. Two more seconds pass the 30 s
    // mark, and the last 1.6 s let the engine fall back.
    detik(3.6f + 29.0f);
    EXPECT_TRUE(r_->SedangGeber());
    EXPECT_GT(r_->RpmSekarang(), 0.96f * r_->rpmMaks());
    detik(2.0f);
    EXPECT_TRUE(ada("[Dyno] gas ditahan di limiter 30.0 dtk")) << log_;
    EXPECT_FALSE(ada("JEBOL"));
    detik(1.6f);
    EXPECT_FALSE(r_->SedangGeber());
}

TEST_F(TarikTest, HoldingTheLimiterHeatsTheEngineUntilItBlows) {
    DynoRuang::TahanGas(true);
    DynoRuang::Geber();
    detik(3.7f);
    // Setting the heat to 0 drops what the sweep added, so waktu measures the limiter alone: 1 /
    // 0.03 is about 33.3 s, inside the 33 to 34 s checked below.
    r_->aturSuhu(0);  // at the limiter from 70 °C
    float waktu = 0;
    // The 60 s cap ends the loop when the engine never blows, and the log check after it then
    // fails.
    while (!ada("JEBOL di dyno") && waktu < 60) {
        frames(1);
        waktu += 0.02f;
    }
    EXPECT_TRUE(ada("[Dyno] 🔥 BEAT JEBOL di dyno (gas ditahan di limiter sampai 130°C)")) << log_;
    // From 70 °C at the lowest rate it takes at least 1 / 0.03 s at the limiter.
    EXPECT_GE(waktu, 33.0f);
    EXPECT_LT(waktu, 34.0f);
    EXPECT_TRUE(ada("[Dyno] mesin PANAS 1"));
    EXPECT_TRUE(r_->KunciPanas());
    detik(2);
    EXPECT_FALSE(r_->SedangGeber());
    // Locked: GEBER is refused with the temperature.
    log_.clear();
    DynoRuang::Geber();
    EXPECT_TRUE(ada("[Dyno] GEBER ditolak: mesin panas, tunggu < 100°C"));
    EXPECT_FALSE(r_->SedangGeber());
}

TEST_F(TarikTest, TheLockClosesAt85PercentAndOpensBelowHalf) {
    // Cooling takes 1/30 per second, so one frame removes 0.02 / 30 and lands on 0.85, which reads
    // 70 + 0.85 * 60 = 121 °C. Between 0.5 and 0.85 the lock keeps its last state.
    r_->aturSuhu(0.85f + 0.02f / 30);
    frames(1);  // cools to 0.85 in the frame, then the lock closes
    EXPECT_TRUE(ada("[Dyno] mesin PANAS 121°C → TARIK dikunci sampai < 100°C"));
    EXPECT_TRUE(r_->KunciPanas());
    EXPECT_FALSE(r_->Tarik(112, 40, 30, 0, false, 9.9f)) << "a locked engine is not pulled";
    // Jumps close to the opening point, because cooling there from 0.85 would take over ten
    // seconds. One frame gives about 0.4998, under the half that stands for 100 °C.
    r_->aturSuhu(0.5005f);
    frames(1);  // cools by 0.02 / 30 to just under a half
    EXPECT_TRUE(ada("[Dyno] mesin sudah dingin → TARIK dibuka lagi"));
    EXPECT_FALSE(r_->KunciPanas());
    EXPECT_TRUE(r_->Tarik(112, 40, 30, 0, false, 9.9f));
    EXPECT_FALSE(r_->Tarik(112, 40, 30, 0, false, 9.9f)) << "one pull at a time";
}

TEST_F(TarikTest, ADoublePressDuringAPullSwitchesTheAutomaticThrottleOn) {
    struct Kasus {
        float jeda;
        bool otomatis;
    };
    // The two gaps bracket the time limit for a double press: 0.5 s is too long and 0.3 s is short
    // enough.
    for (const Kasus k : {Kasus{0.5f, false}, Kasus{0.3f, true}}) {
        DynoTombolTahan* t = tombol();
        ASSERT_NE(t, nullptr);
        PointerEventData e;
        t->onPointerDown(e);
        EXPECT_TRUE(r_->SedangGeber());
        t->onPointerUp(e);
        detik(k.jeda);
        t->onPointerDown(e);
        EXPECT_EQ(DynoRuang::GasOtomatis, k.otomatis) << k.jeda;
        t->onPointerUp(e);
        // Letting go normally clears the hold. With the automatic throttle on the hold stays, so
        // _tahanGas has to equal the expected mode in both cases.
        EXPECT_EQ(DynoRuang::_tahanGas, k.otomatis) << "without the automatic throttle letting go ends the hold";
        if (k.otomatis) {
            t->onPointerDown(e);  // any press switches it off
            EXPECT_FALSE(DynoRuang::GasOtomatis);
            t->onPointerUp(e);
        }
        // Long enough for the sweep and the fall back to idle, so the next case's first press
        // starts a new pull and cannot pair with this one.
        detik(8);
        EXPECT_FALSE(r_->SedangGeber());
    }
}

TEST_F(TarikTest, LeavingDuringAPullStopsItAndGeberWorksNextVisit) {
    DynoRuang::GasOtomatis = false;
    DynoRuang::TahanGas(true);
    DynoRuang::Geber();
    detik(1);
    // Switched on just before leaving, so the false value checked below can only come from leaving
    // the room.
    DynoRuang::SetGasOtomatis(true);
    DynoRuang::Keluar();
    detik(1);
    EXPECT_FALSE(DynoRuang::Aktif());
    // The room object outlives the visit, so r_ may still be asked after Keluar and is used again
    // after the next Masuk.
    EXPECT_FALSE(r_->SedangGeber());
    EXPECT_FALSE(DynoRuang::GasOtomatis) << "the button is hidden with the canvas";
    DynoRuang::Masuk();
    detik(2);
    ASSERT_TRUE(DynoRuang::Aktif());
    GameObject* geber = GameObject::find("DynoRuang (otomatis)/UIDyno/Geber");
    ASSERT_NE(geber, nullptr);
    EXPECT_TRUE(geber->getComponent<Button>()->interactable());
    EXPECT_EQ(r_->SuhuDyno(), 0) << "every visit starts cold";
}

TEST_F(TarikTest, AWheelTurnedAboutAnotherAxisStaysAUnitRotation) {
    GameObject* induk = GameObject::create("SwingArm");
    GameObject* roda = GameObject::create("RodaBelakang", &induk->transform());
    roda->transform().setLocalRotation(Quaternion::euler(0, 25, 0));  // modelled with a turn about y
    r_->aturRoda(&roda->transform(), &induk->transform());
    DynoRuang::SUHU_DYNO = false;
    DynoRuang::TahanGas(true);
    DynoRuang::Geber();
    // 20 s of spinning, well inside the 30 s hold. Small rounding errors in a rotation that is
    // updated each frame would add up over 1000 frames and show as a length other than 1.
    frames(1000);
    const Quaternion q = roda->transform().localRotation();
    EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1.0f, 1e-4f);
    EXPECT_NEAR(roda->transform().localScale().x, 1.0f, 1e-4f);
}

// ---- the screens' feed -------------------------------------------------------

TEST_F(TarikTest, TheRpmMovesInStepsOfFiftyAndItsBarTurnsRedAboveNinetyPercent) {
    const float maks = r_->rpmMaks();
    struct Kasus {
        float rpm;
        const char* teks;
        bool merah;
    };
    // Halves go to the even step: 2025 -> 2000, 2075 -> 2100.
    for (const Kasus& k : {Kasus{2024, "2000", false}, Kasus{2025, "2000", false}, Kasus{2075, "2100", false},
                           Kasus{0.9f * maks, nullptr, false}, Kasus{0.9f * maks + 10, nullptr, true}}) {
        r_->aturRpm(k.rpm, 0);
        // Refreshes the screens by a direct call. No frame runs in this loop, so the pull logic
        // cannot change the rpm just set.
        r_->SegarkanLayar(true);
        ASSERT_FALSE(r_->teksRpm().empty());
        if (k.teks) EXPECT_EQ(r_->teksRpm()[0]->text(), k.teks) << k.rpm;
        ASSERT_NE(r_->batangRpm(), nullptr);
        // The bar follows the exact rpm and not the rounded text: 2024 shows as 2000 but fills
        // 2024 / maks.
        EXPECT_NEAR(r_->batangRpm()->anchorMax().x, k.rpm / maks, 1e-5f);
        const Color c = r_->gambarBatangRpm()->color();
        EXPECT_EQ(c.g < 0.5f, k.merah) << k.rpm << " (red has little green, yellow much)";
    }
}

TEST_F(TarikTest, AfterABlowUpTheHeatReadsRedAndWaitsAndTheNextVisitStillRefuses) {
    ASSERT_FALSE(r_->teksSuhu().empty());
    frames(5);
    EXPECT_EQ(r_->teksSuhu()[0]->text(), "SUHU 70°C");
    GameObject::create("Mesin")->addComponent<EngineTuningManager>();  // it keeps the blown flag
    r_->JebolDiDyno();
    ASSERT_TRUE(r_->MesinJebol());
    frames(5);
    const std::string panas = r_->teksSuhu()[0]->text();
    EXPECT_EQ(panas, "SUHU 130°C · TUNGGU DINGIN");
    EXPECT_LT(r_->teksSuhu()[0]->color().g, 0.5f) << "red";
    // A healthy engine would fall from 1 to 0 in 30 s and pass the unlocking half after 15 s, so
    // 40 s is ample to show the difference.
    detik(40);  // a blown engine never cools, so the lock stays
    EXPECT_TRUE(r_->KunciPanas());
    EXPECT_FALSE(ada("TARIK dibuka lagi"));
    DynoRuang::Keluar();
    detik(1);
    DynoRuang::Masuk();
    detik(2);
    ASSERT_TRUE(DynoRuang::Aktif());
    // The new visit resets the heat but not the blown flag, so the refusal below comes with a cold
    // reading.
    EXPECT_EQ(r_->teksSuhu()[0]->text(), "SUHU 70°C");
    EXPECT_FALSE(r_->Tarik(112, 40, 30, 0, false, 9.9f)) << "blown until repaired";
    log_.clear();
    DynoRuang::Geber();
    EXPECT_FALSE(r_->SedangGeber());
    EXPECT_EQ(r_->petunjukAlpha(), 1);
}

// A tap (no hold) on a bike with an exhaust marker: no limiter hold, and the flame and flash
// come right after the sweep.
TEST_F(TarikTest, ATapGivesNoHoldAndTheFlameComesRightAfterTheSweep) {
    // SetUp entered with a bike that had no marker, so the room is left, the marker added, and the
    // room entered again.
    DynoRuang::Keluar();
    detik(1);
    GameObject* motor = GameObject::find("MotorLobi");
    ASSERT_NE(motor, nullptr);
    GameObject::create("PosAsap", &motor->transform());
    DynoRuang::Masuk();
    detik(2);
    ASSERT_NE(r_->psApi(), nullptr);
    DynoRuang::Geber();
    // Stops 0.1 s before the sweep ends, when neither flame nor flash may show. The loop then
    // steps frame by frame to find the moment, giving up at 4 s.
    detik(3.5f);
    EXPECT_EQ(r_->psApi()->particleCount(), 0);
    EXPECT_FALSE(r_->kilatApi()->enabled());
    float t = 3.5f;
    while (r_->psApi()->particleCount() == 0 && t < 4) {
        frames(1);
        t += 0.02f;
    }
    EXPECT_NEAR(t, 3.6f, 0.05f);
    EXPECT_TRUE(r_->kilatApi()->enabled());
    EXPECT_FALSE(ada("[Dyno] gas ditahan di limiter"));
}

TEST_F(TarikTest, AHealthyRichKnockFreeEngineStopsAt103DegreesAndNeverLocks) {
    // Starts at 101.8 °C, just below the ceiling, so the sweep reaches it within its 180 frames.
    // The peak is taken per frame because a later reading could already be lower.
    r_->aturSuhu(0.53f);
    DynoRuang::Geber();
    float puncak = 0;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        puncak = std::max(puncak, r_->SuhuDyno());
    }
    EXPECT_NEAR(puncak, 0.55f, 1e-4f) << "the sweep's ceiling is 103 °C";
    EXPECT_FALSE(r_->KunciPanas());
    EXPECT_FALSE(ada("TARIK dikunci"));
}

TEST_F(TarikTest, TheComputersPullIsRefusedWhileClosedBusyRunningLockedOrBlown) {
    // Running and locked are above; here closed, busy (leaving) and blown.
    DynoRuang::Keluar();
    // Leaving makes the room busy at once, before a frame has run; one second later it is closed,
    // which is a separate reason to refuse.
    EXPECT_TRUE(r_->sibuk());
    EXPECT_FALSE(r_->Tarik(112, 40, 30, 0, false, 9.9f)) << "busy";
    detik(1);
    EXPECT_FALSE(r_->Tarik(112, 40, 30, 0, false, 9.9f)) << "closed";
    DynoRuang::Masuk();
    detik(2);
    GameObject::create("Mesin")->addComponent<EngineTuningManager>();
    r_->JebolDiDyno();
    // Puts the reading back to 70 °C, so the blown engine has to be refused although it is cold.
    r_->aturSuhu(0);
    EXPECT_FALSE(r_->Tarik(112, 40, 30, 0, false, 9.9f)) << "blown";
    EXPECT_FALSE(r_->SedangGeber());
}

}  // namespace
}  // namespace zup::game::test
