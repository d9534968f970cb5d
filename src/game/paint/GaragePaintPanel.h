#pragma once
// Builds the paint shop and its panel under a canvas of the lobby.
#include "platform/math/Vector2.h"

namespace zup {
class ColorPicker;
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class GaragePaintManager;

/// The shop with its panel (hidden); modPanel is hidden while the shop is open.
GaragePaintManager* BangunTokoCat(Transform& kanvas, GameObject* modPanel);
/// The colour picker "Picker" between two anchors of induk: its colour field, quick palette
/// ("Palet"/"Warna" + n), own-colour mode with a hex field, and with `tombolReset` the advert reset button.
ColorPicker* BangunPickerCat(Transform& induk, Vector2 a, Vector2 b, bool tombolReset);

}  // namespace zup::game
