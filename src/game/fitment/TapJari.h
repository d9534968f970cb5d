#pragma once
// The shared tap rule of the editors that tell taps from drags on the bike:
// taps are timed on their own clock and are never judged by thresholds below
// half a second and 3 mm of finger travel.
#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace zup::game {

struct TapJari {
    /// On: taps are timed in real seconds, whatever the time scale.
    static inline bool Aktif = true;

    static float Waktu() { return Aktif ? Time::unscaledTime() : Time::time(); }
    /// The larger of the threshold and 3 mm at the screen's density (without one, the
    /// shorter screen side / 2.7 stands for the dots per inch).
    static float AmbangPiksel(float piksel) {
        const Input& in = Input::shared();
        float dpi = in.dpi();
        if (dpi <= 0) dpi = static_cast<float>(std::min(in.screenWidth(), in.screenHeight())) / 2.7f;
        return std::max(piksel, dpi * 3.0f / 25.4f);
    }
    static float AmbangWaktu(float detik) { return std::max(detik, 0.5f); }
};

}  // namespace zup::game
