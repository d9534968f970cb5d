#pragma once
// The player's friends and the friend requests received, kept in the
// preference store. Friends are added by code (asking nobody) or by a request
// inside a room, which travels to one room player over a room-owned scene
// view; an accepted request makes both sides friends. Tells the chat bridge
// which codes to watch.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Core.h"
#include "platform/json/JsonRecord.h"
#include "platform/net/NetClient.h"

namespace zup::game {

struct FriendEntry {
    std::string photonUserId;
    std::string nickname;
    std::string addedDate;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("photonUserId", &FriendEntry::photonUserId),
                          jsonField("nickname", &FriendEntry::nickname),
                          jsonField("addedDate", &FriendEntry::addedDate)};
    }
};

struct FriendRequest {
    std::string fromUserId;
    std::string fromNickname;
    std::string sentDate;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("fromUserId", &FriendRequest::fromUserId),
                          jsonField("fromNickname", &FriendRequest::fromNickname),
                          jsonField("sentDate", &FriendRequest::sentDate)};
    }
};

struct FriendListWrapper {
    std::vector<FriendEntry> friends;
    static constexpr auto jsonFields() { return std::tuple{jsonField("friends", &FriendListWrapper::friends)}; }
};

struct FriendRequestWrapper {
    std::vector<FriendRequest> requests;
    static constexpr auto jsonFields() { return std::tuple{jsonField("requests", &FriendRequestWrapper::requests)}; }
};

class FriendManager : public Behaviour, public NetViewHandler {
public:
    static inline Ref<FriendManager> Instance;
    static constexpr const char* KEY_FRIENDS = "FRIEND_LIST_DATA";
    static constexpr const char* KEY_REQUESTS = "FRIEND_REQUEST_DATA";
    static constexpr const char* K_PERMINTAAN_TERKIRIM = "FRIEND_REQ_TERKIRIM";
    static constexpr int MAKS_TERKIRIM = 30;
    static constexpr int MAKS_PERMINTAAN = 50;
    /// The room-owned scene view the two calls travel on, the same on every client.
    static constexpr int VIEW_ID = 920;
    static constexpr const char* RPC_REQUEST = "RPC_ReceiveFriendRequest";
    static constexpr const char* RPC_ACCEPTED = "RPC_FriendRequestAccepted";

    enum class AddFriendResult { Success = 0, AlreadyFriend = 1, ListFull = 2, InvalidTarget = 3, SelfTarget = 4 };

    FriendListWrapper friendList;
    FriendRequestWrapper requestList;
    int maxFriends = 50;
    std::set<int> _aktorDiminta;

    static Event<>& OnFriendListChanged() {
        static Event<> e;
        return e;
    }
    static Event<>& OnFriendRequestReceived() {
        static Event<> e;
        return e;
    }

    static std::string Norm(const std::string* s);
    static std::string Norm(const std::string& s) { return Norm(&s); }

    std::vector<FriendEntry>& GetFriends() { return friendList.friends; }
    std::vector<FriendRequest>& GetPendingRequests() { return requestList.requests; }
    int GetRequestCount() const { return int(requestList.requests.size()); }
    bool IsFriend(const std::string& id) const;

    bool AddFriendByCode(const std::string& code, const std::string& nickname);
    AddFriendResult SendFriendRequest(const NetPlayer* player);
    void CatatPermintaanTerkirim(const std::string& id, int aktor);
    /// Takes a copy: the record usually lives in the list it is removed from.
    void AcceptRequest(const FriendRequest* request);
    void DeclineRequest(const FriendRequest* request);
    void RemoveFriend(const std::string& id);
    void UpdateFriendNickname(const std::string& id, const std::string& nickname);
    bool SyncNicknamesFromRoom();
    void ReloadFromCloud();
    int CleanupNonCodeFriends();
    const NetPlayer* GetPlayerInRoom(const std::string& id) const;

    std::string GetMyId() const;
    static std::string GetPlayerId(const NetPlayer* player);
    const NetPlayer* FindPlayerById(const std::string& id) const;
    static bool IdCocokPengirim(const std::string& klaim, const NetPlayer* pengirim);
    bool PernahMinta(const std::string& id, const NetPlayer* pengirim) const;

    /// The two receivers; the sender is who the room says sent the call (none when unknown).
    void RPC_ReceiveFriendRequest(const std::string& id, const std::string& nickname, const NetPlayer* pengirim);
    void RPC_FriendRequestAccepted(const std::string& id, const std::string& nickname, const NetPlayer* pengirim);

    /// The room client the calls go through (the game's one by default).
    void PakaiKlien(NetClient* klien);
    NetClient* klien() const;

    void awake() override;
    void onDestroy() override;
    void onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) override;

private:
    void Load();
    void SaveFriends();
    void SaveRequests();
    /// Takes a request off the pending list (matched by sender and date) and stores the list.
    void BuangPermintaan(const FriendRequest& r);
    static std::string Sekarang();
    static bool PerluGantiNick(const FriendEntry& e, const std::string& baru);
    FriendEntry* Cari(const std::string& id);
    bool KirimKe(int aktor, const char* method, const std::string& id, const std::string& nick);
    std::string NickSaya() const;

    NetClient* klien_ = nullptr;
};

}  // namespace zup::game
