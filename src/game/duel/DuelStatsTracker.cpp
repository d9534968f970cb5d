/*
 * Keeps the local player's duel count in three places, the fields, the preference store and the
 * room's player properties, and answers record questions for other players too. A result passes
 * through simpan, which writes the store, publishes the counters and then fires the event. A
 * separate note of a running duel is written by SetInDuel; one still present when the tracker
 * wakes becomes a loss before the counters are loaded. The local player's record is read from the
 * fields, another player's from its properties, with zero or false when they are absent.
 */
#include "game/duel/DuelStatsTracker.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/Singleton.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

// The event is created at the first call and belongs to no tracker, so listeners can subscribe
// before one exists.
Event<>& DuelStatsTracker::OnStatsUpdated() {
    static Event<> e;
    return e;
}

// Both are kept as plain pointers without ownership, so the client must stay alive until onDestroy
// has removed the listener. A null store means the shared one.
void DuelStatsTracker::PakaiKlien(NetClient* k, PreferenceStore* p) {
    klien_ = k;
    prefs_ = p;
}

NetClient* DuelStatsTracker::klien() const { return klien_ ? klien_ : KlienMabar::adaKlien(); }

PreferenceStore& DuelStatsTracker::prefs() const { return prefs_ ? *prefs_ : PreferenceStore::shared(); }

namespace {

// The note is written through at once: a killed game must still find it at its next start.
void tulisCatatan(PreferenceStore& p, bool berjalan) {
    // Leaves when the note already has the wanted state, so the forced flush is paid only on a
    // real change; each room join calls this with false.
    if (p.getInt(DuelStatsTracker::PREFS_DUEL_BERJALAN, 0) == (berjalan ? 1 : 0)) return;
    if (berjalan) p.setInt(DuelStatsTracker::PREFS_DUEL_BERJALAN, 1);
    else p.deleteKey(DuelStatsTracker::PREFS_DUEL_BERJALAN);
    ZupSimpanPrefs::Minta();
    ZupSimpanPrefs::Flush();
}

}  // namespace

// Works on the store alone and leaves _localLosses as it is, which is why awake runs it before
// reading the counters. Deleting the note makes the duel count once: a second HitungDuelTertinggal
// finds nothing.
void DuelStatsTracker::AddLossTersimpan(PreferenceStore& p) {
    const int kalah = p.getInt(PREFS_LOSSES, 0) + 1;
    p.setInt(PREFS_LOSSES, kalah);
    p.deleteKey(PREFS_DUEL_BERJALAN);
    ZupSimpanPrefs::Minta();
    Log::info(TextFormat::format("[DuelStatsTracker] Rekor: {0}W/{1}L", p.getInt(PREFS_WINS, 0), kalah));
}

void DuelStatsTracker::HitungDuelTertinggal(PreferenceStore& p) {
    if (p.getInt(PREFS_DUEL_BERJALAN, 0) == 0) return;
    Log::info("[DuelStatsTracker] Duel terakhir ga selesai (game berhenti) → kalah.");
    AddLossTersimpan(p);
}

void DuelStatsTracker::awake() {
    if (!klien_ && !claimSingleton(Instance, this)) return;
    if (klien_ && !Instance) Instance = this;
    // The leftover duel must be settled before the counters are read. With 3 losses stored and a
    // note present, the store goes to 4 and _localLosses starts at 4.
    HitungDuelTertinggal(prefs());
    _localWins = prefs().getInt(PREFS_WINS, 0);
    _localLosses = prefs().getInt(PREFS_LOSSES, 0);
    if (NetClient* k = klien_ ? klien_ : &KlienMabar::klien()) k->addListener(this);
}

void DuelStatsTracker::start() {
    // The online map loads after the room was joined: its join has already been announced.
    NetClient* k = klien();
    if (k && k->inRoom()) onJoinedRoom();
}

void DuelStatsTracker::onDestroy() {
    // A duplicate that failed to claim the singleton left awake before registering, so it has
    // nothing to undo.
    if (!klien_ && Instance.get() != this) return;
    if (NetClient* k = klien()) k->removeListener(this);
    if (Instance.get() == this) Instance = {};
}

void DuelStatsTracker::onJoinedRoom() {
    // Results counted without a connection reached only the store and the fields; joining is when
    // they get published.
    PushLocalStatsToProperty();
    // A flag left by a connection lost in a duel must not keep challenges away.
    SetInDuel(false);
}

void DuelStatsTracker::onPlayerPropertiesUpdate(const NetPlayer& target, const NetTable& changed) {
    if (!changed.count(PK_DUEL_WINS) && !changed.count(PK_DUEL_LOSSES) && !changed.count(PK_IN_DUEL)) return;
    if (verboseLog) Log::info("[DuelStatsTracker] Stats update from " + PenjagaRPC::BersihkanTeks(target.nickname, 32));
    OnStatsUpdated()();
}

// The caller has already raised the matching field, and PushLocalStatsToProperty publishes the
// fields, not nilai, so the increment has to come before this call.
void DuelStatsTracker::simpan(const char* kunci, int nilai) {
    prefs().setInt(kunci, nilai);
    // The duel has its result: nothing is left to count at the next start.
    prefs().deleteKey(PREFS_DUEL_BERJALAN);
    ZupSimpanPrefs::Minta();
    PushLocalStatsToProperty();
    Log::info(TextFormat::format("[DuelStatsTracker] Rekor: {0}W/{1}L", _localWins, _localLosses));
    OnStatsUpdated()();
}

void DuelStatsTracker::AddWin() { simpan(PREFS_WINS, ++_localWins); }

void DuelStatsTracker::AddLoss() { simpan(PREFS_LOSSES, ++_localLosses); }

void DuelStatsTracker::SetInDuel(bool inDuel) {
    // The note comes before the connection test, so it is kept even when the flag cannot be
    // published.
    tulisCatatan(prefs(), inDuel);
    NetClient* k = klien();
    if (!k || !k->isConnected() || !k->localPlayer()) return;
    k->setLocalPlayerProperties({{PK_IN_DUEL, NetValue(inDuel)}});
}

void DuelStatsTracker::PushLocalStatsToProperty() {
    NetClient* k = klien();
    if (!k || !k->isConnected() || !k->localPlayer()) return;
    k->setLocalPlayerProperties(
        {{PK_DUEL_WINS, NetValue(int32_t(_localWins))}, {PK_DUEL_LOSSES, NetValue(int32_t(_localLosses))}});
}

// Falls back to the caller's copy outside a room or when the player has left it, so a non-null
// argument never gives null.
const NetPlayer* DuelStatsTracker::terbaru(const NetPlayer* p) const {
    if (!p) return nullptr;
    NetClient* k = klien();
    const NetPlayer* r = k && k->inRoom() ? k->player(p->actorNumber) : nullptr;
    return r ? r : p;
}

// Inside a room the actor number decides; outside one, only the isLocal mark of the passed copy
// can.
bool DuelStatsTracker::lokal(const NetPlayer* p) const {
    NetClient* k = klien();
    return p && k && k->inRoom() ? p->actorNumber == k->localActor() : p && p->isLocal;
}

namespace {
const NetValue* sifat(const NetPlayer* p, const char* kunci) {
    const auto it = p->customProperties.find(kunci);
    return it == p->customProperties.end() ? nullptr : &it->second;
}
}  // namespace

int DuelStatsTracker::GetWins(const NetPlayer* p) const {
    if (!p) return 0;
    if (lokal(p)) return _localWins;
    return PenjagaRPC::AmanInt(sifat(terbaru(p), PK_DUEL_WINS), 0);
}

int DuelStatsTracker::GetLosses(const NetPlayer* p) const {
    if (!p) return 0;
    if (lokal(p)) return _localLosses;
    return PenjagaRPC::AmanInt(sifat(terbaru(p), PK_DUEL_LOSSES), 0);
}

int DuelStatsTracker::GetTotalDuels(const NetPlayer* p) const {
    // Another player's counters are whatever it published: the sum must not overflow.
    return int(std::clamp<int64_t>(int64_t(GetWins(p)) + GetLosses(p), INT_MIN, INT_MAX));
}

float DuelStatsTracker::GetWinRate(const NetPlayer* p) const {
    // Doubles hold both counters exactly, so their sum cannot overflow. 3 wins and 1 loss give 3 /
    // 4 * 100 = 75; a total of zero, or a negative one from odd published values, gives 0.
    const double w = GetWins(p), total = w + GetLosses(p);
    return total <= 0 ? 0.0f : float(w / total * 100.0);
}

std::string DuelStatsTracker::GetFormattedRecord(const NetPlayer* p) const {
    return TextFormat::format("{0}W/{1}L", GetWins(p), GetLosses(p));
}

std::string DuelStatsTracker::GetFormattedRecordWithRate(const NetPlayer* p) const {
    if (GetTotalDuels(p) == 0) return "0W/0L";
    return TextFormat::format("{0}W/{1}L ({2:F0}%)", GetWins(p), GetLosses(p), double(GetWinRate(p)));
}

bool DuelStatsTracker::IsPlayerInDuel(const NetPlayer* p) const {
    if (!p) return false;
    return PenjagaRPC::AmanBool(sifat(terbaru(p), PK_IN_DUEL), false);
}

}  // namespace zup::game
