#pragma once
// Stands the roadside start light beside an offline race's grid, which the
// race director lays out only when the race is set up.
namespace zup::app {

void wireRaceStartLight();

}  // namespace zup::app
