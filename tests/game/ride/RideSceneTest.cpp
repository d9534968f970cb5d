/*
 * Loads the riding scene through RideScene and SceneManager and checks who rides the bike. Options
 * are installed first, then the scene is registered and loaded; the spawner creates the tagged
 * bike once frames run, so the tests look it up only after that. With the first option true the
 * autopilot rides from the start, with false the player does until F8 is pressed. The enabled flag
 * of BikeInputProvider shows which of the two is in control.
 */
#include "RideFixture.h"

#include "game/ride/BikeInputProvider.h"
#include "game/ride/RideScene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"

namespace zup::test {

// The riding scene as the shell builds it: a start point, then the player's bike
// spawned from the riding template at that point and tagged.
class SpawnAtStart : public Behaviour {
public:
    void start() override {
        GameObject* tpl = Resources::loadTemplate(RideScene::kMotorTemplate);
        Transform& at = GameObject::find("TitikMulai")->transform();
        GameObject* bike = instantiate(*tpl, at.position() + Vector3(0, 0.5f, 0), at.rotation());
        bike->setTag("PlayerMotor");
    }
};

TEST_F(RideTest, AutopilotRidesALapOfTheRidingSceneWithProgressLogged) {
    RideScene::install(RideScene::Options{true, {}, {}});
    SceneManager::registerScene(RideScene::kScene, [](Scene) {
        GameObject::create("TitikMulai");
        GameObject::create("Spawner")->addComponent<SpawnAtStart>();
    });
    // Opened before the load, since the line about the built map is logged while the scene loads.
    LogCapture capture;
    ASSERT_TRUE(SceneManager::loadScene(RideScene::kScene));
    frames(1);
    GameObject* bike = GameObject::findWithTag("PlayerMotor");
    ASSERT_NE(bike, nullptr);
    EXPECT_FALSE(bike->getComponent<BikeInputProvider>()->enabled());  // the AI rides instead
    // Waits at most 120 x 0.5 = 60 simulated seconds and stops early once the lap is logged.
    for (int i = 0; i < 120 && !capture.contains("[Ride] lap 1 complete"); ++i) seconds(0.5f);
    EXPECT_TRUE(capture.contains("[Ride] riding map built"));
    EXPECT_TRUE(capture.contains("[Ride] waypoint 8/16"));
    EXPECT_TRUE(capture.contains("[Ride] lap 1 complete"));
}

}  // namespace zup::test

namespace zup::test {

TEST_F(RideTest, F8HandsThePlayersBikeToTheAutopilotAndBack) {
    RideScene::install(RideScene::Options{false, {}, {}});
    SceneManager::registerScene(RideScene::kScene, [](Scene) {
        GameObject::create("TitikMulai");
        GameObject::create("Spawner")->addComponent<SpawnAtStart>();
    });
    ASSERT_TRUE(SceneManager::loadScene(RideScene::kScene));
    frames(2);
    GameObject* bike = GameObject::findWithTag("PlayerMotor");
    ASSERT_NE(bike, nullptr);
    EXPECT_TRUE(bike->getComponent<BikeInputProvider>()->enabled());
    // One frame runs while the key is down. The release afterwards lets the next call count as a
    // new press.
    auto press = [] {
        Input::shared().queue().push(InputEvent::keyDown(KeyCode::F8));
        Input::shared().beginFrame(kDt);
        frames(1);
        Input::shared().queue().push(InputEvent::keyUp(KeyCode::F8));
        Input::shared().beginFrame(kDt);
    };
    press();
    EXPECT_FALSE(bike->getComponent<BikeInputProvider>()->enabled());
    seconds(3);
    // The player's input is off, so this speed can only come from the autopilot.
    EXPECT_GT(speed(*bike->getComponent<RodalajuBikeController>()), 5.0f);
    press();
    EXPECT_TRUE(bike->getComponent<BikeInputProvider>()->enabled());
}

}  // namespace zup::test
