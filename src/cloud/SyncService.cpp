#include "cloud/SyncService.h"

#include <httplib.h>

#include <chrono>

#include "cloud/SyncStorage.h"
#include "platform/crypto/Hash.h"
#include "platform/gamesvc/CloudProtocol.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"

namespace zup::cloud {

namespace {

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compares without stopping at the first difference, so the time taken says nothing of the key.
bool sameSecret(std::string_view a, std::string_view b) {
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) diff |= unsigned(a[i] ^ b[i]);
    return diff == 0;
}

bool wholeNumber(const std::string& text, std::int64_t& out) {
    if (text.empty() || text.size() > 19) return false;
    std::size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

enum class Want { Text, Number, Numbers };

struct ReportField {
    const char* name;
    Want want;
};

// The report's fields and their JSON types; members we do not know are ignored.
constexpr ReportField kReportFields[] = {
    {"google_id", Want::Text},     {"nama", Want::Text},          {"player_code", Want::Text},
    {"photon_nickname", Want::Text}, {"photon_id", Want::Text},   {"coin", Want::Number},
    {"diamond", Want::Number},     {"ekonomi_versi", Want::Number}, {"ekonomi_hasil", Want::Text},
    {"sampled", Want::Number},     {"device_cpu", Want::Text},    {"device_gpu", Want::Text},
    {"device_ram_mb", Want::Number}, {"device_model", Want::Text}, {"ack", Want::Numbers},
};

bool hasType(const JsonValue& v, Want want) {
    switch (want) {
        case Want::Text: return v.asString().has_value();
        case Want::Number: return v.asInt64().has_value();
        case Want::Numbers:
            if (!v.isArray()) return false;
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!v.at(i).asInt64()) return false;
            return true;
    }
    return false;
}

// The device facts of a report, as one JSON object; empty when it carries none.
std::string deviceFacts(const JsonValue& body) {
    JsonWriter w;
    w.beginObject();
    bool any = false;
    for (const char* name : {"device_cpu", "device_gpu", "device_ram_mb", "device_model"}) {
        const JsonValue* v = body.find(name);
        if (!v) continue;
        any = true;
        w.key(name);
        if (auto s = v->asString()) w.writeString(*s);
        else w.writeInt(v->asInt64().value_or(0));
    }
    w.endObject();
    return any ? w.take() : std::string();
}

void answerJson(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "application/json");
}

void answerError(httplib::Response& res, int status, const char* why) {
    JsonWriter w;
    w.beginObject();
    w.key("error");
    w.writeString(why);
    w.endObject();
    answerJson(res, status, w.take());
}

void writeCommand(JsonWriter& w, const SyncCommand& c, bool withDone) {
    w.beginObject();
    w.key("id");
    w.writeInt(c.id);
    w.key("tipe");
    w.writeString(c.tipe);
    w.key("amount");
    w.writeInt(c.amount);
    if (withDone) {
        w.key("done");
        w.writeInt(c.done ? 1 : 0);
    }
    w.endObject();
}

// The account's flags, as the report's answer and the operator's view both begin.
void writeFlags(JsonWriter& w, const SyncAccount& a) {
    w.key("banned");
    w.writeInt(a.banned ? 1 : 0);
    w.key("eko_sudah");
    w.writeInt(a.ekoSudah ? 1 : 0);
}

bool knownCommand(std::string_view tipe) {
    return tipe == "SET_COIN" || tipe == "ADD_COIN" || tipe == "SET_DIAMOND" || tipe == "ADD_DIAMOND";
}

bool fromLoopback(const httplib::Request& req) {
    return req.remote_addr == "127.0.0.1" || req.remote_addr == "::1" || req.remote_addr == "::ffff:127.0.0.1";
}

}  // namespace

SyncService::SyncService(SyncServiceSettings settings, ProofCheck checkProof, SqliteSyncStorage& storage)
    : settings_(std::move(settings)), checkProof_(std::move(checkProof)), storage_(storage) {}

void SyncService::install(httplib::Server& srv) {
    srv.Post("/zup/api/sync.php", [this](const httplib::Request& req, httplib::Response& res) {
        ++counters_.reports;
        if (!sameSecret(req.get_header_value("X-API-KEY"), settings_.apiKey)) {
            ++counters_.refused;
            return answerError(res, 401, "api key");
        }
        if (!settings_.secret.empty()) {
            const std::string stamp = req.get_header_value("X-Timestamp");
            std::int64_t t = 0;
            const bool fresh = wholeNumber(stamp, t) && t > nowSeconds() - settings_.clockSkewSeconds &&
                               t < nowSeconds() + settings_.clockSkewSeconds;
            const std::string want = Hash::toHex(Hash::hmacSha256(settings_.secret, stamp + "." + req.body));
            if (!fresh || !sameSecret(req.get_header_value("X-Signature"), want)) {
                ++counters_.refused;
                return answerError(res, 401, "signature");
            }
        }
        if (req.body.size() > settings_.maxBodyBytes) {
            ++counters_.badReports;
            return answerError(res, 400, "report too large");
        }
        auto body = JsonValue::parse(req.body);
        bool typed = body && body->isObject();
        for (const ReportField& f : kReportFields) {
            if (!typed) break;
            if (const JsonValue* v = body->find(f.name)) typed = hasType(*v, f.want);
        }
        const std::string account = typed ? body->stringOr("google_id") : std::string();
        if (account.empty()) {
            ++counters_.badReports;
            return answerError(res, 400, "bad report");
        }
        // The account's commands go only to that account's own sign-in proof.
        const std::string auth = req.get_header_value("Authorization");
        constexpr std::string_view bearer = "Bearer ";
        std::optional<std::string> who;
        if (auth.starts_with(bearer))
            who = checkProof_(std::string_view(auth).substr(bearer.size()));
        if (!who || *who != account) {
            ++counters_.refused;
            return answerError(res, 401, "sign-in proof missing, expired or of another account");
        }
        std::vector<std::int64_t> acks;
        if (const JsonValue* a = body->find("ack"))
            for (std::size_t i = 0; i < a->size(); ++i) acks.push_back(*a->at(i).asInt64());
        auto answer = storage_.report(account, req.body, deviceFacts(*body), acks);
        if (!answer) return answerError(res, 500, "storage failed");
        JsonWriter w;
        w.beginObject();
        writeFlags(w, answer->account);
        w.key("commands");
        w.beginArray();
        for (const SyncCommand& c : answer->open) writeCommand(w, c, false);
        w.endArray();
        w.endObject();
        answerJson(res, 200, w.take());
    });

    // The operator endpoint: loopback callers with the admin key only.
    auto operatorOk = [this](const httplib::Request& req, httplib::Response& res) {
        if (settings_.adminKey.empty() || !fromLoopback(req) ||
            !sameSecret(req.get_header_value("X-Admin-Key"), settings_.adminKey)) {
            answerError(res, 403, "operator only");
            return false;
        }
        return true;
    };
    srv.Post("/zup/admin/command", [this, operatorOk](const httplib::Request& req, httplib::Response& res) {
        if (!operatorOk(req, res)) return;
        auto body = JsonValue::parse(req.body);
        const std::string account = body ? body->stringOr("account") : std::string();
        const std::string tipe = body ? body->stringOr("tipe") : std::string();
        const JsonValue* amount = body ? body->find("amount") : nullptr;
        if (account.empty() || !knownCommand(tipe) || !amount || !amount->asInt64())
            return answerError(res, 400, "account, tipe (SET_COIN, ADD_COIN, SET_DIAMOND, ADD_DIAMOND) and amount");
        auto id = storage_.queue(account, tipe, *amount->asInt64());
        if (!id) return answerError(res, 500, "storage failed");
        ++counters_.queued;
        answerJson(res, 200, "{\"id\":" + std::to_string(*id) + "}");
    });
    srv.Post("/zup/admin/flag", [this, operatorOk](const httplib::Request& req, httplib::Response& res) {
        if (!operatorOk(req, res)) return;
        auto body = JsonValue::parse(req.body);
        const std::string account = body ? body->stringOr("account") : std::string();
        const JsonValue* banned = body ? body->find("banned") : nullptr;
        const JsonValue* eko = body ? body->find("eko_sudah") : nullptr;
        if (account.empty() || (!banned && !eko) || (banned && !banned->asInt64()) || (eko && !eko->asInt64()))
            return answerError(res, 400, "account and banned or eko_sudah (0 or 1)");
        if ((banned && !storage_.setBanned(account, *banned->asInt64() != 0)) ||
            (eko && !storage_.setEkoSudah(account, *eko->asInt64() != 0)))
            return answerError(res, 500, "storage failed");
        answerJson(res, 200, "{}");
    });
    srv.Get("/zup/admin/account", [this, operatorOk](const httplib::Request& req, httplib::Response& res) {
        if (!operatorOk(req, res)) return;
        const std::string account = req.get_param_value("account");
        if (account.empty()) return answerError(res, 400, "account");
        auto state = storage_.state(account);
        if (!state) return answerError(res, 500, "storage failed");
        JsonWriter w;
        w.beginObject();
        writeFlags(w, state->account);
        w.key("reports");
        w.writeInt(state->account.reports);
        w.key("last_report");
        w.writeString(state->account.lastReport);
        w.key("device");
        w.writeString(state->account.device);
        w.key("commands");
        w.beginArray();
        for (const SyncCommand& c : state->open) writeCommand(w, c, true);
        w.endArray();
        w.endObject();
        answerJson(res, 200, w.take());
    });
}

}  // namespace zup::cloud
