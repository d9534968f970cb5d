#include "game/lights/SpeedoGayaLain.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/ui/Text.h"

namespace zup::game {

using G = SpeedoLCDBar::GayaSpeedo;

void SpeedoGayaLain::BangunGayaLain(SpeedoLCDBar& sp, RectTransform* cv, float H, int g) {
    if (g == static_cast<int>(G::VarioLed)) BangunVarioLed(sp, cv, H);
}

void SpeedoGayaLain::BangunVarioLed(SpeedoLCDBar& sp, RectTransform* cv, float H) {
    using S = SpeedoLCDBar;
    sp.SiapkanIsi(cv, H, S::Hex("#05070c"));
    const Color hijau = S::Hex("#22e06b"), cyan = S::Hex("#22d3ee"), merah = S::Hex("#ff3b30"),
                biru = S::Hex("#3b82f6"), putih = S::Hex("#eef2ff");
    struct Rekam {
        std::shared_ptr<S::LampuW> kiri, kanan, hi, n;
        std::vector<S::Seg7> besar, odo, suhu;
        std::shared_ptr<S::BarW> rpm, bensin;
        std::shared_ptr<S::TeksD> gigi;
        int kmh = -1, odoLalu = -1, suhuLalu = INT_MIN;
    };
    auto r = std::make_shared<Rekam>();
    r->kiri = sp.Lampu(118, 22, 26, "<", hijau);
    r->kanan = sp.Lampu(482, 22, 26, ">", hijau);
    sp.TeksW(200, 22, 11, "ODO", cyan);
    r->odo = sp.Digit(6, 222, 12, 13, 21, 3, cyan, 16);
    sp.TandaiRpm(true);
    r->rpm = sp.Busur(300, 960, 900, 105.5f, 74.5f, 26, 9, 0.72f,
                      [putih, merah](int i) { return i < 20 ? putih : merah; }, 9);
    sp.Busur(300, 960, 870, 105.5f, 74.5f, 26, 2.5f, 1.02f, [cyan](int) { return cyan; }, 0);
    sp.AngkaBusur(300, 960, 884, 105, 75, 0, 12, 13, [putih, merah](int v) { return v < 10 ? putih : merah; });
    sp.TandaiRpm(false);
    r->besar = sp.Digit(3, 222, 90, 42, 66, 10, hijau, 54);
    sp.TeksW(400, 128, 13, "km/h", putih);
    r->suhu = sp.Digit(3, 92, 108, 15, 25, 4, putih, 19);
    sp.TeksW(160, 112, 13, "°C", putih);
    r->gigi = sp.TeksDinamis(430, 110, 40, biru, TextAlignment::Center, true);
    r->n = sp.Lampu(150, 160, 15, "N", hijau);
    r->hi = sp.Lampu(185, 160, 15, "HI", biru);
    sp.Lampu(225, 160, 15, "FI", S::Hex("#ff8a1a"));
    r->bensin = sp.Busur(540, 180, 60, 160, 110, 6, 6, 0.7f, [putih, merah](int i) { return i == 0 ? merah : putih; }, 8);

    S* self = &sp;
    sp.TambahUpd([self, r] {
        S& s = *self;
        r->kiri->Set(s.dKiri);
        r->kanan->Set(s.dKanan);
        r->hi->Set(s.dHi);
        r->n->Set(s.dGigi == "N");
        if (s.dKmh != r->kmh) {
            r->kmh = s.dKmh;
            S::TampilAngka(r->besar, s.dKmh, 3);
        }
        const int odo = s.dOdo % 1000000;
        if (odo != r->odoLalu) {
            r->odoLalu = odo;
            S::TampilAngka(r->odo, odo, 6);
        }
        if (s.dSuhu != r->suhuLalu) {
            r->suhuLalu = s.dSuhu;
            S::TampilAngka(r->suhu, s.dSuhu, 3);
        }
        r->rpm->Set(S::SegLit(s.dRpm, 12000, 26));
        r->bensin->Set(static_cast<int>(std::ceil(std::clamp(s.dBensin, 0.0f, 1.0f) * 6)));
        r->gigi->Set(s.KodeGigi(), s.dGigi);
    });
}

void SpeedoGayaLain::Pasang() {
    SpeedoLCDBar::desain().bangunGayaLain = [](SpeedoLCDBar& sp, RectTransform* cv, float H, int g) {
        BangunGayaLain(sp, cv, H, g);
    };
}

}  // namespace zup::game
