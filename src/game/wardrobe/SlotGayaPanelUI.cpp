/*
 * Keeps a strip of numbered outfit slots at the right end of the chip row, where a click either
 * wears the stored look or, in save mode, stores the current one. A throttled lateUpdate runs Cek,
 * which shows or hides the strip, reports width changes to the chip row and calls Segarkan when a
 * text fingerprint of the shown state differs. Segarkan rebuilds labels, highlights and sizes from
 * the avatar's slots, and KlikSlot acts on a slot and redraws. Pasang must run first: it creates
 * the single instance that the static calls reach through aktif_.
 */
#include "game/wardrobe/SlotGayaPanelUI.h"

#include <algorithm>
#include <cmath>

#include "game/avatar/AvatarCustomizer.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/shell/AudioManager.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "platform/core/Core.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {
// Holds the button count to 1..30: 0 slots still gives one button, 40 gives thirty.
int SlotGayaPanelUI::JumlahTampil(int n) { return std::clamp(n, 1, 30); }

// Room the strip takes in the chip row, with 14 units of spacing; 0 when there is no strip or it
// is hidden.
float SlotGayaPanelUI::LebarTampil() {
    SlotGayaPanelUI* s = aktif_.get();
    RectTransform* isi = s ? s->isi_.get() : nullptr;
    if (!isi || !isi->gameObject().activeInHierarchy()) return 0;
    return isi->rect().width + 14;
}

void SlotGayaPanelUI::Pasang(GarageUIManager* ui) {
    // A second call while a strip exists does nothing, so there is never a duplicate in the row.
    if (aktif_ || !ui) return;
    ZupModifUI* modif = ZupModifUI::Instance.get();
    Transform* baris = modif ? modif->chipRow.get() : nullptr;
    if (!baris) return;
    PosturPanelUI::SiapkanGaya();
    RectTransform* rt = RectTransform::create("SlotGaya", baris);
    // The chip row's own layout must skip this object, which is pinned to the row's right edge by
    // its anchors instead.
    PosturPanelUI::Elemen(rt->gameObject())->setIgnoreLayout(true);
    rt->setAnchors({1, 0}, {1, 1});
    rt->setPivot({1, 0.5f});
    rt->setAnchoredPosition({-8, 0});
    rt->setSizeDelta({10, 0});
    auto* s = rt->gameObject().addComponent<SlotGayaPanelUI>();
    aktif_ = s;
    s->ui_ = ui;
    s->modif_ = modif;
    s->susun();
}

// Only leaves save mode; the strip itself stays, and its visibility is decided in Cek.
void SlotGayaPanelUI::Tutup() {
    SlotGayaPanelUI* s = aktif_.get();
    if (!s || !s->modeSimpan_) return;
    s->modeSimpan_ = false;
    s->Segarkan();
}

void SlotGayaPanelUI::onDestroy() {
    // Clears the shared reference only if it still points here, so a newer instance would keep its
    // registration.
    if (aktif_.get() == this) aktif_.reset();
}

void SlotGayaPanelUI::susun() {
    RectTransform* isi = RectTransform::create("Isi", &transform());
    // Anchor and pivot sit on the right edge, so the strip grows leftwards as the fitter widens
    // it; the height is set in Segarkan.
    isi->setAnchors({1, 0.5f}, {1, 0.5f});
    isi->setPivot({1, 0.5f});
    isi->setAnchoredPosition({0, 0});
    isi->gameObject().addComponent<Image>()->setColor({0.10f, 0.12f, 0.15f, 0.95f});
    auto* h = PosturPanelUI::Mendatar(isi->gameObject(), 6);
    h->setPadding(RectOffset{10, 6, 5, 5});
    h->setChildAlignment(TextAnchor::MiddleRight);
    isi->gameObject().addComponent<ContentSizeFitter>()->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    isi_ = isi;
    label_ = PosturPanelUI::Teks(isi->transform(), "Gaya", TextAlignment::MidlineLeft);
    Ref<SlotGayaPanelUI> self = this;
    simpan_ = PosturPanelUI::Tombol(isi->transform(), "Simpan", [self] {
        if (SlotGayaPanelUI* s = self.get()) {
            s->modeSimpan_ = !s->modeSimpan_;
            s->Segarkan();
        }
    });
    PosturPanelUI::Elemen(simpan_->gameObject());
    // Cek toggles this child rather than the component's own object, whose lateUpdate does the
    // checking.
    isi->gameObject().setActive(false);
}

AvatarCustomizer* SlotGayaPanelUI::avatar() const {
    GarageUIManager* ui = ui_.get();
    Transform* t = ui ? ui->activeAvatar.get() : nullptr;
    return t ? t->gameObject().getComponent<AvatarCustomizer>() : nullptr;
}

bool SlotGayaPanelUI::harusTampil() const {
    GarageUIManager* ui = ui_.get();
    ZupModifUI* m = modif_.get();
    AvatarCustomizer* a = avatar();
    if (!ui || ui->currentMode != GarageMode::Avatar || !a || !a->fiturSlotGaya || !m || !m->IsOpen()) return false;
    // While the wardrobe hook reports active, it alone decides, and a missing lemariTampilGaya
    // means hidden; otherwise the rail must offer a Badan part.
    if (lemariAktif && lemariAktif()) return lemariTampilGaya && lemariTampilGaya();
    return m->RailPunyaTipe(MotorPartType::Badan);
}

void SlotGayaPanelUI::lateUpdate() {
    // Unscaled time keeps the check running about every 0.2 s even when game time is paused.
    if (Time::unscaledTime() < cek_) return;
    cek_ = Time::unscaledTime() + 0.2f;
    Cek();
}

void SlotGayaPanelUI::Cek() {
    RectTransform* isi = isi_.get();
    if (!isi) return;
    const bool tampil = harusTampil();
    // Must come before the width is read, because LebarTampil gives 0 for an inactive strip.
    if (isi->gameObject().activeSelf() != tampil) isi->gameObject().setActive(tampil);
    if (!tampil) modeSimpan_ = false;
    const float lebar = LebarTampil();
    // The tolerance is relative: 0 against 0 is no change, 0 against 200 is. A width altered by
    // Segarkan below is picked up by the next check.
    if (std::fabs(lebar - lebarTerakhir_) > 1e-6f * std::max(std::fabs(lebar), std::fabs(lebarTerakhir_))) {
        lebarTerakhir_ = lebar;
        if (ZupModifUI* m = modif_.get()) m->SegarkanLebarChip();
    }
    if (!tampil) return;
    // Not null here, since harusTampil has just required an avatar.
    AvatarCustomizer* a = avatar();
    const std::string badan = AvatarCustomizer::BadanAktifID();
    // Joins body, slot count, mode, current look and the length of each slot's code. Body "A" with
    // three slots, the second holding 12 characters, gives "A#3#False#", the look, then "#0#12#0".
    std::string jejak = badan + "#" + std::to_string(a->jumlahSlotGaya) + "#" + (modeSimpan_ ? "True" : "False") + "#" +
                        AvatarCustomizer::KodeGayaSekarang();
    for (int n = 1; n <= a->jumlahSlotGaya; ++n) jejak += "#" + std::to_string(AvatarCustomizer::IsiSlot(badan, n).size());
    if (jejak != jejak_) {
        jejak_ = std::move(jejak);
        Segarkan();
    }
}

// Fixes the font before measuring, then sets minimum and preferred width alike so the layout
// cannot squeeze the button. With a minimum of 45, a text 12 wide gives 38 and becomes 45; one 70
// wide gives 96.
void SlotGayaPanelUI::ukur(Text* t, float ukuran, float minimum) {
    if (!t) return;
    t->setAutoSize(false);
    t->setFontSize(ukuran);
    t->setWordWrapping(false);
    const float lebar = std::max(t->preferredWidth() + 26, minimum);
    if (auto* e = t->gameObject().getComponentInParent<LayoutElement>(true)) {
        e->setPreferredWidth(lebar);
        e->setMinWidth(lebar);
    }
}

void SlotGayaPanelUI::Segarkan() {
    AvatarCustomizer* a = avatar();
    RectTransform* isi = isi_.get();
    if (!a || !isi) return;
    tinggi_ = 0.86f * RectTransform::of(gameObject()).rect().height;
    isi->setSizeDelta({isi->sizeDelta().x, tinggi_});
    const int jumlah = JumlahTampil(a->jumlahSlotGaya);
    Ref<SlotGayaPanelUI> self = this;
    // Buttons are only ever added; when the count drops, the surplus ones are hidden in the loop
    // below and reused later.
    while (int(slot_.size()) < jumlah) {
        const int n = int(slot_.size()) + 1;
        Button* b = PosturPanelUI::Tombol(isi->transform(), std::to_string(n), [self, n] {
            if (SlotGayaPanelUI* s = self.get()) s->KlikSlot(n);
        });
        PosturPanelUI::Elemen(b->gameObject());
        // Takes the save button's place among the siblings, so the numbers stay in order and
        // "Simpan" stays last.
        if (Button* s = simpan_.get()) b->transform().setSiblingIndex(s->transform().getSiblingIndex());
        slot_.push_back(b);
    }
    const float huruf = tinggi_ * 0.42f;
    if (Text* t = label_.get()) {
        t->setText(modeSimpan_ ? "<color=#FFC94D>Simpan ke slot</color>" : "<color=#9AA3AF>Gaya</color>");
        t->setAutoSize(false);
        t->setFontSize(huruf);
    }
    const std::string badan = AvatarCustomizer::BadanAktifID();
    const std::string sekarang = AvatarCustomizer::KodeGayaSekarang();
    for (size_t i = 0; i < slot_.size(); ++i) {
        Button* b = slot_[i].get();
        if (!b) continue;
        const int n = int(i) + 1;
        const bool tampil = n <= jumlah;
        b->gameObject().setActive(tampil);
        if (!tampil) continue;
        const std::string isiSlot = AvatarCustomizer::IsiSlot(badan, n);
        Text* t = PosturPanelUI::TeksTombol(*b);
        // In save mode every slot is clickable, and a filled one reads "Timpa 2" to announce
        // overwriting. Otherwise the slot equal to the current look is highlighted, other filled
        // ones are green, and empty ones are grey and disabled.
        if (modeSimpan_) {
            PosturPanelUI::Tandai(b, true);
            if (t) t->setText(isiSlot.empty() ? std::to_string(n) : "Timpa " + std::to_string(n));
            b->setInteractable(true);
        } else if (!isiSlot.empty() && isiSlot == sekarang) {
            PosturPanelUI::Tandai(b, true);
            if (t) t->setText(std::to_string(n));
            b->setInteractable(true);
        } else {
            PosturPanelUI::Tandai(b, false);
            if (t) t->setText(std::string("<color=") + (isiSlot.empty() ? "#9AA3AF" : "#6EE7A0") + ">" + std::to_string(n) + "</color>");
            b->setInteractable(!isiSlot.empty());
        }
        ukur(t, huruf, tinggi_ * 0.9f);
    }
    if (Button* s = simpan_.get()) {
        PosturPanelUI::Tandai(s, false);
        Text* t = PosturPanelUI::TeksTombol(*s);
        if (t) t->setText(modeSimpan_ ? "Batal" : "Simpan");
        ukur(t, huruf, 0);
    }
    // Applies the new widths at once instead of leaving them to a later layout pass.
    LayoutRebuilder::forceRebuildLayoutImmediate(*isi);
}

void SlotGayaPanelUI::KlikSlot(int n) {
    AvatarCustomizer* a = avatar();
    if (!a) return;
    AudioManager* audio = AudioManager::Instance.get();
    if (modeSimpan_) {
        a->SimpanSlot(n);
        modeSimpan_ = false;
        if (audio) audio->PlaySFX(AudioID::Buy_Success);
    } else {
        if (AvatarCustomizer::IsiSlot(AvatarCustomizer::BadanAktifID(), n).empty()) return;
        // Ends the preview before the slot is applied, so the cancel cannot act on the look just
        // put on.
        if (GarageUIManager* ui = ui_.get()) ui->CancelPreview();
        a->PakaiSlot(n);
        if (audio) audio->PlaySFX(AudioID::Equip_Part);
    }
    // A built fingerprint always contains "#", so an empty one never matches and the next visible
    // check redraws too.
    jejak_.clear();
    Segarkan();
}

std::vector<std::string> SlotGayaPanelUI::TeksSlot() const {
    std::vector<std::string> out;
    for (const auto& r : slot_)
        if (Button* b = r.get(); b && b->gameObject().activeSelf())
            if (Text* t = PosturPanelUI::TeksTombol(*b)) out.push_back(t->text());
    return out;
}

std::string SlotGayaPanelUI::Judul() const {
    Text* t = label_.get();
    return t ? t->text() : std::string{};
}

std::string SlotGayaPanelUI::TeksTombolSimpan() const {
    Button* b = simpan_.get();
    Text* t = b ? PosturPanelUI::TeksTombol(*b) : nullptr;
    return t ? t->text() : std::string{};
}

// Slots count from 1, so n = 1 reads index 0. Hidden surplus buttons and disabled empty slots give
// false.
bool SlotGayaPanelUI::SlotBisa(int n) const {
    if (n < 1 || n > int(slot_.size())) return false;
    Button* b = slot_[size_t(n - 1)].get();
    return b && b->gameObject().activeSelf() && b->interactable();
}

}  // namespace zup::game
