/*
 * Holds the friend list and the received requests in memory and, in the methods that change them,
 * writes them back to the preference store as JSON. A request runs through two clients:
 * SendFriendRequest notes the target and sends the call, and onRpc on the other client hands it to
 * RPC_ReceiveFriendRequest, which queues it. AcceptRequest there adds the friend and sends a
 * reply, which RPC_FriendRequestAccepted on the first client checks against the note before adding
 * the friend too. Ids are mostly compared in their Norm form, and listeners learn of changes
 * through the two static events.
 */
#include "game/online/FriendManager.h"

#include <algorithm>

#include "game/online/ChatBridge.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/PlayerCodeManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"
#include "platform/text/Regex.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

// The common form for comparing ids: " ab12cd " and "AB12CD" both give "AB12CD". Null gives an
// empty string.
std::string FriendManager::Norm(const std::string* s) {
    if (!s) return {};
    return StringUtil::toUpperInvariant(StringUtil::trim(*s));
}

void FriendManager::awake() {
    // A second instance removes itself before it loads anything or takes over the view, so the
    // first keeps its lists and its registration.
    if (Instance && Instance.get() != this) {
        destroy(this);
        return;
    }
    Instance = this;
    Load();
    // Comes after Load, so the lists are filled before calls can arrive on the view.
    PakaiKlien(nullptr);
}

void FriendManager::onDestroy() {
    // A duplicate destroyed in awake also ends up here and must not clear Instance or unbind the
    // view the real one is using.
    if (Instance.get() != this) return;
    Instance = {};
    if (NetClient* k = klien()) k->unbindView(VIEW_ID);
}

// Null means the game's own client. If there is none yet either, nothing is registered and this
// has to be called again once one exists, or no friend calls are received.
void FriendManager::PakaiKlien(NetClient* k) {
    klien_ = k;
    if (NetClient* c = klien()) c->registerSceneView(VIEW_ID, this);
}

NetClient* FriendManager::klien() const { return klien_ ? klien_ : KlienMabar::adaKlien(); }

void FriendManager::Load() {
    PreferenceStore& p = PreferenceStore::shared();
    // A text that does not read (a cut-off write, a bad restore) leaves the list empty and the
    // stored text as it is until the player changes that list.
    friendList = {};
    const std::string f = p.getString(KEY_FRIENDS);
    // An empty text means nothing was stored yet and passes without a warning. The list is reset
    // after a failed read because some entries could already have been filled in.
    if (!f.empty() && !fromJson(f, friendList)) {
        friendList = {};
        Log::warning("[FRIEND] FRIEND_LIST_DATA tidak terbaca — daftar teman kosong dulu");
    }
    requestList = {};
    const std::string r = p.getString(KEY_REQUESTS);
    if (!r.empty() && !fromJson(r, requestList)) {
        requestList = {};
        Log::warning("[FRIEND] FRIEND_REQUEST_DATA tidak terbaca — daftar permintaan kosong dulu");
    }
}

void FriendManager::SaveFriends() {
    PreferenceStore::shared().setString(KEY_FRIENDS, toJson(friendList));
    ZupSimpanPrefs::Minta();
    // Raised after the list is stored, so a listener that reads either the list or the store sees
    // the new state.
    OnFriendListChanged().raise();
}

// Unlike SaveFriends this raises no event; callers raise OnFriendRequestReceived themselves once
// their whole change is done.
void FriendManager::SaveRequests() {
    PreferenceStore::shared().setString(KEY_REQUESTS, toJson(requestList));
    ZupSimpanPrefs::Minta();
}

// Call after the stored texts were replaced from outside. Both lists are rebuilt, so pointers to
// earlier entries or requests are no longer valid.
void FriendManager::ReloadFromCloud() {
    Load();
    OnFriendListChanged().raise();
    OnFriendRequestReceived().raise();
}

// Local time with the invariant culture, so the stored text has the same shape whatever the device
// language. It stops at minutes: two requests in the same minute carry equal dates, which is why
// BuangPermintaan compares the sender as well.
std::string FriendManager::Sekarang() {
    return DateFormat::format(Clock::current()->localNow(), "yyyy-MM-dd HH:mm", Culture::invariant());
}

// The pointer goes into the vector, so it must not be kept across an add or a removal.
FriendEntry* FriendManager::Cari(const std::string& id) {
    const std::string n = Norm(id);
    for (FriendEntry& e : friendList.friends)
        if (Norm(e.photonUserId) == n) return &e;
    return nullptr;
}

bool FriendManager::IsFriend(const std::string& id) const {
    const std::string n = Norm(id);
    return std::any_of(friendList.friends.begin(), friendList.friends.end(),
                       [&](const FriendEntry& e) { return Norm(e.photonUserId) == n; });
}

bool FriendManager::AddFriendByCode(const std::string& code, const std::string& nickname) {
    if (code.empty()) {
        Log::warning("[FRIEND] kode kosong");
        return false;
    }
    const std::string id = Norm(code);
    const std::string saya = PlayerCodeManager::Instance ? PlayerCodeManager::Instance->MyCode() : std::string();
    if (id == saya) {
        Log::warning("[FRIEND] tidak bisa menambah diri sendiri");
        return false;
    }
    if (IsFriend(id)) {
        Log::warning("[FRIEND] " + id + " sudah teman");
        return false;
    }
    // With the default of 50, the fiftieth friend still fits and the next is refused.
    if (int(friendList.friends.size()) >= maxFriends) {
        Log::warning("[FRIEND] Friend list penuh! Max " + std::to_string(maxFriends));
        return false;
    }
    // Without a nickname the code stands in for it. That marks the name as a placeholder, which
    // RPC_FriendRequestAccepted may later replace with the real one.
    friendList.friends.push_back({id, nickname.empty() ? id : nickname, Sekarang()});
    SaveFriends();
    if (ChatBridge* cb = ChatBridge::Instance.get(); cb && cb->IsConnected()) cb->TrackFriends({id});
    Log::info("[FRIEND] tambah teman " + id + " (" + (nickname.empty() ? id : nickname) + ")");
    return true;
}

// The name the room shows for the local player wins; the client's own nickname is used only when
// there is no local player.
std::string FriendManager::NickSaya() const {
    NetClient* k = klien();
    if (!k) return {};
    if (const NetPlayer* p = k->localPlayer()) return p->nickname;
    return k->nickname();
}

FriendManager::AddFriendResult FriendManager::SendFriendRequest(const NetPlayer* player) {
    if (!player) return AddFriendResult::InvalidTarget;
    if (player->isLocal) return AddFriendResult::SelfTarget;
    const std::string id = GetPlayerId(player);
    if (IsFriend(id)) return AddFriendResult::AlreadyFriend;
    if (int(friendList.friends.size()) >= maxFriends) return AddFriendResult::ListFull;
    // Noted before the call goes out, because the reply is checked against this note.
    CatatPermintaanTerkirim(id, player->actorNumber);
    KirimKe(player->actorNumber, RPC_REQUEST, GetMyId(), NickSaya());
    Log::info("[FRIEND] permintaan teman dikirim ke " + player->nickname + " (" + id + ")");
    return AddFriendResult::Success;
}

void FriendManager::CatatPermintaanTerkirim(const std::string& id, int aktor) {
    // Actor numbers are kept only in memory, while the ids below go to the store and still match a
    // reply after a restart.
    _aktorDiminta.insert(aktor);
    const std::string n = Norm(id);
    if (n.empty()) return;
    PreferenceStore& p = PreferenceStore::shared();
    std::vector<std::string> daftar =
        StringUtil::split(p.getString(K_PERMINTAAN_TERKIRIM), "|", SplitOptions::RemoveEmpty);
    // An id asked again moves to the end, so the list stays free of duplicates and ordered from
    // oldest to newest.
    daftar.erase(std::remove(daftar.begin(), daftar.end(), n), daftar.end());
    daftar.push_back(n);
    // Drops the oldest ids: with 31 entries and a limit of 30, only the first goes.
    if (daftar.size() > size_t(MAKS_TERKIRIM)) daftar.erase(daftar.begin(), daftar.end() - MAKS_TERKIRIM);
    // Reaches the disk with the next save.
    p.setString(K_PERMINTAAN_TERKIRIM, StringUtil::join(daftar, "|"));
}

bool FriendManager::KirimKe(int aktor, const char* method, const std::string& id, const std::string& nick) {
    NetClient* k = klien();
    if (!k || !k->inRoom()) return false;
    // The order of id and nickname matters: onRpc reads them back by position, 0 and 1.
    return k->rpcToPlayer(VIEW_ID, method, aktor, {id, nick});
}

void FriendManager::RPC_ReceiveFriendRequest(const std::string& idKlaim, const std::string& nickname,
                                             const NetPlayer* pengirim) {
    std::string nick = nickname;
    if (PenjagaRPC::Aktif && pengirim) {
        // The id in the arguments is only a claim, so it is compared with the user id the room
        // gives for the sender.
        if (!IdCocokPengirim(idKlaim, pengirim)) {
            PenjagaRPC::Tolak(RPC_REQUEST, "id '" + idKlaim + "' bukan milik " + pengirim->nickname);
            return;
        }
        // Comes before the duplicate check, so with 50 requests waiting even a sender already on
        // the list is turned down here.
        if (GetRequestCount() >= MAKS_PERMINTAAN) {
            PenjagaRPC::Tolak(RPC_REQUEST, "daftar permintaan penuh");
            return;
        }
        nick = PenjagaRPC::BersihkanTeks(nickname, 32);
    }
    const std::string id = Norm(idKlaim);
    // A repeated request is dropped quietly and the first one keeps its date and nickname.
    for (const FriendRequest& r : requestList.requests)
        if (Norm(r.fromUserId) == id) return;
    if (IsFriend(id)) return;
    requestList.requests.push_back({id, nick, Sekarang()});
    SaveRequests();
    OnFriendRequestReceived().raise();
    Log::info("[FRIEND] permintaan teman dari " + nick + " (" + id + ")");
}

void FriendManager::AcceptRequest(const FriendRequest* request) {
    if (!request) return;
    const FriendRequest r = *request;
    const std::string id = Norm(r.fromUserId);
    if (IsFriend(id)) {
        Log::info("[FRIEND] " + id + " sudah teman — permintaan dibuang");
        BuangPermintaan(r);
        OnFriendRequestReceived().raise();
        return;
    }
    friendList.friends.push_back({id, r.fromNickname, Sekarang()});
    SaveFriends();
    // The friend is stored first. If the request were still there after an interruption, accepting
    // it again would end in the branch above and just discard it.
    BuangPermintaan(r);
    // The reply can only go to a player who is in the same room now.
    if (const NetPlayer* p = FindPlayerById(id)) KirimKe(p->actorNumber, RPC_ACCEPTED, GetMyId(), NickSaya());
    OnFriendRequestReceived().raise();
    Log::info("[FRIEND] terima permintaan teman " + r.fromNickname + " (" + id + ")");
}

void FriendManager::BuangPermintaan(const FriendRequest& r) {
    auto& v = requestList.requests;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->fromUserId == r.fromUserId && it->sentDate == r.sentDate) {
            v.erase(it);
            break;
        }
    SaveRequests();
}

void FriendManager::DeclineRequest(const FriendRequest* request) {
    if (!request) return;
    const FriendRequest r = *request;
    BuangPermintaan(r);
    OnFriendRequestReceived().raise();
    Log::info("[FRIEND] tolak permintaan teman " + r.fromNickname + " (" + r.fromUserId + ")");
}

void FriendManager::RPC_FriendRequestAccepted(const std::string& idKlaim, const std::string& nickname,
                                              const NetPlayer* pengirim) {
    const std::string id = Norm(idKlaim);
    std::string nick = nickname;
    if (PenjagaRPC::Aktif && pengirim) {
        if (!IdCocokPengirim(idKlaim, pengirim)) {
            PenjagaRPC::Tolak(RPC_ACCEPTED, "id '" + idKlaim + "' bukan milik " + pengirim->nickname);
            return;
        }
        // A reply needs an earlier request from this player. An existing friend passes without
        // one, as the code below then does no more than fill in a name.
        if (!IsFriend(id) && !PernahMinta(id, pengirim)) {
            PenjagaRPC::Tolak(RPC_ACCEPTED,
                              "tidak ada permintaan tertunda ke " + pengirim->nickname + " (" + id + ")");
            return;
        }
        nick = PenjagaRPC::BersihkanTeks(nickname, 32);
    }
    if (FriendEntry* e = Cari(id)) {
        // Only a placeholder is replaced: a friend stored as "AB12CD" with nickname "AB12CD" takes
        // the name from the reply, while a nickname the player typed stays.
        if (!nick.empty() && (e->nickname.empty() || Norm(e->nickname) == Norm(e->photonUserId))) {
            e->nickname = nick;
            SaveFriends();
            Log::info("[FRIEND] nickname " + id + " → " + nick);
        }
        return;
    }
    friendList.friends.push_back({id, nick, Sekarang()});
    SaveFriends();
    Log::info("[FRIEND] 🎉 " + nick + " (" + id + ") accepted your friend request!");
}

void FriendManager::RemoveFriend(const std::string& id) {
    auto& v = friendList.friends;
    // Compares without Norm, so pass the id exactly as the entry stores it.
    auto it = std::find_if(v.begin(), v.end(), [&](const FriendEntry& e) { return e.photonUserId == id; });
    if (it == v.end()) return;
    // Copied because the erase ends the entry's life, and its id and name are still needed below.
    const FriendEntry e = *it;
    v.erase(it);
    SaveFriends();
    if (ChatBridge* cb = ChatBridge::Instance.get(); cb && cb->IsConnected()) cb->UntrackFriends({e.photonUserId});
    Log::info("[FRIEND] hapus teman " + e.nickname + " (" + e.photonUserId + ")");
}

// Broader than the test in RPC_FriendRequestAccepted: any differing name counts, so names seen in
// a room also replace typed ones.
bool FriendManager::PerluGantiNick(const FriendEntry& e, const std::string& baru) {
    return e.nickname.empty() || Norm(e.nickname) == Norm(e.photonUserId) || e.nickname != baru;
}

void FriendManager::UpdateFriendNickname(const std::string& id, const std::string& nickname) {
    if (id.empty() || nickname.empty()) return;
    FriendEntry* e = Cari(id);
    if (!e || !PerluGantiNick(*e, nickname)) return;
    Log::info("[FRIEND] nickname " + e->photonUserId + ": " + e->nickname + " → " + nickname);
    e->nickname = nickname;
    SaveFriends();
}

bool FriendManager::SyncNicknamesFromRoom() {
    NetClient* k = klien();
    if (!k || !k->inRoom()) return false;
    bool berubah = false;
    for (const auto& [aktor, p] : k->room()->players) {
        const std::string id = Norm(GetPlayerId(&p));
        if (p.nickname.empty() || id.empty()) continue;
        FriendEntry* e = Cari(id);
        if (!e || !PerluGantiNick(*e, p.nickname)) continue;
        Log::info("[FRIEND] nickname " + e->photonUserId + " dari room: " + p.nickname);
        e->nickname = p.nickname;
        berubah = true;
    }
    // One save after the loop, so several renamed friends cause a single write and a single event.
    if (berubah) SaveFriends();
    return berubah;
}

// Keeps only ids of exactly six letters or digits after Norm: "ab12cd" stays, "AB12" goes. Returns
// how many were removed.
int FriendManager::CleanupNonCodeFriends() {
    static const std::optional<Regex> pola = Regex::compile("^[A-Z0-9]{6}$");
    auto& v = friendList.friends;
    const size_t awal = v.size();
    v.erase(std::remove_if(v.begin(), v.end(),
                           [](const FriendEntry& e) {
                               return e.photonUserId.empty() || !pola || !pola->isMatch(Norm(e.photonUserId));
                           }),
            v.end());
    const int n = int(awal - v.size());
    if (n > 0) {
        SaveFriends();
        Log::info("[FRIEND] " + std::to_string(n) + " teman tanpa kode dihapus");
    } else {
        Log::info("[FRIEND] daftar teman sudah bersih");
    }
    return n;
}

const NetPlayer* FriendManager::GetPlayerInRoom(const std::string& id) const { return FindPlayerById(id); }

// The player's own code comes first, then the user id, then the nickname. It is empty only when
// none of them is known.
std::string FriendManager::GetMyId() const {
    if (PlayerCodeManager* m = PlayerCodeManager::Instance.get(); m && !m->MyCode().empty())
        return StringUtil::toUpperInvariant(m->MyCode());
    NetClient* k = klien();
    if (!k) return {};
    if (const NetPlayer* p = k->localPlayer()) {
        if (!p->userId.empty()) return StringUtil::toUpperInvariant(p->userId);
        return StringUtil::toUpperInvariant(p->nickname);
    }
    if (!k->userId().empty()) return StringUtil::toUpperInvariant(k->userId());
    return StringUtil::toUpperInvariant(k->nickname());
}

// Players without a user id are identified by nickname, so the result is not always a code.
std::string FriendManager::GetPlayerId(const NetPlayer* p) {
    if (!p) return {};
    return StringUtil::toUpperInvariant(p->userId.empty() ? p->nickname : p->userId);
}

// Points into the room's own player list, so use the result at once and don't store it.
const NetPlayer* FriendManager::FindPlayerById(const std::string& id) const {
    NetClient* k = klien();
    if (!k || !k->inRoom()) return nullptr;
    const std::string n = Norm(id);
    for (const auto& [aktor, p] : k->room()->players)
        if (Norm(GetPlayerId(&p)) == n) return &p;
    return nullptr;
}

bool FriendManager::IdCocokPengirim(const std::string& klaim, const NetPlayer* pengirim) {
    if (!pengirim || pengirim->userId.empty()) return true;
    return Norm(pengirim->userId) == Norm(klaim);
}

// The id must already be in Norm form, since the stored ids are and the comparison is exact. A
// match on the actor number, the claimed id or the sender's own id is enough.
bool FriendManager::PernahMinta(const std::string& id, const NetPlayer* pengirim) const {
    if (pengirim && _aktorDiminta.count(pengirim->actorNumber)) return true;
    const std::string idPengirim = pengirim ? Norm(GetPlayerId(pengirim)) : std::string();
    for (const std::string& s :
         StringUtil::split(PreferenceStore::shared().getString(K_PERMINTAAN_TERKIRIM), "|", SplitOptions::RemoveEmpty)) {
        if (s == id) return true;
        if (pengirim && s == idPengirim) return true;
    }
    return false;
}

void FriendManager::onRpc(const std::string& method, const NetArray& args, const NetMessageInfo& info) {
    NetParams p{args};
    const std::string* id = p.string(0);
    const std::string* nick = p.string(1);
    NetClient* k = klien();
    // The sender comes from the message info, not from the arguments, and stays null when the
    // number is not positive or no such player is known.
    const NetPlayer* pengirim = k && info.senderActor > 0 ? k->player(info.senderActor) : nullptr;
    // A missing argument or one that is not a string becomes empty here, so the receivers never
    // get a null text.
    const std::string idS = id ? *id : std::string();
    const std::string nickS = nick ? *nick : std::string();
    if (method == RPC_REQUEST) RPC_ReceiveFriendRequest(idS, nickS, pengirim);
    else if (method == RPC_ACCEPTED) RPC_FriendRequestAccepted(idS, nickS, pengirim);
}

}  // namespace zup::game
