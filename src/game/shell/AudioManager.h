#pragma once
// Sound effects by id and the music source, kept across scenes. Volumes are
// preferences: "VOL_Master" (the whole mix), "VOL_SFX" (effects), "VOL_Music"
// (music), "VOL_Engine" (engine sounds, see VolumeSettingsManager); floats
// 0..1, default 1.

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace zup::game {

enum class AudioID {
    None = 0,
    UI_Click = 1,
    UI_Popup = 2,
    Buy_Success = 4,
    Buy_Fail = 5,
    Equip_Part = 6,
};

/// The id's name as written in code ("UI_Click"); "None" for unknown values.
const char* audioIdName(AudioID id);

class AudioManager : public Behaviour {
public:
    static constexpr const char* KUNCI_MASTER = "VOL_Master";
    static constexpr const char* KUNCI_SFX = "VOL_SFX";
    static constexpr const char* KUNCI_MUSIK = "VOL_Music";
    static constexpr const char* KUNCI_MESIN = "VOL_Engine";
    /// Clips are looked up as "Audio/" + id name (".wav", ".ogg", ".mp3") under the content folder.
    static constexpr const char* FOLDER_KLIP = "Audio/";

    /// The singleton; may be absent (callers then skip the call).
    static inline Ref<AudioManager> Instance;

    /// Plays the game's music.
    std::shared_ptr<AudioSource> musicSource;
    /// Plays the one-shot effects.
    std::shared_ptr<AudioSource> sfxSource;

    void awake() override;
    void onDestroy() override;

    /// Plays the clip registered for the id once on the effects source; nothing without a clip.
    void PlaySFX(AudioID id);
    /// Registers (or, with null, removes) the clip of an id.
    void DaftarKlip(AudioID id, std::shared_ptr<AudioClip> klip);
    bool AdaKlip(AudioID id) const;

    /// Stores a volume key (clamped to 0..1), applies it and asks for a save.
    void AturVolume(const std::string& kunci, float nilai);
    /// Reads the volume keys and applies them to the mix and the two sources.
    void TerapkanVolume();

private:
    void muatKlipBawaan();
    std::map<AudioID, std::shared_ptr<AudioClip>> klip_;
};

/// Keeps the player's engine and master volumes and applies their product to
/// every engine sound of the scene whenever they are loaded or changed.
class VolumeSettingsManager : public Behaviour {
public:
    /// Sets the master volume of every engine sound in the scene (the engine model registers it).
    static inline std::function<void(float)> AturSemuaMesin;

    float volumeMaster() const { return master_; }
    float volumeMesin() const { return mesin_; }

    void start() override;
    /// Reads "VOL_Master" and "VOL_Engine" (default 1) and applies them.
    void Muat();
    /// Stores and applies a new engine volume (clamped to 0..1).
    void SetEngineVolume(float nilai);
    /// Stores and applies a new master volume (clamped to 0..1).
    void SetMasterVolume(float nilai);

private:
    void terapkan();
    float master_ = 1.0f;
    float mesin_ = 1.0f;
};

}  // namespace zup::game
