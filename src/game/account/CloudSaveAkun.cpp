// The account side of CloudSaveManager: recording which account owns the
// phone's data, switching to another account's copy after a local backup,
// and giving the phone's progress to a new account without data.
#include <filesystem>

#include "game/account/CloudSaveManager.h"
#include "game/account/CloudSaveModif.h"
#include "game/account/ZupAkun.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/economy/EkonomiRebase.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/DateFormat.h"

namespace zup::game {
namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }
std::filesystem::path folderData() { return AppFolders::shared().folderPath(AppFolder::Data); }

// Falls back to the log when no screen has filled the hook, so the message still leaves a trace.
void kabarAkun(const std::string& judul, const std::string& teks) {
    if (CloudSaveManager::kabar)
        CloudSaveManager::kabar(judul, teks);
    else
        Log::info("👤 [AKUN] " + judul + ": " + teks);
}

}  // namespace

// Does nothing when the feature is off, nobody is signed in or the owner is unchanged. An empty id
// therefore does not wipe out a recorded owner.
void CloudSaveManager::CatatPemilikAkun() {
    if (!ZupAkun::FITUR_AKTIF) return;
    const std::string id = ZupAkun::IdSekarang();
    if (id.empty() || id == ZupAkun::Pemilik()) return;
    ZupAkun::SetPemilik(id);
    Log::info("👤 [AKUN] Pemilik data HP: " + id);
}

// Builds the backup's file name. The id "a:1" with the time "T" gives "cadangan_akun_a_1_T.json",
// and an empty id becomes "tanpa_id".
std::string CloudSaveManager::NamaCadangan(const std::string& idLama, const std::string& waktu) {
    std::string id = idLama.empty() ? "tanpa_id" : idLama;
    // Characters a file name may not carry on any platform the game runs on.
    for (char& c : id) {
        // Plain char may be signed. Without the cast, the bytes of a non-ASCII letter would be
        // negative, count as below 32 and be replaced.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            c = '_';
    }
    return "cadangan_akun_" + id + "_" + waktu + ".json";
}

// A failed write is only logged and the caller is not told, so the account switch goes on without
// the backup.
void CloudSaveManager::SimpanCadanganAkunLama(const std::string& idLama, const SaveData& data) {
    const std::string waktu =
        DateFormat::format(Clock::current()->localNow(), "yyyyMMdd_HHmmss", Culture::invariant());
    const auto jalur = folderData() / NamaCadangan(idLama, waktu);
    std::error_code ec;
    // The error_code form does not throw for a folder that cannot be made. Such a failure shows up
    // in the write that follows.
    std::filesystem::create_directories(jalur.parent_path(), ec);
    if (!Files::writeAll(jalur, data.ToJson())) {
        Log::warning("👤 [AKUN] Gagal tulis cadangan: " + jalur.string() + " tidak tertulis");
        return;
    }
    Log::info("👤 [AKUN] Cadangan data akun lama: " + jalur.string());
}

// Uses only the keys of the pairs, not their values, and counts the ones that were really there.
// Saving the store is left to the caller, which does it once at the end.
int CloudSaveManager::HapusPasangan(const std::vector<EquippedPair>& daftar) {
    int n = 0;
    for (const auto& p : daftar) {
        if (p.key.empty() || !prefs().hasKey(p.key)) continue;
        prefs().deleteKey(p.key);
        ++n;
    }
    return n;
}

int CloudSaveManager::HapusFile(const std::vector<FitmentFile>& daftar, const std::string& awalan) {
    int n = 0;
    for (const auto& f : daftar) {
        // The id comes out of save data and becomes part of a file name, so it must pass IdAman
        // before a path is built from it. With the prefix "fitment_" the id "abc" leads to
        // "fitment_abc.json".
        if (f.motorID.empty() || !CloudSaveModif::IdAman(f.motorID)) continue;
        const auto jalur = folderData() / (awalan + f.motorID + ".json");
        if (!Files::isFile(jalur)) continue;
        if (Files::remove(jalur))
            ++n;
        else
            Log::warning("👤 [AKUN] Gagal hapus " + awalan + f.motorID + ": file tidak terhapus");
    }
    return n;
}

// Removes what the snapshot lists and little else, so a part missing from the snapshot stays on
// the phone and would pass to the next account. Files or keys already gone are skipped without an
// error.
void CloudSaveManager::BersihkanSisaAkunLama(const SaveData& d) {
    int kunci = 0, file = 0;
    for (const auto& id : d.ownedIDs) {
        if (id.empty() || !prefs().hasKey(id)) continue;
        prefs().deleteKey(id);
        ++kunci;
    }
    kunci += HapusPasangan(d.equippedData) + HapusPasangan(d.gachaState) + HapusPasangan(d.tuningData) +
             HapusPasangan(d.mesinData);
    // These values have fields of their own in SaveData and are in none of the lists above, so
    // they are named here. They are not part of the logged key count.
    for (const char* k : {"MY_PLAYER_CODE", "FRIEND_LIST_DATA", "FRIEND_REQUEST_DATA", "CAR_OWNED_LIST", "SELECTED_CAR_ID",
                          "REMOVE_ADS", "DAILY_STREAK", "DAILY_LAST_LOGIN"})
        prefs().deleteKey(k);
    file += HapusFile(d.fitmentFiles, "fitment_") + HapusFile(d.trondolFiles, "trondol_") +
            HapusFile(d.steeringFiles, "steering_") + HapusFile(d.jokPapasFiles, "jokpapas_");
    for (const auto& l : d.liveryFiles) {
        if (l.namaFile.empty()) continue;
        // Only the last part of the stored name is used, so "x/a.png" leads to "a.png" directly in
        // the data folder.
        const auto nama = std::filesystem::path(l.namaFile).filename();
        if (nama.empty()) continue;
        const auto jalur = folderData() / nama;
        if (!Files::isFile(jalur)) continue;
        if (Files::remove(jalur))
            ++file;
        else
            Log::warning("👤 [AKUN] Gagal hapus livery: " + nama.string() + " tidak terhapus");
    }
    prefs().save();
    Log::info("👤 [AKUN] Sisa data akun lama dibersihkan: " + std::to_string(kunci) + " kunci, " + std::to_string(file) +
              " file.");
}

// Both early returns come before anything is changed, so an unreadable save or one without a
// balance leaves the phone's data and its owner as they were.
void CloudSaveManager::PindahKeAkunBerdata(const std::string& json) {
    const std::string idLama = ZupAkun::Pemilik();
    const std::string idBaru = ZupAkun::IdSekarang();
    if (!SaveData::FromJson(json)) {
        Log::error("👤 [AKUN] Save akun baru gagal dibaca → tidak pindah (upload tetap diblokir).");
        return;
    }
    // Searches the raw text for the field. A save with a balance of 0 therefore still counts as a
    // real one, and only a save without the field leads to the question.
    if (json.find("\"playerMoney\"") == std::string::npos) {
        Log::warning("👤 [AKUN] Save akun baru tanpa saldo → diperlakukan kosong, tanya pemain.");
        if (tanyaBawaProgres)
            tanyaBawaProgres();
        else
            Log::info("👤 [AKUN] Tanya bawa progres: layar akun belum ada.");
        return;
    }
    Log::warning("👤 [AKUN] Pindah akun: data HP milik " + idLama + " → akun " + idBaru +
                 " punya save → save akun baru dipakai.");
    // Saved to disk before the first deletion, so a switch that is cut off halfway leaves this
    // mark behind.
    prefs().setInt(KUNCI_APPLY_JALAN, 1);
    prefs().save();

    // The old account's data: kept in a backup file, then taken off the phone (its owned
    // items would otherwise join the new account's). A missing backup never stops the switch.
    try {
        // Read before PackData, which overwrites the stored sync time with the current one. It is
        // put back into the snapshot, so the backup shows when the old data was last synced.
        const std::string waktuLama = prefs().getString(KUNCI_SYNC_LOKAL, "");
        // The switch can come at the splash, before any scene made the catalogue: without it
        // the snapshot would miss every owned part, in the backup and in the clean-up.
        GameDatabaseManager::Pastikan();
        SaveData lama = PackData();
        lama.lastSync = waktuLama;
        SimpanCadanganAkunLama(idLama, lama);
        BersihkanSisaAkunLama(lama);
    } catch (const std::exception& e) {
        Log::warning(std::string("👤 [AKUN] Gagal simpan/bersihkan data akun lama: ") + e.what());
    }

    // The old account's economy state, its local-wins mark and its sync time are cleared before
    // the new save is applied, so ApplyCloudData does not meet leftovers of the previous owner.
    // The new owner is recorded first as well.
    EkonomiRebase::ResetUntukGantiAkun();
    ZupAkun::HapusLokalMenang();
    prefs().setString(KUNCI_SYNC_LOKAL, WAKTU_AWAL);
    prefs().setInt(KUNCI_RESTORED_ONCE, 0);
    prefs().save();
    ZupAkun::SetPemilik(idBaru);
    ApplyCloudData(json);
    ZupAkun::Kabari();
    std::string nama = ZupAkun::NamaSekarang();
    // The message carries rich-text tags, so an opening bracket in a player's name could start
    // one. A name like "a<b" is shown as "ab".
    std::erase(nama, '<');
    kabarAkun("AKUN " + ZupAkun::NamaPlatform(), "Masuk sebagai <b>" + nama +
                                                     "</b>. Data akun ini dimuat.\n\nData akun lama tetap aman tersimpan "
                                                     "di akun lama.");
}

// Returns false with nothing changed when nobody is signed in or a restart is pending. Otherwise
// the session is marked as checked and restored and the owner is recorded before the upload
// starts.
bool CloudSaveManager::TerimaAkunBaruKosong() {
    const std::string id = ZupAkun::IdSekarang();
    if (id.empty() || ZupAkun::TungguRestart) return false;
    _cloudCheckedThisSession = true;
    prefs().setInt(KUNCI_RESTORED_ONCE, 1);
    ZupAkun::SetPemilik(id);
    Log::warning("👤 [AKUN] Progres HP dibawa ke akun baru " + id + " → upload.");
    ZupAkun::Kabari();
    ForceSyncNow();
    return true;
}

}  // namespace zup::game
