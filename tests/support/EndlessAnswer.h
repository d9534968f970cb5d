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

#if defined(__SANITIZE_ADDRESS__)
#define ZUP_ENDLESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUP_ENDLESS_SANITIZED 1
#endif
#endif

/// How far a fetch cut at its limit may raise the peak memory, in KiB. The sanitizer's allocator
/// keeps freed blocks a while and shadows every byte, so it gets more room; an answer read
/// without a limit takes gigabytes either way.
#ifdef ZUP_ENDLESS_SANITIZED
inline constexpr long kPeakSlackKiB = 64 * 1024;
#else
inline constexpr long kPeakSlackKiB = 8 * 1024;
#endif

/// The most resident memory this process has held, in KiB.
inline long peakResidentKiB() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

}  // namespace zup::test
