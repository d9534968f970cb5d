// The livery shop's panels, built in code under the lobby's canvas.
#include "game/paint/GarageLiveryManager.h"
#include "game/shell/ShellUi.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

// Fills the references that the shop's other methods use. The menu spans 0.02 to 0.42 of the
// canvas width and the upload panel 0.44 to 0.86, so both can be open side by side without
// overlapping.
void GarageLiveryManager::Bangun(Transform& kanvas) {
    const Color gelap{0.08f, 0.09f, 0.12f, 0.94f}, kartu{0.2f, 0.22f, 0.27f, 1}, aksen{0.98f, 0.62f, 0.11f, 1};
    Ref<GarageLiveryManager> self = this;
    // Turns a method without arguments into a click handler. The Ref is looked up at each click,
    // so a button that outlives the manager does nothing.
    auto aksi = [self](void (GarageLiveryManager::*fn)()) {
        return [self, fn] {
            if (GarageLiveryManager* s = self.get()) (s->*fn)();
        };
    };

    Image* menu = ui::gambar(kanvas, "MenuLivery", {0.02f, 0.04f}, {0.42f, 0.9f}, gelap);
    mainLiveryPanel = &menu->gameObject();
    ui::teks(menu->transform(), "Judul", {0.04f, 0.88f}, {0.8f, 0.98f}, "LIVERY", 48, Color::white());
    ui::tombol(menu->transform(), "BtnTutup", {0.82f, 0.89f}, {0.97f, 0.98f}, "X", kartu,
               aksi(&GarageLiveryManager::CloseAllMenus));
    // GenerateButtons destroys all children of this box before refilling it, so the template below
    // is placed under the menu instead; inside the box it would be lost on the first refill.
    buttonContainer = &ui::kotak(menu->transform(), "Tombol", {0.04f, 0.04f}, {0.96f, 0.86f})->transform();

    // The slot button template: a caption and an icon child "Image", kept hidden.
    Button* templat = ui::tombol(menu->transform(), "TemplateTombol", {0, 0}, {0.3f, 0.1f}, "", kartu, {});
    if (Text* t = templat->gameObject().getComponentInChildren<Text>(true)) t->setFontSize(30);
    ui::gambar(templat->transform(), "Image", {0.05f, 0.15f}, {0.25f, 0.85f}, Color::white())->gameObject().setActive(false);
    templateTombol = &templat->gameObject();
    templat->gameObject().setActive(false);

    Image* unggah = ui::gambar(kanvas, "PanelUpload", {0.44f, 0.04f}, {0.86f, 0.9f}, gelap);
    uploadPanel = &unggah->gameObject();
    Transform& u = unggah->transform();
    // Made before the preview so that it is drawn behind it. The preview's anchors lie 0.02
    // further in on each side, which leaves the frame visible as a border.
    ui::gambar(u, "BingkaiPreview", {0.1f, 0.42f}, {0.9f, 0.96f}, kartu);
    previewImage = RectTransform::create("Preview", &u)->gameObject().addComponent<RawImage>();
    if (auto* rt = previewImage->gameObject().getComponent<RectTransform>()) {
        rt->setAnchors({0.12f, 0.44f}, {0.88f, 0.94f});
        // With both offsets at zero the rectangle matches its anchors exactly and scales with the
        // panel.
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
    statusText = ui::teks(u, "Status", {0.03f, 0.3f}, {0.97f, 0.4f}, "", 30, Color::white());
    ui::tombol(u, "BtnUpload", {0.05f, 0.16f}, {0.48f, 0.27f}, "PILIH GAMBAR", aksen,
               aksi(&GarageLiveryManager::OnUploadButtonClicked));
    ui::tombol(u, "BtnSimpan", {0.52f, 0.16f}, {0.95f, 0.27f}, "SIMPAN", aksen,
               aksi(&GarageLiveryManager::OnSaveButtonClicked));
    ui::tombol(u, "BtnReset", {0.05f, 0.03f}, {0.48f, 0.14f}, "RESET", kartu,
               aksi(&GarageLiveryManager::OnResetButtonClicked));
    ui::tombol(u, "BtnKembali", {0.52f, 0.03f}, {0.95f, 0.14f}, "KEMBALI", kartu,
               aksi(&GarageLiveryManager::OnBackFromUpload));

    // Both panels start hidden: OpenMainLiveryMenu shows the menu, and the upload panel appears
    // once a slot is clicked.
    mainLiveryPanel->setActive(false);
    uploadPanel->setActive(false);
}

}  // namespace zup::game
