// The body bounce: when the throttle starts it, how strong and how long it
// swings, the garage test's throttle, spin and engine sound, the room's
// settings entry, the panel's labels, the plate that follows the arm, and
// the bikes it never runs on.
#include <limits>

#include "SuspensiFixture.h"
#include "game/chassis/GaragePargoyManager.h"
#include "game/chassis/MotorPargoy.h"
#include "game/chassis/MotorPargoyNet.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "platform/audio/AudioSourceComponent.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Drives the bike for a test: its speed forward and the throttle the engine sound reports.
class Pengemudi : public Behaviour {
public:
    // Held as a `Ref` and tested before use, so the driver copes with an engine sound that isn't
    // there.
    Ref<AdvancedEngineAudio> audio;
    float kecepatan = 0, gas = 0;
    void lateUpdate() override {
        // Moves the bike itself and hands no speed over; the bounce has to measure it from the
        // change in position.
        transform().setPosition(transform().position() + Vector3::forward() * (kecepatan * Time::deltaTime()));
        if (AdvancedEngineAudio* a = audio.get()) a->debug_Throttle = gas;
    }
    int executionOrder() const override { return 29000; }
};

// The pointers are borrowed: the three components sit on `r.root` and are valid as long as that
// object lives.
struct PargoyUji {
    Rangka r;
    AdvancedEngineAudio* audio = nullptr;
    MotorPargoy* pargoy = nullptr;
    Pengemudi* kemudi = nullptr;
};

}  // namespace

class PargoyTest : public SuspensiTest {
protected:
    // The mode needs both the purchase and the switch. Passing false clears the switch but leaves
    // the purchase in place.
    static void nyalakan(bool on = true) {
        PreferenceStore::shared().setInt("OWNED_premium3", 1);
        PreferenceStore::shared().setInt(MotorPargoy::PREF_KEY, on ? 1 : 0);
    }
    static PargoyUji motor(bool matic = true) {
        PargoyUji m;
        m.r = rangka();
        m.audio = m.r.root->addComponent<AdvancedEngineAudio>();
        // The transmission type is set before the bounce component is added, because a bike with a
        // gearbox is excluded from it.
        m.audio->isMatic = matic;
        m.pargoy = m.r.root->addComponent<MotorPargoy>();
        m.kemudi = m.r.root->addComponent<Pengemudi>();
        m.kemudi->audio = m.audio;
        return m;
    }
    /// Runs frames of 0.02 s for the seconds given, calling `lihat` after each with the time passed.
    template <class F>
    static void jalan(float detik, F&& lihat) {
        // Rounds instead of truncating, since a float division such as 2.7 / 0.02 may land just
        // under 135 and lose a frame.
        const int n = static_cast<int>(std::lround(detik / 0.02f));
        for (int i = 1; i <= n; ++i) {
            frames(1);
            // Passes the frame number times 0.02, so a check like |t - 0.9| < 1e-3 picks out
            // exactly one frame.
            lihat(static_cast<float>(i) * 0.02f);
        }
    }
    static void jalan(float detik) {
        jalan(detik, [](float) {});
    }
};

TEST_F(PargoyTest, ThrottleAtWalkingPaceSwingsSixDegreesForOneSecondThenFades) {
    nyalakan();
    PargoyUji m = motor();
    const Vector3 posDiam = m.r.lengan->localPosition();
    m.kemudi->kecepatan = 5;
    // A second of steady riding comes first, so that the measured speed has settled before the
    // throttle opens.
    jalan(1.0f);
    EXPECT_NEAR(m.pargoy->Kecepatan(), 5, 0.05f);
    EXPECT_FALSE(m.pargoy->Bergoyang());
    m.kemudi->gas = 0.4f;
    float puncak = 0;
    int silang = 0;
    float sebelum = 0;
    // Runs 0.2 s past the full 2.5 s duration, so the swing must have ended when the loop does.
    jalan(2.7f, [&](float t) {
        const float s = m.pargoy->SudutSekarang();
        // Looks only at the stretch between fade-in and fade-out, where the swing has its full
        // height.
        if (t > 0.4f && t < 1.0f) {
            puncak = std::max(puncak, std::fabs(s));
            if ((s > 0) != (sebelum > 0)) ++silang;
        }
        // Updated outside the window too, so the first comparison inside it is with the frame
        // directly before.
        sebelum = s;
        if (std::fabs(t - 0.9f) < 1e-3f) { EXPECT_NEAR(m.pargoy->Env(), 1, 1e-4f); }
        // The last 1.5 s of the 2.5 s fade in a straight line: at 1.76 s that leaves 0.74 / 1.5,
        // about 0.49.
        if (std::fabs(t - 1.76f) < 1e-3f) { EXPECT_NEAR(m.pargoy->Env(), (2.5f - 1.76f) / 1.5f, 0.03f); }
        // Checked on each frame: the angle may never exceed the 6 degree amplitude times the
        // current envelope.
        EXPECT_LE(std::fabs(s), 6 * m.pargoy->Env() + 1e-4f);
    });
    EXPECT_GT(puncak, 5.8f);
    EXPECT_LE(puncak, 6.0001f);
    // 3.2 swings a second: about four sign changes in 0.6 s.
    EXPECT_GE(silang, 3);
    EXPECT_LE(silang, 5);
    EXPECT_FALSE(m.pargoy->Bergoyang());
    // Compared exactly, not nearly: the stored rest pose has to be put back, or small errors would
    // build up with each swing.
    EXPECT_EQ(m.r.lengan->localPosition(), posDiam);
    EXPECT_EQ(m.r.lengan->localRotation(), Quaternion::identity());
}

TEST_F(PargoyTest, AtSpeedOnlyTheContinuousStyleStartsAndHoldsWhileTheThrottleStaysOpen) {
    nyalakan();
    PargoyUji m = motor();
    m.kemudi->kecepatan = 15;
    jalan(1.0f);
    m.kemudi->gas = 0.5f;
    jalan(1.0f);
    EXPECT_EQ(m.pargoy->Env(), 0);
    EXPECT_FALSE(m.pargoy->Bergoyang());

    // Closes the throttle before changing the style, so the next opening counts as a new start.
    m.kemudi->gas = 0;
    m.pargoy->SetSetelan(6, 3.2f, 2.5f, true);
    jalan(0.1f);
    m.kemudi->gas = 0.5f;
    jalan(0.2f);
    m.kemudi->gas = 0.2f;  // above half the threshold: still open
    // Longer than the 2.5 s duration, so a swing that merely ran its course would be over by now.
    jalan(4.0f);
    EXPECT_GT(m.pargoy->Env(), 0.95f);
    // Below half the threshold the throttle counts as closed, and the 1.5 s fade fits into the 1.8
    // s that follow.
    m.kemudi->gas = 0.1f;
    jalan(1.8f);
    EXPECT_FALSE(m.pargoy->Bergoyang());
}

TEST_F(PargoyTest, ReopeningTheThrottleRestartsTheFullDuration) {
    nyalakan();
    PargoyUji m = motor();
    m.kemudi->kecepatan = 5;
    jalan(0.5f);
    m.kemudi->gas = 1;
    jalan(1.5f);
    m.kemudi->gas = 0;
    jalan(0.3f);
    // 1.8 s after the first opening the envelope is near (2.5 - 1.8) / 1.5 = 0.47, which shows
    // that the fade had begun before the throttle reopens.
    EXPECT_LT(m.pargoy->Env(), 0.9f);
    m.kemudi->gas = 1;
    jalan(0.9f);
    EXPECT_NEAR(m.pargoy->Env(), 1, 1e-4f);
    // Counted from the second opening: 2.5 - 0.9 = 1.6 s remain. Without a restart the first swing
    // would have run out by this time.
    EXPECT_NEAR(m.pargoy->SisaGoyang(), 2.5f - 0.9f, 0.03f);
}

TEST_F(PargoyTest, GarageTestOpensThenReleasesTheThrottleRevsAndRestoresTheMute) {
    nyalakan();
    PargoyUji m = motor();
    m.audio->RedlineRPM = 10000;
    m.audio->IdleRPM = 1500;
    auto* idle = m.r.root->addComponent<AudioSourceComponent>();
    m.audio->Idle = idle;
    // Muted on purpose, so that the test run has to lift the mute and put it back afterwards.
    m.audio->SetMuted(true);
    jalan(0.1f);
    m.pargoy->TesLobi(3);
    // No frame has run since the call, so the test state and the unmuting must take effect inside
    // `TesLobi`.
    EXPECT_TRUE(m.pargoy->LagiTes());
    EXPECT_FALSE(m.audio->IsMuted());
    // Covers the whole run: 3 s of open throttle, then 1.2 s for the wheel to slow down, 4.2 s in
    // all. It is therefore still on at 4.1 s and over at 4.3 s.
    jalan(4.3f, [&](float t) {
        // The wheel takes 0.7 s to reach full spin, so it is at about 0.51 here.
        if (std::fabs(t - 0.36f) < 1e-3f) { EXPECT_NEAR(m.pargoy->PutarTes(), 0.36f / 0.7f, 0.03f); }
        if (std::fabs(t - 1.0f) < 1e-3f) {
            EXPECT_EQ(m.pargoy->PutarTes(), 1);
            EXPECT_EQ(m.pargoy->GasTerakhir(), 1);
            EXPECT_NEAR(m.audio->GetCurrentRPM(), 7500, 1);
            EXPECT_TRUE(m.pargoy->Bergoyang());
        }
        if (std::fabs(t - 2.96f) < 1e-3f) { EXPECT_EQ(m.pargoy->GasTerakhir(), 1); }
        if (std::fabs(t - 3.1f) < 1e-3f) { EXPECT_EQ(m.pargoy->GasTerakhir(), 0); }
        // 0.6 s after the release, half of the 1.2 s slowdown has passed.
        if (std::fabs(t - 3.6f) < 1e-3f) { EXPECT_NEAR(m.pargoy->PutarTes(), 1 - 0.6f / 1.2f, 0.04f); }
        if (std::fabs(t - 4.1f) < 1e-3f) { EXPECT_TRUE(m.pargoy->LagiTes()); }
    });
    EXPECT_FALSE(m.pargoy->LagiTes());
    EXPECT_EQ(m.pargoy->PutarTes(), 0);
    EXPECT_TRUE(m.audio->IsMuted());
}

TEST_F(PargoyTest, AShortTestStillOpensForHalfASecondAndWithTheModeOffNeverSwings) {
    nyalakan(false);
    PargoyUji m = motor();
    // Asks for 0.2 s but gets the minimum of 0.5 s: the throttle is still open at 0.44 s and
    // closed at 0.54 s.
    m.pargoy->TesLobi(0.2f);
    jalan(0.44f);
    EXPECT_EQ(m.pargoy->GasTerakhir(), 1);
    jalan(0.1f);
    EXPECT_EQ(m.pargoy->GasTerakhir(), 0);
    // Closing the throttle does not end the test; the wheel first runs down, to about 1.7 s after
    // the start.
    EXPECT_GT(m.pargoy->PutarTes(), 0);
    EXPECT_FALSE(m.pargoy->Bergoyang());
    jalan(1.3f);
    EXPECT_FALSE(m.pargoy->LagiTes());
}

TEST_F(PargoyTest, WheelSpinKeepsAUnitRotation) {
    Transform* induk = anak(GameObject::create("Akar")->transform(), "RearWheelParent", {0, 0.3f, 0});
    Transform* roda = anak(*induk, "RearWheel", {0, 0, 0});
    // Begins with a turn about the other axes, so the zero checks on y and z below show that
    // `PutarRoda` leaves nothing but rotation about x.
    roda->setLocalRotation(Quaternion::euler(0, 30, 10));
    MotorPargoy::PutarRoda(roda, induk, 0.28f, 14, 0.02f);
    const Quaternion q = roda->localRotation();
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5f);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(q.z, 0);
    roda->setLocalRotation(Quaternion::identity());
    MotorPargoy::PutarRoda(roda, induk, 0.28f, 14, 0.02f);
    // The angle is distance over radius: 14 * 0.02 / 0.28 = 1 radian, or 57.3 degrees.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), roda->localRotation()), 1 * 57.29578f, 0.01f);
    // Too small a radius or no parent: nothing.
    MotorPargoy::PutarRoda(roda, nullptr, 0.28f, 14, 0.02f);
    // Dividing by so small a radius would turn the wheel 56 radians in one frame. The angle
    // checked next is still the one from the earlier call.
    MotorPargoy::PutarRoda(roda, induk, 0.005f, 14, 0.02f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), roda->localRotation()), 57.29578f, 0.01f);
}

TEST_F(PargoyTest, ReceivedAndStoredSettingsAreClampedAndNonFiniteStoredOnesTakeDefaults) {
    PargoyUji m = motor();
    struct Kasus {
        std::string nilai;
        bool diterima;
        float amp, freq, lama;
        bool terus;
    };
    // Fields are amplitude, frequency, duration and style. The first row hits limits on both
    // sides: 12 drops to 10, 1 rises to 2, 9 drops to 5. Unreadable numbers in a received entry
    // become the lower limit, 2 for both fields in the third row, and an entry with three fields
    // is refused as a whole.
    for (const Kasus& k : {Kasus{"12|1|9|1", true, 10, 2, 5, true}, Kasus{"4.5|3|2|0", true, 4.5f, 3, 2, false},
                           Kasus{"nan|x|3|1", true, 2, 2, 3, true}, Kasus{"7|3|2", false, 0, 0, 0, false}}) {
        // Puts known values back before each row, so one row's result can't pass for the next
        // one's.
        m.pargoy->SetSetelan(6, 3.2f, 2.5f, false);
        EXPECT_EQ(MotorPargoyNet::Terima(*m.r.root, "PARGOYSET", k.nilai), k.diterima) << k.nilai;
        if (!k.diterima) continue;
        EXPECT_FLOAT_EQ(m.pargoy->amplitudeDeg, k.amp) << k.nilai;
        EXPECT_FLOAT_EQ(m.pargoy->frekuensiGas, k.freq) << k.nilai;
        EXPECT_FLOAT_EQ(m.pargoy->lamaGoyang, k.lama) << k.nilai;
        EXPECT_EQ(m.pargoy->gayaTerus, k.terus) << k.nilai;
    }
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat("PARGOY_AMP_UJI", 20);
    // A stored NaN becomes the default 3.2, unlike a received one, which becomes the lower limit.
    p.setFloat("PARGOY_FREQ_UJI", std::numeric_limits<float>::quiet_NaN());
    // Too short, so it is raised to the minimum of 1 s.
    p.setFloat("PARGOY_LAMA_UJI", 0.2f);
    p.setFloat("PARGOY_GAYA_UJI", 1);
    const MotorPargoy::Setelan s = MotorPargoy::BacaSetelan("UJI");
    EXPECT_EQ(s.amp, 10);
    EXPECT_FLOAT_EQ(s.freq, 3.2f);
    EXPECT_EQ(s.lama, 1);
    EXPECT_TRUE(s.terus);
}

TEST_F(PargoyTest, TheRoomEntriesFollowThePremiumAndTheSwitch) {
    EXPECT_EQ(MotorPargoyNet::EntriRoom("UJI"), std::vector<std::string>{"PARGOY:0"});
    nyalakan();
    PreferenceStore::shared().setFloat("PARGOY_AMP_UJI", 8.5f);
    PreferenceStore::shared().setFloat("PARGOY_GAYA_UJI", 1);
    // Frequency and duration were never stored for this bike, so the entry carries the defaults
    // 3.2 and 2.5.
    EXPECT_EQ(MotorPargoyNet::EntriRoom("UJI"), (std::vector<std::string>{"PARGOY:1", "PARGOYSET:8.5|3.2|2.5|1"}));
    // The switch is still on at this point; losing the purchase alone is enough to report 0 and
    // drop the settings.
    PreferenceStore::shared().setInt("OWNED_premium3", 0);
    EXPECT_EQ(MotorPargoyNet::EntriRoom("UJI"), std::vector<std::string>{"PARGOY:0"});
}

TEST_F(PargoyTest, PanelLabels) {
    EXPECT_EQ(GaragePargoyManager::LabelTinggi(2), "Tinggi: 0%");
    EXPECT_EQ(GaragePargoyManager::LabelTinggi(6), "Tinggi: 50%");
    EXPECT_EQ(GaragePargoyManager::LabelTinggi(10), "Tinggi: 100%");
    // The scale runs from 2 to 10 degrees, so 2.5 is 0.5 / 8 = 6.25 %, shown without decimals.
    EXPECT_EQ(GaragePargoyManager::LabelTinggi(2.5f), "Tinggi: 6%");
    EXPECT_EQ(GaragePargoyManager::LabelCepat(3.2f), "Kecepatan: 3.2x / dtk");
    EXPECT_EQ(GaragePargoyManager::LabelLama(5), "Lama: 5.0 dtk");
    EXPECT_EQ(GaragePargoyManager::LabelGaya(true), "Gaya: Terus digas");
    EXPECT_EQ(GaragePargoyManager::LabelGaya(false), "Gaya: Sekali gas");
}

TEST_F(PargoyTest, APlateWithAFramePointTurnsAtMostItsLimitAndReturnsExactly) {
    nyalakan();
    PargoyUji m = motor();
    Transform* plat = m.r.plat;
    // The frame point sits just above and behind the arm pivot, so the plate would turn far.
    const Vector3 b = m.r.lengan->position();
    // Takes the wanted world position minus the plate's, which gives the right local position as
    // long as the plate is neither turned nor scaled.
    anak(*plat, MotorPargoy::NAMA_TITIK_RANGKA, b + Vector3{0, 0.05f, 0.03f} - plat->position());
    const Vector3 pos0 = plat->localPosition();
    const Quaternion rot0 = plat->localRotation();
    m.pargoy->SetSetelan(10, 3.2f, 1, false);
    // The speed stays 0 in this test, so a standing bike swings as well.
    m.kemudi->gas = 1;
    float terbesar = 0;
    jalan(2.0f, [&](float) {
        // Frames at rest are skipped, since the checks below apply to a plate in motion.
        if (!m.pargoy->Bergoyang()) return;
        ASSERT_EQ(m.pargoy->Plat(), plat);
        terbesar = std::max(terbesar, Quaternion::angle(rot0, plat->localRotation()));
    });
    // The straight distance from arm pivot to frame point, about 0.058. With so short a lever a
    // small arm movement means a large turn of the plate.
    EXPECT_NEAR(m.pargoy->infoLenganMounting, std::sqrt(0.05f * 0.05f + 0.03f * 0.03f), 1e-4f);
    // The lower bound shows that the 25 degree limit is really reached; without it a plate that
    // hardly moved would pass too.
    EXPECT_GT(terbesar, 24.0f);
    EXPECT_LE(terbesar, 25.01f);
    EXPECT_FALSE(m.pargoy->Bergoyang());
    EXPECT_EQ(plat->localPosition(), pos0);
    EXPECT_EQ(plat->localRotation(), rot0);
}

TEST_F(PargoyTest, SwitchingOffMidSwingLetsItFadeAndRestoresTheArm) {
    nyalakan();
    PargoyUji m = motor();
    const Vector3 pos0 = m.r.lengan->localPosition();
    m.kemudi->gas = 1;
    jalan(0.5f);
    ASSERT_TRUE(m.pargoy->Bergoyang());
    // The throttle stays open, so it is the switch that ends the swing here.
    nyalakan(false);
    jalan(0.2f);
    EXPECT_TRUE(m.pargoy->Bergoyang());
    // 0.7 s after switching off the swing is over, although the normal duration would have kept it
    // going for another 1.3 s.
    jalan(0.5f);
    EXPECT_FALSE(m.pargoy->Bergoyang());
    EXPECT_EQ(m.r.lengan->localPosition(), pos0);
    EXPECT_EQ(m.r.lengan->localRotation(), Quaternion::identity());
}

TEST_F(PargoyTest, ABikeWithAGearboxNeverBouncesEvenWhenTheRoomSaysSo) {
    nyalakan();
    // Built without `motor`, because the bounce component must be missing at first: `getComponent`
    // finds it only after the room entry has been received.
    Rangka r = rangka();
    r.root->addComponent<AdvancedEngineAudio>()->isMatic = false;
    // The entry is accepted even though this bike can't bounce; the refusal shows in `Berlaku` and
    // in the disabled component.
    ASSERT_TRUE(MotorPargoyNet::Terima(*r.root, "PARGOY", "1"));
    MotorPargoy* p = r.root->getComponent<MotorPargoy>();
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->Berlaku());
    EXPECT_FALSE(p->enabled());
    p->TesLobi(3);
    EXPECT_FALSE(p->LagiTes());
    EXPECT_FALSE(MotorPargoy::MotorMatic(nullptr));
}
