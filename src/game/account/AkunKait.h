#pragma once
// What packing needs of neighbours that are not part of the game yet. Each
// hook is filled by its owner once it exists; unset, it answers what a game
// without that feature holds (nothing backed up, no pillions, no gacha assets).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zup::game {

struct AkunKait {
    /// A pillion-look edit's backup of one of the rider's overwritten keys.
    struct Cadangan {
        bool found = false;    ///< the edit runs and its backup holds the key
        std::string value;     ///< the rider's own text
        bool existed = false;  ///< whether the key existed before the edit
    };
    static inline std::function<Cadangan(std::string_view key)> nilaiCadangan;
    /// The pillion database's record ids; unset: there is no database.
    static inline std::function<std::vector<std::string>()> idBoncengan;
    /// Banner ids of the gacha banner assets.
    static inline std::function<std::vector<std::string>()> idBannerGacha;
    struct ItemToken {
        std::string itemID;
        bool oneTimePurchase = false;
    };
    /// Items of every token-shop asset.
    static inline std::function<std::vector<ItemToken>()> itemTokenShop;
    /// Bike ids of the bike templates that carry a modification manager (used when the
    /// bike-id database is missing).
    static inline std::function<std::vector<std::string>()> idTemplateMotor;
    /// Names of the car part ownership keys ("CARPART_OWNED_" + car + "_" + part) the cars know.
    static inline std::function<std::vector<std::string>()> namaMilikPartMobil;

    static void Reset();
};

}  // namespace zup::game
