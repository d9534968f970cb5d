/*
 * Takes players' reports over HTTP and answers each with the account's flags and open commands;
 * operators on the same machine queue commands, set flags and view an account. A report passes two
 * stages: the route's check judges the key, time and proof from the headers and notes the proven
 * account in the request, then answerReport() verifies the signature over the body, the field
 * types and that the account matches before it touches the storage. With no secret set, the time,
 * signature and replay stamp are left out. Counters record the outcomes on the way.
 */
#include "cloud/SyncService.h"

#include <chrono>

#include "cloud/HttpServer.h"
#include "cloud/SyncStorage.h"
#include "platform/crypto/Hash.h"
#include "platform/gamesvc/CloudProtocol.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/log/LogExcerpt.h"

namespace zup::cloud {

namespace {

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Compares without stopping at the first difference, so the time taken says nothing of the key.
bool sameSecret(std::string_view a, std::string_view b) {
    // Unequal lengths count as a difference from the start; otherwise "abc" would match "abcd", as
    // the loop covers only the shorter length.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) diff |= unsigned(a[i] ^ b[i]);
    return diff == 0;
}

bool wholeNumber(const std::string& text, std::int64_t& out) {
    // The largest 64-bit value has 19 digits; a 19-digit number above it makes stoll throw.
    if (text.empty() || text.size() > 19) return false;
    std::size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    // Refuses trailing characters: "12a" uses 2 of 3. out may have been written even when the
    // answer is false.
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
            // An empty array passes, so a report may acknowledge nothing.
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
        // typedReport() has already settled the types, so a fact that is not text is an integer.
        if (auto s = v->asString()) w.writeString(*s);
        else w.writeInt(v->asInt64().value_or(0));
    }
    w.endObject();
    // No facts gives an empty string rather than "{}", so the storage can tell a report without
    // them from one that has some.
    return any ? w.take() : std::string();
}

Response answerError(int status, const char* why) { return Response::error(status, why); }

void writeCommand(JsonWriter& w, const SyncCommand& c, bool withDone) {
    w.beginObject();
    w.key("id");
    w.writeInt(c.id);
    w.key("tipe");
    w.writeString(c.tipe);
    w.key("amount");
    w.writeInt(c.amount);
    // The operator's view shows whether a command is done; a report's answer leaves the member
    // out.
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

bool fromLoopback(const Request& req) {
    // The last form is IPv4 loopback as an IPv6 socket reports it.
    return req.remoteAddress == "127.0.0.1" || req.remoteAddress == "::1" || req.remoteAddress == "::ffff:127.0.0.1";
}

// A report's body as JSON with every known field of its type; none otherwise.
std::optional<JsonValue> typedReport(const std::string& text) {
    auto body = JsonValue::parse(text);
    if (!body || !body->isObject()) return std::nullopt;
    // An absent field passes; one of the wrong type refuses the whole report. Later code relies on
    // this when it reads values without checking them again.
    for (const ReportField& f : kReportFields)
        if (const JsonValue* v = body->find(f.name); v && !hasType(*v, f.want)) return std::nullopt;
    return body;
}

std::string answerOf(const SqliteSyncStorage::Answer& answer) {
    JsonWriter w;
    w.beginObject();
    writeFlags(w, answer.account);
    w.key("commands");
    w.beginArray();
    for (const SyncCommand& c : answer.open) writeCommand(w, c, false);
    w.endArray();
    w.endObject();
    return w.take();
}

}  // namespace

bool withinClockSkew(std::int64_t stamp, std::int64_t now, std::int64_t skew) {
    // Both ends count: with now 1000 and a skew of 300, stamps from 700 to 1300 pass and 699 does
    // not.
    return stamp >= now - skew && stamp <= now + skew;
}

SyncService::SyncService(SyncServiceSettings settings, ProofCheck proofs, SqliteSyncStorage& storage)
    : settings_(std::move(settings)), proofs_(std::move(proofs)), storage_(storage) {}

// The routes hold this pointer, so the service must outlive any request the server may still hand
// them.
void SyncService::install(HttpServer& srv) {
    HttpServer::Route report;
    report.method = "POST";
    report.path = "/zup/api/sync.php";
    report.maxBodyBytes = settings_.maxBodyBytes;
    // Key, time and proof come in the headers: a sender without them never has its body read.
    report.authorize = [this](Request& req) -> std::optional<Response> {
        // Counted before any check, so refused reports are part of this number.
        ++counters_.reports;
        if (!sameSecret(req.header("X-API-KEY"), settings_.apiKey)) {
            ++counters_.refused;
            return answerError(401, "api key");
        }
        std::int64_t t = 0;
        // The time can be judged from the headers, but the signature also covers the body and has
        // to wait for answerReport().
        if (!settings_.secret.empty() &&
            (!wholeNumber(req.header("X-Timestamp"), t) || !withinClockSkew(t, nowSeconds(), settings_.clockSkewSeconds))) {
            ++counters_.refused;
            return answerError(401, "signature");
        }
        auto who = bearerAccount(req, proofs_);
        if (!who) {
            ++counters_.refused;
            return answerError(401, "sign-in proof missing, expired or of another account");
        }
        // answerReport() compares this with the account named in the body.
        req.account = std::move(*who);
        return std::nullopt;
    };
    // Replaces the server's usual 413, so an oversized report gets a 400 and is counted like any
    // other bad one.
    report.tooLarge = [this](const Request&) {
        ++counters_.badReports;
        return answerError(400, "report too large");
    };
    report.handle = [this](const Request& req) { return answerReport(req); };
    srv.add(std::move(report));

    // The operator endpoint: loopback callers with the admin key only.
    auto operatorOnly = [this](Request& req) -> std::optional<Response> {
        // Two empty strings compare equal, so an unset admin key must be refused by itself, or a
        // caller sending no key would match it.
        if (settings_.adminKey.empty() || !fromLoopback(req) || !sameSecret(req.header("X-Admin-Key"), settings_.adminKey))
            return answerError(403, "operator only");
        return std::nullopt;
    };
    // The values follow the order of Route's members; the empty one is tooLarge, which leaves the
    // usual 413 for bodies over 4096 bytes.
    srv.add({"POST", "/zup/admin/command", 4096, operatorOnly, {}, [this](const Request& req) { return queueCommand(req); }});
    srv.add({"POST", "/zup/admin/flag", 4096, operatorOnly, {}, [this](const Request& req) { return setFlags(req); }});
    srv.add({"GET", "/zup/admin/account", 4096, operatorOnly, {}, [this](const Request& req) { return showAccount(req); }});
}

Response SyncService::answerReport(const Request& req) {
    std::optional<SqliteSyncStorage::Stamp> stamp;
    if (!settings_.secret.empty()) {
        const std::string time = req.header("X-Timestamp");
        // The signed text is the header's time exactly as sent, a dot and the raw body: time 1000
        // with body {} signs "1000.{}". Binding the time in keeps an old body from being sent
        // under a new stamp. The hex is compared as text, so letter case matters.
        const std::string want = Hash::toHex(Hash::hmacSha256(settings_.secret, time + "." + req.body));
        if (!sameSecret(req.header("X-Signature"), want)) {
            ++counters_.refused;
            return answerError(401, "signature");
        }
        stamp = SqliteSyncStorage::Stamp{0, want};
        // The route's check has already accepted this header under the same condition, so the
        // result needs no test.
        wholeNumber(time, stamp->seconds);
    }
    auto body = typedReport(req.body);
    const std::string account = body ? body->stringOr("google_id") : std::string();
    // Broken JSON, a field of the wrong type and a missing google_id all end here with the same
    // answer.
    if (account.empty()) {
        ++counters_.badReports;
        Log::warning("[CloudSync] bad report from " + req.remoteAddress + ": " + logExcerpt(req.body));
        return answerError(400, "bad report");
    }
    // The account's commands go only to that account's own sign-in proof.
    if (req.account != account) {
        ++counters_.refused;
        return answerError(401, "sign-in proof missing, expired or of another account");
    }
    // Stays empty when the report has no ack. Where there is one, typedReport() has made sure it
    // is an array of integers, so each value can be dereferenced.
    std::vector<std::int64_t> acks;
    if (const JsonValue* a = body->find("ack"))
        for (std::size_t i = 0; i < a->size(); ++i) acks.push_back(*a->at(i).asInt64());
    auto answer = storage_.report(account, req.body, deviceFacts(*body), acks, stamp);
    if (!answer) return answerError(500, "storage failed");
    // Only the storage can tell a repeated stamp, so this refusal follows the call, and no
    // commands go out with it.
    if (answer->replayed) {
        ++counters_.refused;
        return answerError(401, "replayed");
    }
    return Response::json(200, answerOf(*answer));
}

Response SyncService::queueCommand(const Request& req) {
    auto body = JsonValue::parse(req.body);
    const std::string account = body ? body->stringOr("account") : std::string();
    const std::string tipe = body ? body->stringOr("tipe") : std::string();
    const JsonValue* amount = body ? body->find("amount") : nullptr;
    // A body that does not parse leaves the account empty, so it gets the same 400 as a missing
    // member.
    if (account.empty() || !knownCommand(tipe) || !amount || !amount->asInt64())
        return answerError(400, "account, tipe (SET_COIN, ADD_COIN, SET_DIAMOND, ADD_DIAMOND) and amount");
    auto id = storage_.queue(account, tipe, *amount->asInt64());
    if (!id) return answerError(500, "storage failed");
    ++counters_.queued;
    return Response::json(200, "{\"id\":" + std::to_string(*id) + "}");
}

Response SyncService::setFlags(const Request& req) {
    auto body = JsonValue::parse(req.body);
    const std::string account = body ? body->stringOr("account") : std::string();
    const JsonValue* banned = body ? body->find("banned") : nullptr;
    const JsonValue* eko = body ? body->find("eko_sudah") : nullptr;
    // One flag may be left out, but not both. Both are checked before either is stored, so a
    // malformed second flag does not leave the first one changed.
    if (account.empty() || (!banned && !eko) || (banned && !banned->asInt64()) || (eko && !eko->asInt64()))
        return answerError(400, "account and banned or eko_sudah (0 or 1)");
    // Any number but 0 sets the flag. These are two separate writes, so a 500 may come after
    // banned was stored; sending the same call again sets the same values.
    if ((banned && !storage_.setBanned(account, *banned->asInt64() != 0)) ||
        (eko && !storage_.setEkoSudah(account, *eko->asInt64() != 0)))
        return answerError(500, "storage failed");
    return Response::json(200, "{}");
}

Response SyncService::showAccount(const Request& req) {
    const std::string* account = req.param("account");
    // A missing parameter comes as null and one without a value as an empty string; both are
    // refused.
    if (!account || account->empty()) return answerError(400, "account");
    auto state = storage_.state(*account);
    if (!state) return answerError(500, "storage failed");
    JsonWriter w;
    w.beginObject();
    writeFlags(w, state->account);
    w.key("reports");
    w.writeInt(state->account.reports);
    // This text and the device facts go out as JSON strings, not nested objects, so a reader has
    // to parse them a second time.
    w.key("last_report");
    w.writeString(state->account.lastReport);
    w.key("device");
    w.writeString(state->account.device);
    w.key("commands");
    w.beginArray();
    for (const SyncCommand& c : state->open) writeCommand(w, c, true);
    w.endArray();
    w.endObject();
    return Response::json(200, w.take());
}

}  // namespace zup::cloud
