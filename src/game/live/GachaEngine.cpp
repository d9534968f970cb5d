/*
 * Draws rewards from weighted pools. FilterOwnedFlags makes a reduced list using saved ownership
 * flags, expiry and a check that each target exists; Roll and RollWithPity work on whatever pool
 * they are handed and do not filter it themselves. The static members hold only the bike lookup,
 * built on first use, and the ids already warned about.
 */
#include "game/live/GachaEngine.h"

#include <algorithm>

#include "game/cars/CarShopManager.h"
#include "game/cars/CarSystem.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/garage/controller/GarageManager.h"
#include "game/online/CreatorManager.h"
#include "game/shell/ZupLite.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"

namespace zup::game::Gacha {

namespace {

bool set(const std::string& kunci) { return PreferenceStore::shared().getInt(kunci, 0) == 1; }

bool kreator() { return CreatorManager::IsLocalCreatorStatic(); }

}  // namespace

// Rates are relative weights and need not add up to 100. Rates 70, 25, 5 with a draw of 0.9 give r
// = 90; the running sums are 70 and 95, so the second entry wins.
std::shared_ptr<GachaRewardEntry> GachaEngine::Roll(const GachaPool& pool, GachaAcak* rng) {
    if (pool.empty()) return nullptr;
    GachaAcak cadangan = GachaAcak::Baru();
    if (!rng) rng = &cadangan;
    float total = 0;
    for (const auto& e : pool)
        if (e && e->rate > 0) total += e->rate;
    // With no positive rate there is nothing to weigh, so the first non-null entry is returned.
    if (!(total > 0)) {
        for (const auto& e : pool)
            if (e) return e;
        return nullptr;
    }
    const double r = rng->NextDouble() * double(total);
    double jumlah = 0;
    for (const auto& e : pool) {
        if (!e || !(e->rate > 0)) continue;
        jumlah += double(e->rate);
        if (r < jumlah) return e;
    }
    // The total is summed in float and the running sum in double, so rounding can leave r just
    // past the end. The last entry that could have been drawn then wins.
    for (auto it = pool.rbegin(); it != pool.rend(); ++it)
        if (*it && (*it)->rate > 0) return *it;
    return nullptr;
}

std::shared_ptr<GachaRewardEntry> GachaEngine::RollWithPity(const GachaPool& pool, int32_t currentPity, int32_t pityThreshold,
                                                            GachaRarity guaranteedRarity, GachaAcak* rng,
                                                            bool& wasPityTriggered) {
    wasPityTriggered = false;
    if (pool.empty()) return nullptr;
    GachaAcak cadangan = GachaAcak::Baru();
    if (!rng) rng = &cadangan;
    // The pull being made counts too: with a threshold of 90, a pity of 88 rolls normally and 89
    // triggers the guarantee. Widening to 64 bits keeps the + 1 from overflowing.
    if (int64_t(currentPity) + 1 < int64_t(pityThreshold)) return Roll(pool, rng);
    GachaPool pity;
    // Rarities are compared as numbers, so the enum must stay ordered from lowest to highest.
    for (const auto& e : pool)
        if (e && e->rate > 0 && int32_t(e->rarity) >= int32_t(guaranteedRarity) && !e->excludeFromPity) pity.push_back(e);
    // Only in Lite mode, and only when nothing met the guarantee: Premium2 entries are accepted
    // whatever their rarity or pity exclusion. Failing those, a coin reward is built from the
    // largest one in the pool.
    if (pity.empty() && ZupLite::Aktif()) {
        for (const auto& e : pool)
            if (e && e->rate > 0 && e->type == GachaRewardType::Premium2) pity.push_back(e);
        if (pity.empty()) {
            std::shared_ptr<GachaRewardEntry> terbaik;
            for (const auto& e : pool)
                if (e && e->rate > 0 && e->type == GachaRewardType::Coin && (!terbaik || e->coinAmount > terbaik->coinAmount))
                    terbaik = e;
            if (terbaik) {
                // A new entry is made because the pool shares its entries by pointer; raising the
                // amount on terbaik would change the banner's own reward.
                auto garansi = std::make_shared<GachaRewardEntry>();
                garansi->entryID = "garansi_lite_koin";
                garansi->displayName = terbaik->displayName;
                garansi->icon = terbaik->icon;
                garansi->rarity = terbaik->rarity;
                garansi->type = GachaRewardType::Coin;
                garansi->coinAmount = 15'000'000;
                garansi->koinSkalaBaru = true;
                garansi->rate = 100;
                pity.push_back(std::move(garansi));
            }
        }
    }
    if (!pity.empty()) {
        // Set only when a guaranteed pool was really used. A normal roll leaves it false, even if
        // it happens to land on a high rarity.
        wasPityTriggered = true;
        // The original rates still apply among the survivors: rates 4 and 1 become 80% and 20%.
        return Roll(pity, rng);
    }
    Log::warning("[GACHA-ENGINE] Pity trigger tapi pool ga ada item rarity " + NamaRarity(guaranteedRarity) +
                 " keatas! Fallback ke roll normal.");
    return Roll(pool, rng);
}

GachaPool GachaEngine::FilterOwnedFlags(const GachaPool& pool) {
    GachaPool out;
    for (const auto& e : pool) {
        if (!e) continue;
        if (e->IsOneTimeFlag()) {
            if (IsOneTimeRewardOwned(e.get())) continue;
            // Cars are offered only to players who already own Premium2.
            if (e->type == GachaRewardType::CarUnlock && !CarSystem::OwnsPremium2()) continue;
        }
        if (e->IsExpired()) continue;
        if (!TargetAda(e->type, e->targetID, e->motorID)) {
            // insert reports true only the first time an id is seen, so repeated filtering logs
            // each missing reward once.
            if (_sudahLapor.insert(e->entryID).second)
                Log::warning(TextFormat::format(
                    "[GACHA-ENGINE] Hadiah '{0}' ({1} '{2}') nggak ada di game ini → dibuang dari undian.", e->entryID,
                    NamaTipe(e->type), e->targetID));
            continue;
        }
        out.push_back(e);
    }
    return out;
}

// Ownership is a stored flag equal to 1. Creators also count as owning every car, Premium3 and
// Premium4, so FilterOwnedFlags drops those for them when they are one-time entries. A bike or car
// without a target id is never owned.
bool GachaEngine::IsOneTimeRewardOwned(const GachaRewardEntry* e) {
    if (!e) return false;
    switch (e->type) {
        case GachaRewardType::MotorUnlock: return !e->targetID.empty() && set("MOTOR_OWNED_" + e->targetID);
        case GachaRewardType::RemoveAds: return set("REMOVE_ADS");
        case GachaRewardType::FiturPremium: return set("OWNED_fiturpremium");
        case GachaRewardType::Premium2: return set("OWNED_premium2");
        case GachaRewardType::CarUnlock: return !e->targetID.empty() && (kreator() || set("CAR_OWNED_" + e->targetID));
        case GachaRewardType::Premium3: return kreator() || set("OWNED_premium3");
        case GachaRewardType::Premium4: return kreator() || set("OWNED_premium4");
        default: return false;
    }
}

// While the part database or car list is absent or empty, a non-empty target is accepted, so
// rewards aren't dropped just because a manager hasn't loaded.
bool GachaEngine::TargetAda(GachaRewardType type, const std::string& targetID, const std::string& motorID) {
    switch (type) {
        case GachaRewardType::PremiumPart:
        case GachaRewardType::PremiumAvatar: {
            if (targetID.empty()) return false;
            if (type == GachaRewardType::PremiumPart && !motorID.empty() && !MotorAda(motorID)) return false;
            const GameDatabaseManager* db = GameDatabaseManager::Instance.get();
            if (db && !db->allDatabases.empty()) return db->GetPartByID(targetID) != nullptr;
            return true;
        }
        case GachaRewardType::CarUnlock: {
            if (targetID.empty()) return false;
            const CarShopManager* toko = CarShopManager::Instance.get();
            if (toko && !toko->carTemplateNames.empty())
                return std::find(toko->carTemplateNames.begin(), toko->carTemplateNames.end(), targetID) !=
                       toko->carTemplateNames.end();
            return true;
        }
        case GachaRewardType::MotorUnlock: return MotorAda(targetID);
        default: return true;
    }
}

bool GachaEngine::MotorAda(const std::string& motorId) {
    if (motorId.empty()) return false;
    if (!petaDibuat_) {
        // A separate flag is used because an empty database leaves the map empty, and testing the
        // map would repeat the scan on every call.
        petaDibuat_ = true;
        for (const auto& e : MotorIDDatabase::Instance().entries) {
            if (e.motorID.empty()) continue;
            // The id is recorded even without a prefab name. It then counts as known, but fails
            // once there is a garage list to compare with.
            auto& daftar = petaMotor_[e.motorID];
            if (!e.prefabName.empty()) daftar.push_back(e.prefabName);
        }
    }
    if (!petaMotor_.empty()) {
        auto it = petaMotor_.find(motorId);
        if (it == petaMotor_.end()) return false;
        const GarageManager* g = GarageManager::Instance.get();
        if (g && !g->motorPrefabNames.empty()) {
            // One bike id may list several prefabs; a single match in the garage is enough.
            for (const auto& nama : it->second)
                if (std::find(g->motorPrefabNames.begin(), g->motorPrefabNames.end(), nama) != g->motorPrefabNames.end())
                    return true;
            return false;
        }
    }
    // Reached when the map is empty or the garage list isn't available. An unconfirmed bike is
    // accepted in the full game and refused in Lite mode.
    return !ZupLite::Aktif();
}

void GachaEngine::reset() {
    _sudahLapor.clear();
    petaMotor_.clear();
    // Must be cleared along with the map, or the map would stay empty and never be rebuilt.
    petaDibuat_ = false;
}

}  // namespace zup::game::Gacha
