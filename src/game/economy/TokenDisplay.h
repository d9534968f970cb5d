#pragma once
// A luck-token balance label: rewritten on every change through the token
// service, flashing one colour when the balance rose and another when it fell.
#include <cstdint>
#include <string>

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace zup::game::Gacha::Token {

class TokenDisplay : public Behaviour {
public:
    Ref<Text> tokenText;
    std::string format = "🎫 {0:N0}";
    Color flashAddColor{0.4f, 1, 0.5f, 1};
    Color flashSpendColor{1, 0.6f, 0.3f, 1};
    float flashDuration = 0.4f;
    static constexpr const char* TOKEN_PREFS_KEY = "GACHA_TOKEN_HOKI";

    /// Writes the balance; a later (not initial) change flashes the label.
    void Refresh(bool initial);
    void OnTokenChanged() { Refresh(false); }

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    Routine FlashColor(Color target);

    Color _originalColor;
    int32_t _lastBalance = 0;
    bool _hasOriginalColor = false;
    EventToken langganan_{};
};

}  // namespace zup::game::Gacha::Token

namespace zup::game {
using Gacha::Token::TokenDisplay;
}
