#include "game/account/AkunKait.h"

namespace zup::game {

void AkunKait::Reset() {
    nilaiCadangan = {};
    idBoncengan = {};
    idBannerGacha = {};
    itemTokenShop = {};
    idTemplateMotor = {};
}

}  // namespace zup::game
