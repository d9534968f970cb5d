// The finish show: when the tripod cut comes, which tripod, the slow motion and who owns the
// time scale, the banner's place, colours and time line, and a quick restart in the middle.
#include "BalapFixture.h"

#include "game/race/BalapFinishLive.h"
#include "game/race/BalapLayarHasil.h"
#include "game/race/BalapRekor.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Image.h"

namespace zup::game::test {
namespace {

// These tests bring the player towards a finish line at z = 390 and follow the finish show through
// its phases. It waits in Siaga, moves to Pra at the tripod cut and to Lewat at the crossing, and
// ends in Selesai. The balap helper builds the scene and has to run first; dekati then sets
// distance and speed, tungguPotong waits for the cut, and the crossing follows. The show shares
// the time scale, the physics step and the main camera with the rest of the game, so the tests
// also check that these are given back. ResetUlang returns it to waiting between cases.
class BalapFinishLiveT : public BalapTest {
protected:
    // The physics step is global and the slow motion shortens it, so it is put back even when a
    // test stops halfway through the show.
    void TearDown() override {
        Time::setFixedDeltaTime(0.02f);
        BalapTest::TearDown();
    }
    /// A race on the 400 m straight with ground under it, a main camera, racing.
    void balap(int lawan = 1) {
        GameObject* kg = GameObject::create("Kamera");
        kg->setTag("MainCamera");
        cam = kg->addComponent<Camera>();
        cam->fieldOfView = 55;
        GameObject* tanah = GameObject::create("Tanah");
        // The box is 1 m high and centred at -0.5, so its top lies at y = 0. Its 600 m length
        // reaches from z = -100 to z = 500, under the whole path.
        tanah->transform().setPosition({0, -0.5f, 200});
        tanah->addComponent<BoxCollider>()->setSize({60, 1, 600});
        // Brings the new collider's position into the physics world at once, without waiting for a
        // physics step.
        Physics::syncTransforms();
        siapkan(lawan);
        // The line at 400 m from z = -10, with 110 m of road past it.
        d->Lintasan = BalapLintasan::DariTitik({{0, 0, -10}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}, {0, 0, 500}});
        d->JarakFinish = 400;
        keBalap();
        f = d->gameObject().getComponent<BalapFinishLive>();
        ASSERT_TRUE(f);
    }
    RideBody* badan() { return rm->racers[0]->rb.get(); }
    /// The player `sisa` metres before the line (z = 390) at `laju` m/s along +z.
    void dekati(float sisa, float laju, float x = 0) {
        // The path begins at z = -10, so 400 m along it is z = 390. With 8 m left the body stands
        // at z = 382.
        badan()->setPose({x, 0, 400 - 10 - sisa}, Quaternion::identity());
        badan()->setVelocity({0, 0, laju});
        frames(1);
    }
    /// Runs until the cut (at most 3 s); false without one.
    bool tungguPotong() {
        // 150 frames of 0.02 s are the 3 s. Leaving Siaga for a phase other than Pra does not
        // count as a cut.
        for (int i = 0; i < 150 && f->fase() == BalapFinishLive::Fase::Siaga; ++i) frames(1);
        return f->fase() == BalapFinishLive::Fase::Pra;
    }
    void finishPemain() { rm->OnRacerFinish(d->pembalap[0].T()->gameObject(), true); }

    Camera* cam = nullptr;
    BalapFinishLive* f = nullptr;
};

TEST_F(BalapFinishLiveT, TheCutComesAtNinetyHundredthsOfASecondOrTenMetresBeforeTheLine) {
    balap();
    struct Kasus {
        float laju, mulai;
        bool potong;
        float sisa;
    };
    // The cut comes at 0.9 s of travel or 10 m, whichever is longer. At 30 m/s that is 27 m; at 8
    // m/s it would be 7.2 m, so the 10 m apply. At 3.9 m/s there is no cut, though the ride starts
    // 9 m out, already inside the ten metres.
    for (const Kasus& k : {Kasus{3.9f, 9, false, 0}, Kasus{30, 40, true, 27}, Kasus{8, 14, true, 10}}) {
        f->ResetUlang();
        dekati(k.mulai, k.laju);
        EXPECT_EQ(tungguPotong(), k.potong) << k.laju << log;
        if (!k.potong) continue;
        // With the lower bound below, the cut must fall between 25.5 and 27 m at 30 m/s, and
        // between 9.6 and 10 m at 8 m/s.
        EXPECT_LE(f->sisaSaatPotong(), k.sisa) << k.laju;
        // The path's projection may lag a physics step or two behind the body.
        EXPECT_GT(f->sisaSaatPotong(), k.sisa - k.laju * 0.05f) << k.laju;
        EXPECT_TRUE(BalapFinishLive::Aktif);
        EXPECT_TRUE(ZupBalapSeru::KameraDiambilAlih);
        EXPECT_NE(log.find("[BalapFinishLive] 🎬 potong ke tripod garis finish "), std::string::npos);
        frames(1);
        EXPECT_NEAR((cam->transform().position() - f->tripod()).magnitude(), 0, 1e-3f) << "the camera sits on the tripod";
    }
}

TEST_F(BalapFinishLiveT, TheTripodStandsOnThePlayersSideFourMetresPastTheLineWhenItCan) {
    balap();
    struct Kasus {
        float x;
        bool halangi;
        float harapSisi;
    };
    // A block on the player's side 4 m past the line sends the tripod across the road.
    for (const Kasus& k : {Kasus{1.5f, false, 1}, Kasus{-1.5f, false, -1}, Kasus{1.5f, true, -1}}) {
        f->ResetUlang();
        GameObject* blok = nullptr;
        if (k.halangi) {
            blok = GameObject::create("Blok");
            // Fills x from 2 to 10 and z from 393.25 to 394.75, around the spot the tripod would
            // take on the right.
            blok->transform().setPosition({6, 1, 394});
            blok->addComponent<BoxCollider>()->setSize({8, 2, 1.5f});
            Physics::syncTransforms();
        }
        dekati(8, 20, k.x);
        ASSERT_TRUE(tungguPotong()) << log;
        EXPECT_NEAR(f->tripod().z, 394, 0.5f) << "4 m past the line";
        // Multiplying by the expected sign lets one check serve both sides: the tripod must stand
        // more than 1 m from the middle, on the side asked for.
        EXPECT_GT(f->tripod().x * k.harapSisi, 1) << k.x;
        EXPECT_NEAR(f->tripod().y, BalapFinishLive::TINGGI_TRIPOD, 0.05f);
        if (blok) destroyImmediate(blok);
    }
}

TEST_F(BalapFinishLiveT, TheCrossingSlowsTheGameThenGivesTimeCameraAndScreenBack) {
    balap();
    dekati(8, 20);
    ASSERT_TRUE(tungguPotong());
    finishPemain();
    frames(1);
    EXPECT_EQ(f->fase(), BalapFinishLive::Fase::Lewat);
    EXPECT_TRUE(BalapFinishLive::Jalan);
    EXPECT_FLOAT_EQ(Time::timeScale(), BalapFinishLive::LAMBAT);
    // The physics step shrinks by the same factor as the time scale, so the number of steps per
    // real second stays the same in slow motion.
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f * BalapFinishLive::LAMBAT, 1e-5f);
    ASSERT_TRUE(f->pita());
    EXPECT_TRUE(f->pita()->activeSelf());
    detik(1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "normal speed after 0.9 s";
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-6f);
    EXPECT_TRUE(BalapFinishLive::Aktif);
    // The waits add up past each limit in turn: 1.0 s is beyond 0.9, 1.5 s beyond 1.4 and 2.8 s
    // beyond 2.6.
    detik(0.5f);
    EXPECT_FALSE(BalapFinishLive::Aktif) << "camera back after 1.4 s";
    EXPECT_FALSE(ZupBalapSeru::KameraDiambilAlih);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 55);
    EXPECT_FALSE(d->LayarHasil() && d->LayarHasil()->gameObject().activeInHierarchy()) << "the result waits";
    detik(1.3f);
    EXPECT_FALSE(BalapFinishLive::Jalan);
    EXPECT_FALSE(f->pita()->activeSelf()) << "gone after 2.6 s";
    EXPECT_EQ(f->fase(), BalapFinishLive::Fase::Selesai);
}

TEST_F(BalapFinishLiveT, ATimeScaleSomeoneElseSetIsLeftAloneButBannerAndCameraRun) {
    balap();
    dekati(8, 20);
    ASSERT_TRUE(tungguPotong());
    // Set after the cut and before the crossing, so the show meets a scale other than 1 and must
    // not take it over.
    Time::setTimeScale(0.5f);
    finishPemain();
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-6f);
    ASSERT_TRUE(f->pita());
    EXPECT_TRUE(f->pita()->activeSelf());
    EXPECT_TRUE(BalapFinishLive::Aktif);
    // Runs past the 0.9 s at which the slow motion would end, to show that the show does not set
    // the scale to 1 then either.
    detik(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(BalapFinishLiveT, TheBannerShowsThePlaceColourAndTheGapToTheWinner) {
    balap(3);
    BalapDirektur::Pembalap& juara = d->pembalap[2];
    // The winner took 10 s and the player 12.25 s, so the gap is 2.25 s, written with a decimal
    // comma.
    const std::string gap = "   ·   +2,25 dtk dari " + StringUtil::toUpperInvariant(juara.nama);
    struct Kasus {
        int tempat;
        bool juaraLain;
        std::string posisi;
        Color kotak;
        bool teksGelap;
        std::string waktu;
    };
    // Places 1 to 3 have box colours of their own, and place 5 takes the plain button colour with
    // light text. The gap is expected only where another racer has finished first; place 5 has no
    // such winner here and shows just its own time.
    const Kasus kasus[] = {
        {3, true, "POSISI 3", {208 / 255.0f, 138 / 255.0f, 78 / 255.0f, 1}, true, "waktu 12,25 dtk" + gap},
        {1, false, "JUARA 1", BalapUI::Kuning(), true, "waktu 12,25 dtk"},
        {2, true, "POSISI 2", {201 / 255.0f, 206 / 255.0f, 214 / 255.0f, 1}, true, "waktu 12,25 dtk" + gap},
        {5, false, "POSISI 5", BalapUI::TombolKedua(), false, "waktu 12,25 dtk"},
    };
    for (const Kasus& k : kasus) {
        f->ResetUlang();
        // Taken back for each case, since a player still marked as finished from the case before
        // would not be approaching the line.
        rm->racers[0]->isFinished = false;
        // A time of -1 means not finished. The rank given along with it, 4, keeps this racer from
        // counting as the winner.
        juara.waktu = k.juaraLain ? 10 : -1;
        juara.info->isFinished = k.juaraLain;
        juara.info->currentRank = k.juaraLain ? 1 : 4;
        dekati(8, 20);
        ASSERT_TRUE(tungguPotong()) << k.tempat;
        // The finish is written straight into the fields instead of going through the race
        // manager, so the place and the time are exactly those of the case. The show picks it up
        // on the next frame.
        rm->racers[0]->isFinished = true;
        rm->racers[0]->currentRank = k.tempat;
        d->pembalap[0].waktu = 12.25f;
        frames(1);
        ASSERT_EQ(f->fase(), BalapFinishLive::Fase::Lewat);
        EXPECT_EQ(f->teksPosisi()->text(), k.posisi);
        const Color c = f->kotakPosisi()->color();
        EXPECT_NEAR(c.r, k.kotak.r, 0.003f) << k.tempat;
        EXPECT_NEAR(c.g, k.kotak.g, 0.003f) << k.tempat;
        EXPECT_NEAR(c.b, k.kotak.b, 0.003f) << k.tempat;
        EXPECT_EQ(f->teksPosisi()->color().r < 0.5f, k.teksGelap) << k.tempat;
        EXPECT_EQ(f->teksWaktu()->text(), k.waktu);
    }
}

TEST_F(BalapFinishLiveT, AQuickRestartInTheSlowMotionPutsTimeCameraAndBannerBack) {
    balap();
    dekati(8, 20);
    ASSERT_TRUE(tungguPotong());
    finishPemain();
    // Five frames are 0.1 s, well inside the 0.9 s of slow motion.
    frames(5);
    ASSERT_FLOAT_EQ(Time::timeScale(), BalapFinishLive::LAMBAT);
    // All checks follow without a frame in between, so the restart itself must undo the show
    // rather than leave it to a later update.
    d->UlangCepat();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_NEAR(Time::fixedDeltaTime(), 0.02f, 1e-6f);
    EXPECT_FALSE(BalapFinishLive::Aktif);
    EXPECT_FALSE(BalapFinishLive::Jalan);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 55);
    EXPECT_FALSE(f->pita()->activeSelf());
    EXPECT_EQ(f->fase(), BalapFinishLive::Fase::Siaga);
    EXPECT_FALSE(f->adaTripod());
}

}  // namespace
}  // namespace zup::game::test
