// The rear shock put back between its frame and swing arm points: which end
// follows which body, how far it slides, when it stretches instead, how two
// springs share a slide, and the switch that puts the model back at rest.
#include "SuspensiFixture.h"
#include "game/chassis/ShockAktif.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// The pointers own nothing: all of these objects hang under the bike in `r.root`, so destroying
// that root takes the shock, its markers and its model with it.
struct ShockUji {
    Rangka r;
    Transform *mount = nullptr, *bawah = nullptr, *atas = nullptr, *acuan = nullptr, *mataB = nullptr;
    ShockAktif* shock = nullptr;
};

constexpr float kMata = 0.34f;

}  // namespace

class ShockTest : public SuspensiTest {
protected:
    /// A shock whose points sit on the frame (or on the swing arm), eyes 0.34 apart at rest.
    ShockUji shock(bool diSwing, Vector3 bawah, Vector3 atas, bool pakaiMataB = true) {
        ShockUji s;
        s.r = rangka();
        Transform& induk = diSwing ? *s.r.lengan : s.r.root->transform();
        // With the arm unturned both mounts are the same point of the bike: the arm sits at {0,
        // 0.3, -0.15}, and adding {0.12, 0.2, -0.25} gives {0.12, 0.5, -0.4}. Only the parent
        // differs.
        s.mount = anak(induk, "Mount_ShockBelakang", diSwing ? Vector3{0.12f, 0.2f, -0.25f} : Vector3{0.12f, 0.5f, -0.4f});
        s.bawah = anak(*s.mount, ShockAktif::NAMA_TITIK_BAWAH, bawah);
        s.atas = anak(*s.mount, ShockAktif::NAMA_TITIK_ATAS, atas);
        GameObject* go = GameObject::create("SHOCK");
        go->transform().setParent(s.mount, false);
        s.acuan = anak(go->transform(), "Shock", bawah);
        s.mataB = anak(*s.acuan, "Atas", {0, 0, 0});
        s.shock = go->addComponent<ShockAktif>();
        s.shock->acuan = s.acuan;
        s.shock->mataA = {0, 0, 0};
        s.shock->mataB = {0, kMata, 0};
        // An empty list gives the slide nothing to move, which is what makes the model stretch
        // instead.
        if (pakaiMataB) s.shock->bagianMataB.push_back(s.mataB);
        s.shock->awake();
        return s;
    }
    // Works the upper eye out from the transforms alone: rest eye plus the slide of its part, both
    // in model space, then through the model so that the wrappers' turn, shift and stretch count
    // too.
    static Vector3 mataAtas(const ShockUji& s) {
        return s.acuan->transformPoint(Vector3{0, kMata, 0} + s.mataB->localPosition());
    }
    static Vector3 mataBawah(const ShockUji& s) { return s.acuan->transformPoint({0, 0, 0}); }
    static void putarLengan(const Rangka& r, float derajat) {
        r.lengan->setLocalRotation(Quaternion::angleAxis(derajat, Vector3::right()) * r.lengan->localRotation());
    }
};

TEST_F(ShockTest, WrappersTakeTheModelAndTheEyesMeetTheirPoints) {
    // The points lie 0.335 apart in y and 0.06 in z, about 0.3403 in all, so the model has to turn
    // but hardly slides.
    ShockUji s = shock(false, {0, -0.25f, -0.11f}, {0, 0.085f, -0.05f});
    ASSERT_TRUE(s.shock->W1());
    EXPECT_EQ(s.shock->W1()->gameObject().name(), "ShockGerak");
    EXPECT_EQ(s.shock->W2()->gameObject().name(), "ShockGerak2");
    EXPECT_EQ(s.acuan->parent(), s.shock->W2());
    frames(1);
    ASSERT_TRUE(s.shock->Siap());
    EXPECT_TRUE(s.shock->ABawah());
    dekat(mataBawah(s), s.bawah->position());
    dekat(mataAtas(s), s.atas->position());
    EXPECT_FLOAT_EQ(s.shock->infoSkala, 1);
}

TEST_F(ShockTest, OnTheFrameTheLowerEndFollowsTheTurningArm) {
    ShockUji s = shock(false, {0, -0.25f, -0.11f}, {0, 0.085f, -0.05f});
    frames(1);
    const Vector3 atasDiam = s.atas->position();
    const Vector3 pivot = s.r.lengan->position();
    const Vector3 bawahDiam = s.bawah->position();
    putarLengan(s.r, 8);
    frames(1);
    // Both markers sit on the frame and stay put when the arm turns, so neither shows where the
    // lower eye should go. The rest point turned 8 degrees about the arm's pivot does.
    const Vector3 harap = pivot + Quaternion::angleAxis(8, Vector3::right()) * (bawahDiam - pivot);
    dekat(mataBawah(s), harap);
    dekat(mataAtas(s), atasDiam);
}

TEST_F(ShockTest, UnderTheArmTheUpperEndStaysOnTheFramePoint) {
    ShockUji s = shock(true, {0, -0.05f, -0.1f}, {0, 0.29f, -0.05f});
    frames(1);
    const Vector3 atasDiam = s.atas->position();
    putarLengan(s.r, -6);
    frames(1);
    // The markers ride on the arm; the upper eye keeps the frame point of the arm's start pose.
    dekat(mataBawah(s), s.bawah->position());
    dekat(mataAtas(s), atasDiam);
    // Proves that the turn did carry the upper marker away; otherwise the check before it would
    // also hold for an eye that simply follows its marker.
    EXPECT_GT((s.atas->position() - atasDiam).magnitude(), 0.01f);
}

TEST_F(ShockTest, SlidesReachLongerPointsUpToSixTenthsOfTheEyeDistance) {
    struct Kasus {
        float panjang, geser, sisa;
    };
    // At 1.8 the points are 0.612 apart and the slide would have to be 0.272; it stops at 0.6 *
    // 0.34 = 0.204 and the eye falls 0.068 short. At 0.7 the slide is negative, -0.102, and closes
    // the gap fully.
    for (const Kasus& k : {Kasus{1.2f, 0.2f * kMata, 0}, Kasus{1.8f, 0.6f * kMata, 0.2f * kMata},
                           Kasus{0.7f, -0.3f * kMata, 0}}) {
        ShockUji s = shock(false, {0, -0.25f, -0.11f}, {0, -0.25f + k.panjang * kMata, -0.11f});
        frames(1);
        EXPECT_NEAR(s.shock->infoGeser, k.geser, 1e-4f) << k.panjang;
        EXPECT_FLOAT_EQ(s.shock->infoSkala, 1) << k.panjang;
        EXPECT_NEAR((s.atas->position() - mataAtas(s)).magnitude(), k.sisa, 1e-4f) << k.panjang;
        destroyImmediate(s.r.root);
    }
}

TEST_F(ShockTest, WithoutSlidingPartsTheModelStretchesWithinItsLimits) {
    // The ratio of point distance to eye distance is the scale itself, held between 0.5 and 1.5:
    // 1.2 passes through, 2.0 comes down to 1.5 and 0.3 goes up to 0.5.
    for (auto [panjang, skala] : {std::pair{1.2f, 1.2f}, std::pair{2.0f, 1.5f}, std::pair{0.3f, 0.5f}}) {
        ShockUji s = shock(false, {0, -0.25f, -0.11f}, {0, -0.25f + panjang * kMata, -0.11f}, false);
        frames(1);
        EXPECT_NEAR(s.shock->infoSkala, skala, 1e-5f) << panjang;
        EXPECT_NEAR(s.shock->W1()->localScale().y, skala, 1e-5f);
        destroyImmediate(s.r.root);
    }
}

TEST_F(ShockTest, TwoSpringsShareASlideAtTheirMiddleParts) {
    ShockUji s = shock(false, {0, -0.25f, -0.11f}, {0, 0.09f, -0.11f});
    PerShock* bawah = per(*s.acuan, 3, 0.02f);
    Transform* tengah = anak(*s.acuan, "Tengah", {0, 0.17f, 0});
    PerShock* atas = per(*s.acuan, 3, 0.02f);
    atas->transform().setLocalPosition({0, 0.18f, 0});
    s.shock->per = bawah;
    s.shock->perAtas = atas;
    s.shock->bagianTengah.push_back(tengah);
    // The springs and the middle part are attached after the shock was woken, so the setup is run
    // with them in place before a slide is applied.
    s.shock->Siapkan();
    s.shock->TerapkanGeser(0.02f);
    // Two equal springs take 0.01 each. The middle part and the upper spring ride on the lower
    // spring and move 0.01, while the upper eye moves the full 0.02.
    dekat(tengah->localPosition(), {0, 0.18f, 0}, 1e-6f);
    dekat(atas->transform().localPosition(), {0, 0.19f, 0}, 1e-6f);
    dekat(s.mataB->localPosition(), {0, 0.02f, 0}, 1e-6f);
    EXPECT_NEAR(bawah->Geser(), 0.01f, 1e-6f);
    EXPECT_NEAR(atas->Geser(), 0.01f, 1e-6f);
}

TEST_F(ShockTest, SwitchedOffTheWrappersReturnToRestAndTheSlideStays) {
    ShockUji s = shock(false, {0, -0.25f, -0.11f}, {0, -0.25f + 1.2f * kMata, -0.05f});
    frames(1);
    const Vector3 geser = s.mataB->localPosition();
    ASSERT_GT(geser.y, 0.01f);
    s.shock->aktif = false;
    frames(1);
    dekat(s.shock->W1()->localPosition(), Vector3::zero(), 1e-6f);
    dekat(s.shock->W2()->localPosition(), Vector3::zero(), 1e-6f);
    EXPECT_NEAR(Quaternion::angle(s.shock->W1()->localRotation(), Quaternion::identity()), 0, 1e-3f);
    dekat(s.mataB->localPosition(), geser, 1e-7f);
}

TEST_F(ShockTest, ABikeWithoutSwingArmNeverMovesTheShock) {
    GameObject* root = GameObject::create("Motor");
    root->addComponent<MotorModManager>();
    GameObject* go = GameObject::create("SHOCK", &root->transform());
    Transform* acuan = anak(go->transform(), "Shock", {0, 0, 0});
    auto* shock = go->addComponent<ShockAktif>();
    shock->acuan = acuan;
    shock->mataB = {0, kMata, 0};
    shock->awake();
    frames(2);
    EXPECT_TRUE(shock->Gagal());
    // A tolerance of zero asks for the exact rest value, so even a tiny shift of the wrapper would
    // show.
    dekat(shock->W1()->localPosition(), Vector3::zero(), 0);
}
