#pragma once
// Tones a scene volume's effects package down by graphics level: all off at the
// lowest levels, no bloom or depth of field at low ones, and the menu's effects
// setting when the player's choice is in use. Works on the volume's own copy of
// the profile and keeps what it found, so raising the level gives it back.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class VolumeComponent;
struct PaketEfek;
}  // namespace zup

namespace zup::game {

class PostFxTierGate : public Behaviour {
public:
    Ref<VolumeComponent> postFxVolume;
    int maxLevelToKillHeavy = 2;
    int disableAllAtOrBelowLevel = 0;
    bool killSunFlares = true;
    bool killBloom = true;
    bool killDoF = true;
    bool liveUpdateOnQualityChange = true;
    float bloomPenuh = 0.18f;
    bool matiinLensDirtPasPenuh = true;
    bool verboseLog = true;

    /// Finds the volume (when none is set) and its effects package, capturing its values once.
    bool FindPostFxVolume();
    /// One application of the gate at the current level.
    void Terapkan();
    /// The package being gated, or null before it is found.
    PaketEfek* Efek() const;

    void start() override;
    void update() override;

private:
    bool _mulai = false;
    int _tungguFrame = 0;
    int _lastLevel = -999;
    int _lastVersiGrafik = -1;
    bool _captured = false;
    float _origBloom = 0;
    bool _origBloomOv = false;
    bool _origDoF = false, _origDoFOv = false;
    bool _origSunFlaresOv = false;
    bool _origDisabled = false;
    float _origLensDirt = 0;
    bool _origLensDirtOv = false;
};

}  // namespace zup::game
