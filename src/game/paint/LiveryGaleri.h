#pragma once
// The gallery's read permission as the livery shops ask for it.
#include "platform/core/Routine.h"

namespace zup {

/// Checks read access to the player's pictures and, lacking it, asks once and waits up to
/// 10 s for the answer; `diizinkan` holds the outcome when the routine ends.
Routine MintaAksesGaleri(bool& diizinkan);

}  // namespace zup
