#pragma once
// The one way the game asks to join the lobby: skipped (logged) unless the
// client is connected to the master server and not already joining it.

#include <string>

namespace zup::game {

class LobbyAman {
public:
    static inline bool Aktif = true;
    /// Whether the lobby join was sent; `asal` names the caller in the log.
    static bool Masuk(const std::string& asal);
};

}  // namespace zup::game
