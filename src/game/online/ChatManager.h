#pragma once
// The room's text chat: a fading panel of lines, an input and a send button.
// A sent message goes to every other player of the room through a room-owned
// view, bad words starred and at most one per sendCooldown; lines starting
// with "/" are commands run here ("/help", "/start", "/iklan"). The panel
// shows on any line and hides chatVisibleDuration after the last activity
// unless the player is typing. The parcel job's panel, which sorts over the chat's
// canvas, gives way while the panel shows.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shell/KanvasMengalah.h"
#include "platform/core/Core.h"
#include "platform/net/NetTypes.h"
#include "platform/net/NetValue.h"

namespace zup {
class BikeNetView;
class Button;
class CanvasGroup;
class InputField;
class NetClientBikeView;
class RectTransform;
class ScrollRect;
}  // namespace zup

namespace zup::game {

class ChatManager : public Behaviour {
public:
    static constexpr const char* kPlaceholder = "Enter your text";
    static constexpr const char* kTeksPlaceholder = "Enter your text...";
    /// The online maps' chat view (the banner board speaks on 900).
    static constexpr int kViewRoom = 901;

    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> chatContent;
    Ref<GameObject> lineTemplate;  ///< holds a rich text; inactive, copied per line
    Ref<InputField> chatInput;
    Ref<Button> btnSend, btnOpenChat;
    Ref<CanvasGroup> chatPanelGroup;
    /// The room's scene view the chat speaks on (1..999); 0 keeps it off the room.
    int sceneViewId = 0;

    float chatVisibleDuration = 7;
    float fadeDuration = 0.4f;
    int maxMessages = 30;
    int maxMessageLength = 100;
    float sendCooldown = 1.5f;
    std::vector<std::string> badWords = {"kontol", "memek", "anjing", "setan", "asu",     "jancok", "monyet",
                                         "pantek", "babi",  "tai",    "henceut", "kanjut", "bajingan", "goblok",
                                         "tolol",  "bangsat", "bego", "idiot",  "ireng"};

    float lastSendTime = -99;
    bool isChatVisible = false;
    bool isUserFocused = false;
    std::deque<Ref<GameObject>> messageObjects;

    static inline Ref<ChatManager> Instance;
    /// Sender's name, message text.
    static Event<std::string, std::string>& OnChatReceived();

    /// What the chat asks of the room, the creators and the creator race; unset answers read
    /// the room client or mean "absent" (no creators, no duel, no countdown in the scene).
    struct Kait {
        std::function<bool()> siap;  ///< connected-and-ready and in a room
        std::function<std::string()> nickLokal;
        std::function<int()> aktorLokal;
        std::function<std::string(int aktor)> nickAktor;
        std::function<bool(const std::string& nick)> creatorNick;
        std::function<bool()> lokalCreator;
        std::function<bool()> duelBerjalan;  ///< a duel manager exists and is not idle
        /// The race countdown: 0 none in the scene, 1 only on an inactive object, 2 there.
        std::function<int()> countdown;
        std::function<bool()> countdownJalan;
        std::function<void()> mulaiCountdown;
        std::function<bool()> creatorArm;  ///< arms the room's race timer; false without one
    };
    static Kait& kait();
    static void reset();

    void ShowChat();
    void HideChat();
    void OnClickOpenChat();
    void ResetAutoHideTimer();
    void OnInputFocused();
    void OnInputUnfocused();
    void SetChatPanelAlpha(float target, bool animate);
    void SetOpenButtonVisible(bool visible, bool animate);
    static bool IsTeksBawaan(const std::string& teks);

    void SendChat();
    std::string FilterBadWords(const std::string& teks) const;
    void DisplayMessage(const std::string& sender, const std::string& teks);
    void ShowLocalSystemMessage(const std::string& teks, const std::string& warna);
    void HandleCommand(const std::string& teks);
    void CmdHelp();
    void CmdStartCountdown();
    BikeNetView* FindValidNetworkView();

    void RPC_ReceiveChat(const NetArray& args, const NetMessageInfo& info);
    void RPC_StartCountdown(const NetArray& args, const NetMessageInfo& info);

    /// The view used (tests give their own).
    void pakaiView(BikeNetView* view);
    BikeNetView* view() const { return view_; }
    /// The shown lines' texts, oldest first.
    std::vector<std::string> baris() const;

    /// The chat panel on its own canvas in the current scene, speaking on that scene view.
    static ChatManager& Buat(int sceneViewId);
    /// Fills the HUD's look-up of the chat's controls.
    static void Pasang();

    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool PanelPemainLain() const;
    void ikatView();
    void lepasView();
    void bersihkanInput(bool aktifkan);
    void tambahBaris(const std::string& teks);
    std::string namaLokal() const;
    Routine autoHide();
    Routine fade(Ref<CanvasGroup> grup, float target);
    Routine gulirKeBawah();
    RoutineHandle autoHide_{}, fadePanel_{}, fadeTombol_{}, gulir_{};
    bool autoHideJalan_ = false;
    KanvasMengalah paketMengalah_{{"DeliveryCanvas"}};
    std::unique_ptr<NetClientBikeView> milikView_;
    BikeNetView* view_ = nullptr;
    std::vector<int> tokenCall_;
    EventToken tokenTerima_{};
    bool langganan_ = false;
    int frameKirim_ = -1;
    int aktifkanSampai_ = -1;
};

}  // namespace zup::game
