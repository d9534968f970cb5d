// A pedestrian's ragdoll on the test figure: the parts it builds, the launch along the
// bike's travel, a second hit refused, the facing it gets up with, and the blend's
// first frame. (A humanoid always has its feet and hands here, so the lower capsules'
// fallback for a missing end bone cannot be reached through a figure.)
#include <algorithm>
#include <cmath>

#include "WorldFixture.h"
#include "game/world/ZupNpcRagdoll.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanBone.h"
#include "platform/anim/TestFigure.h"
#include "platform/core/Time.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/CapsuleCollider.h"
#include "platform/physics/components/JointComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::game::test {
namespace {

// Each figur() call points anim at the newest figure, so a test that spawns several in a loop must
// finish with one before it makes the next.
class Ragdoll : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        TestFigure::registerTemplate();
        GameObject* tanah = GameObject::create("Tanah");
        // The box is 1 m thick and centred at y = -0.5, which puts its top at y = 0. The get-up
        // test relies on that height.
        tanah->addComponent<BoxCollider>()->setSize({200, 1, 200});
        tanah->transform().setPosition({0, -0.5f, 0});
    }
    ZupNpcRagdoll* figur(const Quaternion& rot = Quaternion::identity(), const Vector3& pos = {0, 0, 0}) {
        GameObject* f = TestFigure::spawn(pos, rot);
        EXPECT_NE(f, nullptr);
        anim = f->getComponentInChildren<Animator>(true);
        auto* r = f->addComponent<ZupNpcRagdoll>();
        // Siapkan hands over the Animator before the frame runs, so a test starts with a figure
        // that has its Animator and has been through one frame.
        r->Siapkan(anim);
        FrameLoop::runFrames(1, 0.02f);
        return r;
    }
    Animator* anim = nullptr;
};

TEST_F(Ragdoll, TheFigureGetsElevenPartsWithTheirMassesBuiltOnceAndSwitchedOff) {
    ZupNpcRagdoll* r = figur();
    ASSERT_TRUE(anim && anim->isHuman());
    ASSERT_TRUE(r->Bikin());
    // These pair with Bagian() by index, so the order of the parts is part of the contract: index
    // 2 is the head at 5, index 10 the right lower arm at 1.5. They add up to 62.
    const float massa[] = {12, 15, 5, 7, 4, 7, 4, 2.5f, 1.5f, 2.5f, 1.5f};
    ASSERT_EQ(r->Bagian().size(), 11u);
    EXPECT_EQ(r->Bagian()[0].t, anim->boneTransform(HumanBone::Hips));
    EXPECT_EQ(r->Bagian()[2].t, anim->boneTransform(HumanBone::Head));
    EXPECT_EQ(r->Bagian()[4].t, anim->boneTransform(HumanBone::LeftLowerLeg));
    EXPECT_EQ(r->Bagian()[10].t, anim->boneTransform(HumanBone::RightLowerArm));
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const auto& p = r->Bagian()[i];
        EXPECT_FLOAT_EQ(p.rb->body().mass(), massa[i]);
        // Until a hit the parts are kinematic with their colliders off. The launch test checks
        // that both are reversed.
        EXPECT_TRUE(p.rb->body().isKinematic());
        EXPECT_FALSE(p.col->enabled());
        EXPECT_EQ(p.t->gameObject().getComponent<CharacterJoint>() != nullptr, i != 0);  // the hips hang on nothing
    }
    EXPECT_TRUE(r->Bikin());
    EXPECT_EQ(r->Bagian().size(), 11u);  // not built twice
}

TEST_F(Ragdoll, AHitLaunchesTheBodyAlongTheBikeWithItsSpeedsLift) {
    struct Kasus {
        float laju, naik;
    } kasus[] = {{10, 3.5f}, {3.3f, 1.5f}, {30, 7}};
    // The expected lifts fit 0.35 times the speed, held between 1.5 and 7: 10 gives 3.5, 3.3 would
    // give 1.155 and is raised to 1.5, 30 would give 10.5 and is cut to 7.
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.laju);
        ZupNpcRagdoll* r = figur();
        const Vector3 d = Vector3{1, 0, 1}.normalized();
        ASSERT_TRUE(r->Tabrak(d * k.laju, {}));
        EXPECT_TRUE(r->Ambruk);
        EXPECT_FALSE(anim->enabled());
        // Up and d are perpendicular unit vectors, so this is a unit vector too and a dot product
        // with it is the sideways speed itself.
        const Vector3 samping = Vector3::cross(Vector3::up(), d);
        for (const auto& p : r->Bagian()) {
            // Read straight after Tabrak with no frame in between, so gravity and the joints have
            // not changed the launch speed yet.
            const Vector3 v = p.rb->body().velocity();
            EXPECT_FALSE(p.rb->body().isKinematic());
            EXPECT_TRUE(p.col->enabled());
            // Parts may differ by a factor from 0.9 to 1.05. At speed 10 the lift lies between
            // 3.15 and 3.675.
            EXPECT_GE(v.y, k.naik * 0.9f - 1e-3f);
            EXPECT_LE(v.y, k.naik * 1.05f + 1e-3f);
            const float maju = Vector3::dot(v, d), sisi = Vector3::dot(v, samping);
            // The body takes 85% of the bike's speed, with the same spread: at speed 10 that is
            // 7.65 to 8.925 forwards.
            EXPECT_GE(maju, 0.85f * k.laju * 0.9f - 1e-3f);
            EXPECT_LE(maju, 0.85f * k.laju * 1.05f + 1e-3f);
            // The sideways part stays within a quarter of the forward speed, about 2.23 at speed
            // 10, on either side.
            EXPECT_LE(std::fabs(sisi), 0.25f * 0.85f * k.laju * 1.05f + 1e-3f);
        }
        // Removed at once, so the next case's figure does not spawn inside this one at the same
        // spot.
        destroyImmediate(&r->gameObject());
    }
}

TEST_F(Ragdoll, ASecondHitWhileDownIsRefusedAndResetStandsTheBodyUp) {
    ZupNpcRagdoll* r = figur();
    ASSERT_TRUE(r->Tabrak({8, 0, 0}, {}));
    const Vector3 v = r->Bagian()[0].rb->body().velocity();
    // The second hit is faster and comes from another direction, so if it got through, the hips'
    // velocity would visibly change.
    EXPECT_FALSE(r->Tabrak({0, 0, 20}, {}));
    EXPECT_EQ(r->Bagian()[0].rb->body().velocity(), v);
    r->Reset();
    EXPECT_FALSE(r->Ambruk);
    EXPECT_TRUE(anim->enabled());
    for (const auto& p : r->Bagian()) EXPECT_TRUE(p.rb->body().isKinematic());
    EXPECT_FLOAT_EQ(r->LajuPinggul(), 0);
    EXPECT_TRUE(r->Tabrak({8, 0, 0}, {}));  // up again, it can be knocked down again
}

TEST_F(Ragdoll, ANonHumanModelIsNeverARagdoll) {
    GameObject* go = GameObject::create("Patung");
    auto* a = go->addComponent<Animator>();
    auto* r = go->addComponent<ZupNpcRagdoll>();
    // Here the Animator is handed over but has no humanoid bones; the second object below never
    // gets an Animator at all. Both must refuse the hit instead of failing on a missing bone.
    r->Siapkan(a);
    EXPECT_FALSE(r->Tabrak({10, 0, 0}, {}));
    EXPECT_FALSE(r->Ambruk);
    EXPECT_FALSE(r->Bikin());
    ZupNpcRagdoll* tanpaAnim = GameObject::create("Kosong")->addComponent<ZupNpcRagdoll>();
    EXPECT_FALSE(tanpaAnim->Tabrak({10, 0, 0}, {}));
}

TEST_F(Ragdoll, ABodyOnItsBackGetsUpFacingFromHeadToHipsAndOnItsBellyFromHipsToHead) {
    struct Kasus {
        const char* nama;
        float pitch;
        bool telentang;
    } kasus[] = {{"on its back", -90, true}, {"on its belly", 90, false}};
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        ZupNpcRagdoll* r = figur(Quaternion::euler(k.pitch, 30, 0), {0, 0.3f, 0});
        // A hit of 1 mm/s is enough to put the body down. No frame runs before the checks, so it
        // still lies exactly as it was spawned.
        ASSERT_TRUE(r->Tabrak({0.001f, 0, 0}, {}));
        EXPECT_EQ(r->Telentang(), k.telentang);
        // Taken before SiapBangun, which turns and moves the root. The height is dropped because
        // only the heading on the ground counts.
        Vector3 kepalaKePinggul = anim->boneTransform(HumanBone::Hips)->position() - anim->boneTransform(HumanBone::Head)->position();
        kepalaKePinggul.y = 0;
        const Vector3 hips = r->PosPinggul();
        r->SiapBangun(r->Telentang());
        const Vector3 maju = r->transform().forward();
        const Vector3 harap = (k.telentang ? kepalaKePinggul : kepalaKePinggul * -1.0f).normalized();
        // A dot product above 0.99 allows an error of about 8 degrees.
        EXPECT_GT(Vector3::dot(maju, harap), 0.99f);
        EXPECT_NEAR(r->transform().position().y, 0, 0.01f);  // stood on the ground under the hips
        EXPECT_NEAR(r->transform().position().x, hips.x, 0.01f);
        destroyImmediate(&r->gameObject());
    }
}

TEST_F(Ragdoll, TheBlendsFirstFrameIsTheFallenPoseWithTheHipsWhereTheyLay) {
    ZupNpcRagdoll* r = figur(Quaternion::euler(-90, 0, 0), {0, 0.3f, 0});
    ASSERT_TRUE(r->Tabrak({0.001f, 0, 0}, {}));
    std::vector<Transform*> tulang;
    for (HumanBone b : {HumanBone::Hips, HumanBone::Spine, HumanBone::Head, HumanBone::LeftLowerLeg, HumanBone::RightHand})
        tulang.push_back(anim->boneTransform(b));
    std::vector<Quaternion> jatuh;
    // World rotations are stored before SiapBangun turns the root, so the blend has to make up for
    // that turn to match them.
    for (Transform* t : tulang) jatuh.push_back(t->rotation());
    const Vector3 hips = r->PosPinggul();
    r->SiapBangun(r->Telentang());
    EXPECT_TRUE(r->Membaur());
    EXPECT_TRUE(anim->enabled());
    // Called directly instead of through the frame loop, so no time passes between standing up and
    // the check.
    r->lateUpdate();  // the frame it stands up in
    for (size_t i = 0; i < tulang.size(); ++i) {
        SCOPED_TRACE(i);
        // q and -q are the same rotation, hence the absolute value. 0.9999 allows about 1.6
        // degrees.
        EXPECT_GT(std::fabs(Quaternion::dot(tulang[i]->rotation(), jatuh[i])), 0.9999f);
    }
    EXPECT_LT(Vector3::distance(r->PosPinggul(), hips), 0.001f);
    FrameLoop::runFrames(30, 0.02f);  // 0.6 s: the animation has it again
    EXPECT_FALSE(r->Membaur());
}

}  // namespace
}  // namespace zup::game::test
