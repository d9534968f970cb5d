/*
 * Keeps a shared race time through the states Idle, Armed, Running and Stopped. Arming and
 * stopping travel as room calls, or run directly when offline, while the start comes from this
 * client's own countdown. A stop by another rider needs two things that may come in either order:
 * the reported time in RPC_Stop and the sighting in CatatLewat. Whichever is first waits in a map
 * for the other, and berhenti freezes the board once they agree.
 */
#include "game/duel/RaceTimer.h"

#include <algorithm>
#include <cmath>

#include "game/duel/MabarRaceCountdown.h"
#include "game/online/CreatorManager.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Text.h"

namespace zup::game {

// The network view is looked up on the root object, since the board may be one of its children. It
// can be null, and callers check for that.
BikeNetView* RaceTimer::view() const { return BikeNetView::of(const_cast<RaceTimer*>(this)->transform().root().gameObject()); }

void RaceTimer::start() {
    UpdateDisplay(0);
    BikeNetView* v = view();
    if (!v) return;
    Ref<RaceTimer> self = this;
    tokenCall_.push_back(v->addCallHandler("RPC_Arm", [self](const NetArray&, const NetMessageInfo& i) {
        if (RaceTimer* t = self.get()) t->RPC_Arm(i);
    }));
    tokenCall_.push_back(v->addCallHandler("RPC_Stop", [self](const NetArray& a, const NetMessageInfo& i) {
        if (RaceTimer* t = self.get()) t->RPC_Stop(a, i);
    }));
}

void RaceTimer::onEnable() {
    Instance = this;
    Ref<RaceTimer> self = this;
    tLangkah_ = MabarRaceCountdown::OnCountdownStep().add([self](int step) {
        if (RaceTimer* t = self.get()) t->HandleStep(step);
    });
}

void RaceTimer::onDisable() {
    MabarRaceCountdown::OnCountdownStep().remove(tLangkah_);
    // Cleared only if it is still this board, as another one enabled later may have taken the
    // place.
    if (Instance.get() == this) Instance = {};
}

void RaceTimer::onDestroy() {
    if (BikeNetView* v = view())
        for (int t : tokenCall_) v->removeCallHandler(t);
    tokenCall_.clear();
}

void RaceTimer::update() {
    if (_state == State::Running) UpdateDisplay(Time::time() - _startTime);
    // A stop held at 100.0 s is refused once the clock reaches 103.0 s without a matching
    // crossing.
    for (auto it = _tunda.begin(); it != _tunda.end();) {
        if (Time::time() - it->second.sejak < TundaStopMaks) {
            ++it;
            continue;
        }
        PenjagaRPC::TolakTerhitung("RPC_Stop", it->first, "aktor #" + std::to_string(it->first) + " tidak terlihat lewat finish");
        it = _tunda.erase(it);
    }
}

void RaceTimer::kirimSemua(const std::string& method, const NetArray& args) {
    BikeNetView* v = view();
    NetClient* c = v ? v->netClient() : nullptr;
    if (v && v->viewId() != 0 && c && c->inRoom()) {
        c->rpc(v->viewId(), method, RpcTarget::All, args);
        return;
    }
    // Offline: the call runs here, with no sender.
    if (method == "RPC_Arm") RPC_Arm(NetMessageInfo{});
    else RPC_Stop(args, NetMessageInfo{});
}

void RaceTimer::CreatorArm() { kirimSemua("RPC_Arm", {}); }

// Sender numbers below 1 mean a call made locally. Without a client any positive sender counts as
// foreign.
bool RaceTimer::dariLuar(int pengirim) const {
    BikeNetView* v = view();
    NetClient* c = v ? v->netClient() : nullptr;
    return pengirim > 0 && (!c || pengirim != c->localActor());
}

void RaceTimer::RPC_Arm(const NetMessageInfo& info) {
    const int pengirim = info.senderActor;
    BikeNetView* v = view();
    NetClient* c = v ? v->netClient() : nullptr;
    if (dariLuar(pengirim) && CreatorManager::Instance) {
        const NetPlayer* p = c ? c->player(pengirim) : nullptr;
        if (!CreatorManager::IsCreatorPlayer(p)) {
            const std::string nama = p ? p->nickname : "Rider" + std::to_string(pengirim);
            PenjagaRPC::TolakTerhitung("RPC_Arm", pengirim, PenjagaRPC::BersihkanTeks(nama, 32) + " bukan creator");
            return;
        }
    }
    _state = State::Armed;
    _frozenTime = 0;
    // Crossings and held stops of the last race must go, or an old sighting could vouch for a stop
    // in the new one.
    _lewat.clear();
    _tunda.clear();
    UpdateDisplay(0);
    Log::info("[RaceTimer] siap, jalan saat GO");
}

void RaceTimer::HandleStep(int step) {
    // Only an armed board starts, so a GO while it is idle, already running or stopped changes
    // nothing.
    if (step != 3 || _state != State::Armed) return;
    _state = State::Running;
    _startTime = Time::time();
}

// Does not stop the board itself; the state changes when RPC_Stop handles the call.
bool RaceTimer::NotifyFinish() {
    if (_state != State::Running) return false;
    kirimSemua("RPC_Stop", {NetValue(double(Time::time() - _startTime))});
    return true;
}

void RaceTimer::RPC_Stop(const NetArray& args, const NetMessageInfo& info) {
    // NaN is the fallback, so an argument that cannot be read fails the finite check below.
    const double t = PenjagaRPC::AmanDouble(args.empty() ? nullptr : &args[0], std::nan(""));
    const int pengirim = info.senderActor;
    if (!std::isfinite(t) || t < 0 || t > WaktuMaks) {
        PenjagaRPC::TolakTerhitung("RPC_Stop", pengirim, TextFormat::format("waktu {0} tidak wajar", t));
        return;
    }
    if (_state == State::Stopped) return;  // the first stop wins
    // Armed passes too. Another rider's stop is then held, because crossings are recorded only
    // while running.
    if (_state != State::Armed && _state != State::Running) {
        PenjagaRPC::TolakTerhitung("RPC_Stop", pengirim, "timer belum siap");
        return;
    }
    // Our own stop comes from our own bike at the line; another rider's only once we saw theirs
    // cross, and only with the time we saw it.
    if (dariLuar(pengirim)) {
        const auto lewat = _lewat.find(pengirim);
        if (lewat == _lewat.end()) {
            // Holds stops of up to 64 riders. A repeated stop from the same rider replaces the
            // held one and restarts its wait.
            if (_tunda.size() < 64) _tunda[pengirim] = Tunda{t, Time::time()};
            return;
        }
        if (!cocokLewat(pengirim, t, lewat->second)) return;
    }
    berhenti(t);
}

// Seen at 83.45 and reported as 83.40, the gap of 0.05 is within 0.06 and passes. A report of
// 83.30 is 0.15 off and passes only with a slack of about 0.09 or more.
bool RaceTimer::cocokLewat(int actor, double t, const Lewat& lewat) {
    if (std::fabs(lewat.waktu - t) <= SelisihLewatMaks + lewat.longgar) return true;
    PenjagaRPC::TolakTerhitung("RPC_Stop", actor, TextFormat::format("aktor #{0} lapor {1:F2} s, terlihat lewat finish di {2:F2} s",
                                                                     actor, t, lewat.waktu));
    return false;
}

void RaceTimer::CatatLewat(int actor, float telat, float longgar) {
    // Only a running board has a time to see the crossing at.
    if (actor < 1 || _state != State::Running || _lewat.count(actor)) return;
    // The copy trails the real bike, so the delay is taken off: 83.75 on the board with a delay of
    // 0.3 gives 83.45. Negative delays and slacks count as 0.
    const Lewat lewat{std::max(0.0, double(Time::time() - _startTime) - std::max(telat, 0.0f)), std::max(longgar, 0.0f)};
    _lewat[actor] = lewat;
    Log::info(TextFormat::format("[RaceTimer] aktor #{0} terlihat lewat finish di {1:F2} s", actor, lewat.waktu));
    const auto it = _tunda.find(actor);
    if (it == _tunda.end()) return;
    // Copied out first, since the erase ends the entry. A stop that does not agree is used up all
    // the same.
    const double t = it->second.waktu;
    _tunda.erase(it);
    if (cocokLewat(actor, t, lewat)) berhenti(t);
}

void RaceTimer::berhenti(double t) {
    _state = State::Stopped;
    _frozenTime = float(t);
    // Stops still held are dropped quietly, so update does not later report them as refused.
    _tunda.clear();
    UpdateDisplay(_frozenTime);
    Log::info("[RaceTimer] berhenti di " + FormatWaktu(_frozenTime));
}

// Cuts off rather than rounds, so seconds never show 60: 83.456 becomes 01:23.45. Negative times
// show as zero, and 7200 gives 120:00.00.
std::string RaceTimer::FormatWaktu(float seconds) {
    const double t = std::max(0.0, double(seconds));
    const long long menit = (long long)(t / 60);
    const int detik = int(std::fmod(t, 60.0));
    const int ratus = int(std::fmod(t * 100, 100.0));
    return TextFormat::format("{0:00}:{1:00}.{2:00}", menit, detik, ratus);
}

void RaceTimer::UpdateDisplay(float seconds) {
    for (const Ref<Text>* r : {&timerText, &timerTextBelakang})
        if (Text* t = r->get()) t->setText(FormatWaktu(seconds));
}

}  // namespace zup::game
