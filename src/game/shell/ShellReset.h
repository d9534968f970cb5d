#pragma once
// Puts every process-wide state of the shell back to its start (tests).

namespace zup::game {

void resetShell();

}  // namespace zup::game
