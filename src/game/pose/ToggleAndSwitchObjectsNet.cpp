/*
 * Shares a bike's riding position and rev sound between players. On the owner's device, HUD clicks
 * change the objects locally and then send messages through the bike's net view; on the other
 * devices the RPC_ handlers check the sender and replay the change on their copy of the bike. For
 * that reason start registers the handlers on each bike that has a view, but hooks up the buttons
 * on the player's own bike alone. isPosisi1Active and isSoundPlaying are written from both paths.
 */
#include "game/pose/ToggleAndSwitchObjectsNet.h"

#include "game/ride/BikeNetView.h"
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
GameObject* cari(const char* name, const char* pesan) {
    GameObject* go = GameObject::find(name);
    if (!go) Log::error(pesan);
    return go;
}
}  // namespace

BikeNetView* ToggleAndSwitchObjectsNet::view() const {
    GameObject* bike = bikeObject.get();
    return bike ? BikeNetView::of(*bike) : nullptr;
}

// Gate for the methods behind the HUD: without a view, or on another player's bike, they do
// nothing. The RPC_ handlers and tampilPosisi bypass it, since they have to work on bikes this
// player does not own.
bool ToggleAndSwitchObjectsNet::milikSendiri() const {
    const BikeNetView* v = view();
    return v && v->isMine();
}

void ToggleAndSwitchObjectsNet::start() {
    if (!Posisi1) Log::error("Posisi1 tidak ditemukan!");
    if (!Posisi2) Log::error("Posisi2 tidak ditemukan!");
    // The bike this sits on: its view says whose it is.
    if (!bikeObject) bikeObject = &transform().root().gameObject();
    BikeNetView* v = view();
    if (!v) return;  // offline: the local variant serves the HUD
    audioSource = AudioEngine::shared().createSource();
    audioSource->setClip(switchSound);
    // The clip plays once per start, so it can end with no stop call; update watches for that.
    audioSource->setLoop(false);
    audioSource->setSpatialBlend(1);
    audioSource->setMinDistance(2);
    audioSource->setMaxDistance(15);
    audioSource->setRolloffMode(AudioRolloff::Logarithmic);
    Ref<ToggleAndSwitchObjectsNet> self = this;
    // Wraps a member function as a message handler. The Ref is tested on each call, so a message
    // that arrives after this component is gone does nothing.
    auto handler = [self](void (ToggleAndSwitchObjectsNet::*fn)(const NetArray&, const NetMessageInfo&)) {
        return [self, fn](const NetArray& args, const NetMessageInfo& info) {
            if (auto* s = self.get()) (s->*fn)(args, info);
        };
    };
    // The tokens are kept so that onDestroy can take the handlers off the view again.
    tokens_.push_back(v->addCallHandler("RPC_UpdatePlayerPosition", handler(&ToggleAndSwitchObjectsNet::RPC_UpdatePlayerPosition)));
    tokens_.push_back(v->addCallHandler("RPC_PlaySound", handler(&ToggleAndSwitchObjectsNet::RPC_PlaySound)));
    tokens_.push_back(v->addCallHandler("RPC_StopSound", handler(&ToggleAndSwitchObjectsNet::RPC_StopSound)));
    // Only the player's own bike takes the HUD's buttons.
    if (!v->isMine()) return;
    GameObject* gaya = cari("Gaya1", "Button Gaya1 tidak ditemukan!");
    GameObject* geber = cari("Geber", "Button Geber tidak ditemukan!");
    GameObject* posisi = cari("switch_posduduk", "Button switch_posduduk tidak ditemukan!");
    GameObject* label = cari("TextPosDuduk", "TextPosDuduk tidak ditemukan!");
    toggleButtons.clear();
    // One entry is pushed even when the button is missing, so index 0 exists below and may hold
    // null.
    toggleButtons.push_back(gaya ? gaya->getComponent<Button>() : nullptr);
    animationSwitchButton = geber ? geber->getComponent<Button>() : nullptr;
    switchButton = posisi ? posisi->getComponent<Button>() : nullptr;
    buttonText = label ? label->getComponentInChildren<Text>(true) : nullptr;
    for (const AnimationInfo2& a : animations)
        for (const auto& o : a.animationObjects) show(o, false);
    if (!animations.empty() && !animations[0].animationObjects.empty()) show(animations[0].animationObjects[0], true);
    for (auto& o : objectsToToggle) show(o, false);
    show(Posisi2, false);
    if (Button* b = toggleButtons[0].get())
        b->onClick().addListener([self] {
            if (auto* s = self.get()) s->ActivateObject(0);
        });
    if (Button* b = switchButton.get())
        b->onClick().addListener([self] {
            if (auto* s = self.get()) s->SwitchObjectsAndText();
        });
    if (Button* b = animationSwitchButton.get()) {
        auto* trigger = b->gameObject().addComponent<EventTrigger>();
        trigger->addListener(EventTriggerType::PointerDown, [self](BaseEventData&) {
            if (auto* s = self.get()) s->StartAnimationSwitch();
        });
        trigger->addListener(EventTriggerType::PointerUp, [self](BaseEventData&) {
            if (auto* s = self.get()) s->StopAnimationSwitch();
        });
    }
}

void ToggleAndSwitchObjectsNet::onDestroy() {
    if (BikeNetView* v = view())
        for (int t : tokens_) v->removeCallHandler(t);
    if (audioSource) audioSource->stop();
}

void ToggleAndSwitchObjectsNet::update() {
    // A clip that ended by itself would leave the flag set and never play again.
    if (isSoundPlaying && audioSource && !audioSource->isPlaying()) isSoundPlaying = false;
}

// Does nothing without a view. The message goes to the other players, so the caller has to make
// the change on this device itself.
void ToggleAndSwitchObjectsNet::send(const char* method, const NetArray& args) {
    if (BikeNetView* v = view()) v->sendToOthers(method, args);
}

// Hides both positions and the style objects; callers then show the one they want.
void ToggleAndSwitchObjectsNet::ResetAllObjects() {
    for (auto& o : objectsToToggle) show(o, false);
    show(Posisi1, false);
    show(Posisi2, false);
}

void ToggleAndSwitchObjectsNet::ActivateObject(int index) {
    if (!milikSendiri()) return;
    // The reset runs before the range check, so an index outside the list leaves everything hidden
    // and the rev button unchanged.
    ResetAllObjects();
    StopSound();
    if (index >= 0 && index < static_cast<int>(objectsToToggle.size())) {
        show(objectsToToggle[static_cast<size_t>(index)], true);
        if (Button* b = animationSwitchButton.get()) b->gameObject().setActive(false);
    }
}

void ToggleAndSwitchObjectsNet::SwitchObjectsAndText() {
    if (!milikSendiri()) return;
    StopSound();
    ResetAllObjects();
    if (isPosisi1Active) SwitchToPosisi2();
    else SwitchToPosisi1();
    // Flipped before sending, so the message carries the new state. On the first click the flag is
    // true, Posisi2 is shown, the flag becomes false, and others receive false, which tampilPosisi
    // also turns into Posisi2. The view cannot be null below, because milikSendiri has already
    // found it.
    isPosisi1Active = !isPosisi1Active;
    // Kept by the room: a player who joins later sees the last position.
    view()->sendToOthersBuffered("RPC_UpdatePlayerPosition",
                                 {NetValue(static_cast<int32_t>(view()->viewId())), NetValue(isPosisi1Active)});
}

void ToggleAndSwitchObjectsNet::SwitchToPosisi2() {
    if (!milikSendiri()) return;
    // With either object missing, the label and the rev button keep their state.
    if (!Posisi1 || !Posisi2) {
        Log::warning("Posisi1 atau Posisi2 tidak diinisialisasi.");
        return;
    }
    ResetAllObjects();
    show(Posisi1, false);
    show(Posisi2, true);
    if (Text* t = buttonText.get()) t->setText("Pos Santai");
    if (Button* b = animationSwitchButton.get()) b->gameObject().setActive(false);
}

void ToggleAndSwitchObjectsNet::SwitchToPosisi1() {
    if (!milikSendiri()) return;
    if (!Posisi1 || !Posisi2) {
        Log::warning("Posisi1 atau Posisi2 tidak diinisialisasi.");
        return;
    }
    ResetAllObjects();
    show(Posisi1, true);
    show(Posisi2, false);
    if (Text* t = buttonText.get()) t->setText("Pos Balap");
    // The rev button is offered in this position only; SwitchToPosisi2 hides it.
    if (Button* b = animationSwitchButton.get()) b->gameObject().setActive(true);
}

// A press moves to the next animation group first and then makes sure the sound runs, because the
// group change may have just stopped it. The release stops the sound but keeps the group.
void ToggleAndSwitchObjectsNet::StartAnimationSwitch() {
    if (!milikSendiri()) return;
    SwitchAnimationObjects();
    PlaySound();
}

void ToggleAndSwitchObjectsNet::StopAnimationSwitch() {
    if (!milikSendiri()) return;
    StopSound();
}

void ToggleAndSwitchObjectsNet::SwitchAnimationObjects() {
    if (!milikSendiri()) return;
    const int n = static_cast<int>(animations.size());
    if (n == 0 || currentAnimationIndex < 0 || currentAnimationIndex >= n) return;
    // The old group is hidden before the new one is shown, so objects belonging to both stay
    // visible, as does the group itself when there is just one. The index wraps around: with three
    // groups, 2 becomes (2 + 1) % 3 = 0.
    for (const auto& o : animations[static_cast<size_t>(currentAnimationIndex)].animationObjects) show(o, false);
    currentAnimationIndex = (currentAnimationIndex + 1) % n;
    for (const auto& o : animations[static_cast<size_t>(currentAnimationIndex)].animationObjects) show(o, true);
    if (currentAnimationIndex == 1) {
        PlaySound();
        send("RPC_PlaySound", {});
    } else {
        StopSound();
    }
}

void ToggleAndSwitchObjectsNet::PlaySound() {
    if (!milikSendiri()) return;
    // Both the source and the flag must be idle. The flag is set and the message sent only when
    // the clip is started here.
    if (audioSource && !audioSource->isPlaying() && !isSoundPlaying) {
        audioSource->play();
        isSoundPlaying = true;
        send("RPC_PlaySound", {});
    }
}

void ToggleAndSwitchObjectsNet::StopSound() {
    if (!milikSendiri()) return;
    // If the clip has already ended by itself, no message is sent and update clears the flag.
    if (audioSource && audioSource->isPlaying()) {
        audioSource->stop();
        isSoundPlaying = false;
        send("RPC_StopSound", {});
    }
}

bool ToggleAndSwitchObjectsNet::dariPemilik(const NetMessageInfo& info, const char* call) const {
    const BikeNetView* v = view();
    // The owner number must be above zero, so a bike without such an owner accepts no message,
    // even if the sender's number is equal to it.
    if (v && v->ownerActor() > 0 && info.senderActor == v->ownerActor()) return true;
    Log::warning(std::string("[ToggleAndSwitchObjectsNet] ") + call + " from player " + std::to_string(info.senderActor) +
                 " refused: not the bike's owner");
    return false;
}

void ToggleAndSwitchObjectsNet::RPC_UpdatePlayerPosition(const NetArray& args, const NetMessageInfo& info) {
    if (!dariPemilik(info, "RPC_UpdatePlayerPosition")) return;
    // The arguments are read only when there are exactly two, so the indexing stays in range. A
    // wrong count leaves both values empty and is refused together with values of the wrong type.
    const auto id = args.size() == 2 ? args[0].asInt() : std::nullopt;
    const auto flag = args.size() == 2 ? args[1].asBool() : std::nullopt;
    if (!id || !flag) {
        Log::warning("[ToggleAndSwitchObjectsNet] RPC_UpdatePlayerPosition with bad arguments refused");
        return;
    }
    // The message names its bike by view id, so the change goes to the component found under that
    // bike, which need not be this one. An id with no object here is dropped silently.
    GameObject* target = BikeNetView::objectOfView(*id);
    const BikeNetView* tv = target ? BikeNetView::of(*target) : nullptr;
    // The named bike must be the sender's own too.
    if (!tv || tv->ownerActor() != info.senderActor) {
        if (tv) Log::warning("[ToggleAndSwitchObjectsNet] RPC_UpdatePlayerPosition for another player's bike refused");
        return;
    }
    // Inactive children are searched as well, because the component may sit on an object that is
    // currently hidden.
    auto* other = target->getComponentInChildren<ToggleAndSwitchObjectsNet>(true);
    if (!other) return;
    other->tampilPosisi(*flag);
}

// Sets the objects and the flag but leaves the label and the rev button alone, as those show the
// state of this player's own bike. True means Posisi1.
void ToggleAndSwitchObjectsNet::tampilPosisi(bool posisi1) {
    show(Posisi1, posisi1);
    show(Posisi2, !posisi1);
    isPosisi1Active = posisi1;
}

void ToggleAndSwitchObjectsNet::RPC_PlaySound(const NetArray& args, const NetMessageInfo& info) {
    if (!dariPemilik(info, "RPC_PlaySound")) return;
    if (!args.empty()) {
        Log::warning("[ToggleAndSwitchObjectsNet] RPC_PlaySound with bad arguments refused");
        return;
    }
    // A repeated message while the clip runs does not restart it. The flag is set either way, and
    // update resets it once the clip has ended.
    if (audioSource && !audioSource->isPlaying()) audioSource->play();
    isSoundPlaying = true;
}

void ToggleAndSwitchObjectsNet::RPC_StopSound(const NetArray& args, const NetMessageInfo& info) {
    if (!dariPemilik(info, "RPC_StopSound")) return;
    if (!args.empty()) {
        Log::warning("[ToggleAndSwitchObjectsNet] RPC_StopSound with bad arguments refused");
        return;
    }
    // The clip may have ended here before the message arrived; the flag is cleared in both cases.
    if (audioSource && audioSource->isPlaying()) audioSource->stop();
    isSoundPlaying = false;
}

}  // namespace zup::game
