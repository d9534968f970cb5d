// A tapped item previewed on the bike or rider, its action panel, the payment
// by the item's kind, keeping it, and putting the previous item back from the
// backup kept in the preference store; and the garage's play and tool buttons.
#include <algorithm>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/TokenManager.h"
#include "game/economy/ZupWallet.h"
#include "game/garage/controller/GarageManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/ZupPindahScene.h"
#include "game/shell/ZupProfil.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

using T = MotorPartType;

PreferenceStore& prefs() { return PreferenceStore::shared(); }

void suara(AudioID id) {
    if (AudioManager* a = AudioManager::Instance.get()) a->PlaySFX(id);
}

std::string tipeNama(MotorPartType t) { return std::string(NamaTipe(t)); }

std::string kunciMotor(const std::string& motorId, MotorPartType t) { return motorId + "_" + tipeNama(t); }
// The backup key is the prefix plus the complete worn key. For bike M1 and a type named Rangka the
// worn key is M1_Rangka, so cutting the prefix off a backup key gives back exactly the key to
// restore.
std::string kunciBackupMotor(const std::string& motorId, MotorPartType t) {
    return std::string(GarageUIManager::AWALAN_BACKUP_MOTOR) + kunciMotor(motorId, t);
}
// Holds only the type name, since avatar parts are not stored per bike. Code that restores from it
// adds EQUIPPED_ in front of the type.
std::string kunciBackupAvatar(MotorPartType t) { return std::string(GarageUIManager::AWALAN_BACKUP_AVATAR) + tipeNama(t); }

std::string ribuan(int64_t n) { return NumberFormat::format(n, "N0"); }

// Tells only whether the ad hook is set; whether an ad was watched to the end comes back later
// through the callback.
bool adaIklan() { return static_cast<bool>(EkonomiKait::kait().iklanHadiah); }

bool bayarDiamond(int32_t n) {
    // The luck-token balance is the wallet's diamonds.
    TokenManager* tm = TokenManager::Instance.get();
    // A negative price is refused before it reaches the token manager. A missing manager also
    // gives false, so callers treat it like a balance that is too low.
    return tm && n >= 0 && tm->TrySpendTokens(n);
}

void hitungKlikIklan() {
    if (auto& hitung = EkonomiKait::kait().hitungKlikIklan) hitung();
}

}  // namespace

bool GarageUIManager::IsWorldCupEventActive() { return prefs().getInt("WORLDCUP_EVENT_ACTIVE", 0) == 1; }

// currentlyPreviewedData stays set after the panel closes, so the panel's visibility decides
// whether it still counts as the selection.
const ModPartData* GarageUIManager::BarangDipilih() const {
    GameObject* p = previewActionPanel.get();
    return p && p->activeInHierarchy() ? currentlyPreviewedData : nullptr;
}

// Runs in up to two passes. With _klikSiap false, an item that has a prefab path only starts a
// load and returns; the load's callback then calls this method again with the flag set, and that
// pass does the preview and opens the panel.
void GarageUIManager::OnItemClicked(MotorPartType t, const ModPartData* d) {
    ZupProfil::Sampel sampel(&ZupProfil::Penanda("ZUP.GarageUI.OnItemClicked"));
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!db || !d) {
        Log::warning("[Garage] Database belum siap / item kosong — klik item diabaikan");
        return;
    }
    if (!_klikSiap) {
        if (!d->jalurPrefab.empty()) {
            Ref<GarageUIManager> self = this;
            // The callback keeps the id and looks the part up again, so it does not rely on the
            // pointer lasting through the load. The Ref likewise tells it whether the manager
            // still exists.
            const std::string id = d->id;
            PartPrefabLoader::MuatDulu(d->jalurPrefab, [self, t, id] {
                GarageUIManager* m = self.get();
                GameDatabaseManager* db2 = GameDatabaseManager::Instance.get();
                // A menu that was closed or destroyed during the load drops the tap.
                if (!m || !m->isActiveAndEnabled() || !db2) return;
                m->_klikSiap = true;
                m->OnItemClicked(t, db2->GetPartByID(id, t));
                // The flag covers only the nested call; left true, it would make the next tap skip
                // its load.
                m->_klikSiap = false;
            });
            return;
        }
        // This item has nothing to load. A load still pending from an earlier tap is cancelled, or
        // its item would arrive later and replace this one.
        if (PartPrefabLoader::LagiMuat()) PartPrefabLoader::BatalMuatDulu();
    }
    // Placed after the loading pass has returned, so a tap that waited for its prefab is counted
    // once.
    hitungKlikIklan();
    const std::string motorId = idMotorMode();
    const bool dimiliki = GameDatabaseManager::IsItemOwned(d, motorId);
    if (currentMode != GarageMode::Avatar)
        if (MotorModManager* m = motor()) {
            // Reported on the tap itself, before the item is paid for or kept.
            if (kait().misiModifikasi) kait().misiModifikasi(t, m->motorIDString);
            Log::info("🔧 TRACKING MODIF PART: " + tipeNama(t) + " untuk motor " + m->motorIDString);
        }
    // Has to be read before PreviewVisualOnly: in Avatar mode the preview writes this id into the
    // worn key, and every tapped item would then look already worn.
    const bool dipakai = IdDipakai(t) == d->id;
    PreviewVisualOnly(t, d);
    currentlyPreviewedData = d;
    // At most one warning.
    auto peringatan = [](const std::string& teks, float detik) {
        // Without the hook the warning goes to the log, so the tap carries on either way.
        if (kait().peringatan) {
            kait().peringatan(teks, detik);
        } else {
            Log::warning("[Garage] " + teks);
        }
    };
    // Built-in frames, known by their id prefix, skip this warning. The branches are ordered
    // frame, pipe, under bone, and the first that matches wins.
    if (t == T::Rangka && !d->id.starts_with("RangkaBawaan_")) {
        peringatan("<color=#FF9F1C>PERHATIAN</color>  Ganti rangka bikin posisi part bisa bergeser.\nAtur ulang lewat modif "
                   "<color=#FF9F1C>FITMENT</color> & <color=#FF9F1C>TRONDOL</color>.",
                   5);
    } else if (TipePipa(t) && PipaBukanBawaan(t, d->id)) {
        peringatan("<color=#FF9F1C>PERHATIAN</color>  Pipa knalpot ini belum tentu pas di motor ini.\nAtur posisi & "
                   "<color=#FF9F1C>LEKUKAN PIPA</color> lewat modif <color=#FF9F1C>FITMENT</color> (ketuk bola kuning di pipa).",
                   6);
    } else if (currentMode == GarageMode::Motor && kait().tipeUnderBone && kait().tipeUnderBone(t) &&
               d->id != "TanpaBreket_UnderBone" && d->id != "TikdaPakai_UnderBone") {
        // Reached only in Motor mode for types the hook accepts; the two ids excluded above get no
        // placement message.
        peringatan(NotifUnderBone(t, d, motorId), 6);
    }
    tampilPanelAksi(t, d, motorId, dimiliki, dipakai);
    // The part is passed on only in Avatar mode; for a bike the hook gets the type and a null
    // part.
    if (kait().setelahKlikItem) kait().setelahKlikItem(t, currentMode == GarageMode::Avatar ? d : nullptr);
}

// Shows an item at once, without the prefab wait. Cancelling first keeps an older load from
// replacing it, and putting back the previous flag value, not plain false, keeps a surrounding
// call that had set it intact.
void GarageUIManager::OnItemClickedLangsung(MotorPartType t, const ModPartData* d) {
    PartPrefabLoader::BatalMuatDulu();
    const bool sebelum = _klikSiap;
    _klikSiap = true;
    OnItemClicked(t, d);
    _klikSiap = sebelum;
}

// Fills the panel from values the caller read before the preview began, then rewires the button
// for this one item. Missing texts or a missing button are skipped, and without a panel nothing
// happens.
void GarageUIManager::tampilPanelAksi(MotorPartType t, const ModPartData* d, const std::string& motorId, bool dimiliki,
                                      bool dipakai) {
    GameObject* panel = previewActionPanel.get();
    if (!panel) return;
    panel->setActive(true);
    // Starts at zero scale and grows to full size in 0.2 seconds, with OutBack overshooting
    // slightly. The getter and setter go through a Ref, so they cope with the panel being
    // destroyed midway.
    panel->transform().setLocalScale(Vector3{});
    Ref<Transform> tr = &panel->transform();
    if (auto tw = TweenEngine::shared().toVector3(
            panel, [tr] { return tr ? tr->localScale() : Vector3{}; },
            [tr](Vector3 v) {
                if (Transform* x = tr.get()) x->setLocalScale(v);
            },
            Vector3{1, 1, 1}, 0.2f))
        tw->setEase(Ease::OutBack);
    if (Text* n = previewItemNameText.get()) n->setText(d->partName);
    Button* tombol = btnActionEquipOrBuy.get();
    // The previous item may have left the button disabled, because it was worn, its event had
    // ended or it had been pressed. Each item therefore starts enabled, and the cases below switch
    // it off again.
    if (tombol) tombol->setInteractable(true);
    std::string baris, label;
    if (dimiliki) {
        baris = "<color=green>DIMILIKI</color>";
        label = dipakai ? "SEDANG DIPAKAI" : "PAKAI SEKARANG";
        if (dipakai && tombol) tombol->setInteractable(false);
    } else {
        switch (d->caraBayar) {
            case CaraBayar::Diamond:
                baris = "<color=#7FE7FF>" + ribuan(d->hargaDiamond) + " DIAMOND</color>";
                break;
            case CaraBayar::Iklan:
                baris = "<color=#7CFF7C>GRATIS NONTON IKLAN</color>";
                break;
            default: {
                MotorModManager* m = motor();
                // Uses the bike's garage price, or the rebased base price when there is no bike.
                // ExecuteActionPanel and TryBuyAndEquip repeat the same expression, and all three
                // must change together or the price shown and the price charged will differ.
                const int64_t harga = m ? m->HargaPartDiGarasi(d) : EkonomiRebase::Harga(d->price);
                baris = formatMoney(harga);
            }
        }
        label = d->caraBayar == CaraBayar::Iklan ? "TONTON IKLAN" : "BELI BARANG INI";
        // Comes last so that it overrides the price and label chosen above. It sits in the branch
        // for items not owned, so an event item bought earlier can still be worn after the event.
        if (d->worldCupEventOnly && !IsWorldCupEventActive()) {
            baris = "<color=#FF5555>EVENT BERAKHIR</color>";
            label = "EVENT BERAKHIR";
            if (tombol) tombol->setInteractable(false);
        }
    }
    if (Text* p = previewItemPriceText.get()) p->setText(baris);
    if (Text* l = btnActionText.get()) l->setText(label);
    if (!tombol) return;
    // Without this, listeners of items shown earlier would run too, and one press would act on
    // several parts.
    tombol->onClick().removeAllListeners();
    Ref<GarageUIManager> self = this;
    Ref<Button> tb = tombol;
    const std::string id = d->id;
    tombol->onClick().addListener([self, tb, t, id, motorId, dimiliki] {
        // Disabled before the action runs, so a quick second tap cannot start it twice. The next
        // tampilPanelAksi enables it again.
        if (Button* b = tb.get()) b->setInteractable(false);
        GarageUIManager* m = self.get();
        GameDatabaseManager* db = GameDatabaseManager::Instance.get();
        if (m && db) m->ExecuteActionPanel(t, db->GetPartByID(id, t), motorId, dimiliki);
    });
}

// Shows a part without keeping it: the worn value is backed up first, then the part is put on.
// SaveEquippedItem or RevertPreviewToOriginal ends the preview.
void GarageUIManager::PreviewVisualOnly(MotorPartType t, const ModPartData* d) {
    MotorModManager* m = currentMode == GarageMode::Motor ? motor() : nullptr;
    // Backs up only when a preview starts or moves to another type. If A is worn and B then C of
    // the same type are tapped, the backup stays A; taken on each tap it would become B, which was
    // never kept.
    if (!isPreviewing || pendingPreviewType != t) {
        if (m) {
            // With nothing stored this writes an empty string, which the revert reads as the
            // slot's default part.
            prefs().setString(kunciBackupMotor(m->motorIDString, t), prefs().getString(kunciMotor(m->motorIDString, t)));
            if (kait().cadangkanPratinjau) kait().cadangkanPratinjau(m->motorIDString, t);
            if (kait().cadangkanUtama) kait().cadangkanUtama(m->motorIDString, t);
            if (kait().cadangkanBreket) kait().cadangkanBreket(m->motorIDString, t);
        } else if (currentMode == GarageMode::Avatar) {
            prefs().setString(kunciBackupAvatar(t), prefs().getString("EQUIPPED_" + tipeNama(t)));
        }
    }
    isPreviewing = true;
    pendingPreviewType = t;
    // Remembers which bike the preview belongs to, so a later revert goes to that bike even when
    // another one is on show.
    pendingPreviewMotorID = m ? m->motorIDString : std::string{};
    if (m) {
        m->EquipPart(t, d, true);
    } else if (currentMode == GarageMode::Avatar) {
        // applyPart is given only the type, so the id is stored before the call.
        prefs().setString("EQUIPPED_" + tipeNama(t), d->id);
        if (kait().applyPart) kait().applyPart(t);
    }
}

// Splits the press three ways: an owned part is kept at once, a part not priced in coins goes
// straight to TryBuyAndEquip, and a coin part asks for confirmation first.
void GarageUIManager::ExecuteActionPanel(MotorPartType t, const ModPartData* d, const std::string& motorId, bool dimiliki) {
    if (!d) return;
    if (dimiliki) {
        suara(AudioID::Equip_Part);
        SaveEquippedItem(t, d);
        RefreshAllItems();  // the worn mark moves to this card
        // The empty second argument leaves the price line alone, which already says the item is
        // owned.
        aksiSelesai("SEDANG DIPAKAI", {});
        return;
    }
    if (d->caraBayar != CaraBayar::Koin) {
        TryBuyAndEquip(t, d, motorId);
        return;
    }
    GlobalUIManager* g = GlobalUIManager::Instance.get();
    // Coins are spent only after a confirmation, so without the popup's manager the press ends
    // here with nothing charged.
    if (!g) return;
    MotorModManager* m = motor();
    const int64_t harga = m ? m->HargaPartDiGarasi(d) : EkonomiRebase::Harga(d->price);
    Ref<GarageUIManager> self = this;
    const std::string id = d->id;
    g->ShowPurchaseConfirmation(
        d->partName, harga, nullptr,
        [self, t, id, motorId] {
            // The popup can outlive the menu, so the manager and the part are both looked up again
            // on confirmation.
            GarageUIManager* ui = self.get();
            GameDatabaseManager* db = GameDatabaseManager::Instance.get();
            if (ui && db) ui->TryBuyAndEquip(t, db->GetPartByID(id, t), motorId);
        },
        [] { Log::info("Batal beli dari Popup, tapi preview tetap jalan."); });
}

// Changes only the texts. The button stays disabled from the press, which suits an item that is
// now worn.
void GarageUIManager::aksiSelesai(const std::string& label, const std::string& baris) {
    if (Text* l = btnActionText.get()) l->setText(label);
    if (!baris.empty())
        if (Text* p = previewItemPriceText.get()) p->setText(baris);
}

// Takes payment by the item's kind. A payment that goes through leads to SuksesBeli; one that
// fails puts the previous part back and closes the panel.
void GarageUIManager::TryBuyAndEquip(MotorPartType t, const ModPartData* d, const std::string& motorId) {
    ZupProfil::Sampel sampel(&ZupProfil::Penanda("ZUP.GarageUI.TryBuyAndEquip"));
    if (!d) return;
    switch (d->caraBayar) {
        case CaraBayar::Gratis:
            SuksesBeli(t, d, motorId);
            return;
        case CaraBayar::Diamond:
            // The spending happens inside the condition, so the item is granted only once the
            // diamonds have been taken.
            if (bayarDiamond(d->hargaDiamond)) {
                SuksesBeli(t, d, motorId);
            } else {
                GagalBeli(t, motorId, "Diamond kurang!");
            }
            return;
        case CaraBayar::Iklan: {
            if (!adaIklan()) {
                GagalBeli(t, motorId, "Iklan belum siap, coba lagi nanti.");
                return;
            }
            Ref<GarageUIManager> self = this;
            const std::string id = d->id;
            // The answer comes after this method has returned, so the callback holds a Ref, the id
            // and the bike id, all of them its own copies.
            EkonomiKait::mintaIklanHadiah("garasi_" + id, [self, t, id, motorId](bool ditonton) {
                GarageUIManager* m = self.get();
                GameDatabaseManager* db = GameDatabaseManager::Instance.get();
                if (!m || !db) return;
                if (ditonton) {
                    m->SuksesBeli(t, db->GetPartByID(id, t), motorId);
                } else {
                    m->GagalBeli(t, motorId, "Iklan belum selesai ditonton.");
                }
            });
            return;
        }
        default:
            // Coin items leave the switch here and are charged below.
            break;
    }
    MotorModManager* m = motor();
    const int64_t harga = m ? m->HargaPartDiGarasi(d) : EkonomiRebase::Harga(d->price);
    EconomyManager* eco = EconomyManager::Instance.get();
    // A missing economy manager counts as a failed payment, not as a free item.
    if (eco && eco->TrySpendMoney(harga)) {
        SuksesBeli(t, d, motorId);
        return;
    }
    suara(AudioID::Buy_Fail);
    pesan("Duit Koin Kurang!");
    RevertPreviewToOriginal(t, motorId);
    if (GameObject* p = previewActionPanel.get()) p->setActive(false);
}

// Runs after payment. Ownership is recorded before the cards are refreshed, so that
// UpdateOwnedStatus can already find the new item owned.
void GarageUIManager::SuksesBeli(MotorPartType t, const ModPartData* d, const std::string& motorId) {
    if (!d) return;
    suara(AudioID::Buy_Success);
    GameDatabaseManager::PurchaseItem(d->id, motorId);
    Log::info("[GarageUI] " + motorId + (motorId.empty() ? "" : " ") + tipeNama(t) + ": " + d->id + " dibeli");
    SaveEquippedItem(t, d);
    RefreshAllItems();
    aksiSelesai("SEDANG DIPAKAI", "<color=green>DIMILIKI</color>");
}

void GarageUIManager::GagalBeli(MotorPartType t, const std::string& motorId, const std::string& teks) {
    suara(AudioID::Buy_Fail);
    pesan(teks);
    RevertPreviewToOriginal(t, motorId);
    // The revert closes the panel too, but it returns early when no preview is running; this line
    // covers that case.
    if (GameObject* p = previewActionPanel.get()) p->setActive(false);
}

// Turns the running preview into the kept choice by dropping its backup. Payment or ownership must
// be settled before the call.
void GarageUIManager::SaveEquippedItem(MotorPartType t, const ModPartData* d) {
    if (!d) return;
    MotorModManager* m = currentMode == GarageMode::Motor ? motor() : nullptr;
    if (m) {
        prefs().setString(kunciMotor(m->motorIDString, t), d->id);
        // A backup that stayed would make PulihkanBackupTertinggal take this part for an unpaid
        // preview and put the old one back.
        prefs().deleteKey(kunciBackupMotor(m->motorIDString, t));
        if (kait().hapusCadangan) kait().hapusCadangan(m->motorIDString);
        if (kait().hapusCadanganUtama) kait().hapusCadanganUtama(m->motorIDString);
        if (kait().hapusCadanganBreket) kait().hapusCadanganBreket(m->motorIDString, t);
        Log::info("[GarageUI] " + m->motorIDString + " " + tipeNama(t) + ": " + d->id + " dipakai");
        ZupSimpanPrefs::Minta();
        isPreviewing = false;
        return;
    }
    if (currentMode == GarageMode::Avatar) {
        // The worn key is not written here, since PreviewVisualOnly has already stored the id. In
        // Avatar mode a preview of the same part must therefore come first.
        prefs().deleteKey(kunciBackupAvatar(t));
        ZupSimpanPrefs::Minta();
        if (kait().misiAvatar) kait().misiAvatar();
        Log::info("👤 TRACKING CUSTOMIZE AVATAR: " + d->partName);
    }
    isPreviewing = false;
    // Only a newly kept avatar body raises this, and by then the preview flag is cleared, so
    // listeners see a finished state.
    if (t == T::Badan && currentMode == GarageMode::Avatar) OnCategoriesChanged.raise();
}

// Puts back what the backup holds and ends the preview. In Motor mode with an empty bike id there
// is nothing to restore, and only the flag and the panel are reset.
void GarageUIManager::RevertPreviewToOriginal(MotorPartType t, const std::string& motorId) {
    if (!isPreviewing) return;
    Log::info("[SYSTEM] Membatalkan Preview! Balikin visual " + tipeNama(t) + " ke standar.");
    MotorModManager* m = motor();
    if (currentMode == GarageMode::Motor && !motorId.empty()) {
        const std::string nilai = prefs().getString(kunciBackupMotor(motorId, t));
        // The stored value is restored whether or not that bike is on show; refitting the model
        // below needs the bike to be present.
        prefs().setString(kunciMotor(motorId, t), nilai);
        // A preview belongs to its bike: another bike on show is never fitted from it.
        if (m && m->motorIDString == motorId) {
            GameDatabaseManager* db = GameDatabaseManager::Instance.get();
            const ModPartData* lama = !nilai.empty() && db ? db->GetPartByID(nilai, t) : nullptr;
            if (lama) {
                m->EquipPart(t, lama, true);
            } else {
                // Reached when the backup is empty, the database is missing or the id is no longer
                // found, so the slot gets its default part instead of keeping the previewed one.
                m->PasangBawaanSlot(t);
            }
            if (kait().kembalikanPratinjau) kait().kembalikanPratinjau(*m);
            if (kait().kembalikanUtama) kait().kembalikanUtama(*m);
            if (kait().kembalikanBreket) kait().kembalikanBreket(*m, t);
        } else if (nilai.empty()) {
            // For a bike not on show, an empty backup means nothing was stored before, so the key
            // is removed instead of staying as an empty entry.
            prefs().deleteKey(kunciMotor(motorId, t));
        }
        // Restored: a backup left behind would read as an unkept preview for good.
        prefs().deleteKey(kunciBackupMotor(motorId, t));
        ZupSimpanPrefs::Minta();
    } else if (currentMode == GarageMode::Avatar) {
        // The old id goes back before its backup is deleted and before applyPart is told which
        // type to refresh.
        prefs().setString("EQUIPPED_" + tipeNama(t), prefs().getString(kunciBackupAvatar(t)));
        prefs().deleteKey(kunciBackupAvatar(t));
        if (kait().applyPart) kait().applyPart(t);
    }
    isPreviewing = false;
    if (GameObject* p = previewActionPanel.get()) p->setActive(false);
}

void GarageUIManager::CancelPreview() {
    ZupProfil::Sampel sampel(&ZupProfil::Penanda("ZUP.GarageUI.CancelPreview"));
    if (kait().tutupPanelLemari) kait().tutupPanelLemari();
    // Uses the type and bike remembered when the preview was made, not whatever is selected now.
    if (isPreviewing) RevertPreviewToOriginal(pendingPreviewType, pendingPreviewMotorID);
}

// Undoes previews that ended without being kept or reverted, such as when the game closed in the
// middle of one. Any backup key still in the store marks such a preview.
void GarageUIManager::PulihkanBackupTertinggal() {
    // Collected first and applied afterwards, because the loops below add and delete keys and must
    // not change the store while its entries are being walked.
    std::vector<std::pair<std::string, std::string>> motorBackup, avatarBackup;
    for (const auto& [kunci, nilai] : prefs().entries()) {
        const auto* teks = std::get_if<std::string>(&nilai);
        if (kunci.starts_with(AWALAN_BACKUP_MOTOR)) {
            // Cuts off the prefix to get the worn key, so a backup for M1_Rangka yields M1_Rangka.
            // A value that is not a string is treated as empty.
            motorBackup.emplace_back(kunci.substr(std::string_view(AWALAN_BACKUP_MOTOR).size()), teks ? *teks : "");
        } else if (kunci.starts_with(AWALAN_BACKUP_AVATAR)) {
            avatarBackup.emplace_back(kunci.substr(std::string_view(AWALAN_BACKUP_AVATAR).size()), teks ? *teks : "");
        }
    }
    for (const auto& [kunciPart, nilai] : motorBackup) {
        Log::info("[Garage] preview yang belum dibayar dibalikin: " + kunciPart);
        if (nilai.empty()) {
            // An empty backup means the slot had nothing stored; without the key, IdDipakai falls
            // back to the slot's default.
            prefs().deleteKey(kunciPart);
        } else {
            prefs().setString(kunciPart, nilai);
        }
        // Deleted only after the worn value is back, since the backup is the only record of it.
        prefs().deleteKey(std::string(AWALAN_BACKUP_MOTOR) + kunciPart);
    }
    for (const auto& [tipe, nilai] : avatarBackup) {
        prefs().setString("EQUIPPED_" + tipe, nilai);
        prefs().deleteKey(std::string(AWALAN_BACKUP_AVATAR) + tipe);
    }
    if (!motorBackup.empty() || !avatarBackup.empty()) ZupSimpanPrefs::Minta();
    // Runs even when no backup was found above, so the hook does its own check each time.
    if (kait().pulihkanBreketTertinggal) kait().pulihkanBreketTertinggal();
}

// Gives the id stored as worn for the current mode, or an empty string in Motor mode without a
// bike. During an avatar preview this is the previewed id, since the preview writes to the same
// key.
std::string GarageUIManager::IdDipakai(MotorPartType t) const {
    std::string id;
    if (currentMode == GarageMode::Avatar) {
        id = prefs().getString("EQUIPPED_" + tipeNama(t));
    } else {
        MotorModManager* m = motor();
        if (!m) return {};
        id = prefs().getString(kunciMotor(m->motorIDString, t));
        // Nothing stored: the slot wears its default (an empty entry such as "Tidak Pakai").
        if (id.empty())
            if (const ModSlot* slot = m->SlotDari(t)) id = slot->defaultPartID;
    }
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    // Stored ids and slot defaults both pass through IDBaru, so callers compare against its
    // result, not the raw stored text.
    return db ? db->IDBaru(id) : id;
}

void GarageUIManager::RefreshAllItems() {
    for (auto& k : buttonPool) {
        GameObject* g = k.get();
        // Pooled cards that are not in use are inactive and skipped. The rest update their marks
        // in place, without the list being rebuilt.
        if (!g || !g->activeSelf()) continue;
        if (ModItemUI* ui = g->getComponent<ModItemUI>()) ui->UpdateOwnedStatus();
    }
}

// Charges for something and then runs the given action. Unlike TryBuyAndEquip it records no
// purchase and touches neither preview nor panel, so the action has to do whatever keeping is
// needed.
void GarageUIManager::BayarLalu(const ModPartData* r, std::function<void()> sukses) {
    auto gagal = [this](const std::string& teks) {
        suara(AudioID::Buy_Fail);
        pesan(teks);
    };
    // A null item, a free one and a coin price of zero or less all succeed at once. A diamond
    // price of zero is not caught here and still goes through bayarDiamond.
    if (!r || r->caraBayar == CaraBayar::Gratis || (r->caraBayar == CaraBayar::Koin && r->price <= 0)) {
        if (sukses) sukses();
        return;
    }
    if (r->caraBayar == CaraBayar::Diamond) {
        if (bayarDiamond(r->hargaDiamond)) {
            if (sukses) sukses();
        } else {
            gagal("Diamond kurang!");
        }
        return;
    }
    if (r->caraBayar == CaraBayar::Iklan) {
        if (!adaIklan()) {
            gagal("Iklan belum siap, coba lagi nanti.");
            return;
        }
        Ref<GarageUIManager> self = this;
        // The action is copied into the callback so that it lasts until the ad ends. The failure
        // steps are written out again there because the gagal helper holds a plain this, which may
        // be gone by then.
        EkonomiKait::mintaIklanHadiah("garasi_bayar", [self, sukses](bool ditonton) {
            GarageUIManager* m = self.get();
            if (!m) return;
            if (ditonton) {
                if (sukses) sukses();
            } else {
                suara(AudioID::Buy_Fail);
                m->pesan("Iklan belum selesai ditonton.");
            }
        });
        return;
    }
    EconomyManager* eco = EconomyManager::Instance.get();
    if (eco && eco->TrySpendMoney(EkonomiRebase::Harga(r->price))) {
        if (sukses) sukses();
    } else {
        gagal("Duit Koin Kurang!");
    }
}

void GarageUIManager::SetelahLepasOutfit(MotorPartType t, bool tutupPanel) {
    // Ends the preview only if it was for the outfit type just removed; one of another type goes
    // on.
    if (isPreviewing && pendingPreviewType == t) isPreviewing = false;
    // With the backup gone, no later restore can put the removed outfit back on.
    prefs().deleteKey(kunciBackupAvatar(t));
    ZupSimpanPrefs::Minta();
    if (tutupPanel)
        if (GameObject* p = previewActionPanel.get()) p->setActive(false);
    RefreshAllItems();
    if (kait().misiAvatar) kait().misiAvatar();
}

// Previews and keeps in one go, without payment or panel. The preview has to come first, because
// for the avatar it is the step that stores the id. Callers settle ownership beforehand.
void GarageUIManager::EquipItemDirectly(MotorPartType t, const ModPartData* d) {
    if (!d) return;
    PreviewVisualOnly(t, d);
    SaveEquippedItem(t, d);
}

std::string GarageUIManager::NotifUnderBone(MotorPartType t, const ModPartData* d, const std::string& motorId) {
    const std::string nama = t == T::Breket_UnderBone ? "Breket" : "Under bone";
    const std::string baris2 = "\nTekan <color=#FF9F1C>⚙ ATUR</color> di kanan baris kategori, atau pakai modif "
                               "<color=#FF9F1C>FITMENT</color> (premium).";
    // The hook decides if it is set. Otherwise the part counts as another bike's when its list is
    // not empty and lacks this bike: a list of M1 alone gives true for M2, and an empty list gives
    // false for every bike.
    const bool lain = d && (kait().dariMotorLain ? kait().dariMotorLain(*d, motorId)
                                                 : !d->compatibleBikeIds.empty() &&
                                                       std::find(d->compatibleBikeIds.begin(), d->compatibleBikeIds.end(),
                                                                 motorId) == d->compatibleBikeIds.end());
    if (lain)
        return "<color=#FF9F1C>PERHATIAN</color>  " + nama + " ini dari motor lain, posisinya belum tentu pas." + baris2;
    std::string kecil = nama;
    // The unsigned char parameter matters because tolower is undefined for negative values other
    // than EOF.
    std::transform(kecil.begin(), kecil.end(), kecil.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return "<color=#FF9F1C>TIPS</color>  Posisi " + kecil + " bisa diatur." + baris2;
}

bool GarageUIManager::PipaBukanBawaan(MotorPartType t, const std::string& id) const {
    // No pipe at all is nothing to warn about.
    if (id.empty() || id == "TidakPakai") return false;
    MotorModManager* m = motor();
    const ModSlot* s = m ? m->SlotDari(t) : nullptr;
    // With no bike or slot to compare against, the pipe counts as not built in, so the fitting
    // warning is shown.
    if (!s) return true;
    return s->defaultPartID != id;
}

// --- Play and tool buttons ---------------------------------------------------------------------

void GarageUIManager::tombolBalap(GameMode mode, const std::string& scene, bool tanya, void (GarageUIManager::*ulangi)()) {
    if (tanya && kait().tanyaKesulitan) {
        Ref<GarageUIManager> self = this;
        // A true result means the hook has taken over the press and will call ulangi later. That
        // call comes back through this same method, so the hook must then return false for the
        // race to load.
        if (kait().tanyaKesulitan([self, ulangi] {
                if (GarageUIManager* m = self.get()) (m->*ulangi)();
            }))
            return;
    }
    // An item that was only previewed is taken off before the scene changes, while this menu can
    // still reach its backup and the bike.
    if (isPreviewing) RevertPreviewToOriginal(pendingPreviewType, pendingPreviewMotorID);
    // Set before the load so the gameplay scene finds the chosen mode when it starts.
    RaceSessionData::CurrentMode = mode;
    ZupPindahScene::Muat(scene);
}

void GarageUIManager::OnBtnRace1v1() { tombolBalap(GameMode::Race1v1, "SCENEGAMEPLAY", true, &GarageUIManager::OnBtnRace1v1); }
void GarageUIManager::OnBtnRace1v4() { tombolBalap(GameMode::Race1v4, "SCENEGAMEPLAY", true, &GarageUIManager::OnBtnRace1v4); }
// Free ride asks no difficulty, so the null ulangi is never called.
void GarageUIManager::OnBtnFreeride() { tombolBalap(GameMode::Freeride, "SCENEGAMEPLAY", false, nullptr); }
void GarageUIManager::OnBtnRace1v1Bandung() {
    tombolBalap(GameMode::Race1v1, "SceneGameplayBandung", true, &GarageUIManager::OnBtnRace1v1Bandung);
}
void GarageUIManager::OnBtnRace1v4Bandung() {
    tombolBalap(GameMode::Race1v4, "SceneGameplayBandung", true, &GarageUIManager::OnBtnRace1v4Bandung);
}
void GarageUIManager::OnBtnFreerideBandung() { tombolBalap(GameMode::Freeride, "SceneGameplayBandung", false, nullptr); }
void GarageUIManager::OnBtnFreerideSirkuit() { tombolBalap(GameMode::Freeride, "SceneGameplaySirkuit", false, nullptr); }

void GarageUIManager::MABAR() { SceneManager::loadScene(ShellScenes::LAUNCHER); }

void GarageUIManager::OnBtnRacikanMesin() {
    GarageUIKait& k = kait();
    // The dyno opens only if both hooks are set and dynoBisaMasuk agrees; it is asked last, after
    // its own presence is checked. Any other outcome falls through to the engine panel, which
    // needs a bike.
    if (RACIK_KE_DYNO && k.dynoBisaMasuk && k.dynoMasuk && k.dynoBisaMasuk()) {
        k.dynoMasuk();
        return;
    }
    if (MotorModManager* m = motor(); m && k.bukaPanelMesin) k.bukaPanelMesin(m->motorIDString);
}

void GarageUIManager::OnBtnUploadSuaraMotor() {
    MotorModManager* m = currentMode == GarageMode::Motor ? motor() : nullptr;
    if (!m) return;
    auto* c = m->getComponent<RodalajuBikeController>();
    // Offered only for a bike in Motor mode whose controller already has an engine sound;
    // otherwise the press does nothing.
    if (!c || !c->bikeAudio.engineSound) return;
    // A missing hook and one that returns false are logged the same way.
    if (!kait().bukaPopupSuara || !kait().bukaPopupSuara(m->motorIDString))
        Log::error("[GarageUI] soundPopupManager belum dipasang");
}

bool GarageUIManager::IsMountingPargoyOn() const { return prefs().getInt(KUNCI_PARGOY, 0) == 1; }

void GarageUIManager::RefreshMountingPargoyLabel() {
    if (Text* t = mountingPargoyLabel.get()) t->setText(IsMountingPargoyOn() ? "PARGOY: ON" : "PARGOY: OFF");
}

void GarageUIManager::ToggleMountingPargoy() {
    suara(AudioID::UI_Click);
    const bool nyala = !IsMountingPargoyOn();
    prefs().setInt(KUNCI_PARGOY, nyala ? 1 : 0);
    ZupSimpanPrefs::Minta();
    // The label is read back from the store, so the new value has to be written first.
    RefreshMountingPargoyLabel();
    pesan(nyala ? "Mounting Pargoy: ON 🕺" : "Mounting Pargoy: OFF");
    // Switching on can start the test at once, if tesPargoySaatNyala allows it; switching off
    // never does.
    if (nyala && tesPargoySaatNyala) JalankanTesPargoy();
}

void GarageUIManager::JalankanTesPargoy() {
    MotorModManager* m = motor();
    if (m && kait().tesPargoy) kait().tesPargoy(m->gameObject(), tesPargoyDetik);
}

void GarageUIManager::TesPargoyLobi() {
    suara(AudioID::UI_Click);
    // The test runs only while the mode is on; otherwise the player is told to turn it on, and the
    // stored setting is left unchanged.
    if (IsMountingPargoyOn()) {
        JalankanTesPargoy();
    } else {
        pesan("Nyalain Mode Pargoy dulu");
    }
}

}  // namespace zup::game
