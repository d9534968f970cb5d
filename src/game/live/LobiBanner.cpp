/*
 * Builds a modal banner panel in code and wires it to a BannerCarousel. The canvas object is
 * switched off first, the panel and its parts are laid out, and the finished parts are handed to
 * the component, which is added last. Only then is the object switched on, so the carousel is
 * never active with one of these fields still unset.
 */
#include "game/live/LobiBanner.h"

#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/live/BannerCarousel.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

BannerCarousel* BangunLobiBanner() {
    if (!ZupLobbyUI::Instance.get()) return nullptr;
    Canvas* kanvas = ui::kanvas("BannerCarousel", 50);
    GameObject& go = kanvas->gameObject();
    go.setActive(false);
    RectTransform* panel = ui::kotak(kanvas->transform(), "PanelBanner", {0.22f, 0.16f}, {0.78f, 0.84f});
    // A modal: the lobby beneath is dimmed and takes no touch while the banners stand.
    RectTransform& redup = RectTransform::of(ui::gambar(panel->transform(), "Redup", {0, 0}, {1, 1}, {0, 0, 0, 0.55f})->gameObject());
    // The image is anchored to the panel, which covers only 0.22 to 0.78 of the canvas width.
    // These offsets push its edges 10000 units past the panel on each side, so the dimming reaches
    // the whole screen yet still hides together with the panel.
    redup.setOffsetMin({-10000, -10000});
    redup.setOffsetMax({10000, 10000});
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, {0, 0, 0, 0.75f});
    Image* gambar = ui::gambar(panel->transform(), "Gambar", {0.02f, 0.03f}, {0.98f, 0.97f}, {1, 1, 1, 1});
    gambar->setPreserveAspect(true);
    const Color warna = ZupTemaUI::AksenTeksPutih({0.2f, 0.22f, 0.26f, 0.9f});
    Button* tutup = ui::tombol(panel->transform(), "BtnTutup", {0.9f, 0.86f}, {0.99f, 0.99f}, "X",
                               ZupTemaUI::AksenTeksPutih({0.7f, 0.2f, 0.2f, 1}), {});
    Button* maju = ui::tombol(panel->transform(), "BtnNext", {0.9f, 0.42f}, {0.99f, 0.58f}, ">", warna, {});
    Button* mundur = ui::tombol(panel->transform(), "BtnPrev", {0.01f, 0.42f}, {0.1f, 0.58f}, "<", warna, {});
    // Only the panel is hidden; the canvas goes active below, so the component can run while no
    // banner shows.
    panel->gameObject().setActive(false);

    auto* c = go.addComponent<BannerCarousel>();
    c->jsonUrl = ZupAlamat::Berkas("BANNERZUP");
    c->panelRoot = &panel->gameObject();
    c->bannerImage = gambar;
    c->closeButton = tutup;
    c->nextButton = maju;
    c->prevButton = mundur;
    go.setActive(true);
    return c;
}

}  // namespace zup::game
