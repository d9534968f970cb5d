// The underbone, its bracket and the gear lever on a bike: the settings placing a fitted part in the
// bike root's axes, the mounts following the underbone, the bracket paired with every underbone (on
// own bikes, in the garage's preview and on other players' copies) and the shipped content.
#include <algorithm>

#include "FitmentFixture.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/UnderBoneBreket.h"
#include "game/fitment/UnderBoneInstall.h"
#include "game/fitment/UnderBoneLintas.h"
#include "game/fitment/UnderBoneSetelan.h"
#include "game/fitment/UnderBoneSocket.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game::test {
namespace {

using T = MotorPartType;
using S = UnderBoneSetelan;

// Compares axis by axis, so tol bounds each component and not the distance. Callers tighten it to
// 1e-6 or 1e-7 where a value must be restored rather than recomputed.
void dekat(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Checks the single angle between the two rotations, in degrees, so the result does not depend on
// which axis the error lies on.
void sudut(const Quaternion& a, const Quaternion& b, float derajat = 0.05f) { EXPECT_LT(Quaternion::angle(a, b), derajat); }

// A hand-made bike: a turned, scaled root with a tilted model holding the mounts. Its part manager
// rests (no saved parts are fitted over the hand-made ones).
struct MotorUji {
    // Plain pointers into the scene: the struct destroys nothing, so a test that builds several
    // bikes in one scene removes the old root itself.
    GameObject* root;
    MotorModManager* mm;
    Transform* model;

    explicit MotorUji(const std::string& id) {
        root = GameObject::create("Uji_" + id);
        // The root is moved, turned and scaled so that root, mount and world axes all differ; a
        // setting applied in the wrong space then lands somewhere else and fails the comparison.
        root->transform().setPositionAndRotation({1, 2, 3}, Quaternion::euler(0, 30, 0));
        root->transform().setLocalScale({2, 2, 2});
        mm = root->addComponent<MotorModManager>();
        mm->setEnabled(false);
        mm->motorIDString = id;
        model = &GameObject::create("BikeModel", &root->transform())->transform();
        model->setLocalRotation(Quaternion::euler(10, 0, 0));
    }
    // Creates the mount under induk, or under the tilted model when none is given, and registers a
    // slot pointing at it. push_back can move the slots already in the list, so fetch a slot
    // reference after the last mount call rather than before it.
    Transform* mount(T tipe, Vector3 pos, Quaternion rot = Quaternion::identity(), float skala = 1,
                     Transform* induk = nullptr) {
        GameObject* m = GameObject::create("Mount_" + std::string(NamaTipe(tipe)), induk ? induk : model);
        m->transform().setLocalPositionAndRotation(pos, rot);
        m->transform().setLocalScale({skala, skala, skala});
        ModSlot s;
        s.partType = tipe;
        s.mountPoint = &m->transform();
        mm->modSlots.push_back(s);
        return &m->transform();
    }
    // Dereferences the lookup without a check: mount must have been called for this type first.
    ModSlot& slot(T tipe) { return *mm->SlotDari(tipe); }
    // Puts an object straight into the slot without going through EquipPart, so nothing is paired,
    // lined up or saved. An object already in the slot is not destroyed, only replaced in
    // currentObject; the caller removes it beforehand.
    GameObject* pasang(T tipe, Vector3 pos = {}, Quaternion rot = Quaternion::identity()) {
        ModSlot& s = slot(tipe);
        GameObject* o = GameObject::create(std::string(NamaTipe(tipe)) + "_Part", s.mountPoint.get());
        o->transform().setLocalPositionAndRotation(pos, rot);
        s.currentObject = o;
        s.currentPartID = o->name();
        return o;
    }
};

class UnderBoneFit : public FitmentTest {
protected:
    // Preferences and the static state of the line-up and the bracket outlive a test, so they are
    // cleared before installUnderBone sets the feature up again. The preview settings are dropped
    // last.
    void SetUp() override {
        FitmentTest::SetUp();
        PreferenceStore::shared().deleteAll();
        UnderBoneLintas::Reset();
        UnderBoneBreket::Reset();
        installUnderBone();
        S::HapusPratinjau();
    }
    // The garage kit and tipeIkutBody are shared statics. Their hooks are emptied here so that
    // later tests in the same process do not run the underbone's code, and this happens before the
    // base fixture takes its own scene down.
    void TearDown() override {
        S::HapusPratinjau();
        GarageUIKait& g = GarageUIManager::kait();
        g.saringLintas = nullptr;
        g.cadangkanBreket = nullptr;
        g.kembalikanBreket = nullptr;
        g.hapusCadanganBreket = nullptr;
        MotorModManager::tipeIkutBody = nullptr;
        PreferenceStore::shared().deleteAll();
        FitmentTest::TearDown();
    }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    // Needs a living GameDatabaseManager, so call it after a spawn or another step that created
    // the catalogue.
    static const ModPartData* part(const std::string& id, T t) { return GameDatabaseManager::Instance->GetPartByID(id, t); }
    // Writes a raw settings record under UBSET_<bike id>_U for the underbone or _P for the gear
    // lever. After the leading 1 the fields are x, y, z, the turns about X, Z and Y in that order,
    // the scale, and the centre offset of a mirrored pair.
    static void simpan(const std::string& kunci, const std::string& teks) { prefs().setString(kunci, teks); }
};

// --- Settings on a fitted part ----------------------------------------------------------------

TEST_F(UnderBoneFit, SettingsMoveTurnAndScaleThePartInTheBikeRootsAxesFromItsBase) {
    playEmptyScene();
    MotorUji b("UJI");
    // A mount turned and scaled its own way: the moves still follow the bike root.
    b.mount(T::Under_Bone, {0, 0.5f, 0.1f}, Quaternion::euler(20, 70, -15), 0.5f);
    GameObject* ub = b.pasang(T::Under_Bone, {0.01f, 0.02f, 0.03f}, Quaternion::euler(0, 0, 5));
    // The base pose must be read before the first Terapkan, since every later expectation is
    // measured from it.
    const Vector3 dasarDunia = ub->transform().position();
    const Quaternion putarDunia = ub->transform().rotation();
    const Vector3 skalaLokal = ub->transform().localScale();
    simpan("UBSET_UJI_U", "1|0.01|0.02|-0.03|10|-5|20|1.2|0");
    S::Terapkan(b.mm, &b.slot(T::Under_Bone));
    const Transform& akar = b.root->transform();
    dekat(ub->transform().position(), dasarDunia + akar.transformVector({0.01f, 0.02f, -0.03f}));
    // The record holds 10, -5, 20, but its last two turns are Z and then Y, so the Euler angles
    // are (10, 20, -5).
    const Quaternion q = Quaternion::euler(10, 20, -5);
    // Wrapping q between the root's rotation and its inverse turns it from root axes into a world
    // rotation, which is then applied in front of the part's base rotation. Without the wrapping
    // the part would turn about the world's axes.
    sudut(ub->transform().rotation(), akar.rotation() * q * Quaternion::inverse(akar.rotation()) * putarDunia);
    dekat(ub->transform().localScale(), skalaLokal * 1.2f);

    // Applied again, and after the record changed: from the same base, never on top.
    S::Terapkan(b.mm, &b.slot(T::Under_Bone));
    // Had the second call started from the current pose, the x move would be 0.02 instead of 0.01
    // and the scale 1.44 instead of 1.2.
    dekat(ub->transform().position(), dasarDunia + akar.transformVector({0.01f, 0.02f, -0.03f}));
    // A missing record counts as the defaults, so applying it must bring the part back to its base
    // and not leave it where the last record put it.
    prefs().deleteKey("UBSET_UJI_U");
    S::TerapkanMotor(b.mm);
    dekat(ub->transform().position(), dasarDunia);
    sudut(ub->transform().rotation(), putarDunia);

    // A newly fitted object starts from its own pose.
    simpan("UBSET_UJI_U", "1|0|0.05|0|0|0|0|1|0");
    destroyImmediate(ub);
    // Fitted at zero, unlike the first object at (0.01, 0.02, 0.03): a base remembered for the
    // slot instead of the object would show up as an offset here.
    GameObject* baru = b.pasang(T::Under_Bone, {0, 0, 0});
    const Vector3 asal = baru->transform().position();
    S::Terapkan(b.mm, &b.slot(T::Under_Bone));
    dekat(baru->transform().position(), asal + akar.transformVector({0, 0.05f, 0}));
    // Nothing for a slot of another type, without object or without mount.
    b.mount(T::Silencer, {});
    GameObject* lain = b.pasang(T::Silencer, {0.1f, 0, 0});
    S::Terapkan(b.mm, &b.slot(T::Silencer));
    // The base component is what marks a part as handled, so its absence shows that the silencer
    // was left alone.
    EXPECT_FALSE(lain->getComponent<UnderBoneDasar>());
    // A null slot and a null manager must both be accepted; these two calls check nothing more
    // than that they return.
    S::Terapkan(b.mm, nullptr);
    S::Terapkan(nullptr, &b.slot(T::Under_Bone));
}

TEST_F(UnderBoneFit, AGearLeverOnTheLeftMovesOutwardsAndTurnsTheOtherWay) {
    playEmptyScene();
    // The sign of the mount's x decides the side. Each pass builds its own bike and destroys it at
    // the end, so the second pass starts without a base from the first.
    for (float x : {0.15f, -0.15f}) {
        SCOPED_TRACE(x);
        MotorUji b("UJI");
        b.mount(T::Persneling, {x, 0.3f, 0.1f});
        GameObject* tuas = b.pasang(T::Persneling);
        const Vector3 asal = tuas->transform().position();
        const Quaternion putar = tuas->transform().rotation();
        simpan("UBSET_UJI_P", "1|0.02|0|0|0|10|15|1|0");
        S::Terapkan(b.mm, &b.slot(T::Persneling));
        const Transform& akar = b.root->transform();
        // On the left the x move and the turns about Y and Z change sign: 0.02 becomes -0.02, 15
        // degrees become -15 and 10 become -10. The same record therefore means "outwards" on
        // either side.
        const float c = x < 0 ? -1.0f : 1.0f;
        dekat(tuas->transform().position(), asal + akar.transformVector({0.02f * c, 0, 0}));
        const Quaternion q = Quaternion::euler(0, 15 * c, 10 * c);
        sudut(tuas->transform().rotation(), akar.rotation() * q * Quaternion::inverse(akar.rotation()) * putar);
        destroyImmediate(b.root);
    }
}

TEST_F(UnderBoneFit, AMirroredPairSpreadsOutwardsAndTheCentreMovesBothTwins) {
    playEmptyScene();
    MotorUji b("UJI");
    b.mount(T::Under_Bone, {0, 0.5f, 0});
    // The fitted object is the left twin at x = -0.05; the link made below supplies the right one
    // by reflection.
    GameObject* rel = b.pasang(T::Under_Bone, {-0.05f, 0, 0});
    ModSlot& slot = b.slot(T::Under_Bone);
    slot.mirrorKiriKanan = true;
    Transform* bidang = b.mm->GetMirrorPlane(slot);
    ASSERT_TRUE(bidang);
    EXPECT_EQ(bidang->gameObject().name(), "BidangCermin_IkutBody") << "the plane follows the mount's parent";
    slot.mirrorLink = MirrorPartLink::Buat(*rel, *bidang, MirrorAxis::X, 0, "Mirror_Under_Bone");
    MirrorPartLink* link = slot.mirrorLink.get();
    ASSERT_TRUE(link && link->MirrorPart);
    // Reads x in the root's space. The model is tilted about X alone and the mount sits at x = 0,
    // so the part's local x of -0.05 comes out unchanged.
    auto xDiAkar = [&](GameObject* g) { return b.root->transform().inverseTransformPoint(g->transform().position()).x; };

    // A width of 0.03 and a centre of 0.01: the left twin goes to -0.07 and the right one to 0.09.
    // The gap grows from 0.10 to 0.16, twice the width setting, and the midpoint lies at 0.01.
    simpan("UBSET_UJI_U", "1|0.03|0|0|0|0|0|1|0.01");
    S::Terapkan(b.mm, &slot);
    // Terapkan moves the fitted part and sets the link's centre; the twin is placed by Sinkron,
    // which is called by hand because no frame runs in this test.
    link->Sinkron();
    EXPECT_NEAR(xDiAkar(rel), -0.05f - 0.03f + 0.01f, 1e-4) << "the left twin moves left for a wider pair";
    EXPECT_NEAR(xDiAkar(link->MirrorPart.get()), 0.05f + 0.03f + 0.01f, 1e-4);
    EXPECT_NEAR(link->CenterOffset, 0.01f, 1e-5);
    // Back to the defaults: the centre returns to where it was when the base was taken.
    prefs().deleteKey("UBSET_UJI_U");
    S::Terapkan(b.mm, &slot);
    link->Sinkron();
    EXPECT_NEAR(xDiAkar(rel), -0.05f, 1e-4);
    EXPECT_NEAR(xDiAkar(link->MirrorPart.get()), 0.05f, 1e-4);
    EXPECT_NEAR(link->CenterOffset, 0, 1e-6);
}

// --- The mounts following the underbone -------------------------------------------------------

struct MotorSoket : MotorUji {
    // The mounts are kept beside the slots so that a test can compare them directly. The bracket
    // and gear-lever slots stay empty: it is the mounts that follow, whether or not a part hangs
    // on them.
    Transform* mUB;
    Transform* mBreket;
    Transform* mTuas;
    GameObject* ub = nullptr;

    explicit MotorSoket(bool socket, Transform* indukUB = nullptr) : MotorUji("UJI") {
        mUB = mount(T::Under_Bone, {0, 0.55f, 0}, Quaternion::identity(), 1, indukUB);
        mBreket = mount(T::Breket_UnderBone, {0, 0.43f, 0.3f}, Quaternion::euler(5, 0, 0));
        mTuas = mount(T::Persneling, {-0.15f, 0.3f, 0.1f});
        // Fitted at the mount's origin without a turn, and only after its mount exists. The socket
        // then becomes a child of the underbone, so it moves with every setting; its own 20 degree
        // turn makes a copied position without rotation fail.
        ub = pasang(T::Under_Bone);
        if (socket) {
            GameObject* s = GameObject::create(UnderBoneSocket::SOCKET_PERSNELING, &ub->transform());
            s->transform().setLocalPositionAndRotation({-0.12f, -0.2f, 0.05f}, Quaternion::euler(0, 20, 0));
        }
    }
    // Where a mount would be if it were fixed to the underbone at its base.
    Vector3 ikut(const Vector3& diamDunia, const Matrix4x4& dasarDunia) const {
        // The inverse of the base matrix expresses the resting point in the underbone's own space,
        // and the current matrix brings it back to the world. dasarDunia must therefore be taken
        // before any setting is applied; with both matrices equal the point comes back unchanged.
        return ub->transform().localToWorldMatrix().multiplyPoint3x4(dasarDunia.inverse().multiplyPoint3x4(diamDunia));
    }
};

TEST_F(UnderBoneFit, TheGearLeverSitsOnTheUnderbonesSocketAndTheBracketFollowsItsMovement) {
    playEmptyScene();
    MotorSoket b(true);
    // Resting position and base matrix are taken before Terapkan, which moves the underbone and
    // its followers in the same call.
    const Vector3 diamBreket = b.mBreket->position();
    const Matrix4x4 dasar = b.ub->transform().localToWorldMatrix();
    simpan("UBSET_UJI_U", "1|0.01|0.02|0|10|0|-8|1.2|0");
    S::Terapkan(b.mm, &b.slot(T::Under_Bone));
    auto* f = b.root->getComponent<UnderBoneSocket>();
    ASSERT_TRUE(f) << "the underbone's placing made the follower";
    Transform* soket = b.ub->transform().findDeep(UnderBoneSocket::SOCKET_PERSNELING);
    dekat(b.mTuas->position(), soket->position());
    sudut(b.mTuas->rotation(), soket->rotation());
    // The mount takes over the socket's world scale too, so the underbone's 1.2 reaches the lever.
    dekat(b.mTuas->lossyScale(), soket->lossyScale());
    dekat(b.mBreket->position(), b.ikut(diamBreket, dasar));
    // The first two factors give the underbone's turn since its base in world axes; the last two
    // are the bracket mount's resting rotation, including its own 5 degrees.
    sudut(b.mBreket->rotation(), b.ub->transform().rotation() * Quaternion::inverse(dasar.rotation()) *
                                     b.model->rotation() * Quaternion::euler(5, 0, 0));

    // Each frame after the updates: the socket moved by hand takes the mount along.
    soket->setLocalPosition({-0.1f, -0.25f, 0.05f});
    frames();
    dekat(b.mTuas->position(), soket->position());

    // A resting bike writes nothing: a mount a hair off stays where it is.
    const Vector3 tepat = b.mBreket->localPosition();
    // An offset of 0.00001 lies under the follower's tolerance and must survive the frame exactly,
    // while 0.001 below lies above it and is corrected. Writing every frame regardless would undo
    // the first offset.
    b.mBreket->setLocalPosition(tepat + Vector3{0.00001f, 0, 0});
    frames();
    EXPECT_EQ(b.mBreket->localPosition().x, tepat.x + 0.00001f);
    b.mBreket->setLocalPosition(tepat + Vector3{0.001f, 0, 0});
    frames();
    dekat(b.mBreket->localPosition(), tepat, 1e-6f);
}

TEST_F(UnderBoneFit, WithoutSocketBothMountsMoveAsIfFixedToTheUnderboneAndRestWithoutIt) {
    playEmptyScene();
    MotorSoket b(false);
    const Vector3 diamBreket = b.mBreket->position(), diamTuas = b.mTuas->position();
    // Kept in local space as well, so that the return to rest can be checked more tightly than
    // through the world position.
    const Vector3 lokalTuas = b.mTuas->localPosition();
    const Matrix4x4 dasar = b.ub->transform().localToWorldMatrix();
    simpan("UBSET_UJI_U", "1|0|0.02|0|0|0|0|1|0");
    S::Terapkan(b.mm, &b.slot(T::Under_Bone));
    const Vector3 naik = b.root->transform().transformVector({0, 0.02f, 0});
    dekat(b.mBreket->position(), diamBreket + naik);
    dekat(b.mTuas->position(), diamTuas + naik);
    // Turned and scaled: about the underbone's origin.
    simpan("UBSET_UJI_U", "1|0|0|0.01|-12|7|3|0.8|0");
    S::Terapkan(b.mm, &b.slot(T::Under_Bone));
    dekat(b.mBreket->position(), b.ikut(diamBreket, dasar));
    dekat(b.mTuas->position(), b.ikut(diamTuas, dasar));
    // Model and mount have unit scale, so the lever mount shows the root's 2 times the underbone's
    // 0.8, that is 1.6.
    dekat(b.mTuas->lossyScale(), b.root->transform().lossyScale() * 0.8f);

    // No underbone: both mounts back at rest.
    b.slot(T::Under_Bone).currentObject.reset();
    destroyImmediate(b.ub);
    frames();
    dekat(b.mBreket->position(), diamBreket);
    dekat(b.mTuas->localPosition(), lokalTuas, 1e-6f);
}

TEST_F(UnderBoneFit, AMountCarryingTheUnderboneNeverFollowsIt) {
    playEmptyScene();
    MotorUji b("UJI");
    Transform* mBreket = b.mount(T::Breket_UnderBone, {0, 0.43f, 0.3f});
    // Here the bracket mount is the parent of the underbone's mount. If it followed, moving it
    // would move the underbone, which would move it again, and the bike would drift frame by
    // frame.
    b.mount(T::Under_Bone, {0, 0.1f, 0}, Quaternion::identity(), 1, mBreket);
    b.pasang(T::Under_Bone);
    simpan("UBSET_UJI_U", "1|0|0.05|0|20|0|0|1|0");
    S::Terapkan(b.mm, &b.slot(T::Under_Bone));
    frames();
    dekat(mBreket->localPosition(), {0, 0.43f, 0.3f}, 1e-7f);

    // A bike without bracket and gear-lever mounts never gets a follower; one without a part
    // manager switches its own off.
    MotorUji tanpa("LAIN");
    tanpa.mount(T::Under_Bone, {});
    tanpa.pasang(T::Under_Bone);
    S::Terapkan(tanpa.mm, &tanpa.slot(T::Under_Bone));
    // Asked for directly as well, so the missing follower does not depend on Terapkan leaving out
    // the call.
    UnderBoneSocket::Segarkan(tanpa.mm);
    EXPECT_FALSE(tanpa.root->getComponent<UnderBoneSocket>());
    auto* yatim = GameObject::create("Yatim")->addComponent<UnderBoneSocket>();
    frames();
    EXPECT_FALSE(yatim->enabled());
}

// --- The shipped bikes and the bracket --------------------------------------------------------

TEST_F(UnderBoneFit, TheUnderboneBikesCarryTheBracketSlotAndTheGearLeverSitsOnTheSocket) {
    // Saved before the spawn, because the bike applies its settings while its parts are fitted.
    simpan("UBSET_JUPITERZ_U", "1|0|0.02|0|0|0|0|1|0");
    MotorModManager* mm = spawn("JUPITERZ");
    ASSERT_TRUE(mm);
    EXPECT_EQ(mm->SlotDari(T::Breket_UnderBone)->currentPartID, "Breket_UnderBoneDefault_JUPITERZ");
    EXPECT_EQ(prefs().getString("JUPITERZ_Breket_UnderBone"), "Breket_UnderBoneDefault_JUPITERZ")
        << "a bike saved without a bracket pairs one and keeps it";
    ModSlot* ub = mm->SlotDari(T::Under_Bone);
    ASSERT_TRUE(ub && ub->currentObject);
    EXPECT_EQ(ub->currentPartID, "UnderBoneDefault_JUPITERZ");
    frames();
    Transform* soket = ub->currentObject->transform().findDeep(UnderBoneSocket::SOCKET_PERSNELING);
    ASSERT_TRUE(soket);
    Transform* tuas = mm->SlotDari(T::Persneling)->mountPoint.get();
    dekat(tuas->position(), soket->position(), 1e-5f);
    sudut(tuas->rotation(), soket->rotation());
    // 20 mm up with the underbone; the gear lever on the bike's left.
    auto* dasar = ub->currentObject->getComponent<UnderBoneDasar>();
    ASSERT_TRUE(dasar);
    // dasar->pos is the local position before the settings, so the difference is the record's 0.02
    // alone, whatever pose the line-up gave the part.
    EXPECT_NEAR(ub->currentObject->transform().localPosition().y - dasar->pos.y, 0.02f, 1e-5);
    EXPECT_LT(mm->transform().inverseTransformPoint(tuas->position()).x, 0);

    // The RX King: a mirrored pair whose twin the line-up and the settings carry along.
    FrameLoop::reset();
    MotorModManager* rx = spawn("RXKING");
    ASSERT_TRUE(rx);
    ModSlot* pasangan = rx->SlotDari(T::Under_Bone);
    ASSERT_TRUE(pasangan->mirrorKiriKanan && pasangan->mirrorLink && pasangan->mirrorLink->MirrorPart);
    EXPECT_EQ(rx->SlotDari(T::Breket_UnderBone)->currentPartID, "Breket_UnderBoneDefault_RXKING");
}

TEST_F(UnderBoneFit, FittingAnUnderboneFitsItsPairedBracket) {
    simpan("JUPITERZ_Breket_UnderBone", "Breket_UnderBone_Racing");
    MotorModManager* mm = spawn("JUPITERZ");
    ASSERT_TRUE(mm);
    EXPECT_EQ(mm->SlotDari(T::Breket_UnderBone)->currentPartID, "Breket_UnderBone_Racing")
        << "a saved bracket is kept at the first load";

    // Another bike's underbone: lined up by the two rows, its pair fitted and saved.
    mm->EquipPart(T::Under_Bone, part("UnderBoneDefault_RXKING", T::Under_Bone), true);
    ModSlot* breket = mm->SlotDari(T::Breket_UnderBone);
    EXPECT_EQ(breket->currentPartID, "Breket_UnderBoneDefault_RXKING");
    EXPECT_EQ(prefs().getString("JUPITERZ_Breket_UnderBone"), "Breket_UnderBoneDefault_RXKING");
    const auto& peta = UnderBoneLintas::Peta();
    ASSERT_TRUE(peta.count("RXKING") && peta.count("JUPITERZ"));
    auto* dasar = mm->SlotDari(T::Under_Bone)->currentObject->getComponent<UnderBoneDasar>();
    ASSERT_TRUE(dasar);
    // The base scale is the part's own row divided by the row of the bike carrying it. With rows
    // of 1.2 and 0.8, for example, it would be 1.5. Settings multiply on top of this value.
    EXPECT_NEAR(dasar->skala.x, peta.at("RXKING").skala / peta.at("JUPITERZ").skala, 1e-5) << "the line-up is the base";

    // An empty pair fits the empty bracket; a pair without a template leaves the fitted one.
    mm->EquipPart(T::Under_Bone, part("UNDER_BONE_CUSTOM", T::Under_Bone), false);
    EXPECT_EQ(breket->currentPartID, "TanpaBreket_UnderBone");
    EXPECT_EQ(prefs().getString("JUPITERZ_Breket_UnderBone"), "Breket_UnderBoneDefault_RXKING") << "not saved";
    // A copy, so that the changed pair does not reach the shared catalogue row.
    ModPartData tanpaTemplat = *part("UNDER_BONE_RACING", T::Under_Bone);
    tanpaTemplat.breketPasangan = "Breket_Tidak_Ada";
    mm->EquipPart(T::Under_Bone, &tanpaTemplat, false);
    // Still the empty bracket from the step before. Had the unknown id fallen back to the racing
    // underbone's usual pair, Breket_UnderBone_Racing would be here.
    EXPECT_EQ(breket->currentPartID, "TanpaBreket_UnderBone");
    // A bike without bracket slot pairs nothing.
    FrameLoop::reset();
    MotorModManager* cbr = spawn("CBR250RR");
    ASSERT_TRUE(cbr);
    EXPECT_FALSE(UnderBoneBreket::PunyaSlot(cbr));
    EXPECT_FALSE(prefs().hasKey("CBR250RR_Breket_UnderBone"));
}

TEST_F(UnderBoneFit, TheGaragePreviewBacksTheBracketUpAndPutsItBackWhenCancelled) {
    MotorModManager* mm = spawn("JUPITERZ");
    ASSERT_TRUE(mm);
    GarageUIKait& k = GarageUIManager::kait();
    // The garage reaches the bracket backup through these hooks, so the test wires them itself;
    // TearDown empties them again.
    k.cadangkanBreket = [](const std::string& id, T t) { UnderBoneBreket::Cadangkan(id, t); };
    k.kembalikanBreket = [](MotorModManager& m, T t) { UnderBoneBreket::Kembalikan(&m, t); };
    k.hapusCadanganBreket = [](const std::string& id, T t) { UnderBoneBreket::HapusCadangan(id, t); };
    GameObject* gm = GameObject::create("Garasi");
    // Switched off before the component is added; the test hands over the active bike itself
    // instead of letting the garage pick one.
    gm->setActive(false);
    auto* garasi = gm->addComponent<GarageManager>();
    garasi->currentActiveMotor = mm;
    auto* ui = GameObject::create("GarasiUI")->addComponent<GarageUIManager>();
    ui->garageManager = garasi;

    // The player's own bracket, then three underbones tried on and the preview cancelled.
    mm->EquipPart(T::Breket_UnderBone, part("Breket_UnderBone_Racing", T::Breket_UnderBone), true);
    // From the second pass on, the slot already shows a bracket paired by the preview. The backup
    // must go on naming the player's bracket, or cancelling would restore a previewed one.
    for (const char* id : {"UnderBoneDefault_RXKING", "UNDER_BONE_CUSTOM", "UNDER_BONE_RACING"}) {
        ui->PreviewVisualOnly(T::Under_Bone, part(id, T::Under_Bone));
        EXPECT_EQ(prefs().getString("PREVIEW_BACKUP_BREKET_JUPITERZ"), "Breket_UnderBone_Racing") << id;
    }
    EXPECT_EQ(mm->SlotDari(T::Breket_UnderBone)->currentPartID, "Breket_UnderBone_Racing") << "racing's own pair";
    // The racing underbone pairs the very bracket the player owns, so cancelling from there would
    // prove nothing. Previewing the RX King's first gives the revert a different bracket to undo.
    ui->PreviewVisualOnly(T::Under_Bone, part("UnderBoneDefault_RXKING", T::Under_Bone));
    EXPECT_EQ(mm->SlotDari(T::Breket_UnderBone)->currentPartID, "Breket_UnderBoneDefault_RXKING");
    ui->RevertPreviewToOriginal(T::Under_Bone, "JUPITERZ");
    EXPECT_EQ(mm->SlotDari(T::Under_Bone)->currentPartID, "UnderBoneDefault_JUPITERZ");
    EXPECT_EQ(mm->SlotDari(T::Breket_UnderBone)->currentPartID, "Breket_UnderBone_Racing");
    EXPECT_EQ(prefs().getString("JUPITERZ_Breket_UnderBone"), "Breket_UnderBone_Racing");
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_BREKET_JUPITERZ"));

    // Kept: the backup goes, the pair stays.
    ui->PreviewVisualOnly(T::Under_Bone, part("UnderBoneDefault_RXKING", T::Under_Bone));
    // From here the RX King underbone is the saved one, which decides what the last revert brings
    // back.
    ui->SaveEquippedItem(T::Under_Bone, part("UnderBoneDefault_RXKING", T::Under_Bone));
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_BREKET_JUPITERZ"));
    EXPECT_EQ(prefs().getString("JUPITERZ_Breket_UnderBone"), "Breket_UnderBoneDefault_RXKING");

    // No bracket key before the preview: the marker, and the restored underbone's pair stays.
    prefs().deleteKey("JUPITERZ_Breket_UnderBone");
    ui->PreviewVisualOnly(T::Under_Bone, part("UNDER_BONE_RACING", T::Under_Bone));
    // The marker records that no bracket was saved, which keeps that case apart from having no
    // backup at all.
    EXPECT_EQ(prefs().getString("PREVIEW_BACKUP_BREKET_JUPITERZ"), "\x01");
    ui->RevertPreviewToOriginal(T::Under_Bone, "JUPITERZ");
    // With only the marker to restore, the bracket comes from refitting the saved underbone: the
    // RX King's pair, not the racing one tried on.
    EXPECT_EQ(mm->SlotDari(T::Breket_UnderBone)->currentPartID, "Breket_UnderBoneDefault_RXKING");
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_BREKET_JUPITERZ"));
    // Other types take no bracket backup.
    ui->PreviewVisualOnly(T::Persneling, part("PERSNELING_RACING", T::Persneling));
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_BREKET_JUPITERZ"));
}

TEST_F(UnderBoneFit, AnotherPlayersCopyPairsTheBracketAndShowsOnlyTheReceivedSettings) {
    simpan("UBSET_JUPITERZ_U", "1|0|0.05|0|0|0|0|1|0");  // our own bike's, never the copy's
    MotorModManager* mm = spawn("JUPITERZ");
    ASSERT_TRUE(mm);
    // Static because the lookup set below hands out its address and may be asked after the test
    // body has ended.
    static UjiView view;
    view.milik = false;
    GameObject* copy = &mm->gameObject();
    // Answers for this one bike and gives null for every other object, so just this bike counts as
    // another player's.
    BikeNetView::setLookup([copy](const GameObject& g) -> BikeNetView* { return &g == copy ? &view : nullptr; });
    // Entries are separated by a double bar, while the record inside UBSET uses single bars;
    // splitting on single ones would tear the record apart.
    TerimaDataUnderBone(*copy, "Silencer:SILENCER_RACING||Under_Bone:UnderBoneDefault_RXKING||"
                               "UBSET:P=1|0.01|0|0|0|0|0|1|0||Persneling:PERSNELING_RACING");
    ModSlot* ub = mm->SlotDari(T::Under_Bone);
    EXPECT_EQ(ub->currentPartID, "UnderBoneDefault_RXKING");
    EXPECT_EQ(mm->SlotDari(T::Breket_UnderBone)->currentPartID, "Breket_UnderBoneDefault_RXKING") << "paired";
    EXPECT_EQ(mm->SlotDari(T::Silencer)->currentPartID, "SILENCER_STD") << "other entries are not ours";
    EXPECT_EQ(mm->SlotDari(T::Persneling)->currentPartID, "PERSNELING_RACING");
    auto* dasar = ub->currentObject->getComponent<UnderBoneDasar>();
    ASSERT_TRUE(dasar);
    // Only P was received: the underbone at its base.
    dekat(ub->currentObject->transform().localPosition(), dasar->pos, 1e-6f);
    ModSlot* tuas = mm->SlotDari(T::Persneling);
    auto* dasarTuas = tuas->currentObject->getComponent<UnderBoneDasar>();
    ASSERT_TRUE(dasarTuas);
    // The shift is read in the mount's local axes, so a lower bound is checked rather than the
    // 0.01 of the record.
    EXPECT_GT((tuas->currentObject->transform().localPosition() - dasarTuas->pos).magnitude(), 0.004f);

    // The owner's bracket entry after the underbone's wins.
    TerimaDataUnderBone(*copy, "Under_Bone:UNDER_BONE_CUSTOM||Breket_UnderBone:Breket_UnderBone_Racing");
    EXPECT_EQ(mm->SlotDari(T::Breket_UnderBone)->currentPartID, "Breket_UnderBone_Racing");
    EXPECT_FALSE(prefs().hasKey("JUPITERZ_Under_Bone")) << "a copy never saves";
}

TEST_F(UnderBoneFit, TheBracketCatalogueRegistersOnceAndIsTriedAgainAfterAFailedLoad) {
    playEmptyScene();
    GameDatabaseManager& g = GameDatabaseManager::Pastikan();
    // Looks the row up anew at each call instead of holding a pointer into the catalogue.
    auto tanpa = [&] { return g.GetPartByID("TanpaBreket_UnderBone", T::Breket_UnderBone); };
    ASSERT_TRUE(tanpa());
    // Registered at the catalogue's creation, it does not keep the built-in catalogues out; they
    // come first, as on a catalogue set up with them.
    ASSERT_TRUE(g.GetPartByID("SILENCER_STD", T::Silencer));
    ASSERT_FALSE(g.allDatabases.empty());
    EXPECT_NE(g.allDatabases.front()->category, T::Breket_UnderBone);
    EXPECT_EQ(g.allDatabases.back()->category, T::Breket_UnderBone);
    const size_t n = g.allDatabases.size();
    // A repeated registration must leave the list as it is; the count by category below confirms
    // it independently of the total size.
    UnderBoneBreket::DaftarkanKe(g);
    EXPECT_EQ(g.allDatabases.size(), n) << "never listed twice";
    auto bracketDbs = std::count_if(g.allDatabases.begin(), g.allDatabases.end(),
                                    [](const auto& d) { return d && d->category == T::Breket_UnderBone; });
    EXPECT_EQ(bracketDbs, 1) << "the bracket catalogue is the only one of its category";

    // Forgets the earlier registration and empties the list, so the next call has to load the
    // catalogue again, this time from text that cannot be parsed.
    UnderBoneBreket::Reset();
    g.allDatabases.clear();
    Resources::add(UnderBoneBreket::DATABASE, std::make_shared<TextAsset>("{ rusak"));
    UnderBoneBreket::DaftarkanKe(g);
    EXPECT_TRUE(g.allDatabases.empty());
    // Drops the broken asset and points the content root at the shipped files again.
    // UnderBoneBreket::Reset is deliberately absent here: the failed load itself must not count as
    // registered.
    Resources::reset();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    UnderBoneBreket::DaftarkanKe(g);
    // The list was cleared above, so the one entry is the bracket catalogue.
    EXPECT_EQ(g.allDatabases.size(), 1u) << "tried again at the next registration";
}

}  // namespace
}  // namespace zup::game::test
