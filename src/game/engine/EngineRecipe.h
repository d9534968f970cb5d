#pragma once
// Engine part and recipe data of the scenes, and the records of the remote
// recipe file that can replace a slot's best/good/bad lists.

#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/EngineTypes.h"

namespace zup::game {

struct EnginePartData {
    std::string id;
    std::string partName;
    EngineSlotType engineSlot = EngineSlotType::Coil;
    int32_t price = 0;
    std::string icon;  ///< sprite resource name
    std::string description;
};

struct EngineRecipeSlot {
    EngineSlotType slot = EngineSlotType::Coil;
    std::string bestPartID;
    float speedBonus = 8;
    std::vector<std::string> goodPartIDs;
    std::vector<std::string> badPartIDs;
};

struct EngineRecipeData {
    std::string motorID;
    std::string motorName;
    float baseMaxSpeed = 60;
    float maxTunedSpeed = 130;
    bool injeksi = false;
    float dkStandar = 0;
    std::vector<EngineRecipeSlot> recipe;
};

struct RacikanSlotRecipe {
    std::string slot;
    std::string best;
    std::vector<std::string> good;
    std::vector<std::string> bad;
};

struct RacikanMotorRecipe {
    std::string motorID;
    bool hasSlots = false;  ///< the file gave a "slots" array (possibly empty)
    std::vector<RacikanSlotRecipe> slots;
};

struct RacikanFile {
    int32_t version = 0;
    bool hasRecipes = false;
    std::vector<RacikanMotorRecipe> recipes;
};

/// The best/good/bad lists in force for one slot of one bike.
struct EffectiveSlot {
    const std::string* best = nullptr;
    const std::vector<std::string>* good = nullptr;
    const std::vector<std::string>* bad = nullptr;
};

}  // namespace zup::game
