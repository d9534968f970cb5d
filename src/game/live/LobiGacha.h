#pragma once
// The lobby's gacha pieces, built on each lobby load before the lobby screen
// starts: the object "GachaService", the schedule downloader, and the coin
// wheel's canvas "SpinKoinLobi" (its panel "PanelSpin" and the hidden button
// "Btn_SPIN KOIN" that the MENU row presses).
#include <cstdint>
#include <vector>

namespace zup::game {

namespace Gacha {
class GachaCoin;
class GachaService;
}  // namespace Gacha

struct LobiGacha {
    Gacha::GachaService* service = nullptr;
    Gacha::GachaCoin* roda = nullptr;
};

/// The wheel's eight prizes (coins) and their weights, segment 0 first.
const std::vector<int32_t>& HadiahRodaKoin();
const std::vector<float>& BobotRodaKoin();

LobiGacha BangunLobiGacha();

}  // namespace zup::game
