#pragma once
// The cloud store's front: checks the sign-in proof of every request and
// serves open, read and commit of saved games from a SaveStorage over our
// HttpServer, with the sync service's routes beside them.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "cloud/AddressLimiter.h"
#include "cloud/HttpServer.h"
#include "cloud/ProofCheck.h"
#include "cloud/SaveStorage.h"
#include "cloud/StaticFiles.h"

namespace zup::cloud {

struct CloudServerSettings {
    std::string bindAddress = "0.0.0.0";
    int port = 8787;
    /// Both set: HTTPS with this certificate and key (PEM files).
    std::string tlsCert, tlsKey;
    /// Larger saved games get 413 and nothing is stored.
    std::size_t maxSaveBytes = std::size_t(8) << 20;
    HttpLimits limits;
    /// Set: this folder is served read-only under "/berkas/" (the game's file host).
    std::string filesDir;
    /// Accounts one address may register in an hour (each call counts, taken ids too); past it 429.
    unsigned registrationsPerAddress = 20;
    /// Link codes one address may get wrong in an hour; past it 429, even for a right one.
    unsigned failedJoinsPerAddress = 10;
};

struct CloudCounters {
    std::atomic<std::uint64_t> requests{0}, opens{0}, reads{0}, commits{0}, keptBeside{0}, authFailures{0},
        tooLarge{0}, badRequests{0}, storageFailures{0}, overLimit{0}, rateLimited{0};
};

class CloudAccounts;
class SyncService;

class CloudServer {
public:
    /// proofs: the sign-in proof check; sync, when given, also serves the sync service's endpoints;
    /// accounts, when given, the account calls that hand phones their secrets and proofs.
    CloudServer(CloudServerSettings settings, SaveStorage& storage, ProofCheck proofs, SyncService* sync = nullptr,
                CloudAccounts* accounts = nullptr);
    ~CloudServer();
    /// Binds the port (0: any free one) and starts serving; false with error set.
    bool bind(std::string& error);
    int port() const { return http_.port(); }
    /// Waits until stop().
    void run();
    void stop();
    const CloudCounters& counters() const { return counters_; }
    /// The routes, answering without a network (tests and fuzzing).
    const HttpServer& http() const { return http_; }

private:
    Response open(const Request& req, const std::string& account);
    Response read(const Request& req, const std::string& account);
    Response commit(const Request& req, const std::string& account);
    /// 400, logged with an excerpt of what was wrong.
    Response bad(const Request& req, const char* why, std::string_view detail);
    Response failed();
    void addRoute(const char* path, std::size_t maxBodyBytes,
                  Response (CloudServer::*serve)(const Request&, const std::string&));
    void addAccountRoutes(CloudAccounts& accounts);
    HttpServer::Check provenAccount();
    /// A check that takes one of the sender's allowance, else answers 429 naming the option.
    HttpServer::Check withinAllowance(AddressLimiter& limiter, const char* what, const char* option);

    CloudServerSettings settings_;
    SaveStorage& storage_;
    ProofCheck proofs_;
    CloudCounters counters_;
    AddressLimiter registrations_, failedJoins_;
    HttpServer http_;
    std::unique_ptr<StaticFiles> files_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace zup::cloud
