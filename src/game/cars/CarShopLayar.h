#pragma once
// The lobby's car shop screens, built in code: the shop canvas "CarShop", the
// mod panel and popup "CarModShopUI", the car's spot "TitikMobil" and its camera "KameraMobil".

#include <string>
#include <vector>

namespace zup::game {

class CarShopManager;

struct CarShopLayar {
    /// The cars the shop shows, in order.
    static inline const std::vector<std::string> MOBIL = {"PickupZup", "SedanZup", "JipLimited"};
    /// Builds the shop into the lobby scene (after the garage); the shop manager.
    static CarShopManager* Bangun();
};

}  // namespace zup::game
