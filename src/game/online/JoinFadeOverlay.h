#pragma once
// The one overlay of the run that covers the screen while the player travels
// into a room: fades in, loads a scene, stays up across loads until the room's
// map has loaded, a failed join ends it, or 20 s of real time have passed.

#include <string>

#include "platform/core/Core.h"

namespace zup {
class CanvasGroup;
class Text;
}  // namespace zup

namespace zup::game {

class JoinFadeOverlay : public Behaviour {
public:
    static inline Ref<JoinFadeOverlay> Instance;

    Ref<GameObject> fadeCanvasObject;
    Ref<CanvasGroup> fadeCanvasGroup;
    Ref<Text> txtStatus;
    float fadeDuration = 0.5f;
    std::string launcherSceneName = "Mabar-Launcher";
    float safetyTimeout = 20.0f;
    bool _joining = false;
    float _joinElapsed = 0;

    /// Builds the persistent overlay with its canvas (once per run).
    static JoinFadeOverlay& Buat();

    void BeginJoinAndLoad(const std::string& roomName, const std::string& sceneName);
    /// "{s}" in the message becomes the seconds left; without it they go on the next line.
    void ShowCountdownThenLoad(const std::string& message, int seconds, const std::string& sceneName);
    void EndJoin();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    Routine fade(float target, bool akhiri);
    Routine masukLalu(std::string scene);
    Routine hitungLalu(std::string pesan, int detik, std::string scene);
    Routine tutupNanti(int perjalanan);
    void mulaiTutup();
    void setStatus(const std::string& s);
    RoutineHandle _fadeCo;
    EventToken sceneToken_{};
    bool dengar_ = false;
    int perjalanan_ = 0;
};

}  // namespace zup::game
