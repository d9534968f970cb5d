// The race intro: its two shots and their lengths, the skip, walls, the player's glances,
// the fly-in off a bend, the grid's forward direction and the camera handed back.
#include <cmath>

#include "BalapFixture.h"

#include "game/camera/FreeOrbitCamera.h"
#include "game/race/BalapIntroKamera.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"

namespace zup::game::test {

// Plays the intro by hand on a director that already waits at the start screen, since the fixture
// turns the automatic intro off. A case makes its camera first, then calls siapkan, then intro.
// The intro destroys itself at its end, so cases that run that far hold it in a Ref, which then
// tests false, instead of a plain pointer.
class BalapIntroKameraT : public BalapTest {
protected:
    // The tag makes this the camera that Camera::main finds.
    Camera* kamera(float fov = 60) {
        GameObject* kg = GameObject::create("Kamera");
        kg->setTag("MainCamera");
        auto* c = kg->addComponent<Camera>();
        c->fieldOfView = fov;
        return c;
    }
    BalapIntroKamera* intro(bool penuh) {
        BalapIntroKamera* k = BalapIntroKamera::Mainkan(*d, penuh);
        return k;
    }
    /// Runs frames of 0.02 s until the intro leaves its shot or ends.
    static void sampaiShot(Ref<BalapIntroKamera>& k, int i) {
        // The limit of 2000 frames is 40 s, well past the 13 s of the long intro, so a stuck shot
        // fails the case instead of hanging it. The Ref is tested before each use because a frame
        // may destroy the intro.
        for (int n = 0; n < 2000 && k && !k->Selesai && k->indeks() < i; ++n) frames(1);
    }
};

TEST_F(BalapIntroKameraT, TheLongIntroLastsThirteenSecondsAndTheShortOneEightPointSix) {
    kamera();
    siapkan(1);
    struct Kasus {
        bool penuh;
        float pembuka, pemain;
        const char* log;
    };
    for (const Kasus& k : {Kasus{true, 4, 9, "[BalapIntroKamera] ▶ intro penuh · 13.0 dtk"},
                           Kasus{false, 2.6f, 6, "[BalapIntroKamera] ▶ intro pendek · 8.6 dtk"}}) {
        log.clear();
        Ref<BalapIntroKamera> i = intro(k.penuh);
        ASSERT_EQ(i->shot().size(), 2u);
        EXPECT_FLOAT_EQ(i->shot()[0].durasi, k.pembuka);
        EXPECT_FLOAT_EQ(i->shot()[1].durasi, k.pemain);
        EXPECT_NE(log.find(k.log), std::string::npos) << log;
        EXPECT_FALSE(i->shot()[0].orbit);
        EXPECT_TRUE(i->shot()[1].orbit && i->shot()[1].tatap && i->shot()[1].lirik);
        // Runs on to its end and removes itself.
        const float lama = k.pembuka + k.pemain;
        // For the long intro this is 12.9 s, or 645 frames; the 0.2 s that follow carry it to 13.1
        // s, past its end.
        detik(lama - 0.1f);
        ASSERT_TRUE(i) << "still running just before its end";
        EXPECT_FALSE(i->Selesai);
        detik(0.2f);
        EXPECT_FALSE(i) << "destroyed at its end";
    }
}

TEST_F(BalapIntroKameraT, ATapInTheFlyInJumpsNearTheOrbitsEndAndASecondTapThereDoesNothing) {
    kamera();
    siapkan(1);
    Ref<BalapIntroKamera> i = intro(true);
    detik(1);
    ASSERT_EQ(i->indeks(), 0);
    i->Lewati();
    EXPECT_EQ(i->indeks(), 1);
    // The skip doesn't end the intro but leaves the last 1.2 s of the 9 s orbit, so the clock
    // jumps to 7.8.
    EXPECT_FLOAT_EQ(i->waktuShot(), 9 - 1.2f);
    EXPECT_EQ(i->dilewati, 1);
    detik(0.5f);
    const float t = i->waktuShot();
    // At about 8.3 s the orbit is already in its last 1.2 s. The tap is not counted and must not
    // set the clock back to 7.8, which would make the intro longer.
    i->Lewati();
    EXPECT_EQ(i->dilewati, 1) << "inside the last 1.2 s nothing moves";
    EXPECT_FLOAT_EQ(i->waktuShot(), t);
    detik(0.8f);
    EXPECT_FALSE(i) << "ended 1.2 s after the skip";
}

TEST_F(BalapIntroKameraT, AWallPullsTheCameraInFrontOfItButNeverNearerThanHalfAMetre) {
    kamera();
    siapkan(1);
    BalapIntroKamera* i = intro(true);
    GameObject* dinding = GameObject::create("Dinding");
    // The wall is 1 m thick, so its near face is at z 6. At x 20 the test line is far from the
    // racers' bodies at x 0 and 2.
    dinding->transform().setPosition({20, 1, 6.5f});
    dinding->addComponent<BoxCollider>()->setSize({10, 10, 1});
    Physics::syncTransforms();
    const Vector3 L{20, 1, 0};
    // The sphere's centre stops 0.25 m before the face, and a margin of 0.1 m comes off as well: 6
    // - 0.25 - 0.1 = 5.65.
    EXPECT_NEAR(i->AntiTembus(L, {20, 1, 10}).z, 6 - 0.25f - 0.1f, 0.05f) << "the 0.25 m sphere stops at the wall";
    EXPECT_NEAR(i->AntiTembus(L, {20, 1, 3}).z, 3 - 0.1f, 1e-3f) << "in front of the wall only the margin";
    // The margin alone would give 0.2, so the minimum pushes the camera out past the 0.3 that was
    // asked for.
    EXPECT_NEAR(i->AntiTembus(L, {20, 1, 0.3f}).z, 0.5f, 1e-3f) << "never nearer than 0.5 m";
    // The face is now at z 0.4, nearer than the minimum. The minimum wins over the wall, and the
    // result is still 0.5.
    dinding->transform().setPosition({20, 1, 0.9f});
    Physics::syncTransforms();
    EXPECT_NEAR(i->AntiTembus(L, {20, 1, 10}).z, 0.5f, 1e-3f);
}

TEST_F(BalapIntroKameraT, TheRiderGlancesLeftRightAndAheadAtTheOrbitsFractions) {
    kamera();
    siapkan(2);
    Ref<BalapIntroKamera> i = intro(true);
    sampaiShot(i, 1);
    ASSERT_TRUE(i);
    // One frame inside the orbit, so that the glance is read after the orbit has updated it.
    frames(1);
    ASSERT_EQ(i->lirik(), 0) << "ahead from the orbit's start";
    std::vector<std::pair<int, float>> ganti;
    int akhir = i->lirik();
    while (i && i->indeks() == 1) {
        // The time is taken before the frame that changes the glance, so it can be up to one 0.02
        // s frame early; the tolerance of 0.021 allows for that.
        const float t = i->waktuShot();
        frames(1);
        if (i && i->lirik() != akhir) {
            akhir = i->lirik();
            ganti.emplace_back(akhir, t);
        }
    }
    ASSERT_EQ(ganti.size(), 3u);
    // Fractions 0.12, 0.42 and 0.74 of the 9 s orbit: 1.08, 3.78 and 6.66 s. -1 is left, 1 is
    // right and 0 is ahead.
    const std::pair<int, float> harap[] = {{-1, 1.08f}, {1, 3.78f}, {0, 6.66f}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(ganti[k].first, harap[k].first);
        EXPECT_NEAR(ganti[k].second, harap[k].second, 0.021f) << k;
    }
}

TEST_F(BalapIntroKameraT, ABendDrawsTheFlyInStartSixtyPercentTowardsTheGridLine) {
    kamera();
    siapkan(1);
    auto* c = GameObject::create("Circuit")->addComponent<WaypointCircuit>();
    // 20 m straight ahead, then a right-angle bend to +x.
    c->nodes = {{0, 0, -5}, {0, 0, 20}, {100, 0, 20}};
    rm->mainCircuit = c;
    BalapIntroKamera* i = intro(true);
    const Vector3 a = i->shot()[0].a, b = i->shot()[0].b;
    // 46 m along: 20 m to the bend, 26 m past it at (26, 0, 20); 40 % of its 26 m sideways.
    EXPECT_NEAR(a.x, 0.4f * 26, 1e-3f);
    // Only the sideways part is drawn in; the distance ahead stays at the full 20 m.
    EXPECT_NEAR(a.z, 20, 1e-3f);
    EXPECT_NEAR(a.y, 2.4f, 1e-3f) << "no ground: the player's height";
    // The fly-in ends 14 m ahead, before the bend, so there is nothing sideways to reduce.
    EXPECT_NEAR(b.x, 0, 1e-3f);
    EXPECT_NEAR(b.z, 14, 1e-3f);
    EXPECT_NEAR(b.y, 1.7f, 1e-3f);
    rm->mainCircuit = nullptr;
    EXPECT_NEAR(intro(true)->shot()[0].a.z, 46, 1e-3f) << "without a circuit: straight ahead";
}

TEST_F(BalapIntroKameraT, TheGridFacesTheFirstSpawnPointUnlessItPointsStraightUp) {
    kamera();
    siapkan(1);
    Transform* sp = &GameObject::create("SpawnBalap_0")->transform();
    rm->spawnPoints = {sp};
    struct Kasus {
        Quaternion rot;
        Vector3 harap;
    };
    // Only the level part of the spawn point's forward counts, brought back to length 1: pitched
    // 30 degrees and turned by 180 it still gives (0, 0, -1). Pitched straight up it has no level
    // part, and the result is +z.
    for (const Kasus& k : {Kasus{Quaternion::euler(0, 90, 0), {1, 0, 0}}, Kasus{Quaternion::euler(-90, 0, 0), {0, 0, 1}},
                           Kasus{Quaternion::euler(30, 180, 0), {0, 0, -1}}}) {
        sp->setRotation(k.rot);
        const Vector3 f = intro(false)->maju();
        EXPECT_NEAR((f - k.harap).magnitude(), 0, 1e-3f) << f.x << " " << f.y << " " << f.z;
    }
}

TEST_F(BalapIntroKameraT, TheEndPutsTheFollowCameraBehindThePlayerWithItsFieldOfView) {
    GameObject* kg = GameObject::create("Kamera");
    auto* cam = kg->addComponent<Camera>();
    cam->fieldOfView = 47;
    auto* f = kg->addComponent<FreeOrbitCamera>();
    f->cam = cam;
    // Instance is static, so the case clears it again at its end; otherwise it would still point
    // to this camera after the scene is gone.
    FreeOrbitCamera::Instance = f;
    siapkan(1);
    Ref<BalapIntroKamera> i = intro(false);
    detik(1);
    EXPECT_NE(cam->fieldOfView, 47) << "the fly-in sets its own";
    i->Lewati();
    // Longer than the 1.2 s that a skip leaves, so the intro has ended and handed the camera back.
    detik(1.3f);
    ASSERT_FALSE(i);
    // The 47 set before the intro has to return, although the fly-in changed it.
    EXPECT_FLOAT_EQ(cam->fieldOfView, 47);
    const Vector3 p = kg->transform().position();
    EXPECT_LT(p.z, -1) << "behind the player, who faces +z";
    EXPECT_GT(kg->transform().forward().z, 0.9f);
    FreeOrbitCamera::Instance = nullptr;
}

TEST_F(BalapIntroKameraT, WithoutACameraTheIntroEndsAtOnceAndTheStartScreenFollows) {
    // Set before siapkan installs the director, so that the phases begin with the intro; TearDown
    // restores the switch. No camera is made in this case.
    BalapDirektur::pakaiIntro = true;
    siapkan(1, false);
    sampai(TahapBalap::LayarStart);
    EXPECT_NE(log.find("Tahap → IntroSinema"), std::string::npos);
    EXPECT_NE(log.find("tanpa pemain atau kamera"), std::string::npos) << log;
}

}  // namespace zup::game::test
