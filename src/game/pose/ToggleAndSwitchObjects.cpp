/*
 * Drives the riding HUD on this device by switching prepared objects on and off. Once start has
 * found the controls by name and hooked them up, a style click goes to ActivateObject, a position
 * click to SwitchObjectsAndText, and holding the rev button runs the pointer-down and pointer-up
 * pair. They meet in ActivateObjectsByID, where group 0 is the resting state and group 1 serves
 * both revving and the second position. Changing style or position also stops the rev sound.
 */
#include "game/pose/ToggleAndSwitchObjects.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {
void show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->setActive(on);
}
template <class T> T* partOf(const char* name) {
    GameObject* go = GameObject::find(name);
    return go ? go->getComponent<T>() : nullptr;
}
}  // namespace

void ToggleAndSwitchObjects::start() {
    // 1. The HUD's controls by name.
    toggleButtons.clear();
    toggleButtons.push_back(partOf<Button>("Gaya1"));
    animationSwitchButton = partOf<Button>("Geber");
    switchButton = partOf<Button>("switch_posduduk");
    if (GameObject* t = GameObject::find("TextPosDuduk")) buttonText = t->getComponentInChildren<Text>(true);
    // 2. The looping rev sound.
    audioSource = AudioEngine::shared().createSource();
    audioSource->setClip(switchSound);
    audioSource->setLoop(true);
    // 3.
    HideAllAnimationObjects();
    ActivateObjectsByID(0);
    for (auto& o : objectsToToggle) show(o, false);
    // Matches the initial isPosisi1Active of true; the first position click relies on the two
    // agreeing.
    show(Posisi2, false);
    // 4.
    Ref<ToggleAndSwitchObjects> self = this;
    // The handlers hold a Ref and test it on each call, because a button can outlive this
    // component. The index is captured by value, so it stays valid after the loop.
    for (size_t i = 0; i < toggleButtons.size(); ++i)
        if (Button* b = toggleButtons[i].get())
            b->onClick().addListener([self, i] {
                if (auto* s = self.get()) s->ActivateObject(static_cast<int>(i));
            });
    if (Button* b = switchButton.get())
        b->onClick().addListener([self] {
            if (auto* s = self.get()) s->SwitchObjectsAndText();
        });
    // 5. The rev button answers presses and releases only.
    if (Button* b = animationSwitchButton.get()) {
        b->setOnClick({});
        auto* trigger = b->gameObject().getComponent<EventTrigger>();
        if (!trigger) trigger = b->gameObject().addComponent<EventTrigger>();
        trigger->triggers().clear();
        trigger->addListener(EventTriggerType::PointerDown, [self](BaseEventData&) {
            if (auto* s = self.get()) s->OnButtonPointerDown();
        });
        trigger->addListener(EventTriggerType::PointerUp, [self](BaseEventData&) {
            if (auto* s = self.get()) s->OnButtonPointerUp();
        });
    }
}

void ToggleAndSwitchObjects::onDestroy() {
    if (audioSource) audioSource->stop();
}

void ToggleAndSwitchObjects::HideAllAnimationObjects() {
    for (const AnimationInfo& a : animations)
        for (const auto& o : a.animationObjects) show(o, false);
}

void ToggleAndSwitchObjects::ActivateObjectsByID(int id) {
    // Hiding comes first so that an object listed in several groups ends up visible if the chosen
    // group has it. Groups sharing the id are all shown, and an unknown id leaves everything
    // hidden.
    HideAllAnimationObjects();
    for (const AnimationInfo& a : animations)
        if (a.id == id)
            for (const auto& o : a.animationObjects) show(o, true);
}

// Picks the group by its place in the list, not by its id, and hides nothing beforehand.
void ToggleAndSwitchObjects::SwitchAnimationObjects() {
    if (currentAnimationIndex < 0 || currentAnimationIndex >= static_cast<int>(animations.size())) return;
    for (const auto& o : animations[static_cast<size_t>(currentAnimationIndex)].animationObjects) show(o, true);
}

void ToggleAndSwitchObjects::StartAnimationSwitch() {
    // The clip loops, so it runs until StopAnimationSwitch; the check keeps a second call from
    // starting it over.
    if (audioSource && !audioSource->isPlaying()) {
        audioSource->play();
        Log::info("[ToggleAndSwitchObjects] rev sound on");
    }
}

void ToggleAndSwitchObjects::StopAnimationSwitch() {
    if (audioSource && audioSource->isPlaying()) {
        audioSource->stop();
        Log::info("[ToggleAndSwitchObjects] rev sound off");
    }
}

void ToggleAndSwitchObjects::OnButtonPointerDown() {
    // The flag pairs presses with releases: a second press while held is ignored, and so is a
    // release without a press.
    if (isTouching) return;
    isTouching = true;
    ActivateObjectsByID(1);
    StartAnimationSwitch();
}

void ToggleAndSwitchObjects::OnButtonPointerUp() {
    if (!isTouching) return;
    isTouching = false;
    StopAnimationSwitch();
    ActivateObjectsByID(0);
}

// An index outside the list still hides both positions and the style objects, but leaves the rev
// button as it was. A valid one hides the rev button until SwitchObjectsAndText returns to
// Posisi1. The position flag is not touched, so the next position click shows the opposite of the
// position last chosen.
void ToggleAndSwitchObjects::ActivateObject(int index) {
    show(Posisi1, false);
    show(Posisi2, false);
    for (auto& o : objectsToToggle) show(o, false);
    StopAnimationSwitch();
    if (index >= 0 && index < static_cast<int>(objectsToToggle.size())) {
        show(objectsToToggle[static_cast<size_t>(index)], true);
        if (Button* b = animationSwitchButton.get()) b->gameObject().setActive(false);
    }
    currentAnimationIndex = 0;
    ActivateObjectsByID(0);
}

void ToggleAndSwitchObjects::SwitchObjectsAndText() {
    StopAnimationSwitch();
    const char* label;
    if (isPosisi1Active) {
        show(Posisi1, false);
        show(Posisi2, true);
        label = "Pos Duduk";
        ActivateObjectsByID(1);
        if (Button* b = animationSwitchButton.get()) b->gameObject().setActive(false);
    } else {
        show(Posisi1, true);
        show(Posisi2, false);
        label = "Pos Balap";
        ActivateObjectsByID(0);
        if (Button* b = animationSwitchButton.get()) b->gameObject().setActive(true);
    }
    if (Text* t = buttonText.get()) t->setText(label);
    Log::info(std::string("[ToggleAndSwitchObjects] ") + label);
    // Flipped after the branch has read it: the first click finds true, shows Posisi2 and stores
    // false, and the second finds false and goes back.
    isPosisi1Active = !isPosisi1Active;
    for (auto& o : objectsToToggle) show(o, false);
}

}  // namespace zup::game
