/*
 * Play time gathers in a session counter each frame and is folded into the saved total by
 * Simpan(), which also moves the rank. Langkah() drives both the periodic save and the publishing,
 * while pause and quit force a save. awake() loads the stored values and settles the day's streak
 * before any of that. The clock and the room are reached through kait(), whose hooks may be unset.
 */
#include "game/netsync/PlayerStatsTracker.h"

#include <cmath>

#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

PlayerStatsTracker::Kait& PlayerStatsTracker::kait() {
    static Kait k;
    return k;
}

// Scans from the highest threshold down, which relies on the table being ascending. 20000 seconds
// is about 5.6 hours: 60, 30 and 15 are too high, 5 fits, so the rank is 2.
int PlayerStatsTracker::HitungRank(float totalSecs) {
    const float jam = totalSecs / 3600.0f;
    for (int i = int(RankHourThresholds.size()) - 1; i >= 0; --i)
        if (RankHourThresholds[size_t(i)] <= jam) return i;
    return 0;
}

std::string PlayerStatsTracker::Tanggal(std::time_t t, int geserHari) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // The day may leave the month's range here; mktime normalises it, so day 0 of March becomes
    // the last day of February.
    tm.tm_mday += geserHari;
    tm.tm_hour = 12;  // clear of a daylight-saving hour when normalised
    tm.tm_isdst = -1;
    const std::time_t n = std::mktime(&tm);
    std::tm out{};
    localtime_r(&n, &out);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", out.tm_year + 1900, out.tm_mon + 1, out.tm_mday);
    return buf;
}

void PlayerStatsTracker::awake() {
    if (PlayerStatsTracker* lain = Instance.get(); lain && lain != this) {
        // A duplicate returns before loading, so its total is 0. The flag stops its frame, pause
        // and quit paths from saving that over the real total.
        duplikat_ = true;
        destroy(&gameObject());
        return;
    }
    Instance = this;
    dontDestroyOnLoad(&gameObject());
    const PreferenceStore& p = PreferenceStore::shared();
    streak_ = p.getInt(KUNCI_STREAK, 1);
    totalSecs_ = p.getFloat(KUNCI_TOTAL, 0);
    if (!std::isfinite(totalSecs_) || totalSecs_ < 0) totalSecs_ = 0;
    rankIndex_ = HitungRank(totalSecs_);
    cekStreak();
}

// With a streak of 4, a stored date of yesterday gives 5, today leaves 4, and any other date, even
// a later one, gives 1. A streak that has reached 1000000 also restarts at 1.
void PlayerStatsTracker::cekStreak() {
    const std::time_t now = kait().sekarang ? kait().sekarang() : std::time(nullptr);
    const std::string hariIni = Tanggal(now);
    PreferenceStore& p = PreferenceStore::shared();
    const std::string terakhir = p.getString(KUNCI_TANGGAL, "");
    if (terakhir != hariIni) {
        // A run of days grows by one; a gap (or no day yet) starts again at 1.
        streak_ = terakhir == Tanggal(now, -1) && streak_ < 1000000 ? streak_ + 1 : 1;
        p.setString(KUNCI_TANGGAL, hariIni);
        p.setInt(KUNCI_STREAK, streak_);
    }
    ZupSimpanPrefs::Minta();
    Log::info("[Stats] streak " + std::to_string(streak_) + " hari, main " + std::to_string(int(totalSecs_)) +
              " dtk, rank " + std::to_string(rankIndex_));
}

void PlayerStatsTracker::onDestroy() {
    // A duplicate being destroyed must not clear the reference to the tracker that stays.
    if (Instance.get() == this) Instance = nullptr;
}

int PlayerStatsTracker::SkorMenit() const { return int(std::floor((totalSecs_ + sessionSecs_) / 60.0f)); }

void PlayerStatsTracker::SyncToNetwork() {
    const Kait& k = kait();
    if (!k.diRoom || !k.diRoom() || !k.setProperti) return;
    k.setProperti({{"streak", NetValue(int32_t(streak_))},
                   {"rankIdx", NetValue(int32_t(rankIndex_))},
                   {"score", NetValue(int32_t(SkorMenit()))}});
}

// Zeroing the session after adding it keeps time from being counted twice, so calling this again
// at once adds nothing. The rank changes only here and at load, so the published rank can trail
// the score, which includes the unsaved session.
void PlayerStatsTracker::Simpan() {
    totalSecs_ += sessionSecs_;
    sessionSecs_ = 0;
    rankIndex_ = HitungRank(totalSecs_);
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat(KUNCI_TOTAL, totalSecs_);
    p.setInt(KUNCI_STREAK, streak_);
    ZupSimpanPrefs::Minta();
}

void PlayerStatsTracker::Langkah(float dt) {
    if (duplikat_) return;
    sessionSecs_ += dt;
    if (sessionSecs_ >= SAVE_INTERVAL) Simpan();
    const bool diRoom = kait().diRoom && kait().diRoom();
    // The first frame in a room publishes at once; after that the timer runs. It stands still
    // outside a room and continues from what was left.
    if (!synced_) {
        if (!diRoom) return;
        SyncToNetwork();
        synced_ = true;
        syncTimer_ = SYNC_INTERVAL;
        return;
    }
    if (!diRoom) return;
    syncTimer_ -= dt;
    if (syncTimer_ <= 0) {
        SyncToNetwork();
        syncTimer_ = SYNC_INTERVAL;
    }
}

void PlayerStatsTracker::update() { Langkah(Time::unscaledDeltaTime()); }

void PlayerStatsTracker::onApplicationPause(bool paused) {
    if (paused && !duplikat_) Simpan();
}

void PlayerStatsTracker::onApplicationQuit() {
    if (!duplikat_) Simpan();
}

PlayerStatsTracker* PlayerStatsTracker::Pastikan() {
    if (PlayerStatsTracker* t = Instance.get()) return t;
    GameObject* go = GameObject::create("PlayerStatsTracker");
    return go->addComponent<PlayerStatsTracker>();
}

}  // namespace zup::game
