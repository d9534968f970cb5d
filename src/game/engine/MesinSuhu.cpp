/*
 * Computes the next engine temperature, and the Celsius and smoke values read from it, without
 * keeping any state. On the road Langkah combines the heating speed, the heating time and the
 * ceiling of the condition level; the dyno has its own heat, ceiling and step.
 */
#include "game/engine/MesinSuhu.h"

#include <algorithm>

#include "game/engine/EngineBike.h"
#include "platform/math/Mathf.h"

namespace zup::game {

bool MesinSuhu::SehatMentokBoleh() {
    bool speedTest = EngineBike::speedTestActive && EngineBike::speedTestActive();
    return SEHAT_BISA_JEBOL && !speedTest;
}

float MesinSuhu::Laju(float r) {
    if (r < 0.8f) return 0;
    return 0.5f + 0.5f * std::clamp((r - 0.8f) / 0.2f, 0.0f, 1.0f);
}

float MesinSuhu::WaktuNaik(EngineConditionLevel level) {
    switch (level) {
        case EngineConditionLevel::NgedenParah: return 10;
        case EngineConditionLevel::NgedenRingan: return 22;
        default: return 40;
    }
}

float MesinSuhu::Batas(EngineConditionLevel level) { return level == EngineConditionLevel::Sehat ? 0.55f : 1.0f; }

float MesinSuhu::Langkah(float t, float dt, float r, float g, EngineConditionLevel level) {
    if (dt <= 0) return t;
    if (r >= 0.8f && g > 0.5f) {
        float f = Laju(r);
        float c = Batas(level);
        // A temperature already above the ceiling, as after a change of condition, is held rather
        // than pulled down.
        if (t < c) {
            t = std::min(c, t + f * dt / WaktuNaik(level));
        } else if (level == EngineConditionLevel::Sehat && r >= 0.97f && SehatMentokBoleh()) {
            // A healthy engine held at full revs climbs from 0.55 to 1 in 0.45 * 100 = 45 seconds.
            t = std::min(1.0f, t + f * dt / 100);
        }
    } else {
        // Full cooling takes 12 seconds below half of redline and 18 above it; high revs on a
        // light throttle cool too.
        t = std::max(0.0f, t - dt / (r < 0.5f ? 12.0f : 18.0f));
    }
    // Callers test for 1, so rounding error in the added steps must not leave the value just
    // short.
    if (t >= 0.9999f) t = 1;
    return std::clamp(t, 0.0f, 1.0f);
}

float MesinSuhu::KeCelsius(float t) { return 70 + 60 * std::clamp(t, 0.0f, 1.0f); }

int MesinSuhu::KeCelsiusBulat(float t) { return Mathf::roundToInt(KeCelsius(t)); }

float MesinSuhu::Asap(float t) {
    if (t < 0.6f) return 0;
    return 0.15f + 0.85f * std::clamp((t - 0.6f) / 0.4f, 0.0f, 1.0f);
}

float MesinSuhu::PanasTarikanDyno(EngineConditionLevel level, float lean, bool knock) {
    float base = level == EngineConditionLevel::NgedenParah ? 0.26f
                 : level == EngineConditionLevel::NgedenRingan ? 0.16f
                                                               : 0.08f;
    return base + 0.08f * std::clamp(lean, 0.0f, 2.0f) + (knock ? 0.1f : 0.0f);
}

float MesinSuhu::BatasDyno(EngineConditionLevel level, float lean, bool knock) {
    return level == EngineConditionLevel::Sehat && lean <= 0.3f && !knock ? 0.55f : 0.97f;
}

float MesinSuhu::LangkahDyno(float t, float dt, float panas, bool menarik, float batas) {
    if (dt <= 0) return t;
    if (!menarik) {
        t = std::max(0.0f, t - dt / 30);
    } else if (t < batas) {
        // The heat is added whole per call and not scaled by dt, unlike the cooling above.
        t = std::min(batas, t + panas);
    }
    return std::clamp(t, 0.0f, 0.97f);
}

}  // namespace zup::game
