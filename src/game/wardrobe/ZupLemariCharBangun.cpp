// Lays the wardrobe's screens out under the modification menu, every reference
// set here so that nothing is looked up by name in play.
#include "game/catalogue/ModItemUI.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupBahasa.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using L = ZupLemariChar;

RectTransform* petak(Transform& induk, const std::string& nama, Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax) {
    RectTransform* r = ui::kotak(induk, nama, aMin, aMax);
    r->setOffsetMin(oMin);
    r->setOffsetMax(oMax);
    return r;
}

Button* tombolLemari(Transform& induk, const std::string& nama, Vector2 aMin, Vector2 aMax, Vector2 oMin, Vector2 oMax) {
    Button* b = ui::tombol(induk, nama, aMin, aMax, "", L::bgNormal(), [] {});
    b->onClick().removeAllListeners();
    b->setTargetGraphic(b->gameObject().getComponent<Image>());
    RectTransform* r = RectTransform::find(b->gameObject());
    r->setOffsetMin(oMin);
    r->setOffsetMax(oMax);
    if (auto t = b->gameObject().getComponentsInChildren<Text>(true); !t.empty()) t.front()->setColor(L::teksPilih());
    return b;
}

// A card: background button with an outline, an icon, a name and a line below it.
GameObject* templatKartuBadan(Transform& induk) {
    RectTransform* r = ui::kotak(induk, "TemplateBadan", {0, 0}, {0, 0});
    GameObject& go = r->gameObject();
    auto* bg = go.addComponent<Image>();
    bg->setColor(L::bgNormal());
    go.addComponent<Button>()->setTargetGraphic(bg);
    Image* garis = ui::gambar(r->transform(), "Garis", {0, 0}, {1, 0.03f}, L::garisNormal());
    garis->setRaycastTarget(false);
    ui::gambar(r->transform(), "Ikon", {0.15f, 0.32f}, {0.85f, 0.95f}, {1, 1, 1, 1})->setRaycastTarget(false);
    ui::teks(r->transform(), "Nama", {0.04f, 0.16f}, {0.96f, 0.32f}, "", 30, L::teksNormal());
    ui::teks(r->transform(), "Status", {0.04f, 0.03f}, {0.96f, 0.16f}, "", 24, {1, 0.85f, 0.3f, 1});
    return &go;
}

GameObject* templatKategori(Transform& induk) {
    RectTransform* r = ui::kotak(induk, "TemplateKategori", {0, 0}, {1, 0});
    r->setSizeDelta({0, 96});
    GameObject& go = r->gameObject();
    go.addComponent<LayoutElement>()->setPreferredHeight(96);
    Image* wajik = ui::gambar(r->transform(), "Wajik", {0, 0}, {1, 1}, L::bgNormal());
    go.addComponent<Button>()->setTargetGraphic(wajik);
    ui::gambar(wajik->transform(), "Garis", {0, 0}, {0.03f, 1}, L::garisNormal())->setRaycastTarget(false);
    ui::gambar(r->transform(), "Ikon", {0.06f, 0.12f}, {0.36f, 0.88f}, {1, 1, 1, 1})->setRaycastTarget(false);
    Text* label = ui::teks(r->transform(), "Label", {0.4f, 0}, {0.97f, 1}, "", 24, L::teksNormal());
    label->setAlignment(TextAlignment::MidlineLeft);
    ui::gambar(r->transform(), "Tanda", {0.94f, 0.4f}, {0.98f, 0.6f}, L::garisPilih())->gameObject().setActive(false);
    return &go;
}

// The colour box's block: a label over a row of dots and a plus (filled by the colour box).
GameObject* templatBlok(Transform& induk) {
    RectTransform* r = ui::kotak(induk, "TemplateBlok", {0, 1}, {1, 1});
    ui::teks(r->transform(), "Label", {0, 0.6f}, {1, 1}, "", 22, L::teksNormal());
    RectTransform* isi = ui::kotak(r->transform(), "Isi", {0, 0}, {1, 0.6f});
    RectTransform* bulat = ui::kotak(isi->transform(), "TemplateBulat", {0, 0}, {0.2f, 1});
    ui::gambar(bulat->transform(), "Bulat", {0.1f, 0.1f}, {0.9f, 0.9f}, {1, 1, 1, 1});
    ui::gambar(bulat->transform(), "Cincin", {0, 0}, {1, 1}, L::garisPilih());
    ui::tombol(isi->transform(), "Plus", {0.8f, 0}, {1, 1}, "+", L::bgNormal(), [] {});
    return &r->gameObject();
}

}  // namespace

ZupLemariChar* ZupLemariChar::Pasang(ZupModifUI& m, std::shared_ptr<Sprite> cadangan) {
    GameObject* isiMain = m.main.get();
    if (!isiMain) return nullptr;
    const float topBar = 112, pad = 24;
    RectTransform* akar = petak(isiMain->transform(), "LemariChar", {0, 0}, {1, 1}, {0, 0}, {0, -topBar});
    GameObject& go = akar->gameObject();
    go.setActive(false);
    auto* l = go.addComponent<ZupLemariChar>();
    l->modif = &m;
    l->grup = go.addComponent<CanvasGroup>();
    l->ikonCadangan = cadangan;
    l->ikonAlat = cadangan;
    Transform& a = akar->transform();

    // Choose screen: a grid of body cards, the choose button under it and "back" above.
    RectTransform* pilih = ui::kotak(a, "Pilih", {0, 0}, {1, 1});
    l->layarPilih = &pilih->gameObject();
    RectTransform* panel = petak(pilih->transform(), "Panel", {1, 0}, {1, 1}, {-1150, pad}, {-pad, -pad});
    ui::gambar(panel->transform(), "Latar", {0, 0}, {1, 1}, {0.07f, 0.09f, 0.12f, 0.85f})->setRaycastTarget(false);
    RectTransform* isiPilih = petak(panel->transform(), "Isi", {0, 0}, {1, 1}, {pad, 170}, {-pad, -pad});
    auto* grid = isiPilih->gameObject().addComponent<GridLayoutGroup>();
    grid->setCellSize({250, 300});
    grid->setSpacing({20, 20});
    l->pilihIsi = &isiPilih->transform();
    l->templateBadan = templatKartuBadan(isiPilih->transform());
    l->btnPilih = tombolLemari(panel->transform(), "BtnPilih", {0.25f, 0}, {0.75f, 0}, {0, pad}, {0, pad + 120});
    if (auto* img = dynamic_cast<Image*>(l->btnPilih->targetGraphic())) img->setColor(aksen());
    if (Text* t = l->btnPilih->gameObject().getComponentInChildren<Text>(true)) t->setColor(gelap());
    l->btnPilihKembali = tombolLemari(pilih->transform(), "BtnKembali", {0, 1}, {0, 1}, {pad, -196}, {pad + 290, -124});

    // Menu screen: the group buttons down the left, the style strip's place, "change character".
    RectTransform* menu = ui::kotak(a, "Menu", {0, 0}, {1, 1});
    l->layarMenu = &menu->gameObject();
    RectTransform* kolomTombol = petak(menu->transform(), "Tombol", {0, 1}, {0, 1}, {pad, -740}, {pad + 290, -124});
    ui::daftarVertikal(kolomTombol->gameObject(), 14);
    Ref<Button>* grupTombol[] = {&l->btnTubuh, &l->btnWajah, &l->btnRambut, &l->btnPakaian, &l->btnGaya};
    const char* namaGrup[] = {"Tubuh", "Wajah", "Rambut", "Pakaian", "Gaya"};
    for (size_t i = 0; i < 5; ++i) {
        Button* b = tombolLemari(kolomTombol->transform(), namaGrup[i], {0, 0}, {1, 0}, {0, 0}, {0, 100});
        b->gameObject().addComponent<LayoutElement>()->setPreferredHeight(100);
        *grupTombol[i] = b;
    }
    l->wadahGaya = &petak(menu->transform(), "WadahGaya", {0, 1}, {0, 1}, {pad + 340, -740}, {pad + 340 + 520, -124})->gameObject();
    l->btnGantiKarakter = tombolLemari(menu->transform(), "BtnGantiKarakter", {0.5f, 0}, {0.5f, 0}, {-280, 40}, {280, 168});

    // Item screen: the category column at the left, the title and the action under the garage's grid.
    RectTransform* item = ui::kotak(a, "Item", {0, 0}, {1, 1});
    l->layarItem = &item->gameObject();
    l->btnMenu = tombolLemari(item->transform(), "BtnMenu", {0, 1}, {0, 1}, {pad, -196}, {pad + 230, -124});
    RectTransform* kolom = petak(item->transform(), "Kolom", {0, 0}, {0, 1}, {pad, pad}, {pad + 230, -220});
    l->kolom = &kolom->gameObject();
    RectTransform* viewport = ui::kotak(kolom->transform(), "Viewport", {0, 0}, {1, 1});
    viewport->gameObject().addComponent<RectMask2D>();
    RectTransform* isiKolom = ui::kotak(viewport->transform(), "Isi", {0, 0}, {1, 1});
    ui::daftarVertikal(isiKolom->gameObject(), 10);
    l->kolomIsi = &isiKolom->transform();
    l->templateKategori = templatKategori(isiKolom->transform());
    l->txtJudul = ui::teks(item->transform(), "Judul", {1, 1}, {1, 1}, "", 34, teksPilih());
    RectTransform* judul = RectTransform::find(l->txtJudul->gameObject());
    judul->setOffsetMin({-592 + pad, -88});
    judul->setOffsetMax({-pad, -20});
    RectTransform* kotak = ui::kotak(item->transform(), "KotakWarna", {0, 0}, {0, 0});
    l->kotakWarna = &kotak->gameObject();
    l->templateBlokWarna = templatBlok(kotak->transform());
    kotak->gameObject().setActive(false);
    l->btnAksi = tombolLemari(item->transform(), "BtnAksi", {1, 0}, {1, 0}, {-592 + pad, pad}, {-pad, pad + 120 - 8});
    ui::gambar(l->btnAksi->transform(), "Ikon", {0.02f, 0.2f}, {0.1f, 0.8f}, {1, 1, 1, 1})->gameObject().setActive(false);
    pilih->gameObject().setActive(false);
    item->gameObject().setActive(false);
    go.setActive(true);
    return l;
}

}  // namespace zup::game
