/*
 * Hands the HUD two callbacks it can ask at any later time and boots three parts, setting each
 * callback before the part that answers it.
 */
#include "game/bengkel/BengkelInstall.h"

#include "game/bengkel/ZupBengkel.h"
#include "game/bengkel/ZupBengkelToko.h"
#include "game/bengkel/ZupMotorku.h"
#include "game/hud/core/ZupHudRapi.h"

namespace zup::game {

void installBengkel() {
    ZupHudRapi::layanan().adaBengkel = [] { return ZupBengkel::TombolTampil(); };
    ZupBengkel::Boot();
    ZupBengkelToko::Boot();
    ZupHudRapi::layanan().adaMotorku = [] { return ZupMotorku::Boleh(); };
    ZupMotorku::Boot();
}

}  // namespace zup::game
