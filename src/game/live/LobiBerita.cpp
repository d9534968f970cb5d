/*
 * Builds the news popup in code and fills the NewsManager that drives it. The component goes onto
 * a switched-off canvas object first, and its address, texts, button and panel are set one by one
 * as they are made. Switching the object on is the last step, because before that the manager
 * would lack its parts.
 */
#include "game/live/LobiBerita.h"

#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/live/NewsManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

const Color kPutih{1, 1, 1, 1};

// A configured address wins; an empty one falls back to the hosted file, so the result is looked
// up afresh at each build of the popup.
std::string alamatBerita() {
    const std::string diatur = ZupAlamat::Ambil(ALAMAT_BERITA);
    return diatur.empty() ? ZupAlamat::Berkas("NEWSZUP") : diatur;
}

}  // namespace

NewsManager* BangunLobiBerita() {
    if (!ZupLobbyUI::Instance.get()) return nullptr;
    Canvas* kanvas = ui::kanvas("NewsManager", 60);
    GameObject& go = kanvas->gameObject();
    go.setActive(false);
    auto* m = go.addComponent<NewsManager>();
    m->newsUrl = alamatBerita();

    RectTransform* panel = ui::kotak(kanvas->transform(), "PanelBerita", {0.2f, 0.18f}, {0.8f, 0.82f});
    // A modal: the lobby beneath is dimmed and takes no touch while the news stands.
    RectTransform& redup = RectTransform::of(ui::gambar(panel->transform(), "Redup", {0, 0}, {1, 1}, {0, 0, 0, 0.55f})->gameObject());
    // Stretches the dimming 10000 units beyond the panel on each side, since the panel itself
    // spans only 0.2 to 0.8 of the canvas.
    redup.setOffsetMin({-10000, -10000});
    redup.setOffsetMax({10000, 10000});
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel({0.1f, 0.11f, 0.14f, 0.97f}));
    m->titleText = ui::teks(panel->transform(), "Judul", {0.05f, 0.78f}, {0.95f, 0.95f}, "", 46,
                            ZupTemaUI::Teks(kPutih));
    m->messageText = ui::teks(panel->transform(), "Pesan", {0.06f, 0.3f}, {0.94f, 0.76f}, "", 32,
                              ZupTemaUI::Teks({0.88f, 0.9f, 0.94f, 1}));
    // The button gets no action here; the manager receives the pointer instead.
    m->btnUpdateAtauTutup = ui::tombol(panel->transform(), "BtnUpdateAtauTutup", {0.25f, 0.06f}, {0.75f, 0.24f},
                                       "OKE MANTAP", ZupTemaUI::AksenTeksPutih({0.15f, 0.55f, 0.3f, 1}), {});
    m->newsPopupPanel = &panel->gameObject();
    go.setActive(true);
    return m;
}

}  // namespace zup::game
