#pragma once
// The launcher's room creator until the online-play screen replaces it:
// "BUAT ROOM" makes an open, visible room named from the player code for the
// chosen map on the current server, a row joins a listed room, and a joined
// room's map is loaded with the client's messages held until it has started.

#include <string>

#include "platform/core/Core.h"
#include "platform/net/NetClient.h"

namespace zup {
class Text;
}

namespace zup::game {

class CreateAndJoin : public Behaviour, public NetClientListener {
public:
    static inline Ref<CreateAndJoin> Instance;
    Ref<Text> feedbackText;
    bool joinSedangJalan = false;

    /// Creates the room for "SelectedMap" and joins it.
    void BuatRoom();
    void JoinRoomInList(const std::string& roomName);
    /// Loads the map of the room just joined, holding the client's messages until it starts.
    static void MuatMapRoom();

    void awake() override;
    void onDestroy() override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(int code, const std::string& message) override;
    void onCreateRoomFailed(int code, const std::string& message) override;
    void onDisconnected(DisconnectCause cause) override;

private:
    void feedback(const std::string& text);
};

}  // namespace zup::game
