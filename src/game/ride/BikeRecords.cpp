/*
 * Defines how bike records are copied and which curves they start with. A copied audio record gets
 * new sources from the shared engine, so changing one bike's pitch or volume leaves the other's
 * alone.
 */
#include "game/ride/BikeRecords.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"

namespace zup {

namespace {
AnimationCurve flatCurve(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve curve;
    for (const auto& [t, v] : keys) curve.addKey(t, v);  // addKey gives flat tangents
    return curve;
}
// Copies the clip and settings but not the playback state. Returns null when there is no source or
// the engine can't create one.
std::shared_ptr<AudioSource> copySource(const std::shared_ptr<AudioSource>& from) {
    if (!from) return nullptr;
    auto to = AudioEngine::shared().createSource();
    if (!to) return nullptr;
    to->setClip(from->clip());
    to->setVolume(from->volume());
    to->setPitch(from->pitch());
    to->setLoop(from->loop());
    to->setMute(from->mute());
    to->setSpatialBlend(from->spatialBlend());
    return to;
}
}  // namespace

BikeAudio::BikeAudio(const BikeAudio& other)
    : engineSound(copySource(other.engineSound)),
      gearShiftSound(copySource(other.gearShiftSound)),
      SkidSound(copySource(other.SkidSound)) {}

BikeAudio& BikeAudio::operator=(const BikeAudio& other) {
    // Self-assignment would otherwise replace the live sources with fresh copies.
    if (this == &other) return *this;
    engineSound = copySource(other.engineSound);
    gearShiftSound = copySource(other.gearShiftSound);
    SkidSound = copySource(other.SkidSound);
    return *this;
}

// Flat tangents ease between keys: acceleration at 0.25 lies midway between 1 and 0.8, at 0.9.
BikeCurves::BikeCurves()
    : AccelerationCurve(flatCurve({{0, 1}, {0.5f, 0.8f}, {1, 0.5f}})),
      ReverseAccelerationCurve(flatCurve({{0, 1}, {1, 0.2f}})),
      SteeringCurve(flatCurve({{0, 1}, {1, 0.3f}})),
      FrictionCurve(flatCurve({{0, 1}, {0.1f, 0.5f}, {1, 0.1f}})),
      LeanCurve(flatCurve({{0, 0.2f}, {1, 1}})),
      HighSpeedTurnDamper(flatCurve({{0, 1}, {0.4f, 0.85f}, {0.7f, 0.65f}, {1, 0.45f}})) {}

}  // namespace zup
