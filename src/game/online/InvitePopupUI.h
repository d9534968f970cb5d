#pragma once
// A friend's invitation with a 20-second countdown of game time; accepting
// it makes a join request (RoomJoinRelay).

#include <string>

#include "platform/core/Core.h"

namespace zup {
class Button;
class Text;
}  // namespace zup

namespace zup::game {

class InvitePopupUI : public Behaviour {
public:
    Ref<GameObject> panelPopup;
    Ref<Text> txtMessage, txtRoomName, txtCountdown;
    Ref<Button> btnAccept, btnDecline;
    float timeoutSeconds = 20;
    std::string _pendingRoomName, _pendingInviterNick, _pendingAppId, _pendingMap, _pendingVersi;
    RoutineHandle countdown;

    /// Builds the popup on its own canvas in the current scene.
    static InvitePopupUI& Buat();

    void OnInviteReceived(const std::string& kode, const std::string& nick, const std::string& room,
                          const std::string& appId, const std::string& map);
    void ShowPopup();
    void HidePopup();
    void OnAccept();
    void OnDecline();
    Routine CountdownRoutine();

    void start() override;
    void onDestroy() override;

private:
    EventToken token_{};
    bool langganan_ = false;
};

}  // namespace zup::game
