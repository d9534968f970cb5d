/*
 * Raises the configured tap limits to ones a finger can meet and picks the clock taps are timed
 * on, both switched by one flag.
 */
#include "game/fitment/TapJari.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace zup::game {

float TapJari::Waktu() { return Aktif ? Time::unscaledTime() : Time::time(); }

float TapJari::AmbangPiksel(float px, float dpi, float sisiPendek) {
    if (!Aktif) return px;
    if (dpi < 1) dpi = sisiPendek / 2.7f;
    // At 254 dpi 3 mm is 30 px, so a limit of 10 becomes 30.
    return std::max(px, dpi * 3.0f / 25.4f);
}

float TapJari::AmbangPiksel(float px) {
    const Input& in = Input::shared();
    return AmbangPiksel(px, in.dpi(), static_cast<float>(std::min(in.screenWidth(), in.screenHeight())));
}

float TapJari::AmbangWaktu(float detik) { return Aktif ? std::max(detik, 0.5f) : detik; }

}  // namespace zup::game
