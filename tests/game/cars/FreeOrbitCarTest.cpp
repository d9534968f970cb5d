// The driving camera: pinch limits, fingers that start on the canvas's buttons,
// the swing back behind the car, and the screen effects it drives at speed.
#include <gtest/gtest.h>

#include "game/cars/FreeOrbitCar.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiScreen.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// An event waits in the shared queue, so each push in these tests is followed by a frame that lets
// the game see it.
void push(const InputEvent& e) { Input::shared().queue().push(e); }

// The input frame begins before the game loop runs, so components meet the new touches in that
// same frame. Both use the same 0.02 second step, fifty frames to a second.
void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
        Input::shared().beginFrame(0.02f);
        FrameLoop::runFrames(1, 0.02f);
    }
}

// Old touches are let go first. Input and UI then get the same size, because touch points in
// pixels are compared with buttons laid out in fractions of the screen.
void layar() {
    Input::shared().releaseAll();
    Input::shared().setScreen(1280, 720, 160);
    UiScreen::setSize(1280, 720, 160);
}

class FreeOrbitCarTest : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-car-camera-");
        layar();
        sinkId = Log::addSink([this](const LogLine& l) { lines.push_back(l.text); });
        GameObject::create("EventSystem")->addComponent<EventSystem>();
        Canvas* c = ui::kanvas("CanvasMobil", 1);
        // The clear zone fills the screen, and the Gas button lies over its corner from 0.8 to 1
        // across and 0 to 0.3 up: pixels 1024 to 1280 and 0 to 216. A touch at (1200, 60)
        // therefore starts on the button.
        ui::gambar(c->transform(), "TouchZoneMobil", Vector2(0, 0), Vector2(1, 1), Color{0, 0, 0, 0});
        ui::tombol(c->transform(), "Gas", Vector2(0.8f, 0), Vector2(1, 0.3f), "GAS", Color::white(), [] {});
        mobil = GameObject::create("Mobil");
        badan = mobil->addComponent<Rigidbody>();
        // Without gravity and drag the car keeps the velocity a test gives it, and the camera's
        // speed effects see a steady number.
        badan->body().setUseGravity(false);
        badan->body().setDrag(0);
        GameObject* rig = GameObject::create("KameraMobil", &mobil->transform());
        rig->transform().setLocalPosition({0, 3, -6});
        rig->addComponent<Camera>();
        // Switched off before the camera script is added, so a test can first set the car's
        // heading or create volumes and then wake the camera with nyalakan.
        rig->setActive(false);
        kamera = rig->addComponent<FreeOrbitCar>();
    }
    void TearDown() override {
        // The sink writes to this object's lines, so it has to be gone before the object is.
        Log::removeSink(sinkId);
        FrameLoop::reset();
    }
    void nyalakan() {
        kamera->gameObject().setActive(true);
        frames(1);
    }
    /// Frames with the car kept at a steady velocity.
    void jalan(float detik, Vector3 v) {
        // Adding 0.5 rounds to the nearest frame, so 2.5 seconds gives 125 frames even if the
        // division lands just below. The velocity is set again before each one.
        for (int i = 0; i < static_cast<int>(detik / 0.02f + 0.5f); ++i) {
            badan->body().setVelocity(v);
            frames(1);
        }
    }
    static void frames(int n) { frame(n); }
    // Press, move and release each get a frame of their own, and the result is how far the yaw
    // changed. The finger is lifted at the end, which lets the idle delay start.
    float drag(Vector2 dari, Vector2 geser) {
        const float sebelum = kamera->Yaw();
        push(InputEvent::touchDown(0, dari));
        frames(1);
        push(InputEvent::touchMove(0, dari + geser));
        frames(1);
        push(InputEvent::touchUp(0, dari + geser));
        frames(1);
        return kamera->Yaw() - sebelum;
    }
    // The fingers sit evenly about the screen's middle at x 640: a gap of 100 puts them at 590 and
    // 690, a gap of 1200 at 40 and 1240.
    void pinch(float dari, float ke) {
        push(InputEvent::touchDown(0, {640 - dari / 2, 360}));
        push(InputEvent::touchDown(1, {640 + dari / 2, 360}));
        frames(1);
        push(InputEvent::touchMove(0, {640 - ke / 2, 360}));
        push(InputEvent::touchMove(1, {640 + ke / 2, 360}));
        frames(1);
        push(InputEvent::touchUp(0, {640 - ke / 2, 360}));
        push(InputEvent::touchUp(1, {640 + ke / 2, 360}));
        frames(1);
    }
    GameObject* mobil = nullptr;
    Rigidbody* badan = nullptr;
    FreeOrbitCar* kamera = nullptr;
    std::vector<std::string> lines;
    int sinkId = 0;
};

TEST_F(FreeOrbitCarTest, PinchingStopsAtTheNearAndFarLimits) {
    nyalakan();
    EXPECT_EQ(kamera->gameObject().tag(), "MainCamera");
    EXPECT_FLOAT_EQ(kamera->UserDistance(), 6);
    pinch(100, 1200);  // spreading far apart: as near as it goes
    EXPECT_FLOAT_EQ(kamera->UserDistance(), 3);
    // Repeated so that the far limit is reached however much a single pinch adds. The extra travel
    // must not carry the distance past 12.
    for (int i = 0; i < 3; ++i) pinch(1200, 20);
    EXPECT_FLOAT_EQ(kamera->UserDistance(), 12);
    kamera->gameObject().setActive(false);
    EXPECT_EQ(kamera->gameObject().tag(), "Untagged");
}

TEST_F(FreeOrbitCarTest, AFingerThatStartsOnAButtonNeverOrbits) {
    nyalakan();
    EXPECT_FLOAT_EQ(drag({1200, 60}, {-500, 250}), 0);  // on "Gas", then across the zone
    EXPECT_FLOAT_EQ(kamera->Pitch(), 0);
    // 100 pixels at 120 times 0.002 degrees each turn the view by 24 degrees.
    EXPECT_NEAR(drag({640, 360}, {100, 0}), 100 * 120 * 0.002f, 0.01f);
}

TEST_F(FreeOrbitCarTest, TheSwingBehindTheCarWaitsForTheIdleDelayAndNeedsSpeed) {
    mobil->transform().setRotation(Quaternion::euler(0, 90, 0));
    nyalakan();
    ASSERT_NEAR(kamera->Yaw(), 90, 0.01f);
    // At 0.24 degrees a pixel, -250 pixels turn the view by -60: from the car's heading of 90 to
    // 30.
    drag({640, 360}, {-250, 0});  // looking 60 degrees off the car's heading
    const float lepas = kamera->Yaw();
    ASSERT_NEAR(lepas, 30, 0.1f);

    jalan(1.0f, {9, 0, 0});  // 30 % of full speed, still within the idle delay
    EXPECT_NEAR(kamera->Yaw(), lepas, 0.01f);
    // Two seconds after the release the delay is over, and the yaw has climbed more than 10
    // degrees back towards 90.
    jalan(1.0f, {9, 0, 0});
    EXPECT_GT(kamera->Yaw(), lepas + 10);

    drag({640, 360}, {-250, 0});
    const float pelan = kamera->Yaw();
    // 2.5 seconds is longer than the wait that was enough above, so it is the low speed that holds
    // the view still.
    jalan(2.5f, {3, 0, 0});  // 10 %: below the swing's speed
    EXPECT_NEAR(kamera->Yaw(), pelan, 0.01f);
}

TEST_F(FreeOrbitCarTest, SpeedStrengthensTheGlobalVolumesEffectsFromTheirRestingValues) {
    GameObject* lokal = GameObject::create("KotakLokal");
    auto* kecil = lokal->addComponent<VolumeComponent>();
    // The local volume is made first and has a vignette of its own, so a camera that took the
    // first volume it found would change this one. Its intensity must still be 0 at the end.
    kecil->volume.isGlobal = false;
    kecil->profile().vignette.emplace();
    auto* global = GameObject::create("Global Volume")->addComponent<VolumeComponent>();
    VolumeProfile& p = global->profile();
    p.vignette.emplace();
    p.chromaticAberration.emplace();
    nyalakan();
    EXPECT_TRUE(kamera->FxReady());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "🚗 [FreeOrbitCar] Speed FX init — Vignette:True Chromatic:True MotionBlur:False"),
              lines.end());
    // Three seconds give the smoothed values time to settle before they are read.
    jalan(3, {0, 0, 0});
    EXPECT_NEAR(p.vignette->intensity.value, 0.2f, 1e-3f);
    EXPECT_NEAR(p.chromaticAberration->intensity.value, 0, 1e-3f);
    // 30 is full speed, the same scale by which 9 counted as 30 % in the swing test.
    jalan(3, {0, 0, 30});
    EXPECT_NEAR(p.vignette->intensity.value, 0.42f, 1e-3f);
    EXPECT_NEAR(p.chromaticAberration->intensity.value, 0.55f, 1e-3f);
    EXPECT_FLOAT_EQ(kecil->profile().vignette->intensity.value, 0);
    EXPECT_NEAR(kamera->getComponent<Camera>()->fieldOfView, 75, 0.1f);
}

TEST_F(FreeOrbitCarTest, WithoutAVolumeTheSpeedEffectsAreOffWithAWarning) {
    nyalakan();
    EXPECT_FALSE(kamera->FxReady());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "🚗 [FreeOrbitCar] Ga ada Volume dengan profile — efek kecepatan mati."),
              lines.end());
    // Half a second is too short to rely on the final view angle, so the test just asks that it
    // has widened past 60.
    jalan(0.5f, {0, 0, 30});  // still drives the view without effects
    EXPECT_GT(kamera->getComponent<Camera>()->fieldOfView, 60);
}

}  // namespace
}  // namespace zup::game::test
