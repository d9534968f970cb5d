// zup-cloud-server: keeps the players' saved games (per account and name) in
// one SQLite file and serves them over HTTP(S). Prints "listening on port N"
// once bound (port 0 picks a free one) and the counters when stopped with
// SIGINT or SIGTERM. --help lists the options.

#include <malloc.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cloud/CloudAccounts.h"
#include "cloud/CloudServer.h"
#include "cloud/LogThrottle.h"
#include "cloud/SqliteSaveStorage.h"
#include "cloud/SyncService.h"
#include "cloud/SyncStorage.h"
#include "serverkit/CommandOptions.h"

namespace {

using zup::serverkit::number;
using zup::serverkit::Option;

// A count from 1 to max.
template <typename T>
std::function<bool(const std::string&)> positive(T& field, long long max) {
    // The handler keeps a reference to the field, so the settings object must outlive the option
    // list. The comma makes a stored value answer true whatever its size; for "0" the n > 0 test
    // fails before the assignment and the field keeps its default. max must fit T, as the cast
    // does not check.
    return [&field, max](const std::string& v) {
        long long n = 0;
        return number(v, max, n) && n > 0 && (field = T(n), true);
    };
}

bool loopbackAddress(const std::string& address) {
    return address == "localhost" || address == "::1" || address.rfind("127.", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    zup::cloud::CloudServerSettings settings;
    zup::cloud::SyncServiceSettings sync;
    zup::cloud::SaveLimits saveLimits;
    zup::cloud::HttpLimits& http = settings.limits;
    std::string database = "zup-cloud.db";
    zup::cloud::CloudAccountsSettings accounts;
    // The handlers run during parse() and write straight into the settings objects above, which is
    // why those are declared first. A handler returning false refuses its value; the text options
    // refuse an empty one, so an option once given cannot blank a setting.
    const std::vector<Option> options = {
        {"--port", "TCP port, 0 picks a free one (8787)",
         [&](const std::string& v) {
             long long n = 0;
             // Unlike the counts, zero is allowed here, because it asks for a free port.
             return number(v, 65535, n) && (settings.port = int(n), true);
         }},
        {"--bind", "address to listen on (0.0.0.0)",
         [&](const std::string& v) { return !v.empty() && (settings.bindAddress = v, true); }},
        {"--database", "SQLite file of the saved games (zup-cloud.db)",
         [&](const std::string& v) { return !v.empty() && (database = v, true); }},
        {"--account-key", "key the store signs its sign-in proofs with (the store's own, kept in the database)",
         [&](const std::string& v) { return !v.empty() && (accounts.proofKey = v, true); }},
        {"--files", "folder served read-only under /berkas/ (off)",
         [&](const std::string& v) { return !v.empty() && (settings.filesDir = v, true); }},
        {"--tls-cert", "PEM certificate: serve HTTPS (with --tls-key)",
         [&](const std::string& v) { return !v.empty() && (settings.tlsCert = v, true); }},
        {"--tls-key", "PEM private key of --tls-cert",
         [&](const std::string& v) { return !v.empty() && (settings.tlsKey = v, true); }},
        {"--sync-key", "API key the game's sync reports carry (TRQZOLPUVWYEG48)",
         [&](const std::string& v) { return !v.empty() && (sync.apiKey = v, true); }},
        {"--sync-secret", "require sync reports signed with this secret (off)",
         [&](const std::string& v) { return !v.empty() && (sync.secret = v, true); }},
        {"--admin-key", "key of the operator endpoint, answered on loopback only (off)",
         [&](const std::string& v) { return !v.empty() && (sync.adminKey = v, true); }},
        {"--max-save-bytes", "largest saved game, larger ones get 413 (8388608)",
         [&](const std::string& v) {
             long long n = 0;
             return number(v, 1LL << 32, n) && n > 0 && (settings.maxSaveBytes = size_t(n), true);
         }},
        {"--max-versions-per-name", "versions of one name kept side by side until an open (8)",
         positive(saveLimits.versionsPerName, 1 << 20)},
        {"--max-names-per-account", "saved games one account may keep (64)", positive(saveLimits.namesPerAccount, 1 << 20)},
        {"--max-account-bytes", "bytes one account may store (67108864)",
         positive(saveLimits.bytesPerAccount, 1LL << 40)},
        {"--max-connections", "open connections in all (1024)", positive(http.maxConnections, 1 << 16)},
        {"--max-connections-per-address", "open connections from one address (32)",
         positive(http.maxConnectionsPerAddress, 1 << 16)},
        {"--idle-timeout", "seconds a silent connection stays open (15)", positive(http.idleTimeoutSeconds, 3600)},
        {"--header-timeout", "seconds a request's headers may take to arrive (10)",
         positive(http.headerTimeoutSeconds, 3600)},
        {"--body-timeout", "seconds a request's body may take after its headers (60)",
         positive(http.bodyTimeoutSeconds, 3600)},
        {"--soft-max-connections", "past this many connections the longest waiting close (896)",
         positive(http.softConnections, 1 << 16)},
        {"--max-registrations-per-address", "accounts one address may register an hour (20)",
         positive(settings.registrationsPerAddress, 1 << 20)},
        {"--max-failed-joins-per-address", "wrong link codes one address may try an hour (10)",
         positive(settings.failedJoinsPerAddress, 1 << 20)},
        {"--account-expiry-days", "an account not signed in this long is removed with its saves (365)",
         [&](const std::string& v) {
             long long n = 0;
             // Days become seconds in long long: 365 gives 31536000, and the largest accepted
             // value, 100000, gives 8640000000, which would not fit in 32 bits.
             return number(v, 100000, n) && n > 0 && (accounts.expirySeconds = n * 86400, true);
         }},
    };

    // Zero or more is an exit code to leave with at once; a negative result means the options are
    // stored and the start goes on.
    if (const int code = zup::serverkit::parse("zup-cloud-server", argc, argv, options, 33); code >= 0) return code;
    // The two sides differ exactly when one of the pair is given without the other; both or
    // neither is fine.
    if (settings.tlsCert.empty() != settings.tlsKey.empty()) {
        std::fprintf(stderr, "zup-cloud-server: --tls-cert and --tls-key go together\n");
        zup::serverkit::usage(stderr, "zup-cloud-server", options, 33);
        return 2;
    }

    // Can only be decided after all options are read, since --bind and --account-key may come in
    // either order.
    if (accounts.proofKey == zup::cloud::kDevelopmentAccountKey && !loopbackAddress(settings.bindAddress)) {
        std::fprintf(stderr, "zup-cloud-server: the development account key serves loopback only; leave "
                             "--account-key out or give a key of your own to listen on %s\n",
                     settings.bindAddress.c_str());
        return 2;
    }

    // Senders decide how often the store logs: each feature gets a few lines a minute, then counts.
    zup::Log::setConsoleEnabled(false);
    zup::cloud::LogThrottle console(60, zup::cloud::writeToConsole);
    const int consoleSink = zup::Log::addSink([&console](const zup::LogLine& line) { console.take(line); });
    struct ConsoleOff {
        zup::cloud::LogThrottle& console;
        int sink;
        // Runs on whichever return ends main from here on. The sink goes first, so no new line
        // arrives while the throttle flushes what it holds. Being declared after the console, this
        // object is destroyed before it; the storages and the server, declared later still, are
        // gone by then and could log until their end.
        ~ConsoleOff() {
            zup::Log::removeSink(sink);
            console.flush();
        }
    } consoleOff{console, consoleSink};

    // Signals are taken by one thread; the serving threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the first thread is started: threads inherit the mask, and sigwait below
    // needs the signals blocked, or their default action would end the process without the final
    // counters.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-answer then shows as a failed write and does not end the process.
    signal(SIGPIPE, SIG_IGN);

    // Saved games of a MiB and more get memory of their own, given back once their request is done;
    // else the allocator raises the bar as they come and keeps their memory past them.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);

    std::string error;
    auto storage = zup::cloud::SqliteSaveStorage::open(database, error, saveLimits);
    if (!storage) {
        std::fprintf(stderr, "zup-cloud-server: %s\n", error.c_str());
        return 1;
    }
    // Opens the same database file as the saved games, through a connection of its own; SQLite's
    // locking arbitrates between them.
    auto syncStorage = zup::cloud::SqliteSyncStorage::open(database, error);
    if (!syncStorage) {
        std::fprintf(stderr, "zup-cloud-server: %s\n", error.c_str());
        return 1;
    }
    accounts.ownedTables.assign(std::begin(zup::cloud::SqliteSaveStorage::kAccountTables),
                                std::end(zup::cloud::SqliteSaveStorage::kAccountTables));
    auto cloudAccounts = zup::cloud::CloudAccounts::open(database, accounts, error);
    if (!cloudAccounts) {
        std::fprintf(stderr, "zup-cloud-server: %s\n", error.c_str());
        return 1;
    }
    // One proof check for the saved games and the sync service alike: the store's accounts vouch.
    const zup::cloud::ProofCheck proofs = [&](std::string_view proof) { return cloudAccounts->verify(proof); };
    zup::cloud::SyncService syncService(sync, proofs, *syncStorage);
    zup::cloud::CloudServer server(settings, *storage, proofs, &syncService, cloudAccounts.get());
    // Binding comes before the threads start, so this return leaves none running; destroying a
    // thread that was not joined would terminate the program.
    if (!server.bind(error)) {
        std::fprintf(stderr, "zup-cloud-server: %s\n", error.c_str());
        return 1;
    }
    // Sleeps in sigwait until SIGINT or SIGTERM arrives, then stops the server from this thread,
    // so run() on the main thread can return and the shutdown below begins.
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.stop();
    });
    // Expired accounts go at start and then hourly (a registration also frees an expired id at once).
    std::mutex expiryMutex;
    std::condition_variable expiryWake;
    bool stopping = false;
    std::thread expiry([&] {
        std::unique_lock lock(expiryMutex);
        do {
            // The lock is let go during the sweep, so the shutdown can set the flag without
            // waiting for it. wait_for tests the flag before it sleeps, so a stop set during a
            // sweep is not missed; after an hour without one it yields false and the loop sweeps
            // again.
            lock.unlock();
            cloudAccounts->expireIdle();
            lock.lock();
        } while (!expiryWake.wait_for(lock, std::chrono::hours(1), [&] { return stopping; }));
    });
    std::printf("listening on port %d\n", server.port());
    // Output to a pipe or file is buffered, so without the flush a program waiting for this line
    // would not see it while the server runs.
    std::fflush(stdout);
    server.run();
    waiter.join();
    {
        // Set under the mutex: otherwise the flag could change between the expiry thread's test
        // and its sleep, the wake-up would be lost, and the join could last up to an hour.
        std::lock_guard lock(expiryMutex);
        stopping = true;
    }
    expiryWake.notify_all();
    // A sweep under way is finished first, as the thread uses cloudAccounts, which is destroyed
    // when main returns.
    expiry.join();
    const auto& c = server.counters();
    // Printed once run() has returned and both helper threads are joined. The casts give printf
    // the exact type that %llu reads.
    std::printf("stopped: requests=%llu opens=%llu reads=%llu commits=%llu kept_beside=%llu auth_failures=%llu "
                "too_large=%llu bad_requests=%llu storage_failures=%llu over_limit=%llu rate_limited=%llu\n",
                (unsigned long long)c.requests, (unsigned long long)c.opens, (unsigned long long)c.reads,
                (unsigned long long)c.commits, (unsigned long long)c.keptBeside, (unsigned long long)c.authFailures,
                (unsigned long long)c.tooLarge, (unsigned long long)c.badRequests,
                (unsigned long long)c.storageFailures, (unsigned long long)c.overLimit,
                (unsigned long long)c.rateLimited);
    std::fflush(stdout);
    return 0;
}
