// The rider on the dyno with the test figure and a bike whose grips are two
// hand targets: the route round the bike, the spot, the reach, the throttle
// roll, the walk's time-out, the shadow rider's borrowed grip and the release.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoInstall.h"
#include "game/dyno/DynoKarakter.h"
#include "game/dyno/DynoRuang.h"
#include "game/dyno/DynoSetelanUI.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/pose/BikerAnimationController.h"
#include "game/shell/DetektorAktif.h"
#include "game/shell/ShellReset.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TestFigure.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// Drives the dyno's rider step by step. Most cases build a bike and a figure, have
// DynoKarakter::Buat join them, call KeMotor to start the walk and then step time by hand with
// langkah, without the frame loop; the last case runs the whole room through real frames instead.
// avatar() has to run before langkah, because it fills the animator and bone lists that langkah
// resets on each step. Messages gather in log_ for the whole case, and ada searches them to see
// which path the rider took.
class KarakterTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-dyno-karakter-");
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        AnimationResources::install();
        // The hand hooks are one table shared by the whole process, so a case must start with it
        // empty or it would find a hand solver set up by another case.
        DynoKarakter::kaitTangan() = {};
        sink_ = Log::addSink([this](const LogLine& l) { log_ += l.text + "\n"; });
        playEmptyScene("Uji");
    }
    void TearDown() override {
        // A case may install hooks that capture its own local variables by reference. Those locals
        // are gone by now, so the table is emptied before anything else can call through it.
        DynoKarakter::kaitTangan() = {};
        // The sink writes into this fixture's log_, so it has to be removed before the fixture is
        // destroyed.
        Log::removeSink(sink_);
        FrameLoop::reset();
        Resources::reset();
    }
    // A bike facing +z at the origin with its grips at +-lebar, the given height and forward offset.
    Transform* motor(float lebar = 0.15f, float tinggi = 1.1f, float depan = 0.3f) {
        GameObject* m = GameObject::create("MotorLobi");
        GameObject* rig = GameObject::create("RiderRig", &m->transform());
        auto* b = rig->addComponent<BikerAnimationController>();
        // Switched off so that frames do not run it; the bike needs it here for its two hand
        // targets.
        b->setEnabled(false);
        b->leftHandTarget = &GameObject::create("GripKiri", &rig->transform())->transform();
        b->rightHandTarget = &GameObject::create("GripKanan", &rig->transform())->transform();
        b->leftHandTarget->setPosition({-lebar, tinggi, depan});
        b->rightHandTarget->setPosition({lebar, tinggi, depan});
        return &m->transform();
    }
    // The figure with its animator off and its rest pose put back before each pose, as an
    // animator holding one still pose would.
    Transform* avatar(Vector3 pos) {
        GameObject* f = TestFigure::spawn(pos, Quaternion::identity());
        anim_ = f->getComponent<Animator>();
        anim_->setEnabled(false);
        // One case makes several figures in a row and destroys each, so the old bone pointers must
        // go before the new figure's bones are gathered.
        rest_.clear();
        tulang_.clear();
        kumpul(f->transform());
        return &f->transform();
    }
    // Walks the tree depth first and stores each bone and its local rotation at the same index in
    // the two lists. The root itself is left out, so putting the rest pose back never undoes where
    // the rider has walked or turned.
    void kumpul(Transform& t) {
        for (size_t i = 0; i < t.childCount(); ++i) {
            tulang_.push_back(t.getChild(i));
            rest_.push_back(t.getChild(i)->localRotation());
            kumpul(*t.getChild(i));
        }
    }
    void istirahat() {
        for (size_t i = 0; i < tulang_.size(); ++i) tulang_[i]->setLocalRotation(rest_[i]);
    }
    // Runs n frames of dt seconds each, so 150 steps of 0.02 are 3 s. The order matters: the bones
    // go back to rest first, then Langkah moves the rider on, then Pose works from those rest
    // rotations and not from its own result of the frame before.
    void langkah(DynoKarakter& k, float gas, float dt, int n = 1) {
        for (int i = 0; i < n; ++i) {
            istirahat();
            k.Langkah(dt);
            k.Pose(gas, dt);
        }
    }
    // Looks through everything logged since SetUp. A hit says that the message came at some time
    // in the case, not that the last call wrote it.
    bool ada(const std::string& t) const { return log_.find(t) != std::string::npos; }

    std::string log_;
    int sink_ = 0;
    Animator* anim_ = nullptr;
    std::vector<Transform*> tulang_;
    std::vector<Quaternion> rest_;
};

TEST_F(KarakterTest, TheRouteGoesRoundTheNearEndOfTheBikeToTheLeftSpot) {
    struct Kasus {
        Vector3 avatar;
        int maksTitik;
        float garis;  // along the bike where the route crosses (0: no crossing)
    };
    // Grips' midpoint at z 0.3: left of it, on the right near the front, on the right far back.
    for (const Kasus& k : {Kasus{{-1.0f, 0, 0.3f}, 2, 0}, Kasus{{-0.25f, 0, 0}, 2, 0}, Kasus{{1.5f, 0, 0.2f}, 4, 1.3f},
                           Kasus{{1.5f, 0, -0.5f}, 4, -1.9f}}) {
        Transform* m = motor();
        Transform* a = avatar(k.avatar);
        auto kar = DynoKarakter::Buat(a, m, {0, 0, 1}, 0.02f);
        ASSERT_NE(kar, nullptr) << log_;
        // 0.05 m out of the left grip, 0.3 m behind it, at the front contact height.
        EXPECT_LT((kar->tujuan() - Vector3{-0.2f, 0.02f, 0}).magnitude(), 1e-4f);
        kar->KeMotor();
        const auto& rute = kar->rute();
        EXPECT_LE(static_cast<int>(rute.size()), k.maksTitik) << k.avatar.x;
        EXPECT_EQ(rute.back(), kar->tujuan());
        if (k.garis != 0) {
            // With the grips at z 0.3 the crossings lie at 0.3 + 1.3 = 1.6 ahead and 0.3 - 1.9 =
            // -1.6 behind. From z 0.2 the front one is 1.4 m away and the rear one 1.8; from z
            // -0.5 they are 2.1 and 1.1, so each rider goes round the nearer end.
            EXPECT_NEAR(rute[0].z, 0.3f + k.garis, 1e-4f);
            EXPECT_NEAR(rute[0].x, 0.9f, 1e-4f) << "first on its own side";
            EXPECT_NEAR(rute[1].x, -0.9f, 1e-4f) << "then across to the left";
        } else {
            for (const Vector3& p : rute) EXPECT_LT(p.x, 0) << "no crossing";
        }
        // Released while the avatar and the bike still exist, because Lepas gives back what was
        // changed on them. Both are then destroyed at once, so the next pass has only its own bike
        // and figure.
        kar->Lepas();
        destroyImmediate(&a->gameObject());
        destroyImmediate(&m->gameObject());
    }
    EXPECT_TRUE(ada("[Dyno] 🧍 karakter jalan ke motor (sisi kiri, 4 titik, genggam cadangan)")) << log_;
}

// The hiding starts in Buat, before any step or walk, and lasts until Lepas. The body was visible
// before and the helmet was not, so a release that simply showed every renderer would pass for the
// first and fail for the second.
TEST_F(KarakterTest, TheLobbysSeatedRiderIsUnseenWhileTheTunerHasTheBikeAndBackAfter) {
    Transform* m = motor();
    GameObject* duduk = GameObject::create("Pengendara", m);
    auto* badan = duduk->addComponent<MeshRenderer>();
    GameObject* helm = GameObject::create("Helm", &duduk->transform());
    auto* tutup = helm->addComponent<MeshRenderer>();
    tutup->forceRenderingOff = true;  // already hidden by its owner
    auto kar = DynoKarakter::Buat(avatar({-1, 0, 0}), m, {0, 0, 1}, 0);
    ASSERT_TRUE(kar);
    EXPECT_TRUE(badan->forceRenderingOff) << "one figure on the bike: the tuner";
    langkah(*kar, 0, 0.02f, 10);
    EXPECT_TRUE(badan->forceRenderingOff);
    kar->Lepas();
    EXPECT_FALSE(badan->forceRenderingOff) << "the lobby gets its seated rider back";
    EXPECT_TRUE(tutup->forceRenderingOff) << "what was hidden before stays hidden";
}

// A refusal is a null return, which the caller has to check. In the first call only the avatar is
// unfit and in the second only the bike, which ties each message to one cause. The last call
// passes no avatar at all and must also come back null.
TEST_F(KarakterTest, WithoutAHumanoidOrGripsThereIsNoRider) {
    GameObject* kosong = GameObject::create("BukanManusia");
    EXPECT_EQ(DynoKarakter::Buat(&kosong->transform(), motor(), {0, 0, 1}, 0), nullptr);
    EXPECT_TRUE(ada("[Dyno] avatar tanpa Animator humanoid → tanpa karakter menggeber"));
    GameObject* polos = GameObject::create("MotorPolos");
    EXPECT_EQ(DynoKarakter::Buat(avatar({-1, 0, 0}), &polos->transform(), {0, 0, 1}, 0), nullptr);
    EXPECT_TRUE(ada("[Dyno] handgrip motor tidak ketemu → tanpa karakter menggeber"));
    EXPECT_EQ(DynoKarakter::Buat(nullptr, &polos->transform(), {0, 0, 1}, 0), nullptr);
}

TEST_F(KarakterTest, TheRiderWalksToTheSpotAndBlendsIntoThePose) {
    Transform* m = motor();
    Transform* a = avatar({-1.2f, 0.3f, -0.8f});
    auto kar = DynoKarakter::Buat(a, m, {0, 0, 1}, 0);
    ASSERT_NE(kar, nullptr);
    EXPECT_TRUE(ada("[Dyno] motor tanpa rider PlayerCharFIX → genggaman cadangan"));
    kar->KeMotor();
    EXPECT_EQ(kar->fase(), 1);
    float t = 0;
    // The limit of 6 s is shorter than the 7 s after which a walk is cut off and the rider set
    // down, so ending this loop at the bike means that the rider got there on foot.
    while (!kar->DiMotor() && t < 6) {
        langkah(*kar, 0, 0.02f);
        t += 0.02f;
    }
    ASSERT_TRUE(kar->DiMotor()) << log_;
    EXPECT_NEAR(a->position().y, 0, 1e-4f) << "down to the floor at the spot";
    EXPECT_LT(Vector3::angle(a->forward(), Vector3::forward()), 4.5f);
    EXPECT_FALSE(ada("kelamaan jalan"));
    // Both hands reach the fallback grips (2 cm above the targets).
    langkah(*kar, 0, 0.02f, 150);
    // The flag of GripCadangan is true for the right hand. The targets are at height 1.1, so both
    // points lie at 1.12.
    EXPECT_LT((kar->tulang("lTangan")->position() - kar->GripCadangan(false)).magnitude(), 0.01f);
    EXPECT_LT((kar->tulang("rTangan")->position() - kar->GripCadangan(true)).magnitude(), 0.01f);
    // These bars are within reach, so the step forward is not used at all and stays exactly zero.
    EXPECT_EQ(kar->majuTambah(), 0);
    EXPECT_TRUE(ada("[Dyno] 🤲 jangkau tangan: kiri pas, kanan pas · bungkuk +0° condong 4° maju +0 cm · genggam cadangan"))
        << log_;
}

TEST_F(KarakterTest, ShortArmsBendAndLeanToTheirLimitsBeforeTheRiderStepsForward) {
    Transform* m = motor(0.15f, 0.6f, 1.3f);  // the bars far too low
    Transform* a = avatar({-0.25f, 0, 1.0f});
    auto kar = DynoKarakter::Buat(a, m, {0, 0, 1}, 0);
    ASSERT_NE(kar, nullptr);
    // The spot is 0.3 m behind the grips, at z 1.0 and x -0.2, only 5 cm from the avatar. The walk
    // is over almost at once and the 3 s below go mostly to the blend.
    kar->KeMotor();
    langkah(*kar, 0, 0.02f, 150);
    ASSERT_EQ(kar->fase(), 3);
    float bungkuk = 0, condong = 0;
    for (int i = 0; i < 400; ++i) {
        // Read before the step, so that a change can be pinned to this one frame together with the
        // bend and lean it ended with.
        const float sebelum = kar->majuTambah();
        langkah(*kar, 0, 0.02f);
        // The limits are 10 degrees of bend and 32 of lean. While both are more than half a degree
        // short of them, the forward step must not change.
        if (kar->bungkukTambah() < 9.5f && kar->condong() < 31.5f) EXPECT_EQ(kar->majuTambah(), sebelum) << "a step only after the bend or the lean is nearly used";
        bungkuk = std::max(bungkuk, kar->bungkukTambah());
        condong = std::max(condong, kar->condong());
    }
    EXPECT_LE(bungkuk, 10.0f);
    // Shows that the bend really came close to its limit.
    EXPECT_GE(bungkuk, 9.5f);
    EXPECT_LE(condong, 32.0f);
    EXPECT_NEAR(kar->majuTambah(), 0.2f, 1e-4f) << "the most it steps forward";
    // The step forward is added on top of the spot, which itself does not move: the rider stands
    // at z 1.0 + 0.2 = 1.2.
    EXPECT_LT((a->position() - (kar->tujuan() + Vector3{0, 0, 0.2f})).magnitude(), 1e-4f);
    // The bars come up to the rider, within reach of both hands: it steps back at 0.05 m/s.
    m->setPosition({0, 0.5f, 0});
    langkah(*kar, 0, 0.02f, 50);
    // 50 steps of 0.02 make 1 s, so 0.05 m is taken back and 0.15 is left. One frame is worth
    // 0.001 m, which makes the tolerance two frames.
    EXPECT_NEAR(kar->majuTambah(), 0.2f - 0.05f, 0.002f);
}

TEST_F(KarakterTest, FullThrottleRollsTheRightHandAboutTheGripAxis) {
    Transform* m = motor();
    Transform* a = avatar({-0.25f, 0, -0.1f});
    auto kar = DynoKarakter::Buat(a, m, {0, 0, 1}, 0);
    ASSERT_NE(kar, nullptr);
    kar->KeMotor();
    // 4 s with the throttle closed let the walk and the blend finish. Otherwise the rotations
    // saved below would still be changing, and that change would be counted as roll.
    langkah(*kar, 0, 0.02f, 200);
    ASSERT_TRUE(kar->DiMotor());
    const Quaternion tutup = kar->tulang("rTangan")->rotation();
    const Quaternion kiriTutup = kar->tulang("lTangan")->rotation();
    langkah(*kar, 1, 1.0f);  // one long frame: the hand's throttle is fully open
    // Multiplying by the inverse on the right gives the turn in world space, so its axis can be
    // compared directly with the grip axis.
    const Quaternion beda = kar->tulang("rTangan")->rotation() * Quaternion::inverse(tutup);
    float sudut = 0;
    Vector3 sumbu;
    beda.toAngleAxis(sudut, sumbu);
    EXPECT_NEAR(sudut, 22, 0.3f);
    // The absolute value accepts the axis pointing either way along the grip, so this checks the
    // line of the roll and not its direction.
    EXPECT_NEAR(std::fabs(Vector3::dot(sumbu, kar->SumbuGrip())), 1, 1e-3f);
    EXPECT_LT(Quaternion::angle(kar->tulang("lTangan")->rotation(), kiriTutup), 0.1f) << "the left hand does not roll";
}

TEST_F(KarakterTest, AWalkThatCannotEndInSevenSecondsSetsTheRiderDown) {
    Transform* m = motor();
    Transform* a = avatar({-12, 0, 0});
    auto kar = DynoKarakter::Buat(a, m, {0, 0, 1}, 0);
    ASSERT_NE(kar, nullptr);
    kar->KeMotor();
    // The spot is 11.8 m away. 345 steps make 6.9 s, just inside the limit, and the 10 that follow
    // make 7.1 s, just past it.
    langkah(*kar, 0, 0.02f, 345);
    EXPECT_EQ(kar->fase(), 1);
    langkah(*kar, 0, 0.02f, 10);
    EXPECT_TRUE(ada("[Dyno] karakter kelamaan jalan → dipindah langsung ke motor")) << log_;
    EXPECT_EQ(kar->fase(), 2);
    EXPECT_LT((a->position() - kar->tujuan()).magnitude(), 1e-4f);
}

// A bike carrying a rider figure "PlayerCharFIX" hidden under a switched-off holder, with a
// drawn piece, a solid collider, a trigger and a scene detector.
class BayanganTest : public KarakterTest {
protected:
    Transform* motorBerider(bool tanganDiGrip) {
        Transform* m = motor();
        GameObject* wadah = GameObject::create("WadahRider", m);
        GameObject* figur = GameObject::create("PlayerCharFIX", &wadah->transform());
        // Switched off before the figure gets its parts, so they are added to an inactive object,
        // and the rider must switch this holder on to use the figure.
        wadah->setActive(false);
        GameObject* badan = GameObject::create("Badan", &figur->transform());
        badan->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
        badan->addComponent<MeshRenderer>();
        badan->addComponent<BoxCollider>();
        // Must be added after the solid collider, because a later case finds the two by order:
        // index 0 is the solid one, index 1 the trigger.
        auto* pemicu = badan->addComponent<BoxCollider>();
        pemicu->setTrigger(true);
        figur->addComponent<DetektorAktif>();
        for (int s = 0; s < 2; ++s) {
            const std::string sisi = s == 0 ? "Left" : "Right";
            GameObject* tangan = GameObject::create("rig:" + sisi + "Hand", &figur->transform());
            // Either each hand is exactly on its fallback grip, 2 cm above the target at height
            // 1.1, or both are at one point about 1.45 m from either grip, too far to count as
            // holding it.
            tangan->transform().setPosition(tanganDiGrip ? (s == 0 ? Vector3{-0.15f, 1.12f, 0.3f} : Vector3{0.15f, 1.12f, 0.3f})
                                                         : Vector3{0, 0.5f, -1});
            GameObject* jari = GameObject::create("rig:" + sisi + "HandIndex1", &tangan->transform());
            GameObject::create("rig:" + sisi + "HandIndex2", &jari->transform());
            GameObject* tengah = GameObject::create("rig:" + sisi + "HandMiddle1", &tangan->transform());
            tengah->transform().setLocalPosition({0, 0, 0.08f});
            // The 40 degree turn marks this finger, so a case can tell on the avatar whether the
            // shadow rider's pose was taken over.
            tengah->transform().setLocalRotation(Quaternion::euler(0, 0, 40));
        }
        wadah_ = wadah;
        badan_ = badan->getComponent<MeshRenderer>();
        return m;
    }
    GameObject* wadah_ = nullptr;
    MeshRenderer* badan_ = nullptr;
};

TEST_F(BayanganTest, HandsNearTheFallbackGripsAreFrozenAfterOneSecondWithoutAHandSolver) {
    Transform* m = motorBerider(true);
    Transform* a = avatar({-1, 0, 0});
    Transform* jariAvatar = DynoKarakter::CariTulang(a, "LeftHandMiddle1");
    ASSERT_NE(jariAvatar, nullptr);
    // Saved before Buat, so that it is the finger's own rotation and can be compared after the
    // release.
    const Quaternion jariAsli = jariAvatar->localRotation();
    auto kar = DynoKarakter::Buat(a, m, {0, 0, 1}, 0);
    ASSERT_NE(kar, nullptr);
    EXPECT_TRUE(ada("[Dyno] rider bayangan siap (dinyalakan 1, ZupTanganStang False)")) << log_;
    EXPECT_TRUE(wadah_->activeSelf());
    EXPECT_TRUE(badan_->forceRenderingOff) << "switched on but never drawn";
    ASSERT_NE(kar->salin(false), nullptr);
    EXPECT_EQ(kar->salin(false)->k.size(), 3u) << "the fingers both hands share, matched by path without prefix";
    // 45 steps are 0.9 s, with the shadow rider still on; the next 10 reach 1.1 s, past the freeze
    // at one second. KeMotor has not been called yet, so the grip is taken while the avatar still
    // stands where it was.
    langkah(*kar, 0, 0.02f, 45);
    EXPECT_TRUE(kar->bayanganHidup());
    langkah(*kar, 0, 0.02f, 10);
    EXPECT_TRUE(ada("[Dyno] genggaman dibekukan setelah 1.0")) << log_;
    EXPECT_TRUE(ada(" dtk (rig), rider bayangan dimatikan"));
    EXPECT_FALSE(kar->bayanganHidup());
    EXPECT_TRUE(kar->GenggamSiap());
    EXPECT_FALSE(wadah_->activeSelf());
    EXPECT_FALSE(badan_->forceRenderingOff);
    // At the bike the avatar's fingers take the frozen pose; Lepas gives them back.
    kar->KeMotor();
    EXPECT_TRUE(ada("genggam bayangan)"));
    langkah(*kar, 0, 0.02f, 200);
    EXPECT_LT(Quaternion::angle(jariAvatar->localRotation(), Quaternion::euler(0, 0, 40)), 0.5f);
    kar->Lepas();
    // The last Pose left the finger in the frozen rotation and nothing resets the bones after it,
    // so it is Lepas that must put the old value back, here exactly.
    EXPECT_EQ(jariAvatar->localRotation(), jariAsli);
}

TEST_F(BayanganTest, AShadowRiderThatNeverGripsIsGivenUpAndEverythingIsAsBefore) {
    Transform* m = motorBerider(false);
    Transform* a = avatar({-1, 0, 0});
    // Set to values that the rider has to change, so that the checks after Lepas can tell a real
    // restore from a setting that was never touched.
    anim_->applyRootMotion = true;
    anim_->setLayerWeight(1, 0.7f);
    auto kar = DynoKarakter::Buat(a, m, {0, 0, 1}, 0);
    ASSERT_NE(kar, nullptr);
    auto* detektor = m->gameObject().getComponentInChildren<DetektorAktif>(true);
    auto cols = m->gameObject().getComponentsInChildren<BoxCollider>(true);
    EXPECT_FALSE(detektor->enabled());
    EXPECT_FALSE(cols[0]->enabled()) << "the solid collider is off";
    EXPECT_TRUE(cols[1]->enabled()) << "the trigger is left";
    kar->KeMotor();
    EXPECT_FALSE(anim_->applyRootMotion);
    EXPECT_EQ(anim_->layerWeight(1), 0);
    // 160 steps are 3.2 s, just past the 3 s the shadow rider gets. Giving up returns the bike's
    // detector and solid collider at once, while the avatar's animator settings wait for Lepas.
    langkah(*kar, 0, 0.02f, 160);
    EXPECT_TRUE(ada("[Dyno] rider bayangan tidak menggenggam 3 dtk → genggaman cadangan")) << log_;
    EXPECT_FALSE(kar->GenggamSiap());
    EXPECT_TRUE(detektor->enabled());
    EXPECT_TRUE(cols[0]->enabled());
    kar->Lepas();
    EXPECT_TRUE(anim_->applyRootMotion);
    EXPECT_FLOAT_EQ(anim_->layerWeight(1), 0.7f);
    EXPECT_EQ(anim_->getFloat("InputMagnitude"), 0);
    EXPECT_FALSE(wadah_->activeSelf());
    EXPECT_FALSE(badan_->forceRenderingOff);
}

// A hand solver that grips steadily hands its wrist targets over, and the wrist is moved onto them.
TEST_F(BayanganTest, ASteadyHandSolverGripFreezesTheWristsOnItsTargets) {
    Transform* m = motorBerider(false);
    // Follows the solver's forced calculation: on once Buat has found a solver, off again when the
    // grip is frozen. The hook keeps a reference to it, so it has to outlive the rider declared
    // below.
    bool paksa = false;
    auto& k = DynoKarakter::kaitTangan();
    // Any component can stand for the solver, because it is only handed back to the other hooks;
    // the bike's own transform will do.
    k.cari = [](Transform& motor) -> Component* { return &motor; };
    k.megang = [](Component&) { return true; };
    k.paksaHitung = [&paksa](Component&, bool nyala) { paksa = nyala; };
    // Gives a target 5 cm above the shadow rider's wrist, a known error that must show up both in
    // the logged correction and in the frozen position.
    k.targetPergelangan = [](Component& c, bool kanan, Vector3& t) {
        t = c.transform().findDeep(kanan ? "rig:RightHand" : "rig:LeftHand")->position() + Vector3{0, 0.05f, 0};
        return true;
    };
    Transform* a = avatar({-1, 0, 0});
    auto kar = DynoKarakter::Buat(a, m, {0, 0, 1}, 0);
    ASSERT_NE(kar, nullptr);
    EXPECT_TRUE(paksa);
    // 0.62 s is enough with a solver that reports a steady hold, sooner than the full second
    // needed when there is none.
    langkah(*kar, 0, 0.02f, 31);
    EXPECT_TRUE(ada("[Dyno] genggaman kiri dibetulkan 5.0 cm ke pipa grip")) << log_;
    EXPECT_TRUE(ada("(ZupTanganStang), rider bayangan dimatikan"));
    EXPECT_FALSE(paksa);
    EXPECT_TRUE(kar->GenggamSiap());
    // The frozen wrist is kept in the bike's own space and has to be brought to the world first.
    // The hand at height 0.5 plus the 5 cm gives 0.55.
    EXPECT_LT((m->transformPoint(kar->salin(true)->bekuPos) - Vector3{0, 0.55f, -1}).magnitude(), 1e-4f);
}

// In the room: the first GEBER walks the lobby avatar to the bike before the sweep starts, and
// leaving mid-pull puts the avatar back where it stood in the lobby with its animator as it was.
TEST_F(KarakterTest, TheFirstPullWaitsForTheRiderAndLeavingPutsTheAvatarBack) {
    // A static switch shared by all cases, turned back on at the end of this one.
    DynoSetelanUI::FITUR_AKTIF = false;
    installDyno();
    auto* g = GameObject::create("Garasi")->addComponent<GarageManager>();
    g->setEnabled(false);
    Transform* m = motor();
    auto* mm = m->gameObject().addComponent<MotorModManager>();
    mm->motorIDString = "BEAT";
    g->currentActiveMotor = mm;
    Transform* a = avatar({-2, 0, 1});
    // avatar() leaves the animator off for cases that step by hand. Here the frame loop poses the
    // figure, so it has to run.
    anim_->setEnabled(true);
    const Quaternion rotLobi = Quaternion::euler(0, 30, 0);
    a->setRotation(rotLobi);
    GameObject* menu = GameObject::create("GarasiMenu");
    // Inactive before the menu manager is added; the room only needs the avatar it points to.
    menu->setActive(false);
    menu->addComponent<GarageUIManager>()->activeAvatar = a;
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) {
            Input::shared().beginFrame(0.02f);
            FrameLoop::runFrame(0.02f);
        }
    };
    DynoRuang::Masuk();
    // Entering takes a number of frames, so this waits until the room is active, for 4 s at most.
    for (int i = 0; i < 200 && !DynoRuang::Aktif(); ++i) frames(1);
    frames(20);  // the curtain lifts
    DynoRuang* r = DynoRuang::Instance.get();
    ASSERT_TRUE(DynoRuang::Aktif()) << log_;
    ASSERT_NE(r->karakter(), nullptr) << log_;
    DynoRuang::Geber();
    frames(10);
    EXPECT_TRUE(r->SedangGeber());
    // The pull counts as running from the call to Geber, but its progress stays at exactly zero
    // until the rider is at the bike.
    EXPECT_EQ(r->Kemajuan(), 0) << "the sweep waits for the rider";
    EXPECT_EQ(r->karakter()->fase(), 1);
    EXPECT_GT(anim_->getFloat("InputMagnitude"), 0.05f) << "walking";
    // Allows 10 s, more than the 7 s walk limit, so a rider set down by the time-out would also
    // end this loop; the log check near the end rules that out.
    for (int i = 0; i < 500 && r->Kemajuan() == 0; ++i) frames(1);
    EXPECT_TRUE(r->karakter()->DiMotor());
    EXPECT_GT(r->Kemajuan(), 0);
    DynoRuang::Keluar();
    frames(40);
    EXPECT_FALSE(DynoRuang::Aktif());
    // The room component is still there after leaving, and only its rider is gone.
    EXPECT_EQ(r->karakter(), nullptr);
    EXPECT_EQ(a->position(), (Vector3{-2, 0, 1}));
    EXPECT_LT(Quaternion::angle(a->rotation(), rotLobi), 0.01f);
    EXPECT_EQ(anim_->getFloat("InputMagnitude"), 0);
    EXPECT_FALSE(ada("kelamaan jalan"));
    DynoSetelanUI::FITUR_AKTIF = true;
}

}  // namespace
}  // namespace zup::game::test
