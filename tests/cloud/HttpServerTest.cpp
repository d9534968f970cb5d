// Our HTTP front in process: what is decided from the headers, what a route
// that throws answers, and the one proof check the saved games and the sync
// service share.
#include "cloud/HttpServer.h"

#include <gtest/gtest.h>

#include <atomic>

#include "../platform/fs/TempFolder.h"
#include "CloudClient.h"
#include "cloud/CloudServer.h"
#include "cloud/SqliteSaveStorage.h"
#include "cloud/SyncService.h"
#include "cloud/SyncStorage.h"

using namespace zup;
using namespace zup::cloud;
using namespace std::chrono_literals;

namespace {

Request post(std::string path, std::string body = {}, std::vector<std::pair<std::string, std::string>> headers = {}) {
    Request r;
    r.method = "POST";
    r.path = std::move(path);
    r.body = std::move(body);
    r.headers = std::move(headers);
    r.remoteAddress = "127.0.0.1";
    return r;
}

struct Routes {
    HttpServer http;
    std::atomic<int> handled{0};

    Routes() {
        HttpServer::Route echo;
        echo.method = "POST";
        echo.path = "/echo";
        echo.maxBodyBytes = 10;
        echo.authorize = [](Request& r) -> std::optional<Response> {
            if (r.header("authorization") != "ok") return Response::error(401, "no");
            return std::nullopt;
        };
        echo.handle = [this](const Request& r) {
            ++handled;
            const std::string* q = r.param("q");
            return Response{200, "text/plain", r.body + "|" + (q ? *q : "-") + "|" + r.header("X-CASE")};
        };
        http.add(echo);
        http.add({"POST", "/throws", 10, {}, {}, [](const Request&) -> Response { throw std::runtime_error("boom"); }});
        http.add({"POST", "/refuses-badly", 10, [](Request&) -> std::optional<Response> { throw 7; }, {},
                  [this](const Request&) {
                      ++handled;
                      return Response{};
                  }});
    }
};

}  // namespace

TEST(HttpServer, WhatIsDecidedBeforeTheHandler) {
    Routes routes;
    const std::pair<std::string, std::string> ok{"Authorization", "ok"};
    std::vector<std::pair<std::string, std::string>> many(70, {"X-Many", "1"});
    many.push_back(ok);
    struct Case {
        const char* what;
        Request request;
        int status;
        bool handled;
    };
    Request get = post("/echo", "", {ok});
    get.method = "GET";
    const Case cases[] = {
        {"a known route", post("/echo", "abc", {ok}), 200, true},
        {"no such path", post("/nope", "", {ok}), 404, false},
        {"a known path with another method", get, 404, false},
        {"refused by the route's check", post("/echo", "abc"), 401, false},
        {"the check comes before the size", post("/echo", std::string(11, 'x')), 401, false},
        {"a body past the route's limit", post("/echo", std::string(11, 'x'), {ok}), 413, false},
        {"too many headers", post("/echo", "", many), 431, false},
        {"headers too long", post("/echo", "", {ok, {"X-Long", std::string(17000, 'l')}}), 431, false},
        {"a handler that throws", post("/throws"), 500, false},
        {"a check that throws", post("/refuses-badly"), 500, false},
    };
    for (const Case& c : cases) {
        const int before = routes.handled;
        const Response r = routes.http.respond(c.request);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(routes.handled - before, c.handled ? 1 : 0) << c.what;
        if (c.status != 200) {
            EXPECT_EQ(r.contentType, "application/json") << c.what;
        }
    }
}

TEST(HttpServer, OverTheNetworkAThrowingRouteAnswers500AndAnOverlongChunkedBodyClosesUnhandled) {
    Routes routes;
    HttpServerSettings settings;
    settings.bindAddress = "127.0.0.1";
    std::string error;
    ASSERT_TRUE(routes.http.start(settings, error)) << error;
    const std::string base = "http://127.0.0.1:" + std::to_string(routes.http.port());
    test::HonestClient client;
    const HttpResponse echoed = client.post(base + "/echo?q=a%20b&q=second", "hi", {{"Authorization", "ok"}, {"x-case", "C"}});
    EXPECT_EQ(echoed.status, 200);
    EXPECT_EQ(echoed.body, "hi|a b|C") << "decoded query, first value, headers by any case";
    EXPECT_EQ(client.post(base + "/throws", "", {}).status, 500);
    EXPECT_EQ(client.post(base + "/echo", "again", {{"Authorization", "ok"}}).status, 200) << "still serving";

    test::RawConnection chunked(routes.http.port());
    const int before = routes.handled;
    chunked.send("POST /echo HTTP/1.1\r\nHost: x\r\nAuthorization: ok\r\nTransfer-Encoding: chunked\r\n\r\n");
    chunked.send("8\r\n12345678\r\n8\r\n12345678\r\n0\r\n\r\n");
    EXPECT_TRUE(chunked.closedWithin(3s));
    EXPECT_EQ(routes.handled, before);
    routes.http.stop();
}

TEST(HttpServer, TheProofCheckGivenToTheStoreDecidesForSavesAndSyncAlike) {
    test::TempFolder tmp;
    const std::string db = (tmp.path() / "cloud.db").string();
    std::string error;
    auto saves = SqliteSaveStorage::open(db, error);
    auto syncs = SqliteSyncStorage::open(db, error);
    ASSERT_TRUE(saves && syncs) << error;
    int asked = 0;
    const ProofCheck tickets = [&](std::string_view proof) -> std::optional<std::string> {
        ++asked;
        if (proof == "tiket-uji") return std::string("akun1");
        return std::nullopt;
    };
    SyncService sync({}, tickets, *syncs);
    CloudServer store({}, *saves, tickets, &sync);
    const std::pair<std::string, std::string> ticket{"Authorization", "Bearer tiket-uji"};
    const std::pair<std::string, std::string> devProof{"Authorization", "Bearer " + test::devProof("akun1")};
    const std::pair<std::string, std::string> key{"X-API-KEY", "TRQZOLPUVWYEG48"};
    const std::string open = R"({"name":"zup_save"})";
    const std::string report = R"({"google_id":"akun1"})";
    EXPECT_EQ(store.http().respond(post("/v1/open", open, {ticket})).status, 200);
    EXPECT_EQ(store.http().respond(post("/v1/open", open, {devProof})).status, 401) << "no other check";
    EXPECT_EQ(store.http().respond(post("/zup/api/sync.php", report, {key, ticket})).status, 200);
    EXPECT_EQ(store.http().respond(post("/zup/api/sync.php", report, {key, devProof})).status, 401);
    EXPECT_EQ(asked, 4) << "one check a request, from its headers";
}
