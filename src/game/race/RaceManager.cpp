#include "game/race/RaceManager.h"

#include "platform/core/Core.h"

namespace zup::game {

RaceManager::Kait& RaceManager::kait() {
    static Kait k;
    return k;
}

bool RaceManager::PakaiV2() const { return false; }
bool RaceManager::AIBaruAktif() const { return false; }
void RaceManager::awake() { Instance = this; }
void RaceManager::start() {}
void RaceManager::fixedUpdate() {}
void RaceManager::lateUpdate() {}
void RaceManager::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}
void RaceManager::SetupGameMode() {}
void RaceManager::SpawnRacers(GameMode) {}
RaceManager::RacerInfo* RaceManager::CariRacer(const Transform*) { return nullptr; }
void RaceManager::MulaiBalapV2() {}
void RaceManager::TampilGasRemV2(bool) {}
void RaceManager::ResetUlangV2() {}
void RaceManager::TenggangHabisV2() {}
void RaceManager::OnRacerFinish(GameObject&, bool) {}
int RaceManager::HitungHadiah(int) const { return 0; }
void RaceManager::TambahDuitKeDompet(int) {}
void RaceManager::ShowFinishUI(int, int) {}
void RaceManager::Button_WatchAdDoubleReward() {}
void RaceManager::ApplyDoubleReward() {}
void RaceManager::Button_Rematch() {}
void RaceManager::Button_BackToMenu() {}
void RaceManager::SetObjectsActive(const std::vector<Ref<GameObject>>*, bool) {}
void RaceManager::DisableMotorControl(GameObject&) {}
void RaceManager::StopAI(GameObject&) {}
Routine RaceManager::StartCountdownRoutine() { co_return; }
Routine RaceManager::BuangTemplateAI() { co_return; }
void RaceManager::CalculatePositions() {}
void RaceManager::CalculatePlayerProgress(RacerInfo&) {}
std::string RaceManager::GetRankSuffix(int) { return "th"; }
void RaceManager::CekFinishCadangan() {}
Routine RaceManager::mulai() { co_return; }
Routine RaceManager::keluar() { co_return; }
void RaceManager::spawnFreeride() {}
void RaceManager::jagaPanel() {}

}  // namespace zup::game
