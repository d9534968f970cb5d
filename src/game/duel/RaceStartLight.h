#pragma once
// A roadside start light: red, yellow and green lamps that follow the race
// countdowns' steps on `RaceLightSignal` for the kinds of race it answers.

#include <optional>
#include <string>

#include "game/race/RaceLightSignal.h"
#include "platform/core/Core.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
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

    /// A roadside pole at a position under the parent (the world without one), lamps toward its
    /// -z (riders behind it face +z): lit lamps switched over dark lenses, one solid box for pole and head.
    static RaceStartLight* BangunTiang(Transform* induk, const std::string& nama, Vector3 pos, bool race, bool duel);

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
