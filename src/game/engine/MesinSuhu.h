#pragma once
// Engine temperature as one number, 0 (cold, 70 °C) to 1 (boiling, 130 °C,
// where the engine blows). Stateless: the caller keeps the temperature and
// steps it with the frame time, rpm ratio, throttle and condition level.

#include "game/engine/EngineTypes.h"

namespace zup::game {

class MesinSuhu {
public:
    static inline bool FITUR_AKTIF = true;
    static inline bool ASAP_IKUT_SUHU = true;
    static inline bool SEHAT_BISA_JEBOL = true;

    /// A healthy engine on the limiter may heat on to boiling (not during a road speed test).
    static bool SehatMentokBoleh();

    /// Heating speed factor: 0 below 80 % of redline, 0.5..1 from there to the redline.
    static float Laju(float rasioRpm);
    /// Seconds from 0 to 1 at full heating speed.
    static float WaktuNaik(EngineConditionLevel level);
    /// Temperature ceiling on the road.
    static float Batas(EngineConditionLevel level);
    /// The next road temperature; t unchanged when dt <= 0.
    static float Langkah(float t, float dt, float rasioRpm, float gas, EngineConditionLevel level);
    /// 70 + 60 × t (t clamped to 0..1).
    static float KeCelsius(float t);
    /// The Celsius reading shown: rounded half to even.
    static int KeCelsiusBulat(float t);
    /// Exhaust smoke 0..1: none below 0.6, 0.15 rising to 1 at 1.
    static float Asap(float t);

    static float PanasTarikanDyno(EngineConditionLevel level, float lean, bool knock);
    static float BatasDyno(EngineConditionLevel level, float lean, bool knock);
    /// The next dyno temperature, never above 0.97.
    static float LangkahDyno(float t, float dt, float panas, bool menarik, float batas);
};

}  // namespace zup::game
