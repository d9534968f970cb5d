#pragma once
// The panel designs beyond the first two, drawn with the dash's 600 x 180
// panel kit; each builds its widgets and registers one updater on the dash.
#include "game/lights/SpeedoLCDBar.h"

namespace zup::game {

class SpeedoGayaLain {
public:
    /// Builds design g on the dash; a design this build does not draw yet leaves the window empty.
    static void BangunGayaLain(SpeedoLCDBar& sp, RectTransform* cv, float H, int g);
    static void BangunVarioLed(SpeedoLCDBar& sp, RectTransform* cv, float H);
    /// Hands the builders to the dash.
    static void Pasang();
};

}  // namespace zup::game
