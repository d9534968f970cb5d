// The pure converters of the rebase.

#include <algorithm>
#include <cmath>

#include "game/economy/EkonomiRebase.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

// Works like tax brackets: each slice of the amount is scaled by its own ratio. For 1,000,000,000
// that is 10,000,000 + 18,000,000 + 45,000,000 = 73,000,000. Anything above the last limit adds
// nothing.
int64_t EkonomiRebase::Rumus(int64_t x) {
    if (x < 1) return 0;
    double sum = 0;
    for (size_t i = 0; i < RASIO.size(); ++i) {
        // An amount equal to a limit belongs wholly to the brackets below it.
        if (BATAS[i] >= x) break;
        const int64_t span = std::min(x, BATAS[i + 1]) - BATAS[i];
        sum += RASIO[i] * double(span);
    }
    // Halves go to the even neighbour (the default rounding mode).
    const int64_t rounded = int64_t(std::nearbyint(sum));
    return std::min<int64_t>(rounded, 300'000'000);
}

int64_t EkonomiRebase::RumusSaldo(int64_t x) {
    if (x < 1) return 0;
    // The floor keeps small balances whole: 20,000,000 stays 20,000,000, although the brackets
    // alone give 12,000,000.
    return std::max(Rumus(x), std::min<int64_t>(x, 30'000'000));
}

int64_t EkonomiRebase::Harga(int64_t x) { return Aktif() ? Rumus(x) : x; }

// The narrowing cannot overflow, because Rumus stays within 300,000,000.
int32_t EkonomiRebase::HargaInt(int32_t x) { return Aktif() ? int32_t(Rumus(x)) : x; }

int32_t EkonomiRebase::HadiahMisi(int32_t x) {
    if (!Aktif() || x <= 2'000'000) return x;
    // Only the part above 2,000,000 is cut to a tenth: 5,000,000 becomes 2,300,000.
    return (x - 2'000'000) / 10 + 2'000'000;
}

int64_t EkonomiRebase::BiayaGacha(int64_t x) {
    if (!Aktif() || x < 1) return x;
    if (x == 100'000'000) return 1'200'000;
    if (x == 1'000'000'000) return 10'000'000;
    // Division drops the remainder, so without the minimum a cost below 50 would become free.
    return std::max<int64_t>(1, x / 50);
}

int64_t EkonomiRebase::KoinHadiahGacha(int64_t x) {
    if (!Aktif() || x <= 0) return x;
    return std::max<int64_t>(1, x / 50);
}

int64_t EkonomiRebase::KoinBannerGacha(int64_t x) {
    if (!Aktif() || x < 1) return x;
    if (x < 5'000'000) return KoinHadiahGacha(x);
    // Takes the first step that is not below the amount, so values between steps round up:
    // 60,000,000 falls under 80,000,000 and gives 900,000. Both tables must keep the same order.
    for (size_t i = 0; i < GACHA_KOIN_LAMA.size(); ++i) {
        if (GACHA_KOIN_LAMA[i] >= x) return GACHA_KOIN_BARU[i];
    }
    return 15'000'000;
}

int64_t EkonomiRebase::KoinTokoHoki(int64_t x) {
    if (!Aktif() || x < 1) return x;
    if (x <= 800'000'000) return 15'000'000;
    if (x <= 1'700'000'000) return 28'000'000;
    if (x <= 3'500'000'000) return 55'000'000;
    return 70'000'000;
}

std::string EkonomiRebase::NamaTokoHoki(const std::string& nama, int64_t koinLama) {
    return Aktif() && koinLama > 0 ? Singkat(KoinTokoHoki(koinLama)) : nama;
}

std::string EkonomiRebase::Singkat(int64_t v) {
    // Indonesian number rules give the decimal comma, as in 2,500,000 to "2,5 JT".
    const Culture& id = Culture::indonesian();
    if (v > 999'999) return NumberFormat::format(double(v) / 1'000'000.0, "0.#", id) + " JT";
    if (v >= 1'000) return NumberFormat::format(double(v) / 1'000.0, "0.#", id) + " RB";
    return NumberFormat::format(v, "N0", id);
}

int64_t EkonomiRebase::KompensasiMinus(int64_t lama) { return Aktif() ? 5'000'000 : lama; }

bool EkonomiRebase::AdminSetKoinBoleh(int64_t target) {
    if (Aktif() && target > 300'000'000) {
        Log::warning(TextFormat::format("💱 [EkonomiRebase] SET_COIN admin {0:N0} DITOLAK (> {1:N0}, skala baru).", target,
                                        int64_t(300'000'000)));
        return false;
    }
    return true;
}

}  // namespace zup::game
