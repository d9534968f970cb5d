#pragma once
// Builds the daily login panel, the gift button and the jackpot label in the lobby.
namespace zup::game {

class DailyRewardManager;

/// The reward table resource.
inline constexpr const char* SUMBER_HADIAH_HARIAN = "Pengaturan/HadiahHarian";

/// Needs the lobby's ZupLobbyUI; none without it.
DailyRewardManager* BangunLobiHarian();

}  // namespace zup::game
