/*
 * Serves saved games and accounts over HTTP. The constructor fills http_ with routes, bind()
 * starts it, and run() blocks until stop(). Where a route has an authorize check, that comes
 * before the handler: for saved games and link codes it turns the bearer proof into req.account,
 * for registering and joining it takes from the sender's allowance. The handlers then parse the
 * request, call the storage or the accounts, and turn the outcome into a status.
 */
#include "cloud/CloudServer.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "cloud/CloudAccounts.h"
#include "cloud/SyncService.h"
#include "platform/gamesvc/CloudProtocol.h"
#include "platform/json/JsonRecord.h"
#include "platform/log/Log.h"
#include "platform/log/LogExcerpt.h"

namespace zup::cloud {

namespace {

struct OpenRequest {
    std::string name;
    std::string strategy;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("name", &OpenRequest::name), jsonField("strategy", &OpenRequest::strategy)};
    }
};

struct ReadRequest {
    std::string name;
    std::int64_t version = 0;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("name", &ReadRequest::name), jsonField("version", &ReadRequest::version)};
    }
};

// Empty text means the longest play time; an unknown word gives none, which open() answers with
// 400.
std::optional<Strategy> strategyNamed(const std::string& s) {
    if (s.empty() || s == "longest") return Strategy::LongestPlaytime;
    if (s == "recent") return Strategy::MostRecent;
    if (s == "original") return Strategy::Original;
    if (s == "unmerged") return Strategy::Unmerged;
    return std::nullopt;
}

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string metaJson(const std::string& name, const StoredSave& s) {
    CloudSavedGameMeta m;
    m.name = name;
    m.version = s.version;
    m.description = s.description;
    // -1 tells the client that no play time is known; commit() refuses negative times, so the two
    // cannot be mixed up.
    m.playedMs = s.playedMs.value_or(-1);
    m.modifiedMs = s.modifiedMs;
    return toJson(m);
}

// Nineteen characters hold the largest 64-bit value, and stoll throws on a number that does not
// fit. It stops at the first character that is no digit, so "12x" uses 2 of 3 and is refused. A
// minus sign passes, so the callers check the range.
bool wholeNumber(const std::string& text, std::int64_t& out) {
    if (text.empty() || text.size() > 19) return false;
    size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

// The JSON bodies of open and read are a name and a word or number.
constexpr std::size_t kSmallBodyBytes = 16 * 1024;

std::optional<std::string> readPem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) return std::nullopt;
    std::string pem = text.str();
    if (pem.empty()) return std::nullopt;
    return pem;
}

const char* limitText(SaveLimit limit) {
    switch (limit) {
        case SaveLimit::VersionsPerName:
            return "limit of versions kept beside one name reached (--max-versions-per-name); an open resolves them";
        case SaveLimit::NamesPerAccount: return "limit of saved games per account reached (--max-names-per-account)";
        case SaveLimit::BytesPerAccount: return "limit of bytes stored per account reached (--max-account-bytes)";
        case SaveLimit::None: break;
    }
    return "limit reached";
}

}  // namespace

// The limiters read settings_, since the parameter has been moved from by then; settings_ must
// therefore be declared before them in the class. The routes keep references to the accounts and
// to this object, so the accounts must outlive the server.
CloudServer::CloudServer(CloudServerSettings settings, SaveStorage& storage, ProofCheck proofs, SyncService* sync,
                         CloudAccounts* accounts)
    : settings_(std::move(settings)),
      storage_(storage),
      proofs_(std::move(proofs)),
      registrations_(settings_.registrationsPerAddress, std::chrono::hours(1)),
      failedJoins_(settings_.failedJoinsPerAddress, std::chrono::hours(1)) {
    http_.setHeaderBounds(settings_.limits.maxHeaderCount, settings_.limits.maxHeaderBytes);
    addRoute("/v1/open", kSmallBodyBytes, &CloudServer::open);
    addRoute("/v1/read", kSmallBodyBytes, &CloudServer::read);
    addRoute("/v1/commit", settings_.maxSaveBytes, &CloudServer::commit);
    if (accounts) addAccountRoutes(*accounts);
    if (sync) sync->install(http_);
    if (!settings_.filesDir.empty()) {
        files_ = std::make_unique<StaticFiles>(settings_.filesDir);
        files_->install(http_);
    }
}

// Registering, trading a secret for a proof and joining by code carry no proof: the body is the
// credential. Asking for a link code does. Registering and guessing codes are what one sender
// could do by the thousand, so each address has an allowance of them, taken from the headers
// before the body is read (and before the accounts' lock), so racing senders cannot pass it.
void CloudServer::addAccountRoutes(CloudAccounts& accounts) {
    auto answer = [](const AccountReply& r) { return Response::json(r.status, r.body); };
    auto route = [&](const char* path) {
        HttpServer::Route r;
        r.method = "POST";
        r.path = path;
        r.maxBodyBytes = kSmallBodyBytes;
        return r;
    };
    HttpServer::Route registering = route("/v1/account/register");
    // Nothing is given back on this route, so a registration that ends in 400 or 409 counts too.
    registering.authorize = withinAllowance(registrations_, "registrations", "--max-registrations-per-address");
    registering.handle = [&accounts, answer](const Request& req) { return answer(accounts.registerAccount(req.body)); };
    http_.add(std::move(registering));

    HttpServer::Route proof = route("/v1/account/proof");
    proof.handle = [&accounts, answer](const Request& req) { return answer(accounts.proof(req.body)); };
    http_.add(std::move(proof));

    // Every try takes from the allowance; only a wrong code keeps it taken.
    HttpServer::Route join = route("/v1/account/join");
    join.authorize = withinAllowance(failedJoins_, "wrong link codes", "--max-failed-joins-per-address");
    join.handle = [this, &accounts, answer](const Request& req) {
        const AccountReply r = accounts.join(req.body);
        // With 5 tries allowed, three wrong codes and a right one leave 2, refills aside. An
        // expired or spent code also ends in 401 and counts as wrong; a failure of the store does
        // not.
        if (r.status != 401) failedJoins_.giveBack(req.remoteAddress);
        return answer(r);
    };
    http_.add(std::move(join));

    HttpServer::Route link;
    link.method = "POST";
    link.path = "/v1/account/link";
    link.maxBodyBytes = kSmallBodyBytes;
    link.authorize = provenAccount();
    link.handle = [&accounts, answer](const Request& req) { return answer(accounts.linkCode(req.account)); };
    http_.add(std::move(link));
}

// The handlers use this object's members, so serving must end before those are destroyed.
CloudServer::~CloudServer() { stop(); }

// The returned check keeps the limiter by reference and the two texts as bare pointers, so all
// three must live as long as the route; the callers pass members and literals. None lets the
// request go on, a response ends it.
HttpServer::Check CloudServer::withinAllowance(AddressLimiter& limiter, const char* what, const char* option) {
    return [this, &limiter, what, option](Request& req) -> std::optional<Response> {
        if (limiter.take(req.remoteAddress)) return std::nullopt;
        ++counters_.rateLimited;
        // One line per doubling of the refusals, so a flood cannot fill the log.
        const std::uint64_t n = limiter.refused();
        // True for powers of two: 4 & 3 is 0, so the fourth refusal is logged, while 6 & 5 is 4,
        // so the sixth is not.
        if ((n & (n - 1)) == 0)
            Log::warning(std::string("[CloudAccounts] refused ") + what + " from " + req.remoteAddress +
                         " past its allowance (" + std::to_string(n) + " refused so far)");
        return Response::error(429, std::string("too many ") + what + " from this address; try again later (" +
                                        option + ")");
    };
}

// The proof is checked from the headers, before any of the body is read.
HttpServer::Check CloudServer::provenAccount() {
    return [this](Request& req) -> std::optional<Response> {
        ++counters_.requests;
        if (auto who = bearerAccount(req, proofs_)) {
            // The handlers take the account from here, so whose saved games are touched rests on
            // the proof and not on the body.
            req.account = std::move(*who);
            return std::nullopt;
        }
        ++counters_.authFailures;
        return Response::error(401, "sign-in proof missing, expired or not ours");
    };
}

void CloudServer::addRoute(const char* path, std::size_t maxBodyBytes,
                           Response (CloudServer::*serve)(const Request&, const std::string&)) {
    HttpServer::Route route;
    route.method = "POST";
    route.path = path;
    route.maxBodyBytes = maxBodyBytes;
    route.authorize = provenAccount();
    // A larger saved game gets 413 and nothing is stored.
    route.tooLarge = [this](const Request&) {
        ++counters_.tooLarge;
        return Response{413, "", ""};
    };
    route.handle = [this, serve](const Request& req) { return (this->*serve)(req, req.account); };
    http_.add(std::move(route));
}

// The detail is the sender's own text: it goes to the log through logExcerpt(), and the reply
// carries just the reason.
Response CloudServer::bad(const Request& req, const char* why, std::string_view detail) {
    ++counters_.badRequests;
    Log::warning(std::string("[CloudStore] ") + why + " from " + req.remoteAddress + ": " + logExcerpt(detail));
    return Response::error(400, why);
}

Response CloudServer::failed() {
    ++counters_.storageFailures;
    return Response::error(500, "storage failed");
}

Response CloudServer::open(const Request& req, const std::string& who) {
    auto body = parseJson<OpenRequest>(req.body);
    auto strategy = body ? strategyNamed(body->strategy) : std::nullopt;
    if (!body || !strategy || !validSavedGameName(body->name)) return bad(req, "bad open request", req.body);
    ++counters_.opens;
    auto kept = storage_.open(who, body->name, *strategy);
    if (!kept) return failed();
    return Response::json(200, metaJson(body->name, *kept));
}

Response CloudServer::read(const Request& req, const std::string& who) {
    auto body = parseJson<ReadRequest>(req.body);
    if (!body || !validSavedGameName(body->name) || body->version < 0) return bad(req, "bad read request", req.body);
    ++counters_.reads;
    // Version 0 stands for no stored data, so it gets an empty body without asking the storage.
    if (body->version == 0) return Response{200, "application/octet-stream", ""};
    auto stored = storage_.read(who, body->name, body->version);
    if (!stored) return failed();
    // The storage tells two cases apart: none is a failure and gives 500, version 0 is a version
    // that is gone and gives 409.
    if (stored->version == 0) {
        ++counters_.badRequests;
        return Response::error(409, "version no longer stored");
    }
    return Response{200, "application/octet-stream", std::move(stored->data)};
}

Response CloudServer::commit(const Request& req, const std::string& who) {
    // The body is the saved game itself, so the other values come in the query. This joins them
    // for the log, as in name=a&base=3, and runs only when a commit is refused as bad.
    auto query = [&] {
        std::string text;
        for (const auto& [k, v] : req.query) text += (text.empty() ? "" : "&") + k + "=" + v;
        return text;
    };
    const std::string* name = req.param("name");
    const std::string* base = req.param("base");
    SaveStorage::Commit c;
    // The tests run left to right: the pointers are checked before they are read, and base is
    // parsed before its range is tested. A base of -1 is let through, anything lower is not.
    if (!name || !validSavedGameName(*name) || !base || !wholeNumber(*base, c.baseVersion) || c.baseVersion < -1)
        return bad(req, "bad commit request", query());
    if (const std::string* description = req.param("description")) c.description = *description;
    if (const std::string* playedText = req.param("playedMs")) {
        std::int64_t played = 0;
        if (!wholeNumber(*playedText, played) || played < 0) return bad(req, "bad played time", query());
        c.playedMs = played;
    }
    c.data = req.body;
    c.nowMs = nowMs();
    ++counters_.commits;
    CommitResult result = storage_.commit(who, *name, c);
    // Tested before stored, so that a limit reached is answered with 507 and not counted as a
    // storage failure.
    if (result.refused != SaveLimit::None) {
        ++counters_.overLimit;
        Log::warning("[CloudStore] commit of " + *name + " refused: " + limitText(result.refused));
        return Response::error(507, limitText(result.refused));
    }
    if (!result.stored) return failed();
    if (result.stored->besideOthers) ++counters_.keptBeside;
    return Response::json(200, metaJson(*name, *result.stored));
}

bool CloudServer::bind(std::string& error) {
    HttpServerSettings s;
    s.bindAddress = settings_.bindAddress;
    s.port = settings_.port;
    s.limits = settings_.limits;
    // Without a certificate path the key path is not looked at and the PEM fields stay unset; with
    // one, both files must read.
    if (!settings_.tlsCert.empty()) {
        auto cert = readPem(settings_.tlsCert), key = readPem(settings_.tlsKey);
        if (!cert || !key) {
            error = "the TLS certificate or key cannot be read";
            return false;
        }
        s.tlsCertPem = std::move(*cert);
        s.tlsKeyPem = std::move(*key);
    }
    return http_.start(s, error);
}

void CloudServer::run() {
    std::unique_lock lock(stopMutex_);
    // The predicate covers a stop() that came before run(), and wakeups without cause.
    stopped_.wait(lock, [this] { return stopping_; });
}

void CloudServer::stop() {
    // Serving ends first, outside the lock, so run() returns only after http_.stop() has. Setting
    // the flag under the lock keeps run() from missing the signal between its test and its sleep.
    http_.stop();
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
}

}  // namespace zup::cloud
