// The lobby's flip-card show "KartuHokiLobi": eight face-down cards whose
// texts come from content; the MENU row presses its hidden open button.
#include <string>
#include <vector>

#include "game/live/FlipCard.h"
#include "game/live/FlipCardShowUI.h"
#include "game/live/LobiGacha.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

constexpr const char* SUMBER_KARTU = "Pengaturan/KartuHoki";
// Tied to the spacing in kartu(): eight cards fill the panel's width, and a ninth would start at
// 0.99 and run off the edge.
constexpr int kJumlahKartu = 8;
const Color kPutih{1, 1, 1, 1};

Color aksen(Color c) { return ZupTemaUI::AksenTeksPutih(c); }

Gacha::FlipCard* kartu(Transform& induk, int i) {
    // Cards are 0.11 wide with a step of 0.12, leaving a gap of 0.01. Card 0 covers 0.03 to 0.14
    // and card 7 covers 0.87 to 0.98.
    const float x = 0.03f + 0.12f * float(i);
    Image* latar = ui::gambar(induk, "Kartu" + std::to_string(i), {x, 0.3f}, {x + 0.11f, 0.76f}, {0.3f, 0.2f, 0.45f, 1});
    // The Button sits on the card's background. Both faces and their texts have raycasts switched
    // off, so a touch anywhere on the card lands on this object.
    latar->gameObject().addComponent<Button>();
    auto* k = latar->gameObject().addComponent<Gacha::FlipCard>();
    Transform& t = latar->transform();
    Image* depan = ui::gambar(t, "Depan", {0.05f, 0.04f}, {0.95f, 0.96f}, {0.45f, 0.3f, 0.7f, 1});
    depan->setRaycastTarget(false);
    ui::teks(depan->transform(), "Teks", {0, 0}, {1, 1}, "?", 72, ZupTemaUI::Teks(kPutih))->setRaycastTarget(false);
    Image* belakang = ui::gambar(t, "Belakang", {0.05f, 0.04f}, {0.95f, 0.96f}, {0.55f, 0.32f, 0.08f, 1});
    belakang->setRaycastTarget(false);
    Text* isi = ui::teks(belakang->transform(), "Isi", {0.06f, 0.05f}, {0.94f, 0.95f}, "", 24, ZupTemaUI::Teks(kPutih));
    isi->setRaycastTarget(false);
    // The card starts with the "?" side showing; both faces fill the same rectangle, so one has to
    // be hidden.
    belakang->gameObject().setActive(false);
    k->sisiDepan = &depan->gameObject();
    k->sisiBelakang = &belakang->gameObject();
    k->isiText = isi;
    return k;
}

}  // namespace

// Expects an object whose "kartu" member is an array of strings. Invalid JSON, another root type
// or a missing array logs a warning and gives an empty list; an empty array gives an empty list
// without a warning.
std::vector<std::string> BacaKartuHoki(std::string_view json) {
    std::vector<std::string> out;
    auto doc = JsonValue::parse(json);
    const JsonValue* daftar = doc && doc->isObject() ? doc->find("kartu") : nullptr;
    if (!daftar || !daftar->isArray()) {
        Log::warning("[KARTU-HOKI] isi kartu tidak terbaca");
        return out;
    }
    // Entries that are not strings are dropped and later ones move up, so ["A", 5, "B"] yields
    // "A", "B" and positions need not match the file.
    for (size_t i = 0; i < daftar->size(); ++i)
        if (auto s = daftar->at(i).asString()) out.emplace_back(*s);
    return out;
}

Gacha::FlipCardShowUI* BangunKartuHoki() {
    Canvas* kanvas = ui::kanvas("KartuHokiLobi", 44);
    Transform& akar = kanvas->transform();
    GameObject& go = kanvas->gameObject();
    // Kept inactive until the cards, buttons and texts are all assigned to the show component.
    go.setActive(false);
    auto* show = go.addComponent<Gacha::FlipCardShowUI>();
    Image* panel = ui::gambar(akar, "Panel", {0, 0}, {1, 1}, {0.04f, 0.03f, 0.08f, 0.95f});
    Transform& p = panel->transform();
    ui::teks(p, "Judul", {0.05f, 0.84f}, {0.8f, 0.96f}, "KARTU HOKI", 56, ZupTemaUI::Teks(kPutih))->setRaycastTarget(false);
    ui::teks(p, "Petunjuk", {0.05f, 0.78f}, {0.8f, 0.85f}, "Pilih satu kartu", 30, ZupTemaUI::Teks({0.7f, 0.7f, 0.75f, 1}))
        ->setRaycastTarget(false);
    // The order of insertion is the order on screen, left to right, so an index into show->kartu
    // is also the card's place.
    for (int i = 0; i < kJumlahKartu; ++i) show->kartu.push_back(kartu(p, i));
    show->panel = &panel->gameObject();
    show->tombolTutup = ui::tombol(p, "BtnTutup", {0.88f, 0.87f}, {0.98f, 0.96f}, "X", aksen({0.7f, 0.2f, 0.2f, 1}), {});
    show->tombolReset = ui::tombol(p, "BtnUlang", {0.4f, 0.08f}, {0.6f, 0.18f}, "ULANG", aksen({0.2f, 0.45f, 0.7f, 1}), {});
    // Without the resource isiKartu is left untouched and nothing is logged here. The number of
    // texts is not compared with the number of cards.
    if (auto asset = Resources::load<TextAsset>(SUMBER_KARTU)) show->isiKartu = BacaKartuHoki(asset->text());
    // A lobby stand-in button: active so the MENU row can find it, hidden by the lobby screen.
    show->tombolBuka = ui::tombol(akar, "Btn_KARTU HOKI", {0.02f, 0.02f}, {0.14f, 0.09f}, "KARTU HOKI",
                                  aksen({0.25f, 0.3f, 0.4f, 1}), {});
    go.setActive(true);
    return show;
}

}  // namespace zup::game
