#pragma once
// The engine of one bike as measured: its rpm from speed, gear and throttle
// every frame, with shift glides, neutral revving, the clutch slip, redline
// and the ceiling a bad engine imposes. The local bike computes its rpm;
// remote, replayed and dyno bikes are driven through the network override.
// The layered sound played from this rpm lives beside it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/engine/EngineBike.h"
#include "platform/core/Component.h"

namespace zup::game {

class AdvancedEngineAudio : public Behaviour {
public:
    /// @name Settings
    ///@{
    bool isMatic = true;
    float RedlineRPM = 10000;
    float IdleRPM = 1500;
    float MaxRPM = 15000;
    float rpmRiseSpeed = 12;
    float rpmFallSpeed = 3;
    float maticCVTSlipRatio = 0.75f;
    float maticRevPlateau = 0.92f;
    float maticPlateauKnee = 0.3f;
    float manualGearStartRatio = 0.5f;
    float gearShiftDropRatio = 0.55f;
    float clutchSlipMaxSpeed = 15;
    float clutchSlipRatio = 0.6f;
    float burnoutRPMRatio = 0.95f;
    float neutralRevCap = 0.9f;
    float upshiftDuration = 0.18f;
    float downshiftBlipDuration = 0.15f;
    float downshiftBlipPower = 0.18f;
    float upshiftThrottleCut = 0.15f;
    float gearRpmCurve = 0.82f;
    float shiftMinRpmRatio = 0.25f;
    float shiftDramaFullRpmRatio = 0.85f;
    float shiftDramaMinimum = 0.15f;
    bool tuningAffectsRPM = true;
    float tuningRPMBoost = 0.2f;
    bool loopGearSound = false;
    float soundLoopSpeedWidth = 26;
    bool useGearRpmProfile = true;
    float gear1StartRPM = 1000;
    std::vector<float> gearShiftRPM{10000, 8000, 8000, 8000, 8000, 8000};
    std::vector<float> gearSweepSeconds{5, 15, 18, 20, 22, 25};
    float overRevRateMul = 0.35f;
    float rpmRiseShape = 0.5f;
    float rpmLagMaxFraction = 0;
    bool backfireOnUpshift = true;
    bool backfireOnLiftoff = true;
    float backfireMinRPMRatio = 0.45f;
    /// The short volume gap at up-shifts (the sound's setting).
    bool pakaiJedaOperGigi = true;
    /// Sound volume set by the volume settings and the spawn.
    float MasterVolume = 1;
    ///@}

    static inline const std::vector<float> FALLBACK_SHIFT{10000, 8000, 8000, 8000, 8000, 8000};
    static inline const std::vector<float> FALLBACK_SWEEP{5, 15, 18, 20, 22, 25};

    /// @name Run-time state (read by the sound, the gauges and the condition)
    ///@{
    float currentRPM = 0;
    int32_t lastGear = 1;
    float cachedRedlineInv = 0.0001f;
    float tuningLevel = 0;
    float rpmCeilingRatio = 1;
    bool isNetworkControlled = false;
    float networkRPM = 0, networkThrottle = 0;
    int32_t networkGear = 0;
    bool netNeutral = false;
    bool gearProfileAktif = false;
    float gearStartRPMNow = 0, gearShiftRPMNow = 0, rpmRateLimit = 0;
    float shiftStartTime = -999, shiftFromRPM = 0, shiftToRPM = 0, shiftDuration = 0;
    bool isUpshift = false;
    float shiftDrama = 1, shiftRamp = 1, shiftEnvStart = -1;
    float prevRawThrot = 0;
    float rasioTanpaPlafonHalus = 0;
    float debug_CurrentRPM = 0, debug_TargetRPM = 0, debug_Throttle = 0, debug_Speed = 0;
    int32_t debug_Gear = 0;
    float debug_GearStartRPM = 0, debug_GearShiftRPM = 0, debug_RpmPerSecond = 0;
    std::string cachedMotorID;
    ///@}

    /// A pop of the exhaust (the sound plays it); counted for the readouts.
    std::function<void()> onBackfire;
    int backfireCount = 0;

    /// Starts at idle, caches the redline and the bike id, reads the engine tune.
    void start() override;
    /// One rpm frame with the bike's controller.
    void update() override;

    /// From the next frame the rpm is exactly this, until released.
    void SetNetworkOverride(float rpm, float throttle, int gear);
    /// Computes the rpm again from the current one.
    void LepasNetworkOverride() { isNetworkControlled = false; }
    /// Tune level clamped to 0..1.
    void SetTuningLevel(float level);
    /// Reads the tune level from the engine model when it exists and the id is known.
    void RefreshTuning();
    /// Ceiling as a share of redline, clamped to 0.2..1.
    void SetRpmCeiling(float ratio);
    /// Target share before the ceiling; 0 when the redline is 1 or less.
    float RasioRpmTanpaPlafon() const { return RedlineRPM <= 1 ? 0.0f : rasioTanpaPlafonHalus; }
    /// At 98 % of the gear's shift rpm on a manual bike in gear with the profile.
    bool ShouldShiftUp() const;
    float GetCurrentRPM() const { return currentRPM; }
    float GetCurrentThrottle() const { return debug_Throttle; }
    float GetMaxRPM() const { return MaxRPM; }
    float GetRedlineRPM() const { return RedlineRPM; }
    /// currentRPM / MaxRPM in 0..1; 0 when MaxRPM <= 0.
    float GetRPMGaugeRatio() const;
    /// The cached bike id, else GetMotorID.
    std::string GetMotorIDPublic() const;
    /// The part manager's bike id, else the object's name without "(Clone)".
    std::string GetMotorID() const;

    /// @name Gear profile (gear index from 0); the controls are those of the bike
    ///@{
    /// The gear's top speed (the ratio speeds when they match the table); 0 without gears.
    float GetGearTopSpeed(int i) const;
    /// The gear's shift rpm, at least idle + 200, else at most the redline.
    float GetGearShiftRPM(int i) const;
    /// The rpm at the bottom of the gear, at least idle.
    float GetGearStartRPM(int i) const;
    /// Seconds to sweep the gear, at least 0.2.
    float GetGearSweepSeconds(int i) const;
    ///@}
    /// Recomputes the cached 1 / redline (after changing RedlineRPM).
    void CacheCalculations();

    /// One frame of the rpm model with the given controls (none: no
    /// controller or body); `now` is the scaled time. update() calls it.
    void stepRpm(const BikeControls* controls, float dt, float now);

private:
    const BikeControls* c_ = nullptr;  // valid during stepRpm and the helpers it calls
    BikeControls lastControls_;
    bool haveControls_ = false;
    void playBackfire();
};

}  // namespace zup::game
