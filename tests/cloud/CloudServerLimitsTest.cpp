// Hostile senders against a real zup-cloud-server: slow, idle and flooding
// connections must not keep an honest request waiting or grow the server,
// and a body is refused from the headers before it is read.
#include <gtest/gtest.h>

#include "../platform/fs/TempFolder.h"
#include "CloudClient.h"

using namespace zup;
using namespace zup::test;
using namespace std::chrono_literals;

namespace {

struct Server {
    TempFolder tmp;
    std::unique_ptr<CloudServerProcess> process;
    std::string cert, key;

    explicit Server(std::vector<std::string> args = {}, bool tls = false) {
        args.insert(args.end(), {"--database", (tmp.path() / "cloud.db").string(), "--account-key", kOperatorKey});
        if (tls) {
            EXPECT_TRUE(makeCertificate(tmp.path().string(), cert, key));
            args.insert(args.end(), {"--tls-cert", cert, "--tls-key", key});
        }
        process = std::make_unique<CloudServerProcess>(args);
        EXPECT_GT(process->port(), 0);
    }
    int port() const { return process->port(); }
    std::string url() const { return process->url(cert.empty() ? "http" : "https"); }
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

/// Loopback source addresses 127.0.0.first, first+1, ...
std::string loopback(int n) { return "127.0.0." + std::to_string(n); }

}  // namespace

TEST(CloudServerLimits, AnHonestRequestIsAnsweredBesideHundredsOfSlowAndIdleConnections) {
    struct Case {
        const char* what;
        bool tls;
        std::string slowStart;  // what each slow sender sends and then sits on
    };
    const Case cases[] = {
        {"a request line cut short", false, "POST /v1/op"},
        {"headers that stop half way", false, "POST /v1/open HTTP/1.1\r\nHost: x\r\nX-Slow: 1\r\n"},
        {"TLS handshakes never started", true, ""},
    };
    for (const Case& c : cases) {
        Server server({}, c.tls);
        std::vector<RawConnection> held;
        // 60 slow senders and 300 idle connections, spread below the per-address limit.
        for (int i = 0; i < 60; ++i) {
            held.emplace_back(server.port(), loopback(10 + i / 3));
            if (!c.slowStart.empty()) held.back().send(c.slowStart);
        }
        for (int i = 0; i < 300; ++i) held.emplace_back(server.port(), loopback(40 + i / 15));
        int connected = 0;
        for (const RawConnection& r : held) connected += r.connected();
        ASSERT_EQ(connected, 360) << c.what;
        std::this_thread::sleep_for(300ms);

        HonestClient honest;
        EXPECT_LT(honest.fastestOpen(server.url(), server.cert), 1.0) << c.what;
        // They were all still held, not turned away.
        int open = 0;
        for (RawConnection& r : held) open += !r.closedWithin(0ms);
        EXPECT_EQ(open, 360) << c.what;
    }
}

TEST(CloudServerLimits, ConnectionsPastThePerAddressLimitAreClosedAtOnce) {
    Server server({"--max-connections-per-address", "8"});
    std::vector<RawConnection> held;
    for (int i = 0; i < 20; ++i) held.emplace_back(server.port(), loopback(77));
    std::this_thread::sleep_for(500ms);
    int closed = 0;
    for (RawConnection& r : held) closed += r.closedWithin(50ms);
    EXPECT_EQ(closed, 12);
    // Another address is not touched by it.
    HonestClient honest;
    EXPECT_EQ(honest.open(server.url(), "g1").status, 200);
}

TEST(CloudServerLimits, HeadersThatTakeTooLongAreCutThoughBytesKeepComing) {
    struct Case {
        const char* what;
        bool tls;
        std::string start;
        bool trickle;
    };
    const Case cases[] = {
        {"a header a byte at a time", false, "GET /zup/admin/account HTTP/1.1\r\nX-Slow: ", true},
        {"a TLS handshake never started", true, "", false},
        {"a kept-alive connection after its request", false,
         "GET /zup/admin/account?account=a HTTP/1.1\r\nHost: x\r\nX-Admin-Key: adm\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        Server server({"--header-timeout", "1", "--idle-timeout", "60", "--admin-key", "adm"}, c.tls);
        RawConnection r(server.port());
        const auto t0 = std::chrono::steady_clock::now();
        ASSERT_TRUE(r.send(c.start)) << c.what;
        bool closed = false;
        while (!closed && std::chrono::steady_clock::now() - t0 < 6s) {
            if (c.trickle) r.send("v");
            closed = r.closedWithin(250ms);
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_TRUE(closed) << c.what;
        EXPECT_GT(took, 0.8) << c.what;
        EXPECT_LT(took, 4.0) << c.what;
    }
}

TEST(CloudServerLimits, AHeaderFloodIsCutAtABoundedSize) {
    Server server;
    const pid_t pid = server.process->pid();
    const long before = memoryKb(pid, "VmRSS");
    ASSERT_GT(before, 0);
    RawConnection flood(server.port());
    std::string chunk;
    for (int i = 0; i < 4000; ++i) chunk += "X-Flood-" + std::to_string(i) + ": " + std::string(80, 'v') + "\r\n";
    bool refused = !flood.send("GET /v1/open HTTP/1.1\r\nHost: x\r\n");
    // A million header lines (100 MB), unless the server stops taking them first.
    for (int i = 0; i < 250 && !refused; ++i) refused = !flood.send(chunk);
    EXPECT_TRUE(refused || flood.closedWithin(2s));
    std::this_thread::sleep_for(500ms);
    const long peak = memoryKb(pid, "VmHWM");
    EXPECT_LT(peak - before, 100 * 1024) << "kB grown";
    HonestClient honest;
    EXPECT_EQ(honest.open(server.url(), "g1").status, 200);
}

TEST(CloudServerLimits, BodiesAreRefusedFromTheHeadersBeforeTheyAreRead) {
    Server server({"--admin-key", "adm"});
    const std::string proof = "Authorization: Bearer " + devProof("g1") + "\r\n";
    const std::string key = "X-API-KEY: TRQZOLPUVWYEG48\r\n";
    struct Case {
        const char* what;
        std::string head;  // request line and headers, without the length
        std::uint64_t announced;
        int status;
    };
    const Case cases[] = {
        {"a save past the size limit", "POST /v1/commit?name=zup_save&base=0 HTTP/1.1\r\n" + proof, 9u << 20, 413},
        {"a save without a proof", "POST /v1/commit?name=zup_save&base=0 HTTP/1.1\r\n", 1u << 20, 401},
        {"a save with another key's proof",
         "POST /v1/commit?name=zup_save&base=0 HTTP/1.1\r\nAuthorization: Bearer " +
             AccountProof::make("lain", "g1", unixNow() + 60) + "\r\n",
         1000, 401},
        {"an open without a proof", "POST /v1/open HTTP/1.1\r\n", 1000, 401},
        {"an open past its small limit", "POST /v1/open HTTP/1.1\r\n" + proof, 1u << 20, 413},
        {"a report without the API key", "POST /zup/api/sync.php HTTP/1.1\r\n" + proof, 1000, 401},
        {"a report without a proof", "POST /zup/api/sync.php HTTP/1.1\r\n" + key, 1000, 401},
        {"a report past 64 KB", "POST /zup/api/sync.php HTTP/1.1\r\n" + key + proof, 100000, 400},
        {"an operator call without the key", "POST /zup/admin/command HTTP/1.1\r\n", 100, 403},
    };
    for (const Case& c : cases) {
        RawConnection r(server.port());
        ASSERT_TRUE(r.send(c.head + "Host: x\r\nContent-Length: " + std::to_string(c.announced) + "\r\n\r\n"));
        // Not a byte of the body is sent: the answer must come without it.
        EXPECT_EQ(statusOf(r.receive(3s)), c.status) << c.what;
    }
    const std::string counters = server.process->stop();
    EXPECT_NE(counters.find("too_large=2 "), std::string::npos) << counters;
    EXPECT_NE(counters.find("auth_failures=3 "), std::string::npos) << counters;
}

TEST(CloudServerLimits, MalformedBodiesLeaveOnlyShortEscapedLogLines) {
    Server server;
    HonestClient client;
    const std::vector<HttpHeader> signedIn = {{"Authorization", "Bearer " + devProof("g1")}};
    std::string junk = "{\"name\":\"";
    for (int i = 0; i < 15000; ++i) junk += char(i % 7 == 0 ? 0x01 : (i % 5 == 0 ? 0xC3 : 'a'));
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::vector<HttpHeader> headers;
        int status;
    };
    std::vector<HttpHeader> report = signedIn;
    report.push_back({"X-API-KEY", "TRQZOLPUVWYEG48"});
    const Case cases[] = {
        {"8 MiB to open", "/v1/open", "{\"name\":\"" + std::string(8u << 20, 'a'), signedIn, 413},
        {"a broken open", "/v1/open", junk, signedIn, 400},
        {"a broken read", "/v1/read", junk, signedIn, 400},
        {"a broken report", "/zup/api/sync.php", junk + std::string(45000, 'b'), report, 400},
        {"a commit with a bad name", "/v1/commit?base=0&name=" + std::string(5000, 'n') + "%01%ff", "x", signedIn, 400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(client.post(server.url() + c.path, c.body, c.headers).status, c.status) << c.what;
    server.process->stop();
    const std::string out = server.process->output();
    EXPECT_LT(out.size(), 4096u) << out.substr(0, 2000);
    EXPECT_NE(out.find("[CloudStore] bad open request"), std::string::npos) << out.substr(0, 2000);
    EXPECT_NE(out.find("\\x01"), std::string::npos) << "control bytes are escaped";
}

TEST(CloudServerLimits, PastTheSoftLimitTheOldestIdleConnectionsMakeWayForAnHonestOne) {
    struct Case {
        const char* what;
        std::string start;  // what each held connection sends and then sits on
        bool oldestGo;      // else each address is left an equal share of the places
    };
    const Case cases[] = {
        {"idle connections", "", true},
        {"bodies begun and never finished",
         "POST /v1/account/proof HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n{\"account\":", false},
    };
    for (const Case& c : cases) {
        Server server;
        // 1,200 connections from 40 addresses, each below the per-address limit: more than the
        // store holds at once.
        std::vector<RawConnection> held;
        for (int i = 0; i < 1200; ++i) {
            held.emplace_back(server.port(), loopback(100 + i / 30));
            if (!c.start.empty()) held.back().send(c.start);
            // Each reaches its place (a body begun) before the next comes.
            std::this_thread::sleep_for(1ms);
        }
        int connected = 0;
        for (const RawConnection& r : held) connected += r.connected();
        ASSERT_EQ(connected, 1200) << c.what;
        std::this_thread::sleep_for(500ms);

        // The first open, on a connection of its own: a kept-alive one would not show the wait.
        HonestClient honest;
        EXPECT_LT(honest.fastestOpen(server.url(), {}, 1), 1.0) << c.what;
        if (c.oldestGo) {
            // It was the oldest that went: the newest are all still held.
            int newestOpen = 0;
            for (int i = 1100; i < 1200; ++i) newestOpen += !held[i].closedWithin(0ms);
            EXPECT_EQ(newestOpen, 100) << c.what;
            int oldestOpen = 0;
            for (int i = 0; i < 100; ++i) oldestOpen += !held[i].closedWithin(0ms);
            EXPECT_EQ(oldestOpen, 0) << c.what;
        } else {
            // Bodies go by the address holding the most: each of the 40 keeps 896 / 40 of them.
            for (int a = 0; a < 40; ++a) {
                int open = 0;
                for (int i = a * 30; i < a * 30 + 30; ++i) open += !held[i].closedWithin(0ms);
                EXPECT_GE(open, 21) << c.what << " " << loopback(100 + a);
                EXPECT_LE(open, 24) << c.what << " " << loopback(100 + a);
            }
        }
    }
}

TEST(CloudServerLimits, ABodyThatTricklesIsCutAtItsDeadline) {
    Server server({"--body-timeout", "2", "--idle-timeout", "60"});
    const std::string head = "POST /v1/commit?name=zup_save&base=0 HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                             devProof("g1") + "\r\nContent-Length: 1000\r\n\r\n";
    RawConnection trickle(server.port());
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(trickle.send(head));
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() - t0 < 8s) {
        trickle.send("v");
        closed = trickle.closedWithin(200ms);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_TRUE(closed);
    EXPECT_GT(took, 1.8);
    EXPECT_LT(took, 4.0);

    // A body that comes in pieces but within the deadline is taken; the cut one left nothing.
    RawConnection slow(server.port());
    ASSERT_TRUE(slow.send(head + std::string(500, 'a')));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(slow.send(std::string(500, 'b')));
    EXPECT_EQ(statusOf(slow.receive(3s)), 200);
    HonestClient honest;
    auto kept = JsonValue::parse(honest.open(server.url(), "g1").body);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->find("version")->asInt64().value_or(-1), 1);
}

TEST(CloudServerLimits, AFloodOfMalformedRequestsLogsAFewLinesAndACount) {
    Server server;
    RawConnection flood(server.port());
    const std::string body(300, '\x01');
    const std::string request = "POST /v1/open HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + devProof("g1") +
                                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    int refused = 0;
    // A server stalled on its own log answers no more.
    while (refused < 3000 && flood.send(request) && statusOf(flood.receive(2s)) == 400) ++refused;
    EXPECT_EQ(refused, 3000);
    server.process->stop();
    const std::string out = server.process->output();
    // Each request alone would leave about 430 bytes.
    EXPECT_LT(out.size(), 64u * 1024) << out.substr(0, 1000);
    EXPECT_NE(out.find("[CloudStore] bad open request"), std::string::npos);
    EXPECT_NE(out.find("[CloudStore] 2940 more line(s) like these not written"), std::string::npos)
        << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
}

TEST(CloudServerLimits, SlowReadersOfABigSaveDoNotGrowTheServer) {
    Server server;
    const std::string save(8u << 20, 's');
    const std::string proof = "Authorization: Bearer " + devProof("g1");
    ASSERT_EQ(rawPost(server.port(), "127.0.0.1", "/v1/commit?name=zup_save&base=0", save, {proof}).status, 200);
    const long before = memoryKb(server.process->pid(), "VmRSS");

    // 200 readers from 10 addresses that take the head of the answer and then read no more.
    const std::string body = R"({"name":"zup_save","version":1})";
    const std::string read = "POST /v1/read HTTP/1.1\r\nHost: x\r\n" + proof +
                             "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    std::vector<RawConnection> slow;
    int answered = 0;
    for (int i = 0; i < 200; ++i) {
        slow.emplace_back(server.port(), loopback(10 + i / 20), 4096);
        ASSERT_TRUE(slow.back().send(read));
        answered += statusOf(slow.back().receive(5s)) == 200;
        ASSERT_EQ(answered, i + 1);
    }
    std::this_thread::sleep_for(500ms);
    const long peak = memoryKb(server.process->pid(), "VmHWM");
    // The sanitizer's allocator keeps freed memory for a while: no figure to hold it to there.
    if (!kSanitized) {
        EXPECT_LT(peak, 300 * 1024) << "kB at the peak, from " << before;
    }

    // An honest reader beside them gets the whole save.
    const RawAnswer r = rawPost(server.port(), "127.0.0.1", "/v1/read", body, {proof}, 10s);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body == save) << r.body.size() << " bytes";
    // The slowest went; only as many as fit in the bytes kept for answers are still held.
    int cut = 0;
    for (RawConnection& c : slow) cut += c.closedWithin(50ms);
    EXPECT_GE(cut, 180);
    std::printf("VmRSS before %ld kB, VmHWM %ld kB, slow readers cut %d\n", before, peak, cut);
}

TEST(CloudServerLimits, AnUploadOutlastsACrowdOfNewConnections) {
    struct Case {
        const char* what;
        std::chrono::milliseconds pause;  // half way, the link stalls this long
    };
    const Case cases[] = {
        {"at a steady rate", 0ms},
        // No longer steady then: what keeps it is that each crowd address holds more places.
        {"that stalls a moment", 1500ms},
    };
    for (const Case& c : cases) {
        Server server;
        // 36 addresses each reopen 28 connections every 0.4 s: past the soft limit, and every one
        // of them younger than a second.
        std::atomic<bool> stop{false};
        std::atomic<int> rounds{0};
        std::thread crowd([&] {
            std::vector<std::vector<RawConnection>> held(36);
            const auto t0 = std::chrono::steady_clock::now();
            std::vector<std::chrono::steady_clock::time_point> next(36);
            for (int a = 0; a < 36; ++a) next[a] = t0 + a * 400ms / 36;
            while (!stop) {
                for (int a = 0; a < 36; ++a) {
                    if (std::chrono::steady_clock::now() < next[a]) continue;
                    held[a].clear();
                    for (int i = 0; i < 28; ++i) held[a].emplace_back(server.port(), "127.0.1." + std::to_string(a + 1));
                    next[a] += 400ms;
                    ++rounds;
                }
                std::this_thread::sleep_for(1ms);
            }
        });
        std::this_thread::sleep_for(800ms);

        // A 512 KiB save at 100 KiB/s, a phone on a slow link.
        constexpr std::size_t kBytes = 512 * 1024, kPerTenth = 10 * 1024;
        RawConnection upload(server.port(), "127.0.0.5");
        bool sent = upload.send("POST /v1/commit?name=zup_save&base=0 HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                devProof("g1") + "\r\nContent-Length: " + std::to_string(kBytes) + "\r\n\r\n");
        const auto t0 = std::chrono::steady_clock::now();
        auto due = t0;
        for (std::size_t done = 0; sent && done < kBytes; done += kPerTenth) {
            sent = upload.send(std::string(std::min(kPerTenth, kBytes - done), 'u'));
            due += done / kPerTenth == 25 ? 100ms + c.pause : 100ms;
            std::this_thread::sleep_until(due);
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const int status = sent ? statusOf(upload.receive(3s)) : 0;
        stop = true;
        crowd.join();
        EXPECT_TRUE(sent) << c.what << ": cut after " << took << " s";
        EXPECT_EQ(status, 200) << c.what;
        EXPECT_GT(rounds, 36 * 10) << c.what << ": the crowd kept coming";
        server.process->stop();
        EXPECT_NE(server.process->output().find("to make way for new ones"), std::string::npos) << c.what;
        std::printf("%s: upload %s after %.2f s; the crowd reopened %d times\n", c.what, sent ? "whole" : "cut", took,
                    rounds.load());
    }
}
