#include "game/account/AkunKait.h"

namespace zup::game {

void AkunKait::Reset() {
    nilaiCadangan = {};
    idBoncengan = {};
    segerinTrondol = {};
    idBannerGacha = {};
    itemTokenShop = {};
    idTemplateMotor = {};
}

}  // namespace zup::game
