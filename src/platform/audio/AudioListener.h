#pragma once
// The ears of the scene: where 3D sources are heard from, the overall volume
// and the global pause. One per AudioEngine.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>

namespace zup {

namespace detail {
struct MixerCore;
}

class AudioListener {
public:
    /// World position the 3D sources are heard from.
    void setPosition(const Vector3& position);
    Vector3 position() const;
    /// Orientation; +x of the rotated frame is the right ear.
    void setRotation(const Quaternion& rotation);
    Quaternion rotation() const;
    /// Overall volume 0..1 (clamped) applied to the whole mix.
    void setVolume(float volume);
    float volume() const;
    /// Pauses every source where it is (the output goes silent) until unpaused.
    void setPaused(bool paused);
    bool paused() const;

private:
    friend class AudioEngine;
    explicit AudioListener(std::shared_ptr<detail::MixerCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::MixerCore> core_;
};

}  // namespace zup
