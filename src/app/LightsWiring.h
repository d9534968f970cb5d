#pragma once
// Plugs the underglow's ground glow into the run's room client, which it
// cannot see from its own folder.
namespace zup::app {

void wireKolongGlow();

}  // namespace zup::app
