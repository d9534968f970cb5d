#pragma once
// Rim and tyre scale on every bike: ratios per wheel and axis for the tyre and
// for the rim, applied to the four wheel mounts each frame (compared before
// written), and the tyre thickness per wheel handed to the wheel line-up.
// Own bikes load their saved ratios; others' bikes get them from the room.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace zup {
class Transform;
}

namespace zup::game {

class MotorModManager;

class VelgWidthAdjuster : public Behaviour {
public:
    static constexpr float BAN_TEBAL_MIN = 0.4f;
    static constexpr float BAN_TEBAL_MAX = 2.0f;
    static constexpr float SKALA_MIN = 0.5f;
    static constexpr float SKALA_MAX = 2.0f;

    /// Mount names, in search order.
    static constexpr const char* MOUNT_VELG_DEPAN = "Mount_VelgDepan";
    static constexpr const char* MOUNT_VELG_BELAKANG = "Mount_VelgBelakang";
    static constexpr const char* MOUNT_BAN_DEPAN = "Mount_BanDepan";
    static constexpr const char* MOUNT_BAN_BELAKANG = "Mount_BanBelakang";

    Ref<Transform> mountVelgDepan, mountVelgBelakang, mountBanDepan, mountBanBelakang;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    int executionOrder() const override { return 30010; }

    /// @name Ratios (clamped to 0.5..2; non-finite reads 1)
    ///@{
    void SetFrontX(float v);
    void SetFrontY(float v);
    void SetFrontZ(float v);
    void SetRearX(float v);
    void SetRearY(float v);
    void SetRearZ(float v);
    void SetVelgFrontX(float v);
    void SetVelgFrontY(float v);
    void SetVelgFrontZ(float v);
    void SetVelgRearX(float v);
    void SetVelgRearY(float v);
    void SetVelgRearZ(float v);
    ///@}
    /// Thickness (0.4..2); a real change lines the wheels up at once.
    void SetBanTebalDepan(float v);
    void SetBanTebalBelakang(float v);

    void ResetToDefault();
    void ForceReapply() { TerapkanSemua(); }
    void RefreshMountPoints();

    float BanTebalDepan() const { return _banTebalF; }
    float BanTebalBelakang() const { return _banTebalR; }
    float FaktorBesarVelgDepan() const { return _frontY * _velgFrontY; }
    float FaktorBesarVelgBelakang() const { return _rearY * _velgRearY; }
    /// Tyre ratios (front X, Y, Z, rear X, Y, Z) and rim ratios in the same order.
    Vector3 Ban(bool depan) const { return depan ? Vector3{_frontX, _frontY, _frontZ} : Vector3{_rearX, _rearY, _rearZ}; }
    Vector3 Velg(bool depan) const {
        return depan ? Vector3{_velgFrontX, _velgFrontY, _velgFrontZ} : Vector3{_velgRearX, _velgRearY, _velgRearZ};
    }
    bool IsReady() const { return _isReady; }
    bool IsRemote() const { return _remote; }

    /// One application pass: true when a mount changed.
    bool TerapkanSemua();
    /// Finds the missing mounts by name under the bike (inactive ones included).
    void CariMount();

    /// Clamps a stored or received scale ratio (non-finite: 1).
    static float JepitSkala(float v);
    /// Clamps a thickness ratio (non-finite: 1).
    static float JepitTebal(float v);
    /// The fourteen keys of a bike, in the order the room entries list them.
    static std::string KunciBan(bool depan, char sumbu, const std::string& motorId);
    static std::string KunciVelg(bool depan, char sumbu, const std::string& motorId);
    static std::string KunciTebal(bool depan, const std::string& motorId);

private:
    Routine MulaiDanMuat();
    MotorModManager* modManager();
    void setTebal(float& nilai, float v);
    void tangkap(Transform* t, Vector3& asal, bool& sudah);

    Vector3 _origScaleVelgDepan{1, 1, 1}, _origScaleVelgBelakang{1, 1, 1}, _origScaleBanDepan{1, 1, 1},
        _origScaleBanBelakang{1, 1, 1};
    bool _capVelgDepan = false, _capVelgBelakang = false, _capBanDepan = false, _capBanBelakang = false;
    float _frontX = 1, _frontY = 1, _frontZ = 1, _rearX = 1, _rearY = 1, _rearZ = 1;
    float _velgFrontX = 1, _velgFrontY = 1, _velgFrontZ = 1, _velgRearX = 1, _velgRearY = 1, _velgRearZ = 1;
    float _banTebalF = 1, _banTebalR = 1;
    bool _isReady = false;
    bool _remote = false;
    Ref<MotorModManager> _modManager;
    float _cariBerikutnya = 0;
};

}  // namespace zup::game
