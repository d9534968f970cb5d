/*
 * Builds the garage menu's objects under one canvas and stores references to them in the
 * GarageUIManager it is given. The manager receives list containers, card and button templates,
 * and an action panel whose texts stay empty until an item is tapped. Templates are created
 * inactive and hang from the canvas root, while the containers they serve start out empty. The
 * action button gets its real listener later, from the manager's tampilPanelAksi.
 */
#include "game/garage/menus/GarageMenuScene.h"

#include "game/catalogue/ModItemUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

const Color kPanel{0.07f, 0.09f, 0.12f, 0.92f};
const Color kKartu{0.14f, 0.16f, 0.2f, 0.95f};

// One item card: background button, name, price or state, marks; a ModItemUI fills it.
GameObject* templatKartu(Transform& induk) {
    // The vertical pair is 0 and 0, so the card has no height of its own and the size delta
    // supplies all 78 units, while the width follows the parent.
    RectTransform* rt = ui::kotak(induk, "TemplatKartu", {0, 0}, {1, 0});
    rt->setSizeDelta({0, 78});
    GameObject& go = rt->gameObject();
    auto* latar = go.addComponent<Image>();
    latar->setColor(ZupTemaUI::Kartu(kKartu));
    go.addComponent<Button>()->setTargetGraphic(latar);
    // Repeats the 78 from the size delta for the vertical list, which asks its children for a
    // preferred height.
    go.addComponent<LayoutElement>()->setPreferredHeight(78);
    auto* kartu = go.addComponent<ModItemUI>();
    kartu->nameText = ui::teks(rt->transform(), "Nama", {0.04f, 0.45f}, {0.96f, 0.98f}, "", 26, ZupTemaUI::Teks({1, 1, 1, 1}));
    kartu->nameText->setAlignment(TextAlignment::MidlineLeft);
    kartu->priceText = ui::teks(rt->transform(), "Harga", {0.04f, 0.02f}, {0.96f, 0.5f}, "", 22, {1, 0.85f, 0.3f, 1});
    kartu->priceText->setAlignment(TextAlignment::MidlineLeft);
    // This mark and the lock below take the same rectangle, so a card that showed both would draw
    // one over the other.
    kartu->ownedIndicator = &ui::gambar(rt->transform(), "TandaPunya", {0.9f, 0.6f}, {0.97f, 0.9f}, {0.3f, 0.9f, 0.4f, 1})
                                 ->gameObject();
    kartu->lockIcon = &ui::gambar(rt->transform(), "Kunci", {0.9f, 0.6f}, {0.97f, 0.9f}, {0.6f, 0.6f, 0.65f, 1})->gameObject();
    // Kept inactive so that the template itself never appears as a card.
    go.setActive(false);
    return &go;
}

// One category button of the older garage layout.
GameObject* templatKategori(Transform& induk) {
    // The empty callback leaves the template without an action of its own.
    Button* b = ui::tombol(induk, "TemplatKategori", {0, 0}, {1, 0}, "", ZupTemaUI::Kartu(kKartu), [] {});
    RectTransform::find(b->gameObject())->setSizeDelta({0, 60});
    b->gameObject().addComponent<LayoutElement>()->setPreferredHeight(60);
    b->gameObject().setActive(false);
    return &b->gameObject();
}

}  // namespace

void BangunMenuGarasi(GarageUIManager& menu) {
    Canvas* kanvas = ui::kanvas("GarasiMenu", 25);
    Transform& akar = kanvas->transform();

    // The item list of an opened category, on the right.
    RectTransform* daftar = ui::kotak(akar, "DaftarItem", {0.66f, 0.26f}, {0.86f, 0.86f});
    ui::daftarVertikal(daftar->gameObject(), 8);
    menu.listContainer = &daftar->transform();
    // Parented to the root instead of the list, so the template is not one of the list's children
    // and takes no row in it.
    menu.itemTemplate = templatKartu(akar);

    // The action panel of a tapped item.
    RectTransform* aksi = ui::kotak(akar, "PanelAksi", {0.36f, 0.25f}, {0.7f, 0.43f});
    ui::gambar(aksi->transform(), "Latar", {0, 0}, {1, 1}, ZupTemaUI::Panel(kPanel));
    menu.previewItemNameText = ui::teks(aksi->transform(), "NamaItem", {0.04f, 0.66f}, {0.96f, 0.96f}, "", 32,
                                        ZupTemaUI::Teks({1, 1, 1, 1}));
    Text* harga = ui::teks(aksi->transform(), "HargaItem", {0.04f, 0.4f}, {0.96f, 0.66f}, "", 28, ZupTemaUI::Teks({1, 1, 1, 1}));
    // The price line is filled with colour tags such as <color=green>, which would show as plain
    // characters without rich text.
    harga->setRichText(true);
    menu.previewItemPriceText = harga;
    Button* tombol = ui::tombol(aksi->transform(), "BtnAksi", {0.15f, 0.06f}, {0.85f, 0.38f}, "",
                                ZupTemaUI::AksenTeksPutih(Color{0.15f, 0.6f, 0.25f, 1}), [] {});
    // Drops the empty callback passed above; tampilPanelAksi adds a listener for each item it
    // shows.
    tombol->onClick().removeAllListeners();
    // Greyed out (an item already worn) it stays solid, so its label still reads.
    ColorBlock warna = tombol->colors();
    warna.disabledColor = Color{0.6f, 0.6f, 0.6f, 1};
    tombol->setColors(warna);
    menu.btnActionEquipOrBuy = tombol;
    // The label is taken from the button's own children, inactive ones included. If there is none,
    // btnActionText is not assigned here.
    if (auto teks = tombol->gameObject().getComponentsInChildren<Text>(true); !teks.empty()) menu.btnActionText = teks.front();
    menu.previewActionPanel = &aksi->gameObject();
    // BarangDipilih reads an inactive panel as nothing selected, so the menu has to start with it
    // closed.
    aksi->gameObject().setActive(false);

    // The older garage layout's category column (the lobby's new layout keeps it hidden).
    RectTransform* lama = ui::kotak(akar, "TataLama", {0, 0}, {1, 1});
    // Alpha 0 with input and raycasts off hides the column and lets touches through, yet its
    // objects stay active and the manager can still fill them.
    auto* grup = lama->gameObject().addComponent<CanvasGroup>();
    grup->setAlpha(0);
    grup->setInteractable(false);
    grup->setBlocksRaycasts(false);
    RectTransform* utama = ui::kotak(lama->transform(), "PanelModifanUtama", {0.01f, 0.26f}, {0.15f, 0.86f});
    menu.panelModifanUtama = &utama->gameObject();
    RectTransform* kategori = ui::kotak(utama->transform(), "Kategori", {0, 0}, {1, 1});
    ui::daftarVertikal(kategori->gameObject(), 8);
    menu.categoryContainer = &kategori->transform();
    menu.categoryTemplate = templatKategori(akar);
    ZupBahasa::Daftar(&akar);
}

}  // namespace zup::game
