// The load side of CloudSaveManager: reading the one saved game after a
// sign-in, the merge with the phone's data family by family, and the restore
// in stages over frames that survives an interruption.
#include <chrono>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "game/account/CloudSaveManager.h"
#include "game/account/CloudSaveMesin.h"
#include "game/account/CloudSaveModif.h"
#include "game/account/ZupAkun.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/ZupJejak.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

namespace zup::game {
namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }
GamesServices& gs() { return GamesServices::shared(); }
std::string n0(int64_t v) { return NumberFormat::format(v, "N0"); }

using Jam = std::chrono::steady_clock;
// Uses the steady clock, so a change of the phone's date or time cannot stretch or shrink a
// frame's budget.
double msSejak(Jam::time_point t) { return std::chrono::duration<double, std::milli>(Jam::now() - t).count(); }

}  // namespace

// What one restore carries from the merge to its stages.
struct CloudSaveManager::Restore {
    // Owned here, moved out of ApplyCloudData, because the stages may run many frames after that
    // method has returned.
    SaveData data;
    // Set when the cloud balance was taken without comparing timestamps. The core stage then takes
    // the cloud's diamonds the same way, even a zero.
    bool neverRestored = false;
    // Seconds as BacaWaktu counts them. waktuCloud is INT64_MIN when the cloud's text could not be
    // read, which makes it older than any phone time.
    int64_t waktuCloud = 0, waktuLokal = 0;
    std::string teksLokal;
    // The stored sync time as it stood when the restore began, empty if there was none.
    // TutupRestore compares against it to notice a sync time written meanwhile.
    std::string waktuLokalAwal;
    // The next stage to run, 0 to 5, and 6 when done. It moves on only after a stage's work, so
    // after an exception it still names the stage that failed.
    int tahap = 0;
    // Core stage progress.
    int inti = 0;
    // Holds a value only when the walk over the free keys ran to its end. Without one nothing is
    // skipped and the whole unlock list is written.
    std::optional<KunciSet> lewati;
    // Gathered by jalanGratis over several frames. Declared before it, so that on destruction the
    // walk goes first and the set it fills goes after.
    KunciSet kumpulLewati;
    std::unique_ptr<JalanBertahap> jalanGratis;
    // Next index in the list being written. Steps 2 and 3 of the core stage share it, so it must
    // return to 0 between them.
    size_t ke = 0;
    int dilewati = 0;
};

// Turns a "year-month-day hour:minute:second" text into seconds that can be compared with each
// other. No time zone is applied and day 0 is not the Unix epoch, so use the result for ordering
// only. Text that does not fit gives nullopt.
std::optional<int64_t> CloudSaveManager::BacaWaktu(std::string_view teks) {
    const std::string t(StringUtil::trim(teks));
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char a = 0, b = 0;
    int n = 0;
    // The %n is not counted in the return value, hence 8 and not 9. Its position must equal the
    // length of the text, which refuses anything trailing after the seconds.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d %2d%c%2d%c%2d%n", &y, &mo, &d, &h, &a, &mi, &b, &s, &n) != 8 ||
        size_t(n) != t.size())
        return std::nullopt;
    // Colons or dots both pass, but not mixed: "10:20:30" and "10.20.30" are read, "10:20.30" is
    // refused.
    if ((a != ':' && a != '.') || b != a) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || y < 1) return std::nullopt;
    // Days from a civil date: orders times exactly, whatever the month lengths.
    const int yy = y - (mo <= 2);
    // The year is counted from March, with January and February belonging to the year before, so a
    // leap day falls at the year's end and shifts no later month. Eras are blocks of 400 years,
    // after which the calendar repeats.
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    // Day within the March-based year. 29 February 2024 gives (153 * 11 + 2) / 5 + 28 = 365 in
    // year 2023, and 1 March 2024 gives 0 in year 2024.
    const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years. For the two dates above the sums are 730485 +
    // 8765 = 739250 and 730485 + 8766 = 739251, one day apart.
    const int64_t hari = int64_t(era) * 146097 + doe;
    return hari * 86400 + h * 3600 + mi * 60 + s;
}

// First step of a chain: open here, read in bacaSaveUntukMuat, decide in terimaMuat. Results
// arrive through callbacks, so a caller must not expect the data to be applied when this returns.
void CloudSaveManager::LoadFromCloud() {
    if (!IsAuthenticated()) {
        Log::warning("⚠️ [LOAD] Tidak dapat memuat karena belum login.");
        return;
    }
    Log::info("🔄 [LOAD] Membuka saved game untuk memuat...");
    // The callbacks hold this reference instead of a bare pointer and test it before use, since
    // the manager may be gone when the answer comes.
    Ref<CloudSaveManager> self(this);
    gs().openSavedGame(FILE_NAME, DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
                       [self](SavedGameStatus status, std::optional<SavedGame> game) {
                           CloudSaveManager* m = self.get();
                           if (!m) return;
                           // Any status but Success ends here as well as a missing game. Neither
                           // the session flag nor KUNCI_RESTORED_ONCE is set, so the cloud does
                           // not count as checked.
                           if (status != SavedGameStatus::Success || !game) {
                               Log::info("📭 [LOAD] Belum ada save file di cloud (first time setup).");
                               return;
                           }
                           Log::info("✅ [LOAD] File saved game ditemukan.");
                           m->bacaSaveUntukMuat(*game);
                       });
}

void CloudSaveManager::bacaSaveUntukMuat(const SavedGame& game) {
    Ref<CloudSaveManager> self(this);
    gs().readSavedGame(game, [self](SavedGameStatus status, std::string data) {
        if (CloudSaveManager* m = self.get()) m->terimaMuat(status, data);
    });
}

// Sorts the answer into three cases: a failed read changes nothing, text is applied or handed to
// the account switch, and an empty save either claims the phone's data for this account or asks
// the player.
void CloudSaveManager::terimaMuat(SavedGameStatus status, const std::string& teks) {
    if (status != SavedGameStatus::Success) {
        Log::error(std::string("❌ [LOAD] Gagal membaca data. Status: ") + statusName(status));
        return;
    }
    if (!teks.empty()) {
        Log::info("📥 [LOAD] Data downloaded (" + std::to_string(Utf16::length(teks)) + " char): " +
                  Pratinjau(teks, POTONG_MUAT));
        // Data of another account must not be merged with the phone's, so it takes its own path.
        // In the normal path the owner is recorded after ApplyCloudData, because that method
        // itself asks CocokPemilik.
        if (ZupAkun::AkunBeda()) {
            PindahKeAkunBerdata(teks);
        } else {
            ApplyCloudData(teks);
            CatatPemilikAkun();
        }
        return;
    }
    Log::info("📭 [LOAD] File saved game kosong (first time setup).");
    // The phone's progress belongs to another account and this one has nothing saved. The owner,
    // the session flag and the restored-once key stay untouched here; only the question is raised.
    if (ZupAkun::AkunBeda()) {
        Log::warning("👤 [LOAD] Akun " + ZupAkun::NamaPlatform() +
                     " baru (beda dari pemilik data) & cloud kosong → tanya bawa progres.");
        if (tanyaBawaProgres)
            tanyaBawaProgres();
        else
            Log::info("👤 [AKUN] Tanya bawa progres: layar akun belum ada.");
        return;
    }
    // Same owner and an empty cloud: there is no copy an upload could destroy, so the
    // restored-once key can be set without a restore.
    CatatPemilikAkun();
    _cloudCheckedThisSession = true;
    prefs().setInt(KUNCI_RESTORED_ONCE, 1);
    prefs().save();
}

// Brings back the player code and friend data before the timestamps and balances are compared, so
// they return even when the phone's progress wins and the rest of the cloud copy is not applied.
void CloudSaveManager::RestoreIdentityEarly(const SaveData& data) {
    if (!data.playerCode.empty()) {
        const std::string baru(StringUtil::trim(data.playerCode));
        const std::string lama = prefs().getString("MY_PLAYER_CODE", "");
        // Case alone is no difference: a stored "ab12" stays when the cloud holds "AB12". A truly
        // different code is saved first and only then announced through adopsiKode.
        if (!baru.empty() && !StringUtil::equalsIgnoreCase(lama, baru)) {
            prefs().setString("MY_PLAYER_CODE", baru);
            prefs().save();
            Log::info("🆔 [APPLY-IDENTITY] Player code restored dari cloud: '" + lama + "' → '" + baru + "'");
            if (adopsiKode) adopsiKode(baru);
        }
    }
    // The cloud only fills a gap here. A friend list already on the phone is kept whole, not
    // merged; one of blanks alone counts as empty.
    if (!data.friendListJson.empty() && StringUtil::trim(prefs().getString("FRIEND_LIST_DATA", "")).empty()) {
        prefs().setString("FRIEND_LIST_DATA", data.friendListJson);
        Log::info("👥 [APPLY-FRIENDS] Friend list restored dari cloud (lokal kosong).");
    }
    if (!data.friendRequestJson.empty() && StringUtil::trim(prefs().getString("FRIEND_REQUEST_DATA", "")).empty())
        prefs().setString("FRIEND_REQUEST_DATA", data.friendRequestJson);
    prefs().save();
    if (muatUlangTeman) muatUlangTeman();
}

// Decides between cloud and phone, then writes the balance and selections at once and leaves the
// long lists to the stages in TerapinBerat. The order of the checks matters: each early return
// below keeps the phone's balance, and later checks rely on the earlier ones having passed.
void CloudSaveManager::ApplyCloudData(const std::string& json) {
    if (json.empty()) return;
    ZupJejak::Tanda("terapin data cloud (" + std::to_string(json.size()) + " huruf)");
    try {
        auto parsed = SaveData::FromJson(json);
        if (!parsed) {
            Log::error("❌ [APPLY] Gagal parse JSON.");
            return;
        }
        SaveData data = std::move(*parsed);
        // The upload guard opens only once the copy was applied or refused (or the cloud was
        // empty): an apply that fails here leaves the phone's data from overwriting the copy.
        const bool pertama = prefs().getInt(KUNCI_RESTORED_ONCE, 0) == 0;
        // KUNCI_APPLY_JALAN is still 1 when an earlier restore never reached TutupRestore, for
        // instance because the app was closed. The phone then holds a half-applied copy, so the
        // comparisons that could favour it are skipped.
        const bool terputus = prefs().getInt(KUNCI_APPLY_JALAN, 0) == 1;
        if (_lagiRestore) {
            Log::warning("🧊 [APPLY] Restore masih jalan → permintaan kedua diabaikan.");
            return;
        }
        if (data.playerMoney < 0) {
            Log::warning("[CLOUD] DUIT MINUS DI CLOUD: " + n0(data.playerMoney) + " → kompensasi 200.000.000!");
            data.playerMoney = EkonomiRebase::KompensasiMinus(200'000'000);
        }
        // Comes before anything of the cloud copy is written, so a refused copy does not even
        // restore the identity.
        if (EkonomiRebase::TolakCloudSkalaLama(data.ekonomiVersi, pertama)) {
            Log::warning(
                "💱 [CLOUD] Save cloud masih skala lama padahal akun sudah konversi → DITOLAK, data HP ini di-upload "
                "ulang.");
            _cloudCheckedThisSession = true;
            TriggerAutoSync();
            return;
        }
        // koin is taken from data.playerMoney only after this call, and a converted copy goes
        // straight to the restore below without a contest of timestamps.
        const bool converted = EkonomiRebase::SamakanSkalaCloud(data.ekonomiVersi, data.playerMoney);
        RestoreIdentityEarly(data);

        const std::string teksLokal = prefs().getString(KUNCI_SYNC_LOKAL, WAKTU_AWAL);
        const auto lokal = BacaWaktu(teksLokal);
        // An unreadable phone time stops the apply through the catch at the end, while an
        // unreadable cloud time merely counts as the oldest possible. No balance has been written
        // at this point.
        if (!lokal) throw std::runtime_error("waktu lokal tidak terbaca: '" + teksLokal + "'");
        const int64_t waktuLokal = *lokal;
        const int64_t waktuCloud = BacaWaktu(data.lastSync).value_or(INT64_MIN);
        const int64_t koinLokal =
            EconomyManager::Instance ? EconomyManager::Instance->GetMoney() : ZupWallet::GetKoin();
        int64_t koin = data.playerMoney;
        Log::info("[SYNC CHECK] HP Lokal: " + teksLokal + " (Duit: " + n0(koinLokal) + ") vs Cloud: " + data.lastSync +
                  " (Duit: " + n0(koin) + ")");

        // All five conditions must hold. A cloud copy newer than the phone, a converted one or an
        // interrupted restore falls through to the normal decision instead. The restored-once key
        // is set first because an upload follows.
        if (!terputus && ZupAkun::LokalMenang() && !converted && ZupAkun::CocokPemilik() && waktuCloud <= waktuLokal) {
            Log::warning("👤 [SMART SYNC] Akun ditautkan lagi setelah dilepas → data HP dipakai (koin " + n0(koinLokal) +
                         "), cloud " + n0(koin) + " tidak diterapkan. Upload HP.");
            _cloudCheckedThisSession = true;
            prefs().setInt(KUNCI_RESTORED_ONCE, 1);
            prefs().save();
            ForceSyncNow();
            return;
        }

        bool neverRestored = false;
        // A first restore does not compare times or money: a fresh install may already carry a
        // recent sync time and a starting balance, which could otherwise beat the real progress.
        if (converted || pertama) {
            Log::warning("[CLOUD RESTORE] 🛡️ Install baru — RESTORE duit cloud APA ADANYA: " + n0(koin) +
                         " (skip adu-timestamp, anti akun-ilang).");
            neverRestored = true;
        } else if (PENGAMAN_SALDO_ANJLOK && koin >= 10'000'000 && koinLokal < koin / 10) {
            // Reached when the cloud holds at least 10,000,000 and the phone less than a tenth of
            // it. With 50,000,000 in the cloud, a phone at 4,999,999 is treated as stale, one at
            // 5,000,000 is not.
            Log::warning("🛡️ [CLOUD RESTORE] Saldo HP " + n0(koinLokal) + " jauh di bawah cloud " + n0(koin) +
                         " → data HP dianggap basi, pakai cloud.");
            neverRestored = true;
        } else {
            if (!terputus) {
                if (waktuLokal > waktuCloud) {
                    Log::warning("[SMART SYNC] Data HP lebih BARU dari Cloud! Tolak cloud, upload HP.");
                    _cloudCheckedThisSession = true;
                    // Pending first: a guard that holds the write back leaves it for the next play.
                    _adaTertunda = true;
                    ForceSyncNow();
                    return;
                }
                // With equal times the larger balance decides: the phone's is kept here and
                // uploaded, while a larger cloud balance goes on to be applied.
                if (waktuLokal == waktuCloud && koin < koinLokal) {
                    Log::warning("[SMART SYNC] Timestamp sama tapi duit lokal (" + n0(koinLokal) + ") > cloud (" +
                                 n0(koin) + "). Pertahankan lokal!");
                    _cloudCheckedThisSession = true;
                    TriggerAutoSync();
                    return;
                }
                if (LEWATI_CLOUD_KEMBAR && waktuLokal == waktuCloud && koin == koinLokal) {
                    Log::info("🧊 [SMART SYNC] Cloud = data HP ini sendiri (timestamp + duit sama) → ga ada yang diterapin.");
                    _cloudCheckedThisSession = true;
                    return;
                }
            }
            // The cloud's other data is still applied, but the balance is the larger of the two:
            // 3,000,000 in the cloud against 5,000,000 on the phone leaves 5,000,000.
            if (koin < koinLokal) {
                Log::warning("[SMART SYNC] Cloud lebih baru tapi duit cloud (" + n0(koin) + ") < lokal (" + n0(koinLokal) +
                             "). Pakai duit lokal!");
                koin = koinLokal;
            }
        }
        if (koin < 0) {
            Log::error("[CLOUD SYNC] DUIT MINUS DETECTED (" + n0(koin) + ")! Di-clamp ke 0.");
            koin = 0;
        }
        Log::info("[APPLY] Menerapkan data cloud. Money: " + n0(koin));
        // Searches the raw text because the parsed number alone cannot show whether the field was
        // there. A missing field must not overwrite the wallet as if it were a balance.
        const bool adaKoin = json.find("\"playerMoney\"") != std::string::npos;
        if (adaKoin) {
            ZupWallet::SetKoin(koin, false);
            EkonomiRebase::CabutAkunBaru();
            EkonomiRebase::SetelahRestoreSaldo(koin);
        } else {
            Log::warning(
                "🪙 [APPLY] Data cloud tanpa isian playerMoney → saldo lokal TIDAK diubah (startingMoney tetap jalan "
                "buat akun baru).");
        }
        prefs().setInt("LAST_SELECTED_MOTOR_INDEX", data.lastMotorIndex);
        prefs().setString("SELECTED_MOTOR_ID", data.selectedMotorID);
        prefs().setString("SELECTED_CAR_ID", data.selectedCarID);
        // An empty list in the cloud leaves the phone's list of owned cars alone, unlike the
        // selections above, which are written even when empty.
        if (!data.carOwnedList.empty()) prefs().setString("CAR_OWNED_LIST", data.carOwnedList);

        auto r = std::make_shared<Restore>();
        r->waktuLokalAwal = prefs().getString(KUNCI_SYNC_LOKAL, "");
        // Marks the restore as under way before the first stage. Only TutupRestore removes it, so
        // an interruption leaves it for the next load to find.
        prefs().setInt(KUNCI_APPLY_JALAN, 1);
        if (adaKoin)
            if (EconomyManager* e = EconomyManager::Instance.get()) e->UpdateUI(koin);
        // Must be cleared before the stages start, since the ending uses it to tell a failed core
        // stage from a failed later one.
        _restoreIntiKelar = false;
        r->data = std::move(data);
        r->neverRestored = neverRestored;
        r->waktuCloud = waktuCloud;
        r->waktuLokal = waktuLokal;
        r->teksLokal = teksLokal;
        if (RESTORE_BERTAHAP && isActiveAndEnabled()) {
            startRoutine(JalaninRestore(r));
        } else {
            // At once: the same steps without waiting for frames.
            _lagiRestore = true;
            bool gagal = false;
            try {
                while (TerapinBerat(*r)) {
                }
            } catch (const std::exception& e) {
                Log::error(std::string("❌ [APPLY] Error: ") + e.what());
                gagal = true;
            }
            // A failure after the core stage still closes the restore, as balance, unlocks and
            // diamonds are in place. If the core itself failed, the mark stays and the next apply
            // treats the restore as interrupted.
            if (!gagal || _restoreIntiKelar) TutupRestore(*r);
            selesaiRestore();
        }
    } catch (const std::exception& e) {
        Log::error(std::string("❌ [APPLY] Error: ") + e.what());
    }
}

// Runs one TerapinBerat call per frame. The shared pointer is taken by value so the state lives in
// the coroutine across its suspensions.
Routine CloudSaveManager::JalaninRestore(std::shared_ptr<Restore> r) {
    _lagiRestore = true;
    bool gagal = false;
    for (;;) {
        bool lanjut = false;
        try {
            lanjut = TerapinBerat(*r);
        } catch (const std::exception& e) {
            Log::error(std::string("❌ [APPLY] Error: ") + e.what() + "\n" + "(tahap " + std::to_string(r->tahap) + ")");
            // Only noted here, so that the cleanup below the loop runs on failure too. Without
            // selesaiRestore, _lagiRestore would stay true and every later apply would be turned
            // away.
            gagal = true;
        }
        if (gagal || !lanjut) break;
        co_await nextFrame();
    }
    if (!gagal || _restoreIntiKelar) {
        try {
            TutupRestore(*r);
        } catch (const std::exception& e) {
            Log::error(std::string("❌ [APPLY] tutup: ") + e.what());
        }
    }
    selesaiRestore();
}

// Carries out a save that was put off during the restore, but only once the mark is gone. After a
// failed core stage the request stays pending, so half-restored data is not saved from here.
void CloudSaveManager::selesaiRestore() {
    _lagiRestore = false;
    if (_simpanAbisRestore && prefs().getInt(KUNCI_APPLY_JALAN, 0) == 0) {
        _simpanAbisRestore = false;
        SimpanBeneran();
    }
}

// One call per frame: true while work is left. The core stage may take several frames
// (its walks yield at the budget); each later stage takes one.
bool CloudSaveManager::TerapinBerat(Restore& r) {
    const SaveData& d = r.data;
    switch (r.tahap) {
        case 0: {
            const auto mulai = Jam::now();
            // Measured from the start of this call. All progress lives in r, so returning true at
            // any check resumes at the same spot on the next frame.
            auto habis = [&] { return msSejak(mulai) >= ANGGARAN_RESTORE_MS; };
            if (r.inti == 0) {
                ZupJejak::Tanda("cloud: unlock " + std::to_string(d.ownedIDs.size()) + " baris");
                // Only a list longer than SAVE_GEMUK is worth the walk that collects the free
                // keys; a shorter one is written in full.
                if (d.ownedIDs.size() > SAVE_GEMUK) r.jalanGratis = JalanKunciGratis(r.kumpulLewati);
                r.inti = 1;
            }
            if (r.inti == 1) {
                if (r.jalanGratis) {
                    // Lanjut means the walk needs another frame. Selesai hands its set over; any
                    // other result drops it, since a partial set is not used for skipping.
                    const auto h = r.jalanGratis->JalankanIrisan(ANGGARAN_RESTORE_MS);
                    if (h == JalanBertahap::Hasil::Lanjut) return true;
                    if (h == JalanBertahap::Hasil::Selesai) r.lewati = std::move(r.kumpulLewati);
                    r.jalanGratis.reset();
                    if (habis()) {
                        r.inti = 2;
                        return true;
                    }
                }
                r.inti = 2;
            }
            if (r.inti == 2) {
                while (r.ke < d.ownedIDs.size()) {
                    // The index moves on before the entry is handled, so a pause after it neither
                    // repeats nor loses an entry.
                    const std::string& id = d.ownedIDs[r.ke++];
                    if (id.empty()) continue;
                    if (r.lewati && r.lewati->count(id)) {
                        ++r.dilewati;
                    } else if (prefs().getInt(id, 0) != 1) {
                        prefs().setInt(id, 1);
                    }
                    if (habis()) return true;
                }
                if (r.dilewati > 0)
                    Log::info("🧹 [APPLY] " + std::to_string(r.dilewati) + " baris item gratis per motor dilewati");
                ZupJejak::Tanda("cloud: unlock kelar, tulis part kepasang (" + std::to_string(d.equippedData.size()) + ")");
                // Both lists use the same index; without this reset the equipped parts would start
                // where the unlocks ended.
                r.ke = 0;
                r.inti = 3;
                if (habis()) return true;
            }
            if (r.inti == 3) {
                while (r.ke < d.equippedData.size()) {
                    const auto& p = d.equippedData[r.ke++];
                    // hasKey is needed because an absent key reads as "", which would look equal
                    // to a stored empty value and never be written. Unchanged values are not
                    // written again.
                    if (!p.key.empty() && (!prefs().hasKey(p.key) || prefs().getString(p.key, "") != p.value))
                        prefs().setString(p.key, p.value);
                    // If the budget runs out on the last entry, the next call finds the loop
                    // already finished and goes on with the rest of the stage.
                    if (habis()) return true;
                }
            }
            ZupJejak::Tanda("cloud: part kepasang kelar");
            Log::info("🔓 [APPLY] Unlock " + std::to_string(d.ownedIDs.size()) + " data, equip " +
                      std::to_string(d.equippedData.size()) + " kunci");
            // Works one way only: a cloud copy without the purchase does not take it away from the
            // phone.
            if (d.removeAdsActive) {
                prefs().setInt("REMOVE_ADS", 1);
                prefs().setInt("OWNED_remove_ads", 1);
                Log::info("🛡️ [APPLY] RemoveAds restored from cloud");
            }
            const int32_t diamondHp = ZupWallet::GetDiamond();
            int32_t diamond = diamondHp;
            // With 5 diamonds on the phone and 0 in the cloud, an unconditional restore gives 0,
            // while a merely newer cloud leaves 5 because it must hold at least 1 to count. When
            // the cloud is not newer, the phone's number stays.
            if (r.neverRestored)
                diamond = std::max(0, d.tokenHokiBalance);
            else if (r.waktuCloud > r.waktuLokal)
                diamond = d.tokenHokiBalance >= 1 ? d.tokenHokiBalance : diamondHp;
            diamond = std::max(0, diamond);
            ZupWallet::SetDiamond(diamond, false);
            Log::info("🎫 [APPLY] Token Hoki: " + std::to_string(diamond) + " (cloud " +
                      std::to_string(d.tokenHokiBalance) + " @ " + d.lastSync + ", HP " + std::to_string(diamondHp) +
                      " @ " + r.teksLokal + ")");
            // Set only now that balance, unlocks and diamonds are written. From here on a failed
            // stage no longer prevents TutupRestore.
            prefs().setInt(KUNCI_RESTORED_ONCE, 1);
            _restoreIntiKelar = true;
            _cloudCheckedThisSession = true;
            r.tahap = 1;
            return true;
        }
        case 1: {
            // The prefix decides how a value is stored: counters as integers, dates and event
            // states as text, EKO_ keys through EkonomiRebase. Keys with other prefixes are
            // ignored, and an unreadable counter leaves the phone's value.
            for (const auto& p : d.gachaState) {
                const std::string& k = p.key;
                if (k.empty()) continue;
                if (k.starts_with("GACHA_PITY_") || k.starts_with("GACHA_TOTAL_PULLS_") ||
                    k.starts_with("TOKEN_SHOP_BOUGHT_")) {
                    if (auto v = NumberParse::parseInt32(StringUtil::trim(p.value))) prefs().setInt(k, *v);
                } else if (k.starts_with("GACHA_FREE_LASTCLAIM_") || k.starts_with("AGUSTUSAN_") ||
                           k.starts_with("KERJAAN_") || k.starts_with("TAWURAN_")) {
                    prefs().setString(k, p.value);
                } else if (k.starts_with("EKO_")) {
                    EkonomiRebase::TerapkanDariCloud(k, p.value);
                }
            }
            // Forms the union of both code lists, so a code used on either side stays used.
            // "AAA|BBB" on the phone with "bbb" and "ccc" in the cloud becomes "AAA|BBB|CCC".
            if (!d.redeemedCodes.empty()) {
                std::vector<std::string> anggota;
                std::set<std::string> sudah;
                auto tambah = [&](std::string k) {
                    // The set drops repeats while the vector keeps the order, phone codes first.
                    if (!k.empty() && sudah.insert(k).second) anggota.push_back(std::move(k));
                };
                const std::string lokal = prefs().getString("REDEEMED_CODES_LIST", "");
                size_t awal = 0;
                for (;;) {
                    const size_t pos = lokal.find('|', awal);
                    tambah(std::string(StringUtil::trim(lokal.substr(awal, pos == std::string::npos ? pos : pos - awal))));
                    if (pos == std::string::npos) break;
                    awal = pos + 1;
                }
                for (const auto& c : d.redeemedCodes) tambah(StringUtil::toUpperInvariant(std::string(StringUtil::trim(c))));
                std::string gabung;
                for (const auto& k : anggota) {
                    // Each code is stored twice, as its own flag and in the joined list, and both
                    // have to agree.
                    prefs().setInt("REDEEMED_" + k, 1);
                    if (!gabung.empty()) gabung += "|";
                    gabung += k;
                }
                prefs().setString("REDEEMED_CODES_LIST", gabung);
                Log::info("🎟️ [APPLY-REDEEM] " + std::to_string(anggota.size()) + " kode redeem digabung");
            }
            r.tahap = 2;
            return true;
        }
        case 2:
            ZupJejak::Tanda("cloud: restore tuning");
            RestoreTuning(d);
            r.tahap = 3;
            return true;
        case 3:
            ZupJejak::Tanda("cloud: restore fitment");
            RestoreFitment(d);
            r.tahap = 4;
            return true;
        case 4:
            ZupJejak::Tanda("cloud: restore mesin");
            CloudSaveMesin::Restore(&d);
            r.tahap = 5;
            return true;
        case 5:
            ZupJejak::Tanda("cloud: restore modif + livery");
            CloudSaveModif::Restore(&d);
            // The longer streak wins, whereas the last login comes from the cloud only if the
            // phone has none.
            if (d.dailyStreak > 0) prefs().setInt("DAILY_STREAK", std::max(prefs().getInt("DAILY_STREAK", 0), d.dailyStreak));
            if (!d.dailyLastLogin.empty() && prefs().getString("DAILY_LAST_LOGIN", "").empty())
                prefs().setString("DAILY_LAST_LOGIN", d.dailyLastLogin);
            if (terimaMisiHarian) terimaMisiHarian(d.dailyMissionsJson);
            r.tahap = 6;
            // False ends the loop in both the staged and the immediate run; the closing work is
            // left to TutupRestore.
            return false;
        default:
            return false;
    }
}

void CloudSaveManager::TutupRestore(Restore& r) {
    // Takes over the cloud's time only if the stored one is unchanged since the start. A time
    // written during the restore belongs to newer phone data and must survive.
    if (prefs().getString(KUNCI_SYNC_LOKAL, "") == r.waktuLokalAwal) prefs().setString(KUNCI_SYNC_LOKAL, r.data.lastSync);
    // Removed before the save below, so the finished data and the missing mark are saved together.
    // selesaiRestore then sees the restore as complete.
    prefs().deleteKey(KUNCI_APPLY_JALAN);
    ZupJejak::Tanda("cloud: tulis ke disk");
    prefs().save();
    ZupJejak::Tanda("cloud: kelar");
    Log::info("💎 [APPLY] Progres Sultan Berhasil Dipulihkan! Money: " + n0(r.data.playerMoney));
}

}  // namespace zup::game
