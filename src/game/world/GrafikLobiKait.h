#pragma once
// What the open-world features ask of the lobby graphics look, which lives in a
// library above this one: filled by the app's wiring.
#include <functional>
#include <string>

namespace zup::game {

struct GrafikLobiKait {
    /// Whether a scene is a riding scene (unset: none is).
    static inline std::function<bool(const std::string&)> SceneGameplay;
    /// The lobby look's level 0..2, or -1 when unknown (unset: -1).
    static inline std::function<int()> Tingkat;

    static bool Gameplay(const std::string& scene) { return SceneGameplay && SceneGameplay(scene); }
    static int TingkatSekarang() { return Tingkat ? Tingkat() : -1; }
};

}  // namespace zup::game
