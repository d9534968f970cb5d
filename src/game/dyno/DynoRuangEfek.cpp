// The exhaust on the dyno: smoke in step with rpm and throttle, a short flame
// and flash when the throttle is let go, the fan's faint air stream and the
// roller's dust at high rpm. Everything is made under the room model, so it
// goes with the set at exit.
#include <algorithm>
#include <cmath>

#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/dyno/DynoRuang.h"
#include "game/shell/ZupPaket.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"

namespace zup::game {

// Builds four particle systems and one light for the dyno and drives them from the engine state.
// BikinEfek reads the room, the pipe point, the fan and the roller contact, so those have to be
// set before it runs. From then on LangkahEfek turns rpm and throttle into emission rates, while
// SemburApi fires the flame burst and stamps the time at which LangkahEfek puts the light out
// again. Smoke, flame and light share one pose, written by ArahkanAsap. The later steps test their
// handles for null, so a part that was not built is simply skipped.
ParticleSystem* DynoRuang::psAsap() const { return _psAsap.get(); }
ParticleSystem* DynoRuang::psApi() const { return _psApi.get(); }
ParticleSystem* DynoRuang::psAngin() const { return _psAngin.get(); }
ParticleSystem* DynoRuang::psDebu() const { return _psDebu.get(); }
Light* DynoRuang::kilatApi() const { return _kilatApi.get(); }

// The search goes from the most exact point to the roughest: a marker inside the fitted silencer,
// a marker anywhere under the manager, the silencer itself, then its mount. The last lookup is
// returned as it is, so the result can be null.
Transform* DynoRuang::CariKnalpot(MotorModManager* mm) {
    if (!mm) return nullptr;
    Transform* silencer = nullptr;
    for (ModSlot& s : mm->modSlots)
        if (s.partType == MotorPartType::Silencer) {
            // Only the first silencer slot counts. If it is empty the loop still stops, and the
            // search goes on with the manager's own markers.
            silencer = s.currentObject ? &s.currentObject->transform() : nullptr;
            break;
        }
    if (silencer)
        if (Transform* t = Cari(silencer, "PosAsapK")) return t;
    if (Transform* t = Cari(&mm->transform(), "PosAsap")) return t;
    if (silencer) return silencer;
    return Cari(&mm->transform(), "Mount_Silencer");
}

// Fades in, holds and fades out, so particles neither pop up nor vanish at once. Opacity comes
// from awal alone; the alpha of akhir is not read. With awal.a = 0.6 it runs 0 at birth, 0.6 at
// 12% of life, 0.36 at 60% and 0 at the end.
Gradient DynoRuang::Pudar(const Color& awal, const Color& akhir) {
    Gradient g;
    g.colorKeys = {{Color{awal.r, awal.g, awal.b, 1}, 0}, {Color{akhir.r, akhir.g, akhir.b, 1}, 1}};
    g.alphaKeys = {{0, 0}, {awal.a, 0.12f}, {0.6f * awal.a, 0.6f}, {0, 1}};
    return g;
}

// Common base for the four systems: looping, silent and not yet playing. The caller adds shape and
// curves, then calls play().
ParticleSystem* DynoRuang::Partikel(const std::string& nama, int maks, const Color& warna, float umurMin, float umurMaks,
                                    float ukuranMin, float ukuranMaks) {
    GameObject* go = GameObject::create(nama, _ruang.get());
    auto* ps = go->addComponent<ParticleSystem>();
    ps->stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->main.loop = true;
    ps->main.playOnAwake = false;
    ps->main.maxParticles = maks;
    // World space leaves particles already in the air where they are when ArahkanAsap moves the
    // emitter; in local space the whole plume would swing with the pipe.
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startLifetime = MinMaxCurve(umurMin, umurMaks);
    ps->main.startSize = MinMaxCurve(ukuranMin, ukuranMaks);
    ps->main.startRotation = MinMaxCurve(0.0f, 360.0f);
    ps->main.startColor = MinMaxGradient(warna);
    // With a zero rate a playing system shows nothing until a rate is set or emit() is called.
    ps->emission.rateOverTime = MinMaxCurve(0.0f);
    ps->material = _matAsap;
    return ps;
}

void DynoRuang::BikinEfek() {
    // The material is kept after the first successful load, so a later build reuses it. A failed
    // load leaves it empty, and the next build tries again.
    if (!_matAsap) {
        RenderResources::install();
        if (auto a = ZupPaket::Muat<MaterialAsset>("DynoRuang/DynoRuang_Asap")) _matAsap = a->material();
    }
    if (!_matAsap) {
        Log::warning("[Dyno] Resources/DynoRuang/DynoRuang_Asap.mat tidak ada → efek partikel mati");
        return;
    }
    if (!_ruang) return;
    // Smoke, flame and flash need a pipe to come from. The fan's air and the dust below are built
    // without one.
    if (_titikKnalpot) {
        ParticleSystem* asap = Partikel("AsapKnalpot", 200, {1, 1, 1, 0.6f}, 0.7f, 1.2f, 0.08f, 0.14f);
        asap->shape.shapeType = ParticleShapeType::Cone;
        asap->shape.angle = 10;
        asap->shape.radius = 0.025f;
        asap->sizeOverLifetime.enabled = true;
        asap->sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::easeInOut(0, 0.7f, 1, 3.8f));
        asap->colorOverLifetime.enabled = true;
        asap->colorOverLifetime.color = MinMaxGradient(Pudar({1, 1, 1, 0.6f}, {0.8f, 0.8f, 0.82f, 0}));
        asap->rotationOverLifetime.enabled = true;
        asap->rotationOverLifetime.z = MinMaxCurve(-1.2f * Mathf::Rad2Deg, 1.2f * Mathf::Rad2Deg);
        asap->noise.enabled = true;
        asap->noise.strength = 0.25f;
        asap->noise.frequency = 1.2f;
        _psAsap = asap;
        // Sets the smoke's pose before it plays. Flame and light do not exist yet, which is why
        // the same call is repeated once they do.
        ArahkanAsap();
        asap->play();

        ParticleSystem* api = Partikel("ApiKnalpot", 30, {1, 0.55f, 0.15f, 0.9f}, 0.06f, 0.12f, 0.06f, 0.14f);
        api->shape.shapeType = ParticleShapeType::Cone;
        api->shape.angle = 6;
        api->shape.radius = 0.015f;
        api->main.startSpeed = MinMaxCurve(2.5f, 4.0f);
        // The flame never emits by itself: its rate stays zero and its particles come from the
        // burst in SemburApi.
        api->main.loop = false;
        api->colorOverLifetime.enabled = true;
        api->colorOverLifetime.color = MinMaxGradient(Pudar({1, 0.75f, 0.3f, 0.95f}, {1, 0.25f, 0.05f, 0}));
        _psApi = api;
        api->play();

        GameObject* kilat = GameObject::create("KilatApi", _ruang.get());
        Light* l = kilat->addComponent<Light>();
        l->type = LightType::Point;
        l->range = 1.2f;
        l->intensity = 2.5f;
        l->color = Color{1, 0.55f, 0.2f, 1};
        l->shadows = LightShadows::None;
        l->setEnabled(false);
        _kilatApi = l;
        ArahkanAsap();
    }
    if (Transform* baling = _baling.get()) {
        ParticleSystem* angin = Partikel("AnginKipas", 80, {0.9f, 0.93f, 1, 0.09f}, 0.35f, 0.6f, 0.012f, 0.025f);
        angin->transform().setPositionAndRotation(baling->position() - _maju * 0.1f,
                                                   Quaternion::lookRotation(-_maju, Vector3::up()));
        angin->shape.shapeType = ParticleShapeType::Circle;
        angin->shape.radius = 0.3f;
        // The start speed would push particles outward from the circle, so it is zero and the
        // local velocity below does all the moving. At 5 to 8 units a second over 0.35 to 0.6 s, a
        // streak travels about 1.75 to 4.8 units along the emitter's z axis.
        angin->main.startSpeed = MinMaxCurve(0.0f);
        angin->main.startRotation = MinMaxCurve(0.0f);
        angin->velocityOverLifetime.enabled = true;
        angin->velocityOverLifetime.space = ParticleSimulationSpace::Local;
        angin->velocityOverLifetime.x = MinMaxCurve(-0.3f, 0.3f);
        angin->velocityOverLifetime.y = MinMaxCurve(-0.2f, 0.3f);
        angin->velocityOverLifetime.z = MinMaxCurve(5.0f, 8.0f);
        angin->colorOverLifetime.enabled = true;
        angin->colorOverLifetime.color = MinMaxGradient(Pudar({0.9f, 0.93f, 1, 0.09f}, {0.9f, 0.93f, 1, 0}));
        // This rate is constant; LangkahEfek leaves the air stream alone. 28 a second living at
        // most 0.6 s is about 17 at once, well under the limit of 80.
        angin->emission.rateOverTime = MinMaxCurve(28.0f);
        angin->renderer.renderMode = ParticleRenderMode::Stretch;
        angin->renderer.velocityScale = 0.06f;
        angin->renderer.lengthScale = 2;
        _psAngin = angin;
        angin->play();
    }
    ParticleSystem* debu = Partikel("DebuDrum", 60, {0.12f, 0.12f, 0.12f, 0.35f}, 0.4f, 0.8f, 0.03f, 0.07f);
    // Starts just above and behind the contact point and throws backwards with a slight lift: 0.25
    // up for 1 back is about 14 degrees when _maju is level.
    debu->transform().setPositionAndRotation(_tapakB + Vector3::up() * 0.01f - _maju * 0.05f,
                                             Quaternion::lookRotation(Vector3::up() * 0.25f - _maju, Vector3::up()));
    debu->shape.shapeType = ParticleShapeType::Cone;
    debu->shape.angle = 25;
    debu->shape.radius = 0.05f;
    debu->main.startSpeed = MinMaxCurve(0.8f, 2.0f);
    debu->main.gravityModifier = 0.6f;
    debu->colorOverLifetime.enabled = true;
    debu->colorOverLifetime.color = MinMaxGradient(Pudar({0.15f, 0.15f, 0.15f, 0.35f}, {0.3f, 0.3f, 0.3f, 0}));
    debu->sizeOverLifetime.enabled = true;
    debu->sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::linear(0, 0.6f, 1, 2));
    _psDebu = debu;
    debu->play();
}

// Aims the exhaust effects from the pipe at _titikCorong. Without a pipe the old pose stays.
void DynoRuang::ArahkanAsap() {
    Transform* knalpot = _titikKnalpot.get();
    if (!knalpot) return;
    const Vector3 p = knalpot->position();
    Vector3 d = _titikCorong - p;
    // Closer than 0.02 units (0.02 squared is 4e-4) the direction to the target means little, so
    // the exhaust blows straight backwards instead.
    if (d.sqrMagnitude() < 4e-4f) d = -_maju;
    d = d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero();
    // A zero vector gives no direction to look in, hence the identity rotation.
    const Quaternion rot = d.sqrMagnitude() > 0 ? Quaternion::lookRotation(d, Vector3::up()) : Quaternion::identity();
    if (ParticleSystem* s = _psAsap.get()) s->transform().setPositionAndRotation(p, rot);
    if (ParticleSystem* a = _psApi.get()) a->transform().setPositionAndRotation(p, rot);
    if (Light* l = _kilatApi.get()) l->transform().setPosition(p);
}

void DynoRuang::LangkahEfek() {
    // 0 at idle and 1 at the top. With idle 1500 and top 9500, 5500 rpm gives 0.5. The floor of 1
    // keeps the division valid when both limits are equal.
    const float r = Mathf::clamp01((_rpm - _rpmIdle) / std::max(_rpmMaks - _rpmIdle, 1.0f));
    if (ParticleSystem* asap = _psAsap.get()) {
        if (_titikKnalpot) ArahkanAsap();
        // Idle gives 10 a second, top rpm with closed throttle 34.5, and with full throttle 80. At
        // the longest life of 1.2 s that is 96 particles, which leaves room under 200 for the
        // bursts.
        const float laju = r * 70 * (0.65f * _gas + 0.35f) + 10;
        // Both ends of the range get the same value, otherwise the rate would be picked at random
        // between the old and the new one.
        asap->emission.rateOverTime.constantMin = asap->emission.rateOverTime.constantMax = laju;
        asap->main.startSpeed.constantMin = asap->main.startSpeed.constantMax = 2.6f * r + 0.9f;
        // A throttle jump of more than half within one step adds a puff: 0.2 to 0.8 does, a slow
        // opening does not.
        if (_gas - _gasLalu > 0.5f) asap->emit(18);
    }
    // Must come after the comparison above, or the jump would always read as zero.
    _gasLalu = _gas;
    if (ParticleSystem* debu = _psDebu.get()) {
        // No dust up to 35% of the range, then a straight rise to 45 a second at the top; r =
        // 0.675 gives 22.5.
        const float laju = r > 0.35f ? (r - 0.35f) * 45 / 0.65f : 0.0f;
        debu->emission.rateOverTime.constantMin = debu->emission.rateOverTime.constantMax = laju;
    }
    if (Light* l = _kilatApi.get(); l && l->enabled() && Time::unscaledTime() > _kilatSampai) l->setEnabled(false);
}

// Only lets go of the handles and destroys nothing. The loaded material stays for the next build.
void DynoRuang::LupakanEfek() {
    _psAsap = _psApi = _psAngin = _psDebu = nullptr;
    _kilatApi = nullptr;
    _titikKnalpot = nullptr;
}

// Without a flame system the whole burst is skipped, smoke and light included.
void DynoRuang::SemburApi() {
    ParticleSystem* api = _psApi.get();
    if (!api) return;
    api->emit(14);
    if (ParticleSystem* asap = _psAsap.get()) asap->emit(25);
    if (Light* l = _kilatApi.get()) l->setEnabled(true);
    // Unscaled time keeps the flash equally short when the game's time is slowed. A second burst
    // within the 0.09 s moves the end further out.
    _kilatSampai = Time::unscaledTime() + 0.09f;
}

}  // namespace zup::game
