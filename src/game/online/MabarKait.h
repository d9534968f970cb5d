#pragma once
// What the online-play screen asks of features that live elsewhere: the
// creator service answers for itself.

#include <functional>
#include <string>

#include "game/online/CreatorManager.h"
#include "game/online/ZupKickPemain.h"
#include "platform/core/Core.h"

