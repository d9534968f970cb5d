#pragma once
// Plugs the bushings and the paddock stand into what their folder cannot
// see: the bike's stand hub (fit, foot, re-placement, stand parts), the
// garage (bike on show, foot height, camera framing) and the paint loader;
// and the underbone family with the garage's lists, preview backup and notice.
namespace zup::app {

void wirePenyetel();

}  // namespace zup::app
