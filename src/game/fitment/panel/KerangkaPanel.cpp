/*
 * Builds the editors' widgets in code and keeps their chip buttons, right-hand tools and the
 * garage's own lists in step with the menu. The callers own the state and pass it in: SiapkanGaya
 * fills a GayaPanel that the builders read for font and box sprite, so it should run before them.
 * CekChip is the per-frame entry for a chip button and goes through PerbaruiPil to TempelKeChip.
 * Panels share only the menu's AlatKananKhusus list and the KerangkaKait hooks.
 */
#include "game/fitment/panel/KerangkaPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Splits 0xRRGGBB into fractions of 255: 0xFFA51E becomes about 1.0, 0.647, 0.118. Alpha comes
// separately, also out of 255, so 242 is about 0.95.
Color hex(uint32_t rgb, int alpha = 255) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f, static_cast<float>(alpha) / 255.0f};
}

TextAlignment keTeks(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
            return TextAlignment::TopLeft;
        case TextAnchor::UpperCenter:
            return TextAlignment::Top;
        case TextAnchor::UpperRight:
            return TextAlignment::TopRight;
        case TextAnchor::MiddleLeft:
            return TextAlignment::Left;
        case TextAnchor::MiddleRight:
            return TextAlignment::Right;
        case TextAnchor::LowerLeft:
            return TextAlignment::BottomLeft;
        case TextAnchor::LowerCenter:
            return TextAlignment::Bottom;
        case TextAnchor::LowerRight:
            return TextAlignment::BottomRight;
        // MiddleCenter lands here, as does any anchor not listed above.
        default:
            return TextAlignment::Center;
    }
}

// The registered tool: a part type's action while its switch holds, removable by its handle.
struct AlatTerdaftar {
    // Serves as identity only: LepasAlat compares the pointer, not the number it points to.
    std::shared_ptr<int> pegangan;
    MotorPartType tipe;
    // Points at the caller's own switch and is read on every query, so flipping the switch takes
    // effect without registering again.
    const bool* aktif;
    std::function<void()> buka;
    std::function<void()> operator()(MotorPartType t) const {
        // An empty function means this entry offers nothing for that part type.
        if (t != tipe || !*aktif) return {};
        return buka;
    }
};

}  // namespace

const Color KerangkaPanel::Bening{0, 0, 0, 0};

KerangkaKait& KerangkaKait::shared() {
    static KerangkaKait k;
    return k;
}

// The palette functions ask the theme on each call and keep nothing. A control built later gets
// the colour of that moment, while one already built keeps the colour it was given.
Color KerangkaPanel::TeksH() { return ZupTemaUI::Teks(hex(0xF4F8FF)); }
Color KerangkaPanel::SubH() { return ZupTemaUI::Redup(hex(0xC8D2F0)); }
Color KerangkaPanel::EmasH() { return ZupTemaUI::Aksen(hex(0xFFC61A)); }
Color KerangkaPanel::OranyeH() { return ZupTemaUI::Koin(hex(0xFFA51E)); }
Color KerangkaPanel::GelapH() { return ZupTemaUI::TeksDiAksen(hex(0x101B2D)); }
Color KerangkaPanel::DockH() { return ZupTemaUI::Panel(hex(0x040C1E, 242)); }
Color KerangkaPanel::TombolKecilH() { return ZupTemaUI::Kartu(hex(0x122A4E)); }
Color KerangkaPanel::GarisH() { return ZupTemaUI::Garis(hex(0x2A3F66)); }

ZupModifUI* KerangkaPanel::CariMenu() {
    if (ZupModifUI* ui = ZupModifUI::Instance.get()) return ui;
    return findObjectOfType<ZupModifUI>(true);
}

// The switch is stored by address, so pass a variable that outlives the registration, such as a
// static flag, not a temporary. Dropping the returned handle does not unregister the tool, since
// the entry holds a share of it; only LepasAlat does.
std::shared_ptr<int> KerangkaPanel::DaftarAlat(MotorPartType tipe, const bool& aktif, std::function<void()> buka) {
    auto pegangan = std::make_shared<int>(0);
    ZupModifUI::AlatKananKhusus.push_back(AlatTerdaftar{pegangan, tipe, &aktif, std::move(buka)});
    return pegangan;
}

void KerangkaPanel::LepasAlat(const std::shared_ptr<int>& pegangan) {
    if (!pegangan) return;
    std::erase_if(ZupModifUI::AlatKananKhusus, [&](const auto& f) {
        // The list holds plain std::function objects and may contain other kinds of callable. For
        // those, target gives null and the entry is left alone.
        const AlatTerdaftar* a = f.template target<AlatTerdaftar>();
        return a && a->pegangan == pegangan;
    });
}

void KerangkaPanel::CekChip(ZupModifUI& ui, PilChip& c, int urutan, const std::function<bool()>& boleh,
                            const std::function<GameObject*()>& buat) {
    const float kini = Time::unscaledTime();
    // cekBerikut starts at 0, so the first call checks at once; after a check at 10.0 s the next
    // comes at 10.2 s. The interval spares the boleh query and the chip lookup on the frames
    // between.
    if (kini >= c.cekBerikut) {
        c.cekBerikut = kini + JEDA_CEK;
        PerbaruiPil(ui, c, urutan, boleh && boleh(), buat);
    }
    if (GameObject* p = c.pil.get(); p && p->activeSelf()) TempelKeChip(ui, c, urutan);
}

void KerangkaPanel::PerbaruiPil(ZupModifUI& ui, PilChip& c, int urutan, bool boleh,
                                const std::function<GameObject*()>& buat) {
    // Not being allowed and having no chip or tray to sit by are treated alike: the anchor is null
    // and the button is hidden.
    RectTransform* jangkar = boleh ? ui.ChipAtauTray() : nullptr;
    c.chipPil = jangkar;
    if (!jangkar) {
        SembunyikanPil(c);
        return;
    }
    // Built on first need. If buat returns nothing, the next check tries again.
    if (!c.pil && buat) c.pil = buat();
    GameObject* p = c.pil.get();
    if (!p) return;
    if (!p->activeSelf()) {
        p->setActive(true);
        // Moved to the end only when it goes from hidden to shown, which draws it over its
        // siblings without reordering them on every check.
        p->transform().setAsLastSibling();
    }
    TempelKeChip(ui, c, urutan);
}

void KerangkaPanel::TempelKeChip(ZupModifUI& ui, PilChip& c, int urutan) {
    if (GameObject* p = c.pil.get()) ui.DaftarAksi(RectTransform::find(*p), urutan);
}

void KerangkaPanel::SembunyikanPil(PilChip& c) {
    if (GameObject* p = c.pil.get(); p && p->activeSelf()) p->setActive(false);
}

RectTransform* KerangkaPanel::BuatPil(const GayaPanel& g, Transform& induk, const std::string& nama, Vector2 ukuran,
                                      const Color& latar, std::function<void()> klik) {
    RectTransform* r = Obj(nama, &induk);
    r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->setPivot({0.5f, 0});
    r->setSizeDelta(ukuran);
    // Keeps a layout group on the parent from moving or resizing the button, so the size set above
    // holds.
    LE(r->gameObject(), ukuran.y)->setIgnoreLayout(true);
    Image* k = Kotak(g, r->gameObject(), latar, true);
    auto* b = r->gameObject().addComponent<Button>();
    b->setTargetGraphic(k);
    b->onClick().addListener(std::move(klik));
    // Starts hidden; PerbaruiPil switches it on once a chip is there to sit by.
    r->gameObject().setActive(false);
    return r;
}

Transform* KerangkaPanel::IndukPil(ZupModifUI& ui) {
    if (GameObject* m = ui.main.get()) return &m->transform();
    if (GameObject* s = ui.screen.get()) return &s->transform();
    return nullptr;
}

float KerangkaPanel::LebarBuka(float lebarInduk, float lebarMaks) {
    // With the default maximum, a parent 1200 wide gives 1168 and one 1920 wide gives 1400. A
    // width of 0, as from a parent not yet laid out, gives the full maximum rather than a negative
    // width.
    return lebarInduk > 0 ? std::min(lebarInduk - 32.0f, lebarMaks) : lebarMaks;
}

void KerangkaPanel::AturLebar(RectTransform& panel, float lebarMaks) {
    float induk = 0;
    if (Transform* t = panel.transform().parent())
        if (RectTransform* r = RectTransform::find(t->gameObject())) induk = r->size().x;
    // Only the width changes; the height is written back as it was. A parent without a
    // RectTransform counts as width 0.
    panel.setSizeDelta({LebarBuka(induk, lebarMaks), panel.sizeDelta().y});
}

void KerangkaPanel::TahanDaftarGarasi(TahanGarasi& t) {
    // A second hold would record the lists as inactive, since they are already hidden, and the
    // release would then never show them again.
    if (t.ditahan) return;
    GarageUIManager* g = GarageUIManager::Instance.get();
    if (!g) return;
    // Set only once the manager is found, so a call made too early can be repeated.
    t.ditahan = true;
    t.daftar = g->listContainer ? &g->listContainer->gameObject() : nullptr;
    t.aksi = g->previewActionPanel;
    if (GameObject* d = t.daftar.get()) {
        // The state is read before hiding, because the release gives back only what was showing.
        t.daftarAktif = d->activeSelf();
        d->setActive(false);
    }
    if (GameObject* a = t.aksi.get()) {
        t.aksiAktif = a->activeSelf();
        a->setActive(false);
    }
}

void KerangkaPanel::LepasDaftarGarasi(TahanGarasi& t) {
    if (!t.ditahan) return;
    if (GameObject* d = t.daftar.get(); d && t.daftarAktif) d->setActive(true);
    if (GameObject* a = t.aksi.get(); a && t.aksiAktif) a->setActive(true);
    // Clears the record so that the next hold starts fresh and a repeated release does nothing.
    t = TahanGarasi{};
}

Transform* KerangkaPanel::CariNama(Transform* akar, std::string_view nama) {
    if (!akar) return nullptr;
    if (akar->gameObject().name() == nama) return akar;
    for (size_t i = 0; i < akar->childCount(); ++i)
        if (Transform* t = CariNama(akar->getChild(i), nama)) return t;
    return nullptr;
}

void KerangkaPanel::SiapkanGaya(GayaPanel& g, ZupModifUI& ui, bool ambilGaris) {
    if (g.gayaSiap) return;
    // Set before the search, so the walk through the scene tree happens once even when nothing is
    // found. Whatever is missing stays empty, and the builders cope: no sprite gives plain boxes,
    // no line template gives no border.
    g.gayaSiap = true;
    Transform* akar = &ui.transform();
    if (Canvas* c = ui.gameObject().getComponentInParent<Canvas>(true)) {
        // The menu may sit in a nested canvas, so the search starts from the root one, or from the
        // nearest canvas if no root is reported.
        Canvas* r = c->rootCanvas();
        akar = &(r ? r : c)->transform();
    }
    // The placement editor's panel is an object of the garage scene, not under the menu.
    Transform* fit = CariNama(akar, "ZUP_Fitment");
    if (!fit)
        if (GameObject* go = GameObject::find("ZUP_Fitment")) fit = &go->transform();
    // A null fit is fine here and below: CariNama returns null for it and the template simply
    // stays unset.
    g.tplSlider = AmbilDari<Slider>(fit, "SliderUkuran");
    Text* label = AmbilDari<Text>(fit, "LabelUkuran");
    if (!label) label = ui.txtNamaMotor.get();
    if (!label) label = ui.txtHint.get();
    // The font comes from the editor's label, else the menu's bike name, else its hint text; if
    // none of these has one, the default font is used.
    g.font = label && label->font() ? label->font() : Font::defaultFont();
    if (Image* aksi = AmbilDari<Image>(fit, "Aksi")) g.spKotak = aksi->sprite();
    if (ambilGaris)
        if (Transform* aksi = CariNama(fit, "Aksi"))
            for (size_t i = 0; i < aksi->childCount(); ++i)
                if (Transform* anak = aksi->getChild(i); anak->gameObject().name() == "Garis")
                    g.tplGaris = anak->gameObject().getComponent<Image>();
}

RectTransform* KerangkaPanel::Obj(const std::string& nama, Transform* induk) {
    RectTransform* r = RectTransform::create(nama, induk);
    // Taking the parent's layer keeps new objects with the rest of the panel; without a parent
    // they go on the UI layer.
    r->gameObject().setLayer(induk ? induk->gameObject().layer() : LAYER_UI);
    return r;
}

Image* KerangkaPanel::Kotak(const GayaPanel& g, GameObject& go, const Color& warna, bool sentuh) {
    // An Image already on the object is reused, so calling this again restyles the box instead of
    // adding a second one.
    Image* img = go.getComponent<Image>();
    if (!img) img = go.addComponent<Image>();
    if (g.spKotak) {
        img->setSprite(g.spKotak);
        // Sliced drawing keeps the sprite's corners undistorted at any box size.
        img->setType(ImageType::Sliced);
    }
    img->setColor(warna);
    img->setRaycastTarget(sentuh);
    return img;
}

void KerangkaPanel::Garis(const GayaPanel& g, Transform& induk) {
    Image* tpl = g.tplGaris.get();
    if (!tpl || !tpl->sprite()) return;
    RectTransform* r = Obj("Bingkai", &induk);
    // Without this a layout group on the parent would give the border a place of its own in the
    // row instead of letting it cover the whole parent.
    LE(r->gameObject(), 0)->setIgnoreLayout(true);
    Penuh(*r);
    auto* img = r->gameObject().addComponent<Image>();
    img->setSprite(tpl->sprite());
    img->setType(ImageType::Sliced);
    img->setColor(tpl->color());
    // The border covers the controls' area, so it must not take their touches.
    img->setRaycastTarget(false);
}

RectTransform* KerangkaPanel::Baris(const std::string& nama, Transform& induk, float tinggi, TextAnchor rata) {
    RectTransform* r = Obj(nama, &induk);
    LE(r->gameObject(), tinggi);
    auto* h = r->gameObject().addComponent<HorizontalLayoutGroup>();
    h->setSpacing(8);
    h->setChildAlignment(rata);
    // The row sizes its children but does not stretch them, so each child's width comes from its
    // LayoutElement or its content. A control built without a width in LE gets only what its
    // content asks for.
    h->setChildControlWidth(true);
    h->setChildControlHeight(true);
    h->setChildForceExpandWidth(false);
    h->setChildForceExpandHeight(false);
    return r;
}

Text* KerangkaPanel::Teks(const GayaPanel& g, const std::string& nama, Transform& induk, const std::string& isi,
                          float ukuran, const Color& warna, TextAnchor rata, bool tebal) {
    RectTransform* r = Obj(nama, &induk);
    auto* t = r->gameObject().addComponent<Text>();
    if (g.font) t->setFont(g.font);
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setColor(warna);
    t->setAlignment(keTeks(rata));
    // Text stays on one line and ends in an ellipsis when it is too long, so a long translation
    // cannot make a row taller.
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Ellipsis);
    t->setRaycastTarget(false);
    if (tebal) t->setFontStyle(FontStyles::Bold);
    return t;
}

LayoutElement* KerangkaPanel::LE(GameObject& go, float tinggi, float lebar) {
    LayoutElement* le = go.getComponent<LayoutElement>();
    if (!le) le = go.addComponent<LayoutElement>();
    le->setPreferredHeight(tinggi);
    // Minimum equals preferred, so a crowded layout cannot squeeze the item. A width of 0 leaves
    // any earlier width setting untouched; it does not reset it.
    le->setMinHeight(tinggi);
    if (lebar > 0) {
        le->setPreferredWidth(lebar);
        le->setMinWidth(lebar);
    }
    return le;
}

void KerangkaPanel::Penuh(RectTransform& r) {
    // Anchors at the parent's corners with zero offsets make the rect match the parent and follow
    // it when it is resized.
    r.setAnchors({0, 0}, {1, 1});
    r.setOffsetMin({0, 0});
    r.setOffsetMax({0, 0});
}

TabPanel KerangkaPanel::BuatTab(const GayaPanel& g, Transform& induk, const std::string& nama, const std::string& label,
                                float lebar, float tinggi, float ukuran, std::function<void()> klik) {
    RectTransform* r = Obj(nama, &induk);
    LE(r->gameObject(), tinggi, lebar);
    auto* hit = r->gameObject().addComponent<Image>();
    // Invisible, but it still takes touches, which makes the whole tab pressable and not just its
    // letters.
    hit->setColor(Bening);
    auto* b = r->gameObject().addComponent<Button>();
    b->setTransition(Transition::None);
    b->setTargetGraphic(hit);
    b->onClick().addListener(std::move(klik));
    TabPanel tab;
    Text* t = Teks(g, "Teks", r->transform(), ZupBahasa::T(label), ukuran, SubH(), TextAnchor::MiddleCenter, true);
    Penuh(RectTransform::of(t->gameObject()));
    tab.teks = t;
    RectTransform* gr = Obj("Garis", &r->transform());
    // The underline covers the middle 70% of the tab and is 5 units thick, from 2 to 7 above the
    // bottom edge. On a tab 150 wide it runs from 22.5 to 127.5.
    gr->setAnchors({0.15f, 0}, {0.85f, 0});
    gr->setPivot({0.5f, 0});
    gr->setOffsetMin({0, 2});
    gr->setOffsetMax({0, 7});
    auto* gi = gr->gameObject().addComponent<Image>();
    gi->setColor(EmasH());
    gi->setRaycastTarget(false);
    // Starts switched off; the caller marks the selected tab through the returned garis.
    gi->setEnabled(false);
    tab.garis = gi;
    return tab;
}

PilihPanel KerangkaPanel::TombolPilih(const GayaPanel& g, Transform& induk, const std::string& nama,
                                      const std::string& teks, float lebar, std::function<void()> klik, float ukuran) {
    RectTransform* r = Obj(nama, &induk);
    LE(r->gameObject(), 64, lebar);
    Image* k = Kotak(g, r->gameObject(), TombolKecilH(), true);
    auto* b = r->gameObject().addComponent<Button>();
    b->setTargetGraphic(k);
    b->onClick().addListener(std::move(klik));
    Text* t = Teks(g, "Teks", r->transform(), teks, ukuran, TeksH(), TextAnchor::MiddleCenter, true);
    Penuh(RectTransform::of(t->gameObject()));
    return {k, t};
}

PilihPanel KerangkaPanel::TombolKecil(const GayaPanel& g, Transform& induk, const std::string& nama,
                                      const std::string& teks, std::function<void()> klik) {
    return TombolPilih(g, induk, nama, teks, 72, std::move(klik), 44);
}

PilihPanel KerangkaPanel::TombolAksi(const GayaPanel& g, Transform& induk, const std::string& nama,
                                     const std::string& teks, std::function<void()> klik, float lebar,
                                     const Color& latar, const Color& warnaTeks) {
    RectTransform* r = Obj(nama, &induk);
    LE(r->gameObject(), 64, lebar);
    Image* k = Kotak(g, r->gameObject(), latar, true);
    auto* b = r->gameObject().addComponent<Button>();
    b->setTargetGraphic(k);
    b->onClick().addListener(std::move(klik));
    Text* t = Teks(g, "Label", r->transform(), teks, 30, warnaTeks, TextAnchor::MiddleCenter, true);
    Penuh(RectTransform::of(t->gameObject()));
    return {k, t};
}

Slider* KerangkaPanel::SliderPolos(const GayaPanel& g, Transform& induk, const Color& rel, float tebalRel,
                                   const Color& isi, const Color& pegangan) {
    RectTransform* r = Obj("Slider", &induk);
    // A clear image over the whole slider area lets touches beside the thin rail still count.
    r->gameObject().addComponent<Image>()->setColor(Bening);
    auto* s = r->gameObject().addComponent<Slider>();
    // Half the thickness goes on each side of the centre line: a rail of 16 reaches 8 up and 8
    // down.
    const float h = tebalRel / 2;
    RectTransform* rl = Obj("Rel", &r->transform());
    rl->setAnchors({0, 0.5f}, {1, 0.5f});
    rl->setOffsetMin({0, -h});
    rl->setOffsetMax({0, h});
    Kotak(g, rl->gameObject(), rel, false);
    RectTransform* area = Obj("Fill Area", &r->transform());
    area->setAnchors({0, 0.5f}, {1, 0.5f});
    // The 22 used here and below is half the handle's width of 44. Insetting both areas by it
    // keeps the handle inside the rail at either end, so change these numbers together.
    area->setOffsetMin({22, -h});
    area->setOffsetMax({-22, h});
    RectTransform* fill = Obj("Fill", &area->transform());
    fill->setAnchors({0, 0}, {0, 1});
    // Reaches back over the inset, so the fill starts at the rail's left end and stops under the
    // middle of the handle.
    fill->setOffsetMin({-22, 0});
    fill->setOffsetMax({0, 0});
    Kotak(g, fill->gameObject(), isi, false);
    RectTransform* geser = Obj("Handle Slide Area", &r->transform());
    geser->setAnchors({0, 0.5f}, {1, 0.5f});
    geser->setOffsetMin({22, -22});
    geser->setOffsetMax({-22, 22});
    RectTransform* handle = Obj("Handle", &geser->transform());
    handle->setAnchors({0, 0}, {0, 1});
    handle->setSizeDelta({44, 0});
    Image* hi = Kotak(g, handle->gameObject(), pegangan, true);
    s->setFillRect(fill);
    s->setHandleRect(handle);
    s->setTargetGraphic(hi);
    s->setDirection(SliderDirection::LeftToRight);
    return s;
}

Slider* KerangkaPanel::SliderPolos(const GayaPanel& g, Transform& induk) {
    return SliderPolos(g, induk, Color{1, 1, 1, 0.18f}, 16, OranyeH(), Color{1, 1, 1, 1});
}

Slider* KerangkaPanel::SalinSlider(const Slider& tpl, Transform& induk) {
    GameObject* go = instantiate(tpl.gameObject(), &induk, false);
    if (!go) return nullptr;
    go->setName("Slider");
    // The copy takes over the template's active state, which may be off.
    go->setActive(true);
    Slider* s = go->getComponent<Slider>();
    if (!s) return nullptr;
    // A fresh event drops listeners that came with the template, so moving the copy cannot drive
    // the editor it was taken from.
    s->onValueChanged() = UiEvent<float>{};
    s->setDirection(SliderDirection::LeftToRight);
    return s;
}

void KerangkaPanel::Langkah(Slider* s, float langkah, int arah, float perSatuan) {
    if (!s) return;
    float v = s->value() + langkah * static_cast<float>(arah);
    // Snapping comes before clamping, so the ends of the range stay reachable even when they are
    // off the grid. From 0.013, one step of 0.005 with perSatuan 200 gives 0.018, then 3.6 rounded
    // to 4, so 0.02.
    if (perSatuan > 0) v = Kisi(v, perSatuan);
    s->setValue(std::clamp(v, s->minValue(), s->maxValue()));
}

// Halves round away from zero here, unlike in Bulat: 2.5 becomes 3 here and 2 there. perSatuan
// must not be zero; Langkah calls this only for positive values.
float KerangkaPanel::Kisi(float v, float perSatuan) { return std::round(v * perSatuan) / perSatuan; }

int KerangkaPanel::Bulat(float v) { return Mathf::roundToInt(v); }

void KerangkaPanel::Bunyi() {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::UI_Click);
}

bool KerangkaPanel::AdaCadanganPratinjau(const std::string& idMotor, MotorPartType tipe) {
    // Only the key's presence is tested; the stored value is not read.
    return PreferenceStore::shared().hasKey("PREVIEW_BACKUP_MOTOR_" + idMotor + "_" + std::string(NamaTipe(tipe)));
}

bool KerangkaPanel::SimpanCloud() {
    const auto& simpan = KerangkaKait::shared().simpanCloud;
    if (!simpan) return false;
    try {
        simpan();
        return true;
    } catch (const std::exception& e) {
        // A failure is logged and reported as false instead of being thrown on, so the caller can
        // finish its own work after saving.
        Log::warning(std::string("[KerangkaPanel] tanda upload cloud gagal: ") + e.what());
        return false;
    }
}

}  // namespace zup::game
