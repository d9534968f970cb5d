#pragma once
// The cloud store's HTTP(S) front, over libmicrohttpd. Routes go by method and
// path; each has a body limit and a check that runs on the headers alone, so a
// sender refused there never has its body read. Connections are bounded in
// number (overall and per address), in memory, in idle time and in the time
// their request headers and body may take, and past a soft limit the oldest
// idle ones make way for new ones (a crowd's by its addresses, a steady upload
// last), so slow or idle senders cannot starve an honest one. The bytes held for
// answers being read are bounded too: past them the slowest reader goes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zup::cloud {

struct Request {
    std::string method;
    /// Without the query.
    std::string path;
    /// Decoded, in the order sent.
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;
    /// Set by the route's check: the account the sender proved to be.
    std::string account;

    /// The first value of the query parameter; none when it is absent.
    const std::string* param(std::string_view name) const;
    /// The first header of that name (compared without case); empty when absent.
    std::string header(std::string_view name) const;
};

struct Response {
    int status = 200;
    /// Empty: none sent.
    std::string contentType;
    std::string body;

    static Response json(int status, std::string body);
    /// {"error":why}
    static Response error(int status, std::string_view why);
};

struct HttpLimits {
    unsigned maxConnections = 1024;
    unsigned maxConnectionsPerAddress = 32;
    /// A connection that sends or takes nothing this long is closed.
    unsigned idleTimeoutSeconds = 15;
    /// From its first byte (or the end of the previous request), a request's headers must be in by then.
    unsigned headerTimeoutSeconds = 10;
    /// From the end of its headers, a request's body must be in by then.
    unsigned bodyTimeoutSeconds = 60;
    /// Past this many connections, each new one closes the one that has waited longest for a
    /// request; kept below maxConnections, so an honest sender always finds a place.
    unsigned softConnections = 896;
    /// Bytes held for answers in progress; past it the reader taking its answer slowest is closed.
    std::size_t answerMemory = std::size_t(64) << 20;
    std::size_t maxHeaderCount = 64;
    std::size_t maxHeaderBytes = 16 * 1024;
    /// Each connection's buffer for its request line, headers and reading; longer headers get 431.
    std::size_t connectionMemory = 32 * 1024;
    unsigned threads = 4;
};

struct HttpServerSettings {
    std::string bindAddress = "0.0.0.0";
    int port = 0;
    /// Both set: HTTPS with this certificate and key (PEM text).
    std::string tlsCertPem, tlsKeyPem;
    HttpLimits limits;
};

class HttpServer {
public:
    using Check = std::function<std::optional<Response>(Request&)>;
    using Handler = std::function<Response(const Request&)>;
    struct Route {
        std::string method, path;
        std::size_t maxBodyBytes = 64 * 1024;
        /// Runs on the request before its body is read (the body is empty then) and may note
        /// who sent it in Request::account; an answer here ends the request. None: go on.
        Check authorize;
        /// The answer to a body over maxBodyBytes; none: 413.
        Handler tooLarge;
        Handler handle;
        /// True: the route answers every path that begins with path.
        bool prefix = false;
    };

    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void add(Route route);
    /// The header bounds respond() and admit() hold requests to (start() takes them from its settings).
    void setHeaderBounds(std::size_t maxCount, std::size_t maxBytes);

    /// What is decided before the body is read: the route, and an answer when the request ends here
    /// (no route, headers over the bounds, refused by the route's check, a body announced too large).
    struct Admission {
        const Route* route = nullptr;
        std::optional<Response> answer;
    };
    Admission admit(Request& headersOnly, std::optional<std::uint64_t> announcedBodyBytes) const;
    /// The answer to a whole request by the steps a connection takes; for tests and fuzzing.
    Response respond(Request request) const;

    /// Listens and serves on background threads; false with error set.
    bool start(const HttpServerSettings& settings, std::string& error);
    /// The port listened on; 0 before start().
    int port() const;
    /// Closes every connection after the requests being handled; idempotent.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<Route>> routes_;
    std::size_t maxHeaderCount_ = HttpLimits{}.maxHeaderCount;
    std::size_t maxHeaderBytes_ = HttpLimits{}.maxHeaderBytes;
};

/// A route's answer, with anything the handler throws turned into a 500 (logged).
Response runHandler(const HttpServer::Handler& handler, const Request& request);

}  // namespace zup::cloud
