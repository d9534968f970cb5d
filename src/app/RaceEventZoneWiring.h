#pragma once
// Switches the independence-day event's zones off for an offline race: their pads lie across
// the city road the race starts on, and a racer riding through one must not be pulled into
// the event's own game.
namespace zup::app {

void wireRaceEventZones();

}  // namespace zup::app
