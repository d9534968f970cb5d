#pragma once
// Wiring of the lamp features that live outside the bike: the garage's lamp colour shop.

namespace zup::game {

/// The lamp colour shop in the lobby and its tool on the modification menu.
void installLampShop();

/// The component kinds of the lamp parts (tail lamp, bi-LED) for part templates.
void installLampuModif();

}  // namespace zup::game
