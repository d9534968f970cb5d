#pragma once
// The graphics subsystem's wiring: the device scorer on the splash with its
// start-up steps, the memory cleaner behind the shell's, garage's and part
// loader's clean-up hooks, and the gentle collection's "only when needed" check.

#include <cstdint>

#include "platform/core/Routine.h"

namespace zup::game {

/// The gentle collection's check behind GCLembut::KumpulkanKalauPerlu: a collection only when
/// the heap grew by batasNaik bytes since the last one (always when none was recorded).
Routine gcKalauPerlu(std::int64_t batasNaik);

/// Run once after the run's settings, before the first scene.
void installGraphics();
/// Puts the remote render optimiser on other players' bikes and passengers (part of installGraphics).
void pasangOptimasiRemote();
/// The riding scenes' look: its scene-load check and the hooks other features ask it through.
void pasangGrafikGameplay();

}  // namespace zup::game
