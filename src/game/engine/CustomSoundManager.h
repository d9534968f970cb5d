#pragma once
// The player's own engine sounds: a picked audio file is copied into
// "CustomExhaustSounds/" under the bike id and layer name, decoded and put
// on the layer's source; every later start of the bike's engine loads it
// again. Clips of the player carry the name prefix "Custom_".

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Component.h"

namespace zup::game {

class AdvancedEngineAudio;

class CustomSoundManager : public Behaviour {
public:
    static inline Ref<CustomSoundManager> Instance;
    static constexpr std::array<std::string_view, 3> SUPPORTED_EXTENSIONS{".mp3", ".wav", ".ogg"};
    static constexpr std::uintmax_t MAX_BYTES = 10'485'760;
    static constexpr std::string_view CUSTOM_PREFIX = "Custom_";
    static constexpr std::string_view FOLDER = "CustomExhaustSounds";

    using Hasil = std::function<void(bool ok, const std::string& pesan)>;
    using Pesan = std::function<void(const std::string& pesan)>;

    std::string saveFolder;

    void awake() override;
    void onDestroy() override;

    /// @name Files
    ///@{
    /// Not empty and one of the list, ignoring case.
    static bool IsSupportedExtension(std::string_view extension);
    /// "MPEG", "WAV", "OGGVORBIS" by the path's ending (any case); "UNKNOWN" lets the decoder tell.
    static std::string GetAudioTypeFor(std::string_view path);
    /// The stored file of a save id (bike id + "_" + layer, or the bike id): the
    /// first of .mp3, .wav, .ogg, matched ignoring case; empty when none.
    std::string FindCustomFile(const std::string& saveId) const;
    bool HasCustomEngineLayer(const std::string& motorId, std::string_view layer) const;
    /// The folder in the app's data folder (created when missing); empty when it cannot be.
    static std::string DefaultFolder();
    /// FindCustomFile's look-up in any folder.
    static std::string FindStoredFile(const std::string& folder, const std::string& saveId);
    /// Decoding bounds of the player's files.
    static AudioLoadLimits Limits();
    ///@}

    /// @name Picking, storing and loading
    ///@{
    void PickAndApplyEngineLayer(const std::string& motorId, std::string_view layer, AudioSourceComponent* source, Hasil done);
    void PickAndApplyCustomSound(const std::string& motorId, AudioSourceComponent* source, Hasil done);
    /// Checks and decodes a picked file; only a file that decodes is stored and played (reports through done).
    void ProcessSelectedAudio(const std::string& pickedPath, const std::string& saveId, AudioSourceComponent* source, Hasil done);
    /// Decodes a stored file onto the source; one that does not decode is set aside.
    Routine LoadAudioRoutine(std::string path, Ref<AudioSourceComponent> source, Hasil done);
    void LoadCustomSoundIfExist(const std::string& saveId, AudioSourceComponent* source);
    void LoadEngineLayersIfExist(const std::string& motorId, AdvancedEngineAudio* engine);
    /// Moves a stored file that does not decode out of the look-up (".rusak" beside it), with a warning.
    static bool SetAside(const std::string& path);
    ///@}

    /// @name Back to the built-in sound
    ///@{
    void ResetToDefaultSound(const std::string& saveId, AudioSourceComponent* source, std::shared_ptr<AudioClip> builtIn, Pesan done);
    void ResetEngineLayer(const std::string& motorId, std::string_view layer, AudioSourceComponent* source,
                          std::shared_ptr<AudioClip> builtIn, Pesan done);
    void ResetAllEngineLayers(const std::string& motorId, AdvancedEngineAudio* engine, Pesan done);
    ///@}

private:
    Routine StorePickedRoutine(std::string pickedPath, std::string saveId, std::filesystem::path target,
                               std::filesystem::path temp, Ref<AudioSourceComponent> source, Hasil done);
    void pick(const std::string& saveId, AudioSourceComponent* source, Hasil done);
};

/// The one-file form: one exhaust sound for the whole bike, loaded a second after start.
class CustomSoundLoader : public Behaviour {
public:
    std::string motorIDString;
    Ref<AudioSourceComponent> targetAudioSource;

    void start() override;

private:
    Routine muat();
};

}  // namespace zup::game
