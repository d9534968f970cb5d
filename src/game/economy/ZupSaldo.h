#pragma once
// A label of the coin and diamond balances, placed wherever a scene shows
// them; it follows the balance events while enabled.

#include <string>

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace zup::game {

class ZupSaldo : public Behaviour {
public:
    /// Coin text ("N0" in the device's culture, after awalanKoin).
    Ref<Text> koin;
    /// Diamond text.
    Ref<Text> diamond;
    /// Put before the coin number.
    std::string awalanKoin;

    void onEnable() override;
    void onDisable() override;
    /// Refreshes both texts (each only when its text and its service exist).
    void Segarkan();

private:
    EventToken uang_, token_;
};

}  // namespace zup::game
