// The rotor magnet that spins with the engine, and the two-stroke smoke.

#include <cmath>

#include "EngineFixture.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/Bike2TakSmoke.h"
#include "game/engine/ZupRotorMagnet.h"
#include "game/ride/BikeNetView.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Tests two effects that take their input from AdvancedEngineAudio: a magnet part that turns at a
// speed set by the rpm, and smoke whose rate follows throttle and rpm. The rotor cases build their
// parts from scaled cubes, so the scale alone decides which side is thin and thereby the axis. The
// smoke cases disable the audio component, write its fields and run frames until the rate has
// settled. Frame times are given explicitly wherever an angle, a rate or a cooldown is measured.
GameObject* meshObject(const std::string& name, Transform* parent, const Vector3& scale) {
    GameObject* g = GameObject::create(name, parent);
    g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    g->addComponent<MeshRenderer>();
    g->transform().setLocalScale(scale);
    return g;
}

}  // namespace

class EngineRotor : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        motor = GameObject::create("Motor");
        mm = motor->addComponent<MotorModManager>();
        mm->motorIDString = "RXKING";
        audio = motor->addComponent<AdvancedEngineAudio>();
        audio->IdleRPM = 1500;
        audio->RedlineRPM = 10000;
        ModSlot slot;
        slot.partType = MotorPartType::Magnet;
        slot.mountPoint = &GameObject::create("Mount_Magnet", &motor->transform())->transform();
        mm->modSlots.push_back(slot);
        frames(1);
        // The slot list has to be filled and the first frame run by now; the rotor component is
        // fetched only after this call.
        ZupRotorMagnet::Siapkan(mm);
        rotor = motor->getComponent<ZupRotorMagnet>();
    }
    /// Fits a magnet part: root → pivot → disc of the given size and a cover.
    GameObject* fit(const Vector3& disc, bool meshOnRoot = false) {
        Transform* mount = mm->SlotDari(MotorPartType::Magnet)->mountPoint.get();
        // With meshOnRoot the mesh hangs directly on the mount, with no empty object between them
        // that could be turned.
        GameObject* root = meshOnRoot ? meshObject("MagnetPolos", mount, disc) : GameObject::create("Magnet", mount);
        if (!meshOnRoot) {
            GameObject* pivot = GameObject::create("Poros", &root->transform());
            meshObject("Piringan", &pivot->transform(), disc);
            // The cover shares the pivot with the disc, so turning the pivot alone would carry it
            // along. That makes it the probe for parts that must stay still.
            cover = meshObject("Cover", &pivot->transform(), Vector3(0.3f, 0.3f, 0.05f));
        }
        // Only the slot's pointer changes. The part fitted before stays in the scene until a case
        // destroys it.
        mm->SlotDari(MotorPartType::Magnet)->currentObject = root;
        return root;
    }
    GameObject* motor = nullptr;
    GameObject* cover = nullptr;
    MotorModManager* mm = nullptr;
    AdvancedEngineAudio* audio = nullptr;
    ZupRotorMagnet* rotor = nullptr;
};

TEST_F(EngineRotor, TargetSpeedFollowsTheEngine) {
    // Without an audio component the idle speed of 240° a second applies.
    EXPECT_FLOAT_EQ(ZupRotorMagnet::kecepatanTarget(nullptr), 240);
    audio->currentRPM = 1500;
    EXPECT_FLOAT_EQ(ZupRotorMagnet::kecepatanTarget(audio), 240);
    audio->currentRPM = 10000;
    EXPECT_FLOAT_EQ(ZupRotorMagnet::kecepatanTarget(audio), 600);
    // 5750 lies halfway between 1500 and 10000, which gives 240 + 0.5 × (600 − 240) = 420.
    audio->currentRPM = 5750;
    EXPECT_FLOAT_EQ(ZupRotorMagnet::kecepatanTarget(audio), 420);
    GameObject* idle = GameObject::create("Suara_Idle", &motor->transform());
    audio->Idle = idle->addComponent<AudioSourceComponent>();
    audio->SetMuted(true);
    // Muted, the target falls back to idle speed, although the rpm was last set to 5750.
    EXPECT_FLOAT_EQ(ZupRotorMagnet::kecepatanTarget(audio), 240);
}

TEST_F(EngineRotor, AFlatDiscSpinsAboutItsThinEdgeWhileTheCoverStaysStill) {
    ASSERT_TRUE(rotor);
    fit(Vector3(0.2f, 0.03f, 0.2f));
    // The audio component stays enabled in this case, so the rpm goes in through its network
    // override and not by writing currentRPM.
    audio->SetNetworkOverride(1500, 0, 0);  // the engine idles
    // Read before anything turns, so that drift over all the following frames would show.
    const Quaternion coverRot = cover->transform().rotation();
    const Vector3 coverPos = cover->transform().position();
    frames(30, 1.0f / 60);  // up to speed
    ASSERT_TRUE(rotor->poros());
    EXPECT_TRUE(rotor->adaSumbuMesh());
    EXPECT_EQ(rotor->sumbuInduk(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(rotor->kecepatan(), 240);
    const float a0 = rotor->sudut();
    frames(15, 1.0f / 60);
    // Fifteen frames of 1/60 s make 0.25 s, and 240 × 0.25 = 60°. Adding 360 before fmod keeps the
    // difference positive when the angle wraps between the two readings: from 350 to 50 gives −300
    // + 360 = 60.
    EXPECT_NEAR(std::fmod(rotor->sudut() - a0 + 360, 360), 60, 0.1f);  // 240°/s for a quarter second
    EXPECT_LT(Quaternion::angle(cover->transform().rotation(), coverRot), 0.01f);
    EXPECT_LT(Vector3::distance(cover->transform().position(), coverPos), 1e-5f);
    // Shows that the pivot really has turned, so the cover is not still merely because nothing
    // moved.
    EXPECT_GT(Quaternion::angle(rotor->poros()->localRotation(), Quaternion::identity()), 1);

    // At the redline and 30 frames a second, 9° a frame at most: 270°/s.
    audio->SetNetworkOverride(10000, 1, 0);
    frames(30, 1.0f / 30);
    EXPECT_FLOAT_EQ(rotor->kecepatan(), 600);
    const float b0 = rotor->sudut();
    frames(10, 1.0f / 30);
    // kecepatan still reports 600, which would be 20° a frame at 1/30 s and 200° in ten frames.
    // The cap makes it 10 × 9 = 90°.
    EXPECT_NEAR(std::fmod(rotor->sudut() - b0 + 360, 360), 90, 0.1f);
}

TEST_F(EngineRotor, PartsWithoutAPivotOrADiscShapeAreHandled) {
    LogCapture log;
    fit(Vector3(0.2f, 0.2f, 0.03f), true);  // the mesh sits on the part's root
    frames(3);
    EXPECT_FALSE(rotor->poros());
    EXPECT_TRUE(log.contains("ga ada objek kosong buat diputer"));
    // A cube-like disc gives no axis of its own: the bike's sideways axis is used.
    GameObject* old = mm->SlotDari(MotorPartType::Magnet)->currentObject.get();
    // The new part goes into the slot before the old one is destroyed, so the slot never refers to
    // a destroyed object.
    fit(Vector3(0.2f, 0.2f, 0.2f));
    destroy(old);
    frames(3);
    ASSERT_TRUE(rotor->poros());
    EXPECT_FALSE(rotor->adaSumbuMesh());
    EXPECT_EQ(rotor->sumbuInduk(), Vector3(1, 0, 0));
    // Changing the part restores the old one and starts the new one at angle 0.
    Transform* pivot = rotor->poros();
    fit(Vector3(0.2f, 0.03f, 0.2f));
    frames(1);
    // The earlier part was not destroyed this time, so its pivot can still be read and must be
    // back at its resting rotation.
    EXPECT_LT(Quaternion::angle(pivot->localRotation(), Quaternion::identity()), 1e-3f);
}

class EngineSmoke : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without a lookup the fixture's bike has no net view. The remote case below installs one
        // for its own bike only.
        BikeNetView::setLookup(nullptr);
        Resources::registerTemplate("Uji/Asap", [](GameObject& root) { root.addComponent<ParticleSystem>(); });
        motor = GameObject::create("RXKing");
        audio = motor->addComponent<AdvancedEngineAudio>();
        audio->RedlineRPM = 10000;
        // Has to exist before the first frame, in which the smoke starts; the first case expects
        // it to be chosen as the emission point by its name.
        GameObject::create("PosAsap", &motor->transform())->transform().setLocalPosition(Vector3(0.2f, 0.3f, -0.8f));
        smoke = motor->addComponent<Bike2TakSmoke>();
        smoke->smokePrefab = Resources::loadTemplate("Uji/Asap");
        frames(1);
        audio->setEnabled(false);  // the test sets rpm and throttle
    }
    void TearDown() override {
        // These hooks are static and would carry over into the next case.
        Bike2TakSmoke::prioritasTier = {};
        BikeNetView::setLookup(nullptr);
        EngineTest::TearDown();
    }
    // Holds the input for two seconds of frames, enough for the rate to come to rest within the
    // 0.01 that the cases allow.
    float settle(float throttle, float rpm) {
        audio->debug_Throttle = throttle;
        audio->currentRPM = rpm;
        frames(120, 1.0f / 60);
        return smoke->rateKini();
    }
    GameObject* motor = nullptr;
    AdvancedEngineAudio* audio = nullptr;
    Bike2TakSmoke* smoke = nullptr;
};

TEST_F(EngineSmoke, TheStreamFollowsThrottleAndRpm) {
    ASSERT_TRUE(smoke->asap());
    EXPECT_EQ(smoke->titikKini()->gameObject().name(), "PosAsap");
    EXPECT_NEAR(settle(0, 1500), 6, 0.01f);
    EXPECT_NEAR(settle(1, 10000), 70, 0.01f);
    // The full rate lies 64 above the idle rate of 6, and 6 + 0.7 × 64 = 50.8. At half the
    // redline, full throttle therefore adds 70 % of its smoke.
    EXPECT_NEAR(settle(1, 5000), 50.8f, 0.01f);
    smoke->SetAktif(false);
    EXPECT_EQ(smoke->rateKini(), 0);
    // Switched off, the smoke stays at zero even while the throttle is held open.
    EXPECT_EQ(settle(1, 5000), 0);
}

TEST_F(EngineSmoke, ASnappedThrottleBurstsOncePerCooldown) {
    // Starts from a closed throttle, so that the jump to 1 happens within a single frame.
    settle(0, 5000);
    audio->debug_Throttle = 1;
    frames(1, 1.0f / 60);
    EXPECT_EQ(smoke->semburanTerakhir, 28);  // 22 × 1.25 = 27.5, to the even 28
    // Cleared by hand, so a second burst would show as a number other than 0.
    smoke->semburanTerakhir = 0;
    audio->debug_Throttle = 0;
    // The throttle is let go so that the next opening is a snap again. Only three frames, 0.05 s,
    // pass since the first burst, so the cooldown alone holds the second one back.
    frames(2, 1.0f / 60);
    audio->debug_Throttle = 1;
    frames(1, 1.0f / 60);  // within 0.22 s of the first
    EXPECT_EQ(smoke->semburanTerakhir, 0);
}

TEST_F(EngineSmoke, WeakDevicesAndFarRemoteBikesSmokeLess) {
    Bike2TakSmoke::prioritasTier = [] { return std::optional<int>(2); };
    // The smoke started before the hook was set, so it has to be told to read the tier again. Tier
    // 2 halves the idle rate from 6 to 3, and tier 1 gives none.
    smoke->RefreshTier();
    EXPECT_NEAR(settle(0, 1500), 3, 0.01f);
    Bike2TakSmoke::prioritasTier = [] { return std::optional<int>(1); };
    smoke->RefreshTier();
    EXPECT_EQ(settle(1, 1500), 0);
}

namespace {
// A net view that makes a bike count as another player's: isMine is false, and both send calls
// drop what they are given.
class OthersView : public BikeNetView {
public:
    int viewId() const override { return 40; }
    bool isMine() const override { return false; }
    int controllerActor() const override { return 2; }
    void sendToOthers(const std::string&, const NetArray&) override {}
    void sendToPlayer(int, const std::string&, const NetArray&) override {}
};
}  // namespace

TEST_F(EngineSmoke, ARemoteBikeSmokesLessAndNotAtAllFarFromTheCamera) {
    // Static because the lookup hands out its address, which must stay valid until TearDown
    // removes the lookup.
    static OthersView view;
    GameObject* cam = GameObject::create("Kamera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    GameObject* other = GameObject::create("Lain");
    // Installed before the other bike gets its components, so these find it remote from their
    // first frame. The address comparison leaves the fixture's own bike without a view.
    BikeNetView::setLookup([other](const GameObject& g) -> BikeNetView* { return &g == other ? &view : nullptr; });
    auto* a = other->addComponent<AdvancedEngineAudio>();
    GameObject::create("PosAsap", &other->transform());
    auto* s = other->addComponent<Bike2TakSmoke>();
    s->smokePrefab = Resources::loadTemplate("Uji/Asap");
    frames(1);
    a->setEnabled(false);
    a->debug_Throttle = 0;
    other->transform().setPosition(Vector3(50, 0, 0));
    frames(120, 1.0f / 60);
    EXPECT_FALSE(s->debugLokal);
    // At 50 units from the camera the idle rate of 6 is scaled by 0.55 to 3.3. At 80 units it is
    // zero, so the cut-off lies between the two.
    EXPECT_NEAR(s->rateKini(), 6 * 0.55f, 0.01f);
    other->transform().setPosition(Vector3(80, 0, 0));
    frames(120, 1.0f / 60);
    EXPECT_EQ(s->rateKini(), 0);
}
