#pragma once
// Who is a creator, as the name tags ask it. The live-content feature fills
// the answers; until then nobody is one.

#include <functional>

#include "platform/core/Event.h"

namespace zup::game {

class CreatorManager {
public:
    static inline std::function<bool()> IsLocalCreatorStatic;
    static inline std::function<bool(int actor)> IsCreatorPlayer;
    static Event<>& OnCreatorStatusChanged() {
        static Event<> e;
        return e;
    }
    static bool lokal() { return IsLocalCreatorStatic && IsLocalCreatorStatic(); }
    static bool pemain(int actor) { return IsCreatorPlayer && IsCreatorPlayer(actor); }
};

}  // namespace zup::game
