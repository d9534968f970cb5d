#pragma once
// The riding scene's race manager: turns the garage's race choice into a race.
// It spawns the player's bike, shows the race or free-ride controls, keeps the
// racer list, takes finishes from the finish lines and its own backup crossing
// test, counts places, pays the prize and the doubled prize, and restarts or
// leaves the scene. It still carries the older flow (its own AI riders on the
// waypoint circuit, 3-2-1 countdown, standings and finish panel) for when the
// race director is off; with the director on, the director runs phases, AI,
// standings and the result screen through the hooks below.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/garage/menus/GarageUIManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace zup {
class BikeAI;
class GameObject;
class RideBody;
class RodalajuBikeController;
class Text;
class Transform;
class WaypointCircuit;
}  // namespace zup

namespace zup::game {

class RaceManager : public Behaviour {
public:
    /// One racer of the race; the director keeps references to the same entries (they are
    /// shared, so the older standings' sort never moves an entry under a holder).
    struct RacerInfo {
        Ref<Transform> transform;
        /// The older AI rider; none for the player and the director's AI.
        Ref<BikeAI> aiScript;
        Ref<RideBody> rb;
        std::string name;
        /// Standing from 1; 0 after a reset.
        int currentRank = 0;
        int waypointIndex = 0;
        float distToNext = 0;
        bool isFinished = false;
        bool progressInit = false;
        /// Set by the director for its AI riders.
        bool isAI = false;
        /// Position at the previous physics step (backup finish test).
        Vector3 posLama;
        bool punyaPosLama = false;
    };

    /// What the race director and later race features answer; an empty member means
    /// "not there" (no director, no replay, no missions...), and the manager goes on without it.
    struct Kait {
        /// @name The race director
        ///@{
        /// Its feature switch (BalapDirektur.FITUR_AKTIF); unset: there is no director.
        std::function<bool()> fiturAktif;
        /// Its own AI in use (BalapDirektur.pakaiAIBaru); unset: off.
        std::function<bool()> pakaiAIBaru;
        /// Creates the director for this manager unless one exists (BalapDirektur.Pasang).
        std::function<void(RaceManager&)> pasang;
        /// A live director exists.
        std::function<bool()> adaDirektur;
        /// Makes the next run skip the intro (BalapDirektur.LewatiIntroBerikut = true).
        std::function<void()> lewatiIntroBerikut;
        /// A race (not free ride) is being set up: the map's traffic leaves for good.
        std::function<void()> balapMulai;
        /// May this racer finish now? Unset: yes.
        std::function<bool(GameObject& racer)> bolehFinish;
        /// Records a racer's finish time.
        std::function<void(RacerInfo& racer)> catatFinish;
        /// The prize for a base amount and place; unset: the base.
        std::function<int(int base, int place)> hadiah;
        /// The player is done (stops the bike, result phases).
        std::function<void()> pemainSelesai;
        /// An AI finished first; the name is empty when the racer has no entry.
        std::function<void(const std::string& nama)> lawanFinishDuluan;
        /// Shows the result screen for a place (99 = lost) and amount.
        std::function<void(int place, int amount)> tampilHasil;
        /// The prize was doubled to this total.
        std::function<void(int total)> hadiahDigandakan;
        /// Tells a director AI rider it finished; false when the racer has none.
        std::function<bool(GameObject& racer)> aiSelesai;
        ///@}
        /// @name Later features
        ///@{
        /// A replay or highlight reel plays (BalapReplay.SedangMain); unset: false.
        std::function<bool()> sedangMain;
        /// One finished race at a place (ZupMisi.BalapSelesai).
        std::function<void(int place)> balapSelesai;
        /// The road speed test is running (ZupTesSpeed.Aktif) and its start point.
        std::function<bool()> tesSpeedAktif;
        std::function<Transform*()> tesSpeedStart;
        /// Older flow extras (ZupBalapSeru): opponent pick (unset: entry (n - 1) modulo the list),
        /// tidying a fresh opponent, the pre-start show awaited before the countdown, the count beat,
        /// the player's finish and loss.
        std::function<GameObject*(const std::vector<Ref<GameObject>>& templates, int n)> pilihLawan;
        std::function<void(GameObject& lawan)> rapikanLawan;
        std::function<Routine()> sebelumMulai;
        std::function<void(int angka)> hitung;
        std::function<void(bool tanpaKartuFoto)> tanpaKartuFoto;
        /// The riding controls a finished player no longer uses (the touch driving group, the riding
        /// position buttons), hidden under the older flow's finish panel and photo card.
        std::function<std::vector<GameObject*>()> kontrolBerkendara;
        std::function<void(GameObject& racer, int place)> pemainFinish;
        std::function<void()> pemainKalah;
        /// Destroys a locally owned networked object through the room; false when it is not one.
        std::function<bool(GameObject& go)> hancurkanJaringan;
        /// Leaves the room, keeping the player as inactive in it (read GameplayManager's diRoom to wait).
        std::function<void()> keluarRoom;
        ///@}
    };
    static Kait& kait();

    /// @name Settings (per scene)
    ///@{
    std::vector<Ref<GameObject>> enemyPrefabs;
    bool buangAIDiFreeride = true;
    Ref<WaypointCircuit> mainCircuit;
    /// Entry 0: the player's start; 1 to 4: the older AI grid.
    std::vector<Ref<Transform>> spawnPoints;
    Ref<Text> countdownText;
    std::vector<Ref<GameObject>> gasBrakeButtons;
    std::vector<Ref<GameObject>> panelsToHideInRace;
    std::vector<Ref<GameObject>> panelsToHideInFreeride;
    Ref<Text> positionText;
    Ref<GameObject> finishPanel;
    Ref<Text> finishRankText;
    Ref<Text> rewardText;
    int prizeJuara1 = 15000;
    int prizeJuara2 = 7500;
    int prizeJuara3 = 3000;
    int prizeParticipation = 500;
    float playerNodeReachRadius = 10;
    bool cekFinishCadangan = true;
    float batasLompatTeleport = 50;
    bool pakaiBalapV2 = true;
    ///@}

    /// @name Race state
    ///@{
    std::vector<std::shared_ptr<RacerInfo>> racers;
    bool isRaceActive = false;
    int finishedCount = 0;
    bool sudahBayar = false;
    Ref<GameObject> doubleRewardButton;
    int lastEarnedReward = 0;
    bool hasDoubled = false;
    ///@}

    static inline Ref<RaceManager> Instance;
    /// Riding scenes start with pakaiBalapV2 off (set for a run from the command line).
    static inline bool V2DimatikanSetting = false;
    /// Drop AI templates one a frame.
    static inline bool BuangAIBertahap = true;

    /// The director is in use: its switch, ours, and not in an online room.
    bool PakaiV2() const;
    /// The director's own AI is in use.
    bool AIBaruAktif() const;

    /// Last in every phase: the standings and the panel guard come after all per-frame updates.
    int executionOrder() const override { return 1000; }
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;

    void SetupGameMode();
    void SpawnRacers(GameMode mode);
    /// The entry whose transform is t or one of its ancestors; null for null.
    RacerInfo* CariRacer(const Transform* t);
    /// GO from the director: releases every racer and starts the race.
    void MulaiBalapV2();
    void TampilGasRemV2(bool tampil);
    /// The director's quick restart.
    void ResetUlangV2();
    /// The director's grace after an AI win ran out.
    void TenggangHabisV2();
    void OnRacerFinish(GameObject& racer, bool isPlayer);
    int HitungHadiah(int place) const;
    void TambahDuitKeDompet(int amount);
    /// Place 99 = lost.
    void ShowFinishUI(int place, int amount);
    void Button_WatchAdDoubleReward();
    void ApplyDoubleReward();
    void Button_Rematch();
    void Button_BackToMenu();
    static void SetObjectsActive(const std::vector<Ref<GameObject>>* objects, bool active);
    void DisableMotorControl(GameObject& racer);
    void StopAI(GameObject& racer);

    /// @name Older flow
    ///@{
    Routine StartCountdownRoutine();
    Routine BuangTemplateAI();
    void CalculatePositions();
    void CalculatePlayerProgress(RacerInfo& player);
    static std::string GetRankSuffix(int rank);
    /// The standings line: "Posisi 3/5", or "3rd / 5" in English.
    static std::string TeksPosisi(int rank, int jumlah);
    /// Puts the follow camera behind the player's bike on the grid.
    void KameraDiBelakangPemain();
    ///@}

    /// The backup finish-crossing test of one physics step.
    void CekFinishCadangan();

    /// True once the template drop has ended (tests).
    bool templateDibuang() const { return templateDibuang_; }
    /// A director exists right now.
    static bool AdaDirektur();

private:
    Routine mulai();
    Routine DestroyAndLeave();
    void spawnFreeride();
    void jagaPanel();
    void simpanCloud();
    bool templateDibuang_ = false;
    /// The older count holds every racer's body kinematic until GO.
    bool tahanGrid_ = false;
    void TahanGrid();
};

}  // namespace zup::game
