#pragma once
// One friend's row on the friend list: nickname, code, presence and the
// join, invite and remove buttons.

#include <functional>
#include <string>

#include "game/online/ChatBridge.h"
#include "platform/core/Core.h"
#include "platform/math/Color.h"

namespace zup {
class Button;
class Image;
class Text;
}  // namespace zup

namespace zup::game {

class FriendRowUI : public Behaviour {
public:
    static constexpr const char* TIDAK_DIKENAL = "<color=#888>(blm dikenal)</color>";
    static constexpr const char* CATATAN_VERSI = " <color=#FFB347>(versi beda)</color>";

    Ref<Text> txtNickname, txtCode, txtStatus;
    Ref<Image> imgStatusDot;
    Ref<Button> btnJoin, btnInvite, btnRemove;
    Color colorOnline{0.3f, 1, 0.4f, 1};
    Color colorOffline{0.5f, 0.5f, 0.5f, 1};

    const std::string& FriendCode() const { return friendCode_; }
    const std::string& FriendNick() const { return friendNick_; }

    /// Whether the player is in a room (the invite button shows only then); unset reads the room client.
    static inline std::function<bool()> diRoom;

    void Setup(const std::string& code, const std::string& nickname, const FriendStatus* status,
               std::function<void()> onJoin, std::function<void()> onInvite, std::function<void()> onRemove);
    void UpdateStatus(const FriendStatus* status);

private:
    std::string friendCode_, friendNick_;
};

}  // namespace zup::game
