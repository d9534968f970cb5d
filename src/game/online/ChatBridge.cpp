/*
 * Keeps one chat client alive and turns its callbacks into game events. Update pumps the client
 * and compares the clock with three deadlines (reconnect, presence refresh, background drop),
 * where a value below 0 means none is pending. The listener callbacks change the shared state,
 * namely the connected flag, the tracked friends and the last sent status, and set or clear those
 * deadlines. Presence and invitations travel as text split by "|", so the methods that build such
 * a text and the ones that read it have to change together. ConnectChat needs PlayerCodeManager to
 * exist already, since the player's code is the chat user id.
 */
#include "game/online/ChatBridge.h"

#include <algorithm>

#include "game/online/FriendManager.h"
#include "game/online/KlienMabar.h"
#include "game/online/PenjagaRPC.h"
#include "game/online/PlayerCodeManager.h"
#include "game/online/VersiMabar.h"
#include "game/online/ZupRoomPrivat.h"
#include "game/shell/ZupAlamat.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"

namespace zup::game {

namespace {

const char* namaSebab(DisconnectCause c) { return disconnectCauseName(c); }

std::string teksDari(const NetValue* v) {
    if (!v) return {};
    if (const std::string* s = v->asString()) return *s;
    return {};
}

}  // namespace

double ChatBridge::Sekarang() { return Time::realtimeSinceStartupAsDouble(); }

bool ChatBridge::DiRoom() { return KlienMabar::diRoom(); }

// The number of parts picks the layout: "Budi" is a bare nickname, "R1|app|Peta" is room, app id
// and map, and "Budi|R1|app|Peta|7" fills all five fields. Two parts match no layout and leave the
// defaults, as does a message that is null or holds no text. An empty map part becomes
// PETA_BAWAAN.
FriendStatus ChatBridge::BacaPayload(const NetValue* message) {
    FriendStatus s;
    const std::string* teks = message ? message->asString() : nullptr;
    if (!teks) return s;
    const std::vector<std::string> p = StringUtil::split(*teks, "|", SplitOptions::Keep);
    auto peta = [](const std::string& m) { return m.empty() ? std::string(PETA_BAWAAN) : m; };
    switch (p.size()) {
    case 0: break;
    case 1: s.nickname = p[0]; break;
    case 2: break;
    case 3:  // the older layout had no nickname
        s.roomName = p[0];
        s.appId = p[1];
        s.map = peta(p[2]);
        break;
    default:
        s.nickname = p[0];
        s.roomName = p[1];
        s.appId = p[2];
        s.map = peta(p[3]);
        if (p.size() >= 5) s.versi = p[4];
        break;
    }
    return s;
}

// The marker itself ends in "|", so part 0 is "INVITE" and the room is part 1:
// "INVITE|R1|Budi|app|Peta|7" gives room R1, nickname Budi and versi 7. Room and nickname are
// required. Shorter texts leave appId and versi empty and map at PETA_BAWAAN.
std::optional<ChatBridge::Undangan> ChatBridge::BacaUndangan(const std::string& teks) {
    if (!StringUtil::startsWith(teks, TANDA_UNDANGAN)) return std::nullopt;
    const std::vector<std::string> p = StringUtil::split(teks, "|", SplitOptions::Keep);
    if (p.size() < 3) return std::nullopt;
    Undangan u;
    u.room = p[1];
    u.nickname = p[2];
    u.map = PETA_BAWAAN;
    if (p.size() >= 4) u.appId = p[3];
    if (p.size() >= 5) u.map = p[4];
    if (p.size() >= 6) u.versi = p[5];
    return u;
}

void ChatBridge::awake() {
    // A second bridge removes itself here; start and onDestroy test Instance again so that the
    // duplicate neither connects nor clears the Instance of the first.
    if (Instance && Instance.get() != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    dontDestroyOnLoad(&gameObject());
}

void ChatBridge::start() {
    if (Instance.get() != this) return;
    ConnectChat();
}

void ChatBridge::onDestroy() {
    if (Instance.get() != this) return;
    StopTimerLatar();
    // _didengar is a borrowed pointer. It is compared with the current room client before use, so
    // a client that has since been replaced is never called through it.
    if (_didengar && _didengar == KlienMabar::adaKlien()) _didengar->removeListener(this);
    _didengar = nullptr;
    if (_chatClient) _chatClient->setListener(nullptr);
    _chatClient.reset();
    Instance = {};
}

void ChatBridge::ConnectChat() {
    PlayerCodeManager* pcm = PlayerCodeManager::Instance.get();
    if (!pcm) {
        Log::error("[ChatBridge] PlayerCodeManager belum ada — Chat tidak connect");
        return;
    }
    _myCode = pcm->MyCode();
    NetClient& room = KlienMabar::klien();
    _myNick = room.nickname();
    // ConnectChat runs again on each reconnect; this test keeps the bridge from registering twice
    // with the same room client.
    if (_didengar != &room) {
        if (_didengar && _didengar == KlienMabar::adaKlien()) _didengar->removeListener(this);
        room.addListener(this);
        _didengar = &room;
    }
    // A new client carries the token the service gave the last one: the service may still hold
    // that login, and a second login of the same id without it is refused.
    if (_chatClient && !_chatClient->userToken().empty()) _tokenChat = _chatClient->userToken();
    // The old client is destroyed by the assignment below. Without its listener it can't report
    // into the bridge while it goes.
    if (_chatClient) _chatClient->setListener(nullptr);
    _chatClient = std::make_unique<ChatClient>(KlienMabar::connector(), KlienMabar::jam());
    _chatClient->setListener(this);
    _chatClient->setDebugOutput([](int level, const std::string& pesan) {
        if (level == 1) Log::error("[ChatBridge] " + pesan);
        else if (level == 2) Log::warning("[ChatBridge] " + pesan);
    });
    // The override wins over the stored setting. With neither, the new client stays unconnected.
    const std::string appId = !chatAppIdOverride.empty() ? chatAppIdOverride : ZupAlamat::Ambil(SETELAN_APPID);
    if (appId.empty()) {
        Log::error("[ChatBridge] chat app id kosong — Chat tidak connect");
        return;
    }
    ChatSettings s;
    s.serverAddress = KlienMabar::alamat();
    s.appId = appId;
    s.appVersion = CHAT_VERSION;
    s.region = chatRegion;
    s.userId = _myCode;
    s.userToken = _tokenChat;
    _chatClient->connect(s);
    Log::info("[ChatBridge] connect Chat sebagai " + _myCode + " (app " + appId + ")");
}

void ChatBridge::update() {
    if (_chatClient) _chatClient->service();
    const double t = Sekarang();
    if (_waktuSambung >= 0 && t >= _waktuSambung) {
        // Cleared before the call, because SambungUlang may set the next deadline itself and that
        // one must survive.
        _waktuSambung = -1;
        SambungUlang();
    }
    if (_connected && _waktuRefresh >= 0 && t >= _waktuRefresh) {
        _waktuRefresh = t + statusRefreshInterval;
        RefreshStatusTick();
    }
    if (_waktuLatar >= 0 && t >= _waktuLatar) {
        _waktuLatar = -1;
        // Set before the disconnect, so that onDisconnected can tell this drop from others
        // whenever it arrives.
        _putusLatar.store(true);
        if (_chatClient) _chatClient->disconnect();
    }
}

void ChatBridge::onConnected() {
    // Has to come first: SetMyStatus and TrackFriends, used below, do nothing while the flag is
    // false. Clearing _waktuSambung cancels the fallback attempt that SambungUlang may have left
    // pending.
    _connected = true;
    _jedaSambung = 30;
    _percobaan = 0;
    _waktuSambung = -1;
    Log::info("[ChatBridge] ✅ Chat connect sebagai " + _myCode);
    KirimStatusSekarang();
    AutoTrackExistingFriends();
    // An interval of 1 second or less switches the periodic refresh off.
    _waktuRefresh = statusRefreshInterval > 1 ? Sekarang() + statusRefreshInterval : -1;
    OnChatConnected().raise();
}

void ChatBridge::KirimStatusSekarang() {
    if (DiRoom()) SetMyStatus(int(ChatStatus::Playing), BuildPlayingPayload());
    else SetMyStatus(int(ChatStatus::Online), BuildOnlinePayload());
}

void ChatBridge::AutoTrackExistingFriends() {
    const std::vector<std::string> kode = KodeTemanSekarang(false);
    if (!kode.empty()) TrackFriends(kode);
}

// Friends without a user id are skipped. With unik set, repeated ids are dropped and the first one
// keeps its place in the list.
std::vector<std::string> ChatBridge::KodeTemanSekarang(bool unik) const {
    std::vector<std::string> v;
    FriendManager* fm = FriendManager::Instance.get();
    if (!fm) return v;
    for (const FriendEntry& e : fm->GetFriends()) {
        if (e.photonUserId.empty()) continue;
        if (unik && std::find(v.begin(), v.end(), e.photonUserId) != v.end()) continue;
        v.push_back(e.photonUserId);
    }
    return v;
}

void ChatBridge::RefreshNick() {
    // Without a room client the last known nickname stays. The local player's name is preferred
    // over the client's own setting.
    if (NetClient* k = KlienMabar::adaKlien()) {
        if (const NetPlayer* p = k->localPlayer()) _myNick = p->nickname;
        else _myNick = k->nickname();
    }
}

void ChatBridge::SetMyStatus(int status, const std::string& payloadMasuk) {
    if (!_connected || !_chatClient) return;
    RefreshNick();
    std::string payload = payloadMasuk;
    // An empty payload is filled in from the current state. What was sent is remembered below, so
    // HematTick can tell whether anything changed.
    if (payload.empty()) payload = status == int(ChatStatus::Playing) ? BuildPlayingPayload() : _myNick;
    _chatClient->setOnlineStatus(status, NetValue(payload));
    _statusTerkirim = status;
    _payloadTerkirim = payload;
    _waktuStatusTerkirim = Sekarang();
}

std::string ChatBridge::BuildOnlinePayload() const { return _myNick; }

std::string ChatBridge::BuildPlayingPayload() const {
    NetClient* k = KlienMabar::adaKlien();
    if (!k || !k->inRoom()) return _myNick;
    const NetRoom* r = k->room();
    // A private room's name is left blank but its separators stay: "Budi||app|InGameMabar|7" still
    // has five parts, so friends read the player as playing without learning which room.
    const std::string room = ZupRoomPrivat::Privat(r->name) ? std::string() : r->name;
    std::string map = PETA_BAWAAN;
    if (auto it = r->customProperties.find("Map"); it != r->customProperties.end())
        if (const std::string* s = it->second.asString()) map = *s;
    return _myNick + "|" + room + "|" + k->settings().appId + "|" + map + "|" + VersiMabar::GameVersion();
}

// Null means no update for this code has arrived yet. The pointer leads into the map, and a later
// update for the same friend overwrites what it shows.
const FriendStatus* ChatBridge::GetStatus(const std::string& code) const {
    auto it = _friendStatuses.find(code);
    return it == _friendStatuses.end() ? nullptr : &it->second;
}

void ChatBridge::TrackFriends(const std::vector<std::string>& codes) {
    if (codes.empty() || !_connected || !_chatClient) return;
    _chatClient->addFriends(codes);
    for (const std::string& c : codes)
        if (!c.empty()) _temanTerlacak.insert(c);
}

void ChatBridge::UntrackFriends(const std::vector<std::string>& codes) {
    if (codes.empty() || !_connected || !_chatClient) return;
    _chatClient->removeFriends(codes);
    for (const std::string& c : codes) _temanTerlacak.erase(c);
}

void ChatBridge::ReSubscribeFriends() {
    if (!_connected || !_chatClient || !FriendManager::Instance) return;
    const std::vector<std::string> kode = KodeTemanSekarang(false);
    if (kode.empty()) return;
    // Removing and adding again is how the service hands out the current presence once more.
    _chatClient->removeFriends(kode);
    _chatClient->addFriends(kode);
    _temanTerlacak = std::set<std::string>(kode.begin(), kode.end());
    // Also puts off the next clean resubscription of HematTick, as this one has just done the same
    // work.
    _waktuResubBersih = Sekarang();
}

void ChatBridge::RefreshStatusTick() {
    if (ChatHemat) HematTick();
    else ForceStatusRefresh();
}

void ChatBridge::ForceStatusRefresh() {
    if (!_connected) {
        Log::warning("[ChatBridge] Belum connect Chat — refresh status dilewati");
        return;
    }
    if (ChatHemat) {
        // In thrifty mode calls closer together than PANEL_JEDA (10 s) are dropped. The start
        // value of -999 lets the first one through.
        if (Sekarang() - _waktuRefreshPanel < PANEL_JEDA) return;
        _waktuRefreshPanel = Sekarang();
    }
    KirimStatusSekarang();
    ReSubscribeFriends();
}

void ChatBridge::HematTick() {
    if (!_connected) return;
    // The nickname is read before comparing, so that a changed name counts as a changed payload
    // and is sent.
    RefreshNick();
    const bool room = DiRoom();
    const int kode = room ? int(ChatStatus::Playing) : int(ChatStatus::Online);
    const std::string payload = room ? BuildPlayingPayload() : _myNick;
    // An unchanged status is still repeated once it is older than STATUS_JAGA. With ticks every 12
    // s that is the tick near 96 s, the first one beyond 90.
    if (kode != _statusTerkirim || payload != _payloadTerkirim || Sekarang() - _waktuStatusTerkirim > STATUS_JAGA)
        SetMyStatus(kode, payload);
    if (Sekarang() - _waktuResubBersih > RESUB_JAGA) ReSubscribeBersihHemat();
    else SinkronTemanSelisih();
}

// Removes what was tracked rather than what the list holds now, so friends deleted since the last
// round are unsubscribed too.
void ChatBridge::ReSubscribeBersihHemat() {
    _waktuResubBersih = Sekarang();
    if (!_chatClient) return;
    if (!_temanTerlacak.empty())
        _chatClient->removeFriends(std::vector<std::string>(_temanTerlacak.begin(), _temanTerlacak.end()));
    _temanTerlacak.clear();
    const std::vector<std::string> kode = KodeTemanSekarang(true);
    if (!kode.empty()) _chatClient->addFriends(kode);
    _temanTerlacak.insert(kode.begin(), kode.end());
}

// Sends just the differences. With A and B tracked and a list of B, C, C, the list becomes B, C; A
// is removed, C is added, and B causes no traffic. The tracked set is changed after both loops,
// since the second one walks through it.
void ChatBridge::SinkronTemanSelisih() {
    if (!_chatClient) return;
    const std::vector<std::string> kode = KodeTemanSekarang(true);
    const std::set<std::string> mau(kode.begin(), kode.end());
    std::vector<std::string> tambah, buang;
    for (const std::string& k : kode)
        if (!_temanTerlacak.count(k)) tambah.push_back(k);
    for (const std::string& k : _temanTerlacak)
        if (!mau.count(k)) buang.push_back(k);
    if (!buang.empty()) _chatClient->removeFriends(buang);
    if (!tambah.empty()) _chatClient->addFriends(tambah);
    for (const std::string& k : buang) _temanTerlacak.erase(k);
    _temanTerlacak.insert(tambah.begin(), tambah.end());
}

void ChatBridge::onStatusUpdate(const std::string& user, int status, bool gotMessage, const NetValue& message) {
    FriendStatus s = BacaPayload(gotMessage ? &message : nullptr);
    // Nicknames come from other players and end up in the stored list and on screen.
    s.nickname = PenjagaRPC::BersihkanTeks(s.nickname, 32);
    // Statuses 0 and 1 count as not online; the raw number is kept beside the flag.
    s.isOnline = status > 1;
    s.rawStatus = status;
    if (!s.nickname.empty())
        if (FriendManager* fm = FriendManager::Instance.get()) fm->UpdateFriendNickname(user, s.nickname);
    // Replaces the whole entry, so an update without a message also clears the earlier room and
    // map.
    _friendStatuses[user] = s;
    Log::info("[ChatBridge] status " + user + ": " + std::to_string(status) +
              (s.roomName.empty() ? std::string() : " room " + s.roomName));
    OnFriendStatusChanged().raise(user, s.isOnline, s.roomName);
}

void ChatBridge::SendInvite(const std::string& target, const std::string& room, const std::string& appId,
                            const std::string& map) {
    if (!_connected || !_chatClient) {
        Log::warning("[ChatBridge] Belum connect Chat — invite tidak terkirim.");
        return;
    }
    if (target.empty() || room.empty()) return;
    RefreshNick();
    const std::string teks =
        std::string(TANDA_UNDANGAN) + room + "|" + _myNick + "|" + appId + "|" + map + "|" + VersiMabar::GameVersion();
    _chatClient->sendPrivateMessage(target, NetValue(teks));
    Log::info("[ChatBridge] 📨 undangan ke " + target + " untuk room " + room);
}

void ChatBridge::onPrivateMessage(const std::string& sender, const NetValue& message) {
    const std::string teks = teksDari(&message);
    const std::optional<Undangan> u = BacaUndangan(teks);
    if (!u) {
        Log::info("[ChatBridge] pesan dari " + sender + " (bukan undangan)");
        return;
    }
    // The event has no argument for the version, so it is stored before the event is raised and
    // handlers can read it there.
    VersiUndanganTerakhir = u->versi;
    const std::string nick = PenjagaRPC::BersihkanTeks(u->nickname, 32);
    Log::info("[ChatBridge] 📨 undangan dari " + nick + " (" + sender + ") ke room " + u->room);
    OnInviteReceived().raise(sender, nick, u->room, u->appId, u->map);
}

void ChatBridge::onDisconnected(DisconnectCause) {
    _connected = false;
    _waktuRefresh = -1;
    const DisconnectCause sebab = _chatClient ? _chatClient->lastDisconnectCause() : DisconnectCause::None;
    Log::warning(std::string("[ChatBridge] Chat putus: ") + namaSebab(sebab));
    // Tracking and the last status belong to the lost connection. Resetting them makes the next
    // one subscribe and publish from scratch.
    _temanTerlacak.clear();
    _statusTerkirim = -1;
    OnChatDisconnected().raise();
    // The background drop is a disconnect by the client itself, which JadwalSambungUlang ignores,
    // so it takes its own way back.
    if (_putusLatar.load()) SambungSetelahLatar();
    else JadwalSambungUlang(sebab);
}

// Sets a deadline instead of connecting here, because this runs inside a callback of the client
// that the reconnect will replace. A disconnect asked for by the client is not retried.
void ChatBridge::JadwalSambungUlang(DisconnectCause cause) {
    if (!SambungUlangOtomatis || _keluarApp || cause == DisconnectCause::DisconnectByClientLogic ||
        !isActiveAndEnabled())
        return;
    _waktuSambung = -1;
    if (_percobaan >= MAKS_PERCOBAAN) {
        Log::warning("[ChatBridge] 🔁 Batas " + std::to_string(MAKS_PERCOBAAN) +
                     "× sambung ulang habis — berhenti (dibuka lagi saat panel teman dibuka).");
        return;
    }
    _waktuSambung = Sekarang() + _jedaSambung;
    Log::info("[ChatBridge] 🔁 sambung ulang " + std::to_string(_percobaan + 1) + "/" +
              std::to_string(MAKS_PERCOBAAN) + " dalam " + std::to_string(int(_jedaSambung)) + " dtk");
    _jedaSambung = std::min(2 * _jedaSambung, 120.0f);
}

// If new clients stay silent, the six attempts follow waits of 30, 60, 120, 120, 120 and 120
// seconds, since the delay doubles up to 120.
void ChatBridge::SambungUlang() {
    if (_connected || _keluarApp || _percobaan >= MAKS_PERCOBAAN) return;
    ++_percobaan;
    if (_chatClient) {
        // Detached first, so the disconnect on the next line does not come back as onDisconnected
        // and plan another attempt.
        _chatClient->setListener(nullptr);
        _chatClient->disconnect();
    }
    ConnectChat();
    // A fallback in case the new client reports neither success nor failure: onConnected cancels
    // it, and onDisconnected replaces it with a new time. The sixth attempt plans none.
    if (SambungUlangOtomatis && !_connected && _percobaan <= MAKS_PERCOBAAN - 1) {
        _waktuSambung = Sekarang() + _jedaSambung;
        _jedaSambung = std::min(2 * _jedaSambung, 120.0f);
    }
}

void ChatBridge::CobaLagiKalauPutus() {
    // Acts only when all attempts are used up; before that the pending deadline does the work.
    if (!SambungUlangOtomatis || _connected || _keluarApp || _percobaan < MAKS_PERCOBAAN) return;
    _percobaan = 0;
    _jedaSambung = 30;
    Log::info("[ChatBridge] 🔁 panel teman dibuka — coba sambung lagi");
    SambungUlang();
}

void ChatBridge::SambungSetelahLatar() {
    _putusLatar.store(false);
    Log::info("[ChatBridge] kembali dari latar — sambung lagi");
    _percobaan = 0;
    _jedaSambung = 30;
    _waktuSambung = Sekarang() + 0.5;
}

void ChatBridge::StopTimerLatar() { _waktuLatar = -1; }

void ChatBridge::onApplicationPause(bool paused) {
    if (!ChatHemat || _keluarApp) return;
    StopTimerLatar();
    if (paused) {
        // The link is dropped only after LATAR_PUTUS (120 s) of pause. Returning earlier stops the
        // timer above and keeps the connection.
        if (_connected) _waktuLatar = Sekarang() + LATAR_PUTUS;
    } else if (_putusLatar.load() && !_connected) {
        SambungSetelahLatar();
    }
}

void ChatBridge::onApplicationQuit() {
    // Set before disconnecting, so that nothing triggered by it schedules a reconnect.
    _keluarApp = true;
    if (_chatClient) _chatClient->disconnect();
}

void ChatBridge::onJoinedRoom() {
    // Published at once instead of at the next refresh. A room joined while chat is down is
    // covered by onConnected, which reads the room state itself.
    if (_connected) SetMyStatus(int(ChatStatus::Playing), BuildPlayingPayload());
}

void ChatBridge::onLeftRoom() {
    if (_connected) SetMyStatus(int(ChatStatus::Online), _myNick);
}

}  // namespace zup::game
