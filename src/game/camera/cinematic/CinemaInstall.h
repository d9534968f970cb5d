#pragma once
// Puts the looks, the bike shine, the custom path and the record studio on
// the show camera and their buttons into its control panel.
namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

void pasangLookSinema(GameObject& kamera, Transform& panelControls);

}  // namespace zup::game
