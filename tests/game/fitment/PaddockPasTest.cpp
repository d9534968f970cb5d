// Placing a paddock stand under a bike by the fit table or the player's settings, the stand's
// name, its foot height and keeping it upright.
#include <gtest/gtest.h>

#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/fitment/PaddockPas.h"
#include "game/fitment/PaddockSetelan.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// Compares true distance, unlike a squared check, so `e` is in scene units.
bool dekat(const Vector3& a, const Vector3& b, float e = 1e-4f) { return (a - b).magnitude() < e; }

// Sets up a bike with a paddock mount and a small fit table of its own, so the expected numbers do
// not depend on the shipped table. The table and the settings preview are registered globally and
// have to be withdrawn after each test.
class PaddockPasUji : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-fitment-test-");
        playEmptyScene();
        PreferenceStore::shared().deleteAll();
        PaddockSetelan::HapusPratinjau();
        auto t = std::make_shared<PaddockPas>();
        PaddockPas::Baris r;
        r.motorID = "UJI";
        r.paddock = "Paddock1";
        r.geser = {0.01f, 0.02f, 0.03f};
        r.putarY = 90;
        r.aturMiring = true;
        r.miring = 4;
        r.skala = 0;  // reads as 1
        // Copied into the list, so the same variable can be altered for the second row. Paddock2
        // therefore inherits the bike id, the offset, the 90 degree turn and even the lift of 4,
        // which its cleared `aturMiring` must cause to be ignored.
        t->daftar.push_back(r);
        r.paddock = "Paddock2";
        r.aturMiring = false;
        r.skala = 1.2f;
        t->daftar.push_back(r);
        // The foot height is measured from the stand's origin and grows with its vertical scale.
        t->kaki.push_back({"Paddock1", -0.2f});
        PaddockPas::Daftarkan(t);
        motor = GameObject::create("Uji");
        motor->addComponent<MotorModManager>()->motorIDString = "UJI";
        // Raised and turned by 30 degrees, so an offset wrongly applied along the world axes would
        // miss the expected point.
        motor->transform().setPositionAndRotation({1, 0.5f, 2}, Quaternion::euler(0, 30, 0));
        mount = GameObject::create("mountPointPaddock", &motor->transform());
        mount->transform().setLocalPosition({0, 0, -0.6f});
    }
    void TearDown() override {
        // The registered table lives outside the fixture, so it would otherwise still be in force
        // for whatever runs next.
        PaddockPas::Daftarkan(nullptr);
        PaddockSetelan::HapusPratinjau();
        PreferenceStore::shared().deleteAll();
        // Nothing of the scene may outlive the test: at exit the render lists go first.
        FrameLoop::reset();
    }
    // A stand under the mount with one tinted and one plain material slot.
    GameObject* stand(const std::string& nama) {
        GameObject* s = GameObject::create(nama, &mount->transform());
        GameObject* rangka = GameObject::create("Rangka", &s->transform());
        // The unit cube reaches 0.5 below its centre, so the stand's lowest point is 0.65 under
        // its origin.
        rangka->transform().setLocalPosition({0, -0.15f, 0});
        rangka->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
        auto* r = rangka->addComponent<MeshRenderer>();
        auto warna = std::make_shared<Material>();
        // The "Warna" in the material's name is what marks a slot for tinting. The second material
        // lacks it and serves as the control.
        warna->setName("Rangka_Warna");
        auto polos = std::make_shared<Material>();
        polos->setName("Karet");
        r->setSharedMaterials({warna, polos});
        // Holds the renderer of the stand made last, so a test that makes several must check one
        // stand's tint before it makes the next.
        renderer = r;
        return s;
    }
    // Turns an offset in the bike's axes into a world offset. It only rotates; the mount's
    // position is added by the caller.
    Vector3 bikeDir(const Vector3& v) const { return motor->transform().rotation() * v; }

    GameObject* motor = nullptr;
    GameObject* mount = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(PaddockPasUji, WithoutRowOrSettingsTheStandStaysWhereItsOwnerPutItUntinted) {
    GameObject* s = stand("PaddockLain");
    s->transform().setLocalPosition({0.3f, 0, 0});
    MaterialPropertyBlock b;
    // Plays the part of a tint left from earlier settings, which Terapkan has to clear even when
    // it has nothing to place.
    b.setColor("_BaseColor", Color{1, 0, 0, 1});
    renderer->setPropertyBlock(b, 0);
    // Both outputs start with odd values to show that they are written on the false path too: no
    // lift and a scale of 1.
    float miring = 9;
    Vector3 skala{7, 7, 7};
    EXPECT_FALSE(PaddockPas::Terapkan(&motor->transform(), &mount->transform(), s, miring, skala));
    EXPECT_EQ(miring, 0);
    EXPECT_TRUE(dekat(skala, {1, 1, 1}));
    EXPECT_TRUE(dekat(s->transform().localPosition(), {0.3f, 0, 0}));
    EXPECT_FALSE(renderer->hasPropertyBlock()) << "the tint is taken off";
}

TEST_F(PaddockPasUji, ATableRowPlacesTheStandAndOnlyAnAngleRowSetsTheLift) {
    // The clone suffix must be cut before the name can match the row for "Paddock1".
    GameObject* s = stand("Paddock1(Clone)");
    float miring = 0;
    Vector3 skala;
    // The return value tells whether a lift was given, not whether the stand was placed: Paddock2
    // below is moved and scaled although the call returns false.
    EXPECT_TRUE(PaddockPas::Terapkan(&motor->transform(), &mount->transform(), s, miring, skala));
    EXPECT_FLOAT_EQ(miring, 4);
    EXPECT_TRUE(dekat(skala, {1, 1, 1})) << "a row's scale of 0 reads as 1";
    EXPECT_TRUE(dekat(s->transform().position(), mount->transform().position() + bikeDir({0.01f, 0.02f, 0.03f})));
    // Turned 90 degrees about the bike's own up axis from the mount's rotation.
    EXPECT_TRUE(dekat(s->transform().forward(), bikeDir({1, 0, 0})));

    GameObject* s2 = stand("Paddock2 (Clone)");
    EXPECT_FALSE(PaddockPas::Terapkan(&motor->transform(), &mount->transform(), s2, miring, skala))
        << "a row without its own lift keeps the bike's";
    EXPECT_TRUE(dekat(skala, {1.2f, 1.2f, 1.2f})) << "the scale holds all the same";
    EXPECT_TRUE(dekat(s2->transform().position(), mount->transform().position() + bikeDir({0.01f, 0.02f, 0.03f})));
}

TEST_F(PaddockPasUji, SettingsReplaceTheRowAndTintTheWarnaSlotsOnly) {
    GameObject* s = stand("PaddockLain");
    PaddockSetelan::Isi set;
    set.geserX = 0.1f;
    set.geserZ = -0.2f;
    set.naik = 0.05f;
    set.putarY = 0;
    set.skala = 1.5f;
    set.miring = -3;
    // Read as 0 the gap would flatten the stand to nothing in x. Read as 1 it leaves the scale at
    // an even 1.5.
    set.rapat = 0;  // reads as 1
    set.adaWarna = true;
    set.warna = Color{0, 1, 0, 1};
    PaddockSetelan::SetPratinjau(&motor->transform(), "PaddockLain", set, false);
    float miring = 0;
    Vector3 skala;
    EXPECT_TRUE(PaddockPas::Terapkan(&motor->transform(), &mount->transform(), s, miring, skala));
    EXPECT_FLOAT_EQ(miring, -3);
    EXPECT_TRUE(dekat(skala, {1.5f, 1.5f, 1.5f}));
    EXPECT_TRUE(dekat(s->transform().position(), mount->transform().position() + bikeDir({0.1f, -0.05f, -0.2f})))
        << "no row: the vertical offset is minus naik";
    MaterialPropertyBlock b;
    renderer->getPropertyBlock(b, 0);
    // The tint is written under both property names, so a shader that reads either one picks it
    // up.
    EXPECT_EQ(b.getColor("_BaseColor"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(b.getColor("_Color"), (Color{0, 1, 0, 1}));
    renderer->getPropertyBlock(b, 1);
    EXPECT_TRUE(b.isEmpty()) << "a slot without Warna keeps its own colour";

    // On a row the settings' naik is measured from the row's height; the gap widens x only.
    GameObject* s1 = stand("Paddock1");
    // The gap multiplies the scale in x: 1.5 × 1.2 = 1.8, while y and z stay at 1.5.
    set.rapat = 1.2f;
    set.adaWarna = false;
    PaddockSetelan::SetPratinjau(&motor->transform(), "Paddock1", set, false);
    EXPECT_TRUE(PaddockPas::Terapkan(&motor->transform(), &mount->transform(), s1, miring, skala));
    EXPECT_TRUE(dekat(skala, {1.8f, 1.5f, 1.5f}));
    // The sideways and lengthwise offsets come from the settings and replace the row's 0.01 and
    // 0.03. The height combines both: 0.02 - 0.05 = -0.03.
    EXPECT_TRUE(dekat(s1->transform().position(), mount->transform().position() + bikeDir({0.1f, 0.02f - 0.05f, -0.2f})));
}

TEST_F(PaddockPasUji, AStandIsNamedByItsDataNameOrItsCutName) {
    GameObject* a = stand("PaddockSport3(Clone)");
    a->addComponent<PaddockNoRotate>()->namaData = "PaddockSport3";
    EXPECT_EQ(PaddockPas::NamaPaddock(a), "PaddockSport3");
    // The object is still called "PaddockSport3(Clone)", so this shows that the data name wins
    // when the two differ.
    a->getComponent<PaddockNoRotate>()->namaData = "PaddockSport1";
    EXPECT_EQ(PaddockPas::NamaPaddock(a), "PaddockSport1");
    EXPECT_EQ(PaddockPas::NamaPaddock(stand("Paddock2 (Clone)")), "Paddock2");
    EXPECT_EQ(PaddockPas::NamaPaddock(stand("Paddock5")), "Paddock5");
    EXPECT_EQ(PaddockPas::NamaPaddock(nullptr), "");
}

TEST_F(PaddockPasUji, TheFootHeightComesFromItsRowElseFromTheShownRenderers) {
    GameObject* tanpa = stand("PaddockLain");
    const float bawah = PaddockPas::KakiY(tanpa);
    ASSERT_TRUE(std::isfinite(bawah));
    EXPECT_NEAR(bawah, tanpa->transform().position().y - 0.15f - 0.5f, 1e-4) << "the unit cube's bottom";
    tanpa->setActive(false);
    // With no shown renderer there is nothing to measure, and the answer is NaN rather than 0,
    // which would pass for a real height. Callers have to test for it, because ordinary
    // comparisons with NaN are false.
    EXPECT_TRUE(std::isnan(PaddockPas::KakiY(tanpa)));
    GameObject* dengan = stand("Paddock1");
    dengan->transform().setLocalScale({1, 2, 1});
    dengan->setActive(false);
    // The row's -0.2 times the vertical scale of 2 gives -0.4. Measuring the cube would have given
    // 0.65 × 2 = 1.3 below the origin.
    EXPECT_NEAR(PaddockPas::KakiY(dengan), dengan->transform().position().y - 0.4f, 1e-4) << "row, even inactive";
    EXPECT_TRUE(std::isnan(PaddockPas::KakiY(nullptr)));

    // Grounding by the foot: 2 m up is too far, 0.3 m is moved.
    dengan->setActive(true);
    const float kaki = PaddockPas::KakiY(dengan);
    const Vector3 awal = motor->transform().position();
    // A refused move must leave the bike where it was, not bring it part of the way.
    EXPECT_FALSE(PaddockPas::TapakkanKaki(&motor->transform(), dengan, kaki - 2));
    EXPECT_TRUE(dekat(motor->transform().position(), awal));
    // Half a millimetre counts as already standing on the ground, so nothing is moved and the
    // result is false.
    EXPECT_FALSE(PaddockPas::TapakkanKaki(&motor->transform(), dengan, kaki - 0.0005f));
    ASSERT_TRUE(PaddockPas::TapakkanKaki(&motor->transform(), dengan, kaki - 0.3f));
    // The bike is what gets moved. The stand hangs under it and comes along, which brings the foot
    // down to the ground height.
    EXPECT_NEAR(PaddockPas::KakiY(dengan), kaki - 0.3f, 1e-4);
    PaddockPas::Aktif = false;
    // The foot now stands at `kaki - 0.3`, so this asks for 0.2 m, less than the move that has
    // just succeeded. The refusal can thus be put down to the switch.
    EXPECT_FALSE(PaddockPas::TapakkanKaki(&motor->transform(), dengan, kaki - 0.5f));
    float m = 1;
    Vector3 sk;
    EXPECT_FALSE(PaddockPas::Terapkan(&motor->transform(), &mount->transform(), dengan, m, sk));
    // The switch is static, so it is put back for the tests that follow. The checks made while it
    // is off are EXPECT, so a failure does not skip this line.
    PaddockPas::Aktif = true;
}

TEST_F(PaddockPasUji, AStandStaysUprightWithItsHeadingWhileTheBikePitches) {
    GameObject* s = stand("Paddock1");
    auto* tegak = s->addComponent<PaddockNoRotate>();
    // The first frame lets the component take hold of the heading before the bike tilts.
    FrameLoop::runFrames(1, 0.02f);
    const Vector3 arah = s->transform().forward();
    motor->transform().setRotation(Quaternion::euler(10, 30, 0));  // nose down 10 degrees
    // Checked before the next frame: as a child the stand has tilted with the bike, its forward
    // direction dropping by sin 10° ≈ 0.17. Without this the upright check below could pass with
    // nothing to correct.
    EXPECT_GT(std::fabs(s->transform().forward().y), 0.1f);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(dekat(s->transform().up(), {0, 1, 0}));
    // The bike's turn of 30 degrees is the same before and after, so the heading must come back
    // exactly and not just the upright axis.
    EXPECT_TRUE(dekat(s->transform().forward(), arah));
    EXPECT_TRUE(tegak->Terkunci());
}

}  // namespace
}  // namespace zup::game::test
