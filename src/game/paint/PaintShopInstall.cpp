#include "game/paint/PaintShopInstall.h"

#include "game/catalogue/ZupModifUI.h"
#include "game/paint/GaragePaintManager.h"
#include "game/paint/GaragePaintPanel.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace zup::game {
namespace {

// Builds the shop once the lobby's modification menu exists, then goes.
class TokoCatLobi : public Behaviour {
public:
    void start() override {
        ZupModifUI* menu = ZupModifUI::Instance.get();
        if (!menu) {
            Log::warning("[Cat] menu modif tidak ada, toko cat tidak terpasang");
            return;
        }
        Canvas* kanvas = ui::kanvas("PaintShop", 100);
        // The menu stays open under the shop (its main area hides), so the lobby keeps its
        // own screen hidden as it does for every tool of the menu.
        GaragePaintManager* toko = BangunTokoCat(kanvas->transform(), menu->main.get());
        menu->TambahAlatKomponen<GaragePaintManager>(
            "Body", "CAT", toko, &GaragePaintManager::OpenPaintMenu,
            [](const GaragePaintManager& s) { return ZupModifUI::PanelTampil(s.paintPanel.get()); }, &GaragePaintManager::ClosePaintMenu, true);
        menu->SusunEntri();
        destroy(&gameObject());
    }
};

}  // namespace

void installPaintShop() {
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode) {
        if (scene.name() != ShellScenes::LOBI) return;
        GameObject::create("TokoCatLobi (otomatis)")->addComponent<TokoCatLobi>();
    });
}

}  // namespace zup::game
