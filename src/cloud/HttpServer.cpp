#include "cloud/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "cloud/AddressLimiter.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/log/LogExcerpt.h"

namespace zup::cloud {

namespace {

constexpr const char* kTag = "[CloudHttp] ";

bool sameNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<std::uint64_t> parseLength(const char* text) {
    if (!text) return std::nullopt;
    const std::string_view s(text);
    std::uint64_t n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

}  // namespace

const std::string* Request::param(std::string_view name) const {
    for (const auto& [k, v] : query)
        if (k == name) return &v;
    return nullptr;
}

std::string Request::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (sameNoCase(k, name)) return v;
    return {};
}

Response Response::json(int status, std::string body) { return Response{status, "application/json", std::move(body)}; }

Response Response::error(int status, std::string_view why) {
    JsonWriter w;
    w.beginObject();
    w.key("error");
    w.writeString(why);
    w.endObject();
    return json(status, w.take());
}

namespace {

// What a route's code that threw answers; the request is logged, not the exception's way out.
Response failure(const Request& request, const char* what) {
    Log::error(std::string(kTag) + request.method + " " + logExcerpt(request.path) + " failed: " + what);
    return Response::error(500, "internal error");
}

}  // namespace

Response runHandler(const HttpServer::Handler& handler, const Request& request) {
    try {
        return handler(request);
    } catch (const std::exception& ex) {
        return failure(request, ex.what());
    } catch (...) {
        return failure(request, "unknown exception");
    }
}

// ---------------------------------------------------------------------------
// Routing, the same with or without a network.

void HttpServer::add(Route route) { routes_.push_back(std::make_unique<Route>(std::move(route))); }

void HttpServer::setHeaderBounds(std::size_t maxCount, std::size_t maxBytes) {
    maxHeaderCount_ = maxCount;
    maxHeaderBytes_ = maxBytes;
}

HttpServer::Admission HttpServer::admit(Request& r, std::optional<std::uint64_t> announcedBodyBytes) const {
    std::size_t headerBytes = 0;
    for (const auto& [k, v] : r.headers) headerBytes += k.size() + v.size();
    if (r.headers.size() > maxHeaderCount_ || headerBytes > maxHeaderBytes_)
        return {nullptr, Response::error(431, "request headers too large")};
    const auto found = std::find_if(routes_.begin(), routes_.end(),
                                    [&](const auto& route) {
                                        return route->method == r.method &&
                                               (route->prefix ? r.path.rfind(route->path, 0) == 0 : route->path == r.path);
                                    });
    if (found == routes_.end()) return {nullptr, Response::error(404, "not found")};
    const Route& route = **found;
    if (route.authorize) {
        try {
            if (auto refused = route.authorize(r)) return {&route, std::move(refused)};
        } catch (const std::exception& ex) {
            return {&route, failure(r, ex.what())};
        } catch (...) {
            return {&route, failure(r, "unknown exception")};
        }
    }
    if (announcedBodyBytes && *announcedBodyBytes > route.maxBodyBytes)
        return {&route, route.tooLarge ? runHandler(route.tooLarge, r) : Response::error(413, "body too large")};
    return {&route, std::nullopt};
}

Response HttpServer::respond(Request request) const {
    // The check sees the request as a connection has it then: without its body.
    std::string body = std::move(request.body);
    request.body.clear();
    Admission a = admit(request, body.size());
    if (a.answer) return std::move(*a.answer);
    request.body = std::move(body);
    return runHandler(a.route->handle, request);
}

// ---------------------------------------------------------------------------
// The network, through libmicrohttpd.

namespace {

// Where a connection's request stands; the first two have deadlines.
enum class Phase { Headers, Body, Answer };

using Clock = std::chrono::steady_clock;

// An answer's bytes, held until the reader has taken them all.
struct Answer {
    std::string body;
    /// Handed to the library for sending so far.
    std::atomic<std::uint64_t> sent{0};
    Clock::time_point since;
};

// One accepted connection, from its start to its close.
struct ConnectionState {
    MHD_socket fd = MHD_INVALID_SOCKET;
    /// Who holds the place: the address, an IPv6 one by its /64.
    std::string sender;
    Clock::time_point started;
    Phase phase = Phase::Headers;
    /// In the phase since then.
    Clock::time_point since;
    bool cut = false;
    // The body coming in: its announced length, what came so far and when the last of it did.
    std::optional<std::uint64_t> announced;
    std::uint64_t received = 0;
    Clock::time_point lastBytes;
    /// The answer going out; counted in the bytes held for answers until it is done or cut.
    std::shared_ptr<Answer> answer;
};

// A body coming at a rate that ends it within its deadline (counting at least a second), with bytes
// in the last second: what an honest upload looks like, as against one that stalls or trickles.
bool steadyBody(const ConnectionState& s, Clock::time_point now, std::chrono::seconds deadline) {
    if (s.phase != Phase::Body || s.received == 0 || now - s.lastBytes >= std::chrono::seconds(1)) return false;
    if (!s.announced) return true;
    const double elapsed = std::max(1.0, std::chrono::duration<double>(now - s.since).count());
    return double(s.received) * double(deadline.count()) >= double(*s.announced) * elapsed;
}

// Bytes sent per second since the answer began, counting at least a second.
double sendingRate(const Answer& a, Clock::time_point now) {
    const double elapsed = std::max(1.0, std::chrono::duration<double>(now - a.since).count());
    return double(a.sent.load()) / elapsed;
}

ssize_t readAnswer(void* cls, std::uint64_t pos, char* buf, size_t max) {
    Answer& a = **static_cast<std::shared_ptr<Answer>*>(cls);
    if (pos >= a.body.size()) return MHD_CONTENT_READER_END_OF_STREAM;
    const std::size_t n = std::min<std::uint64_t>(max, a.body.size() - pos);
    std::memcpy(buf, a.body.data() + pos, n);
    a.sent.store(pos + n);
    return ssize_t(n);
}

void freeAnswer(void* cls) { delete static_cast<std::shared_ptr<Answer>*>(cls); }

// One request, from its headers to its answer.
struct Exchange {
    Request request;
    const HttpServer::Route* route = nullptr;
    bool answered = false;
};

std::string addressText(const sockaddr* a) {
    char text[INET6_ADDRSTRLEN] = {};
    if (a && a->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
    else if (a && a->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
    return text;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

MHD_Result collect(void* cls, MHD_ValueKind, const char* key, size_t keySize, const char* value, size_t valueSize) {
    auto& out = *static_cast<Pairs*>(cls);
    out.emplace_back(std::string(key, keySize), value ? std::string(value, valueSize) : std::string());
    return MHD_YES;
}

Request headersOf(MHD_Connection* c, const char* url, const char* method) {
    Request r;
    r.method = method ? method : "";
    r.path = url ? url : "";
    MHD_get_connection_values_n(c, MHD_GET_ARGUMENT_KIND, collect, &r.query);
    MHD_get_connection_values_n(c, MHD_HEADER_KIND, collect, &r.headers);
    if (const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
        r.remoteAddress = addressText(info->client_addr);
    return r;
}

// Answers up to this size go out with their head in one write; the places bound what they hold.
constexpr std::size_t kSmallAnswerBytes = 16 * 1024;

// A small answer is copied; a larger one's bytes are read out of the one copy the connection
// holds, as the reader takes them.
MHD_Result queue(MHD_Connection* c, const Response& r, const std::shared_ptr<Answer>& answer) {
    MHD_Response* m = nullptr;
    if (answer->body.size() <= kSmallAnswerBytes) {
        m = MHD_create_response_from_buffer(answer->body.size(), answer->body.data(), MHD_RESPMEM_MUST_COPY);
    } else {
        auto* cls = new std::shared_ptr<Answer>(answer);
        m = MHD_create_response_from_callback(answer->body.size(), 32 * 1024, &readAnswer, cls, &freeAnswer);
        if (!m) delete cls;
    }
    if (!m) return MHD_NO;
    if (!r.contentType.empty()) MHD_add_response_header(m, MHD_HTTP_HEADER_CONTENT_TYPE, r.contentType.c_str());
    const MHD_Result ok = MHD_queue_response(c, unsigned(r.status), m);
    MHD_destroy_response(m);
    return ok;
}

// The address to listen on, with the port set; false when it does not resolve.
bool listenAddress(const std::string& host, int port, sockaddr_storage& out) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    const bool known = found->ai_family == AF_INET || found->ai_family == AF_INET6;
    if (known) std::memcpy(&out, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    if (!known) return false;
    if (out.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in&>(out).sin_port = htons(std::uint16_t(port));
    else
        reinterpret_cast<sockaddr_in6&>(out).sin6_port = htons(std::uint16_t(port));
    return true;
}

}  // namespace

struct HttpServer::Impl {
    HttpServer& owner;
    MHD_Daemon* daemon = nullptr;
    HttpLimits limits;
    std::string cert, key;
    int port = 0;

    // Every open connection, for the sweeper that cuts those whose headers or body are late
    // and for making way past the soft limit.
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::unordered_set<ConnectionState*> connections;
    /// Of them, those already shut down and not yet closed by the library.
    std::size_t cutCount = 0;
    /// Closed to make way past the soft limit, not yet logged.
    std::size_t madeWay = 0;
    std::size_t softConnections = 0;
    /// Places held per sender, cut connections not counted.
    std::unordered_map<std::string, unsigned> places;
    /// Bytes of the answers in progress on connections not cut.
    std::size_t answerBytes = 0;
    /// Slow readers closed to keep them within the limit, not yet logged.
    std::size_t slowReadersCut = 0;
    std::thread sweeper;

    // What the library says while starting goes into the error; later lines are logged, a few a minute.
    std::mutex logMutex;
    bool started = false;
    std::string startMessages;
    std::chrono::steady_clock::time_point logWindow;
    int loggedInWindow = 0;

    explicit Impl(HttpServer& o) : owner(o) {}

    // The library's callbacks; cls is the Impl.
    static MHD_Result onRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char* version,
                                const char* upload, size_t* uploadSize, void** requestContext);
    static void onCompleted(void* cls, MHD_Connection* c, void** requestContext, MHD_RequestTerminationCode code);
    static void onConnection(void* cls, MHD_Connection* c, void** socketContext, MHD_ConnectionNotificationCode code);
    static void onLibraryMessage(void* cls, const char* format, va_list args);

    MHD_Result headersArrived(MHD_Connection* c, const char* url, const char* method, void** requestContext);
    MHD_Result bodyArrived(MHD_Connection* c, Exchange& x, const char* upload, size_t* uploadSize);
    MHD_Result answer(MHD_Connection* c, Response r);
    void libraryMessage(const std::string& text);
    void connectionStarted(MHD_Connection* c, void** socketContext);
    void connectionClosed(void** socketContext);
    void setPhase(MHD_Connection* c, Phase phase);
    void cut(ConnectionState& s);
    void endAnswer(ConnectionState& s);
    void makeWay(const ConnectionState& newcomer);
    ConnectionState* crowdBefore(const ConnectionState& body, const ConnectionState& newcomer, bool steadyToo);
    void keepAnswersWithin(const ConnectionState& newest);
    void sweep();
};

MHD_Result HttpServer::Impl::onRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                                       const char* upload, size_t* uploadSize, void** requestContext) {
    Impl& m = *static_cast<Impl*>(cls);
    auto* x = static_cast<Exchange*>(*requestContext);
    if (!x) return m.headersArrived(c, url, method, requestContext);
    if (x->answered) {
        *uploadSize = 0;
        return MHD_YES;
    }
    if (*uploadSize != 0) return m.bodyArrived(c, *x, upload, uploadSize);
    x->answered = true;
    m.setPhase(c, Phase::Answer);
    return m.answer(c, runHandler(x->route->handle, x->request));
}

namespace {

ConnectionState* stateOf(MHD_Connection* c) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<ConnectionState*>(info->socket_context) : nullptr;
}

}  // namespace

MHD_Result HttpServer::Impl::answer(MHD_Connection* c, Response r) {
    auto out = std::make_shared<Answer>();
    out->body = std::move(r.body);
    out->since = Clock::now();
    if (ConnectionState* s = out->body.size() > kSmallAnswerBytes ? stateOf(c) : nullptr) {
        std::lock_guard lock(mutex);
        endAnswer(*s);
        s->answer = out;
        answerBytes += out->body.size();
        keepAnswersWithin(*s);
    }
    return queue(c, r, out);
}

// Decides before a byte of the body is read.
MHD_Result HttpServer::Impl::headersArrived(MHD_Connection* c, const char* url, const char* method,
                                            void** requestContext) {
    setPhase(c, Phase::Body);
    auto* x = new Exchange;
    *requestContext = x;
    x->request = headersOf(c, url, method);
    const auto announced = parseLength(MHD_lookup_connection_value(c, MHD_HEADER_KIND, "Content-Length"));
    if (ConnectionState* s = stateOf(c)) {
        std::lock_guard lock(mutex);
        s->announced = announced;
        s->received = 0;
    }
    Admission a = owner.admit(x->request, announced);
    x->route = a.route;
    if (!a.answer) return MHD_YES;
    x->answered = true;
    setPhase(c, Phase::Answer);
    return answer(c, std::move(*a.answer));
}

MHD_Result HttpServer::Impl::bodyArrived(MHD_Connection* c, Exchange& x, const char* upload, size_t* uploadSize) {
    if (ConnectionState* s = stateOf(c)) {
        std::lock_guard lock(mutex);
        s->received += *uploadSize;
        s->lastBytes = Clock::now();
    }
    const std::size_t limit = x.route->maxBodyBytes;
    if (x.request.body.size() > limit || *uploadSize > limit - x.request.body.size()) {
        // Sent without its length and grown past the limit: the answer cannot come before the
        // body any more, so the connection closes instead.
        if (x.route->tooLarge) runHandler(x.route->tooLarge, x.request);
        Log::info(std::string(kTag) + "closed a connection whose body grew past " + std::to_string(limit) + " bytes");
        return MHD_NO;
    }
    x.request.body.append(upload, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
}

void HttpServer::Impl::onCompleted(void* cls, MHD_Connection* c, void** requestContext, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*requestContext);
    *requestContext = nullptr;
    // A kept-alive connection waits for its next request's headers from now.
    static_cast<Impl*>(cls)->setPhase(c, Phase::Headers);
}

void HttpServer::Impl::onConnection(void* cls, MHD_Connection* c, void** socketContext,
                                    MHD_ConnectionNotificationCode code) {
    Impl& m = *static_cast<Impl*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED)
        m.connectionStarted(c, socketContext);
    else
        m.connectionClosed(socketContext);
}

void HttpServer::Impl::onLibraryMessage(void* cls, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string line(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    static_cast<Impl*>(cls)->libraryMessage(line);
}

void HttpServer::Impl::libraryMessage(const std::string& text) {
    std::lock_guard lock(logMutex);
    if (!started) {
        if (startMessages.size() < 1000) startMessages += (startMessages.empty() ? "" : "; ") + text;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - logWindow > std::chrono::minutes(1)) {
        logWindow = now;
        loggedInWindow = 0;
    }
    if (++loggedInWindow <= 20) Log::info(std::string(kTag) + logExcerpt(text));
}

void HttpServer::Impl::connectionStarted(MHD_Connection* c, void** socketContext) {
    auto* s = new ConnectionState;
    if (const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD))
        s->fd = info->connect_fd;
    if (const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
        s->sender = AddressLimiter::senderOf(addressText(info->client_addr));
    s->started = s->since = Clock::now();
    *socketContext = s;
    std::lock_guard lock(mutex);
    connections.insert(s);
    ++places[s->sender];
    makeWay(*s);
}

// Past the soft limit, the connection that has waited longest for a request goes, so that idle
// senders holding the store's places cannot keep a new one waiting; when none has waited a
// second, the body that has been coming in longest, unless another address holds more places
// (its newest goes then, so a crowd's places are bounded by its addresses); else the oldest
// newcomer; and only then a body coming at a steady rate. A request being answered is never cut
// for it, nor is the connection that just came.
void HttpServer::Impl::makeWay(const ConnectionState& newcomer) {
    const auto now = Clock::now();
    const auto bodyDeadline = std::chrono::seconds(limits.bodyTimeoutSeconds);
    while (connections.size() - cutCount > softConnections) {
        ConnectionState *idle = nullptr, *sending = nullptr, *fresh = nullptr, *steady = nullptr;
        auto older = [](ConnectionState*& oldest, ConnectionState* s) {
            if (!oldest || s->since < oldest->since) oldest = s;
        };
        for (ConnectionState* s : connections) {
            if (s == &newcomer || s->cut) continue;
            if (s->phase == Phase::Headers) older(now - s->since >= std::chrono::seconds(1) ? idle : fresh, s);
            if (s->phase == Phase::Body) older(steadyBody(*s, now, bodyDeadline) ? steady : sending, s);
        }
        ConnectionState* chosen = idle      ? idle
                                  : sending ? crowdBefore(*sending, newcomer, false)
                                  : fresh   ? fresh
                                  : steady  ? crowdBefore(*steady, newcomer, true)
                                            : nullptr;
        if (!chosen) return;
        cut(*chosen);
        ++madeWay;
    }
}

// The newest connection of the address holding the most places, when that is more than the
// body's own address holds; else the body. Steady bodies are of the crowd only when all are.
ConnectionState* HttpServer::Impl::crowdBefore(const ConnectionState& body, const ConnectionState& newcomer,
                                               bool steadyToo) {
    const auto now = Clock::now();
    const auto bodyDeadline = std::chrono::seconds(limits.bodyTimeoutSeconds);
    ConnectionState* crowd = nullptr;
    unsigned most = places[body.sender];
    for (ConnectionState* s : connections) {
        if (s == &newcomer || s->cut || s->phase == Phase::Answer || (!steadyToo && steadyBody(*s, now, bodyDeadline)))
            continue;
        const unsigned held = places[s->sender];
        if (held > most || (crowd && held == most && s->sender == crowd->sender && s->started > crowd->started)) {
            crowd = s;
            most = held;
        }
    }
    return crowd ? crowd : const_cast<ConnectionState*>(&body);
}

// Past the bytes allowed for answers in progress, the reader taking its answer slowest goes; the
// answer just queued always goes out, however large.
void HttpServer::Impl::keepAnswersWithin(const ConnectionState& newest) {
    const auto now = Clock::now();
    while (answerBytes > limits.answerMemory) {
        ConnectionState* slowest = nullptr;
        double slowestRate = 0;
        for (ConnectionState* s : connections) {
            if (s == &newest || s->cut || !s->answer) continue;
            const double rate = sendingRate(*s->answer, now);
            if (!slowest || rate < slowestRate) {
                slowest = s;
                slowestRate = rate;
            }
        }
        if (!slowest) return;
        cut(*slowest);
        ++slowReadersCut;
    }
}

void HttpServer::Impl::cut(ConnectionState& s) {
    shutdown(s.fd, SHUT_RDWR);
    s.cut = true;
    ++cutCount;
    if (--places[s.sender] == 0) places.erase(s.sender);
    // Its answer's bytes go as the library closes it.
    endAnswer(s);
}

void HttpServer::Impl::endAnswer(ConnectionState& s) {
    if (!s.answer) return;
    answerBytes -= s.answer->body.size();
    s.answer.reset();
}

void HttpServer::Impl::connectionClosed(void** socketContext) {
    auto* s = static_cast<ConnectionState*>(*socketContext);
    if (!s) return;
    {
        // The library closes the socket after this returns: under the lock, the sweeper never
        // shuts a socket that may already be another connection's.
        std::lock_guard lock(mutex);
        connections.erase(s);
        if (s->cut)
            --cutCount;
        else if (--places[s->sender] == 0)
            places.erase(s->sender);
        endAnswer(*s);
    }
    delete s;
    *socketContext = nullptr;
}

void HttpServer::Impl::setPhase(MHD_Connection* c, Phase phase) {
    ConnectionState* s = stateOf(c);
    if (!s) return;
    std::lock_guard lock(mutex);
    s->phase = phase;
    s->since = Clock::now();
    // Back to waiting for a request: the last answer is done.
    if (phase == Phase::Headers) endAnswer(*s);
}

// The library's own timeout counts only silence; a sender that trickles its headers or body a
// byte at a time is never silent, so both get a deadline.
void HttpServer::Impl::sweep() {
    const auto headerDeadline = std::chrono::seconds(limits.headerTimeoutSeconds);
    const auto bodyDeadline = std::chrono::seconds(limits.bodyTimeoutSeconds);
    std::unique_lock lock(mutex);
    while (!stopping) {
        wake.wait_for(lock, std::chrono::milliseconds(250));
        const auto now = std::chrono::steady_clock::now();
        int lateHeaders = 0, lateBodies = 0;
        for (ConnectionState* s : connections) {
            if (s->cut) continue;
            if (s->phase == Phase::Headers && now - s->since >= headerDeadline) {
                cut(*s);
                ++lateHeaders;
            } else if (s->phase == Phase::Body && now - s->since >= bodyDeadline) {
                cut(*s);
                ++lateBodies;
            }
        }
        if (lateHeaders)
            Log::info(std::string(kTag) + "closed " + std::to_string(lateHeaders) + " connection(s) whose headers were late");
        if (lateBodies)
            Log::info(std::string(kTag) + "closed " + std::to_string(lateBodies) + " connection(s) whose body was late");
        if (madeWay)
            Log::info(std::string(kTag) + "closed " + std::to_string(madeWay) + " waiting connection(s) past " +
                      std::to_string(softConnections) + " to make way for new ones");
        madeWay = 0;
        if (slowReadersCut)
            Log::info(std::string(kTag) + "closed " + std::to_string(slowReadersCut) +
                      " slow reader(s) to keep the answers in progress within " +
                      std::to_string(limits.answerMemory) + " bytes");
        slowReadersCut = 0;
    }
}

HttpServer::HttpServer() : impl_(std::make_unique<Impl>(*this)) {}

HttpServer::~HttpServer() { stop(); }

bool HttpServer::start(const HttpServerSettings& settings, std::string& error) {
    Impl& m = *impl_;
    m.limits = settings.limits;
    // Below the hard limit, or the library would turn a newcomer away before it could make way.
    const unsigned hard = std::max(1u, m.limits.maxConnections);
    m.softConnections = std::min(m.limits.softConnections, hard - std::max(1u, hard / 8));
    setHeaderBounds(m.limits.maxHeaderCount, m.limits.maxHeaderBytes);
    const std::string where = settings.bindAddress + ":" + std::to_string(settings.port);
    sockaddr_storage address{};
    if (!listenAddress(settings.bindAddress, settings.port, address)) {
        error = "cannot listen on " + where + ": not an address";
        return false;
    }
    const bool tls = !settings.tlsCertPem.empty();
    if (tls && MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES) {
        error = "this libmicrohttpd has no HTTPS";
        return false;
    }
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ERROR_LOG;
    flags |= MHD_is_feature_supported(MHD_FEATURE_EPOLL) == MHD_YES ? MHD_USE_EPOLL : MHD_USE_POLL;
    if (address.ss_family == AF_INET6) flags |= MHD_USE_IPv6;
    if (tls) flags |= MHD_USE_TLS;
    m.cert = settings.tlsCertPem;
    m.key = settings.tlsKeyPem;

    std::vector<MHD_OptionItem> options = {
        {MHD_OPTION_EXTERNAL_LOGGER, intptr_t(&Impl::onLibraryMessage), &m},
        {MHD_OPTION_SOCK_ADDR, 0, &address},
        {MHD_OPTION_CONNECTION_LIMIT, intptr_t(m.limits.maxConnections), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, intptr_t(m.limits.maxConnectionsPerAddress), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, intptr_t(m.limits.idleTimeoutSeconds), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, intptr_t(m.limits.connectionMemory), nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, intptr_t(std::max(1u, m.limits.threads)), nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, intptr_t(&Impl::onCompleted), &m},
        {MHD_OPTION_NOTIFY_CONNECTION, intptr_t(&Impl::onConnection), &m},
    };
    if (tls) {
        options.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, m.cert.data()});
        options.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, m.key.data()});
    }
    options.push_back({MHD_OPTION_END, 0, nullptr});

    m.daemon = MHD_start_daemon(flags, std::uint16_t(settings.port), nullptr, nullptr, &Impl::onRequest, &m,
                                MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
    {
        std::lock_guard lock(m.logMutex);
        m.started = true;
        if (!m.daemon) {
            error = "cannot listen on " + where + (m.startMessages.empty() ? "" : ": " + m.startMessages);
            return false;
        }
    }
    if (const MHD_DaemonInfo* info = MHD_get_daemon_info(m.daemon, MHD_DAEMON_INFO_BIND_PORT)) m.port = info->port;
    if (m.port <= 0) m.port = settings.port;
    m.sweeper = std::thread([&m] { m.sweep(); });
    return true;
}

int HttpServer::port() const { return impl_->port; }

void HttpServer::stop() {
    Impl& m = *impl_;
    if (m.sweeper.joinable()) {
        {
            std::lock_guard lock(m.mutex);
            m.stopping = true;
        }
        m.wake.notify_all();
        m.sweeper.join();
    }
    if (m.daemon) {
        MHD_stop_daemon(m.daemon);
        m.daemon = nullptr;
    }
}

}  // namespace zup::cloud
