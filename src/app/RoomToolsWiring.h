#pragma once
// Tells the room tools (kick tool, scoreboard) what they cannot see from
// their own folder: the cameras, the fitment editor and the play stats.
namespace zup::app {

void wireRoomTools();

}  // namespace zup::app
