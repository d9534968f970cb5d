#pragma once
// A pedestrian's body as a ragdoll: built in code from the animator's humanoid
// bone map at the first hit (up to 11 parts with bodies, colliders and joints),
// thrown along the bike's travel, and handed back to the animation on getting
// up with a 0.45 s blend from the fallen pose. Off, its parts are kinematic and
// collide with nothing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Animator;
class Collider;
class ColliderComponent;
class Rigidbody;
class Transform;
}  // namespace zup

namespace zup::game {

class ZupNpcRagdoll : public Behaviour {
public:
    struct Potong {
        Transform* t = nullptr;
        Rigidbody* rb = nullptr;
        ColliderComponent* col = nullptr;
    };
    /// A foreign collider with the component that owns it (a bike body, a rider's part);
    /// the collider is used only while its owner lives.
    struct Asing {
        Ref<Component> pemilik;
        Collider* col = nullptr;
        Collider* hidup() const { return pemilik ? col : nullptr; }
    };
    static constexpr float LAMA_BAUR = 0.45f;

    bool Ambruk = false;

    void Siapkan(Animator* anim) { _anim = anim; }
    void Reset();
    /// Knocks the body down along the bike's velocity; false when already down or no ragdoll can be built.
    bool Tabrak(const Vector3& kec, const std::vector<Asing>& colMotor);
    /// While down, no collisions between the parts and these colliders.
    void Abaikan(const std::vector<Asing>& cols);
    Vector3 PosPinggul() const;
    float LajuPinggul() const;
    bool Telentang() const;
    void SiapBangun(bool telentang);
    /// Builds the ragdoll once; whether it exists.
    bool Bikin();

    const std::vector<Potong>& Bagian() const { return _potong; }
    bool Membaur() const { return _baurMulai >= 0; }

    void lateUpdate() override;
    int executionOrder() const override { return 1000; }

    static float Lokal(const Transform& t, float dunia);
    static float Jarak(const Transform* a, const Transform* b, float bawaan);

private:
    ColliderComponent* Bola(Transform& t, const Vector3& pusat, float radius);
    ColliderComponent* Kapsul(Transform& t, const Vector3& dari, const Vector3& ke, float radius, float panjangKali);
    Rigidbody* Tambah(Transform& t, Rigidbody* induk, float massa, ColliderComponent* col, float twistBawah,
                      float twistAtas, float ayun1, float ayun2);
    void tungkai(Transform* atas, Transform* tengah, Transform* ujung, Rigidbody* induk, bool kaki);
    void Matikan();
    void Pulihkan();
    void kulitLuarLayar(bool nyala);

    Animator* _anim = nullptr;
    std::vector<Potong> _potong;
    Transform *_pinggul = nullptr, *_kepala = nullptr, *_lenganKiri = nullptr, *_lenganKanan = nullptr;
    bool _dibikin = false, _gagal = false;
    std::vector<Transform*> _tulang;
    std::vector<Quaternion> _rotSimpan, _rotAnim;
    std::vector<size_t> _urut;  ///< _tulang's indices, parents first
    Vector3 _pinggulSimpan;
    float _baurMulai = -1;
    /// Foreign colliders (the bike's, the thrown rider's) the parts pass through while down.
    std::vector<Asing> _diabaikan;
    void abaikan(Collider& c, bool ya);
};

}  // namespace zup::game
