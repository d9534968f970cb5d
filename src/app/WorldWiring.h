#pragma once
// Plugs the weather and the screen drops into what they read from the libraries above
// the world folder: the device tier, the room client, the graphics choice and the
// cinematic looks.
namespace zup::app {

void wireWorld();

}  // namespace zup::app
