#pragma once
// The games-services account as the game uses it: silent and interactive
// sign-in, the signed-in account's id and display name, and saved games by
// name (open with a conflict strategy, read, commit with a description).
// Sign-in is a stand-in: the account on the "phone" and its outcomes come
// from settings. With a cloud store (zup-cloud-server at the "cloud" address,
// reached through HttpClient) the store vouches for the account: the first
// phone registers it and keeps the secret the store made for it in the
// phone's own store (never logged); another phone joins only with a link code
// asked for on a phone already on the account; the secret buys short-lived
// proofs that every saved-game request carries.
// Sign-in answers arrive through MainQueue::pump, saved-game answers through
// the HttpClient's pump (one-shot failures set in the settings through
// MainQueue::pump).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/http/HttpClient.h"
#include "platform/phone/MainQueue.h"

namespace zup {

struct AccountTicket;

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
    /// The cloud store's address ("http://host:port" or "https://..."); empty: saved games
    /// answer InternalError.
    std::string cloudUrl;
    /// A PEM file of certificates trusted for an https store (a test's own); empty: the system's.
    std::string cloudCa;
    /// Where this phone keeps its accounts' secrets; empty: "gamesvc/akun.json" in the app's data folder.
    std::filesystem::path credentialFile;
    /// Set: the link code the player gave the platform's sign-in, used by the next sign-in of an
    /// account this phone has no secret for ("gamesvc.tautan").
    std::optional<std::string> linkCode;
    /// Set: sent in place of the signed-in account's proof ("" sends none).
    std::optional<std::string> proofOverride;
    std::chrono::milliseconds requestTimeout{20000};
    /// The platform's short name in the game's account texts ("gamesvc.nama").
    std::string platformName = "Games";
    /// Its short code in capitals ("gamesvc.kode").
    std::string platformCode = "GS";
    /// The menu path in the phone's settings to the choice of account ("gamesvc.jalur").
    std::string settingsPath = "Akun > Layanan Game";
    /// The provider's own account settings screen (package and activity class).
    std::string settingsPackage = "zup.gamesvc";
    std::string settingsActivity = "zup.gamesvc.SettingsLink";
};

/// Applies one named setting: "gamesvc.akun" = "id:name" (empty: nobody on the phone),
/// "gamesvc.masuk" = "sukses", "gagal" or "batal" (both sign-ins) or "silent,interactive",
/// "gamesvc.tautan" (a link code from a phone already on the account), "gamesvc.nama" (the platform's name in texts), "gamesvc.kode" (its short code), "gamesvc.jalur" (the settings path), "cloud" (the store's address), "cloud_ca" (trusted
/// certificates). None for a name it does not know; false with error for a bad value.
std::optional<bool> applyGamesServicesSetting(GamesServicesSettings& settings, const std::string& name,
                                              const std::string& value, std::string& error);

class GamesServices {
public:
    using SignInDone = std::function<void(SignInStatus)>;
    using Opened = std::function<void(SavedGameStatus, std::optional<SavedGame>)>;
    using Read = std::function<void(SavedGameStatus, std::string)>;
    using Committed = std::function<void(SavedGameStatus, std::optional<SavedGame>)>;

    explicit GamesServices(MainQueue& queue = MainQueue::shared(), GamesServicesSettings settings = {},
                           HttpClient& http = HttpClient::shared());
    ~GamesServices();

    /// The process-wide service on the shared queue and HTTP client.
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
    /// The proof requests carry for the signed-in account; empty when signed out or without a store.
    std::string proof() const;
    /// Asks the store for a one-time code that lets another phone join the signed-in account;
    /// done gets the code ("ABCD-EFGH") and its expiry in Unix seconds, or none.
    void requestLinkCode(std::function<void(std::optional<std::string> code, std::int64_t expires)> done);
    ///@}

    /// @name Saved games
    /// The store's refusals: 401 gives AuthenticationError, 400 and 413 BadInputError, a
    /// time-out TimeoutError, anything else (no store, no connection) InternalError.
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
    /// Commits a version through the store as another device of the signed-in account (accountId)
    /// would (one that never saw the current version), so the next open meets a conflict. done
    /// gets whether the store took it.
    void injectConflict(const std::string& accountId, const std::string& name, const std::string& data,
                        const SavedGameUpdate& update, std::function<void(bool)> done);
    ///@}

private:
    struct OpenHandle {
        std::string account, name;
        std::int64_t version = 0;
    };
    struct Credential {
        std::string account, secret;
    };
    void signIn(SignInStatus result, SignInDone done);
    void vouch(GamesAccount platform, SignInDone done);
    void takeProof(const GamesAccount& platform, Credential credential, SignInDone done);
    void askProof(const Credential& credential, std::function<void(const HttpResponse&, const AccountTicket*)> done);
    void keepProof(const AccountTicket& ticket);
    void scheduleProofRefresh();
    void withProof(std::function<void(const std::string& proof)> send);
    void finishSignIn(SignInStatus status, std::optional<GamesAccount> account, SignInDone done);
    std::filesystem::path credentialPath() const;
    std::optional<Credential> storedCredential(const std::string& platformId) const;
    bool storeCredential(const std::string& platformId, const Credential& credential) const;
    void forgetCredential(const std::string& platformId) const;
    HttpRequest accountRequest(const std::string& path, std::string body) const;
    template <typename Fn>
    void answer(Fn fn);
    HttpRequest request(const std::string& path, std::string body, const std::string& proofText) const;
    static SavedGameStatus statusOf(const HttpResponse& response);

    MainQueue& queue_;
    HttpClient& http_;
    GamesServicesSettings settings_;
    std::optional<GamesAccount> signedIn_;
    std::optional<Credential> credential_;
    std::string proof_;
    std::int64_t proofExpires_ = 0;
    std::uint64_t signInGeneration_ = 0;
    bool activated_ = false;
    bool verbose_ = false;
    std::map<std::uint64_t, OpenHandle> openHandles_;
    std::uint64_t nextHandle_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zup
