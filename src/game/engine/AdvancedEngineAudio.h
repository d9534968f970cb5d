#pragma once
// The engine of one bike as measured: its rpm from speed, gear and throttle
// every frame, with shift glides, neutral revving, the clutch slip, redline
// and the ceiling a bad engine imposes. The local bike computes its rpm;
// remote, replayed and dyno bikes are driven through the network override.
// The layered sound played from this rpm lives beside it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/engine/EngineBike.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/Component.h"
#include "platform/math/AnimationCurve.h"

namespace zup::game {

/// How the layers cross-fade.
enum class EngineSoundModel { Legacy_Brutal = 0, RM6_8Layer = 1, Jalanan_5Clip = 2, Curve_Manual = 3 };

/// Ready-made rpm and sound settings for a kind of bike (authoring only).
enum class EnginePreset {
    Custom = 0,
    Matic_Standard = 1,
    Matic_DragRace = 2,
    Matic_BigScooter = 3,
    Manual_Standard = 4,
    Manual_Sport = 5,
    Manual_Underbone = 6,
    Manual_2Tak = 7,
    Jalanan_MotorMod = 8,
};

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

    /// @name Sound settings
    ///@{
    float volRevA = 1, volRevB = 1, volRelA = 1, volRmbA = 1, volRmbB = 1, volIdle = 1, volRed = 2.5f;
    float RevAPitch = 0.1f, RevARev = 1.2f;
    float RevBPitch = 0.1f, RevBRev = 1.2f;
    float RelAPitch = 0.1f, RelARev = 1.1f;
    float RmbAPitch = 0.1f, RmbARev = 1.07f;
    float RmbBPitch = 0.1f, RmbBRev = 1.15f;
    float IdlePitch = 0.8f, IdleRev = 0.94f;
    float RedPitch = 0.1f, RedRev = 1.2f;
    float audioSmoothing = 15;
    bool pureClipPitch = false;
    float purePitchValue = 1;
    bool pitchNatural = true;
    float pitchNaturalMin = 0.9f, pitchNaturalMax = 1.2f, pitchNaturalIdleFactor = 0.35f;
    bool maticIdlePitchNatural = true;
    float maticIdlePitchValue = 1;
    bool volumeRasioPerGigi = true;
    EngineSoundModel soundModel = EngineSoundModel::RM6_8Layer;
    float MberrBoostMultiplier = 1.8f, mberrStartRPM = 3500, mberrEndRPM = 7500;
    float minVolumeFloor = 0.15f;
    float jalananMasterVol = 1, jalananIdleFadeStart = 0.08f, jalananIdleFadeWidth = 0.22f, jalananHiRevStart = 0.35f,
          jalananHiRevWidth = 0.35f, jalananDecelStart = 0.15f, jalananDecelWidth = 0.15f, jalananBurnoutVol = 1;
    float curveMasterVol = 1, curvePitchDropLepasGas = 0.08f;
    AnimationCurve kurvaIdle = flatCurve({{0, 1}, {0.3f, 0}});
    AnimationCurve kurvaRevB = flatCurve({{0, 0}, {0.3f, 1}, {0.75f, 0}});
    AnimationCurve kurvaRevA = flatCurve({{0.35f, 0}, {0.85f, 1}, {1, 1}});
    AnimationCurve kurvaRelA = flatCurve({{0.35f, 0}, {0.85f, 1}, {1, 1}});
    AnimationCurve kurvaRmbA = flatCurve({{0.1f, 0}, {0.25f, 1}, {0.45f, 0}});
    AnimationCurve kurvaRmbB = flatCurve({{0.25f, 0}, {0.4f, 1}, {0.6f, 0}});
    AnimationCurve kurvaRed = flatCurve({{0.85f, 0}, {1, 1}});
    float rm6MasterVol = 1, rm6LimiterStart = 0.99f, rm6IdleBoost = 3, rm6RedBoost = 5;
    float rm6ShiftRampSpeed = 12;
    float manualOverrunBoost = 1.6f;
    float shiftFadeOut = 0.06f, shiftGap = 0.12f, shiftFadeIn = 0.22f, shiftGapLevel = 0;
    bool pakaiSuaraOperGigi = true;
    float volSuaraOperGigi = 1;
    bool pakaiClipRevvingDiNetral = true;
    float revvingVol = 1, revvingPitchBase = 0.1f, revvingPitchRev = 1.05f;
    std::vector<std::shared_ptr<AudioClip>> backfireClips;
    Ref<AudioSourceComponent> backfireSource;
    float backfireVolume = 0.9f, backfireCooldown = 0.14f, backfirePitchRandom = 0.22f;
    /// The layer sources; several layers may share one.
    Ref<AudioSourceComponent> RevA, RevB, RelA, RmbA, RmbB, Idle, Red, Revving;
    EnginePreset enginePreset = EnginePreset::Custom;
    bool applyPreset = false;
    ///@}

    /// The layer names in the order of the built-in clips and the player's files.
    static constexpr std::array<std::string_view, 8> LAYER_NAMES{"Idle", "RevA", "RevB", "RelA",
                                                                 "RmbA", "RmbB", "Red",  "Revving"};
    static constexpr float MAX_AUDIBLE_PITCH = 1.5f;
    /// The mixing slots.
    enum Slot { SlotRevA = 0, SlotRevB, SlotRelA, SlotRmbA, SlotRmbB, SlotIdle, SlotRed, SlotRevving, SLOT_COUNT };

    /// @name Mixing state (targets of the last frame, per slot)
    ///@{
    std::array<AudioSourceComponent*, SLOT_COUNT> layerSrc{};
    std::array<float, SLOT_COUNT> layerPitch{};
    std::array<float, SLOT_COUNT> layerVol{};
    std::array<std::shared_ptr<AudioClip>, 8> factoryClips;
    bool factoryClipsCached = false;
    float cachedIdleFadeStart = 0, cachedIdleFadeEnd = 0.15f;
    float lastBackfireTime = -999;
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

    /// Keeps the built-in clip of every layer.
    void awake() override;
    /// The first frame: idle rpm, the pop source, the controller's own sounds
    /// muted, the volumes, the bike id and tune, the player's files and settings.
    void start() override;
    /// One rpm frame with the bike's controller, then the sound.
    void update() override;

    /// @name Sound
    ///@{
    void SetMuted(bool muted);
    bool IsMuted() const;
    /// The source of a layer by its exact name; null for any other text.
    AudioSourceComponent* GetLayerSource(std::string_view layer) const;
    /// The layer's built-in clip; null for an unknown name.
    std::shared_ptr<AudioClip> GetFactoryClip(std::string_view layer);
    bool IsLayerSourceShared(std::string_view layer) const;
    /// The other layers on the same source, "/"-joined; empty when none.
    std::string GetSharedLayerPartners(std::string_view layer) const;
    /// One exhaust pop, unless within the cooldown.
    void PlayBackfire();
    /// The player's stored sound settings over these ones.
    void ApplyTuningPlayer();
    float PitchCalc(float base, float perRedline, float rpm) const;
    static float Eval(const AnimationCurve& curve, float share);
    void SetLayer(int slot, AudioSourceComponent* source, float pitch, float volume);
    void FlushLayers(float smoothing);
    void ApplyAudio(AudioSourceComponent& source, float pitch, float volume, float smoothing);
    /// One frame of the mix from the current rpm and throttle; update() calls it.
    void stepSound(const BikeControls* controls, float dt, float now);
    /// Writes the preset's values (Custom: nothing).
    void ApplyEnginePreset(EnginePreset preset);
    /// Sets one of the preset-table settings by its field name; false for any other name.
    bool SetSettingByName(std::string_view name, float value);
    /// After a settings edit: applies the chosen preset once when asked.
    void OnValidate();
    ///@}

    /// Curve of keys (time, value) with flat tangents.
    static AnimationCurve flatCurve(std::initializer_list<std::pair<float, float>> keys);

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
    /// Recomputes the cached 1 / redline and the idle fade bounds (after changing RedlineRPM).
    void CacheCalculations();

    /// One frame of the rpm model with the given controls (none: no
    /// controller or body); `now` is the scaled time. update() calls it.
    void stepRpm(const BikeControls* controls, float dt, float now);

private:
    const BikeControls* c_ = nullptr;  // valid during stepRpm and the helpers it calls
    BikeControls lastControls_;
    bool haveControls_ = false;
    float soundDt_ = 0;
    void playBackfire();
    void cacheFactoryClips();
    void startSound();
    Routine loadOwnLayers(std::string motorId);
};

}  // namespace zup::game

namespace zup::game {

/// The preset's name as written in code ("Manual_Sport").
std::string_view enginePresetName(EnginePreset preset);
/// The preset of that exact name; none for any other text.
std::optional<EnginePreset> enginePresetFromName(std::string_view name);

}  // namespace zup::game
