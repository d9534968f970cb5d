#pragma once
// The start-light hub: every countdown that should light the roadside start lights
// raises a step 0 to 3 (3 is GO) and a reset around it, tagged with its kind of race;
// every enabled `RaceStartLight` (duel/) that answers that kind switches its lamps.

#include "platform/core/Event.h"

namespace zup::game {

enum class RaceLightSource { Race = 0, Duel = 1 };

class RaceLightSignal {
public:
    static Event<int, RaceLightSource>& OnStep() {
        static Event<int, RaceLightSource> e;
        return e;
    }
    static Event<RaceLightSource>& OnReset() {
        static Event<RaceLightSource> e;
        return e;
    }
    static void Step(int step, RaceLightSource src) { OnStep()(step, src); }
    static void Reset(RaceLightSource src) { OnReset()(src); }
};

}  // namespace zup::game
