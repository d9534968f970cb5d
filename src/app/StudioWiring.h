#pragma once
// Plugs the lobby studio's rooms into the garage showroom, which the photo
// folder cannot see from its own.
namespace zup::app {

void wireStudioRuangan();

}  // namespace zup::app
