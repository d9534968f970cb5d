/*
 * Registers the advert system's start-up, scene-load and per-frame callbacks, and builds the
 * lobby's advert button.
 */
#include "game/economy/IklanInstall.h"

#include "game/economy/AdsManager.h"
#include "game/economy/EkonomiUI.h"
#include "game/economy/Iklan.h"
#include "game/economy/IklanStatistik.h"
#include "game/economy/ZupSaklarIklan.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Core.h"
#include "platform/core/FrameLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {

using AturIklan::Iklan;

// Ours: the scene's advert button, under the balance in the lobby's corner.
void bangunTombolLobi() {
    Canvas* canvas = EkonomiUI::kanvas("IklanLobi", 11);
    Button* b = EkonomiUI::tombol(canvas->transform(), "NONTON IKLAN", nullptr, 36, rgb(46, 160, 67), rgb(255, 255, 255),
                                  {0, 0}, {360, 80}, [] {
                                      // The manager is looked up at each press rather than
                                      // captured when the button is built, so a press without a
                                      // manager does nothing.
                                      if (AdsManager* a = AdsManager::instance.get()) a->RewardAds();
                                  });
    auto& rt = RectTransform::of(b->gameObject());
    // Anchors and pivot share the corner (0, 1), so the offset below is measured from there: 24
    // across and 210 down.
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    rt.setAnchoredPosition({24, -210});
}

}  // namespace

void installIklan() {
    StartupHooks::addBeforeFirstScene([] {
        ZupSaklarIklan::Boot();
        Iklan::PastikanBoot();
        AturIklan::IklanPendapatanMediasi::Pasang(Iklan::Mediasi());
        AturIklan::IklanJejak::Pasang(Iklan::Mediasi());
    });
    installOnSceneLoad<AdsManager>("AdsManager", [](const std::string& nama) { return nama != ShellScenes::SPLASH; });
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        ZupSaklarIklan::Pasang();
        // The handler runs for every scene load, but the button is built only when the lobby is
        // loaded in Single mode, so loading it additively adds none.
        if (mode == LoadSceneMode::Single && scene.name() == ShellScenes::LOBI) bangunTombolLobi();
    });
    // A lost close must not freeze the game until the next request.
    FrameLoop::addHook(FrameHook::AfterUpdate, [] {
        // The check runs each frame but reaches the watchdog only while an advert is showing.
        if (Iklan::SedangTampil()) Iklan::CekWatchdog();
    });
}

}  // namespace zup::game
