#pragma once
// The engine parts and recipes the game ships ("Engine/EngineData"), what a
// scene's engine manager holds when the scene assigns none:
//
//   { "recipes": [ { "motorID": "BEAT", "motorName": "...", "baseMaxSpeed": 80, "maxTunedSpeed": 120,
//                    "injeksi": true, "dkStandar": 8.7,
//                    "recipe": [ { "slot": "Coil", "bestPartID": "...", "speedBonus": 8,
//                                  "goodPartIDs": [...], "badPartIDs": [...] } ] } ],
//     "parts": [ { "id": "COIL_STD", "partName": "...", "engineSlot": "Coil", "price": 0,
//                  "icon": "...", "description": "..." } ] }

#include <string>
#include <string_view>
#include <vector>

#include "game/engine/EngineRecipe.h"

namespace zup::game {

class EngineTuningManager;

class EngineData {
public:
    static constexpr const char* SUMBER = "Engine/EngineData";
    /// Reads the whole text; false with the problem in error (the lists then unchanged).
    static bool Baca(std::string_view text, std::vector<EngineRecipeData>& recipes, std::vector<EnginePartData>& parts,
                     std::string& error);
    /// Fills a manager without recipes and parts from the shipped data; false (logged) when
    /// the data is missing or malformed, or the manager already has its lists.
    static bool MuatBawaan(EngineTuningManager& manager);
};

}  // namespace zup::game
