#include "RideFixture.h"

#include "game/ride/RideScene.h"
#include "game/ride/RideSceneMap.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

#include <map>

namespace zup::test {

// Every riding scene, offline or online, builds its map: a test bike dropped at the
// moved start rests on the map's ground, and the online twin rides the same circuit.
TEST_F(RideTest, EveryRidingSceneHasGroundUnderItsStartAndTheOnlineTwinCarriesTheSameMap) {
    struct Case {
        const char* scene;
        const char* map;
    };
    const Case cases[] = {{"SCENEGAMEPLAY", "AreaBebas"},         {"InGameMabar", "AreaBebas"},
                          {"SceneGameplayBandung", "Bandung"},    {"InGameMabarBandung", "Bandung"},
                          {"SceneGameplaySirkuit", "Sirkuit"},    {"InGameMabarSirkuit", "Sirkuit"}};
    std::map<std::string, std::vector<Vector3>> circuits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        FrameLoop::reset();
        RidePhysics::reset();
        RideScene::install(RideScene::Options{});
        SceneManager::registerScene(c.scene, [](Scene) { GameObject::create("TitikMulai"); });
        LogCapture capture;
        ASSERT_TRUE(SceneManager::loadScene(c.scene));
        EXPECT_TRUE(capture.contains(std::string("[Ride] map ") + c.map + " built"));
        Transform& start = GameObject::find("TitikMulai")->transform();
        EXPECT_GT(start.position().magnitude(), 0.5f) << "the start moved onto the map";
        RodalajuBikeController* bike = RideTestContent::spawnBike(start.position(), start.rotation());
        ASSERT_NE(bike, nullptr);
        seconds(3);
        EXPECT_TRUE(bike->bikeIsGrounded);
        EXPECT_NEAR(height(*bike), start.position().y, 0.6f) << "resting on the ground, not falling";
        const auto& nodes = GameObject::find("Circuit")->getComponent<WaypointCircuit>()->nodes;
        EXPECT_GE(nodes.size(), 4u);
        EXPECT_LT(Vector3::distance(nodes.front(), nodes.back()), 15.0f) << "a closed circuit";
        auto [known, fresh] = circuits.emplace(c.map, nodes);
        if (!fresh) {
            EXPECT_EQ(known->second.size(), nodes.size());
        }
    }
}

TEST_F(RideTest, AMissingMapIsRefusedWithItsNameAndNothingBuilt) {
    LogCapture capture;
    EXPECT_FALSE(RideSceneMap::build("TidakAda"));
    EXPECT_TRUE(capture.contains("[Ride] map TidakAda not built: no layout Peta/TidakAda"));
    EXPECT_EQ(GameObject::find("Circuit"), nullptr);
    EXPECT_EQ(RideSceneMap::forScene("SCENEBARU"), "");
}

}  // namespace zup::test

#include "platform/render/RenderDevice.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::test {

// The city's hundreds of buildings and lamp posts share a few meshes: seen whole from the
// high view they go out as instanced runs, a small number of draws.
TEST_F(RideTest, TheCitysRepeatedBuildingsAndLampPostsDrawAsInstancedRuns) {
    auto device = RenderDevice::createHeadless(320, 180);
    if (!device) GTEST_SKIP() << "no headless OpenGL device on this machine";
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    ASSERT_TRUE(RideSceneMap::build("Bandung"));
    GameObject* high = GameObject::find("KameraAtas");
    ASSERT_NE(high, nullptr);
    high->getComponent<RideMapOverview>()->setOn(true);
    frames(1);
    ASSERT_TRUE(RenderSystem::renderNow());
    const size_t renderers = GameObject::find("PetaBandung")->getComponentsInChildren<MeshRenderer>().size();
    const RenderStats& stats = device->stats();
    EXPECT_GT(renderers, 600u);
    EXPECT_LT(static_cast<size_t>(stats.drawCalls), renderers / 8) << stats.drawCalls << " draws for " << renderers;
    FrameLoop::reset();
    RenderSystem::reset();
}

}  // namespace zup::test

#include "platform/render/scene/Camera.h"

namespace zup::test {

// The high view stands in for the scene's cameras and gives them back as they were.
TEST_F(RideTest, TheHighViewRestsTheScenesCamerasAndGivesThemBack) {
    ASSERT_TRUE(RideSceneMap::build("Sirkuit"));
    GameObject* scene = GameObject::create("Main Camera");
    auto* follow = scene->addComponent<Camera>();
    auto* idle = GameObject::create("Kamera Lain")->addComponent<Camera>();
    idle->setEnabled(false);
    const float shadows = RenderSystem::quality().shadowDistance;
    auto* high = GameObject::find("KameraAtas")->getComponent<RideMapOverview>();
    high->setOn(true);
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(high->camera->enabled());
    EXPECT_GE(RenderSystem::quality().shadowDistance, 600.0f);
    high->setOn(false);
    EXPECT_TRUE(follow->enabled());
    EXPECT_FALSE(idle->enabled()) << "a camera that was off stays off";
    EXPECT_FALSE(high->camera->enabled());
    EXPECT_EQ(RenderSystem::quality().shadowDistance, shadows);
    // Leaving the scene while high up gives the cameras back as well.
    high->setOn(true);
    destroyImmediate(&high->gameObject());
    EXPECT_TRUE(follow->enabled());
    EXPECT_EQ(RenderSystem::quality().shadowDistance, shadows);
}

}  // namespace zup::test
