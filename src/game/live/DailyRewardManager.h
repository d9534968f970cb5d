#pragma once
// The daily login reward: one claim per calendar day, a run of consecutive days
// through the reward table, and a doubled claim after two rewarded adverts. It
// owns the lobby's panel of day slots.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/live/DailyRewardData.h"
#include "game/live/DailySlotUI.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/text/DateTime.h"
#include "platform/ui/Button.h"

namespace zup::game {

class DailyRewardManager : public Behaviour {
public:
    static constexpr const char* PREF_LAST_LOGIN = "DAILY_LAST_LOGIN";
    static constexpr const char* PREF_STREAK = "DAILY_STREAK";
    static constexpr const char* SLOT_IKLAN = "rw_daily_double";
    static inline Ref<DailyRewardManager> Instance;
    /// Whether the panel opens by itself when a reward waits (the setting "harian.otomatis");
    /// read at the manager's start. Off, the day is still checked.
    static inline bool BukaOtomatis = true;

    /// Adverts watched toward the doubled claim; never stored.
    int32_t adsWatchedToday = 0;
    /// The day slot template (carries DailySlotUI, may carry ZupSlotHarian).
    Ref<GameObject> slotTemplate;
    Ref<Transform> contentWadah;
    Ref<GameObject> dailyRewardPanel;
    Ref<Button> btnClaim, btnClaimDouble, btnClose;
    Ref<GameObject> objTungguBesok;
    std::vector<DailyRewardData> rewardData;
    std::vector<Ref<DailySlotUI>> spawnedSlots;
    int32_t currentStreak = 0;

    bool CanClaimToday() const { return canClaimToday; }
    bool IsAnimating() const { return isAnimating; }
    bool PanelTerlihat() const;

    /// Shows the panel, in its turn among the lobby's popups.
    void OpenPanel();
    void ClaimReward() { Klaim(1); }
    void ClaimDoubleReward();
    void ClosePanel();
    /// Hides the panel at once (the conversion popup holds it back).
    void SembunyikanPanel();

    void CheckDailyLogin();
    void RefreshPanel();
    void BuildSlots();

    /// The label of the doubled-claim button for the adverts watched so far.
    std::string LabelX2() const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void MunculPanel();
    void Klaim(int32_t kali);
    void SetelahIklan();
    void SetelLabelX2();
    /// Today's slot pulses and its glow turns, both without end.
    void Denyut(DailySlotUI& s);
    /// The claimed slot grows with a twist, shows its check mark and settles; the claim ends with it.
    void AnimasiKlaim(DailySlotUI& s);
    void SelesaiKlaim();
    /// The claim's date (JamKlaim); none while the device runs ahead of the server's clock.
    static std::optional<DateTime> HariIni();

    bool canClaimToday = false;
    bool isAnimating = false;
    bool _mulai = false;
};

}  // namespace zup::game
