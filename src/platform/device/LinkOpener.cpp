/*
 * Decides whether a link may open and keeps the accepted ones in a process-wide list. open()
 * leaves the decision to isOpenable(), which touches no shared state and so runs before the mutex
 * is taken. Readers get a copy of the list, made under that same mutex.
 */
#include "platform/device/LinkOpener.h"

#include <cctype>
#include <mutex>

#include "platform/log/Log.h"

namespace zup {

namespace {

std::mutex mutex;
std::vector<std::string> recorded;

// Only s is lowered, so prefix must already be in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool LinkOpener::isOpenable(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    // A host must follow: "https://" alone or "https:///path" opens nothing.
    const std::size_t hostEnd = url.find_first_of("/?#", rest);
    const std::string_view authority =
        url.substr(rest, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - rest);
    // Text up to the last '@' is user info, not the host: "user@host" leaves "host", while "user@"
    // leaves nothing and is refused. ":80" is refused too, being a port without a host.
    const std::size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

bool LinkOpener::open(std::string_view url) {
    if (!isOpenable(url)) {
        Log::warning("[Device] link refused (only http and https links open): " + std::string(url.substr(0, 200)));
        return false;
    }
    std::lock_guard lock(mutex);
    recorded.emplace_back(url);
    return true;
}

std::vector<std::string> LinkOpener::opened() {
    std::lock_guard lock(mutex);
    return recorded;
}

void LinkOpener::reset() {
    std::lock_guard lock(mutex);
    recorded.clear();
}

}  // namespace zup
