#pragma once
// Joins the lobby HD look to the dyno room, the lobby studio, the placement
// editor and the room client, which the graphics folder cannot see, and hands
// its level to the dyno room and the studio's neon lights.
namespace zup::app {

void wireGrafikLobi();

}  // namespace zup::app
