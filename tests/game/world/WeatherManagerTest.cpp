// The weather: the schedule's first and following spells, the rain draws'
// weights, the easing intensity and its event, the device tier and where the
// rain effect hovers.
#include <cmath>
#include <map>

#include "WorldFixture.h"
#include "game/world/WeatherManager.h"
#include "game/world/WeatherNetworkSync.h"
#include "platform/core/Time.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup::game::test {
namespace {

// Drives a WeatherManager with fixed time steps and reads back its spell, intensity and rain
// effect. A spell or SetIntensitas sets the target, the current intensity eases towards it, and
// the emission follows that intensity times the device tier's factor. Waiting is therefore a count
// of frames, and PilihBlokBerikutnya draws the next spell without waiting for the running one to
// end.
class Weather : public WorldTest {
protected:
    float menitBlok(WeatherManager& w) { return (w.SisaDetik() + 0.0f) / 60; }
};

TEST_F(Weather, TheFirstSpellIsClearForTwentyToThirtyFiveMinutes) {
    for (int seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        WeatherManager* w = cuaca(true, seed);
        EXPECT_EQ(w->CuacaSekarang(), "Cerah");
        EXPECT_FLOAT_EQ(w->TargetIntensitas(), 0);
        FrameLoop::runFrames(1, 0.02f);
        // The frame just run has already used up a little of the spell, so a 20 minute draw reads
        // slightly less than 20.
        EXPECT_GE(menitBlok(*w), 19.9f);
        EXPECT_LE(menitBlok(*w), 35.0f);
        EXPECT_NE(w->getComponent<WeatherNetworkSync>(), nullptr);
        destroyImmediate(&w->gameObject());
    }
}

TEST_F(Weather, ForcedRainDrawsDrizzleRainAndStormByTheirWeights) {
    WeatherManager* w = cuaca(true, 11, true);
    EXPECT_TRUE(w->CuacaSekarang() == "Gerimis" || w->CuacaSekarang() == "Hujan" || w->CuacaSekarang() == "Badai");
    std::map<std::string, int> n;
    const int kali = 4000;
    for (int i = 0; i < kali; ++i) {
        w->PilihBlokBerikutnya(true);
        ++n[w->CuacaSekarang()];
    }
    EXPECT_EQ(n["Cerah"], 0);
    // The weights 22, 14 and 4 add up to 40, so the shares are 0.55, 0.35 and 0.10. Over 4000
    // draws the tolerances are more than three standard deviations wide.
    EXPECT_NEAR(n["Gerimis"] / double(kali), 22.0 / 40, 0.03);
    EXPECT_NEAR(n["Hujan"] / double(kali), 14.0 / 40, 0.03);
    EXPECT_NEAR(n["Badai"] / double(kali), 4.0 / 40, 0.02);
}

TEST_F(Weather, AfterRainComesAClearSpellAndAfterClearRainAtAThird) {
    WeatherManager* w = cuaca(true, 3, true);
    int hujanSesudahCerah = 0, cerahSesudahCerah = 0;
    for (int i = 0; i < 3000; ++i) {
        const bool tadiHujan = w->CuacaSekarang() != "Cerah";
        w->PilihBlokBerikutnya(false);
        // A frame of zero length lets the manager update without using up any of the new spell.
        FrameLoop::runFrames(1, 0.0f);
        if (tadiHujan) {
            ASSERT_EQ(w->CuacaSekarang(), "Cerah");
            EXPECT_GE(menitBlok(*w), 19.9f);
            EXPECT_LE(menitBlok(*w), 35.0f);
        } else if (w->CuacaSekarang() == "Cerah") {
            ++cerahSesudahCerah;
            EXPECT_GE(menitBlok(*w), 9.9f);
            EXPECT_LE(menitBlok(*w), 20.0f);
        } else {
            ++hujanSesudahCerah;
        }
    }
    // Only draws made from clear weather count here. Rain is always followed by a clear spell, so
    // that is about 1 / 1.35 of the 3000, or some 2200.
    EXPECT_NEAR(hujanSesudahCerah / double(hujanSesudahCerah + cerahSesudahCerah), 0.35, 0.04);
}

// The 25 s are for the whole range from 0 to 1, so 0.7 takes 17.5 s: after 17 s the intensity is
// 0.68, and 17.6 s is enough to arrive.
TEST_F(Weather, IntensityEasesOverTwentyFiveSecondsAndRainStopsOnlyAtZero) {
    WeatherManager* w = cuaca();
    ParticleSystem* ps = w->Efek();
    w->SetIntensitas(0.7f, false);
    EXPECT_TRUE(w->IsHujan());
    FrameLoop::runFrames(17 * 20, 0.05f);  // 17 s
    EXPECT_LT(w->IntensitasHujan(), 0.7f);
    FrameLoop::runFrames(12, 0.05f);  // 17.6 s
    EXPECT_FLOAT_EQ(w->IntensitasHujan(), 0.7f);
    EXPECT_NEAR(ps->emission.rateOverTimeMultiplier, 0.7f, 1e-5f);
    w->SetIntensitas(0, false);
    FrameLoop::runFrames(17 * 20, 0.05f);
    // About 0.02 is left at this point, so it still rains although the target is already 0.
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_TRUE(w->IsHujan());
    FrameLoop::runFrames(12, 0.05f);
    EXPECT_FALSE(w->IsHujan());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ada("[Weather] ☀️ Hujan BERHENTI (tetes sisa dibiarin jatuh sampai abis).")) << log;
}

TEST_F(Weather, TheTargetEventFiresOnlyOnAChange) {
    WeatherManager* w = cuaca();
    std::vector<float> dapat;
    // Three calls give two events: the second repeats 0.35, and the third is heard with its
    // limited value even though it is applied at once.
    w->OnTargetIntensitasBerubah.push_back([&](float v) { dapat.push_back(v); });
    w->SetIntensitas(0.35f, false);
    w->SetIntensitas(0.35f, false);
    w->SetIntensitas(1.7f, true);
    ASSERT_EQ(dapat.size(), 2u);
    EXPECT_FLOAT_EQ(dapat[0], 0.35f);
    EXPECT_FLOAT_EQ(dapat[1], 1.0f);  // limited to 0..1
}

TEST_F(Weather, TheDeviceTierCutsOrSkipsTheRain) {
    struct Kasus {
        int tier;
        bool hujan;
        float pengali;
    };
    for (const Kasus k : {Kasus{1, false, 0}, Kasus{2, true, 0.45f}, Kasus{3, true, 1}, Kasus{-1, true, 1}}) {
        SCOPED_TRACE(k.tier);
        // Without this the skip message from tier 1 would still be found in the rounds after it.
        log.clear();
        WeatherManager* w = cuaca(false, 7, false, k.tier);
        w->SetIntensitas(1, true);
        EXPECT_EQ(w->IsHujan(), k.hujan);
        EXPECT_FLOAT_EQ(w->PengaliTier(), k.pengali);
        EXPECT_FLOAT_EQ(w->IntensitasHujan(), 1);  // readers still see the weather
        EXPECT_NEAR(w->Efek()->emission.rateOverTimeMultiplier, k.pengali, 1e-5f);
        EXPECT_EQ(ada("[Weather] 🌧️ Hujan di-SKIP — tier 1 di bawah tierMinimum 2 (HP kentang, jaga FPS)."), k.tier == 1) << log;
        FrameLoop::runFrames(5, 0.05f);
        EXPECT_EQ(w->Efek()->particleCount() > 0, k.hujan);
        // The effect is an object of its own, so it is removed along with the manager to keep it
        // out of the next round.
        destroyImmediate(&w->Efek()->gameObject());
        destroyImmediate(&w->gameObject());
    }
}

TEST_F(Weather, TheRainHangsAheadOfAndAboveTheRiderBySpeed) {
    WeatherManager* w = cuaca();
    GameObject* motor = GameObject::create("Motor");
    w->followTarget = motor;
    w->SetIntensitas(1, true);
    for (int i = 0; i < 200; ++i) {
        // 0.4 m in each 0.02 s frame is 20 m/s. The motor has no body, so its speed can only be
        // told from its change of position.
        motor->transform().setPosition(motor->transform().position() + Vector3{0, 0, 20 * 0.02f});
        FrameLoop::runFrames(1, 0.02f);
    }
    const Vector3 beda = w->Efek()->transform().position() - motor->transform().position();
    EXPECT_NEAR(beda.y, 13, 1e-3f);
    EXPECT_NEAR(beda.z, 5.65f, 0.02f);
    EXPECT_NEAR(beda.x, 0, 1e-3f);
}

TEST_F(Weather, WithNothingToFollowTheRainJumpsToTheCameraOnSearchFramesOnly) {
    WeatherManager* w = cuaca();
    GameObject* kam = GameObject::create("Kamera");
    kam->setTag("MainCamera");
    kam->addComponent<Camera>();
    w->SetIntensitas(1, true);
    int lompat = 0;
    Vector3 lalu = w->Efek()->transform().position();
    for (int i = 0; i < 40; ++i) {  // 2 s at 0.05 s a frame
        kam->transform().setPosition(Vector3{float(i), 0, 0});
        FrameLoop::runFrames(1, 0.05f);
        const Vector3 kini = w->Efek()->transform().position();
        // The camera moves 1 m every frame, so a still effect means no search was made. About 8
        // jumps in 2 s is one every 0.25 s, or five frames.
        if ((kini - lalu).magnitude() > 1e-4f) {
            ++lompat;
            EXPECT_NEAR(kini.x, float(i), 1e-3f);
            EXPECT_NEAR(kini.y, 13, 1e-3f);
        }
        lalu = kini;
    }
    EXPECT_GE(lompat, 7);
    EXPECT_LE(lompat, 9);
}

TEST_F(Weather, WithoutARainEffectTheWeatherIsOff) {
    GameObject* go = GameObject::create("WeatherManager");
    auto* w = go->addComponent<WeatherManager>();
    FrameLoop::runFrames(2, 0.02f);
    EXPECT_FALSE(w->enabled());
    EXPECT_FLOAT_EQ(w->IntensitasHujan(), 0);
    EXPECT_EQ(go->getComponent<WeatherNetworkSync>(), nullptr);
    EXPECT_TRUE(ada("[Weather] ⚠️ rainParticle kosong")) << log;
}

TEST(WeatherWX, TheRoomByteIsPercentRoundedHalfToEven) {
    // 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to 12 and 37.5
    // up to 38. Targets outside 0 to 1 are limited first.
    const std::pair<float, int> kasus[] = {{0.35f, 35}, {0.125f, 12}, {0.375f, 38}, {0.7f, 70}, {1, 100},
                                           {0, 0},      {1.5f, 100},  {-0.2f, 0},   {0.005f, 0}, {0.015f, 2}};
    for (auto [target, wx] : kasus) EXPECT_EQ(WeatherNetworkSync::NilaiWX(target), wx) << target;
    // NaN fails every ordered comparison, so limiting by comparisons alone could let it through to
    // the conversion; it has to come out as 0.
    EXPECT_EQ(WeatherNetworkSync::NilaiWX(std::nanf("")), 0);
}

}  // namespace
}  // namespace zup::game::test
