#pragma once
// The cloud store's HTTP(S) front: checks the sign-in proof of every request
// and serves open, read and commit of saved games from a SaveStorage.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "cloud/SaveStorage.h"

namespace zup::cloud {

struct CloudServerSettings {
    std::string bindAddress = "0.0.0.0";
    int port = 8787;
    /// Both set: HTTPS with this certificate and key (PEM files).
    std::string tlsCert, tlsKey;
    /// Larger saved games get 413 and nothing is stored.
    std::size_t maxSaveBytes = std::size_t(8) << 20;
};

struct CloudCounters {
    std::atomic<std::uint64_t> requests{0}, opens{0}, reads{0}, commits{0}, keptBeside{0}, authFailures{0},
        tooLarge{0}, badRequests{0}, storageFailures{0};
};

class CloudAccounts;
class SyncService;

class CloudServer {
public:
    /// accounts vouches for requests and serves the account calls; sync, when given, also
    /// serves the sync service's endpoints.
    CloudServer(CloudServerSettings settings, SaveStorage& storage, CloudAccounts& accounts,
                SyncService* sync = nullptr);
    ~CloudServer();
    /// Binds the port (0: any free one); false with error set.
    bool bind(std::string& error);
    int port() const { return port_; }
    /// Serves until stop().
    void run();
    void stop();
    const CloudCounters& counters() const { return counters_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CloudServerSettings settings_;
    SaveStorage& storage_;
    CloudCounters counters_;
    int port_ = 0;
};

}  // namespace zup::cloud
