#pragma once
// What the chat service hands the room side: invitations that arrived as
// private messages. Raised by the friends' chat bridge (and by tests).

#include <string>

#include "platform/core/Event.h"

namespace zup::game {

class ChatBridge {
public:
    /// Sender's code, sender's nickname, room network name, app id (may be empty), map scene.
    static Event<std::string, std::string, std::string, std::string, std::string>& OnInviteReceived() {
        static Event<std::string, std::string, std::string, std::string, std::string> e;
        return e;
    }
    /// The inviter's matchmaking version of the last invitation (empty when it carried none).
    static inline std::string VersiUndanganTerakhir;
};

}  // namespace zup::game
