#pragma once
// A spectator's crowd animation: picks and blends its animation states by mood, turns
// the head towards the player and steps back when the race starts next to it. The street
// people take the same models without it, since they move by their own behaviour.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class Transform;
}

namespace zup::game {

class PenontonGerak : public Behaviour, public AnimatorIkReceiver {
public:
    enum class Suasana { Santai = 0, Heboh = 1, Sedih = 2 };

    Ref<Animator> anim;
    /// What the head turns to (the player).
    Ref<Transform> lihat;
    /// Off on the weakest devices.
    bool pakaiLihat = true;

    /// Takes the mood when it differs or `segera` is set; the next change comes within
    /// 0.35 s at once, else in 0.2..1.2 s. The same mood without `segera` changes nothing.
    void SetSuasana(Suasana s, bool segera);
    /// Steps 0.4..0.8 m away from `dari`, at walking pace.
    void Mundur(const Vector3& dari);
    /// Chooses and starts the next state; `awal` starts it at once at a random point of its cycle.
    void Pilih(bool awal);

    Suasana suasana() const { return _suasana; }
    const std::string& stateKini() const { return _stateKini; }
    float gantiBerikut() const { return _gantiBerikut; }
    float bobotLihat() const { return _bobotLihat; }
    float mundurSisa() const { return _mundurSisa; }

    void awake() override;
    void onEnable() override;
    void update() override;
    void onAnimatorIK(int layer) override;

private:
    Suasana _suasana = Suasana::Santai;
    float _gantiBerikut = 0;
    float _bobotLihat = 0;
    Vector3 _mundurDari;
    float _mundurSisa = 0;
    std::string _stateKini;
    bool _siap = false;
    void Siapkan();
};

}  // namespace zup::game
