#pragma once
// What the executable calls once at start-up, before FrameLoop::start:
//
//   const std::string first = zup::game::installShell();
//   FrameLoop::start(first);
//
// It reads the address settings, registers every scene of the game (the
// start-up scene with SplashLoader, the lobby "SCENEBARU", the riding scenes,
// the launcher and the online maps) and returns the start-up scene's name.
// Later subsystems register their own work through the points the shell's
// headers document: SplashLoader::TambahLangkah / MuatDariCloud /
// OnMulaiMuatMenu, GameplayManager::kait() / DaftarDataModif,
// ZupPindahScene::OnBongkar, VolumeSettingsManager::AturSemuaMesin,
// ZupPaket::DaftarPemuat, and installOnSceneLoad for self-installing features.

#include <string>

namespace zup::game {

struct ShellOptions {
    /// Release builds keep only warnings and errors in the log (ZupLogFilterRilis).
    bool rilis = false;
    /// The developer freeze tracer (ZupJejak) records markers.
    bool pelacakBeku = false;
};

/// Registers the shell's scenes and start-up work; returns the first scene's name.
std::string installShell(const ShellOptions& options = {});

}  // namespace zup::game
