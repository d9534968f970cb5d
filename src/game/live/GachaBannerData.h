#pragma once
// A gacha banner: one draw machine with its costs, reward pool, pity rule,
// free pull, luck tokens and duplicate coins. Banners are data of ours, one
// JSON file each under the resource folder "Gacha/Banners"; all per-player
// state lives in the four preference keys below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/live/GachaRewardEntry.h"

namespace zup::game::Gacha {

struct GachaBannerData {
    static constexpr const char* FOLDER = "Gacha/Banners";

    std::string bannerID = "banner_xxx";
    std::string bannerName = "Banner Default";
    std::string description;
    std::shared_ptr<Sprite> bannerCover;
    /// Old-scale coins; every use goes through EkonomiRebase::BiayaGacha.
    int64_t costPerPull = 50'000;
    int64_t costPer10Pull = 450'000;
    bool enablePity = true;
    int32_t pityThreshold = 50;
    GachaRarity guaranteedRarity = GachaRarity::Mythic;
    bool enableFreeDailyPull = false;
    int32_t freeDailyCooldownHours = 24;
    int32_t tokensPerPull = 3;
    int32_t mythicBonusToken = 30;
    int32_t pityBonusToken = 20;
    /// An empty slot is a null element.
    std::vector<std::shared_ptr<GachaRewardEntry>> rewardPool;
    /// Old-scale coins for a duplicate; duplicateCoinMythic is also the fallback reward's amount.
    int64_t duplicateCoinCommon = 5'000;
    int64_t duplicateCoinRare = 25'000;
    int64_t duplicateCoinEpic = 100'000;
    int64_t duplicateCoinLegendary = 500'000;
    int64_t duplicateCoinMythic = 5'000'000;
    std::string featuredItemName;
    std::shared_ptr<Sprite> featuredItemIcon;

    /// The rarity's duplicate coins through EkonomiRebase::KoinHadiahGacha; 0 outside the enumeration.
    int64_t GetDuplicateCoinByRarity(GachaRarity r) const;
    /// Every non-empty entry's weight, zero and negative ones included.
    float GetTotalRate() const;

    std::string PityKey() const { return "GACHA_PITY_" + bannerID; }
    std::string TotalPullsKey() const { return "GACHA_TOTAL_PULLS_" + bannerID; }
    std::string InProgressKey() const { return "GACHA_INPROGRESS_" + bannerID; }
    std::string LastFreeClaimKey() const { return "GACHA_FREE_LASTCLAIM_" + bannerID; }

    /// A banner from its JSON text; none (error set) for a text that is not a banner.
    /// Absent fields keep their defaults.
    static std::shared_ptr<GachaBannerData> DariJson(std::string_view json, std::string& error);
    /// Every readable banner of the folder (packs first); an unreadable one is logged and skipped.
    static std::vector<std::shared_ptr<GachaBannerData>> MuatSemua();
};

}  // namespace zup::game::Gacha
