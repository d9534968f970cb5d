#pragma once
// A pillion passenger thrown off in a crash: a ragdoll built at run time on
// the figure's own humanoid skeleton (eleven bodies, capsules and spheres,
// character joints), launched with the rider's speed, and taken apart again
// when the bike is back so the figure can sit in its pose.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Animator;
class CharacterJoint;
class ColliderComponent;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace zup

namespace zup::game {

class BoncenganRagdoll : public Behaviour {
public:
    /// When off no passenger is ever thrown.
    static inline bool FITUR_AKTIF = true;
    /// Kilograms of a whole passenger.
    static constexpr float MASSA_TOTAL = 45;
    /// The bone number that means no bone.
    static constexpr int TANPA = 55;

    /// One row of the bone table: the bone, the bone it hangs on, the bone its capsule reaches
    /// to, its share of the mass, its radius at scale 1 and its shape (1 sphere, 0 capsule).
    struct Tulang {
        int b = TANPA;
        int induk = TANPA;
        int ujung = TANPA;
        float massa = 0;
        float jari = 0;
        int jenis = 0;
    };
    static constexpr int JUMLAH_TULANG = 11;
    static const std::array<Tulang, JUMLAH_TULANG>& DAFTAR();
    /// Twist low and high, swing 1 and 2 of a row's joint (degrees).
    struct Batasan {
        float rendah = 0, tinggi = 0, ayun1 = 0, ayun2 = 0;
    };
    static Batasan BatasSendi(int baris);

    /// Throws a figure: none when the feature is off, there is no figure, or it has no humanoid
    /// animator with a hips bone. The ragdoll (also one already active) otherwise.
    static BoncenganRagdoll* Lempar(GameObject* figur, const Vector3& kecepatan, const Vector3& dorong, int layer);

    /// Builds and launches the ragdoll (layer below 0 keeps the bones' layers).
    void Bangun(const Vector3& kecepatan, const Vector3& dorong, int layer);
    /// Takes it apart: the figure's bones back at their recorded pose and layers.
    void Pulihkan();
    /// No contacts between the ragdoll and these colliders (only while active).
    void AbaikanTabrakan(const std::vector<ColliderComponent*>& lain);
    bool Aktif() const { return _aktif; }
    std::vector<ColliderComponent*> DaftarKolider() const;
    /// The bodies made, in table order (tests weigh them).
    std::vector<Rigidbody*> DaftarBadan() const;
    std::vector<CharacterJoint*> DaftarSendi() const;

    /// Mean of the absolute world scale components (1 when that is about 0).
    static float Skala(const Transform& tulang);
    /// World position of the hips (the figure's own without them).
    Vector3 PosisiPinggul() const;

private:
    Ref<Animator> _anim;
    bool _aktif = false;
    bool _animNyala = false;
    std::vector<Ref<CharacterJoint>> _sendi;
    std::vector<Ref<ColliderComponent>> _col;
    std::vector<Ref<Rigidbody>> _rb;
    std::vector<Ref<Transform>> _semua;
    std::vector<Vector3> _pos;
    std::vector<Quaternion> _rot;
    std::array<Ref<Transform>, JUMLAH_TULANG> _tulangBadan;
    std::array<int, JUMLAH_TULANG> _layerAsal{};
};

}  // namespace zup::game
