#pragma once
// Asynchronous HTTP over one background thread. Requests run concurrently;
// their completions are handed to the main thread by pump(), which the
// frame loop calls once a frame, so callbacks and isDone() only change
// there. A routine waits with waitUntil([&] { return task.isDone(); }).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/http/HttpTypes.h"

namespace zup {

namespace http_detail {
struct TaskState;
class Engine;
}  // namespace http_detail

/// The main thread's handle on one request.
class HttpTask {
public:
    HttpTask() = default;

    /// False for a default-constructed task.
    bool valid() const { return state_ != nullptr; }
    /// True once pump() has delivered the response.
    bool isDone() const;
    /// The response; an empty one until isDone().
    const HttpResponse& response() const;
    /// Body bytes received so far (any thread may have written them).
    std::uint64_t bytesReceived() const;
    /// The announced body length; none when the server did not say.
    std::optional<std::uint64_t> bytesExpected() const;
    /// Received over expected in 0..1; none while the length is unknown.
    std::optional<float> progress() const;
    /// Stops the transfer; it completes with HttpError::Aborted at a later pump().
    void abort();

private:
    friend class HttpClient;
    explicit HttpTask(std::shared_ptr<http_detail::TaskState> state) : state_(std::move(state)) {}
    std::shared_ptr<http_detail::TaskState> state_;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    /// Stops every transfer; their tasks read as done and aborted, callbacks are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The game's client; the app pumps it from the frame loop's FrameStart hook.
    static HttpClient& shared();

    /// Starts the request. onDone runs in a later pump() on the main thread.
    /// A request that cannot start (bad URL or scheme) still completes, with
    /// HttpError::InvalidRequest, through pump().
    HttpTask send(HttpRequest request, Callback onDone = {});
    /// A GET of the URL into memory.
    HttpTask get(std::string url, std::vector<HttpHeader> headers = {}, Callback onDone = {});
    /// A POST of the body into memory.
    HttpTask post(std::string url, std::string body, std::vector<HttpHeader> headers = {}, Callback onDone = {});

    /// Delivers finished requests on the calling (main) thread: marks their
    /// tasks done and runs their callbacks, in the order they finished.
    /// Returns how many were delivered.
    int pump();
    /// Requests started and not yet delivered.
    int pendingCount() const;

private:
    std::unique_ptr<http_detail::Engine> engine_;
};

}  // namespace zup
