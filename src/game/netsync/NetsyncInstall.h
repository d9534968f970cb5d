#pragma once
// Bikes in a room: MotorNetworkSync on every bike (first of the networked
// set-up's loaders), the spawn copy's families not registered by their owners
// and its tidy pass, and the re-send the garage pose drawer asks for.

namespace zup::game {

void installNetsync();

}  // namespace zup::game
