/*
 * Runs HttpClient against a real server inside the test process and checks what reaches the caller
 * for good answers, failures, size limits, redirects, downloads and shutdown. The server and its
 * routes are set up once for the suite, while each test makes its own client. Transfers go on in
 * the background, but a task is settled and its callback run during pump(), so tests pump in a
 * loop until isDone(). ServerClock is shared by the whole process, so tests that touch it clear it
 * afterwards.
 */
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "support/EndlessAnswer.h"
#include "support/LoopbackServer.h"
#include "platform/fs/Files.h"
#include "platform/http/ServerClock.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"

using namespace zup;
using namespace std::chrono_literals;

namespace {

// The odd 17 bytes make the last chunk a partial one: 3,145,745 bytes are 48 chunks of 64 KiB and
// 17 bytes.
constexpr std::size_t kBigSize = 3 * 1024 * 1024 + 17;
constexpr std::size_t kChunk = 64 * 1024;
const char* const kDate = "Sat, 26 Dec 2026 11:00:00 GMT";

// The byte depends only on its position, so the server can produce any stretch from an offset
// without holding the body, and bigBody() builds the same content for comparison. Position 0 gives
// 7, position 1 gives 38, and position 9 gives 286 & 0xFF = 30.
char bigByte(std::size_t i) { return static_cast<char>((i * 31 + 7) & 0xFF); }

std::string bigBody() {
    std::string s(kBigSize, '\0');
    for (std::size_t i = 0; i < kBigSize; ++i) s[i] = bigByte(i);
    return s;
}

// A port nothing listens on: bound once by us, then closed.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 from the zero initialisation, so the system picks a free one at bind and
    // getsockname reads it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    // The system stores the port in network byte order; the caller puts it into a URL as a plain
    // number.
    return ntohs(addr.sin_port);
}

// Shares one server between the tests and gives each its own temporary files, which TearDown
// removes. The server is static because the route handlers, which capture nothing, reach it by
// name.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log::setConsoleEnabled(false);
        server_ = std::make_unique<test::LoopbackServer>();
        auto& r = server_->routes();
        r.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_header("X-Jalur", "satu");
            res.set_content("halo dunia", "text/plain");
        });
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Request headers come back under other names, so the test sees what the server
            // received and not what the client meant to send.
            res.set_header("X-Echo-Signature", req.get_header_value("X-Signature"));
            res.set_header("X-Echo-Content-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/octet-stream");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("tidak ada", "text/plain");
        });
        r.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Waits up to 300 times 10 ms, about 3 seconds, well over the 200 ms timeout used
            // against it. Watching stopping() keeps the suite's teardown from waiting out the full
            // time.
            for (int i = 0; i < 300 && !server_->stopping(); ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // Giving the size up front makes the server declare a Content-Length, so the client
            // knows the total before the body arrives.
            res.set_content_provider(kBigSize, "application/octet-stream",
                                     [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         const std::size_t n = std::min(length, kChunk);
                                         std::string chunk(n, '\0');
                                         for (std::size_t i = 0; i < n; ++i) chunk[i] = bigByte(offset + i);
                                         // With 49 chunks the pauses add up to about 100 ms, long
                                         // enough for a test to see partial progress or to abort
                                         // halfway.
                                         std::this_thread::sleep_for(2ms);
                                         // Returning false breaks off the transfer, so a client
                                         // still downloading can't hold up the server's shutdown.
                                         return !server_->stopping() && sink.write(chunk.data(), n);
                                     });
        });
        r.Get("/big-unsized", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer declares no length, so a client can find it too large only by
            // counting what arrives.
            res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= kBigSize || server_->stopping()) {
                    sink.done();
                    return true;
                }
                const std::string chunk(std::min(kChunk, kBigSize - offset), 'z');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Both registrations use the same path; the test for the default limit calls it with GET
        // and with POST.
        test::serveEndless(r, "/endless");
        test::serveEndless(r, "/endless", {}, ' ', nullptr, true);
        r.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(*ImageCodec::encodePng(pixel::Image::filled(40, 20, 9, 99, 199)), "image/png");
        });
        r.Get("/notpicture.png", [](const httplib::Request&, httplib::Response& res) {
            // The content type claims a PNG but the body is HTML, so only decoding can tell that
            // it is no picture.
            res.set_content("<html>error</html>", "image/png");
        });
        r.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // The redirect leaves HTTP for a local file. The client must not follow it, or a server
        // could make it read files on the machine.
        r.Get("/escape", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        r.Get("/to-plain", [](const httplib::Request&, httplib::Response& res) { res.set_redirect(plainUrl("/hello"), 307); });
        // The first hop stays on this server and the second leaves it, which shows whether the
        // rule is applied at each hop or only at the first.
        r.Get("/to-plain-twice", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/to-plain", 307); });
        // Started only after the routes are in place, so no request can meet a half-filled table.
        ASSERT_TRUE(server_->start());
    }

    static void TearDownTestSuite() {
        server_->stop();  // handlers still read server_ until it has stopped
        server_.reset();
    }

    static std::string url(const std::string& path) { return server_->url(path); }
    // The same server under an address that is plain and not loopback ("0.0.0.0" reaches this machine).
    static std::string plainUrl(const std::string& path) {
        const std::string base = server_->url("");
        return "http://0.0.0.0" + base.substr(base.rfind(':')) + path;
    }

    // Pumps as the frame loop would until the task is delivered.
    static bool pumpUntilDone(HttpClient& client, const HttpTask& task, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!task.isDone()) {
            // Returning false instead of failing here lets the caller add its own message and
            // clean up first.
            if (std::chrono::steady_clock::now() > deadline) return false;
            client.pump();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::filesystem::path tempPath(const std::string& name) {
        // The process id in the name keeps test runs going on at the same time out of each other's
        // files.
        auto folder = std::filesystem::temp_directory_path() / ("zup-http-" + std::to_string(::getpid()));
        // Only the folder is created, not the name asked for. The test that downloads into a
        // folder that does not exist depends on this.
        std::filesystem::create_directories(folder);
        return folder / name;
    }

    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw, so trouble while cleaning up can't end the test run.
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("zup-http-" + std::to_string(::getpid())), ec);
    }

    static std::unique_ptr<test::LoopbackServer> server_;
};

std::unique_ptr<test::LoopbackServer> HttpClientTest::server_;

}  // namespace

TEST_F(HttpClientTest, GetDeliversOnTheMainThreadDuringPump) {
    HttpClient client;
    const auto mainThread = std::this_thread::get_id();
    std::thread::id callbackThread;
    int calls = 0;
    auto task = client.get(url("/hello"), {}, [&](const HttpResponse& r) {
        callbackThread = std::this_thread::get_id();
        ++calls;
        EXPECT_EQ(r.body, "halo dunia");
    });
    // Holds even if the answer is already there, because only pump() marks a task as done.
    EXPECT_FALSE(task.isDone());
    EXPECT_EQ(client.pendingCount(), 1);
    // Without a pump the response never shows, however long it has been there.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(task.isDone());
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(pumpUntilDone(client, task));
    EXPECT_EQ(calls, 1);
    // The callback runs on the thread that pumps, so game code in it needs no locks against the
    // main thread.
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_EQ(client.pendingCount(), 0);
    const HttpResponse& r = task.response();
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "halo dunia");
    EXPECT_EQ(r.bytesReceived, 10u);
    // Header names are matched without regard to case, here in lower case and further down in
    // upper case.
    EXPECT_EQ(r.header("date"), kDate);
    ASSERT_TRUE(r.serverDate().has_value());
    // The Date header as seconds since the epoch: 20,813 days of 86,400 seconds plus 11 hours make
    // 1,798,282,800.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*r.serverDate()), 1798282800);
    EXPECT_EQ(r.header("X-JALUR"), "satu");
    EXPECT_FALSE(r.header("X-None").has_value());
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    HttpClient client;
    std::string body = "{\"kode\":\"ABC\",\"n\":1}";
    // Makes the body far larger than a single network packet, so comparing it whole also shows
    // that nothing is lost when it is sent in pieces.
    body += std::string(200000, 'x');
    auto task = client.post(url("/echo"), body,
                            {{"X-Signature", "0a1b2c"}, {"Content-Type", "application/json"}});
    ASSERT_TRUE(pumpUntilDone(client, task));
    const HttpResponse& r = task.response();
    ASSERT_TRUE(r.succeeded()) << r.errorText;
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(r.header("X-Echo-Signature"), "0a1b2c");
    EXPECT_EQ(r.header("X-Echo-Content-Type"), "application/json");
}

// A failure comes back as a response with an error kind and text, through the same pump as a
// success. Requests that are invalid from the start are no exception: they too give a task to wait
// for.
TEST_F(HttpClientTest, FailuresAreDeliveredNotThrown) {
    HttpClient client;
    LogCapture capture;
    struct Case {
        const char* what;
        HttpRequest request;
        HttpError error;
        int status;
    };
    HttpRequest notFound;
    notFound.url = url("/missing");
    HttpRequest slow;
    slow.url = url("/slow");
    slow.timeout = 200ms;
    HttpRequest refused;
    // Nothing listens on this port, so the connection is refused at once and the error is Connect
    // rather than Timeout.
    refused.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    HttpRequest ftp;
    ftp.url = "ftp://127.0.0.1/file";
    HttpRequest file;
    file.url = "file:///etc/passwd";
    HttpRequest empty;
    HttpRequest escape;
    escape.url = url("/escape");
    // The address is good, but a file download with no path has nowhere to go, so it is refused
    // before anything is sent.
    HttpRequest noPath;
    noPath.url = url("/hello");
    noPath.target = HttpBodyTarget::File;
    // A 404 is an answer, so its error is None although succeeded() is false. The redirect to a
    // file keeps status 302 because that answer did arrive; the other failures have status 0.
    Case cases[] = {
        {"404", notFound, HttpError::None, 404},
        {"timeout", slow, HttpError::Timeout, 0},
        {"refused", refused, HttpError::Connect, 0},
        {"ftp", ftp, HttpError::InvalidRequest, 0},
        {"file scheme", file, HttpError::InvalidRequest, 0},
        {"empty url", empty, HttpError::InvalidRequest, 0},
        {"redirect to a file", escape, HttpError::InvalidRequest, 302},
        {"download without a path", noPath, HttpError::InvalidRequest, 0},
    };
    std::vector<HttpTask> tasks;
    // All requests are under way before the first is awaited, so they also run side by side.
    // Pumping for one task may deliver others, whose loops then end at once.
    for (auto& c : cases) tasks.push_back(client.send(c.request));
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        ASSERT_TRUE(pumpUntilDone(client, tasks[i])) << cases[i].what;
        const HttpResponse& r = tasks[i].response();
        EXPECT_EQ(r.error, cases[i].error) << cases[i].what << ": " << r.errorText;
        EXPECT_EQ(r.status, cases[i].status) << cases[i].what;
        EXPECT_FALSE(r.succeeded()) << cases[i].what;
        // The error text is present exactly when there is a transport error; the 404 has none,
        // since its explanation is in the body.
        EXPECT_EQ(r.error == HttpError::None, r.errorText.empty()) << cases[i].what;
    }
    EXPECT_EQ(tasks[0].response().body, "tidak ada");
    EXPECT_TRUE(capture.contains("[Http]"));
}

// The limit is inclusive: the 10 bytes of /hello pass with a limit of 10 and are refused with 9.
TEST_F(HttpClientTest, ABodyOverTheRequestsLimitIsRefusedWhetherDeclaredOrNot) {
    HttpClient client;
    LogCapture capture;
    struct Case {
        const char* path;
        HttpBodyTarget target;
        std::uint64_t limit;
        bool refused;
    };
    const Case cases[] = {
        {"/big", HttpBodyTarget::Memory, 256 * 1024, true},          // declared length over the limit
        {"/big-unsized", HttpBodyTarget::Memory, 256 * 1024, true},  // chunked: counted as it arrives
        {"/big-unsized", HttpBodyTarget::File, 256 * 1024, true},
        {"/big", HttpBodyTarget::Memory, kBigSize, false},  // exactly at the limit
        {"/hello", HttpBodyTarget::Memory, 10, false},
        {"/hello", HttpBodyTarget::Memory, 9, true},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = url(c.path);
        request.target = c.target;
        request.downloadPath = tempPath("limited.bin");
        request.maxBodyBytes = c.limit;
        HttpTask task = client.send(request);
        ASSERT_TRUE(pumpUntilDone(client, task)) << c.path;
        const HttpResponse& r = task.response();
        EXPECT_EQ(r.error, c.refused ? HttpError::TooLarge : HttpError::None) << c.path << " " << c.limit;
        // Holds for refused answers too, so the client must stop before storing the piece that
        // goes over the limit, not after it.
        EXPECT_LE(r.body.size(), c.limit) << c.path;
        EXPECT_LE(r.bytesReceived, c.limit) << c.path;
        if (c.refused) {
            // The message names the limit in force, so a log line is enough to see which request's
            // limit was too small.
            EXPECT_NE(r.errorText.find(std::to_string(c.limit) + " bytes allowed"), std::string::npos) << r.errorText;
            // A refused download must leave nothing at the target path, where a later reader could
            // take it for a complete file.
            EXPECT_FALSE(std::filesystem::exists(request.downloadPath)) << c.path;
        }
    }
    EXPECT_TRUE(capture.contains("[Http] too large error for " + url("/big")));
}

TEST_F(HttpClientTest, ARequestThatSetsNoLimitStopsAnEndlessAnswerAtTheDefault) {
    HttpClient client;
    LogCapture capture;
    // The peak only ever rises, so the difference at the end is what the three requests added to
    // it.
    const long before = test::peakResidentKiB();
    HttpRequest memory;
    memory.url = url("/endless");
    HttpRequest image = memory;
    image.target = HttpBodyTarget::Image;
    // None of the three sets maxBodyBytes. They cover a body kept in memory, one meant for
    // decoding as a picture, and a POST.
    for (const HttpRequest& request : {memory, image, HttpRequest{HttpMethod::Post, url("/endless")}}) {
        HttpTask task = client.send(request);
        ASSERT_TRUE(pumpUntilDone(client, task, 20s));
        const HttpResponse& r = task.response();
        EXPECT_EQ(r.error, HttpError::TooLarge);
        EXPECT_LE(r.bytesReceived, HttpRequest::kDefaultMaxBodyBytes);
        EXPECT_LE(r.body.size(), HttpRequest::kDefaultMaxBodyBytes);
    }
    // A client that kept buffering and checked the size only at the end would fail here, even if
    // it reported the right error.
    EXPECT_LT(test::peakResidentKiB() - before, test::kPeakSlackKiB) << "KiB over the peak before";
    EXPECT_TRUE(capture.contains("[Http] too large error for " + url("/endless")));
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
    HttpClient client;
    auto task = client.get(url("/moved"));
    ASSERT_TRUE(pumpUntilDone(client, task));
    EXPECT_TRUE(task.response().succeeded());
    EXPECT_EQ(task.response().body, "halo dunia");
    // /moved sets no such header and /hello does, so the value can only come from the last answer.
    EXPECT_EQ(task.response().header("X-Jalur"), "satu") << "headers are the final response's";
}

TEST_F(HttpClientTest, RedirectsGoOnlyWhereTheRequestAllowsAndTheAnswerNamesWhereItCameFrom) {
    HttpClient client;
    LogCapture capture;
    struct Case {
        const char* what;
        std::string url;
        HttpRedirects rule;
        HttpError error;
        int status;
        std::string from;
        bool clockHeard;
    };
    // The same redirect to a plain outside address is followed under NoDowngrade, since http to
    // http is no step down, and refused under HttpsOrThisMachine. A refused redirect reports the
    // answer that asked for it: status 307 and that hop's address, so the last row names /to-plain
    // and not the address first requested.
    const Case cases[] = {
        {"no redirect", url("/hello"), HttpRedirects::NoDowngrade, HttpError::None, 200, url("/hello"), true},
        {"within this machine", url("/moved"), HttpRedirects::HttpsOrThisMachine, HttpError::None, 200, url("/hello"), true},
        {"to a plain outside address", url("/to-plain"), HttpRedirects::NoDowngrade, HttpError::None, 200,
         plainUrl("/hello"), false},
        {"refused: a plain outside address", url("/to-plain"), HttpRedirects::HttpsOrThisMachine, HttpError::Redirect,
         307, url("/to-plain"), false},
        {"refused at the second hop", url("/to-plain-twice"), HttpRedirects::HttpsOrThisMachine, HttpError::Redirect,
         307, url("/to-plain"), false},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.redirects = c.rule;
        HttpTask task = client.send(request);
        ASSERT_TRUE(pumpUntilDone(client, task)) << c.what;
        const HttpResponse& r = task.response();
        EXPECT_EQ(r.error, c.error) << c.what << ": " << r.errorText;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.url, c.from) << c.what;
        // Only an answer over https or from this machine sets the clock daily claims go by.
        ServerClock::forget();
        // The answer from the plain outside address has a Date header as well, but it must not set
        // the clock, as anyone on the way could have changed it.
        EXPECT_EQ(ServerClock::heard(r), c.clockHeard) << c.what;
    }
    // The clock is shared by the whole process; clearing it keeps the last row from affecting
    // other tests.
    ServerClock::forget();
    // The log names both the address that redirected and the one not followed.
    EXPECT_TRUE(capture.contains("[Http] redirect error for " + url("/to-plain") + ": not following the redirect to " +
                                 plainUrl("/hello")));
}

TEST_F(HttpClientTest, AnHttpsAnswerIsNeverRedirectedDownToPlainHttp) {
    const auto folder = tempPath("tls");
    std::filesystem::create_directories(folder);
    const auto cert = folder / "cert.pem", key = folder / "key.pem";
    // The client connects by IP address, so the certificate has to carry that address as a
    // subjectAltName entry.
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                            "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key.string() + "' -out '" +
                            cert.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.set_keep_alive_max_count(1);  // stops at once instead of waiting on idle connections
    // The target is on this machine, yet the step from https to http alone is reason enough to
    // refuse it under the default rule.
    tls.Get("/down", [](const httplib::Request&, httplib::Response& res) { res.set_redirect(url("/hello"), 307); });
    // A relative target keeps scheme, host and port, so this redirect stays on https and is
    // followed.
    tls.Get("/up", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok", 307); });
    tls.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", kDate);
        res.set_content("aman", "text/plain");
    });
    // Binding before the thread starts gives the port that the addresses below are built from.
    const int port = tls.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { tls.listen_after_bind(); });
    const std::string base = "https://127.0.0.1:" + std::to_string(port);
    HttpClient client;
    HttpRequest request;
    // The certificate signed itself, so the handshake succeeds only if this request is told to
    // trust it.
    request.trustedCertificates = cert;
    request.url = base + "/down";
    HttpTask down = client.send(request);
    request.url = base + "/up";
    HttpTask up = client.send(request);
    // The result is only noted here. An ASSERT would return while the server thread is still
    // running, and destroying a joinable std::thread ends the process.
    const bool delivered = pumpUntilDone(client, down) && pumpUntilDone(client, up);
    tls.stop();
    serving.join();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(down.response().error, HttpError::Redirect) << down.response().errorText;
    EXPECT_EQ(down.response().status, 307);
    // The address is the one that sent the redirect, since the target was never asked.
    EXPECT_EQ(down.response().url, base + "/down");
    EXPECT_TRUE(up.response().succeeded()) << up.response().errorText;
    EXPECT_EQ(up.response().body, "aman");
    EXPECT_EQ(up.response().url, base + "/ok");
    ServerClock::forget();
    EXPECT_TRUE(ServerClock::heard(up.response()));
    ServerClock::forget();
}

TEST_F(HttpClientTest, DownloadToFileWithProgress) {
    HttpClient client;
    HttpRequest request;
    request.url = url("/big");
    request.target = HttpBodyTarget::File;
    request.downloadPath = tempPath("paket.bin");
    // Exactly the size of the body, which the inclusive limit still lets through.
    request.maxBodyBytes = kBigSize;
    // A file already at the target shows that a finished download replaces it.
    ASSERT_TRUE(Files::writeAll(request.downloadPath, "old"));
    auto task = client.send(request);
    std::uint64_t last = 0;
    bool sawPartial = false;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The loop is written out instead of using pumpUntilDone because progress has to be sampled
    // between pumps.
    while (!task.isDone() && std::chrono::steady_clock::now() < deadline) {
        const std::uint64_t now = task.bytesReceived();
        EXPECT_GE(now, last) << "progress never goes back";
        last = now;
        // progress() is an optional, so it is tested before use; only a value strictly between 0
        // and 1 counts as partial.
        if (auto p = task.progress(); p && *p > 0 && *p < 1) sawPartial = true;
        client.pump();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(task.isDone());
    const HttpResponse& r = task.response();
    ASSERT_TRUE(r.succeeded()) << r.errorText;
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(task.bytesExpected(), kBigSize);
    EXPECT_EQ(task.progress(), 1.0f);
    EXPECT_EQ(r.bytesReceived, kBigSize);
    // The body went to the file, so it is not held in memory as well.
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(Files::readAll(request.downloadPath), bigBody());
    // Data is collected under the .part name, which must be gone once the download is complete.
    EXPECT_FALSE(Files::exists(request.downloadPath.string() + ".part"));
}

TEST_F(HttpClientTest, FailedOrAbortedDownloadsKeepTheOldFile) {
    HttpClient client;
    const auto path = tempPath("paket.bin");
    ASSERT_TRUE(Files::writeAll(path, "old"));

    HttpRequest missing;
    missing.url = url("/missing");
    missing.target = HttpBodyTarget::File;
    missing.downloadPath = path;
    auto notFound = client.send(missing);
    ASSERT_TRUE(pumpUntilDone(client, notFound));
    EXPECT_EQ(notFound.response().status, 404);
    // The target is a file, but a 404 page must not replace the old content. It is handed over in
    // memory so the caller can still read it.
    EXPECT_EQ(notFound.response().body, "tidak ada") << "error bodies stay in memory";

    // Copies the request and so keeps the file target and the path; only the address and the limit
    // change.
    HttpRequest big = missing;
    big.url = url("/big");
    big.maxBodyBytes = kBigSize;
    bool called = false;
    auto aborted = client.send(big, [&](const HttpResponse& r) {
        called = true;
        EXPECT_EQ(r.error, HttpError::Aborted);
    });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // There is no pump in this loop: the count rises while the transfer runs in the background.
    // Waiting for 256 KiB of about 3 MiB makes sure the abort comes in the middle.
    while (aborted.bytesReceived() < 256 * 1024 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    aborted.abort();
    // An aborted task is still delivered through pump() and its callback still runs, so callers
    // have one place to clean up.
    ASSERT_TRUE(pumpUntilDone(client, aborted));
    EXPECT_TRUE(called);
    EXPECT_EQ(aborted.response().error, HttpError::Aborted);
    EXPECT_LT(aborted.response().bytesReceived, kBigSize);
    // The old content survives because the partial data never touched the target path.
    EXPECT_EQ(Files::readAll(path), "old");
    EXPECT_FALSE(Files::exists(path.string() + ".part"));

    HttpRequest noFolder = big;
    noFolder.url = url("/hello");
    // tempPath creates only the parent folder, so this one is missing and the file can't be
    // opened. The client reports a File error.
    noFolder.downloadPath = tempPath("no-such-folder") / "x.bin";
    LogCapture capture;
    auto unwritable = client.send(noFolder);
    ASSERT_TRUE(pumpUntilDone(client, unwritable));
    EXPECT_EQ(unwritable.response().error, HttpError::File);
}

TEST_F(HttpClientTest, TextureDownloadDecodes) {
    HttpClient client;
    HttpRequest request;
    request.url = url("/picture.png");
    request.target = HttpBodyTarget::Image;
    request.imageMaxSide = 10;
    auto task = client.send(request);
    HttpRequest bad = request;
    bad.url = url("/notpicture.png");
    auto broken = client.send(bad);
    ASSERT_TRUE(pumpUntilDone(client, task));
    ASSERT_TRUE(pumpUntilDone(client, broken));
    const HttpResponse& r = task.response();
    ASSERT_TRUE(r.succeeded()) << r.errorText;
    ASSERT_TRUE(r.image.has_value());
    // The picture is 40 by 20; limiting the longer side to 10 divides both sides by 4 and keeps
    // the proportions.
    EXPECT_EQ(r.image->size(), (ImageSize{10, 5}));
    // Index 1 is the second channel of the first pixel. The picture has a single colour, so
    // scaling leaves its value at 99.
    EXPECT_EQ(r.image->pixels[1], 99);
    EXPECT_EQ(broken.response().error, HttpError::Image);
    // The transfer itself worked, so the status stays 200 while the error says that decoding
    // failed.
    EXPECT_EQ(broken.response().status, 200);
    EXPECT_FALSE(broken.response().image.has_value());
}

TEST_F(HttpClientTest, ClosingTheClientSettlesEveryTask) {
    // The tasks are declared outside the block so that they outlive the client and can be read
    // after it is gone.
    HttpTask slow;
    HttpTask refused;
    {
        HttpClient client;
        slow = client.get(url("/slow"));
        refused = client.get("gopher://x");
        // Gives the slow request time to get under way, so the client closes with a transfer still
        // running.
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(slow.isDone());
    EXPECT_EQ(slow.response().error, HttpError::Aborted);
    EXPECT_TRUE(refused.isDone());
    // Nothing was ever pumped, yet both tasks are settled. The invalid request keeps its own error
    // instead of being marked as aborted with the rest.
    EXPECT_EQ(refused.response().error, HttpError::InvalidRequest);
}
