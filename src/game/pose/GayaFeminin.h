#pragma once
// Feminine walking style: for a female body off the bike, the animated pose
// gets arms closer to the body, elbows out, wrists turned, legs closer and a
// spine swaying with the stride, faded in and out over 0.2 s. A bone the
// animation did not re-pose since the last addition is left as it is.
#include <array>
#include <memory>

#include "game/pose/PoseGenderRider.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace zup::game {

class BikerRigReferences;

class GayaFeminin : public Behaviour {
public:
    static constexpr std::array<const char*, 10> NAMA = {"Spine", "LeftUpLeg", "RightUpLeg", "LeftArm", "RightArm",
                                                         "LeftForeArm", "RightForeArm", "LeftHand", "RightHand", "Head"};
    std::shared_ptr<PoseGenderData> data;

    float Bobot() const { return _bobot; }
    float Fase() const { return _fase; }
    bool Boleh() const { return _boleh; }

    void awake() override;
    /// After the arms-down correction, so its additions sit on the corrected arm.
    int executionOrder() const override { return 105; }
    void lateUpdate() override;

private:
    void Putar(int slot, float sudut, const Vector3& A);

    Ref<BikerRigReferences> _rig;
    std::array<Ref<Transform>, 10> _t;
    std::array<Quaternion, 10> _tulis{};
    std::array<bool, 10> _pernah{};
    Ref<Transform> _kakiKi, _kakiKa;
    bool _siap = false, _boleh = false;
    float _cek = 0, _bobot = 0, _fase = 0;
};

}  // namespace zup::game
