#pragma once
// The component that rides one motorbike on a rigid body: ground contact by
// two wheel rays, its own gravity, suspension, grip and drive as
// accelerations, steering and lean on the Rotator node, wheelie and stoppie,
// and the gearbox. Every driver (keys, touch, AI, race code) writes the one
// input record through provideInput.
#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>
#include "game/ride/BikeRecords.h"
#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace zup {

class SkidmarkController;
class ZupGigiOtomatisStatus;

class RodalajuBikeController : public Behaviour {
public:
    RodalajuBikeController();
    /// Template copies carry the records and settings; riding state starts fresh.
    RodalajuBikeController(const RodalajuBikeController& other) = default;
    ~RodalajuBikeController() override;

    /// @name Records (set on the template)
    ///@{
    BikeReferences bikeReferences;
    BikeGeometry bikeGeometry;
    BikeSuspension bikeSuspension;
    BikeSettings bikeSettings;
    BikeCurves bikeCurves;
    BikeAudio bikeAudio;
    BikeEvents bikeEvents;
    BikeInput bikeInput;
    ///@}

    /// Copies the six values unchanged into bikeInput (no clamping).
    void provideInput(float accelerate, float reverse, float handBrake, float steerLeft, float steerRight,
                      float wheelie);

    /// @name Gearbox
    ///@{
    std::vector<int32_t> gearSpeeds{8, 16, 24, 32, 40, 48};
    int32_t currentGear = 1;
    bool manualTransmission = false;
    /// Per-gear top speeds and drive multipliers written by the engine model; none until then.
    std::optional<std::vector<float>> gearRatioTopSpeeds;
    std::optional<std::vector<float>> gearRatioAccelMul;
    bool gearLugEnabled = true;
    float gearLugMinAccel = 0.12f;
    float gearLugCurve = 2;
    bool gearDragEnabled = true;
    float gearDragStart = 0.45f;
    float gearDragMinAccel = 0.04f;
    float gearDragPower = 1.5f;
    int32_t currentGearTemp = 0;

    /// Number of gears; 0 without a table.
    int GetGearCount() const;
    /// The current gear; 0 is neutral on a manual bike.
    int GetCurrentGear() const { return currentGear; }
    /// Manual bike in neutral.
    bool IsNeutral() const;
    /// One gear up and announce it; nothing in the top gear or without gears.
    void ShiftUp();
    /// One gear down (to neutral at most) and announce it.
    void ShiftDown();
    /// The last gear announced.
    int CurrntGearProperty() const { return currentGearTemp; }
    /// Records the gear and, when driving on the ground, plays the shift and cuts the drive 0.3 s.
    void setCurrntGearProperty(int gear);
    /// The current gear's speed cap in m/s.
    float GearSpeedCap() const;
    /// The current gear's drive multiplier; 1 on automatic bikes or without ratios.
    float GearAccelMul() const;
    /// The cap of the gear below the current one, 0 in gear 1 or lower.
    float GearEntrySpeed() const;
    /// Drive share below the gear's range (lugging) and near its top (drag); 1 unless manual.
    float GearLugFactor() const;
    float GearDragFactor() const;
    /// The per-physics-step shift.
    void UpdateGearShift();
    /// The automatic gearbox option's status for this bike, created on first use.
    ZupGigiOtomatisStatus& gigiOtomatis();
    ///@}

    /// @name Engine model inputs
    ///@{
    /// Reference top speed for the steering curves; 0 until the engine model writes it.
    float maxSpeedAcuanBelok = 0;
    ///@}

    /// @name Riding state read by other subsystems
    ///@{
    Vector3 localBikeVelocity;
    bool bikeIsGrounded = false;
    bool frontWheelIsGrounded = false;
    bool rearWheelIsGrounded = false;
    bool wasGrounded = false;
    bool canAccelerate = true;
    bool isApplyingBrake = false;
    bool isApplyingHandBrake = false;
    bool isDoingBurnout = false;
    bool isBournoutRotating = false;
    bool isDoingWheelie = false;
    bool isDoingStoppie = false;
    int CurrentSteerInput = 0;
    bool steerAnalogInput = false;
    float currentLeanAngle = 0;
    float currentSteerAngle = 0;
    /// The steering value, -1 to 1.
    float SteerAnalog() const { return steerAnalog_; }
    /// Stunt angles in degrees, 0 at rest.
    float StoppieAngle() const { return stoppieAngle_; }
    float WheelieAngle() const { return wheelieAngle_; }
    /// The bike's skidmark controller; null when its template had none.
    SkidmarkController* skidmarkController() const;
    ///@}

    /// @name Ground contact
    ///@{
    float maxFrontRaycastDistance = 0;
    float maxRearRaycastDistance = 0;
    float wheelbase = 0;
    Vector3 groundNormal = Vector3::up();
    Vector3 groundNormal_front = Vector3::up();
    Vector3 groundNormal_rear = Vector3::up();
    Vector3 projectedBikeForward = Vector3::forward();
    Vector3 projectedBikeUp = Vector3::up();
    float projectedForwardOffsetAngle = 0;
    RaycastHit frontWheelHit;
    RaycastHit rearWheelHit;
    float compression_f = 0;
    float compression_r = 0;
    float compression_Total = 0;
    float suspensionForceMagnitude = 0;
    float frictionForceMagnitude = 0;
    /// Recomputes both ray lengths and the predicted rest height.
    void HitungJarakRaycast();
    /// Predicted height of the bike's root above flat ground at rest.
    float predictedRestHeight() const { return offDiam_; }
    ///@}

    /// @name Wheel slips (0 to 1)
    ///@{
    float forwardSlip_frontWheel = 0;
    float forwardSlip_rearWheel = 0;
    float sideSlip_frontWheel = 0;
    float sideSlip_rearWheel = 0;
    float TotalSlip_frontWheel = 0;
    float TotalSlip_rearWheel = 0;
    int skidmarkIndexFront = -1;
    int skidmarkIndexRear = -1;
    ///@}

    /// @name Lobby pose, visual suspension and tyre radius
    ///@{
    bool kunciPoseLobi = true;
    bool suspensiBekerja = true;
    float suspensiGain = 1;
    float suspensiMaksNaik = 0.07f;
    float suspensiMaksTurun = 0.1f;
    float suspensiPatokanDetik = 0.6f;
    float suspensiHalus = 0.035f;
    bool tanpaCeperOtomatis = true;
    bool radiusIkutBan = true;
    bool antiTembusMendarat = true;
    float antiTembusCekAtas = 0.5f;
    bool skipSuspensionRaycast = false;
    /// Saved rest heights; not-a-number until a lobby pose is loaded or recorded.
    float _diamF = std::numeric_limits<float>::quiet_NaN();
    float _diamR = std::numeric_limits<float>::quiet_NaN();
    float _diamRadF = std::numeric_limits<float>::quiet_NaN();
    float _diamRadR = std::numeric_limits<float>::quiet_NaN();
    /// Bike id for the saved lobby pose keys; empty saves nothing.
    std::string bikeId;
    /// Takes a fitted tyre's tread radius; outside half to double the template's radius it is
    /// refused (false) and the template's radius restored. Recomputes the rays after the first frame.
    bool SetRadiusBan(bool front, float radius);
    /// Counts accepted radius changes.
    int VersiRadius() const;
    /// Records the current wheel heights as the lobby pose (the garage, once the bike settled) and
    /// writes them to the preferences;
    /// nothing without a bike id or with a wheel more than 0.5 m from its mount.
    void CatatPoseLobi();
    /// Loads the saved lobby pose of bikeId; false when none is saved.
    bool MuatPoseLobi();
    /// Back to the rest pose: lean, pitch and handlebar level, wheels parked, model at its
    /// base pose, suspension travel and stunt angles cleared.
    void ResetPoseLobi();
    /// The lobby pose lock: the template's model node keeps the wheels where the garage put them.
    bool KunciAktif() const;
    /// Visual suspension, and no-lowering (wheels at their template places), both under the lock.
    bool SuspensiAktif() const;
    bool TanpaCeperAktif() const;
    /// The base pose of the model node as a local-to-world matrix.
    Matrix4x4 ModelDasarKeWorld() const;
    /// The model node back to its captured local pose.
    void ModelKePoseDasar();
    /// Poses the model node so the displayed wheels sit on the ground the rays found.
    void TerapkanPoseModel();
    /// Poses the model node from the lifts and rest heights, without ground.
    void KembalikanModelDasar(bool liftSag);
    /// One wheel's visual suspension travel for a ground offset; 0 where travel is not allowed.
    /// dt below zero: the frame's time.
    float GerakSuspensi(bool front, float offset, bool grounded, float dt = -1);
    /// A wheel lift in metres, clamped to -0.1..0.25.
    void SetAngkatBan(bool front, float metres);
    /// The lifts, and whether either is not zero.
    float AngkatBanDepan() const;
    float AngkatBanBelakang() const;
    bool AdaAngkatBan() const;
    /// Geometry radius plus lift.
    float RadiusVisualDepan() const;
    float RadiusVisualBelakang() const;
    /// Wheels hanging on a paddock stand.
    /// Wheels hanging on a paddock stand; applied at once only to a bike that is not riding.
    void SetRodaPaddock(bool hanging);
    bool RodaGantung() const;
    /// Wheels to their parked places and the model posed (garage), when no-lowering is active.
    void TerapkanTampilLobi();
    /// Aim constraints under the lean node that hold their up toward the scene's up hold it
    /// toward the lean node's up instead (so they roll with the bike); they are remembered.
    void AimIkutBody();
    /// Off: every remembered aim constraint back to the scene's up, and forgotten. On: AimIkutBody
    /// again, only when none is remembered.
    void SetAimIkutBody(bool on);
    /// A multi-line text of the pose for developers (rest heights, switches, nodes).
    std::string DiagnosaPoseLobi() const;
    /// The wheel heights sent to other players.
    float SuspensiKirimDepan() const;
    float SuspensiKirimBelakang() const;
    ///@}

    /// @name Outside operations
    ///@{
    /// Drive allowed and the engine source unmuted.
    void StartBike();
    /// No drive, brakes or rolling resistance from the controller; the engine source muted.
    void StopBike();
    /// Mutes (off) or unmutes the engine source.
    void SetEngineAudioOn(bool on);
    /// Frozen: velocities zeroed, body kinematic. Released: dynamic, velocities zeroed.
    void SetPhysicsFrozen(bool frozen);
    /// Moves the bike at once, frozen, level and with cleared inputs.
    void TeleportTo(const Vector3& position, const Quaternion& rotation);
    /// One visual frame without physics (remote copies, the garage's show bike).
    void UpdateVisualsOnly();
    /// Pitches the bike about its front wheel by the angle (remote stoppies).
    void ApplyStoppieVisualNetwork(float angle);
    ///@}

    /// @name Wheelie presets (tuning aids for templates; each logs its line)
    ///@{
    void PresetWheelieRealistic();
    void PresetWheelieSport();
    void PresetWheelieFreestyle();
    void PresetWheelieExtreme();
    ///@}

    /// Metres ridden since the last distance report.
    float distanceTracker() const;

    /// @name Static switches
    /// Shared by all bikes and fixed at class set-up: settings may change them only
    /// before the first bike wakes (MuatSaklar), tests through ResetSaklar.
    ///@{
    static inline bool WHEELIE_TURUN_CEPAT = true;
    static inline float WheelieTurunPercepatan = 520;
    static inline float WheelieMantul = 0.3f;
    static inline bool StoppieFeatureEnabled = false;
    static inline bool KunciPoseLobiGlobal = true;
    static inline bool SuspensiBekerjaGlobal = true;
    static inline bool AimIkutBodyGlobal = true;
    static inline bool TanpaCeperOtomatisGlobal = true;
    static inline bool RadiusIkutBanGlobal = true;
    static inline bool AntiTembusMendaratGlobal = true;
    static inline bool BELOK_ACUAN_STANDAR = true;
    static inline float BelokCampurRacik = 0.15f;
    static inline bool BELOK_FPS_STABIL = true;
    static inline float AcuanFpsBelok = 60;
    static inline bool MIRING_LUWES = true;
    /// Where the shipped switch settings live: {"WHEELIE_TURUN_CEPAT": true, ...}.
    static constexpr const char* kSaklarPengaturan = "Pengaturan/RodalajuBikeController";
    /// Sets the switches a JSON object names (by their names above). Refused (false, logged,
    /// nothing changed) once a bike has woken, for malformed text, unknown names or values of
    /// the wrong kind.
    static bool MuatSaklar(std::string_view json);
    /// MuatSaklar with the shipped settings resource; false when it is missing or refused.
    static bool MuatSaklarPengaturan();
    /// Back to the built-in values, with class set-up open again (tests).
    static void ResetSaklar();
    ///@}

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void groundAndAlign(float dt);
    void steer(float dt);
    void frameSlice(float dt);
    void keepUnderTopSpeed(RideBody& rb, float headroom = 0) const;
    bool misiPemain();
    bool urutanPutarDulu() const;
    void hitungOffDiam();
    bool cekAmblas(const Vector3& start, const Vector3& dir, RaycastHit& out) const;
    bool isOwnCollider(const RaycastHit& hit) const;
    void placeWheelOnGround(bool front, bool physicsPath, float dt);
    void calculateSurfaceParams();
    void alignRotator(float dt);
    void calculateSuspensionParams();
    void addSuspension(float fdt);
    void addFriction(float fdt);
    void handleAccelerationAndReverse(float fdt);
    void addRollingResistance(const Vector3& forward, float vz);
    void handleBurnoutAndRotation(float fdt);
    float acuanBelok() const;
    float faktorBelokFps() const;
    void ikutPutarArahTersimpan(const Vector3& axis, float degrees);
    void steeringAnimation(float value, float dt);
    void addTurning(float value, float dt);
    void leaningAnimation(float direction, float dt);
    void wheelieAnimation(float dt);
    void ensurePitchPivotCached();
    void applyPitchWithFrontPivot(float angle);
    void stoppieAnimation(float dt);
    void applyBurnoutRotation(float dt);
    void spinWheel(Transform* wheel, Transform* mount, float degrees);
    void tireAnimation(float dt);
    void updateEngineSound();
    void calculateWheelSlips();
    void updateSkidmarks();
    void updateTireSmoke();
    void updateSkidSound();
    float capForIndex(int index) const;
    void siapkanPoseLobi();
    Vector3 rodaTampil(bool front) const;
    Vector3 rodaParkir(bool front) const;
    float liftInModel(float metres) const;
    void setPoseModel(float yF, float yR, float dz, const Vector3& pF, const Vector3& pR);
    void angkatBanTembus();
    float suspensiKirim(bool front) const;
    float skalaDiam(bool front) const;
    Vector3 rodaDiam(bool front) const;
    Routine shiftingGear();

    struct Impl;
    // Working state; a copy starts from a fresh one.
    struct ImplBox {
        ImplBox();
        ImplBox(const ImplBox&);
        ImplBox& operator=(const ImplBox&) = delete;
        ~ImplBox();
        std::unique_ptr<Impl> p;
    };
    Impl& s() { return *impl_.p; }
    const Impl& s() const { return *impl_.p; }
    ImplBox impl_;
    float steerAnalog_ = 0;
    float stoppieAngle_ = 0;
    float wheelieAngle_ = 0;
    float offDiam_ = 0;
};

}  // namespace zup
