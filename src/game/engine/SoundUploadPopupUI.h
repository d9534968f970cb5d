#pragma once
// The popup where the player picks a sound file for a layer of the shown
// bike's engine, resets one layer or all of them to the built-in sound, and
// sees which layers carry his own sound. CustomSoundManager does the work.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Component.h"

namespace zup {
class Button;
class GameObject;
class Text;
}  // namespace zup

namespace zup::game {

class AdvancedEngineAudio;

class SoundUploadPopupUI : public Behaviour {
public:
    static constexpr const char* LABEL_CUSTOM = "<color=#00FF00>CUSTOM</color>";
    static constexpr const char* LABEL_STANDAR = "STANDAR";

    struct LabelLayer {
        std::string layerName;
        Ref<Text> label;
    };

    /// @name Scene fields
    ///@{
    Ref<GameObject> popupPanel;
    Ref<Button> btnClose;
    Ref<Text> statusText;
    Ref<Button> btnBrowseIdle, btnBrowseRevA, btnBrowseRevB, btnBrowseRelA, btnBrowseRevving;
    Ref<Button> btnResetIdle, btnResetRevA, btnResetRevB, btnResetRelA, btnResetRevving, btnResetAll;
    Ref<Text> labelIdle, labelRevA, labelRevB, labelRelA, labelRevving;
    std::vector<LabelLayer> labelTambahan;
    ///@}

    Ref<AdvancedEngineAudio> engineAudio;
    std::string currentMotorID;
    std::shared_ptr<AudioClip> defaultIdleClip, defaultRevAClip, defaultRevBClip;

    void start() override;

    /// From the bike controller's own engine sound source; finds the engine in its parents.
    void OpenPopup(const std::string& motorId, AudioSourceComponent* engineSource);
    void OpenPopup(const std::string& motorId, AdvancedEngineAudio* engine);
    void OnBrowseLayer(std::string_view layer);
    void OnResetLayer(std::string_view layer);
    void OnResetAll();
    void OnCloseClicked();
    AudioSourceComponent* GetAudioSource(std::string_view layer) const;
    std::shared_ptr<AudioClip> GetDefaultClip(std::string_view layer) const;
    void SetStatus(const std::string& text);
    void UpdateLayerLabels();
    bool isOpen() const;

    /// The lobby's popup and the button that opens it for the bike on show, built in code.
    static SoundUploadPopupUI* buatDiLobi();
    /// The lobby's rule for its upload button: opens the popup for the bike on show
    /// when its controller has an engine sound source; false when nothing opened.
    static bool BukaUntukMotorLobi(SoundUploadPopupUI* popup);

private:
    void selesai(const std::string& pesan);
};

}  // namespace zup::game
