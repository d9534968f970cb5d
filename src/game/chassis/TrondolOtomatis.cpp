/*
 * Keeps a bike's list of taken-off body panels in step in three places: the file, the panel
 * objects and the loader's hidden list. SetelahPasangPart and AturBody both read the file, change
 * the list in memory, write it back, and only after that touch the panels and the loader, so a
 * failed read or write leaves the bike as it was. Panels are matched by PartID, and several panels
 * may answer to one id. Banner and cloud upload go through static hooks that may be unset.
 */
#include "game/chassis/TrondolOtomatis.h"

#include <algorithm>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorModManager.h"
#include "game/chassis/TrondolBerkas.h"
#include "game/chassis/TrondolGameplayLoader.h"
#include "game/chassis/TrondolPart.h"
#include "game/chassis/ZupSpanduk.h"
#include "game/garage/controller/GarageManager.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

const std::string TAG = "[TrondolOtomatis] ";

bool ada(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// The replaceable hook wins when set; otherwise the text goes to ZupSpanduk for the same number of
// seconds.
void banner(const std::string& teks, float detik) {
    if (TrondolOtomatis::peringatan) TrondolOtomatis::peringatan(teks, detik);
    else ZupSpanduk::Peringatan(teks, detik);
}

// AturBody also uses this to find panels that are switched off and must be shown again.
std::vector<TrondolPart*> panelDi(const MotorModManager& motor) {
    return motor.gameObject().getComponentsInChildren<TrondolPart>(true);
}

std::string gabung(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ", ") + id;
    return out;
}

// The search resumes after the inserted text, so a replacement that contains the searched words is
// not replaced again.
std::string ganti(std::string teks, const std::string& dari, const std::string& ke) {
    for (size_t i = teks.find(dari); i != std::string::npos; i = teks.find(dari, i + ke.size()))
        teks.replace(i, dari.size(), ke);
    return teks;
}

}  // namespace

TrondolGameplayLoader* TrondolOtomatis::Loader(const MotorModManager* motor) {
    if (!motor) return nullptr;
    if (auto* l = motor->getComponent<TrondolGameplayLoader>()) return l;
    return motor->getComponentInParent<TrondolGameplayLoader>(true);
}

std::string TrondolOtomatis::PathFile(const TrondolGameplayLoader& loader) {
    // The tag is passed without its trailing space, as "[TrondolOtomatis]".
    auto p = TrondolBerkas::Jalur(loader.bikeID, TAG.substr(0, TAG.size() - 1));
    return p ? p->string() : std::string();
}

// No value and an empty list mean different things: an empty list is a bike with nothing taken
// off, while no value tells the caller to stop, since writing after a failed read would replace
// the stored ids with an incomplete list.
std::optional<std::vector<std::string>> TrondolOtomatis::BacaFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    TrondolBerkas::Isi isi = TrondolBerkas::Baca(path);
    if (!isi.ok) {
        Log::warning(TAG + "baca " + path + " gagal: " + isi.error + " → batal (file tidak disentuh)");
        return std::nullopt;
    }
    return isi.ids;
}

bool TrondolOtomatis::TulisFile(const std::string& path, const std::vector<std::string>& ids) {
    // Preset for the empty path, where the check below stops before Tulis can fill in a reason of
    // its own.
    std::string error = "jalur kosong";
    if (path.empty() || !TrondolBerkas::Tulis(path, ids, error)) {
        Log::warning(TAG + "tulis " + path + " gagal: " + error);
        return false;
    }
    // Reached only after a successful write, so a failed one never asks for an upload.
    if (simpanCloud) simpanCloud();
    return true;
}

const ModPartData* TrondolOtomatis::PartTerpasang(const MotorModManager* motor, MotorPartType tipe) {
    GameDatabaseManager* db = GameDatabaseManager::Instance.get();
    if (!motor || !db) return nullptr;
    const std::string id = PreferenceStore::shared().getString(motor->KunciPart(tipe));
    if (id.empty()) return nullptr;
    // The lookup within the slot's type goes first; the search by id alone is the fallback when
    // that finds nothing.
    if (const ModPartData* p = db->GetPartByID(id, tipe)) return p;
    return db->GetPartByID(id);
}

std::vector<std::string> TrondolOtomatis::PenghalangAda(const MotorModManager* motor, const ModPartData* part) {
    std::vector<std::string> out;
    if (!motor || !part || part->trondolSaatPasang.empty()) return out;
    // Ids the bike really has. With blocking ids A, B, A and panels A and C, the result is just A:
    // B has no panel here and the second A is a repeat.
    std::vector<std::string> milik;
    for (TrondolPart* p : panelDi(*motor)) milik.push_back(p->PartID());
    for (const auto& id : part->trondolSaatPasang)
        if (!id.empty() && ada(milik, id) && !ada(out, id)) out.push_back(id);
    return out;
}

// Answers from the file, not from the panels' active state. An empty id list gives false, although
// all_of alone would call it true; an unreadable file gives false too.
bool TrondolOtomatis::SemuaTersembunyi(const MotorModManager* motor, const std::vector<std::string>& ids) {
    TrondolGameplayLoader* loader = Loader(motor);
    if (!loader || ids.empty()) return false;
    auto daftar = BacaFile(PathFile(*loader));
    if (!daftar) return false;
    return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return ada(*daftar, id); });
}

// True means the request was carried out, even when the file already matched. In that case the
// write is skipped, but panels and loader are still set, which brings a panel that differs from
// the file back in line.
bool TrondolOtomatis::AturBody(MotorModManager* motor, const std::vector<std::string>& ids, bool sembunyi) {
    TrondolGameplayLoader* loader = Loader(motor);
    if (!loader || loader->bikeID.empty() || ids.empty()) return false;
    const std::string path = PathFile(*loader);
    auto daftar = BacaFile(path);
    if (!daftar) return false;
    bool berubah = false;
    for (const auto& id : ids) {
        if (sembunyi) {
            // Added only when absent, so hiding the same id twice does not store it twice.
            if (!ada(*daftar, id)) daftar->push_back(id), berubah = true;
        } else if (auto it = std::find(daftar->begin(), daftar->end(), id); it != daftar->end()) {
            daftar->erase(it);
            berubah = true;
        }
    }
    // Must come before the panel loop: if the write fails, nothing on the bike has changed yet.
    if (berubah && !TulisFile(path, *daftar)) return false;
    for (TrondolPart* p : panelDi(*motor)) {
        if (!ada(ids, p->PartID())) continue;
        if (sembunyi) p->gameObject().setActive(false);
        else NyalakanPart(p, motor);
    }
    if (sembunyi) loader->TambahHidden(ids);
    else loader->KurangiHidden(ids);
    Log::info(TAG + loader->bikeID + " body " + (sembunyi ? "DISEMBUNYIKAN" : "DITAMPILKAN") + ": " + gabung(ids));
    return true;
}

// Does nothing unless the feature is on, the player did the fitting and a garage exists. A missing
// loader or a failed read or write ends it without any banner, the part's own fitting message
// included.
void TrondolOtomatis::SetelahPasangPart(MotorModManager* motor, MotorPartType, const ModPartData* part, bool pemain) {
    if (!Aktif || !pemain || !motor || !part || !GarageManager::Instance) return;
    const std::string pesanPasang = part->pesanPasang;
    if (!part->trondolSaatPasang.empty()) {
        TrondolGameplayLoader* loader = Loader(motor);
        if (!loader || loader->bikeID.empty()) {
            Log::warning(TAG + "TrondolGameplayLoader tidak ada di " + motor->gameObject().name());
            return;
        }
        const std::string path = PathFile(*loader);
        auto daftar = BacaFile(path);
        if (!daftar) return;
        // Only ids that were not yet in the file. Panels taken off earlier are left out, so
        // refitting the same part neither rewrites the file nor repeats the take-off message.
        std::vector<std::string> baru;
        for (const auto& id : PenghalangAda(motor, part))
            if (!ada(*daftar, id)) daftar->push_back(id), baru.push_back(id);
        if (!baru.empty()) {
            if (!TulisFile(path, *daftar)) return;
            for (TrondolPart* p : panelDi(*motor))
                if (ada(baru, p->PartID())) p->gameObject().setActive(false);
            loader->TambahHidden(baru);
            Log::info(TAG + loader->bikeID + " pasang " + part->id + " → body dilepas: " + gabung(baru));
            // A part's own text has the old instruction swapped for the current one; a part
            // without text gets the default message.
            std::string pesan = part->pesanTrondol.empty() ? std::string(PESAN_BAWAAN)
                                                           : ganti(part->pesanTrondol, PESAN_LAMA, PESAN_GANTI);
            float lama = kLamaBanner;
            // Both messages share one banner, which then stays for 8 seconds instead of 6.
            if (!pesanPasang.empty()) {
                pesan += "\n" + pesanPasang;
                lama = kLamaBannerPanjang;
            }
            banner(pesan, lama);
            return;
        }
    }
    // Reached when the part blocks nothing or its panels were already off, so only the fitting
    // message is left to show.
    if (!pesanPasang.empty()) banner(pesanPasang, kLamaBanner);
}

// Without a motor, the one above the panel in the hierarchy is used, and BolehTampil may still
// receive null. Colliders are switched on only when the panel is shown.
void TrondolOtomatis::NyalakanPart(TrondolPart* panel, const MotorModManager* motor) {
    if (!panel) return;
    if (!motor) motor = panel->getComponentInParent<MotorModManager>(true);
    const bool tampil = TrondolGameplayLoader::BolehTampil(*panel, motor);
    panel->gameObject().setActive(tampil);
    if (tampil)
        for (ColliderComponent* c : panel->getComponents<ColliderComponent>()) c->setEnabled(true);
}

}  // namespace zup::game
