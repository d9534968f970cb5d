#pragma once
// Developer helper for placing lamps on a bike template. While it is on a
// lamp manager's object or below it, the lamp manager skips its per-frame
// work (it asks LightSetupHelper::AdaDi). At start it switches every child
// light on and gives each child "Glow" mesh an unlit material in its light's
// colour times 3.

#include "platform/core/Core.h"

namespace zup::game {

class LightSetupHelper : public Behaviour {
public:
    static constexpr float KALI_GLOW = 3.0f;

    void start() override;
    /// True when a helper sits on the object or below it.
    static bool AdaDi(const GameObject& object);
};

}  // namespace zup::game
