#pragma once
// How often one sender may do something that costs the store (register an
// account, guess a link code): an allowance per address that refills evenly
// over a window, so a burst of the whole allowance passes and then one more
// every window / allowance. An IPv6 sender counts by its /64, the block one
// subscriber is given. The addresses tracked are bounded; when they are all in
// use, the sender whose allowance is nearest to whole is forgotten to make room,
// so a crowd of addresses can never lock newcomers out.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zup::cloud {

class AddressLimiter {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// allowance per window; clock: none for the steady clock (tests give their own).
    AddressLimiter(unsigned allowance, std::chrono::seconds window, std::size_t maxAddresses = 65536, Clock clock = {});

    /// Takes one of the sender's allowance; false, with nothing taken, when none is left.
    bool take(std::string_view address);
    /// Gives one back, for a call that turned out not to count.
    void giveBack(std::string_view address);
    /// Takes refused so far.
    std::uint64_t refused() const;

    /// What an address counts as: an IPv6 address by its /64, an IPv4-mapped one as IPv4.
    static std::string senderOf(std::string_view address);

private:
    using Time = std::chrono::steady_clock::time_point;
    // Each sender is kept as the time its allowance is whole again, in that order, so the one
    // nearest to whole is the first: what it has spent is whole - now, one take per interval.
    using ByWhole = std::multimap<Time, std::string>;

    /// Makes room for one more sender: forgets those whole again, else the one nearest to it.
    void makeRoom(Time now);
    void setWhole(ByWhole::iterator& at, Time whole);

    unsigned allowance_;
    std::chrono::steady_clock::duration interval_;
    std::size_t maxAddresses_;
    Clock clock_;
    mutable std::mutex mutex_;
    ByWhole byWhole_;
    std::unordered_map<std::string, ByWhole::iterator> senders_;
    std::uint64_t refused_ = 0;
};

}  // namespace zup::cloud
