#pragma once
// Today's missions: three drawn each day from ZupMisi's catalogue, progress
// reported from all over the game, claims, rerolls for adverts, and one JSON
// text "DailyMissions" in the preference store that also travels in the cloud
// save. One manager lives in each scene but the splash.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/live/ActiveMission.h"
#include "game/live/MissionTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/text/DateTime.h"

namespace zup::game {

class DailyMissionManager : public Behaviour {
public:
    static constexpr const char* KUNCI = "DailyMissions";
    static constexpr const char* NAMA_OBJEK = "DailyMissionManager";
    static constexpr const char* FormatWaktu = "yyyy-MM-dd HH:mm:ss";

    struct SaveData {
        std::vector<ActiveMission::SaveableMission> missions;
        std::string lastResetTime;
        int32_t rerollAdsUsed = 0;
        int32_t rerollAllAdsUsed = 0;
        int32_t rerollAllAdsProgress = 0;
        int32_t urut = 0;
        static constexpr auto jsonFields() {
            using S = SaveData;
            return std::tuple{jsonField("missions", &S::missions), jsonField("lastResetTime", &S::lastResetTime),
                              jsonField("rerollAdsUsed", &S::rerollAdsUsed),
                              jsonField("rerollAllAdsUsed", &S::rerollAllAdsUsed),
                              jsonField("rerollAllAdsProgress", &S::rerollAllAdsProgress),
                              jsonField("urut", &S::urut)};
        }
    };

    static inline Ref<DailyMissionManager> Instance;

    /// @name Settings
    ///@{
    /// The scene's list; lends its icons to the catalogue, then holds the catalogue.
    std::vector<std::shared_ptr<DailyMissionData>> allPossibleMissions;
    int32_t maxDailyMissions = 3;
    int32_t maxRerollAdsPerDay = 3;
    int32_t maxRerollAllAdsPerDay = 1;
    int32_t resetHour = 0, resetMinute = 0;
    bool logDetail = false;
    float jedaFlushDetik = 10;
    ///@}

    /// @name State
    ///@{
    std::vector<std::shared_ptr<ActiveMission>> activeMissions;
    DateTime lastResetTime;
    int32_t rerollAdsUsedToday = 0;
    int32_t rerollAllAdsUsedToday = 0;
    int32_t rerollAllAdsProgress = 0;
    ///@}

    Event<> OnMissionsUpdated;
    Event<ActiveMission&> OnMissionProgress;
    Event<ActiveMission&> OnMissionCompleted;

    /// @name Reports
    ///@{
    void UpdateMissionProgress(MissionType type, int32_t increment, const std::string& motorID = "",
                               MotorPartType partType = MotorPartType(-1));
    void AddMissionProgress(MissionType type, int32_t increment, const std::string& motorID = "",
                            MotorPartType partType = MotorPartType(-1)) {
        UpdateMissionProgress(type, increment, motorID, partType);
    }
    void TrackWheelie(int32_t n) { UpdateMissionProgress(MissionType::Wheelie_Count, n); }
    void TrackBurnout(int32_t n) { UpdateMissionProgress(MissionType::Burnout_Count, n); }
    void TrackTopSpeed(float kmh);
    void TrackDistance(float meter);
    void TrackModification(MotorPartType partType, const std::string& motorID) {
        UpdateMissionProgress(MissionType::Modif_Part, 1, motorID, partType);
    }
    void TrackGarageVisit() { UpdateMissionProgress(MissionType::Visit_Garage, 1); }
    void TrackRaceWin(const std::string& motorID, int32_t position);
    ///@}

    /// @name The player's actions
    ///@{
    bool ClaimMissionReward(int32_t missionIndex);
    bool RerollMissionWithAds(int32_t missionIndex);
    bool RerollAllMissionsWithAds();
    int32_t AddRerollAllAdsProgress();
    ///@}

    const std::vector<std::shared_ptr<ActiveMission>>& GetActiveMissions() const { return activeMissions; }
    int32_t GetRerollAdsLeft() const { return maxRerollAdsPerDay - rerollAdsUsedToday; }
    int32_t GetRerollAllAdsLeft() const { return maxRerollAllAdsPerDay - rerollAllAdsUsedToday; }
    int32_t GetRerollAllAdsProgress() const { return rerollAllAdsProgress; }

    /// Writes the state to the preference store; with `flushKeDisk` also asks for a disk save.
    void SaveMissionState(bool flushKeDisk = true);
    /// Asks for a pending disk save now.
    void FlushSekarang();
    bool FlushTertunda() const { return _flushTertunda; }
    int32_t Urut() const { return _urut; }

    /// Loads the stored state (drawing a fresh set when there is none).
    void LoadMissionState();
    /// Draws a new set once the day's reset time has passed since the last draw.
    void CheckAndResetMissions();

    /// The cloud copy's text; taken when it is newer than the local one.
    static void TerimaDariCloud(const std::string& jsonCloud);
    /// A stored time: the exact pattern, else a general reading, else year 1.
    static DateTime BacaWaktu(std::string_view teks);
    /// The record of a stored text; none when it does not read or has no mission list.
    static std::optional<SaveData> BacaSimpanan(std::string_view teks, std::string* galat = nullptr);

    /// Up to `count` definitions of different offered kinds, none of a kind in `kecuali`.
    std::vector<std::shared_ptr<DailyMissionData>> SelectRandomMissions(int count,
                                                                        const std::set<MissionType>& kecuali = {});

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void ResetDailyMissions();
    bool LengkapiMisi();
    void CompleteMission(ActiveMission& m);
    /// Pays one reward; the error's text when it cannot be paid.
    std::optional<std::string> GiveReward(const RewardData& r);
    std::shared_ptr<DailyMissionData> Pengganti(int32_t slot);
    std::shared_ptr<DailyMissionData> PenggantiSemua(int32_t slot);
    static std::shared_ptr<ActiveMission> MisiBaru(std::shared_ptr<DailyMissionData> d);
    Routine RutinReset();

    int32_t _urut = 0;
    bool _lagiKlaim = false;
    bool _flushTertunda = false;
    float _flushTimer = 0;
};

}  // namespace zup::game
