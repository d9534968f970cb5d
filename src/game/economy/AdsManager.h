#pragma once
// The advert entry points features have always called; every request goes to
// the rules engine. At creation it gives the engine the creator exemption and
// fills the economy's advert registration points.

#include <functional>
#include <string>

#include "platform/core/Core.h"

namespace zup::game {

class AdsManager : public Behaviour {
public:
    static constexpr const char* SLOT_KOIN = "rw_koin_umum";
    static constexpr const char* SLOT_BUKA_FITUR = "rw_buka_fitur";

    static inline Ref<AdsManager> instance;

    /// Off: every entry point does nothing (rewarded callers get false).
    bool adsEnabled = true;
    int rewardCoins = 1500;

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    bool IsRewardedAdAvailable() const;
    void Klick7xmunculiklan();
    void ShowInterstitialWithInterval();
    void ShowInterstitialInstant();
    void ShowRewardedAdCallback(std::function<void(bool)> selesai);
    void ShowRewardedAdCallback(const std::string& slotId, std::function<void(bool)> selesai);
    /// A rewarded advert that pays rewardCoins when watched.
    void RewardAds();
    /// A rewarded advert that unlocks a feature when watched; the callback hears whether it was.
    void ShowRewardedForUnlock(std::function<void(bool)> selesai = {});
    /// Adds the value to the integer preference under the key.
    static void GiveReward(const std::string& kunci, int nilai);

    /// The rewarded slot of an economy request ("bengkel" for the workshop, else the rental).
    static std::string SlotHadiahEkonomi(const std::string& alasan);
    /// Fills the economy's advert registration points (they reach the live instance).
    static void IsiKaitEkonomi();
};

}  // namespace zup::game
