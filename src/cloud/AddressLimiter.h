#pragma once
// How often one sender may do something that costs the store (register an
// account, guess a link code): an allowance per address that refills evenly
// over a window, so a burst of the whole allowance passes and then one more
// every window / allowance. An IPv6 sender counts by its /64, the block one
// subscriber is given. The addresses tracked are bounded; past the bound a
// newcomer is refused until old ones have refilled.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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
    struct Allowance {
        double left = 0;
        std::chrono::steady_clock::time_point at;
    };
    /// The allowance refilled to now.
    void refill(Allowance& a, std::chrono::steady_clock::time_point now) const;
    /// Drops the addresses whose allowance is whole again; none of them differs from a newcomer.
    void forgetRefilled(std::chrono::steady_clock::time_point now);

    double allowance_;
    double perSecond_;
    std::size_t maxAddresses_;
    Clock clock_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Allowance> senders_;
    std::uint64_t refused_ = 0;
};

}  // namespace zup::cloud
