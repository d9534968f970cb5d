/*
 * Gates the lobby join on client state: already joining or joined gives a silent false, other
 * states except ConnectedToMaster a logged false, and Aktif off skips both checks.
 */
#include "game/online/LobbyAman.h"

#include "game/online/KlienMabar.h"
#include "platform/log/Log.h"

namespace zup::game {

bool LobbyAman::Masuk(const std::string& asal) {
    NetClient& k = KlienMabar::klien();
    if (!Aktif) return k.joinLobby();
    const ClientState s = k.state();
    if (s == ClientState::JoiningLobby || s == ClientState::JoinedLobby) return false;
    if (s != ClientState::ConnectedToMaster) {
        Log::info("[LobbyAman] JoinLobby dari " + asal + " dilewati (state " + clientStateName(s) + ").");
        return false;
    }
    return k.joinLobby();
}

}  // namespace zup::game
