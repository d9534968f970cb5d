// The money and result side of the duel manager: the stake taken at the
// start, the day's stake total, the arbiter deciding from both finish times,
// which results and no-contests a client accepts, the payout and the refund.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "game/duel/DuelManager.h"
#include "game/duel/DragStrip.h"
#include "game/duel/DragStripFinishTrigger.h"
#include "game/duel/DuelStatsTracker.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/GiftManager.h"
#include "game/online/PenjagaRPC.h"
#include "game/race/ZupBalapSeru.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

// Passed to the text cleaner as the length limit for a no-contest reason sent by a peer.
constexpr int kAlasanMaks = 120;
// Longer than any race and its waits: a wilder time from a peer is not a time.
constexpr double kWaktuMaks = 3600;

// Gives null for an index past the end, so a call with too few arguments is not read out of
// bounds.
const NetValue* arg(const NetArray& a, size_t i) { return i < a.size() ? &a[i] : nullptr; }

// Brings a peer's time into 0 to 3600 seconds: -5 becomes 0 and 9000 becomes 3600. The results
// check and the end event both get the limited value.
float waktuArg(const NetArray& a, size_t i) {
    const double t = PenjagaRPC::AmanDouble(arg(a, i), 0);
    return float(std::clamp(t, 0.0, kWaktuMaks));
}

}  // namespace

// --- The day's stake total ---

std::string DuelManager::hariIni() const {
    // The day follows the device's local clock, so the total rolls over at local midnight. The
    // invariant culture keeps the stored text the same under any language setting, which the plain
    // string comparison in GetDailyBet needs.
    return DateFormat::format(Clock::current()->localNow(), "yyyy-MM-dd", Culture::invariant());
}

// A total saved on another day reads as 0, so no separate reset at midnight is needed. Text that
// does not parse and negative numbers also read as 0.
int64_t DuelManager::GetDailyBet() const {
    if (prefs().getString(KEY_BET_DATE) != hariIni()) return 0;
    const auto n = NumberParse::parseInt64(prefs().getString(KEY_BET_TODAY));
    return n ? std::max<int64_t>(*n, 0) : 0;
}

// With a limit of 4,000,000,000 and 3,900,000,000 already staked, 100,000,000 is left. A total
// past the limit gives 0, not a negative number, and a creator gets the largest int64 value.
int64_t DuelManager::RemainingDailyBet() const {
    if (kreatorLokal()) return std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(dailyBetLimit - GetDailyBet(), 0);
}

void DuelManager::RecordDailyBet(int64_t amount) {
    if (amount < 1 || kreatorLokal()) return;
    // Has to be read before the date key is rewritten, or yesterday's total would be carried into
    // today.
    const int64_t lama = GetDailyBet();
    // The room left is compared before adding, because signed overflow is undefined; a sum that
    // would not fit stays at the int64 maximum.
    const int64_t baru = amount > std::numeric_limits<int64_t>::max() - lama ? std::numeric_limits<int64_t>::max() : lama + amount;
    prefs().setString(KEY_BET_DATE, hariIni());
    prefs().setString(KEY_BET_TODAY, std::to_string(baru));
    ZupSimpanPrefs::Minta();
}

// Creators are skipped here just as in RecordDailyBet, so what was not counted is not taken off
// either. The total stops at 0, also when the stake was recorded before midnight and is refunded
// after it.
void DuelManager::RefundDailyBet(int64_t amount) {
    if (amount < 1 || kreatorLokal()) return;
    // Read before the date is rewritten: a total of another day counts as 0.
    const int64_t sisa = std::max<int64_t>(GetDailyBet() - amount, 0);
    prefs().setString(KEY_BET_DATE, hariIni());
    prefs().setString(KEY_BET_TODAY, std::to_string(sisa));
    ZupSimpanPrefs::Minta();
}

// --- The stake ---

bool DuelManager::ambilTaruhan() {
    if (_currentBet <= 0) return true;
    // One creator in the pair, on either side, lifts both the per-duel and the daily limit.
    const bool batas = !kreatorLokal() && !kreatorPemain(_opponentActorNr);
    std::string gagal;
    if (!adaEkonomi()) gagal = "Sistem koin tidak siap.";
    else if (batas && _currentBet > maxDuelBetNonCreator) gagal = "Taruhan ngelewatin batas per duel.";
    else if (batas && _currentBet > RemainingDailyBet()) gagal = "Limit taruhan harian tercapai.";
    else {
        // Payment is tried last, after the service and limit checks, so a stake refused by one of
        // them leaves the wallet untouched.
        const bool dibayar = layanan.bayar ? layanan.bayar(_currentBet)
                                           : EconomyManager::Instance && EconomyManager::Instance->TrySpendMoney(_currentBet);
        if (!dibayar) gagal = "Saldo taruhan tidak cukup.";
    }
    if (!gagal.empty()) {
        Log::warning("[DuelManager] 🛡️ Escrow gagal (" + gagal + ") → no-contest.");
        // The whole pair is asked to call the duel off, since the opponent may already have paid.
        // With `_escrowDiambil` still false, the no-contest refunds nothing on this client.
        MintaNoContestSebelumGo(_duelActorA, _duelActorB, gagal);
        return false;
    }
    // From here on this client has money in the duel; bayarPemenang and selesaikanNoContest both
    // test this flag before they pay.
    _escrowDiambil = true;
    RecordDailyBet(_currentBet);
    Log::info(TextFormat::format("[DuelManager] 💰 Taruhan Rp {0:N0} diambil", _currentBet));
    return true;
}

// --- The arbiter ---

void DuelManager::jalanArbiter(float dt) {
    Arbiter& r = _arbiter;
    if (_currentState != DuelState::InDuel || _resultDeclared) {
        r = {};
        return;
    }
    if (r.menunggu) {
        // GO is read on the room server's clock, while the two timers below add up frame time. A
        // `go` of 0 or less means there is nothing to wait for.
        if (r.go > 0 && jamServer() < r.go) return;
        r.menunggu = false;
        r.waktuBalap = r.waktuGrace = 0;
        r.grace = false;
    }
    const bool adaA = _finishTimeA >= 0, adaB = _finishTimeB >= 0;
    // Both times are in, so the result goes out at once without using up the grace period.
    if (adaA && adaB) return DeclareFromArbiter();
    if (adaA || adaB) {
        // The first finisher starts the grace clock and the race clock stops. With the default of
        // 4 seconds, an opponent who has not reported by then loses to the stored time.
        r.grace = true;
        r.waktuGrace += dt;
        if (r.waktuGrace >= finishGracePeriod) DeclareFromArbiter();
        return;
    }
    if (!r.grace) {
        r.waktuBalap += dt;
        if (r.waktuBalap >= maxRaceDuration) DeclareNoContest("Balapan gak kelar (mentok/kejebak).");
    }
}

// Time before GO does not count. With the defaults the wait is 60 + 4 + 10 = 74 seconds, longer
// than the arbiter's own race and grace limits together, so a slow but working arbiter still gets
// to decide.
void DuelManager::jalanTungguWasit(float dt) {
    TungguWasit& w = _tungguWasit;
    if (_currentState != DuelState::InDuel || _resultDeclared) {
        w = {};
        return;
    }
    if (_raceGoTime > 0 && jamServer() < _raceGoTime) return;
    w.waktu += dt;
    if (w.waktu < maxRaceDuration + finishGracePeriod + TUNGGU_WASIT_EKSTRA) return;
    // The arbiter never decided: settle here, on this client only.
    Log::warning("[DuelManager] Wasit tidak merespon → no-contest lokal.");
    selesaikanNoContest("Duel batal (wasit tidak merespon).");
}

void DuelManager::DeclareFromArbiter() {
    if (_currentState != DuelState::InDuel || _resultDeclared) return;
    // Stands for a missing time. Being larger than any real one, it loses the comparison below
    // without a special case.
    constexpr float kTak = std::numeric_limits<float>::max();
    const float tA = _finishTimeA >= 0 ? _finishTimeA : kTak;
    const float tB = _finishTimeB >= 0 ? _finishTimeB : kTak;
    if (tA == kTak && tB == kTak) return DeclareNoContest("Gak ada yg finish.");
    // Equal times go to actor A, so the outcome does not depend on which report came first.
    const bool menangA = tA <= tB;
    const int pemenang = menangA ? _duelActorA : _duelActorB;
    const int kalah = menangA ? _duelActorB : _duelActorA;
    const float tMenang = std::min(tA, tB);
    // A missing loser time counts as 0 here, and the message then raises it to the winner's time.
    // For 12.3 against no finish both values go out as 12.3; for 12.3 against 13.1 the loser's
    // 13.1 is kept.
    const float tKalah = std::max(tA == kTak ? 0.0f : tA, tB == kTak ? 0.0f : tB);
    // Set before sending so that neither this method nor DeclareNoContest can announce a second
    // outcome. RPC_DuelEnded does not test the flag, so the announcement itself can still be
    // settled on this client.
    _resultDeclared = true;
    kirimSemua("RPC_DuelEnded",
               {NetValue(int32_t(pemenang)), NetValue(int32_t(kalah)), NetValue(tMenang), NetValue(std::max(tKalah, tMenang))});
}

void DuelManager::DeclareNoContest(const std::string& reason) {
    if (_currentState != DuelState::InDuel || _resultDeclared) return;
    _resultDeclared = true;
    kirimSemua("RPC_DuelNoContest", {NetValue(int32_t(_duelActorA)), NetValue(int32_t(_duelActorB)), NetValue(reason)});
}

// Unlike DeclareNoContest, this neither tests the state nor marks a result; the state changes when
// RPC_DuelNoContest handles the call. That handler takes it from either duelist before GO, not
// just from the arbiter.
void DuelManager::MintaNoContestSebelumGo(int actorA, int actorB, const std::string& alasan) {
    kirimSemua("RPC_DuelNoContest", {NetValue(int32_t(actorA)), NetValue(int32_t(actorB)), NetValue(alasan)});
}

// --- Finish reports ---

std::optional<DuelPerformaMotor> DuelManager::motorPemain(int actor) const {
    if (layanan.motorPemain) return layanan.motorPemain(actor);
    GameObject* m = DuelPerformaMotor::MotorAktor(actor);
    return m ? DuelPerformaMotor::Dari(*m) : std::nullopt;
}

// The shortest time the bike can ride the strip in from a standing start.
float DuelManager::batasFinish(const DuelPerformaMotor& motor) const {
    // The bike's own estimate can raise the bound above `minWaktuFinish`, but not lower it.
    return std::max(minWaktuFinish, motor.WaktuMin(DragStrip::Panjang));
}

// One trigger that confirms the pass is enough; with no trigger in the scene the answer is false.
bool DuelManager::terlihatFinish(int actor, float topSpeed) const {
    for (DragStripFinishTrigger* t : findObjectsOfType<DragStripFinishTrigger>())
        if (t->LewatWajar(actor, topSpeed)) return true;
    return false;
}

// Stores nothing itself: finish times are written by RPC_ReportFinish, where they pass its checks.
void DuelManager::ReportLocalFinish(float syncedTime) {
    if (_currentState != DuelState::InDuel) return;
    kirimSemua("RPC_ReportFinish", {NetValue(int32_t(aktorLokal())), NetValue(syncedTime)});
}

void DuelManager::RPC_ReportFinish(const NetArray& a, const NetMessageInfo& info) {
    // The server-stamped sender decides whose time this is; the actor number inside the arguments
    // is not used.
    const int aktor = info.senderActor;
    if (!GetPlayerByActor(aktor) || !IsPeserta(aktor) || a.size() != 2) return;
    // NaN as the fallback tells a value that is not a number apart from a real time of 0.
    const double dikirim = PenjagaRPC::AmanDouble(arg(a, 1), std::nan(""));
    if (std::isnan(dikirim)) return catat("RPC_ReportFinish: waktu bukan angka.");
    double t = dikirim;
    if (_raceGoTime > 0) {
        // The smaller of the two readings limits the time. With GO at 100, a send stamp of 112.4
        // and a local clock of 112.6, elapsed is 12.4; with a tolerance of 0.5, a report of 11.0
        // is raised to 11.9 and one of 13.0 is cut to 12.4.
        const double elapsed = std::min(info.serverTime - _raceGoTime, jamServer() - _raceGoTime);
        if (t < elapsed - toleransiLagFinish) t = elapsed - toleransiLagFinish;
        if (t > elapsed) t = elapsed;
    }
    // A time counts when this client saw that bike ride to the line, or when that bike could make it.
    const std::optional<DuelPerformaMotor> motor = motorPemain(aktor);
    const std::optional<float> batas = motor ? std::optional<float>(batasFinish(*motor)) : std::nullopt;
    // Either proof is enough: the pass was seen here, or the adjusted time is not below the bike's
    // bound. Without a known bike both fail.
    if (!(motor && terlihatFinish(aktor, motor->top)) && !(batas && t >= *batas)) {
        if (batas)
            Log::warning(TextFormat::format("[DuelManager] 🛡️ Tolak lapor finish {0} {1:F2}s (< {2}s, tidak masuk akal).",
                                            namaPengirim(aktor), t, std::round(double(*batas) * 100) / 100));
        else
            Log::warning(TextFormat::format("[DuelManager] 🛡️ Tolak lapor finish {0} {1:F2}s (motornya tidak ada di sini).",
                                            namaPengirim(aktor), t));
        return;
    }
    float& slot = aktor == _duelActorA ? _finishTimeA : _finishTimeB;
    // The first accepted time stands, so a later report cannot improve or worsen it.
    if (slot >= 0) return catat("RPC_ReportFinish: sudah ada waktu.");
    slot = float(std::max(t, 0.0));
    Log::info(TextFormat::format("[DuelManager] ⏱️ Finish {0}: {1:F2}s", namaPengirim(aktor), double(slot)));
}

// --- Results ---

void DuelManager::RPC_DuelEnded(const NetArray& a, const NetMessageInfo& info) {
    const int pengirim = info.senderActor;
    const int menang = PenjagaRPC::AmanInt(arg(a, 0), -1);
    const int kalah = PenjagaRPC::AmanInt(arg(a, 1), -1);
    if (a.size() != 4 || menang == kalah || !GetPlayerByActor(pengirim)) return;
    const int lokal = aktorLokal();
    const bool peserta = _currentState == DuelState::InDuel;
    if (!peserta) {
        // A result that names this player while no duel is running is dropped, or an old or
        // made-up message could count as a win or loss.
        if (lokal == menang || lokal == kalah) return Log::warning("[DuelManager] 🛡️ Abaikan DuelEnded (gw ga lagi duel).");
        // Onlookers accept a result from one of the two named players. For them selesaikanHasil
        // raises the end event but touches no wallet or record.
        if (pengirim != menang && pengirim != kalah) return catat("RPC_DuelEnded: pengirim bukan pemain duel itu.");
    } else {
        if (!IsPeserta(menang) || !IsPeserta(kalah)) return Log::warning("[DuelManager] 🛡️ Tolak DuelEnded: bukan peserta.");
        const bool dariWasit = pengirim == ArbiterActor();
        // If the arbiter has left the room, the remaining duelist may announce the result,
        // provided it names that same sender as the winner.
        const bool wasitPergi = !GetPlayerByActor(ArbiterActor()) && IsPeserta(pengirim) && pengirim == menang;
        if (!dariWasit && !wasitPergi) {
            Log::warning("[DuelManager] 🛡️ Tolak DuelEnded dari " + namaPengirim(pengirim) + " (bukan arbiter).");
            return;
        }
    }
    // A mismatch ends in a no-contest with a refund instead of being ignored, so this client does
    // not stay stuck in the duel. A result this client sent itself skips the comparison.
    if (peserta && pengirim != lokal) {
        const std::string salah = hasilTakCocok(menang, kalah, waktuArg(a, 2));
        if (!salah.empty()) {
            Log::warning("[DuelManager] 🛡️ Hasil dari " + namaPengirim(pengirim) + " tidak cocok (" + salah + ") → no-contest.");
            return selesaikanNoContest("Hasil duel tidak cocok sama waktu finish.");
        }
    }
    selesaikanHasil(menang, kalah, waktuArg(a, 2), waktuArg(a, 3), peserta);
}

// Another client's result is taken only as far as this client can check it against the times it holds.
std::string DuelManager::hasilTakCocok(int winner, int loser, float winnerTime) const {
    if (_raceGoTime <= 0 || jamServer() < _raceGoTime) return "sebelum GO";
    const float tMenang = winner == _duelActorA ? _finishTimeA : _finishTimeB;
    const float tKalah = loser == _duelActorA ? _finishTimeA : _finishTimeB;
    // Without a stored time for the winner nothing backs the claim, so it is refused. A loser
    // without a time is fine, as the grace period may have run out.
    if (tMenang < 0) return "pemenang belum finish";
    if (std::fabs(winnerTime - tMenang) > SELISIH_WAKTU_SAMA) return "waktu pemenang beda";
    // The margin absorbs small differences between clients. Against a winner at 12.40, a loser
    // stored at 12.30 is refused (12.35 < 12.40), while one at 12.37 passes.
    if (tKalah >= 0 && tKalah + SELISIH_WAKTU_SAMA < tMenang) return "yang kalah lebih cepat";
    return {};
}

// For a duelist the order is record, payout, event, then Ended. `_currentState` is set to Ended
// after the event, so listeners are called before masukEnded clears the timers.
void DuelManager::selesaikanHasil(int winner, int loser, float winnerTime, float loserTime, bool pesertaTadi) {
    _resultDeclared = true;
    const NetPlayer* pMenang = GetPlayerByActor(winner);
    const NetPlayer* pKalah = GetPlayerByActor(loser);
    if (pesertaTadi) {
        const bool won = winner == aktorLokal();
        if (misiDuelSelesai) misiDuelSelesai(won);
        DuelStatsTracker* s = statistik();
        if (won) {
            if (s) s->AddWin();
            bayarPemenang();
        } else if (s) {
            s->AddLoss();
        }
        setInDuel(false);
        Log::info(TextFormat::format("[DuelManager] 🏆 Hasil duel: {0} menang ({1:F2}s vs {2:F2}s) — lo {3}",
                                     namaPengirim(winner), double(winnerTime), double(loserTime), won ? "MENANG" : "KALAH"));
    }
    OnDuelEnd()(pMenang, pKalah, winnerTime, loserTime);
    if (pesertaTadi) masukEnded();
}

// Pays the winner's own stake back plus the opponent's matching stake. Without a stake taken from
// this wallet there is no payout.
void DuelManager::bayarPemenang() {
    if (_currentBet <= 0 || !adaEkonomi() || !_escrowDiambil) return;
    int64_t gain = _currentBet;
    const int kalah = _opponentActorNr;
    const bool adaHadiah = layanan.adaHadiah ? layanan.adaHadiah() : bool(GiftManager::Instance);
    // The daily receiving allowance applies when neither player is a creator and the gift service
    // exists; otherwise the full gain is paid and nothing is recorded.
    if (!kreatorLokal() && !kreatorPemain(kalah) && adaHadiah) {
        const int64_t jatah = layanan.sisaTerima ? layanan.sisaTerima() : GiftManager::Instance->RemainingDailyReceive();
        if (gain > jatah) {
            // With a stake of 1,000,000 and 400,000 of allowance left, 600,000 is forfeited and
            // the gain becomes 400,000. A negative allowance counts as 0.
            const int64_t hangus = gain - std::max<int64_t>(jatah, 0);
            const std::string pesan = "Menang duel! Tapi limit terima coin harian tercapai —\n" +
                                      TextFormat::format("Rp {0:N0} dari hadiah HANGUS (anti transfer coin ilegal).", hangus);
            if (layanan.pesanError) layanan.pesanError(pesan);
            else if (GlobalUIManager* g = GlobalUIManager::Instance.get()) g->ShowErrorMessage(pesan);
            if (verboseLog)
                Log::warning(TextFormat::format("Payout duel di-cap limit harian: gain {0} → {1}, hangus {2}.", _currentBet,
                                                jatah, hangus));
            gain = std::max<int64_t>(jatah, 0);
        }
        if (layanan.catatTerima) layanan.catatTerima(gain);
        else GiftManager::Instance->RecordDailyReceive(gain);
    }
    // The returned stake is outside the allowance, so even with none left the winner gets back
    // what was put in; in the example above the total is 1,400,000.
    const int64_t total = _currentBet + gain;
    if (layanan.tambah) layanan.tambah(total);
    else if (EconomyManager::Instance) EconomyManager::Instance->AddMoney(total);
    Log::info(TextFormat::format("[DuelManager] 💰 Hadiah duel Rp {0:N0}", total));
}

void DuelManager::RPC_DuelNoContest(const NetArray& a, const NetMessageInfo& info) {
    if (_currentState != DuelState::InDuel || a.size() != 3) return;
    const int pengirim = info.senderActor;
    const int x = PenjagaRPC::AmanInt(arg(a, 0), -1);
    const int y = PenjagaRPC::AmanInt(arg(a, 1), -1);
    // Both numbers must be this duel's players and differ, in either order, so a call meant for
    // another pair cannot end this duel.
    const bool pasangan = x >= 1 && y >= 1 && x != y && IsPeserta(x) && IsPeserta(y);
    if (!pasangan || !GetPlayerByActor(pengirim)) return catat("RPC_DuelNoContest: bukan pasangan ini.");
    const bool dariWasit = pengirim == ArbiterActor();
    const bool belumGo = _raceGoTime <= 0 || jamServer() < _raceGoTime;
    // Once the race has started a duelist may no longer call it off, or the one who is behind
    // could escape a loss. This opens again if the arbiter has left.
    const bool bolehPeserta = IsPeserta(pengirim) && (belumGo || !GetPlayerByActor(ArbiterActor()));
    if (!dariWasit && !bolehPeserta) {
        Log::warning("[DuelManager] 🛡️ Tolak NoContest dari " + namaPengirim(pengirim) + ".");
        return;
    }
    const NetValue* v = arg(a, 2);
    const std::string* s = v ? v->asString() : nullptr;
    selesaikanNoContest(s ? PenjagaRPC::BersihkanTeks(*s, kAlasanMaks) : std::string());
}

void DuelManager::selesaikanNoContest(const std::string& reason) {
    _resultDeclared = true;
    if (_currentBet > 0 && adaEkonomi() && _escrowDiambil) {
        // Cleared before the money is added, so a second pass through here finds no stake to
        // refund.
        _escrowDiambil = false;
        if (layanan.tambah) layanan.tambah(_currentBet);
        else if (EconomyManager::Instance) EconomyManager::Instance->AddMoney(_currentBet);
        RefundDailyBet(_currentBet);
    }
    setInDuel(false);
    Log::info("[DuelManager] 🚫 No-contest: " + reason);
    OnDuelNoContest()(reason);
    masukEnded();
}

// Shared end of results and no-contests: both timers are dropped, so neither can declare anything
// more for this duel, and the delay before the reset starts from its full length.
void DuelManager::masukEnded() {
    _currentState = DuelState::Ended;
    _arbiter = {};
    _tungguWasit = {};
    _resetDalam = endStateResetDelay;
}

}  // namespace zup::game
