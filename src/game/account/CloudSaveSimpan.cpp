// The save side of CloudSaveManager: its life, the sign-in, the triggers and
// the pipeline that turns them into one upload at a time.
#include <chrono>
#include <exception>

#include "game/account/CloudSaveManager.h"
#include "game/account/ZupAkun.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/ZupWallet.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/android/AndroidBridge.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Utf16.h"
#include "platform/worker/WorkerPool.h"

namespace zup::game {
namespace {

PreferenceStore& prefs() { return PreferenceStore::shared(); }
double sekarang() { return Time::realtimeSinceStartupAsDouble(); }
GamesServices& gs() { return GamesServices::shared(); }

// The write paths re-test this after opening and before committing.
bool akunBerubah() { return ZupAkun::TungguRestart || !ZupAkun::CocokPemilik(); }

// ok stays false unless the worker filled the result, which lets SusunDiLatar tell a finished JSON
// from a default one.
struct HasilSusun {
    std::string json;
    bool ok = false;
};

}  // namespace

void CloudSaveManager::awake() { Instance = this; }

void CloudSaveManager::start() {
    Log::info("☁️ [CLOUD] CloudSaveManager mulai");
    if (Device::networkReachability() == NetworkReachability::NotReachable) {
        Log::error("❌ [NETWORK] Tidak ada koneksi internet!");
        return;
    }
    Log::info("✅ [NETWORK] Koneksi internet tersedia.");
    // An offline start returns before this line, so SignInWithGoogle repeats the activation check
    // for a player who comes online later.
    if (!gs().isActivated()) gs().activate(true);
    Log::info("📱 [CLOUD] Paket: " + AndroidBridge::shared().packageName());
}

void CloudSaveManager::onEnable() {
    // The flag pairs one add with one remove across repeated enabling and disabling; a second
    // subscription would overwrite the handle needed to remove the first.
    if (!langganan_) {
        // A change of money only stamps the local time and marks a pending change. The upload
        // itself waits for one of the save calls.
        langgananUang_ = EconomyManager::OnMoneyChanged.add([this] { TriggerAutoSync(); });
        langganan_ = true;
    }
    startRoutine(BersihKunciGratisLama());
}

void CloudSaveManager::onDisable() {
    if (langganan_) {
        EconomyManager::OnMoneyChanged.remove(langgananUang_);
        langganan_ = false;
    }
    // An upload still inside a routine finishes without one.
    if (coSimpanJalan_) {
        coSimpanJalan_ = false;
        // The walk over owned items was cut off, so its result is discarded before the save goes
        // on without it. The component is disabled by now, so OnSaveOpened takes the direct path
        // and starts no new routine.
        _ownedSiap.reset();
        try {
            if (IsAuthenticated())
                BukaBuatSimpan(tiket_);
            else
                GagalSimpan(tiket_);
        } catch (const std::exception& e) {
            Log::error(std::string("❌ [SAVE] Gagal membuka saved game saat dimatikan: ") + e.what());
            GagalSimpan(tiket_);
        }
    }
    if (coKirimJalan_ && tundaGame_ && tundaSd_) {
        coKirimJalan_ = false;
        // Game and record are taken out before the fields are reset, and the fields are reset
        // before sending, so SusunDiLatar finds tundaGame_ empty if it resumes and does not send a
        // second time.
        const SavedGame game = *tundaGame_;
        const auto sd = tundaSd_;
        tundaGame_.reset();
        tundaSd_.reset();
        KirimSekarang(tiket_, game, *sd);
    }
}

void CloudSaveManager::onDestroy() {
    // Only the current holder clears Instance. If a newer manager has already replaced this one in
    // awake, its registration survives.
    if (Instance.get() == this) Instance = {};
}

// A detached account or an awaited restart counts as signed out, even while the games service
// still holds a session. That keeps saves blocked in both states.
bool CloudSaveManager::IsAuthenticated() const {
    if (ZupAkun::Dilepas()) return false;
    if (ZupAkun::TungguRestart) return false;
    if (!gs().isActivated()) return false;
    return gs().isAuthenticated();
}

bool CloudSaveManager::CloudSudahDicek() const {
    // True once the cloud has been checked in this session or the stored restore flag is 1.
    // SimpanBeneran refuses to upload before that, so a fresh install cannot overwrite cloud
    // progress it has not looked at.
    return _cloudCheckedThisSession || prefs().getInt(KUNCI_RESTORED_ONCE, 0) == 1;
}

void CloudSaveManager::SignInWithGoogle() {
    Log::info("🔐 [AUTH] Sign-in " + ZupAkun::NamaPlatform() + " diminta...");
    // Must come before the test below: while the detached mark is set, IsAuthenticated answers
    // false even with a live session, and the player would be sent through an interactive sign-in
    // again.
    if (ZupAkun::Dilepas()) ZupAkun::SetDilepas(false);
    if (IsAuthenticated()) {
        Log::info("✅ Already authenticated. Loading cloud data...");
        LoadFromCloud();
        return;
    }
    if (!gs().isActivated()) gs().activate(true);
    Ref<CloudSaveManager> self(this);
    gs().signInInteractively([self](SignInStatus status) {
        Log::info(std::string("🔍 Authentication callback received. Status: ") + statusName(status));
        if (CloudSaveManager* m = self.get()) m->ProcessAuthentication(status);
    });
}

void CloudSaveManager::ProcessAuthentication(SignInStatus status) {
    if (status == SignInStatus::Success) {
        Log::info("✅ Login " + ZupAkun::NamaPlatform() + " berhasil! User: " + gs().userId() + " (" +
                  gs().displayName() + ")");
        LoadFromCloud();
        return;
    }
    Log::error(std::string("❌ Login ") + ZupAkun::NamaPlatform() + " gagal. Status: " + statusName(status));
    if (status == SignInStatus::Canceled)
        Log::error("❌ Login dibatalkan oleh pengguna.");
    else
        Log::error("❌ Periksa konfigurasi sign-in aplikasi (client id dan sidik jari penandatanganan).");
}

void CloudSaveManager::MockLoginSuccess() {
    ZupWallet::SetKoin(1'000'000, false);
    Log::info("[EDITOR] Mock data loaded: Money = 1,000,000");
    if (EconomyManager* e = EconomyManager::Instance.get()) e->UpdateUI(int64_t(1'000'000));
}

// With true the preferences are written before returning; with false the write is only requested,
// which suits frequent callers such as TriggerAutoSync.
void CloudSaveManager::stampLokal(bool simpanSekarang) {
    prefs().setString(KUNCI_SYNC_LOKAL, WaktuLokalSekarang());
    if (simpanSekarang)
        prefs().save();
    else
        ZupSimpanPrefs::Minta();
}

void CloudSaveManager::SaveToCloud() {
    if (!SIMPAN_DUA_JALUR) {
        SimpanBeneran();
        return;
    }
    // In two-path mode this does not upload. It leaves a mark that SimpanSaatMain picks up on its
    // next call.
    _adaTertunda = true;
    stampLokal(false);
}

void CloudSaveManager::TriggerAutoSync() {
    stampLokal(false);
    _adaTertunda = true;
}

void CloudSaveManager::ForceSyncNow() {
    // The local stamp is written first and in any case, so it is stored even when the player is
    // signed out and no upload follows.
    stampLokal(true);
    if (IsAuthenticated()) {
        Log::info("[FORCE-SYNC] Immediate save to cloud...");
        SimpanBeneran();
    } else {
        Log::warning("[FORCE-SYNC] Belum login - sync menunggu sampai pemain masuk.");
    }
}

void CloudSaveManager::SimpanTransaksi() { SimpanBeneran(); }

void CloudSaveManager::SimpanSaatMain() {
    // Uploads when something is pending, or when no save has been started in this session yet.
    // Otherwise a call costs nothing.
    if (_adaTertunda || !_pernahSimpanSesi) SimpanBeneran();
}

// Counts the preparing routine as well as an upload awaiting its answer. An upload older than
// SIMPAN_MACET_DETIK no longer counts, so a lost answer cannot report a save as running forever.
bool CloudSaveManager::SedangSimpan() const {
    if (coSimpanJalan_) return true;
    return _lagiSimpan && sekarang() - _simpanMulai < SIMPAN_MACET_DETIK;
}

// Every upload passes through here. The checks above the lock leave _adaTertunda as it was, so a
// refused save loses no pending mark, and only a save held back by a restore is noted for
// afterwards in _simpanAbisRestore.
void CloudSaveManager::SimpanBeneran() {
    if (!IsAuthenticated()) {
        Log::warning("⚠️ [SAVE] Tidak dapat menyimpan karena belum login.");
        return;
    }
    if (!ZupAkun::CocokPemilik()) {
        Log::warning("👤 [SAVE] DIBLOKIR — akun " + ZupAkun::NamaPlatform() +
                     " sekarang bukan pemilik data HP ini (" + ZupAkun::Pemilik() + "). Tunggu cek akun.");
        return;
    }
    if (!CloudSudahDicek()) {
        Log::warning(
            "🛡️ [SAVE] DIBLOKIR — cloud belum di-restore/cek di install ini. Load cloud dulu (anti akun-ilang pas "
            "reinstall).");
        return;
    }
    // The stored flag is tested besides the one in memory because it outlives the process: a
    // restore interrupted by a shutdown still holds uploads back after the next launch.
    if (_lagiRestore || prefs().getInt(KUNCI_APPLY_JALAN, 0) == 1) {
        _simpanAbisRestore = true;
        Log::info("🧊 [SAVE] Ditahan — restore cloud belum kelar.");
        return;
    }
    // With no stored balance, a snapshot would describe a wallet that has not been created yet.
    if (!prefs().hasKey(ZupWallet::KUNCI_KOIN)) {
        Log::warning(
            "🪙 [SAVE] DITUNDA — saldo koin belum dibuat di HP ini (PLAYER_MONEY belum ada). Upload nanti setelah "
            "EconomyManager jalan.");
        return;
    }
    // A request during a running upload is only remembered. Past SIMPAN_MACET_DETIK the lock is
    // treated as abandoned and this call takes over with a new ticket.
    if (_lagiSimpan && sekarang() - _simpanMulai < SIMPAN_MACET_DETIK) {
        _simpanLagi = true;
        return;
    }
    _lagiSimpan = true;
    _simpanLagi = false;
    _simpanMulai = sekarang();
    // Cleared at the start and not on success, so a change made while the upload is under way sets
    // it again and is not lost when that upload succeeds.
    _adaTertunda = false;
    _pernahSimpanSesi = true;
    ++mulaiSimpan_;
    // Each write holds a ticket; only the holder's answers move the pipeline on.
    const uint64_t tiket = ++tiket_;
    if (coSimpanJalan_) {
        stopRoutine(coSimpan_);
        coSimpanJalan_ = false;
    }
    if (isActiveAndEnabled()) {
        // Raised before the routine starts. A routine that ran straight through would lower the
        // flag itself, and setting it afterwards would leave it stuck at true.
        coSimpanJalan_ = true;
        coSimpan_ = startRoutine(SimpanBertahap(tiket));
    } else {
        BukaBuatSimpan(tiket);
    }
}

// Collects the owned items in slices of ANGGARAN_MS, one per frame, so a long list does not stall
// a frame. It then waits out any pause before opening the saved game.
Routine CloudSaveManager::SimpanBertahap(uint64_t tiket) {
    auto hasil = std::make_shared<std::vector<std::string>>();
    hasil->reserve(UKURAN_OWNED_AWAL);
    bool lengkap = false;
    const std::vector<std::string> motorIds = DaftarMotorID();
    if (GameDatabaseManager::Instance && !motorIds.empty()) {
        auto jalan = JalanOwned(GameDatabaseManager::Instance, motorIds, *hasil);
        for (;;) {
            const auto h = jalan->JalankanIrisan(ANGGARAN_MS);
            if (h == JalanBertahap::Hasil::Selesai) {
                lengkap = true;
                break;
            }
            if (h == JalanBertahap::Hasil::Berhenti) break;
            co_await nextFrame();
        }
    }
    while (SimpanDijeda()) co_await nextFrame();
    coSimpanJalan_ = false;
    // Only a walk that reached its end is kept. One that stopped early, or never began for want of
    // a database or ids, leaves _ownedSiap empty, so a partial list is never passed on as a full
    // one.
    if (lengkap)
        _ownedSiap = std::move(*hasil);
    else
        _ownedSiap.reset();
    _ownedSiapWaktu = sekarang();
    BukaBuatSimpan(tiket);
}

// Every SimpanBeneran that gets past the lock raises tiket_. If write 7 hangs and write 8 takes
// over, a late answer for 7 is logged and dropped, and cannot release the lock that 8 holds.
bool CloudSaveManager::tiketBasi(uint64_t tiket, const char* tahap) const {
    if (tiket == tiket_) return false;
    Log::warning(std::string("⏳ [SAVE] Jawaban simpan lama (") + tahap + ") datang telat → diabaikan.");
    return true;
}

void CloudSaveManager::BukaBuatSimpan(uint64_t tiket) {
    Log::info("🔄 [SAVE] Membuka saved game untuk menyimpan...");
    Ref<CloudSaveManager> self(this);
    gs().openSavedGame(FILE_NAME, DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
                       [self, tiket](SavedGameStatus status, std::optional<SavedGame> game) {
                           if (CloudSaveManager* m = self.get()) m->OnSaveOpened(tiket, status, std::move(game));
                       });
}

void CloudSaveManager::OnSaveOpened(uint64_t tiket, SavedGameStatus status, std::optional<SavedGame> game) {
    // Tested before anything else, since a late answer must not touch _ownedSiap or the lock of
    // the write that replaced it.
    if (tiketBasi(tiket, "buka")) return;
    if (status != SavedGameStatus::Success || !game) {
        Log::error(std::string("❌ [SAVE] Gagal membuka file saved game. Status: ") + statusName(status));
        _ownedSiap.reset();
        GagalSimpan(tiket);
        return;
    }
    // The account can change while the saved game is being opened. This ends through
    // SelesaiSimpan, not GagalSimpan, so the snapshot is not marked pending again.
    if (akunBerubah()) {
        Log::warning("👤 [SAVE] Dibatalkan — akun " + ZupAkun::NamaPlatform() + " sedang diganti / bukan pemilik data.");
        _ownedSiap.reset();
        SelesaiSimpan(tiket);
        return;
    }
    Log::info("✅ [SAVE] File saved game berhasil dibuka.");
    const auto mulai = std::chrono::steady_clock::now();
    std::shared_ptr<const SaveData> sd;
    try {
        sd = std::make_shared<const SaveData>(PackData());
    } catch (const std::exception& e) {
        Log::error(std::string("❌ [SAVE] Gagal menyusun data: ") + e.what());
        _ownedSiap.reset();
        GagalSimpan(tiket);
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mulai).count();
    Log::info("⏱️ [SAVE] pack " + std::to_string(int64_t(ms)) + " ms, owned " + std::to_string(sd->ownedIDs.size()));
    if (isActiveAndEnabled()) {
        // Kept in members and not only in the routine, so that onDisable can finish the upload if
        // the component is switched off while the worker is busy.
        tundaGame_ = *game;
        tundaSd_ = sd;
        coKirimJalan_ = true;
        coKirim_ = startRoutine(SusunDiLatar(tiket));
    } else {
        KirimSekarang(tiket, *game, *sd);
    }
}

Routine CloudSaveManager::SusunDiLatar(uint64_t tiket) {
    // The worker only reads the record, which nothing changes once packed.
    std::shared_ptr<const SaveData> sd = tundaSd_;
    WorkerTask<HasilSusun> tugas = WorkerPool::shared().run([sd] { return HasilSusun{sd->ToJson(), true}; });
    while (!tugas.isDone()) co_await nextFrame();
    coKirimJalan_ = false;
    // An empty field means onDisable has already taken the data and sent it.
    if (!tundaGame_) co_return;
    const SavedGame game = *tundaGame_;
    tundaGame_.reset();
    tundaSd_.reset();
    // A missing or unfinished worker result is not a failure yet: the JSON is built again on this
    // thread, where KirimSekarang catches and reports an exception.
    const HasilSusun* h = tugas.result();
    if (h && h->ok)
        Kirim(tiket, game, h->json);
    else
        KirimSekarang(tiket, game, *sd);
}

void CloudSaveManager::KirimSekarang(uint64_t tiket, const SavedGame& game, const SaveData& sd) {
    std::string json;
    try {
        json = sd.ToJson();
    } catch (const std::exception& e) {
        Log::error(std::string("❌ [SAVE] Gagal menyusun JSON: ") + e.what());
        GagalSimpan(tiket);
        return;
    }
    Kirim(tiket, game, std::move(json));
}

void CloudSaveManager::Kirim(uint64_t tiket, const SavedGame& game, std::string json) {
    Log::info("📦 [SAVE] Data yang akan disimpan (JSON): " + Pratinjau(json, POTONG_SIMPAN));
    Log::info("📦 [SAVE] Ukuran data: " + std::to_string(json.size()) + " bytes");
    // Last check before the data leaves the device, because building the JSON may have taken
    // several frames since the check in OnSaveOpened.
    if (akunBerubah()) {
        Log::warning("👤 [SAVE] Dibatalkan sebelum kirim — akun " + ZupAkun::NamaPlatform() +
                     " sedang diganti / bukan pemilik data.");
        SelesaiSimpan(tiket);
        return;
    }
    SavedGameUpdate update;
    update.description = "Sync: " + WaktuLokalSekarang();
    Ref<CloudSaveManager> self(this);
    try {
        gs().commitSavedGame(game, update, std::move(json), [self, tiket](SavedGameStatus status, std::optional<SavedGame>) {
            CloudSaveManager* m = self.get();
            if (!m) return;
            // Success and failure are both ignored for an outdated ticket, so neither terkirim_
            // nor the pending mark moves on its account.
            if (m->tiketBasi(tiket, "commit")) return;
            if (status != SavedGameStatus::Success) {
                Log::error(std::string("❌ [SAVE] Gagal commit data. Status: ") + statusName(status));
                m->GagalSimpan(tiket);
                return;
            }
            Log::info("🚀 [SAVE] Data BERHASIL disimpan ke cloud!");
            ++m->terkirim_;
            // The local-wins mark is removed only while the account is attached and still owns
            // this data; the upload may have been confirmed after either changed.
            if (!ZupAkun::Dilepas() && ZupAkun::CocokPemilik()) ZupAkun::HapusLokalMenang();
            m->SelesaiSimpan(tiket);
        });
    } catch (const std::exception& e) {
        Log::error(std::string("❌ [SAVE] Gagal mengirim data: ") + e.what());
        GagalSimpan(tiket);
    }
}

void CloudSaveManager::GagalSimpan(uint64_t tiket) {
    // The store did not confirm this snapshot: the changes stay pending for the next write.
    if (tiket == tiket_) {
        _adaTertunda = true;
        Log::warning("🔁 [SAVE] Upload belum masuk cloud → tetap tertunda, dikirim lagi di simpan berikutnya.");
    }
    // Has to follow the pending mark. SelesaiSimpan may start the queued save at once, which
    // clears the mark for its own run; setting it afterwards would flag a change that is already
    // being sent.
    SelesaiSimpan(tiket);
}

std::string CloudSaveManager::Pratinjau(std::string_view teks, size_t batas) {
    const std::string_view awal = Utf16::prefix(teks, batas);
    // Equal sizes mean that nothing was cut, so the ending that marks a shortened text is left
    // off.
    if (awal.size() == teks.size()) return std::string(teks);
    return std::string(awal) + " …(dipotong)";
}

void CloudSaveManager::SelesaiSimpan(uint64_t tiket) {
    if (tiket != tiket_) return;
    // The lock is released before the queued save runs, or SimpanBeneran would see it held and
    // merely queue itself again. Three requests during one upload therefore lead to a single
    // further upload.
    _lagiSimpan = false;
    if (_simpanLagi) {
        _simpanLagi = false;
        SimpanBeneran();
    }
}

}  // namespace zup::game
