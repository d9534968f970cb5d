/*
 * Two routines steer the frame-rate target once start has set it. One counts frames over a window
 * and hands the result to Nilai, which moves the target along TANGGA; the other polls the thermal
 * status and caps the engine's rate while hot. Terapkan stores the chosen target, and the heat cap
 * goes straight to FrameLoop so that this stored target survives it. The static _levelTerkunci
 * carries the target from one instance to the next.
 */
#include "game/graphics/MobilePerformaInit.h"

#include <algorithm>

#include "game/graphics/OptimasiKentang.h"
#include "game/graphics/SimulasiHP.h"
#include "game/graphics/ZupMenuGrafik.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {

void MobilePerformaInit::awake() {
    Aktif = this;
    RenderSystem::quality().vSyncCount = 0;
    Device::setKeepScreenAwake(true);
}

void MobilePerformaInit::start() {
    _ceiling = HitungCeiling();
    // Zero means nothing is carried over. A carried 45 under a ceiling of 60 starts at 45; a
    // carried 60 under 45 starts at 45.
    const int awal = _levelTerkunci > 0 && _levelTerkunci < _ceiling ? _levelTerkunci : _ceiling;
    Terapkan(awal);
    if (adaptif && ZupMenuGrafik::BolehAdaptif()) MulaiLoop();
    startRoutine(ThermalGuard());
}

void MobilePerformaInit::onDestroy() {
    if (Aktif == this) Aktif = nullptr;
}

int MobilePerformaInit::HitungCeiling() const {
    if (ZupMenuGrafik::PakaiSetelan()) return std::max(ZupMenuGrafik::FpsDipakai(), minFPS);
    if (const OptimasiKentang* k = OptimasiKentang::Instance)
        if (k->kategoriTerpilih && k->kategoriTerpilih->targetFrameRate > 0)
            return std::min(targetFPS, k->kategoriTerpilih->targetFrameRate);
    const int ram = SimulasiHP::RamMB();
    // With targetFPS 60, 2048 MB gives 30, 3500 MB gives 45 and 6144 MB gives 60.
    if (ram >= 3072) return ram < 4096 && targetFPS > 44 ? 45 : targetFPS;
    return std::min(targetFPS, 30);
}

void MobilePerformaInit::Terapkan(int fps) {
    // std::clamp needs its upper bound no lower than minFPS, so a ceiling of 20 is lifted to 30
    // here.
    const int atas = std::max(_ceiling, minFPS);
    _targetSekarang = std::clamp(fps, minFPS, atas);
    FrameLoop::setTargetFrameRate(_targetSekarang);
    _levelTerkunci = _targetSekarang;
    debug_Ceiling = _ceiling;
    debug_TargetSekarang = _targetSekarang;
    debug_Panas = _panas;
}

void MobilePerformaInit::TurunTangga() {
    // Searching from the top finds the nearest lower rung: 60 goes to 45, not 30.
    for (auto it = std::rbegin(TANGGA); it != std::rend(TANGGA); ++it)
        if (*it < _targetSekarang && *it >= minFPS) return Terapkan(*it);
}

void MobilePerformaInit::NaikTangga() {
    for (const int anak : TANGGA)
        if (anak > _targetSekarang && anak <= _ceiling) return Terapkan(anak);
}

void MobilePerformaInit::Nilai(float terukur) {
    // While hot, the cap itself holds frames down, and that must not count as a drop.
    if (_panas) return;
    // At a target of 60, two windows in a row below 54 step down and three at 58.2 or more step
    // up. Anything between clears both streaks.
    if (terukur < 0.9f * static_cast<float>(_targetSekarang)) {
        ++_dropStreak;
        _riseStreak = 0;
        if (_dropStreak >= 2) {
            TurunTangga();
            _dropStreak = 0;
        }
    } else if (terukur >= 0.97f * static_cast<float>(_targetSekarang) && _targetSekarang < _ceiling) {
        _dropStreak = 0;
        ++_riseStreak;
        if (_riseStreak >= 3) {
            NaikTangga();
            _riseStreak = 0;
        }
    } else {
        _dropStreak = 0;
        _riseStreak = 0;
    }
}

void MobilePerformaInit::CekSuhu(int status) {
    // Status 2 changes nothing, which keeps the cap from flickering on and off around one reading.
    if (status > 2) {
        _panas = true;
        debug_Panas = true;
        FrameLoop::setTargetFrameRate(std::min(_targetSekarang, throttledFPS));
    } else if (status < 2 && _panas) {
        _panas = false;
        Terapkan(_targetSekarang);
    }
}

void MobilePerformaInit::SetelUlangDariGrafik() {
    _ceiling = HitungCeiling();
    _levelTerkunci = 0;
    _dropStreak = 0;
    _riseStreak = 0;
    Terapkan(_ceiling);
    // Terapkan has just written the uncapped rate, so a hot phone needs its cap put back.
    if (_panas) FrameLoop::setTargetFrameRate(std::min(_targetSekarang, throttledFPS));
    if (!isActiveAndEnabled()) return;
    if (_loopAdaptif) {
        stopRoutine(*_loopAdaptif);
        _loopAdaptif.reset();
    }
    if (adaptif && ZupMenuGrafik::BolehAdaptif()) MulaiLoop();
}

void MobilePerformaInit::MulaiLoop() { _loopAdaptif = startRoutine(LoopAdaptif()); }

Routine MobilePerformaInit::LoopAdaptif() {
    co_await waitRealtime(3);
    float lama = 0;
    int bingkai = 0;
    while (true) {
        if (lama >= cekTiapDetik) {
            // 150 frames in 3 seconds measure as 50.
            Nilai(lama > 0 ? static_cast<float>(bingkai) / lama : static_cast<float>(_targetSekarang));
            lama = 0;
            bingkai = 0;
        }
        lama += Time::unscaledDeltaTime();
        ++bingkai;
        co_await nextFrame();
    }
}

Routine MobilePerformaInit::ThermalGuard() {
    while (true) {
        CekSuhu(static_cast<int>(Device::thermalStatus()));
        co_await waitRealtime(5);
    }
}

}  // namespace zup::game
