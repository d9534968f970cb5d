/*
 * Measures how busy one server is by connecting a second, temporary client to its app id, joining
 * the lobby and counting the rooms it lists. Init() finds the widgets and the app id, PingLoop()
 * repeats the measurement, and DoPing() runs one from connection to label. Two small listeners
 * record what the temporary client reports, and the coroutine reads their fields between frames.
 * Pings wait while the game's main client is in use and while too many others hold a slot.
 * CleanupClient() gives back both slot and client, and is called at the end of a ping as well as
 * on disable and destruction.
 */
#include "game/online/ServerPopulationIndicator.h"

#include <algorithm>

#include "game/online/KlienMabar.h"
#include "game/online/ServerAppIdSwitcher.h"
#include "game/online/VersiMabar.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

constexpr const char* kFull = "<color=#FF6B6B>⬤</color> <color=#FFB3B3><b>Full</b></color>";
constexpr const char* kOnline = "<color=#4DFFB4>● Online</color>";

}  // namespace

// Counts the listed rooms and their players, skipping entries marked as removed and treating
// negative player counts as 0.
void ServerPopulationIndicator::LobbyCapture::onRoomListUpdate(const std::vector<RoomInfo>& changed) {
    int room = 0, pemain = 0;
    for (const RoomInfo& r : changed) {
        if (r.removedFromList) continue;
        ++room;
        pemain += std::max(0, r.playerCount);
    }
    // The first list is taken even when empty, as a real result of 0 rooms. After that, a list
    // without live rooms changes nothing: 3 rooms followed by an update holding only removals
    // stays at 3.
    if (room > 0 || !Received) {
        RoomCount = room;
        PlayerCount = pemain;
    }
    Received = true;
    Log::info("[Populasi] daftar room: " + std::to_string(changed.size()) + " entri, " + std::to_string(room) +
              " room, " + std::to_string(pemain) + " pemain");
}

void ServerPopulationIndicator::ErrorCapture::onDisconnected(DisconnectCause cause) {
    // Rejected authentication is treated like a reached player limit, so DoPing() shows Full for
    // both.
    CcuLimitHit = cause == DisconnectCause::MaxCcuReached || cause == DisconnectCause::InvalidAuthentication;
    Log::info(std::string("[Populasi] putus: ") + disconnectCauseName(cause));
}

// A copy (the button template's) takes the settings only; measuring state is per object.
ServerPopulationIndicator::ServerPopulationIndicator(const ServerPopulationIndicator& o)
    : Behaviour(o),
      maxRoomsDisplay(o.maxRoomsDisplay),
      autoPingOnStart(o.autoPingOnStart),
      autoRefreshInterval(o.autoRefreshInterval),
      pingTimeout(o.pingTimeout),
      colorOnline(o.colorOnline),
      colorMid(o.colorMid),
      colorBusy(o.colorBusy),
      colorFull(o.colorFull),
      colorUnknown(o.colorUnknown),
      colorOffline(o.colorOffline) {}

// Cleanup may already have run in onDisable() or onDestroy(); the slot flag and the reset pointer
// make another call harmless.
ServerPopulationIndicator::~ServerPopulationIndicator() { CleanupClient(); }

float ServerPopulationIndicator::JedaUlang() const {
    // The economy mode can only lengthen the pause, and BatasTunggu() likewise only shortens the
    // timeout. Stricter configured values stay in force.
    return PingHemat ? std::max(autoRefreshInterval, HEMAT_JEDA_MIN) : autoRefreshInterval;
}

float ServerPopulationIndicator::BatasTunggu() const {
    return PingHemat ? std::min(pingTimeout, HEMAT_TIMEOUT_MAKS) : pingTimeout;
}

int ServerPopulationIndicator::MaksBarengan() { return PingHemat ? HEMAT_MAKS_BARENGAN : MAX_CONCURRENT_PINGS; }

bool ServerPopulationIndicator::MainClientBusy() {
    const NetClient* k = KlienMabar::adaKlien();
    // Connecting and disconnecting count as busy too, not just an established connection.
    return k && k->state() != ClientState::Disconnected;
}

std::string ServerPopulationIndicator::namaObjek() const { return gameObject().name(); }

void ServerPopulationIndicator::start() { startRoutine(Init()); }

void ServerPopulationIndicator::update() {
    // The second client has no other pump.
    if (_pingClient && _pingClient->state() != ClientState::Disconnected) _pingClient->service();
}

void ServerPopulationIndicator::onDisable() {
    CleanupClient();
    // An interrupted ping does not reach the end of selesai(), so the flag is cleared here.
    // Otherwise DoPing() and ManualRefresh() would refuse to run after the object is enabled
    // again.
    _isPinging = false;
}

void ServerPopulationIndicator::onDestroy() {
    CleanupClient();
    _isPinging = false;
}

void ServerPopulationIndicator::CleanupClient() {
    // The slot is given back before the early return for a missing client. _slotHeld ties it to
    // this object, so repeated calls lower the counter once.
    if (_slotHeld) {
        _activePings = std::max(0, _activePings - 1);
        _slotHeld = false;
    }
    if (!_pingClient) return;
    // The listeners are detached before disconnect(), so our own closing does not reach
    // ErrorCapture and overwrite CcuLimitHit.
    if (_lobby) _pingClient->removeListener(_lobby.get());
    if (_error) _pingClient->removeListener(_error.get());
    if (_pingClient->state() != ClientState::Disconnected) _pingClient->disconnect();
    _pingClient.reset();
}

void ServerPopulationIndicator::ManualRefresh() {
    // Does nothing during a running ping, before Init() has found an app id, or on an inactive
    // object. In economy mode a recent cached result may still answer instead of a new connection.
    if (_isPinging || _myAppID.empty() || !gameObject().activeInHierarchy()) return;
    startRoutine(DoPing());
}

void ServerPopulationIndicator::ShowLabel(Color warna, const std::string& teks) {
    if (Image* f = _fillImage.get()) f->setColor(warna);
    if (Text* t = _countText.get()) t->setText(teks);
    Label = teks;
}

void ServerPopulationIndicator::ShowRooms(int n) {
    const float d = maxRoomsDisplay >= 2 ? float(maxRoomsDisplay) : 1.0f;
    // The share of maxRoomsDisplay picks the colour in two halves. With a maximum of 20, 5 rooms
    // give 0.25, halfway from colorOnline to colorMid, and 15 give 0.75, halfway from colorMid to
    // colorBusy. A maximum below 2 divides by 1, so a single room already reaches colorBusy.
    const float f = std::clamp(float(n) / d, 0.0f, 1.0f);
    const Color warna = f < 0.5f ? Color::lerp(colorOnline, colorMid, 2 * f) : Color::lerp(colorMid, colorBusy, 2 * (f - 0.5f));
    const std::string teks = n > 0 ? "<color=#4DFFB4>Online</color>  <color=#FFE066>●  <b>" + std::to_string(n) +
                                         "</b></color><color=#FFE066> room</color>"
                                   : kOnline;
    ShowLabel(warna, teks);
    Hasil = HasilPing::Nyala;
    JumlahRoom = n;
}

void ServerPopulationIndicator::ShowOffline(const std::string& teks) {
    ShowLabel(colorOffline, "<color=#888888>● " + teks + "</color>");
    Hasil = HasilPing::Offline;
}

void ServerPopulationIndicator::ShowUnknown() {
    ShowLabel(colorUnknown, "<color=#66B2FF>● Checking...</color>");
    Hasil = HasilPing::Ngecek;
}

void ServerPopulationIndicator::ShowFull() {
    ShowLabel(colorFull, kFull);
    Hasil = HasilPing::Penuh;
}

void ServerPopulationIndicator::SimpanCache(HasilPing hasil, int room, int pemain) {
    if (_myAppID.empty()) return;
    _cache[_myAppID] = CachePing{Time::realtimeSinceStartup(), hasil, room, pemain};
}

// Shows a stored result and returns true if economy mode is on and the entry is younger than
// HEMAT_CACHE; an entry of exactly that age has expired. Results other than Penuh and Nyala are
// shown as Offline.
bool ServerPopulationIndicator::PakaiCache() {
    if (!PingHemat || _myAppID.empty()) return false;
    const auto it = _cache.find(_myAppID);
    if (it == _cache.end() || Time::realtimeSinceStartup() - it->second.waktu >= HEMAT_CACHE) return false;
    const CachePing& c = it->second;
    if (c.hasil == HasilPing::Penuh) {
        ShowFull();
    } else if (c.hasil == HasilPing::Nyala) {
        ShowRooms(c.room);
        JumlahPemain = c.pemain;
    } else {
        ShowOffline("Offline");
    }
    return true;
}

Routine ServerPopulationIndicator::Init() {
    co_await nextFrame();
    co_await nextFrame();
    if (Transform* t = transform().find("PopulationFill")) _fillImage = t->gameObject().getComponent<Image>();
    if (Transform* t = transform().find("PopulationCount")) _countText = t->gameObject().getComponent<Text>();
    const ServerAppIdSwitcher* sw = ServerAppIdSwitcher::Instance.get();
    // The button's place among its siblings selects the app id, so the third button reads
    // appIDs[2]. A position outside the list leaves the label at "Checking..." and no ping is
    // started.
    const int posisi = transform().getSiblingIndex();
    if (!sw || posisi < 0 || size_t(posisi) >= sw->appIDs.size()) {
        ShowUnknown();
        co_return;
    }
    _myAppID = sw->appIDs[size_t(posisi)];
    if (_myAppID.empty()) {
        ShowOffline("N/A");
        co_return;
    }
    // Online is shown before anything has been measured. Calling ShowLabel() directly leaves Hasil
    // untouched, so the label alone is provisional.
    ShowLabel(colorOnline, kOnline);
    if (!autoPingOnStart) co_return;
    // Spreads the first pings over time: the first button starts at once, the fourth after three
    // steps.
    if (posisi > 0) co_await waitSeconds(float(posisi) * STAGGER_STEP);
    co_await PingLoop();
}

Routine ServerPopulationIndicator::PingLoop() {
    for (;;) {
        co_await DoPing();
        // Tests the configured interval, not JedaUlang(), which economy mode raises above 0. An
        // interval of 0 therefore still means a single ping.
        if (autoRefreshInterval <= 0) co_return;
        co_await waitSeconds(JedaUlang());
    }
}

Routine ServerPopulationIndicator::DoPing() {
    if (_isPinging || PakaiCache()) co_return;
    // Set before the waits below, so a ManualRefresh() during them does not start a second ping
    // for this object.
    _isPinging = true;
    while (MainClientBusy()) co_await waitSeconds(0.5f);
    while (_activePings >= MaksBarengan()) co_await waitSeconds(0.3f);
    // No suspension lies between the last check of the counter and this increment, so another
    // coroutine cannot take the same slot in between.
    ++_activePings;
    _slotHeld = true;

    // New listeners for each ping, so Received, the counts and CcuLimitHit do not carry over from
    // the previous one.
    _lobby = std::make_unique<LobbyCapture>();
    _error = std::make_unique<ErrorCapture>();
    _pingClient = std::make_unique<NetClient>(KlienMabar::connector(), KlienMabar::jam());
    _pingClient->addListener(_lobby.get());
    _pingClient->addListener(_error.get());

    NetClient* utama = KlienMabar::adaKlien();
    std::string region = utama ? utama->settings().region : std::string();
    // Cuts off a suffix after a slash: "asia/x" becomes "asia", and without a slash the whole
    // string remains. If nothing is left, the switcher's fixedRegion is used.
    region = region.substr(0, region.find('/'));
    if (region.empty())
        if (const ServerAppIdSwitcher* sw = ServerAppIdSwitcher::Instance.get()) region = sw->fixedRegion;
    std::string versi = VersiMabar::Aktif ? VersiMabar::AppVersionLengkap() : std::string();
    // The main client's version steps in when VersiMabar is off or gives an empty string.
    if (versi.empty() && utama) versi = utama->settings().appVersion;
    Log::info("[Populasi] ping " + namaObjek() + " region=" + region + " versi=" + versi +
              " app=" + _myAppID.substr(0, 8));

    NetSettings s;
    s.serverAddress = KlienMabar::alamat();
    s.appId = _myAppID;
    s.region = region;
    s.appVersion = versi;
    _pingClient->connect(s);

    // Reading the client through `this` each frame: it is dropped when the object is disabled.
    float t = 0;
    // A dropped client reads as Disconnected, which ends the wait below instead of dereferencing
    // null.
    auto menunggu = [this] {
        const ClientState st = _pingClient ? _pingClient->state() : ClientState::Disconnected;
        return st != ClientState::Disconnected && st != ClientState::ConnectedToMaster;
    };
    while (t < BatasTunggu() && menunggu()) {
        co_await nextFrame();
        t += Time::deltaTime();
    }
    // Covers a timeout, a refusal and a client dropped while waiting. The show call has to come
    // before SimpanCache(), because it sets the Hasil that gets stored.
    if (!_pingClient || _pingClient->state() != ClientState::ConnectedToMaster) {
        const bool penuh = _error && _error->CcuLimitHit;
        if (penuh) ShowFull();
        else ShowOffline("Offline");
        SimpanCache(Hasil, 0, 0);
        Log::info("[Populasi] " + namaObjek() + (penuh ? ": Full" : ": Offline"));
        co_await selesai();
        co_return;
    }

    _pingClient->joinLobby();
    float t2 = 0;
    auto keLobby = [this] {
        return _pingClient && !_pingClient->inLobby() && _pingClient->state() != ClientState::Disconnected;
    };
    while (t2 < TUNGGU_LOBBY && keLobby()) {
        co_await nextFrame();
        t2 += Time::deltaTime();
    }
    // Unlike the connection failure above, this result is not cached, so the next DoPing() does
    // not reuse it.
    if (!_pingClient || !_pingClient->inLobby()) {
        ShowOffline("Offline");
        Log::info("[Populasi] " + namaObjek() + ": lobby tidak masuk (" +
                  (_pingClient ? clientStateName(_pingClient->state()) : "none") + ")");
        co_await selesai();
        co_return;
    }

    co_await nextFrame();
    float t3 = 0;
    // Waits for more than 0.5 seconds even if a list comes early, giving further updates time to
    // arrive, and gives up after 3. A list at 0.2 seconds ends the wait just past 0.5; without one
    // the server still counts as online.
    while (!(t3 > 0.5f && _lobby->Received) && t3 < 3) {
        co_await nextFrame();
        t3 += Time::deltaTime();
    }
    ShowRooms(_lobby->RoomCount);
    JumlahPemain = _lobby->PlayerCount;
    SimpanCache(HasilPing::Nyala, _lobby->RoomCount, _lobby->PlayerCount);
    Log::info("[Populasi] " + namaObjek() + ": Online " + std::to_string(_lobby->RoomCount) + " room, " +
              std::to_string(_lobby->PlayerCount) + " pemain, daftar " + (_lobby->Received ? "ada" : "tidak ada") +
              ", region " + region);
    co_await selesai();
}

// Frees the slot and the client at once, but keeps _isPinging set for one more frame, so a new
// ping cannot begin in the frame of the cleanup.
Routine ServerPopulationIndicator::selesai() {
    CleanupClient();
    co_await nextFrame();
    _isPinging = false;
}

}  // namespace zup::game
