#pragma once
// What the executable calls once at start-up, after installCatalogue:
//
//   zup::game::installPose();
//
// Every catalogue bike template gets its seated rider with the riding rig.

namespace zup::game {

void installPose();

}  // namespace zup::game
