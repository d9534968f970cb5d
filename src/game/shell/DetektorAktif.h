#pragma once
// Hides its object in the lobby: when it starts and whenever it is enabled
// it switches its own object off while the active scene is "SCENEBARU" and
// on otherwise. Disabling the component stops it.

#include "platform/core/Core.h"

namespace zup::game {

class DetektorAktif : public Behaviour {
public:
    void start() override { terapkan(); }
    void onEnable() override { terapkan(); }

private:
    void terapkan();
};

}  // namespace zup::game
