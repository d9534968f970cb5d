/*
 * Runs the garage panel that adjusts one worn item. A tap on the garage button checks that the
 * item is owned and worn, then Buka fills the panel and lays it over the item list's tray. The
 * mode and axis choose which number of the working record the single slider shows; slider and step
 * edits pass through TulisNilai, which rounds and limits them, and then segarkan, which rewrites
 * the texts and previews the record on the avatar. Edits stay in the working record until Simpan's
 * payment callback stores them, and closing cancels the preview. One panel instance is built at
 * the first opening and reused, so Buka has to refill whatever belongs to the item.
 */
#include "game/wardrobe/AturOutfitPanelUI.h"

#include <algorithm>
#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "game/shell/ZupTemaUI.h"
#include "game/wardrobe/PosturPanelUI.h"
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
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using T = MotorPartType;

void audio(AudioID id) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(id);
}

void pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(teks);
}

}  // namespace

// The price of a save is an ordinary catalogue entry, looked up again at each call instead of
// being kept. The result is null while there is no database manager.
const ModPartData* AturOutfitPanelUI::Harga() {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    return db ? db->GetPartByID(ID_HARGA) : nullptr;
}

// Shift and turn are compared by squared length, so the limits stand for 0.00001 and 0.001. That
// is far below one slider step: a shift step of 0.1 is stored as 0.001, whose square 0.000001 is
// well above the limit, while rounding noise still counts as equal.
bool AturOutfitPanelUI::Sama(const DataAtur& a, const DataAtur& b) {
    return (a.geser - b.geser).sqrMagnitude() < 1e-10f && (a.putar - b.putar).sqrMagnitude() < 1e-6f &&
           std::fabs(a.skala - b.skala) < 1e-4f;
}

// Tutup hides the panel without destroying it, so a held instance is not enough; it also has to be
// active to count as open.
AturOutfitPanelUI* AturOutfitPanelUI::Terbuka() {
    AturOutfitPanelUI* p = aktif_.get();
    return p && p->gameObject().activeSelf() ? p : nullptr;
}

Slider* AturOutfitPanelUI::Penggeser() const { return slider_.get(); }

// --- The "ATUR" button ----------------------------------------------------------------------------

void AturOutfitPanelUI::SegarkanTombol(GarageUIManager* ui, AvatarCustomizer* avatar, MotorPartType tipe, const ModPartData* d) {
    // The button's click handler captures nothing, so the item it will act on is kept in these
    // statics and must be renewed whenever the selection changes. A category or item that the
    // avatar cannot adjust falls through to hiding the button.
    if (ui && avatar && d && avatar->BisaDiatur(tipe, d->id)) {
        tombolUI_ = ui;
        tombolAvatar_ = avatar;
        tombolTipe_ = tipe;
        tombolData_ = d;
        if (!tombolAtur_) tombolAtur_ = BuatTombol(ui);
        if (Button* b = tombolAtur_.get()) {
            b->gameObject().setActive(true);
            b->transform().setAsLastSibling();
        }
        return;
    }
    // The remembered target stays as it was. It is read when the button is tapped, and the next
    // showing overwrites it.
    if (Button* b = tombolAtur_.get()) b->gameObject().setActive(false);
}

// Prefers a button already set on the garage manager; otherwise it builds one beside the equip or
// buy button. Null comes back when that button or its parent is missing, and SegarkanTombol then
// tries again on its next call.
Button* AturOutfitPanelUI::BuatTombol(GarageUIManager* ui) {
    if (!ui) return nullptr;
    if (Button* b = ui->tombolAturOutfit.get()) {
        // Clearing first leaves a single handler on a reused button, so one tap cannot open the
        // panel twice.
        b->onClick().removeAllListeners();
        b->onClick().addListener([] { SaatTombolDitekan(); });
        return b;
    }
    Button* aksi = ui->btnActionEquipOrBuy.get();
    Transform* induk = aksi ? aksi->transform().parent() : nullptr;
    if (!aksi || !induk) return nullptr;
    PosturPanelUI::SiapkanGaya();
    Button* b = PosturPanelUI::Tombol(*induk, "ATUR", [] { SaatTombolDitekan(); });
    b->gameObject().setName("Tombol_AturOutfit");
    // The button is positioned by hand below, so a layout group on the parent must not move it.
    PosturPanelUI::Elemen(b->gameObject())->setIgnoreLayout(true);
    RectTransform& asal = RectTransform::of(aksi->gameObject());
    RectTransform& rt = RectTransform::of(b->gameObject());
    rt.setAnchors(asal.anchorMin(), asal.anchorMax());
    rt.setPivot(asal.pivot());
    rt.setSizeDelta(asal.sizeDelta());
    rt.transform().setLocalScale({1, 1, 1});
    rt.transform().setLocalRotation(Quaternion::identity());
    // Anchors, pivot and size match the action button, so moving up by its height plus 10 leaves a
    // gap of 10. With that button at y 40 and 60 high, this one goes to y 110.
    rt.setAnchoredPosition(asal.anchoredPosition() + Vector2{0, asal.rect().height + 10});
    if (Text* t = PosturPanelUI::TeksTombol(*b))
        if (Text* sumber = ui->btnActionText.get()) {
            // Takes over the size limits as well as the size, so both labels shrink in the same
            // way when auto size is on.
            t->setFontSize(sumber->fontSize());
            t->setAutoSize(sumber->autoSize());
            t->setFontSizeMin(sumber->fontSizeMin());
            t->setFontSizeMax(sumber->fontSizeMax());
        }
    return b;
}

// The checks run from the cheapest requirement to the strictest: a target must exist, the item
// must be owned, and it must be the one worn. The first one that fails ends the tap, the last two
// with a message.
void AturOutfitPanelUI::SaatTombolDitekan() {
    GarageUIManager* ui = tombolUI_.get();
    AvatarCustomizer* avatar = tombolAvatar_.get();
    const ModPartData* d = tombolData_;
    if (!ui || !avatar || !d) return;
    if (!GameDatabaseManager::IsItemOwned(d, "")) {
        pesan("Beli dulu item ini sebelum diatur.");
        return;
    }
    // What is worn is judged by the stored choice for the category, not by what the avatar shows,
    // so an item that is merely being tried on is turned away.
    if (PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(tombolTipe_)) != d->id) {
        pesan("Pasang dulu item ini sebelum diatur.");
        return;
    }
    Buka(ui, avatar, tombolTipe_, d);
}

// --- Opening and closing ----------------------------------------------------------------------------

void AturOutfitPanelUI::Buka(GarageUIManager* ui, AvatarCustomizer* avatar, MotorPartType tipe, const ModPartData* d) {
    // May be called while the panel is already open: the same instance is then filled with the new
    // item and its unsaved edits are replaced.
    if (!ui || !avatar || !d) return;
    if (!aktif_) {
        GameObject* tray = PosturPanelUI::TrayDaftar(*ui);
        Canvas* kanvas = tray ? tray->getComponentInParent<Canvas>(true) : nullptr;
        if (!tray || !kanvas) return;
        PosturPanelUI::SiapkanGaya();
        // The panel hangs on the root canvas and not in the tray, because the tray is switched off
        // below and would take a child panel with it.
        Canvas* akar = kanvas->rootCanvas() ? kanvas->rootCanvas() : kanvas;
        RectTransform* rt = RectTransform::create("PanelAturOutfit", &akar->transform());
        rt->gameObject().addComponent<Image>()->setColor(ZupTemaUI::Panel({0.07f, 0.08f, 0.10f, 0.96f}));
        auto* p = rt->gameObject().addComponent<AturOutfitPanelUI>();
        aktif_ = p;
        p->daftar_ = tray;
        p->susun();
    }
    AturOutfitPanelUI* p = aktif_.get();
    p->ui_ = ui;
    p->avatar_ = avatar;
    p->tipe_ = tipe;
    p->itemID_ = d->id;
    p->namaItem_ = d->partName;
    // The stored record is limited to what this avatar allows before it is shown. Both copies
    // start equal, so the save button begins as already saved even if the stored values had to be
    // pulled in.
    p->d_ = p->tersimpan_ = avatar->Jepit(AvatarCustomizer::AmbilAturLokal(d->id));
    p->gameObject().setActive(true);
    p->transform().setAsLastSibling();
    PosturPanelUI::PasangDiTray(RectTransform::of(p->gameObject()), p->daftar_.get());
    if (GameObject* l = p->daftar_.get()) l->setActive(false);
    // The action panel is remembered only if it was showing, so that closing does not bring up one
    // that was hidden before.
    p->panelAksiTadi_.reset();
    if (GameObject* a = ui->previewActionPanel.get(); a && a->activeSelf()) {
        p->panelAksiTadi_ = a;
        a->setActive(false);
    }
    // Sizes are worked out from the panel's own rectangle, so this has to follow the placement on
    // the tray. It also sets the letter size that isiLepas uses later.
    p->aturUkuran();
    const SetelanAturOutfit& s = avatar->aturOutfit;
    // Opens on the first mode the avatar allows: with moving off and turning on the result is 1.
    // Size is the last resort and is not checked here.
    p->PilihMode(s.bisaGeser ? 0 : s.bisaPutar ? 1 : 2);
    Canvas::forceUpdateCanvases();
}

// Does nothing when no panel is open, so repeated calls are harmless. The argument decides whether
// the action panel returns: Kembali passes true, while the default leaves it hidden for a caller
// that is moving elsewhere.
void AturOutfitPanelUI::Tutup(bool munculkanPanelAksi) {
    AturOutfitPanelUI* p = Terbuka();
    if (!p) return;
    p->gameObject().setActive(false);
    if (GameObject* l = p->daftar_.get()) l->setActive(true);
    if (GameObject* a = p->panelAksiTadi_.get(); a && munculkanPanelAksi) a->setActive(true);
    p->panelAksiTadi_.reset();
    // Ends the preview, so edits that were not saved do not stay on the avatar.
    if (AvatarCustomizer* a = p->avatar_.get()) a->BatalPreviewAtur();
}

// The static reference is cleared only by the instance it points to; an older panel going away
// must not drop a newer one.
void AturOutfitPanelUI::onDestroy() {
    if (aktif_.get() == this) aktif_.reset();
}

// --- Building ------------------------------------------------------------------------------------------

void AturOutfitPanelUI::susun() {
    // Builds three columns: the modes on the left, the direction row, slider row and take-off
    // strip in the middle, and the actions on the right. The layout elements are kept in members
    // because their sizes are set later by aturUkuran.
    auto* h = PosturPanelUI::Mendatar(gameObject(), 10);
    h->setPadding(RectOffset{10, 10, 10, 10});
    Transform& akar = transform();
    // Callbacks hold this reference and look it up at the moment of the tap, so a tap that arrives
    // after the panel is gone does nothing.
    Ref<AturOutfitPanelUI> self = this;

    RectTransform* kolom = PosturPanelUI::Kolom(akar, "Mode");
    kolomMode_ = PosturPanelUI::Elemen(kolom->gameObject());
    for (int k = 0; k < 4; ++k)
        btnMode_[size_t(k)] = PosturPanelUI::Tombol(kolom->transform(), NAMA_MODE[size_t(k)], [self, k] {
            if (AturOutfitPanelUI* p = self.get()) p->PilihMode(k);
        });

    RectTransform* isi = RectTransform::create("Isi", &akar);
    auto* v = isi->gameObject().addComponent<VerticalLayoutGroup>();
    v->setSpacing(10);
    v->setChildControlWidth(true);
    v->setChildControlHeight(true);
    v->setChildForceExpandWidth(true);
    v->setChildForceExpandHeight(false);
    auto* leIsi = PosturPanelUI::Elemen(isi->gameObject());
    leIsi->setFlexibleWidth(1);
    leIsi->setMinWidth(100);

    RectTransform* arah = PosturPanelUI::Baris(isi->transform(), "Arah");
    barisSumbu_ = PosturPanelUI::Elemen(arah->gameObject());
    txtJudul_ = PosturPanelUI::Teks(arah->transform(), "", TextAlignment::MidlineLeft);
    // The title weighs 1.3 against 1 for each axis button. With three buttons showing it gets 1.3
    // of 4.3 parts, about 30 percent of the spare width.
    PosturPanelUI::Elemen(txtJudul_->gameObject())->setFlexibleWidth(1.3f);
    for (int k = 0; k < 3; ++k) {
        Button* b = PosturPanelUI::Tombol(arah->transform(), NAMA_SUMBU[0][size_t(k)], [self, k] {
            if (AturOutfitPanelUI* p = self.get()) p->PilihSumbu(k);
        });
        PosturPanelUI::Elemen(b->gameObject())->setFlexibleWidth(1);
        btnSumbu_[size_t(k)] = b;
    }

    RectTransform* geser = PosturPanelUI::Baris(isi->transform(), "Geser");
    barisGeser_ = PosturPanelUI::Elemen(geser->gameObject());
    // Without this the row would stretch its children and the two step buttons would not keep
    // their width of 90.
    geser->gameObject().getComponent<HorizontalLayoutGroup>()->setChildForceExpandWidth(false);
    btnMin_ = PosturPanelUI::Tombol(geser->transform(), "-", [self] {
        if (AturOutfitPanelUI* p = self.get()) p->Langkah(-1);
    });
    PosturPanelUI::Elemen(btnMin_->gameObject())->setPreferredWidth(90);
    slider_ = PosturPanelUI::Geser(geser->transform());
    slider_->onValueChanged().addListener([self](float x) {
        AturOutfitPanelUI* p = self.get();
        // diam_ is set while PilihSumbu changes the range; a value reported during that time is
        // not an edit by the player.
        if (!p || p->diam_) return;
        p->TulisNilai(x);
        p->segarkan();
    });
    btnPlus_ = PosturPanelUI::Tombol(geser->transform(), "+", [self] {
        if (AturOutfitPanelUI* p = self.get()) p->Langkah(+1);
    });
    PosturPanelUI::Elemen(btnPlus_->gameObject())->setPreferredWidth(90);
    txtNilai_ = PosturPanelUI::Teks(geser->transform(), "", TextAlignment::Midline);
    txtNilai_->setFontStyle(FontStyles::Bold);
    leNilai_ = PosturPanelUI::Elemen(txtNilai_->gameObject());

    RectTransform* lepas = RectTransform::create("LepasLain", &isi->transform());
    vLepas_ = &lepas->gameObject();
    leLepas_ = PosturPanelUI::Elemen(lepas->gameObject());
    auto* gulir = lepas->gameObject().addComponent<ScrollRect>();
    gulir->setHorizontal(true);
    gulir->setVertical(false);
    gulir->setMovementType(ScrollRect::MovementType::Clamped);
    gulir->setScrollSensitivity(20);
    RectTransform* jendela = PosturPanelUI::Penuh(lepas->transform(), "Viewport");
    jendela->gameObject().addComponent<Image>()->setColor({1, 1, 1, 0});
    jendela->gameObject().addComponent<Mask>();
    RectTransform* kartu = RectTransform::create("Kartu", &jendela->transform());
    // Anchored to the left edge over the full height with no width of its own; the size fitter
    // then gives it the width of its cards, so the strip grows to the right and can be scrolled.
    kartu->setAnchors({0, 0}, {0, 1});
    kartu->setPivot({0, 0.5f});
    kartu->setSizeDelta({0, 0});
    PosturPanelUI::Mendatar(kartu->gameObject(), 10);
    kartu->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    gulir->setViewport(jendela);
    gulir->setContent(kartu);
    isiLepas_ = kartu;
    lepas->gameObject().setActive(false);

    // KolomAksi hands its column back through this pointer, which lets the third button be added
    // below reset and save.
    RectTransform* aksi = nullptr;
    btnSimpan_ = PosturPanelUI::KolomAksi(
        akar,
        [self] {
            if (AturOutfitPanelUI* p = self.get()) p->Reset();
        },
        [self] {
            if (AturOutfitPanelUI* p = self.get()) p->Simpan();
        },
        aksi);
    kolomAksi_ = PosturPanelUI::Elemen(aksi->gameObject());
    Button* kembali = PosturPanelUI::Tombol(aksi->transform(), "Kembali", [] { Kembali(); });
    PosturPanelUI::Elemen(kembali->gameObject())->setFlexibleHeight(1);
}

// Turns the panel's current width and height into letter, column and row sizes. Nothing here
// follows a later change of size, so it has to be called again after the panel is placed anew.
void AturOutfitPanelUI::aturUkuran() {
    const Rect r = RectTransform::of(gameObject()).rect();
    const float w = r.width, h = r.height;
    // At a height of 160 this gives 140 * 0.15 = 21; very low or tall panels stop at 16 and 28.
    huruf_ = std::clamp((h - 20) * 0.15f, 16.0f, 28.0f);
    PosturPanelUI::HurufSama(gameObject(), huruf_);
    float lebarMode = 180;
    if (Button* b = btnSumbu_[2].get())
        if (Text* t = PosturPanelUI::TeksTombol(*b)) {
            // Borrows the third axis button's label to measure the longest mode name at the
            // current letter size, then puts the old text back. The extra 40 leaves room at the
            // sides.
            const std::string lama = t->text();
            t->setText("Lepas lain");
            lebarMode = t->preferredWidth() + 40;
            t->setText(lama);
        }
    lebarMode = std::max(lebarMode, std::clamp(w * 0.11f, 120.0f, 240.0f));
    if (LayoutElement* e = kolomMode_.get()) e->setPreferredWidth(lebarMode);
    const float lebarAksi = std::clamp(w * 0.15f, 140.0f, 280.0f);
    if (LayoutElement* e = kolomAksi_.get()) e->setPreferredWidth(lebarAksi);
    // Two rows share the height left after 20 of padding and 10 of spacing, so a height of 160
    // gives 65 each. The take-off strip gets the same height as one row.
    const float tinggiBaris = ((h - 20) - 10) * 0.5f;
    for (LayoutElement* e : {barisSumbu_.get(), barisGeser_.get(), leLepas_.get()})
        if (e) e->setPreferredHeight(tinggiBaris);
    if (LayoutElement* e = leLepas_.get()) e->setFlexibleHeight(0);
    // The value cell takes a fifth of the middle column, but at least 110. With w 1600, a mode
    // column of 180 and an action column of 240, 1140 remains and the cell becomes 228 wide.
    if (LayoutElement* e = leNilai_.get()) e->setPreferredWidth(std::max(110.0f, (w - 20 - lebarMode - lebarAksi - 20) * 0.2f));
    PosturPanelUI::HurufSama(gameObject(), huruf_);
    // Axis names and the value share narrow cells: they shrink to fit rather than lose letters.
    std::vector<Text*> sempit;
    for (auto& b : btnSumbu_)
        if (Button* x = b.get())
            if (Text* t = PosturPanelUI::TeksTombol(*x)) sempit.push_back(t);
    if (Text* t = txtNilai_.get()) sempit.push_back(t);
    for (Text* t : sempit) {
        t->setAutoSize(true);
        t->setFontSizeMin(12);
        t->setFontSizeMax(huruf_);
    }
}

// --- Modes, axes and values ------------------------------------------------------------------------------

void AturOutfitPanelUI::PilihMode(int m) {
    // Modes the avatar forbids lose their button, while taking items off stays available. With no
    // avatar, the buttons keep the visibility they had.
    if (AvatarCustomizer* a = avatar_.get()) {
        const SetelanAturOutfit& s = a->aturOutfit;
        const bool boleh[] = {s.bisaGeser, s.bisaPutar, s.bisaUkuran};
        for (int k = 0; k < 3; ++k)
            if (Button* b = btnMode_[size_t(k)].get()) b->gameObject().setActive(boleh[k]);
        if (Button* b = btnMode_[3].get()) b->gameObject().setActive(true);
    }
    for (int k = 0; k < 4; ++k) PosturPanelUI::Tandai(btnMode_[size_t(k)].get(), k == m);
    auto tampil = [](const Ref<LayoutElement>& e, bool on) {
        if (LayoutElement* x = e.get()) x->gameObject().setActive(on);
    };
    // The take-off view leaves mode_ untouched, so Mode() still reports the last slider mode, and
    // the slider methods keep a valid mode to work with.
    if (m == 3) {
        tampil(barisSumbu_, false);
        tampil(barisGeser_, false);
        if (GameObject* l = vLepas_.get()) l->setActive(true);
        isiLepas();
        return;
    }
    tampil(barisSumbu_, true);
    tampil(barisGeser_, true);
    if (GameObject* l = vLepas_.get()) l->setActive(false);
    mode_ = std::clamp(m, 0, 2);
    for (int i = 0; i < 3; ++i) {
        Button* b = btnSumbu_[size_t(i)].get();
        if (!b) continue;
        const char* label = NAMA_SUMBU[size_t(mode_)][size_t(i)];
        // Size is a single number with no axis, so even its one labelled button stays hidden.
        b->gameObject().setActive(label[0] != '\0' && mode_ != 2);
        if (Text* t = PosturPanelUI::TeksTombol(*b)) t->setText(label);
    }
    // Moving and turning keep the chosen axis when switching between them; size resets it to 0.
    PilihSumbu(mode_ == 2 ? 0 : sumbu_);
}

// Also serves as the reload of the slider: Reset and PilihMode call it to bring range, handle,
// texts and preview in line with the record.
void AturOutfitPanelUI::PilihSumbu(int i) {
    sumbu_ = std::clamp(i, 0, 2);
    for (int k = 0; k < 3; ++k) PosturPanelUI::Tandai(btnSumbu_[size_t(k)].get(), k == sumbu_);
    if (Slider* s = slider_.get()) {
        // The range change must not write a value into the record.
        diam_ = true;
        float lo = 0, hi = 0;
        Rentang(lo, hi);
        s->setMinValue(lo);
        s->setMaxValue(hi);
        s->setValueWithoutNotify(BacaNilai());
        diam_ = false;
    }
    segarkan();
}

// Limits are given in the units shown to the player: centimetres, degrees or percent. A geserMaks
// of 0.05 becomes -5 to 5. Scale limits entered the wrong way round, such as 1.2 and 0.8, still
// give 80 to 120. Without an avatar the default settings apply.
void AturOutfitPanelUI::Rentang(float& lo, float& hi) const {
    const AvatarCustomizer* a = avatar_.get();
    const SetelanAturOutfit s = a ? a->aturOutfit : SetelanAturOutfit{};
    if (mode_ == 0) {
        lo = -s.geserMaks * 100, hi = s.geserMaks * 100;
    } else if (mode_ == 1) {
        lo = -s.putarMaks, hi = s.putarMaks;
    } else {
        lo = std::min(s.skalaMin, s.skalaMaks) * 100, hi = std::max(s.skalaMin, s.skalaMaks) * 100;
    }
}

// The inverse of the conversion in TulisNilai; a scale of 1.05 reads as 105. The two must be
// changed together with Rentang.
float AturOutfitPanelUI::BacaNilai() const {
    if (mode_ == 0) return d_.geser[sumbu_] * 100;
    if (mode_ == 1) return d_.putar[sumbu_];
    return d_.skala * 100;
}

float AturOutfitPanelUI::Langkahnya() const { return mode_ == 0 ? 0.1f : 1.0f; }

void AturOutfitPanelUI::TulisNilai(float v) {
    const float l = Langkahnya();
    v = l * std::nearbyint(v / l);
    if (mode_ == 0) {
        d_.geser[sumbu_] = v / 100;
    } else if (mode_ == 1) {
        d_.putar[sumbu_] = v;
    } else {
        d_.skala = v / 100;
    }
    if (AvatarCustomizer* a = avatar_.get()) d_ = a->Jepit(d_);
}

// The step is held inside the range first: at 4.95 with an upper limit of 5, a step up gives 5 and
// not 5.05. The slider is then set from the stored value, without its event, so the edit is not
// written a second time.
void AturOutfitPanelUI::Langkah(int arah) {
    float lo = 0, hi = 0;
    Rentang(lo, hi);
    TulisNilai(std::clamp(BacaNilai() + Langkahnya() * float(arah), lo, hi));
    if (Slider* s = slider_.get()) s->setValueWithoutNotify(BacaNilai());
    segarkan();
}

// Values within half a step of the original read "Asli", which also avoids showing a signed zero.
// Degrees get a plus sign by hand because a negative number brings its own minus.
std::string AturOutfitPanelUI::TeksNilai() const {
    const float r = BacaNilai();
    if (mode_ == 1) {
        if (std::fabs(r) < 0.5f) return "Asli";
        return std::string(r > 0 ? "+" : "") + TextFormat::format("{0:0}", r) + "°";
    }
    if (mode_ == 2) {
        if (std::fabs(r - 100) < 0.5f) return "Asli";
        return TextFormat::format("{0:0}", r) + "%";
    }
    if (std::fabs(r) < 0.05f) return "Asli";
    // The row is the axis and the column is the sign, so -1.2 on axis 0 reads "Kiri 1.2 cm" and
    // the number itself is shown without a sign.
    static constexpr const char* kKata[3][2] = {{"Kiri", "Kanan"}, {"Bawah", "Atas"}, {"Mundur", "Maju"}};
    return std::string(kKata[sumbu_][r < 0 ? 0 : 1]) + " " + TextFormat::format("{0:0.0}", std::fabs(r)) + " cm";
}

std::string AturOutfitPanelUI::Judul() const {
    if (mode_ == 2) return "<b>" + namaItem_ + "</b>  <color=#9AA3AF>ukuran</color>";
    return "<b>" + namaItem_ + "</b>";
}

// Uses the same comparison as Simpan, so the button says saved exactly when the record gives a tap
// nothing to pay for.
std::string AturOutfitPanelUI::LabelSimpan() const {
    if (Sama(d_, tersimpan_))
        return std::string("<b>Tersimpan</b>\n<size=75%><color=") + PosturPanelUI::HIJAU + ">sudah dipakai</color></size>";
    return "<b>Simpan</b>\n<size=75%>" + PosturPanelUI::TeksHarga(Harga()) + "</size>";
}

// The common end of every edit: texts, preview and save label are all renewed from the record.
// Anything that changes the record must end here, or the avatar and the price label fall behind.
void AturOutfitPanelUI::segarkan() {
    AvatarCustomizer* a = avatar_.get();
    if (!a) return;
    if (Text* t = txtNilai_.get()) t->setText(TeksNilai());
    if (Text* t = txtJudul_.get()) t->setText(Judul());
    a->PreviewAtur(itemID_, d_);
    if (Button* b = btnSimpan_.get())
        if (Text* t = PosturPanelUI::TeksTombol(*b)) {
            t->setWordWrapping(true);
            t->setText(LabelSimpan());
        }
}

// --- Taking other items off ----------------------------------------------------------------------------

void AturOutfitPanelUI::isiLepas() {
    // The strip is rebuilt from scratch each time, so a category that was just taken off
    // disappears from it.
    for (auto& b : tombolLepas_)
        if (Button* x = b.get()) destroy(&x->gameObject());
    tombolLepas_.clear();
    RectTransform* isi = isiLepas_.get();
    if (!isi) return;
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    const float h = RectTransform::of(gameObject()).rect().height;
    Ref<AturOutfitPanelUI> self = this;
    for (T tipe : TIPE_LEPAS) {
        // The category being edited is left out; otherwise the item could be taken off while its
        // own panel is still adjusting it.
        if (tipe == tipe_ || !db) continue;
        const std::string id = PreferenceStore::shared().getString(AvatarCustomizer::KunciPakai(tipe));
        // An empty entry and both of these marks mean that nothing is worn in the category.
        if (id.empty() || id == "DEFAULT" || id == "KOSONG") continue;
        const ModPartData* d = db->GetPartByID(id, tipe);
        // Drops IDs the catalogue does not know, parts belonging to another category, and the
        // catalogue items that themselves stand for wearing nothing.
        if (!d || d->partType != tipe || GarageUIManager::ItemTidakPakai(d)) continue;
        Button* b = PosturPanelUI::Tombol(isi->transform(), std::string(NamaTipe(tipe)), [self, tipe] {
            if (AturOutfitPanelUI* p = self.get()) p->LepasKategori(tipe);
        });
        PosturPanelUI::Elemen(b->gameObject())->setPreferredWidth(std::clamp(h * 1.3f, 160.0f, 300.0f));
        if (Text* t = PosturPanelUI::TeksTombol(*b)) {
            t->setAutoSize(false);
            t->setFontSize(huruf_);
            t->setWordWrapping(true);
            t->setOverflowMode(TextOverflowMode::Ellipsis);
            t->setText("<b>" + std::string(NamaTipe(tipe)) + "</b>\n<size=80%>" + d->partName +
                       "</size>\n<size=75%><color=#FFC94D>Ketuk = lepas</color></size>");
        }
        tombolLepas_.push_back(b);
    }
    // A disabled card explains an empty strip. It is kept in the same list as the others, so the
    // next rebuild removes it too.
    if (tombolLepas_.empty()) {
        Button* b = PosturPanelUI::Tombol(isi->transform(), "Tidak ada item lain yang dipakai", [] {});
        PosturPanelUI::Elemen(b->gameObject())->setPreferredWidth(420);
        b->setInteractable(false);
        if (Text* t = PosturPanelUI::TeksTombol(*b)) {
            t->setAutoSize(false);
            t->setFontSize(huruf_);
        }
        tombolLepas_.push_back(b);
    }
    if (auto* s = isi->gameObject().getComponentInParent<ScrollRect>(true)) s->setHorizontalNormalizedPosition(0);
}

// Prefers the category's own catalogue item for wearing nothing and takes the first one found. The
// plain mark "KOSONG" is used when the category has none.
void AturOutfitPanelUI::LepasKategori(MotorPartType tipe) {
    GarageUIManager* ui = ui_.get();
    AvatarCustomizer* a = avatar_.get();
    if (!ui || !a) return;
    std::string kosong = "KOSONG";
    if (GameDatabaseManager* db = GameDatabaseManager::Instance.get())
        for (const ModPartData* d : db->GetPartsByCategory(tipe))
            if (d && GarageUIManager::ItemTidakPakai(d)) {
                kosong = d->id;
                break;
            }
    // Stored before the avatar is touched, because ApplyPart is given the category and no ID.
    PreferenceStore::shared().setString(AvatarCustomizer::KunciPakai(tipe), kosong);
    ZupSimpanPrefs::Minta();
    if (kosong != "KOSONG") {
        a->ApplyPart(tipe);
    } else {
        a->EquipItemBySaklar(tipe, "KOSONG", nullptr);
    }
    ui->SetelahLepasOutfit(tipe, false);
    audio(AudioID::Equip_Part);
    // Puts the unsaved edit back on the avatar after the change of outfit, since the panel stays
    // open on its own item.
    a->PreviewAtur(itemID_, d_);
    isiLepas();
}

// Changes the working record alone; the stored one stays until a paid save. Selecting the current
// axis again moves the slider and renews the preview.
void AturOutfitPanelUI::Reset() {
    d_ = DataAtur::Asli();
    PilihSumbu(sumbu_);
}

// An unchanged record returns early, so the player is not charged for nothing.
void AturOutfitPanelUI::Simpan() {
    GarageUIManager* ui = ui_.get();
    if (!ui || !avatar_ || Sama(d_, tersimpan_)) return;
    // The payment callback may run later, so it works on copies of the record and the ID. Reading
    // the members then could store newer edits that were not part of this purchase, or the values
    // of another item.
    const DataAtur salinan = d_;
    const std::string id = itemID_;
    Ref<AturOutfitPanelUI> self = this;
    ui->BayarLalu(Harga(), [salinan, id, self] {
        AvatarCustomizer::SimpanAturLokal(id, salinan);
        audio(AudioID::Buy_Success);
        // The save above counts even if the panel has moved on. If a helmet is being paid for and
        // the panel now shows a bag, the helmet is stored and the bag's saved state is left alone.
        if (AturOutfitPanelUI* p = self.get(); p && p->itemID_ == id) {
            p->tersimpan_ = salinan;
            p->segarkan();
        }
    });
}

}  // namespace zup::game
