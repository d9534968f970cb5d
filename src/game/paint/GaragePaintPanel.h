#pragma once
// Builds the paint shop and its panel under a canvas of the lobby.
namespace zup {
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class GaragePaintManager;

/// The shop with its panel (hidden); modPanel is hidden while the shop is open.
GaragePaintManager* BangunTokoCat(Transform& kanvas, GameObject* modPanel);

}  // namespace zup::game
