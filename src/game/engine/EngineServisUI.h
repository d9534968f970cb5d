#pragma once
// The engine status line and service button of the bike on show: healthy,
// struggling (with a hint about the recipe) or blown, and the service that
// repairs a blown engine (by advert while that repair is on, else for coins,
// the first one free).

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class GameObject;
class Text;
}  // namespace zup

namespace zup::game {

class MotorModManager;

class EngineServisUI : public Behaviour {
public:
    /// The bike on show (the garage answers; unset: the lobby's "MotorLobi").
    static inline std::function<const MotorModManager*()> motorDipamerkan;

    Ref<GameObject> overheatPanel;
    Ref<Text> statusText;
    Ref<Button> servisButton;
    Color colorSehat{0.3f, 1, 0.4f, 1}, colorRingan{1, 0.75f, 0.1f, 1}, colorParah{1, 0.3f, 0.3f, 1};
    static constexpr float PERIODE = 0.25f;

    /// The heading followed by the hint about the recipe's bad parts.
    static std::string PetunjukRacikan(const std::string& heading, int badParts);

    void start() override;
    void update() override;
    void OnServis();
    /// Refreshes at the next frame.
    void SegarkanNanti() { timer_ = 0; }

    /// The lobby's status line and button, built in code.
    static EngineServisUI* buatDiLobi();

private:
    std::string motorId() const;
    void segarkan(const std::string& id);
    void jalankanServis(const std::string& id);
    float timer_ = 0;
    std::string terakhir_;
    bool pernah_ = false;
};

}  // namespace zup::game
