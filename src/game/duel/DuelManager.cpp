// The challenge handshake, the start and the players leaving; the money and
// the result side is in DuelManagerArbiter.cpp.
#include "game/duel/DuelManager.h"

#include <algorithm>

#include "game/duel/DuelStatsTracker.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EkonomiRebase.h"
#include "game/economy/GiftManager.h"
#include "game/online/CreatorManager.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/shell/GlobalUIManager.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr int kNamaMaks = 32;
// A peer's reason text is shown in a notice: one line of modest length.
constexpr int kAlasanMaks = 120;
// Every challenge received is answered: a sender gets a few per window, no more.
constexpr int kTantanganMaks = 5;
constexpr float kTantanganJendela = 5;

// Gives null past the end, so a handler can read its arguments before checking how many came; the
// PenjagaRPC readers then get a null and their fallback value.
const NetValue* arg(const NetArray& a, size_t i) { return i < a.size() ? &a[i] : nullptr; }

// A missing argument or one that isn't a string becomes empty text.
std::string teksArg(const NetArray& a, size_t i) {
    const NetValue* v = arg(a, i);
    const std::string* s = v ? v->asString() : nullptr;
    return s ? PenjagaRPC::BersihkanTeks(*s, kAlasanMaks) : std::string();
}

}  // namespace

// For log lines; a value outside the enum prints as its number.
std::string DuelManager::NamaState(DuelState s) {
    switch (s) {
    case DuelState::Idle: return "Idle";
    case DuelState::WaitingTargetResponse: return "WaitingTargetResponse";
    case DuelState::DecidingChallenge: return "DecidingChallenge";
    case DuelState::InDuel: return "InDuel";
    case DuelState::Ended: return "Ended";
    }
    return std::to_string(int(s));
}

// Each event is a function-local static, created on first use and shared by the whole program.
// Subscribers can therefore register before a manager exists and stay registered when a map and
// its manager go.
Event<const NetPlayer*, DuelManager::DuelType>& DuelManager::OnChallengeReceived() {
    static Event<const NetPlayer*, DuelType> e;
    return e;
}
Event<const NetPlayer*, bool, const std::string&>& DuelManager::OnChallengeResponse() {
    static Event<const NetPlayer*, bool, const std::string&> e;
    return e;
}
Event<const std::string&>& DuelManager::OnChallengeCancelled() {
    static Event<const std::string&> e;
    return e;
}
Event<const NetPlayer*, const NetPlayer*, DuelManager::DuelType>& DuelManager::OnDuelStart() {
    static Event<const NetPlayer*, const NetPlayer*, DuelType> e;
    return e;
}
Event<const NetPlayer*, const NetPlayer*, float, float>& DuelManager::OnDuelEnd() {
    static Event<const NetPlayer*, const NetPlayer*, float, float> e;
    return e;
}
Event<const std::string&>& DuelManager::OnDuelNoContest() {
    static Event<const std::string&> e;
    return e;
}

// --- Services ---

void DuelManager::PakaiKlien(NetClient* k, PreferenceStore* p, DuelStatsTracker* s) {
    // Has to come before awake, which registers with the client it finds set here. The three are
    // kept as plain pointers and must outlive their use. A set client also changes the lifecycle:
    // awake no longer needs to win the singleton claim.
    klien_ = k;
    prefs_ = p;
    statistik_ = s;
}

NetClient* DuelManager::klien() const { return klien_ ? klien_ : KlienMabar::adaKlien(); }

// Null outside a room, which makes the send helpers drop their message and aktorLokal return -1.
NetClient* DuelManager::klienDiRoom() const {
    NetClient* k = klien();
    return k && k->inRoom() ? k : nullptr;
}

PreferenceStore& DuelManager::prefs() const { return prefs_ ? *prefs_ : PreferenceStore::shared(); }

DuelStatsTracker* DuelManager::statistik() const {
    // With a client set but no tracker the result is null, not the global tracker, so such a
    // manager leaves the player's real record alone.
    return statistik_ ? statistik_ : klien_ ? nullptr : DuelStatsTracker::Instance.get();
}

int DuelManager::aktorLokal() const {
    NetClient* k = klienDiRoom();
    return k ? k->localActor() : -1;
}

bool DuelManager::KlienSiap() const {
    NetClient* k = klien();
    return k && k->isConnectedAndReady();
}

// GO times are expressed on this clock because both duelists share it; without a client it reads
// 0.
double DuelManager::jamServer() const {
    NetClient* k = klien();
    return k ? k->serverTime() : 0;
}

// Callers ask this before comparing balances, since saldo returns 0 both for an empty purse and
// for no economy at all. Without an economy a stake isn't refused for lack of money.
bool DuelManager::adaEkonomi() const {
    return layanan.adaEkonomi ? layanan.adaEkonomi() : bool(EconomyManager::Instance);
}

int64_t DuelManager::saldo() const {
    if (layanan.saldo) return layanan.saldo();
    EconomyManager* e = EconomyManager::Instance.get();
    return e ? e->GetMoney() : 0;
}

bool DuelManager::kreatorLokal() const { return layanan.kreatorLokal ? layanan.kreatorLokal() : CreatorManager::IsLocalCreatorStatic(); }

bool DuelManager::kreatorPemain(int actor) const {
    // A player no longer in the room counts as no creator.
    if (!GetPlayerByActor(actor)) return false;
    return layanan.kreatorPemain ? layanan.kreatorPemain(actor) : CreatorManager::IsCreatorActor(actor);
}

void DuelManager::catat(const std::string& baris) const {
    if (verboseLog) Log::info("[DuelManager] " + baris);
}

void DuelManager::setInDuel(bool inDuel) {
    if (DuelStatsTracker* s = statistik()) s->SetInDuel(inDuel);
}

// An actor no longer in the room still gets a name for the log, such as "Rider7" for actor 7.
std::string DuelManager::namaPengirim(int actor) const {
    const NetPlayer* p = GetPlayerByActor(actor);
    return PenjagaRPC::BersihkanTeks(p ? p->nickname : "Rider" + std::to_string(actor), kNamaMaks);
}

void DuelManager::kirimKe(int actor, const std::string& method, const NetArray& args) {
    if (NetClient* k = klienDiRoom()) k->rpcToPlayer(VIEW_ID, method, actor, args);
}

// The sender is among the receivers, and the callers depend on it: AcceptChallenge doesn't enter
// InDuel itself but waits for its own RPC_StartDuel to come back through onRpc.
void DuelManager::kirimSemua(const std::string& method, const NetArray& args) {
    if (NetClient* k = klienDiRoom()) k->rpc(VIEW_ID, method, RpcTarget::All, args);
}

// The first argument repeats the local actor number, which RPC_RespondChallenge compares with the
// real sender.
void DuelManager::jawab(int actor, bool accepted, const std::string& reason) {
    kirimKe(actor, "RPC_RespondChallenge", {NetValue(int32_t(aktorLokal())), NetValue(accepted), NetValue(reason)});
}

// Null for numbers below 1, for absent players and for inactive ones. The -1 that marks an unset
// actor can therefore be passed in without a check.
const NetPlayer* DuelManager::GetPlayerByActor(int actorNr) const {
    if (actorNr < 1) return nullptr;
    NetClient* k = klienDiRoom();
    const NetPlayer* p = k ? k->player(actorNr) : nullptr;
    return p && !p->isInactive ? p : nullptr;
}

bool DuelManager::IsArbiter() const {
    // The checks on both actors keep unset -1 values out of the comparison, as aktorLokal is also
    // -1 outside a room.
    return IsInDuel() && _duelActorA >= 1 && _duelActorB >= 1 && aktorLokal() == ArbiterActor();
}

// --- Lifecycle ---

void DuelManager::awake() {
    // A second manager stops here, before registering, so the view keeps a single receiver. With a
    // client set through PakaiKlien the claim is skipped and Instance is taken only if it is free.
    if (!klien_ && !claimSingleton(Instance, this)) return;
    if (klien_ && !Instance) Instance = this;
    // Under this setting the daily limit equals five duels at the top stake: 5 × 10,000,000 =
    // 50,000,000.
    if (EkonomiRebase::Aktif()) {
        maxDuelBetNonCreator = 10'000'000;
        dailyBetLimit = 50'000'000;
    }
    NetClient* k = klien_ ? klien_ : &KlienMabar::klien();
    k->addListener(this);
    k->registerSceneView(VIEW_ID, this);
    // Remembers which client was registered with, so onDestroy detaches from that same one
    // whatever klien() returns by then.
    viewDi_ = k;
}

void DuelManager::start() {}

void DuelManager::onDestroy() {
    // A rejected copy must leave at once: going on would count a loss or detach things that belong
    // to the live manager.
    if (!klien_ && Instance.get() != this) return;
    // Runs while the duel state is still intact, since the loss is judged from it.
    hitungKeluarDuel();
    if (viewDi_) {
        viewDi_->removeListener(this);
        viewDi_->unbindView(VIEW_ID);
        viewDi_ = nullptr;
    }
    if (Instance.get() == this) Instance = {};
}

void DuelManager::update() {
    const float dt = Time::deltaTime();
    const bool menantang = _currentState == DuelState::WaitingTargetResponse;
    // Each side runs its own timer. The challenger cancels locally and sends nothing, while the
    // challenged side declines, which also sends the answer "Timeout".
    if (_timeoutRemaining > 0 && (menantang || _currentState == DuelState::DecidingChallenge)) {
        _timeoutRemaining -= dt;
        if (_timeoutRemaining <= 0) {
            if (menantang) CancelChallenge("Timeout — target ga respond");
            else DeclineChallenge(true);
        }
    }
    if (_arbiter.aktif) jalanArbiter(dt);
    if (_tungguWasit.aktif) jalanTungguWasit(dt);
    // A delayed return to Idle. ResetState empties _resetDalam itself, so the reset runs once.
    if (_resetDalam) {
        *_resetDalam -= dt;
        if (*_resetDalam <= 0) ResetState();
    }
}

// Unknown method names are ignored. The handlers judge a message by info.senderActor, not by the
// actor numbers written in its arguments.
void DuelManager::onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    if (method == "RPC_ReceiveChallenge") RPC_ReceiveChallenge(args, info);
    else if (method == "RPC_RespondChallenge") RPC_RespondChallenge(args, info);
    else if (method == "RPC_StartDuel") RPC_StartDuel(args, info);
    else if (method == "RPC_ReportFinish") RPC_ReportFinish(args, info);
    else if (method == "RPC_DuelEnded") RPC_DuelEnded(args, info);
    else if (method == "RPC_DuelNoContest") RPC_DuelNoContest(args, info);
}

// --- The challenge ---

bool DuelManager::SendChallenge(const NetPlayer* target, DuelType type, int64_t betAmount) {
    // Returns true only once the challenge is stored and handed to the client; every refusal
    // leaves the state as it was. Refusals the player can do something about are announced through
    // OnChallengeCancelled, the others just go to the log.
    if (!target) {
        Log::warning("[DuelManager] SendChallenge: target null.");
        return false;
    }
    NetClient* k = klienDiRoom();
    // The comma form logs first and then returns false.
    if (k && target->actorNumber == k->localActor()) return catat("SendChallenge: diri sendiri."), false;
    if (_currentState != DuelState::Idle) return catat("SendChallenge: state " + NamaState(_currentState)), false;
    if (!k) return catat("SendChallenge: tidak di room."), false;
    DuelStatsTracker* s = statistik();
    if (s && s->IsPlayerInDuel(target)) {
        OnChallengeCancelled()(PenjagaRPC::BersihkanTeks(target->nickname, kNamaMaks) + " sedang duel");
        return false;
    }
    // A negative bet becomes 0, a duel without a stake.
    const int64_t taruhan = std::max<int64_t>(betAmount, 0);
    if (betAmount > 0 && adaEkonomi() && saldo() < taruhan) {
        OnChallengeCancelled()("Saldo lo ga cukup buat taruhan segitu");
        return false;
    }
    // The limits apply when neither side is a creator. With a maximum of Rp 10,000,000, a stake of
    // Rp 12,000,000 fails the first test; Rp 8,000,000 passes it but fails the second if only Rp
    // 5,000,000 is left for the day. AcceptChallenge repeats both tests on the other side.
    if (!kreatorLokal() && !kreatorPemain(target->actorNumber) && betAmount > 0) {
        if (taruhan > maxDuelBetNonCreator) {
            OnChallengeCancelled()(TextFormat::format("Taruhan maksimal Rp {0:N0} per duel.", maxDuelBetNonCreator));
            return false;
        }
        const int64_t sisa = RemainingDailyBet();
        if (taruhan > sisa) {
            OnChallengeCancelled()(TextFormat::format("Limit taruhan harian Rp {0:N0} tercapai — sisa hari ini Rp {1:N0}.",
                                                      dailyBetLimit, sisa));
            return false;
        }
    }
    // The state is stored before the message goes out, because an answer is accepted only in
    // WaitingTargetResponse and from _targetActorNr. No money moves yet; the stake is taken in
    // RPC_StartDuel.
    _currentState = DuelState::WaitingTargetResponse;
    _currentDuelType = type;
    _currentBet = taruhan;
    _targetActorNr = target->actorNumber;
    _timeoutRemaining = challengeTimeout;
    Log::info(TextFormat::format("[DuelManager] ⚔️ Tantang {0} (actor {1}), taruhan Rp {2:N0}",
                                 PenjagaRPC::BersihkanTeks(target->nickname, kNamaMaks), _targetActorNr, taruhan));
    kirimKe(_targetActorNr, "RPC_ReceiveChallenge",
            {NetValue(int32_t(k->localActor())), NetValue(int32_t(type)), NetValue(int64_t(taruhan))});
    return true;
}

// Malformed challenges are dropped without an answer. A well-formed one that can't be taken is
// answered with a reason, which sends the challenger back to Idle without waiting for the timeout.
void DuelManager::RPC_ReceiveChallenge(const NetArray& a, const NetMessageInfo& info) {
    const int pengirim = info.senderActor;
    if (!GetPlayerByActor(pengirim) || pengirim == aktorLokal()) return;
    // Every refusal is counted; a sender gets one line per few seconds, naming how many went unlogged.
    int dibuang = 0;
    if (a.size() != 3) {
        if (PenjagaRPC::BarisTolak("RPC_ReceiveChallenge", pengirim, dibuang))
            Log::warning("[DuelManager] 🛡️ Tolak challenge dari " + namaPengirim(pengirim) + " (argumen salah)" +
                         PenjagaRPC::SisaDibuang(dibuang) + ".");
        return;
    }
    const int klaim = PenjagaRPC::AmanInt(arg(a, 0), -1);
    const int jenis = PenjagaRPC::AmanInt(arg(a, 1), -1);
    const int64_t taruhan = PenjagaRPC::AmanLong(arg(a, 2), -1);
    // The fallback of -1 fails this test as well, since a sender in the room has a number of at
    // least 1.
    if (taruhan < 0 || klaim != pengirim) {
        if (PenjagaRPC::BarisTolak("RPC_ReceiveChallenge", pengirim, dibuang))
            Log::warning(TextFormat::format("[DuelManager] 🛡️ Tolak challenge palsu dari {0} (actor {1} ≠ {2})",
                                            namaPengirim(pengirim), klaim, pengirim) +
                         PenjagaRPC::SisaDibuang(dibuang) + ".");
        return;
    }
    // Checked on the plain number, so the cast to DuelType further down can't yield an unknown
    // type.
    if (jenis != int(DuelType::DragRace)) {
        if (PenjagaRPC::BarisTolak("RPC_ReceiveChallenge", pengirim, dibuang))
            Log::warning("[DuelManager] 🛡️ Tolak challenge dari " + namaPengirim(pengirim) + " (jenis duel " +
                         std::to_string(jenis) + ")" + PenjagaRPC::SisaDibuang(dibuang) + ".");
        return;
    }
    // Each challenge is answered: a flood from one sender stops here.
    if (!PenjagaRPC::PanggilanBolehMasuk("RPC_ReceiveChallenge", pengirim, kTantanganMaks, kTantanganJendela)) return;
    if (_currentState != DuelState::Idle) return jawab(pengirim, false, "Sedang sibuk");
    NetClient* k = klienDiRoom();
    DuelStatsTracker* s = statistik();
    if (s && k && s->IsPlayerInDuel(k->localPlayer())) return jawab(pengirim, false, "Sedang duel");
    // Both sides hear of a short balance: the challenger through the answer, the local player
    // through the event. The state is still Idle here, so nothing has to be reset.
    if (taruhan >= 1 && adaEkonomi()) {
        const int64_t punya = saldo();
        if (punya < taruhan) {
            jawab(pengirim, false,
                  TextFormat::format("Duit ga cukup buat taruhan Rp {0:N0} (dia cuma punya Rp {1:N0})", taruhan, punya));
            OnChallengeCancelled()(
                TextFormat::format("Lo ditantang taruhan Rp {0:N0}, tapi saldo lo cuma Rp {1:N0}", taruhan, punya));
            return;
        }
    }
    // Everything is stored before the event is raised, because the popup reads the bet from this
    // manager while handling it.
    _currentState = DuelState::DecidingChallenge;
    _challengerActorNr = pengirim;
    _currentDuelType = DuelType(jenis);
    _currentBet = taruhan;
    _timeoutRemaining = challengeTimeout;
    Log::info(TextFormat::format("[DuelManager] 📨 Ditantang {0} (actor {1}), taruhan Rp {2:N0}", namaPengirim(pengirim),
                                 pengirim, taruhan));
    OnChallengeReceived()(GetPlayerByActor(pengirim), _currentDuelType);
}

// Checks the balance again, as it may have changed while the popup was open. The stake limits are
// tested here for the first time on this side, as RPC_ReceiveChallenge looks at the balance alone.
// Each refusal tells the player, answers the challenger and then resets.
void DuelManager::AcceptChallenge() {
    if (_currentState != DuelState::DecidingChallenge) return catat("AcceptChallenge: state " + NamaState(_currentState));
    const int penantang = _challengerActorNr;
    // With the challenger gone there is nobody to answer, so the challenge is just cleared.
    if (!GetPlayerByActor(penantang)) return ResetState();
    if (_currentBet > 0 && adaEkonomi() && saldo() < _currentBet) {
        OnChallengeCancelled()("Saldo lo ga cukup buat nerima taruhan ini");
        jawab(penantang, false, "Saldo lawan ga cukup");
        return ResetState();
    }
    if (!kreatorLokal() && !kreatorPemain(penantang) && _currentBet >= 1) {
        if (_currentBet > maxDuelBetNonCreator) {
            OnChallengeCancelled()(TextFormat::format("Taruhan lawan ngelewatin batas Rp {0:N0} per duel.", maxDuelBetNonCreator));
            jawab(penantang, false, "Taruhan ngelewatin batas");
            return ResetState();
        }
        const int64_t sisa = RemainingDailyBet();
        if (_currentBet > sisa) {
            OnChallengeCancelled()(TextFormat::format("Limit taruhan harian lo tercapai — sisa Rp {0:N0}.", sisa));
            jawab(penantang, false, "Limit taruhan harian lawan tercapai");
            return ResetState();
        }
    }
    // The answer goes first, then the start. The state stays DecidingChallenge meanwhile, which
    // RPC_StartDuel requires before it lets this side in.
    jawab(penantang, true, "");
    // A moment on the server clock, far enough ahead for the start message to reach both riders
    // before GO.
    const double go = jamServer() + RACE_START_BUFFER;
    kirimSemua("RPC_StartDuel", {NetValue(int32_t(penantang)), NetValue(int32_t(aktorLokal())),
                                 NetValue(int32_t(_currentDuelType)), NetValue(int64_t(_currentBet)), NetValue(go)});
}

// Does nothing outside DecidingChallenge, so a late click on Decline can't disturb a duel. It
// raises no event, so whoever shows the challenge has to close it.
void DuelManager::DeclineChallenge(bool autoDecline) {
    if (_currentState != DuelState::DecidingChallenge) return;
    if (GetPlayerByActor(_challengerActorNr)) jawab(_challengerActorNr, false, autoDecline ? "Timeout" : "Ditolak");
    ResetState();
}

void DuelManager::RPC_RespondChallenge(const NetArray& a, const NetMessageInfo& info) {
    const int pengirim = info.senderActor;
    if (!GetPlayerByActor(pengirim) || a.size() != 3) return;
    const int penjawab = PenjagaRPC::AmanInt(arg(a, 0), -1);
    if (penjawab != pengirim) return catat("RPC_RespondChallenge: actor tidak cocok.");
    // Only the challenged player counts, and only while the answer is awaited; one that comes
    // after a local timeout is dropped here.
    if (_currentState != DuelState::WaitingTargetResponse || penjawab != _targetActorNr)
        return catat("RPC_RespondChallenge: bukan tantangan aktif.");
    // The size test above makes both indexes valid. A wrong type is rejected outright and not read
    // as a refusal.
    if (a[1].type() != NetType::Bool || !a[2].asString()) return catat("RPC_RespondChallenge: argumen salah.");
    const bool diterima = PenjagaRPC::AmanBool(arg(a, 1), false);
    const std::string alasan = teksArg(a, 2);
    Log::info("[DuelManager] Jawaban " + namaPengirim(pengirim) + ": " + (diterima ? "terima" : "tolak — " + alasan));
    OnChallengeResponse()(GetPlayerByActor(pengirim), diterima, alasan);
    // After a yes the state stays as it is: RPC_StartDuel needs WaitingTargetResponse and
    // _targetActorNr to recognise the duel. The timeout keeps running until then, so a start that
    // doesn't arrive still ends in a cancel.
    if (!diterima) ResetState();
}

// Clears this side alone; the other player gets no message. Outside the two handshake states it
// does nothing, which onPlayerLeftRoom relies on.
void DuelManager::CancelChallenge(const std::string& reason) {
    if (_currentState != DuelState::WaitingTargetResponse && _currentState != DuelState::DecidingChallenge) return;
    Log::info("[DuelManager] Tantangan batal: " + reason);
    OnChallengeCancelled()(reason);
    ResetState();
}

// --- The start ---

void DuelManager::RPC_StartDuel(const NetArray& a, const NetMessageInfo& info) {
    // Runs for every receiver in the room. The two duelists move into InDuel, everyone else goes
    // straight to the event at the end. A is the challenger and B the one who accepted, and B must
    // be the sender.
    const int pengirim = info.senderActor;
    const int aktorA = PenjagaRPC::AmanInt(arg(a, 0), -1);
    const int aktorB = PenjagaRPC::AmanInt(arg(a, 1), -1);
    const int jenis = PenjagaRPC::AmanInt(arg(a, 2), -1);
    const int64_t taruhan = PenjagaRPC::AmanLong(arg(a, 3), -1);
    double go = PenjagaRPC::AmanDouble(arg(a, 4), 0);
    const NetPlayer* pA = GetPlayerByActor(aktorA);
    const NetPlayer* pB = GetPlayerByActor(aktorB);
    if (a.size() != 5 || !GetPlayerByActor(pengirim) || taruhan < 0 || !pA || !pB || aktorA == aktorB ||
        aktorB != pengirim || jenis != int(DuelType::DragRace)) {
        Log::warning(TextFormat::format("[DuelManager] 🛡️ Tolak StartDuel palsu dari {0} (A={1}, B={2}).",
                                        namaPengirim(pengirim), aktorA, aktorB));
        return;
    }
    const double sekarang = jamServer();
    // A GO time more than 3 seconds past, or more than 5 beyond the normal buffer, is replaced by
    // a fresh one. One that passed 2 seconds ago is kept, one that passed 4 seconds ago is not.
    if (go > sekarang + RACE_START_BUFFER + 5 || go < sekarang - 3) go = sekarang + RACE_START_BUFFER;
    const int lokal = aktorLokal();
    if (lokal == aktorA || lokal == aktorB) {
        // A repeated start must not clear the finish times or take the stake again in a running
        // duel.
        if (_currentState == DuelState::InDuel) return catat("RPC_StartDuel: sudah InDuel.");
        // The start has to match the handshake held on this side: A must be waiting for exactly B,
        // and B must be deciding on a challenge from exactly A.
        const bool cocok = lokal == aktorA ? _currentState == DuelState::WaitingTargetResponse && _targetActorNr == aktorB
                                           : _currentState == DuelState::DecidingChallenge && pengirim == lokal &&
                                                 _challengerActorNr == aktorA;
        if (!cocok) {
            Log::warning("[DuelManager] 🛡️ Abaikan StartDuel (bukan tantangan aktif, state=" + NamaState(_currentState) + ").");
            return;
        }
        _duelActorA = aktorA;
        _duelActorB = aktorB;
        // -1 stands for no finish time yet.
        _finishTimeA = _finishTimeB = -1;
        _resultDeclared = false;
        _escrowDiambil = false;
        _raceGoTime = go;
        _arbiter = {};
        _tungguWasit = {};
        if (taruhan != _currentBet) {
            Log::warning(TextFormat::format("[DuelManager] 🛡️ Taruhan tidak cocok (Rp {0:N0} ≠ Rp {1:N0}) → batal.", taruhan,
                                            _currentBet));
            // The stake hasn't been taken at this point, so a reset is enough on this side. The
            // no-contest request uses the local actor numbers because ResetState has just cleared
            // the members.
            ResetState();
            MintaNoContestSebelumGo(aktorA, aktorB, "Duel dibatalkan (taruhan tidak cocok).");
            return;
        }
        _currentDuelType = DuelType(jenis);
        _timeoutRemaining = 0;
        _currentState = DuelState::InDuel;
        _opponentActorNr = lokal == aktorA ? aktorB : aktorA;
        setInDuel(true);
        Log::info(TextFormat::format("[DuelManager] 🏁 Duel mulai: {0} vs {1}, taruhan Rp {2:N0}, GO dalam {3:F1} s",
                                     namaPengirim(aktorA), namaPengirim(aktorB), _currentBet, go - sekarang));
        // If the stake can't be taken, neither clock is started and OnDuelStart isn't raised here.
        if (!ambilTaruhan()) return;
        // Both sides pick the arbiter from the same two numbers, so no message is needed to agree.
        // With actors 3 and 7, actor 3 runs the arbiter clock up from the GO time and actor 7 runs
        // the wait for the arbiter.
        if (lokal == std::min(aktorA, aktorB)) {
            _arbiter.aktif = true;
            _arbiter.go = _raceGoTime;
        } else {
            _tungguWasit.aktif = true;
        }
    }
    // Also reached by players outside the duel, so a subscriber has to check whether the local
    // player takes part.
    OnDuelStart()(pA, pB, DuelType(jenis));
}

// Changes no state itself; the outcome goes to everyone, the sender included, as RPC_DuelEnded.
// The loser follows from the winner: with local actor 3 and opponent 7, winner 7 makes 3 the
// loser, and winner 3 makes 7 the loser.
void DuelManager::DeclareWinner(int winnerActorNr, float winnerTime, float loserTime) {
    if (_currentState != DuelState::InDuel) return Log::info("[DuelManager] DeclareWinner: state bukan InDuel.");
    const int kalah = winnerActorNr == _opponentActorNr ? aktorLokal() : _opponentActorNr;
    kirimSemua("RPC_DuelEnded", {NetValue(int32_t(winnerActorNr)), NetValue(int32_t(kalah)), NetValue(winnerTime),
                                 NetValue(loserTime)});
}

void DuelManager::onPlayerLeftRoom(const NetPlayer& player) {
    const int n = player.actorNumber;
    // The test for n below 1 keeps an unset actor of -1 from counting as a match.
    if (n < 1 || (n != _opponentActorNr && n != _challengerActorNr && n != _targetActorNr)) return;
    if (_currentState == DuelState::InDuel && n == _opponentActorNr) {
        Log::info("[DuelManager] Lawan keluar room → menang.");
        // A win by the rival leaving carries 0 for both times, since no finish decided it.
        DeclareWinner(aktorLokal(), 0, 0);
    } else {
        // Ends a pending challenge on either side; once a duel has ended, CancelChallenge ignores
        // the call.
        CancelChallenge("Player keluar room");
    }
}

void DuelManager::onLeftRoom() {
    // Has to come before ResetState, which wipes the InDuel state the loss is judged from.
    hitungKeluarDuel();
    ResetState();
}

// Uses the live tracker if there is one, otherwise writes the loss straight to the stored record.
// With a client set through PakaiKlien and no tracker, nothing is counted.
void DuelManager::hitungKeluarDuel() {
    // Leaving mid-duel hands the rival the win: the leaver's own record counts the loss.
    if (_currentState != DuelState::InDuel || _resultDeclared) return;
    // This flag, and the Idle state that ResetState sets, keep onLeftRoom followed by onDestroy
    // from counting the same loss twice.
    _resultDeclared = true;
    // Escape tears the map down: the tracker may be gone before this manager.
    if (DuelStatsTracker* s = statistik()) s->AddLoss();
    else if (!klien_) DuelStatsTracker::AddLossTersimpan(PreferenceStore::shared());
    Log::info("[DuelManager] Keluar room saat duel → kalah.");
}

// Brings every handshake and duel field back to Idle and can be called in any state. It moves no
// money: _escrowDiambil is merely cleared, so a stake already taken has to be settled before this
// runs. The last duel type and GO time are left in place until the next duel overwrites them.
void DuelManager::ResetState() {
    _resetDalam.reset();
    _currentState = DuelState::Idle;
    _challengerActorNr = _targetActorNr = _opponentActorNr = -1;
    _duelActorA = _duelActorB = -1;
    _currentBet = 0;
    _timeoutRemaining = 0;
    _escrowDiambil = false;
    _finishTimeA = _finishTimeB = -1;
    _resultDeclared = false;
    _arbiter = {};
    _tungguWasit = {};
    // Clears the mark that would make other players' challenges be refused with "Sedang duel".
    setInDuel(false);
}

// Ignored during a handshake or a running duel, so a late call can't wipe one that has begun
// since.
void DuelManager::FinishDuelAndReset() {
    if (_currentState == DuelState::Idle || _currentState == DuelState::Ended) ResetState();
}

}  // namespace zup::game
