#pragma once
// The event's music near its spot: a looping 3D source, full up to
// radiusPenuh and silent at radiusHilang, faded in and out with the event.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class AudioClip;
class AudioSourceComponent;
}  // namespace zup

namespace zup::game {

class AgustusanAudioZone : public Behaviour {
public:
    std::shared_ptr<AudioClip> musik;
    float volume = 0.7f;
    float radiusPenuh = 6;
    float radiusHilang = 35;
    bool ikutEventAktif = true;
    float fade = 1.2f;

    void awake() override;
    void start() override;
    void update() override;
    AudioSourceComponent* Sumber() const;
    /// The volume the music is heading for: full unless it follows the event and the event is off.
    float TargetVolume() const;

private:
    Ref<AudioSourceComponent> _src;
};

}  // namespace zup::game
