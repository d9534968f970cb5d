#pragma once
// One of today's missions with its progress, and its saved form.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/live/MissionTypes.h"
#include "platform/json/JsonRecord.h"

namespace zup::game {

class ActiveMission {
public:
    struct SaveableMission {
        std::string missionID;
        int32_t progress = 0;
        bool completed = false;
        bool claimed = false;
        static constexpr auto jsonFields() {
            using S = SaveableMission;
            return std::tuple{jsonField("missionID", &S::missionID), jsonField("progress", &S::progress),
                              jsonField("completed", &S::completed), jsonField("claimed", &S::claimed)};
        }
    };

    std::shared_ptr<DailyMissionData> missionData;
    int32_t currentProgress = 0;
    bool isCompleted = false;
    bool isClaimed = false;

    /// Progress over target; 0 without a definition or a target.
    float GetProgressPercent() const;
    SaveableMission ToSaveable() const;
    /// The mission of the first definition with the saved id (exact); none when no definition has it.
    static std::shared_ptr<ActiveMission> FromSaveable(const SaveableMission& s,
                                                       const std::vector<std::shared_ptr<DailyMissionData>>& pool);
};

}  // namespace zup::game
