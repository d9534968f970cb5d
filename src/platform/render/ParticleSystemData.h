#pragma once
// CPU particles: emission by rate and bursts, a spawn shape, lifetime, speed,
// size and colour over life, gravity, local or world simulation. The device
// draws them as camera-facing billboards with the renderer material.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

namespace zup {

class Material;

/// A constant, a random value between two constants, or a curve over normalised time.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve };
    Mode mode = Mode::Constant;
    float constantMin = 0;
    float constantMax = 0;
    AnimationCurve curve;
    float curveMultiplier = 1;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float lo, float hi) : mode(Mode::TwoConstants), constantMin(lo), constantMax(hi) {}
    MinMaxCurve(float multiplier, AnimationCurve c) : mode(Mode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}
    /// Value at normalised time t with a per-particle random 0..1.
    float evaluate(float t, float random) const;
};

/// Colour keys and alpha keys blended linearly over 0..1.
struct Gradient {
    struct ColorKey {
        Color color;
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };
    std::vector<ColorKey> colorKeys{{Color::white(), 0}, {Color::white(), 1}};
    std::vector<AlphaKey> alphaKeys{{1, 0}, {1, 1}};

    Color evaluate(float t) const;
};

struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient };
    Mode mode = Mode::Color;
    Color colorMin = Color::white();
    Color colorMax = Color::white();
    Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(Gradient g) : mode(Mode::Gradient), gradient(std::move(g)) {}
    Color evaluate(float t, float random) const;
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Point, Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
/// Billboards face the camera; stretched ones lengthen along their velocity (rain, sparks).
enum class ParticleRenderMode { Billboard, Stretch };

struct Particle {
    Vector3 position;   ///< in the simulation space
    Vector3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float size = 1;
    Color startColor = Color::white();
    Color color = Color::white();
    float rotation = 0;  ///< degrees about the view axis
    float random = 0;    ///< per-particle 0..1 for curves
};

struct ParticleBurst {
    float time = 0;
    int count = 1;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1;
};

class ParticleSystemData {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        MinMaxCurve startRotation{0.0f};
        MinMaxGradient startColor;
        float gravityModifier = 0;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        float simulationSpeed = 1;
        int maxParticles = 1000;
        bool playOnAwake = true;
        /// A looping system starts as if it had already run one duration.
        bool prewarm = false;
    } main;
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f};
        /// Scales rateOverTime (bursts keep their counts); 0 emits nothing by rate.
        float rateOverTimeMultiplier = 1;
        std::vector<ParticleBurst> bursts;
    } emission;
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        float radius = 1;
        float angle = 25;  ///< cone half-angle in degrees
        Vector3 boxSize{1, 1, 1};
        bool randomDirection = false;
        /// Turn (Euler degrees) and scale of the emitting shape in the system's space.
        Vector3 rotation;
        Vector3 scale{1, 1, 1};
    } shape;
    struct RendererModule {
        ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
        /// Stretched length: size x lengthScale + speed x velocityScale.
        float velocityScale = 0;
        float lengthScale = 2;
    } renderer;
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size{1.0f};
    } sizeOverLifetime;
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    } colorOverLifetime;
    /// A velocity added each step on top of the particle's own (not kept in it).
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve x{0.0f}, y{0.0f}, z{0.0f};
        ParticleSimulationSpace space = ParticleSimulationSpace::Local;
    } velocityOverLifetime;
    /// Spin about the view axis, in degrees per second.
    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve z{0.0f};
    } rotationOverLifetime;
    /// A smooth wander: each particle drifts at up to strength units per second.
    struct NoiseModule {
        bool enabled = false;
        float strength = 1;
        float frequency = 0.5f;
    } noise;
    struct InheritVelocityModule {
        bool enabled = false;
        float multiplier = 1;
    } inheritVelocity;

    /// Where the system sits this frame; emitter motion for inherited velocity comes from it.
    Matrix4x4 localToWorld;
    std::shared_ptr<Material> material;
    int layer = 0;
    bool enabled = true;

    explicit ParticleSystemData(uint32_t seed = 1);

    /// @name Playback
    ///@{
    void play();
    void stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void pause() { paused_ = true; }
    /// Removes every live particle.
    void clear() { particles_.clear(); }
    /// Emits n particles now, playing or not (capped by maxParticles).
    void emit(int n);
    /// Advances by dt seconds (scaled by simulationSpeed): emission, motion, ageing.
    void simulate(float dt);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    /// Playing, or still has live particles.
    bool isAlive() const { return (playing_ && emitting_) || !particles_.empty(); }
    float time() const { return time_; }
    ///@}

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// A live particle's position in world space.
    Vector3 worldPosition(const Particle& p) const;

private:
    void spawn(const Vector3& emitterVelocity);
    void emitBursts(float from, float to);

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    Vector3 lastEmitterPosition_;
    bool hasLastPosition_ = false;
    Vector3 emitterVelocity_;
};

}  // namespace zup
