// Sign-in stand-in and saved games against a real zup-cloud-server on
// 127.0.0.1 with a fresh SQLite database per test.
#include "platform/gamesvc/GamesServices.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <random>

#include "../fs/TempFolder.h"
#include "platform/fs/Files.h"
#include "platform/gamesvc/CloudProtocol.h"
#include "support/CloudServerProcess.h"

using namespace zup;

namespace {

// The seed fixes the sequence, so a test can regenerate or compare the same bytes on each run. Any
// byte value can come up, NUL included, which shows up code that treats saved data as text.
std::string randomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// Whole seconds since the epoch, the unit in which the tests give proof expiries: unixNow() + 60
// is a proof good for one minute.
std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One phone, its folder and, once startServer has run, one store. Member order matters: games is
// built from queue and http, so they come before it. Destruction runs backwards, so the server
// goes first and tmp, which holds its database, last.
struct Fixture {
    test::TempFolder tmp;
    MainQueue queue;
    HttpClient http;
    GamesServices games{queue, {}, http};
    std::unique_ptr<test::CloudServerProcess> server;

    // The credential file sits in a folder of its own per phone, so otherPhone can keep a second
    // set beside it under the same temporary folder.
    Fixture() { games.settings().credentialFile = tmp.path() / "phone-a" / "akun.json"; }
    std::string database() const { return (tmp.path() / "cloud.db").string(); }
    // May be called again after kill9: the database path stays the same, so the new process finds
    // the earlier data, and cloudUrl is set again because the port may differ. The old process
    // must be gone first, since the new one is started before the old object is replaced.
    void startServer(std::vector<std::string> extra = {}, const char* scheme = "http") {
        // The database option is appended to whatever the test passes, so each server of this
        // fixture uses the one file.
        extra.insert(extra.end(), {"--database", database()});
        server = std::make_unique<test::CloudServerProcess>(extra);
        ASSERT_GT(server->port(), 0);
        games.settings().cloudUrl = server->url(scheme);
    }
    // Turns the callback interface into a blocking one by pumping until done() holds or 20 seconds
    // have passed. It does not report a timeout; callers see that from their own variable, which
    // is then still empty.
    template <class Done>
    void settle(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            // Both are pumped because the services were built on both: sign-in answers even with
            // no store set, while store requests go through the HTTP client.
            queue.pump(0.05);
            http.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool signIn(const std::string& id = "g123") { return signIn(games, id) == SignInStatus::Success; }
    SignInStatus signIn(GamesServices& phone, const std::string& id) {
        // The account is set before each sign-in, so calling this with another id switches the
        // same phone to another account.
        phone.settings().account = GamesAccount{id, "Rider"};
        std::optional<SignInStatus> status;
        phone.signInSilently([&](SignInStatus s) { status = s; });
        settle([&] { return status.has_value(); });
        // No answer within the time limit reads as InternalError, so a caller expecting Success
        // fails instead of waiting forever.
        return status.value_or(SignInStatus::InternalError);
    }
    /// Another phone on the same store, with its own keeping of secrets.
    std::unique_ptr<GamesServices> otherPhone(const std::string& name) {
        // Starts from the first phone's settings, store address included, then gets its own
        // credential file. Without that last step it would find the first phone's secret and need
        // no link code.
        auto phone = std::make_unique<GamesServices>(queue, games.settings(), http);
        phone->settings().credentialFile = tmp.path() / name / "akun.json";
        return phone;
    }
    // The default strategy settles conflicts by played time. The conflict test relies on it,
    // because current() and save() both open through here without naming one.
    std::pair<SavedGameStatus, std::optional<SavedGame>> open(
        const std::string& name, ConflictStrategy strategy = ConflictStrategy::UseLongestPlaytime) {
        std::optional<std::pair<SavedGameStatus, std::optional<SavedGame>>> out;
        games.openSavedGame(name, DataSource::ReadCacheOrNetwork, strategy,
                            [&](SavedGameStatus s, std::optional<SavedGame> g) { out.emplace(s, g); });
        settle([&] { return out.has_value(); });
        return out.value_or(std::pair{SavedGameStatus::InternalError, std::nullopt});
    }
    // The game must be a handle from open(). The text "unanswered" marks a timeout, so it can't be
    // taken for an empty saved game.
    std::pair<SavedGameStatus, std::string> read(const SavedGame& game) {
        std::optional<std::pair<SavedGameStatus, std::string>> out;
        games.readSavedGame(game, [&](SavedGameStatus s, std::string d) { out.emplace(s, d); });
        settle([&] { return out.has_value(); });
        return out.value_or(std::pair{SavedGameStatus::InternalError, std::string("unanswered")});
    }
    // Commits against the version the handle was opened from, which is what lets a test create a
    // conflict with two handles. An empty update leaves description and played time as they were.
    std::pair<SavedGameStatus, std::optional<SavedGame>> commit(const SavedGame& game, std::string data,
                                                                SavedGameUpdate update = {}) {
        std::optional<std::pair<SavedGameStatus, std::optional<SavedGame>>> out;
        games.commitSavedGame(game, update, std::move(data),
                              [&](SavedGameStatus s, std::optional<SavedGame> g) { out.emplace(s, g); });
        settle([&] { return out.has_value(); });
        return out.value_or(std::pair{SavedGameStatus::InternalError, std::nullopt});
    }
    /// Opens and reads the game as it is now.
    std::string current(const std::string& name) {
        // Opening afresh each time shows what the store holds now and also settles any conflict
        // left there.
        auto [s, g] = open(name);
        // A marker that no test saves as data, so a failed open shows up in the comparison as
        // itself and not as an empty game.
        if (s != SavedGameStatus::Success) return "<open failed>";
        return read(*g).second;
    }
    /// Opens and commits in one go.
    SavedGameStatus save(const std::string& name, const std::string& data, SavedGameUpdate update = {}) {
        // A new handle is opened for each save because a commit closes the one it used. If the
        // open fails, its status is returned, so an expected error may come from either step.
        auto [s, g] = open(name);
        if (s != SavedGameStatus::Success) return s;
        return commit(*g, data, update).first;
    }
};

}  // namespace

// Each row gets its own Fixture, so no signed-in state carries over. No server is started, which
// is why even a successful sign-in yields an empty proof.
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
        // Both results are set to the same value, so the interactive flag decides only which call
        // is made.
        f.games.settings().silentResult = c.configured;
        f.games.settings().interactiveResult = c.configured;
        // The row without an account configures Success yet expects Canceled: a missing account
        // outranks the configured result.
        if (c.hasAccount)
            f.games.settings().account = GamesAccount{"g123", "Rider One"};
        else
            f.games.settings().account.reset();
        std::optional<SignInStatus> status;
        auto done = [&](SignInStatus s) { status = s; };
        c.interactive ? f.games.signInInteractively(done) : f.games.signInSilently(done);
        // Checked before the first pump: the callback must not run inside the sign-in call itself,
        // or callers would be re-entered before the call returns.
        EXPECT_FALSE(status) << c.what << ": answers later";
        f.settle([&] { return status.has_value(); });
        // An empty optional never equals a status, so a missing answer fails here too.
        EXPECT_EQ(status, c.expected) << c.what;
        const bool in = c.expected == SignInStatus::Success;
        EXPECT_EQ(f.games.isAuthenticated(), in) << c.what;
        EXPECT_EQ(f.games.userId(), in ? "g123" : "") << c.what;
        EXPECT_EQ(f.games.displayName(), in ? "Rider One" : "") << c.what;
        EXPECT_TRUE(f.games.proof().empty()) << c.what << ": without a store nobody vouches";
    }
}

// The result has three states: empty for a name this function does not handle, false for a known
// name with a bad value, true when the value was applied.
TEST(GamesServices, SettingsOfTheStandIn) {
    struct Case {
        const char* name;
        const char* value;
        bool ok;
    };
    const Case cases[] = {{"gamesvc.akun", "g9:Budi Santoso", true}, {"gamesvc.akun", ":nama", false},
                          {"gamesvc.masuk", "batal", true},          {"gamesvc.masuk", "sukses,gagal", true},
                          {"gamesvc.masuk", "ya", false},            {"gamesvc.tautan", "", false},
                          {"gamesvc.tautan", "ABCD-EFGH", true},
                          {"cloud", "http://127.0.0.1:9/", true},    {"cloud_ca", "/tmp/ca.pem", true}};
    for (const auto& c : cases) {
        GamesServicesSettings s;
        std::string error;
        auto r = applyGamesServicesSetting(s, c.name, c.value, error);
        // Asserted first because the next check dereferences r, which would be undefined for an
        // empty optional.
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(*r, c.ok) << c.name << "=" << c.value;
        // The error text must be set for a refused value and stay empty for an accepted one, so a
        // caller can show it without further checks.
        EXPECT_EQ(error.empty(), c.ok) << c.name;
    }
    GamesServicesSettings s;
    std::string error;
    applyGamesServicesSetting(s, "gamesvc.akun", "g9:Budi Santoso", error);
    // Two words set the two results separately: the first goes to the silent sign-in, here
    // Success, the second to the interactive one, here InternalError.
    applyGamesServicesSetting(s, "gamesvc.masuk", "sukses,gagal", error);
    applyGamesServicesSetting(s, "cloud", "http://127.0.0.1:9/", error);
    EXPECT_EQ(s.account->id, "g9");
    EXPECT_EQ(s.account->displayName, "Budi Santoso");
    EXPECT_EQ(s.silentResult, SignInStatus::Success);
    EXPECT_EQ(s.interactiveResult, SignInStatus::InternalError);
    // The trailing slash given above is dropped from the stored address.
    EXPECT_EQ(s.cloudUrl, "http://127.0.0.1:9");
    // An empty value is accepted here and removes the account, whereas ":nama", which has a name
    // but no id, is refused in the table above.
    applyGamesServicesSetting(s, "gamesvc.akun", "", error);
    EXPECT_FALSE(s.account.has_value());
    EXPECT_FALSE(applyGamesServicesSetting(s, "iklan.rewarded", "lost", error).has_value());
}

TEST(GamesServices, ProofsNameTheirAccountUntilTheyExpire) {
    // The account name contains a dot, the character that also sets off the signature. A proof
    // must therefore be split at its last dot, as the forged one below is.
    const std::string p = AccountProof::make("kunci", "akun.satu", unixNow() + 60);
    EXPECT_EQ(AccountProof::verify("kunci", p, unixNow()).value_or(""), "akun.satu");
    EXPECT_FALSE(AccountProof::verify("lain", p, unixNow()).has_value());
    // The time is an argument of verify, so expiry can be tested without waiting: 61 seconds on, a
    // 60-second proof is over.
    EXPECT_FALSE(AccountProof::verify("kunci", p, unixNow() + 61).has_value());
    const std::string other = AccountProof::make("kunci", "akun.dua", unixNow() + 60);
    // Another account's signature on this account's name.
    const std::string forged = p.substr(0, p.rfind('.')) + other.substr(other.rfind('.'));
    EXPECT_FALSE(AccountProof::verify("kunci", forged, unixNow()).has_value());
    EXPECT_FALSE(AccountProof::verify("kunci", "", unixNow()).has_value());
    // The separators are there but the fields between them are empty, so parsing must cope with
    // more than a missing dot.
    EXPECT_FALSE(AccountProof::verify("kunci", "..", unixNow()).has_value());
    // Nobody gets a proof longer-lived than the store hands out.
    const std::int64_t longest = unixNow() + AccountProof::kLifetimeSeconds + AccountProof::kSkewSeconds;
    // Five seconds either side of the limit leave room for the clock to tick between the calls to
    // unixNow().
    EXPECT_TRUE(AccountProof::verify("kunci", AccountProof::make("kunci", "a", longest - 5), unixNow()));
    EXPECT_FALSE(AccountProof::verify("kunci", AccountProof::make("kunci", "a", longest + 5), unixNow()));
    // The largest possible expiry must be refused as well; arithmetic that added to it would
    // overflow.
    EXPECT_FALSE(AccountProof::verify("kunci", AccountProof::make("kunci", "a", INT64_MAX), unixNow()));
}

// Follows one game from its first open through two commits, then checks that closed handles, bad
// names and other accounts are kept apart.
TEST(GamesServices, LargeSnapshotRoundTripsAndANewGameIsEmpty) {
    Fixture f;
    f.startServer();
    ASSERT_TRUE(f.signIn());
    auto [s0, fresh] = f.open("zup_save");
    ASSERT_EQ(s0, SavedGameStatus::Success);
    // Opening a name that was never saved succeeds and reads as an empty string, so a new player
    // needs no special case.
    EXPECT_EQ(f.read(*fresh), (std::pair{SavedGameStatus::Success, std::string()}));

    const std::string big = randomBytes(1500 * 1000, 1);
    // The returned handle describes the stored version but is already closed: its fields can be
    // read, while the later commit through it is refused.
    auto [s1, saved] = f.commit(*fresh, big, {std::string("Zup"), 12.5});
    ASSERT_EQ(s1, SavedGameStatus::Success);
    EXPECT_EQ(saved->description, "Zup");
    EXPECT_DOUBLE_EQ(saved->playedSeconds, 12.5);
    EXPECT_EQ(f.current("zup_save"), big);
    // Unset fields of a commit stay as they were.
    ASSERT_EQ(f.save("zup_save", "kedua", {std::string("Zup 2"), std::nullopt}), SavedGameStatus::Success);
    auto [s2, again] = f.open("zup_save");
    EXPECT_EQ(again->description, "Zup 2");
    EXPECT_DOUBLE_EQ(again->playedSeconds, 12.5);
    EXPECT_EQ(f.read(*again).second, "kedua");
    // Handles close at commit; bad names never reach the store.
    EXPECT_EQ(f.commit(*saved, "x").first, SavedGameStatus::BadInputError);
    EXPECT_EQ(f.open("../x").first, SavedGameStatus::BadInputError);
    // Another account has its own game of that name.
    ASSERT_TRUE(f.signIn("g456"));
    // The result is an empty string and not "<open failed>", so the second account could open the
    // name and found nothing of the first one's data.
    EXPECT_EQ(f.current("zup_save"), "");
}

TEST(GamesServices, RequestsWithoutAValidProofAreRefusedAndStoreNothing) {
    Fixture f;
    // The operator's key, so the test can sign what an attacker holding it would.
    f.startServer({"--account-key", "kunci-uji"});
    ASSERT_TRUE(f.signIn());
    ASSERT_EQ(f.save("zup_save", "asli"), SavedGameStatus::Success);
    // Opened with a good proof, so the read and commit in the loop have a valid handle and can
    // only be refused for the proof they carry.
    auto [s, game] = f.open("zup_save");
    ASSERT_EQ(s, SavedGameStatus::Success);

    const std::string other = AccountProof::make("kunci-uji", "g999", unixNow() + 60);
    // Valid in itself; only the part before its signature is used, joined below to the signature
    // made for g999.
    const std::string mine = AccountProof::make("kunci-uji", "g123", unixNow() + 60);
    const std::string cases[] = {
        "",                                                     // none
        AccountProof::make("kunci-uji", "g123", unixNow() - 5),  // expired
        mine.substr(0, mine.rfind('.')) + other.substr(other.rfind('.')),  // another account's signature
        AccountProof::make("kunci-lain", "g123", unixNow() + 60),          // another key
        AccountProof::make("zup-cloud-dev-key", "g123", unixNow() + 60),   // the key games once carried
        AccountProof::make("kunci-uji", "g123", unixNow() + 365 * 86400),  // good for a year
    };
    for (const auto& proof : cases) {
        // The override replaces the proof obtained at sign-in for each request until it is reset.
        f.games.settings().proofOverride = proof;
        auto [o, g] = f.open("zup_save");
        EXPECT_EQ(o, SavedGameStatus::AuthenticationError) << proof;
        EXPECT_EQ(f.read(*game).first, SavedGameStatus::AuthenticationError) << proof;
        EXPECT_EQ(f.commit(*game, "palsu").first, SavedGameStatus::AuthenticationError) << proof;
        f.games.settings().proofOverride.reset();
        // Reopened with the phone's own proof so that each round starts with an open handle,
        // whatever the refused commit did to the previous one. It also shows that a refusal does
        // not sign the phone out.
        auto [again, g2] = f.open("zup_save");
        game = g2;
    }
    // Must come before stop(), since it needs the running store. It shows that none of the six
    // refused commits took effect.
    EXPECT_EQ(f.current("zup_save"), "asli");
    const std::string counters = f.server->stop();
    // Six proofs with three requests each, open, read and commit, make 18. A request refused
    // without asking the store, or one sent twice, would change the count.
    EXPECT_NE(counters.find("auth_failures=18"), std::string::npos) << counters;
}

// Walks through the life of a link code: refused when absent or made up, accepted once, refused
// when used again. It then covers what the phones keep across store restarts and outages.
TEST(GamesServices, AnotherPhoneReachesAnAccountOnlyByTheLinkCodeItsFirstPhoneAskedFor) {
    Fixture f;
    f.startServer();
    ASSERT_TRUE(f.signIn("g123"));
    ASSERT_EQ(f.save("zup_save", "progres HP pertama"), SavedGameStatus::Success);
    // A proof signed with the key every game used to carry opens nothing.
    f.games.settings().proofOverride = AccountProof::make("zup-cloud-dev-key", "g123", unixNow() + 60);
    EXPECT_EQ(f.open("zup_save").first, SavedGameStatus::AuthenticationError);
    f.games.settings().proofOverride.reset();

    // Naming the account is not enough, nor is a made-up code.
    auto b = f.otherPhone("phone-b");
    // The second phone names the right account but holds no secret for it, so the sign-in fails
    // although the first phone is signed in.
    EXPECT_EQ(f.signIn(*b, "g123"), SignInStatus::InternalError);
    EXPECT_FALSE(b->isAuthenticated());
    b->settings().linkCode = "ABCD-EFGH";
    EXPECT_EQ(f.signIn(*b, "g123"), SignInStatus::InternalError);

    std::optional<std::string> code;
    // A separate flag is needed because an answer may carry no code; waiting on code alone would
    // then run into the full 20 seconds.
    bool answered = false;
    f.games.requestLinkCode([&](std::optional<std::string> c, std::int64_t expires) {
        code = c;
        answered = true;
        EXPECT_GT(expires, unixNow());
    });
    f.settle([&] { return answered; });
    ASSERT_TRUE(code.has_value());
    // Nine characters fit the form of the made-up code above: four, a dash and four.
    EXPECT_EQ(code->size(), 9u) << *code;

    // Typed in lower case, the code still takes; the joined phone gets the first one's progress.
    std::string typed = *code;
    // The cast matters: std::tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& ch : typed) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    b->settings().linkCode = typed;
    ASSERT_EQ(f.signIn(*b, "g123"), SignInStatus::Success);
    EXPECT_EQ(b->userId(), "g123");
    EXPECT_FALSE(b->proof().empty());
    EXPECT_FALSE(b->settings().linkCode.has_value()) << "a code is given once";
    {
        std::optional<std::string> read;
        b->openSavedGame("zup_save", DataSource::ReadCacheOrNetwork, ConflictStrategy::UseLongestPlaytime,
                         [&](SavedGameStatus s, std::optional<SavedGame> g) {
                             ASSERT_EQ(s, SavedGameStatus::Success);
                             b->readSavedGame(*g, [&](SavedGameStatus, std::string d) { read = d; });
                         });
        f.settle([&] { return read.has_value(); });
        EXPECT_EQ(read.value_or("<none>"), "progres HP pertama");
    }
    // The code is used up; the joined phone keeps its own secret and signs in again without one.
    auto c = f.otherPhone("phone-c");
    // The code in its original spelling, so the refusal comes from its having been used and not
    // from the letter case.
    c->settings().linkCode = *code;
    EXPECT_EQ(f.signIn(*c, "g123"), SignInStatus::InternalError);
    // The link code was cleared after the first use, so this sign-in can rest only on what phone-b
    // kept in its file.
    EXPECT_EQ(f.signIn(*b, "g123"), SignInStatus::Success);

    // The secrets are the phones' own, kept out of other users' reach and never in the store's output.
    const auto kept = Files::readAll(f.tmp.path() / "phone-b" / "akun.json");
    ASSERT_TRUE(kept.has_value());
    EXPECT_NE(kept->find("\"secret\""), std::string::npos);
    // The folder is checked, not the file: with mode 0700 the mask 0077 leaves nothing, while 0755
    // would leave 0055 and fail.
    const auto perms = std::filesystem::status(f.tmp.path() / "phone-b").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    // The store's key outlives a restart: the phones' proofs stay good.
    f.server->kill9();
    // There is no new sign-in before the next line, so the proof given out by the killed process
    // has to satisfy the new one.
    f.startServer();
    EXPECT_EQ(f.current("zup_save"), "progres HP pertama");

    // With the store out of reach a phone holding the secret stays signed in (saves fail plainly),
    // and asks for a proof before its next request once the store is back.
    f.server->kill9();
    EXPECT_TRUE(f.signIn("g123"));
    EXPECT_TRUE(f.games.proof().empty());
    // InternalError and not AuthenticationError: the phone still counts as signed in and only the
    // store is missing.
    EXPECT_EQ(f.save("zup_save", "offline"), SavedGameStatus::InternalError);
    f.startServer();
    // Again no sign-in in between: the save itself has to fetch a proof first, which the check
    // after it confirms.
    EXPECT_EQ(f.save("zup_save", "kembali"), SavedGameStatus::Success);
    EXPECT_FALSE(f.games.proof().empty());
    EXPECT_EQ(f.current("zup_save"), "kembali");
}

// The same key is tried twice. With an address open to the network the server exits with code 2
// and says why; with the default address it starts and gets a port.
TEST(GamesServices, TheStoreWillNotServeTheWorldWithTheDevelopmentKey) {
    test::TempFolder tmp;
    const std::string db = (tmp.path() / "c.db").string();
    test::CloudServerProcess refused({"--bind", "0.0.0.0", "--account-key", "zup-cloud-dev-key", "--database", db});
    std::string err;
    EXPECT_EQ(refused.wait(err), 2);
    EXPECT_NE(err.find("development account key"), std::string::npos) << err;
    test::CloudServerProcess loopback({"--account-key", "zup-cloud-dev-key", "--database", db});
    EXPECT_GT(loopback.port(), 0);
}

TEST(GamesServices, OversizedSaveIsRefusedAndTheOldVersionStays) {
    Fixture f;
    f.startServer();
    ASSERT_TRUE(f.signIn());
    ASSERT_EQ(f.save("zup_save", "lama"), SavedGameStatus::Success);
    // 9 << 20 is 9,437,184 bytes, over the size limit. The refusal must leave the earlier save as
    // the current version.
    EXPECT_EQ(f.save("zup_save", std::string(9u << 20, 'x')), SavedGameStatus::BadInputError);
    EXPECT_EQ(f.current("zup_save"), "lama");
}

TEST(GamesServices, CommitsFromOneOpenedVersionLeaveTwoAndTheNextOpenResolves) {
    Fixture f;
    f.startServer();
    ASSERT_TRUE(f.signIn());
    ASSERT_EQ(f.save("zup_save", "awal"), SavedGameStatus::Success);
    auto [a, first] = f.open("zup_save");
    // Both handles are opened before either commits, so both are based on "awal". The second
    // commit then finds a version it did not start from and is kept beside the first.
    auto [b, second] = f.open("zup_save");
    ASSERT_EQ(f.commit(*first, "dari perangkat A").first, SavedGameStatus::Success);
    // Keeps the two commit times apart; with equal played times the newer commit wins, so a tie
    // would leave the outcome open.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(f.commit(*second, "dari perangkat B").first, SavedGameStatus::Success);
    EXPECT_EQ(f.current("zup_save"), "dari perangkat B");  // equal played times: the newer commit

    // A longer played time wins over a newer commit.
    ASSERT_EQ(f.save("zup_save", "lama main", {std::nullopt, 500.0}), SavedGameStatus::Success);
    std::optional<bool> took;
    // Adds a competing version with 100 seconds played. The stored one has 500, so it wins
    // although the injected one is newer.
    f.games.injectConflict("g123", "zup_save", "perangkat lain", {std::nullopt, 100.0}, [&](bool ok) { took = ok; });
    f.settle([&] { return took.has_value(); });
    ASSERT_EQ(took, true);
    EXPECT_EQ(f.current("zup_save"), "lama main");
    // Without the reset, settle would return at once on the previous answer and the check could
    // run before the second conflict is stored.
    took.reset();
    f.games.injectConflict("g123", "zup_save", "perangkat lain", {std::nullopt, 900.0}, [&](bool ok) { took = ok; });
    f.settle([&] { return took.has_value(); });
    EXPECT_EQ(f.current("zup_save"), "perangkat lain");
    const std::string counters = f.server->stop();
    // Three versions were kept beside another: the commit from perangkat B and the two injected
    // ones. Opens that settle a conflict do not count.
    EXPECT_NE(counters.find("kept_beside=3"), std::string::npos) << counters;
}

// The server is killed right after it reports Success and has no chance to write anything on the
// way out, so the data must be on disk before the answer is sent.
TEST(GamesServices, CommittedGameSurvivesAKilledServer) {
    Fixture f;
    f.startServer();
    ASSERT_TRUE(f.signIn());
    const std::string data = randomBytes(200000, 2);
    ASSERT_EQ(f.save("zup_save", data, {std::string("d"), 3.0}), SavedGameStatus::Success);
    f.server->kill9();
    f.startServer();
    EXPECT_EQ(f.current("zup_save"), data);
}

TEST(GamesServices, ABodyCutShortNeverBecomesASavedGame) {
    Fixture f;
    f.startServer();
    ASSERT_TRUE(f.signIn());
    ASSERT_EQ(f.save("zup_save", "utuh"), SavedGameStatus::Success);
    auto [s, game] = f.open("zup_save");
    ASSERT_EQ(s, SavedGameStatus::Success);
    {
        // A raw socket is used because the test has to promise more bytes than it sends.
        const int sock = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(f.server->port()));
        inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // The proof is valid, so the request can't fail at authentication. It announces 100,000
        // bytes and delivers 5,000 before the connection closes.
        const std::string head = "POST /v1/commit?name=zup_save&base=1 HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                 f.games.proof() + "\r\nContent-Length: 100000\r\n\r\n" + std::string(5000, 'p');
        ASSERT_EQ(send(sock, head.data(), head.size(), 0), ssize_t(head.size()));
        close(sock);
    }
    // No answer is read from the socket, so there is nothing to wait on; the pause gives the
    // server time to notice the closed connection.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Checked through the handle opened earlier and then through a new open, so neither the old
    // version nor the current one may have changed.
    EXPECT_EQ(f.read(*game).second, "utuh");
    EXPECT_EQ(f.current("zup_save"), "utuh");
}

TEST(GamesServices, OverHttpsWithTheTestsOwnCertificate) {
    Fixture f;
    const auto cert = f.tmp.path() / "cert.pem", key = f.tmp.path() / "key.pem";
    // The address goes into subjectAltName because the client connects by IP and the certificate
    // is matched against that entry. The quotes keep paths with spaces in one piece.
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                            "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key.string() + "' -out '" +
                            cert.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    f.startServer({"--tls-cert", cert.string(), "--tls-key", key.string()}, "https");
    // Unlike the outage in the link code test, this phone holds no secret yet, so it can't count
    // as signed in without reaching the store.
    EXPECT_FALSE(f.signIn());  // a store not trusted yet vouches for nobody
    f.games.settings().cloudCa = cert.string();
    ASSERT_TRUE(f.signIn());
    ASSERT_EQ(f.save("zup_save", "rahasia"), SavedGameStatus::Success);
    EXPECT_EQ(f.current("zup_save"), "rahasia");
}

TEST(GamesServices, NoStoreOrOneThatIsDownAnswersInternalError) {
    Fixture f;
    // Signing in works with no store address at all; only the saved games need one.
    ASSERT_TRUE(f.signIn());
    EXPECT_EQ(f.open("zup_save").first, SavedGameStatus::InternalError);
    // Nothing is expected to listen on port 1, so the connection is refused at once.
    f.games.settings().cloudUrl = "http://127.0.0.1:1";
    EXPECT_EQ(f.open("zup_save").first, SavedGameStatus::InternalError);
    f.games.signOut();
    // The store is still down, yet the answer is AuthenticationError: being signed out is checked
    // before the store is tried.
    EXPECT_EQ(f.open("zup_save").first, SavedGameStatus::AuthenticationError);
}

// Pins the exit codes: 0 for help, 2 for a bad option, 1 for a database that can't be read.
TEST(CloudServer, OptionsAndAnUnreadableDatabase) {
    test::TempFolder tmp;
    {
        test::CloudServerProcess help({"--help"});
        std::string err;
        EXPECT_EQ(help.wait(err), 0);
    }
    {
        test::CloudServerProcess bad({"--max-save-bytes", "banyak"});
        std::string err;
        EXPECT_EQ(bad.wait(err), 2);
        EXPECT_NE(err.find("usage: zup-cloud-server"), std::string::npos) << err;
    }
    const auto junk = tmp.path() / "bukan.db";
    const std::string garbage = randomBytes(8192, 3);
    ASSERT_TRUE(Files::writeAll(junk, garbage));
    test::CloudServerProcess broken({"--database", junk.string()});
    std::string err;
    EXPECT_EQ(broken.wait(err), 1);
    EXPECT_NE(err.find("is not readable"), std::string::npos) << err;
    // The server must leave a file it does not recognise exactly as it was, so a mistyped path
    // does not destroy someone's data.
    EXPECT_EQ(Files::readAll(junk).value_or(""), garbage);
}
