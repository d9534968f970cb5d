#pragma once
// The "limited" panel over the buy panel: for a locked bike the player does
// not own it replaces the buy panel, counts down once a second and makes the
// buy button unusable; when the lock runs out the panels swap back.

#include <string>

#include "platform/core/Core.h"
#include "platform/text/TimeSpan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game {

class MotorLimitedUI : public Behaviour {
public:
    static inline Ref<MotorLimitedUI> Instance;

    Ref<GameObject> normalBuyPanel;
    Ref<GameObject> lockedPanel;
    Ref<Text> countdownText;
    Ref<Text> labelText;
    Ref<Button> buyButtonToDisable;
    std::string defaultLabel = "🔒 LIMITED EDITION";

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    /// After the garage set its buy panel for the bike (hidden when it is the player's).
    void Refresh(const std::string& motorId);
    void UpdateUI();
    static std::string FormatCountdown(TimeSpan sisa);
    const std::string& currentMotorID() const { return currentMotorID_; }

private:
    std::string currentMotorID_;
    float refreshTimer_ = 0;
    bool isVisibleForOwnedMotor_ = false;
};

}  // namespace zup::game
