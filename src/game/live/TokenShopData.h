#pragma once
// The luck-token shop's offers ("Toko Hoki"): one JSON asset per shop under
// the resource folder "Gacha/TokenShop". Bought flags live in the preference
// store ("TOKEN_SHOP_BOUGHT_" + id); the cloud save packs the one-time ones.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/live/GachaRewardEntry.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

namespace zup {
class Sprite;
}

namespace zup::game::Gacha::Token {

struct TokenShopItem {
    std::string itemID;
    std::string displayName;
    std::shared_ptr<Sprite> icon;
    std::string description;
    int32_t tokenCost = 100;
    GachaRewardType rewardType = GachaRewardType::Coin;
    std::string targetID;
    std::string motorID;
    /// Old-scale coins of a coin offer.
    int64_t coinAmount = 0;
    bool oneTimePurchase = true;
    bool enableTimeLimit = false;
    std::string expirationDate;

    std::string PurchasedKey() const { return "TOKEN_SHOP_BOUGHT_" + itemID; }
    /// The schedule's end for itemID, else the asset's own, else the largest date-time.
    DateTime GetEffectiveEndDate() const;
    bool IsExpired() const;
    bool HasTimeLimit() const;
    /// TimeSpan::max() without an end; never negative.
    TimeSpan GetTimeRemaining() const;
};

struct TokenShopData {
    static constexpr const char* FOLDER = "Gacha/TokenShop";

    std::string shopName = "Toko Hoki";
    std::string description = "Tukarkan Token Hoki dengan item premium pilihan lu";
    /// An empty slot is a null element.
    std::vector<std::shared_ptr<TokenShopItem>> items;

    /// A shop from its JSON text; none (error set) for a text that is not one.
    static std::shared_ptr<TokenShopData> DariJson(std::string_view json, std::string& error);
    /// Every readable shop of the folder; an unreadable one is logged and skipped.
    static std::vector<std::shared_ptr<TokenShopData>> MuatSemua();
};

}  // namespace zup::game::Gacha::Token
