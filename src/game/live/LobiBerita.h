#pragma once
// Builds the news popup in the lobby's overlay, above the lobby.
namespace zup::game {

class NewsManager;

/// The setting naming the news file's address; unset, the file host's "NEWSZUP".
inline constexpr const char* ALAMAT_BERITA = "berita";

/// Needs the lobby's ZupLobbyUI; none without it.
NewsManager* BangunLobiBerita();

}  // namespace zup::game
