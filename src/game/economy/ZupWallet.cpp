/*
 * Reads and writes both balances through the shared preference store and keeps the last values in
 * one static cache. The getters still read the store and compare it with the cached raw value, so
 * a change made directly in the store is noticed; the setters write the store and then the cache.
 * Adding goes through the getter and setter of the same balance, and a coin read first lets
 * MigrasiInt convert an integer balance.
 */
#include "game/economy/ZupWallet.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/economy/EkonomiRebase.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberParse.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

struct Cache {
    std::string rawKoin;
    int64_t koin = 0;
    bool koinValid = false;
    int32_t rawDiamond = 0;
    int32_t diamond = 0;
    bool diamondValid = false;
};

Cache& cache() {
    static Cache c;
    return c;
}

PreferenceStore& prefs() { return PreferenceStore::shared(); }

// The store answers a getter of another type with the fallback, so a key holds
// an integer exactly when two different fallbacks give the same answer.
bool holdsInt(const char* key) { return prefs().hasKey(key) && prefs().getInt(key, 0) == prefs().getInt(key, 1); }

}  // namespace

std::optional<int64_t> ZupWallet::MigrasiInt() {
    if (!holdsInt(KUNCI_KOIN)) return std::nullopt;
    const int32_t lama = prefs().getInt(KUNCI_KOIN, 0);
    const int64_t baru = lama < 0 ? EkonomiRebase::KompensasiMinus(200'000'000) : int64_t(lama);
    // Storing text under the same key makes holdsInt false from now on, so the migration does not
    // repeat.
    SetKoin(baru, true);
    Log::info(TextFormat::format(Culture::invariant(), "[EconomyManager] MIGRASI int→long: {0} → {1}", lama, baru));
    return baru;
}

std::optional<int64_t> ZupWallet::TryGetKoin() {
    // An integer left by an older version is migrated before anything reads
    // it, so no reader takes it for an empty balance and overwrites it.
    if (auto migrasi = MigrasiInt()) return migrasi;
    Cache& c = cache();
    const std::string teks = prefs().getString(KUNCI_KOIN, "");
    if (teks.empty()) {
        c.koinValid = false;
        return std::nullopt;
    }
    if (c.koinValid && teks == c.rawKoin) return c.koin;
    if (auto v = NumberParse::parseInt64(teks)) {
        c.rawKoin = teks;
        c.koin = *v;
        c.koinValid = true;
        return v;
    }
    // Unreadable text stays in the store; only the cache is invalidated, and GetKoin reports 0.
    c.koinValid = false;
    return std::nullopt;
}

int64_t ZupWallet::GetKoin() { return TryGetKoin().value_or(0); }

void ZupWallet::SetKoin(int64_t nilai, bool simpan) {
    const int64_t v = std::max<int64_t>(0, nilai);
    const std::string teks = std::to_string(v);
    prefs().setString(KUNCI_KOIN, teks);
    if (simpan) ZupSimpanPrefs::Minta();
    Cache& c = cache();
    c.rawKoin = teks;
    c.koin = v;
    c.koinValid = true;
}

int64_t ZupWallet::TambahKoin(int64_t jumlah, bool simpan) {
    EkonomiRebase::CatatKoinBaru(jumlah);
    const int64_t saldo = GetKoin();
    int64_t baru = 0;
    // An overflowing gain stores the largest 64-bit value. An ordinary negative sum is left to
    // SetKoin: 100 plus -250 gives -150, stored and returned as 0.
    if (__builtin_add_overflow(saldo, jumlah, &baru)) {
        baru = jumlah > 0 ? std::numeric_limits<int64_t>::max() : 0;
    }
    SetKoin(baru, simpan);
    return std::max<int64_t>(0, baru);
}

int32_t ZupWallet::GetDiamond() {
    Cache& c = cache();
    const int32_t raw = prefs().getInt(KUNCI_DIAMOND, 0);
    if (c.diamondValid && raw == c.rawDiamond) return c.diamond;
    c.rawDiamond = raw;
    c.diamond = raw;
    c.diamondValid = true;
    return raw;
}

void ZupWallet::SetDiamond(int32_t nilai, bool simpan) {
    const int32_t v = std::max<int32_t>(0, nilai);
    prefs().setInt(KUNCI_DIAMOND, v);
    if (simpan) ZupSimpanPrefs::Minta();
    Cache& c = cache();
    c.rawDiamond = v;
    c.diamond = v;
    c.diamondValid = true;
}

int32_t ZupWallet::TambahDiamond(int32_t jumlah, bool simpan) {
    // Widened so the sum itself cannot overflow: 2,147,483,000 plus 1,000 is 2,147,484,000, then
    // clamped to 2,147,483,647.
    const int64_t sum = int64_t(GetDiamond()) + int64_t(jumlah);
    const int32_t v = int32_t(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    SetDiamond(v, simpan);
    return v;
}

void ZupWallet::BuangCache() {
    // Clearing the flags is enough, since both getters test them before using a cached value.
    cache().koinValid = false;
    cache().diamondValid = false;
}

void ZupWallet::ResetStatic() { cache() = Cache{}; }

}  // namespace zup::game
