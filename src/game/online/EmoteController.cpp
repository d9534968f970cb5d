/*
 * Plays emotes on a walking character and keeps its copies in step. Starting and stopping become
 * calls that kirimSemua routes and terima checks before RPC_Emote or RPC_StopEmote changes the
 * state of the receiving copy. An emote with a lazy placeholder first gets its real clip through
 * PasangDance; MainkanEmote then raises the layer weight and cross-fades to the state. _tokenEmote
 * changes on each accepted start and each stop, so a late clip load can tell that its request is
 * outdated. awake has to prepare the override controller before a dance can be swapped in.
 */
#include "game/online/EmoteController.h"

#include <cmath>

#include "game/camera/WalkingCameraHelpers.h"
#include "game/online/EmoteUI.h"
#include "game/online/PenjagaRPC.h"
#include "game/pose/ZupJariSantai.h"
#include "game/pose/ZupLenganTurun.h"
#include "game/shell/ZupPaket.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/net/NetClient.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

constexpr float kOneShotBawaan = 0.7f;

template <class T>
void tambahSekali(GameObject& go, bool aktif) {
    if (aktif && !go.getComponent<T>()) go.addComponent<T>();
}

template <class... A>
std::string fmt(std::string_view pola, A&&... args) {
    return TextFormat::format(Culture::invariant(), pola, std::forward<A>(args)...);
}

}  // namespace

EmoteController* EmoteController::Pasang(GameObject& karakter) {
    if (auto* e = karakter.getComponent<EmoteController>()) return e;
    return karakter.addComponent<EmoteController>();
}

// Both spellings are equally long; the search resumes after the inserted text, so each occurrence
// is replaced once. A name without it comes back unchanged.
std::string EmoteController::NamaFileDance(const std::string& emote) {
    static const std::string lama = "(light dance ver_)", baru = "(light dance ver.)";
    std::string out = emote;
    for (size_t i = out.find(lama); i != std::string::npos; i = out.find(lama, i + baru.size()))
        out.replace(i, lama.size(), baru);
    return out;
}

BikeNetView* EmoteController::view() const { return BikeNetView::of(gameObject()); }

bool EmoteController::IsOnline() const {
    const BikeNetView* v = view();
    return v && v->viewId() > 0 && v->connectedInRoom();
}

// Offline this is true for every character, so it isn't the plain opposite of IsOnline: a copy is
// remote only when it is in a room and the view belongs to someone else.
bool EmoteController::IsLocalPlayer() const {
    const BikeNetView* v = view();
    return !v || v->viewId() <= 0 || !v->connectedInRoom() || v->isMine();
}

// ---------------------------------------------------------------- creation

void EmoteController::awake() {
    if (!_animator) _animator = getComponent<Animator>();
    if (!_animator) _animator = getComponentInChildren<Animator>(true);
    if (Animator* a = _animator.get()) {
        tambahSekali<ZupLenganTurun>(a->gameObject(), ZupLenganTurun::FITUR_AKTIF);
        tambahSekali<ZupJariSantai>(a->gameObject(), ZupJariSantai::FITUR_AKTIF);
    }
    SiapkanDanceLazy();
    tambahSekali<WalkingHeadLookSync>(gameObject(), true);
}

// Collects the controller's clips whose names start with the lazy prefix and wraps the controller
// so they can be overridden. Without any such clip _aoc stays null, PlaceholderDance returns an
// empty name and emotes play directly from their states.
void EmoteController::SiapkanDanceLazy() {
    Animator* a = _animator.get();
    std::shared_ptr<RuntimeAnimatorController> c = a ? a->runtimeController() : nullptr;
    if (!c) return;
    const std::string awalan = AWALAN_LAZY;
    for (const auto& clip : c->animationClips())
        if (clip && clip->name().rfind(awalan, 0) == 0) _placeholder.emplace(clip->name(), clip);
    if (_placeholder.empty()) return;
    if (auto ada = std::dynamic_pointer_cast<AnimatorOverrideController>(c)) {
        _aoc = ada;
        return;
    }
    _aoc = std::make_shared<AnimatorOverrideController>(c);
    _aoc->setName(c->name() + " (dance lazy)");
    // The animator restarts its states on a new controller; it keeps the layer weights it had.
    a->setRuntimeController(_aoc);
}

void EmoteController::start() {
    Animator* a = _animator.get();
    if (a && _emoteLayerIndex >= 0 && _emoteLayerIndex < a->layerCount()) a->setLayerWeight(_emoteLayerIndex, 0);
    ikat();
    if (!IsLocalPlayer()) return;
    Log::info(fmt("[EmoteController] Ready | layer={0} | animator={1} | online={2}",
                  _emoteLayerIndex, a != nullptr, IsOnline()));
}

void EmoteController::ikat() {
    Ref<EmoteController> self(this);
    calls_.bind(gameObject(), {"RPC_Emote", "RPC_StopEmote"},
                [self](const std::string& m, const NetArray& args, const NetMessageInfo& info) {
                    if (EmoteController* me = self.get()) me->terima(m, args, info);
                },
                nullptr);
    // A copy learns whose it is once its view is bound.
    if (IsLocalPlayer()) {
        if (isActiveAndEnabled()) LocalInstance = this;
    } else if (LocalInstance.get() == this) {
        LocalInstance = nullptr;
    }
}

void EmoteController::onEnable() {
    // Without this, distance covered while disabled would read as one frame's speed in update.
    _lastPos = transform().position();
    if (IsLocalPlayer()) LocalInstance = this;
}

void EmoteController::onDisable() {
    if (LocalInstance.get() == this) LocalInstance = nullptr;
}

void EmoteController::onDestroy() {
    calls_.release(gameObject());
    if (LocalInstance.get() == this) LocalInstance = nullptr;
}

// ---------------------------------------------------------------- the local frame

void EmoteController::update() {
    // Views are bound to characters after their components start.
    if (calls_.stale(gameObject())) ikat();
    if (!IsLocalPlayer()) return;
    const float dt = Time::deltaTime();
    if (_cooldownTimer > 0) _cooldownTimer = std::max(0.0f, _cooldownTimer - dt);
    const Vector3 p = transform().position();
    // Height is left out, so falling doesn't count as moving. With the default threshold of 0.4,
    // 0.01 m in 0.02 s is 0.5 m/s and stops the emote; 0.005 m is 0.25 m/s and doesn't.
    const float dx = p.x - _lastPos.x, dz = p.z - _lastPos.z;
    const float laju = dt > 0.0001f ? std::sqrt(dx * dx + dz * dz) / dt : 0;
    _lastPos = p;
    if (!_autoStopOnMove || !IsEmoting || laju <= _moveSpeedThreshold) return;
    if (_oneShot && Time::time() < _oneShotProtectUntil) return;
    StopEmote();
}

// ---------------------------------------------------------------- starting and stopping

void EmoteController::ToggleEmote(const std::string& emote) {
    // The cooldown blocks the stopping tap as well: with 1 s, a second tap after 0.5 s does
    // nothing and one after 1.2 s stops the emote.
    if (_cooldownTimer > 0) return;
    if (IsEmoting && CurrentEmote == emote) {
        StopEmote();
        return;
    }
    PlayEmote(emote);
}

void EmoteController::PlayEmote(const std::string& emote) {
    if (_cooldownTimer > 0) return;
    // Cleared so that a one-shot timer still running from an earlier move finds the flag down and
    // leaves this emote alone.
    _oneShot = false;
    _cooldownTimer = _emoteCooldown;
    kirimSemua("RPC_Emote", {NetValue(emote)});
}

void EmoteController::PlayEmoteOnce(const std::string& emote, float stopSetelah) {
    // Checked here too, because PlayEmote returns silently and the lines below would turn the
    // emote already playing into a one-shot.
    if (_cooldownTimer > 0) return;
    if (stopSetelah <= 0) stopSetelah = GetClipLength(emote);
    PlayEmote(emote);
    // Must follow PlayEmote, which clears the flag.
    _oneShot = true;
    _oneShotProtectUntil = Time::time() + ONESHOT_PROTECT;
    if (_oneShotRoutine.isRunning()) stopRoutine(_oneShotRoutine);
    _oneShotRoutine = startRoutine(OneShotAutoStop(stopSetelah > 0 ? stopSetelah : kOneShotBawaan));
}

void EmoteController::StopEmote() {
    if (!IsEmoting) return;
    _oneShot = false;
    if (_oneShotRoutine.isRunning()) stopRoutine(_oneShotRoutine);
    _oneShotRoutine = {};
    kirimSemua("RPC_StopEmote", {});
}

Routine EmoteController::OneShotAutoStop(float durasi) {
    co_await waitSeconds(durasi);
    // The handle is dropped first, so StopEmote doesn't stop the routine it is being called from.
    _oneShotRoutine = {};
    if (_oneShot) StopEmote();
}

void EmoteController::kirimSemua(const std::string& method, const NetArray& args) {
    // In a room the call goes to All, which includes this copy, so the method returns without
    // running terima itself; doing both would start the emote twice. Otherwise it runs terima
    // directly, after passing the call to the others if there is a view.
    BikeNetView* v = IsOnline() ? view() : nullptr;
    NetClient* c = v ? v->netClient() : nullptr;
    if (c && c->inRoom()) {
        // Not kept for joiners: a newcomer sees no dance started before he came.
        c->rpc(v->viewId(), method, RpcTarget::All, args);
        return;
    }
    if (v) v->sendToOthers(method, args);
    terima(method, args, NetMessageInfo{});
}

void EmoteController::terima(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    // Only the character's owner may change any copy of it.
    if (!PenjagaRPC::DariPemilik(view(), &info, method)) return;
    // The ownership check comes first, so a refused call never reaches this limit. A call whose
    // sender actor isn't above 0 skips it.
    if (info.senderActor > 0 && !PenjagaRPC::PanggilanBolehMasuk(method, info.senderActor, kEmoteMaks, kEmoteJendela))
        return;
    if (method == "RPC_StopEmote") {
        RPC_StopEmote();
        return;
    }
    const std::string* emote = args.empty() ? nullptr : args[0].asString();
    if (!emote) {
        PenjagaRPC::Tolak(method, "nama emote bukan teks");
        return;
    }
    RPC_Emote(*emote);
}

// ---------------------------------------------------------------- every copy

void EmoteController::RPC_Emote(const std::string& emote) {
    Animator* a = _animator.get();
    if (!a) {
        Log::error("[EmoteController] Animator NULL! Drag ke Inspector.");
        return;
    }
    if (_emoteLayerIndex < 0 || _emoteLayerIndex >= a->layerCount()) {
        Log::error(fmt("[EmoteController] Layer index {0} out of range! Total layers: {1}", _emoteLayerIndex, a->layerCount()));
        return;
    }
    const std::string layer = a->layerName(_emoteLayerIndex);
    // An unknown state returns before the fields below change, so the emote already playing goes
    // on.
    if (!a->hasState(_emoteLayerIndex, Animator::stringToHash(emote))) {
        // The name may be another player's, of any length and bytes.
        Log::warning("[EmoteController] State '" + PenjagaRPC::BersihkanTeks(emote, kNamaLogMaks) + "' ga ada di layer '" + layer +
                     "' — di-skip (anim belum ditambahin?).");
        return;
    }
    Log::info(fmt("[EmoteController] ▶ '{0}' | layer[{1}]='{2}'", emote, _emoteLayerIndex, layer));
    CurrentEmote = emote;
    IsEmoting = true;
    ++_tokenEmote;
    const std::string placeholder = PlaceholderDance(emote);
    // Ordinary emotes and dances already installed play at once. Others load first: in a routine
    // when staged loading is on and the object is active, else in the blocking branch, since an
    // inactive copy runs no routines.
    if (placeholder.empty() || _danceTerpasang.count(placeholder)) {
        MainkanEmote(emote);
    } else if (_muatDanceBertahap && gameObject().activeInHierarchy()) {
        startRoutine(MuatDanceLaluMain(emote, placeholder, _tokenEmote));
    } else {
        PasangDance(placeholder, ZupPaket::Muat<AnimationClip>(JALUR_DANCE + NamaFileDance(emote)));
        if (_danceTerpasang.count(placeholder)) MainkanEmote(emote);
    }
    refreshMenu(emote);
}

void EmoteController::RPC_StopEmote() {
    if (IsEmoting) Log::info("[EmoteController] ■ berhenti '" + CurrentEmote + "'");
    CurrentEmote.clear();
    IsEmoting = false;
    // A load started with token 5 finds 6 after this and doesn't start the dance that was just
    // stopped; its clip is still installed for later.
    ++_tokenEmote;
    if (_fadeRoutine.isRunning()) stopRoutine(_fadeRoutine);
    _fadeRoutine = {};
    // A hidden copy (its owner rides) runs no routines: it stops at once.
    Animator* a = _animator.get();
    if (gameObject().activeInHierarchy()) _fadeRoutine = startRoutine(PudarLayer());
    else if (a && _emoteLayerIndex >= 0 && _emoteLayerIndex < a->layerCount()) a->setLayerWeight(_emoteLayerIndex, 0);
    refreshMenu("");
}

void EmoteController::refreshMenu(const std::string& emote) const {
    if (!IsLocalPlayer()) return;
    if (EmoteUI* ui = EmoteUI::Instance.get()) ui->RefreshUI(emote);
}

// "X (light dance ver_)" is looked up as "Lazy_X (light dance ver.)". An empty result means the
// state needs no clip swapped in.
std::string EmoteController::PlaceholderDance(const std::string& emote) const {
    if (!_aoc) return {};
    const std::string nama = AWALAN_LAZY + NamaFileDance(emote);
    return _placeholder.count(nama) ? nama : std::string();
}

void EmoteController::MainkanEmote(const std::string& emote) {
    Animator* a = _animator.get();
    if (!a) return;
    // A start ends a stop's fade: the new emote shows at full weight.
    if (_fadeRoutine.isRunning()) stopRoutine(_fadeRoutine);
    _fadeRoutine = {};
    if (_emoteLayerIndex >= 0 && _emoteLayerIndex < a->layerCount()) a->setLayerWeight(_emoteLayerIndex, 1);
    a->crossFadeInFixedTime(emote, _crossfadeDuration, _emoteLayerIndex);
}

bool EmoteController::PasangDance(const std::string& placeholder, const std::shared_ptr<AnimationClip>& clip) {
    if (!clip) {
        Log::warning("[EmoteController] Dance '" + placeholder + "' tidak ada di Resources/EmoteDance/");
        return false;
    }
    if (!_aoc) return false;
    _aoc->setOverride(placeholder, clip);
    // Recorded only on success, so a clip that failed to load is tried again at the next play.
    _danceTerpasang.insert(placeholder);
    Log::info("[EmoteController] dance '" + placeholder + "' dipasang (" + clip->name() + ")");
    return true;
}

// The strings are copies because the routine outlives its caller's. Cutting the prefix gives the
// path: "Lazy_X" becomes "EmoteDance/X".
Routine EmoteController::MuatDanceLaluMain(std::string emote, std::string placeholder, int token) {
    const std::string path = JALUR_DANCE + placeholder.substr(std::string(AWALAN_LAZY).size());
    std::shared_ptr<ZupPaketMuat> minta = ZupPaket::MuatAsync<AnimationClip>(path);
    if (minta) {
        ZupPaketMuat* m = minta.get();
        co_await waitUntil([m] { return m->isDone(); });
    }
    if (!_aoc) co_return;
    // Two loads of the same dance can overlap; the later one finds the clip installed and leaves
    // it.
    if (!_danceTerpasang.count(placeholder)) {
        std::shared_ptr<AnimationClip> clip =
            minta ? std::dynamic_pointer_cast<AnimationClip>(ZupPaket::HasilAsync(minta)) : ZupPaket::Muat<AnimationClip>(path);
        PasangDance(placeholder, clip);
    }
    // Plays only if this is still the request that counts: nothing started or stopped during the
    // wait and the clip went in.
    if (token == _tokenEmote && IsEmoting && CurrentEmote == emote && _danceTerpasang.count(placeholder)) MainkanEmote(emote);
}

Routine EmoteController::PudarLayer() {
    Animator* a = _animator.get();
    if (!a || _emoteLayerIndex < 0 || _emoteLayerIndex >= a->layerCount()) co_return;
    // The fade starts from the weight the layer has now, so it doesn't jump. From weight 1 over
    // 0.25 s, t 0.1 gives 0.6; min makes the last step land on 0.
    const float awal = a->layerWeight(_emoteLayerIndex);
    const float durasi = _crossfadeDuration;
    // The loop below wouldn't run for such a duration and the layer would keep its weight.
    if (durasi <= 0) {
        a->setLayerWeight(_emoteLayerIndex, 0);
        co_return;
    }
    for (float t = 0; t < durasi;) {
        co_await nextFrame();
        t += Time::deltaTime();
        Animator* an = _animator.get();
        if (!an) co_return;
        an->setLayerWeight(_emoteLayerIndex, awal * (1 - std::min(1.0f, t / durasi)));
    }
    _fadeRoutine = {};
}

// The match is on the clip's own name, not the state's; a -1 makes PlayEmoteOnce fall back to
// kOneShotBawaan.
float EmoteController::GetClipLength(const std::string& clip) const {
    const Animator* a = _animator.get();
    const auto& c = a ? a->runtimeController() : nullptr;
    if (!c) return -1;
    for (const auto& k : c->animationClips())
        if (k && k->name() == clip) return k->length();
    return -1;
}

}  // namespace zup::game
