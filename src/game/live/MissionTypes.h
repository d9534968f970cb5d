#pragma once
// What the daily missions, their hooks and the mission panel share: the kinds,
// rarities and reward kinds, and the definition records. Definitions are built
// in code (ZupMisi's catalogue); a scene's list only lends icons.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"

namespace zup {
class Sprite;
}

namespace zup::game {

enum class MissionType : int {
    Race_Win = 0,
    Race_Complete,
    Wheelie_Count,
    Burnout_Count,
    TopSpeed_Reach,
    Modif_Part,
    Modif_Motor,
    Distance_Travel,
    Collect_Coin,
    Watch_Ad,
    Login_Streak,
    Visit_Garage,
    Customize_Avatar,
    Start_Sempurna,
    Finish_Tanpa_Jatuh,
    Naik_Podium,
    Menang_Sulit,
    Foto_Finish,
    Main_Mabar,
    Tuntun_Motor,
    Motorku_Keluarin,
    Bengkel_Pasang,
    Foto_HD,
};
inline constexpr int JUMLAH_MISSION_TYPE = 23;

/// The kind's code name ("TopSpeed_Reach"); also the icon's resource name.
const char* NamaTipe(MissionType t);

enum class MissionRarity : int { Common = 0, Rare, Epic, Legendary };

enum class RewardType : int { Coin = 0, Diamond, EXP, ItemPart, MotorUnlock, AvatarItem };

struct RewardData {
    RewardType rewardType = RewardType::Coin;
    int32_t amount = 0;
    /// The part id of an ItemPart reward.
    std::string itemID;
};

/// One mission definition; lives as long as the run.
struct DailyMissionData {
    std::string missionID;
    std::string missionName;
    /// "{0}" stands for the target.
    std::string missionDescription;
    MissionType missionType = MissionType::Race_Win;
    MissionRarity rarity = MissionRarity::Common;
    int32_t targetValue = 0;
    std::vector<RewardData> rewards;
    std::shared_ptr<Sprite> missionIcon;
    bool butuhMotorSpesifik = false;
    std::string requiredMotorID;
    bool butuhPartSpesifik = false;
    MotorPartType requiredPartType = MotorPartType(-1);
};

}  // namespace zup::game
