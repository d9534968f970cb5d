/*
 * Signs a player in against the cloud store and then opens, reads and commits that account's saved
 * games over HTTP. A sign-in turns a secret kept on disk, or one newly gained by registering or
 * joining, into a short-lived proof, which is renewed by a timer and again on demand before a
 * request. Opening a game yields a numbered handle that remembers the account, name and version;
 * reading needs that handle and committing uses it up. Callbacks hold a weak pointer to the
 * service and do nothing once it is gone, and a generation counter makes replies belonging to an
 * earlier sign-in recognisable.
 */
#include "platform/gamesvc/GamesServices.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/gamesvc/CloudProtocol.h"
#include "platform/http/ServerClock.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Log.h"

namespace zup {

const char* statusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    return "Unknown";
}

const char* statusName(SavedGameStatus status) {
    switch (status) {
        case SavedGameStatus::Success: return "Success";
        case SavedGameStatus::AuthenticationError: return "AuthenticationError";
        case SavedGameStatus::BadInputError: return "BadInputError";
        case SavedGameStatus::InternalError: return "InternalError";
        case SavedGameStatus::TimeoutError: return "TimeoutError";
    }
    return "Unknown";
}

namespace {

// Matches the exact lower-case words; anything else gives none, which the settings code reports as
// an error.
std::optional<SignInStatus> signInNamed(const std::string& text) {
    if (text == "sukses") return SignInStatus::Success;
    if (text == "gagal") return SignInStatus::InternalError;
    if (text == "batal") return SignInStatus::Canceled;
    return std::nullopt;
}

// These words go into the body of the open request, so they are part of what the store reads. A
// value outside the enum falls back to "longest".
const char* strategyName(ConflictStrategy s) {
    switch (s) {
        case ConflictStrategy::UseLongestPlaytime: return "longest";
        case ConflictStrategy::UseMostRecentlySaved: return "recent";
        case ConflictStrategy::UseOriginal: return "original";
        case ConflictStrategy::UseUnmerged: return "unmerged";
    }
    return "longest";
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: "a b" gives "a%20b"
// and the bytes C3 A9 give "%C3%A9". The unsigned char matters, because a negative char would
// print as eight hex digits instead of two.
std::string percentEncoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            // Room for the percent sign, two digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// Whole seconds of the device's own clock; proof expiries, which come from the store, are measured
// against it.
std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// How the store answered, for a log line: the transport's error or the HTTP status.
std::string answerName(const HttpResponse& res) {
    return res.error != HttpError::None ? httpErrorName(res.error) : std::to_string(res.status);
}

SavedGame gameFrom(const CloudSavedGameMeta& m) {
    SavedGame g;
    g.name = m.name;
    g.description = m.description;
    // The store's -1 for a playtime that was never set becomes 0.0, so callers cannot tell it from
    // a real zero. 90500 ms becomes 90.5 seconds.
    g.playedSeconds = m.playedMs < 0 ? 0.0 : double(m.playedMs) / 1000.0;
    g.lastModified = std::chrono::system_clock::time_point(std::chrono::milliseconds(m.modifiedMs));
    return g;
}

struct OpenBody {
    std::string name;
    std::string strategy;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("name", &OpenBody::name), jsonField("strategy", &OpenBody::strategy)};
    }
};

struct ReadBody {
    std::string name;
    std::int64_t version = 0;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("name", &ReadBody::name), jsonField("version", &ReadBody::version)};
    }
};

// The saved game a successful answer carries; none, with the status turned to
// InternalError, when its body does not read.
std::optional<CloudSavedGameMeta> metaIn(const HttpResponse& res, SavedGameStatus& status) {
    if (status != SavedGameStatus::Success) return std::nullopt;
    // A success status alone is not enough: callers dereference the result once status is still
    // Success, so an unreadable body has to change the status here.
    auto meta = parseJson<CloudSavedGameMeta>(res.body);
    if (!meta) status = SavedGameStatus::InternalError;
    return meta;
}

// The saved data itself travels as the request body, which is why everything else about the commit
// goes into the query string. Fields absent from the update are left out of the path altogether.
std::string commitPath(const std::string& name, std::int64_t base, const SavedGameUpdate& update) {
    std::string path = "/v1/commit?name=" + percentEncoded(name) + "&base=" + std::to_string(base);
    if (update.description) path += "&description=" + percentEncoded(*update.description);
    // Only finite playtimes of zero or more are sent, as llround has no defined result for NaN or
    // infinity. 1.2345 seconds goes out as 1235 or 1234 ms, whichever the product rounds to.
    if (update.playedSeconds && std::isfinite(*update.playedSeconds) && *update.playedSeconds >= 0)
        path += "&playedMs=" + std::to_string(std::llround(*update.playedSeconds * 1000.0));
    return path;
}

}  // namespace

// Has three outcomes: true when the setting was applied, false with error filled in when the value
// is unusable, and none when the name does not belong to this service, which leaves error
// untouched.
std::optional<bool> applyGamesServicesSetting(GamesServicesSettings& s, const std::string& name,
                                              const std::string& value, std::string& error) {
    if (name == "cloud") {
        // Request paths start with a slash, so trailing ones are cut here to avoid doubling it. A
        // value made of slashes alone ends up empty, which counts as having no store.
        s.cloudUrl = value;
        while (s.cloudUrl.ends_with('/')) s.cloudUrl.pop_back();
        return true;
    }
    if (name == "cloud_ca") {
        s.cloudCa = value;
        return true;
    }
    if (name == "gamesvc.nama") {
        s.platformName = value;
        return true;
    }
    if (name == "gamesvc.kode") {
        s.platformCode = value;
        return true;
    }
    if (name == "gamesvc.jalur") {
        s.settingsPath = value;
        return true;
    }
    if (name == "gamesvc.tautan") {
        if (value.empty()) {
            error = "setting 'gamesvc.tautan' needs the link code shown on the other phone";
            return false;
        }
        s.linkCode = value;
        return true;
    }
    if (name == "gamesvc.akun") {
        if (value.empty()) {
            s.account.reset();
            return true;
        }
        // "u1:Ana" gives id u1 and name Ana, while "u1" alone serves as both. Only the first colon
        // splits, so "u1:a:b" has the name "a:b"; ":Ana" is refused for its empty id.
        const auto colon = value.find(':');
        const std::string id = value.substr(0, colon);
        if (id.empty()) {
            error = "setting 'gamesvc.akun' takes id:name, not '" + value + "'";
            return false;
        }
        s.account = GamesAccount{id, colon == std::string::npos ? id : value.substr(colon + 1)};
        return true;
    }
    if (name == "gamesvc.masuk") {
        // One word sets both results; "batal,sukses" makes the silent sign-in end as Canceled and
        // the interactive one as Success. Both halves are parsed before either is stored, so a bad
        // value leaves the earlier settings as they were.
        const auto comma = value.find(',');
        auto silent = signInNamed(value.substr(0, comma));
        auto interactive = comma == std::string::npos ? silent : signInNamed(value.substr(comma + 1));
        if (!silent || !interactive) {
            error = "setting 'gamesvc.masuk' takes sukses, gagal or batal (or silent,interactive), not '" + value + "'";
            return false;
        }
        s.silentResult = *silent;
        s.interactiveResult = *interactive;
        return true;
    }
    return std::nullopt;
}

GamesServices::GamesServices(MainQueue& queue, GamesServicesSettings settings, HttpClient& http)
    : queue_(queue), http_(http), settings_(std::move(settings)) {}

// Callbacks hold only weak pointers to alive_, so they find it expired once this object lets go of
// it. They test for expiry and do not read the bool.
GamesServices::~GamesServices() { *alive_ = false; }

GamesServices& GamesServices::shared() {
    static GamesServices services;
    return services;
}

// Delivers a reply through the queue after the configured delay, so that a caller's callback does
// not run inside the call that asked for it. If the service goes away first, the reply is dropped
// and the callback is never called.
template <typename Fn>
void GamesServices::answer(Fn fn) {
    std::weak_ptr<bool> alive = alive_;
    queue_.post(
        [alive, fn = std::move(fn)]() mutable {
            if (!alive.expired()) fn();
        },
        settings_.answerDelaySeconds);
}

void GamesServices::activate(bool verbose) {
    activated_ = true;
    verbose_ = verbose;
}

void GamesServices::signIn(SignInStatus result, SignInDone done) {
    // Without an account on the platform there is nobody to sign in, so whatever result was
    // configured turns into Canceled.
    if (!settings_.account || settings_.account->id.empty()) result = SignInStatus::Canceled;
    if (verbose_) Log::info(std::string("[GamesServices] sign-in requested, answering ") + statusName(result));
    // Raised before any branch, so that proof replies and refresh timers from an earlier sign-in
    // no longer match and stop.
    ++signInGeneration_;
    if (result != SignInStatus::Success || settings_.cloudUrl.empty()) {
        // Without a store nobody vouches: the platform's answer stands, and requests carry no proof.
        std::optional<GamesAccount> account = settings_.account;
        answer([this, result, account, done = std::move(done)] {
            if (result == SignInStatus::Success) {
                // With no credential, withProof sends straight away instead of asking a store for
                // a proof, and an empty proof leaves out the Authorization header.
                credential_.reset();
                proof_.clear();
            }
            finishSignIn(result, result == SignInStatus::Success ? account : std::nullopt, done);
        });
        return;
    }
    vouch(*settings_.account, std::move(done));
}

void GamesServices::finishSignIn(SignInStatus status, std::optional<GamesAccount> account, SignInDone done) {
    // Any other status leaves signedIn_ as it was, so a failed attempt does not sign out an
    // account that is already in.
    if (status == SignInStatus::Success) signedIn_ = std::move(account);
    if (done) done(status);
}

// The store vouches for the platform's account: this phone's secret buys a proof; without one
// the phone joins by the link code it was given, or registers the account as its first phone.
void GamesServices::vouch(GamesAccount platform, SignInDone done) {
    if (auto kept = storedCredential(platform.id)) return takeProof(platform, *kept, std::move(done));
    // Remembered before the code is cleared below, since the reply handler needs to know which of
    // the two calls it is answering.
    const bool joining = settings_.linkCode.has_value();
    // Registering sends an empty secret, because the store issues the secret in its answer.
    HttpRequest r = joining ? accountRequest("/v1/account/join", toJson(AccountJoin{*settings_.linkCode}))
                            : accountRequest("/v1/account/register", toJson(AccountCredential{platform.id, {}}));
    settings_.linkCode.reset();  // a code is good once
    std::weak_ptr<bool> alive = alive_;
    const std::uint64_t generation = signInGeneration_;
    http_.send(std::move(r), [this, alive, generation, platform, joining, done](const HttpResponse& res) {
        if (alive.expired()) return;
        // A newer sign-in or a sign-out has taken over; this attempt ends quietly and its done is
        // not called.
        if (generation != signInGeneration_) return;
        auto credential = res.succeeded() ? parseJson<AccountCredential>(res.body) : std::nullopt;
        // An answer lacking a usable id or secret counts as a failure, so that an incomplete
        // credential is neither kept on disk nor traded for a proof.
        if (!credential || !validAccountId(credential->account) || credential->secret.empty()) {
            if (res.status == 409 && !joining)
                Log::warning("[GamesServices] account " + platform.id +
                             " is already on another phone: ask that phone for a link code (setting "
                             "\"gamesvc.tautan\")");
            else
                Log::warning(std::string("[GamesServices] the store did not ") +
                             (joining ? "take the link code" : "register the account") + " (" + answerName(res) + ")");
            return finishSignIn(SignInStatus::InternalError, std::nullopt, done);
        }
        // Filed under the platform's id, because that is what the next sign-in looks up; after
        // joining, the store's account id may be a different one. A failed write only warns, as
        // the credential in memory is enough for this run.
        if (!storeCredential(platform.id, {credential->account, credential->secret}))
            Log::warning("[GamesServices] this phone's account secret could not be kept; the next start signs in again");
        if (verbose_)
            Log::info(std::string("[GamesServices] ") + (joining ? "joined account " : "registered account ") +
                      credential->account);
        takeProof(platform, {credential->account, credential->secret}, done);
    });
}

// Trades a credential for a proof; done gets the answer and its ticket (null without a proof),
// and is not called once the service is gone.
void GamesServices::askProof(const Credential& c, std::function<void(const HttpResponse&, const AccountTicket*)> done) {
    std::weak_ptr<bool> alive = alive_;
    http_.send(accountRequest("/v1/account/proof", toJson(AccountCredential{c.account, c.secret})),
               [alive, done](const HttpResponse& res) {
                   if (alive.expired()) return;
                   // The store's own clock: daily rewards check the device clock against it.
                   if (res.succeeded()) ServerClock::heard(res);
                   auto ticket = res.succeeded() ? parseJson<AccountTicket>(res.body) : std::nullopt;
                   // The pointer refers to the local ticket, so it is valid only while done runs;
                   // a callback that needs the values later has to copy them. A ticket with an
                   // empty proof is reported as null too.
                   done(res, ticket && !ticket->proof.empty() ? &*ticket : nullptr);
               });
}

void GamesServices::keepProof(const AccountTicket& ticket) {
    proof_ = ticket.proof;
    proofExpires_ = ticket.expires;
}

// Finishes a sign-in in one of four ways: a 401 starts over without the kept secret, another
// refusal fails, an unreachable store signs in without a proof, and a ticket signs in fully. The
// account id then comes from the credential and the display name from the platform.
void GamesServices::takeProof(const GamesAccount& platform, Credential credential, SignInDone done) {
    const std::uint64_t generation = signInGeneration_;
    askProof(credential, [this, generation, platform, credential, done](const HttpResponse& res,
                                                                          const AccountTicket* ticket) {
                   if (generation != signInGeneration_) return;
                   if (res.status == 401) {
                       // The store no longer knows this phone: start again as a phone without a secret.
                       Log::warning("[GamesServices] the store refused this phone's secret for " + platform.id);
                       // Has to come before vouch, which would otherwise find the same secret on
                       // disk and be refused again without end.
                       forgetCredential(platform.id);
                       return vouch(platform, done);
                   }
                   if (!ticket) {
                       Log::warning("[GamesServices] no sign-in proof from the store (" + answerName(res) + ")");
                       // The store is out of reach, not refusing: this phone holds the account's secret,
                       // so it stays signed in and asks for a proof again before its next request.
                       if (res.error == HttpError::None && res.status < 500)
                           return finishSignIn(SignInStatus::InternalError, std::nullopt, done);
                       credential_ = credential;
                       proof_.clear();
                       // Zero makes withProof see the proof as run out and ask for one. It also
                       // records that no refresh timer has been started for this sign-in.
                       proofExpires_ = 0;
                       return finishSignIn(SignInStatus::Success,
                                           GamesAccount{credential.account, platform.displayName}, done);
                   }
                   credential_ = credential;
                   keepProof(*ticket);
                   // Posted before signedIn_ is set, yet the timer checks signedIn_ only when it
                   // fires, at least five seconds later.
                   scheduleProofRefresh();
                   finishSignIn(SignInStatus::Success, GamesAccount{credential.account, platform.displayName}, done);
               });
}

// Proofs live minutes: a new one is fetched a while before the old one runs out.
void GamesServices::scheduleProofRefresh() {
    // A proof with 900 seconds left is renewed after 780. The floor of five seconds sets the retry
    // pace: when a renewal fails, proofExpires_ stays the same, so the next tries follow about
    // five seconds apart.
    const double wait = std::max<double>(5.0, double(proofExpires_ - unixNow() - 120));
    std::weak_ptr<bool> alive = alive_;
    const std::uint64_t generation = signInGeneration_;
    queue_.post(
        [this, alive, generation] {
            // Expiry is tested first because the other conditions read members of the service. A
            // stale generation ends this chain of timers, leaving just the one the newer sign-in
            // starts.
            if (alive.expired() || generation != signInGeneration_ || !credential_ || !signedIn_) return;
            askProof(*credential_, [this, generation](const HttpResponse&, const AccountTicket* ticket) {
                if (generation != signInGeneration_) return;
                if (ticket) keepProof(*ticket);
                // Runs with or without a ticket, so one failed renewal does not end the
                // refreshing.
                scheduleProofRefresh();
            });
        },
        wait);
}

void GamesServices::signInSilently(SignInDone done) { signIn(settings_.silentResult, std::move(done)); }
void GamesServices::signInInteractively(SignInDone done) { signIn(settings_.interactiveResult, std::move(done)); }

// Clears only what is in memory. The secret on disk stays, so the next sign-in can trade it for a
// proof without registering again. Dropping the handles makes every game opened so far unusable
// for a commit.
void GamesServices::signOut() {
    ++signInGeneration_;
    signedIn_.reset();
    credential_.reset();
    proof_.clear();
    openHandles_.clear();
}

std::string GamesServices::userId() const { return signedIn_ ? signedIn_->id : std::string(); }
std::string GamesServices::displayName() const { return signedIn_ ? signedIn_->displayName : std::string(); }

// The override from the settings wins even when nobody is signed in. An empty result means the
// request goes out without an Authorization header.
std::string GamesServices::proof() const {
    if (settings_.proofOverride) return *settings_.proofOverride;
    return signedIn_ ? proof_ : std::string();
}

// Sends with a proof that is still good, asking the store for a new one first when it is not.
void GamesServices::withProof(std::function<void(const std::string& proof)> send) {
    // A proof with 31 seconds left is used at once, one with 30 is renewed first. In the first
    // case send runs before this call returns, in the other after the store's reply, so callers
    // must not rely on either order.
    if (settings_.proofOverride || !credential_ || proofExpires_ - unixNow() > 30) return send(proof());
    const std::uint64_t generation = signInGeneration_;
    askProof(*credential_, [this, generation, send](const HttpResponse&, const AccountTicket* ticket) {
        if (generation == signInGeneration_ && ticket) {
            // A sign-in made while the store was out of reach left the expiry at zero and started
            // no timer, so the first proof gained here starts it. Otherwise one is already
            // running, and a second would double the renewals.
            const bool wasScheduled = proofExpires_ > 0;
            keepProof(*ticket);
            if (!wasScheduled) scheduleProofRefresh();
        }
        // Sends even when no new proof came, so the request still gets an answer and the caller's
        // done hears of the failure.
        send(proof());
    });
}

void GamesServices::requestLinkCode(std::function<void(std::optional<std::string>, std::int64_t)> done) {
    // Being signed in is not enough: a sign-in without a store leaves no credential, and then
    // there is no account for another phone to join.
    if (!signedIn_ || !credential_) {
        answer([done] {
            if (done) done(std::nullopt, 0);
        });
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    withProof([this, alive, done](const std::string& proofText) {
        if (alive.expired()) return;
        http_.send(request("/v1/account/link", "{}", proofText), [alive, done](const HttpResponse& res) {
        if (alive.expired()) return;
        auto ticket = res.succeeded() ? parseJson<AccountTicket>(res.body) : std::nullopt;
        // A ticket serves both proofs and link codes, so a body that parses may still carry no
        // code.
        if (!ticket || ticket->code.empty()) {
            Log::warning("[GamesServices] the store gave no link code (" + answerName(res) + ")");
            if (done) done(std::nullopt, 0);
            return;
        }
        if (done) done(ticket->code, ticket->expires);
        });
    });
}

std::filesystem::path GamesServices::credentialPath() const {
    if (!settings_.credentialFile.empty()) return settings_.credentialFile;
    return AppFolders::shared().folderPath(AppFolder::Data) / "gamesvc" / "akun.json";
}

namespace {

// Maps a platform id to its account and secret. A missing or malformed file gives an empty map,
// the same as a phone that has never signed in, and entries lacking either value are skipped.
std::map<std::string, std::pair<std::string, std::string>> readCredentials(const std::filesystem::path& path) {
    std::map<std::string, std::pair<std::string, std::string>> out;
    const auto text = Files::readAll(path);
    const auto root = text ? JsonValue::parse(*text) : std::nullopt;
    if (!root || !root->isObject()) return out;
    for (std::size_t i = 0; i < root->size(); ++i) {
        const JsonValue& v = root->at(i);
        std::string account = v.stringOr("account"), secret = v.stringOr("secret");
        if (!account.empty() && !secret.empty()) out[std::string(root->keyAt(i))] = {account, secret};
    }
    return out;
}

bool writeCredentials(const std::filesystem::path& path,
                      const std::map<std::string, std::pair<std::string, std::string>>& all) {
    JsonWriter w;
    w.beginObject();
    for (const auto& [platformId, c] : all) {
        w.key(platformId);
        w.beginObject();
        w.key("account");
        w.writeString(c.first);
        w.key("secret");
        w.writeString(c.second);
        w.endObject();
    }
    w.endObject();
    // The folder is the owner's alone, so the secrets are never readable by other users.
    std::error_code ec;
    // Folder first, then its permissions, then the file, so the access rights are set before the
    // secrets are written. Errors from the two folder steps do not stop the write; the result
    // reports the file alone.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    return Files::writeAll(path, w.take());
}

}  // namespace

std::optional<GamesServices::Credential> GamesServices::storedCredential(const std::string& platformId) const {
    const auto all = readCredentials(credentialPath());
    const auto it = all.find(platformId);
    if (it == all.end()) return std::nullopt;
    return Credential{it->second.first, it->second.second};
}

// Reads the whole file and writes it back with one entry changed, so the credentials of other
// platform accounts on this phone are kept.
bool GamesServices::storeCredential(const std::string& platformId, const Credential& credential) const {
    auto all = readCredentials(credentialPath());
    all[platformId] = {credential.account, credential.secret};
    return writeCredentials(credentialPath(), all);
}

void GamesServices::forgetCredential(const std::string& platformId) const {
    auto all = readCredentials(credentialPath());
    // The file is rewritten only if an entry was really removed.
    if (all.erase(platformId)) writeCredentials(credentialPath(), all);
}

// These calls prove themselves by the secret or link code in their body, so they carry no proof;
// register has only the account id to show.
HttpRequest GamesServices::accountRequest(const std::string& path, std::string body) const {
    return request(path, std::move(body), {});
}

HttpRequest GamesServices::request(const std::string& path, std::string body, const std::string& proofText) const {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = settings_.cloudUrl + path;
    r.body = std::move(body);
    // The same type is sent for JSON bodies and for the raw bytes of a commit.
    r.headers.push_back({"Content-Type", "application/octet-stream"});
    if (!proofText.empty()) r.headers.push_back({"Authorization", "Bearer " + proofText});
    r.timeout = settings_.requestTimeout;
    // 64 shifted left by 20 is 67108864 bytes, the largest answer body accepted, which also bounds
    // a saved game being read.
    r.maxBodyBytes = std::uint64_t(64) << 20;
    if (!settings_.cloudCa.empty()) r.trustedCertificates = settings_.cloudCa;
    return r;
}

// Transport errors are looked at first, because without an answer the HTTP status says nothing.
// Refusals with no case of their own, such as 404 or 503, become InternalError.
SavedGameStatus GamesServices::statusOf(const HttpResponse& response) {
    if (response.error == HttpError::Timeout) return SavedGameStatus::TimeoutError;
    if (response.error != HttpError::None) return SavedGameStatus::InternalError;
    if (response.succeeded()) return SavedGameStatus::Success;
    if (response.status == 401) return SavedGameStatus::AuthenticationError;
    if (response.status == 400 || response.status == 413) return SavedGameStatus::BadInputError;
    return SavedGameStatus::InternalError;
}

void GamesServices::openSavedGame(const std::string& name, DataSource, ConflictStrategy strategy, Opened done) {
    // The outer lambda captures by reference and is used only during this call; the inner one
    // copies status and done, since it runs later from the queue.
    auto fail = [&](SavedGameStatus status) {
        answer([status, done] {
            if (done) done(status, std::nullopt);
        });
    };
    if (!signedIn_) return fail(SavedGameStatus::AuthenticationError);
    if (settings_.failNextOpen) {
        auto status = *settings_.failNextOpen;
        // Cleared before replying, so the configured failure hits one open only. It comes before
        // the name check and is used up even by an invalid name.
        settings_.failNextOpen.reset();
        return fail(status);
    }
    if (!validSavedGameName(name)) return fail(SavedGameStatus::BadInputError);
    if (settings_.cloudUrl.empty()) {
        Log::warning("[GamesServices] no cloud store is set (setting \"cloud\")");
        return fail(SavedGameStatus::InternalError);
    }
    // Taken now because the account may change before the reply arrives; the handle must name the
    // account that asked for the game.
    const std::string account = signedIn_->id;
    std::weak_ptr<bool> alive = alive_;
    withProof([=, this](const std::string& proofText) mutable {
        http_.send(request("/v1/open", toJson(OpenBody{name, strategyName(strategy)}), proofText),
               [this, alive, account, name, done](const HttpResponse& res) {
                   if (alive.expired()) return;
                   SavedGameStatus status = statusOf(res);
                   const std::optional<CloudSavedGameMeta> meta = metaIn(res, status);
                   if (verbose_) Log::info(std::string("[GamesServices] open ") + name + ": " + statusName(status));
                   if (status != SavedGameStatus::Success) {
                       if (done) done(status, std::nullopt);
                       return;
                   }
                   SavedGame game = gameFrom(*meta);
                   // The requested name is kept over the one in the answer, so that it equals the
                   // handle's name, which read and commit compare.
                   game.name = name;
                   game.handle = nextHandle_++;
                   // The version seen here is what a read asks for and what a commit names as its
                   // base.
                   openHandles_[game.handle] = {account, name, meta->version};
                   if (done) done(SavedGameStatus::Success, game);
               });
    });
}

void GamesServices::readSavedGame(const SavedGame& game, Read done) {
    auto reply = [&](SavedGameStatus status) {
        answer([status, done] {
            if (done) done(status, {});
        });
    };
    auto it = openHandles_.find(game.handle);
    if (!signedIn_) return reply(SavedGameStatus::AuthenticationError);
    // A handle belongs to one game: passing it with a changed name is refused just like an unknown
    // handle.
    if (it == openHandles_.end() || it->second.name != game.name) return reply(SavedGameStatus::BadInputError);
    if (settings_.failNextRead) {
        auto status = *settings_.failNextRead;
        settings_.failNextRead.reset();
        return reply(status);
    }
    std::weak_ptr<bool> alive = alive_;
    // Built before the proof is fetched, as the iterator may no longer be valid when the callback
    // runs. Sending the opened version keeps the read tied to what was opened.
    const std::string body = toJson(ReadBody{it->second.name, it->second.version});
    withProof([=, this](const std::string& proofText) mutable {
        http_.send(request("/v1/read", body, proofText),
               [alive, done](const HttpResponse& res) {
                   if (alive.expired()) return;
                   const SavedGameStatus status = statusOf(res);
                   // On failure the caller gets an empty string, so an error body from the store
                   // is not mistaken for saved data.
                   if (done) done(status, status == SavedGameStatus::Success ? res.body : std::string());
               });
    });
}

void GamesServices::commitSavedGame(const SavedGame& game, const SavedGameUpdate& update, std::string data,
                                    Committed done) {
    auto reply = [&](SavedGameStatus status) {
        answer([status, done] {
            if (done) done(status, std::nullopt);
        });
    };
    auto it = openHandles_.find(game.handle);
    if (it == openHandles_.end() || it->second.name != game.name) return reply(SavedGameStatus::BadInputError);
    // Copied because the erase below destroys the entry. From there on the handle is spent, even
    // when the commit fails, and the game must be opened again for another try; a wrong name is
    // refused earlier and leaves the handle usable.
    const OpenHandle opened = it->second;
    openHandles_.erase(it);
    // The signed-in account can differ from the one that opened the game, and its proof would then
    // send the data to the wrong account.
    if (!signedIn_ || signedIn_->id != opened.account) return reply(SavedGameStatus::AuthenticationError);
    if (settings_.failNextCommit) {
        auto status = *settings_.failNextCommit;
        settings_.failNextCommit.reset();
        return reply(status);
    }
    std::weak_ptr<bool> alive = alive_;
    const std::string name = opened.name;
    // The data is moved in and moved out again when the request is built, so this callback can
    // send it only once; mutable is what allows the second move.
    withProof([=, this, body = std::move(data)](const std::string& proofText) mutable {
        http_.send(request(commitPath(name, opened.version, update), std::move(body), proofText),
               [this, alive, name, done](const HttpResponse& res) {
                   if (alive.expired()) return;
                   SavedGameStatus status = statusOf(res);
                   const std::optional<CloudSavedGameMeta> meta = metaIn(res, status);
                   if (verbose_) Log::info(std::string("[GamesServices] commit ") + name + ": " + statusName(status));
                   if (status != SavedGameStatus::Success) {
                       if (done) done(status, std::nullopt);
                       return;
                   }
                   SavedGame result = gameFrom(*meta);
                   // The result carries no entry in openHandles_, so a further commit needs a new
                   // open.
                   result.name = name;
                   if (done) done(SavedGameStatus::Success, result);
               });
    });
}

// Commits data directly, without a handle from an earlier open. The account must be the one signed
// in, because the request goes out with that account's proof.
void GamesServices::injectConflict(const std::string& accountId, const std::string& name, const std::string& data,
                                   const SavedGameUpdate& update, std::function<void(bool)> done) {
    if (accountId.empty() || !validSavedGameName(name) || settings_.cloudUrl.empty()) {
        answer([done] {
            if (done) done(false);
        });
        return;
    }
    if (!signedIn_ || signedIn_->id != accountId) {
        answer([done] {
            if (done) done(false);
        });
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    withProof([=, this](const std::string& proofText) mutable {
        // Passes -1 as the base where a normal commit passes the version it opened. done learns
        // only whether the store accepted, not why it refused.
        http_.send(request(commitPath(name, -1, update), data, proofText), [alive, done](const HttpResponse& res) {
        if (alive.expired()) return;
        if (done) done(res.succeeded());
    });
    });
}

}  // namespace zup
