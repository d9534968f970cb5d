#pragma once
// The game's scenes by name. Each is a placeholder until its subsystem fills
// it: the scene file content/Scenes/<name>.json (ground, light, camera, start
// point) plus the components the shell puts in code.

#include <functional>
#include <string>
#include <vector>

namespace zup::game {

struct ShellScenes {
    static constexpr const char* SPLASH = "Splash";
    static constexpr const char* LOBI = "SCENEBARU";
    static constexpr const char* LAUNCHER = "Mabar-Launcher";

    /// The six riding scenes (offline and online maps).
    static const std::vector<std::string>& sceneGameplay();
    /// True for a riding scene.
    static bool IsGameplay(const std::string& nama);
    /// True for an online map (every name beginning with "InGameMabar").
    static bool IsOnline(const std::string& nama);

    /// Developer keys of the riding scenes that later subsystems answer (F9: what
    /// the screen shows); an unset key does nothing.
    static std::function<void()>& pintasF9();
    /// F10, F11 and F12 (n 10..12) likewise.
    static std::function<void()>& pintasF(int n);

    /// Registers the placeholder templates and every scene.
    static void daftarkan();
};

}  // namespace zup::game
