/*
 * Plays a looping clip from its object and steers only its volume. Start prepares the source and
 * leaves it playing silently; update then moves the volume each frame towards TargetVolume, which
 * follows the event manager's switch when ikutEventAktif is set.
 */
#include "game/world/AgustusanAudioZone.h"

#include <algorithm>

#include "game/world/AgustusanManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace zup::game {

void AgustusanAudioZone::awake() {
    if (ikutEventAktif) AgustusanManager::EnsureExists();
}

void AgustusanAudioZone::start() {
    if (!musik) {
        Log::warning("🎵 [AgustusanAudioZone] Clip 'musik' KOSONG di '" + gameObject().name() + "' — ga bunyi.");
        setEnabled(false);
        return;
    }
    auto* src = getComponent<AudioSourceComponent>();
    if (!src) src = gameObject().addComponent<AudioSourceComponent>();
    src->setClip(musik);
    src->setLoop(true);
    src->playOnAwake = false;
    src->setSpatialBlend(1);
    AudioSource& v = src->voice();
    v.setRolloffMode(AudioRolloff::Linear);
    v.setMinDistance(radiusPenuh);
    // The outer radius stays at least one unit beyond the inner one: radii 40 and 35 give a
    // maximum of 41.
    v.setMaxDistance(std::max(radiusHilang, radiusPenuh + 1));
    v.setDopplerLevel(0);
    src->setVolume(0);
    src->play();
    _src = src;
}

AudioSourceComponent* AgustusanAudioZone::Sumber() const { return _src.get(); }

float AgustusanAudioZone::TargetVolume() const {
    if (!ikutEventAktif) return volume;
    const AgustusanManager* m = AgustusanManager::Instance.get();
    return m && m->IsActive() ? volume : 0;
}

void AgustusanAudioZone::update() {
    AudioSourceComponent* src = _src.get();
    if (!src) return;
    const float target = TargetVolume();
    // Zero or negative fade jumps straight to the target and keeps the division below from
    // dividing by zero.
    if (fade <= 0) {
        src->setVolume(target);
        return;
    }
    // With volume 0.7 and fade 1.2 the step is about 0.58 per second, so a full fade takes 1.2
    // seconds.
    const float langkah = volume / fade * Time::deltaTime();
    const float kini = src->volume();
    src->setVolume(kini < target ? std::min(target, kini + langkah) : std::max(target, kini - langkah));
}

}  // namespace zup::game
