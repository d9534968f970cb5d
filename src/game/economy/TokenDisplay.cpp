/*
 * Keeps a text label in step with the token balance. The label is subscribed only while enabled,
 * and enabling rewrites it without a flash, so changes missed while disabled just become the new
 * _lastBalance to compare with.
 */
#include "game/economy/TokenDisplay.h"

#include "game/economy/TokenManager.h"
#include "game/economy/ZupWallet.h"
#include "platform/text/TextFormat.h"

namespace zup::game::Gacha::Token {

void TokenDisplay::awake() {
    if (!tokenText) {
        tokenText = gameObject().getComponent<Text>();
        if (!tokenText) tokenText = gameObject().getComponentInChildren<Text>();
    }
    if (Text* t = tokenText.get()) {
        _originalColor = t->color();
        _hasOriginalColor = true;
    }
}

void TokenDisplay::onEnable() {
    langganan_ = TokenManager::OnTokenChanged.add([this] { OnTokenChanged(); });
    Refresh(true);
}

void TokenDisplay::start() { Refresh(true); }

void TokenDisplay::onDisable() { TokenManager::OnTokenChanged.remove(langganan_); }

void TokenDisplay::Refresh(bool initial) {
    Text* t = tokenText.get();
    if (!t) return;
    TokenManager* tm = TokenManager::Instance.get();
    // Without a token service the wallet is read directly, so the label also works in scenes that
    // lack one.
    const int32_t saldo = tm ? tm->GetTokens() : ZupWallet::GetDiamond();
    t->setText(TextFormat::format(format, saldo));
    if (!initial && _hasOriginalColor && saldo != _lastBalance)
        startRoutine(FlashColor(saldo > _lastBalance ? flashAddColor : flashSpendColor));
    _lastBalance = saldo;
}

Routine TokenDisplay::FlashColor(Color target) {
    Ref<Text> label = tokenText;
    if (Text* t = label.get()) t->setColor(target);
    co_await waitSeconds(flashDuration);
    // Returns to the colour saved in awake, not the one found at the start, so overlapping flashes
    // cannot leave a flash colour behind.
    if (Text* t = label.get()) t->setColor(_originalColor);
}

}  // namespace zup::game::Gacha::Token
