#pragma once
// The custom seat's part in the game: the part manager's seat hooks, the
// liveries' seat hooks, the readers of the seat data, the seats of other bikes
// (menu chips, garage list, line-up) and the seat editor on the modification
// menu. Registering twice replaces the same steps.
namespace zup::game {

void installJokPapas();

}  // namespace zup::game
