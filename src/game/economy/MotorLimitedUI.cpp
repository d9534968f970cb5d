/*
 * Switches between the buy panel and the locked panel for the selected bike. Refresh stores the
 * bike and decides whether the lock display applies at all; UpdateUI then sets panels, button and
 * countdown from LimitedMotorManager, and update() repeats that each second.
 */
#include "game/economy/MotorLimitedUI.h"

#include "game/economy/LimitedMotorManager.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

void MotorLimitedUI::awake() { claimSingleton(Instance, this); }

void MotorLimitedUI::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void MotorLimitedUI::start() {
    if (GameObject* p = lockedPanel.get()) p->setActive(false);
}

void MotorLimitedUI::Refresh(const std::string& motorId) {
    currentMotorID_ = motorId;
    refreshTimer_ = 0;
    GameObject* beli = normalBuyPanel.get();
    // Read here and not in UpdateUI, which hides the buy panel itself for a locked bike; read
    // later, that would look like an owned one. A missing panel counts as owned.
    isVisibleForOwnedMotor_ = !beli || !beli->activeSelf();
    UpdateUI();
}

void MotorLimitedUI::UpdateUI() {
    GameObject* kunci = lockedPanel.get();
    if (isVisibleForOwnedMotor_) {
        if (kunci) kunci->setActive(false);
        return;
    }
    LimitedMotorManager* m = LimitedMotorManager::Instance.get();
    // Without a manager the bike counts as unlocked; a true result therefore also means m is not
    // null further down.
    const bool terkunci = m && m->IsLocked(currentMotorID_);
    if (kunci) kunci->setActive(terkunci);
    if (GameObject* beli = normalBuyPanel.get()) beli->setActive(!terkunci);
    if (Button* b = buyButtonToDisable.get()) b->setInteractable(!terkunci);
    if (!terkunci) return;
    if (Text* t = labelText.get(); t && t->text().empty()) t->setText(defaultLabel);
    if (Text* t = countdownText.get()) t->setText(FormatCountdown(m->GetTimeRemaining(currentMotorID_)));
}

void MotorLimitedUI::update() {
    if (currentMotorID_.empty() || isVisibleForOwnedMotor_) return;
    // Unscaled time keeps the countdown running while the game is paused.
    refreshTimer_ += Time::unscaledDeltaTime();
    if (refreshTimer_ < 1.0f) return;
    refreshTimer_ = 0;
    UpdateUI();
}

std::string MotorLimitedUI::FormatCountdown(TimeSpan sisa) {
    const int64_t total = sisa.ticks() / TimeSpan::kTicksPerSecond;
    if (total <= 0) return "Unlocked!";
    // 93784 s gives 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds, shown as
    // "Unlock in 1d 2h 3m".
    const int64_t hari = total / 86400, jam = total / 3600 % 24, menit = total / 60 % 60, detik = total % 60;
    if (hari >= 1) return TextFormat::format("Unlock in {0}d {1}h {2}m", hari, jam, menit);
    if (total >= 3600) return TextFormat::format("Unlock in {0}h {1}m {2}s", jam, menit, detik);
    if (total >= 60) return TextFormat::format("Unlock in {0}m {1}s", menit, detik);
    return TextFormat::format("Unlock in {0}s", detik);
}

}  // namespace zup::game
