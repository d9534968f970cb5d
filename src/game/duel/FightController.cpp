/*
 * Runs one fighter's moves and reactions. On the owner's client an input passes Gerbang(), plays
 * its animation, sends the same to the other clients and, for a blow, starts JendelaHit(), which
 * looks for bodies around the fists or feet. A hit goes out through FightHealth::DealHitTo(),
 * while meter and combo wait for PukulanMendarat(). On the other clients Terima() plays the
 * animations it is sent. FightHealth's events lead to the Handle methods on whichever copy raises
 * them. Pushes, knock-outs and stuns each keep a flag of their own, and every change to one is
 * followed by TerapkanKunci().
 */
#include "game/duel/FightController.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "game/duel/FightCameraShake.h"
#include "game/duel/FightCombo.h"
#include "game/duel/FightEffectContent.h"
#include "game/duel/FightHealth.h"
#include "game/duel/FightReward.h"
#include "game/online/PenjagaRPC.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/text/TextFormat.h"
#include "platform/onfoot/OnFootWalker.h"
#include "platform/physics/components/CapsuleCollider.h"
#include "platform/physics/components/CharacterController.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"

namespace zup::game {
namespace {

// The names ikat() binds. A further call has to be listed here and also handled in Terima(), which
// takes RPC_SetBlock as a bool and the others as an animation name.
const std::vector<std::string> kPanggilan = {"RPC_PlayAttack", "RPC_SetBlock", "RPC_PlayTrigger"};

// Returns the component already there or adds one, so Pasang() can run again on a character
// without doubling its parts.
template <class T>
T* sekali(GameObject& go) {
    if (T* c = go.getComponent<T>()) return c;
    return go.addComponent<T>();
}

// Distances and directions between fighters are taken on the ground plane, so a slope or a step
// does not tilt a fighter or lengthen the gap.
Vector3 datar(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

// ---------------------------------------------------------------- set-up

FightController* FightController::Pasang(GameObject& karakter) {
    // FightHealth goes on before the controller, whose awake() looks for it on the same object.
    sekali<FightHealth>(karakter);
    sekali<FightReward>(karakter);
    auto* fc = sekali<FightController>(karakter);
    // Fists and feet meet the body: a trigger capsule the character controller does not collide with.
    if (!karakter.getComponent<CapsuleCollider>()) {
        auto* cap = karakter.addComponent<CapsuleCollider>();
        cap->setTrigger(true);
        cap->setCenter({0, 0.9f, 0});
        cap->setRadius(0.3f);
        cap->setHeight(1.8f);
    }
    // Fills a list only while it is empty, so origins already set are kept. Bones not found are
    // skipped; if none is found the list stays empty and JendelaHit() ends without a hit.
    auto tulang = [&](std::initializer_list<const char*> nama, std::vector<Ref<Transform>>& ke) {
        if (!ke.empty()) return;
        for (const char* n : nama)
            if (Transform* t = karakter.transform().findDeep(n)) ke.push_back(t);
    };
    tulang({"mixamorig:RightHand", "mixamorig:LeftHand"}, fc->punchOrigins);
    tulang({"mixamorig:RightFoot", "mixamorig:LeftFoot"}, fc->kickOrigins);
    if (fc->disableWhileKO.empty())
        if (auto* w = karakter.getComponent<OnFootWalker>()) fc->disableWhileKO.push_back(w);
    // The game ships no fight sound files: its own thuds and bursts.
    FightEffectContent::DaftarkanTemplat();
    if (fc->hitSounds.empty()) fc->hitSounds = FightEffectContent::HitClips();
    if (!fc->blockSound) fc->blockSound = FightEffectContent::BlockClip();
    if (!fc->parrySound) fc->parrySound = FightEffectContent::ParryClip();
    if (fc->hitVfx.empty()) fc->hitVfx = FightEffectContent::HitVfx;
    if (fc->parryVfx.empty()) fc->parryVfx = FightEffectContent::ParryVfx;
    return fc;
}

void FightController::awake() {
    if (!health) health = getComponent<FightHealth>();
    if (!animator) animator = getComponentInChildren<Animator>(true);
    _cc = getComponent<CharacterController>();
    // The seed comes from the instance id, so fighters start from different seeds and do not pick
    // their moves and hit sounds in step.
    _acak.initState(uint32_t(gameObject().instanceId()) * 2654435761u + 1);
}

void FightController::start() {
    // The walker and its character controller join the character after the network parts.
    if (!_cc) _cc = getComponent<CharacterController>();
    if (disableWhileKO.empty())
        if (auto* w = getComponent<OnFootWalker>()) disableWhileKO.push_back(w);
    ikat();
    if (IsOwned()) Local = this;
}

void FightController::onEnable() {
    // The walker is hidden while its player rides and shown again at the next dismount: the
    // parry's stun and the landed blows find it again only as the local fighter.
    if (IsOwned()) Local = this;
    FightHealth* h = health.get();
    if (!h) return;
    // The handlers hold a Ref and test it on each call instead of keeping a bare this. The
    // returned tokens are kept because onDisable() needs them to unsubscribe.
    Ref<FightController> self(this);
    _tHit = h->OnHitReact.add([self](int d, bool b, Vector3 p) {
        if (auto* me = self.get()) me->HandleHitReact(d, b, p);
    });
    _tKO = h->OnKnockedOut.add([self](int k) {
        if (auto* me = self.get()) me->HandleKO(k);
    });
    _tRevive = h->OnRevive.add([self] {
        if (auto* me = self.get()) me->HandleRevive();
    });
    _tParry = h->OnParry.add([self] {
        if (auto* me = self.get()) me->HandleParry();
    });
}

void FightController::onDisable() {
    // Unsubscribing here pairs with onEnable(): without it, hiding and showing the fighter would
    // leave two handlers, and one blow would react twice.
    if (FightHealth* h = health.get()) {
        h->OnHitReact.remove(_tHit);
        h->OnKnockedOut.remove(_tKO);
        h->OnRevive.remove(_tRevive);
        h->OnParry.remove(_tParry);
    }
    if (Local.get() == this) Local = nullptr;
}

void FightController::onDestroy() {
    calls_.release(gameObject());
    if (Local.get() == this) Local = nullptr;
}

// Runs from start(), and again from update() when the binding has gone stale. It also settles
// Local anew: an owned fighter takes it only while enabled, and one no longer owned gives it up.
void FightController::ikat() {
    Ref<FightController> self(this);
    calls_.bind(gameObject(), kPanggilan,
                [self](const std::string& m, const NetArray& args, const NetMessageInfo& info) {
                    if (FightController* me = self.get()) me->Terima(m, args, info);
                },
                nullptr);
    if (IsOwned()) {
        if (isActiveAndEnabled()) Local = this;
        const Vector3 p = transform().position();
        Log::info(TextFormat::format(Culture::invariant(), "[FIGHT] petarung lokal di ({0:F2}, {1:F2}, {2:F2}), rusuh={3}",
                                     p.x, p.y, p.z, CanFight() ? "ya" : "tidak"));
    } else if (Local.get() == this) {
        Local = nullptr;
    }
}

void FightController::ResetShared() {
    // The cache holds bare pointers to colliders and healths, so its entries must not outlive
    // those objects.
    _healthDariCollider.clear();
    Local = nullptr;
}

// ---------------------------------------------------------------- gates

bool FightController::IsOwned() const {
    // A view without an id above 0 counts as not owned, so inputs are refused until the network
    // has given the fighter one.
    const BikeNetView* v = BikeNetView::of(gameObject());
    return v && v->viewId() > 0 && v->isMine();
}

bool FightController::IsRusuhRoom() {
    // Read as the room holds it now: a flag kept from earlier would split the room once the master changes it.
    const NetRoom* r = RoomSaatIni ? RoomSaatIni() : nullptr;
    if (!r) return false;
    // A room without the property, or with a value that is not a bool, counts as a room without
    // brawling.
    const auto it = r->customProperties.find("Rusuh");
    return it != r->customProperties.end() && it->second.asBool().value_or(false);
}

bool FightController::CanFight() const {
    // The debug switch opens fighting even outside a room; it does not lift the other conditions
    // in Gerbang().
    if (debugForceEnable) return true;
    return RoomSaatIni && RoomSaatIni() && IsRusuhRoom();
}

float FightController::SpecialMeter01() const {
    // A maximum of zero or less reads as an empty meter and avoids the division. Otherwise 30 of
    // 100 gives 0.3.
    if (specialMeterMax <= 0) return 0;
    return std::clamp(_specialMeter / specialMeterMax, 0.0f, 1.0f);
}

// The shared gate of all moves. A raised guard is not a bar here: the attacks and the dodge lower
// it themselves once they are past the gate.
bool FightController::Gerbang() const {
    const FightHealth* h = health.get();
    return IsOwned() && h && !h->IsKO && CanFight() && !_stunned;
}

bool FightController::Bergerak() const {
    if (!_cc) return false;
    // Only the fighter's own walking counts: a push (a blow's knockback, a body shoving into him)
    // moves him without his asking, and a held guard stays up through it.
    if (_dorongSisa > 0) return false;
    const auto* w = getComponent<OnFootWalker>();
    // With the walker on, input and speed must both be there: 1e-4 is a squared length, so input
    // up to 0.01 is ignored, and sliding on after letting go does not count as walking.
    if (w && w->enabled()) return w->moveInput().sqrMagnitude() > 1e-4f && w->currentSpeed() > blockCancelSpeed;
    // Without an active walker there is no input to ask, so the controller's horizontal speed
    // decides alone.
    return datar(_cc->velocity()).magnitude() > blockCancelSpeed;
}

// ---------------------------------------------------------------- moves

std::string FightController::PilihState(const std::vector<std::string>& daftar, int& terakhir) {
    if (daftar.empty()) return {};
    // A single entry returns before the draw, since the redraw below needs a second index to get
    // away from the last one.
    if (daftar.size() == 1) return daftar[0];
    int i = _acak.range(0, int(daftar.size()));
    while (i == terakhir) i = _acak.range(0, int(daftar.size()));
    // Remembering the index keeps the same move from coming twice running: with three entries and
    // 1 played last, the next is 0 or 2.
    terakhir = i;
    return daftar[size_t(i)];
}

void FightController::InputPunch() { Serang(false); }
void FightController::InputKick() { Serang(true); }

void FightController::Serang(bool tendang) {
    const std::string state = tendang ? PilihState(kickStates, _lastK) : PilihState(punchStates, _lastP);
    if (!Gerbang() || Time::time() < _nextAttackTime) return;
    if (_blocking) TurunkanGuard();
    // The cooldown starts with the swing, not with a hit, so a miss costs the same wait.
    _nextAttackTime = Time::time() + (tendang ? kickCooldown : punchCooldown);
    if (FightHealth* h = health.get()) h->EnterFightMode();
    // The turn comes before the hit window opens, because the spheres sit on the fighter's own
    // bones and turn with the body.
    const float jarak = HadapLawan();
    Log::info(TextFormat::format(Culture::invariant(), "[FIGHT] {0}, lawan terdekat {1:F2} m", tendang ? "tendang" : "pukul", jarak));
    Main(state);
    kirim("RPC_PlayAttack", {NetValue(state)});
    if (tendang)
        startRoutine(JendelaHit(FightHealth::Tendang, kickDamage, kickActiveStart, kickActiveEnd, kickOrigins, hitRadius, ++_jendela));
    else
        startRoutine(JendelaHit(FightHealth::Pukul, punchDamage, punchActiveStart, punchActiveEnd, punchOrigins, hitRadius, ++_jendela));
}

void FightController::InputSpecial() {
    if (!Gerbang() || _specialMeter < specialMeterMax || Time::time() < _nextSpecialTime) return;
    // Both timers are set, so an ordinary blow cannot start during the special's cooldown either.
    _nextSpecialTime = _nextAttackTime = Time::time() + specialCooldown;
    // The meter is spent on use, whether or not the blow lands.
    _specialMeter = 0;
    if (_blocking) TurunkanGuard();
    if (FightHealth* h = health.get()) h->EnterFightMode();
    HadapLawan();
    Trigger(specialTrigger);
    kirim("RPC_PlayTrigger", {NetValue(specialTrigger)});
    startRoutine(JendelaHit(FightHealth::Spesial, specialDamage, specialActiveStart, specialActiveEnd, punchOrigins,
                            specialHitRadius, ++_jendela));
}

void FightController::InputBlockDown() {
    // The press is remembered even when the guard is refused just now; update() tries again while
    // it stays held.
    _tahanDitekan = true;
    AngkatGuard();
}

void FightController::AngkatGuard() {
    // With blockCancelOnMove set, a walking fighter is refused here, since update() would lower
    // the guard again at once.
    if (!Gerbang() || (blockCancelOnMove && Bergerak())) return;
    _blocking = true;
    if (FightHealth* h = health.get()) h->SetBlocking(true);
    SetBlockParam(true);
    kirim("RPC_SetBlock", {NetValue(true)});
}

void FightController::InputBlockUp() {
    _tahanDitekan = false;
    TurunkanGuard();
}

// The owner's way to drop the guard: it clears the local state and tells the other clients.
// _tahanDitekan is left alone, so a guard lowered by a move comes back while the button is held.
void FightController::TurunkanGuard() {
    if (!IsOwned()) return;
    LepasGuard();
    kirim("RPC_SetBlock", {NetValue(false)});
}

// Clears the guard without sending anything. HandleKO() calls it directly, as it also runs on
// fighters that are not owned, where TurunkanGuard() would return at once.
void FightController::LepasGuard() {
    _blocking = false;
    if (FightHealth* h = health.get()) h->IsBlocking = false;
    SetBlockParam(false);
}

void FightController::InputDodge() {
    if (!Gerbang() || Time::time() < _nextDodgeTime) return;
    _nextDodgeTime = Time::time() + dodgeCooldown;
    if (_blocking) TurunkanGuard();
    Trigger(dodgeTrigger);
    kirim("RPC_PlayTrigger", {NetValue(dodgeTrigger)});
    if (FightHealth* h = health.get()) h->IsDodging = true;
    Vector3 mundur = datar(-transform().forward());
    // A forward direction that is straight up or down leaves nothing on the ground plane; the
    // dodge then keeps its lock and timing but does not move.
    mundur = mundur.sqrMagnitude() > 1e-6f ? mundur.normalized() : Vector3{};
    // The lower bound keeps Dorong() from dividing by zero.
    const float waktu = std::max(dodgeDuration, 0.02f);
    Dorong(mundur, dodgeDistance, waktu);
    if (_dodgeCo) stopRoutine(_dodgeCo);
    // Invulnerability lasts for the longer of the two times: a 0.3 s dodge with 0.5 s of
    // dodgeInvuln waits 0.3 + 0.2 = 0.5 s, and with 0.2 s it waits the full 0.3 s.
    _dodgeCo = startRoutine(DodgeSelesai(waktu + std::max(0.0f, dodgeInvuln - dodgeDuration)));
}

Routine FightController::DodgeSelesai(float tunggu) {
    co_await waitSeconds(tunggu);
    // update() reads a set handle as a dodge still running, so it must be emptied here or a held
    // guard would not come back.
    _dodgeCo = {};
    if (FightHealth* h = health.get()) h->IsDodging = false;
}

void FightController::GetStunned() {
    FightHealth* h = health.get();
    if (!IsOwned() || !h || h->IsKO) return;
    // A second stun starts the time over. The stopped routine never reaches the lines that clear
    // _stunned, so the fighter stays stunned without a gap.
    if (_stunCo) stopRoutine(_stunCo);
    _stunCo = startRoutine(Stun());
}

Routine FightController::Stun() {
    // The flag goes up first, so Gerbang() refuses moves from here on; TurunkanGuard() does not
    // ask the gate and still works.
    _stunned = true;
    if (_blocking) TurunkanGuard();
    TerapkanKunci();
    Trigger(stunTrigger);
    kirim("RPC_PlayTrigger", {NetValue(stunTrigger)});
    co_await waitSeconds(std::max(stunDuration, 0.1f));
    _stunCo = {};
    _stunned = false;
    TerapkanKunci();
}

// Turns the fighter to the nearest standing opponent and returns the distance in metres, or -1 if
// none is in range or the turning is switched off.
float FightController::HadapLawan() {
    if (autoFaceRange <= 0) return -1;
    const Vector3 p = transform().position();
    const FightHealth* terdekat = nullptr;
    // Kept squared to spare a root for each fighter: a range of 3 m starts at 9, and each nearer
    // opponent lowers the limit.
    float jarak = autoFaceRange * autoFaceRange;
    const BikeNetView* asal = BikeNetView::of(gameObject());
    for (const FightHealth* f : FightHealth::Semua()) {
        if (f == health.get() || f->IsKO) continue;
        // Copies of another client in this process (tests) are not opponents here.
        const BikeNetView* v = BikeNetView::of(f->gameObject());
        if (asal && v && asal->netClient() && v->netClient() && asal->netClient() != v->netClient()) continue;
        const float d = datar(f->transform().position() - p).sqrMagnitude();
        if (d < jarak) terdekat = f, jarak = d;
    }
    if (!terdekat) return -1;
    // Within 0.1 m (0.01 squared) the direction is too short to be of use, so the fighter keeps
    // the way it faces.
    if (jarak <= 0.01f) return std::sqrt(jarak);
    const Vector3 arah = datar(terdekat->transform().position() - p);
    transform().setRotation(Quaternion::lookRotation(arah.normalized(), Vector3::up()));
    return std::sqrt(jarak);
}

// ---------------------------------------------------------------- hits

FightHealth* FightController::HealthDari(Collider* c) {
    const auto it = _healthDariCollider.find(c);
    if (it != _healthDariCollider.end()) return it->second;
    // A collider without a FightHealth above it is stored as null too, so walls and ground do not
    // cause a new search on every check.
    FightHealth* h = nullptr;
    if (ColliderComponent* cc = ColliderComponent::of(c)) h = cc->getComponentInParent<FightHealth>(true);
    // The cache has a size limit; at the limit it is emptied whole and fills again from the next
    // lookups.
    if (_healthDariCollider.size() >= kHealthDariColliderMaks) _healthDariCollider.clear();
    _healthDariCollider.emplace(c, h);
    return h;
}

// One swing: waits for mulai, then checks around each origin once a frame until akhir. The origins
// come by value because the routine goes on after its caller has returned.
Routine FightController::JendelaHit(int jenis, int damage, float mulai, float akhir, std::vector<Ref<Transform>> asal,
                                    float radius, uint64_t token) {
    // Holds the targets already struck in this swing, so a fist that stays inside a body for
    // several frames, or touches two of its colliders, deals one blow.
    _hitThisSwing.clear();
    if (asal.empty()) co_return;
    co_await waitSeconds(mulai);
    const BikeNetView* saya = BikeNetView::of(gameObject());
    // With a window from 0.1 to 0.3 s, 60 fps gives about 12 checks. A slow frame still gets one,
    // as the first comes before any time is added.
    for (float t = mulai; t < akhir; t += Time::deltaTime()) {
        FightHealth* h = health.get();
        // A fighter knocked out in mid-swing lands nothing more.
        if (!h || h->IsKO) co_return;
        for (const Ref<Transform>& o : asal) {
            const Transform* titik = o.get();
            if (!titik) continue;
            // Triggers must be included, as the body capsule that Pasang() adds is one.
            const int n = Physics::overlapSphere(titik->position(), radius, std::span<Collider*>(_hitBuf), hitMask,
                                                 QueryTriggerInteraction::Collide);
            for (int i = 0; i < n; ++i) {
                FightHealth* target = HealthDari(_hitBuf[size_t(i)]);
                if (!target || target == h || _hitThisSwing.count(target)) continue;
                const BikeNetView* v = BikeNetView::of(target->gameObject());
                if (saya && v && saya->netClient() && v->netClient() && saya->netClient() != v->netClient()) continue;
                if (target->IsKO || target->IsInvincible) continue;
                _hitThisSwing.insert(target);
                h->DealHitTo(target, jenis, damage);
                Log::info(TextFormat::format(Culture::invariant(), "[FIGHT] kena view {0} (jenis {1}, {2})", target->ViewId(),
                                             jenis, damage));
                if (enableHitStop) {
                    if (_hitStopCo) stopRoutine(_hitStopCo);
                    _hitStopCo = startRoutine(HitStop());
                }
                FightCameraShake::Shake(jenis == FightHealth::Spesial ? shakeLandHit * 2.5f : shakeLandHit);
                // Meter and combo wait for the victim's owner: a guard or a parry takes the blow.
                if (_jenisKena.size() >= kJenisKenaMaks) _jenisKena.clear();
                // The kind is kept under the victim's view id until PukulanMendarat() asks for it;
                // a later hit on the same victim replaces it.
                _jenisKena[target->ViewId()] = jenis;
            }
        }
        co_await nextFrame();
    }
}

void FightController::PukulanMendarat(int viewId) {
    // An id with no noted blow is ignored, and the note is erased on use, so one blow cannot fill
    // the meter or raise the combo twice.
    const auto it = _jenisKena.find(viewId);
    if (it == _jenisKena.end()) return;
    const int jenis = it->second;
    _jenisKena.erase(it);
    // A special does not refill the meter it has just spent; ordinary blows add to it up to the
    // maximum.
    if (jenis != FightHealth::Spesial) _specialMeter = std::min(specialMeterMax, _specialMeter + specialGainPerHit);
    if (FightCombo* c = FightCombo::Instance.get()) c->AddHit();
}

Routine FightController::HitStop() {
    Animator* a = animator.get();
    if (!a || hitStopDuration <= 0) co_return;
    const float lama = a->speed;
    a->speed = 0;
    // Waits in real time, so the freeze keeps its length when game time is slowed or stopped.
    co_await waitRealtime(hitStopDuration);
    _hitStopCo = {};
    // A hit stop restarted during a freeze has read a speed of 0. Putting that back would leave
    // the animation frozen, so it returns to 1.
    if (Animator* b = animator.get()) b->speed = lama > 0 ? lama : 1;
}

// ---------------------------------------------------------------- movement

void FightController::Dorong(const Vector3& arah, float jarak, float waktu) {
    // A new push overwrites one still running. 1.2 m in 0.3 s gives 4 m/s, which at a fixed step
    // of 0.02 s is 0.08 m a step.
    _knockLock = true;
    TerapkanKunci();
    _dorongArah = arah;
    _dorongLaju = jarak / waktu;
    _dorongSisa = waktu;
}

void FightController::fixedUpdate() {
    if (_dorongSisa <= 0) return;
    const float dt = Time::fixedDeltaTime();
    if (CharacterController* cc = _cc.get()) cc->move(_dorongArah * (_dorongLaju * dt));
    _dorongSisa -= dt;
    // The lock is lifted on the step that uses up the time. _knockLock is separate from _koLock,
    // so a push ending during a knock-out leaves the other flag set.
    if (_dorongSisa > 0) return;
    _dorongSisa = 0;
    _knockLock = false;
    TerapkanKunci();
}

// The owned fighter steps back out of any standing fighter it has walked into; a fighter lying
// knocked out can be stepped over.
void FightController::JagaJarakBadan() {
    CharacterController* cc = _cc.get();
    if (!cc || jarakBadan <= 0) return;
    const BikeNetView* asal = BikeNetView::of(gameObject());
    for (const FightHealth* f : FightHealth::Semua()) {
        if (f == health.get() || f->IsKO || !f->isActiveAndEnabled()) continue;
        const BikeNetView* v = BikeNetView::of(f->gameObject());
        if (asal && v && asal->netClient() && v->netClient() && asal->netClient() != v->netClient()) continue;
        // The position is read anew for each fighter, since a step away from the last one has
        // already moved this body.
        Vector3 d = datar(transform().position() - f->transform().position());
        const float jarak = d.magnitude();
        if (jarak >= jarakBadan) continue;
        // Standing right on its centre: out backwards.
        d = jarak > 1e-3f ? d / jarak : datar(-transform().forward()).normalized();
        // Moves by the missing part alone: with jarakBadan 0.6 and a gap of 0.4 the step is 0.2 m.
        cc->move(d * (jarakBadan - jarak));
    }
}

void FightController::TerapkanKunci() {
    // The components are switched on the owner's client alone; on other copies they stay as they
    // are.
    if (!IsOwned()) return;
    const bool kunci = Terkunci();
    for (const Ref<Behaviour>& b : disableWhileKO)
        if (Behaviour* c = b.get()) c->setEnabled(!kunci);
}

void FightController::update() {
    // Comes before the ownership check, as copies of other players' fighters need their calls
    // bound too.
    if (calls_.stale(gameObject())) ikat();
    const FightHealth* h = health.get();
    if (!IsOwned() || !h || h->IsKO || !CanFight()) return;
    JagaJarakBadan();
    if (_blocking && blockCancelOnMove && Bergerak()) TurunkanGuard();
    // While TAHAN stays held the guard comes back up as soon as nothing else holds it down (a move,
    // a push, the stun, walking).
    if (_tahanDitekan && !_blocking && !_dodgeCo && _dorongSisa <= 0 && Time::time() >= _nextAttackTime) AngkatGuard();
}

// ---------------------------------------------------------------- animation

void FightController::Main(const std::string& state) {
    Animator* a = animator.get();
    if (!a || state.empty()) return;
    _stateTerakhir = state;
    ++_dimainkan;
    // Without the check the state goes to the animator by name, and neither the search for another
    // animator nor the warning takes place.
    if (!CekStateDulu) {
        a->crossFadeInFixedTime(state, animCrossfade);
        return;
    }
    auto it = _hashState.find(state);
    if (it == _hashState.end()) it = _hashState.emplace(state, Animator::stringToHash(state)).first;
    const int hash = it->second;
    auto punya = [hash](const Animator& x) {
        for (int l = 0; l < x.layerCount(); ++l)
            if (x.hasState(l, hash)) return true;
        return false;
    };
    // If this animator lacks the state, the first other one on the character or below it that has
    // it takes over, and stays in use for later moves.
    if (!punya(*a)) {
        Animator* lain = nullptr;
        for (Animator* x : gameObject().getComponentsInChildren<Animator>(true))
            if (x != a && punya(*x)) {
                lain = x;
                break;
            }
        if (!lain) {
            // insert() reports true the first time only, so a missing state is logged once and not
            // at every blow.
            if (_stateHilangDicatat.insert(state).second)
                Log::warning("[FIGHT] State '" + state + "' tidak ada di animator '" + a->gameObject().name() +
                             "' (" + (IsOwned() ? "lokal" : "remote") + "). Animasi dilewati.");
            return;
        }
        Log::warning("[FIGHT] Animator '" + a->gameObject().name() + "' diganti ke '" + lain->gameObject().name() +
                     "' (aktif=" + (a->isActiveAndEnabled() ? "ya" : "tidak") + ", lokal=" + (IsOwned() ? "ya" : "tidak") + ")");
        animator = lain;
        a = lain;
    }
    a->crossFadeInFixedTime(hash, animCrossfade);
}

void FightController::Trigger(const std::string& nama) {
    _triggerTerakhir = nama;
    Animator* a = animator.get();
    if (!a || nama.empty()) return;
    ++_dimainkan;
    // A controller without the trigger would log every move.
    if (a->hasParameter(nama)) a->setTrigger(nama);
}

void FightController::SetBlockParam(bool on) {
    Animator* a = animator.get();
    if (!a || blockBool.empty()) return;
    if (!a->hasParameter(blockBool)) {
        // The prefix keeps the parameter apart from a state of the same name, as both are noted in
        // one set.
        if (_stateHilangDicatat.insert("param:" + blockBool).second)
            Log::error("[FIGHT] Param BOOL '" + blockBool + "' tidak ada di animator '" + a->gameObject().name() +
                       "' (" + std::to_string(a->parameterCount()) + " parameter).");
        return;
    }
    a->setBool(blockBool, on);
}

// ---------------------------------------------------------------- network

void FightController::kirim(const std::string& method, const NetArray& args) {
    // Goes to the other clients only, so the caller has to play the move here itself. Without a
    // view id nothing is sent.
    if (BikeNetView* v = BikeNetView::of(gameObject()); v && v->viewId() > 0) v->sendToOthers(method, args);
}

bool FightController::NamaDikenal(const std::string& method, const std::string& nama) const {
    // An attack must name one of this fighter's own punch or kick states, so both clients need the
    // same lists or the move is refused.
    if (method == "RPC_PlayAttack")
        return std::find(punchStates.begin(), punchStates.end(), nama) != punchStates.end() ||
               std::find(kickStates.begin(), kickStates.end(), nama) != kickStates.end();
    return nama == dodgeTrigger || nama == specialTrigger || nama == stunTrigger;
}

void FightController::Terima(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    const BikeNetView* v = BikeNetView::of(gameObject());
    // Only the fighter's owner drives its copies.
    if (!v || info.senderActor <= 0 || info.senderActor != v->ownerActor()) {
        PenjagaRPC::Tolak(method, "bukan pemilik petarung");
        return;
    }
    if (method == "RPC_SetBlock") {
        const auto on = args.empty() ? std::nullopt : args[0].asBool();
        if (!on) {
            PenjagaRPC::Tolak(method, "bukan bool");
            return;
        }
        // Sets the animation only; _blocking and the health's flag are not touched by this call.
        SetBlockParam(*on);
        Log::info("[FIGHT] guard " + PenjagaRPC::BersihkanTeks(v->ownerNickname(), 32) + (*on ? " naik" : " turun"));
        return;
    }
    const std::string* nama = args.empty() ? nullptr : args[0].asString();
    if (!nama || !NamaDikenal(method, *nama)) {
        PenjagaRPC::Tolak(method, "nama animasi tidak dikenal");
        return;
    }
    if (method == "RPC_PlayAttack") Main(*nama);
    else if (method == "RPC_PlayTrigger") Trigger(*nama);
}

// ---------------------------------------------------------------- reactions

void FightController::HandleHitReact(int /*damage*/, bool blocked, Vector3 kontak) {
    FightHealth* h = health.get();
    // A blow that arrives after the knock-out must not replace the lying pose with a hit reaction.
    if (!h || h->IsKO) return;
    if (!blocked) Main(hitReactState);
    std::shared_ptr<AudioClip> klip = blockSound;
    // A blocked blow keeps the block sound. An open one draws from hitSounds, and an empty list
    // gives a null clip, which Bunyi() passes over.
    if (!blocked) klip = hitSounds.empty() ? nullptr : hitSounds[size_t(_acak.range(0, int(hitSounds.size())))];
    Bunyi(klip, kontak);
    if (!blocked) Efek(hitVfx, kontak);
    if (enableHitStop) {
        if (_hitStopCo) stopRoutine(_hitStopCo);
        _hitStopCo = startRoutine(HitStop());
    }
    if (!IsOwned()) return;
    if (!blocked && enableKnockback && _cc && knockbackDistance > 0) {
        Vector3 arah = datar(transform().position() - kontak);
        // When the contact lies on the fighter's own position there is no direction away from it,
        // so the push goes backwards.
        if (arah.sqrMagnitude() <= 0.0001f) arah = datar(-transform().forward());
        Dorong(arah.normalized(), knockbackDistance, std::max(knockbackDuration, 0.02f));
    }
    FightCameraShake::Shake(shakeTakeHit);
}

void FightController::HandleParry() {
    if (enableHitStop) {
        if (_hitStopCo) stopRoutine(_hitStopCo);
        _hitStopCo = startRoutine(HitStop());
    }
    FightCameraShake::Shake(shakeTakeHit);
    // The burst appears 0.4 m in front of the body at parryVfxHeight, where the guard meets the
    // blow.
    const Vector3 di = transform().position() + transform().forward() * 0.4f + Vector3::up() * parryVfxHeight;
    Bunyi(parrySound, di);
    Efek(parryVfx, di);
}

void FightController::Bunyi(const std::shared_ptr<AudioClip>& klip, const Vector3& di) {
    if (!klip) return;
    // A voice of its own where the blow lands, gone when the clip ends.
    GameObject* go = GameObject::create("FightSfx");
    go->transform().setPosition(di);
    auto* src = go->addComponent<AudioSourceComponent>();
    src->playOnAwake = false;
    src->setSpatialBlend(1);
    src->setVolume(sfxVolume);
    src->setClip(klip);
    src->play();
    // The extra 0.1 s keeps the object from going before the clip has run out.
    destroy(go, klip->length() + 0.1f);
}

void FightController::Efek(const std::string& templat, const Vector3& di) {
    // An empty name or a template that does not load means no effect, and the reaction goes on
    // without it.
    if (templat.empty()) return;
    const GameObject* t = Resources::loadTemplate(templat);
    if (!t) return;
    destroy(instantiate(*t, di, Quaternion::identity()), 2.0f);
}

void FightController::HandleKO(int /*pembunuh*/) {
    Main(koState);
    // The guard drops on every copy that gets this event, so no message is sent for it.
    LepasGuard();
    // Stays set until HandleRevive(), however long the fighter lies.
    _koLock = true;
    TerapkanKunci();
    if (!IsOwned()) return;
    FightCameraShake::Shake(shakeKO);
    // Being knocked out ends the local player's combo, even if its time has not run out.
    if (FightCombo* c = FightCombo::Instance.get()) c->ResetCombo();
}

void FightController::HandleRevive() {
    Main(getUpState);
    // The flag is cleared before TerapkanKunci(), which works out the lock afresh from the present
    // state.
    _koLock = false;
    TerapkanKunci();
}

}  // namespace zup::game
