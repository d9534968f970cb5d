#pragma once
// The world's day and night clock, as far as the cameras read it. The maps
// carry no clock yet, so Instance stays none and readers take their own
// fall-back values.
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace zup {
class Light;
class Material;
}  // namespace zup

namespace zup::game {

/// The world's time of day (its own numbering).
enum class WaktuHari { Siang = 0, Malam = 1, Sore = 2 };

class DayNightManager : public Behaviour {
public:
    static inline Ref<DayNightManager> Instance;

    Ref<Light> directionalLight;
    float intensitySiang = 1, intensitySore = 0.62f, intensityMalam = 0.08f;
    Color lightColorSiang{1, 0.96f, 0.84f, 1}, lightColorSore{1, 0.58f, 0.3f, 1}, lightColorMalam{0.4f, 0.45f, 0.6f, 1};
    Color ambientColorSiang{0.7f, 0.75f, 0.8f, 1}, ambientColorSore{0.42f, 0.32f, 0.26f, 1},
        ambientColorMalam{0.05f, 0.05f, 0.15f, 1};
    Vector3 rotasiSiang{50, -30, 0};
    std::shared_ptr<Material> skyboxSiang, skyboxSore, skyboxMalam;
    WaktuHari waktu = WaktuHari::Siang;

    bool isMalam() const { return waktu == WaktuHari::Malam; }
    bool isSore() const { return waktu == WaktuHari::Sore; }

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
};

}  // namespace zup::game
