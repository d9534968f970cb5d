#pragma once
// The coin spin wheel: an arrow turns over a wheel of coin prizes. A stored
// allowance of five spins refills an hour after the last spin, every spin
// after the third of a visit needs a rewarded advert ("rw_gacha_coin"), and
// the wheel only works online. Wired at start; nothing else calls it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/live/GachaAcak.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/text/DateTime.h"

namespace zup {
class Button;
class Image;
class Text;
}  // namespace zup

namespace zup::game::Gacha {

class GachaCoin : public Behaviour {
public:
    enum class RewardType : int32_t { SpinReward = 0, CoinReward = 1 };

    static constexpr int32_t maxSpins = 5;
    static constexpr int32_t spinLimitDuration = 3600;
    static constexpr const char* KUNCI_SISA = "SpinsLeft";
    static constexpr const char* KUNCI_WAKTU = "LastSpinTime";
    static constexpr const char* SLOT_IKLAN = "rw_gacha_coin";
    static constexpr int32_t SPIN_TANPA_IKLAN = 3;

    /// @name Layout
    ///@{
    Ref<Transform> arrow;
    Ref<Transform> board;
    float spinDuration = 3;
    Ref<Button> spinButton;
    Ref<Text> rewardText;
    Ref<Text> limitText;
    Ref<Text> connectionText;
    Ref<Image> connectionImage;
    std::vector<int32_t> coinRewards = std::vector<int32_t>(8, 0);
    std::vector<float> rewardWeights = std::vector<float>(8, 0.0f);
    ///@}

    /// @name State
    ///@{
    float anglePerSegment = 45;
    bool isSpinning = false;
    bool isLimitDisplayed = false;
    /// Spins since the component started or since the last watched advert; not stored.
    int32_t spinCount = 0;
    bool hasWatchedAd = false;
    RewardType currentRewardType = RewardType::SpinReward;
    ///@}

    void start() override;
    void update() override;

    void SpinArrow();
    void StartSpin();
    void PerformSpin(int32_t spinsLeft, bool hitung);
    int32_t GetWeightedRandomSegment();
    void CalculateReward(float finalAngle);
    void ShowRewardedAdForSpin();
    void RewardedVideoComplete(bool watched);
    void CheckSpinReset();
    void ResetSpinCount();
    void UpdateLimitDisplay();
    void CheckInternetConnection();

    /// The segment the last spin aimed at (tests); -1 before any.
    int32_t SegmenTerakhir() const { return segmenTerakhir_; }
    /// "HH:MM:SS" of a count of seconds (never negative).
    static std::string FormatSisa(int64_t detik);

private:
    Routine Putar(float target);
    Routine DelayLimitDisplay();
    Routine ShowTemporaryMessage(std::string teks, float detik);
    void TeksHadiah(const std::string& teks);
    static DateTime WaktuTerakhir();
    static void Simpan();

    std::optional<GachaAcak> rng_;
    int32_t segmenTerakhir_ = -1;
};

}  // namespace zup::game::Gacha
