// Mirror flags on the shipped scooter: the slot, hiding the mirror, the
// garage preview's backup and the cloth's waving.
#include <cmath>

#include "DecorFixture.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/decor/BenderaKibar.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

using T = MotorPartType;

class BenderaTest : public DecorTest {
protected:
    // Looks the object up on each call, because equipping another mirror changes the slot's
    // currentObject. The bike must have a left mirror slot; the result is null when that slot
    // holds no object.
    GameObject* spion(MotorModManager* m) { return m->SlotDari(T::SpionKiri)->currentObject.get(); }
    // Inactive children are searched as well. An object with neither renderers nor colliders also
    // gives true, and a false result only says that at least one of them is on.
    static bool semuaMati(GameObject* go) {
        for (auto* r : go->getComponentsInChildren<MeshRenderer>(true))
            if (r->enabled) return false;
        for (auto* c : go->getComponentsInChildren<ColliderComponent>(true))
            if (c->enabled()) return false;
        return true;
    }
    // The frames afterwards let components on the new flag object start before a test looks at
    // them.
    void pasangBendera(MotorModManager* m, const char* id = "BENDERA_MERAHPUTIH") {
        m->EquipPart(T::BenderaSpion, part(id), true);
        frames();
    }
};

TEST_F(BenderaTest, OneSlotAtTheLeftMirror) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    EXPECT_EQ(jumlahSlot(m, T::BenderaSpion), 1);
    // Setting up a second time must find the existing slot and not add another.
    BenderaSpion::Siapkan(m);
    EXPECT_EQ(jumlahSlot(m, T::BenderaSpion), 1);
    const ModSlot* s = m->SlotDari(T::BenderaSpion);
    EXPECT_EQ(s->slotName, "Bendera Spion");
    EXPECT_EQ(s->defaultPartID, "BenderaSpion_TidakPakai");
    EXPECT_EQ(s->mountPoint->gameObject().name(), "Mount_BenderaSpion");
    const Transform* kiri = m->SlotDari(T::SpionKiri)->mountPoint.get();
    // The flag's mount is a sibling of the mirror's at the same local position, not its child, so
    // the flag stands where the mirror does. The next check shows that the camera angle is the
    // very same object.
    EXPECT_EQ(s->mountPoint->parent(), kiri->parent());
    EXPECT_EQ(s->mountPoint->localPosition(), kiri->localPosition());
    EXPECT_EQ(s->cameraAngle.get(), m->SlotDari(T::SpionKiri)->cameraAngle.get());
}

TEST_F(BenderaTest, AFlagHidesTheMirrorARealMirrorTakesItOff) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m && spion(m));
    pasangBendera(m);
    EXPECT_EQ(prefs().getString("BEAT_BenderaSpion"), "BENDERA_MERAHPUTIH");
    EXPECT_TRUE(BenderaSpion::Terpasang(m));
    EXPECT_TRUE(semuaMati(spion(m)));
    EXPECT_TRUE(spion(m)->activeSelf());  // hidden, not switched off

    // No mirror ("TidakPakai") keeps the flag; a real one takes it off.
    m->EquipPart(T::SpionKiri, nullptr, true);
    EXPECT_TRUE(BenderaSpion::Terpasang(m));
    m->EquipPart(T::SpionKiri, part("SPIONKIRI_RACING"), true);
    frames();
    EXPECT_FALSE(BenderaSpion::Terpasang(m));
    // Taking the flag off stores the no-flag id under the key; the key is not deleted.
    EXPECT_EQ(prefs().getString("BEAT_BenderaSpion"), "BenderaSpion_TidakPakai");
    // This is the newly fitted mirror, looked up again. It must not inherit the hidden state of
    // the one before it.
    EXPECT_FALSE(semuaMati(spion(m)));
}

TEST_F(BenderaTest, NoFlagBringsBackWhatWasOnAndOnlyThat) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m && spion(m));
    auto renderer = spion(m)->getComponentsInChildren<MeshRenderer>(true);
    auto kolider = spion(m)->getComponentsInChildren<ColliderComponent>(true);
    // Without these two checks an empty list would let semuaMati and the loops below pass without
    // testing anything.
    ASSERT_FALSE(renderer.empty());
    ASSERT_FALSE(kolider.empty());
    // Switching one renderer off beforehand shows that hiding remembers the state of each
    // component. Simply enabling everything on the way back would turn this one on.
    renderer.front()->enabled = false;  // off before the flag came
    pasangBendera(m);
    EXPECT_TRUE(semuaMati(spion(m)));
    // No flag is a part of its own here, fitted like any other, whereas the runtime removal
    // further down leaves the slot's part id empty.
    m->EquipPart(T::BenderaSpion, part("BenderaSpion_TidakPakai"), true);
    frames();
    EXPECT_FALSE(renderer.front()->enabled);
    // Starts at 1 because renderer 0 is the one that was off from the beginning.
    for (size_t i = 1; i < renderer.size(); ++i) EXPECT_TRUE(renderer[i]->enabled);
    for (auto* c : kolider) EXPECT_TRUE(c->enabled());
    // Removing a flag at run time shows the mirror too.
    pasangBendera(m);
    m->RemovePartRuntime(T::BenderaSpion);
    EXPECT_TRUE(m->SlotDari(T::BenderaSpion)->currentPartID.empty());
    // No frames run after the removal, so the mirror has to be back by the time RemovePartRuntime
    // returns.
    for (auto* c : kolider) EXPECT_TRUE(c->enabled());
    // Still off after a second round of hiding and showing, so the remembered state was taken
    // correctly again.
    EXPECT_FALSE(renderer.front()->enabled);
}

TEST_F(BenderaTest, APreviewedMirrorCancelledBringsTheFlagBack) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    pasangBendera(m);
    // The garage: backup, the preview fitted and saved, then reverted.
    BenderaSpion::Cadangkan("BEAT", T::SpionKiri);
    // The backup has to be made before the preview is fitted, since fitting a real mirror
    // overwrites the saved flag key.
    EXPECT_EQ(prefs().getString("PREVIEW_BACKUP_BENDERASPION_BEAT"), "BENDERA_MERAHPUTIH");
    m->EquipPart(T::SpionKiri, part("SPIONKIRI_RACING"), true);
    EXPECT_FALSE(BenderaSpion::Terpasang(m));
    m->EquipPart(T::SpionKiri, part("SPIONKIRI_STD"), true);
    // Comes after the old mirror is refitted. That mirror is a real one too, so equipping it after
    // this call would take the flag off again.
    BenderaSpion::Kembalikan(m);
    frames();
    EXPECT_TRUE(BenderaSpion::Terpasang(m));
    EXPECT_EQ(m->SlotDari(T::BenderaSpion)->currentPartID, "BENDERA_MERAHPUTIH");
    EXPECT_EQ(prefs().getString("BEAT_BenderaSpion"), "BENDERA_MERAHPUTIH");
    // Restoring uses the backup up, so a later revert can't bring back an old flag.
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_BENDERASPION_BEAT"));
    EXPECT_TRUE(semuaMati(spion(m)));

    // Confirming drops the backup; a type that is not a mirror makes none.
    BenderaSpion::Cadangkan("BEAT", T::SpionKanan);
    BenderaSpion::HapusCadangan("BEAT");
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_BENDERASPION_BEAT"));
    // The key is already gone at this point, so if it shows up again this call must have made it.
    BenderaSpion::Cadangkan("BEAT", T::ExhaustPipe);
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_BENDERASPION_BEAT"));
}

TEST_F(BenderaTest, ABikeThatNeverHadAFlagKeepsNoFlagKey) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    ASSERT_FALSE(prefs().hasKey("BEAT_BenderaSpion"));
    BenderaSpion::Cadangkan("BEAT", T::SpionKiri);
    // A marker stands for "there was no key", which keeps that case apart from a saved part id.
    EXPECT_EQ(prefs().getString("PREVIEW_BACKUP_BENDERASPION_BEAT"), "__BELUM_ADA__");
    m->EquipPart(T::SpionKiri, part("SPIONKIRI_RACING"), true);
    BenderaSpion::Kembalikan(m);
    // The marker makes the revert leave the key absent, and neither the marker nor a no-flag id is
    // stored as the bike's part.
    EXPECT_FALSE(prefs().hasKey("BEAT_BenderaSpion"));
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_BENDERASPION_BEAT"));
    EXPECT_FALSE(BenderaSpion::Terpasang(m));
}

TEST_F(BenderaTest, ClothPictureGoesOnThePerSlotBlockOnly) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    pasangBendera(m);
    auto* r = m->SlotDari(T::BenderaSpion)->currentObject->getComponentInChildren<MeshRenderer>(true);
    ASSERT_TRUE(r);
    // Slot 1 is the cloth; slot 0 must come through untouched.
    ASSERT_EQ(r->sharedMaterials().size(), 2u);
    ASSERT_TRUE(r->slotBlock(1));
    EXPECT_TRUE(r->slotBlock(1)->getTexture("_BaseMap"));
    EXPECT_TRUE(r->slotBlock(1)->getTexture("_MainTex"));
    EXPECT_FALSE(r->slotBlock(0));
    // The material is shared, so a picture set on it would show on whatever else uses it. The
    // per-slot block keeps the picture to this one flag.
    EXPECT_FALSE(r->sharedMaterials()[1]->getTexture("_BaseMap"));
    // A flag without a picture keeps the template's; ids never reach outside the flag folder.
    EXPECT_FALSE(BenderaSpion::AmbilTekstur("BENDERA_POLOS"));
    EXPECT_FALSE(BenderaSpion::AmbilTekstur("../Textures/Tanah"));
}

TEST_F(BenderaTest, TheUnderbonesFlagHasTheMirrorsTwinOnTheOtherSide) {
    MotorModManager* m = spawn("JUPITERZ");
    ASSERT_TRUE(m);
    const ModSlot* sp = m->SlotDari(T::SpionKiri);
    // The test needs a bike whose left mirror already has a linked twin; the flag's twin is
    // checked against that layout.
    ASSERT_TRUE(sp && sp->mirrorLink && sp->mirrorLink->MirrorPart);
    pasangBendera(m);
    const ModSlot* s = m->SlotDari(T::BenderaSpion);
    EXPECT_TRUE(s->mirrorKiriKanan);
    ASSERT_TRUE(s->mirrorLink && s->mirrorLink->MirrorPart);
    EXPECT_TRUE(s->mirrorLink->aktifSendiri);
    EXPECT_TRUE(semuaMati(spion(m)));
    // Both mirrors go dark, because the flag hides the linked one as well.
    EXPECT_TRUE(semuaMati(sp->mirrorLink->MirrorPart.get()));
    auto* rk = s->mirrorLink->MirrorPart->getComponentInChildren<MeshRenderer>(true);
    ASSERT_TRUE(rk && rk->slotBlock(1));
    EXPECT_TRUE(rk->slotBlock(1)->getTexture("_BaseMap"));
    // The twin's own position mirrors the flag's across the bike.
    EXPECT_NEAR(s->mirrorLink->MirrorPart->transform().position().x, -s->currentObject->transform().position().x, 1e-3f);
}

// Uses plain TEST because Posisi and Laju can be called without a bike or a scene.
TEST(BenderaKibarTest, TheLowerEdgeSwingsWiderAndFasterWithSpeed) {
    auto ayunMaks = [](float s) {
        float maks = 0;
        for (int i = 0; i < 4000; ++i) {
            // The rest point is the origin, so p.x is the swing itself. The third argument goes up
            // by 0.0025 a step, reaching just under 10 after 4000 steps, and the largest value
            // stands for the peak.
            const Vector3 p = BenderaKibar::Posisi({0, 0, 0}, 1, static_cast<float>(i) * 0.00025f * 10, 0.3f, s);
            maks = std::max(maks, std::fabs(p.x));
        }
        return maks;
    };
    // The tolerance leaves room for samples that fall just beside the true peak. From 0 to 1 the
    // swing grows about 1.7 times, while Laju grows five times.
    EXPECT_NEAR(ayunMaks(0), 0.0095f, 0.0004f);
    EXPECT_NEAR(ayunMaks(1), 0.0162f, 0.0007f);
    EXPECT_FLOAT_EQ(BenderaKibar::Laju(1) / BenderaKibar::Laju(0), 5);
    EXPECT_EQ(BenderaKibar::Posisi({0.1f, 0.2f, 0.3f}, 0, 0.4f, 0, 0).y, 0.2f);  // the top edge holds
}

TEST_F(BenderaTest, AFlagBeyondThirtyMetresDoesNotMove) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    pasangBendera(m);
    auto* kibar = m->SlotDari(T::BenderaSpion)->currentObject->getComponent<BenderaKibar>();
    ASSERT_TRUE(kibar);
    ASSERT_TRUE(kibar->MeshKibar());
    EXPECT_TRUE(kibar->MeshKibar()->name().ends_with("_Kibar"));
    GameObject* kam = GameObject::create("Kamera");
    // The tag is what marks this camera as the main one.
    kam->setTag("MainCamera");
    kam->addComponent<Camera>();
    const Vector3 bendera = kibar->transform().position();
    // Just past the limit. The camera is turned to the flag here and at 5 metres alike, so
    // distance is the only thing that differs.
    kam->transform().setPosition(bendera + Vector3{0, 0, 31});
    kam->transform().lookAt(bendera);
    frames();
    // Read after the frames with the far camera, since the cloth may have moved before that. It is
    // kept by value to compare with the mesh later.
    const auto diam = kibar->MeshKibar()->vertices();
    // Stepped by hand with a fixed time, so the check doesn't depend on how long the frames were.
    kibar->Langkah(0.1f);
    EXPECT_EQ(kibar->MeshKibar()->vertices(), diam);
    kam->transform().setPosition(bendera + Vector3{0, 0, 5});
    kam->transform().lookAt(bendera);
    frames();
    kibar->Langkah(0.1f);
    EXPECT_NE(kibar->MeshKibar()->vertices(), diam);
}

}  // namespace
}  // namespace zup::game::test
