#include "platform/gamesvc/GamesServices.h"

#include <gtest/gtest.h>

#include "../fs/TempFolder.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

using namespace zup;
using Clock = std::chrono::system_clock;

namespace {

struct Fixture {
    test::TempFolder tmp;
    MainQueue queue;
    GamesServices games{tmp.path(), queue};

    void settle() {
        for (int i = 0; i < 5; ++i) queue.pump(0.1);
    }
    bool signIn() {
        std::optional<SignInStatus> status;
        games.signInSilently([&](SignInStatus s) { status = s; });
        settle();
        return status == SignInStatus::Success;
    }
    std::pair<SavedGameStatus, std::optional<SavedGame>> open(const std::string& name,
                                                              ConflictStrategy strategy = ConflictStrategy::UseLongestPlaytime) {
        std::pair<SavedGameStatus, std::optional<SavedGame>> out{SavedGameStatus::InternalError, std::nullopt};
        games.openSavedGame(name, DataSource::ReadCacheOrNetwork, strategy,
                            [&](SavedGameStatus s, std::optional<SavedGame> g) { out = {s, g}; });
        settle();
        return out;
    }
    std::pair<SavedGameStatus, std::string> read(const SavedGame& game) {
        std::pair<SavedGameStatus, std::string> out{SavedGameStatus::InternalError, "unanswered"};
        games.readSavedGame(game, [&](SavedGameStatus s, std::string d) { out = {s, d}; });
        settle();
        return out;
    }
    SavedGameStatus commit(const SavedGame& game, std::string data, SavedGameUpdate update = {}) {
        SavedGameStatus out = SavedGameStatus::InternalError;
        games.commitSavedGame(game, update, std::move(data), [&](SavedGameStatus s, std::optional<SavedGame>) { out = s; });
        settle();
        return out;
    }
};

}  // namespace

TEST(GamesServices, SignInResults) {
    struct Case {
        const char* what;
        bool hasAccount;
        SignInStatus configured;
        bool interactive;
        SignInStatus expected;
    };
    const Case cases[] = {
        {"silent ok", true, SignInStatus::Success, false, SignInStatus::Success},
        {"interactive ok", true, SignInStatus::Success, true, SignInStatus::Success},
        {"player cancels", true, SignInStatus::Canceled, true, SignInStatus::Canceled},
        {"platform error", true, SignInStatus::InternalError, false, SignInStatus::InternalError},
        {"no account on the phone", false, SignInStatus::Success, true, SignInStatus::Canceled},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.games.settings().silentResult = c.configured;
        f.games.settings().interactiveResult = c.configured;
        if (c.hasAccount) {
            f.games.settings().account.emplace();
            f.games.settings().account->id = "g123";
            f.games.settings().account->displayName = "Rider One";
        } else {
            f.games.settings().account.reset();
        }
        std::optional<SignInStatus> status;
        auto done = [&](SignInStatus s) { status = s; };
        c.interactive ? f.games.signInInteractively(done) : f.games.signInSilently(done);
        EXPECT_FALSE(status) << c.what << ": answers later";
        f.settle();
        EXPECT_EQ(status, c.expected) << c.what;
        bool in = c.expected == SignInStatus::Success;
        EXPECT_EQ(f.games.isAuthenticated(), in) << c.what;
        EXPECT_EQ(f.games.userId(), in ? "g123" : "") << c.what;
        EXPECT_EQ(f.games.displayName(), in ? "Rider One" : "") << c.what;
    }
    EXPECT_STREQ(statusName(SignInStatus::Canceled), "Canceled");
    Fixture f;
    EXPECT_FALSE(f.games.isActivated());
    f.games.activate(true);
    EXPECT_TRUE(f.games.isActivated());
    EXPECT_STREQ(statusName(SavedGameStatus::TimeoutError), "TimeoutError");
}

TEST(GamesServices, SavedGameRoundTripKeepsPlayedTimeUnlessSet) {
    Fixture f;
    ASSERT_TRUE(f.signIn());
    auto [status, game] = f.open("Mavun_Sultan_Backup");
    ASSERT_EQ(status, SavedGameStatus::Success);
    ASSERT_TRUE(game);
    EXPECT_EQ(f.read(*game), std::make_pair(SavedGameStatus::Success, std::string())) << "a new saved game is empty";

    std::string json = std::string("{\"coins\":5}") + std::string(3000, ' ') + "\xF0\x9F\x8F\x8D";
    ASSERT_EQ(f.commit(*game, json, {std::string("Sync: 2026-12-26 10:00:00"), std::nullopt}), SavedGameStatus::Success);

    // A fresh instance reads what the files hold.
    GamesServices again(f.tmp.path(), f.queue);
    std::optional<SavedGame> reopened;
    again.signInSilently(nullptr);
    f.settle();
    again.openSavedGame("Mavun_Sultan_Backup", DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
                        [&](SavedGameStatus, std::optional<SavedGame> g) { reopened = g; });
    f.settle();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->description, "Sync: 2026-12-26 10:00:00");
    EXPECT_EQ(reopened->playedSeconds, 0.0);
    std::string data;
    again.readSavedGame(*reopened, [&](SavedGameStatus, std::string d) { data = d; });
    f.settle();
    EXPECT_EQ(data, json);
}

TEST(GamesServices, ConflictsResolveByStrategy) {
    struct Case {
        ConflictStrategy strategy;
        double otherPlayed;
        int otherAgeSeconds;  // positive: older than ours
        std::string expected;
    };
    const Case cases[] = {
        {ConflictStrategy::UseLongestPlaytime, 10.0, 100, "theirs"},
        {ConflictStrategy::UseLongestPlaytime, 0.0, 100, "ours"},
        {ConflictStrategy::UseLongestPlaytime, 0.0, -100, "theirs"},  // equal played time: newer wins
        {ConflictStrategy::UseMostRecentlySaved, 10.0, 100, "ours"},
        {ConflictStrategy::UseMostRecentlySaved, 0.0, -100, "theirs"},
        {ConflictStrategy::UseOriginal, 10.0, -100, "ours"},
        {ConflictStrategy::UseUnmerged, 0.0, 100, "theirs"},
    };
    for (const auto& c : cases) {
        Fixture f;
        ASSERT_TRUE(f.signIn());
        auto [status, game] = f.open("Save");
        ASSERT_EQ(f.commit(*game, "ours"), SavedGameStatus::Success);
        ASSERT_TRUE(f.games.injectConflict(f.games.userId(), "Save", "theirs", {std::string("other phone"), c.otherPlayed},
                                           Clock::now() - std::chrono::seconds(c.otherAgeSeconds)));
        auto [s2, resolved] = f.open("Save", c.strategy);
        ASSERT_EQ(s2, SavedGameStatus::Success);
        EXPECT_EQ(f.read(*resolved).second, c.expected);
        // The conflict is settled for good.
        ASSERT_EQ(f.commit(*resolved, "after"), SavedGameStatus::Success);
        auto [s3, later] = f.open("Save", ConflictStrategy::UseUnmerged);
        EXPECT_EQ(f.read(*later).second, "after");
    }
}

TEST(GamesServices, FailuresAndHandleRules) {
    Log::setConsoleEnabled(false);
    Fixture f;
    EXPECT_EQ(f.open("Save").first, SavedGameStatus::AuthenticationError) << "signed out";
    ASSERT_TRUE(f.signIn());
    for (const char* bad : {"", "../escape", "a/b", "with space", ".."})
        EXPECT_EQ(f.open(bad).first, SavedGameStatus::BadInputError) << bad;
    EXPECT_EQ(f.open(std::string(101, 'a')).first, SavedGameStatus::BadInputError);

    f.games.settings().failNextOpen = SavedGameStatus::TimeoutError;
    EXPECT_EQ(f.open("Save").first, SavedGameStatus::TimeoutError);
    auto game = *f.open("Save").second;  // one-shot: the next open works
    f.games.settings().failNextRead = SavedGameStatus::InternalError;
    EXPECT_EQ(f.read(game).first, SavedGameStatus::InternalError);
    f.games.settings().failNextCommit = SavedGameStatus::InternalError;
    EXPECT_EQ(f.commit(game, "x"), SavedGameStatus::InternalError);
    EXPECT_EQ(f.commit(game, "x"), SavedGameStatus::BadInputError) << "a commit closes the handle";
    EXPECT_EQ(f.read(game).first, SavedGameStatus::BadInputError);

    auto again = *f.open("Save").second;
    EXPECT_EQ(f.read(again).second, "") << "the failed commit wrote nothing";
    f.games.signOut();
    EXPECT_EQ(f.commit(again, "x"), SavedGameStatus::BadInputError) << "signing out closes handles";
}

TEST(GamesServices, AccountsKeepSeparateSaves) {
    Fixture f;
    f.games.settings().account = GamesAccount{"a/../b", "A"};
    ASSERT_TRUE(f.signIn());
    auto game = *f.open("Save").second;
    ASSERT_EQ(f.commit(game, "from A"), SavedGameStatus::Success);
    f.games.signOut();
    f.games.settings().account = GamesAccount{"b", "B"};
    ASSERT_TRUE(f.signIn());
    EXPECT_EQ(f.read(*f.open("Save").second).second, "");
    // Odd account ids stay inside the store.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(f.tmp.path()))
        EXPECT_EQ(entry.path().string().rfind(f.tmp.path().string(), 0), 0u);
}

TEST(GamesServices, SharedServiceLivesUnderTheAppRoot) {
    test::TempFolder tmp;
    AppFolders::setSharedRoot(tmp.path());
    GamesServices& games = GamesServices::shared();
    games.signInSilently(nullptr);
    MainQueue::shared().pump(1.0);
    std::optional<SavedGame> game;
    games.openSavedGame("Save", DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
                        [&](SavedGameStatus, std::optional<SavedGame> g) { game = g; });
    MainQueue::shared().pump(1.0);
    ASSERT_TRUE(game);
    games.commitSavedGame(*game, {}, "data", nullptr);
    MainQueue::shared().pump(1.0);
    EXPECT_EQ(Files::listFiles(tmp.path() / "gamesvc" / "player-local", "*.save").size(), 1u);
}
