/*
 * Each component here binds its network handlers when it starts and binds them again from update()
 * once calls_ reports the binding stale. On the owner's side, PlayerActionAnimSync listens to the
 * walker's jump and roll events and sends each one to the others. On a copy, an incoming call must
 * pass the sender check in PenjagaRPC before it moves, hides or animates anything. Handlers
 * capture a Ref rather than a bare pointer, so a call that outlives its component finds null and
 * does nothing.
 */
#include "game/netsync/PlayerNetworkSetup.h"

#include <cmath>

#include "game/netsync/NetTransformView.h"
#include "game/online/PenjagaRPC.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/onfoot/OnFootWalker.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {
namespace {

bool terhingga(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Only the length is tested here, and the caller normalises afterwards. All zeros has no direction
// to normalise and is refused, while (0, 0, 0, 2) has squared length 4 and passes. Finiteness is
// checked first so that no NaN reaches the sum.
bool rotasiSah(const Quaternion& q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return false;
    return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-8f;
}

// Connected, in a room, and the view has an id.
bool adaViewRoom(const BikeNetView* v) { return v && v->viewId() > 0 && v->connectedInRoom(); }

}  // namespace

// The handler is bound before the room check, so it exists even when the rest is put off. Without
// a usable view nothing is switched on or off, and the split between own character and copy is
// made by a later run from update().
void PlayerNetworkSetup::start() {
    Ref<PlayerNetworkSetup> self(this);
    calls_.bind(gameObject(), {"RPC_ZupKarakterTampil"},
                [self](const std::string&, const NetArray& a, const NetMessageInfo& i) {
                    if (PlayerNetworkSetup* me = self.get()) me->RPC_ZupKarakterTampil(a, i);
                },
                nullptr);
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (!adaViewRoom(v)) return;
    if (v->isMine()) {
        for (Camera* cam : gameObject().getComponentsInChildren<Camera>(true)) {
            cam->gameObject().setActive(true);
            Log::info("[PlayerNetworkSetup] kamera " + cam->gameObject().name() + " nyala (lokal)");
        }
        return;
    }
    siapkanRemote();
}

// Deactivating the whole character comes last, after every part has been found and switched off,
// so a copy that is shown later is already display-only.
void PlayerNetworkSetup::siapkanRemote() {
    remote_ = true;
    GameObject& go = gameObject();
    // The kit's own parts drive only the owner's character.
    for (Behaviour* b : go.getComponentsInChildren<Behaviour>(true))
        if (dynamic_cast<OnFootKitPart*>(b)) b->setEnabled(false);
    // A camera sitting on the character's root is skipped, since deactivating its object would
    // hide the whole character.
    for (Camera* cam : go.getComponentsInChildren<Camera>(true))
        if (&cam->gameObject() != &go) cam->gameObject().setActive(false);
    Log::info("[PlayerNetworkSetup] script & kamera player remote " + go.name() + " dimatikan");
    for (auto& o : objectsToDisable)
        if (GameObject* g = o.get()) g->setActive(false);
    for (auto& s : scriptsToDisable)
        if (Behaviour* b = s.get()) b->setEnabled(false);
    for (AudioListenerComponent* l : go.getComponentsInChildren<AudioListenerComponent>(true)) l->setEnabled(false);
    Log::info("[PlayerNetworkSetup] player remote " + go.name() + " siap, renderer dipaksa nyala");
    const BikeNetView* v = BikeNetView::of(go);
    const NetClient* c = v ? v->netClient() : nullptr;
    const NetPlayer* owner = c ? c->player(v->ownerActor()) : nullptr;
    // The owner's property gives the state at setup without waiting for a show or hide call. Only
    // an explicit false hides the copy; a missing property or one that is not a bool leaves it as
    // it is.
    if (owner) {
        const auto it = owner->customProperties.find(PROP_JALAN);
        if (it != owner->customProperties.end() && it->second.asBool() == std::optional<bool>(false)) go.setActive(false);
    }
}

void PlayerNetworkSetup::update() {
    if (calls_.stale(gameObject())) start();
}

void PlayerNetworkSetup::onDestroy() { calls_.release(gameObject()); }

// Arguments are the shown flag, the position and the rotation, in that order. Hiding needs the
// flag alone, so pose values sent with a hide are not looked at. A call without a readable flag is
// dropped without a log line.
void PlayerNetworkSetup::RPC_ZupKarakterTampil(const NetArray& args, const NetMessageInfo& info) {
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (!v || v->viewId() == 0 || v->isMine()) return;
    if (!PenjagaRPC::DariPemilik(v, &info, "RPC_ZupKarakterTampil")) return;
    const auto tampil = !args.empty() ? args[0].asBool() : std::nullopt;
    const auto pos = args.size() > 1 ? args[1].asVector3() : std::nullopt;
    const auto rot = args.size() > 2 ? args[2].asQuaternion() : std::nullopt;
    if (!tampil) return;
    // This must run before the pose is used: rot and pos are dereferenced below, and a NaN written
    // to the transform would stay there.
    if (*tampil && (!pos || !rot || !terhingga(*pos) || !rotasiSah(*rot))) {
        PenjagaRPC::Tolak("RPC_ZupKarakterTampil", "posisi/rotasi tidak sah");
        return;
    }
    if (*tampil) {
        // The pose is set while the character may still be hidden, so it appears at the new place
        // and not first at the old one. NetTransformView receives the same pose.
        transform().setPositionAndRotation(*pos, rot->normalized());
        if (auto* tv = getComponent<NetTransformView>()) tv->loncatKe(*pos, rot->normalized());
    }
    gameObject().setActive(*tampil);
    Log::info(std::string("[PlayerNetworkSetup] karakter ") + (v->ownerNickname()) + (*tampil ? " tampil" : " sembunyi"));
}

// ---------------------------------------------------------------- jumps and rolls

void PlayerActionAnimSync::start() {
    // The walker is looked for on this object first and then among its parents. The animator on
    // the walker's object wins over one found among the children, so the replay drives the same
    // one the walker sits beside.
    walker_ = getComponent<OnFootWalker>();
    if (!walker_) walker_ = getComponentInParent<OnFootWalker>(true);
    if (OnFootWalker* w = walker_.get()) animator_ = w->getComponent<Animator>();
    if (!animator_) animator_ = getComponentInChildren<Animator>(true);
    const BikeNetView* v = BikeNetView::of(gameObject());
    // No view, or a view without an id, counts as local. Offline play therefore still hooks the
    // walker's events, and BisaKirim holds back the sending.
    isLokal_ = !v || v->viewId() == 0 || v->isMine();
    if (isLokal_ && !walker_) {
        Log::warning("[ActionSync] " + gameObject().name() + " tanpa kontroler jalan: lompat & guling tidak di-sync");
        setEnabled(false);
        return;
    }
    // nyantol_ keeps a repeated start() from subscribing twice, which would send each jump twice
    // and lose the first tokens.
    if (isLokal_ && !nyantol_) {
        Ref<PlayerActionAnimSync> self(this);
        jumpToken_ = walker_->onJump.add([self] {
            if (PlayerActionAnimSync* me = self.get()) me->KirimJump();
        });
        rollToken_ = walker_->onRoll.add([self] {
            if (PlayerActionAnimSync* me = self.get()) me->KirimRoll();
        });
        nyantol_ = true;
    }
    ikat();
}

// One handler serves both names. Anything other than RPC_AnimJump is taken as a roll, so a third
// name added to the list needs its own branch here.
void PlayerActionAnimSync::ikat() {
    Ref<PlayerActionAnimSync> self(this);
    calls_.bind(gameObject(), {"RPC_AnimJump", "RPC_AnimRoll"},
                [self](const std::string& m, const NetArray& a, const NetMessageInfo& i) {
                    PlayerActionAnimSync* me = self.get();
                    if (!me) return;
                    if (m == "RPC_AnimJump") me->RPC_AnimJump(a, i);
                    else me->RPC_AnimRoll(a, i);
                },
                nullptr);
}

// Ownership is read again before rebinding, because both receiving methods use isLokal_ to ignore
// calls on the player's own character.
void PlayerActionAnimSync::update() {
    if (!calls_.stale(gameObject())) return;
    const BikeNetView* v = BikeNetView::of(gameObject());
    isLokal_ = !v || v->viewId() == 0 || v->isMine();
    ikat();
}

void PlayerActionAnimSync::onDestroy() {
    // The tokens mean something only after a subscription, and the walker may already be gone by
    // now.
    if (nyantol_)
        if (OnFootWalker* w = walker_.get()) {
            w->onJump.remove(jumpToken_);
            w->onRoll.remove(rollToken_);
        }
    nyantol_ = false;
    calls_.release(gameObject());
}

// The senders dereference the view straight after this returns true, so the null check here must
// stay. A view without a client passes on its own connectedInRoom() answer.
bool PlayerActionAnimSync::BisaKirim() const {
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (!v || v->viewId() <= 0 || !v->connectedInRoom()) return false;
    const NetClient* c = v->netClient();
    return !c || (c->isConnectedAndReady() && c->inRoom());
}

void PlayerActionAnimSync::KirimJump() {
    if (!BisaKirim()) return;
    const Vector2 in = walker_ ? walker_->moveInput() : Vector2{};
    // The threshold is compared with the squared length, so standing means an input shorter than
    // about 0.32. Input (0.3, 0) gives 0.09 and is standing; (0.2, 0.3) gives 0.13 and is moving.
    const bool diam = in.x * in.x + in.y * in.y < AMBANG_DIAM;
    BikeNetView::of(gameObject())->sendToOthers("RPC_AnimJump", {NetValue(diam)});
    if (logDebug) Log::info(std::string("[ActionSync] kirim JUMP (diam=") + (diam ? "True" : "False") + ")");
}

void PlayerActionAnimSync::KirimRoll() {
    if (!BisaKirim()) return;
    BikeNetView::of(gameObject())->sendToOthers("RPC_AnimRoll", {});
    if (logDebug) Log::info("[ActionSync] kirim ROLL");
}

void PlayerActionAnimSync::RPC_AnimJump(const NetArray& args, const NetMessageInfo& info) {
    if (isLokal_) return;
    if (!PenjagaRPC::DariPemilik(BikeNetView::of(gameObject()), &info, "RPC_AnimJump")) return;
    if (info.senderActor > 0 && !PenjagaRPC::PanggilanBolehMasuk("RPC_AnimJump", info.senderActor, kAksiMaks, kAksiJendela)) return;
    Animator* a = animator_.get();
    // A jump that arrives while the animator is inactive is dropped, not kept for later.
    if (!a || !a->isActiveAndEnabled()) return;
    // A missing or unreadable flag plays the moving jump.
    const bool diam = !args.empty() && args[0].asBool().value_or(false);
    if (diam) a->crossFadeInFixedTime(stateJumpDiam, fadeJumpDiam, 0);
    else a->crossFadeInFixedTime(stateJumpJalan, fadeJumpJalan, 0);
    if (logDebug) Log::info(std::string("[ActionSync] terima JUMP (diam=") + (diam ? "True" : "False") + ")");
}

void PlayerActionAnimSync::RPC_AnimRoll(const NetArray&, const NetMessageInfo& info) {
    if (isLokal_) return;
    if (!PenjagaRPC::DariPemilik(BikeNetView::of(gameObject()), &info, "RPC_AnimRoll")) return;
    if (info.senderActor > 0 && !PenjagaRPC::PanggilanBolehMasuk("RPC_AnimRoll", info.senderActor, kAksiMaks, kAksiJendela)) return;
    Animator* a = animator_.get();
    if (!a || !a->isActiveAndEnabled()) return;
    // With a walker, the roll blends with that walker's own transition time and layer; the fixed
    // values serve a character without one.
    if (const OnFootWalker* w = walker_.get()) a->crossFadeInFixedTime(stateRoll, w->rollTransitionTime, w->baseLayer);
    else a->crossFadeInFixedTime(stateRoll, 0.25f, 0);
    if (logDebug) Log::info("[ActionSync] terima ROLL");
}

}  // namespace zup::game
