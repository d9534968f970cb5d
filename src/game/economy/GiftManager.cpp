/*
 * Keeps the day's received coins as two preference entries, a date and a decimal amount. Nothing
 * clears the count at midnight: an entry from another day reads as 0, and the next record
 * overwrites both. The limit itself is not enforced when an amount is recorded.
 */
#include "game/economy/GiftManager.h"

#include <algorithm>
#include <limits>

#include "game/economy/EkonomiKait.h"
#include "game/economy/EkonomiRebase.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/DateFormat.h"
#include "platform/text/NumberParse.h"

namespace zup::game {

void GiftManager::awake() {
    // A second copy removes only itself, not the object it sits on.
    if (GiftManager* lain = Instance.get(); lain && lain != this && !lain->isDestroyPending()) {
        destroy(this);
        return;
    }
    Instance = this;
    if (EkonomiRebase::Aktif()) dailyCoinLimit = 50'000'000;
    PreferenceStore& p = PreferenceStore::shared();
    if (p.hasKey(KEY_USANG)) {
        p.deleteKey(KEY_USANG);
        ZupSimpanPrefs::Minta();
    }
}

void GiftManager::onDestroy() {
    // A duplicate removed in awake() must leave the reference to the surviving copy alone.
    if (Instance.get() == this) Instance.reset();
}

int64_t GiftManager::RemainingDailyReceive() const {
    if (EkonomiKait::kreator()) return std::numeric_limits<int64_t>::max();
    // The count can pass the limit: 50,000,000 minus 60,000,000 gives -10,000,000, which is
    // answered as 0.
    return std::max<int64_t>(0, dailyCoinLimit - GetDailyCoin());
}

void GiftManager::RecordDailyReceive(int64_t amount) {
    if (amount <= 0 || EkonomiKait::kreator()) return;
    AddDailyCoin(amount);
}

std::string GiftManager::TodayStr() {
    return DateFormat::format(Clock::current()->localNow(), "yyyy-MM-dd", Culture::invariant());
}

int64_t GiftManager::GetDailyCoin() {
    const PreferenceStore& p = PreferenceStore::shared();
    if (p.getString(KEY_TANGGAL, "") != TodayStr()) return 0;
    return NumberParse::parseInt64(p.getString(KEY_JUMLAH, "")).value_or(0);
}

void GiftManager::AddDailyCoin(int64_t amount) {
    int64_t total = 0;
    // The count must be read before the date below is rewritten, or an earlier day's amount would
    // pass as today's.
    if (__builtin_add_overflow(GetDailyCoin(), amount, &total)) total = std::numeric_limits<int64_t>::max();
    PreferenceStore& p = PreferenceStore::shared();
    p.setString(KEY_TANGGAL, TodayStr());
    p.setString(KEY_JUMLAH, std::to_string(total));
    ZupSimpanPrefs::Minta();
}

}  // namespace zup::game
