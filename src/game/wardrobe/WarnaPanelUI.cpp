/*
 * Lets the player mix a custom colour and material for one part type, previews it on the rider and
 * stores it after payment. A card placed first in the item list opens the panel, which is built
 * once and then reused, covering the list while it is open. Hue, saturation, brightness and
 * material index are the panel's state; sliders and buttons change them and call segarkan, which
 * repaints the controls and asks update for a preview. The stored preference changes only in
 * Simpan, so closing or reloading can go back to it through ApplyPart.
 */
#include "game/wardrobe/WarnaPanelUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModItemUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Clamps before scaling, so out-of-range channels cannot wrap round in a byte: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
uint8_t bita(float x) { return uint8_t(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); }

// i counts pixels, not bytes, at four bytes each in RGBA order; the buffer must hold at least (i +
// 1) * 4 bytes.
void tulisPiksel(std::vector<uint8_t>& px, size_t i, const Color& c) {
    px[i * 4 + 0] = bita(c.r);
    px[i * 4 + 1] = bita(c.g);
    px[i * 4 + 2] = bita(c.b);
    px[i * 4 + 3] = bita(c.a);
}

Color hsv(float h, float s, float v) { return Color::hsvToRgb(h, s, v, false); }

}  // namespace

// A one-row track of opaque white pixels. segarkan later replaces the pixels, so the width given
// here has to match the buffers it builds.
std::shared_ptr<UiTexture> WarnaPanelUI::Garis(int w) { return UiTexture::create(w, 1, std::vector<uint8_t>(size_t(w) * 4, 255)); }

// Builds the colour wheel on first use and keeps it for later calls: the angle gives the hue, the
// distance from the centre the saturation.
std::shared_ptr<Sprite> WarnaPanelUI::SpritePelangi() {
    if (spPelangi_) return spPelangi_;
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j) {
            // The half shifts to the pixel's centre, which keeps the wheel symmetric: indexes 0
            // and 63 map to -0.984 and 0.984.
            const float y = (float(i) - 32 + 0.5f) / 32, x = (float(j) - 32 + 0.5f) / 32;
            // atan2 gives a negative angle for half the wheel; adding 1 and taking the remainder
            // brings it into 0 to 1. A quarter turn backwards, -0.25, becomes 0.75.
            const float hue = std::fmod(std::atan2(y, x) / (2 * std::numbers::pi_v<float>) + 1, 1.0f);
            const float r = std::sqrt(x * x + y * y);
            Color c = hsv(hue, std::min(r, 1.0f), 1);
            // Fades the rim over one pixel, 1/32 of the radius, and leaves the corners clear: r =
            // 0.984 gives an alpha of about 0.5.
            c.a = std::clamp((1 - r) * 32, 0.0f, 1.0f);
            tulisPiksel(px, size_t(i * 64 + j), c);
        }
    texPelangi_ = UiTexture::create(64, 64, std::move(px), "Pelangi");
    spPelangi_ = Sprite::create(texPelangi_, Rect{0, 0, 64, 64}, {0.5f, 0.5f});
    return spPelangi_;
}

// A part type with nothing stored reads as "DEFAULT", which the callers treat like any other code.
std::string WarnaPanelUI::Tersimpan(MotorPartType tipe) {
    return PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(tipe), "DEFAULT");
}

const ModPartData* WarnaPanelUI::Harga() {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    return db ? db->GetPartByID(ID_HARGA) : nullptr;
}

// --- The "Custom" card ------------------------------------------------------------------------

void WarnaPanelUI::PasangKartu(GarageUIManager* ui, AvatarCustomizer* avatar, MotorPartType tipe, GameObject* templat) {
    // Kept in shared state before the early returns, because the card's tap handler reads these
    // values when tapped. One card can so serve each part type in turn.
    kartuUI_ = ui;
    kartuAvatar_ = avatar;
    kartuTipe_ = tipe;
    Transform* wadah = ui ? ui->listContainer.get() : nullptr;
    if (!wadah) return;
    if (!kartu_) {
        if (!templat) return;
        // The clone is made once; later calls only move it and show it again.
        GameObject* k = instantiate(*templat, wadah);
        k->setName("KartuWarnaCustom");
        if (auto* item = k->getComponent<ModItemUI>()) {
            for (GameObject* g : {item->lockIcon.get(), item->coinIcon.get(), item->ownedIndicator.get()})
                if (g) g->setActive(false);
            if (Text* t = item->nameText.get()) t->setText("Custom");
            if (Text* t = item->priceText.get()) {
                t->setText("Bebas pilih");
                t->setColor({1, 1, 1, 1});
            }
            if (Image* i = item->iconImage.get()) {
                i->setSprite(SpritePelangi());
                i->setPreserveAspect(true);
                i->gameObject().setActive(true);
            }
            // The item script goes once its references have been used, leaving a plain card that
            // stands for no catalogue item.
            destroy(item);
        }
        Button* b = k->getComponent<Button>();
        if (!b) b = k->getComponentInChildren<Button>(true);
        if (b) {
            // Drops listeners the clone may carry, so a tap runs only the handler added below.
            b->onClick().removeAllListeners();
            b->onClick().addListener([] {
                // Ends an item preview before the panel opens and puts the stored look on the
                // rider.
                if (GarageUIManager* u = kartuUI_.get()) u->CancelPreview();
                Buka(kartuUI_.get(), kartuAvatar_.get(), kartuTipe_);
            });
        }
        kartu_ = k;
    }
    GameObject* k = kartu_.get();
    // Done on every call, since the container may differ from last time and items added since may
    // have pushed the card from first place.
    k->transform().setParent(wadah, false);
    k->transform().setAsFirstSibling();
    k->setActive(true);
}

void WarnaPanelUI::SembunyikanKartu() {
    if (GameObject* k = kartu_.get()) k->setActive(false);
}

// --- Opening and closing ----------------------------------------------------------------------

WarnaPanelUI* WarnaPanelUI::Terbuka() {
    // The panel is hidden, not destroyed, on closing, so its existence alone does not mean that it
    // is open.
    WarnaPanelUI* p = aktif_.get();
    return p && p->gameObject().activeSelf() ? p : nullptr;
}

void WarnaPanelUI::Buka(GarageUIManager* ui, AvatarCustomizer* avatar, MotorPartType tipe) {
    if (!ui || !avatar) return;
    // The first opening builds the panel under the root canvas. If the tray or its canvas cannot
    // be found, nothing is built and a later call tries again.
    if (!aktif_) {
        GameObject* tray = PosturPanelUI::TrayDaftar(*ui);
        Canvas* kanvas = tray ? tray->getComponentInParent<Canvas>(true) : nullptr;
        if (!tray || !kanvas) return;
        PosturPanelUI::SiapkanGaya();
        Canvas* akar = kanvas->rootCanvas() ? kanvas->rootCanvas() : kanvas;
        RectTransform* rt = RectTransform::create("PanelWarnaCustom", &akar->transform());
        rt->gameObject().addComponent<Image>()->setColor({0.07f, 0.08f, 0.10f, 0.96f});
        auto* p = rt->gameObject().addComponent<WarnaPanelUI>();
        aktif_ = p;
        p->daftar_ = tray;
        p->susun();
    }
    WarnaPanelUI* p = aktif_.get();
    p->ui_ = ui;
    p->avatar_ = avatar;
    p->tipe_ = tipe;
    p->gameObject().setActive(true);
    p->transform().setAsLastSibling();
    // The tray has to be fitted first: aturUkuran reads the panel's final rectangle to size its
    // columns.
    PosturPanelUI::PasangDiTray(RectTransform::of(p->gameObject()), p->daftar_.get());
    if (GameObject* d = p->daftar_.get()) d->setActive(false);
    if (GameObject* a = ui->previewActionPanel.get()) a->setActive(false);
    p->aturUkuran();
    // Comes after avatar_ and tipe_ are set, as it reads the code stored for that type and applies
    // it to that rider.
    p->AmbilTersimpan();
    Canvas::forceUpdateCanvases();
}

void WarnaPanelUI::Tutup() {
    WarnaPanelUI* p = Terbuka();
    if (!p) return;
    // Cancels a waiting preview, so it cannot run later and colour the rider again.
    p->perluPreview_ = false;
    p->gameObject().setActive(false);
    if (GameObject* d = p->daftar_.get()) d->setActive(true);
    // Puts the stored look back, which undoes any colour that was previewed but not saved.
    if (AvatarCustomizer* a = p->avatar_.get()) a->ApplyPart(p->tipe_);
}

void WarnaPanelUI::onDestroy() {
    // Compared first, so that a panel destroyed late does not clear the reference to a newer one.
    if (aktif_.get() == this) aktif_.reset();
    texS_.reset();
    texV_.reset();
}

// --- Building ----------------------------------------------------------------------------------

Slider* WarnaPanelUI::barisGeser(Transform& induk, const std::string& label, int i) {
    // Builds one labelled slider with a range of 0 to 1. i is the row, 0 to 2, and picks the slot
    // where the label's layout element is kept for aturUkuran.
    RectTransform* baris = PosturPanelUI::Baris(induk, label);
    baris->gameObject().getComponent<HorizontalLayoutGroup>()->setChildForceExpandWidth(false);
    Text* t = PosturPanelUI::Teks(baris->transform(), label, TextAlignment::MidlineLeft);
    leLabel_[size_t(i)] = PosturPanelUI::Elemen(t->gameObject());
    Slider* s = PosturPanelUI::Geser(baris->transform());
    for (Image* img : s->gameObject().getComponentsInChildren<Image>(true)) {
        if (img->gameObject().name() == "Background") {
            img->setColor({1, 1, 1, 1});
            RectTransform& r = RectTransform::of(img->gameObject());
            r.setAnchors({0, 0.22f}, {1, 0.78f});
        } else if (img->gameObject().name() == "Fill") {
            // Made invisible because the fill would hide the colour gradient drawn on the
            // background.
            img->setColor({1, 1, 1, 0});
        }
    }
    s->setMinValue(0);
    s->setMaxValue(1);
    return s;
}

// Lays out, from left to right, the tabs, the content (swatch, sliders, materials) and the action
// column. Widths that depend on the panel's size are left to aturUkuran. Callbacks hold a Ref to
// the panel and check it before use.
void WarnaPanelUI::susun() {
    auto* h = PosturPanelUI::Mendatar(gameObject(), 10);
    h->setPadding(RectOffset{10, 10, 10, 10});
    Transform& akar = transform();
    Ref<WarnaPanelUI> self = this;

    RectTransform* tab = PosturPanelUI::Kolom(akar, "Tab");
    kolomTab_ = PosturPanelUI::Elemen(tab->gameObject());
    tabPreset_ = PosturPanelUI::Tombol(tab->transform(), "Preset", [] { Tutup(); });
    // Does nothing when tapped, since this panel is itself the Custom tab; Preset goes back to the
    // item list by closing it.
    tabCustom_ = PosturPanelUI::Tombol(tab->transform(), "Custom", [] {});
    PosturPanelUI::Tandai(tabCustom_.get(), true);

    RectTransform* isi = RectTransform::create("Isi", &akar);
    PosturPanelUI::Mendatar(isi->gameObject(), 10);
    PosturPanelUI::Elemen(isi->gameObject())->setFlexibleWidth(1);

    RectTransform* contoh = RectTransform::create("Contoh", &isi->transform());
    contoh_ = contoh->gameObject().addComponent<Image>();
    leContoh_ = PosturPanelUI::Elemen(contoh->gameObject());

    RectTransform* geser = RectTransform::create("Geser", &isi->transform());
    auto* v = geser->gameObject().addComponent<VerticalLayoutGroup>();
    v->setSpacing(4);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(true);
    PosturPanelUI::Elemen(geser->gameObject())->setFlexibleWidth(1);
    // Ties a slider to one of the colour members through a member pointer, so all three share one
    // handler: store the value, then refresh.
    auto dengar = [self](Slider* s, float WarnaPanelUI::*nilai) {
        s->onValueChanged().addListener([self, nilai](float x) {
            if (WarnaPanelUI* p = self.get()) {
                p->*nilai = x;
                p->segarkan();
            }
        });
    };
    sH_ = barisGeser(geser->transform(), "Warna", 0);
    sS_ = barisGeser(geser->transform(), "Pekat", 1);
    sV_ = barisGeser(geser->transform(), "Terang", 2);
    dengar(sH_.get(), &WarnaPanelUI::h_);
    dengar(sS_.get(), &WarnaPanelUI::s_);
    dengar(sV_.get(), &WarnaPanelUI::v_);

    RectTransform* bahan = RectTransform::create("Bahan", &isi->transform());
    auto* grid = bahan->gameObject().addComponent<GridLayoutGroup>();
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(2);
    grid->setSpacing({8, 8});
    grid->setChildAlignment(TextAnchor::MiddleCenter);
    gridBahan_ = grid;
    leBahan_ = PosturPanelUI::Elemen(bahan->gameObject());
    for (size_t i = 0; i < AvatarCustomizer::BAHAN_NAMA.size(); ++i) {
        // i is captured by value: it is the material's index in BAHAN_NAMA and goes into the
        // colour code as it is.
        Button* b = PosturPanelUI::Tombol(bahan->transform(), AvatarCustomizer::BAHAN_NAMA[i], [self, i] {
            if (WarnaPanelUI* p = self.get()) {
                p->pilihBahan_ = int(i);
                p->segarkan();
            }
        });
        bahan_.push_back(b);
    }

    // The hue track is shared; saturation and brightness follow the colour.
    if (!texH_) {
        std::vector<uint8_t> px(64 * 4);
        // Dividing by 63 makes the last pixel hue 1, which is red like hue 0, so the track covers
        // the full circle.
        for (int i = 0; i < 64; ++i) tulisPiksel(px, size_t(i), hsv(float(i) / 63, 1, 1));
        texH_ = UiTexture::create(64, 1, std::move(px), "JalurWarna");
        spH_ = Sprite::fromTexture(texH_);
    }
    // These two belong to the panel and are repainted on each change. The 32 pixels must agree
    // with the buffers in segarkan and the divisor 31 in PikselJenuh.
    texS_ = Garis(32);
    texV_ = Garis(32);
    spS_ = Sprite::fromTexture(texS_);
    spV_ = Sprite::fromTexture(texV_);
    auto jalur = [](Slider* s, std::shared_ptr<Sprite> sp) {
        for (Image* img : s->gameObject().getComponentsInChildren<Image>(true))
            if (img->gameObject().name() == "Background") img->setSprite(std::move(sp));
    };
    jalur(sH_.get(), spH_);
    jalur(sS_.get(), spS_);
    jalur(sV_.get(), spV_);

    RectTransform* aksi = nullptr;
    // The first callback discards the current mix by reloading the stored colour, the second
    // saves. The column itself comes back through aksi, so it can be sized later.
    btnSimpan_ = PosturPanelUI::KolomAksi(
        akar,
        [self] {
            if (WarnaPanelUI* p = self.get()) p->AmbilTersimpan();
        },
        [self] {
            if (WarnaPanelUI* p = self.get()) p->Simpan();
        },
        aksi);
    kolomAksi_ = PosturPanelUI::Elemen(aksi->gameObject());
}

void WarnaPanelUI::aturUkuran() {
    const Rect r = RectTransform::of(gameObject()).rect();
    // The 20 is the panel's padding of 10 above and below. A panel 1600 by 180 gives a = 160,
    // hence text size 24, a swatch 160 wide and an action column of 240.
    const float Wp = r.width, a = r.height - 20;
    // Set before any preferredWidth call below, as a text's width depends on its font size.
    PosturPanelUI::HurufSama(gameObject(), std::clamp(0.15f * a, 16.0f, 28.0f));
    float lebarTab = 160;
    if (Button* b = tabCustom_.get())
        if (Text* t = PosturPanelUI::TeksTombol(*b)) {
            const std::string lama = t->text();
            // The tab's text is swapped for "Preset" only to measure it and is then put back; both
            // tabs share the resulting column width.
            t->setText("Preset");
            lebarTab = t->preferredWidth() + 40;
            t->setText(lama);
        }
    if (LayoutElement* e = kolomTab_.get()) e->setPreferredWidth(std::max(lebarTab, std::clamp(0.11f * Wp, 120.0f, 240.0f)));
    if (LayoutElement* e = kolomAksi_.get()) e->setPreferredWidth(std::clamp(0.15f * Wp, 150.0f, 280.0f));
    // A square swatch, but never more than an eighth of the panel: the sliders need the room.
    if (LayoutElement* e = leContoh_.get()) e->setPreferredWidth(std::min(a, 0.12f * Wp));
    float lebarLabel = 90;
    if (LayoutElement* e = leLabel_[2].get())
        if (Text* t = e->gameObject().getComponent<Text>()) {
            const std::string lama = t->text();
            t->setText("Terang");
            lebarLabel = t->preferredWidth() + 12;
            t->setText(lama);
        }
    // All three rows get the width measured for "Terang", so the sliders start at the same place.
    for (auto& e : leLabel_)
        if (LayoutElement* x = e.get()) x->setPreferredWidth(lebarLabel);
    if (GridLayoutGroup* g = gridBahan_.get()) {
        // Two rows and their gap of 8 fill the height. With a = 160, c is 76 and w is 159.6, so
        // the two columns and their gap need 327.2.
        const float c = (a - 8) / 2, w = std::clamp(2.1f * c, 110.0f, 210.0f);
        g->setCellSize({w, c});
        if (LayoutElement* e = leBahan_.get()) e->setPreferredWidth(2 * w + 8);
    }
    if (Button* b = btnSimpan_.get())
        if (Text* t = PosturPanelUI::TeksTombol(*b)) t->setWordWrapping(true);
}

// --- Colour state --------------------------------------------------------------------------------

Color WarnaPanelUI::WarnaSekarang() const { return hsv(h_, s_, v_); }

// This string is both what gets stored and what is compared with the stored code, so equality
// means there is nothing to save.
std::string WarnaPanelUI::KodeSekarang() const { return AvatarCustomizer::KodeCustom(WarnaSekarang(), pilihBahan_); }

std::shared_ptr<Sprite> WarnaPanelUI::Jalur(int i) const { return i == 0 ? spH_ : i == 1 ? spS_ : spV_; }

// k runs from 0 to 31, from grey to full saturation. Brightness is held at 0.25 or more, so the
// track stays readable when the chosen colour is nearly black.
Color WarnaPanelUI::PikselJenuh(int k) const { return hsv(h_, float(k) / 31, std::max(v_, 0.25f)); }

// Moves the sliders without firing their listeners, which would otherwise run a full refresh for
// each one.
void WarnaPanelUI::geserTanpaAcara() {
    if (Slider* s = sH_.get()) s->setValueWithoutNotify(h_);
    if (Slider* s = sS_.get()) s->setValueWithoutNotify(s_);
    if (Slider* s = sV_.get()) s->setValueWithoutNotify(v_);
}

// Sets the members first, then the sliders silently, so the whole change costs one refresh. The
// values are not clamped here.
void WarnaPanelUI::LemariAtur(float h, float s, float v) {
    h_ = h, s_ = s, v_ = v;
    geserTanpaAcara();
    segarkan();
}

void WarnaPanelUI::LemariBahan(int i) {
    // An index out of range lands on the nearest material: -1 selects the first.
    pilihBahan_ = std::clamp(i, 0, int(AvatarCustomizer::BAHAN_NAMA.size()) - 1);
    segarkan();
}

// Loads the stored code into the controls. A custom code gives its own colour and material;
// otherwise a catalogue part with no partMaterial gives its colour, and anything else gives white,
// with material 1 in both cases.
void WarnaPanelUI::AmbilTersimpan() {
    const std::string kode = Tersimpan(tipe_);
    Color warna{1, 1, 1, 1};
    int bahan = 1;
    if (!AvatarCustomizer::BacaCustom(kode, warna, bahan)) {
        // Set again so that the fallback does not depend on what a failed BacaCustom left in its
        // arguments.
        warna = {1, 1, 1, 1};
        bahan = 1;
        GameDatabaseManager* db = GameDatabaseManager::Instance.get();
        if (const ModPartData* d = db ? db->GetPartByID(kode) : nullptr; d && d->partMaterial.empty()) warna = d->warna;
    }
    pilihBahan_ = bahan;
    Color::rgbToHsv(warna, h_, s_, v_);
    geserTanpaAcara();
    segarkan();
    // The rider shows the stored colour itself, not the sliders' reading of it (white for "DEFAULT").
    perluPreview_ = false;
    // segarkan has just asked for a preview; that request is withdrawn above so it cannot replace
    // the look applied here.
    if (AvatarCustomizer* a = avatar_.get()) a->ApplyPart(tipe_);
}

// Brings the swatch, tracks, material marks and save label in line with the state. It only
// requests the preview, so fast slider movement does not recolour the rider each time.
void WarnaPanelUI::segarkan() {
    if (Image* c = contoh_.get()) c->setColor(WarnaSekarang());
    // Saturation and brightness tracks depend on the other sliders, so both are repainted in full
    // on any change.
    if (texS_) {
        std::vector<uint8_t> px(32 * 4);
        for (int k = 0; k < 32; ++k) tulisPiksel(px, size_t(k), PikselJenuh(k));
        texS_->setPixels(std::move(px));
    }
    if (texV_) {
        std::vector<uint8_t> px(32 * 4);
        for (int k = 0; k < 32; ++k) tulisPiksel(px, size_t(k), hsv(h_, s_, float(k) / 31));
        texV_->setPixels(std::move(px));
    }
    for (size_t i = 0; i < bahan_.size(); ++i) PosturPanelUI::Tandai(bahan_[i].get(), int(i) == pilihBahan_);
    perluPreview_ = true;
    if (Button* b = btnSimpan_.get())
        if (Text* t = PosturPanelUI::TeksTombol(*b)) t->setText(LabelSimpan());
}

// Shows the "in use" label while the mix equals the stored code, and the price otherwise. Moving a
// slider back to the stored value restores the first label.
std::string WarnaPanelUI::LabelSimpan() const {
    if (KodeSekarang() == Tersimpan(tipe_))
        return std::string("<b>Tersimpan</b>\n<size=75%><color=") + PosturPanelUI::HIJAU + ">sedang dipakai</color></size>";
    return "<b>Simpan</b>\n<size=75%>" + PosturPanelUI::TeksHarga(Harga()) + "</size>";
}

void WarnaPanelUI::update() {
    // At most one preview per 0.1 seconds: after one at 5.00, changes wait until 5.10. The flag
    // stays set meanwhile, so the last value is still shown. Unscaled time keeps this working when
    // the game's time scale is zero.
    if (!perluPreview_ || Time::unscaledTime() < waktuPreview_) return;
    perluPreview_ = false;
    waktuPreview_ = Time::unscaledTime() + 0.1f;
    if (AvatarCustomizer* a = avatar_.get()) a->PreviewWarna(tipe_, KodeSekarang());
}

void WarnaPanelUI::Simpan() {
    GarageUIManager* ui = ui_.get();
    if (!ui || !avatar_) return;
    const std::string kode = KodeSekarang();
    // An unchanged colour returns before the payment step, so it is not charged again.
    if (kode == Tersimpan(tipe_)) return;
    // What is saved is fixed at the tap: an advert may finish much later.
    const MotorPartType tipe = tipe_;
    // Refs instead of raw pointers, because the rider or the panel may be gone by the time payment
    // finishes.
    Ref<AvatarCustomizer> avatar = avatar_;
    Ref<WarnaPanelUI> self = this;
    ui->BayarLalu(Harga(), [tipe, avatar, kode, self] {
        // Stored before ApplyPart, which shows the stored colour; the other order would bring back
        // the previous one.
        PreferenceStore::shared().setString(AvatarCustomizer::KunciPakai(tipe), kode);
        ZupSimpanPrefs::Minta();
        if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(AudioID::Buy_Success);
        if (AvatarCustomizer* a = avatar.get()) a->ApplyPart(tipe);
        // The panel may have been closed while payment ran. If it is still open, the refresh
        // updates the save label and also previews whatever the sliders show by then.
        if (WarnaPanelUI* p = self.get(); p && p == Terbuka()) p->segarkan();
    });
}

}  // namespace zup::game
