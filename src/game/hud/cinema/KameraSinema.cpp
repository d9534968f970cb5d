/*
 * Lets the HUD ask about the show camera through a table of functions that starts out empty. Each
 * query calls its function if one is set and otherwise returns a fixed default, so callers need no
 * check of their own. A setter without a function drops the value: after SetTembus(0.5f), Tembus()
 * still answers 0.2.
 */
#include "game/hud/cinema/KameraSinema.h"

#include <algorithm>

namespace zup::game {

const char* KameraSinema::NamaTahan(Tahan t) {
    switch (t) {
        case Tahan::Kiri: return "isHoldingLeft";
        case Tahan::Kanan: return "isHoldingRight";
        case Tahan::Atas: return "isHoldingUp";
        case Tahan::Bawah: return "isHoldingDown";
        case Tahan::GeserKiri: return "isHoldingOffsetLeft";
        case Tahan::GeserKanan: return "isHoldingOffsetRight";
        case Tahan::GeserAtas: return "isHoldingOffsetUp";
        case Tahan::GeserBawah: return "isHoldingOffsetDown";
    }
    return "";
}

// Built on first use, so it can be filled at any point of start-up.
KameraSinema::Layanan& KameraSinema::layanan() {
    static Layanan l;
    return l;
}

float KameraSinema::Tembus() { return layanan().tembus ? layanan().tembus() : 0.2f; }

void KameraSinema::SetTembus(float t) {
    if (layanan().setTembus) layanan().setTembus(t);
}

bool KameraSinema::GetarHantu() { return layanan().getarHantu ? layanan().getarHantu() : true; }

bool KameraSinema::PakaiJoystik() { return layanan().pakaiJoystik ? layanan().pakaiJoystik() : true; }

bool KameraSinema::FiturMain() { return layanan().fiturMain ? layanan().fiturMain() : true; }

// Order matters: the bubble uses Mode() as an index into this list.
std::vector<std::string> KameraSinema::NamaMode() {
    if (layanan().namaMode) return layanan().namaMode();
    return {"MANUAL \xC2\xB7 PUTAR",         "MANUAL \xC2\xB7 TERBANG",       "SINEMA \xC2\xB7 IKLAN TV",
            "SINEMA \xC2\xB7 PRODUSER",      "SINEMA \xC2\xB7 DETAIL PART",   "SINEMA \xC2\xB7 MUTER SAMPING",
            "SINEMA \xC2\xB7 ZOOM IN-OUT",   "SINEMA \xC2\xB7 IKUT JALAN",    "SINEMA \xC2\xB7 CUSTOM"};
}

}  // namespace zup::game
