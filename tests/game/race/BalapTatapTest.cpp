// Riders' heads on the grid: the turn and nod limits, smoothing and delay, the release that
// removes itself, and the director's rivals turning to the player and the player's glances.
#include "BalapFixture.h"

#include "game/race/BalapTatap.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TestFigure.h"

namespace zup::game::test {

// Checks the component that turns a rider's head towards a target, first alone and then as the
// director uses it. Pasang attaches it to a bike root and takes a delay; a test then sets `target`
// and `halus`, lets time run and reads back the turn and nod in degrees. Positive turn is to the
// right and negative nod is up. Lepas starts the way back to straight ahead, after which the
// component destroys itself. The last test checks whom the director makes each rider look at.
class BalapTatapT : public BalapTest {
protected:
    /// A bike root facing +z with a humanoid rider on it.
    Transform* motor(const Vector3& pos) {
        GameObject* m = GameObject::create("MotorUji");
        m->transform().setPosition(pos);
        GameObject* f = TestFigure::spawn(pos);
        // The figure keeps its world pose when parented. If none could be spawned the root stays
        // without a rider, and the tests stop at their check of Pasang's result.
        if (f) f->transform().setParent(&m->transform(), true);
        return &m->transform();
    }
    // The target is a free object that does not follow the bike, so callers place it relative to
    // the head's world position.
    Transform* titik(const Vector3& p) {
        GameObject* go = GameObject::create("Sasaran");
        go->transform().setPosition(p);
        return &go->transform();
    }
};

TEST_F(BalapTatapT, TurnAndNodStopAtTheirLimits) {
    Transform* m = motor({0, 0, 0});
    BalapTatap* t = BalapTatap::Pasang(m, 0);
    ASSERT_TRUE(t) << "the test figure is a humanoid with a head";
    // Read once before any turning, so that every offset below is measured from the same point.
    const Vector3 kepala = t->Kepala()->position();
    struct Kasus {
        Vector3 geser;
        float toleh, angguk;
    };
    // The first two targets are almost straight behind, about 174 degrees to either side, and stop
    // at 75. Five up and five ahead asks for 45 degrees of nod and stops at 20. The last two are
    // inside the limits: atan(5/5) = 45 and atan(1/5) = 11.31.
    for (const Kasus& k : {Kasus{{0.5f, 0, -5}, 75, 0}, Kasus{{-0.5f, 0, -5}, -75, 0}, Kasus{{0, 5, 5}, 0, -20},
                           Kasus{{5, 0, 5}, 45, 0}, Kasus{{0, -1, 5}, 0, 11.31f}}) {
        t->target = titik(kepala + k.geser);
        // One component runs through all the cases and starts each from the previous angles; 4 s
        // lets the smoothing settle even from -75.
        detik(4);
        EXPECT_NEAR(t->toleh(), k.toleh, 0.3f) << k.geser.x << "," << k.geser.y << "," << k.geser.z;
        EXPECT_NEAR(t->angguk(), k.angguk, 0.3f) << k.geser.x << "," << k.geser.y << "," << k.geser.z;
    }
}

TEST_F(BalapTatapT, TheHeadBoneCarriesTheTurnAndStaysPutWhenNoAnimationRewritesIt) {
    Transform* m = motor({0, 0, 0});
    BalapTatap* t = BalapTatap::Pasang(m, 0);
    ASSERT_TRUE(t);
    // With the animators off nothing resets the head bone between frames, so a turn added onto the
    // current rotation would pile up.
    for (Animator* a : m->gameObject().getComponentsInChildren<Animator>()) a->setEnabled(false);
    const Vector3 maju0 = t->Kepala()->forward();
    t->target = titik(t->Kepala()->position() + Vector3{5, 0, 5});
    detik(4);
    const Vector3 maju = t->Kepala()->forward();
    // Both directions are flattened onto the ground so that only the turn is measured, not the
    // nod.
    const float sudut = Vector3::signedAngle(Vector3{maju0.x, 0, maju0.z}, Vector3{maju.x, 0, maju.z}, Vector3::up());
    EXPECT_NEAR(sudut, 45, 1) << "the turn is applied once, not added up frame after frame";
}

TEST_F(BalapTatapT, SlowerSmoothingArrivesLaterAndADelayKeepsTheHeadAhead) {
    Transform* a = motor({0, 0, 0});
    Transform* b = motor({10, 0, 0});
    BalapTatap* pemain = BalapTatap::Pasang(a, 0);
    BalapTatap* lawan = BalapTatap::Pasang(b, 0);
    BalapTatap* tunda = BalapTatap::Pasang(motor({20, 0, 0}), 0.95f);
    ASSERT_TRUE(pemain && lawan && tunda);
    pemain->halus = 0.9f;
    lawan->halus = 0.55f;
    tunda->halus = 0.55f;
    // A target square to the left asks for -90 and is held at -75, so all three heads have the
    // same way to go.
    pemain->target = titik(pemain->Kepala()->position() + Vector3{-5, 0, 0});
    lawan->target = titik(lawan->Kepala()->position() + Vector3{-5, 0, 0});
    tunda->target = titik(tunda->Kepala()->position() + Vector3{-5, 0, 0});
    detik(0.6f);
    // The turn is negative here, so the smaller value is the head that has got further.
    EXPECT_LT(lawan->toleh(), pemain->toleh() - 10) << "0.55 s smoothing is further towards -75";
    // 0.6 + 0.3 = 0.9 s, just short of the 0.95 s delay; the next 0.2 s passes it.
    detik(0.3f);
    EXPECT_NEAR(tunda->toleh(), 0, 0.01f) << "looks ahead until 0.95 s";
    detik(0.2f);
    EXPECT_LT(tunda->toleh(), -1);
}

TEST_F(BalapTatapT, AReleasedHeadEasesBackAndTheComponentGoes) {
    Transform* m = motor({0, 0, 0});
    // Held in a Ref because the component destroys itself later: the Ref then tests false, where a
    // plain pointer would dangle.
    Ref<BalapTatap> t = BalapTatap::Pasang(m, 0);
    ASSERT_TRUE(t);
    // 5 across and 1 ahead is about 79 degrees, so the head settles at the 75 limit before its
    // release.
    t->target = titik(t->Kepala()->position() + Vector3{5, 0, 1});
    detik(3);
    t->Lepas();
    detik(0.3f);
    ASSERT_TRUE(t) << "still easing back";
    EXPECT_GT(t->toleh(), 5);
    EXPECT_LT(t->toleh(), 60);
    detik(5);
    EXPECT_FALSE(t) << "removed once within 0.3 degrees";
    // A root without a rider has no head to turn, so callers must be ready for null.
    EXPECT_EQ(BalapTatap::Pasang(&GameObject::create("TanpaPengendara")->transform(), 0), nullptr);
}

TEST_F(BalapTatapT, RivalsTurnToThePlayerInTurnAndThePlayerGlancesAtTheNearestOnEachSide) {
    siapkan(3);
    // A rider on every racer: the player at x 0, rivals at x 2, 4 and 6 (all on the right).
    for (const BalapDirektur::Pembalap& p : d->pembalap) {
        GameObject* f = TestFigure::spawn(p.T()->position());
        ASSERT_TRUE(f);
        f->transform().setParent(p.T(), true);
    }
    // Puts one rival on the left, the only one there; racers 1 and 2 stay on the right at x 2 and
    // 4.
    rm->racers[3]->transform->setPosition({-3, 0, 0});
    d->MulaiTatap();
    ASSERT_EQ(d->tatap().size(), 4u);
    BalapTatap* pemain = d->tatapPemain();
    ASSERT_TRUE(pemain);
    EXPECT_FLOAT_EQ(pemain->halus, 0.9f);
    for (size_t i = 1; i < 4; ++i) {
        // Rivals aim at the player's head bone, not at the bike's root.
        EXPECT_EQ(d->tatap()[i]->target.get(), pemain->Kepala()) << i;
        EXPECT_FLOAT_EQ(d->tatap()[i]->halus, 0.55f);
    }
    d->MulaiTatap();
    EXPECT_EQ(d->tatap().size(), 4u) << "a second start attaches nothing";
    struct Kasus {
        int sisi;
        int lawan;  // index in the racer list, -1 for none
    };
    // On the right racer 1 at x 2 beats racer 2 at x 4, and on the left there is only racer 3.
    // Side 0 comes last so that it has a target to clear.
    for (const Kasus& k : {Kasus{1, 1}, Kasus{-1, 3}, Kasus{0, -1}}) {
        d->PemainLirik(k.sisi);
        if (k.lawan < 0) {
            EXPECT_FALSE(pemain->target) << k.sisi;
            continue;
        }
        ASSERT_TRUE(pemain->target) << k.sisi;
        // The target lies somewhere below the racer's root, so the check is for descent and not
        // for equality.
        EXPECT_TRUE(pemain->target->isChildOf(*rm->racers[size_t(k.lawan)]->transform)) << k.sisi;
    }
    d->LepasTatap();
    // The director drops its list at once. The player's component still exists, as no frame has
    // run, and is only marked inactive.
    EXPECT_TRUE(d->tatap().empty());
    EXPECT_FALSE(pemain->aktif);
}

}  // namespace zup::game::test
