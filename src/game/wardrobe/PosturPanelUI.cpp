/*
 * Builds the garage's posture panel, shown in place of the item list, and saves what is chosen
 * there. Buka builds the panel once, fits it to the list's area and loads the stored posture into
 * v_, the values being edited. Preset cards, the slider and the reset button change v_, and
 * segarkan then previews it on the rider and redraws the labels. Only simpan leads to a stored
 * posture, by way of a payment where one is due. The static builders draw on a shared menu
 * template and font, which SiapkanGaya has to fetch first.
 */
#include "game/wardrobe/PosturPanelUI.h"

#include <algorithm>
#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ZupModifButton.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/economy/EkonomiRebase.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

using T = MotorPartType;

// Base colours only: each goes through a ZupTemaUI function before it is drawn, so the theme has
// the last word on the shade.
const Color kKartu{0.17f, 0.19f, 0.23f, 1};
const Color kAksen{1, 0.55f, 0.10f, 1};
const Color kPanel{0.07f, 0.08f, 0.10f, 0.96f};

// Both anchors sit at the parent's centre, so the size delta is the actual size. The 100 by 100 is
// a starting value that a layout group on the parent replaces.
RectTransform* anak(Transform& induk, const std::string& nama) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setSizeDelta({100, 100});
    return rt;
}

// The group controls both child sizes, so sizes set by hand on the children do not last; use their
// LayoutElement. The two flags tell whether spare room is also handed to children that ask for
// none.
template <class G> G* tataLurus(GameObject& go, float jarak, bool lebar, bool tinggi) {
    auto* g = go.addComponent<G>();
    g->setSpacing(jarak);
    g->setChildControlWidth(true);
    g->setChildControlHeight(true);
    g->setChildForceExpandWidth(lebar);
    g->setChildForceExpandHeight(tinggi);
    return g;
}

void audio(AudioID id) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(id);
}

// The modification menu the builders copy from: reads as none once its scene is gone.
Ref<ZupModifUI>& menuGaya() {
    static Ref<ZupModifUI> menu;
    return menu;
}

// Halves go to the even integer, as the layout's snapping does.
float bulatGenap(float x) { return std::nearbyint(x); }

}  // namespace

ZupModifUI* PosturPanelUI::modif() { return menuGaya().get(); }

// Worked out at each call rather than kept, so buttons marked later follow the theme of that
// moment.
Color PosturPanelUI::WARNA_PILIH() { return ZupTemaUI::AksenTeksPutih(kAksen); }
Color PosturPanelUI::WARNA_BIASA() { return ZupTemaUI::Kartu(kKartu); }

// --- Builders ---------------------------------------------------------------------------------

void PosturPanelUI::SiapkanGaya() {
    // A menu of an earlier scene reads as none, and so does its font.
    Ref<ZupModifUI>& menu = menuGaya();
    if (!menu) {
        menu = ZupModifUI::Instance.get();
        font_.reset();
    }
    // The chip template's label is the preferred source, so that text built from scratch matches
    // the copied buttons.
    if (!font_ && menu)
        if (ZupModifButton* t = menu->chipTemplate.get())
            if (Text* l = t->label.get()) font_ = l->font();
    // Fallback when there is no menu or its label has no font: the first text found with a font
    // lends it. If none has one, font_ stays empty and the builders leave the text's own font
    // alone.
    if (!font_)
        for (GameObject* go : GameObject::allObjects(true))
            if (Text* t = go->getComponent<Text>(); t && t->font()) {
                font_ = t->font();
                break;
            }
}

// Copies the menu's chip when there is one, and otherwise builds a plain image, button and label.
// Callers need not know which: TeksTombol finds the label and Tandai marks the button in both
// cases.
Button* PosturPanelUI::Tombol(Transform& induk, const std::string& label, std::function<void()> aksi) {
    ZupModifUI* menu = menuGaya().get();
    ZupModifButton* templat = menu ? menu->chipTemplate.get() : nullptr;
    Button* b = nullptr;
    if (templat) {
        GameObject* go = instantiate(templat->gameObject(), &induk);
        go->setName("Tombol_" + label);
        go->setActive(true);
        // The chip's own sizing would compete with the panel's layout groups, so the copy drops
        // it. Callers set the sizes they want through Elemen.
        for (auto* e : go->getComponents<LayoutElement>()) destroy(e);
        for (auto* f : go->getComponents<ContentSizeFitter>()) destroy(f);
        auto* salinan = go->getComponent<ZupModifButton>();
        if (Text* t = salinan ? salinan->label.get() : nullptr) {
            t->setText(label);
            t->setAutoSize(false);
            RectTransform& r = RectTransform::of(t->gameObject());
            // The label is stretched over the whole button, with a margin of 8 units at the sides
            // and 4 above and below.
            r.setAnchors({0, 0}, {1, 1});
            r.setOffsetMin({8, 4});
            r.setOffsetMax({-8, -4});
            t->setAlignment(TextAlignment::Center);
        }
        if (salinan) {
            // Icon and lock belong to catalogue items; here the chip serves as a plain button and
            // starts unselected.
            if (Image* i = salinan->icon.get()) i->gameObject().setActive(false);
            if (GameObject* k = salinan->lockBadge.get()) k->setActive(false);
            salinan->SetSelected(false);
            b = salinan->button.get();
        }
        // The chip may name no button, so the copy's root is tried next, and one is added there as
        // a last resort. From here on b is set.
        if (!b) b = go->getComponent<Button>();
        if (!b) b = go->addComponent<Button>();
    } else {
        RectTransform* rt = anak(induk, "Tombol");
        auto* img = rt->gameObject().addComponent<Image>();
        img->setColor(ZupTemaUI::Kartu(kKartu));
        b = rt->gameObject().addComponent<Button>();
        b->setTargetGraphic(img);
        RectTransform* tr = RectTransform::create("Teks", &rt->transform());
        tr->setAnchors({0, 0}, {1, 1});
        tr->setOffsetMin({8, 4});
        tr->setOffsetMax({-8, -4});
        auto* t = tr->gameObject().addComponent<Text>();
        t->setText(label);
        t->setColor({1, 1, 1, 1});
        t->setAlignment(TextAlignment::Center);
        t->setRichText(true);
        if (font_) t->setFont(font_);
        ZupTemaUI::GayaTeks(t, PeranTeks::Tombol);
    }
    // A copied chip can bring listeners along from the template. Clearing them first leaves the
    // given action as the only one.
    b->onClick().removeAllListeners();
    b->onClick().addListener(std::move(aksi));
    return b;
}

// Reuses an element that is already there, so repeated calls, as on each opening, change one
// element instead of piling up several.
LayoutElement* PosturPanelUI::Elemen(GameObject& go) {
    auto* e = go.getComponent<LayoutElement>();
    return e ? e : go.addComponent<LayoutElement>();
}

Text* PosturPanelUI::TeksTombol(const Button& b) {
    auto semua = b.gameObject().getComponentsInChildren<Text>(true);
    return semua.empty() ? nullptr : semua.front();
}

// Returns the save button, whose label changes later, and hands the column back through kolom so
// that aturUkuran can set its width.
Button* PosturPanelUI::KolomAksi(Transform& induk, std::function<void()> reset, std::function<void()> simpan,
                                 RectTransform*& kolom) {
    kolom = Kolom(induk, "Aksi");
    Button* r = Tombol(kolom->transform(), "Reset", std::move(reset));
    Elemen(r->gameObject())->setFlexibleHeight(1);
    Button* s = Tombol(kolom->transform(), "Simpan", std::move(simpan));
    // Spare height is split 1 to 1.6 between reset and save: 260 spare units would give 100 to
    // reset and 160 to save.
    Elemen(s->gameObject())->setFlexibleHeight(1.6f);
    Tandai(s, true);
    return s;
}

RectTransform* PosturPanelUI::Kolom(Transform& induk, const std::string& nama) {
    RectTransform* rt = anak(induk, nama);
    tataLurus<VerticalLayoutGroup>(rt->gameObject(), 10, true, true);
    // No flexible width: the column keeps the preferred width aturUkuran gives it, and the content
    // beside it takes what is left.
    Elemen(rt->gameObject())->setFlexibleWidth(0);
    return rt;
}

RectTransform* PosturPanelUI::Baris(Transform& induk, const std::string& nama) {
    RectTransform* rt = anak(induk, nama);
    tataLurus<HorizontalLayoutGroup>(rt->gameObject(), 8, true, true);
    Elemen(rt->gameObject());
    return rt;
}

// Unlike Baris, spare width is not forced on the children; it goes to those with a flexible width
// of their own.
HorizontalLayoutGroup* PosturPanelUI::Mendatar(GameObject& go, float jarak) {
    return tataLurus<HorizontalLayoutGroup>(go, jarak, false, true);
}

RectTransform* PosturPanelUI::Penuh(Transform& induk, const std::string& nama) {
    RectTransform* rt = RectTransform::create(nama, &induk);
    rt->stretchToParent();
    return rt;
}

Text* PosturPanelUI::Teks(Transform& induk, const std::string& isi, TextAlignment rata) {
    RectTransform* rt = anak(induk, "Teks");
    auto* t = rt->gameObject().addComponent<Text>();
    t->setText(isi);
    t->setRichText(true);
    t->setColor(ZupTemaUI::Teks({1, 1, 1, 1}));
    t->setAlignment(rata);
    if (font_) t->setFont(font_);
    ZupTemaUI::GayaTeks(t, PeranTeks::Isi);
    // With no flexible width, a label in the slider row leaves the spare width to the slider.
    Elemen(rt->gameObject())->setFlexibleWidth(0);
    return t;
}

Slider* PosturPanelUI::Geser(Transform& induk) {
    RectTransform* rt = anak(induk, "Slider");
    auto* e = Elemen(rt->gameObject());
    e->setFlexibleWidth(1);
    e->setMinWidth(120);
    // Makes a band over the full width between two fractions of the height. In a row 100 high, the
    // track from 0.38 to 0.62 is 24 high and the handle's area from 0.2 to 0.8 is 60.
    auto pita = [&](Transform& p, const std::string& nama, float y0, float y1) {
        RectTransform* r = RectTransform::create(nama, &p);
        r->setAnchors({0, y0}, {1, y1});
        r->setSizeDelta({0, 0});
        return r;
    };
    RectTransform* latar = pita(rt->transform(), "Background", 0.38f, 0.62f);
    latar->gameObject().addComponent<Image>()->setColor({1, 1, 1, 0.22f});
    RectTransform* area = pita(rt->transform(), "Fill Area", 0.38f, 0.62f);
    RectTransform* isi = RectTransform::create("Fill", &area->transform());
    // Fill and handle start with no anchor width at the left end; the Slider is handed both below.
    isi->setAnchors({0, 0}, {0, 1});
    isi->setSizeDelta({0, 0});
    isi->gameObject().addComponent<Image>()->setColor(ZupTemaUI::AksenTeksPutih(kAksen));
    RectTransform* geser = pita(rt->transform(), "Handle Slide Area", 0.2f, 0.8f);
    RectTransform* pegangan = RectTransform::create("Handle", &geser->transform());
    pegangan->setAnchors({0, 0}, {0, 1});
    pegangan->setSizeDelta({34, 0});
    auto* gambar = pegangan->gameObject().addComponent<Image>();
    gambar->setColor({1, 1, 1, 1});
    auto* s = rt->gameObject().addComponent<Slider>();
    s->setFillRect(isi);
    s->setHandleRect(pegangan);
    s->setTargetGraphic(gambar);
    return s;
}

// A button copied from the chip shows its state through ZupModifButton, looked up through the
// parents because the button may sit below the chip's root. A plain one has its image tinted. Null
// is accepted, so callers pass references unchecked.
void PosturPanelUI::Tandai(Button* tombol, bool nyala) {
    if (!tombol) return;
    if (auto* m = tombol->gameObject().getComponentInParent<ZupModifButton>(true)) {
        m->SetSelected(nyala);
        return;
    }
    if (auto* img = tombol->gameObject().getComponent<Image>()) img->setColor(nyala ? WARNA_PILIH() : WARNA_BIASA());
}

// Works in the parent's own coordinates, starting from a default strip that a large enough tray
// overrides. For a 1920 by 1080 parent centred on its origin, with no tray or chip row, the top is
// -302.4 and the left -768. After the 6 unit margins the panel is 1716 by 225.6, centred at (96,
// -421.2).
void PosturPanelUI::PasangDiTray(RectTransform& panel, GameObject* tray) {
    RectTransform* induk = panel.parentRect();
    if (!induk) return;
    const Rect r = induk->rect();
    const float x0 = r.x, y0 = r.y, W = r.width, H = r.height;
    float atas = y0 + 0.22f * H, kiri = x0 + 0.1f * W, bawahTray = y0;
    // Corners in the parent's space (world units are canvas pixels on overlay canvases).
    auto keInduk = [&](const Vector3& w) {
        const Vector3 l = induk->transform().inverseTransformPoint(w);
        return Vector2{l.x, l.y};
    };
    if (RectTransform* t = tray ? RectTransform::find(*tray) : nullptr) {
        const auto c = t->worldCorners();
        const Vector2 bawahKiri = keInduk(c[0]), atasKanan = keInduk(c[2]);
        // A tray no more than 60 high or 200 wide is no use as a frame, so the default strip
        // stays.
        if (atasKanan.y - bawahKiri.y > 60 && atasKanan.x - bawahKiri.x > 200) {
            atas = atasKanan.y;
            // Our item list is a narrow column at the right: the panel's rows need about two
            // thirds of the screen, so it reaches further left than the list.
            kiri = std::min(bawahKiri.x, x0 + 0.34f * W);
            bawahTray = bawahKiri.y;
        } else {
            bawahTray = y0;
        }
    }
    // Clear of the menu's chip row: below it when it runs above the tray, above it when below.
    float bawahChip = y0;
    if (ZupModifUI* menu = menuGaya().get())
        if (Transform* baris = menu->chipRow.get(); baris && baris->gameObject().activeInHierarchy())
            if (RectTransform* br = RectTransform::find(baris->gameObject())) {
                const auto c = br->worldCorners();
                const float bawahBaris = keInduk(c[0]).y, atasBaris = keInduk(c[2]).y;
                // The chip row counts as above when its lower edge is at or over the tray's
                // bottom; then it lowers the panel's top. Otherwise its upper edge becomes a floor
                // for the panel.
                if (bawahBaris >= bawahTray) {
                    atas = std::min(atas, bawahBaris - 6);
                } else {
                    bawahChip = atasBaris;
                }
            }
    const float l = kiri + 6, kanan = x0 + W - 6, up = atas - 6;
    // The highest of four floors wins: the parent's bottom, the tray's bottom, a chip row below,
    // and 34% of the parent's height under the top. With a height of 1080, the last one limits the
    // panel to 355.2 units once both margins are taken off.
    const float bawah = std::max({y0, bawahTray, bawahChip, atas - 0.34f * H}) + 6;
    panel.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel.setPivot({0.5f, 0.5f});
    // The rectangle's coordinates start at the parent's pivot, while the anchored position counts
    // from its centre. Subtracting the centre keeps the placement right for any parent pivot.
    const Vector2 pusatInduk{x0 + W * 0.5f, y0 + H * 0.5f};
    panel.setAnchoredPosition(Vector2{(l + kanan) * 0.5f, (up + bawah) * 0.5f} - pusatInduk);
    // The minimum size of 300 by 120 grows the panel evenly around its centre, so in a very tight
    // space it can reach past the edges worked out above.
    panel.setSizeDelta({std::max(300.0f, kanan - l), std::max(120.0f, up - bawah)});
}

std::string PosturPanelUI::Angka(int64_t n) { return NumberFormat::format(n, "N0"); }

// A missing item reads as free, and so does a coin price below 1. Only coin prices go through
// EkonomiRebase; diamond prices are shown as stored.
std::string PosturPanelUI::TeksHarga(const ModPartData* d) {
    const std::string gratis = std::string("<color=") + HIJAU + ">Gratis</color>";
    if (!d || d->caraBayar == CaraBayar::Gratis) return gratis;
    if (d->caraBayar == CaraBayar::Iklan) return "Tonton iklan";
    if (d->caraBayar == CaraBayar::Diamond) return Angka(d->hargaDiamond) + " Diamond";
    return d->price >= 1 ? Angka(EkonomiRebase::Harga(d->price)) + " Koin" : gratis;
}

GameObject* PosturPanelUI::TrayDaftar(GarageUIManager& ui) {
    Transform* wadah = ui.listContainer.get();
    if (!wadah) return nullptr;
    // Prefers the scroll view around the list, so that hiding the result hides the whole list and
    // not just its content. Without one the container itself is returned.
    if (auto* s = wadah->gameObject().getComponentInParent<ScrollRect>(true)) return &s->gameObject();
    return &wadah->gameObject();
}

// Auto size goes off first, since it would override the fixed size. Texts that need shrinking or
// wrapping must be set up after this call, as aturUkuran does for the part buttons and isiPreset
// for the cards.
void PosturPanelUI::HurufSama(GameObject& akar, float ukuran) {
    for (Text* t : akar.getComponentsInChildren<Text>(true)) {
        t->setAutoSize(false);
        t->setFontSize(ukuran);
        t->setWordWrapping(false);
        t->setOverflowMode(TextOverflowMode::Ellipsis);
    }
}

// Rounds to the nearest multiple of the part's step, which must not be zero. With a step of 5,
// 12.5 becomes 10 and 17.5 becomes 20, because halves go to the even multiple.
float PosturPanelUI::Jepret(int i, float nilai) {
    const float l = Langkah(i);
    return l * bulatGenap(nilai / l);
}

// --- Opening and closing ------------------------------------------------------------------------

PosturPanelUI* PosturPanelUI::Terbuka() {
    // A closed panel still exists, since Tutup only hides it; the active flag is what tells open
    // from closed.
    PosturPanelUI* p = aktif_.get();
    return p && p->gameObject().activeSelf() ? p : nullptr;
}

// Builds the panel on the first call and reuses it until it is destroyed. The steps depend on each
// other: PasangDiTray sets the rectangle, aturUkuran derives font and card sizes from it, and
// isiPreset uses those for the cards.
void PosturPanelUI::Buka(GarageUIManager* ui, AvatarCustomizer* avatar) {
    if (!ui) return;
    if (!aktif_) {
        GameObject* tray = TrayDaftar(*ui);
        Canvas* kanvas = tray ? tray->getComponentInParent<Canvas>(true) : nullptr;
        // Without a list or a canvas there is nowhere to put the panel, so nothing is built and
        // aktif_ stays empty.
        if (!tray || !kanvas) return;
        menuGaya().reset();
        font_.reset();
        SiapkanGaya();
        Canvas* akar = kanvas->rootCanvas() ? kanvas->rootCanvas() : kanvas;
        RectTransform* rt = RectTransform::create("PanelPostur", &akar->transform());
        rt->gameObject().addComponent<Image>()->setColor(ZupTemaUI::Panel(kPanel));
        auto* p = rt->gameObject().addComponent<PosturPanelUI>();
        aktif_ = p;
        p->daftar_ = tray;
        p->susun();
    }
    PosturPanelUI* p = aktif_.get();
    p->ui_ = ui;
    p->avatar_ = avatar;
    p->gameObject().setActive(true);
    p->transform().setAsLastSibling();
    RectTransform& rt = RectTransform::of(p->gameObject());
    PasangDiTray(rt, p->daftar_.get());
    // The list is hidden only after the panel has taken its measurements from it.
    if (GameObject* d = p->daftar_.get()) d->setActive(false);
    p->aturUkuran();
    const std::string kode = PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(T::Postur), "DEFAULT");
    // Each opening starts from the stored posture, so edits left unsaved last time are gone.
    p->v_ = AvatarCustomizer::BacaPostur(kode);
    p->pilihPreset_ = nullptr;
    p->isiPreset();
    // With no presets to show, the panel opens on the hand-set values. This call also triggers the
    // first preview and fills the labels.
    p->tab(!p->preset_.empty());
    // Lays everything out at once rather than leaving it to the next canvas update.
    Canvas::forceUpdateCanvases();
}

void PosturPanelUI::Tutup() {
    PosturPanelUI* p = Terbuka();
    if (!p) return;
    p->gameObject().setActive(false);
    if (GameObject* d = p->daftar_.get()) d->setActive(true);
    // The rider may still show previewed values that were never saved, so its posture part is
    // applied anew.
    if (AvatarCustomizer* a = p->avatar_.get()) a->ApplyPart(T::Postur);
}

void PosturPanelUI::onDestroy() {
    // Clears the reference only if it still means this panel, so a newer one is not forgotten.
    if (aktif_.get() == this) aktif_.reset();
}

Slider* PosturPanelUI::Penggeser() const { return slider_.get(); }

// --- Building ------------------------------------------------------------------------------------

void PosturPanelUI::susun() {
    // Three columns side by side: tabs, content and actions. Called once by Buka, right after the
    // panel is created.
    auto* h = Mendatar(gameObject(), JARAK);
    h->setPadding(RectOffset{10, 10, 10, 10});
    Transform& akar = transform();

    RectTransform* kolom = Kolom(akar, "Tab");
    kolomTab_ = kolom;
    // The callbacks hold a reference and look the panel up at each call, so one that fires after
    // the panel is gone does nothing.
    Ref<PosturPanelUI> self = this;
    tabPreset_ = Tombol(kolom->transform(), "Preset", [self] {
        if (PosturPanelUI* p = self.get()) p->tab(true);
    });
    tabAtur_ = Tombol(kolom->transform(), "Atur sendiri", [self] {
        if (PosturPanelUI* p = self.get()) p->tab(false);
    });

    RectTransform* isi = anak(akar, "Isi");
    auto* leIsi = Elemen(isi->gameObject());
    leIsi->setFlexibleWidth(1);
    leIsi->setMinWidth(100);

    // Preset cards in a horizontal scroll view.
    RectTransform* vp = Penuh(isi->transform(), "Preset");
    vPreset_ = &vp->gameObject();
    auto* gulir = vp->gameObject().addComponent<ScrollRect>();
    gulir->setHorizontal(true);
    gulir->setVertical(false);
    gulir->setMovementType(ScrollRect::MovementType::Clamped);
    gulir->setScrollSensitivity(20);
    RectTransform* jendela = Penuh(vp->transform(), "Viewport");
    jendela->gameObject().addComponent<Image>()->setColor({1, 1, 1, 0});
    jendela->gameObject().addComponent<Mask>();
    RectTransform* strip = RectTransform::create("Kartu", &jendela->transform());
    // Anchored and pivoted at the left edge over the full height, so the strip grows to the right
    // as the fitter widens it around its cards.
    strip->setAnchors({0, 0}, {0, 1});
    strip->setPivot({0, 0.5f});
    strip->setSizeDelta({0, 0});
    Mendatar(strip->gameObject(), 10);
    strip->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    gulir->setViewport(jendela);
    gulir->setContent(strip);
    isiKartu_ = strip;

    // Hand-set values: the part buttons and one slider row.
    RectTransform* va = Penuh(isi->transform(), "Atur");
    vAtur_ = &va->gameObject();
    tataLurus<VerticalLayoutGroup>(va->gameObject(), 10, true, false);
    RectTransform* bb = Baris(va->transform(), "Bagian");
    barisBagian_ = bb;
    // The index is the posture part's number everywhere: in v_, in the rider's limit and label
    // arrays, and for the step size.
    for (int i = 0; i < 6; ++i) {
        Button* b = Tombol(bb->transform(), NAMA_PENDEK[size_t(i)], [self, i] {
            if (PosturPanelUI* p = self.get()) p->pilihBagian(i);
        });
        Elemen(b->gameObject())->setFlexibleWidth(1);
        bagian_.push_back(b);
    }
    RectTransform* bg = Baris(va->transform(), "Geser");
    barisGeser_ = bg;
    // Baris shares the width among all its children. Here only the slider should stretch between
    // the labels, so that is switched off.
    bg->gameObject().getComponent<HorizontalLayoutGroup>()->setChildForceExpandWidth(false);
    txtKiri_ = Teks(bg->transform(), "", TextAlignment::MidlineRight);
    leKiri_ = Elemen(txtKiri_->gameObject());
    Slider* s = Geser(bg->transform());
    slider_ = s;
    s->onValueChanged().addListener([self](float nilai) {
        PosturPanelUI* p = self.get();
        // Ignores changes that pilihBagian causes while it is loading another part into the
        // slider.
        if (!p || p->diam_) return;
        const int i = p->pilihBagian_;
        // The value is snapped for v_, but the slider keeps the position it was dragged to until
        // pilihBagian loads it again.
        p->v_[size_t(i)] = Jepret(i, nilai);
        p->segarkan();
    });
    txtKanan_ = Teks(bg->transform(), "", TextAlignment::MidlineLeft);
    leKanan_ = Elemen(txtKanan_->gameObject());
    txtNilai_ = Teks(bg->transform(), "", TextAlignment::Midline);
    txtNilai_->setFontStyle(FontStyles::Bold);
    leNilai_ = Elemen(txtNilai_->gameObject());

    RectTransform* aksi = nullptr;
    btnSimpan_ = KolomAksi(
        akar,
        [self] {
            if (PosturPanelUI* p = self.get()) p->Reset();
        },
        [self] {
            if (PosturPanelUI* p = self.get()) p->simpan();
        },
        aksi);
    kolomAksi_ = aksi;
}

// Derives every size from the panel's rectangle, less 10 units of padding above and below. A panel
// 225.6 high leaves 205.6: the font would be 34.95 and is capped at 30, cards are 246.7 wide and
// the two rows 97.8 high each.
void PosturPanelUI::aturUkuran() {
    RectTransform& rt = RectTransform::of(gameObject());
    const Rect r = rt.rect();
    const float W = r.width, h = r.height - 20;
    huruf_ = std::clamp(h * 0.17f, 16.0f, 30.0f);
    // The font size has to be in place before the tab's label is measured, as its preferred width
    // depends on it.
    HurufSama(gameObject(), huruf_);
    float lebarTab = 200;
    if (Button* b = tabAtur_.get())
        if (Text* t = TeksTombol(*b)) lebarTab = t->preferredWidth() + 40;
    lebarTab = std::max(lebarTab, std::clamp(W * 0.12f, 130.0f, 280.0f));
    if (RectTransform* k = kolomTab_.get()) Elemen(k->gameObject())->setPreferredWidth(lebarTab);
    const float lebarAksi = std::clamp(W * 0.16f, 150.0f, 300.0f);
    if (RectTransform* k = kolomAksi_.get()) Elemen(k->gameObject())->setPreferredWidth(lebarAksi);
    lebarKartu_ = std::clamp(h * 1.2f, 150.0f, 280.0f);
    for (auto& k : kartu_)
        if (Button* b = k.get()) Elemen(b->gameObject())->setPreferredWidth(lebarKartu_);
    for (RectTransform* b : {barisBagian_.get(), barisGeser_.get()})
        if (b) Elemen(b->gameObject())->setPreferredHeight((h - 10) * 0.5f);
    // What remains for the content once the padding, both side columns and a further 20 units are
    // taken off. A width of 1716 with columns of 205.92 and 274.56 leaves 1195.52, so the side
    // labels get 167.4 each and the value 215.2.
    const float w = W - 20 - lebarTab - lebarAksi - 20;
    if (LayoutElement* e = leKiri_.get()) e->setPreferredWidth(std::max(70.0f, w * 0.14f));
    if (LayoutElement* e = leKanan_.get()) e->setPreferredWidth(std::max(70.0f, w * 0.14f));
    if (LayoutElement* e = leNilai_.get()) e->setPreferredWidth(std::max(90.0f, w * 0.18f));
    HurufSama(gameObject(), huruf_);
    // Six part names share one row: they shrink to fit rather than lose letters.
    for (auto& b : bagian_)
        if (Button* x = b.get())
            if (Text* t = TeksTombol(*x)) {
                t->setAutoSize(true);
                t->setFontSizeMin(12);
                t->setFontSizeMax(huruf_);
            }
}

void PosturPanelUI::isiPreset() {
    for (auto& k : kartu_)
        if (Button* b = k.get()) destroy(&b->gameObject());
    // Both lists are emptied together because segarkan pairs card i with preset i.
    kartu_.clear();
    preset_.clear();
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    RectTransform* strip = isiKartu_.get();
    // Without a database the preset list stays empty, which makes Buka choose the hand-set tab.
    if (!db || !strip) return;
    Ref<PosturPanelUI> self = this;
    for (const ModPartData* d : db->GetPartsByCategory(T::Postur)) {
        // The item ID_HARGA only carries the price of saving a hand-set posture, so it gets no
        // card.
        if (!d || d->id == ID_HARGA) continue;
        // The pointer is borrowed from the database and also kept in the card's callback, so the
        // item must outlive both.
        preset_.push_back(d);
        Button* b = Tombol(strip->transform(), d->partName, [self, d] {
            if (PosturPanelUI* p = self.get()) p->pilihPreset(d);
        });
        Elemen(b->gameObject())->setPreferredWidth(lebarKartu_);
        kartu_.push_back(b);
    }
    HurufSama(strip->gameObject(), huruf_);
    for (auto& k : kartu_)
        if (Button* b = k.get())
            if (Text* t = TeksTombol(*b)) {
                // Cards carry a name and a status line, so wrapping is turned back on after
                // HurufSama has switched it off.
                t->setWordWrapping(true);
                t->setLineSpacing(-10);
            }
    if (auto* s = strip->gameObject().getComponentInParent<ScrollRect>(true)) s->setHorizontalNormalizedPosition(0);
}

// Switching tabs leaves v_ untouched, so a preset can be the starting point for hand-set values.
// The mode also decides how simpan charges.
void PosturPanelUI::tab(bool preset) {
    modePreset_ = preset;
    if (GameObject* v = vPreset_.get()) v->setActive(preset);
    if (GameObject* v = vAtur_.get()) v->setActive(!preset);
    Tandai(tabPreset_.get(), preset);
    Tandai(tabAtur_.get(), !preset);
    if (preset) {
        segarkan();
    } else {
        // A preset may have changed v_ meanwhile, so the slider has to be loaded again;
        // pilihBagian does that and ends in segarkan itself.
        pilihBagian(pilihBagian_);
    }
}

void PosturPanelUI::pilihBagian(int i) {
    pilihBagian_ = std::clamp(i, 0, 5);
    const size_t k = size_t(pilihBagian_);
    if (Slider* s = slider_.get()) {
        // Narrowing the range can push the old part's value to the new limit. A change from a
        // range of 20 with the slider at 15 to one of 10 could report 10, and without this flag
        // the listener would write that into the newly chosen part.
        diam_ = true;
        s->setMinValue(-AvatarCustomizer::POSTUR_MAKS[k]);
        s->setMaxValue(AvatarCustomizer::POSTUR_MAKS[k]);
        s->setValueWithoutNotify(v_[k]);
        diam_ = false;
    }
    if (Text* t = txtKiri_.get()) t->setText(AvatarCustomizer::POSTUR_KIRI[k]);
    if (Text* t = txtKanan_.get()) t->setText(AvatarCustomizer::POSTUR_KANAN[k]);
    segarkan();
}

// A null preset clears the choice and leaves the values as they are.
void PosturPanelUI::pilihPreset(const ModPartData* p) {
    pilihPreset_ = p;
    if (p) v_ = AvatarCustomizer::PosturDariItem(*p);
    segarkan();
}

// Sets all six values to zero for the preview only; the stored posture changes when the player
// saves.
void PosturPanelUI::Reset() {
    v_ = {};
    pilihPreset_ = nullptr;
    if (modePreset_) {
        segarkan();
    } else {
        // Goes through pilihBagian so that the slider returns to zero along with the value.
        pilihBagian(pilihBagian_);
    }
}

// Every change of values, choice or tab ends here. Marks and labels are worked out afresh from v_,
// the stored code and what is owned, so call it after changing any of these.
void PosturPanelUI::segarkan() {
    for (size_t i = 0; i < bagian_.size(); ++i) Tandai(bagian_[i].get(), int(i) == pilihBagian_);
    for (size_t i = 0; i < kartu_.size() && i < preset_.size(); ++i) {
        Button* b = kartu_[i].get();
        if (!b) continue;
        Tandai(b, preset_[i] == pilihPreset_);
        if (Text* t = TeksTombol(*b))
            t->setText("<b>" + preset_[i]->partName + "</b>\n<size=78%>" + StatusPreset(preset_[i]) + "</size>");
    }
    if (Text* t = txtNilai_.get()) t->setText(TeksNilai(pilihBagian_, v_[size_t(pilihBagian_)]));
    // Previews on the rider without storing anything, also when only the tab or the chosen part
    // changed.
    if (AvatarCustomizer* a = avatar_.get()) a->PreviewPostur(v_);
    if (Button* b = btnSimpan_.get())
        if (Text* t = TeksTombol(*b)) {
            t->setWordWrapping(true);
            t->setText(LabelSimpan(modePreset_));
        }
}

// --- Texts ----------------------------------------------------------------------------------------

std::string PosturPanelUI::NamaBagian(int i) { return i >= 0 && i < 6 ? NAMA_PENDEK[size_t(i)] : ""; }

// Parts 0 and 5 read as signed percentages: 7.5 gives "+7.5%", and a negative number brings its
// own minus. The others name the side and a whole amount, so -12.4 shows the left-hand word and
// 12.
std::string PosturPanelUI::TeksNilai(int i, float nilai) {
    if (nilai == 0) return "Normal";
    if (i == 0 || i == 5) return std::string(nilai > 0 ? "+" : "") + TextFormat::format("{0:0.#}", nilai) + "%";
    const size_t k = size_t(std::clamp(i, 0, 5));
    const char* sisi = nilai < 0 ? AvatarCustomizer::POSTUR_KIRI[k] : AvatarCustomizer::POSTUR_KANAN[k];
    return std::string(sisi) + " " + std::to_string(int64_t(std::nearbyint(std::fabs(nilai))));
}

std::string PosturPanelUI::StatusPreset(const ModPartData* p) {
    if (!p) return "";
    const std::string tersimpan = PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(T::Postur), "DEFAULT");
    // Both sides pass through KodePostur, so the stored text is compared in the form the game
    // writes, and the "DEFAULT" used when nothing is stored is converted too.
    if (AvatarCustomizer::KodePostur(AvatarCustomizer::PosturDariItem(*p)) == AvatarCustomizer::KodePostur(AvatarCustomizer::BacaPostur(tersimpan)))
        return std::string("<color=") + KUNING + ">Dipakai</color>";
    if (GameDatabaseManager::IsItemOwned(p, "")) return std::string("<color=") + HIJAU + ">Dimiliki</color>";
    return TeksHarga(p);
}

// Its cases follow those of simpan, so the button announces what a press will do. Change the two
// together.
std::string PosturPanelUI::LabelSimpan(bool preset) const {
    auto label = [](const std::string& kata, const std::string& baris) {
        return "<b>" + kata + "</b>\n<size=75%>" + baris + "</size>";
    };
    const std::string tersimpan = AvatarCustomizer::KodePostur(
        AvatarCustomizer::BacaPostur(PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(T::Postur), "DEFAULT")));
    if (!preset) {
        if (AvatarCustomizer::KodePostur(v_) == tersimpan)
            return label("Tersimpan", std::string("<color=") + HIJAU + ">sudah dipakai</color>");
        GameDatabaseManager* db = GameDatabaseManager::Instance.get();
        // Hand-set values show the price of the item ID_HARGA; if it cannot be found, TeksHarga
        // reads it as free.
        return label("Simpan", TeksHarga(db ? db->GetPartByID(ID_HARGA) : nullptr));
    }
    if (!pilihPreset_) return label("Pilih", std::string("<color=") + ABU + ">preset dulu</color>");
    if (AvatarCustomizer::KodePostur(AvatarCustomizer::PosturDariItem(*pilihPreset_)) == tersimpan)
        return label("Dipakai", std::string("<color=") + HIJAU + ">tersimpan</color>");
    if (GameDatabaseManager::IsItemOwned(pilihPreset_, "")) return label("Pakai", std::string("<color=") + HIJAU + ">gratis</color>");
    return label("Beli", TeksHarga(pilihPreset_));
}

// --- Wardrobe operations and saving ---------------------------------------------------------------

void PosturPanelUI::LemariPilihPreset(const ModPartData* preset) {
    if (!modePreset_) tab(true);
    pilihPreset(preset);
}

void PosturPanelUI::LemariAtur(int i, float nilai) {
    if (modePreset_) tab(false);
    const int k = std::clamp(i, 0, 5);
    // Stored before pilihBagian runs, because that loads the slider from v_.
    v_[size_t(k)] = Jepret(k, nilai);
    pilihBagian(k);
}

void PosturPanelUI::LemariSimpan(bool preset) {
    // The tab is switched first because simpan reads the mode, not an argument, to choose between
    // buying a preset and paying for a hand-set posture.
    if (preset != modePreset_) tab(preset);
    simpan();
}

void PosturPanelUI::simpan() {
    GarageUIManager* ui = ui_.get();
    if (!ui || !avatar_) return;
    // The code is fixed at the moment of the press. Edits made while a payment is under way do not
    // alter what gets stored.
    const std::string kode = AvatarCustomizer::KodePostur(v_);
    const std::string tersimpan = AvatarCustomizer::KodePostur(
        AvatarCustomizer::BacaPostur(PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(T::Postur), "DEFAULT")));
    Ref<PosturPanelUI> self = this;
    // If the panel is gone by the time the payment finishes, the code is still written, so a paid
    // posture is not lost; only the sound, the rider's update and the redraw are left out.
    auto simpanKode = [self, kode] {
        if (PosturPanelUI* p = self.get()) {
            p->simpanKode(kode);
        } else {
            PreferenceStore::shared().setString(AvatarCustomizer::KunciPakai(T::Postur), kode);
            ZupSimpanPrefs::Minta();
        }
    };
    if (modePreset_) {
        const ModPartData* p = pilihPreset_;
        if (!p) {
            if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage("Pilih preset dulu.");
            return;
        }
        // Saving the posture already in use ends here, before any payment; hand-set values have
        // the same check below.
        if (AvatarCustomizer::KodePostur(AvatarCustomizer::PosturDariItem(*p)) == tersimpan) return;
        if (GameDatabaseManager::IsItemOwned(p, "")) {
            simpanKode();
            return;
        }
        // The id is copied so that the callback does not depend on the item's pointer later on.
        const std::string id = p->id;
        ui->BayarLalu(p, [id, simpanKode] {
            GameDatabaseManager::PurchaseItem(id, "");
            simpanKode();
        });
        return;
    }
    if (kode == tersimpan) return;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    // No purchase is recorded for hand-set values, so nothing becomes owned, and each different
    // posture goes through BayarLalu again.
    ui->BayarLalu(db ? db->GetPartByID(ID_HARGA) : nullptr, simpanKode);
}

// The code is written before the refresh because the card status and the save label both read it
// back from the preferences.
void PosturPanelUI::simpanKode(const std::string& kode) {
    PreferenceStore::shared().setString(AvatarCustomizer::KunciPakai(T::Postur), kode);
    ZupSimpanPrefs::Minta();
    audio(AudioID::Buy_Success);
    if (AvatarCustomizer* a = avatar_.get()) a->ApplyPart(T::Postur);
    segarkan();
}

}  // namespace zup::game
