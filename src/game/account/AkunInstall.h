#pragma once
// Puts the account screens into the game: the account popup's hooks and its
// bring-data reminder, and in the lobby the menu's account row and mark, the
// cloud notices with their save icon, the sign-in button and the deferred
// sign-in of weak phones; the garage and shop panels ask the notices to check
// again each time they open.
namespace zup::game {

void installAkun();

}  // namespace zup::game
