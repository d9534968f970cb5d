#pragma once
// The shared tap rule of the editors that tell taps from drags on the bike
// (the placement editor, the stripped-body editor): a tap may travel up to
// 3 mm and last up to half a second, however small the configured pixel and
// time limits are, and is timed on its own clock.
#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace zup::game {

struct TapJari {
    /// On: the 3 mm and 0.5 s floors hold and taps are timed in real seconds.
    static inline bool Aktif = true;

    /// Unscaled clock when on, else the game clock (seconds).
    static float Waktu() { return Aktif ? Time::unscaledTime() : Time::time(); }
    /// The larger of px and 3 mm at the density (a dpi below 1: the shorter side / 2.7 stands in).
    static float AmbangPiksel(float px, float dpi, float sisiPendek) {
        if (!Aktif) return px;
        if (dpi < 1) dpi = sisiPendek / 2.7f;
        return std::max(px, dpi * 3.0f / 25.4f);
    }
    /// The same on this screen.
    static float AmbangPiksel(float px) {
        const Input& in = Input::shared();
        return AmbangPiksel(px, in.dpi(), static_cast<float>(std::min(in.screenWidth(), in.screenHeight())));
    }
    /// The larger of the given seconds and 0.5.
    static float AmbangWaktu(float detik) { return Aktif ? std::max(detik, 0.5f) : detik; }
};

}  // namespace zup::game
