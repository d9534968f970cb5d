#pragma once
// A route that never ends its answer, and the process's peak memory, for
// tests that a fetch stops reading at its limit.
#include <httplib.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace zup::test {

/// Answers the path with `prefix` and then chunks of `fill` for ever (until the client
/// goes or the server stops). `sent`, when given, counts the bytes handed to the socket.
inline void serveEndless(httplib::Server& server, const std::string& path, std::string prefix = {},
                         char fill = ' ', std::atomic<std::uint64_t>* sent = nullptr, bool post = false) {
    auto handler = [prefix, fill, sent](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", "Sun, 03 Jan 2027 08:00:00 GMT");
        res.set_chunked_content_provider("application/octet-stream", [prefix, fill, sent](std::size_t offset,
                                                                                          httplib::DataSink& sink) {
            const std::string chunk = offset == 0 && !prefix.empty() ? prefix : std::string(64 * 1024, fill);
            if (sent) *sent += chunk.size();
            return sink.write(chunk.data(), chunk.size());
        });
    };
    if (post) server.Post(path, handler);
    else server.Get(path, handler);
}

/// The most resident memory this process has held, in KiB.
inline long peakResidentKiB() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

}  // namespace zup::test
