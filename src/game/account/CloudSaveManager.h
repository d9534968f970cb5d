#pragma once
// The packing side of the cloud save: PackData fills a fresh SaveData from the
// preference store and the data folder at the moment of a save; the owned walk
// decides which ownership keys travel; the free-key walk and the one-time
// cleanup remove per-bike ownership keys of free parts; the tuning and
// placement restores write their lists back.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/account/JalanBertahap.h"
#include "game/account/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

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

    /// Real time (seconds since start-up) before which automatic saving waits.
    static inline double pauseAutoSyncUntilRealtime = 0.0;

    /// An owned list walked ahead of a save, and when it was made (real seconds).
    std::optional<std::vector<std::string>> _ownedSiap;
    double _ownedSiapWaktu = 0.0;

    using KunciSet = std::unordered_set<std::string>;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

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
    std::vector<std::string> idMotorUntukPack();
    bool pakaiTemplate_ = false;
};

}  // namespace zup::game
