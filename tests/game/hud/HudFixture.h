/*
 * Brings the engine's shared state to a known start for each HUD test and offers helpers to load a
 * scene, place controls and step time. SetUp clears what an earlier test left behind, registers
 * the scenes and boots the HUD. A test then calls hudIn() for the HUD instance, adds controls with
 * control() and advances with frames(). Controls land in whichever scene is active, so they are
 * made after hudIn().
 */
#pragma once
// A riding scene with its HUD on a 2400 x 1080 screen, and small scene controls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/fitment/FitmentManager.h"
#include "game/hud/core/ZupHudRapi.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game::test {

using H = ZupHudRapi;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static initialiser runs once per process, before the first use of preferences in a
        // test. The process id in the folder name keeps test programs running at the same time
        // apart.
        static const bool rooted = [] {
            // Preferences of the tests go to a folder of their own, never the user's.
            AppFolders::setSharedRoot(std::filesystem::temp_directory_path() /
                                      ("zup-hud-test-" + std::to_string(::getpid())));
            return true;
        }();
        (void)rooted;
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        Resources::reset();
        resetShell();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        SpriteLoader::install();
        H::LupakanCache();
        H::FITUR_AKTIF = true;
        H::layanan() = {};
        H::chatManager() = {};
        UiScreen::setSize(2400, 1080);
        // Registration is skipped for names already known, since an earlier test in the same
        // process may have added them.
        for (const auto& n : H::SceneGameplay())
            if (!SceneManager::hasScene(n)) SceneManager::registerScene(n, [](Scene) {});
        for (const char* n : {"SceneGameplay", "SCENEBARU"})
            if (!SceneManager::hasScene(n)) SceneManager::registerScene(n, [](Scene) {});
        H::Boot();
        isiKaitFitmentHud();
    }
    void TearDown() override {
        FrameLoop::reset();
        Resources::reset();
        UiScreen::reset();
    }
    // A step is 0.02 s, so 26 frames cover 0.52 s of game time.
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }
    static int huds() { return static_cast<int>(findObjectsOfType<ZupHudRapi>(true).size()); }
    static H* hudIn(const std::string& scene) {
        SceneManager::loadScene(scene);
        frames(2);
        return H::Instance();
    }
    // A control of an image and a label under an overlay canvas root (made on first use),
    // at a path below it ("PanelFiturMotor/Fitment").
    static GameObject* control(const std::string& name, const std::string& root = "TesKanvas") {
        GameObject* canvas = nullptr;
        // Names are compared among root objects of the active scene; with two roots of that name
        // the last one is used.
        for (GameObject* r : SceneManager::activeScene().getRootGameObjects())
            if (r->name() == root) canvas = r;
        if (!canvas) {
            RectTransform* c = RectTransform::create(root);
            c->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::ScreenSpaceOverlay);
            canvas = &c->gameObject();
        }
        Transform* parent = &canvas->transform();
        std::string rest = name;
        for (size_t slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
            const std::string part = rest.substr(0, slash);
            Transform* next = parent->find(part);
            // Parents on the path are reused when found, but the last part is always created anew.
            // "Panel/Save" after "Panel/Keluar" shares one Panel, while the same path given twice
            // makes two siblings.
            if (!next) next = &RectTransform::create(part, parent)->transform();
            parent = next;
            rest = rest.substr(slash + 1);
        }
        RectTransform* b = RectTransform::create(rest, parent);
        b->setSizeDelta({200, 200});
        b->gameObject().addComponent<Image>();
        RectTransform* label = RectTransform::create("Label", &b->transform());
        label->gameObject().addComponent<Text>()->setText(rest);
        return &b->gameObject();
    }
};

/// Centre of a control on screen.
inline Vector2 centre(GameObject* go) {
    const Rect r = ZupHudRapi::KotakLayar(RectTransform::of(*go));
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace zup::game::test
