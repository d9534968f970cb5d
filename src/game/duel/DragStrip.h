#pragma once
// The 400 m drag strip each online map carries beside its roads (where its
// scene file puts the marker "DragStrip"): two lanes,
// start and finish lines, the finish banner over its trigger, the start light
// and the meeting point riders return to after a duel.

namespace zup {
class GameObject;
}

namespace zup::game {

struct DragStrip {
    static constexpr const char* Template = "Zup/DragStrip";
    static constexpr float Panjang = 400;
    static constexpr float JarakLajur = 2.5f;
    /// Builds the strip under the online map's marker object "DragStrip" (its start, facing +z).
    static void Bangun(GameObject& akar);
    /// The same as a template, for code that makes a strip of its own.
    static void DaftarkanTemplat();
};

}  // namespace zup::game
