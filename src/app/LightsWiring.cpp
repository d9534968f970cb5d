/*
 * Hands the ground glow the room client, or null while outside a room.
 */
#include "app/LightsWiring.h"

#include "game/lights/ZupKolongGlow.h"
#include "game/online/KlienMabar.h"

namespace zup::app {

void wireKolongGlow() {
    game::ZupKolongGlow::kait.klien = [] { return game::KlienMabar::diRoom() ? game::KlienMabar::adaKlien() : nullptr; };
}

}  // namespace zup::app
