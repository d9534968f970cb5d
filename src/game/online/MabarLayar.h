#pragma once
// Builds the launcher's online-play screen over the old room flow and server
// switcher; the objects in `lama` (the old panels) are hidden by the screen.

#include <vector>

#include "platform/core/Core.h"

namespace zup::game {

class CreateAndJoin;
class ServerAppIdSwitcher;
class ZupMabarUI;

ZupMabarUI* bangunLayarMabar(CreateAndJoin& cj, ServerAppIdSwitcher& sw, Transform& launcher,
                             std::vector<Ref<GameObject>> lama);

}  // namespace zup::game
