#include "app/SeatWiring.h"

#include "game/fitment/PasPartData.h"
#include "game/online/KlienMabar.h"
#include "game/seat/JokLintas.h"
#include "game/seat/JokPapas.h"
#include "platform/core/Transform.h"

namespace zup::app {

void wireJokPapas() {
    game::JokPapasKait::shared().klien = [] { return game::KlienMabar::adaKlien(); };
    // A seat of another bike is placed after its line-up by the bike's fitting table too.
    game::JokLintas::pasPart = [](Transform& objek, const std::string& idMotor, game::MotorPartType tipe,
                                  const std::string& idPart) {
        return game::PasPartData::Terapkan(&objek, idMotor, tipe, idPart);
    };
}

}  // namespace zup::app
