/*
 * Fills one shop slot from an offer and keeps its countdown running. Setup decides the sold-out
 * and expired states once, and update then refreshes the badge about once a second until the offer
 * ends. RefreshCountdown writes the text and switches the pulse on or off, while _pulseActive
 * keeps a single tween alive at a time. Disabling or destroying the slot stops the pulse.
 */
#include "game/live/TokenShopItemSlot.h"

#include <cstdio>

#include "game/economy/EkonomiRebase.h"
#include "game/economy/TokenManager.h"
#include "game/live/GachaWidget.h"
#include "platform/core/Time.h"
#include "platform/text/NumberFormat.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTween.h"

namespace zup::game::Gacha::Token {

using namespace widget;

namespace {

std::string dua(int64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", (long long)v);
    return buf;
}

}  // namespace

// The largest unit present picks the layout, with "h", "j" and "m" marking days, hours and
// minutes. 1 day 3 hours 5 minutes gives "1h 03j 05m", 90 minutes gives "01:30:00" and 75 seconds
// gives "01:15".
std::string TokenShopItemSlot::FormatRemaining(TimeSpan t) {
    if (t.ticks() <= 0) return "Habis";
    if (t.totalDays() >= 1)
        return std::to_string(int64_t(t.totalDays())) + "h " + dua(t.hours()) + "j " + dua(t.minutes()) + "m";
    if (t.totalHours() >= 1) return dua(t.hours()) + ":" + dua(t.minutes()) + ":" + dua(t.seconds());
    if (t.totalMinutes() >= 1) return dua(t.minutes()) + ":" + dua(t.seconds());
    return "00:" + dua(t.seconds());
}

// Limits belong to the calmer side: exactly 24 hours is one full day, so it gets colorWarning and
// not colorUrgent.
Color TokenShopItemSlot::GetUrgencyColor(TimeSpan t) const {
    if (t.totalHours() < 1) return colorCritical;
    if (t.totalDays() < 1) return colorUrgent;
    if (t.totalDays() < 7) return colorWarning;
    return colorRelaxed;
}

void TokenShopItemSlot::Setup(std::shared_ptr<TokenShopItem> item,
                              std::function<void(const std::shared_ptr<TokenShopItem>&)> onClick) {
    _item = std::move(item);
    _onClickCallback = std::move(onClick);
    if (!_item) return;
    const TokenShopItem& it = *_item;
    if (Image* i = iconImage.get(); i && it.icon) i->setSprite(it.icon);
    tulis(nameText, EkonomiRebase::NamaTokoHoki(it.displayName, it.coinAmount));
    tulis(costText, "🎫 " + NumberFormat::format(it.tokenCost, "N0"));
    if (EkonomiRebase::Aktif() && it.coinAmount > 0)
        tulis(descText, "SELAMAT KAMU DAPAT " + EkonomiRebase::Singkat(EkonomiRebase::KoinTokoHoki(it.coinAmount)));
    else
        tulis(descText, it.description);
    _isSoldOut = it.oneTimePurchase && TokenManager::Instance && TokenManager::HasPurchased(&it);
    _isExpired = it.IsExpired();
    tampil(soldOutOverlay, _isSoldOut);
    // Sold out takes precedence, so the two overlays are not shown together.
    tampil(expiredOverlay, _isExpired && !_isSoldOut);
    tulis(expiredText, "⏰ WAKTU HABIS");
    const bool badge = it.HasTimeLimit() && !_isExpired && !_isSoldOut;
    tampil(countdownBadge, badge);
    _refreshTimer = 0;
    if (badge) RefreshCountdown();
    else StopPulse();
    if (Button* b = buyButton.get()) {
        b->setInteractable(!_isSoldOut && !_isExpired);
        // Setup can run again on the same slot; without this, one click would also fire the
        // listener of the earlier call.
        b->onClick().removeAllListeners();
        // The listener goes through a Ref and checks it, so it does not rely on the slot still
        // existing.
        Ref<TokenShopItemSlot> diri = this;
        b->onClick().addListener([diri] {
            TokenShopItemSlot* s = diri.get();
            if (s && s->_onClickCallback) s->_onClickCallback(s->_item);
        });
    }
}

void TokenShopItemSlot::RefreshCountdown() {
    if (!_item) return;
    const TimeSpan sisa = _item->GetTimeRemaining();
    tulis(countdownText, "⏰ " + FormatRemaining(sisa), GetUrgencyColor(sisa));
    if (sisa.totalHours() < 1) StartPulse();
    else StopPulse();
}

void TokenShopItemSlot::StartPulse() {
    GameObject* badge = countdownBadge.get();
    // RefreshCountdown calls this every second in the last hour, so an active pulse must return
    // early or tweens would pile up on the badge.
    if (_pulseActive || !badge) return;
    Transform& t = badge->transform();
    t.setLocalScale({1, 1, 1});
    _pulseTween = UiTween::scale(t, {1.12f, 1.12f, 1.12f}, 0.45f);
    // Endless yoyo loops on unscaled time keep the badge pulsing while the game's time scale is
    // zero.
    if (_pulseTween) _pulseTween->setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo).setTimeMode(TweenTime::Unscaled);
    _pulseActive = true;
}

void TokenShopItemSlot::StopPulse() {
    if (!_pulseActive) return;
    if (_pulseTween) _pulseTween->kill();
    _pulseTween.reset();
    // The tween may be killed in mid-swing, so the scale is put back to 1 by hand.
    if (GameObject* badge = countdownBadge.get()) badge->transform().setLocalScale({1, 1, 1});
    _pulseActive = false;
}

void TokenShopItemSlot::update() {
    if (!_item || !_item->HasTimeLimit() || _isExpired || _isSoldOut) return;
    _refreshTimer += Time::unscaledDeltaTime();
    if (_refreshTimer < 1) return;
    _refreshTimer = 0;
    // While the offer is open only the countdown is refreshed. Past the end, _isExpired is set and
    // the guard at the top stops further work until the next Setup.
    if (!_item->IsExpired()) return RefreshCountdown();
    _isExpired = true;
    StopPulse();
    tampil(countdownBadge, false);
    tampil(expiredOverlay, !_isSoldOut);
    if (Button* b = buyButton.get()) b->setInteractable(false);
}

// After the slot is enabled again, the next refresh from update restarts the pulse if under an
// hour remains.
void TokenShopItemSlot::onDisable() { StopPulse(); }

void TokenShopItemSlot::onDestroy() { StopPulse(); }

}  // namespace zup::game::Gacha::Token
