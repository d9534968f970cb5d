#pragma once
// Hands the race director to the race manager and to towing: the manager's director
// hooks, the later features' "nothing yet" answers and the director's presence.

namespace zup::game {

void installBalapDirektur();

}  // namespace zup::game
