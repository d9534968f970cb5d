// The paint shop at work: choosing a zone, previewing colours, group painting,
// paying for every pending colour at once and the advert-paid factory reset.
#include "game/catalogue/MotorModManager.h"
#include "game/economy/AdsManager.h"
#include "game/economy/EconomyManager.h"
#include "game/paint/GaragePaintManager.h"
#include "game/paint/KunciCat.h"
#include "game/paint/PaintFinishSelector.h"
#include "game/paint/PaintablePart.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupBahasa.h"
#include "game/shell/ZupProfil.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/ColorPicker.h"

namespace zup::game {
namespace {

void bunyi(AudioID id) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(id);
}

void pesan(const std::string& teks) {
    if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(teks);
}

PaintFinishSelector* pemilihFinishAktif() {
    for (PaintFinishSelector* f : findObjectsOfType<PaintFinishSelector>())
        if (f->isActiveAndEnabled()) return f;
    return nullptr;
}

}  // namespace

// Selects a zone in a fixed order: hide what cannot be painted, mark the zone, highlight it, then
// hand its colour to the picker. Without a picker the highlight still happens. TerapkanReset calls
// this again to refresh the picker.
void GaragePaintManager::OnCategoryClicked(PaintType z) {
    ZupProfil::Sampel sampel(ZupProfil::CatKategori.get());
    if (!_nonPaintTersembunyi) HideNonPaintableRenderers();
    _adaTipeTerpilih = true;
    _tipeTerpilih = z;
    const GrupTampil* g = GrupAktif();
    if (_modeSeGrup && g) HighlightPartsForTypes(std::set<PaintType>(g->tipe.begin(), g->tipe.end()));
    else HighlightPartsForType(z);
    UpdateTombolSeGrup();

    ColorPicker* picker = fcp.get();
    if (!picker) return;
    if (PaintFinishSelector* f = pemilihFinishAktif()) f->OnCategorySelected(z);
    // The listener comes off before the picker gets its start colour and goes back on last. A
    // change event raised in between would otherwise be stored in pendingChanges, and a zone that
    // was merely looked at would count as unpaid.
    lepasListener();
    picker->setStaticMainPickingArea(false);
    picker->gameObject().setActive(true);
    Color c = GetCurrentColorOrPreview(z);
    c.a = 1;
    picker->setStartingColor(c);
    picker->setColor(c);
    pasangListener(z);
}

void GaragePaintManager::lepasListener() {
    if (ColorPicker* p = fcp.get()) p->onColorChanged().removeAllListeners();
}

// The zone is fixed when the listener is attached, but group mode and the active group are read at
// each colour change. Toggling group mode therefore needs no new listener. The Ref is checked on
// each event because the manager may be gone by then.
void GaragePaintManager::pasangListener(PaintType z) {
    ColorPicker* picker = fcp.get();
    if (!picker) return;
    Ref<GaragePaintManager> self = this;
    picker->onColorChanged().addListener([self, z](Color c) {
        GaragePaintManager* s = self.get();
        if (!s) return;
        const GrupTampil* g = s->GrupAktif();
        if (s->_modeSeGrup && g) {
            const std::vector<PaintType> tipe = g->tipe;
            s->ApplyPreviewColors(tipe, c);
            for (PaintType t : tipe) s->WarnaiContoh(t, c);
        } else {
            s->ApplyPreviewColor(z, c);
            s->WarnaiContoh(z, c);
        }
        s->UpdateTitikBelumBayar();
    });
}

// An unpaid preview comes before the saved colour, and that before the factory colour. A zone
// saved as red with a blue preview reports blue until the preview is paid for or dropped.
Color GaragePaintManager::GetCurrentColorOrPreview(PaintType t) const {
    if (auto it = pendingChanges.find(t); it != pendingChanges.end()) return it->second;
    Color c;
    if (TryGetWarnaTersimpan(t, c)) return c;
    return WarnaBawaanJenis(t);
}

void GaragePaintManager::ApplyPreviewColor(PaintType t, const Color& c) {
    MotorModManager* m = motor();
    if (!m) return;
    // The pending entry is set before the parts are written, because SetMaterialColor asks whether
    // the zone is pending when it picks the texture of solid parts.
    pendingChanges[t] = c;
    // A running blink draws from its own copy of the base colours, so without this its next frame
    // would paint the old colour over the preview.
    segarkanDasarKedip(t, c);
    for (PaintablePart* p : PartDi(m))
        if (p->partType == t) SetMaterialColor(*p, c);
}

// Records all zones first and then walks the bike's parts once, instead of searching the whole
// hierarchy again for each zone.
void GaragePaintManager::ApplyPreviewColors(const std::vector<PaintType>& tipe, const Color& c) {
    MotorModManager* m = motor();
    if (!m) return;
    for (PaintType t : tipe) {
        pendingChanges[t] = c;
        segarkanDasarKedip(t, c);
    }
    for (PaintablePart* p : PartDi(m))
        if (std::find(tipe.begin(), tipe.end(), p->partType) != tipe.end()) SetMaterialColor(*p, c);
}

// Switching on spreads the picker's colour over every zone of the group as a pending change.
// Switching off only narrows the highlight to the chosen zone; the colours already spread stay
// pending.
void GaragePaintManager::ToggleCatSeGrup() {
    const GrupTampil* g = GrupAktif();
    if (!g || !_adaTipeTerpilih) return;
    _modeSeGrup = !_modeSeGrup;
    if (!_modeSeGrup) {
        HighlightPartsForType(_tipeTerpilih);
    } else {
        const Color c = fcp ? fcp->color() : GetCurrentColorOrPreview(_tipeTerpilih);
        const std::vector<PaintType> tipe = g->tipe;
        ApplyPreviewColors(tipe, c);
        IsiContohKartu();
        HighlightPartsForTypes(std::set<PaintType>(tipe.begin(), tipe.end()));
    }
    UpdateTombolSeGrup();
    UpdateTitikBelumBayar();
}

void GaragePaintManager::ConfirmPurchaseAndSave() {
    if (pendingChanges.empty()) {
        pesan("Gak ada warna yang diubah bro!");
        return;
    }
    GlobalUIManager* g = GlobalUIManager::Instance.get();
    if (!g) return;
    // The purchase buys what is pending now, for the bike on show now: a bike switch or
    // a further preview while the popup is open changes nothing of it.
    const std::string id = motorID();
    const std::map<PaintType, Color> beli = pendingChanges;
    Ref<GaragePaintManager> self = this;
    g->ShowPurchaseConfirmation("Paket Cat Custom", paintCost, nullptr, [self, id, beli] {
        if (GaragePaintManager* s = self.get()) s->ProcessTransaction(id, beli);
    });
}

void GaragePaintManager::ProcessTransaction(const std::string& id, const std::map<PaintType, Color>& beli) {
    // Nothing pending any more (the shop closed meanwhile): nothing is charged.
    if (beli.empty() || id.empty() || pendingChanges.empty()) return;
    EconomyManager* e = EconomyManager::Instance.get();
    if (!e) return;
    // The price is charged once for the whole map, so three pending zones cost the same as one.
    // Nothing is saved unless the spending succeeds.
    if (!e->TrySpendMoney(static_cast<int64_t>(paintCost))) {
        // The message names the shortfall, not the price: with a cost of 5000 and 3500 in hand it
        // reports 1500.
        const int64_t kurang = static_cast<int64_t>(paintCost) - e->GetMoney();
        pesan(TextFormat::format("Duit kurang Rp {0:N0} buat ngecat!", kurang));
        bunyi(AudioID::Buy_Fail);
        Log::warning("❌ Gagal Ngecat: Duit Kurang.");
        return;
    }
    // If another bike is on show by now, the colours are still saved under the id they were bought
    // for, but the blink, pending colours and highlight are left alone because they belong to the
    // other bike.
    const bool diTampil = motorID() == id;
    if (diTampil) StopKedip(true);
    PreferenceStore& prefs = PreferenceStore::shared();
    for (const auto& [t, c] : beli) prefs.setString(KunciCat::Warna(id, t), KunciCat::TulisWarna(c));
    ZupSimpanPrefs::Minta();
    bunyi(AudioID::Buy_Success);
    Log::info("✅ CAT DIBELI!");
    if (!diTampil) return;
    // Cleared only after the keys are written: ResetHighlight below rewrites the highlighted parts
    // through GetWarnaDasar, which now has to find the bought colour in the preferences.
    pendingChanges.clear();
    UpdateTitikBelumBayar();
    ResetHighlight();
    ShowNonPaintableRenderers();
    KameraKePosisiCat();
}

// Zone and bike are captured before the advert starts, so a different selection made while it runs
// does not redirect the reset. Nothing is reset unless the callback reports the advert as watched.
void GaragePaintManager::ResetWarnaKeBawaan() {
    if (!_adaTipeTerpilih || !motor()) return;
    const PaintType z = _tipeTerpilih;
    const std::string id = motorID();
    AdsManager* ads = AdsManager::instance.get();
    if (!ads) {
        pesan(ZupBahasa::T("Iklan belum siap, coba lagi sebentar ya."));
        return;
    }
    Ref<GaragePaintManager> self = this;
    ads->ShowRewardedAdCallback(PENEMPATAN_RESET, [self, z, id](bool ditonton) {
        GaragePaintManager* s = self.get();
        if (!s) return;
        if (ditonton) s->TerapkanReset(z, id);
        else pesan(ZupBahasa::T("Iklan belum siap / belum selesai ditonton. Coba lagi ya."));
    });
}

void GaragePaintManager::TerapkanReset(PaintType z, const std::string& id) {
    // The advert takes time; if the bike on show has changed since, the reset is dropped and its
    // saved colour stays.
    if (id.empty() || motorID() != id) return;
    StopKedip(true);
    PreferenceStore::shared().deleteKey(KunciCat::Warna(id, z));
    ZupSimpanPrefs::Minta();
    Log::info("[Cat] " + std::string(NamaPaintType(z)) + " kembali ke warna pabrik (" + id + ")");
    // Both the saved key and the pending entry must be gone before kembalikanZona runs. It looks
    // for a saved colour first, and a zone still pending would keep the paint texture on solid
    // parts.
    pendingChanges.erase(z);
    kembalikanZona(z);
    IsiContohKartu();
    bunyi(AudioID::Buy_Success);
    // Only a shop still open on the same zone is refreshed, so that the picker shows the factory
    // colour. Group mode is carried across the call.
    if (_menuTerbuka && _adaTipeTerpilih && _tipeTerpilih == z) {
        const bool seGrup = _modeSeGrup;
        OnCategoryClicked(z);
        _modeSeGrup = seGrup;
        UpdateTombolSeGrup();
    }
    UpdateTitikBelumBayar();
}

}  // namespace zup::game
