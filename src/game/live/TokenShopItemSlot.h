#pragma once
// One offer of the luck-token shop: icon, name, price, description, the
// sold-out and ended overlays, and a countdown badge that ticks once a second
// on real time and pulses in its last hour.
#include <functional>
#include <memory>

#include "game/live/TokenShopData.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Image;
class Text;
class Tween;
}  // namespace zup

namespace zup::game::Gacha::Token {

class TokenShopItemSlot : public Behaviour {
public:
    Ref<Image> iconImage;
    Ref<Text> nameText, costText, descText;
    Ref<Button> buyButton;
    Ref<GameObject> soldOutOverlay, expiredOverlay;
    Ref<Text> expiredText;
    Ref<GameObject> countdownBadge;
    Ref<Text> countdownText;
    Color colorRelaxed{0.94f, 0.82f, 0.38f, 1};
    Color colorWarning{1, 0.85f, 0.24f, 1};
    Color colorUrgent{1, 0.62f, 0.17f, 1};
    Color colorCritical{1, 0.24f, 0.24f, 1};

    void Setup(std::shared_ptr<TokenShopItem> item, std::function<void(const std::shared_ptr<TokenShopItem>&)> onClick);
    static std::string FormatRemaining(TimeSpan t);
    Color GetUrgencyColor(TimeSpan t) const;

    void update() override;
    void onDisable() override;
    void onDestroy() override;

    const TokenShopItem* Item() const { return _item.get(); }
    bool IsExpired() const { return _isExpired; }
    bool IsSoldOut() const { return _isSoldOut; }
    bool Pulsing() const { return _pulseActive; }

private:
    void RefreshCountdown();
    void StartPulse();
    void StopPulse();

    std::shared_ptr<TokenShopItem> _item;
    std::function<void(const std::shared_ptr<TokenShopItem>&)> _onClickCallback;
    bool _isExpired = false;
    bool _isSoldOut = false;
    std::shared_ptr<Tween> _pulseTween;
    bool _pulseActive = false;
    float _refreshTimer = 0;
};

}  // namespace zup::game::Gacha::Token
