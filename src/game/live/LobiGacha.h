#pragma once
// The lobby's gacha pieces, built on each lobby load before the lobby screen
// starts: the object "GachaService", the schedule downloader, and the coin
// wheel's canvas "SpinKoinLobi" (its panel "PanelSpin" and the hidden button
// "Btn_SPIN KOIN" that the MENU row presses), the gacha screen "GachaUI/Layar"
// with its popup and reveal, and the flip-card show "KartuHokiLobi".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zup::game {

namespace Gacha {
class GachaCoin;
class GachaService;
class GachaUI;
class FlipCardShowUI;
struct GachaBannerData;
}  // namespace Gacha

struct LobiGacha {
    Gacha::GachaService* service = nullptr;
    Gacha::GachaCoin* roda = nullptr;
    Gacha::GachaUI* layar = nullptr;
};

/// The wheel's eight prizes (coins) and their weights, segment 0 first.
const std::vector<int32_t>& HadiahRodaKoin();
const std::vector<float>& BobotRodaKoin();

LobiGacha BangunLobiGacha();
/// The gacha screen (hidden) on the banner, its popup and its reveal; it becomes the shop window's gacha object.
Gacha::GachaUI* BangunLayarGacha(const std::shared_ptr<Gacha::GachaBannerData>& banner);
/// The flip-card show with its hidden open button "KartuHokiLobi/Btn_KARTU HOKI".
Gacha::FlipCardShowUI* BangunKartuHoki();
/// The card texts of "Pengaturan/KartuHoki" ({"kartu": [...]}); empty for an unreadable file.
std::vector<std::string> BacaKartuHoki(std::string_view json);

}  // namespace zup::game
