// The cloud store's requests, account calls included: anyone on the network sends them. The input
// picks a route and carries its query, one header and its body; a valid
// sign-in proof, API key and signature are added unless the input replaces
// them, so the bytes reach the handlers and the storage behind them. Every
// answer must be one the store gives (never a 500: the storage is healthy),
// and a JSON answer must parse.
#include <chrono>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "cloud/CloudAccounts.h"
#include "cloud/CloudServer.h"
#include "cloud/SqliteSaveStorage.h"
#include "cloud/SyncService.h"
#include "cloud/SyncStorage.h"
#include "platform/crypto/Hash.h"
#include "platform/gamesvc/CloudProtocol.h"
#include "platform/json/JsonValue.h"

namespace {

using namespace zup;
using namespace zup::cloud;

constexpr const char* kKey = "zup-cloud-dev-key";
constexpr const char* kSecret = "rahasia";

struct Store {
    std::unique_ptr<SqliteSaveStorage> saves;
    std::unique_ptr<SqliteSyncStorage> syncs;
    std::unique_ptr<SyncService> sync;
    std::unique_ptr<CloudAccounts> accounts;
    std::unique_ptr<CloudServer> server;
    std::string proof;

    Store() {
        const std::string db = (fuzz::scratchDir() / "cloud.db").string();
        std::string error;
        saves = SqliteSaveStorage::open(db, error);
        syncs = SqliteSyncStorage::open(db, error);
        CloudAccountsSettings keyed;
        keyed.proofKey = kKey;
        accounts = CloudAccounts::open(db, keyed, error);
        if (!saves || !syncs || !accounts) std::abort();
        // An account that exists, so the account calls meet a real one beside the input.
        if (accounts->registerAccount(R"({"account":"fuzz"})").status != 200) std::abort();
        proof = accounts->makeProof("fuzz");
        const ProofCheck proofs = [this](std::string_view p) { return accounts->verify(p); };
        SyncServiceSettings s;
        s.secret = kSecret;
        s.adminKey = "adm";
        sync = std::make_unique<SyncService>(s, proofs, *syncs);
        // A file host folder with one file, and a secret beside it that no path may reach.
        const auto files = fuzz::scratchDir() / "berkas";
        std::filesystem::create_directories(files / "StudioLangit");
        std::ofstream(files / "StudioLangit" / "langit_siang_v1") << "ZPK1";
        std::ofstream(fuzz::scratchDir() / "rahasia") << "rahasia";
        CloudServerSettings settings;
        settings.filesDir = files.string();
        // Allowances no run uses up, so the account calls keep reaching their handlers.
        settings.registrationsPerAddress = settings.failedJoinsPerAddress = 1u << 30;
        server = std::make_unique<CloudServer>(settings, *saves, proofs, sync.get(), accounts.get());
    }
};

struct RouteName {
    const char* method;
    const char* path;
};
constexpr RouteName kRoutes[] = {
    {"POST", "/v1/open"},           {"POST", "/v1/read"},       {"POST", "/v1/commit"},
    {"POST", "/zup/api/sync.php"},  {"POST", "/zup/admin/command"}, {"POST", "/zup/admin/flag"},
    {"GET", "/zup/admin/account"},  {"POST", "/v1/account/register"}, {"POST", "/v1/account/proof"},
    {"POST", "/v1/account/join"},   {"POST", "/v1/account/link"},     {"GET", "/berkas/"},
};

std::vector<std::pair<std::string, std::string>> queryOf(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t at = 0;
    while (at <= text.size() && out.size() < 16) {
        const std::size_t end = std::min(text.find('&', at), text.size());
        const std::string part = text.substr(at, end - at);
        const std::size_t eq = part.find('=');
        out.emplace_back(part.substr(0, eq), eq == std::string::npos ? std::string() : part.substr(eq + 1));
        at = end + 1;
    }
    return out;
}

bool knownStatus(int status) {
    for (int s : {200, 400, 401, 403, 404, 409, 413, 429, 431, 507})
        if (s == status) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    static Store store;
    if (size < 2) return 0;
    const RouteName& route = kRoutes[data[0] % std::size(kRoutes)];
    const uint8_t flags = data[1];
    const auto parts = zup::fuzz::splitPackets(data + 2, size - 2, 3);
    auto part = [&](std::size_t i) {
        return i < parts.size() ? std::string(parts[i].begin(), parts[i].end()) : std::string();
    };

    Request r;
    r.method = route.method;
    r.path = route.path;
    // The file host's path is the sender's own.
    if (r.path == std::string("/berkas/")) r.path += part(0);
    r.query = queryOf(part(0));
    r.body = part(2);
    r.remoteAddress = (flags & 8) ? "10.0.0.1" : "127.0.0.1";
    const std::string header = part(1);
    r.headers.emplace_back("Authorization", (flags & 1) ? header : "Bearer " + store.proof);
    r.headers.emplace_back("X-API-KEY", (flags & 2) ? header : "TRQZOLPUVWYEG48");
    r.headers.emplace_back("X-Admin-Key", (flags & 16) ? header : "adm");
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        (flags & 4) ? header : std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    r.headers.emplace_back("X-Timestamp", stamp);
    r.headers.emplace_back("X-Signature", Hash::toHex(Hash::hmacSha256(kSecret, stamp + "." + r.body)));

    const Response answer = store.server->http().respond(r);
    if (!knownStatus(answer.status)) std::abort();
    // A made-up secret or link code opens no account.
    if ((r.path == "/v1/account/proof" || r.path == "/v1/account/join") && answer.status == 200) std::abort();
    if (answer.contentType == "application/json" && !JsonValue::parse(answer.body)) std::abort();
    if (answer.body == "rahasia") std::abort();
    return 0;
}
