#pragma once
// What a brawl costs and pays. On the killer's client the knock-out of
// another player's fighter pays a reward (a daily count under the economy
// rebase, and the daily limit of coins received from players); on the
// victim's client the knock-out starts the knockdown: after 10 s on the
// ground a paid revive or the lobby, or the KO panel's choice. A newcomer's
// fresh fighter is untouchable for a minute or until it attacks.

#include <cstdint>
#include <functional>
#include <string>

#include "game/online/PlayerListUI.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace zup::game {

class FightHealth;

class FightReward : public Behaviour {
public:
    /// @name Settings
    ///@{
    int64_t rewardPerKO = 10'000'000;
    int64_t reviveCost = 50'000'000;
    float knockdownSeconds = 10;
    float reviveCountdownSeconds = 5;
    Ref<Transform> respawnPoint;
    std::string lobbyScene = "SCENEBARU";
    bool useBuiltInPrompt = true;
    bool enableNewbieShield = true;
    int newbieShieldDays = 3;
    float newbieShieldSeconds = 60;
    bool verboseLog = false;
    ///@}

    static constexpr const char* KEY_FIRST_SEEN = "FIGHT_FIRST_SEEN_UNIX";
    static constexpr const char* KEY_KO_CLAIM = "TAWURAN_KO_CLAIM";
    static constexpr int kKoHarianMaks = 20;

    Event<int, bool> OnLocalKnockedOut;  ///< killer's actor, can afford the revive
    Event<> OnLocalRevived;
    Event<int64_t> OnRewardGranted;

    /// @name Neighbours; unset ones use the game's own
    ///@{
    struct Kait {
        std::function<int64_t()> sekarangUnix;       ///< UTC seconds
        std::function<std::string()> hariIni;        ///< local "yyyy-MM-dd"
        std::function<void()> keluarRoom;
        std::function<void(const std::string&)> muatScene;
    };
    static Kait& kait();
    ///@}

    void ChooseRevive();
    void ChooseLobby();
    void GoToLobby(const std::string& pesan, int hitung);
    void SetSafeZone(bool inside);
    bool IsNewbie() const;
    static std::string HariIni();
    static int KoHariIni();
    static void Notif(const std::string& pesan, PlayerListUI::NotifType jenis);
    bool shieldActive() const { return _shieldActive; }
    bool knockdownJalan() const { return _koRoutine.isRunning(); }
    bool MampuRevive() const;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void HandleKO(int pembunuh);
    void HandleRevive();
    void HandleFightMode(bool inFight);
    void GiveKillReward();
    void HandleLocalKO(int pembunuh);
    Routine Knockdown();
    Routine Countdown(float detik, bool mampu);
    void TryApplyNewbieShield();
    Routine AkhirShield(float detik);
    void EndShield();
    void RefreshInvincible();

    Ref<FightHealth> health;
    RoutineHandle _koRoutine, _shieldRoutine;
    bool _koHandled = false, _shieldActive = false, _shieldConsumed = false, _safeZoneActive = false;
    EventToken _tKO, _tRevive, _tMode;
};

}  // namespace zup::game
