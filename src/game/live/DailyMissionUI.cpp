#include "game/live/DailyMissionUI.h"

#include "game/live/ActiveMission.h"
#include "game/shell/ZupBahasa.h"
#include "platform/log/Log.h"

namespace zup::game {

void DailyMissionUI::ShowMissionCompletePopup(const ActiveMission& misi) {
    if (!misi.missionData) return;
    _pesan = ZupBahasa::T("MISI SELESAI!") + "\n" + ZupBahasa::T(misi.missionData->missionName);
}

void DailyMissionUI::ShowErrorMessage(const std::string& pesan) {
    _pesan = pesan;
    Log::info("[Misi] " + pesan);
}

}  // namespace zup::game
