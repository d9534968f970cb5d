#pragma once
// The phases of an offline race, passed to listeners and to the race UI.

namespace zup::game {

enum class TahapBalap { Persiapan = 0, IntroSinema = 1, LayarStart = 2, HitungMundur = 3, Balap = 4, Finish = 5, Hasil = 6 };

/// The enumeration's name ("LayarStart").
inline const char* NamaTahap(TahapBalap t) {
    switch (t) {
        case TahapBalap::Persiapan: return "Persiapan";
        case TahapBalap::IntroSinema: return "IntroSinema";
        case TahapBalap::LayarStart: return "LayarStart";
        case TahapBalap::HitungMundur: return "HitungMundur";
        case TahapBalap::Balap: return "Balap";
        case TahapBalap::Finish: return "Finish";
        case TahapBalap::Hasil: return "Hasil";
    }
    return "?";
}

}  // namespace zup::game
