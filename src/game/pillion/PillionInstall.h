#pragma once

namespace zup::game {

/// The pillion feature: the seat system on every catalogue bike (through its older loader),
/// the hub's pillion hooks, and the passenger figure templates.
void installPillion();
/// The carried goods alone (called by installPillion; idempotent): the part manager's steps,
/// the registry's start-up, the hub's cargo hooks and the garage's main-item backup.
void installBarangBonceng();

}  // namespace zup::game
