/*
 * Builds the brawl's sounds sample by sample and describes its particle bursts in code, so neither
 * needs an asset file. The clip getters synthesise on their first call and keep the result in
 * function-local statics, so later callers share the same clips. The effects work the other way
 * round: DaftarkanTemplat() only stores a builder under each name, and that builder fills in the
 * particle system on the object it is given. DaftarkanTemplat() therefore has to run before an
 * effect is spawned by name.
 */
#include "game/duel/FightEffectContent.h"

#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup::game {
namespace {

constexpr float kPi = 3.14159265f;

// A low thud: a falling sine under a short noise click, so a punch lands with weight.
std::shared_ptr<AudioClip> dentum(const std::string& nama, float hz, float detik, uint32_t benih) {
    const int rate = FightEffectContent::kRate;
    std::vector<float> s(size_t(rate * detik));
    // A fixed seed gives the same noise on every run, so a clip sounds alike on all clients.
    Random acak(benih);
    float fase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / rate;
        // The phase is summed step by step because the pitch changes: it falls in a line from hz
        // to half of it, 110 Hz ending at 55 Hz. Computing sin(2 * pi * f * t) with a changing f
        // would bend the pitch wrongly.
        fase += 2 * kPi * hz * (1.0f - 0.5f * t / detik) / rate;
        const float badan = std::sin(fase) * std::exp(-t * 18);
        const float klik = (acak.value() * 2 - 1) * std::exp(-t * 160);
        s[i] = 0.7f * badan + 0.35f * klik;
    }
    return AudioClip::create(nama, std::move(s), 1, rate);
}

// A bright ring of two detuned partials: the guard or the parry.
std::shared_ptr<AudioClip> denting(const std::string& nama, float hz, float detik, float redam) {
    const int rate = FightEffectContent::kRate;
    std::vector<float> s(size_t(rate * detik));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / rate;
        const float naik = std::min(1.0f, t / 0.002f);
        // The two partials add up to at most 1.6, so half of that peaks at 0.8 and stays inside
        // full scale.
        s[i] = 0.5f * naik * std::exp(-t * redam) * (std::sin(2 * kPi * hz * t) + 0.6f * std::sin(2 * kPi * hz * 2.76f * t));
    }
    return AudioClip::create(nama, std::move(s), 1, rate);
}

void ledakan(GameObject& root, const Color& warna, int jumlah, float laju, float ukuran) {
    auto* ps = root.addComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.3f;
    ps->main.playOnAwake = true;
    ps->main.maxParticles = jumlah;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startLifetime = MinMaxCurve(0.15f, 0.35f);
    ps->main.startSpeed = MinMaxCurve(laju * 0.5f, laju);
    ps->main.startSize = MinMaxCurve(ukuran * 0.5f, ukuran);
    ps->main.startColor = MinMaxGradient(warna);
    // With no steady rate, the single burst at time 0 supplies every particle.
    ps->emission.rateOverTime = MinMaxCurve(0.0f);
    ps->emission.bursts.push_back(ParticleBurst{0, jumlah, 1, 0.01f, 1});
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->shape.radius = 0.05f;
    ps->sizeOverLifetime.enabled = true;
    // Sparks shrink from full size to nothing over their life, so they don't pop out of view.
    ps->sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::easeInOut(0, 1, 1, 0));
    auto material = std::make_shared<Material>("Particles");
    material->setName("FightSpark");
    ps->material = material;
}

}  // namespace

void FightEffectContent::DaftarkanTemplat() {
    // The check makes repeated calls harmless and keeps a template already registered under that
    // name.
    if (!Resources::hasTemplate(HitVfx))
        Resources::registerTemplate(HitVfx, [](GameObject& g) { ledakan(g, Color{1, 0.85f, 0.5f, 1}, 14, 3.5f, 0.12f); });
    if (!Resources::hasTemplate(ParryVfx))
        Resources::registerTemplate(ParryVfx, [](GameObject& g) { ledakan(g, Color{0.55f, 0.8f, 1, 1}, 22, 4.5f, 0.16f); });
}

const std::vector<std::shared_ptr<AudioClip>>& FightEffectContent::HitClips() {
    static const std::vector<std::shared_ptr<AudioClip>> klip = {
        dentum("FightHit1", 110, 0.16f, 11), dentum("FightHit2", 95, 0.18f, 23), dentum("FightHit3", 130, 0.14f, 37)};
    return klip;
}

std::shared_ptr<AudioClip> FightEffectContent::BlockClip() {
    static const std::shared_ptr<AudioClip> klip = denting("FightBlock", 420, 0.14f, 35);
    return klip;
}

std::shared_ptr<AudioClip> FightEffectContent::ParryClip() {
    static const std::shared_ptr<AudioClip> klip = denting("FightParry", 880, 0.35f, 12);
    return klip;
}

}  // namespace zup::game
