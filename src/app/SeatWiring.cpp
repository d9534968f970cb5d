#include "app/SeatWiring.h"

#include "game/online/KlienMabar.h"
#include "game/seat/JokPapas.h"

namespace zup::app {

void wireJokPapas() {
    game::JokPapasKait::shared().klien = [] { return game::KlienMabar::adaKlien(); };
}

}  // namespace zup::app
