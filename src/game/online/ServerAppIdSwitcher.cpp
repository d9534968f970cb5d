/*
 * Drives the choice of a server from a button press to the lobby, or to a friend's room when
 * RoomJoinRelay holds a request. A choice is stored, then ConnectToServer() starts the connection
 * and the network callbacks carry on: onConnectedToMaster() joins the room or the lobby, and
 * onDisconnected() decides between a retry and a message. _joinAttemptActive separates the two
 * journeys, since failures of a friend join are reported and cleaned up differently from those of
 * a manual choice. _cobaUlangSisa is the retry allowance, granted by SelectAppID() and taken away
 * by a successful connection. The relay request must stay in place until the join is sent, and
 * must be cleared on failure, because update() leaves the list alone while it exists.
 */
#include "game/online/ServerAppIdSwitcher.h"

#include <algorithm>

#include "game/online/JoinFadeOverlay.h"
#include "game/online/KlienMabar.h"
#include "game/online/LobbyAman.h"
#include "game/online/PlayerCodeManager.h"
#include "game/online/RoomJoinRelay.h"
#include "game/online/RoomListUI.h"
#include "game/online/ServerPopulationIndicator.h"
#include "game/online/VersiMabar.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

std::vector<std::string> ServerAppIdSwitcher::AppIdDariSetelan() {
    std::vector<std::string> ids;
    // The loop counts from 1 as the setting names do, so the id of "mabar_appid_1" lands at index
    // 0.
    for (int i = 1; i <= 4; ++i) ids.push_back(ZupAlamat::Ambil("mabar_appid_" + std::to_string(i)));
    return ids;
}

void ServerAppIdSwitcher::awake() {
    VersiMabar::Aktif = pakaiVersiMabar;
    KlienMabar::klien().addListener(this);
}

void ServerAppIdSwitcher::onDestroy() {
    if (NetClient* k = KlienMabar::adaKlien()) k->removeListener(this);
    // Instance is assigned in start() without a check, so a newer switcher may already have
    // replaced this one and must keep its place.
    if (Instance.get() == this) Instance = {};
}

void ServerAppIdSwitcher::start() {
    // Set before the buttons are built, because their population indicators look up app ids and
    // the region through Instance.
    Instance = this;
    CreateAppIDSelectionUI();
    // With a pending friend join the list and the prompt are skipped; ResumePendingJoin() sets
    // both itself.
    if (RoomJoinRelay::HasRequest()) {
        startRoutine(ResumePendingJoin());
        return;
    }
    tampilList(true);
    SetStatus("Silahkan Pilih Server yang Diinginkan");
}

void ServerAppIdSwitcher::tampilList(bool on) {
    // Touches the object only when its state differs, since update() calls this on each frame.
    if (GameObject* l = ListServer.get(); l && l->activeSelf() != on) l->setActive(on);
}

void ServerAppIdSwitcher::SetStatus(const std::string& text, Color warna) {
    Log::info("[ServerSwitcher] " + text);
    if (Text* t = statusText.get()) {
        t->setText(text);
        t->setColor(warna);
    }
}

void ServerAppIdSwitcher::CreateAppIDSelectionUI() {
    Transform* wadah = appIDButtonContainer.get();
    if (!wadah) return;
    const int n = int(appIDs.size());
    // The container is divided into equal bands from the top, with a gap of 0.02 at each edge.
    // With 4 ids a band is 0.25 high, and the second button (i = 1) spans 0.52 to 0.73. An empty
    // list uses 1 to avoid dividing by zero.
    const float tinggi = n > 0 ? 1.0f / float(n) : 1.0f;
    for (int i = 0; i < n; ++i) {
        const std::string id = appIDs[size_t(i)];
        const std::string label = "Server " + std::to_string(i + 1);
        const float atas = 1.0f - tinggi * float(i);
        // The click handler holds a Ref and checks it, so a button that outlives the switcher does
        // nothing when pressed. The id is captured by value.
        Ref<ServerAppIdSwitcher> self = this;
        Button* b = ui::tombol(*wadah, label, {0.06f, atas - tinggi + 0.02f}, {0.94f, atas - 0.02f}, label,
                               ZupTemaUI::AksenTeksPutih(Color{0.2f, 0.45f, 0.8f, 1}), [self, id] {
                                   if (ServerAppIdSwitcher* s = self.get()) s->SelectAppID(id);
                               });
        // The indicator finds its app id by the button's sibling index, so the buttons have to
        // stay in appIDs order with no other child before them in the container.
        tambahPopulasi(*b);
    }
}

// The caption moves up to leave the lower part to the population label, with its fill as a strip below.
void ServerAppIdSwitcher::tambahPopulasi(Button& tombol) {
    Transform& t = tombol.transform();
    if (Transform* cap = t.find("Label"))
        if (auto* r = cap->gameObject().getComponent<RectTransform>()) r->setAnchorMin(Vector2(0, 0.45f));
    // "PopulationFill" and "PopulationCount" are looked up by name in
    // ServerPopulationIndicator::Init(); a rename has to be made in both places.
    ui::gambar(t, "PopulationFill", {0.04f, 0.06f}, {0.96f, 0.14f}, Color{0.45f, 0.45f, 0.45f, 1});
    Text* n = ui::teks(t, "PopulationCount", {0.04f, 0.14f}, {0.96f, 0.48f}, "", 26, Color{1, 1, 1, 1});
    n->setRichText(true);
    tombol.gameObject().addComponent<ServerPopulationIndicator>();
}

// Stored counting from 1: index 2 is saved as 3. Code that reads KUNCI_SERVER has to subtract 1
// again.
void ServerAppIdSwitcher::simpanPilihan(int index) {
    PreferenceStore& p = PreferenceStore::shared();
    p.setInt(KUNCI_SERVER, index + 1);
    p.save();
}

void ServerAppIdSwitcher::SelectAppID(const std::string& appId) {
    const auto it = std::find(appIDs.begin(), appIDs.end(), appId);
    currentAppIDIndex = it == appIDs.end() ? 0 : int(it - appIDs.begin());
    SelectedAppID = appId;
    simpanPilihan(currentAppIDIndex);
    // Granted before connecting, so that a failure callback already finds it. Each manual choice
    // gets at most one automatic retry.
    _cobaUlangSisa = autoCobaUlangKonek ? 1 : 0;
    ConnectToServer();
}

void ServerAppIdSwitcher::ConnectToServer() {
    // Also catches an empty appIDs list, where even index 0 is out of range.
    if (currentAppIDIndex < 0 || currentAppIDIndex >= int(appIDs.size())) {
        Log::error("[ServerSwitcher] index server " + std::to_string(currentAppIDIndex) + " di luar daftar");
        return;
    }
    // Init() runs before connect() so that the player code is ready as the user id. Its absence is
    // logged but does not stop the connection.
    if (PlayerCodeManager* p = PlayerCodeManager::Instance.get()) {
        p->Init();
    } else {
        Log::warning("[ServerSwitcher] PlayerCodeManager tidak ada, konek tanpa user id");
    }
    NetClient& k = KlienMabar::klien();
    // Starts from a copy of the current settings, so fields not set here keep their values.
    NetSettings s = k.settings();
    s.serverAddress = KlienMabar::alamat();
    s.appId = appIDs[size_t(currentAppIDIndex)];
    s.region = fixedRegion;
    k.connect(s);
    VersiMabar::TerapkanSetelahConnect();
}

Routine ServerAppIdSwitcher::CobaUlangKonek() {
    SetStatus("⏳ Nyambung ulang...");
    co_await waitRealtime(1.5f);
    // A connection may have come up during the 1.5 seconds of waiting; connecting again would
    // disturb it.
    if (KlienMabar::klien().isConnected()) co_return;
    ConnectToServer();
}

// Returns the message and sets the colour through warna. Red is the starting value; a disconnect
// of our own and the causes without a text of their own switch it to white.
std::string ServerAppIdSwitcher::TeksPutus(DisconnectCause c, Color& warna) {
    warna = MERAH_KONEK;
    switch (c) {
    case DisconnectCause::None:
    case DisconnectCause::DisconnectByClientLogic:
        warna = PUTIH;
        return "Silahkan Pilih Server yang Diinginkan";
    case DisconnectCause::ExceptionOnConnect:
    case DisconnectCause::DnsExceptionOnConnect:
    case DisconnectCause::ServerAddressInvalid:
        return "📶 Gagal nyambung — cek koneksi internet, terus pilih server lagi.";
    case DisconnectCause::ServerTimeout:
    case DisconnectCause::ClientTimeout:
        return "📶 Koneksi timeout (internet lambat/putus). Pilih server lagi.";
    case DisconnectCause::DisconnectByServerLogic:
    case DisconnectCause::DisconnectByServerReasonUnknown:
        return "🚧 Ditolak server (mungkin penuh / lagi maintenance). Coba server lain.";
    case DisconnectCause::InvalidAuthentication:
        return "🔒 Autentikasi server gagal. Coba server lain / restart aplikasi.";
    case DisconnectCause::MaxCcuReached:
        return "🚧 SERVER PENUH! Kapasitasnya udah maksimal. Pilih SERVER LAIN di bawah 👇";
    case DisconnectCause::InvalidRegion:
        return "🌏 Region server ga cocok. Pilih server lain.";
    default:
        warna = PUTIH;
        return "Terputus dari server (" + std::string(disconnectCauseName(c)) + "). Pilih server lain di bawah 👇";
    }
}

std::string ServerAppIdSwitcher::TeksGagalJoin(int code, const std::string& message) {
    switch (code) {
    case 32758:
        return "❌ Room teman udah bubar / pindah, atau versi game kalian beda (update di Play Store). Pilih server manual.";
    case 32764: return "❌ Room udah ditutup host. Pilih server manual.";
    case 32765: return "❌ ROOM PENUH! Tunggu salah satu player keluar, atau coba server lain.";
    // Unlisted codes are printed as signed 16-bit numbers, so 65535 appears as -1 while 32766
    // stays as it is.
    default: return "❌ Gagal join (" + std::to_string(int16_t(code)) + "): " + message;
    }
}

void ServerAppIdSwitcher::akhiriOverlay() {
    if (JoinFadeOverlay* o = JoinFadeOverlay::Instance.get()) o->EndJoin();
}

void ServerAppIdSwitcher::onConnectedToMaster() {
    // Once connected, the allowance is gone: a later drop shows its message instead of
    // reconnecting by itself.
    _cobaUlangSisa = 0;
    SetStatus("Koneksi Berhasil ke AppID: " + SelectedAppID);
    NetClient& k = KlienMabar::klien();
    if (RoomJoinRelay::HasRequest()) {
        // The name is copied before Clear() empties the request. _joinAttemptActive stays set, so
        // onJoinRoomFailed() still recognises this as the friend join.
        const std::string room = RoomJoinRelay::RoomName();
        RoomJoinRelay::Clear();
        SetStatus("Masuk room teman: " + room);
        k.joinRoom(room);
        return;
    }
    if (k.isConnectedAndReady()) {
        LobbyAman::Masuk("ServerAppIdSwitcher.OnConnectedToMaster");
    } else {
        Log::warning("[ServerSwitcher] tersambung tapi belum siap, lobby dilewati");
    }
}

// Without a friend join, a connect exception, DNS failure or client timeout may use the retry, and
// other causes go straight to the status line. During a friend join nothing is retried: the
// request is dropped, the list comes back and the overlay ends.
void ServerAppIdSwitcher::onDisconnected(DisconnectCause c) {
    NetClient& k = KlienMabar::klien();
    if (!_joinAttemptActive) {
        const bool bisaUlang = c == DisconnectCause::ExceptionOnConnect || c == DisconnectCause::DnsExceptionOnConnect ||
                               c == DisconnectCause::ClientTimeout;
        if (_cobaUlangSisa > 0 && !k.inRoom() && bisaUlang) {
            --_cobaUlangSisa;
            startRoutine(CobaUlangKonek());
            return;
        }
        Color warna;
        const std::string t = TeksPutus(c, warna);
        SetStatus(t, warna);
        return;
    }
    // Reset first, or the next ordinary disconnect would be reported as a failed friend join.
    _joinAttemptActive = false;
    RoomJoinRelay::Clear();
    tampilList(true);
    if (c == DisconnectCause::MaxCcuReached)
        SetStatus("🚧 Server teman PENUH! Ga bisa nyusul sekarang. Pilih server manual di bawah 👇", MERAH_TEMAN);
    else
        SetStatus("❌ Gagal nyambung ke server teman (" + std::string(disconnectCauseName(c)) + "). Pilih server manual.",
                  MERAH_TEMAN);
    akhiriOverlay();
}

void ServerAppIdSwitcher::onJoinedRoom() { _joinAttemptActive = false; }

void ServerAppIdSwitcher::onJoinRoomFailed(int code, const std::string& message) {
    // Room joins started elsewhere fail through this same callback and are left to their own
    // callers.
    if (!_joinAttemptActive) return;
    _joinAttemptActive = false;
    RoomJoinRelay::Clear();
    tampilList(true);
    SetStatus(TeksGagalJoin(code, message), MERAH_TEMAN);
    akhiriOverlay();
    Log::warning("[ServerSwitcher] join room teman gagal: " + std::to_string(code) + " " + message);
    // Still connected to the friend's server: show its rooms.
    LobbyAman::Masuk("ServerAppIdSwitcher.OnJoinRoomFailed");
}

void ServerAppIdSwitcher::onJoinedLobby() {
    if (RoomListUI* r = RoomListUI::Instance.get()) {
        r->UpdateRoomListDisplay();
    } else {
        Log::error("[ServerSwitcher] RoomListUI tidak ada di scene");
    }
}

void ServerAppIdSwitcher::update() {
    // While a request is pending, ResumePendingJoin() has hidden the list; without this return it
    // would reappear during the disconnect between two servers. Otherwise the list is visible
    // exactly while there is no connection.
    if (RoomJoinRelay::HasRequest()) return;
    tampilList(!KlienMabar::klien().isConnected());
}

void ServerAppIdSwitcher::GantiServer() {
    KlienMabar::klien().disconnect();
    tampilList(true);
    SetStatus("Silahkan Pilih Server Lain");
}

// Takes the short way when the client is already on the friend's server: leave the current room,
// then join. For another server it disconnects, connects with the new id and leaves the join to
// onConnectedToMaster().
Routine ServerAppIdSwitcher::ResumePendingJoin() {
    // Both values are copied because the relay is cleared while this routine still needs them.
    const std::string a = RoomJoinRelay::AppId();
    const std::string r = RoomJoinRelay::RoomName();
    NetClient* k = &KlienMabar::klien();
    tampilList(false);
    SetStatus("⏳ Menyusul teman ke server...");
    const bool sama = a == k->settings().appId;
    if (sama && k->isConnectedAndReady()) {
        if (k->inRoom()) {
            k->leaveRoom();
            // Leaving takes several frames, and the join must wait until the Leaving state is over
            // as well.
            co_await waitWhile([k] { return k->inRoom() || k->state() == ClientState::Leaving; });
        }
        _joinAttemptActive = true;
        // Cleared here because this branch makes no new connection whose callback would consume
        // the request.
        RoomJoinRelay::Clear();
        k->joinRoom(r);
        co_return;
    }
    if (k->isConnected()) {
        k->disconnect();
        // Settings and connect wait for the old connection to be fully closed. _joinAttemptActive
        // is still unset at this point unless an earlier attempt set it, so this intended
        // disconnect does not count as a failed friend join.
        co_await waitWhile([k] { return k->state() != ClientState::Disconnected; });
    }
    const auto it = std::find(appIDs.begin(), appIDs.end(), a);
    // An id outside the list is saved as the first server, but the connection below uses the id
    // itself, not the index.
    currentAppIDIndex = it == appIDs.end() ? 0 : int(it - appIDs.begin());
    SelectedAppID = a;
    simpanPilihan(currentAppIDIndex);
    if (PlayerCodeManager* p = PlayerCodeManager::Instance.get()) p->Init();
    NetSettings s = k->settings();
    s.serverAddress = KlienMabar::alamat();
    s.appId = a;
    s.region = fixedRegion;
    // Set before connect() so that an early failure takes the friend branch of onDisconnected().
    // The relay keeps the request, which onConnectedToMaster() needs to join the room.
    _joinAttemptActive = true;
    k->connect(s);
    VersiMabar::TerapkanSetelahConnect();
}

void ServerAppIdSwitcher::TriggerPendingJoinNow() {
    if (!RoomJoinRelay::HasRequest()) {
        Log::warning("[ServerSwitcher] TriggerPendingJoinNow tanpa permintaan join");
        return;
    }
    startRoutine(ResumePendingJoin());
}

}  // namespace zup::game
