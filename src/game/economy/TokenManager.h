#pragma once
// Luck tokens: the wallet's diamonds behind one service. Every change that
// goes through it raises OnTokenChanged (and the economy's own event, which
// the shop window, the balance widget and the redeem codes listen to).
#include <cstdint>

#include "platform/core/Core.h"

namespace zup::game::Gacha::Token {

struct TokenShopItem;

class TokenManager : public Behaviour {
public:
    static inline Ref<TokenManager> Instance;
    static inline Event<> OnTokenChanged;
    /// The wallet's diamond key; the service never reads it itself.
    static constexpr const char* TOKEN_KEY = "GACHA_TOKEN_HOKI";

    void awake() override;
    void onDestroy() override;

    int32_t GetTokens() const;
    /// Nothing below 1; else adds (saturating), raises the event and, with syncCloud, syncs the cloud now.
    void AddTokens(int32_t amount, bool syncCloud);
    /// True at once for 0 or less; false (logged) when the balance is short; else spends and syncs.
    bool TrySpendTokens(int32_t amount);
    /// An immediate cloud sync when there is a cloud manager; failures never reach the caller.
    static void TrySyncCloud();

    /// @name The luck-token shop (defined with its offer record in the live folder)
    ///@{
    /// False for no offer or one that is not one-time; else by the offer's reward type.
    static bool HasPurchased(const TokenShopItem* item);
    /// A one-time offer's bought flag = 1, saved.
    static void MarkAsPurchased(const TokenShopItem* item);
    ///@}

    /// Developer tools; no game code calls them.
    void DebugAdd100();
    void DebugAdd1000();
    void DebugReset();

    /// Raises OnTokenChanged and the economy's event: for a diamond change written outside the service.
    static void kabari();
};

}  // namespace zup::game::Gacha::Token

namespace zup::game {
using Gacha::Token::TokenManager;
}
