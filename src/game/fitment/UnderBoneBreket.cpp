/*
 * Keeps the bracket slot in step with the underbone: fitting an underbone also fits the bracket
 * its part data names, locally or on a network copy. Around a preview, Cadangkan stores the saved
 * bracket under a backup key; Kembalikan puts it back, or HapusCadangan drops the backup so that
 * the new bracket stays. PulihkanTertinggal settles backups left behind by working on the
 * preferences alone. The bracket catalogue must be registered through DaftarkanKe before its parts
 * can be looked up.
 */
#include "game/fitment/UnderBoneBreket.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorModManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {
namespace {

using T = MotorPartType;

}  // namespace

std::string UnderBoneBreket::Kunci(std::string_view motorId) {
    return std::string(motorId) + "_" + std::string(NamaTipe(T::Breket_UnderBone));
}

std::string UnderBoneBreket::KunciCadangan(std::string_view motorId) { return AWALAN_CADANGAN + std::string(motorId); }

std::string UnderBoneBreket::Pasangan(const ModPartData* underbone) {
    if (!underbone || underbone->breketPasangan.empty()) return TANPA;
    return underbone->breketPasangan;
}

const ModPartData* UnderBoneBreket::Cari(std::string_view id) {
    GameDatabaseManager* gdm = GameDatabaseManager::Instance.get();
    if (id.empty() || !gdm) return nullptr;
    const ModPartData* p = gdm->GetPartByID(id, T::Breket_UnderBone);
    // The lookup falls back to other types; only a bracket with a template pairs.
    if (!p || p->partType != T::Breket_UnderBone || p->jalurPrefab.empty()) return nullptr;
    return p;
}

bool UnderBoneBreket::PunyaSlot(const MotorModManager* mm) { return mm && mm->SlotDari(T::Breket_UnderBone); }

// Acts on underbones only, so the bracket fitted at the end cannot set off another pairing. A bike
// without the slot, or a pair that Cari rejects, keeps what it has.
void UnderBoneBreket::SetelahPasangPart(MotorModManager* mm, MotorPartType tipe, const ModPartData* part, bool simpan,
                                        bool muatAwal) {
    if (tipe != T::Under_Bone || !Aktif || !part || !PunyaSlot(mm)) return;
    // The first load keeps a bracket the player saved; a bike saved without one is paired once.
    if (muatAwal && (!simpan || CatalogueServices::Prefs().hasKey(Kunci(mm->motorIDString)))) return;
    const ModPartData* breket = Cari(Pasangan(part));
    if (!breket) return;
    Log::info("[UnderBoneBreket] " + mm->motorIDString + ": breket " + breket->id + " pasangan " + part->id +
              (simpan ? " (disimpan)" : ""));
    mm->EquipPart(T::Breket_UnderBone, breket, simpan);
}

// Passes the id on without looking it up first, so an underbone with no pair sends TANPA too,
// where the local path goes through Cari and may stop.
void UnderBoneBreket::SetelahTerimaJaringan(MotorModManager* mm, MotorPartType tipe, const ModPartData* part) {
    if (tipe != T::Under_Bone || !Aktif || !part || !PunyaSlot(mm)) return;
    const std::string pasangan = Pasangan(part);
    Log::info("[UnderBoneBreket] " + mm->motorIDString + ": breket " + pasangan + " pasangan " + part->id + " (salinan)");
    mm->EquipPartByIDFromNetwork(T::Breket_UnderBone, pasangan);
}

void UnderBoneBreket::Cadangkan(std::string_view motorId, MotorPartType tipe) {
    if (tipe != T::Under_Bone || !Aktif || motorId.empty()) return;
    PreferenceStore& prefs = CatalogueServices::Prefs();
    const std::string kunci = Kunci(motorId);
    const bool ada = prefs.hasKey(kunci);
    // The marker records that no bracket was saved, which a missing backup could not tell apart
    // from no preview at all.
    prefs.setString(KunciCadangan(motorId), ada ? prefs.getString(kunci) : std::string(TANDA_KOSONG));
    Log::info("[UnderBoneBreket] " + KunciCadangan(motorId) + " = " + (ada ? prefs.getString(kunci) : "(belum ada)"));
}

void UnderBoneBreket::Kembalikan(MotorModManager* mm, MotorPartType tipe) {
    if (tipe != T::Under_Bone || !Aktif || !mm) return;
    PreferenceStore& prefs = CatalogueServices::Prefs();
    const std::string cadangan = KunciCadangan(mm->motorIDString);
    if (!prefs.hasKey(cadangan)) return;
    const std::string nilai = prefs.getString(cadangan);
    // The backup is used up before the bracket is looked up, so it is gone even if that bracket
    // can no longer be fitted.
    prefs.deleteKey(cadangan);
    CatalogueServices::MintaSimpan();
    // Without a bracket key before the preview, the restored underbone's pair stays.
    if (nilai == TANDA_KOSONG || !PunyaSlot(mm)) return;
    if (const ModPartData* breket = Cari(nilai)) {
        Log::info("[UnderBoneBreket] " + mm->motorIDString + ": breket sebelum pratinjau dibalikin: " + nilai);
        mm->EquipPart(T::Breket_UnderBone, breket, true);
    }
}

// Backups are gathered first and settled afterwards, because changing the preferences while
// walking their entries could upset the walk.
void UnderBoneBreket::PulihkanTertinggal() {
    PreferenceStore& prefs = CatalogueServices::Prefs();
    std::vector<std::pair<std::string, std::string>> tertinggal;
    for (const auto& [kunci, nilai] : prefs.entries()) {
        if (!kunci.starts_with(AWALAN_CADANGAN)) continue;
        const auto* teks = std::get_if<std::string>(&nilai);
        tertinggal.emplace_back(kunci.substr(std::string_view(AWALAN_CADANGAN).size()), teks ? *teks : TANDA_KOSONG);
    }
    for (const auto& [motorId, nilai] : tertinggal) {
        Log::info("[UnderBoneBreket] pratinjau yang belum dibayar dibalikin: " + Kunci(motorId));
        // The marker means there was no bracket before, so the key goes too; Kembalikan, in
        // contrast, lets the paired bracket stay.
        if (nilai == TANDA_KOSONG)
            prefs.deleteKey(Kunci(motorId));
        else
            prefs.setString(Kunci(motorId), nilai);
        prefs.deleteKey(KunciCadangan(motorId));
    }
    if (!tertinggal.empty()) CatalogueServices::MintaSimpan();
}

// Works with the pairing switched off as well, unlike Cadangkan and Kembalikan, so an old backup
// can still be dropped.
void UnderBoneBreket::HapusCadangan(std::string_view motorId, MotorPartType tipe) {
    if (tipe != T::Under_Bone || motorId.empty()) return;
    CatalogueServices::Prefs().deleteKey(KunciCadangan(motorId));
}

void UnderBoneBreket::DaftarkanKe(GameDatabaseManager& gdm) {
    // The catalogue is read once and kept, while a failed read is tried again on the next call.
    // The search below keeps a repeated call from registering it twice.
    if (!_db) {
        if (auto teks = CatalogueServices::MuatTeks(DATABASE)) _db = PartDatabase::DariJson(DATABASE, *teks);
        if (!_db) {
            Log::warning(std::string("[UnderBoneBreket] katalog ") + DATABASE + " tidak terbaca");
            return;
        }
    }
    auto& daftar = gdm.allDatabases;
    if (std::find(daftar.begin(), daftar.end(), _db) == daftar.end()) gdm.Daftarkan(_db);
}

// Letting go of the catalogue makes the next DaftarkanKe read it afresh.
void UnderBoneBreket::Reset() { _db.reset(); }

}  // namespace zup::game
