#pragma once
// The game's client of the room service's chat channel, once for the whole
// run: publishes the own presence (online, or playing in a room), watches the
// friends' presence, sends and receives room invitations as private messages,
// and reconnects by itself with a doubling delay, six times at most.

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/net/ChatClient.h"
#include "platform/net/NetClient.h"

namespace zup::game {

struct FriendStatus {
    bool isOnline = false;
    std::string nickname;
    std::string roomName;
    std::string appId;
    std::string map = "InGameMabar";
    std::string versi;
    int rawStatus = 0;
};

class ChatBridge : public Behaviour, public ChatClientListener, public NetClientListener {
public:
    static inline Ref<ChatBridge> Instance;
    /// The setting holding the chat app id.
    static constexpr const char* SETELAN_APPID = "mabar_chat_appid";
    static constexpr const char* CHAT_VERSION = "zup-chat-1";
    static constexpr int MAKS_PERCOBAAN = 6;
    static constexpr float STATUS_JAGA = 90, RESUB_JAGA = 180, LATAR_PUTUS = 120, PANEL_JEDA = 10;
    static constexpr const char* PETA_BAWAAN = "InGameMabar";
    static constexpr const char* TANDA_UNDANGAN = "INVITE|";

    static inline bool SambungUlangOtomatis = true;
    static inline bool ChatHemat = false;
    /// The inviter's matchmaking version of the last invitation (empty when it carried none).
    static inline std::string VersiUndanganTerakhir;

    std::string chatAppIdOverride;
    std::string chatRegion = "asia";
    float statusRefreshInterval = 12;

    /// Code, online, room name.
    static Event<std::string, bool, std::string>& OnFriendStatusChanged() {
        static Event<std::string, bool, std::string> e;
        return e;
    }
    /// Sender's code, sender's nickname, room network name, app id (may be empty), map scene.
    static Event<std::string, std::string, std::string, std::string, std::string>& OnInviteReceived() {
        static Event<std::string, std::string, std::string, std::string, std::string> e;
        return e;
    }
    static Event<>& OnChatConnected() {
        static Event<> e;
        return e;
    }
    static Event<>& OnChatDisconnected() {
        static Event<> e;
        return e;
    }

    /// A presence message read by its number of "|" parts.
    static FriendStatus BacaPayload(const NetValue* message);
    struct Undangan {
        std::string room, nickname, appId, map, versi;
    };
    /// An "INVITE|" text read; none when it is not one or has too few parts.
    static std::optional<Undangan> BacaUndangan(const std::string& teks);

    bool IsConnected() const { return _connected; }
    const FriendStatus* GetStatus(const std::string& code) const;
    void TrackFriends(const std::vector<std::string>& codes);
    void UntrackFriends(const std::vector<std::string>& codes);
    void SendInvite(const std::string& target, const std::string& room, const std::string& appId,
                    const std::string& map);
    void SetMyStatus(int status, const std::string& payload);
    std::string BuildOnlinePayload() const;
    std::string BuildPlayingPayload() const;
    void ForceStatusRefresh();
    void CobaLagiKalauPutus();
    void ReSubscribeFriends();
    void HematTick();
    void ReSubscribeBersihHemat();
    void SinkronTemanSelisih();
    void JadwalSambungUlang(DisconnectCause cause);
    void SambungUlang();
    void SambungSetelahLatar();
    void ConnectChat();

    /// @name Read by tests
    ///@{
    int percobaan() const { return _percobaan; }
    float jedaSambung() const { return _jedaSambung; }
    /// Real time of the pending reconnect, or below 0 for none.
    double waktuSambung() const { return _waktuSambung; }
    const std::set<std::string>& temanTerlacak() const { return _temanTerlacak; }
    ChatClient* client() const { return _chatClient.get(); }
    ///@}

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;
    void onApplicationPause(bool paused) override;

    // ChatClientListener
    void onConnected() override;
    void onDisconnected(DisconnectCause cause) override;
    void onStatusUpdate(const std::string& user, int status, bool gotMessage, const NetValue& message) override;
    void onPrivateMessage(const std::string& sender, const NetValue& message) override;
    // NetClientListener
    void onJoinedRoom() override;
    void onLeftRoom() override;

private:
    void RefreshStatusTick();
    void AutoTrackExistingFriends();
    void KirimStatusSekarang();
    std::vector<std::string> KodeTemanSekarang(bool unik) const;
    void RefreshNick();
    static double Sekarang();
    static bool DiRoom();
    void StopTimerLatar();

    std::unique_ptr<ChatClient> _chatClient;
    std::string _tokenChat;
    bool _connected = false;
    std::string _myCode, _myNick;
    std::map<std::string, FriendStatus> _friendStatuses;
    std::set<std::string> _temanTerlacak;
    float _jedaSambung = 30;
    int _percobaan = 0;
    bool _keluarApp = false;
    int _statusTerkirim = -1;
    std::string _payloadTerkirim;
    double _waktuStatusTerkirim = -999;
    double _waktuResubBersih = -999;
    double _waktuRefreshPanel = -999;
    double _waktuSambung = -1;
    double _waktuRefresh = -1;
    double _waktuLatar = -1;  ///< when the background stay drops the link (thrifty mode)
    std::atomic<bool> _putusLatar{false};
    NetClient* _didengar = nullptr;
};

}  // namespace zup::game
