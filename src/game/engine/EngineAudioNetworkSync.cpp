/*
 * Carries a bike's engine sound across a room and silences it at a distance. onWriteStream sends
 * four values, onReadStream stores them on a copy as targets, and update eases towards these each
 * frame and hands them to AdvancedEngineAudio as an override. The culler works apart from this, on
 * a timed routine that measures the distance to the listener. Both act on the same
 * AdvancedEngineAudio, and the sync does not check whether the culler has disabled it.
 */
#include "game/engine/EngineAudioNetworkSync.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/engine/AdvancedEngineAudio.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace zup::game {

void EngineAudioNetworkSync::awake() {
    if (!engineAudio) engineAudio = getComponentInParent<AdvancedEngineAudio>(true);
    if (!bikeController) bikeController = getComponentInParent<RodalajuBikeController>(true);
    view();
}

// The bike's view, found again every time (the state sync binds it after creation).
BikeNetView* EngineAudioNetworkSync::view() { return binding_.refresh(gameObject(), this); }

void EngineAudioNetworkSync::onDestroy() { binding_.release(this); }

void EngineAudioNetworkSync::onStreamViewGone(const BikeNetView& v) {
    binding_.forget(v);
}

// The order rpm, throttle, isMatic, gear is the stream format that onReadStream relies on, so both
// must change together. Without a controller the throttle goes out as 0 and the gear as 1; without
// engine audio nothing is written.
void EngineAudioNetworkSync::onWriteStream(NetStreamWriter& stream) {
    AdvancedEngineAudio* a = engineAudio.get();
    if (!a) return;
    RodalajuBikeController* c = bikeController.get();
    stream.sendNext(a->currentRPM);
    stream.sendNext(c ? c->bikeInput.Accelerate : 0.0f);
    stream.sendNext(a->isMatic);
    stream.sendNext(c ? c->currentGear : int32_t{1});
}

// All four values are taken out before any is checked, so a rejected record is still consumed
// whole. Rpm and throttle are required, while a missing isMatic or gear keeps its last value. A
// gear that is present but out of range, such as 17, drops the whole record.
void EngineAudioNetworkSync::onReadStream(NetStreamReader& stream) {
    const auto rpm = stream.receiveNext().asFloat();
    const auto throttle = stream.receiveNext().asFloat();
    const auto matic = stream.receiveNext().asBool();
    const auto gear = stream.receiveNext().asInt();
    if (!rpm || !throttle || !std::isfinite(*rpm) || !std::isfinite(*throttle)) return;
    // The sound indexes its gear table with the gear: one outside any gearbox is no record.
    if (gear && (*gear < 0 || *gear > GIGI_MAKS)) return;
    // The owner opening the throttle is the one moment of a remote ride worth a line: it shows
    // the room's stream reaching this bike.
    if (*throttle >= 0.5f && netThrottle < 0.5f)
        Log::info("[EngineNet] " + transform().root().gameObject().name() + ": gas dibuka (dari room)");
    // Stored only after the log test, which needs the previous throttle: going from 0.3 to 0.6
    // logs a line, 0.6 to 0.9 does not.
    netRPM = *rpm;
    netThrottle = *throttle;
    if (matic) netIsMatic = *matic;
    if (gear) netGear = *gear;
}

void EngineAudioNetworkSync::update() {
    BikeNetView* v = view();
    AdvancedEngineAudio* a = engineAudio.get();
    if (!v || !v->connectedInRoom() || v->isMine() || !a) return;
    const float dt = Time::deltaTime();
    // vRPM and vThrottle carry the speed of each smoothing from frame to frame, so they must
    // persist. Gear and isMatic are discrete and pass through unsmoothed.
    smoothRPM = Mathf::smoothDamp(smoothRPM, netRPM, vRPM, SMOOTH_TIME, Mathf::Infinity, dt);
    smoothThrottle = Mathf::smoothDamp(smoothThrottle, netThrottle, vThrottle, SMOOTH_TIME, Mathf::Infinity, dt);
    a->isMatic = netIsMatic;
    a->SetNetworkOverride(smoothRPM, smoothThrottle, netGear);
}

void RemoteBikeAudioCuller::awake() {
    _engineAudio = getComponentInChildren<AdvancedEngineAudio>(true);
    for (AudioSourceComponent* s : getComponentsInChildren<AudioSourceComponent>(true)) _sources.push_back(s);
}

void RemoteBikeAudioCuller::start() {
    const BikeNetView* v = BikeNetView::of(gameObject());
    _aktif = v && v->viewId() != 0 && !v->isMine() && v->connectedInRoom();
    if (!_aktif) {
        setEnabled(false);
        return;
    }
    // Restoring has to happen nearer than culling: a cullDistance of 50 with a restoreDistance of
    // 60 gives 42.5, while the defaults 70 and 60 stay.
    if (cullDistance <= restoreDistance) restoreDistance = 0.85f * cullDistance;
    startRoutine(periksaBerkala());
}

Routine RemoteBikeAudioCuller::periksaBerkala() {
    // A random first delay spreads the checks of many bikes over frames.
    co_await waitSeconds(Random::shared().range(0.0f, checkInterval));
    // Copied once, so changing checkInterval later does not affect a running loop.
    const float interval = checkInterval;
    while (true) {
        Periksa();
        co_await waitSeconds(interval);
    }
}

// The gap between the two distances stops a bike near the limit from flipping on and off: with 70
// and 60, one at 65 keeps whatever state it has. Without a listener nothing changes.
void RemoteBikeAudioCuller::Periksa() {
    const AudioListenerComponent* ears = AudioListenerComponent::current();
    if (!ears) return;
    const float d = Vector3::distance(transform().position(), ears->transform().position());
    debug_Jarak = d;
    if (!_diCull && d > cullDistance)
        matikan(d);
    else if (_diCull && d < restoreDistance)
        nyalakan(d);
}

void RemoteBikeAudioCuller::matikan(float jarak) {
    _diCull = debug_SedangDiCull = true;
    _tadinyaMain.clear();
    for (const auto& s : _sources) {
        if (!s) continue;
        // Must be read before stop(), since nyalakan restarts only the sources noted here.
        if (s->isPlaying()) _tadinyaMain.push_back(s);
        s->stop();
        s->setEnabled(false);
    }
    if (_engineAudio) _engineAudio->setEnabled(false);
    if (debugLog) {
        char m[32];
        std::snprintf(m, sizeof m, "%.0f", jarak);
        Log::info("[AUDIO-CULL] " + gameObject().name() + " DIMATIKAN (jarak " + m + "m)");
    }
}

void RemoteBikeAudioCuller::nyalakan(float jarak) {
    _diCull = debug_SedangDiCull = false;
    if (_engineAudio) _engineAudio->setEnabled(true);
    for (const auto& s : _sources) {
        if (!s) continue;
        const bool wasPlaying = std::find(_tadinyaMain.begin(), _tadinyaMain.end(), s) != _tadinyaMain.end();
        // Enabling must not start a source that was silent before.
        const bool auto_ = s->playOnAwake;
        s->playOnAwake = false;
        s->setEnabled(true);
        s->playOnAwake = auto_;
        if (wasPlaying && !s->isPlaying()) s->play();
    }
    _tadinyaMain.clear();
    if (debugLog) {
        char m[32];
        std::snprintf(m, sizeof m, "%.0f", jarak);
        Log::info("[AUDIO-CULL] " + gameObject().name() + " DINYALAKAN (jarak " + m + "m)");
    }
}

void RemoteBikeAudioCuller::onDisable() {
    if (_diCull && _engineAudio) _engineAudio->setEnabled(true);
}

}  // namespace zup::game
