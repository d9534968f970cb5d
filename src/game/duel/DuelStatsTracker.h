#pragma once
// The local player's duel wins and losses, kept on the phone and published
// with an in-duel flag as player properties; answers record and in-duel
// questions about anyone in the room (the player list, the duel manager).

#include <string>

#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/net/NetClient.h"

namespace zup {
class PreferenceStore;
}

namespace zup::game {

class DuelStatsTracker : public Behaviour, public NetClientListener {
public:
    static constexpr const char* PREFS_WINS = "DUEL_WINS_PERSIST";
    static constexpr const char* PREFS_LOSSES = "DUEL_LOSSES_PERSIST";
    static constexpr const char* PK_DUEL_WINS = "duelWins";
    static constexpr const char* PK_DUEL_LOSSES = "duelLosses";
    static constexpr const char* PK_IN_DUEL = "inDuel";
    /// Set on the phone while a duel of this player runs: a game stopped in a duel (killed,
    /// crashed) finds it at its next start, and the duel counts as lost.
    static constexpr const char* PREFS_DUEL_BERJALAN = "DUEL_BERJALAN";

    static inline Ref<DuelStatsTracker> Instance;
    /// After a local change and whenever anyone's record or in-duel property changes.
    static Event<>& OnStatsUpdated();

    bool verboseLog = false;
    int _localWins = 0, _localLosses = 0;

    /// Another room client and store than the game's (set before the object wakes): such a copy
    /// stands for another player's game and never takes `Instance`.
    void PakaiKlien(NetClient* klien, PreferenceStore* prefs = nullptr);

    void AddWin();
    void AddLoss();
    /// Publishes the in-duel flag and keeps the note of a running duel on the phone.
    void SetInDuel(bool inDuel);
    /// A loss counted straight into the store, for a duel left while the map (and the tracker
    /// with it) is being torn down.
    static void AddLossTersimpan(PreferenceStore& prefs);
    /// Counts the duel noted as running, if any, as a loss and clears the note; at start-up.
    static void HitungDuelTertinggal(PreferenceStore& prefs);
    void PushLocalStatsToProperty();

    int GetWins(const NetPlayer* p) const;
    int GetLosses(const NetPlayer* p) const;
    int GetTotalDuels(const NetPlayer* p) const;
    float GetWinRate(const NetPlayer* p) const;
    std::string GetFormattedRecord(const NetPlayer* p) const;
    std::string GetFormattedRecordWithRate(const NetPlayer* p) const;
    bool IsPlayerInDuel(const NetPlayer* p) const;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onJoinedRoom() override;
    void onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) override;

private:
    NetClient* klien() const;
    PreferenceStore& prefs() const;
    /// The room's up-to-date copy of a player (the caller's copy may be older).
    const NetPlayer* terbaru(const NetPlayer* p) const;
    bool lokal(const NetPlayer* p) const;
    void simpan(const char* kunci, int nilai);

    NetClient* klien_ = nullptr;
    PreferenceStore* prefs_ = nullptr;
};

}  // namespace zup::game
