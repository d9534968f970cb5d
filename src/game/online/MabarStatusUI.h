#pragma once
// The online scenes' status line: room, players, server and ping, refreshed
// every 3 s and whenever players come, go or the master client changes.

#include <string>

#include "platform/core/Core.h"
#include "platform/net/NetClient.h"

namespace zup {
class Text;
}

namespace zup::game {

class MabarStatusUI : public Behaviour, public NetClientListener {
public:
    Ref<Text> statusText;
    float pingUpdateTimer = 0;

    void UpdateStatusText();
    static std::string GetServerName();
    /// The line for the room client's state now.
    static std::string TeksStatus();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onPlayerEnteredRoom(const NetPlayer&) override { UpdateStatusText(); }
    void onPlayerLeftRoom(const NetPlayer&) override { UpdateStatusText(); }
    void onMasterClientSwitched(const NetPlayer&) override { UpdateStatusText(); }

private:
    int jumlahTerakhir_ = -2;  // the player count last shown, for its log line
};

}  // namespace zup::game
