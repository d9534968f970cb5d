// The launcher over the loopback service: server choice and its one retry, the lobby guard, joins into
// a friend's room on this or the other server, and the room list.
#include "OnlineLoop.h"

#include "game/online/LobbyAman.h"
#include "game/online/ServerPopulationIndicator.h"

namespace zup::game::test {
namespace {

using Launcher = OnlineLoop;

// Two causes are queued so that the retry fails as well. With one, the second opening would reach
// the real service and no time-out text would be left to check. After both are used up a third
// opening would go through, and dibuka would count it.
TEST_F(Launcher, AClientTimeOutIsRetriedOnce1_5sLaterThenShowsTheTimeOutText) {
    gagal_->gagal = {DisconnectCause::ClientTimeout, DisconnectCause::ClientTimeout};
    bukaLauncher().SelectAppID("app-1");
    jalan(0.1f);
    EXPECT_EQ(status(), "⏳ Nyambung ulang...");
    jalan(1.2f);
    // Frames run so far are 0.1 s + 1.2 s = 1.3 s from the choice, short of the 1.5 s wait. The
    // next 0.4 s takes it to 1.7 s, past the retry.
    EXPECT_EQ(gagal_->dibuka.size(), 1u) << "not before 1.5 s";
    jalan(0.4f);
    ASSERT_EQ(gagal_->dibuka.size(), 2u);
    // The times are those of whole 0.02 s frames, so the retry cannot land on exactly 1.5 s. The
    // tolerance of 0.05 s is two and a half frames.
    EXPECT_NEAR(gagal_->dibuka[1] - gagal_->dibuka[0], 1.5, 0.05);
    EXPECT_EQ(status(), "📶 Koneksi timeout (internet lambat/putus). Pilih server lagi.");
    EXPECT_EQ(ServerAppIdSwitcher::Instance->statusText->color(), ServerAppIdSwitcher::MERAH_KONEK);
    jalan(2);
    EXPECT_EQ(gagal_->dibuka.size(), 2u) << "one retry per choice";
}

// Only one cause is queued, so a wrong retry would connect for real and raise dibuka to 2. The 2 s
// run afterwards is longer than the 1.5 s that a client time-out waits, which gives such a retry
// time to show itself.
TEST_F(Launcher, AServerTimeOutShowsItsTextAtOnceWithoutARetry) {
    gagal_->gagal = {DisconnectCause::ServerTimeout};
    bukaLauncher().SelectAppID("app-1");
    jalan(0.1f);
    EXPECT_EQ(status(), "📶 Koneksi timeout (internet lambat/putus). Pilih server lagi.");
    jalan(2);
    EXPECT_EQ(gagal_->dibuka.size(), 1u);
    EXPECT_TRUE(listTampil());
}

// The first opening fails and starts the 1.5 s wait, and the second is made by hand about 0.1 s
// later. The count must stay at 2 after the wait has run out: a third opening would mean that the
// pending retry tore down a working connection.
TEST_F(Launcher, ARetryThatFindsTheClientConnectedDoesNothing) {
    gagal_->gagal = {DisconnectCause::ClientTimeout};
    ServerAppIdSwitcher& sw = bukaLauncher();
    sw.SelectAppID("app-1");
    jalan(0.1f);
    sw.ConnectToServer();  // connected by other means during the wait
    // The limit is 1 s instead of the usual 5 s so that the lobby is reached at 1.1 s at the
    // latest, while the retry is still pending. A longer wait could let the retry itself bring the
    // client in.
    ASSERT_TRUE(sampai([this] { return k().inLobby(); }, 1));
    jalan(1.6f);
    EXPECT_EQ(gagal_->dibuka.size(), 2u);
    EXPECT_TRUE(k().inLobby());
    EXPECT_EQ(PreferenceStore::shared().getInt(ServerAppIdSwitcher::KUNCI_SERVER), 1);
}

// Slots are counted from 0 among the buttons but from 1 in their names and in the stored choice:
// child 2 is "Server 3" and is stored as 3. The choice stays stored even though the server then
// refuses it.
TEST_F(Launcher, EveryAppIdSlotHasItsButtonAndAnEmptyOneIsRefusedByTheServer) {
    ServerAppIdSwitcher& sw = bukaLauncher();
    EXPECT_EQ(status(), "Silahkan Pilih Server yang Diinginkan");
    Transform* wadah = sw.appIDButtonContainer.get();
    ASSERT_TRUE(wadah);
    ASSERT_EQ(wadah->childCount(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(wadah->getChild(size_t(i))->gameObject().name(), "Server " + std::to_string(i + 1));
    wadah->getChild(2)->gameObject().getComponent<Button>()->onClick().invoke();
    ASSERT_TRUE(sampai([this] { return status().starts_with("🔒"); }));
    EXPECT_EQ(status(), "🔒 Autentikasi server gagal. Coba server lain / restart aplikasi.");
    EXPECT_EQ(PreferenceStore::shared().getInt(ServerAppIdSwitcher::KUNCI_SERVER), 3);
}

// Walks the client through Disconnected, Connecting, in the lobby and Joined, and asks for the
// lobby in each. All four calls must return false, and all but the one made in the lobby must
// leave a log line with the state.
TEST_F(Launcher, TheLobbyIsJoinedOnlyFromTheMasterServer) {
    bukaLauncher();
    LogCapture log;
    EXPECT_FALSE(LobbyAman::Masuk("Uji"));  // disconnected
    EXPECT_TRUE(log.contains("[LobbyAman] JoinLobby dari Uji dilewati (state Disconnected)."));
    NetSettings s = k().settings();
    s.serverAddress = "loop";
    s.appId = "app-1";
    s.appVersion = VersiMabar::AppVersionLengkap();
    // Keeps the launcher's own reconnecting out of the way, so that the states checked below come
    // from the single connect made here.
    ServerAppIdSwitcher::Instance->autoCobaUlangKonek = false;
    LobbyAman::Aktif = true;
    // The launcher joins by itself once connected: take its hands off by connecting before it listens.
    k().connect(s);
    // No frame has run since connect, and the client is serviced only in frames, so it is sure to
    // be still Connecting here.
    EXPECT_FALSE(LobbyAman::Masuk("Uji"));
    EXPECT_TRUE(log.contains("dilewati (state Connecting)."));
    ASSERT_TRUE(sampai([this] { return k().inLobby(); }));
    const size_t baris = log.lines().size();
    EXPECT_FALSE(LobbyAman::Masuk("Uji"));  // already in it: no line
    EXPECT_EQ(log.lines().size(), baris);
    temanBikin("app-1", "R0");
    k().joinRoom("R0");
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    EXPECT_FALSE(LobbyAman::Masuk("Uji"));
    EXPECT_TRUE(log.contains("dilewati (state Joined)."));
}

// The friend's client does not go through the counting connector, so dibuka holds openings of the
// game's client alone. An unchanged count therefore proves that the join used the existing
// connection.
TEST_F(Launcher, ARequestForTheSameServerJoinsFromTheLobbyWithoutReconnecting) {
    masukLobi("app-1");
    temanBikin("app-1", "R1", "InGameMabarBandung");
    const size_t dibuka = gagal_->dibuka.size();
    RoomJoinRelay::RequestCrossServerJoin("app-1", "R1", "InGameMabarBandung");
    EXPECT_EQ(sceneAktif(), "Mabar-Launcher") << "no scene load for a request inside the launcher";
    ASSERT_TRUE(sampai([] { return sceneAktif() == "InGameMabarBandung"; }));
    EXPECT_EQ(k().room()->name, "R1");
    EXPECT_EQ(gagal_->dibuka.size(), dibuka);
    // The default of -1 tells a flag written back to 0 from a key that is missing. The room key is
    // removed altogether, while the chosen map stays stored for later.
    EXPECT_EQ(PreferenceStore::shared().getInt(RoomJoinRelay::K_HAS, -1), 0);
    EXPECT_EQ(PreferenceStore::shared().getString(RoomJoinRelay::K_MAP_PILIHAN), "InGameMabarBandung");
    EXPECT_FALSE(PreferenceStore::shared().hasKey(RoomJoinRelay::K_ROOM));
}

TEST_F(Launcher, ARequestFromAMapLeavesTheRoomAndJoinsUnderTheOverlay) {
    JoinFadeOverlay::Buat();
    masukLobi("app-1");
    temanBikin("app-1", "R1", "InGameMabarBandung");
    RoomJoinRelay::RequestCrossServerJoin("app-1", "R1", "");
    ASSERT_TRUE(sampai([] { return sceneAktif() == "InGameMabarBandung"; }));
    // Lets the overlay of the first join go, which takes 0.6 s after the map. Otherwise _joining
    // could still be true from R1 and the check after the second request would prove nothing.
    jalan(1);
    EXPECT_FALSE(JoinFadeOverlay::Instance->_joining);
    // The friend leaves R1 to make R2, while the game's client stays behind in R1. That gives the
    // next request a room that has to be left first.
    temanBikin("app-1", "R2", "InGameMabar");
    LogCapture log;
    const size_t dibuka = gagal_->dibuka.size();
    RoomJoinRelay::RequestCrossServerJoin("", "R2", "");
    // Checked before another frame runs: the leave must begin inside the request itself, with the
    // overlay already up, not on some later update.
    EXPECT_EQ(k().state(), ClientState::Leaving);
    EXPECT_TRUE(JoinFadeOverlay::Instance->_joining);
    ASSERT_TRUE(sampai([] { return sceneAktif() == "InGameMabar"; }));
    EXPECT_EQ(k().room()->name, "R2");
    EXPECT_EQ(gagal_->dibuka.size(), dibuka) << "the same server: no reconnect";
    EXPECT_TRUE(log.contains("[JoinFadeOverlay] ⏳ Masuk room R2..."));
    EXPECT_TRUE(log.contains("[ServerSwitcher] ⏳ Menyusul teman ke server..."));
    jalan(0.5f);
    EXPECT_TRUE(JoinFadeOverlay::Instance->_joining) << "up until 0.6 s after the map";
    jalan(0.7f);
    EXPECT_FALSE(JoinFadeOverlay::Instance->_joining);
}

// Two openings are expected, one for app-1 by way of the launcher and one for app-2 by the
// request. The stored choice moves along with the connection, from 1 to 2, because app-2 is in the
// second slot.
TEST_F(Launcher, ARequestOntoTheOtherAppIdReconnectsThere) {
    masukLobi("app-1");
    temanBikin("app-2", "R3");
    RoomJoinRelay::RequestCrossServerJoin("app-2", "R3", "InGameMabar");
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    EXPECT_EQ(k().settings().appId, "app-2");
    EXPECT_EQ(k().room()->name, "R3");
    EXPECT_EQ(PreferenceStore::shared().getInt(ServerAppIdSwitcher::KUNCI_SERVER), 2);
    EXPECT_EQ(gagal_->dibuka.size(), 2u);
}

// Starts on app-2 so that 2 is the stored choice beforehand. Starting on app-1 would leave a 1 in
// place and the fallback to server 1 could not be told from no write at all. The service knows
// just app-1 and app-2, hence InvalidAuthentication.
TEST_F(Launcher, ARequestForAnAppIdOutsideTheListConnectsToItAndStoresServer1) {
    masukLobi("app-2");
    RoomJoinRelay::RequestCrossServerJoin("app-lain", "R9", "InGameMabar");
    ASSERT_TRUE(sampai([this] { return status().starts_with("❌"); }));
    EXPECT_EQ(k().settings().appId, "app-lain");
    EXPECT_EQ(PreferenceStore::shared().getInt(ServerAppIdSwitcher::KUNCI_SERVER), 1);
    EXPECT_EQ(status(), "❌ Gagal nyambung ke server teman (InvalidAuthentication). Pilih server manual.");
    EXPECT_EQ(ServerAppIdSwitcher::Instance->statusText->color(), ServerAppIdSwitcher::MERAH_TEMAN);
}

TEST_F(Launcher, AFullFriendsRoomShowsItsTextTheListAndClearsTheRequest) {
    masukLobi("app-2");
    // With room for one player the friend fills it by being inside, so the join is refused after
    // the change of server has already succeeded.
    temanBikin("app-1", "R4", "InGameMabar", 1);
    RoomJoinRelay::RequestCrossServerJoin("app-1", "R4", "InGameMabar");
    ASSERT_TRUE(sampai([this] { return status().starts_with("❌"); }));
    EXPECT_EQ(status(), "❌ ROOM PENUH! Tunggu salah satu player keluar, atau coba server lain.");
    EXPECT_EQ(PreferenceStore::shared().getInt(RoomJoinRelay::K_HAS, -1), 0);
    // Still on the friend's server: its room list comes back.
    ASSERT_TRUE(sampai([this] { return k().inLobby(); }));
    EXPECT_EQ(k().settings().appId, "app-1");
    // R4 is the one room on this server and it is full, so the list that comes back is rightly
    // empty.
    EXPECT_EQ(feedback(), "Tidak ada room ZUP tersedia. Buat room baru atau refresh.");
    // The code is shown as a signed 16-bit number: 40000 is above 32767, so it becomes 40000 -
    // 65536 = -25536.
    EXPECT_EQ(ServerAppIdSwitcher::TeksGagalJoin(40000, "aneh"), "❌ Gagal join (-25536): aneh");
}

TEST_F(Launcher, AFullFriendsServerShowsItsTextTheListAndClearsTheRequest) {
    ServerSettings s;
    s.maxPeersPerApp = 1;
    // Builds the whole setup a second time, now with one place per app id. The app ids are left
    // out of s, so mulai fills in the usual two. The friend then takes the only place on app-2.
    mulai(s);
    temanBikin("app-2", "R5");
    // The one place on app-1 is free once the server buttons have measured.
    bukaLauncher();
    // Gives the measuring time to get under way, since a count of 0 read before it starts would
    // look the same as one read after it ends.
    jalan(0.2f);
    ASSERT_TRUE(sampai([] { return ServerPopulationIndicator::_activePings == 0; }));
    ServerAppIdSwitcher::Instance->SelectAppID("app-1");
    ASSERT_TRUE(sampai([this] { return k().inLobby(); })) << clientStateName(k().state());
    RoomJoinRelay::RequestCrossServerJoin("app-2", "R5", "InGameMabar");
    ASSERT_TRUE(sampai([this] { return status().starts_with("🚧"); }));
    EXPECT_EQ(status(), "🚧 Server teman PENUH! Ga bisa nyusul sekarang. Pilih server manual di bawah 👇");
    EXPECT_TRUE(listTampil());
    EXPECT_EQ(PreferenceStore::shared().getInt(RoomJoinRelay::K_HAS, -1), 0);
}

TEST_F(Launcher, TheListShowsOnlyOpenRoomsWithPlaceOfThisServerAndMap) {
    masukLobi("app-1");
    temanBikin("app-1", "AYO BALAP");
    // A second helper client is needed because temanBikin's client must stay in AYO BALAP, the one
    // room that should be listed. This client is local to the test, so it needs its own hook to be
    // serviced.
    NetClient lain(svc_->network(), clock_);
    FrameLoop::addHook(FrameHook::FrameStart, [&lain] { lain.service(); });
    NetSettings s;
    s.serverAddress = "loop";
    s.appId = "app-1";
    s.appVersion = VersiMabar::AppVersionLengkap();
    lain.connect(s);
    ASSERT_TRUE(sampai([&] { return lain.state() == ClientState::ConnectedToMaster; }));
    // Rooms that must not show: of the other server, without an app id, closed, hidden, full, another map.
    struct Kamar {
        const char* nama;
        NetTable props;
        bool buka = true, tampil = true;
        int maks = 0;
    };
    const Kamar kamar[] = {{"LAIN", {{"AppID", NetValue("app-2")}}},
                           {"TANPA", {}},
                           {"TUTUP", {{"AppID", NetValue("app-1")}}, false},
                           {"SEMBUNYI", {{"AppID", NetValue("app-1")}}, true, false},
                           {"PENUH", {{"AppID", NetValue("app-1")}}, true, true, 1},
                           {"BDG", {{"AppID", NetValue("app-1")}, {"Map", NetValue("InGameMabarBandung")}}}};
    for (const Kamar& km : kamar) {
        RoomOptions o;
        o.customProperties = km.props;
        o.lobbyProperties = {"AppID", "Map", "Rusuh"};
        o.maxPlayers = km.maks;
        lain.createRoom(km.nama, o);
        ASSERT_TRUE(sampai([&] { return lain.inRoom(); }));
        if (!km.buka) lain.setRoomOpen(false);
        if (!km.tampil) lain.setRoomVisible(false);
        jalan(0.1f);
        if (std::string(km.nama) == "PENUH") continue;  // its one player stays
        NetClient* l = &lain;
        if (std::string(km.nama) != "TUTUP" && std::string(km.nama) != "SEMBUNYI") {
            l->leaveRoom();
            ASSERT_TRUE(sampai([&] { return lain.state() == ClientState::ConnectedToMaster; }));
            lain.disconnect();
            ASSERT_TRUE(sampai([&] { return !lain.isConnected(); }));
            lain.connect(s);
            ASSERT_TRUE(sampai([&] { return lain.state() == ClientState::ConnectedToMaster; }));
        }
    }
    jalan(0.2f);
    RoomListUI& r = *RoomListUI::Instance;
    EXPECT_EQ(feedback(), "Ditemukan 1 room ZUP. Pilih untuk bergabung.");
    ASSERT_EQ(r.allRooms.size(), 1u);
    // The row joins its own room, not the first word of its label.
    r.allRooms[0]->getComponent<Room>()->JoinRoom();
    EXPECT_EQ(CreateAndJoin::Instance->feedbackText2->text(), "🚪 Bergabung ke: AYO BALAP");
    ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    EXPECT_EQ(k().room()->name, "AYO BALAP");
    // The hook above holds a reference to lain, which is destroyed when this test returns.
    // Dropping the hooks first keeps a later frame from servicing a dead client.
    FrameLoop::reset();
}

// The choice is written straight to the preferences and RoomListUI is not told, so it has to
// notice by itself. The room was there all along but belonged to the other map. 0.32 s is 16
// frames, one more than the 0.3 s allowed.
TEST_F(Launcher, AMapChoiceMadeElsewhereRedrawsTheListWithin0_3s) {
    masukLobi("app-1");
    temanBikin("app-1", "BDG", "InGameMabarBandung");
    jalan(0.2f);
    EXPECT_EQ(feedback(), "Tidak ada room ZUP tersedia. Buat room baru atau refresh.");
    PreferenceStore::shared().setString("SelectedMap", "InGameMabarBandung");
    jalan(0.32f);
    EXPECT_EQ(feedback(), "Ditemukan 1 room Bandung. Pilih untuk bergabung.");
}

// Covers the three answers of RefreshRoomList: refused without a connection, started from the
// lobby, and only a new text while isRefreshing is set. No frame runs between the last two calls,
// so the first refresh cannot have finished.
TEST_F(Launcher, RefreshingDuringARefreshOnlySaysSo) {
    ServerAppIdSwitcher& sw = bukaLauncher();
    RoomListUI& r = *RoomListUI::Instance;
    r.RefreshRoomList();
    EXPECT_EQ(feedback(), "❌ Tidak terhubung ke server. Pilih server terlebih dahulu.");
    sw.SelectAppID("app-1");
    ASSERT_TRUE(sampai([this] { return k().inLobby(); }));
    r.RefreshRoomList();
    EXPECT_EQ(feedback(), "🔄 Memperbarui daftar room...");
    r.RefreshRoomList();
    EXPECT_EQ(feedback(), "🔄 Sedang memperbarui...");
    ASSERT_TRUE(sampai([&] { return !r.isRefreshing; }));
    EXPECT_TRUE(k().inLobby());
}

}  // namespace
}  // namespace zup::game::test
