#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneFile.h"

using namespace zup;

namespace {
struct Lamp : Behaviour {
    int wakes = 0;
    void awake() override { ++wakes; }
};

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        Resources::setContentRoot(std::string(ZUP_TEST_DATA_DIR) + "/content");
        Resources::registerTemplate("Uji/Lampu", [](GameObject& root) { root.addComponent<Lamp>(); });
    }
    void TearDown() override { FrameLoop::reset(); }
};
}  // namespace

TEST_F(SceneFileTest, BuildsObjectsTemplatesPosesAndChildren) {
    SceneFile::registerScene("UJI", "Scenes/Uji");
    ASSERT_TRUE(SceneManager::loadScene("UJI"));
    GameObject* ground = GameObject::find("Tanah");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer(), 8);
    EXPECT_FLOAT_EQ(ground->transform().localScale().x, 50.0f);
    GameObject* garage = GameObject::find("Garasi");
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->getComponent<Lamp>(), nullptr);
    EXPECT_EQ(garage->getComponent<Lamp>()->wakes, 1);
    EXPECT_NEAR(garage->transform().forward().x, 1.0f, 1e-5f);
    Transform* door = garage->transform().find("Pintu");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->gameObject().activeSelf());
    EXPECT_EQ(door->gameObject().tag(), "Pintu");
}

TEST_F(SceneFileTest, BadFilesCreateNothing) {
    const char* bad[] = {
        "not json",
        R"({"objects": {}})",
        R"({"objects": [{"name": 3}]})",
        R"({"objects": [{"position": [1, 2]}]})",
        R"({"objects": [{"layer": 40}]})",
        R"({"objects": [{"name": "a"}, {"template": "Uji/Tidak"}]})",
    };
    for (const char* text : bad) {
        LogCapture capture;
        const size_t before = GameObject::allObjects(true).size();
        EXPECT_FALSE(SceneFile::build(text)) << text;
        EXPECT_EQ(GameObject::allObjects(true).size(), before) << text;
        EXPECT_EQ(capture.count(LogLevel::Error), 1) << text;
    }
}
