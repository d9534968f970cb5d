#pragma once
// Developer probe, off: every few seconds logs the local pose of key frame
// objects of every bike in the scene, to compare a bike's local and remote
// copies.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace zup::game {

class FitmentDivergenceProbe : public Behaviour {
public:
    static inline bool ENABLED = false;
    static constexpr float INTERVAL = 4;

    /// The ride-height adjuster's frame objects and ratios (MotorHeightAdjuster); unset or none:
    /// the bike has no adjuster.
    struct Ceper {
        Transform* swingArm = nullptr;
        Transform* dirtGuard = nullptr;
        float depan = 0, belakang = 0, mount = 0, samping = 0;
    };
    static inline std::function<std::optional<Ceper>(GameObject& motor)> ceper;

    /// Start-up hook: creates "~FitmentDivergenceProbe" (kept across scenes) when the probe is on.
    static void Boot();
    void update() override;
    /// One line per bike in the scene.
    static void Dump();
    /// The line of one bike.
    static std::string Baris(GameObject& motor);

private:
    float waktu_ = 0;
};

}  // namespace zup::game
