#pragma once
// Keeps the engine's frame-rate target within what the phone holds: a ceiling
// from the graphics choice, the device category or its memory; a ladder the
// target steps down when frames fall short and up when they keep up; and a
// cap while the system reports the phone as hot.
#include <optional>

#include "platform/core/Core.h"

namespace zup::game {

class MobilePerformaInit : public Behaviour {
public:
    /// @name Settings
    ///@{
    int targetFPS = 60;
    int minFPS = 30;
    int throttledFPS = 30;
    bool adaptif = true;
    float cekTiapDetik = 3;
    ///@}

    static inline MobilePerformaInit* Aktif = nullptr;
    static inline const int TANGGA[] = {30, 45, 60, 90, 120};
    /// The last target any instance applied; the next scene starts no higher.
    static inline int _levelTerkunci = 0;

    /// @name State
    ///@{
    int _ceiling = 60;
    int _targetSekarang = 60;
    int _dropStreak = 0;
    int _riseStreak = 0;
    bool _panas = false;
    std::optional<RoutineHandle> _loopAdaptif;
    int debug_Ceiling = 0;
    int debug_TargetSekarang = 0;
    bool debug_Panas = false;
    ///@}

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Starts over after the player's graphics choice changed.
    void SetelUlangDariGrafik();

    int HitungCeiling() const;
    void Terapkan(int fps);
    void TurunTangga();
    void NaikTangga();
    /// One measuring window's verdict (frames per second measured).
    void Nilai(float terukur);
    /// One thermal reading (the platform's 0..6).
    void CekSuhu(int status);

private:
    Routine LoopAdaptif();
    Routine ThermalGuard();
    void MulaiLoop();
};

}  // namespace zup::game
