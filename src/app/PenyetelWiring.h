#pragma once
// Plugs the bushings and the paddock stand into what their folder cannot
// see: the bike's stand hub (fit, foot, re-placement, stand parts), the
// garage (bike on show, foot height, camera framing) and the paint loader.
namespace zup::app {

void wirePenyetel();

}  // namespace zup::app
