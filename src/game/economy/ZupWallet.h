#pragma once
// The stored balances. Coins are a signed 64-bit number kept as decimal text
// under "PLAYER_MONEY" (older versions kept an integer there, migrated on the
// first read); diamonds are an integer under "GACHA_TOKEN_HOKI". Neither is
// ever stored below 0. The read cache is only a speed aid: a cached value is
// used while the stored text still equals the cached one.

#include <cstdint>
#include <optional>

namespace zup::game {

class ZupWallet {
public:
    static constexpr const char* KUNCI_KOIN = "PLAYER_MONEY";
    static constexpr const char* KUNCI_DIAMOND = "GACHA_TOKEN_HOKI";

    /// The coin balance; none when "PLAYER_MONEY" is missing, empty or not a
    /// 64-bit decimal number. An old integer balance is migrated to text first.
    static std::optional<int64_t> TryGetKoin();
    /// TryGetKoin, or 0 when it fails.
    static int64_t GetKoin();
    /// Stores max(0, nilai) as decimal text; asks for a coalesced save when `simpan`.
    static void SetKoin(int64_t nilai, bool simpan = true);
    /// Reports the amount to the rebase's new-coin count, then stores
    /// max(0, balance + jumlah), an unreadable balance counting as 0 and the
    /// sum saturating at the largest 64-bit value. Returns the new balance.
    static int64_t TambahKoin(int64_t jumlah, bool simpan = true);

    /// The diamond balance, 0 when missing.
    static int32_t GetDiamond();
    /// Stores max(0, nilai); asks for a coalesced save when `simpan`.
    static void SetDiamond(int32_t nilai, bool simpan = true);
    /// Adds in 64-bit arithmetic clamped to 0..2,147,483,647; returns the new balance.
    static int32_t TambahDiamond(int32_t jumlah, bool simpan = true);

    /// Forgets both cached values.
    static void BuangCache();
    /// Forgets the cached coin text and both values (starts that keep static memory).
    static void ResetStatic();

    /// Rewrites an old integer coin balance as text (a negative one becomes
    /// the rebase's compensation); returns the migrated value, none when the
    /// key holds no integer. Logs the migration.
    static std::optional<int64_t> MigrasiInt();
};

}  // namespace zup::game
