#pragma once
// What the added part types share when they join the catalogue: their own
// database loaded once and registered, and a step run now and after every scene load.
#include <functional>
#include <memory>
#include <string>

#include "game/catalogue/MotorPartType.h"

namespace zup::game {

struct PartDatabase;

namespace decor {

/// Loads the database at `path` once into `db` and registers it, unless one of its type is there.
void PastikanDatabase(std::shared_ptr<PartDatabase>& db, const std::string& path, MotorPartType tipe);

/// Runs `langkah` now and after every scene load; `terdaftar` keeps the hook from being added twice.
void SetiapScene(bool& terdaftar, const std::function<void()>& langkah);

}  // namespace decor
}  // namespace zup::game
