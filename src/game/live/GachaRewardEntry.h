#pragma once
// One reward of a gacha banner's pool (the luck-token shop builds one to pay an
// item too), with the two enumerations every gacha class shares.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/text/DateTime.h"

namespace zup {
class JsonValue;
class Sprite;
}  // namespace zup

namespace zup::game::Gacha {

/// Ordered: "at least Epic" compares the numbers.
enum class GachaRarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3, Mythic = 4 };

enum class GachaRewardType : int32_t {
    Coin = 0,
    PremiumPart = 1,
    PremiumAvatar = 2,
    MotorUnlock = 3,
    RemoveAds = 4,
    FiturPremium = 5,
    Premium2 = 6,
    CarUnlock = 7,
    Premium3 = 8,
    Premium4 = 9,
};

/// The value's name ("Mythic"); a number outside the enumeration as its digits.
std::string NamaRarity(GachaRarity r);
std::string NamaTipe(GachaRewardType t);
std::optional<GachaRarity> RarityDariNama(std::string_view nama);
std::optional<GachaRewardType> TipeDariNama(std::string_view nama);

struct GachaRewardEntry {
    std::string entryID;
    std::string displayName;
    std::shared_ptr<Sprite> icon;
    GachaRewardType type = GachaRewardType::Coin;
    GachaRarity rarity = GachaRarity::Common;
    std::string targetID;
    std::string motorID;
    int64_t coinAmount = 0;
    /// On: coinAmount is already on the new coin scale and is paid unchanged.
    bool koinSkalaBaru = false;
    float rate = 0;
    bool excludeFromPity = false;
    bool enableTimeLimit = false;
    std::string expirationDate;

    /// MotorUnlock through Premium4.
    bool IsOneTimeFlag() const;
    /// PremiumPart or PremiumAvatar.
    bool CanBeDuplicate() const;
    /// Local time; the largest date-time when it never ends.
    DateTime GetEffectiveEndDate() const;
    bool HasTimeLimit() const;
    bool IsExpired() const;

    /// Reads one pool element; none (error set) for a record that is not an object or
    /// names an unknown type or rarity. Icons are loaded by their resource paths.
    static std::shared_ptr<GachaRewardEntry> Baca(const JsonValue& j, std::string& error);
};

}  // namespace zup::game::Gacha
