#pragma once
// Wiring of the lamp features that live outside the bike: the garage's lamp colour shop.

namespace zup::game {

/// The lamp colour shop in the lobby and its tool on the modification menu.
void installLampShop();

}  // namespace zup::game
