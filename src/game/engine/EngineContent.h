#pragma once
// The engine parts and recipes shipped with the game ("Mesin/RacikanMesin.json"
// under the content folder), given to every EngineTuningManager that has none:
//
//   { "parts":   [ { "id", "partName", "engineSlot": "Coil", "price", "icon", "description" } ],
//     "recipes": [ { "motorID", "motorName", "baseMaxSpeed", "maxTunedSpeed", "injeksi", "dkStandar",
//                    "recipe": [ { "slot", "bestPartID", "speedBonus", "goodPartIDs", "badPartIDs" } ] } ] }
//
// A file with any bad entry is refused whole (logged) so no half catalogue is used.

#include <optional>
#include <string>
#include <vector>

#include "game/engine/EngineRecipe.h"

namespace zup::game {

class EngineTuningManager;

struct EngineContentData {
    std::vector<EnginePartData> parts;
    std::vector<EngineRecipeData> recipes;
};

class EngineContent {
public:
    static constexpr const char* JALUR = "Mesin/RacikanMesin.json";
    /// The file's data; none with the first problem in error.
    static std::optional<EngineContentData> Baca(const std::string& text, std::string& error);
    /// The shipped file, read once; none (logged once) when missing or refused.
    static const EngineContentData* Bawaan();
    /// Fills a manager that has no parts and no recipes; false when nothing was given.
    static bool Isi(EngineTuningManager& manager);
    /// Forgets the cached file (tests).
    static void reset();
};

}  // namespace zup::game
