#pragma once
// Gives photo mode the stand hubs, the rider and the lobby bike.
namespace zup::game {
void installFotoPose();
}
