/*
 * Limits how often each sender may take, storing one time per sender: the moment its allowance is
 * whole again. A take moves that time one interval later and giveBack moves it one earlier.
 * senders_ finds a sender's entry in byWhole_, which is ordered by that time, so both must change
 * together under the mutex.
 */
#include "cloud/AddressLimiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace zup::cloud {

namespace {

// One take comes back every window / allowance (a window of none refills each second).
std::chrono::steady_clock::duration takeInterval(unsigned allowance, std::chrono::seconds window) {
    // A zero allowance would divide by zero below; take() refuses before the interval matters.
    if (allowance == 0) return {};
    const std::chrono::steady_clock::duration whole = window.count() > 0 ? window : std::chrono::seconds(1);
    return whole / allowance;
}

}  // namespace

AddressLimiter::AddressLimiter(unsigned allowance, std::chrono::seconds window, std::size_t maxAddresses, Clock clock)
    : allowance_(allowance),
      interval_(takeInterval(allowance, window)),
      maxAddresses_(std::max<std::size_t>(1, maxAddresses)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

std::string AddressLimiter::senderOf(std::string_view address) {
    const std::string text(address);
    in6_addr v6{};
    // Plain IPv4 and text that is no address serve as the sender unchanged.
    if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return text;
    static constexpr std::uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    char out[INET6_ADDRSTRLEN] = {};
    // An IPv4 address mapped into IPv6 shares one allowance with its plain form.
    if (std::memcmp(v6.s6_addr, kMapped, sizeof kMapped) == 0) {
        inet_ntop(AF_INET, v6.s6_addr + 12, out, sizeof out);
        return out;
    }
    // Clearing the lower 64 bits makes all hosts of one /64 network a single sender.
    std::memset(v6.s6_addr + 8, 0, 8);
    inet_ntop(AF_INET6, &v6, out, sizeof out);
    return std::string(out) + "/64";
}

void AddressLimiter::makeRoom(Time now) {
    // A sender whose time has passed is whole, the same as one never seen, so dropping it loses
    // nothing.
    while (!byWhole_.empty() && byWhole_.begin()->first <= now) {
        senders_.erase(byWhole_.begin()->second);
        byWhole_.erase(byWhole_.begin());
    }
    // Forgetting the sender nearest to whole gives it back the least of what it spent.
    if (senders_.size() >= maxAddresses_) {
        senders_.erase(byWhole_.begin()->second);
        byWhole_.erase(byWhole_.begin());
    }
}

void AddressLimiter::setWhole(ByWhole::iterator& at, Time whole) {
    // The key cannot change in place, so the entry is reinserted. Since at refers to the iterator
    // held in senders_, that link is renewed too.
    std::string sender = std::move(at->second);
    byWhole_.erase(at);
    at = byWhole_.emplace(whole, std::move(sender));
}

bool AddressLimiter::take(std::string_view address) {
    const std::string sender = senderOf(address);
    const auto now = clock_();
    std::lock_guard lock(mutex_);
    if (allowance_ == 0) {
        ++refused_;
        return false;
    }
    auto found = senders_.find(sender);
    if (found == senders_.end()) {
        if (senders_.size() >= maxAddresses_) makeRoom(now);
        found = senders_.emplace(sender, byWhole_.emplace(now, sender)).first;
    }
    ByWhole::iterator& at = found->second;
    const auto spent = std::max(at->first, now) - now;
    // With 3 takes per 60 s the interval is 20 s: three takes at once find 0, 20 and 40 s spent
    // and pass, while a fourth finds 60, above 40, and is refused until 20 s have gone by.
    if (spent > interval_ * (allowance_ - 1)) {
        ++refused_;
        return false;
    }
    setWhole(at, now + spent + interval_);
    return true;
}

void AddressLimiter::giveBack(std::string_view address) {
    const auto now = clock_();
    std::lock_guard lock(mutex_);
    auto found = senders_.find(senderOf(address));
    if (found == senders_.end()) return;
    // Never earlier than now, so returned takes cannot add up to more than the full allowance.
    setWhole(found->second, std::max(now, found->second->first - interval_));
}

std::uint64_t AddressLimiter::refused() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

}  // namespace zup::cloud
