#pragma once
// The friend list: the player's own code with a copy button, one row per
// friend with presence from the chat bridge, adding by code, following a
// friend into a room (maybe on another server), inviting a friend into the
// own room and removing one.

#include <string>
#include <vector>

#include "game/online/ChatBridge.h"
#include "platform/core/Core.h"
#include "platform/net/NetClient.h"

namespace zup {
class Button;
class InputField;
class Text;
}  // namespace zup

namespace zup::game {

class FriendRowUI;

class FriendListUI : public Behaviour, public NetClientListener {
public:
    static inline Ref<FriendListUI> Instance;

    Ref<GameObject> panelMain;
    Ref<Button> btnOpen, btnClose, btnCopyCode, btnAddFriend;
    Ref<Text> txtMyCode, txtCopyFeedback;
    /// Makes one row under the parent; the row must carry a FriendRowUI.
    std::function<GameObject*(Transform& parent, int index)> rowTemplate;
    Ref<Transform> contentParent;
    Ref<GameObject> txtEmpty;
    Ref<GameObject> popupAddFriend;
    Ref<InputField> inputCode, inputNickname;
    Ref<Button> btnSubmitAdd, btnCancelAdd;
    Ref<Text> txtAddFeedback;
    Ref<Text> txtJoinFeedback;
    float joinFeedbackDuration = 3;
    std::vector<Ref<FriendRowUI>> _rows;

    /// Builds the screen on its own canvas in the current scene.
    static FriendListUI& Buat();

    void OpenPanel();
    void ClosePanel();
    void RefreshList();
    void UpdateMyCodeDisplay();
    std::string GetOrCreateMyCode();
    void CopyMyCode();
    void OpenAddFriendPopup();
    void CloseAddFriendPopup();
    void SubmitAddFriend();
    void SetAddFeedback(const std::string& message, bool success);
    void OnClickJoin(const FriendStatus* status, const std::string& friendName);
    void OnClickInvite(const std::string& code, const std::string& name);
    void OnClickRemove(const std::string& code, const std::string& name);
    void SetJoinFeedback(const std::string& message, float duration = -1);
    void ClearJoinFeedback();
    void ClearCopyFeedback();
    void OnStatusChanged(const std::string& code, bool online, const std::string& room);
    void OnChatConnected();

    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onJoinRoomFailed(int code, const std::string& message) override;

private:
    EventToken tokList_{}, tokStatus_{}, tokChat_{};
    bool langganan_ = false;
    NetClient* didengar_ = nullptr;
    double hapusJoin_ = -1, hapusSalin_ = -1, tutupTambah_ = -1;
};

}  // namespace zup::game
