// The launch: the needle's judgement at GO, the needle under a held throttle, the push and
// the wheel-spin in physics steps, and the no-collision start with its pairs and release.
#include "BalapFixture.h"

#include <cmath>

#include "game/ride/RodalajuBikeController.h"
#include "platform/math/Random.h"
#include "platform/physics/components/Physics.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game::test {
namespace {

// Drives the race director through a start and reads the outcome from four places: its push list,
// its log, the UI verdict and the physics world. A test builds the field with siapkan, gives
// chosen racers a bike with motor, then either writes the needle and calls the judgement itself or
// runs the countdown with a held throttle. The judgement turns the needle into an entry in the
// push list, and later frames apply that entry to the racer's body until it expires. The
// no-collision tests instead move bodies about and ask the physics world whether a pair is still
// ignored.
class BalapStartT : public BalapTest {
protected:
    /// A controller on the racer that only carries its references (it is off, so it rides nothing).
    RodalajuBikeController* motor(size_t i) {
        BalapDirektur::Pembalap& p = d->pembalap[i];
        auto* c = p.T()->gameObject().addComponent<RodalajuBikeController>();
        c->setEnabled(false);
        // The references are filled in by hand because the pushes act on the racer's own body;
        // `p.bike` below is what makes the director count this racer as having a bike.
        c->bikeReferences.BikeRb = p.info->rb.get();
        c->bikeReferences.Rotator = p.T();
        p.bike = c;
        return c;
    }
    /// The launch verdict the player gets: it waits while "GO!" is up.
    std::string teksStart() {
        // Reading the verdict can cost 1.15 s of race time, just past the 1.1 s that "GO!" stays
        // up. A missing, hidden or blank text all come back as "".
        if (d->UIBalap() && d->UIBalap()->AngkaTampil()) detik(1.15f);
        GameObject* go = objekUI("TeksStart");
        return go && go->activeInHierarchy() ? go->getComponent<Text>()->text() : "";
    }
    void pindah(size_t i, const Vector3& p) { d->pembalap[i].info->rb->setPose(p, Quaternion::identity()); }
    // Compares the first collider of each body only, so both bodies must own at least one.
    bool tembus(size_t a, size_t b) {
        Collider* x = d->pembalap[a].info->rb->colliders().front().get();
        Collider* y = d->pembalap[b].info->rb->colliders().front().get();
        return Physics::world().isCollisionIgnored(*x, *y);
    }
};

TEST_F(BalapStartT, TheNeedleAtGoGivesAPerfectStartInsideTheGreenAndAWheelSpinAtTheTop) {
    struct Kasus {
        float jarum;
        bool sempurna, selip;
        const char* teks;
    };
    // The cases sit on the edges: 0.62 and 0.82 both count as green, 0.95 already slips, and 0.61,
    // 0.83 and 0.94 give neither push nor text.
    for (const Kasus k : {Kasus{0.62f, true, false, "START SEMPURNA!"}, Kasus{0.82f, true, false, "START SEMPURNA!"},
                          Kasus{0.83f, false, false, ""}, Kasus{0.94f, false, false, ""},
                          Kasus{0.95f, false, true, "BAN SELIP!"}, Kasus{1.0f, false, true, "BAN SELIP!"},
                          Kasus{0.61f, false, false, ""}}) {
        SCOPED_TRACE(k.jarum);
        // The race is built on the first pass only; later passes reuse it through UlangCepat, so
        // each also checks that a restart leaves no push or perfect start behind.
        if (!d) {
            siapkan(0);
            motor(0);
            lintasanLurus();
        }
        d->UlangCepat();
        // Blanks the verdict of the pass before, so that a case expecting "" can't read an old
        // "BAN SELIP!".
        d->UIBalap()->TeksStart("", Color::white());
        d->Jarum = k.jarum;
        log.clear();
        d->NilaiStartSempurna();
        EXPECT_EQ(d->StartSempurnaDidapat, k.sempurna);
        // A perfect start and a wheel-spin both add one entry, told apart by `selip`. There are no
        // rivals here, so the entry can only be the player's.
        ASSERT_EQ(d->dorong().size(), k.sempurna || k.selip ? 1u : 0u);
        if (!d->dorong().empty()) EXPECT_EQ(d->dorong()[0].selip, k.selip);
        EXPECT_EQ(teksStart(), k.teks);
        // The peak reads 0.00 because the needle was written directly and no throttle ever raised
        // it.
        EXPECT_NE(log.find("[BalapDirektur] GO · jarum " + TextFormat::format(Culture::invariant(), "{0:0.00}", k.jarum) +
                           " (puncak 0.00) · hijau 0.62-0.82"),
                  std::string::npos)
            << log;
    }
}

TEST_F(BalapStartT, WithoutAPlayerBikeThereIsNoJudgementButTheRidersStillDraw) {
    siapkan(4);
    for (size_t i = 1; i < d->pembalap.size(); ++i) motor(i);
    // 0.7 is inside the green, so a player with a bike would get a perfect start here.
    d->Jarum = 0.7f;
    // A fixed seed makes the rivals' draws the same on every run.
    Random::shared().initState(7);
    d->NilaiStartSempurna();
    EXPECT_FALSE(d->StartSempurnaDidapat);
    EXPECT_EQ(teksStart(), "");
    for (const auto& x : d->dorong()) EXPECT_FALSE(x.selip);
    // Many draws: about 35 % of them push.
    int dorong = 0;
    for (int i = 0; i < 100; ++i) {
        // No frame runs between the calls, so old pushes neither expire nor get cleared; the
        // growth of the list is what one call added.
        const size_t sebelum = d->dorong().size();
        d->NilaiStartSempurna();
        dorong += int(d->dorong().size() - sebelum);
    }
    // 100 rounds of 4 rivals make 400 draws, so between 112 and 168 pushes pass.
    EXPECT_NEAR(dorong / 400.0f, 0.35f, 0.07f);
}

TEST_F(BalapStartT, HoldingFromTheStartOfANumberedCountdownEndsInAWheelSpin) {
    BalapDirektur::pakaiAbaAba = false;
    siapkan(1);
    RodalajuBikeController* c = motor(0);
    // The throttle is down before the tap, so the needle climbs from the first moment of the
    // countdown.
    c->bikeInput.Accelerate = 1;
    detik(0.35f);
    d->Ketuk();
    sampai(TahapBalap::HitungMundur);
    // The climb speeds up: 0.62 in the first 0.86 s is about 0.72 a second, while the next 0.37 s
    // adds 0.38, about 1.03 a second.
    detik(0.86f);
    EXPECT_NEAR(d->Jarum, 0.62f, 0.03f);
    detik(0.37f);
    EXPECT_NEAR(d->Jarum, 1.0f, 0.02f);
    sampai(TahapBalap::Balap);
    // Needle and peak agree because the throttle was never released; 1.00 is over the 0.95 slip
    // edge.
    EXPECT_NE(log.find("GO · jarum 1.00 (puncak 1.00)"), std::string::npos) << log;
    ASSERT_FALSE(d->dorong().empty());
    EXPECT_TRUE(d->dorong()[0].selip);
    EXPECT_EQ(teksStart(), "BAN SELIP!");
}

TEST_F(BalapStartT, LettingGoDrainsTheNeedleAndWithTheMeterOffItStaysAtZero) {
    BalapDirektur::pakaiAbaAba = false;
    siapkan(0);
    RodalajuBikeController* c = motor(0);
    lintasanLurus();
    detik(0.35f);
    d->Ketuk();
    sampai(TahapBalap::HitungMundur);
    c->bikeInput.Accelerate = 1;
    detik(1.0f);
    const float puncak = d->Jarum;
    c->bikeInput.Accelerate = 0.4f;  // not above half: released
    detik(0.5f);
    // Half a second off the throttle costs 0.45, a drain of 0.9 a second. The needle starts high
    // enough not to reach zero, which would hide the rate.
    EXPECT_NEAR(d->Jarum, puncak - 0.45f, 0.03f);
    // The peak is kept apart from the needle and does not drain with it.
    EXPECT_NEAR(d->jarumMaks(), puncak, 0.02f);

    BalapDirektur::pakaiStartSempurna = false;
    d->UlangCepat();
    detik(0.35f);
    d->Ketuk();
    sampai(TahapBalap::Balap);
    EXPECT_EQ(d->Jarum, 0.0f);
    // The log still holds the first run, but that countdown was cut short before GO, so the search
    // covers the whole test.
    EXPECT_EQ(log.find("GO · jarum"), std::string::npos) << "no judgement with the meter off";
}

TEST_F(BalapStartT, APushAddsAboutSevenMetresASecondAndAWheelSpinAllButStopsTheBike) {
    siapkan(0);
    RodalajuBikeController* c = motor(0);
    Time::setFixedDeltaTime(0.02f);
    keBalap();
    RideBody* rb = d->pembalap[0].info->rb.get();
    // A kinematic body loses its push, as the end of this test shows, so the speed checks need a
    // free one.
    ASSERT_FALSE(rb->isKinematic());
    rb->setVelocity({0, 0, 0});
    d->TambahDorong(*c, false);
    // 1.2 s outlasts the one-second push. Gaining 7 m/s in 50 steps of 0.02 s is about 0.14 m/s a
    // step.
    detik(1.2f);
    EXPECT_NEAR(rb->velocity().z, 7.0f, 0.3f);
    EXPECT_TRUE(d->dorong().empty()) << "the push ends after its second";

    rb->setVelocity({0, 1, 20});
    d->TambahDorong(*c, true);
    detik(0.8f);
    // From 20 m/s about 0.5 m/s is left, a factor of 0.025.
    EXPECT_NEAR(rb->velocity().z / 20, 0.025f, 0.01f);
    EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-3f) << "the vertical speed is kept";
    // A frozen body loses its push at once.
    d->TambahDorong(*c, false);
    rb->setKinematic(true);
    frames(1);
    EXPECT_TRUE(d->dorong().empty());
}

TEST_F(BalapStartT, RacersSideBySidePassThroughUntilTheyAreApartAndAQuickRestartRestoresContacts) {
    siapkan(1);
    lintasanLurus();
    keBalap();
    EXPECT_NE(log.find("[BalapDirektur] 🛡 start aman: 1 pasang pembalap tembus sementara"), std::string::npos);
    ASSERT_EQ(d->jumlahPasangHantu(), 1u);
    EXPECT_TRUE(tembus(0, 1));
    // Past the 3 s mark, so from here on only the distance keeps the pair ignored.
    detik(3.5f);
    EXPECT_TRUE(tembus(0, 1)) << "2 m apart is still together";
    // 5 m is far enough, and with the time already served the pair is released within 0.3 s.
    pindah(1, {5, 0, 0});
    detik(0.3f);
    EXPECT_FALSE(tembus(0, 1));
    EXPECT_EQ(d->jumlahPasangHantu(), 0u);
    EXPECT_NE(log.find("🛡 start aman selesai ("), std::string::npos);
    EXPECT_NE(log.find(") → tabrakan antar pembalap normal lagi"), std::string::npos);

    log.clear();
    d->UlangCepat();
    detik(0.35f);
    d->Ketuk();
    sampai(TahapBalap::Balap);
    ASSERT_TRUE(tembus(0, 1));
    detik(1.0f);
    pindah(1, {5, 0, 0});
    // 1.0 + 1.8 = 2.8 s since the start: far apart but too early. The next 0.5 s crosses 3 s, so
    // release needs both the time and the distance.
    detik(1.8f);
    EXPECT_TRUE(tembus(0, 1)) << "apart at 1 s, still through before 3 s";
    detik(0.5f);
    EXPECT_FALSE(tembus(0, 1)) << "contacts back at the 3 s mark";

    d->UlangCepat();
    detik(0.35f);
    d->Ketuk();
    sampai(TahapBalap::Balap);
    ASSERT_TRUE(tembus(0, 1));
    // No frame follows this restart, so the contacts must come back inside the call itself.
    d->UlangCepat();
    EXPECT_FALSE(tembus(0, 1)) << "a restart in the phase switches contacts back on";
    EXPECT_EQ(d->jumlahPasangHantu(), 0u);
}

TEST_F(BalapStartT, FiveRacersMakeTenPairs) {
    siapkan(4);
    lintasanLurus();
    keBalap();
    // Each pair counts once: 5 × 4 / 2 = 10. Rivals ignore each other too, as 1 and 4 show.
    EXPECT_NE(log.find("🛡 start aman: 10 pasang pembalap tembus sementara"), std::string::npos) << log;
    EXPECT_TRUE(tembus(1, 4));
    // A racer removed in the phase: its pairs go at the next check.
    destroy(&d->pembalap[4].T()->gameObject());
    // Racer 4 takes four pairs with it and leaves six, among racers at x 0, 2, 4 and 6. The pairs
    // 4 m and 6 m apart are released, and 0-1, 1-2 and 2-3 remain.
    detik(3.3f);
    EXPECT_EQ(d->jumlahPasangHantu(), 3u) << "the three pairs 2 m apart stay";
}

}  // namespace
}  // namespace zup::game::test
