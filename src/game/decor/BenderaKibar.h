#pragma once
// Makes a fitted flag's cloth wave: the cloth submesh's vertices swing along
// the mesh's x, more towards the lower edge, faster and wider with speed.
// Only while the flag or its twin is seen within JarakMaks of the camera.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class Mesh;
class MeshFilter;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace zup

namespace zup::game {

class BenderaKibar : public Behaviour {
public:
    static inline bool Aktif = true;
    static inline float JarakMaks = 30;
    static constexpr float KECEPATAN_PENUH = 25;
    static constexpr float DUA_PI = 6.28318530717959f;

    void Siapkan(MeshFilter* filter, MeshRenderer* r, MeshRenderer* rKembar, const std::string& awalanKain);
    void GantiKembaran(MeshRenderer* r);
    /// How fast the wave clock runs at speed factor s (0..1).
    static float Laju(float s) { return 0.9f + 3.6f * s; }
    /// A cloth vertex at rest position p and depth d, at wave clock t.
    static Vector3 Posisi(const Vector3& p, float d, float t, float fase, float s);
    /// Advances the wave by a frame (the per-frame work; tests drive it with a chosen time step).
    void Langkah(float dt);

    const std::shared_ptr<Mesh>& MeshKibar() const { return mesh_; }
    float Jam() const { return t_; }

    void update() override;
    void onDestroy() override;

private:
    bool Terlihat() const;
    std::shared_ptr<Mesh> mesh_;
    Ref<MeshRenderer> r_;
    Ref<MeshRenderer> rKembar_;
    Ref<Rigidbody> rb_;
    std::vector<Vector3> dasar_;
    std::vector<Vector3> v_;
    std::vector<int> idx_;
    std::vector<float> d_;
    float t_ = 0;
    float fase_ = 0;
    Ref<Transform> cam_;
    float cariCam_ = 0;
};

}  // namespace zup::game
