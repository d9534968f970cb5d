/*
 * Checks scene changes that pass through an in-between scene, ZUP_Transisi, so that the old scene
 * is gone before the new one is built. Muat starts a change and the following frames carry it on
 * for as long as SedangPindah is true. OnBongkar names the scene being torn down and OnSelesai the
 * one arrived at. The two registered scenes each create a marker object, and their builders first
 * record whether a marker from before is still there.
 */
#include "ShellFixture.h"
#include "game/shell/ZupPindahScene.h"

namespace zup::game::test {
namespace {

class PindahSceneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* name : {"SCENEBARU", "SCENEGAMEPLAY"}) {
            SceneManager::registerScene(name, [this, name](Scene) {
                // What was there before must be gone when the next scene is built.
                leftovers.push_back(GameObject::find("Isi SCENEBARU") || GameObject::find("Isi SCENEGAMEPLAY"));
                GameObject::create(std::string("Isi ") + name);
            });
        }
        SceneManager::activeSceneChanged().add([this](Scene, Scene next) { active.push_back(next.name()); });
        SceneManager::loadScene("SCENEBARU");
        frames(1);
        // The direct load above also went into both records; clearing them leaves only what the
        // tested changes add.
        active.clear();
        leftovers.clear();
    }
    bool change(const std::string& to) {
        ZupPindahScene::Muat(to);
        // The limit of 50 frames turns a change that never ends into a false result instead of a
        // hang. A refused request also ends the loop at once and returns true, so the tests check
        // the active scene as well.
        for (int i = 0; i < 50 && ZupPindahScene::SedangPindah(); ++i) frames(1);
        return !ZupPindahScene::SedangPindah();
    }
    std::vector<std::string> active;
    std::vector<bool> leftovers;
};

TEST_F(PindahSceneTest, ChangesPassThroughTheTransitionSceneAndBack) {
    std::vector<std::string> tornDown;
    std::vector<std::string> arrived;
    ZupPindahScene::OnBongkar.add([&](const std::string& s) { tornDown.push_back(s); });
    ZupPindahScene::OnSelesai.add([&](const std::string& s) { arrived.push_back(s); });

    ASSERT_TRUE(change("SCENEGAMEPLAY"));
    EXPECT_EQ(active, (std::vector<std::string>{"ZUP_Transisi", "SCENEGAMEPLAY"}));
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEGAMEPLAY");
    EXPECT_FALSE(SceneManager::getSceneByName("ZUP_Transisi").isLoaded());
    EXPECT_TRUE(GameObject::find("Isi SCENEGAMEPLAY"));

    ASSERT_TRUE(change("SCENEBARU"));
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEBARU");
    EXPECT_EQ(tornDown, (std::vector<std::string>{"SCENEBARU", "SCENEGAMEPLAY"}));
    EXPECT_EQ(arrived, (std::vector<std::string>{"SCENEGAMEPLAY", "SCENEBARU"}));
    EXPECT_EQ(leftovers, (std::vector<bool>{false, false})) << "old scenes are gone before the new one builds";
    // A count of one means that neither the old scene nor the transition scene stayed loaded.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(PindahSceneTest, RequestsWhileChangingEmptyOrUnknownAreIgnored) {
    LogCapture log;
    ZupPindahScene::Muat("");
    EXPECT_FALSE(ZupPindahScene::SedangPindah());
    ZupPindahScene::Muat("TIDAK_ADA");
    EXPECT_FALSE(ZupPindahScene::SedangPindah());
    EXPECT_TRUE(log.contains("TIDAK_ADA"));

    ZupPindahScene::Muat("SCENEGAMEPLAY");
    EXPECT_TRUE(ZupPindahScene::SedangPindah());
    // The second request is dropped, not queued: SCENEGAMEPLAY is the scene that ends up active,
    // although SCENEBARU was asked for last.
    ZupPindahScene::Muat("SCENEBARU");
    EXPECT_TRUE(log.contains("[PindahScene] Masih pindah scene, klik diabaikan: SCENEBARU"));
    for (int i = 0; i < 50 && ZupPindahScene::SedangPindah(); ++i) frames(1);
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEGAMEPLAY");
    EXPECT_TRUE(change("SCENEBARU")) << "a new change is taken once the first is over";
}

TEST_F(PindahSceneTest, ChangeAskedFromInsideAFrameCompletes) {
    struct Asker : Behaviour {
        void update() override {
            ZupPindahScene::Muat("SCENEGAMEPLAY");
            // Switching itself off after the first update keeps the request to a single one.
            setEnabled(false);
        }
    };
    GameObject::create("Asker")->addComponent<Asker>();
    frames(1);
    // The change is still under way after the frame that asked for it, so it needs further frames
    // to finish.
    EXPECT_TRUE(ZupPindahScene::SedangPindah());
    for (int i = 0; i < 50 && ZupPindahScene::SedangPindah(); ++i) frames(1);
    EXPECT_EQ(SceneManager::activeScene().name(), "SCENEGAMEPLAY");
    EXPECT_FALSE(ZupPindahScene::SedangPindah());
}

}  // namespace
}  // namespace zup::game::test
