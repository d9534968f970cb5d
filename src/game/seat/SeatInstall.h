#pragma once
// The custom seat's part in the game: the part manager's seat hooks, the
// liveries' seat hooks and the readers of the seat data. Registering twice
// replaces the same steps.
namespace zup::game {

void installJokPapas();

}  // namespace zup::game
