/*
 * Keeps the enabled followers in a list with the newest at the back, and each lateUpdate lets only
 * that one copy its object's pose into the shared listener. When the leader is disabled, the one
 * enabled before it takes over at its next lateUpdate.
 */
#include "platform/audio/AudioListenerFollow.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/core/GameObject.h"

namespace zup {
namespace {

std::vector<Ref<AudioListenerFollow>>& aktif() {
    static std::vector<Ref<AudioListenerFollow>> v;
    return v;
}

}  // namespace

void AudioListenerFollow::onEnable() {
    aktif().push_back(this);
    apply();
}

void AudioListenerFollow::onDisable() {
    auto& v = aktif();
    v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<AudioListenerFollow>& r) { return !r || r.get() == this; }),
            v.end());
}

AudioListenerFollow* AudioListenerFollow::current() {
    auto& v = aktif();
    // Refs that have become null are dropped first, so back() is an entry that still points to a
    // component.
    std::erase_if(v, [](const Ref<AudioListenerFollow>& r) { return !r; });
    return v.empty() ? nullptr : v.back().get();
}

void AudioListenerFollow::lateUpdate() {
    if (current() == this) apply();
}

void AudioListenerFollow::apply() const {
    AudioListener& l = AudioEngine::shared().listener();
    l.setPosition(transform().position());
    l.setRotation(transform().rotation());
}

}  // namespace zup
