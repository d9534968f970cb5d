#pragma once
// The packing side of the cloud save: PackData fills a fresh SaveData from the
// preference store and the data folder at the moment of a save; the owned walk
// decides which ownership keys travel; the free-key walk and the one-time
// cleanup remove per-bike ownership keys of free parts; the tuning and
// placement restores write their lists back. The save side (CloudSaveSimpan)
// turns triggers into one upload of the one saved game; the load side
// (CloudSaveMuat) merges the cloud copy with the phone's data and restores it
// over frames; the account side (CloudSaveAkun) records the data owner and
// switches to another account's copy.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/account/JalanBertahap.h"
#include "game/account/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/worker/WorkerTask.h"

namespace zup::game {

class GameDatabaseManager;
struct ModPartData;

class CloudSaveManager : public Behaviour {
public:
    static inline Ref<CloudSaveManager> Instance;

    static constexpr const char* TANDA_BERSIH_GRATIS = "ZUP_BERSIH_GRATIS_1";
    static constexpr const char* KUNCI_SYNC_LOKAL = "LOCAL_LAST_SYNC";
    static constexpr double ANGGARAN_MS = 3.0;
    /// How long a list walked ahead of a save stays usable, seconds of real time.
    static constexpr double UMUR_OWNED_SIAP = 60.0;
    static constexpr double TUNDA_BERSIH_DETIK = 20.0;
    static const std::array<const char*, 24> TUNING_FLOAT_PREFIX;
    static const std::array<const char*, 4> LIGHT_COLOR_BASE;
    static const std::array<const char*, 5> TIPE_ATUR_BONCENG;
    static const std::array<const char*, 3> SCENE_BALAP;

    static constexpr bool SIMPAN_DUA_JALUR = true;
    static constexpr bool LEWATI_CLOUD_KEMBAR = true;
    static constexpr bool RESTORE_BERTAHAP = true;
    static constexpr bool PENGAMAN_SALDO_ANJLOK = true;
    static constexpr const char* FILE_NAME = "Mavun_Sultan_Backup";
    static constexpr double SIMPAN_MACET_DETIK = 90.0;
    static constexpr double ANGGARAN_RESTORE_MS = 4.0;
    static constexpr size_t SAVE_GEMUK = 3000;
    static constexpr size_t UKURAN_OWNED_AWAL = 4096;
    static constexpr const char* KUNCI_APPLY_JALAN = "CLOUD_APPLY_JALAN";
    static constexpr const char* KUNCI_RESTORED_ONCE = "CLOUD_RESTORED_ONCE";
    static constexpr const char* WAKTU_AWAL = "2000-01-01 00:00:00";
    static constexpr size_t POTONG_SIMPAN = 1000;
    static constexpr size_t POTONG_MUAT = 4000;
    /// A log line's preview: the text's first `batas` characters (never half of one), then
    /// " …(dipotong)" when it has more.
    static std::string Pratinjau(std::string_view teks, size_t batas);

    /// Real time (seconds since start-up) before which automatic saving waits.
    static inline double pauseAutoSyncUntilRealtime = 0.0;

    /// An owned list walked ahead of a save, and when it was made (real seconds).
    std::optional<std::vector<std::string>> _ownedSiap;
    double _ownedSiapWaktu = 0.0;

    using KunciSet = std::unordered_set<std::string>;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// @name Sign-in and state
    ///@{
    bool IsAuthenticated() const;
    bool CloudSudahDicek() const;
    void SignInWithGoogle();
    void ProcessAuthentication(SignInStatus status);
    void MockLoginSuccess();
    ///@}

    /// @name Save triggers
    ///@{
    void SaveToCloud();
    void TriggerAutoSync();
    void ForceSyncNow();
    void SimpanTransaksi();
    void SimpanSaatMain();
    bool AdaSimpanTertunda() const { return _adaTertunda; }
    bool LagiRestore() const { return _lagiRestore; }
    bool SedangSimpan() const;
    /// The guarded write request.
    void SimpanBeneran();
    ///@}

    /// @name Load, merge and restore
    ///@{
    void LoadFromCloud();
    void ApplyCloudData(const std::string& json);
    static void RestoreIdentityEarly(const SaveData& data);
    /// Seconds of a stored "yyyy-MM-dd HH:mm:ss" time, also read with "." between the
    /// hours, minutes and seconds; none when it does not read.
    static std::optional<int64_t> BacaWaktu(std::string_view teks);
    ///@}

    /// @name Data owner and account switching
    ///@{
    void CatatPemilikAkun();
    void PindahKeAkunBerdata(const std::string& json);
    /// The backup file's name for the old owner at the given local time text "yyyyMMdd_HHmmss".
    static std::string NamaCadangan(const std::string& idLama, const std::string& waktu);
    static void SimpanCadanganAkunLama(const std::string& idLama, const SaveData& data);
    static void BersihkanSisaAkunLama(const SaveData& data);
    static int HapusPasangan(const std::vector<EquippedPair>& daftar);
    static int HapusFile(const std::vector<FitmentFile>& daftar, const std::string& awalan);
    bool TerimaAkunBaruKosong();
    ///@}

    /// Hooks for screens that are not part of the game yet; unset, a log line stands in.
    static inline std::function<void()> tanyaBawaProgres;
    static inline std::function<void(const std::string& judul, const std::string& teks)> kabar;
    /// The online rooms' player code takes a code restored from the cloud.
    static inline std::function<void(const std::string& code)> adopsiKode;
    /// The friends' manager reads the two friend texts again after a restore.
    static inline std::function<void()> muatUlangTeman;
    /// The daily missions' keep-or-replace rule for the cloud's mission text.
    static inline std::function<void(const std::string& json)> terimaMisiHarian;

    /// Counts of writes, for tests: started (lock taken) and committed.
    int jumlahMulaiSimpan() const { return mulaiSimpan_; }
    int jumlahTerkirim() const { return terkirim_; }

    bool _cloudCheckedThisSession = false;
    bool _adaTertunda = false;
    bool _pernahSimpanSesi = false;
    bool _lagiSimpan = false;
    double _simpanMulai = 0.0;
    bool _simpanLagi = false;
    bool _lagiRestore = false;
    bool _restoreIntiKelar = false;
    bool _simpanAbisRestore = false;

    /// A complete snapshot; also writes "LOCAL_LAST_SYNC" and saves the store at once.
    SaveData PackData();

    static void SaveEquippedKey(SaveData& data, const std::string& key);
    static void PackTuning(SaveData& data, const std::vector<std::string>& motorIds);
    static void PackFloatKey(SaveData& data, const std::string& key);
    static void PackFitment(SaveData& data, const std::vector<std::string>& motorIds);
    /// The bike-id database's ids in order, empty ids dropped; empty when it is missing.
    static std::vector<std::string> DaftarMotorID();
    /// The owned walk: adds the ownership names that travel to hasil (kept alive by the caller).
    static std::unique_ptr<JalanBertahap> JalanOwned(Ref<GameDatabaseManager> katalog,
                                                     const std::vector<std::string>& motorIds,
                                                     std::vector<std::string>& hasil);
    /// Free: the record exists and is paid nothing (free kind, or coins at price 0).
    static bool GratisAturan(const ModPartData* part);
    /// The free-key walk: collects per-bike ownership keys of free parts into kunci.
    static std::unique_ptr<JalanBertahap> JalanKunciGratis(KunciSet& kunci);
    static void BuangKunci(KunciSet& kunci, std::string_view partId, const std::vector<std::string>& motorIds);
    /// The free-key walk run to its end at once; none when it stopped.
    static std::optional<KunciSet> KunciGratisPerMotor();
    /// The one-time cleanup of free parts' per-bike keys.
    Routine BersihKunciGratisLama();

    static void RestoreTuning(const SaveData& data);
    static void RestoreFitment(const SaveData& data);

    /// True while automatic saving is paused (after start-up and scene changes).
    static bool SimpanDijeda();
    /// "yyyy-MM-dd HH:mm:ss" of the local clock, invariant culture.
    static std::string WaktuLokalSekarang();

private:
    struct Restore;
    std::vector<std::string> idMotorUntukPack();
    void stampLokal(bool simpanSekarang);
    Routine SimpanBertahap(uint64_t tiket);
    void BukaBuatSimpan(uint64_t tiket);
    void OnSaveOpened(uint64_t tiket, SavedGameStatus status, std::optional<SavedGame> game);
    Routine SusunDiLatar(uint64_t tiket);
    void KirimSekarang(uint64_t tiket, const SavedGame& game, const SaveData& sd);
    void Kirim(uint64_t tiket, const SavedGame& game, std::string json);
    void SelesaiSimpan(uint64_t tiket);
    /// Release after a write the store did not take: the upload stays pending.
    void GagalSimpan(uint64_t tiket);
    bool tiketBasi(uint64_t tiket, const char* tahap) const;
    void bacaSaveUntukMuat(const SavedGame& game);
    void terimaMuat(SavedGameStatus status, const std::string& teks);
    bool TerapinBerat(Restore& r);
    Routine JalaninRestore(std::shared_ptr<Restore> r);
    void TutupRestore(Restore& r);
    void selesaiRestore();

    uint64_t tiket_ = 0;
    int mulaiSimpan_ = 0;
    int terkirim_ = 0;
    RoutineHandle coSimpan_{};
    bool coSimpanJalan_ = false;
    RoutineHandle coKirim_{};
    bool coKirimJalan_ = false;
    std::optional<SavedGame> tundaGame_;
    std::shared_ptr<const SaveData> tundaSd_;
    EventToken langgananUang_{};
    bool langganan_ = false;
    bool pakaiTemplate_ = false;
};

}  // namespace zup::game
