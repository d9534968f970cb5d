/*
 * Adds the emote menu to gameplay scenes. installEmote registers a scene-load handler, which
 * creates a short-lived helper object. Its start() passes the riding system's walking controls to
 * bangunMenuEmote, which builds a closed panel with a toggle button and hands the panel and its
 * list to EmoteUI.
 */
#include "game/online/EmoteInstall.h"

#include "game/mount/RiderSystem.h"
#include "game/online/EmoteController.h"
#include "game/online/EmoteUI.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {
namespace {

const Color kPanel{0.1f, 0.12f, 0.16f, 0.9f};

// Made with a riding scene; builds the menu once the scene's walking controls exist.
class PasangMenuEmote : public Behaviour {
public:
    void start() override {
        RiderSystem* r = RiderSystem::Instance.get();
        GameObject* jalan = r ? r->walkingUI.get() : nullptr;
        // Controls that already hold an "EmoteMenu" child are left alone, so a second helper adds
        // no duplicate.
        if (jalan && !jalan->transform().find("EmoteMenu")) bangunMenuEmote(jalan->transform());
        destroy(&gameObject());
    }
};

}  // namespace

EmoteUI& bangunMenuEmote(Transform& kontrolJalan) {
    RectTransform* akar = ui::kotak(kontrolJalan, "EmoteMenu", {0, 0}, {1, 1});
    Image* panel = ui::gambar(akar->transform(), "PanelEmote", {0.6f, 0.3f}, {0.78f, 0.94f}, ZupTemaUI::Panel(kPanel));
    panel->setRaycastTarget(true);
    Transform& isi = ui::gulir(panel->transform(), 8, 8, 0, 0, 6);
    // The list fills the panel less its margin.
    if (auto* daftar = RectTransform::find(isi.parent()->gameObject())) {
        daftar->setAnchors({0, 0}, {1, 1});
        daftar->setOffsetMin({8, 8});
        daftar->setOffsetMax({-8, -8});
    }
    // The component sits on the root, not on the panel, so closing the panel leaves its own object
    // active.
    auto* menu = akar->gameObject().addComponent<EmoteUI>();
    menu->panelRoot = &panel->gameObject();
    menu->buttonContainer = &isi;
    panel->gameObject().setActive(false);
    // The button is not a child of the menu and may outlast it, so the tap handler checks a Ref.
    Ref<EmoteUI> m = menu;
    ui::tombol(kontrolJalan, "BtnEmote", {0.8f, 0.63f}, {0.98f, 0.76f}, "JOGET",
               ZupTemaUI::AksenTeksPutih(Color{0.55f, 0.25f, 0.65f, 1}), [m] {
                   if (EmoteUI* e = m.get()) e->TogglePanel();
               });
    return *menu;
}

void installEmote() {
    SceneManager::sceneLoaded().add([](Scene scene, LoadSceneMode mode) {
        // A scene added on top of a running one builds no menu.
        if (mode != LoadSceneMode::Single || !ShellScenes::IsGameplay(scene.name())) return;
        GameObject::create("PasangMenuEmote")->addComponent<PasangMenuEmote>();
    });
}

}  // namespace zup::game
