#include "app/RaceEventZoneWiring.h"

#include <string>

#include "game/garage/menus/GarageUIManager.h"
#include "game/race/BalapDirektur.h"
#include "game/world/AgustusanPortal.h"
#include "platform/core/Core.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace zup::app {

namespace {

// The race scene is left or reloaded after the race, which brings the zones back.
void matikanZona() {
    int n = 0;
    for (game::AgustusanZona* z : findObjectsOfType<game::AgustusanZona>()) {
        z->gameObject().setActive(false);
        ++n;
    }
    if (n > 0) Log::info("[Agustusan] " + std::to_string(n) + " zona event mati selama balapan");
}

}  // namespace

void wireRaceEventZones() {
    // Both race flows load their scene in a race mode; the director's set-up covers a race begun otherwise.
    SceneManager::sceneLoaded().add([](Scene, LoadSceneMode) {
        if (game::RaceSessionData::CurrentMode != game::GameMode::Freeride) matikanZona();
    });
    game::BalapDirektur::OnTahapBerubah().tambah([](game::TahapBalap t) {
        if (t == game::TahapBalap::Persiapan) matikanZona();
    });
}

}  // namespace zup::app
