#pragma once
// The big 3-2-1-GO of a creator race, counted on each room client's own clock
// when "/start" reaches it. It drives the race start lights and tells the
// shared race timer when GO comes; nothing of it is sent.

#include <functional>
#include <memory>

#include "platform/core/Core.h"
#include "platform/core/Event.h"

namespace zup {
class AudioClip;
class AudioSourceComponent;
class Text;
}  // namespace zup

namespace zup::game {

class MabarRaceCountdown : public Behaviour {
public:
    static constexpr int URUTAN_KANVAS = 600;
    static inline Ref<MabarRaceCountdown> Instance;

    Ref<GameObject> panelKhususBalap;
    Ref<Text> countdownText;
    float perDigitDuration = 1;
    float holdGoDuration = 1.5f;
    float punchStartScale = 1.8f;
    float punchDuration = 0.4f;
    std::shared_ptr<AudioClip> beepSound, goSound;
    Ref<AudioSourceComponent> audioSource;

    static Event<int>& OnCountdownStep();
    static Event<>& OnCountdownReset();

    bool IsRunning() const { return _running; }
    /// Ignored (the action never called) while a countdown runs.
    void StartCountdown(std::function<void()> onSelesai = {});
    void PastikanKeliatan();

    /// The countdown of an online map with its own panel, text and sounds.
    static MabarRaceCountdown* BangunDiMap();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Routine Hitung(std::function<void()> onSelesai);
    void Denyut();
    bool _running = false;
};

}  // namespace zup::game
