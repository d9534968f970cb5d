#pragma once
// The games-services account as the game uses it: silent and interactive
// sign-in, the signed-in account's id and display name, and saved games by
// name (open with a conflict strategy, read, commit with a description).
// Saved games are files under a folder of ours, one sub-folder per account;
// the account on the "phone" and every failure come from settings. Answers
// arrive through MainQueue::pump.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/phone/MainQueue.h"

namespace zup {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };
enum class SavedGameStatus { Success, AuthenticationError, BadInputError, InternalError, TimeoutError };
enum class ConflictStrategy { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal, UseUnmerged };
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

/// Status names as the game logs them ("Success", "Canceled"...).
const char* statusName(SignInStatus status);
const char* statusName(SavedGameStatus status);

struct GamesAccount {
    std::string id;
    std::string displayName;
};

/// An opened saved game. The handle is valid from open until its commit.
struct SavedGame {
    std::string name;
    std::string description;
    double playedSeconds = 0.0;
    std::chrono::system_clock::time_point lastModified{};
    std::uint64_t handle = 0;
};

/// What a commit changes besides the data; unset fields stay as they were.
struct SavedGameUpdate {
    std::optional<std::string> description;
    std::optional<double> playedSeconds;
};

struct GamesServicesSettings {
    /// The account on the phone; none: there is nobody to sign in.
    std::optional<GamesAccount> account = GamesAccount{"player-local", "Pemain"};
    SignInStatus silentResult = SignInStatus::Success;
    SignInStatus interactiveResult = SignInStatus::Success;
    double answerDelaySeconds = 0.1;
    /// Set: the next open, read or commit answers this status (one-shot).
    std::optional<SavedGameStatus> failNextOpen, failNextRead, failNextCommit;
};

class GamesServices {
public:
    using SignInDone = std::function<void(SignInStatus)>;
    using Opened = std::function<void(SavedGameStatus, std::optional<SavedGame>)>;
    using Read = std::function<void(SavedGameStatus, std::string)>;
    using Committed = std::function<void(SavedGameStatus, std::optional<SavedGame>)>;

    /// Saved games live under folder/<account id>/.
    explicit GamesServices(std::filesystem::path folder, MainQueue& queue = MainQueue::shared(),
                           GamesServicesSettings settings = {});
    ~GamesServices();

    /// The process-wide service: saved games under "gamesvc" in the shared
    /// app root (AppFolders::shared()), on the shared queue; bound at first use.
    static GamesServices& shared();

    GamesServicesSettings& settings() { return settings_; }

    /// @name Account
    ///@{
    /// Makes the platform available to the game (done once at start-up when
    /// the network is reachable); verbose adds a log line per request.
    void activate(bool verbose);
    /// True once activate() ran; the game treats the platform as absent before.
    bool isActivated() const { return activated_; }
    /// Signs in without asking the player; Canceled when there is no account.
    void signInSilently(SignInDone done);
    /// Signs in through the platform's account chooser.
    void signInInteractively(SignInDone done);
    void signOut();
    bool isAuthenticated() const { return signedIn_.has_value(); }
    /// The signed-in account's id; empty when signed out.
    std::string userId() const;
    /// The signed-in account's display name; empty when signed out.
    std::string displayName() const;
    ///@}

    /// @name Saved games
    ///@{
    /// Opens (or creates, empty) the named saved game of the signed-in account.
    /// A pending conflict is resolved by the strategy first. BadInputError for a
    /// name outside letters, digits and "-._~" (at most 100).
    void openSavedGame(const std::string& name, DataSource source, ConflictStrategy strategy, Opened done);
    /// The saved game's bytes (empty for a new one). BadInputError for a handle
    /// that is not open.
    void readSavedGame(const SavedGame& game, Read done);
    /// Writes the bytes and the update, closes the handle and answers the new
    /// metadata. BadInputError for a closed handle, AuthenticationError when the
    /// account that opened it is no longer signed in.
    void commitSavedGame(const SavedGame& game, const SavedGameUpdate& update, std::string data, Committed done);
    /// Stores a second version of a saved game as another device's commit
    /// would, so the next open meets a conflict. False when it cannot be written.
    bool injectConflict(const std::string& accountId, const std::string& name, const std::string& data,
                        const SavedGameUpdate& update, std::chrono::system_clock::time_point modified);
    ///@}

private:
    struct Stored;
    void signIn(SignInStatus result, SignInDone done);
    std::optional<std::filesystem::path> fileFor(const std::string& accountId, const std::string& name,
                                                 const char* suffix) const;
    template <typename Fn>
    void answer(Fn fn);

    std::filesystem::path folder_;
    MainQueue& queue_;
    GamesServicesSettings settings_;
    std::optional<GamesAccount> signedIn_;
    bool activated_ = false;
    bool verbose_ = false;
    std::map<std::uint64_t, std::pair<std::string, std::string>> openHandles_;  // handle -> account, name
    std::uint64_t nextHandle_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zup
