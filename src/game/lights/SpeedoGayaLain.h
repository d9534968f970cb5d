#pragma once
// The panel designs beyond the first two, drawn with the dash's 600 x 180
// panel kit; each builds its widgets and registers one updater on the dash.
#include "game/lights/SpeedoLCDBar.h"

namespace zup::game {

class SpeedoGayaLain {
public:
    /// Builds design g on the dash: 2 to 7 by name, any other value the EV dash.
    static void BangunGayaLain(SpeedoLCDBar& sp, RectTransform* cv, float H, int g);
    static void BangunVarioLed(SpeedoLCDBar& sp, RectTransform* cv, float H);
    static void BangunBebekDigital(SpeedoLCDBar& sp, RectTransform* cv, float H);
    static void BangunJarumBiru(SpeedoLCDBar& sp, RectTransform* cv, float H);
    static void BangunTftLengkung(SpeedoLCDBar& sp, RectTransform* cv, float H);
    static void BangunRgbPelangi(SpeedoLCDBar& sp, RectTransform* cv, float H);
    static void BangunTftRacing(SpeedoLCDBar& sp, RectTransform* cv, float H);
    static void BangunEvReady(SpeedoLCDBar& sp, RectTransform* cv, float H);
    /// Lit shift lights of the five-light and seven-light rows (single precision, as drawn).
    static int JumlahShift5(float rpm);
    static int JumlahShift7(float rpm);
    /// The compass lamp (0 N, 1 S, 2 W, 3 E) lit for a heading in degrees.
    static int ArahKompas(float heading);
    /// Hands the builders to the dash.
    static void Pasang();
};

}  // namespace zup::game
