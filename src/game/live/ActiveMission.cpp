/*
 * Works out a mission's progress and converts it to and from its saved form, which stores the
 * definition's id and looks the definition up again on load.
 */
#include "game/live/ActiveMission.h"

namespace zup::game {

float ActiveMission::GetProgressPercent() const {
    // Guards the division; the result is an unclamped fraction, so 3 of 4 gives 0.75 and 5 of 4
    // gives 1.25.
    if (!missionData || missionData->targetValue <= 0) return 0;
    return float(currentProgress) / float(missionData->targetValue);
}

ActiveMission::SaveableMission ActiveMission::ToSaveable() const {
    return {missionData ? missionData->missionID : std::string(), currentProgress, isCompleted, isClaimed};
}

std::shared_ptr<ActiveMission> ActiveMission::FromSaveable(const SaveableMission& s,
                                                           const std::vector<std::shared_ptr<DailyMissionData>>& pool) {
    for (const auto& d : pool) {
        if (!d || d->missionID != s.missionID) continue;
        auto m = std::make_shared<ActiveMission>();
        // The mission shares the pool's definition instead of copying it.
        m->missionData = d;
        m->currentProgress = s.progress;
        m->isCompleted = s.completed;
        m->isClaimed = s.claimed;
        return m;
    }
    return nullptr;
}

}  // namespace zup::game
