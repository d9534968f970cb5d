#pragma once
// A vehicle's cheap shadow: one flat square on the ground below it, sized from
// its colliders once, turned with it, found by a ray a few times a second and
// shown only near the camera.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace zup {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace zup

namespace zup::game {

class BayanganPalsuZUP : public Behaviour {
public:
    static inline bool MatiPaksa = false;

    Vector2 ukuran;
    float kaliUkuran = 1.15f;
    float diAtasTanah = 0.03f;
    float jedaRaycast = 0.1f;
    float jarakMati = 60;
    float jarakRaycast = 6;
    uint32_t lapisanTanah = 0xFFFFFFFFu;

    GameObject* Blob() const;
    bool AdaTanah() const { return _adaTanah; }
    /// One ground search from the centre now (the frame's search runs on its own timer).
    void CariTanah(const Vector3& c);

    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Ref<GameObject> _blob;
    Ref<MeshRenderer> _rend;
    Vector3 _offsetLokal;
    float _tanahY = 0;
    Vector3 _normal = Vector3::up();
    bool _adaTanah = false;
    float _jeda = 0;
    std::array<RaycastHit, 8> _hits{};
    Ref<Camera> _kam;
};

}  // namespace zup::game
