#pragma once
// One-to-one duels in an online room: a challenge with an optional coin
// stake, the answer within a time limit, a start both clients agree on on the
// room server's clock, the arbiter (the smaller actor number of the pair)
// deciding from both finish times, and the payout or refund. Each client only
// changes its own state and wallet; every call received is checked here
// against the sender the server stamped on it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/duel/DuelPerformaMotor.h"
#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/net/NetClient.h"

namespace zup {
class PreferenceStore;
}

namespace zup::game {

class DuelStatsTracker;

class DuelManager : public Behaviour, public NetClientListener, public NetViewHandler {
public:
    enum class DuelState { Idle = 0, WaitingTargetResponse = 1, DecidingChallenge = 2, InDuel = 3, Ended = 4 };
    enum class DuelType { DragRace = 0 };
    static std::string NamaState(DuelState s);

    /// The room's scene view the duel calls travel on.
    static constexpr int VIEW_ID = 930;
    static constexpr double RACE_START_BUFFER = 5.5;
    /// The non-arbiter's wait for a result beyond the race and the grace.
    static constexpr float TUNGGU_WASIT_EKSTRA = 10;
    /// How far two clients' stored times of one finish may differ and still agree.
    static constexpr float SELISIH_WAKTU_SAMA = 0.05f;

    float challengeTimeout = 15;
    float endStateResetDelay = 20;
    int64_t maxDuelBetNonCreator = 400'000'000;
    int64_t dailyBetLimit = 4'000'000'000;
    float maxRaceDuration = 60;
    float finishGracePeriod = 4;
    float minWaktuFinish = 3;
    float toleransiLagFinish = 0.5f;
    bool verboseLog = false;

    static constexpr const char* KEY_BET_DATE = "DUEL_BET_DATE";
    static constexpr const char* KEY_BET_TODAY = "DUEL_BET_TODAY";

    /// The wallet, gift allowance, creators and error popup this client uses; unset parts are the
    /// game's own services (a manager standing for another player's game brings its own).
    struct Layanan {
        std::function<bool()> adaEkonomi;
        std::function<int64_t()> saldo;
        std::function<bool(int64_t)> bayar;
        std::function<void(int64_t)> tambah;
        std::function<bool()> adaHadiah;
        std::function<int64_t()> sisaTerima;
        std::function<void(int64_t)> catatTerima;
        std::function<bool()> kreatorLokal;
        std::function<bool(int actor)> kreatorPemain;
        std::function<void(const std::string&)> pesanError;
        /// The most the bike the actor rides can do, as this client knows it; none without one.
        std::function<std::optional<DuelPerformaMotor>(int actor)> motorPemain;
    };
    Layanan layanan;

    static inline Ref<DuelManager> Instance;
    /// One finished duel, won or lost; the daily missions count it (unset: nobody counts).
    static inline std::function<void(bool menang)> misiDuelSelesai;

    static Event<const NetPlayer*, DuelType>& OnChallengeReceived();
    static Event<const NetPlayer*, bool, const std::string&>& OnChallengeResponse();
    static Event<const std::string&>& OnChallengeCancelled();
    static Event<const NetPlayer*, const NetPlayer*, DuelType>& OnDuelStart();
    static Event<const NetPlayer*, const NetPlayer*, float, float>& OnDuelEnd();
    static Event<const std::string&>& OnDuelNoContest();

    /// Another room client, store and record than the game's (set before the object wakes): such
    /// a copy stands for another player's game and never takes `Instance`.
    void PakaiKlien(NetClient* klien, PreferenceStore* prefs, DuelStatsTracker* statistik);

    DuelState CurrentState() const { return _currentState; }
    bool IsIdle() const { return _currentState == DuelState::Idle; }
    bool IsInDuel() const { return _currentState == DuelState::InDuel; }
    const NetPlayer* CurrentOpponent() const { return GetPlayerByActor(_opponentActorNr); }
    float TimeoutRemaining() const { return _timeoutRemaining; }
    int64_t CurrentBet() const { return _currentBet; }
    double RaceGoTime() const { return _raceGoTime; }
    int ArbiterActor() const { return std::min(_duelActorA, _duelActorB); }
    bool IsArbiter() const;
    /// The local actor number while in a room, else -1.
    int AktorLokal() const { return aktorLokal(); }
    /// The room server's clock as this client reads it.
    double JamServer() const { return jamServer(); }
    /// This client is connected and ready, so its reading of the server clock holds.
    bool KlienSiap() const;
    DuelType CurrentDuelType() const { return _currentDuelType; }
    int DuelActorA() const { return _duelActorA; }
    int DuelActorB() const { return _duelActorB; }
    float FinishTimeA() const { return _finishTimeA; }
    float FinishTimeB() const { return _finishTimeB; }
    bool EscrowDiambil() const { return _escrowDiambil; }

    bool SendChallenge(const NetPlayer* target, DuelType type, int64_t betAmount);
    void AcceptChallenge();
    void DeclineChallenge(bool autoDecline);
    void CancelChallenge(const std::string& reason);
    void ReportLocalFinish(float syncedTime);
    void FinishDuelAndReset();
    void ResetState();
    const NetPlayer* GetPlayerByActor(int actorNr) const;
    void DeclareWinner(int winnerActorNr, float winnerTime, float loserTime);
    bool IsPeserta(int actor) const { return actor >= 1 && (actor == _duelActorA || actor == _duelActorB); }

    int64_t GetDailyBet() const;
    int64_t RemainingDailyBet() const;
    void RecordDailyBet(int64_t amount);
    void RefundDailyBet(int64_t amount);
    void DeclareFromArbiter();
    void DeclareNoContest(const std::string& reason);
    void MintaNoContestSebelumGo(int actorA, int actorB, const std::string& alasan);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) override;
    void onLeftRoom() override;
    void onPlayerLeftRoom(const NetPlayer& player) override;

private:
    NetClient* klien() const;
    NetClient* klienDiRoom() const;
    PreferenceStore& prefs() const;
    DuelStatsTracker* statistik() const;
    int aktorLokal() const;
    double jamServer() const;
    bool adaEkonomi() const;
    int64_t saldo() const;
    bool kreatorLokal() const;
    bool kreatorPemain(int actor) const;
    void kirimKe(int actor, const std::string& method, const NetArray& args);
    void kirimSemua(const std::string& method, const NetArray& args);
    void jawab(int actor, bool accepted, const std::string& reason);
    void catat(const std::string& baris) const;
    void setInDuel(bool inDuel);
    std::string namaPengirim(int actor) const;

    void RPC_ReceiveChallenge(const NetArray& a, const NetMessageInfo& info);
    void RPC_RespondChallenge(const NetArray& a, const NetMessageInfo& info);
    void RPC_StartDuel(const NetArray& a, const NetMessageInfo& info);
    void RPC_ReportFinish(const NetArray& a, const NetMessageInfo& info);
    void RPC_DuelEnded(const NetArray& a, const NetMessageInfo& info);
    void RPC_DuelNoContest(const NetArray& a, const NetMessageInfo& info);

    bool ambilTaruhan();
    std::optional<DuelPerformaMotor> motorPemain(int actor) const;
    float batasFinish(const DuelPerformaMotor& motor) const;
    bool terlihatFinish(int actor, float topSpeed) const;
    std::string hasilTakCocok(int winner, int loser, float winnerTime) const;
    void selesaikanHasil(int winner, int loser, float winnerTime, float loserTime, bool pesertaTadi);
    void bayarPemenang();
    void selesaikanNoContest(const std::string& reason);
    void masukEnded();
    void jalanArbiter(float dt);
    void jalanTungguWasit(float dt);
    void hitungKeluarDuel();
    std::string hariIni() const;

    DuelState _currentState = DuelState::Idle;
    int _challengerActorNr = -1, _targetActorNr = -1, _opponentActorNr = -1;
    DuelType _currentDuelType = DuelType::DragRace;
    float _timeoutRemaining = 0;
    int64_t _currentBet = 0;
    int _duelActorA = -1, _duelActorB = -1;
    float _finishTimeA = -1, _finishTimeB = -1;
    bool _resultDeclared = false;
    bool _escrowDiambil = false;
    double _raceGoTime = 0;

    // The arbiter routine, resumed each frame while `aktif`.
    struct Arbiter {
        bool aktif = false, menunggu = true, grace = false;
        double go = 0;
        float waktuBalap = 0, waktuGrace = 0;
    } _arbiter;
    // The non-arbiter's bounded wait for the result, counted from the signal.
    struct TungguWasit {
        bool aktif = false;
        float waktu = 0;
    } _tungguWasit;
    std::optional<float> _resetDalam;

    NetClient* klien_ = nullptr;
    NetClient* viewDi_ = nullptr;
    PreferenceStore* prefs_ = nullptr;
    DuelStatsTracker* statistik_ = nullptr;
};

}  // namespace zup::game
