#pragma once
// The tyre effects every bike template names: the skidmark layer and the tyre
// smoke (each a template with its material and renderer) and the gear-shift
// click. Registered once at start-up; templates carry the paths below.
#include <memory>
#include <string>

namespace zup {

class AudioClip;
class AudioSource;
class Material;

class RideEffectTemplates {
public:
    static constexpr const char* kSkidmarks = "Ride/Skidmarks";
    static constexpr const char* kTireSmoke = "Ride/TireSmoke";
    /// The smokes' shared material: a soft round puff.
    static constexpr const char* kSmokeMaterial = "DynoRuang/DynoRuang_Asap";
    /// A copy of the smokes' material under its own name (the plain particle material when the
    /// asset is missing).
    static std::shared_ptr<Material> smokeMaterial(const std::string& name);
    /// Registers both templates; safe to call again.
    static void registerAll();
    /// The short shift click, made once.
    static std::shared_ptr<AudioClip> gearShiftClip();
    /// A new source playing the shift click; null when no audio engine is available.
    static std::shared_ptr<AudioSource> makeGearShiftSource();
};

}  // namespace zup
