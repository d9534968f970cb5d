#pragma once
// Arms down: after the animation, an upper arm that hangs down but stands out
// sideways beyond a small rest angle is turned back toward the body, and a
// fully straight elbow gets a slight bend. Arms held by IK (hands on the
// bar) and clearly raised arms keep their pose.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace zup {
class Animator;
class TwoBoneIKConstraint;
}

namespace zup::game {

class ZupLenganTurun : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    float sudutSisa = 16;
    float sudutAngkatMaks = 55;
    float tekukSiku = 8;
    /// What the last frame did per side, for a diagnostic display.
    std::string Dbg;

    /// After the animation and the rig.
    int executionOrder() const override { return 100; }
    void onEnable() override;
    void lateUpdate() override;

private:
    void sisi(Transform* A, Transform* B, Transform* H, float s, Quaternion& tulis, Quaternion& tulisSiku, bool& ada,
              const char* nama, const Transform& acuan);

    Ref<Animator> _anim;
    Ref<Transform> _atasKi, _atasKa, _bawahKi, _bawahKa, _tanganKi, _tanganKa;
    Quaternion _tulisKi = Quaternion::identity(), _tulisKa = Quaternion::identity();
    Quaternion _tulisSikuKi = Quaternion::identity(), _tulisSikuKa = Quaternion::identity();
    bool _adaTulisKi = false, _adaTulisKa = false;
    std::vector<Ref<TwoBoneIKConstraint>> _ik;
    float _nextCariIk = 0;
};

}  // namespace zup::game
