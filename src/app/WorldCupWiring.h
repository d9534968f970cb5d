#pragma once
// Plugs the football event into the bike's mounting hub, the show camera,
// the car, the kick emote and the room, which the open world cannot see.
namespace zup::app {

void wireWorldCup();

}  // namespace zup::app
