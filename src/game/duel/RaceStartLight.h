#pragma once
// A roadside start light: red, yellow and green lamps that follow the race
// countdowns' steps on `RaceLightSignal` for the kinds of race it answers.

#include <optional>

#include "game/race/RaceLightSignal.h"
#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace zup::game {

class RaceStartLight : public Behaviour {
public:
    enum class LightMode { SetActive = 0, Emission = 1 };
    static constexpr const char* EmissionColor = "_EmissionColor";

    LightMode mode = LightMode::SetActive;
    Ref<GameObject> lampMerah, lampKuning, lampHijau;
    bool respondToRace = true, respondToDuel = true;
    Color emissiveOn{3, 3, 3, 3};
    Color emissiveOff{0, 0, 0, 1};

    bool Responds(RaceLightSource source) const;
    void AllOff();
    void Show(bool red, bool yellow, bool green);
    void SetLamp(GameObject* lamp, bool on);
    void HandleStep(int step, RaceLightSource source);
    void HandleReset(RaceLightSource source);

    void onEnable() override;
    void onDisable() override;

private:
    std::optional<MaterialPropertyBlock> _mpb;
    EventToken tStep_, tReset_;
};

}  // namespace zup::game
