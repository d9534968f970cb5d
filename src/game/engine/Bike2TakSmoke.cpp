#include "game/engine/Bike2TakSmoke.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup::game {

namespace {

Transform* childNamed(Transform& root, const std::string& name) {
    if (name.empty()) return nullptr;
    return root.findDeep(name);
}

}  // namespace

void Bike2TakSmoke::start() {
    const std::string nama = gameObject().name();
    if (!smokePrefab) {
        Log::warning("[2TakSmoke] ⚠️ '" + nama + "': template asap kosong → asap mati.");
        return setEnabled(false);
    }
    _audio = getComponentInChildren<AdvancedEngineAudio>(true);
    if (!_audio) {
        Log::warning("[2TakSmoke] ⚠️ '" + nama + "': AdvancedEngineAudio ga ketemu — asap nonaktif.");
        return setEnabled(false);
    }
    _isLokal = BikeNetView::isLocal(gameObject());
    GameObject* asap = instantiate(*smokePrefab, transform().position(), transform().rotation());
    asap->transform().setParent(&transform(), true);
    asap->setName(smokePrefab->name() + " [2TakSmoke]");
    ParticleSystem* ps = asap->getComponentInChildren<ParticleSystem>(true);
    if (!ps) {
        Log::warning("[2TakSmoke] ⚠️ '" + nama + "': template asap tanpa sistem partikel → asap mati.");
        destroy(asap);
        return setEnabled(false);
    }
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.playOnAwake = false;
    // Our particles have no collision, trigger, light or shadow modules to switch off.
    ps->emission.enabled = true;
    ps->emission.rateOverTime = MinMaxCurve(0.0f);
    ps->play();
    _asap = asap;
    _ps = ps;
    cariTitik();
    RefreshTier();
    _siap = true;
}

Transform* Bike2TakSmoke::cariTitik() {
    if (titikAsap) return _titik = titikAsap, _titik.get();
    const MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    const ModSlot* slot = mm ? mm->SlotDari(MotorPartType::Silencer) : nullptr;
    GameObject* slincer = slot ? slot->currentObject.get() : nullptr;
    if (_pernahCari && slincer == _slincerLalu.get()) return _titik.get();
    _pernahCari = true;
    _slincerLalu = slincer;
    Transform* t = slincer ? childNamed(slincer->transform(), namaTitikSlincer) : nullptr;
    if (!t) t = childNamed(transform(), namaTitikBody);
    if (!t && slincer) t = &slincer->transform();
    if (!t) t = childNamed(transform(), namaTitikCadangan);
    _titik = t;
    return t;
}

void Bike2TakSmoke::RefreshTier() {
    _pengaliTier = 1;
    if (!ikutTierOptimasi || !prioritasTier) return;
    const std::optional<int> p = prioritasTier();
    if (!p) return;
    _pengaliTier = *p < tierMinimum ? 0.0f : *p == tierMinimum ? rateTierRendah : 1.0f;
}

void Bike2TakSmoke::SetAktif(bool on) {
    _aktif = on;
    if (!on) {
        _rateKini = 0;
        if (ParticleSystem* ps = _ps.get()) ps->emission.rateOverTime = MinMaxCurve(0.0f);
    }
}

void Bike2TakSmoke::update() {
    if (!_siap) return;
    ParticleSystem* ps = _ps.get();
    AdvancedEngineAudio* a = _audio.get();
    Transform* titik = cariTitik();
    if (!titik || !ps || !a) {
        _rateKini = 0;
        if (ps) ps->emission.rateOverTime = MinMaxCurve(0.0f);
        return;
    }
    _asap->transform().setPositionAndRotation(titik->position(), titik->rotation());
    const float g = std::clamp(a->debug_Throttle, 0.0f, 1.0f);
    const float r = std::clamp(a->currentRPM / std::max(a->RedlineRPM, 1.0f), 0.0f, 1.0f);
    float m = _pengaliTier * (_aktif ? 1.0f : 0.0f) * (_isLokal ? 1.0f : pengaliRemote);
    if (!_isLokal && jarakMati > 0) {
        const Camera* cam = Camera::main();
        if (cam && Vector3::distance(cam->transform().position(), transform().position()) > jarakMati) m = 0;
    }
    const float drive = std::clamp(g * (1 + (r - 1) * std::clamp(pengaruhRpm, 0.0f, 1.0f)), 0.0f, 1.0f);
    const float target = m * (rateIdle + (rateMaks - rateIdle) * drive);
    const float dt = Time::deltaTime();
    _rateKini += std::clamp(dt * kehalusan, 0.0f, 1.0f) * (target - _rateKini);
    if (_rateKini < 0.05f) _rateKini = 0;
    ps->emission.rateOverTime = MinMaxCurve(_rateKini);
    const float now = Time::time();
    if (m > 0 && dt > 0 && (g - _gasLalu) / dt >= ambangBetot && now - _waktuSemburanTerakhir >= cooldownSemburan) {
        _waktuSemburanTerakhir = now;
        const int n = static_cast<int>(Mathf::roundHalfEven(
            m * (1 + std::clamp(1 - r, 0.0f, 1.0f) * bonusSemburanRpmRendah) * static_cast<float>(burstSemburan)));
        semburanTerakhir = n;
        if (n > 0) ps->emit(n);
    }
    _gasLalu = g;
    debugGas = g;
    debugRasioRpm = r;
    debugRate = _rateKini;
    debugLokal = _isLokal;
}

}  // namespace zup::game
