#pragma once
// Plugs the placement feature into the features it cannot see from its own
// folder: the bike's room link and the garage's item list.
namespace zup::app {

void wireFitment();

}  // namespace zup::app
