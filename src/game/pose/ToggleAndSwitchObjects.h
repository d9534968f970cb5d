#pragma once
// The riding HUD's position switch ("switch_posduduk" with its label
// "TextPosDuduk"), style button ("Gaya1") and rev button ("Geber"): they show
// and hide prepared objects (two riding positions, style objects, rev
// animation groups) and play the rev sound while the rev button is held.
// This is the local variant: everything happens on this device.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class AudioClip;
class AudioSource;
class Button;
class Text;
}

namespace zup::game {

class ToggleAndSwitchObjects : public Behaviour {
public:
    struct AnimationInfo {
        int id = 0;
        std::vector<Ref<GameObject>> animationObjects;
    };

    std::vector<Ref<Button>> toggleButtons;
    std::vector<Ref<GameObject>> objectsToToggle;
    Ref<GameObject> Posisi1, Posisi2;
    Ref<Button> switchButton;
    Ref<Text> buttonText;
    std::vector<AnimationInfo> animations;
    Ref<Button> animationSwitchButton;
    std::shared_ptr<AudioClip> switchSound;
    std::shared_ptr<AudioSource> audioSource;
    int currentAnimationIndex = 0;
    bool isPosisi1Active = true;
    bool isTouching = false;

    void ActivateObject(int index);
    void SwitchObjectsAndText();
    void OnButtonPointerDown();
    void OnButtonPointerUp();
    void StartAnimationSwitch();
    void StopAnimationSwitch();
    void HideAllAnimationObjects();
    void ActivateObjectsByID(int id);
    void SwitchAnimationObjects();

    void start() override;
    void onDestroy() override;
};

}  // namespace zup::game
