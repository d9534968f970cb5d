/*
 * Runs the game's client and a friend's client against one in-process service, with time that
 * moves only as the tests run frames. A frame hook services both clients, so a connect, join or
 * leave completes only while jalan or sampai is running. SetUp goes through mulai, which a test
 * may call again to start over with other server settings. The game's client connects through
 * GagalConnector, which counts its openings, while the friend's goes straight to the service. Both
 * clients have to be gone before the service they use.
 */
#pragma once
// The launcher and the online maps over the in-process room service with two app ids: the game's
// client through a connector that can fail its next connections, a friend's client beside it.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "../../support/GameTestRoot.h"
#include "game/online/CreateAndJoin.h"
#include "game/online/JoinFadeOverlay.h"
#include "game/online/KlienMabar.h"
#include "game/online/OnlineInstall.h"
#include "game/online/PenjagaPutusMabar.h"
#include "game/online/RoomJoinRelay.h"
#include "game/online/RoomListUI.h"
#include "game/online/ServerAppIdSwitcher.h"
#include "game/online/VersiMabar.h"
#include "game/shell/ZupAlamat.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/LoopbackService.h"

namespace zup::game::test {

/// The game's real time (it follows the fixed frames in these tests).
class WaktuGame : public NetClock {
public:
    // Once mulai has made the real clock follow the frames, this stands still between them, so
    // waits and time-outs do not depend on the speed of the machine.
    double now() const override { return Time::realtimeSinceStartupAsDouble(); }
};

/// Fails the game client's next connections with the causes queued, then connects for real.
class GagalConnector : public NetConnector {
public:
    explicit GagalConnector(NetConnector& inner) : inner_(inner) {}
    std::deque<DisconnectCause> gagal;
    // Failed openings are counted too, since the time is noted before the queue is looked at. With
    // one cause queued, a failure and the retry after it give two entries.
    std::vector<double> dibuka;  ///< real time of every connection opened
    std::unique_ptr<NetTransport> open(const std::string& address) override {
        // The server buttons' population clients open only while the game's client is not connecting.
        const NetClient* g = KlienMabar::adaKlien();
        // Without this check a population client could use up a cause meant for the game's client,
        // and the counts that the tests compare would include its openings.
        if (!g || g->state() != ClientState::Connecting) return inner_.open(address);
        dibuka.push_back(Time::realtimeSinceStartupAsDouble());
        if (!gagal.empty()) {
            const DisconnectCause c = gagal.front();
            gagal.pop_front();
            return failedTransport(c);
        }
        return inner_.open(address);
    }

private:
    // Held by reference: the service that owns this network must live for as long as connections
    // are opened through here.
    NetConnector& inner_;
};

class OnlineLoop : public ::testing::Test {
protected:
    void SetUp() override { mulai({}); }

    // Can run twice in one test, so it first undoes what an earlier run left: preferences, static
    // flags and both clients.
    void mulai(ServerSettings s) {
        startGameTest("zup-online-loop");
        FrameLoop::setRealClockFollowsFrames(true);
        PreferenceStore::shared().deleteAll();
        VersiMabar::reset();
        Time::setTimeScale(1);
        PenjagaPutusMabar::SambungUlangOtomatis = false;
        PutusJaringanDiGarasi::PutusDiGarasi = false;
        PutusJaringanDiGarasi::JumlahDiputus = 0;
        // Lets a test set just a limit, such as maxPeersPerApp, and still get both servers.
        if (s.appIds.empty()) s.appIds = {"app-1", "app-2"};
        // The friend's client and the connector in KlienMabar both lead to the old service's
        // network, so they are let go before svc_ is replaced.
        teman_.reset();
        KlienMabar::pakaiConnector(nullptr);
        svc_ = std::make_unique<LoopbackService>(clock_, s);
        gagal_ = std::make_unique<GagalConnector>(svc_->network());
        KlienMabar::pakaiConnector(gagal_.get(), &clock_);
        ZupAlamat::Atur("mabar_appid_1", "app-1");
        ZupAlamat::Atur("mabar_appid_2", "app-2");
        ZupAlamat::Atur("mabar_appid_3", "");
        ZupAlamat::Atur("mabar_appid_4", "");
        teman_ = std::make_unique<NetClient>(svc_->network(), clock_);
        FrameLoop::addHook(FrameHook::FrameStart, [this] {
            KlienMabar::pompa();
            if (teman_) teman_->service();
        });
        SceneManager::registerScene("Mabar-Launcher", [](Scene) { bangunLauncherMabar(); });
        // The maps have no objects of their own here. Loading one just lets the game client's
        // message queue run.
        for (const char* peta : {"InGameMabar", "InGameMabarBandung", "SCENEBARU", "SCENEGAMEPLAY"})
            SceneManager::registerScene(peta, [](Scene) { KlienMabar::klien().setMessageQueueRunning(true); });
    }

    void TearDown() override {
        // The hook captures this fixture, so it goes first. The clients follow, and the service
        // they are connected to comes after them.
        FrameLoop::reset();
        Time::setTimeScale(1);
        teman_.reset();
        KlienMabar::pakaiConnector(nullptr);
        svc_.reset();
        ZupAlamat::reset();
    }

    NetClient& k() { return KlienMabar::klien(); }
    NetClient& teman() { return *teman_; }

    // Rounds to the nearest number of 0.02 s frames and runs at least one: 0.32 gives 16 frames,
    // and 0 still gives one.
    void jalan(float detik) { FrameLoop::runFrames(std::max(1, int(detik / 0.02f + 0.5f)), 0.02f); }
    /// Runs frames until the condition holds (at most `detik`); whether it held.
    template <class F>
    bool sampai(F&& kondisi, float detik = 5) {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // default of 5 s allows 250 frames, with a last test after the final one.
        for (int i = 0; i < int(detik / 0.02f); ++i) {
            if (kondisi()) return true;
            FrameLoop::runFrames(1, 0.02f);
        }
        return kondisi();
    }

    ServerAppIdSwitcher& bukaLauncher() {
        SceneManager::loadScene("Mabar-Launcher");
        jalan(0.1f);
        EXPECT_TRUE(ServerAppIdSwitcher::Instance);
        return *ServerAppIdSwitcher::Instance;
    }
    /// This player straight into a room of server "app-1" (the friend's, already made).
    void masukRoom(const std::string& nama, const std::string& nickname = "") {
        NetSettings s;
        s.serverAddress = "loop";
        s.appId = "app-1";
        s.appVersion = VersiMabar::AppVersionLengkap();
        s.nickname = nickname;
        k().connect(s);
        ASSERT_TRUE(sampai([this] { return k().state() == ClientState::ConnectedToMaster; }));
        k().joinRoom(nama);
        ASSERT_TRUE(sampai([this] { return k().inRoom(); }));
    }
    /// In the lobby of that server, from the launcher.
    void masukLobi(const std::string& appId) {
        bukaLauncher().SelectAppID(appId);
        ASSERT_TRUE(sampai([this] { return k().inLobby(); })) << clientStateName(k().state());
        jalan(0.1f);
    }
    /// The friend's room on that server, listed with its app id and map.
    void temanBikin(const std::string& appId, const std::string& nama, const std::string& map = "InGameMabar",
                    int maks = 0) {
        // The friend is in one room at a time. A connection to the same app id is kept and a room
        // he is in is left first; another app id means disconnecting and connecting again.
        if (teman().isConnected() && teman().settings().appId != appId) {
            teman().disconnect();
            ASSERT_TRUE(sampai([this] { return !teman().isConnected(); }));
        }
        if (!teman().isConnected()) {
            NetSettings s;
            s.serverAddress = "loop";
            s.appId = appId;
            s.region = "asia";
            s.appVersion = VersiMabar::AppVersionLengkap();
            teman().connect(s);
            ASSERT_TRUE(sampai([this] { return teman().state() == ClientState::ConnectedToMaster; }));
        }
        if (teman().inRoom()) {
            teman().leaveRoom();
            ASSERT_TRUE(sampai([this] { return teman().state() == ClientState::ConnectedToMaster; }));
        }
        RoomOptions o;
        o.maxPlayers = maks;
        o.customProperties = {{"AppID", NetValue(appId)}, {"Map", NetValue(map)}, {"Rusuh", NetValue(false)}};
        o.lobbyProperties = {"AppID", "Map", "Rusuh"};
        teman().createRoom(nama, o);
        ASSERT_TRUE(sampai([this] { return teman().inRoom(); }));
    }
    std::string status() const {
        ServerAppIdSwitcher* s = ServerAppIdSwitcher::Instance.get();
        Text* t = s ? s->statusText.get() : nullptr;
        return t ? t->text() : "<no status>";
    }
    std::string feedback() const {
        RoomListUI* r = RoomListUI::Instance.get();
        Text* t = r ? r->feedbackText.get() : nullptr;
        return t ? t->text() : "<no feedback>";
    }
    bool listTampil() const {
        ServerAppIdSwitcher* s = ServerAppIdSwitcher::Instance.get();
        return s && s->ListServer && s->ListServer->activeSelf();
    }
    static std::string sceneAktif() { return SceneManager::activeScene().name(); }

    // Declared first so that it is destroyed last, since the service and the friend's client both
    // use it.
    WaktuGame clock_;
    std::unique_ptr<LoopbackService> svc_;
    std::unique_ptr<GagalConnector> gagal_;
    std::unique_ptr<NetClient> teman_;
};

}  // namespace zup::game::test
