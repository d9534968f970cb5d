/*
 * Drives CinematicCam through its public calls and through simulated touches, then checks the
 * state, labels and scene objects it leaves behind. The fixture supplies one bike, a follow
 * camera, the cinematic camera and two bare UI objects. Tests usually switch filming on, pick a
 * mode and let frames run, because ramps, fades and director work are spread over time. Shot
 * framing and wall avoidance are static functions, called directly with no frame in between. The
 * mode event and the hooks for a pushed bike and for lamps are static too, so a test that fills
 * one empties it before its captured locals go out of scope.
 */
#include <cmath>

#include "CameraFixture.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "game/shell/ShellUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace zup::game::test {

// Holds raw pointers to objects owned by the scene. A test that destroys one of them, as the
// spectating test does with the bike, must not use that pointer afterwards.
class CinematicTest : public CameraTest {
protected:
    // The base set-up comes first because the helpers that create the bike and the follow camera
    // belong to it. The cinematic camera gets its HUD and controls panel before the first frame
    // runs.
    void SetUp() override {
        CameraTest::SetUp();
        motor = bike("Motor");
        follow = followCamera(&motor->transform());
        GameObject* go = GameObject::create("KameraSinema");
        go->addComponent<Camera>()->fieldOfView = 24;
        sinema = go->addComponent<CinematicCam>();
        hud = GameObject::create("HUD");
        sinema->uiGameplay = hud;
        GameObject* panel = GameObject::create("Panel");
        sinema->uiControlsContainer = panel;
        // After these two frames the cinematic object is expected to be inactive, which is the
        // state the first test asserts before it toggles. Tests therefore start with filming off.
        frames(2);
    }
    RodalajuBikeController* motor = nullptr;
    FreeOrbitCamera* follow = nullptr;
    CinematicCam* sinema = nullptr;
    GameObject* hud = nullptr;
};

TEST_F(CinematicTest, TwoTogglesTakeEveryCameraAndGiveItBack) {
    // Both extra cameras exist before filming starts, so entering has to switch off cameras that
    // nobody handed to it, and leaving has to give back the ones that still exist.
    GameObject* other = GameObject::create("KameraLain");
    auto* otherCam = other->addComponent<Camera>();
    GameObject* doomed = GameObject::create("KameraHilang");
    doomed->addComponent<Camera>();
    std::vector<bool> raised;
    // The listener writes into a local vector by reference while the event is static, so the token
    // is needed to unhook it before the vector dies.
    auto token = CinematicCam::OnCinematicModeChanged().add([&raised](bool on) { raised.push_back(on); });
    ASSERT_FALSE(sinema->gameObject().activeSelf());

    sinema->ToggleCinematicMode();
    EXPECT_TRUE(sinema->isActive);
    EXPECT_TRUE(sinema->gameObject().activeSelf());
    EXPECT_FALSE(follow->getComponent<Camera>()->enabled());
    EXPECT_FALSE(otherCam->enabled());
    EXPECT_TRUE(sinema->selfCam()->enabled());
    EXPECT_FALSE(hud->activeSelf());
    // SetUp never sets a target, so this shows that entering the mode picks a bike by itself.
    EXPECT_EQ(sinema->targetMotor.get(), &motor->transform());
    frames(5);  // orbits the bike
    EXPECT_LT(Vector3::distance(sinema->transform().position(), motor->transform().position()), 7.0f);

    destroyImmediate(doomed);  // gone meanwhile: skipped on leaving
    sinema->ToggleCinematicMode();
    EXPECT_FALSE(sinema->isActive);
    EXPECT_FALSE(sinema->gameObject().activeSelf());
    EXPECT_TRUE(follow->getComponent<Camera>()->enabled());
    EXPECT_TRUE(otherCam->enabled());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    CinematicCam::OnCinematicModeChanged().remove(token);
}

TEST_F(CinematicTest, ModesClampAndShowTheirLabel) {
    sinema->ToggleCinematicMode();
    struct Case {
        int asked, mode;
        const char* label;
    };
    // Modes run from 0 to 8 and the label counts from 1, so 12 is cut to 8 and reads 9/9, while -3
    // is raised to 0 and reads 1/9. The bytes C2 B7 are a middle dot in UTF-8. The space after
    // them ends the hex escape; a hex digit placed there would be read as part of it.
    for (const Case c : {Case{12, 8, "9/9 \xC2\xB7 SINEMA \xC2\xB7 CUSTOM"}, Case{-3, 0, "1/9 \xC2\xB7 MANUAL \xC2\xB7 PUTAR"},
                         Case{1, 1, "2/9 \xC2\xB7 MANUAL \xC2\xB7 TERBANG"}}) {
        sinema->SetMode(c.asked);
        EXPECT_EQ(sinema->Mode(), c.mode);
        EXPECT_EQ(sinema->labelTerakhir(), c.label);
    }
    // Depends on the loop's last case, which leaves the camera in mode 1, the flying one.
    // Reordering the cases would break this check.
    EXPECT_TRUE(sinema->isFreecam);
    // The label stays 1.25 s, fades over 0.35 s.
    sinema->TampilLabel("X");
    // 1.2 s is just inside the 1.25 s hold, so the label is still opaque. Another 0.5 s makes 1.7
    // s, past the 1.6 s at which hold and fade are both over.
    seconds(1.2f);
    EXPECT_FLOAT_EQ(sinema->labelAlpha(), 1);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(sinema->labelAlpha(), 0);
}

TEST_F(CinematicTest, HidingLevelsOnlyWhileOn) {
    sinema->SetUmpet(2);
    EXPECT_EQ(sinema->Umpet(), 0) << "nothing while the camera is off";
    sinema->ToggleCinematicMode();
    // Levels stop at 2, so 5 becomes 2. From there a single ToggleHideUI goes straight back to 0
    // instead of stepping through level 1.
    sinema->SetUmpet(5);
    EXPECT_EQ(sinema->Umpet(), 2);
    EXPECT_TRUE(sinema->isControlsHidden);
    sinema->ToggleHideUI();
    EXPECT_EQ(sinema->Umpet(), 0);
}

TEST_F(CinematicTest, PadSpeedFollowsTheSensitivityAndFlyRampsUp) {
    sinema->ToggleCinematicMode();
    sinema->Btn_Right(true);
    const float x0 = sinema->targetX;
    seconds(1);
    // The pad turns at 150 degrees per second times the sensitivity: 30 at the starting value of
    // 0.2, and 150 at 1. The tolerances leave room for frame rounding.
    EXPECT_NEAR(sinema->targetX - x0, 30, 0.5f);
    sinema->OnSensitivityChanged(1);
    const float x1 = sinema->targetX;
    seconds(1);
    EXPECT_NEAR(sinema->targetX - x1, 150, 2);
    sinema->OnSensitivityChanged(0.05f);
    EXPECT_FLOAT_EQ(sinema->sensitivityMobile, 0.15f) << "never below 0.15";
    // The stored preference must hold the raised value 0.15, not the 0.05 asked for, so that a
    // later reading gives the same speed as now.
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat(CinematicCam::KUNCI_SENSITIF), 0.15f);
    // Released here so that the flight measured below comes from the forward button alone.
    sinema->Btn_Right(false);

    sinema->OnSensitivityChanged(0.2f);
    // At sensitivity 0.2 full flying speed is 3.75, the value that holding forward for two seconds
    // also reaches. An argument of 0.6 is still on the ramp and gives 2.0625, which is 55 % of it.
    EXPECT_NEAR(sinema->KecepatanTerbang(0.6f), 2.0625f, 1e-4f);
    EXPECT_NEAR(sinema->KecepatanTerbang(5), 3.75f, 1e-4f);
    sinema->SetMode(1);
    sinema->Btn_Forward(true);
    seconds(2);
    EXPECT_NEAR(sinema->freecamVelocity().magnitude(), 3.75f, 0.05f);
}

TEST_F(CinematicTest, PortraitTwiceReturnsAndWallsKeepTheirDistance) {
    // Kept to prove that two portrait toggles cancel out in distance as well as in roll; a change
    // that added up would show after the second toggle.
    const float d = sinema->targetDistance;
    sinema->TogglePortraitMode();
    EXPECT_FLOAT_EQ(sinema->targetRoll, -90);
    sinema->TogglePortraitMode();
    EXPECT_FLOAT_EQ(sinema->targetRoll, 0);
    EXPECT_FLOAT_EQ(sinema->targetDistance, d);

    GameObject* wall = GameObject::create("Tembok");
    wall->transform().setPosition({0, 1, 1.0f});  // its face 1.1 m ahead
    wall->addComponent<BoxCollider>()->setSize({10, 10, 0.2f});
    // The wall was just placed and no frame runs before the query, so its position has to be
    // handed to the physics explicitly or the sweep could miss it.
    Physics::syncTransforms();
    const Vector3 from{0, 1, -0.2f};
    const Vector3 got = CinematicCam::HindarTembok(from, {0, 1, 5});
    // The sphere meets it after 0.9 m: 0.15 m short would be 0.75, but never nearer than 0.8.
    EXPECT_NEAR(Vector3::distance(got, from), 0.8f, 1e-3f);
    // With a clear path the wanted point comes back unchanged. The 0.15 m margin applies only
    // after a hit.
    const Vector3 free = CinematicCam::HindarTembok(from, {0, 1, -5});
    EXPECT_NEAR(free.z, -5, 1e-4f) << "nothing in the way";
}

TEST_F(CinematicTest, InARoomTheShowCameraFilmsTheLocalBike) {
    inRoom(true);
    // The flag passed to the view says whether the bike is the local player's. The remote bike was
    // created first, so simply taking the first one found would choose wrongly.
    views[&motor->gameObject()] = std::make_unique<FakeView>(3, false);
    RodalajuBikeController* mine = bike("MotorSaya");
    views[&mine->gameObject()] = std::make_unique<FakeView>(4, true);
    // Clears any target picked earlier, so that entering the mode has to search again.
    sinema->targetMotor.reset();
    sinema->ToggleCinematicMode();
    EXPECT_EQ(sinema->targetMotor.get(), &mine->transform());
}

}  // namespace zup::game::test

namespace zup::game::test {

TEST_F(CinematicTest, SpectatingWalksTheBikesByNameBothWays) {
    // Removes the fixture's bike, which would otherwise be a fourth stop in the round. The others
    // are created as B, A, C, so creation order cannot pass for name order.
    destroyImmediate(&motor->gameObject());
    RodalajuBikeController* b = bike("B");
    RodalajuBikeController* a = bike("A");
    RodalajuBikeController* c = bike("C");
    sinema->targetMotor = &a->transform();
    std::vector<const Transform*> seen;
    // Starting on A, three steps visit B and C and then wrap round to A. The single step back
    // afterwards wraps the other way, from A to C.
    for (int i = 0; i < 3; ++i) {
        sinema->SpectateNext();
        seen.push_back(sinema->targetMotor.get());
    }
    EXPECT_EQ(seen, (std::vector<const Transform*>{&b->transform(), &c->transform(), &a->transform()}));
    sinema->SpectatePrev();
    EXPECT_EQ(sinema->targetMotor.get(), &c->transform());
    // Kept as the rule stands: with no subject, previous takes index n - 2.
    RodalajuBikeController* d = bike("D");
    // Four bikes now sort as A, B, C, D, so n - 2 is index 2, which is C. Going forward with no
    // subject starts at index 0, which is A.
    sinema->targetMotor.reset();
    sinema->SpectatePrev();
    EXPECT_EQ(sinema->targetMotor.get(), &c->transform());
    sinema->targetMotor.reset();
    sinema->SpectateNext();
    EXPECT_EQ(sinema->targetMotor.get(), &a->transform());
    (void)d;
}

// A watched rider is framed as the own bike is on entering: aimed at the middle of bike and rider
// and far enough back for both, even after the view was zoomed in and aimed low.
TEST_F(CinematicTest, AWatchedRiderIsFramedWholeAsTheOwnBikeIs) {
    RodalajuBikeController* lain = bike("MotorLain");
    sinema->targetMotor = &motor->transform();
    sinema->ToggleCinematicMode();
    // The framing chosen on entering serves as the reference. The asserts below keep the height
    // well above 0, so that setting it to 0 later is a real change that each step must undo.
    const float jarak = sinema->targetDistance, tinggi = sinema->targetOffsetY;
    ASSERT_GT(jarak, 2.0f);
    ASSERT_GT(tinggi, 0.5f);
    // Wanted and current values are changed together, so the view really is zoomed in and low, not
    // merely on its way there.
    sinema->targetDistance = sinema->currentDistance = sinema->minDistance;
    sinema->targetOffsetY = sinema->currentOffsetY = 0;
    // Two bikes need two steps: the first goes to the other rider and the second wraps back to the
    // own bike, so both are checked against the same framing.
    for (int i = 0; i < 2; ++i) {
        sinema->SpectateNext();
        const Transform* t = sinema->targetMotor.get();
        EXPECT_FLOAT_EQ(sinema->targetDistance, jarak) << t->gameObject().name();
        EXPECT_FLOAT_EQ(sinema->targetOffsetY, tinggi) << t->gameObject().name();
    }
    EXPECT_EQ(sinema->targetMotor.get(), &motor->transform()) << "both bikes were watched";
    (void)lain;
}

// The parcel job's panel hangs from the top centre, where the watched rider's name shows: it goes
// while filming and comes back after.
TEST_F(CinematicTest, TheParcelPanelGoesWhileFilmingAndComesBack) {
    GameObject* manager = GameObject::create("DeliveryManager");
    // The camera is given no reference to this panel and has to find it in the scene. The panel is
    // a child of its manager, so it can be hidden while the manager stays active.
    GameObject* kanvas = GameObject::create("DeliveryCanvas", &manager->transform());
    sinema->ToggleCinematicMode();
    EXPECT_FALSE(kanvas->activeSelf());
    EXPECT_TRUE(manager->activeSelf()) << "the job itself keeps running";
    sinema->ToggleCinematicMode();
    EXPECT_TRUE(kanvas->activeSelf());
}

TEST_F(CinematicTest, ANicknameIsShownAsTypedNeverAsMarkup) {
    Canvas* c = ui::kanvas("K", 1);
    sinema->spectateLabel = ui::teks(c->transform(), "Label", Vector2(0, 0), Vector2(1, 1), "", 30, Color::white());
    auto view = std::make_unique<FakeView>(6, false);
    view->nickname = "<color=red><b>BOS</b></color>";
    // The map takes ownership here and leaves the local pointer empty, so the nickname has to be
    // set before this line.
    views[&motor->gameObject()] = std::move(view);
    sinema->targetMotor = &motor->transform();
    sinema->UpdateSpectateLabel();
    EXPECT_EQ(sinema->spectateLabel->text(), "<color=red><b>BOS</b></color>");
    // With rich text off the tags are drawn as plain characters. Checking the text alone would not
    // show this, because the string is the same either way.
    EXPECT_FALSE(sinema->spectateLabel->richText());
    views[&motor->gameObject()] = std::make_unique<FakeView>(6, false);  // an empty nickname: the bike's name
    sinema->UpdateSpectateLabel();
    EXPECT_EQ(sinema->spectateLabel->text(), "Motor");
}

TEST_F(CinematicTest, TheSubjectSnapsAfterARespawnAndReportsNoSpeed) {
    sinema->targetMotor = &motor->transform();
    sinema->SiapinSubjek(kDt);
    EXPECT_NEAR(sinema->sc().y, 0.6f, 1e-4f);
    // Moving 0.2 m in one step counts as riding and gives a speed. The 20 m jump further down
    // counts as a respawn: the subject is taken over at once and the speed is 0, where dividing
    // the jump by one step would give a huge value.
    motor->transform().setPosition({0, 0, 0.2f});
    sinema->SiapinSubjek(kDt);
    EXPECT_GT(sinema->sLaju(), 0);
    motor->transform().setPosition({20, 0, 0});
    sinema->SiapinSubjek(kDt);
    EXPECT_NEAR(sinema->sc().x, 20, 1e-4f);
    EXPECT_FLOAT_EQ(sinema->sLaju(), 0);
    EXPECT_NEAR(Vector3::dot(sinema->sr(), Vector3::right()), 1, 1e-4f);
}

}  // namespace zup::game::test

#include "platform/device/Vibration.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

TEST_F(CinematicTest, SettingsReadBackClampedAndTheHapticPulseReachesTheDevice) {
    sinema->ToggleCinematicMode();
    // Stored before the level is set and above the allowed range: 0.9 is read back as 0.6.
    PreferenceStore::shared().setFloat(CinematicCam::KUNCI_TEMBUS, 0.9f);
    sinema->SetUmpet(1);
    EXPECT_FLOAT_EQ(sinema->FaktorTampil(), 0.6f);
    EXPECT_EQ(sinema->labelTerakhir(), "UI TIPIS");
    EXPECT_TRUE(CinematicCam::GetarHantu()) << "a fresh install has haptics on";
    CinematicCam::SetGetarHantu(false);
    EXPECT_FALSE(CinematicCam::GetarHantu());
    // Empties the record so that the count below covers only the next call. GetarHalus is expected
    // to pulse although the haptics switch was turned off just before.
    Vibration::reset();
    CinematicCam::GetarHalus();
    const auto calls = Vibration::calls();
    ASSERT_EQ(calls.size(), 1u);
    // The duration is optional, so it is asserted before being dereferenced; the size is asserted
    // first for the same reason.
    ASSERT_TRUE(calls[0].duration);
    EXPECT_EQ(calls[0].duration->count(), 25);
}

TEST_F(CinematicTest, PlayWhileFilmingAndTheViewReset) {
    sinema->SetMain(true);
    EXPECT_FALSE(sinema->ModeMain()) << "not while the camera is off";
    sinema->ToggleCinematicMode();
    // Entering the mode may already have shown a label, so the text is compared with what stood
    // there and not with a fixed string.
    const std::string before = sinema->labelTerakhir();
    sinema->SetMain(false);
    EXPECT_EQ(sinema->labelTerakhir(), before) << "switching off while off shows nothing";
    sinema->SetMain(true);
    EXPECT_TRUE(sinema->ModeMain());
    EXPECT_EQ(sinema->labelTerakhir(), "MAIN SAMBIL NGEFILM");
    // The button is really held during the check, so the result comes from playing, not from a
    // lack of input.
    sinema->Btn_Left(true);
    EXPECT_FALSE(sinema->AdaInputManual()) << "playing: no input ends a director";
    sinema->Btn_Left(false);
    sinema->targetOffsetX = 1;
    sinema->targetDistance = 5;
    sinema->KameraBalikAwal();
    EXPECT_FLOAT_EQ(sinema->targetOffsetX, 0);
    EXPECT_FLOAT_EQ(sinema->targetDistance, 3.5f);
    EXPECT_EQ(sinema->labelTerakhir(), "KAMERA BALIK AWAL");
}

TEST_F(CinematicTest, StudioFloorLimitsThePitchAndPortraitSwapsTheOffsets) {
    sinema->ToggleCinematicMode();
    sinema->targetDistance = 3.5f;
    sinema->targetOffsetY = 0;
    sinema->targetY = -15;
    // The floor lies 0.3 m below the bike's origin. At 3.5 m a pitch of -15 degrees would put the
    // camera about 0.9 m below that origin. The expected pitch is asin(-0.18 / 3.5), about -2.95
    // degrees, which keeps it 0.12 m above the floor.
    sinema->GesturStudio(motor->transform().position().y - 0.3f);
    EXPECT_NEAR(sinema->targetY, -2.947f, 0.01f);

    sinema->targetY = 0;
    sinema->targetOffsetX = 1;
    sinema->targetOffsetY = 0.5f;
    // The offsets turn with the picture: (1, 0.5) becomes (-0.5, 1). The second toggle has to
    // apply the opposite turn, since repeating the same one would give (-1, -0.5).
    sinema->TogglePortraitStudio();
    EXPECT_FLOAT_EQ(sinema->targetOffsetY, 1);
    EXPECT_FLOAT_EQ(sinema->targetOffsetX, -0.5f);
    sinema->TogglePortraitStudio();
    EXPECT_FLOAT_EQ(sinema->targetOffsetX, 1);
    EXPECT_FLOAT_EQ(sinema->targetOffsetY, 0.5f);
}

}  // namespace zup::game::test

namespace zup::game::test {

using Shot = CinematicCam::Shot;
using Part = CinematicCam::Part;

TEST_F(CinematicTest, DirectorTempoActsAndNarrowScreens) {
    // Shot time: a dur 5 scene at the default tempo and sensitivity, then three times faster.
    EXPECT_NEAR(5 / sinema->LajuShot(), 6.667f, 0.01f);
    sinema->sensitivityMobile = 0.6f;
    EXPECT_NEAR(5 / sinema->LajuShot(), 2.222f, 0.01f);
    // Sensitivity 0.6 is three times the default 0.2, giving the factor 3. Tempo 9 is cut to 2, so
    // the result is 6 and not 27.
    sinema->tempoSinema = 9;
    EXPECT_NEAR(sinema->LajuShot(), 3 * 2, 1e-4f) << "tempo acts as 2 at most";
    std::vector<int> tutup;
    for (size_t i = 0; i < CinematicCam::UrutanIklan.size(); ++i)
        if (CinematicCam::UrutanIklan[i].tutup) tutup.push_back(static_cast<int>(i));
    // A closing scene ends each group of four, at 3, 7 and so on up to 23. The last group has just
    // two scenes and closes at 25, the end of the list.
    EXPECT_EQ(tutup, (std::vector<int>{3, 7, 11, 15, 19, 23, 25}));
    EXPECT_EQ(CinematicCam::UrutanIklan.size(), 26u);
    EXPECT_TRUE(CinematicCam::UrutanProdusor.back().sabet);
    // 0.5625 is a 9:16 upright screen, which needs the camera moved back by almost half again. A
    // 16:9 screen keeps the factor 1.
    EXPECT_NEAR(CinematicCam::FaktorMundur(0.5625f, true), 1.467f, 0.002f);
    EXPECT_FLOAT_EQ(CinematicCam::FaktorMundur(1.778f, false), 1);
}

TEST_F(CinematicTest, ShotFramingFollowsItsFormulas) {
    CinematicCam::MasukanShot m;
    m.g = -0.6f;
    // The orbit's bump: 0.2 m higher halfway than at the start and end.
    const auto a = CinematicCam::HitungShot(Shot::Orbit, Part::Batok, 0, m);
    const auto b = CinematicCam::HitungShot(Shot::Orbit, Part::Batok, 0.5f, m);
    const auto c = CinematicCam::HitungShot(Shot::Orbit, Part::Batok, 1, m);
    EXPECT_NEAR(b.pos.y - a.pos.y, 0.2f, 1e-4f);
    EXPECT_NEAR(c.pos.y, a.pos.y, 1e-4f);
    EXPECT_FLOAT_EQ(a.H, 6);
    // Vertigo: 6.5 m to 2 m with a fixed frame for a positive jitter, the other way round for a negative one.
    auto flat = [&m](float u) {
        // Measures only the horizontal distance from the origin, leaving height out. The inputs
        // are captured by reference, so changes made to them between calls take effect.
        const Vector3 p = CinematicCam::HitungShot(Shot::Vertigo, Part::Batok, u, m).pos;
        return std::sqrt(p.x * p.x + p.z * p.z);
    };
    m.theta = 5;
    EXPECT_NEAR(flat(0), 6.5f, 1e-3f);
    EXPECT_NEAR(flat(1), 2, 1e-3f);
    EXPECT_FLOAT_EQ(CinematicCam::HitungShot(Shot::Vertigo, Part::Batok, 0.5f, m).F, 1.8f);
    m.theta = -5;
    EXPECT_NEAR(flat(0), 2, 1e-3f);
    // The rear wheel is filmed from the exhaust's side; odd passes slide backwards.
    m.s = 1;
    m.R = -1;
    EXPECT_LT(CinematicCam::HitungShot(Shot::DetailVelg, Part::VelgBelakang, 0.5f, m).pos.x, 0);
    m.balik = true;
    EXPECT_NEAR(CinematicCam::HitungShot(Shot::GeserSamping, Part::Batok, 0, m).pos.z, -2.4f, 1e-4f);
    // The group frame never drops below its minimum.
    m.grup = true;
    // Checks the minimum along, across and diagonally. The small allowance is for a value that
    // sits exactly on 1.9 and rounds down.
    for (float deg : {0.0f, 45.0f, 90.0f}) {
        m.theta = deg;
        EXPECT_GE(CinematicCam::HitungShot(Shot::RombMuter, Part::Batok, 0.3f, m).F, 1.9f - 1e-5f);
    }
    EXPECT_EQ(CinematicCam::ShotRombongan(Shot::GeserSamping), Shot::RombSapu);
    EXPECT_EQ(CinematicCam::ShotRombongan(Shot::DetailVelg), Shot::DetailVelg);
}

TEST_F(CinematicTest, TheGroupJoinsWithinFourteenMetresAndTurnsSideShots) {
    sinema->targetMotor = &motor->transform();
    sinema->SiapinSubjek(kDt);
    RodalajuBikeController* near = bike("Dekat");
    // With the 5 m of height this bike is about 14.8 m away in a straight line, yet it is expected
    // to join: the 14 m limit is measured on the ground plane.
    near->transform().setPosition({13.9f, 5, 0});
    RodalajuBikeController* far = bike("Jauh");
    // Just outside the limit, and it stays there for the second half too, so it cannot pull the
    // group towards the left.
    far->transform().setPosition({-14.1f, 0, 0});
    sinema->CariRombongan();
    ASSERT_EQ(sinema->rombongan().size(), 1u);
    EXPECT_EQ(sinema->rombongan()[0].get(), &near->transform());

    // One bike 2 m to the right: a side slide becomes the group sweep, seen from the left.
    near->transform().setPosition({2, 0, 0});
    sinema->ToggleCinematicMode();
    sinema->SetMode(2);
    sinema->SiapinSubjek(kDt);
    // Scene 0 starts with side +1 (no pass yet): force a side slide through the shot start.
    sinema->MulaiShot(Shot::GeserSamping, Part::Batok, 5, 0);
    EXPECT_EQ(sinema->shotSekarang(), Shot::RombSapu);
    EXPECT_TRUE(sinema->gAda());
    EXPECT_LT(sinema->shotSisi(), 0.0f);
}

TEST_F(CinematicTest, PartsAreMeasuredFromTheirObjectsWithinTheirLimits) {
    sinema->targetMotor = &motor->transform();
    sinema->SiapinSubjek(kDt);
    Vector3 c;
    float u = 0;
    sinema->UkurPart(Part::Knalpot, c, u);
    EXPECT_FLOAT_EQ(u, 0.55f) << "no exhaust: the default size";
    EXPECT_NEAR(c.x, 0.22f, 1e-4f);
    GameObject* pipe = GameObject::create("Mount_ExhaustPipe", &motor->transform());
    pipe->transform().setLocalPosition({0.3f, 0.3f, -0.5f});
    // The mount itself carries no mesh, so the size has to come from its child. The cube's longest
    // side, 1.4 m along z, is the one that runs into the limit.
    GameObject* mesh = GameObject::create("Pipa", &pipe->transform());
    mesh->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    mesh->addComponent<MeshRenderer>();
    mesh->transform().setLocalScale({0.2f, 0.2f, 1.4f});
    Time::setTimeScale(1);
    seconds(3.1f);  // the part cache is rebuilt after 3 s
    sinema->UkurPart(Part::Knalpot, c, u);
    EXPECT_FLOAT_EQ(u, 1) << "1.4 m across is clamped to 1";
    EXPECT_NEAR(c.x, 0.3f, 0.01f);
}

}  // namespace zup::game::test

#include "game/camera/WalkingCameraHelpers.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {

namespace {

// Fake pushed bike: it reports a fixed state and heading, and records the last command given to
// it, so a test can read what the director asked for.
struct PushPalsu : TuntunMotorAntarmuka {
    bool on = true, pakai = false;
    float besar = 0, arahYaw = 90;
    Vector3 arah;
    bool aktif() const override { return on; }
    float yaw() const override { return arahYaw; }
    void setTes(bool p, const Vector3& a, float b) override {
        pakai = p;
        arah = a;
        besar = b;
    }
};

}  // namespace

TEST_F(CinematicTest, PlayingWhileFilmingBringsTheHudBackSeeThrough) {
    sinema->ToggleCinematicMode();
    EXPECT_FALSE(hud->activeSelf());
    PreferenceStore::shared().setFloat(CinematicCam::KUNCI_TEMBUS, 0.3f);
    sinema->SetUmpet(2);
    sinema->SetMain(true);
    EXPECT_TRUE(hud->activeSelf());
    // The HUD was created without a CanvasGroup, so finding one here means that the camera added
    // it.
    auto* g = hud->getComponent<CanvasGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->alpha(), 0.3f) << "level 2 while playing: the see-through factor, never invisible";
    EXPECT_FLOAT_EQ(sinema->uiControlsCG->alpha(), 0);
    // Leaving play hides the HUD again but also restores its alpha to 1; otherwise it would still
    // be see-through the next time it is shown.
    sinema->SetMain(false);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FLOAT_EQ(g->alpha(), 1);
}

TEST_F(CinematicTest, ADirectorWalksAPushedBikeAndLetsGoWhenItStops) {
    PushPalsu push;
    // The hook is static and returns the address of a local, so it must be cleared before the test
    // ends. Left set, it would hand later tests a dead object.
    TuntunMotorAntarmuka::Aktif = [&push] { return &push; };
    sinema->ToggleCinematicMode();
    sinema->SetMode(4);
    frames(2);
    EXPECT_TRUE(push.pakai);
    EXPECT_FLOAT_EQ(push.besar, 0.85f);
    // A yaw of 90 degrees points along +x, since forward is (sin yaw, cos yaw) in x and z.
    EXPECT_NEAR(push.arah.x, 1, 1e-4f) << "straight ahead along its own yaw";
    // Mode 0 is manual. One frame later the bike must have received an explicit stop, or it would
    // go on walking with the last command.
    sinema->SetMode(0);
    frames(1);
    EXPECT_FALSE(push.pakai);
    EXPECT_FLOAT_EQ(push.besar, 0);
    TuntunMotorAntarmuka::Aktif = nullptr;
}

TEST_F(CinematicTest, ADoubleTapResetsTheViewAndADragEndsTheDirector) {
    sinema->ToggleCinematicMode();
    sinema->targetOffsetX = 1;
    // Every touch event gets its own frame, so the taps arrive as separate presses. The reset is
    // expected on the second press, before that finger is lifted.
    Input::shared().queue().push(InputEvent::touchDown(0, {640, 360}));
    frames(1);
    Input::shared().queue().push(InputEvent::touchUp(0, {640, 360}));
    frames(1);
    Input::shared().queue().push(InputEvent::touchDown(0, {640, 360}));
    frames(1);
    EXPECT_FLOAT_EQ(sinema->targetOffsetX, 0);
    EXPECT_EQ(sinema->labelTerakhir(), "KAMERA BALIK AWAL");
    Input::shared().queue().push(InputEvent::touchUp(0, {640, 360}));
    frames(1);

    sinema->SetMode(2);
    // Shows that the director keeps running when nobody touches the screen, so the drag below is
    // what ends it.
    frames(3);
    EXPECT_EQ(sinema->Mode(), 2);
    Input::shared().queue().push(InputEvent::touchDown(0, {640, 360}));
    frames(1);
    Input::shared().queue().push(InputEvent::touchMove(0, {700, 360}));
    frames(1);
    EXPECT_EQ(sinema->Mode(), 0) << "touching the camera takes over";
}

}  // namespace zup::game::test

namespace zup::game::test {

TEST_F(CinematicTest, LampsMeasureTheCowlAndTheTailLampWithinTheirLimits) {
    sinema->targetMotor = &motor->transform();
    sinema->SiapinSubjek(kDt);
    MeshRendererData rem;
    rem.mesh = MeshPrimitives::cube();
    // The unit cube scaled by 0.05 measures 0.05 m, below the 0.12 m least size for this part.
    rem.localToWorld = Matrix4x4::trs({0, 0.8f, -0.9f}, Quaternion::identity(), Vector3::one() * 0.05f);
    GameObject* lampu = GameObject::create("LampuDepan", &motor->transform());
    lampu->transform().setLocalPosition({0, 0.9f, 0.85f});
    CinematicCam::CariLampu = [&rem, lampu](GameObject&) {
        // Only the tail lamp mesh and the headlight's transform are filled in. The cowl therefore
        // has no mesh to measure and falls back to the light's position.
        CinematicCam::LampuMotor l;
        l.meshRem = &rem;
        l.lampuUtama = &lampu->transform();
        return std::optional<CinematicCam::LampuMotor>(l);
    };
    Vector3 c;
    float u = 0;
    sinema->UkurPart(CinematicCam::Part::Stoplamp, c, u);
    EXPECT_FLOAT_EQ(u, 0.12f) << "0.05 m is raised to the least size";
    EXPECT_NEAR(c.z, -0.9f, 0.01f);
    sinema->UkurPart(CinematicCam::Part::Batok, c, u);
    EXPECT_FLOAT_EQ(u, 0.35f) << "no lamp mesh: the light's place";
    EXPECT_NEAR(c.z, 0.85f, 0.01f);
    // Clears the static hook before its captured local dies, and also sets up the last case. The
    // default is expected at once, without the 3 s wait the exhaust needs.
    CinematicCam::CariLampu = nullptr;
    sinema->UkurPart(CinematicCam::Part::Batok, c, u);
    EXPECT_FLOAT_EQ(u, 0.4f) << "no lamps at all: the default";
}

}  // namespace zup::game::test
