#include "app/RaceEventZoneWiring.h"

#include <string>

#include "game/race/BalapDirektur.h"
#include "game/world/AgustusanPortal.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"

namespace zup::app {

void wireRaceEventZones() {
    game::BalapDirektur::OnTahapBerubah().tambah([](game::TahapBalap t) {
        if (t != game::TahapBalap::Persiapan) return;
        // The race scene is left or reloaded after the race, which brings the zones back.
        int n = 0;
        for (game::AgustusanZona* z : findObjectsOfType<game::AgustusanZona>()) {
            z->gameObject().setActive(false);
            ++n;
        }
        if (n > 0) Log::info("[Agustusan] " + std::to_string(n) + " zona event mati selama balapan");
    });
}

}  // namespace zup::app
