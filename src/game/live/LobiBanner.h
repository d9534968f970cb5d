#pragma once
// Builds the home-screen banner carousel in the lobby.
namespace zup::game {

class BannerCarousel;

/// Needs the lobby's ZupLobbyUI; none without it.
BannerCarousel* BangunLobiBanner();

}  // namespace zup::game
