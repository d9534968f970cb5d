#pragma once
// The player's daily streak, play time and rank: counted while the app runs,
// kept in the preference store, and published as the player's properties
// while he is in a room, for other players' name tags and the scoreboard.
// One tracker lives across scenes from the splash on; a second destroys itself.

#include <array>
#include <ctime>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/net/NetValue.h"

namespace zup::game {

class PlayerStatsTracker : public Behaviour {
public:
    static inline Ref<PlayerStatsTracker> Instance;
    static constexpr const char* KUNCI_STREAK = "ZUP_Streak";
    static constexpr const char* KUNCI_TOTAL = "ZUP_TotalSecs";
    static constexpr const char* KUNCI_TANGGAL = "ZUP_LastDate";
    static constexpr float SYNC_INTERVAL = 60;
    static constexpr float SAVE_INTERVAL = 30;
    /// Hours of play at which each rank begins.
    static constexpr std::array<float, 6> RankHourThresholds{0, 2, 5, 15, 30, 60};

    /// What the tracker needs of the rest of the game; unset reads the real clock and no room.
    struct Kait {
        std::function<std::time_t()> sekarang;
        /// Connected, ready and in a room.
        std::function<bool()> diRoom;
        /// Sets the local player's properties in one update.
        std::function<void(const NetTable&)> setProperti;
    };
    static Kait& kait();

    int Streak() const { return streak_; }
    float TotalSecs() const { return totalSecs_; }
    int RankIndex() const { return rankIndex_; }
    float SessionSecs() const { return sessionSecs_; }
    float TotalJam() const { return (totalSecs_ + sessionSecs_) / 3600.0f; }
    float syncTimer() const { return syncTimer_; }
    bool synced() const { return synced_; }

    static int HitungRank(float totalSecs);
    /// The local date as "yyyy-MM-dd", days after the given moment (-1: the day before).
    static std::string Tanggal(std::time_t t, int geserHari = 0);
    /// The whole minutes of play published as "score".
    int SkorMenit() const;
    /// Publishes "streak", "rankIdx" and "score" now, when in a room.
    void SyncToNetwork();
    /// The saved total grows by the session, the rank follows, both keys written.
    void Simpan();
    /// One frame of real time (the engine's update calls it with the unscaled delta).
    void Langkah(float dt);
    /// Makes the tracker at the splash (once; it lives across scenes).
    static PlayerStatsTracker* Pastikan();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void cekStreak();
    int streak_ = 1;
    float totalSecs_ = 0;
    int rankIndex_ = 0;
    float sessionSecs_ = 0;
    bool synced_ = false;
    float syncTimer_ = 0;
    bool duplikat_ = false;
};

}  // namespace zup::game
