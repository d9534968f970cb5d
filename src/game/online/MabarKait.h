#pragma once
// What the online-play screen asks of features that live elsewhere or come
// later: the creator flag. Each answers with its default until its owner fills it.

#include <functional>
#include <string>

#include "game/online/ZupKickPemain.h"
#include "platform/core/Core.h"

namespace zup::game {

class CreatorManager {
public:
    static inline std::function<bool()> kait;
    static bool IsLocalCreatorStatic() { return kait ? kait() : false; }
    /// Raised by whoever learns that the local player's creator status changed.
    static inline Event<> OnCreatorStatusChanged;
};

}  // namespace zup::game
