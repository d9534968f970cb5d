#pragma once
// Puts the cameras into the game: the follow-camera template and the riding
// scene manager's camera hooks, the handlebar button on every bike, the
// riding scenes' camera director, free camera and camera buttons, and the
// crash camera.

namespace zup::game {

/// The follow camera's template path.
inline constexpr const char* TEMPLATE_KAMERA_IKUT = "Zup/KameraIkut";

void installCamera();
/// Builds the riding-scene camera objects and buttons into the active scene.
void pasangKameraGameplay();
/// Registers the follow-camera template (idempotent).
void daftarTemplateKamera();
/// The handlebar view is on: the director's FPV mode, or without a director any
/// bike's driver camera (the scene's components looked up again every 2 s).
bool kameraSopirAktif();

}  // namespace zup::game
