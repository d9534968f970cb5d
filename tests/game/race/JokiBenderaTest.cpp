// The flag starter's phases, arm weight, slide aside and flag on a figure without a state
// machine (the phases run on game time whatever the animation does).
#include "BalapFixture.h"

#include "game/race/JokiBendera.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Drives the flag starter through his phases by calls and game time, with an Animator that has no
// controller. Angkat raises the arm, GO starts the swipe, and time alone then leads to the slide
// aside and the cheering. ResetUlang brings him back to the idle phase at his starting place. The
// helper joki places a figure and prepares it with a flag model, or with none so that it builds
// its own flag.
class JokiBenderaT : public BalapTest {
protected:
    JokiBendera* joki(const Vector3& geser, const GameObject* bendera = nullptr) {
        GameObject* go = GameObject::create("Joki_Bendera");
        go->transform().setPosition({1, 0, 5});
        go->addComponent<Animator>();
        JokiBendera* j = go->addComponent<JokiBendera>();
        j->Siapkan(bendera, geser);
        return j;
    }
};

TEST_F(JokiBenderaT, RaisingOnlyLeavesTheIdleAndEveryCallRestartsTheWobble) {
    JokiBendera* j = joki({1.5f, 0, 0});
    j->Angkat();
    EXPECT_EQ(j->fase(), JokiBendera::Fase::Angkat);
    detik(0.2f);
    EXPECT_LT(j->ayun(), 1);
    // The weight climbs at a steady rate: 0.2 s at 3 a second gives 0.6.
    EXPECT_NEAR(j->bobot(), 0.6f, 0.05f) << "3 a second outside the swipe";
    j->Angkat();
    EXPECT_EQ(j->fase(), JokiBendera::Fase::Angkat);
    EXPECT_FLOAT_EQ(j->ayun(), 1);
    j->GO();
    // A late raise restarts the wobble but must not pull the figure out of the swipe, or the start
    // signal would be cut off.
    j->Angkat();
    EXPECT_EQ(j->fase(), JokiBendera::Fase::Kibas) << "after GO the phase stays";
    EXPECT_FLOAT_EQ(j->ayun(), 1);
}

TEST_F(JokiBenderaT, GoWithoutCountdownSwipesThenSlidesExactlyByTheOffsetAndCheers) {
    const Vector3 geser{1.5f, 0.7f, 0};
    JokiBendera* j = joki(geser);
    const Vector3 awal = j->posAwal();
    j->GO();
    EXPECT_EQ(j->fase(), JokiBendera::Fase::Kibas);
    // Two frames bring the weight to 0.4, which at 10 a second makes a frame 0.02 s long.
    frames(2);
    EXPECT_NEAR(j->bobot(), 0.4f, 1e-3f) << "10 a second in the swipe";
    // 0.32 s after GO the swipe is over and the slide has just begun, so he may be at most 5 cm
    // from his place.
    detik(0.28f);
    EXPECT_EQ(j->fase(), JokiBendera::Fase::Minggir);
    EXPECT_NEAR((j->transform().position() - awal).magnitude(), 0, 0.05f) << "the slide starts where he stood";
    detik(0.46f);
    EXPECT_NEAR((j->transform().position() - (awal + Vector3{1.5f, 0, 0})).magnitude(), 0, 1e-4f)
        << "the offset's height is dropped";
    // Half a second later he is still at the same point, so the slide stops at its target and does
    // not drift on.
    detik(0.5f);
    EXPECT_NEAR((j->transform().position() - (awal + Vector3{1.5f, 0, 0})).magnitude(), 0, 1e-4f);
    detik(0.7f);
    EXPECT_EQ(j->fase(), JokiBendera::Fase::Sorak);
}

TEST_F(JokiBenderaT, AZeroOffsetJumpsInPlaceAndARestartMidSlideIdlesAtTheStart) {
    JokiBendera* diam = joki({});
    diam->GO();
    // Without an offset the slide phase still takes its time, though there is no direction to move
    // in and the position stays exactly the same.
    detik(1.2f);
    EXPECT_EQ(diam->fase(), JokiBendera::Fase::Minggir);
    EXPECT_EQ(diam->transform().position(), diam->posAwal());

    JokiBendera* j = joki({0, 0, -2});
    j->GO();
    detik(0.5f);
    ASSERT_EQ(j->fase(), JokiBendera::Fase::Minggir);
    ASSERT_NE(j->transform().position(), j->posAwal());
    // The reset has to work on a figure that was switched off in mid slide: it turns him on again
    // as well as putting him back.
    j->gameObject().setActive(false);
    j->ResetUlang();
    EXPECT_TRUE(j->gameObject().activeSelf());
    EXPECT_EQ(j->transform().position(), j->posAwal());
    EXPECT_EQ(j->fase(), JokiBendera::Fase::Santai);
    EXPECT_FLOAT_EQ(j->bobot(), 0);
    // Two more seconds would show a slide that was still running after the reset.
    detik(2);
    EXPECT_EQ(j->transform().position(), j->posAwal());
}

TEST_F(JokiBenderaT, TheBuiltFlagIsAChequeredClothOnAPoleInTheHandWithoutShadows) {
    JokiBendera* j = joki({});
    Transform* b = j->bendera();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->gameObject().name(), "Bendera_Start");
    // The flag hangs under the figure's root and not under a hand bone, so its place in the hand
    // has to be worked out while frames run.
    EXPECT_EQ(b->parent(), &j->transform());
    ASSERT_TRUE(b->find("Tiang"));
    ASSERT_TRUE(b->find("Kain/KainMesh"));
    for (MeshRenderer* r : b->gameObject().getComponentsInChildren<MeshRenderer>(true))
        EXPECT_EQ(r->shadowCastingMode, ShadowCastingMode::Off);
    auto* kain = b->find("Kain/KainMesh")->gameObject().getComponent<MeshRenderer>();
    auto tex = std::dynamic_pointer_cast<Texture2D>(kain->sharedMaterial()->mainTexture());
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 8);
    // Point filtering keeps the edges of the squares sharp on a texture only 8 pixels wide.
    EXPECT_EQ(tex->filterMode(), FilterMode::Point);
    JokiBendera* lain = joki({});
    EXPECT_EQ(lain->bendera()->find("Kain/KainMesh")->gameObject().getComponent<MeshRenderer>()->sharedMaterial(),
              kain->sharedMaterial())
        << "every built flag shares its materials";

    // Idle: held 12 cm above its foot, leaning back 60°; without a rig the hand is 1 m up, 0.3 m right.
    frames(1);
    const Vector3 tangan = j->transform().position() + Vector3{0.3f, 1, 0};
    const Vector3 atas = b->rotation() * Vector3::up();
    // The hand is at (1.3, 1, 5). Going 12 cm up the pole's own axis from its foot must end there,
    // whatever the lean.
    EXPECT_NEAR((b->position() + atas * 0.12f - tangan).magnitude(), 0, 1e-3f);
    EXPECT_NEAR(Vector3::angle(atas, Vector3::up()), 60, 0.5f);
    // The figure is not rotated and faces +z, so a negative z means the pole leans back.
    EXPECT_LT(atas.z, 0) << "leaning back, away from where he faces";
}

TEST_F(JokiBenderaT, AFlagModelLosesItsColliders) {
    GameObject* model = GameObject::create("BenderaModel");
    model->addComponent<BoxCollider>();
    GameObject::create("Kain", &model->transform());
    JokiBendera* j = joki({}, model);
    ASSERT_TRUE(j->bendera());
    // The flag must be a copy, so that changes made to it, such as taking off colliders, are not
    // made to the model that was passed in.
    EXPECT_NE(j->bendera(), &model->transform()) << "a copy";
    EXPECT_TRUE(j->bendera()->gameObject().getComponentsInChildren<ColliderComponent>(true).empty());
}

}  // namespace
}  // namespace zup::game::test
