#pragma once
// What a pull yields: the pool made fit for this player (owned, ended and
// missing rewards left out), a draw by weight, and the pity rule that forces a
// high-rarity reward on the pull that reaches the banner's threshold. No state
// per player: the pity count comes from the caller.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/live/GachaAcak.h"
#include "game/live/GachaRewardEntry.h"

namespace zup::game::Gacha {

using GachaPool = std::vector<std::shared_ptr<GachaRewardEntry>>;

class GachaEngine {
public:
    /// None for an empty pool; a missing generator is replaced by a fresh one.
    static std::shared_ptr<GachaRewardEntry> Roll(const GachaPool& pool, GachaAcak* rng);
    static std::shared_ptr<GachaRewardEntry> RollWithPity(const GachaPool& pool, int32_t currentPity, int32_t pityThreshold,
                                                          GachaRarity guaranteedRarity, GachaAcak* rng,
                                                          bool& wasPityTriggered);
    /// A new list; the banner's own is not changed.
    static GachaPool FilterOwnedFlags(const GachaPool& pool);
    static bool IsOneTimeRewardOwned(const GachaRewardEntry* entry);
    /// Whether the reward's target exists in this build.
    static bool TargetAda(GachaRewardType type, const std::string& targetID, const std::string& motorID);
    static bool MotorAda(const std::string& motorId);

    /// Forgets the reported ids and the bike map (tests).
    static void reset();

private:
    static inline std::unordered_set<std::string> _sudahLapor;
    static inline std::unordered_map<std::string, std::vector<std::string>> petaMotor_;
    static inline bool petaDibuat_ = false;
};

}  // namespace zup::game::Gacha
