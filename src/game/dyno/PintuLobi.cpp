/*
 * Turns a live lobby button into a new door and runs a builder when its scene is up. Pasang clones
 * the button, clears what the copy brought along, fills in icon and action, and returns the pieces
 * in Hasil. No state is kept here: the subscription lives in the caller's token. IkutiScene covers
 * loads still to come and SceneSekarang the scene already active, so a caller that wants both
 * calls both.
 */
#include "game/dyno/PintuLobi.h"

#include "game/shell/ZupPaket.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

Text* teksAnak(Transform& akar, const char* nama) {
    Transform* t = akar.find(nama);
    return t ? t->gameObject().getComponent<Text>() : nullptr;
}

}  // namespace

PintuLobi::Hasil PintuLobi::Pasang(RectTransform& contoh, const std::string& nama, const Vector2& posisi,
                                   const std::string& ikon, std::function<void()> aksi) {
    Hasil h;
    Transform* induk = contoh.transform().parent();
    GameObject* klon = instantiate(contoh.gameObject(), induk);
    klon->setName(nama);
    Button* b = klon->getComponent<Button>();
    if (b) {
        // Emptied before the new action is added at the end, or a press would also run the
        // template's action.
        b->setOnClick({});
        b->setInteractable(true);
    }
    RectTransform::find(*klon)->setAnchoredPosition(posisi);
    klon->transform().setSiblingIndex(contoh.transform().getSiblingIndex() + 1);
    // A door copied from a locked lobby button opens all the same.
    if (Transform* kunci = klon->transform().find("Lock")) destroyImmediate(&kunci->gameObject());
    if (CanvasGroup* g = klon->getComponent<CanvasGroup>()) {
        g->setAlpha(1);
        g->setInteractable(true);
        g->setBlocksRaycasts(true);
    }
    h.judul = teksAnak(klon->transform(), "Judul");
    h.ket = teksAnak(klon->transform(), "Keterangan");
    // Each slot falls back on its own, hidden texts included. With a single text and neither name
    // found, judul takes it and ket stays null.
    if (!h.judul || !h.ket) {
        auto semua = klon->getComponentsInChildren<Text>(true);
        if (!h.judul && !semua.empty()) h.judul = semua[0];
        if (!h.ket && semua.size() > 1) h.ket = semua[1];
    }
    Transform* icon = klon->transform().find("Icon");
    Image* gambar = icon ? icon->gameObject().getComponent<Image>() : nullptr;
    SpriteLoader::install();
    auto aset = ZupPaket::Muat<SpriteAsset>(ikon);
    // Without a sprite the copy keeps the template's picture.
    if (gambar && aset && aset->sprite()) {
        gambar->setSprite(aset->sprite());
        gambar->setPreserveAspect(true);
    }
    if (b && aksi) b->onClick().addListener(std::move(aksi));
    klon->setActive(true);
    h.tombol = klon;
    return h;
}

void PintuLobi::IkutiScene(EventToken& token, const std::string& scene, std::function<void(Scene)> buat) {
    auto& ev = SceneManager::sceneLoaded();
    if (token) ev.remove(token);
    token = ev.add([scene, buat = std::move(buat)](Scene s, LoadSceneMode mode) {
        // Additive loads are ignored even when the name matches.
        if (mode == LoadSceneMode::Single && s.name() == scene) buat(s);
    });
}

void PintuLobi::SceneSekarang(const std::string& scene, const std::function<void(Scene)>& buat) {
    const Scene s = SceneManager::activeScene();
    if (s.isValid() && s.name() == scene) buat(s);
}

}  // namespace zup::game
