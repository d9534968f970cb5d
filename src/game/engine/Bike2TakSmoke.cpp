/*
 * Drives one particle system from the engine audio's throttle and rpm. start clones the template
 * under the bike, finds the engine audio and the exhaust point, and sets _siap last; until then
 * update does nothing. On each frame update moves the clone to the point, eases _rateKini towards
 * a target rate and emits a burst when the throttle jumps. RefreshTier and SetAktif leave factors
 * that update multiplies in, and the tier is read only in RefreshTier, so a changed category needs
 * another call.
 */
#include "game/engine/Bike2TakSmoke.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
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

ParticleSystem* Bike2TakSmoke::asap() const { return _ps.get(); }

void Bike2TakSmoke::DaftarTemplateAsap() {
    if (Resources::hasTemplate(TEMPLATE_ASAP)) return;
    Resources::registerTemplate(TEMPLATE_ASAP, [](GameObject& root) {
        auto* ps = root.addComponent<ParticleSystem>();
        ps->main.loop = true;
        // With the default rateMaks of 70 per second and at most 2 s of life, the steady stream
        // keeps about 140 puffs alive; the rest of the 400 is room for bursts.
        ps->main.maxParticles = 400;
        ps->main.startLifetime = MinMaxCurve(1.2f, 2.0f);
        ps->main.startSpeed = MinMaxCurve(0.4f, 1.0f);
        ps->main.startSize = MinMaxCurve(0.12f, 0.22f);
        ps->main.startRotation = MinMaxCurve(0.0f, 360.0f);
        ps->main.gravityModifier = -0.05f;
        ps->main.startColor = MinMaxGradient(Color{0.82f, 0.84f, 0.86f, 0.55f});
        ps->shape.shapeType = ParticleShapeType::Cone;
        ps->shape.angle = 12;
        ps->shape.radius = 0.03f;
        Gradient g;
        g.colorKeys = {{Color{0.9f, 0.9f, 0.92f, 1}, 0}, {Color{0.7f, 0.72f, 0.75f, 1}, 1}};
        g.alphaKeys = {{0.6f, 0}, {0.35f, 0.4f}, {0, 1}};
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = MinMaxGradient(g);
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::linear(0, 0.6f, 1, 3.5f));
    });
}

bool Bike2TakSmoke::BacaBagian(GameObject& root, const JsonValue& bagian, std::string& error) {
    const JsonValue* t = bagian.isObject() ? bagian.find("template") : nullptr;
    auto path = t ? t->asString() : std::nullopt;
    if (!path || path->empty()) return error = "needs a \"template\" path", false;
    auto* smoke = root.addComponent<Bike2TakSmoke>();
    smoke->smokePrefab = Resources::loadTemplate(std::string(*path));
    if (!smoke->smokePrefab) return error = "no smoke template " + std::string(*path), false;
    return true;
}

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
    // World space leaves emitted puffs where they are while the bike rides on; in local space the
    // whole trail would move with the pipe.
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.playOnAwake = false;
    // Our particles have no collision, trigger, light or shadow modules to switch off.
    ps->emission.enabled = true;
    // The rate is zero before play, so no smoke comes out until update has placed the clone and
    // worked out a rate.
    ps->emission.rateOverTime = MinMaxCurve(0.0f);
    ps->play();
    _asap = asap;
    _ps = ps;
    cariTitik();
    RefreshTier();
    _siap = true;
}

// An explicit titikAsap wins. Otherwise the order is the named point on the fitted silencer, the
// named point on the body, the silencer's own transform, then the fallback mount. The result, even
// a null one, is kept until a different silencer object is fitted, so calling this every frame
// costs no deep search.
Transform* Bike2TakSmoke::cariTitik() {
    if (titikAsap) return _titik = titikAsap, _titik.get();
    const MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    const ModSlot* slot = mm ? mm->SlotDari(MotorPartType::Silencer) : nullptr;
    GameObject* slincer = slot ? slot->currentObject.get() : nullptr;
    // Without _pernahCari a bike with no silencer would match the initial null _slincerLalu and
    // never be searched at all.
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

// With the default tierMinimum of 2, priority 1 gives 0, priority 2 gives rateTierRendah (0.5) and
// priority 3 gives 1. No callback or no chosen category means full smoke.
void Bike2TakSmoke::RefreshTier() {
    _pengaliTier = 1;
    if (!ikutTierOptimasi || !prioritasTier) return;
    const std::optional<int> p = prioritasTier();
    if (!p) return;
    _pengaliTier = *p < tierMinimum ? 0.0f : *p == tierMinimum ? rateTierRendah : 1.0f;
}

// Switching off cuts the rate at once instead of easing it down; switching on lets update ramp it
// up again from zero.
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
    // The distance limit is for remote bikes only, and a jarakMati of 0 or less turns it off.
    // Setting m to 0 also blocks bursts, while the steady stream fades through the easing below.
    if (!_isLokal && jarakMati > 0) {
        const Camera* cam = Camera::main();
        if (cam && Vector3::distance(cam->transform().position(), transform().position()) > jarakMati) m = 0;
    }
    // Low rpm weakens the throttle by the share pengaruhRpm. With g 0.5, r 0.5 and the default
    // 0.6, drive is 0.5 * (1 - 0.5 * 0.6) = 0.35, so a local bike at full tier aims for 6 + 64 *
    // 0.35 = 28.4 per second.
    const float drive = std::clamp(g * (1 + (r - 1) * std::clamp(pengaruhRpm, 0.0f, 1.0f)), 0.0f, 1.0f);
    const float target = m * (rateIdle + (rateMaks - rateIdle) * drive);
    const float dt = Time::deltaTime();
    _rateKini += std::clamp(dt * kehalusan, 0.0f, 1.0f) * (target - _rateKini);
    // The easing only approaches zero, so a tiny remainder is cut off here.
    if (_rateKini < 0.05f) _rateKini = 0;
    ps->emission.rateOverTime = MinMaxCurve(_rateKini);
    const float now = Time::time();
    // The threshold is throttle change per second: at 60 frames per second the default 3.5 needs a
    // rise of about 0.058 within one frame. Testing dt > 0 first keeps a paused frame from
    // dividing by zero.
    if (m > 0 && dt > 0 && (g - _gasLalu) / dt >= ambangBetot && now - _waktuSemburanTerakhir >= cooldownSemburan) {
        _waktuSemburanTerakhir = now;
        // Low rpm makes the burst bigger: r 0.2 with m 1 gives 1.4 * 22 = 30.8, so 31 particles;
        // the same snap on a remote bike (m 0.55) gives 17.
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
