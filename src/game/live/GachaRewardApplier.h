#pragma once
// Pays one gacha reward into the player's store, and the coin helpers every
// gacha screen and the coin wheel use (the economy manager when there is one,
// else the wallet itself).
#include <cstdint>

#include "game/live/GachaBannerData.h"

namespace zup::game::Gacha {

class GachaRewardApplier {
public:
    /// Pays the reward; true when it was new to the player. A duplicate pays the banner's
    /// coins for its rarity (coinCompensation).
    static bool Apply(const GachaRewardEntry* entry, const GachaBannerData* banner, int64_t& coinCompensation);
    /// The coins a Coin reward pays: new-scale amounts unchanged, old ones through KoinBannerGacha.
    static int64_t JumlahKoin(const GachaRewardEntry* entry);
    static int64_t GetMoneyCompat();
    static void AddMoneyCompat(int64_t amount);
    static bool TrySpendMoneyCompat(int64_t amount);
    /// Days of rental a premium feature reward gives.
    static constexpr int32_t HARI_SEWA = 30;
};

}  // namespace zup::game::Gacha
