#pragma once
// On a scene's older graphics panel: whenever the panel is shown it stays
// invisible, the GRAFIK screen opens in its place and the panel switches off.
#include "platform/core/Core.h"

namespace zup::game {

class ZupMenuGrafikGantiPanel : public Behaviour {
public:
    void onEnable() override;

private:
    Routine MatikanNanti();
};

}  // namespace zup::game
