// The AI rider on a straight 400 m path: the hand brake before GO and the grid lane after it,
// overtaking by style and the cases that start none, the look-ahead and bend speeds, the
// heading cap and the leader's easing, ghosts far behind out of sight, and the respawn of a
// bike lying on its side.
#include "BalapFixture.h"

#include <cmath>

#include "game/race/BalapAI.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/ui/Text.h"
#include "platform/render/scene/Camera.h"

namespace zup::game::test {
namespace {

// A typical case calls siapkan and lintasanLurus, attaches riders with pasang, moves on to the
// race with keBalap and then places bikes with taruh. Racer 0 is the player. The start flag is
// static, so its old value is saved here and put back in TearDown, or it would carry over into
// other tests.
class BalapAIT : public BalapTest {
protected:
    void SetUp() override {
        BalapTest::SetUp();
        sempurna = BalapDirektur::pakaiStartSempurna;
        // No launch pushes: a case sets every speed itself.
        BalapDirektur::pakaiStartSempurna = false;
    }
    void TearDown() override {
        BalapDirektur::pakaiStartSempurna = sempurna;
        BalapTest::TearDown();
    }
    /// An idle controller on racer i carrying its references (it rides nothing).
    RodalajuBikeController* motor(size_t i) {
        BalapDirektur::Pembalap& p = d->pembalap[i];
        auto* c = p.T()->gameObject().addComponent<RodalajuBikeController>();
        // Disabled, so the controller does not drive the body; its bikeInput serves only as the
        // place where the AI leaves its commands.
        c->setEnabled(false);
        c->bikeReferences.BikeRb = p.info->rb.get();
        c->bikeReferences.Rotator = p.T();
        // masukan reads the input through this pointer, so motor or pasang must have run for a
        // racer before its input is asked for.
        p.bike = c;
        return c;
    }
    /// An AI rider on racer i: an idle controller carrying its references, and the rider bound
    /// to the racer's lane.
    BalapAI* pasang(size_t i, int gaya = 0) {
        BalapDirektur::Pembalap& p = d->pembalap[i];
        motor(i);
        auto* ai = p.T()->gameObject().addComponent<BalapAI>();
        ai->gaya = gaya;
        p.ai = ai;
        // Projecting first fills lateral from where the bike stands now, and Siapkan is handed
        // that value as the rider's lane.
        proyeksi();
        ai->Siapkan(*d, p, p.lateral);
        return ai;
    }
    // Brings progres up to date for every racer at once, because the AI compares its own distance
    // with the others'. The path starts at z = -10, so a bike at z = 100 has a progres of 110.
    void proyeksi() {
        for (BalapDirektur::Pembalap& p : d->pembalap)
            p.progres = d->Lintasan->Proyeksi(p.T()->position(), p.petunjuk, p.lateral);
    }
    // Puts a bike on the path at speed v in the direction it faces, so a yawed bike also travels
    // off the path. The body is made non-kinematic before the velocity is set, since a kinematic
    // body is not moved by a velocity given to it.
    void taruh(size_t i, const Vector3& pos, float v, const Quaternion& rot = Quaternion::identity()) {
        RideBody* rb = d->pembalap[i].info->rb.get();
        rb->setKinematic(false);
        rb->setPose(pos, rot);
        rb->setVelocity(rot * Vector3::forward() * v);
        // The petunjuk of the old place means nothing after a jump, so it goes to -1 before the
        // new projection.
        d->pembalap[i].petunjuk = -1;
        proyeksi();
    }
    /// Ends this race with its racers, for the next case of a table.
    void bersihkan() {
        // The racers go before the director, whose list is needed to reach them. The two frames
        // let the destruction finish before the next siapkan builds a new race.
        for (BalapDirektur::Pembalap& p : d->pembalap)
            if (p.T()) destroy(&p.T()->gameObject());
        destroy(&d->gameObject());
        destroy(&rm->gameObject());
        frames(2);
    }
    const BikeInput& masukan(size_t i) { return d->pembalap[i].bike->bikeInput; }
    /// A main camera at the player looking along the path.
    Camera* kamera(const Vector3& pos, float yaw) {
        GameObject* go = GameObject::create("Kamera");
        go->setTag("MainCamera");
        go->transform().setPositionAndRotation(pos, Quaternion::euler(0, yaw, 0));
        return go->addComponent<Camera>();
    }
    bool sempurna = true;
};

TEST_F(BalapAIT, BeforeGoTheBikeHoldsTheHandBrakeAndAfterGoTheGridLaneHoldsThreeSeconds) {
    siapkan(2);
    lintasanLurus();
    BalapAI* ai = pasang(1, 1);
    frames(5);
    EXPECT_EQ(masukan(1).HandBrake, 1);
    EXPECT_EQ(masukan(1).Accelerate, 0);
    EXPECT_FALSE(ai->jalan);
    keBalap();
    EXPECT_TRUE(ai->jalan);
    // kunciLajurSampai is a point in game time, not a duration, hence the subtraction.
    EXPECT_NEAR(ai->kunciLajurSampai - Time::time(), 3, 0.05f);
    // An equal-speed rider right ahead in its lane: no move off the line.
    taruh(1, {2, 0, 20}, 20);
    taruh(2, {2, 0, 26}, 20);
    // 2.5 s lies inside the 3 s lock, so the lane stays at 2. The further second below brings the
    // total to 3.5 s, and the rider moves to 0.1, which is 1.9 m beside the bike at x = 2.
    detik(2.5f);
    EXPECT_FLOAT_EQ(ai->lajur(), 2);
    EXPECT_EQ(masukan(1).HandBrake, 0);
    EXPECT_EQ(masukan(1).Accelerate, 1);
    detik(1);
    EXPECT_NEAR(ai->lajur(), 0.1f, 1e-4f) << "once the lock is over it passes";
}

TEST_F(BalapAIT, ARapiRiderStaysBehindAnEqualRiderAnAgresifOneMovesAsideForThreeAndAHalfSecondsThenDriftsBack) {
    for (int gaya : {0, 1}) {
        siapkan(2);
        lintasanLurus();
        BalapAI* ai = pasang(1, gaya);
        keBalap();
        // Lifts the grid lane lock at once; otherwise neither style would leave its lane in the
        // few frames that follow.
        ai->kunciLajurSampai = 0;
        taruh(1, {2, 0, 20}, 20);
        taruh(2, {2, 0, 26}, 20);
        frames(4);
        if (gaya == 0) {
            EXPECT_FLOAT_EQ(ai->lajur(), 2);
        } else {
            EXPECT_NEAR(ai->lajur(), 0.1f, 1e-4f);
            // Inside this block the name stands for a time and hides the fixture's method sampai.
            const float sampai = ai->lajurSampai();
            EXPECT_NEAR(sampai - Time::time(), 3.5f, 0.1f);
            taruh(2, {2, 0, 150}, 20);  // out of the way: nothing to pass any more
            // Still within the 3.5 s hold: the lane must stay at 0.1 although there is no longer
            // anyone to pass.
            detik(3.3f);
            EXPECT_NEAR(ai->lajur(), 0.1f, 1e-4f);
            // The hold ends about 0.2 s into this run, which leaves roughly one second of
            // drifting. The lane should then lie between 0.75 and 1.2, short of the home lane at
            // 2.
            detik(0.2f + 1);
            // About a metre a second back towards the home lane (a decision every 0.05 s at least).
            EXPECT_GT(ai->lajur(), 0.1f + 0.65f);
            EXPECT_LT(ai->lajur(), 0.1f + 1.1f);
        }
        bersihkan();
    }
}

TEST_F(BalapAIT, ASlowerRiderTooCloseTooFarOrBesideTheLaneStartsNoOvertaking) {
    struct Kasus {
        Vector3 lain;
        bool salip;
    };
    // The rider stands at z = 60 and is 10 m/s faster. The other bike is 0.5 m ahead (too close),
    // 13 m ahead (too far), 6 m ahead but 2 m to the side, and last 6 m ahead in the same lane,
    // the one case that starts a pass.
    for (const Kasus& k : {Kasus{{2, 0, 60.5f}, false}, Kasus{{2, 0, 73}, false}, Kasus{{4, 0, 66}, false},
                           Kasus{{2, 0, 66}, true}}) {
        siapkan(2);
        lintasanLurus();
        BalapAI* ai = pasang(1, 0);
        keBalap();
        ai->kunciLajurSampai = 0;
        taruh(1, {2, 0, 60}, 20);
        taruh(2, k.lain, 10);
        // Called directly, with no frame in between, so the gaps of the table are exactly what the
        // decision sees.
        ai->Putuskan();
        EXPECT_EQ(ai->lajur() != 2, k.salip) << k.lain.x << " " << k.lain.z;
        bersihkan();
    }
}

TEST_F(BalapAIT, LookAheadAndBendSpeedsFollowSpeedRadiusAndStyle) {
    // The distance does not grow in proportion to speed: twice the speed, 60 instead of 30, adds
    // only 10 m, and a standing bike still looks 6 m ahead.
    EXPECT_FLOAT_EQ(BalapAI::Pandang(30), 18);
    EXPECT_FLOAT_EQ(BalapAI::Pandang(60), 28);
    EXPECT_FLOAT_EQ(BalapAI::Pandang(0), 6);
    struct Kasus {
        int gaya;
        bool sulit;
        float v;
    };
    // In a 30 m bend style 0 takes 15 m/s, style 1 6% more and style 2 12% more. Hard raises style
    // 0 by 9%, but leaves style 2 at 16.8: the two gains do not multiply, which would give about
    // 18.3.
    for (const Kasus& k : {Kasus{0, false, 15}, Kasus{1, false, 15.9f}, Kasus{2, false, 16.8f}, Kasus{0, true, 16.35f},
                           Kasus{2, true, 16.8f}})
        EXPECT_NEAR(BalapAI::KecepatanBelok(30, k.gaya, k.sulit), k.v, 1e-3f) << k.gaya << k.sulit;

    siapkan(1);
    lintasanLurus();
    BalapAI* ai = pasang(1, 1);
    keBalap();
    ai->kecepatanPuncak = 40;
    // The player is set level with the rider, so the easing for a far leader cannot lower the
    // target.
    taruh(0, {0, 0, 100}, 0);
    taruh(1, {2, 0, 100}, 10);
    ai->Putuskan();
    EXPECT_FLOAT_EQ(ai->dbgR, BalapLintasan::LURUS);
    EXPECT_FLOAT_EQ(ai->dbgTarget, 40) << "a straight runs at the top speed";
    // The whole path one 30 m bend: the bend speed itself is the aim.
    for (float& r : d->Lintasan->jariJari) r = 30;
    // At 10 m/s the bike is below the 15.9 of the bend, so it keeps full throttle.
    ai->Putuskan();
    EXPECT_NEAR(ai->dbgTarget, 15.9f, 1e-3f);
    EXPECT_EQ(ai->DbgGas(), 1);
    // Facing 60 degrees off the path: at most 9 m/s whatever the bend.
    for (float& r : d->Lintasan->jariJari) r = BalapLintasan::LURUS;
    taruh(1, {2, 0, 100}, 20, Quaternion::euler(0, 60, 0));
    ai->Putuskan();
    EXPECT_GT(std::fabs(ai->dbgSudut), 35);
    EXPECT_FLOAT_EQ(ai->dbgTarget, 9);
    EXPECT_EQ(ai->DbgRem(), 1);
}

// The rider is 130 m ahead at first, so 30 m/s becomes 30 * 0.96 = 28.8. Then hard alone is
// changed, and after that the distance alone, to 110 m with hard off again; each of the two by
// itself brings back the full 30.
TEST_F(BalapAIT, MoreThan120MetresAheadOfThePlayerOnNormalTheRiderEasesToNinetySixPercent) {
    siapkan(1);
    lintasanLurus();
    BalapAI* ai = pasang(1, 0);
    keBalap();
    ai->kecepatanPuncak = 30;
    taruh(0, {0, 0, 50}, 0);
    taruh(1, {2, 0, 180}, 28);
    ai->Putuskan();
    EXPECT_NEAR(ai->dbgTarget, 28.8f, 1e-3f);
    ai->sulit = true;
    ai->Putuskan();
    EXPECT_FLOAT_EQ(ai->dbgTarget, 30) << "not on hard";
    taruh(1, {2, 0, 160}, 28);
    ai->sulit = false;
    ai->Putuskan();
    EXPECT_FLOAT_EQ(ai->dbgTarget, 30) << "110 m ahead";
}

// Each round makes a ghost in the same way and then gives it one reason to return: the player
// coming near, the camera seeing it, or the finish coming close.
TEST_F(BalapAIT, FarBehindAndUnseenTheRiderBecomesAGhostAtNinetyPercentAndComesBackAsABike) {
    enum Kembali { Dekat, Terlihat, Finish };
    for (Kembali kembali : {Dekat, Terlihat, Finish}) {
        siapkan(1);
        lintasanLurus();
        BalapAI* ai = pasang(1, 0);
        keBalap();
        Camera* cam = kamera({0, 2, 200}, 0);
        ai->kecepatanPuncak = 20;
        taruh(0, {0, 0, 200}, 0);
        taruh(1, {2, 0, 30}, 10);
        detik(1.1f);
        ASSERT_TRUE(ai->Hantu()) << "170 m behind and behind the camera";
        EXPECT_TRUE(d->pembalap[1].info->rb->isKinematic());
        const float s0 = ai->hantuS();
        detik(1);
        // 90% of the top speed of 20 is 18 m/s, so one second adds 18 m. The body is kinematic
        // meanwhile, and progres follows hantuS instead of the physics.
        EXPECT_NEAR(ai->hantuS() - s0, 18, 0.5f);
        EXPECT_FLOAT_EQ(d->pembalap[1].progres, ai->hantuS());
        if (kembali == Dekat) {
            // hantuS counts from z = -10, so this z lies about 110 m ahead of the ghost. The
            // camera moves along and keeps looking forward, which leaves nearness as the only
            // reason to return.
            taruh(0, {0, 0, ai->hantuS() + 100}, 0);
            cam->transform().setPosition({0, 2, ai->hantuS() + 100});
        } else if (kembali == Terlihat) {
            // Only the view changes: the ghost is still some 150 m behind the player, but now in
            // front of the camera and within its 200 m.
            cam->transform().setRotation(Quaternion::euler(0, 180, 0));
        } else {
            // At 18 m/s the ghost covers about 5 m in the next 0.3 s, which brings it to around 26
            // m from the finish.
            d->JarakFinish = ai->hantuS() + 31;
        }
        detik(0.3f);
        EXPECT_FALSE(ai->Hantu()) << int(kembali);
        RideBody* rb = d->pembalap[1].info->rb.get();
        EXPECT_FALSE(rb->isKinematic());
        // The bike gets the ghost's speed back along the path, so it does not restart from a
        // standstill.
        EXPECT_NEAR(rb->velocity().z, 18, 0.5f) << int(kembali);
        destroy(&cam->gameObject());
        bersihkan();
    }
}

// Without a main camera a bike counts as seen, so even 270 m behind the player the rider stays a
// real bike.
TEST_F(BalapAIT, WithoutACameraNoGhostAndOnlyTheFinishBrakesTheRider) {
    siapkan(1);
    lintasanLurus();
    BalapAI* ai = pasang(1, 0);
    keBalap();
    taruh(0, {0, 0, 300}, 0);
    taruh(1, {2, 0, 30}, 10);
    detik(1.5f);
    EXPECT_FALSE(ai->Hantu());
    // The input is checked with no frame in between, so Selesai itself must have written the
    // braking command.
    ai->Selesai();
    EXPECT_FALSE(ai->jalan);
    EXPECT_EQ(masukan(1).Reverse, 1);
    EXPECT_EQ(masukan(1).Accelerate, 0);
}

TEST_F(BalapAIT, ABikeOnItsSideForTwoSecondsIsPutBackOnItsHomeLaneFiveMetresBackAlsoAfterThePlayersFinish) {
    for (bool pemainFinish : {false, true}) {
        siapkan(1);
        lintasanLurus();
        BalapAI* ai = pasang(1, 0);
        keBalap();
        if (pemainFinish) {
            rm->OnRacerFinish(d->pembalap[0].T()->gameObject(), true);
            frames(2);
            // The race stage is over for the player here, yet the respawn of a fallen AI must go
            // on working.
            ASSERT_GT(int(d->Tahap()), int(TahapBalap::Balap));
        }
        taruh(1, {2, 0, 100}, 0, Quaternion::euler(0, 0, 90));
        // 1.9 s is just short of the two seconds; the 0.3 s below takes the total to 2.2 s.
        detik(1.9f);
        EXPECT_EQ(d->jumlahBangkit(), 0);
        // Read before the respawn, which moves the bike and with it progres. Around 110 here, it
        // puts the bike back near z = 95.
        const float s = d->pembalap[1].progres;
        detik(0.3f);
        ASSERT_EQ(d->jumlahBangkit(), 1) << log;
        Transform* t = d->pembalap[1].T();
        EXPECT_GT(t->up().y, 0.99f);
        EXPECT_NEAR(t->position().x, ai->lajurDasar(), 0.05f);
        EXPECT_NEAR(t->position().y, 0.4f, 0.05f);
        EXPECT_NEAR(t->position().z + 10, s - 5, 0.1f) << "the path starts at z = -10";
        frames(3);
        EXPECT_FALSE(d->pembalap[1].info->rb->isKinematic()) << "released after a physics step";
        bersihkan();
    }
}

TEST_F(BalapAIT, TheRaceManagersFinishStopsTheRiderAndAQuickRestartPutsItBackToWaitingOnItsGrid) {
    siapkan(2);
    lintasanLurus();
    BalapAI* ai = pasang(1, 1);
    BalapAI* lain = pasang(2, 0);
    keBalap();
    ai->kunciLajurSampai = 0;
    taruh(1, {2, 0, 20}, 20);
    taruh(2, {2, 0, 26}, 20);
    frames(4);
    ASSERT_NE(ai->lajur(), ai->lajurDasar()) << "overtaking";
    // Only racer 2 is reported, so its rider brakes while racer 1's keeps riding.
    rm->OnRacerFinish(d->pembalap[2].T()->gameObject(), false);
    EXPECT_FALSE(lain->jalan);
    EXPECT_EQ(masukan(2).Reverse, 1) << "it brakes to a stop";
    EXPECT_TRUE(ai->jalan);
    // The restart comes in the middle of an overtaking move, so the changed lane and the steering
    // have to be cleared as well as the riding state. The checks below run without a frame, so
    // this must happen inside the call.
    d->UlangCepat();
    EXPECT_FALSE(ai->jalan);
    EXPECT_FLOAT_EQ(ai->lajur(), ai->lajurDasar());
    EXPECT_FLOAT_EQ(ai->setir(), 0);
    EXPECT_EQ(masukan(1).HandBrake, 1);
    sampai(TahapBalap::LayarStart);
    keBalap();
    EXPECT_TRUE(ai->jalan) << "GO sets it riding again";
    EXPECT_TRUE(lain->jalan);
}

TEST_F(BalapAIT, WithTheAILogOnOneDiagnosticLineASecondNamesEveryRider) {
    BalapDirektur::logAI = true;
    siapkan(1);
    lintasanLurus();
    pasang(1, 0);
    keBalap();
    detik(2.1f);
    // The flag is static, so it is switched off before the checks and does not fill the log of
    // later tests.
    BalapDirektur::logAI = false;
    size_t n = 0;
    for (size_t p = log.find("[BalapAI-diag] t="); p != std::string::npos; p = log.find("[BalapAI-diag] t=", p + 1))
        ++n;
    // In 2.1 s the one-second beat falls two or three times, depending on when the first line
    // comes.
    EXPECT_GE(n, 2u);
    EXPECT_LE(n, 3u);
    EXPECT_NE(log.find(" | " + d->pembalap[1].nama + " s "), std::string::npos) << log;
}

TEST_F(BalapAIT, TheCameraSeesABikeWithinAFifthOfTheScreenAroundItAndTwoHundredMetres) {
    siapkan(1);
    lintasanLurus();
    BalapAI* ai = pasang(1, 0);
    EXPECT_TRUE(ai->TerlihatKamera()) << "no camera: always seen";
    kamera({0, 1, 0}, 0);
    struct Kasus {
        Vector3 pos;
        bool terlihat;
    };
    // The camera is 1 m up at z = 0 and looks along +z. 199 and 202 lie on either side of the 200
    // m limit. The bike 0.5 m ahead is steeply below the view axis, about 63 degrees, and still
    // counts as seen. At a depth of 100 m, 60 m to the side is within the margin and 250 m is not.
    for (const Kasus& k : {Kasus{{0, 0, 100}, true}, Kasus{{0, 0, 199}, true}, Kasus{{0, 0, 202}, false},
                           Kasus{{0, 0, -5}, false}, Kasus{{0, 0, 0.5f}, true}, Kasus{{60, 0, 100}, true},
                           Kasus{{250, 0, 100}, false}}) {
        d->pembalap[1].info->rb->setPose(k.pos, Quaternion::identity());
        EXPECT_EQ(ai->TerlihatKamera(), k.terlihat) << k.pos.x << " " << k.pos.z;
    }
}

TEST_F(BalapAIT, BackOnThePathFiveMetresBackOnTheGroundWithTheLaneClampedAndTheTextForThePlayerOnly) {
    siapkan(1);
    lintasanLurus();
    GameObject* tanah = GameObject::create("Tanah");
    tanah->transform().setPosition({0, 1, 100});
    // Centred at y = 1 and 0.2 m thick, the slab has its top at 1.1, so a bike put back 0.4 m
    // above it stands at 1.5.
    tanah->addComponent<BoxCollider>()->setSize({40, 0.2f, 400});
    motor(0);
    motor(1);
    keBalap();
    detik(1.15f);  // "GO!" gone: a verdict shown meanwhile would wait for it
    struct Kasus {
        size_t siapa;
        float lajur, x;
    };
    // The player returns to the middle of the path. The AI lanes 4.2 and -3 are cut to 2.5 and
    // -2.5, while 1 is inside the limits and stays.
    for (const Kasus& k : {Kasus{0, 0, 0}, Kasus{1, 4.2f, 2.5f}, Kasus{1, -3, -2.5f}, Kasus{1, 1, 1}}) {
        // Empties the text of the round before, so a message found below belongs to this respawn.
        d->UIBalap()->TeksStart("", Color::white());
        // Placed at z = 120, the bike has a progres of 130 and must come back at z = 115, whatever
        // its side offset of 7 m was.
        taruh(k.siapa, {7, 3, 120}, 0);
        BalapDirektur::Pembalap& p = d->pembalap[k.siapa];
        const float s = p.progres;
        if (k.siapa == 0) d->PemainKeLintasan();
        else d->Bangkitkan(p, k.lajur);
        Transform* t = p.T();
        EXPECT_NEAR(t->position().x, k.x, 1e-3f) << k.lajur;
        EXPECT_NEAR(t->position().y, 1.1f + 0.4f, 0.02f) << "on the ground's top, 0.4 m up";
        EXPECT_NEAR(t->position().z + 10, s - 5, 0.05f);
        EXPECT_EQ(p.petunjuk, -1);
        GameObject* teks = objekUI("TeksStart");
        const bool tampil =
            teks && teks->activeInHierarchy() && teks->getComponent<Text>()->text() == "KEMBALI KE LINTASAN";
        EXPECT_EQ(tampil, k.siapa == 0);
    }
    d->Jeda();
    const int n = d->jumlahBangkit();
    d->PemainKeLintasan();
    EXPECT_EQ(d->jumlahBangkit(), n) << "not while paused";
    // Ends the pause, so that it does not reach beyond this case.
    d->Lanjut();
}

TEST_F(BalapAIT, TheTopSpeedCountsOnlyWhatThePlayersWheelsRodeOnTheGround) {
    siapkan(1);
    lintasanLurus();
    keBalap();
    RodalajuBikeController* c = motor(0);
    RideBody* rb = d->pembalap[0].info->rb.get();
    struct Kasus {
        bool diTanah;
        float v, puncak;
    };
    // Flung into the air, falling into the sea: faster than ever ridden, and not counted.
    for (const Kasus& k : {Kasus{true, 12, 12}, Kasus{false, 29, 12}, Kasus{true, 16, 16}, Kasus{false, 40, 16}}) {
        // The controller is disabled and does not update this itself, so the case says whether the
        // wheels touch.
        c->bikeIsGrounded = k.diTanah;
        for (int i = 0; i < 3; ++i) {
            // Set anew before each frame, because the physics step would otherwise change the
            // speed between frames.
            rb->setVelocity({0, 0, k.v});
            frames(1);
        }
        EXPECT_NEAR(d->KecepatanPuncak, k.puncak, 0.5f) << k.v << (k.diTanah ? " on the ground" : " in the air");
    }
}

}  // namespace
}  // namespace zup::game::test
