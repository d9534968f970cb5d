/*
 * Runs a particle system on the CPU, one time step at a time. simulate() first ages, moves and
 * removes the live particles, then advances the clock and turns the emission rate and bursts into
 * calls to spawn(), which fills in a particle from the shape and the start curves. play() resets
 * the clock and may run simulate() many times to prewarm; stop() ends emission, while particles
 * left alive keep moving as long as simulate() is called. Randomness in spawning comes from the
 * one seeded generator, so the order of draws affects the result.
 */
#include "platform/render/ParticleSystemData.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace zup {

namespace {

const Vector3 gravity{0, -9.81f, 0};

// Blends between the two keys around t and holds the end keys outside their range. The keys must
// be non-empty and sorted by time.
template <class Key, class Get, class Mix>
auto evaluateKeys(const std::vector<Key>& keys, float t, Get get, Mix mix) -> decltype(get(keys[0])) {
    if (keys.size() == 1 || t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25. Two keys at the same time have no
            // span, so the later one is taken instead of dividing by zero.
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), f);
        }
    }
    return get(keys.back());
}

}  // namespace

float MinMaxCurve::evaluate(float t, float random) const {
    switch (mode) {
        case Mode::Constant: return constantMax;
        // For example, 2 to 6 with random 0.25 gives 3.
        case Mode::TwoConstants: return constantMin + (constantMax - constantMin) * random;
        case Mode::Curve: return curve.evaluate(t) * curveMultiplier;
    }
    return constantMax;
}

Color Gradient::evaluate(float t) const {
    // Called per particle per frame: keys already in order are read in place, only others are sorted.
    auto early = [](const auto& a, const auto& b) { return a.time < b.time; };
    Color c = Color::white();
    if (!colorKeys.empty()) {
        auto get = [](const ColorKey& k) { return k.color; };
        auto mix = [](const Color& a, const Color& b, float f) { return Color::lerp(a, b, f); };
        if (std::is_sorted(colorKeys.begin(), colorKeys.end(), early)) {
            c = evaluateKeys(colorKeys, t, get, mix);
        } else {
            std::vector<ColorKey> keys = colorKeys;
            // The sort is stable so that keys sharing a time keep their given order, which decides
            // the colour on each side of a hard step.
            std::stable_sort(keys.begin(), keys.end(), early);
            c = evaluateKeys(keys, t, get, mix);
        }
    }
    float alpha = 1;
    if (!alphaKeys.empty()) {
        auto get = [](const AlphaKey& k) { return k.alpha; };
        auto mix = [](float a, float b, float f) { return a + (b - a) * f; };
        if (std::is_sorted(alphaKeys.begin(), alphaKeys.end(), early)) {
            alpha = evaluateKeys(alphaKeys, t, get, mix);
        } else {
            std::vector<AlphaKey> keys = alphaKeys;
            std::stable_sort(keys.begin(), keys.end(), early);
            alpha = evaluateKeys(keys, t, get, mix);
        }
    }
    // Alpha comes from the alpha keys alone; whatever alpha the colour keys carry is overwritten.
    c.a = alpha;
    return c;
}

Color MinMaxGradient::evaluate(float t, float random) const {
    switch (mode) {
        case Mode::Color: return colorMax;
        case Mode::TwoColors: return Color::lerp(colorMin, colorMax, random);
        case Mode::Gradient: return gradient.evaluate(t);
    }
    return colorMax;
}

ParticleSystemData::ParticleSystemData(uint32_t seed) : random_(seed) {}

void ParticleSystemData::play() {
    // Calling play() on a paused system only resumes it: the clock restarts just when it was not
    // playing.
    if (!playing_) {
        time_ = 0;
        emitAccumulator_ = 0;
        // Starting below zero lets a burst at time 0 fire, since the lower end of the range is
        // excluded.
        emitBursts(-1.0f, 0.0f);
    }
    const bool fresh = !playing_;
    playing_ = true;
    emitting_ = true;
    paused_ = false;
    // Runs after the flags are set, because simulate() does nothing while paused and emits nothing
    // unless playing. A duration of 5 takes about 100 steps of 0.05.
    if (fresh && main.prewarm && main.loop && main.duration > 0) {
        constexpr float step = 0.05f;
        for (float t = 0; t < main.duration; t += step) simulate(step);
    }
}

void ParticleSystemData::stop(ParticleStopBehavior behavior) {
    // time_ is left as it is; the next play() resets it because playing_ is now false.
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystemData::emit(int n) {
    // Uses the emitter velocity from the last simulate() call, which is zero before the first one.
    for (int i = 0; i < n; ++i) spawn(emitterVelocity_);
}

Vector3 ParticleSystemData::worldPosition(const Particle& p) const {
    // Local particles go through the current matrix, so they follow the emitter; world particles
    // stay where they are.
    return main.simulationSpace == ParticleSimulationSpace::World ? p.position : localToWorld.multiplyPoint3x4(p.position);
}

void ParticleSystemData::spawn(const Vector3& emitterVelocity) {
    // A negative maxParticles counts as 0. Past this test it is above zero, so the casts to size_t
    // below cannot wrap.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    // Room for the most there can be, so a running system stops allocating.
    if (particles_.capacity() < static_cast<size_t>(main.maxParticles)) particles_.reserve(static_cast<size_t>(main.maxParticles));
    Vector3 pos, dir = Vector3::forward();
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleShapeType::Point: dir = random_.onUnitSphere(); break;
            case ParticleShapeType::Sphere:
                pos = random_.insideUnitSphere() * shape.radius;
                // A zero vector has no direction to normalise, so a random one stands in at the
                // exact centre.
                dir = pos.sqrMagnitude() > 0 ? pos.normalized() : random_.onUnitSphere();
                break;
            case ParticleShapeType::Hemisphere:
                pos = random_.insideUnitSphere() * shape.radius;
                // Folds the lower half of the ball onto the +z side.
                pos.z = std::fabs(pos.z);
                dir = pos.sqrMagnitude() > 0 ? pos.normalized() : Vector3::forward();
                break;
            case ParticleShapeType::Cone: {
                // Spawned on the base disc, spread outwards by the cone angle at the rim.
                const Vector2 c = random_.insideUnitCircle();
                pos = Vector3{c.x * shape.radius, c.y * shape.radius, 0};
                const float s = std::sin(shape.angle * Mathf::Deg2Rad), k = std::cos(shape.angle * Mathf::Deg2Rad);
                // The z part fades from 1 at the centre to cos(angle) at the rim. With 25 degrees,
                // a particle at the centre flies straight along +z, and one at the rim heads along
                // 0.423 outwards and 0.906 forwards.
                dir = Vector3{c.x * s, c.y * s, k + (1 - k) * (1 - c.magnitude())}.normalized();
                break;
            }
            case ParticleShapeType::Box:
                pos = Vector3{(random_.value() - 0.5f) * shape.boxSize.x, (random_.value() - 0.5f) * shape.boxSize.y,
                              (random_.value() - 0.5f) * shape.boxSize.z};
                break;
            case ParticleShapeType::Circle: {
                const Vector2 c = random_.insideUnitCircle();
                pos = Vector3{c.x * shape.radius, c.y * shape.radius, 0};
                dir = pos.sqrMagnitude() > 0 ? pos.normalized() : Vector3::right();
                break;
            }
        }
        if (shape.randomDirection) dir = random_.onUnitSphere();
        const bool turned = shape.rotation.sqrMagnitude() > 0;
        const Quaternion turn = turned ? Quaternion::euler(shape.rotation) : Quaternion::identity();
        // Scale is applied before the turn, so it follows the shape's own axes. The direction is
        // turned but not scaled.
        pos = turn * Vector3{pos.x * shape.scale.x, pos.y * shape.scale.y, pos.z * shape.scale.z};
        if (turned) dir = turn * dir;
    }
    Particle p;
    p.random = random_.value();
    const float t = main.duration > 0 ? std::clamp(time_ / main.duration, 0.0f, 1.0f) : 0.0f;
    // The floor keeps the age division in simulate() away from zero. The random value is drawn
    // even for a constant curve, so changing a curve's mode does not shift the later draws.
    p.startLifetime = std::max(0.0001f, main.startLifetime.evaluate(t, random_.value()));
    p.remainingLifetime = p.startLifetime;
    p.startSize = main.startSize.evaluate(t, random_.value());
    p.size = p.startSize;
    p.startColor = main.startColor.evaluate(t, random_.value());
    p.color = p.startColor;
    p.rotation = main.startRotation.evaluate(t, random_.value());
    const float speed = main.startSpeed.evaluate(t, random_.value());
    Vector3 inherited = inheritVelocity.enabled ? emitterVelocity * inheritVelocity.multiplier : Vector3::zero();
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = localToWorld.multiplyPoint3x4(pos);
        // Normalising after the transform keeps the emitter's scale out of the speed.
        p.velocity = localToWorld.multiplyVector(dir).normalized() * speed + inherited;
    } else {
        p.position = pos;
        // The inherited velocity is measured in world space, so it is brought into the local space
        // in which the particle moves.
        p.velocity = dir * speed + localToWorld.inverse().multiplyVector(inherited);
    }
    particles_.push_back(p);
}

void ParticleSystemData::emitBursts(float from, float to) {
    if (!emission.enabled) return;
    for (const ParticleBurst& b : emission.bursts) {
        // Zero or fewer cycles means repeating until the duration or the end of the range stops
        // the loop below.
        const int cycles = b.cycles <= 0 ? 1 << 20 : b.cycles;
        for (int k = 0; k < cycles; ++k) {
            // The smallest interval keeps the times rising, so the loop moves on. A burst at 0.5
            // with 3 cycles and interval 0.1 is due at 0.5, 0.6 and 0.7; the range (0.55, 0.65]
            // fires only the second.
            const float at = b.time + static_cast<float>(k) * std::max(0.0001f, b.interval);
            // Bursts fire once as time passes over them: times in (from, to].
            if (at > main.duration || at > to) break;
            if (at <= from) continue;
            // The chance is drawn separately for each cycle that comes due.
            if (b.probability < 1 && random_.value() > b.probability) continue;
            for (int i = 0; i < b.count; ++i) spawn(emitterVelocity_);
        }
    }
}

void ParticleSystemData::simulate(float dt) {
    if (paused_ || dt <= 0) return;
    dt *= main.simulationSpeed;
    const Vector3 emitter = localToWorld.multiplyPoint3x4(Vector3::zero());
    // The first step has no earlier position to compare with, so it counts as standing still
    // rather than as a jump from the origin. Later, a move of 0.2 in a step of 0.1 gives 2 units
    // per second.
    emitterVelocity_ = hasLastPosition_ ? (emitter - lastEmitterPosition_) / dt : Vector3::zero();
    lastEmitterPosition_ = emitter;
    hasLastPosition_ = true;

    // Age and move the live particles first so new ones start at their spawn point.
    const Vector3 g = main.simulationSpace == ParticleSimulationSpace::World
                          ? gravity * main.gravityModifier
                          : localToWorld.inverse().multiplyVector(gravity * main.gravityModifier);
    // The added velocity is converted only when its space differs from the simulation space, so at
    // most one of these two flags is true.
    const bool tambahLokal = velocityOverLifetime.space == ParticleSimulationSpace::Local &&
                             main.simulationSpace == ParticleSimulationSpace::World;
    const bool tambahDunia = velocityOverLifetime.space == ParticleSimulationSpace::World &&
                             main.simulationSpace == ParticleSimulationSpace::Local;
    // Inverted once here rather than for each particle.
    const Matrix4x4 keLokal = tambahDunia ? localToWorld.inverse() : Matrix4x4::identity();
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += g * dt;
        // Runs from 0 at birth to 1 at death: a lifetime of 5 with 4 left gives 0.2. The clamp
        // covers the last step, where the remaining time may drop below zero.
        const float age = std::clamp(1.0f - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
        Vector3 v = p.velocity;
        // The extra goes into v and not p.velocity, so it does not build up from step to step. A
        // random value of 0.5 gives the axes shares of 0.5, 0.655 and 0.885.
        if (velocityOverLifetime.enabled) {
            // Each axis draws its own share of the particle's random value.
            const float r1 = p.random, r2 = std::fmod(p.random * 7.31f, 1.0f), r3 = std::fmod(p.random * 13.77f, 1.0f);
            Vector3 extra{velocityOverLifetime.x.evaluate(age, r1), velocityOverLifetime.y.evaluate(age, r2),
                          velocityOverLifetime.z.evaluate(age, r3)};
            if (tambahLokal) extra = localToWorld.multiplyVector(extra);
            if (tambahDunia) extra = keLokal.multiplyVector(extra);
            v += extra;
        }
        if (noise.enabled) {
            // The offset from the particle's random value makes neighbours read different parts of
            // the noise. Subtracting 0.5 and doubling turns noise of 0..1 into -strength..strength
            // on each axis.
            const float f = noise.frequency, s = 100 * p.random;
            const Vector3 q = p.position * f;
            v += Vector3{Mathf::perlinNoise(q.y + s, time_ * f) - 0.5f, Mathf::perlinNoise(q.z + s, q.x + time_ * f) - 0.5f,
                         Mathf::perlinNoise(q.x + s, q.y - time_ * f) - 0.5f} *
                 (2 * noise.strength);
        }
        p.position += v * dt;
        if (rotationOverLifetime.enabled) p.rotation += rotationOverLifetime.z.evaluate(age, p.random) * dt;
        // Size and colour are worked out from their start values each step; using the current ones
        // would compound the curve.
        p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.evaluate(age, p.random) : p.startSize;
        p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.evaluate(age, p.random)
                                            : p.startColor;
    }
    // Dead particles go before emission, so their places under maxParticles are free for new ones
    // in this same step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());

    if (!playing_ || !emitting_) return;
    const float before = time_;
    time_ += dt;
    if (time_ < main.startDelay) return;
    const float t = main.duration > 0 ? std::clamp(time_ / main.duration, 0.0f, 1.0f) : 0.0f;
    if (emission.enabled) {
        // The fraction carries over, so low rates still emit: rate 10 with steps of 0.016 adds
        // 0.16 each time, reaches 1.12 on the seventh step, spawns one and keeps 0.12.
        emitAccumulator_ += std::max(0.0f, emission.rateOverTime.evaluate(t, random_.value())) * emission.rateOverTimeMultiplier * dt;
        const int n = static_cast<int>(std::floor(emitAccumulator_));
        emitAccumulator_ -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) spawn(emitterVelocity_);
    }
    // The step that crosses the end is split in two. With duration 5, going from 4.95 to 5.02
    // fires bursts in (4.95, 5], then wraps and fires those from 0 to 0.02. Without looping,
    // playback ends here and the live particles run out their lives.
    if (time_ >= main.duration) {
        emitBursts(before, main.duration);
        if (main.loop) {
            time_ -= main.duration;
            emitBursts(-1.0f, time_);
        } else {
            emitting_ = false;
            playing_ = false;
        }
    } else {
        emitBursts(before, time_);
    }
}

}  // namespace zup
