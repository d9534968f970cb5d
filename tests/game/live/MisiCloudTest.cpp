// Today's missions through the real cloud store: another phone's copy of the same day with a
// later save number replaces the missions here; a copy dated tomorrow does not.
#include <chrono>
#include <thread>

#include "LiveFixture.h"
#include "game/account/CloudSaveManager.h"
#include "game/account/SaveData.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/http/HttpClient.h"
#include "platform/phone/MainQueue.h"
#include "platform/worker/WorkerPool.h"
#include "support/CloudServerProcess.h"

namespace zup::game::test {
namespace {

// Runs a real server process on a database inside the test's data root and signs the shared games
// service in to it. Each test makes this phone's missions, has unggahDariHpLain write the
// account's save through the service, then lets pulihkan read it back through CloudSaveManager.
class MisiCloudTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        installLive();
        // A static of the manager, so a pause set earlier in the process would carry over into
        // this test.
        CloudSaveManager::pauseAutoSyncUntilRealtime = 0;
        // The folder has to exist before the server is given a database path inside it.
        std::filesystem::create_directories(bindDataRoot(""));
        server = std::make_unique<zup::test::CloudServerProcess>(
            std::vector<std::string>{"--database", (bindDataRoot("") / "cloud.db").string()});
        GamesServices& gs = GamesServices::shared();
        // The service is shared by the whole process: the old account goes first, and the new
        // settings are complete, address included, before activate.
        gs.signOut();
        gs.settings() = GamesServicesSettings{};
        gs.settings().cloudUrl = server->url();
        gs.settings().account = GamesAccount{"A1", "Rina"};
        gs.settings().answerDelaySeconds = 0.0;
        gs.activate(false);
        std::optional<SignInStatus> s;
        gs.signInSilently([&](SignInStatus st) { s = st; });
        // Any status ends this wait, not just a successful one.
        tunggu([&] { return s.has_value(); });
        // The store answers with the machine's clock, not the test's; here the two agree.
        ServerClock::heard(clock->unixSeconds());
    }
    void TearDown() override {
        GamesServices::shared().signOut();
        // The hook is static and would outlive this test.
        CloudSaveManager::terimaMisiHarian = {};
        LiveTest::TearDown();
    }

    template <class Done>
    static void tunggu(Done done, double detik = 20) {
        // The limit is real time, since the server is another process that does not follow the
        // test's frames. Running out of time raises nothing here, so callers that depend on the
        // answer assert it afterwards.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(detik);
        while (!done() && std::chrono::steady_clock::now() < end) {
            FrameLoop::runFrames(1, 0.02f);
            MainQueue::shared().pump(0.02);
            HttpClient::shared().pump();
            WorkerPool::shared().pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    /// The account's saved game as another phone wrote it, carrying that phone's mission text.
    void unggahDariHpLain(const std::string& misi) {
        SaveData d;
        d.playerMoney = 5000;
        d.lastSync = "2026-12-30 09:30:00";
        d.playerCode = "KODE77";
        d.dailyMissionsJson = misi;
        GamesServices& gs = GamesServices::shared();
        std::optional<SavedGame> game;
        gs.openSavedGame(CloudSaveManager::FILE_NAME, DataSource::ReadNetworkOnly, ConflictStrategy::UseLongestPlaytime,
                         [&](SavedGameStatus, std::optional<SavedGame> g) { game = g.value_or(SavedGame{}); });
        tunggu([&] { return game.has_value(); });
        ASSERT_TRUE(game && game->handle);
        // Empty means no answer yet, false means the commit was refused.
        std::optional<bool> ok;
        gs.commitSavedGame(*game, SavedGameUpdate{.description = "Sync: hp lain"}, d.ToJson(),
                           [&](SavedGameStatus st, std::optional<SavedGame>) { ok = st == SavedGameStatus::Success; });
        tunggu([&] { return ok.has_value(); });
        ASSERT_TRUE(ok && *ok);
    }
    /// This phone reads the account's copy, as at start-up.
    void pulihkan() {
        auto* m = GameObject::create("CloudSaveManager")->addComponent<CloudSaveManager>();
        FrameLoop::runFrames(1, 0.02f);
        m->LoadFromCloud();
        // Both are needed: the cloud may count as checked while the restore is still running.
        tunggu([&] { return m->CloudSudahDicek() && !m->LagiRestore(); });
        ASSERT_TRUE(m->CloudSudahDicek());
    }
    static std::string misiHpLain(const char* hari, int urut) {
        // The first test compares this text with the stored one as a whole, so field order and
        // spacing matter as much as the values.
        return std::string(R"({"missions":[{"missionID":"zup_wheelie_10","progress":7,"completed":false,"claimed":false},)"
                           R"({"missionID":"zup_iklan_3","progress":1,"completed":false,"claimed":false},)"
                           R"({"missionID":"zup_garasi_3","progress":0,"completed":false,"claimed":false}],"lastResetTime":")") +
               hari + R"(","rerollAdsUsed":1,"rerollAllAdsUsed":0,"rerollAllAdsProgress":0,"urut":)" +
               std::to_string(urut) + "}";
    }

    std::unique_ptr<zup::test::CloudServerProcess> server;
};

TEST_F(MisiCloudTest, ALaterSaveOfTheSameDayReplacesTheMissionsHere) {
    // Without a listening server the waits below would just run to their limits.
    ASSERT_GT(server->port(), 0);
    DailyMissionManager* m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"}, 5);
    // Same day, and save number 40 against the 5 given above.
    unggahDariHpLain(misiHpLain("2026-12-30 08:00:00", 40));
    pulihkan();
    EXPECT_EQ(Ids(*m), (std::vector<std::string>{"zup_wheelie_10", "zup_iklan_3", "zup_garasi_3"}));
    EXPECT_EQ(Misi(*m, 0).currentProgress, 7);
    EXPECT_EQ(m->rerollAdsUsedToday, 1);
    EXPECT_EQ(Simpanan(), misiHpLain("2026-12-30 08:00:00", 40));
}

TEST_F(MisiCloudTest, ACopyDatedTomorrowLeavesTheMissionsHere) {
    ASSERT_GT(server->port(), 0);
    DailyMissionManager* m = BuatDengan({"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"}, 5);
    m->TrackDistance(40);
    // Taken after the distance is tracked, so the final comparison covers that progress too.
    const std::string lokal = Simpanan();
    // The save number is still the later 40, so the date alone decides.
    unggahDariHpLain(misiHpLain("2026-12-31 08:00:00", 40));
    pulihkan();
    EXPECT_EQ(Ids(*m), (std::vector<std::string>{"zup_ngebut_80", "zup_jalan_3", "zup_iklan_2"}));
    EXPECT_EQ(Misi(*m, 1).currentProgress, 40);
    EXPECT_EQ(Simpanan(), lokal);
}

}  // namespace
}  // namespace zup::game::test
