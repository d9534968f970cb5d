#pragma once
// Plugs the custom seat into the run's room client, which it cannot see from
// its own folder.
namespace zup::app {

void wireJokPapas();

}  // namespace zup::app
