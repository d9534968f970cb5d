#pragma once

namespace zup::game {

/// The pillion feature: the seat system on every catalogue bike (through its older loader),
/// the hub's pillion hooks, and the passenger figure templates.
void installPillion();

}  // namespace zup::game
