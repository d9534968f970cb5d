/*
 * Derives default gear ratios from the controller's gear speeds, lays the saved ratios over them
 * and turns the result into per-gear top speeds and acceleration multipliers. SetRatio and the
 * resets change just the preference store, so ApplyToMotor must run afterwards before the bike
 * feels the change.
 */
#include "game/engine/GearRatioManager.h"

#include <algorithm>
#include <cmath>

#include "game/engine/EngineBike.h"
#include "game/engine/EngineTuningManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

void GearRatioManager::onDestroy() {
    // A newer instance may have taken the pointer in awake; destroying the older one must not
    // clear it.
    if (Instance.get() == this) Instance = nullptr;
}

std::string GearRatioManager::Key(const std::string& motorId, int gearIndex) {
    return TextFormat::format(Culture::invariant(), "GEAR_{0}_{1}", motorId, gearIndex);
}

int GearRatioManager::GetGearCount(const BikeControls* c) {
    return c && c->gearSpeeds ? static_cast<int>(c->gearSpeeds->size()) : 0;
}

std::vector<float> GearRatioManager::GetDefaultRatios(const BikeControls* c) {
    int n = GetGearCount(c);
    std::vector<float> out(n, 1.0f);
    if (n == 0) return out;
    // The last gear is the reference: speeds 40, 80 and 120 give 120/40 = 3, 1.5 and 1.
    int32_t last = (*c->gearSpeeds)[n - 1];
    for (int i = 0; i < n; ++i) {
        int32_t gear = (*c->gearSpeeds)[i];
        if (last >= 1 && gear >= 1) out[i] = static_cast<float>(last) / static_cast<float>(gear);
    }
    return out;
}

std::vector<float> GearRatioManager::GetRatios(const std::string& motorId, const BikeControls* c) {
    std::vector<float> out = GetDefaultRatios(c);
    auto& prefs = PreferenceStore::shared();
    for (size_t i = 0; i < out.size(); ++i) {
        float saved = prefs.getFloat(Key(motorId, static_cast<int>(i)), out[i]);
        if (std::isfinite(saved)) out[i] = saved;
    }
    return out;
}

void GearRatioManager::SetRatio(const std::string& motorId, int gearIndex, float ratio) {
    if (!std::isfinite(ratio)) {
        Log::warning("[GearRatio] Rasio gear " + std::to_string(gearIndex) + " motor " + motorId + " bukan angka, ditolak.");
        return;
    }
    PreferenceStore::shared().setFloat(Key(motorId, gearIndex), ratio);
    EngineBike::save();
}

void GearRatioManager::ResetGear(const std::string& motorId, int gearIndex) {
    PreferenceStore::shared().deleteKey(Key(motorId, gearIndex));
    EngineBike::save();
}

void GearRatioManager::ResetAll(const std::string& motorId, const BikeControls* c) {
    int n = GetGearCount(c);
    for (int i = 0; i < n; ++i) PreferenceStore::shared().deleteKey(Key(motorId, i));
    EngineBike::save();
}

GearRatioManager::Range GearRatioManager::GetRatioRange(const BikeControls* c, int gearIndex) const {
    std::vector<float> def = GetDefaultRatios(c);
    Range r;
    r.def = gearIndex >= 0 && gearIndex < static_cast<int>(def.size()) ? def[gearIndex] : 1.0f;
    r.min = r.def * ratioMinMul;
    r.max = r.def * ratioMaxMul;
    return r;
}

void GearRatioManager::ApplyToMotor(GameObject* bike, float potential, const std::optional<std::string>& spawnId) {
    if (!bike) return;
    std::optional<BikeControls> c = EngineBike::controlsOf(*bike);
    std::optional<std::string> id = EngineBike::idOf(*bike);
    if (!id) id = spawnId;
    if (!c || !id || !c->manualTransmission) return;
    int n = GetGearCount(&*c);
    if (n == 0) return;
    std::vector<float> def = GetDefaultRatios(&*c);
    std::vector<float> r = GetRatios(*id, &*c);
    EngineTuningManager* engine = EngineTuningManager::Instance.get();
    // Without a given potential the engine model supplies the top speed; with no model either, the
    // controller's current one is used.
    if (potential <= 0) potential = engine ? engine->CalculateMaxSpeed(*id) : (c->maxSpeed ? *c->maxSpeed : 0.0f);
    float influence = std::clamp(gearTorqueInfluence, 0.0f, 1.0f);
    std::vector<float> tops(n), muls(n);
    for (int i = 0; i < n; ++i) {
        // Saved ratios are unclamped and may be 0 or negative; the floor keeps the division below
        // finite and positive.
        float q = std::max(r[i], 0.05f);
        tops[i] = potential / q;
        // Just a share of the change reaches acceleration: default 2, ratio 2.4 and influence 0.6
        // give 1 + (1.2 - 1) * 0.6 = 1.12.
        muls[i] = def[i] <= 0.05f ? 1.0f : 1 + (q / def[i] - 1) * influence;
    }
    if (c->gearRatioTopSpeeds) *c->gearRatioTopSpeeds = tops;
    if (c->gearRatioAccelMul) *c->gearRatioAccelMul = muls;
    bool blown = engine && engine->IsOverheated(*id);
    // A blown engine keeps the limp speed written elsewhere. Otherwise the last gear sets the
    // bike's limit: potential 120 at ratio 1.2 gives 100.
    if (!blown && c->maxSpeed) *c->maxSpeed = tops[n - 1];
}

}  // namespace zup::game
