/*
 * Computes the engine's rpm each frame from the bike's controls, then steps the sound. stepRpm
 * takes one of three paths: it copies a network override, eases to idle when there are no controls
 * or no body, or simulates locally. The simulation picks a target from speed, gear and throttle,
 * bends it for shifts and limits, and moves currentRPM toward it. The gear getters supply top
 * speeds and the start and shift rpm of each gear, using the controls stepRpm has stored. Ratio
 * tests use the inverse that CacheCalculations derives from RedlineRPM, so it must run again when
 * that changes.
 */
#include "game/engine/AdvancedEngineAudio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/engine/EngineTuningManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace zup::game {

namespace {

float moveToward(float from, float to, float factor) { return from + (to - from) * std::clamp(factor, 0.0f, 1.0f); }

// An empty list uses the fallback, and an index outside the list takes the nearest end: index 6 of
// five entries reads entry 4.
float listAt(const std::vector<float>& list, const std::vector<float>& fallback, int i) {
    const std::vector<float>& l = list.empty() ? fallback : list;
    return l[std::clamp(i, 0, static_cast<int>(l.size()) - 1)];
}

// Requires one ratio speed per gear, so an index clamped to gearSpeeds is valid in both lists.
bool ratioSpeedsMatch(const BikeControls& c) {
    return c.gearRatioTopSpeeds && c.gearRatioTopSpeeds->has_value() && c.gearSpeeds &&
           (*c.gearRatioTopSpeeds)->size() == c.gearSpeeds->size();
}

// Top speed of gear i from the plain gear table.
float tableTop(const BikeControls& c, int i) {
    const auto& gs = *c.gearSpeeds;
    float top = c.maxSpeed ? *c.maxSpeed : 0.0f;
    int32_t last = gs.back();
    // Scales maxSpeed by the gear's share of the last entry: maxSpeed 40 with gears 30, 60, 120
    // gives index 1 a top of 20. A last entry below 1 cannot serve as divisor, so maxSpeed itself
    // is returned.
    if (last < 1) return top;
    return top * static_cast<float>(gs[std::clamp(i, 0, static_cast<int>(gs.size()) - 1)]) / static_cast<float>(last);
}

}  // namespace

void AdvancedEngineAudio::start() { startSound(); }

void AdvancedEngineAudio::update() {
    std::optional<BikeControls> c = EngineBike::controlsOf(gameObject());
    stepRpm(c ? &*c : nullptr, Time::deltaTime(), Time::time());
    stepSound(c ? &*c : nullptr, Time::deltaTime(), Time::time());
}

void AdvancedEngineAudio::CacheCalculations() {
    cachedRedlineInv = RedlineRPM > 0 ? 1.0f / RedlineRPM : 0.0001f;
    cachedIdleFadeStart = IdleRPM * cachedRedlineInv;
    cachedIdleFadeEnd = cachedIdleFadeStart + 0.15f;
}

void AdvancedEngineAudio::SetNetworkOverride(float rpm, float throttle, int gear) {
    networkRPM = rpm;
    networkThrottle = throttle;
    networkGear = gear;
    isNetworkControlled = true;
}

void AdvancedEngineAudio::SetTuningLevel(float level) { tuningLevel = std::clamp(level, 0.0f, 1.0f); }

void AdvancedEngineAudio::RefreshTuning() {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    std::string id = GetMotorIDPublic();
    if (m && !id.empty()) tuningLevel = std::clamp(m->GetPerformanceLevel(id), 0.0f, 1.0f);
}

void AdvancedEngineAudio::SetRpmCeiling(float ratio) { rpmCeilingRatio = std::clamp(ratio, 0.2f, 1.0f); }

bool AdvancedEngineAudio::ShouldShiftUp() const {
    if (!useGearRpmProfile || isMatic || gearShiftRPMNow <= 0 || currentRPM < 0.98f * gearShiftRPMNow) return false;
    return haveControls_ && lastControls_.manualTransmission && !lastControls_.neutral;
}

float AdvancedEngineAudio::GetRPMGaugeRatio() const {
    return MaxRPM <= 0 ? 0.0f : std::clamp(currentRPM / MaxRPM, 0.0f, 1.0f);
}

std::string AdvancedEngineAudio::GetMotorIDPublic() const { return cachedMotorID.empty() ? GetMotorID() : cachedMotorID; }

std::string AdvancedEngineAudio::GetMotorID() const {
    if (auto id = EngineBike::idOf(gameObject()); id && !id->empty()) return *id;
    std::string name = gameObject().name();
    // Cuts each "(Clone)", seven characters long, so a spawned copy gets the same id as its source
    // object. A blank name gives an empty id, which RefreshTuning skips.
    for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    size_t a = name.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = name.find_last_not_of(" \t\r\n");
    return name.substr(a, b - a + 1);
}

float AdvancedEngineAudio::GetGearTopSpeed(int i) const {
    // During stepRpm c_ points at the caller's controls; after it the stored copy answers. With
    // neither, the result is 0, which the callers treat as an unknown top speed.
    const BikeControls* c = c_ ? c_ : (haveControls_ ? &lastControls_ : nullptr);
    if (!c || !c->gearSpeeds || c->gearSpeeds->empty()) return 0;
    if (ratioSpeedsMatch(*c)) {
        const auto& tops = **c->gearRatioTopSpeeds;
        return tops[std::clamp(i, 0, static_cast<int>(tops.size()) - 1)];
    }
    return tableTop(*c, i);
}

float AdvancedEngineAudio::GetGearShiftRPM(int i) const {
    float v = listAt(gearShiftRPM, FALLBACK_SHIFT, i);
    if (v < IdleRPM + 200) return IdleRPM + 200;
    return std::min(v, RedlineRPM);
}

float AdvancedEngineAudio::GetGearSweepSeconds(int i) const {
    return std::max(listAt(gearSweepSeconds, FALLBACK_SWEEP, i), 0.2f);
}

float AdvancedEngineAudio::GetGearStartRPM(int i) const {
    float v = gear1StartRPM;
    if (i >= 1) {
        float hiTop = GetGearTopSpeed(i);
        // Changing up at the same road speed lowers the rpm by the ratio of the two top speeds:
        // tops of 20 and 30 with a shift at 9000 start index 1 at 6000. An unknown top speed uses
        // 0.7.
        float q = hiTop <= 0.01f ? 0.7f : std::clamp(GetGearTopSpeed(i - 1) / hiTop, 0.0f, 1.0f);
        v = q * GetGearShiftRPM(i - 1);
    }
    if (v < IdleRPM) return IdleRPM;
    return std::min(v, GetGearShiftRPM(i) - 100);
}

void AdvancedEngineAudio::playBackfire() {
    ++backfireCount;
    PlayBackfire();
    if (onBackfire) onBackfire();
}

void AdvancedEngineAudio::stepRpm(const BikeControls* controls, float dt, float now) {
    if (controls) {
        lastControls_ = *controls;
        haveControls_ = true;
    }
    c_ = controls;
    // Clears c_ on each return path. The controls are a local of update, so a pointer kept beyond
    // this call would dangle.
    struct Reset {
        const BikeControls*& p;
        ~Reset() { p = nullptr; }
    } reset{c_};

    const float R = RedlineRPM;
    if (isNetworkControlled) {
        currentRPM = networkRPM;
        netNeutral = !isMatic && networkGear < 1;
        if (useGearRpmProfile && !isMatic && controls && controls->gearSpeeds && !controls->gearSpeeds->empty()) {
            int i = std::clamp(networkGear - 1, 0, static_cast<int>(controls->gearSpeeds->size()) - 1);
            gearStartRPMNow = GetGearStartRPM(i);
            gearShiftRPMNow = GetGearShiftRPM(i);
            gearProfileAktif = true;
        } else {
            gearProfileAktif = false;
        }
        debug_CurrentRPM = debug_TargetRPM = networkRPM;
        debug_Throttle = networkThrottle;
        debug_Speed = 0;
        debug_Gear = networkGear;
        return;
    }

    if (!controls || !controls->hasBody) {
        currentRPM = moveToward(currentRPM, IdleRPM, rpmFallSpeed * dt);
        debug_Throttle = 0;
        debug_TargetRPM = IdleRPM;
        debug_Gear = 0;
        debug_CurrentRPM = currentRPM;
        return;
    }
    const BikeControls& c = *controls;

    float raw = c.accelerate;
    float t = raw < 0.08f ? 0.0f : raw;
    // Lift-off needs the throttle to fall from above 0.5 to below 0.08 between two steps, because
    // prevRawThrot is replaced each step; a slow release makes no backfire.
    if (!isMatic && backfireOnLiftoff && raw < 0.08f && prevRawThrot > 0.5f &&
        currentRPM * cachedRedlineInv > backfireMinRPMRatio)
        playBackfire();
    prevRawThrot = raw;

    float v = c.localVelocity.magnitude();
    float top = c.maxSpeed ? *c.maxSpeed : 0.0f;
    float target = 0;
    float f = 1;
    bool manual = !isMatic;
    bool neutral = manual && c.neutral;

    if (isMatic) {
        gearProfileAktif = false;
        target = R * std::clamp(top > 0 ? v / top : 0.0f, 0.0f, 1.0f);
    } else {
        gearProfileAktif = useGearRpmProfile && c.manualTransmission;
        bool haveGears = c.gearSpeeds && !c.gearSpeeds->empty();
        int count = haveGears ? static_cast<int>(c.gearSpeeds->size()) : 1;
        int i = std::clamp(c.currentGear - 1, 0, count - 1);
        float hi = top, lo = 0;
        if (haveGears) {
            if (ratioSpeedsMatch(c)) {
                hi = (**c.gearRatioTopSpeeds)[i];
                lo = i > 0 ? (**c.gearRatioTopSpeeds)[i - 1] : 0.0f;
            } else if (c.gearSpeeds->back() >= 1) {
                hi = tableTop(c, i);
                lo = i > 0 ? tableTop(c, i - 1) : 0.0f;
            }
        }
        // Position within the gear: speed 25 between 20 and 30 gives 0.5. The 0.01 floor avoids
        // dividing by zero when two gears share a top speed.
        float p = std::clamp((v - lo) / std::max(hi - lo, 0.01f), 0.0f, 1.0f);
        // Kept from before the loop wraps p, as the over-rev test needs the true position in the
        // gear.
        float pUnlooped = p;
        if (loopGearSound) {
            // Repeats the rise every w units of speed: with w 10, speed 25 leaves 5, so p is 0.5.
            float w = soundLoopSpeedWidth > 0.01f ? soundLoopSpeedWidth : std::max(hi, 0.01f);
            p = std::clamp(v - w * std::floor(v / w), 0.0f, w) / w;
        }
        float curve = std::clamp(std::pow(p, gearRpmCurve), 0.0f, 1.0f);

        if (!gearProfileAktif) {
            target = R * manualGearStartRatio + curve * (0.98f * R - R * manualGearStartRatio);
            if (tuningAffectsRPM && tuningLevel > 0) target = std::min(target * (1 + tuningLevel * tuningRPMBoost), 0.99f * R);
            // Zero means no shift band: ShouldShiftUp then returns false and the ceiling below
            // falls back to R.
            gearStartRPMNow = gearShiftRPMNow = rpmRateLimit = 0;
        } else {
            float start = GetGearStartRPM(i);
            float shift = GetGearShiftRPM(i);
            gearStartRPMNow = start;
            gearShiftRPMNow = shift;
            target = start + curve * (shift - start);
            // Too slow for this gear, so the target sinks toward idle: with lo 20, speed 10 and
            // IdleRPM 1400, a target of 6000 becomes 3700. f also weakens the clutch slip further
            // down.
            if (lo > 0.01f && v < lo) {
                f = std::clamp(v / lo, 0.0f, 1.0f);
                target = IdleRPM + f * (target - IdleRPM);
            }
            if (t > 0.08f && pUnlooped >= 0.98f && overRevRateMul > 0.001f) target = std::max(target, R);
            // Rpm per second that crosses the band in the sweep time: 6000 to 9000 in 1.5 seconds
            // is 2000.
            rpmRateLimit = std::max(shift - start, 200.0f) / std::max(GetGearSweepSeconds(i), 0.2f);
            if (tuningAffectsRPM && tuningLevel > 0) rpmRateLimit *= 1 + tuningLevel * tuningRPMBoost;
        }

        if (raw < 0.08f && i == 0) target = IdleRPM + std::min(v / 3, 1.0f) * (target - IdleRPM);

        // Runs once per gear change, since lastGear is updated at its end; the rpm and time
        // captured here drive the glide below.
        if (c.currentGear != lastGear) {
            shiftFromRPM = currentRPM;
            shiftStartTime = now;
            float q = currentRPM * cachedRedlineInv;
            float full = std::max(shiftMinRpmRatio + 0.05f, shiftDramaFullRpmRatio);
            float d = full == shiftMinRpmRatio ? 0.0f
                                               : std::clamp((q - shiftMinRpmRatio) / (full - shiftMinRpmRatio), 0.0f, 1.0f);
            shiftDrama = std::clamp(std::max(d, shiftDramaMinimum), 0.0f, 1.0f);
            if (q > 0.3f) shiftRamp = 1 - 0.8f * shiftDrama;
            bool up = c.currentGear > lastGear;
            if (pakaiJedaOperGigi && q > shiftMinRpmRatio && up) shiftEnvStart = now;
            if (up) {
                if (!gearProfileAktif) {
                    shiftToRPM = R * gearShiftDropRatio;
                } else {
                    float hiTop = GetGearTopSpeed(i);
                    // Same top-speed ratio as in GetGearStartRPM. Going up into the first gear,
                    // both lookups clamp to index 0, so a known top speed gives k = 1 and the rpm
                    // holds.
                    float k = hiTop <= 0.01f ? gearShiftDropRatio : std::max(0.0f, GetGearTopSpeed(i - 1) / hiTop);
                    float to = k * currentRPM;
                    shiftToRPM = to < IdleRPM ? IdleRPM : std::min(to, R);
                }
                shiftDuration = upshiftDuration;
                isUpshift = true;
                if (backfireOnUpshift && q > backfireMinRPMRatio) playBackfire();
            } else {
                shiftToRPM = std::min(0.95f * R, currentRPM + R * downshiftBlipPower);
                shiftDuration = downshiftBlipDuration;
                isUpshift = false;
            }
            lastGear = c.currentGear;
        }
    }

    if (neutral) target = IdleRPM + std::clamp(t, 0.0f, 1.0f) * (R * neutralRevCap - IdleRPM);

    // A closed throttle only keeps the target at idle or above. An open one raises it to the
    // automatic's plateau, or on a slow manual bike to the clutch-slip rpm; a burnout then
    // replaces the result.
    if (t == 0) {
        target = std::max(target, IdleRPM);
    } else {
        if (isMatic)
            target = std::max(target, R * std::max(maticCVTSlipRatio, maticRevPlateau) *
                                          std::clamp(t / std::max(maticPlateauKnee, 0.01f), 0.0f, 1.0f));
        else if (v < clutchSlipMaxSpeed)
            target = std::max(target, f * t * R * clutchSlipRatio);
        if (c.doingBurnout) target = R * burnoutRPMRatio;
    }

    // Comes after the floors above because a shift replaces the target altogether. A shiftDuration
    // of 0 is never gliding, which also keeps the division below away from zero.
    bool gliding = manual && now - shiftStartTime < shiftDuration;
    if (gliding) {
        float s = (now - shiftStartTime) / shiftDuration;
        if (isUpshift) {
            // Fast at first, then easing out: halfway through, 75% of the drop is done, so 9000 to
            // 6000 stands at 6750.
            target = shiftFromRPM + std::clamp(1 - (1 - s) * (1 - s), 0.0f, 1.0f) * (shiftToRPM - shiftFromRPM);
            float cut = (upshiftThrottleCut - 1) * std::clamp(shiftDrama, 0.0f, 1.0f) + 1;
            t *= cut + s * (1 - cut);
        } else {
            // A half sine peaks midway and ends back at shiftFromRPM, giving a short blip.
            float b = std::sin(s * std::numbers::pi_v<float>);
            target = shiftFromRPM + std::clamp(b, 0.0f, 1.0f) * (shiftToRPM - shiftFromRPM);
            t = std::max(t, 0.8f * b);
        }
    }

    if (R > 1) {
        float ceiling = R;
        if (manual && !neutral && gearShiftRPMNow > 1) ceiling = std::min(gearShiftRPMNow, R);
        if (neutral) ceiling = std::max(R * neutralRevCap, 1.0f);
        // Taken before rpmCeilingRatio is applied, so it still follows the wanted rpm while that
        // cap holds the real one down. The exponential keeps the smoothing independent of frame
        // rate.
        rasioTanpaPlafonHalus = moveToward(rasioTanpaPlafonHalus, std::clamp(target / ceiling, 0.0f, 1.0f),
                                           std::clamp(1 - std::exp(-4 * dt), 0.0f, 1.0f));
    }

    if (rpmCeilingRatio < 0.999f) target = std::min(target, rpmCeilingRatio * R);

    // Only a rise in gear under the profile is rate limited; falls, glides and neutral use the
    // easing branch.
    if (gearProfileAktif && rpmRateLimit > 0.01f && !gliding && !neutral && target > currentRPM) {
        float rate;
        if (currentRPM > gearShiftRPMNow) {
            rate = rpmRateLimit * overRevRateMul;
        } else {
            float span = std::max(gearStartRPMNow + 100, gearShiftRPMNow) - gearStartRPMNow;
            float a = span == 0 ? 0.0f : std::clamp((currentRPM - gearStartRPMNow) / span, 0.0f, 1.0f);
            // With rpmRiseShape 1 the rate is 1.5 times the limit at the band's start, 1 in its
            // middle and 0.5 at the shift rpm.
            rate = rpmRateLimit * (1 + (0.5f - a) * std::clamp(rpmRiseShape, 0.0f, 1.0f));
        }
        currentRPM = std::min(currentRPM + rate * dt, target);
    } else {
        float k = target > currentRPM ? rpmRiseSpeed : rpmFallSpeed;
        if (manual && target <= currentRPM && v < clutchSlipMaxSpeed) k = std::max(k, 0.85f * rpmRiseSpeed);
        currentRPM = moveToward(currentRPM, target, k * dt);
    }
    // Bounds how far the rpm may trail the target: a 3000 rpm band with rpmLagMaxFraction 0.4
    // allows 1200.
    if (gearProfileAktif && gearShiftRPMNow > gearStartRPMNow)
        currentRPM = std::max(currentRPM, target - (gearShiftRPMNow - gearStartRPMNow) * rpmLagMaxFraction);

    // Applied last so the lag bound cannot lift the rpm past MaxRPM; 0 or less disables the cap.
    if (MaxRPM > 0) currentRPM = std::min(currentRPM, MaxRPM);

    debug_CurrentRPM = currentRPM;
    debug_TargetRPM = target;
    debug_Throttle = t;
    debug_Speed = v;
    debug_Gear = isMatic ? 0 : c.currentGear;
    debug_GearStartRPM = gearStartRPMNow;
    debug_GearShiftRPM = gearShiftRPMNow;
    debug_RpmPerSecond = rpmRateLimit;
}

}  // namespace zup::game
