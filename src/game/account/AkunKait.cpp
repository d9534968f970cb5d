/*
 * Empties all six AkunKait hooks, so packing returns to its unset answers.
 */
#include "game/account/AkunKait.h"

namespace zup::game {

void AkunKait::Reset() {
    nilaiCadangan = {};
    idBoncengan = {};
    namaMilikPartMobil = {};
    idBannerGacha = {};
    itemTokenShop = {};
    idTemplateMotor = {};
}

}  // namespace zup::game
