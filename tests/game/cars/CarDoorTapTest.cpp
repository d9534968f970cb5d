// Tapping the car's doors: the tap ray finds a door through any collider under
// it, misses the body, and a tap that lands on a screen panel never reaches it.
#include <gtest/gtest.h>

#include "game/cars/CarDoorAnimator.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiScreen.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
        Input::shared().beginFrame(0.02f);
        FrameLoop::runFrames(1, 0.02f);
    }
}

class CarDoorTap : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-car-doors-");
        Input::shared().releaseAll();
        Input::shared().setScreen(1280, 720, 160);
        UiScreen::setSize(1280, 720, 160);
        GameObject::create("EventSystem")->addComponent<EventSystem>();
        GameObject* cam = GameObject::create("Kamera");
        cam->setTag("MainCamera");
        kamera = cam->addComponent<Camera>();

        GameObject* mobil = GameObject::create("Mobil");
        mobil->transform().setPosition({0, 0, 8});
        // The body sits beside the doors, so a tap on it hits something that is not a door.
        GameObject* badan = GameObject::create("Badan", &mobil->transform());
        badan->transform().setLocalPosition({3, 0, 0});
        badan->addComponent<BoxCollider>()->setSize({2, 2, 2});
        GameObject* pintu = GameObject::create("PintuKiri", &mobil->transform());
        // The door's collider lives on a child, as the car templates build it.
        GameObject* panel = GameObject::create("PanelPintu", &pintu->transform());
        panel->addComponent<BoxCollider>()->setSize({2, 2, 0.2f});
        pintu_ = mobil->addComponent<CarDoorAnimator>();
        pintu_->leftDoor = &pintu->transform();
        frame(2);
    }
    void TearDown() override { FrameLoop::reset(); }

    /// A click at a screen point, through the door animator's own frame.
    void klik(Vector2 p) {
        Input::shared().queue().push(InputEvent::mouseDown(MouseButton::Left, p));
        frame(1);
        Input::shared().queue().push(InputEvent::mouseUp(MouseButton::Left, p));
        frame(1);
    }
    Vector2 layarDari(Vector3 dunia) const {
        const Vector3 s = kamera->worldToScreenPoint(dunia);
        return {s.x, s.y};
    }

    Camera* kamera = nullptr;
    CarDoorAnimator* pintu_ = nullptr;
};

TEST_F(CarDoorTap, AClickOnAChildColliderOfADoorFlipsItAndOneOnTheBodyDoesNot) {
    klik(layarDari({3, 0, 8}));
    EXPECT_FALSE(pintu_->IsOpen());
    klik(layarDari({0, 0, 8}));
    EXPECT_TRUE(pintu_->IsOpen());
    klik(layarDari({0, 0, 8}));
    EXPECT_FALSE(pintu_->IsOpen());
}

TEST_F(CarDoorTap, AClickOnAScreenPanelOverTheDoorLeavesItShut) {
    Canvas* c = ui::kanvas("Panel", 10);
    ui::gambar(c->transform(), "Latar", Vector2(0, 0), Vector2(1, 1), Color{0, 0, 0, 0.5f});
    frame(1);
    klik(layarDari({0, 0, 8}));
    EXPECT_FALSE(pintu_->IsOpen());
    // The same ray without the panel does reach the door.
    EXPECT_TRUE(pintu_->Tap(layarDari({0, 0, 8}), kamera));
    EXPECT_TRUE(pintu_->IsOpen());
}

}  // namespace
}  // namespace zup::game::test
