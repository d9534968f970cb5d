#pragma once
// The flag starter in front of the grid: raises a chequered flag in the countdown, swipes
// it down at GO, jumps aside out of the riders' way and cheers. The right arm is pulled to
// a hand target by the animator's IK pass and the flag is put in the hand after animation.
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class Material;
class Transform;
}  // namespace zup

namespace zup::game {

class JokiBendera : public Behaviour, public AnimatorIkReceiver {
public:
    enum class Fase { Santai = 0, Angkat = 1, Kibas = 2, Minggir = 3, Sorak = 4 };

    /// The flag is a copy of `bendera` (none: one built from primitives); `minggir` is the
    /// step aside taken at GO.
    void Siapkan(const GameObject* bendera, const Vector3& minggir);
    /// From the idle pose to the raised flag; in every phase a fresh wobble.
    void Angkat();
    void GO();
    void Ganti(Fase f);
    /// Back to the start for a quick restart.
    void ResetUlang();
    /// Plays a state: at once at a random point for 0 s or less, else a cross-fade.
    void Main(const std::string& state, float detik);
    /// The primitive flag "Bendera": pole, cloth pivot "Kain" and its chequered cloth.
    static Transform* BikinBendera();
    Vector3 TargetTangan() const;

    Fase fase() const { return _fase; }
    float bobot() const { return _bobot; }
    float ayun() const { return _ayun; }
    Transform* bendera() const { return _bendera.get(); }
    const Vector3& posAwal() const { return _posAwal; }

    void update() override;
    void lateUpdate() override;
    void onAnimatorIK(int layer) override;

private:
    Ref<Animator> _anim;
    Ref<Transform> _tangan, _kepala, _bendera, _kain;
    Fase _fase = Fase::Santai;
    float _faseSejak = 0;
    float _bobot = 0;
    Vector3 _arahMinggir;
    float _ayun = 0;
    Vector3 _posAwal;
    static inline std::shared_ptr<Material> _matTiang, _matKain;
    float lama() const;
};

}  // namespace zup::game
