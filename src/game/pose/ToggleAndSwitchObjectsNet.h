#pragma once
// The networked position switch and rev button: on every bike. The player's
// own bike binds the HUD's "switch_posduduk", "Gaya1" and "Geber" and tells
// the other players which position it shows and when its rev sound plays;
// copies of other players' bikes only carry the sound source and apply what
// their owner sends ("RPC_UpdatePlayerPosition", "RPC_PlaySound",
// "RPC_StopSound"); calls from anyone else are refused and logged.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/net/NetTypes.h"
#include "platform/net/NetValue.h"

namespace zup {
class AudioClip;
class AudioSource;
class BikeNetView;
class Button;
class Text;
}

namespace zup::game {

class ToggleAndSwitchObjectsNet : public Behaviour {
public:
    struct AnimationInfo2 {
        std::vector<Ref<GameObject>> animationObjects;
    };

    std::vector<Ref<Button>> toggleButtons;
    std::vector<Ref<GameObject>> objectsToToggle;
    Ref<GameObject> Posisi1, Posisi2;
    Ref<Button> switchButton;
    Ref<Text> buttonText;
    bool isSoundPlaying = false;
    std::vector<AnimationInfo2> animations;
    Ref<Button> animationSwitchButton;
    std::shared_ptr<AudioClip> switchSound;
    std::shared_ptr<AudioSource> audioSource;
    int currentAnimationIndex = 0;
    bool isPosisi1Active = true;
    Ref<GameObject> bikeObject;

    void ActivateObject(int index);
    void SwitchObjectsAndText();
    void SwitchToPosisi1();
    void SwitchToPosisi2();
    void StartAnimationSwitch();
    void StopAnimationSwitch();
    void SwitchAnimationObjects();
    void PlaySound();
    void StopSound();
    void ResetAllObjects();

    /// The remote calls as a copy receives them (the view's handlers call these).
    void RPC_UpdatePlayerPosition(const NetArray& args, const NetMessageInfo& info);
    void RPC_PlaySound(const NetArray& args, const NetMessageInfo& info);
    void RPC_StopSound(const NetArray& args, const NetMessageInfo& info);

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    BikeNetView* view() const;
    bool milikSendiri() const;
    bool dariPemilik(const NetMessageInfo& info, const char* call) const;
    void send(const char* method, const NetArray& args);
    void tampilPosisi(bool posisi1);
    std::vector<int> tokens_;
};

}  // namespace zup::game
