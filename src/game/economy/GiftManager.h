#pragma once
// The daily limit on coins received from other players (duel stakes, brawl
// rewards). The paying code asks how much may still be received, pays at most
// that, and records what it paid. Creators are not limited.

#include <cstdint>
#include <string>

#include "platform/core/Core.h"

namespace zup::game {

class GiftManager : public Behaviour {
public:
    static constexpr const char* KEY_TANGGAL = "GIFT_COIN_RECV_DATE";
    static constexpr const char* KEY_JUMLAH = "GIFT_COIN_RECV_TODAY";
    static constexpr const char* KEY_USANG = "GIFT_HISTORY";

    static inline Ref<GiftManager> Instance;

    /// Coins a player may receive per day (50,000,000 while the rebase is on).
    int64_t dailyCoinLimit = 400'000'000;

    void awake() override;
    void onDestroy() override;

    /// What may still be received today; unlimited for a creator.
    int64_t RemainingDailyReceive() const;
    /// Adds a received amount to today's count (not for creators; amounts above 0 only).
    void RecordDailyReceive(int64_t amount);

    /// Today's count: 0 when the stored date is not today; unreadable counts as 0.
    static int64_t GetDailyCoin();
    /// Stores today's date and today's count plus the amount (saturating).
    static void AddDailyCoin(int64_t amount);
    /// The device's local date, "yyyy-MM-dd".
    static std::string TodayStr();
};

}  // namespace zup::game
