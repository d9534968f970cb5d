/*
 * Drives the garage camera through its public calls and checks where it ends up, what it remembers
 * and what it hides. The fixture builds a camera rig, a default view and the menus' manager, with
 * or without a garage; without one there is no bike on show and the camera approaches its targets
 * directly. Most tests set a focus or an adjustment, let frames pass, and then read the rig's pose
 * or the camera's state. Timed rules are checked by running enough frames to fall short of a delay
 * or to pass it. The free controls are static calls that find the current camera themselves, so
 * the rig has to be built before they are used.
 */
#include <cmath>

#include "GarageFixture.h"
#include "game/catalogue/ModSlot.h"
#include "game/garage/menus/GarageUIManager.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

class GarageCameraTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        // A static switch, so its value would otherwise carry over from one test to the next.
        GarageCamera::PutarKameraAktif = false;
    }
    /// The lobby's camera rig with its garage camera, the menus' manager and the garage.
    GarageCamera* pasang(GarageManager* g = nullptr) {
        // Everything is connected before frames() runs, so the camera's first frames already see
        // the default view and the manager. The member pointers below are set here; a test must
        // call this before it uses them.
        menu = GameObject::create("GarageUIManager")->addComponent<GarageUIManager>();
        menu->garageManager = g;
        view = GameObject::create("defaultView");
        view->transform().setPositionAndRotation({-3.2f, 1.6f, 3.2f}, Quaternion::euler(16, 135, 0));
        rig = GameObject::create("Main Camera");
        rig->transform().setPositionAndRotation({0, 3, -8}, Quaternion::euler(15, 0, 0));
        rig->addComponent<Camera>();
        auto* k = rig->addComponent<GarageCamera>();
        k->defaultView = &view->transform();
        menu->garageCamera = k;
        frames();
        return k;
    }
    GarageUIManager* menu = nullptr;
    GameObject* view = nullptr;
    GameObject* rig = nullptr;
};

TEST_F(GarageCameraTest, FocusOperationsKeepOrResetTheAdjustmentsAsTheyShould) {
    GarageManager* g = garasi();
    GarageCamera* k = pasang(g);
    GameObject* titik = GameObject::create("TitikLain");
    k->SetFocus(&titik->transform());
    k->yawFokus = 30;
    k->zoomFokus = 1.5f;
    // Setting the target it already has must not count as a change, or repeated calls would wipe
    // out the player's turn and zoom.
    k->SetFocus(&titik->transform());  // the same target keeps them
    EXPECT_EQ(k->yawFokus, 30);
    k->SetFocusPart(&titik->transform(), nullptr, nullptr);  // a part focus resets them every time
    EXPECT_EQ(k->yawFokus, 0);
    EXPECT_EQ(k->zoomFokus, 1);
    k->yawFokus = 10;
    // A null target is ignored by both calls: the old target stays and so does the yaw of 10,
    // although a part focus normally resets it.
    k->SetFocus(nullptr);
    k->SetFocusPart(nullptr, nullptr, nullptr);
    EXPECT_EQ(k->TargetSekarang(), &titik->transform());
    EXPECT_EQ(k->yawFokus, 10);
    // The lobby adjustments survive focus changes.
    k->yawLobi = 20;
    k->ResetView();
    EXPECT_EQ(k->TargetSekarang(), &view->transform());
    EXPECT_EQ(k->yawLobi, 20);
}

TEST_F(GarageCameraTest, TheDirectApproachEasesAtMostATenthOfASecondAFrame) {
    GarageCamera* k = pasang();  // no garage: no bike on show, targets are approached directly
    GameObject* titik = GameObject::create("Titik");
    // Height, depth and rotation equal the rig's starting pose, and the test follows x alone.
    titik->transform().setPositionAndRotation({10, 3, -8}, Quaternion::euler(15, 0, 0));
    k->SetFocus(&titik->transform());
    // Read after the frames run by pasang(), since the rig may have left its starting pose by
    // then.
    const float x0 = rig->transform().position().x;
    frames(1, 0.5f);
    // The frame lasts 0.5 s but counts as 0.1 s: 1 - exp(-0.5) is about 0.39 of the way. Without
    // the cap it would be 1 - exp(-2.5), about 0.92, a visible jump after a slow frame.
    const float k01 = 1.0f - std::exp(-5.0f * 0.1f);
    EXPECT_NEAR(rig->transform().position().x, x0 + (10 - x0) * k01, 1e-3f);
    // A pose already reached is not written again.
    rig->transform().setPositionAndRotation({10, 3, -8}, Quaternion::euler(15, 0, 0));
    frames();
    EXPECT_EQ(rig->transform().position().x, 10.0f);
}

TEST_F(GarageCameraTest, ATargetAtItsPivotIsNotRigged) {
    GarageCamera* k = pasang();
    // The camera point is 0.04 from the pivot, too close to give a usable direction for an orbit.
    // The call refuses and leaves no rig behind; at a distance of 2 it accepts.
    EXPECT_FALSE(k->GerakRig({0, 1, 0.04f}, Quaternion::identity(), {0, 1, 0}));
    EXPECT_FALSE(k->RigAda());
    EXPECT_TRUE(k->GerakRig({0, 1, 2}, Quaternion::identity(), {0, 1, 0}));
    EXPECT_TRUE(k->RigAda());
}

TEST_F(GarageCameraTest, TheLobbyFramesTheBikeOnShowAndHoldsStillWhileItTurns) {
    GarageManager* g = garasi();
    GarageCamera* k = pasang(g);
    frames(250);  // past the first 3 s of box checks, settled
    ASSERT_NE(k->MotorLobi(), nullptr);
    EXPECT_GT(k->DLobiTerakhir(), 0.5f);
    // The camera looks at the bike.
    const Vector3 keMotor = (g->currentMotorObject->transform().position() - rig->transform().position()).normalized();
    // 0.9 is the cosine of about 26 degrees, so the bike need not be dead centre.
    EXPECT_GT(Vector3::dot(rig->transform().forward(), keMotor), 0.9f);
    // A turn of the bike does not move the view.
    const Vector3 sebelum = rig->transform().position();
    // The bike turns on the spot about the world's vertical axis, so its position stays the same
    // and any movement of the camera would come from its framing.
    g->currentMotorObject->transform().rotate(Vector3::up(), 30, Space::World);
    frames(5);
    EXPECT_NEAR((rig->transform().position() - sebelum).magnitude(), 0.0f, 1e-3f);
    // In avatar mode no bike is on show for the camera and the free controls refuse.
    menu->currentMode = GarageMode::Avatar;
    EXPECT_EQ(k->MotorLobi(), nullptr);
    // Each free control reports through its result whether it did anything; with no bike for the
    // camera, all four must answer false.
    EXPECT_FALSE(GarageCamera::PutarKeliling(10));
    EXPECT_FALSE(GarageCamera::NaikTurunBebas(10));
    EXPECT_FALSE(GarageCamera::ZoomBebas(0.5f));
    EXPECT_FALSE(GarageCamera::ResetBebas());
}

TEST_F(GarageCameraTest, FreeZoomStaysInItsLimitsAndLoweringStopsAboveTheBike) {
    GarageManager* g = garasi();
    GarageCamera* k = pasang(g);
    frames(30);
    // Halving 20 times asks for about a millionth of the zoom. The value stops at the lower limit,
    // and the call still answers true there.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(GarageCamera::ZoomBebas(0.5f));
    EXPECT_FLOAT_EQ(k->zoomLobi, k->bebasZoomMin);
    for (int i = 0; i < 20; ++i) GarageCamera::ZoomBebas(2.0f);
    EXPECT_FLOAT_EQ(k->zoomLobi, k->bebasZoomMaks);
    // A factor of zero is refused and not clamped, so the zoom stays at the upper limit.
    EXPECT_FALSE(GarageCamera::ZoomBebas(0));
    EXPECT_TRUE(k->DiaturPemain());
    // Asks for far more lowering than there is room for, a step per frame, so that the floor is
    // tested while the camera moves as well as after it settles.
    for (int i = 0; i < 60; ++i) {
        GarageCamera::NaikTurunBebas(-10);
        frames();
    }
    frames(60);
    // The camera must end at least 0.12 above the bike's origin; the small allowance is for
    // rounding in the easing.
    EXPECT_GE(rig->transform().position().y, g->currentMotorObject->transform().position().y + 0.12f - 1e-3f);
    EXPECT_TRUE(GarageCamera::ResetBebas());
    EXPECT_EQ(k->zoomLobi, 1);
    EXPECT_EQ(k->naikLobi, 0);
    EXPECT_FALSE(k->DiaturPemain());
}

TEST_F(GarageCameraTest, APartFocusFramesThePartAndALaterTurnOrbitsTheCamera) {
    GarageManager* g = garasi();
    GarageCamera* k = pasang(g);
    frames(30);
    MotorModManager* m = g->currentActiveMotor.get();
    const ModSlot* slot = m->SlotDari(MotorPartType::ExhaustPipe);
    // Both points are dereferenced next, so a slot without them has to stop the test here.
    ASSERT_TRUE(slot && slot->cameraAngle && slot->mountPoint);
    k->SetFocusPart(slot->cameraAngle.get(), slot->mountPoint.get(), &m->transform());
    frames(80);
    EXPECT_TRUE(k->AdaKotakPart());
    EXPECT_TRUE(k->AdaKunciPart());  // locked 1.2 s after the focus
    const Vector3 keKnalpot = (slot->mountPoint->position() - rig->transform().position()).normalized();
    // 0.8 is the cosine of about 37 degrees, a looser bound than in the lobby because a part's
    // view has its own angle.
    EXPECT_GT(Vector3::dot(rig->transform().forward(), keKnalpot), 0.8f);
    // The turntable's turn goes to the camera, not the bike.
    const float yawMotor = m->transform().eulerAngles().y;
    EXPECT_TRUE(GarageCamera::PutarKeliling(-20));
    // Together with the check on the bike's yaw below, this shows where the turn went: into the
    // camera's adjustment and not into the bike.
    EXPECT_NE(k->yawFokus, 0);
    frames(10);
    EXPECT_NEAR(m->transform().eulerAngles().y, yawMotor, 1e-3f);
}

TEST_F(GarageCameraTest, ABoxThatGrowsAHalfKeepsTheLockAndMoreRefits) {
    struct Case {
        float faktor;
        bool beda;
    };
    // The limits are the same in ratio both ways: 1 / 0.7 is about 1.43 and stays within one and a
    // half, while 1 / 0.6 is about 1.67 and does not.
    for (Case c : {Case{1.5f, false}, Case{1.6f, true}, Case{0.7f, false}, Case{0.6f, true}}) {
        EXPECT_EQ(GarageCamera::UkuranBedaJauh(Vector3{0.4f, 0.1f, 0.2f} * c.faktor, {0.4f, 0.1f, 0.2f}), c.beda)
            << c.faktor;
    }
    // With a zero size there is no ratio to take. A difference of 0.01 still counts as far off,
    // while 0.0005 is treated as no difference.
    EXPECT_TRUE(GarageCamera::UkuranBedaJauh({0.01f, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(GarageCamera::UkuranBedaJauh({0.0005f, 0, 0}, {0, 0, 0}));
}

TEST_F(GarageCameraTest, AreaRulesAndHelpers) {
    EXPECT_TRUE(GarageCamera::AreaLayak({0, 0, 0.4f, 0.3f}));
    // Differs from the accepted area above in width alone, so it is the width of 0.3 that rules it
    // out.
    EXPECT_FALSE(GarageCamera::AreaLayak({0, 0, 0.3f, 0.3f}));
    EXPECT_TRUE(GarageCamera::AreaLobiLayak({0, 0, 0.5f, 0.5f}));
    EXPECT_FALSE(GarageCamera::AreaLobiLayak({0, 0, 1, 0.8f}));  // 80 % free is not taken in the lobby
    EXPECT_TRUE(GarageCamera::MiripArea({0, 0, 1, 1}, {0.01f, 0, 0.99f, 1}));
    EXPECT_FALSE(GarageCamera::MiripArea({0, 0, 1, 1}, {0.03f, 0, 1, 1}));
    EXPECT_TRUE(GarageCamera::MemuatArea({0, 0, 1, 1}, {0.2f, 0.2f, 0.5f, 0.5f}));
    // This area starts at x = 0.3, to the right of the inner one's left edge at 0.2, so it does
    // not contain it, however large it is.
    EXPECT_FALSE(GarageCamera::MemuatArea({0.3f, 0, 0.7f, 1}, {0.2f, 0.2f, 0.5f, 0.5f}));
    // The raw ratio would be 1000 here and 0.001 in the next line; the result is held between 0.2
    // and 5.
    EXPECT_FLOAT_EQ(GarageCamera::RasioLayar(10, 0.01f, 1, 1), 5.0f);
    EXPECT_FLOAT_EQ(GarageCamera::RasioLayar(0.01f, 10, 1, 1), 0.2f);
    // The axis points down, but the reach of a box along it has no sign, so the answer is 2 and
    // not -2.
    EXPECT_FLOAT_EQ(GarageCamera::Proyeksi({1, 2, 3}, {0, -1, 0}), 2.0f);
}

TEST_F(GarageCameraTest, TheLobbyLockIgnoresSmallerAreasAndTakesALargerOneAfterThreeSeconds) {
    GarageCamera* k = pasang();
    const Rect pertama{0.3f, 0.2f, 0.4f, 0.6f};
    k->TerimaArea(pertama, true);  // the lobby view has not been on screen 1.5 s yet
    EXPECT_FALSE(k->AdaKunciLobi());
    // Enough frames to pass the 1.5 s. The same area that was refused before is then taken.
    frames(80);
    k->TerimaArea(pertama, true);
    ASSERT_TRUE(k->AdaKunciLobi());
    // A panel opens over part of the view: the lock stays.
    k->TerimaArea({0.3f, 0.2f, 0.2f, 0.6f}, true);
    EXPECT_TRUE(GarageCamera::MiripArea(k->AreaTuju(), pertama));
    // Panels close: a larger area is taken once it has stayed 3 s.
    const Rect lebih{0.2f, 0.1f, 0.6f, 0.8f};
    // The first offer of the larger area starts its wait; it does not move the lock yet.
    k->TerimaArea(lebih, true);
    frames(100);
    // Offered again after 100 frames, still short of 3 s, so the old area holds.
    k->TerimaArea(lebih, true);
    EXPECT_TRUE(GarageCamera::MiripArea(k->AreaTuju(), pertama));
    // With these the larger area has been waiting for 160 frames, past the 3 s, and the next offer
    // is accepted.
    frames(60);
    k->TerimaArea(lebih, true);
    EXPECT_TRUE(GarageCamera::MiripArea(k->AreaTuju(), lebih));
}

TEST_F(GarageCameraTest, HidingTouchesOnlyWhatItHid) {
    GarageManager* g = garasi();
    GarageCamera* k = pasang(g);
    Transform& motor = g->currentMotorObject->transform();
    // Seat pieces by name, in any case, and everything under such an object.
    GameObject* jok = GameObject::create("JOK_Custom", &motor);
    auto* rJok = jok->addComponent<MeshRenderer>();
    // Its own name says nothing of a seat; it is hidden because it hangs under an object whose
    // name does.
    GameObject* isi = GameObject::create("Busa", &jok->transform());
    auto* rIsi = isi->addComponent<MeshRenderer>();
    GameObject* sudahMati = GameObject::create("jok lama", &motor);
    auto* rMati = sudahMati->addComponent<MeshRenderer>();
    // Already off before the camera hides anything. The name matches, so the camera must notice
    // the state and leave it out of what it later shows again.
    rMati->forceRenderingOff = true;
    k->SembunyikanJok(&motor);
    EXPECT_TRUE(rJok->forceRenderingOff);
    EXPECT_TRUE(rIsi->forceRenderingOff);
    k->TampilkanPenghalang();
    EXPECT_FALSE(rJok->forceRenderingOff);
    EXPECT_FALSE(rIsi->forceRenderingOff);
    EXPECT_TRUE(rMati->forceRenderingOff);  // someone else's: left alone
}

TEST_F(GarageCameraTest, ASeatedRiderIsHiddenOnlyForACloseUpHeCovers) {
    GarageManager* g = garasi();
    GarageCamera* k = pasang(g);
    Transform& motor = g->currentMotorObject->transform();
    // A rider block on the seat, a part under him and a part well ahead of him.
    GameObject* rider = GameObject::create("Pengendara", &motor);
    // The seat lies just under the block's centre, and its camera looks down from behind and
    // above, so the block is in the way. The lamp and its camera are both ahead of the block, and
    // the line between them does not reach it.
    rider->transform().setLocalPosition({0, 0.8f, 0});
    rider->transform().setLocalScale({0.4f, 0.8f, 0.4f});
    rider->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    auto* badan = rider->addComponent<MeshRenderer>();
    GameObject* jok = GameObject::create("Jok", &motor);
    jok->transform().setLocalPosition({0, 0.7f, 0});
    GameObject* kameraJok = GameObject::create("Cam_Jok", &motor);
    kameraJok->transform().setLocalPosition({0, 1.6f, -1.2f});
    GameObject* lampu = GameObject::create("Lampu", &motor);
    lampu->transform().setLocalPosition({0, 0.9f, 1.2f});
    GameObject* kameraLampu = GameObject::create("Cam_Lampu", &motor);
    kameraLampu->transform().setLocalPosition({0, 1.0f, 2.2f});
    // The rider can be passed in as the character or as the seated object. The first two cases
    // give the same view through each argument in turn and expect the same result.
    struct Kasus {
        const char* nama;
        Transform* titik;
        Transform* poros;
        Transform* karakter;
        Transform* duduk;
        bool sembunyi;
    } kasus[] = {
        {"the seat, the rider given as seated", &kameraJok->transform(), &jok->transform(), nullptr, &rider->transform(), true},
        {"the seat, the rider given as the character", &kameraJok->transform(), &jok->transform(), &rider->transform(), nullptr, true},
        {"the lamp ahead of him", &kameraLampu->transform(), &lampu->transform(), nullptr, &rider->transform(), false},
    };
    for (const Kasus& c : kasus) {
        SCOPED_TRACE(c.nama);
        // The checks follow without a frame in between, so the hiding has to happen inside this
        // call.
        k->SetFocusPart(c.titik, c.poros, &motor, c.karakter, c.duduk);
        EXPECT_EQ(badan->forceRenderingOff, c.sembunyi);
        EXPECT_EQ(k->CharTersembunyi(), c.sembunyi);
        // Leaving the close-up shows him again.
        k->ResetView();
        EXPECT_FALSE(badan->forceRenderingOff);
    }
}

}  // namespace zup::game::test
