#pragma once
// The chassis look of a bike, without touching the riding physics: the front
// and rear ride height, the rear mounting's length and sideways shift, the
// mounting plate turned toward the engine point, and the parked bike's fly
// mode. Ratios come from the store (own bike) or the room (others' bikes) and
// are applied after all other per-frame work, only when they changed.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class RideBody;
class RigConstraint;
class Transform;
}  // namespace zup

namespace zup::game {

class BikeInteraction;
class MotorModManager;
struct ModSlot;

class MotorHeightAdjuster : public Behaviour {
public:
    static constexpr float SUDUT_MAKS_PLAT = 40;

    /// @name Template settings
    ///@{
    Ref<Transform> frontWheelObject;
    Ref<Transform> frontDirtGuard;
    Ref<Transform> rearWheelObject;
    /// Its origin is the pivot.
    Ref<Transform> swingArmObject;
    float jarakCeper = 0.15f;
    Vector3 axisCeperDepan{0, 1, 0};
    Vector3 axisCeperBelakang{0, 1, 0};
    bool ceperBelakangRotasi = true;
    float jarakMounting = 0.3f;
    Vector3 axisMounting{0, 0, -1};
    float jarakSide = 0.3f;
    Vector3 axisSide{1, 0, 0};
    ///@}

    /// @name Ratios (front, rear -1..1; mounting -0.5..1; side -2..2)
    ///@{
    float _currentFrontRatio = 0;
    float _currentRearRatio = 0;
    float _currentMountRatio = 0;
    float _currentSideRatio = 0;
    ///@}

    /// @name Rest pose
    ///@{
    Vector3 _startFrontWheel, _startFrontGuard, _startRearWheel, _startRearArm;
    Quaternion _startRearArmRot = Quaternion::identity();
    Vector3 _axisArmLocal{1, 0, 0};
    bool _axisArmHas = false;
    Vector3 _axisRodaLocal{1, 0, 0};
    bool _axisRodaHas = false;
    float _panjangLengan = 0;
    bool _lenganSiap = false;
    ///@}

    /// @name Fly mode
    ///@{
    bool _flyMode = false;
    float _bodyLiftY = 0;
    float _currentLiftY = 0;
    float _flySpeed = 8;
    float _flyBaselineY = 0;
    Vector3 _flyBasePos;
    bool _flyPrevKinematic = false;
    float _flyPitch = 0, _flyRoll = 0, _flyMaju = 0, _flyKanan = 0;
    float _curPitch = 0, _curRoll = 0, _curMaju = 0, _curKanan = 0;
    bool _flyTiltNempel = false;
    Quaternion _flyDasar = Quaternion::identity();
    Quaternion _flyRotTertulis = Quaternion::identity();
    ///@}

    /// @name Mounting plate fit
    ///@{
    bool _pasAda = false;
    bool _pasJaringan = true;
    bool _pasJaringanDiterima = false;
    float _pasSkalar = 0;
    ///@}

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
    /// After every other component's per-frame work.
    int executionOrder() const override { return 30000; }

    /// @name Setters (clamped; applied by the next per-frame step, never saved or sent)
    ///@{
    void SetFrontHeight(float ratio);
    void SetRearHeight(float ratio);
    void SetMounting(float ratio);
    void SetSide(float ratio);
    ///@}
    /// The room's "HEIGHT:" values; kept as pending until the component is ready.
    void ApplyFromNetwork(float front, float rear, float mount, float side, bool pasMode);
    /// Ratios to 0 and everything re-applied by the next step.
    void ResetToInitialPosition();
    /// Vertical difference of the front and rear lowering offsets, in the bike's local units.
    float GetCeperBiasY() const;
    /// World vertical displacement of a wheel from its rest place.
    float GetCeperLiftY(bool front) const;

    /// @name Fly mode
    ///@{
    void SetFlyMode(bool on);
    void SetFlyFromNetwork(bool on) { _flyMode = on; }
    void SetBodyLift(float metres) { _bodyLiftY = metres; }
    void SetFlySpeed(float speed);
    void SetFlyTilt(float pitch, float roll);
    void SetFlyOffset(float maju, float kanan);
    void LepasMiringTerbang();
    void LepasMiringTerbangSementara();
    bool IsFlyActive() const { return _flyMode; }
    float BodyLiftY() const { return _bodyLiftY; }
    float FlySpeed() const { return _flySpeed; }
    float FlyPitch() const { return _flyPitch; }
    float FlyRoll() const { return _flyRoll; }
    float FlyMaju() const { return _flyMaju; }
    float FlyKanan() const { return _flyKanan; }
    /// The fly step (frame time given so it can be driven directly).
    void ApplyBodyFly(float dt);
    ///@}

    /// @name Read by other parts
    ///@{
    Transform* SwingArm() const { return swingArmObject.get(); }
    Transform* DbgSwingArm() const { return swingArmObject.get(); }
    const Vector3& SwingArmAwalPos() const { return _startRearArm; }
    const Quaternion& SwingArmAwalRot() const { return _startRearArmRot; }
    Transform* RodaBelakang() const { return rearWheelObject.get(); }
    Vector3 SumbuKananArmLokal() const { return _axisArmHas ? _axisArmLocal : Vector3{1, 0, 0}; }
    bool MountingPasJalan() const { return _pasAda; }
    float DbgPasSkalar() const { return _pasAda ? _pasSkalar : 0; }
    float DbgFront() const { return _currentFrontRatio; }
    float DbgRear() const { return _currentRearRatio; }
    float DbgMount() const { return _currentMountRatio; }
    float DbgSide() const { return _currentSideRatio; }
    Transform* DbgDirtGuard() const { return frontDirtGuard.get(); }
    bool IsReady() const { return _isReady; }
    bool IsRemote() const { return _isRemoteMotor; }
    ///@}

    /// Runs the per-frame step now (tests and the benchmark drive it directly).
    void Langkah() { langkahFrame(); }
    /// Turns the plate toward the engine point while the fit is in force (the body bounce runs it too).
    void ArahkanPlatMounting();

private:
    Routine InitAndLoad();
    void CacheStartPositions();
    void CacheConstraintDrivers();
    void SiapkanMountingPas();
    bool SiapkanLengan();
    void PerbaruiPlatPas();
    float AmbilPasSkalar(bool rotasi);
    void TerapkanMiringTerbang(const Quaternion& t);
    Transform* FlyRotator();
    void langkahFrame();
    void terapkanDepan();
    void terapkanBelakang();
    Vector3 sumbuLengan() const;
    Quaternion rotasiLengan() const;
    BikeInteraction* bikeInteraction();
    void dengarView();

    bool _isReady = false;
    bool _hasPendingNetworkData = false;
    float _pendingFront = 0, _pendingRear = 0, _pendingMount = 0, _pendingSide = 0;
    Ref<MotorModManager> _modManager;
    Ref<RideBody> _motorRb;
    bool _isRemoteMotor = false;
    Ref<BikeInteraction> _bikeInteraction;
    bool _bikeInteractionDicari = false;

    Vector3 _lastFrontOffset{-999, -999, -999};
    Vector3 _lastRearOffset{-999, -999, -999};
    float _lastRearRatio = -999;

    std::vector<Ref<RigConstraint>> _guardPosDrivers;
    std::vector<Ref<RigConstraint>> _armRotDrivers;
    static bool AnyActive(const std::vector<Ref<RigConstraint>>& drivers);

    int _slotMounting = -1;
    Ref<Transform> _mountPlat;
    Vector3 _mountPos0;
    Quaternion _mountRot0 = Quaternion::identity();
    Ref<RigConstraint> _aimMount;
    bool _aimMountAsli = false;
    bool _pasMotorDicari = false;
    Vector3 _titikMesin;
    bool _adaBaris = false;
    std::string _pasPlatID;
    bool _pasPlatDicek = false;
    Vector3 _pasUjung;
    bool _pasSkalarSiap = false;
    float _pasCeperTerakhir = 0;
    bool _pasRotasiTerakhir = false;
    Vector3 _pasArahTerakhir;

    Ref<Transform> _flyRotator;
    bool _flyRotatorDicari = false;
    int _tokenFly = 0;
    bool _tanahDitahan = false;
};

}  // namespace zup::game
