/*
 * Plays effects by id and turns stored volume preferences into live volumes. AudioManager creates
 * its two sources and loads clips on awake, then sets the listener, effects and music volumes from
 * the store. VolumeSettingsManager holds clamped copies of the engine and master volumes and
 * passes their product to a hook. Setters write the store before applying, because TerapkanVolume
 * reads its values back from there.
 */
#include "game/shell/AudioManager.h"

#include <algorithm>
#include <filesystem>

#include "game/shell/ZupSimpanPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

const char* audioIdName(AudioID id) {
    switch (id) {
        case AudioID::UI_Click: return "UI_Click";
        case AudioID::UI_Popup: return "UI_Popup";
        case AudioID::Buy_Success: return "Buy_Success";
        case AudioID::Buy_Fail: return "Buy_Fail";
        case AudioID::Equip_Part: return "Equip_Part";
        case AudioID::None: break;
    }
    return "None";
}

void AudioManager::awake() {
    // When the claim fails, the sources stay null and PlaySFX does nothing on this instance.
    if (!claimSingleton(Instance, this)) return;
    if (!transform().parent()) dontDestroyOnLoad(&gameObject());
    AudioEngine& engine = AudioEngine::shared();
    musicSource = engine.createSource();
    musicSource->setLoop(true);
    sfxSource = engine.createSource();
    muatKlipBawaan();
    TerapkanVolume();
}

void AudioManager::onDestroy() {
    // An instance that isn't the registered one must not clear the reference to the live one.
    if (Instance.get() != this) return;
    Instance.reset();
    if (musicSource) musicSource->stop();
    if (sfxSource) sfxSource->stop();
}

void AudioManager::muatKlipBawaan() {
    for (AudioID id : {AudioID::UI_Click, AudioID::UI_Popup, AudioID::Buy_Success, AudioID::Buy_Fail, AudioID::Equip_Part}) {
        // The order is a priority: the first extension that exists ends the search, so an .ogg
        // beside a .wav is not tried.
        for (const char* ext : {".wav", ".ogg", ".mp3"}) {
            const std::filesystem::path file =
                std::filesystem::path(Resources::contentRoot()) / (std::string(FOLDER_KLIP) + audioIdName(id) + ext);
            std::error_code ec;
            // The error code overload reports file system errors as a plain false instead of
            // throwing.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            if (auto clip = AudioClip::loadFile(file.string())) klip_[id] = clip;
            break;
        }
    }
}

void AudioManager::PlaySFX(AudioID id) {
    auto it = klip_.find(id);
    if (it == klip_.end() || !it->second || !sfxSource) return;
    sfxSource->playOneShot(it->second);
}

void AudioManager::DaftarKlip(AudioID id, std::shared_ptr<AudioClip> klip) {
    if (klip) {
        klip_[id] = std::move(klip);
    } else {
        // AdaKlip only counts keys, so a null clip is erased rather than stored.
        klip_.erase(id);
    }
}

bool AudioManager::AdaKlip(AudioID id) const { return klip_.count(id) > 0; }

void AudioManager::AturVolume(const std::string& kunci, float nilai) {
    PreferenceStore::shared().setFloat(kunci, std::clamp(nilai, 0.0f, 1.0f));
    ZupSimpanPrefs::Minta();
    TerapkanVolume();
}

void AudioManager::TerapkanVolume() {
    PreferenceStore& p = PreferenceStore::shared();
    AudioEngine::shared().listener().setVolume(std::clamp(p.getFloat(KUNCI_MASTER, 1.0f), 0.0f, 1.0f));
    if (sfxSource) sfxSource->setVolume(std::clamp(p.getFloat(KUNCI_SFX, 1.0f), 0.0f, 1.0f));
    if (musicSource) musicSource->setVolume(std::clamp(p.getFloat(KUNCI_MUSIK, 1.0f), 0.0f, 1.0f));
}

void VolumeSettingsManager::start() { Muat(); }

void VolumeSettingsManager::Muat() {
    PreferenceStore& p = PreferenceStore::shared();
    // Clamped again on reading, since the stored value may have been written without a range
    // check.
    master_ = std::clamp(p.getFloat(AudioManager::KUNCI_MASTER, 1.0f), 0.0f, 1.0f);
    mesin_ = std::clamp(p.getFloat(AudioManager::KUNCI_MESIN, 1.0f), 0.0f, 1.0f);
    terapkan();
}

void VolumeSettingsManager::SetEngineVolume(float nilai) {
    mesin_ = std::clamp(nilai, 0.0f, 1.0f);
    PreferenceStore::shared().setFloat(AudioManager::KUNCI_MESIN, mesin_);
    ZupSimpanPrefs::Minta();
    terapkan();
}

void VolumeSettingsManager::SetMasterVolume(float nilai) {
    master_ = std::clamp(nilai, 0.0f, 1.0f);
    PreferenceStore::shared().setFloat(AudioManager::KUNCI_MASTER, master_);
    ZupSimpanPrefs::Minta();
    // Without an AudioManager the value is still stored and still reaches the engine sounds below.
    if (AudioManager* am = AudioManager::Instance.get()) am->TerapkanVolume();
    terapkan();
}

void VolumeSettingsManager::terapkan() {
    // Engine 0.5 and master 0.8 give 0.4. The check matters because calling an empty std::function
    // throws.
    if (AturSemuaMesin) AturSemuaMesin(mesin_ * master_);
}

}  // namespace zup::game
