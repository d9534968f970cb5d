#include "cloud/AddressLimiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace zup::cloud {

AddressLimiter::AddressLimiter(unsigned allowance, std::chrono::seconds window, std::size_t maxAddresses, Clock clock)
    : allowance_(allowance),
      perSecond_(window.count() > 0 ? double(allowance) / double(window.count()) : double(allowance)),
      maxAddresses_(std::max<std::size_t>(1, maxAddresses)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

std::string AddressLimiter::senderOf(std::string_view address) {
    const std::string text(address);
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return text;
    static constexpr std::uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    char out[INET6_ADDRSTRLEN] = {};
    if (std::memcmp(v6.s6_addr, kMapped, sizeof kMapped) == 0) {
        inet_ntop(AF_INET, v6.s6_addr + 12, out, sizeof out);
        return out;
    }
    std::memset(v6.s6_addr + 8, 0, 8);
    inet_ntop(AF_INET6, &v6, out, sizeof out);
    return std::string(out) + "/64";
}

void AddressLimiter::refill(Allowance& a, std::chrono::steady_clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - a.at).count();
    if (seconds > 0) a.left = std::min(allowance_, a.left + seconds * perSecond_);
    a.at = now;
}

void AddressLimiter::forgetRefilled(std::chrono::steady_clock::time_point now) {
    for (auto it = senders_.begin(); it != senders_.end();) {
        refill(it->second, now);
        it = it->second.left >= allowance_ ? senders_.erase(it) : std::next(it);
    }
}

bool AddressLimiter::take(std::string_view address) {
    const std::string sender = senderOf(address);
    const auto now = clock_();
    std::lock_guard lock(mutex_);
    auto found = senders_.find(sender);
    if (found == senders_.end()) {
        if (senders_.size() >= maxAddresses_) forgetRefilled(now);
        if (senders_.size() >= maxAddresses_ || allowance_ < 1) {
            ++refused_;
            return false;
        }
        found = senders_.emplace(sender, Allowance{allowance_, now}).first;
    }
    Allowance& a = found->second;
    refill(a, now);
    if (a.left < 1) {
        ++refused_;
        return false;
    }
    a.left -= 1;
    return true;
}

void AddressLimiter::giveBack(std::string_view address) {
    const auto now = clock_();
    std::lock_guard lock(mutex_);
    auto found = senders_.find(senderOf(address));
    if (found == senders_.end()) return;
    refill(found->second, now);
    found->second.left = std::min(allowance_, found->second.left + 1);
}

std::uint64_t AddressLimiter::refused() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

}  // namespace zup::cloud
