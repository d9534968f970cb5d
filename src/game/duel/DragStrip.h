#pragma once
// The 400 m drag strip each online map carries beside its roads: two lanes,
// start and finish lines, the finish banner over its trigger, the start light
// and the meeting point riders return to after a duel.

namespace zup::game {

struct DragStrip {
    static constexpr const char* Template = "Zup/DragStrip";
    static constexpr float Panjang = 400;
    static constexpr float JarakLajur = 2.5f;
    /// Registers the template the online maps' scene files place.
    static void DaftarkanTemplat();
};

}  // namespace zup::game
