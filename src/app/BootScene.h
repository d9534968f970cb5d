#pragma once
// The scene zup starts in when the game registers no first scene of its
// own: a camera, a light and a lit cube on the ground.

namespace zup {

extern const char* const kBootScene;
/// Registers the boot scene (once).
void registerBootScene();

}  // namespace zup
