/*
 * Turns riding, racing and ad events into daily mission progress. The hooks clean up their raw
 * values and pass whole amounts to Lapor, which forwards them to DailyMissionManager. Boot creates
 * the persistent runner object and listens for scene loads and race stages, which clear the
 * per-race state. The fall flag links them: Jatuh sets it, a countdown clears it and BalapSelesai
 * reads it.
 */
#include "game/live/ZupMisiPelari.h"

#include <algorithm>
#include <cmath>

#include "game/engine/DynoManager.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/live/ActiveMission.h"
#include "game/live/DailyMissionManager.h"
#include "game/live/DailyMissionUI.h"
#include "game/race/BalapDirektur.h"
#include "game/ride/BikeAI.h"
#include "game/ride/BikeNetView.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"

namespace zup::game {

// ---------------------------------------------------------------- the generator

std::mt19937& ZupMisi::Acak() {
    // Seeded once from the random device on first use; Benih reseeds this same generator, so a
    // fixed seed gives a repeatable sequence.
    static std::mt19937 acak{std::random_device{}()};
    return acak;
}

void ZupMisi::Benih(uint32_t benih) { Acak().seed(benih); }

// ---------------------------------------------------------------- hooks

void ZupMisi::Lapor(MissionType t, int32_t jumlah) {
    if (jumlah <= 0) return;
    if (DailyMissionManager* m = DailyMissionManager::Instance.get()) m->AddMissionProgress(t, jumlah);
}

bool ZupMisi::MotorPemain(const Component* c) {
    if (!c) return false;
    const GameObject& go = c->gameObject();
    // AI bikes are ruled out first. Outside a room, or with no diRoom callback set, the remaining
    // bikes count as the player's.
    if (go.getComponentInParent<BikeAI>(true)) return false;
    if (!diRoom || !diRoom()) return true;
    // A view without an id counts as the player's own.
    return BikeNetView::isLocal(go);
}

void ZupMisi::Iklan() { Lapor(MissionType::Watch_Ad, 1); }

void ZupMisi::Kecepatan(float meterPerDetik) {
    const float kini = Time::unscaledTime();
    if (kini - _tKecepatan < 0.5f) return;
    // The slot is used before the threshold, so a slow report also waits its turn.
    _tKecepatan = kini;
    float kmh = DynoManager::KeKmj(meterPerDetik);
    // A NaN or infinity has to stop here, before the cast to an integer.
    if (!std::isfinite(kmh)) return;
    kmh = std::min(kmh, 600.0f);
    // Speed is rounded down after the cap: 87.6 reports 87, while 19.9 becomes 19 and is not
    // reported.
    const int32_t utuh = int32_t(std::floor(std::max(kmh, 0.0f)));
    if (utuh >= 20) Lapor(MissionType::TopSpeed_Reach, utuh);
}

void ZupMisi::Tuntun(float meter) {
    if (!std::isfinite(meter)) return;
    // Distance counts in both directions, and the fraction is carried over: 0.6 and then 0.7 make
    // 1.3, which reports 1 and keeps 0.3.
    _sisaTuntun += std::fabs(meter);
    if (_sisaTuntun < 1) return;
    // The cap keeps the cast within int32_t; anything above it stays in the remainder for the next
    // call.
    const float utuh = std::floor(std::min(_sisaTuntun, 1e6f));
    _sisaTuntun -= utuh;
    Lapor(MissionType::Tuntun_Motor, int32_t(utuh));
}

void ZupMisi::Jatuh() { _jatuhDiBalapan = true; }

void ZupMisi::BalapSelesai(int32_t peringkat) {
    Lapor(MissionType::Race_Complete, 1);
    if (peringkat == 1) Lapor(MissionType::Race_Win, 1);
    // The fall flag must be read before it is set at the end of this function.
    if (!_jatuhDiBalapan) Lapor(MissionType::Finish_Tanpa_Jatuh, 1);
    if (peringkat <= 3 && RaceSessionData::CurrentMode == GameMode::Race1v4) Lapor(MissionType::Naik_Podium, 1);
    if (peringkat == 1 && BalapDirektur::Instance() && RaceSessionData::Kesulitan > 1)
        Lapor(MissionType::Menang_Sulit, 1);
    // A second finish report without a new countdown is not a clean race.
    _jatuhDiBalapan = true;
}

void ZupMisi::DuelSelesai(bool menang) {
    Lapor(MissionType::Race_Complete, 1);
    if (menang) Lapor(MissionType::Race_Win, 1);
}

void ZupMisi::Selesai(const ActiveMission* misi) {
    if (!misi || !misi->missionData) return;
    Pelari* p = _pelari.get();
    // The toast is skipped while the runner's adaLayarMisi flag is set.
    if (!p || p->adaLayarMisi) return;
    p->Toast(ZupBahasa::T("MISI SELESAI!") + "  " + ZupBahasa::T(misi->missionData->missionName) + "\n<size=70%>" +
             ZupBahasa::T("Klaim hadiahnya di lobby") + "</size>");
    Log::info("[ZupMisi] toast: " + misi->missionData->missionID);
}

// ---------------------------------------------------------------- start-up and events

ZupMisi::Pelari* ZupMisi::Runner() { return _pelari.get(); }

void ZupMisi::Boot() {
    if (_pelari) return;
    GameObject* go = GameObject::create(Pelari::NAMA_OBJEK);
    dontDestroyOnLoad(go);
    _pelari = go->addComponent<Pelari>();
    static EventToken scene{};
    // The static tokens outlive reset, which leaves these handlers registered, so a later Boot
    // removes the old ones first and events are not handled twice.
    SceneManager::sceneLoaded().remove(scene);
    scene = SceneManager::sceneLoaded().add(SaatScene);
    static uint64_t tahap = 0;
    if (tahap) BalapDirektur::OnTahapBerubah().hapus(tahap);
    tahap = BalapDirektur::OnTahapBerubah().tambah(SaatTahapBalap);
}

void ZupMisi::SaatScene(Scene, LoadSceneMode mode) {
    // An additive load keeps the current race going, so its fall flag and distance remainder must
    // survive.
    if (mode != LoadSceneMode::Single) return;
    _jatuhDiBalapan = false;
    _sisaTuntun = 0;
    if (Pelari* p = _pelari.get()) p->SceneBaru();
}

void ZupMisi::SaatTahapBalap(TahapBalap t) {
    if (t == TahapBalap::HitungMundur) _jatuhDiBalapan = false;
    else if (t == TahapBalap::Balap)
        if (Pelari* p = _pelari.get()) p->MulaiCekStartSempurna();
}

void ZupMisi::reset() {
    if (GameObject* go = _pelari ? &_pelari->gameObject() : nullptr) destroyImmediate(go);
    _pelari = nullptr;
    // A time before zero lets the first speed report through the half-second wait even when the
    // clock is at 0.
    _tKecepatan = -10;
    _sisaTuntun = 0;
    _jatuhDiBalapan = false;
    _katalog.clear();
    _ikon.clear();
    _ikonApaAja = nullptr;
}

}  // namespace zup::game
