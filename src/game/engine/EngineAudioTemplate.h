#pragma once
// The engine sound section of a bike file, read when the template is built:
//
//   "engineAudio": { "preset": "Manual_Underbone",          // resolved here, never at run time
//                    "settings": { "volRed": 2.2 },         // edits made after the preset
//                    "soundModel": "RM6_8Layer", "isMatic": false,
//                    "spatialBlend": 1,
//                    "layers": { "Idle": "Audio/Engine/Idle", ..., "RmbB": "=RmbA" },  // "=X": X's source
//                    "pops": [ "Audio/Engine/Pop1", ... ],
//                    "engineSound": "Audio/Engine/Idle", "gearShiftSound": "Audio/Engine/Shift" }
//
// Clip paths are under the content folder, without extension (.wav, .ogg, .mp3).

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Component.h"

namespace zup {
class GameObject;
class JsonValue;
}  // namespace zup

namespace zup::game {

class EngineAudioTemplate {
public:
    static constexpr const char* KUNCI = "engineAudio";
    /// Adds the engine sound to a template root; false with the problem in error.
    static bool Baca(GameObject& root, const JsonValue& section, std::string& error);
    /// A content clip by path without extension, decoded once; null when missing.
    static std::shared_ptr<AudioClip> Klip(const std::string& path);
};

/// Hands the controller its own engine and gear-shift voices on every copy of
/// a template (the controller keeps plain voices, which copies would share).
class BikeAudioLinks : public Behaviour {
public:
    Ref<AudioSourceComponent> engineSound;
    Ref<AudioSourceComponent> gearShiftSound;
    void awake() override;
};

}  // namespace zup::game
