/*
 * Builds the controls of the code-made editor panels and gives them one look. PanelGaya::Siapkan
 * has to run first: it gathers font, box sprite, line and slider from the fitment panel, and the
 * builders then take that style as an argument. Many of them hand it on through gayaBingkai to
 * KerangkaPanel, so these panels and the shared frame draw alike. AkarPanel makes the outer frame
 * with a vertical layout, and rows, texts, tabs, buttons and sliders are placed under it. The
 * remaining helpers fit the width, hide and restore the garage's action panel, and pass on sounds,
 * saves and messages.
 */
#include "game/decor/DecorPanel.h"
#include "game/fitment/panel/KerangkaPanel.h"

#include <algorithm>

#include "game/catalogue/ZupModifUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace zup::game::decor {
namespace {

// Null both when no object has the name and when it lacks the component, so callers need one test.
template <class T>
T* ambilDari(Transform* akar, const std::string& nama) {
    Transform* t = CariNama(akar, nama);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

}  // namespace

// One palette and one set of builders for every code-built panel: the shared frame's.
Color TeksH() { return KerangkaPanel::TeksH(); }
Color SubH() { return KerangkaPanel::SubH(); }
Color EmasH() { return KerangkaPanel::EmasH(); }
Color OranyeH() { return KerangkaPanel::OranyeH(); }
Color GelapH() { return KerangkaPanel::GelapH(); }
Color DockH() { return KerangkaPanel::DockH(); }
Color TombolKecilH() { return KerangkaPanel::TombolKecilH(); }

void PanelGaya::Siapkan(ZupModifUI* ui) {
    if (siap || !ui) return;
    // Set before the lookups, so the search runs once even if it finds no fitment panel. A null
    // menu returns earlier and leaves a later call free to try.
    siap = true;
    Transform* akar = &ui->transform();
    // The fitment panel may lie outside the menu's own object, so the search starts at the root
    // canvas. With no canvas below the menu it stays within the menu.
    for (Canvas* c : ui->gameObject().getComponentsInChildren<Canvas>(true))
        if (Canvas* r = c->rootCanvas()) {
            akar = &r->transform();
            break;
        }
    Transform* fit = CariNama(akar, "ZUP_Fitment");
    tplSlider = fit ? ambilDari<Slider>(fit, "SliderUkuran") : nullptr;
    Text* t = fit ? ambilDari<Text>(fit, "LabelUkuran") : nullptr;
    // The first text that exists decides the font. If that text has none, the default font is used
    // and the later texts are not tried.
    if (!t) t = ui->txtNamaMotor.get();
    if (!t) t = ui->txtHint.get();
    font = t && t->font() ? t->font() : Font::defaultFont();
    if (Image* aksi = fit ? ambilDari<Image>(fit, "Aksi") : nullptr) {
        spKotak = aksi->sprite();
        if (Transform* g = aksi->transform().find("Garis")) tplGaris = g->gameObject().getComponent<Image>();
    }
}

Transform* CariNama(Transform* akar, const std::string& nama) { return KerangkaPanel::CariNama(akar, nama); }

RectTransform* Obj(const std::string& nama, Transform* induk) { return KerangkaPanel::Obj(nama, induk); }

namespace {
// Copies the style into the frame's own type, so a new style field has to be added here too before
// KerangkaPanel can see it.
GayaPanel gayaBingkai(const PanelGaya& g) {
    GayaPanel k;
    k.gayaSiap = g.siap;
    k.font = g.font;
    k.spKotak = g.spKotak;
    k.tplGaris = g.tplGaris;
    k.tplSlider = g.tplSlider;
    return k;
}
}  // namespace

Image* Kotak(const PanelGaya& g, GameObject& go, const Color& warna, bool sentuh) {
    return KerangkaPanel::Kotak(gayaBingkai(g), go, warna, sentuh);
}

void Garis(const PanelGaya& g, Transform* induk) {
    // KerangkaPanel takes the parent by reference, so a null parent has to be stopped here.
    if (induk) KerangkaPanel::Garis(gayaBingkai(g), *induk);
}

RectTransform* Baris(const std::string& nama, Transform* induk, float tinggi, TextAnchor rata) {
    return induk ? KerangkaPanel::Baris(nama, *induk, tinggi, rata) : nullptr;
}

Text* Teks(const PanelGaya& g, const std::string& nama, Transform* induk, const std::string& isi, float ukuran,
           const Color& warna, TextAlignment rata, bool tebal) {
    RectTransform* r = Obj(nama, induk);
    auto* t = r->gameObject().addComponent<Text>();
    if (g.font) t->setFont(g.font);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setColor(warna);
    t->setAlignment(rata);
    t->setWordWrapping(false);
    // Text stays on one line and ends in an ellipsis when too long. Raycasts are off so that a tap
    // reaches the button beneath.
    t->setOverflowMode(TextOverflowMode::Ellipsis);
    t->setRaycastTarget(false);
    if (tebal) t->setFontStyle(FontStyles::Bold);
    return t;
}

LayoutElement* LE(GameObject& go, float tinggi, float lebar) {
    // An existing element is reused, so a second call changes the sizes instead of adding a rival
    // component.
    auto* le = go.getComponent<LayoutElement>();
    if (!le) le = go.addComponent<LayoutElement>();
    // Zero or less leaves that side alone: LE(go, 56) fixes only the height. Minimum equals
    // preferred, so a crowded layout cannot squeeze the control.
    if (tinggi > 0) {
        le->setPreferredHeight(tinggi);
        le->setMinHeight(tinggi);
    }
    if (lebar > 0) {
        le->setPreferredWidth(lebar);
        le->setMinWidth(lebar);
    }
    return le;
}

void Penuh(RectTransform* r) {
    if (r) KerangkaPanel::Penuh(*r);
}

Tab BuatTab(const PanelGaya& g, Transform* induk, const std::string& nama, const std::string& label, float tinggi,
            float lebar, float ukuranTeks, std::function<void()> klik) {
    Tab tab;
    RectTransform* r = Obj(nama, induk);
    LE(r->gameObject(), tinggi, lebar);
    auto* img = r->gameObject().addComponent<Image>();
    // Invisible, yet it gives the button a graphic to receive touches.
    img->setColor(Bening);
    auto* b = r->gameObject().addComponent<Button>();
    b->setTransition(Transition::None);
    b->setTargetGraphic(img);
    b->onClick().addListener(std::move(klik));
    Text* t = Teks(g, "Teks", &r->transform(), label, ukuranTeks, SubH(), TextAlignment::Center, true);
    // Many tabs share a narrow row: a long label shrinks rather than being cut.
    t->setAutoSize(true);
    // Text shrinks between ukuranTeks and 14, so callers need to pass at least 14.
    t->setFontSizeMin(14);
    t->setFontSizeMax(ukuranTeks);
    Penuh(RectTransform::find(t->gameObject()));
    RectTransform* gr = Obj("Garis", &r->transform());
    // The underline covers the middle 70% of the tab, from 2 to 7 above its bottom edge, so it is
    // 5 high.
    gr->setAnchors({0.15f, 0}, {0.85f, 0});
    gr->setPivot({0.5f, 0});
    gr->setOffsetMin({0, 2});
    gr->setOffsetMax({0, 7});
    auto* gi = gr->gameObject().addComponent<Image>();
    gi->setColor(EmasH());
    gi->setRaycastTarget(false);
    // A new tab starts unselected; the caller marks it through the returned text and underline.
    gi->setEnabled(false);
    tab.go = &r->gameObject();
    tab.teks = t;
    tab.garis = gi;
    return tab;
}

Pilih TombolAksi(const PanelGaya& g, Transform* induk, const std::string& nama, const std::string& teks,
                 std::function<void()> klik, float lebar, const Color& latar, const Color& warnaTeks,
                 float ukuranTeks) {
    RectTransform* r = Obj(nama, induk);
    // Height is fixed at 64; a lebar of 0 leaves the width to the layout.
    LE(r->gameObject(), 64, lebar);
    Image* img = Kotak(g, r->gameObject(), latar, true);
    auto* b = r->gameObject().addComponent<Button>();
    b->setTargetGraphic(img);
    b->onClick().addListener(std::move(klik));
    Text* t = Teks(g, "Label", &r->transform(), teks, ukuranTeks, warnaTeks, TextAlignment::Center, true);
    Penuh(RectTransform::find(t->gameObject()));
    return {img, t};
}

Slider* SliderPolos(const PanelGaya& g, Transform* induk) {
    return induk ? KerangkaPanel::SliderPolos(gayaBingkai(g), *induk) : nullptr;
}

Slider* SalinSlider(Slider* tpl, Transform* induk) {
    return tpl && induk ? KerangkaPanel::SalinSlider(*tpl, *induk) : nullptr;
}

Slider* SliderNilai(const PanelGaya& g, Transform* induk, bool bulat) {
    Slider* s = g.tplSlider ? SalinSlider(g.tplSlider.get(), induk) : nullptr;
    // Used when there is no template or its copy fails. Both builders return null for a null
    // parent, so induk must exist here.
    if (!s) s = SliderPolos(g, induk);
    // True does not switch whole numbers on; it keeps the setting the slider came with.
    if (!bulat) s->setWholeNumbers(false);
    LayoutElement* le = LE(s->gameObject(), 56);
    le->setFlexibleWidth(1);
    le->setMinWidth(160);
    return s;
}

RectTransform* AkarPanel(const PanelGaya& g, ZupModifUI& ui, const std::string& nama, Vector2 ukuran,
                         const RectOffset& pad, float sela, bool garis) {
    GameObject* layar = ui.screen.get();
    // Without a menu screen there is no panel, so callers must check for null.
    if (!layar) return nullptr;
    RectTransform* r = Obj(nama, &layar->transform());
    // Anchors and pivot share one point, which makes sizeDelta the real size and lets the panel
    // grow upwards.
    r->setAnchors({0.5f, 0}, {0.5f, 0});
    r->setPivot({0.5f, 0});
    r->setAnchoredPosition({0, 16});
    r->setSizeDelta(ukuran);
    Kotak(g, r->gameObject(), DockH(), true);
    if (garis) Garis(g, &r->transform());
    auto* v = r->gameObject().addComponent<VerticalLayoutGroup>();
    v->setPadding(pad);
    v->setSpacing(sela);
    v->setChildAlignment(TextAnchor::UpperLeft);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    // Children are stretched across the width but not in height, so the heights set through LE
    // hold.
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(false);
    return r;
}

void AturLebar(RectTransform* panel, float lebar) {
    if (!panel) return;
    RectTransform* induk = panel->parentRect();
    const float w = induk ? induk->size().x : 0;
    // With lebar 1200, a parent 1000 wide gives 968 and one 2000 wide gives 1200. An unknown or
    // zero parent width gives lebar itself.
    const float lebarPanel = w > 0 ? std::min(w - 32, lebar) : lebar;
    panel->setSizeDelta({lebarPanel, panel->rect().height});
}

Ref<GameObject> SembunyikanAksiGarasi() {
    GarageUIManager* g = GarageUIManager::Instance.get();
    GameObject* p = g ? g->previewActionPanel.get() : nullptr;
    // Returning nothing for an already hidden panel keeps KembalikanAksiGarasi from opening one
    // that was closed before.
    if (!p || !p->activeSelf()) return {};
    p->setActive(false);
    return p;
}

void KembalikanAksiGarasi(Ref<GameObject>& disembunyikan) {
    if (GameObject* p = disembunyikan.get()) p->setActive(true);
    // Cleared so that a second call does nothing.
    disembunyikan.reset();
}

void Bunyi() { KerangkaPanel::Bunyi(); }

void MintaCloud() { KerangkaPanel::SimpanCloud(); }

void Pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(teks);
}

}  // namespace zup::game::decor
