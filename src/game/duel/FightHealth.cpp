/*
 * Keeps each fighter's health, with the client that owns the fighter as the only judge of hits. An
 * attacker calls DealHitTo(), which sends RPC_TakeHit to the victim's owner; that client checks
 * the hit, works out guard and parry, lowers the health and sends the result as RPC_SyncHP. Parry,
 * knock-out and revive go to everybody through kirimSemua(), and the receivers accept these and
 * RPC_SyncHP only from the fighter's owner. Static state is shared by all fighters in the process:
 * the list of enabled ones, the times of recent local blows, and the local player's health saved
 * with its room.
 */
#include "game/duel/FightHealth.h"

#include <algorithm>
#include <cmath>

#include "game/duel/FightController.h"
#include "game/online/PenjagaRPC.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/text/TextFormat.h"
#include "platform/physics/components/CharacterController.h"

namespace zup::game {
namespace {

// These names are bound in ikat() and each needs its branch in Terima(); a name present in only
// one of the two never reaches a handler.
const std::vector<std::string> kPanggilan = {"RPC_TakeHit", "RPC_ParryStun", "RPC_SyncHP", "RPC_KO", "RPC_Revive"};

// Three received floats from position `i`, or a Vector3 value there; none when missing or not finite.
std::optional<Vector3> bacaVektor(const NetArray& args, size_t i) {
    if (i < args.size())
        if (auto v = args[i].asVector3()) {
            // A vector with a NaN or infinite part is refused outright, without trying the
            // three-float form, because it would end up as a position.
            if (std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z)) return v;
            return std::nullopt;
        }
    if (i + 2 >= args.size()) return std::nullopt;
    float f[3];
    for (int k = 0; k < 3; ++k) {
        const auto x = args[i + k].asFloat();
        if (!x || !std::isfinite(*x)) return std::nullopt;
        f[k] = *x;
    }
    return Vector3(f[0], f[1], f[2]);
}

const NetValue* arg(const NetArray& args, size_t i) { return i < args.size() ? &args[i] : nullptr; }

float jarakDatar2(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// A share of the damage rounded to the nearest whole number, a half going to the even neighbour.
int bulatGenap(double x) {
    // The share is a float setting: 0.3 of 15 must count as the half it means.
    const double rapi = std::round(x * 10000.0) / 10000.0;
    // A blockReduction of 0.7f leaves slightly more than 0.3, so 15 damage gives about 4.5000002;
    // without the snap above, that would count as over a half and become 5.
    const double bawah = std::floor(rapi);
    const double sisa = rapi - bawah;
    if (sisa > 0.5) return int(bawah) + 1;
    if (sisa < 0.5) return int(bawah);
    // Exact halves only: 4.5 becomes 4 and 5.5 becomes 6.
    return (int64_t(bawah) % 2 == 0) ? int(bawah) : int(bawah) + 1;
}

}  // namespace

// ---------------------------------------------------------------- who is who

int FightHealth::ViewId() const {
    const BikeNetView* v = view();
    return v ? v->viewId() : 0;
}

bool FightHealth::IsMine() const {
    const BikeNetView* v = view();
    return v && v->isMine();
}

int FightHealth::PemilikAktor() const {
    const BikeNetView* v = view();
    return v ? v->ownerActor() : -1;
}

// Without a network client the owner's number stands in for a fighter that is ours; 0 means no
// known actor.
int FightHealth::AktorLokal() const {
    const BikeNetView* v = view();
    if (!v) return 0;
    if (NetClient* c = v->netClient()) return c->localActor();
    return v->isMine() ? v->ownerActor() : 0;
}

std::string FightHealth::NamaRoom(const FightHealth& f) {
    const BikeNetView* v = f.view();
    NetClient* c = v ? v->netClient() : nullptr;
    const NetRoom* r = c ? c->room() : nullptr;
    return r ? r->name : std::string();
}

bool FightHealth::DariPemilik(const NetMessageInfo& info) const {
    const BikeNetView* v = view();
    // The sender must be a real actor: without the check for above 0, a sender of 0 would match a
    // view whose owner is 0.
    if (v && info.senderActor > 0 && info.senderActor == v->ownerActor()) return true;
    std::string nick;
    if (NetClient* c = v ? v->netClient() : nullptr)
        if (const NetPlayer* p = c->player(info.senderActor)) nick = PenjagaRPC::BersihkanTeks(p->nickname, 32);
    Log::warning("[FightHealth] 🛡️ Tolak RPC dari " + nick + " (bukan pemilik badan ini).");
    return false;
}

// An actor may own several fighters, so the enabled one nearest to titik is taken; at equal
// distance the first in the list stays.
FightHealth* FightHealth::BadanMilik(int aktor, const Vector3& titik, const FightHealth* klienDari) {
    if (aktor <= 0) return nullptr;
    const BikeNetView* asal = klienDari ? klienDari->view() : nullptr;
    NetClient* klien = asal ? asal->netClient() : nullptr;
    FightHealth* terbaik = nullptr;
    float jarak = 0;
    for (FightHealth* f : _semua) {
        if (!f->isActiveAndEnabled()) continue;
        const BikeNetView* v = f->view();
        if (!v || v->ownerActor() != aktor) continue;
        // Copies of other clients sharing this process (tests) are not this client's fighters.
        if (klien && v->netClient() && v->netClient() != klien) continue;
        const float d = (f->transform().position() - titik).sqrMagnitude();
        if (!terbaik || d < jarak) terbaik = f, jarak = d;
    }
    return terbaik;
}

// ---------------------------------------------------------------- life

void FightHealth::awake() {
    // The maximum is raised to 1 first, because std::clamp is undefined when its upper bound lies
    // below the lower one.
    maxHP = std::max(1, maxHP);
    currentHP = std::clamp(currentHP, 1, maxHP);
}

void FightHealth::onEnable() {
    // The search keeps a fighter from being listed twice.
    if (std::find(_semua.begin(), _semua.end(), this) == _semua.end()) _semua.push_back(this);
}

void FightHealth::onDisable() { std::erase(_semua, this); }

void FightHealth::onDestroy() {
    // The list holds raw pointers, so a destroyed fighter left in it would be read by
    // BadanMilik().
    std::erase(_semua, this);
    calls_.release(gameObject());
}

void FightHealth::start() {
    ikat();
    if (!IsMine()) return;
    const std::string room = NamaRoom(*this);
    // A character created again in the same room takes up its old health: saved at 40 of 100, it
    // starts at 40. A saved 0 comes back as 1, and -1 means nothing is saved.
    if (_localSavedHP >= 0 && _localSavedHP < maxHP && room == _localSavedRoom) {
        currentHP = std::clamp(_localSavedHP, 1, maxHP);
        OnHPChanged(currentHP, maxHP);
    } else {
        currentHP = maxHP;
        _localSavedHP = maxHP;
        _localSavedRoom = room;
    }
}

void FightHealth::update() {
    // Views are bound to characters after their components start.
    if (calls_.stale(gameObject())) ikat();
}

void FightHealth::ikat() {
    Ref<FightHealth> self(this);
    calls_.bind(gameObject(), kPanggilan,
                [self](const std::string& m, const NetArray& args, const NetMessageInfo& info) {
                    if (FightHealth* me = self.get()) me->Terima(m, args, info);
                },
                nullptr);
}

void FightHealth::ResetShared() {
    // Fighters still enabled at this point are listed again only at their next onEnable().
    _semua.clear();
    _pukulanLokal.clear();
    _localSavedHP = -1;
    _localSavedRoom.clear();
}

void FightHealth::SaveLocalHP() {
    // The saved health belongs to the local player; a copy of someone else's fighter must not
    // overwrite it.
    if (!IsMine()) return;
    _localSavedHP = currentHP;
    _localSavedRoom = NamaRoom(*this);
}

void FightHealth::EnterFightMode() {
    if (InFightMode) return;
    InFightMode = true;
    OnFightModeChanged(true);
}

void FightHealth::ExitFightMode() {
    if (!InFightMode) return;
    InFightMode = false;
    OnFightModeChanged(false);
}

void FightHealth::SetBlocking(bool on) {
    IsBlocking = on;
    // Each raising of the guard restarts the parry window that RPC_TakeHit() measures from this
    // time.
    if (on) _blockStartTime = Time::time();
}

bool FightHealth::FacingTowards(const Vector3& titik) const {
    const Vector3 p = transform().position();
    Vector3 d(titik.x - p.x, 0, titik.z - p.z);
    // Within 1 cm on the ground there is no usable direction, so the point counts as in front.
    if (d.sqrMagnitude() < 0.0001f) return true;
    d = d.normalized();
    Vector3 maju = transform().forward();
    maju.y = 0;
    // A dot product of 0.2 is an angle of about 78 degrees, so the guard covers that much to
    // either side of straight ahead.
    return Vector3::dot(maju.normalized(), d) > 0.2f;
}

Vector3 FightHealth::ContactPoint(const Vector3& posisiPenyerang) const {
    const Vector3 p = transform().position();
    Vector3 d(posisiPenyerang.x - p.x, 0, posisiPenyerang.z - p.z);
    if (d.sqrMagnitude() <= 0.0001f) {
        d = transform().forward();
        d.y = 0;
    }
    // The point lies 0.35 from the fighter's centre towards the attacker and 1.2 above its origin;
    // if both stand on one spot, the fighter's own forward is used.
    return p + d.normalized() * 0.35f + Vector3::up() * 1.2f;
}

bool FightHealth::BaruDipukulLokal(float detik) const {
    const auto it = _pukulanLokal.find(ViewId());
    return it != _pukulanLokal.end() && Time::time() - it->second <= detik;
}

// ---------------------------------------------------------------- sending

void FightHealth::kirimSemua(const std::string& method, const NetArray& args) {
    BikeNetView* v = view();
    if (!v) return;
    NetClient* c = v->netClient();
    if (c && c->inRoom() && v->viewId() > 0) {
        c->rpc(v->viewId(), method, RpcTarget::All, args);
        return;
    }
    v->sendToOthers(method, args);
    // Outside a room the call is delivered here by hand, with the owner as sender so that
    // DariPemilik() accepts it. Callers can thus leave the state change to the handler in both
    // cases.
    Terima(method, args, NetMessageInfo{v->ownerActor(), 0, v->viewId()});
}

void FightHealth::DealHitTo(FightHealth* victim, int hitType, int damage) {
    if (!victim || victim == this) return;
    BikeNetView* v = victim->view();
    if (!v || v->viewId() <= 0 || v->ownerActor() <= 0) return;
    // Remembered so that the owner's RPC_SyncHP answer can be credited to the local player through
    // BaruDipukulLokal().
    _pukulanLokal[v->viewId()] = Time::time();
    if (_pukulanLokal.size() > kPukulanLokalMaks) _pukulanLokal.clear();
    v->sendToPlayer(v->ownerActor(), "RPC_TakeHit",
                    {NetValue(int32_t(hitType)), NetValue(int32_t(std::clamp(damage, 0, maxDamageCap))),
                     NetValue(int32_t(AktorLokal())), NetValue(transform().position())});
}

void FightHealth::Revive(const Vector3& posisi) {
    if (!IsMine() || !IsKO) return;
    kirimSemua("RPC_Revive", {NetValue(posisi), NetValue(int32_t(maxHP))});
}

// ---------------------------------------------------------------- receiving

void FightHealth::Terima(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    if (method == "RPC_TakeHit") RPC_TakeHit(args, info);
    else if (method == "RPC_ParryStun") RPC_ParryStun(args, info);
    else if (method == "RPC_SyncHP") RPC_SyncHP(args, info);
    else if (method == "RPC_KO") RPC_KO(args, info);
    else if (method == "RPC_Revive") RPC_Revive(args, info);
}

void FightHealth::RPC_TakeHit(const NetArray& args, const NetMessageInfo& info) {
    if (!IsMine() || IsKO || IsInvincible || IsDodging) return;
    const float now = Time::time();
    // Counted from the last accepted hit; refused ones don't set _lastHitTime and so don't prolong
    // the protection.
    if (now - _lastHitTime < hitStunInvuln) return;
    const int lokal = AktorLokal();
    if (info.senderActor <= 0 || info.senderActor == lokal) return;
    // Who hit is the sender; where he stands is where his own body stands here.
    const int penyerang = info.senderActor;
    FightHealth* badan = BadanMilik(penyerang, transform().position(), this);
    if (!badan || badan->IsKO) return;
    Laju& laju = _lajuHit[penyerang];
    // Each attacker has a window of one second that starts with his first counted hit. With a
    // limit of 5, the sixth hit inside it is dropped. Hits later refused for range count too.
    if (laju.jumlah == 0 || now - laju.mulai >= 1.0f) laju = Laju{now, 0};
    if (++laju.jumlah > maxHitPerDetik) return;
    const Vector3 posPenyerang = badan->transform().position();
    if ((posPenyerang - transform().position()).magnitude() > hitMaxRange) return;

    _lastHitTime = now;
    // Of the arguments only the damage is used. The lower bound of 0 keeps a negative number from
    // healing the victim.
    int damage = std::clamp(PenjagaRPC::AmanInt(arg(args, 1), 0), 0, maxDamageCap);
    bool blocked = false;
    if (IsBlocking && FacingTowards(posPenyerang)) {
        blocked = true;
        // A guard raised just before the blow is a parry: with a window of 0.2, raised at 10.0 and
        // hit at 10.15, it takes no damage and stuns the attacker. A guard held longer only
        // reduces the damage.
        if (now - _blockStartTime <= parryWindow) {
            OnParry();
            kirimSemua("RPC_ParryStun", {NetValue(int32_t(penyerang))});
            damage = 0;
        } else {
            damage = bulatGenap((1.0 - double(blockReduction)) * damage);
        }
    }
    currentHP = std::max(0, currentHP - damage);
    EnterFightMode();
    const Vector3 kontak = ContactPoint(posPenyerang);
    OnHitReact(damage, blocked, kontak);
    OnHPChanged(currentHP, maxHP);
    Log::info(TextFormat::format(Culture::invariant(), "[FightHealth] kena {0}{1}, sisa {2}/{3}", damage,
                                 blocked ? " (tahan)" : "", currentHP, maxHP));
    SaveLocalHP();
    if (BikeNetView* v = view())
        v->sendToOthers("RPC_SyncHP", {NetValue(int32_t(currentHP)), NetValue(blocked), NetValue(kontak)});
    if (currentHP == 0 && !IsKO) {
        // Set before the message goes out, so another hit arriving before RPC_KO comes back is
        // already refused. RPC_KO() then fires the knock-out event here as on the other clients.
        IsKO = true;
        kirimSemua("RPC_KO", {NetValue(int32_t(penyerang))});
    }
}

void FightHealth::RPC_ParryStun(const NetArray& args, const NetMessageInfo& info) {
    if (!DariPemilik(info)) return;
    const int penyerang = PenjagaRPC::AmanInt(arg(args, 0), 0);
    // Everybody receives this call, but only the client whose attack was parried stuns its
    // fighter.
    if (penyerang <= 0 || penyerang != AktorLokal()) return;
    if (FightController* c = FightController::Local.get()) c->GetStunned();
}

void FightHealth::RPC_SyncHP(const NetArray& args, const NetMessageInfo& info) {
    if (!DariPemilik(info)) return;
    if (IsMine()) return;  // the owner's own number is the truth
    currentHP = std::clamp(PenjagaRPC::AmanInt(arg(args, 0), currentHP), 0, maxHP);
    const bool blocked = PenjagaRPC::AmanBool(arg(args, 1), false);
    const Vector3 kontak = bacaVektor(args, 2).value_or(transform().position() + Vector3::up() * 1.2f);
    // The message carries the remaining health and not the damage, so copies react with 0.
    OnHitReact(0, blocked, kontak);
    OnHPChanged(currentHP, maxHP);
    // An unguarded hit counts for the local player's meter only if his own blow on this fighter
    // was sent within the last second.
    if (!blocked && BaruDipukulLokal(1.0f))
        if (FightController* c = FightController::Local.get()) c->PukulanMendarat(ViewId());
}

void FightHealth::RPC_KO(const NetArray& args, const NetMessageInfo& info) {
    if (!DariPemilik(info)) return;
    const int pembunuh = PenjagaRPC::AmanInt(arg(args, 0), 0);
    IsKO = true;
    currentHP = 0;
    OnHPChanged(0, maxHP);
    OnKnockedOut(pembunuh);
}

void FightHealth::RPC_Revive(const NetArray& args, const NetMessageInfo& info) {
    if (!DariPemilik(info)) return;
    // Without this check a revive in mid-fight would refill a standing fighter's health.
    if (!IsKO) {
        Log::warning("[FightHealth] 🛡️ Tolak Revive (tidak sedang KO).");
        return;
    }
    const auto posisi = bacaVektor(args, 0);
    // The health follows the position: three floats or one vector.
    const size_t iHp = (!args.empty() && args[0].asVector3()) ? 1 : 3;
    IsKO = false;
    // At least 1, so a revived fighter never stands up with no health.
    currentHP = std::clamp(PenjagaRPC::AmanInt(arg(args, iHp), maxHP), 1, maxHP);
    if (posisi) {
        if (auto* cc = getComponent<CharacterController>()) cc->teleport(*posisi);
        else transform().setPosition(*posisi);
    }
    OnRevive();
    OnHPChanged(currentHP, maxHP);
    SaveLocalHP();
    // Hits are judged by the owner alone, so only there does the protection after a revive matter.
    if (!IsMine()) return;
    IsInvincible = true;
    // An older timer left running would end the new protection too early.
    if (_reviveInvuln.id) stopRoutine(_reviveInvuln);
    _reviveInvuln = startRoutine(AkhiriReviveInvuln(reviveInvuln));
}

Routine FightHealth::AkhiriReviveInvuln(float detik) {
    co_await waitSeconds(detik);
    // The handle is cleared so that the next revive doesn't try to stop a routine that has
    // finished.
    _reviveInvuln = {};
    IsInvincible = false;
}

}  // namespace zup::game
