#pragma once

namespace zup::game {

/// The dyno room's door in the lobby, the photo studio's door it sits under,
/// and the garage's and engine screens' ways into the room. Once is enough.
void installDyno();

}  // namespace zup::game
