#pragma once

namespace zup::game {

/// Puts the paint shop into the lobby and its "CAT" tool on the modification menu's Body rail.
void installPaintShop();

}  // namespace zup::game
