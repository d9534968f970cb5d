#pragma once
// The graphics subsystem's wiring: the device scorer on the splash with its
// start-up steps, the memory cleaner behind the shell's, garage's and part
// loader's clean-up hooks, and the gentle collection's "only when needed" check.

namespace zup::game {

/// Run once after the run's settings, before the first scene.
void installGraphics();

}  // namespace zup::game
