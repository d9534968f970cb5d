#pragma once
// One row of the mission panel (a mission with its progress, reward chips and
// buttons), and one reward chip. Any wired part may be missing: the row skips
// what it cannot show.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/live/ActiveMission.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game {

class RewardItemUI : public Behaviour {
public:
    Ref<Image> rewardIcon;
    Ref<Text> rewardAmountText;

    /// The chip of one reward: coins converted as they will be paid, every kind as "Rp ".
    void Setup(const RewardData& r);
    static std::string FormatRupiah(int64_t jumlah);
    /// The icon resource of a kind; empty for kinds without one.
    static const char* NamaIkon(RewardType t);
};

class MissionItemUI : public Behaviour {
public:
    Ref<Image> missionIcon;
    Ref<Text> missionNameText, missionDescText, progressText;
    Ref<Slider> progressSlider;
    Ref<Transform> rewardContainer;
    Ref<GameObject> chipTemplate;
    Ref<Button> claimButton, rerollButton;
    Ref<GameObject> completedOverlay, claimedOverlay;
    Color commonColor{0.5f, 0.5f, 0.5f, 1};
    Color rareColor{0, 0, 1, 1};
    Color epicColor{0.5f, 0, 0.5f, 1};
    Color legendaryColor{1, 0.5f, 0, 1};
    std::shared_ptr<ActiveMission> currentMission;
    int32_t missionIndex = 0;

    void Setup(std::shared_ptr<ActiveMission> misi, int32_t index);
    /// The translated description with the target filled in (the pattern itself when it does not format).
    static std::string Deskripsi(const DailyMissionData& d);
    void SetRarityColor(MissionRarity r);
    void SetupRewards(const std::vector<RewardData>& hadiah);
    void UpdateButtonStates();
    void OnClaimClicked();
    void OnRerollClicked();

    /// The row's scale punched by 0.3 over 0.5 s.
    void PlayCompleteAnimation();
    void start() override;
    void onDestroy() override;

private:
    int32_t _progresLalu = 0;
    bool _berdenyut = false;
    bool _terhubung = false;
};

}  // namespace zup::game
