#include "cloud/CloudServer.h"

#include <httplib.h>

#include <chrono>

#include "cloud/CloudAccounts.h"
#include "cloud/SyncService.h"
#include "platform/gamesvc/CloudProtocol.h"
#include "platform/json/JsonRecord.h"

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
    m.playedMs = s.playedMs.value_or(-1);
    m.modifiedMs = s.modifiedMs;
    return toJson(m);
}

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

}  // namespace

struct CloudServer::Impl {
    std::unique_ptr<httplib::Server> server;
};

CloudServer::CloudServer(CloudServerSettings settings, SaveStorage& storage, CloudAccounts& accounts,
                         SyncService* sync)
    : impl_(std::make_unique<Impl>()), settings_(std::move(settings)), storage_(storage) {
    if (!settings_.tlsCert.empty())
        impl_->server = std::make_unique<httplib::SSLServer>(settings_.tlsCert.c_str(), settings_.tlsKey.c_str());
    else
        impl_->server = std::make_unique<httplib::Server>();
    httplib::Server& srv = *impl_->server;
    // Room for the largest saved game; a larger body is refused with 413 before it is read.
    srv.set_payload_max_length(settings_.maxSaveBytes);
    srv.set_read_timeout(30, 0);
    srv.set_write_timeout(30, 0);
    // Saves are rare: idle connections close soon, so a stop never waits long for them.
    srv.set_keep_alive_timeout(1);

    auto account = [this, &accounts](const httplib::Request& req,
                                     httplib::Response& res) -> std::optional<std::string> {
        ++counters_.requests;
        const std::string auth = req.get_header_value("Authorization");
        constexpr std::string_view bearer = "Bearer ";
        std::optional<std::string> who;
        if (auth.starts_with(bearer))
            who = accounts.verify(std::string_view(auth).substr(bearer.size()));
        if (!who) {
            ++counters_.authFailures;
            res.status = 401;
            res.set_content("{\"error\":\"sign-in proof missing, expired or not ours\"}", "application/json");
        }
        return who;
    };
    auto bad = [this](httplib::Response& res, const char* why, int status = 400) {
        ++counters_.badRequests;
        res.status = status;
        res.set_content(std::string("{\"error\":\"") + why + "\"}", "application/json");
    };
    auto failed = [this](httplib::Response& res) {
        ++counters_.storageFailures;
        res.status = 500;
        res.set_content("{\"error\":\"storage failed\"}", "application/json");
    };

    srv.Post("/v1/open", [=, this](const httplib::Request& req, httplib::Response& res) {
        auto who = account(req, res);
        if (!who) return;
        auto body = parseJson<OpenRequest>(req.body);
        auto strategy = body ? strategyNamed(body->strategy) : std::nullopt;
        if (!body || !strategy || !validSavedGameName(body->name)) return bad(res, "bad open request");
        ++counters_.opens;
        auto kept = storage_.open(*who, body->name, *strategy);
        if (!kept) return failed(res);
        res.set_content(metaJson(body->name, *kept), "application/json");
    });

    srv.Post("/v1/read", [=, this](const httplib::Request& req, httplib::Response& res) {
        auto who = account(req, res);
        if (!who) return;
        auto body = parseJson<ReadRequest>(req.body);
        if (!body || !validSavedGameName(body->name) || body->version < 0) return bad(res, "bad read request");
        ++counters_.reads;
        if (body->version == 0) return res.set_content(std::string(), "application/octet-stream");
        auto stored = storage_.read(*who, body->name, body->version);
        if (!stored) return failed(res);
        if (stored->version == 0) return bad(res, "version no longer stored", 409);
        res.set_content(std::move(stored->data), "application/octet-stream");
    });

    srv.Post("/v1/commit", [=, this](const httplib::Request& req, httplib::Response& res) {
        auto who = account(req, res);
        if (!who) return;
        if (req.body.size() > settings_.maxSaveBytes) {
            ++counters_.tooLarge;
            res.status = 413;
            return;
        }
        const std::string name = req.get_param_value("name");
        SaveStorage::Commit c;
        if (!validSavedGameName(name) || !wholeNumber(req.get_param_value("base"), c.baseVersion) ||
            c.baseVersion < -1)
            return bad(res, "bad commit request");
        if (req.has_param("description")) c.description = req.get_param_value("description");
        if (req.has_param("playedMs")) {
            std::int64_t played = 0;
            if (!wholeNumber(req.get_param_value("playedMs"), played) || played < 0)
                return bad(res, "bad played time");
            c.playedMs = played;
        }
        c.data = req.body;
        c.nowMs = nowMs();
        ++counters_.commits;
        auto stored = storage_.commit(*who, name, c);
        if (!stored) return failed(res);
        if (stored->besideOthers) ++counters_.keptBeside;
        res.set_content(metaJson(name, *stored), "application/json");
    });

    auto reply = [](httplib::Response& res, const AccountReply& r) {
        res.status = r.status;
        res.set_content(r.body, "application/json");
    };
    srv.Post("/v1/account/register", [&accounts, reply](const httplib::Request& req, httplib::Response& res) {
        reply(res, accounts.registerAccount(req.body));
    });
    srv.Post("/v1/account/proof", [&accounts, reply](const httplib::Request& req, httplib::Response& res) {
        reply(res, accounts.proof(req.body));
    });
    srv.Post("/v1/account/join", [&accounts, reply](const httplib::Request& req, httplib::Response& res) {
        reply(res, accounts.join(req.body));
    });
    srv.Post("/v1/account/link", [=, &accounts](const httplib::Request& req, httplib::Response& res) {
        auto who = account(req, res);
        if (!who) return;
        reply(res, accounts.linkCode(*who));
    });

    if (sync) sync->install(srv);

    srv.set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        if (res.status == 413) ++counters_.tooLarge;
    });
}

CloudServer::~CloudServer() = default;

bool CloudServer::bind(std::string& error) {
    httplib::Server& srv = *impl_->server;
    if (!srv.is_valid()) {
        error = "the TLS certificate or key cannot be read";
        return false;
    }
    if (settings_.port == 0) {
        port_ = srv.bind_to_any_port(settings_.bindAddress);
    } else {
        port_ = srv.bind_to_port(settings_.bindAddress, settings_.port) ? settings_.port : -1;
    }
    if (port_ <= 0) {
        error = "cannot listen on " + settings_.bindAddress + ":" + std::to_string(settings_.port);
        return false;
    }
    return true;
}

void CloudServer::run() { impl_->server->listen_after_bind(); }

void CloudServer::stop() { impl_->server->stop(); }

}  // namespace zup::cloud
