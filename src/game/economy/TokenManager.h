#pragma once
// The diamond balance as the live-content features spend it: a small stand-in
// over the wallet's diamonds until the live content exists. Spending logs,
// raises OnTokenChanged and asks for an immediate cloud sync once there is a
// cloud manager.
#include <cstdint>
#include <functional>

#include "platform/core/Core.h"

namespace zup::game {

class TokenManager : public Behaviour {
public:
    static inline Ref<TokenManager> Instance;
    static inline Event<> OnTokenChanged;
    /// The immediate cloud sync after a spend; unset while there is no cloud manager.
    static inline std::function<void()> sinkronSekarang;

    void awake() override;
    void onDestroy() override;

    int32_t GetTokens() const;
    /// True at once for 0 or less; false (logged) when the balance is short; else spends.
    bool TrySpendTokens(int32_t jumlah);
};

}  // namespace zup::game
