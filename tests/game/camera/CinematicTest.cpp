#include <cmath>

#include "CameraFixture.h"
#include "game/camera/cinematic/CinematicCam.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "game/shell/ShellUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace zup::game::test {

class CinematicTest : public CameraTest {
protected:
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
        frames(2);
    }
    RodalajuBikeController* motor = nullptr;
    FreeOrbitCamera* follow = nullptr;
    CinematicCam* sinema = nullptr;
    GameObject* hud = nullptr;
};

TEST_F(CinematicTest, TwoTogglesTakeEveryCameraAndGiveItBack) {
    GameObject* other = GameObject::create("KameraLain");
    auto* otherCam = other->addComponent<Camera>();
    GameObject* doomed = GameObject::create("KameraHilang");
    doomed->addComponent<Camera>();
    std::vector<bool> raised;
    auto token = CinematicCam::OnCinematicModeChanged().add([&raised](bool on) { raised.push_back(on); });
    ASSERT_FALSE(sinema->gameObject().activeSelf());

    sinema->ToggleCinematicMode();
    EXPECT_TRUE(sinema->isActive);
    EXPECT_TRUE(sinema->gameObject().activeSelf());
    EXPECT_FALSE(follow->getComponent<Camera>()->enabled());
    EXPECT_FALSE(otherCam->enabled());
    EXPECT_TRUE(sinema->selfCam()->enabled());
    EXPECT_FALSE(hud->activeSelf());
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
    for (const Case c : {Case{12, 8, "9/9 \xC2\xB7 SINEMA \xC2\xB7 CUSTOM"}, Case{-3, 0, "1/9 \xC2\xB7 MANUAL \xC2\xB7 PUTAR"},
                         Case{1, 1, "2/9 \xC2\xB7 MANUAL \xC2\xB7 TERBANG"}}) {
        sinema->SetMode(c.asked);
        EXPECT_EQ(sinema->Mode(), c.mode);
        EXPECT_EQ(sinema->labelTerakhir(), c.label);
    }
    EXPECT_TRUE(sinema->isFreecam);
    // The label stays 1.25 s, fades over 0.35 s.
    sinema->TampilLabel("X");
    seconds(1.2f);
    EXPECT_FLOAT_EQ(sinema->labelAlpha(), 1);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(sinema->labelAlpha(), 0);
}

TEST_F(CinematicTest, HidingLevelsOnlyWhileOn) {
    sinema->SetUmpet(2);
    EXPECT_EQ(sinema->Umpet(), 0) << "nothing while the camera is off";
    sinema->ToggleCinematicMode();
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
    EXPECT_NEAR(sinema->targetX - x0, 30, 0.5f);
    sinema->OnSensitivityChanged(1);
    const float x1 = sinema->targetX;
    seconds(1);
    EXPECT_NEAR(sinema->targetX - x1, 150, 2);
    sinema->OnSensitivityChanged(0.05f);
    EXPECT_FLOAT_EQ(sinema->sensitivityMobile, 0.15f) << "never below 0.15";
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat(CinematicCam::KUNCI_SENSITIF), 0.15f);
    sinema->Btn_Right(false);

    sinema->OnSensitivityChanged(0.2f);
    EXPECT_NEAR(sinema->KecepatanTerbang(0.6f), 2.0625f, 1e-4f);
    EXPECT_NEAR(sinema->KecepatanTerbang(5), 3.75f, 1e-4f);
    sinema->SetMode(1);
    sinema->Btn_Forward(true);
    seconds(2);
    EXPECT_NEAR(sinema->freecamVelocity().magnitude(), 3.75f, 0.05f);
}

TEST_F(CinematicTest, PortraitTwiceReturnsAndWallsKeepTheirDistance) {
    const float d = sinema->targetDistance;
    sinema->TogglePortraitMode();
    EXPECT_FLOAT_EQ(sinema->targetRoll, -90);
    sinema->TogglePortraitMode();
    EXPECT_FLOAT_EQ(sinema->targetRoll, 0);
    EXPECT_FLOAT_EQ(sinema->targetDistance, d);

    GameObject* wall = GameObject::create("Tembok");
    wall->transform().setPosition({0, 1, 1.0f});  // its face 1.1 m ahead
    wall->addComponent<BoxCollider>()->setSize({10, 10, 0.2f});
    Physics::syncTransforms();
    const Vector3 from{0, 1, -0.2f};
    const Vector3 got = CinematicCam::HindarTembok(from, {0, 1, 5});
    // The sphere meets it after 0.9 m: 0.15 m short would be 0.75, but never nearer than 0.8.
    EXPECT_NEAR(Vector3::distance(got, from), 0.8f, 1e-3f);
    const Vector3 free = CinematicCam::HindarTembok(from, {0, 1, -5});
    EXPECT_NEAR(free.z, -5, 1e-4f) << "nothing in the way";
}

TEST_F(CinematicTest, InARoomTheShowCameraFilmsTheLocalBike) {
    inRoom(true);
    views[&motor->gameObject()] = std::make_unique<FakeView>(3, false);
    RodalajuBikeController* mine = bike("MotorSaya");
    views[&mine->gameObject()] = std::make_unique<FakeView>(4, true);
    sinema->targetMotor.reset();
    sinema->ToggleCinematicMode();
    EXPECT_EQ(sinema->targetMotor.get(), &mine->transform());
}

}  // namespace zup::game::test

namespace zup::game::test {

TEST_F(CinematicTest, SpectatingWalksTheBikesByNameBothWays) {
    destroyImmediate(&motor->gameObject());
    RodalajuBikeController* b = bike("B");
    RodalajuBikeController* a = bike("A");
    RodalajuBikeController* c = bike("C");
    sinema->targetMotor = &a->transform();
    std::vector<const Transform*> seen;
    for (int i = 0; i < 3; ++i) {
        sinema->SpectateNext();
        seen.push_back(sinema->targetMotor.get());
    }
    EXPECT_EQ(seen, (std::vector<const Transform*>{&b->transform(), &c->transform(), &a->transform()}));
    sinema->SpectatePrev();
    EXPECT_EQ(sinema->targetMotor.get(), &c->transform());
    // Kept as the rule stands: with no subject, previous takes index n - 2.
    RodalajuBikeController* d = bike("D");
    sinema->targetMotor.reset();
    sinema->SpectatePrev();
    EXPECT_EQ(sinema->targetMotor.get(), &c->transform());
    sinema->targetMotor.reset();
    sinema->SpectateNext();
    EXPECT_EQ(sinema->targetMotor.get(), &a->transform());
    (void)d;
}

TEST_F(CinematicTest, ANicknameIsShownAsTypedNeverAsMarkup) {
    Canvas* c = ui::kanvas("K", 1);
    sinema->spectateLabel = ui::teks(c->transform(), "Label", Vector2(0, 0), Vector2(1, 1), "", 30, Color::white());
    auto view = std::make_unique<FakeView>(6, false);
    view->nickname = "<color=red><b>BOS</b></color>";
    views[&motor->gameObject()] = std::move(view);
    sinema->targetMotor = &motor->transform();
    sinema->UpdateSpectateLabel();
    EXPECT_EQ(sinema->spectateLabel->text(), "<color=red><b>BOS</b></color>");
    EXPECT_FALSE(sinema->spectateLabel->richText());
    views[&motor->gameObject()] = std::make_unique<FakeView>(6, false);  // an empty nickname: the bike's name
    sinema->UpdateSpectateLabel();
    EXPECT_EQ(sinema->spectateLabel->text(), "Motor");
}

TEST_F(CinematicTest, TheSubjectSnapsAfterARespawnAndReportsNoSpeed) {
    sinema->targetMotor = &motor->transform();
    sinema->SiapinSubjek(kDt);
    EXPECT_NEAR(sinema->sc().y, 0.6f, 1e-4f);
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

namespace zup::game::test {

TEST_F(CinematicTest, SettingsReadBackClampedAndTheHapticPulseReachesTheDevice) {
    sinema->ToggleCinematicMode();
    PreferenceStore::shared().setFloat(CinematicCam::KUNCI_TEMBUS, 0.9f);
    sinema->SetUmpet(1);
    EXPECT_FLOAT_EQ(sinema->FaktorTampil(), 0.6f);
    EXPECT_EQ(sinema->labelTerakhir(), "UI TIPIS");
    EXPECT_TRUE(CinematicCam::GetarHantu()) << "a fresh install has haptics on";
    CinematicCam::SetGetarHantu(false);
    EXPECT_FALSE(CinematicCam::GetarHantu());
    Vibration::reset();
    CinematicCam::GetarHalus();
    const auto calls = Vibration::calls();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].duration);
    EXPECT_EQ(calls[0].duration->count(), 25);
}

TEST_F(CinematicTest, PlayWhileFilmingAndTheViewReset) {
    sinema->SetMain(true);
    EXPECT_FALSE(sinema->ModeMain()) << "not while the camera is off";
    sinema->ToggleCinematicMode();
    const std::string before = sinema->labelTerakhir();
    sinema->SetMain(false);
    EXPECT_EQ(sinema->labelTerakhir(), before) << "switching off while off shows nothing";
    sinema->SetMain(true);
    EXPECT_TRUE(sinema->ModeMain());
    EXPECT_EQ(sinema->labelTerakhir(), "MAIN SAMBIL NGEFILM");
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
    sinema->GesturStudio(motor->transform().position().y - 0.3f);
    EXPECT_NEAR(sinema->targetY, -2.947f, 0.01f);

    sinema->targetY = 0;
    sinema->targetOffsetX = 1;
    sinema->targetOffsetY = 0.5f;
    sinema->TogglePortraitStudio();
    EXPECT_FLOAT_EQ(sinema->targetOffsetY, 1);
    EXPECT_FLOAT_EQ(sinema->targetOffsetX, -0.5f);
    sinema->TogglePortraitStudio();
    EXPECT_FLOAT_EQ(sinema->targetOffsetX, 1);
    EXPECT_FLOAT_EQ(sinema->targetOffsetY, 0.5f);
}

}  // namespace zup::game::test
