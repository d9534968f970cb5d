#include "platform/gamesvc/GamesServices.h"

#include <cmath>
#include <cstdio>

#include "platform/gamesvc/CloudProtocol.h"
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

std::optional<SignInStatus> signInNamed(const std::string& text) {
    if (text == "sukses") return SignInStatus::Success;
    if (text == "gagal") return SignInStatus::InternalError;
    if (text == "batal") return SignInStatus::Canceled;
    return std::nullopt;
}

const char* strategyName(ConflictStrategy s) {
    switch (s) {
        case ConflictStrategy::UseLongestPlaytime: return "longest";
        case ConflictStrategy::UseMostRecentlySaved: return "recent";
        case ConflictStrategy::UseOriginal: return "original";
        case ConflictStrategy::UseUnmerged: return "unmerged";
    }
    return "longest";
}

std::string percentEncoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

SavedGame gameFrom(const CloudSavedGameMeta& m) {
    SavedGame g;
    g.name = m.name;
    g.description = m.description;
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
    auto meta = parseJson<CloudSavedGameMeta>(res.body);
    if (!meta) status = SavedGameStatus::InternalError;
    return meta;
}

std::string commitPath(const std::string& name, std::int64_t base, const SavedGameUpdate& update) {
    std::string path = "/v1/commit?name=" + percentEncoded(name) + "&base=" + std::to_string(base);
    if (update.description) path += "&description=" + percentEncoded(*update.description);
    if (update.playedSeconds && std::isfinite(*update.playedSeconds) && *update.playedSeconds >= 0)
        path += "&playedMs=" + std::to_string(std::llround(*update.playedSeconds * 1000.0));
    return path;
}

}  // namespace

std::optional<bool> applyGamesServicesSetting(GamesServicesSettings& s, const std::string& name,
                                              const std::string& value, std::string& error) {
    if (name == "cloud") {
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
    if (name == "gamesvc.kunci") {
        if (value.empty()) {
            error = "setting 'gamesvc.kunci' needs a key";
            return false;
        }
        s.accountKey = value;
        return true;
    }
    if (name == "gamesvc.akun") {
        if (value.empty()) {
            s.account.reset();
            return true;
        }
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

GamesServices::~GamesServices() { *alive_ = false; }

GamesServices& GamesServices::shared() {
    static GamesServices services;
    return services;
}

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
    if (!settings_.account || settings_.account->id.empty()) result = SignInStatus::Canceled;
    if (verbose_) Log::info(std::string("[GamesServices] sign-in requested, answering ") + statusName(result));
    answer([this, result, done = std::move(done)] {
        if (result == SignInStatus::Success) signedIn_ = settings_.account;
        if (done) done(result);
    });
}

void GamesServices::signInSilently(SignInDone done) { signIn(settings_.silentResult, std::move(done)); }
void GamesServices::signInInteractively(SignInDone done) { signIn(settings_.interactiveResult, std::move(done)); }

void GamesServices::signOut() {
    signedIn_.reset();
    openHandles_.clear();
}

std::string GamesServices::userId() const { return signedIn_ ? signedIn_->id : std::string(); }
std::string GamesServices::displayName() const { return signedIn_ ? signedIn_->displayName : std::string(); }

std::string GamesServices::proof() const {
    if (settings_.proofOverride) return *settings_.proofOverride;
    if (!signedIn_) return {};
    return AccountProof::make(settings_.accountKey, signedIn_->id, unixNow() + settings_.proofSeconds);
}

HttpRequest GamesServices::request(const std::string& path, std::string body, const std::string& proofText) const {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = settings_.cloudUrl + path;
    r.body = std::move(body);
    r.headers.push_back({"Content-Type", "application/octet-stream"});
    if (!proofText.empty()) r.headers.push_back({"Authorization", "Bearer " + proofText});
    r.timeout = settings_.requestTimeout;
    r.maxBodyBytes = std::uint64_t(64) << 20;
    if (!settings_.cloudCa.empty()) r.trustedCertificates = settings_.cloudCa;
    return r;
}

SavedGameStatus GamesServices::statusOf(const HttpResponse& response) {
    if (response.error == HttpError::Timeout) return SavedGameStatus::TimeoutError;
    if (response.error != HttpError::None) return SavedGameStatus::InternalError;
    if (response.succeeded()) return SavedGameStatus::Success;
    if (response.status == 401) return SavedGameStatus::AuthenticationError;
    if (response.status == 400 || response.status == 413) return SavedGameStatus::BadInputError;
    return SavedGameStatus::InternalError;
}

void GamesServices::openSavedGame(const std::string& name, DataSource, ConflictStrategy strategy, Opened done) {
    auto fail = [&](SavedGameStatus status) {
        answer([status, done] {
            if (done) done(status, std::nullopt);
        });
    };
    if (!signedIn_) return fail(SavedGameStatus::AuthenticationError);
    if (settings_.failNextOpen) {
        auto status = *settings_.failNextOpen;
        settings_.failNextOpen.reset();
        return fail(status);
    }
    if (!validSavedGameName(name)) return fail(SavedGameStatus::BadInputError);
    if (settings_.cloudUrl.empty()) {
        Log::warning("[GamesServices] no cloud store is set (setting \"cloud\")");
        return fail(SavedGameStatus::InternalError);
    }
    const std::string account = signedIn_->id;
    std::weak_ptr<bool> alive = alive_;
    http_.send(request("/v1/open", toJson(OpenBody{name, strategyName(strategy)}), proof()),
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
                   game.name = name;
                   game.handle = nextHandle_++;
                   openHandles_[game.handle] = {account, name, meta->version};
                   if (done) done(SavedGameStatus::Success, game);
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
    if (it == openHandles_.end() || it->second.name != game.name) return reply(SavedGameStatus::BadInputError);
    if (settings_.failNextRead) {
        auto status = *settings_.failNextRead;
        settings_.failNextRead.reset();
        return reply(status);
    }
    std::weak_ptr<bool> alive = alive_;
    http_.send(request("/v1/read", toJson(ReadBody{it->second.name, it->second.version}), proof()),
               [alive, done](const HttpResponse& res) {
                   if (alive.expired()) return;
                   const SavedGameStatus status = statusOf(res);
                   if (done) done(status, status == SavedGameStatus::Success ? res.body : std::string());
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
    const OpenHandle opened = it->second;
    openHandles_.erase(it);
    if (!signedIn_ || signedIn_->id != opened.account) return reply(SavedGameStatus::AuthenticationError);
    if (settings_.failNextCommit) {
        auto status = *settings_.failNextCommit;
        settings_.failNextCommit.reset();
        return reply(status);
    }
    std::weak_ptr<bool> alive = alive_;
    const std::string name = opened.name;
    http_.send(request(commitPath(name, opened.version, update), std::move(data), proof()),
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
                   result.name = name;
                   if (done) done(SavedGameStatus::Success, result);
               });
}

void GamesServices::injectConflict(const std::string& accountId, const std::string& name, const std::string& data,
                                   const SavedGameUpdate& update, std::function<void(bool)> done) {
    if (accountId.empty() || !validSavedGameName(name) || settings_.cloudUrl.empty()) {
        answer([done] {
            if (done) done(false);
        });
        return;
    }
    const std::string otherProof = AccountProof::make(settings_.accountKey, accountId, unixNow() + settings_.proofSeconds);
    std::weak_ptr<bool> alive = alive_;
    http_.send(request(commitPath(name, -1, update), data, otherProof), [alive, done](const HttpResponse& res) {
        if (alive.expired()) return;
        if (done) done(res.succeeded());
    });
}

}  // namespace zup
