// Passengers in a crash: the seated ones fly off as ragdolls with the rider,
// pass through the wreck, the rider and each other but land on the ground,
// and sit in their poses again once the bike is back.
#include "PillionFixture.h"
#include "game/pillion/BoncenganRagdoll.h"
#include "game/pose/RagdollActivator.h"
#include "game/pose/RagdollReference.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/JointComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/log/Log.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

using K = BoncenganKursi;

namespace {

// Crash tests run the whole chain: stored seats, a bike with its passengers, a RagdollActivator
// that the seats listen to, and physics over many frames. Order matters in siap, so tests describe
// the seats through its argument and touch the crash component only after it returns.
class JatuhTest : public PillionTest {
protected:
    // The ragdoll template is registered here because the bikes built later refer to it by name.
    // The ground box is 1 m thick and centred at y -0.5, so its upper face lies at y 0, the height
    // the landing checks are measured from.
    void SetUp() override {
        PillionTest::SetUp();
        BoncenganRagdoll::FITUR_AKTIF = true;
        RagdollReference::DaftarkanTemplate();
        prefs().setString("BONCHAR_1", "Badan:Cewek\nWarna_Baju:C|2E86FF|1");
        sewaPremium();
        tanah_ = GameObject::create("Tanah");
        tanah_->transform().setPosition({0, -0.5f, 0});
        tanah_->addComponent<BoxCollider>()->setSize({200, 1, 200});
    }
    // A bike with its passengers seated and its crash component listened to.
    K* siap(std::vector<std::pair<int, int>> isi) {
        simpan("BEAT", std::move(isi));
        GameObject* go = motor();
        K* k = kursi(go);
        if (!k) return nullptr;
        auto* c = go->getComponent<RodalajuBikeController>();
        ra_ = go->addComponent<RagdollActivator>();
        ra_->bikeController = c;
        ra_->characterRagdollPrefab = RagdollReference::TEMPLATE;
        if (c) c->bikeReferences.collider = go->getComponent<RideBody>();
        frames(6);
        k->KaitJatuh();
        return k;
    }
    // Lists the transform itself and then everything below it, parents before their children. A
    // test can therefore keep poses in parallel lists and compare them by index later.
    static std::vector<Transform*> bawah(Transform& t) {
        std::vector<Transform*> out{&t};
        for (size_t i = 0; i < t.childCount(); ++i)
            for (Transform* c : bawah(*t.getChild(i))) out.push_back(c);
        return out;
    }
    // Asks the physics world about the pair instead of trusting the components. A component
    // without a physics collider counts as not ignored.
    static bool diabaikan(ColliderComponent& a, ColliderComponent& b) {
        return a.collider() && b.collider() && Physics::world().isCollisionIgnored(*a.collider(), *b.collider());
    }
    // Passes null on for a missing figure. Inactive children are searched too.
    static Animator* anim(GameObject* f) { return f ? f->getComponentInChildren<Animator>(true) : nullptr; }

    GameObject* tanah_ = nullptr;
    RagdollActivator* ra_ = nullptr;
};

}  // namespace

TEST_F(JatuhTest, TheTableWeighsAFortyFiveKiloPassenger) {
    float jumlah = 0;
    // The table holds shares of the body weight, so they must add up to 1 for the whole figure to
    // weigh what it should.
    for (const auto& t : BoncenganRagdoll::DAFTAR()) jumlah += t.massa;
    EXPECT_NEAR(jumlah, 1.0f, 1e-5f);
    K* k = siap({{0, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::TENGAH));
    BoncenganRagdoll* r = BoncenganRagdoll::Lempar(k->Penumpang(K::TENGAH), {}, {}, -1);
    ASSERT_TRUE(r && r->Aktif());
    std::vector<float> berat;
    for (Rigidbody* b : r->DaftarBadan()) berat.push_back(b->body().mass());
    // Each value is a share of 45 kg, for example 0.25 gives 11.25 and 0.08 gives 3.6. Together
    // the eleven rows add up to 45.
    const std::vector<float> harap = {11.25f, 11.25f, 3.6f, 4.5f, 2.7f, 4.5f, 2.7f, 1.35f, 0.9f, 1.35f, 0.9f};
    ASSERT_EQ(berat.size(), harap.size());
    for (size_t i = 0; i < harap.size(); ++i) EXPECT_NEAR(berat[i], harap[i], 1e-4f) << "row " << i;
    // Eleven bodies need ten joints: each hangs on another one, except the root.
    EXPECT_EQ(r->DaftarSendi().size(), 10u);
    for (CharacterJoint* s : r->DaftarSendi()) {
        ASSERT_TRUE(s->joint());
        EXPECT_TRUE(s->joint()->projection());
        EXPECT_FALSE(s->joint()->preprocessing());
    }
    // A second throw returns the active ragdoll and builds nothing more.
    EXPECT_EQ(BoncenganRagdoll::Lempar(k->Penumpang(K::TENGAH), {}, {}, -1), r);
    EXPECT_EQ(r->DaftarBadan().size(), harap.size());
    // Off: no passenger is ever thrown.
    BoncenganRagdoll::FITUR_AKTIF = false;
    EXPECT_EQ(BoncenganRagdoll::Lempar(k->Penumpang(K::TENGAH), {}, {}, -1), nullptr);
    BoncenganRagdoll::FITUR_AKTIF = true;
}

TEST_F(JatuhTest, AHalfSizeFigureGetsItsRadiiDoubledInBoneSpace) {
    K* k = siap({{1, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::BELAKANG) && k->Penumpang(K::TENGAH));
    GameObject* kecil = k->Penumpang(K::BELAKANG);
    // Scaled before the throw, because the colliders are sized when the ragdoll is built.
    kecil->transform().setLocalScale(kecil->transform().localScale() * 0.5f);
    auto jari = [](GameObject* f) {
        Transform* hips = anim(f)->boneTransform(HumanBone::Hips);
        // A missing collider gives radius -1, which fails the comparisons below instead of
        // crashing the test.
        auto* s = hips->gameObject().getComponent<SphereCollider>();
        return std::pair<float, float>{s ? s->radius() : -1, BoncenganRagdoll::Skala(*hips)};
    };
    ASSERT_TRUE(BoncenganRagdoll::Lempar(k->Penumpang(K::TENGAH), {}, {}, -1));
    ASSERT_TRUE(BoncenganRagdoll::Lempar(kecil, {}, {}, -1));
    const auto [besarR, besarS] = jari(k->Penumpang(K::TENGAH));
    const auto [kecilR, kecilS] = jari(kecil);
    EXPECT_NEAR(kecilS, besarS * 0.5f, 1e-4f);
    // The collider's radius is in bone space and is multiplied by the bone's scale. To stay 0.13 m
    // in the world it has to be 0.13 divided by the scale, so half the scale means twice the
    // radius.
    EXPECT_NEAR(kecilR, besarR * 2, 1e-4f);
    // The same size in the world.
    EXPECT_NEAR(kecilR * kecilS, 0.13f, 1e-4f);
}

TEST_F(JatuhTest, ACrashThrowsTheSeatedOnesClearOfWreckRiderAndEachOtherOntoTheGround) {
    K* k = siap({{1, 0}, {1, 0}, {1, 1}});
    ASSERT_TRUE(k && k->Terkait());
    ASSERT_TRUE(k->Penumpang(K::BELAKANG) && k->Penumpang(K::TENGAH) && k->Penumpang(K::DEPAN));
    k->Turunkan(K::DEPAN);  // standing beside the bike: stays where it is
    frames(1);
    GameObject* belakang = k->Penumpang(K::BELAKANG);
    // Taken while the passenger still sits, as the height from which the fall is measured.
    const float tinggiAwal = anim(belakang)->boneTransform(HumanBone::Hips)->position().y;
    // The capture has to exist before the crash, or the message would be missed. It counts two,
    // because the third passenger has been let down from the seat.
    LogCapture log;
    ra_->ForceActivateRagdoll();
    EXPECT_TRUE(log.contains("[BoncenganKursi] 💥 2 penumpang terlempar."));
    ASSERT_TRUE(k->DalamJatuh());
    BoncenganRagdoll* a = k->Ragdoll(K::BELAKANG);
    BoncenganRagdoll* b = k->Ragdoll(K::TENGAH);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(k->Ragdoll(K::DEPAN), nullptr);
    // Detached from the bike, so that neither moving nor hiding the bike takes the flying figure
    // along.
    EXPECT_EQ(belakang->transform().parent(), nullptr);
    // Shown again although the crash hid the bike with them.
    for (SkinnedMeshRenderer* r : belakang->getComponentsInChildren<SkinnedMeshRenderer>(false)) EXPECT_TRUE(r->enabled);
    // The rider's layer; no contacts with the rider, the wreck or the other passenger.
    GameObject* rider = ra_->characterRagdollInstance.get();
    ASSERT_TRUE(rider);
    const int layerRider = rider->getComponentInChildren<Rigidbody>()->gameObject().layer();
    EXPECT_EQ(anim(belakang)->boneTransform(HumanBone::Hips)->gameObject().layer(), layerRider);
    // Gathers everything the first passenger must pass through. From the rider even inactive
    // colliders are taken, from the wreck only those active and enabled.
    std::vector<ColliderComponent*> lain = rider->getComponentsInChildren<ColliderComponent>(true);
    ASSERT_FALSE(lain.empty());
    GameObject* bangkai = ra_->bikeRagdollInstance.get();
    ASSERT_TRUE(bangkai);
    for (ColliderComponent* c : bangkai->getComponentsInChildren<ColliderComponent>(false))
        if (c->enabled()) lain.push_back(c);
    for (ColliderComponent* c : b->DaftarKolider()) lain.push_back(c);
    for (ColliderComponent* mine : a->DaftarKolider()) {
        for (ColliderComponent* o : lain) EXPECT_TRUE(diabaikan(*mine, *o)) << mine->gameObject().name() << " / " << o->gameObject().name();
        // The counterpart to the loop above: contact with the ground must remain, or the
        // passengers would fall through it.
        EXPECT_FALSE(diabaikan(*mine, *tanah_->getComponent<BoxCollider>()));
    }
    // They land on the ground and stay above it.
    frames(150);
    // The hips have to drop by more than 0.2 m, which shows that a fall took place. The lower
    // limit is just under the ground's face at y 0 and allows the solver 5 cm of sinking in.
    const float hips = a->PosisiPinggul().y;
    EXPECT_LT(hips, tinggiAwal - 0.2f);
    EXPECT_GT(hips, -0.05f);
    EXPECT_GT(b->PosisiPinggul().y, -0.05f);
}

TEST_F(JatuhTest, AfterTheBikeIsBackEveryBoneLayerAndAnimatorIsAsBeforeAndTheySitAgain) {
    K* k = siap({{1, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::BELAKANG) && k->Penumpang(K::TENGAH));
    GameObject* f = k->Penumpang(K::TENGAH);
    Animator* a = anim(f);
    Transform* hips = a->boneTransform(HumanBone::Hips);
    // Read before the crash, since the throw moves the bones to another layer.
    const int layerAsal = hips->gameObject().layer();
    frames(1);
    ra_->ForceActivateRagdoll();
    ASSERT_TRUE(k->Ragdoll(K::TENGAH));
    frames(60);
    // Simulated: the bones moved, the animator is off.
    EXPECT_FALSE(a->enabled());
    // Getting the bike back is the only call made here. The seats must notice it themselves, take
    // the ragdolls apart and seat the figures again.
    ra_->ReEnableBike();
    EXPECT_FALSE(k->DalamJatuh());
    EXPECT_EQ(k->Ragdoll(K::TENGAH), nullptr);
    EXPECT_TRUE(a->enabled());
    EXPECT_EQ(f->transform().parent(), k->Jangkar(K::TENGAH));
    // The local position counts from the seat's anchor, so zero means exactly on the seat,
    // wherever the bike stands now.
    EXPECT_NEAR(f->transform().localPosition().magnitude(), 0, 1e-4f);
    EXPECT_EQ(hips->gameObject().layer(), layerAsal);
    // Bodies, joints and colliders must be removed and not just switched off. The search includes
    // inactive objects, so a leftover would be found.
    EXPECT_EQ(hips->gameObject().getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(f->getComponentsInChildren<CharacterJoint>(true).empty());
    EXPECT_TRUE(f->getComponentsInChildren<ColliderComponent>(true).empty());
    // Limb holds on again for the seated pose.
    ASSERT_TRUE(k->IK(K::TENGAH));
}

TEST_F(JatuhTest, TakingApartPutsEveryBoneBackAtItsRecordedPoseAndLayer) {
    K* k = siap({{0, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::TENGAH));
    GameObject* f = k->Penumpang(K::TENGAH);
    Animator* a = anim(f);
    a->setEnabled(false);  // hold the pose still so the record is known
    // The bones are listed once, and the same pointers are used after the recovery, so each bone
    // is compared with its own record.
    std::vector<Transform*> tulang = bawah(*a->boneTransform(HumanBone::Hips));
    std::vector<Vector3> pos;
    std::vector<Quaternion> rot;
    std::vector<int> layer;
    for (Transform* t : tulang) {
        pos.push_back(t->localPosition());
        rot.push_back(t->localRotation());
        layer.push_back(t->gameObject().layer());
    }
    // The two vectors give the figure motion and 9 is the layer for its bones. After 40 frames the
    // pose differs from the record, so the comparison below tests a real restore.
    BoncenganRagdoll* r = BoncenganRagdoll::Lempar(f, {0, 3, 2}, {1, 0, 0}, 9);
    ASSERT_TRUE(r);
    EXPECT_EQ(a->boneTransform(HumanBone::Hips)->gameObject().layer(), 9);
    frames(40);
    r->Pulihkan();
    EXPECT_FALSE(r->Aktif());
    EXPECT_FALSE(a->enabled()) << "the animator gets back the state it had";
    for (size_t i = 0; i < tulang.size(); ++i) {
        EXPECT_NEAR((tulang[i]->localPosition() - pos[i]).magnitude(), 0, 1e-4f) << tulang[i]->gameObject().name();
        // A quaternion and its negative describe the same rotation, hence the absolute value. A
        // dot product above 0.9999 leaves less than about 1.7 degrees between the two.
        EXPECT_GT(std::fabs(Quaternion::dot(tulang[i]->localRotation(), rot[i])), 0.9999f) << tulang[i]->gameObject().name();
        EXPECT_EQ(tulang[i]->gameObject().layer(), layer[i]);
    }
    // Not active: nothing to take apart, no contacts to drop.
    r->Pulihkan();
    r->AbaikanTabrakan({tanah_->getComponent<BoxCollider>()});
    EXPECT_TRUE(r->DaftarKolider().empty());
}

TEST_F(JatuhTest, ASeatChangedDuringTheCrashIsAppliedOnlyAfterRecovery) {
    K* k = siap({{1, 0}, {1, 0}});
    ASSERT_TRUE(k && k->Penumpang(K::BELAKANG));
    ra_->ForceActivateRagdoll();
    ASSERT_TRUE(k->DalamJatuh());
    // Stores an empty back seat while the passengers are in the air. Applying it at once would
    // remove a figure whose ragdoll is still running, so the seats wait until the bike is back.
    simpan("BEAT", {{0, 0}, {1, 0}});
    frames(5);
    EXPECT_TRUE(k->Penumpang(K::BELAKANG)) << "no change while the passengers fly";
    ra_->ReEnableBike();
    // The change is picked up in the frames after the recovery. The middle seat was stored as
    // before and must keep its passenger.
    frames(5);
    EXPECT_EQ(k->Penumpang(K::BELAKANG), nullptr);
    EXPECT_TRUE(k->Penumpang(K::TENGAH));
}

TEST_F(JatuhTest, AnotherPlayersBikeAndAFigureWithoutSkeletonNeverFall) {
    // The view belongs to someone else and is in a room. This is set before siap runs, because the
    // bike built there must already count as another player's when KaitJatuh decides whether to
    // listen.
    ViewUji& v = pasangView(false);
    v.diRoom = true;
    K* k = siap({{0, 0}, {1, 0}});
    ASSERT_TRUE(k);
    EXPECT_FALSE(k->Terkait());
    GameObject* kosong = GameObject::create("TanpaTulang");
    // Without a skeleton there are no bones to put bodies on, so the throw is refused with null,
    // the same as for a missing figure.
    EXPECT_EQ(BoncenganRagdoll::Lempar(kosong, {}, {}, -1), nullptr);
    EXPECT_EQ(BoncenganRagdoll::Lempar(nullptr, {}, {}, -1), nullptr);
}
