// Post-processing volume blending, particles and trails (CPU side).

#include <gtest/gtest.h>

#include "platform/render/LineRendererData.h"
#include "platform/render/TrailRendererData.h"
#include "platform/render/ParticleSystemData.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Texture.h"

namespace zup {
namespace {

// Post exposure is the only parameter overridden, so the blended number shows directly how much
// weight each volume got.
std::shared_ptr<VolumeProfile> exposure(float stops) {
    auto p = std::make_shared<VolumeProfile>();
    p->colorAdjustments.emplace().postExposure.override(stops);
    return p;
}

TEST(PostProcessingTest, VolumesBlendByPriorityWeightAndDistance) {
    Volume low, high, local;
    low.profile = exposure(1);
    low.priority = 0;
    high.profile = exposure(3);
    high.priority = 5;
    high.weight = 0.5f;
    local.profile = exposure(10);
    local.isGlobal = false;
    local.priority = 9;
    // The box reaches 1 unit from its centre on each axis, and the blend distance is counted from
    // its surface.
    local.bounds = Bounds({0, 0, 0}, {2, 2, 2});
    local.blendDistance = 4;

    struct Case {
        const char* name;
        std::vector<const Volume*> volumes;
        Vector3 at;
        uint32_t mask;
        float expected;
    };
    // Volumes apply from low to high priority, whatever their order in the list: 1, then half way
    // to 3, gives 2. At x = 3 the camera is 2 units outside the box, half of the blend distance of
    // 4, so 1 + (10 - 1) * 0.5 = 5.5. The mask ~1u removes layer 0, and with no volume left the
    // exposure is its default 0.
    const Case cases[] = {
        {"one global", {&low}, {}, ~0u, 1},
        {"higher priority at half weight", {&high, &low}, {}, ~0u, 2},
        {"inside the local box", {&low, &local}, {0, 0, 0}, ~0u, 10},
        {"halfway through the blend distance", {&low, &local}, {3, 0, 0}, ~0u, 5.5f},
        {"beyond the blend distance", {&low, &local}, {9, 0, 0}, ~0u, 1},
        {"layer masked out", {&low}, {}, ~1u, 0},
    };
    for (const Case& c : cases) {
        const PostProcessState s = PostProcessState::evaluate(c.volumes, c.at, c.mask);
        EXPECT_NEAR(s.colorAdjustments.postExposure.value, c.expected, 1e-4f) << c.name;
    }

    // Parameters without their override flag do not take part.
    auto partial = std::make_shared<VolumeProfile>();
    // The value is assigned directly instead of through override(), so its flag stays unset and
    // the vignette keeps its default black.
    partial->vignette.emplace().color.value = Color::red();
    Volume v;
    v.profile = partial;
    const PostProcessState s = PostProcessState::evaluate({&v}, {}, ~0u);
    EXPECT_EQ(s.vignette.color.value, Color::black());
    EXPECT_FALSE(s.needsColorPass());

    auto fog = std::make_shared<VolumeProfile>();
    fog->fog.emplace().density.override(0.2f);
    v.profile = fog;
    RenderSettings scene;
    scene.fog = true;
    // The scene's settings are the base, and only what a volume overrides replaces them, here the
    // density.
    const RenderSettings r = PostProcessState::evaluate({&v}, {}, ~0u).applyFog(scene);
    EXPECT_FLOAT_EQ(r.fogDensity, 0.2f);
    EXPECT_EQ(r.fogMode, scene.fogMode) << "modes not overridden stay as the scene's";
}

TEST(PostProcessingTest, TheEffectsPackageLandsOnTheEffectsItSwitches) {
    auto p = std::make_shared<VolumeProfile>();
    p->bloom.emplace().intensity.override(0.8f);
    // The reference points into the profile the volume shares, so disabling the package later
    // shows up in the next evaluate.
    PaketEfek& e = p->paketEfek.emplace();
    e.bloomIntensity.override(0.2f);
    // The package only has an on/off switch for depth of field, and false turns into the mode Off.
    e.depthOfField.override(false);
    e.lensDirtIntensity.override(0.3f);
    e.sunFlaresIntensity.override(0.7f);
    auto lut = std::make_shared<Texture2D>(256, 16, false);
    e.lut.override(true);
    e.lutStrength.override(0.6f);
    e.lutTexture.override(lut);
    Volume v;
    v.profile = p;
    // The state is a snapshot of the profile, so it has to be evaluated again after each change.
    PostProcessState s = PostProcessState::evaluate({&v}, {}, ~0u);
    EXPECT_FLOAT_EQ(s.bloom.intensity.value, 0.2f) << "the package's bloom wins over the volume's own";
    EXPECT_EQ(s.depthOfField.mode.value, DepthOfFieldMode::Off);
    EXPECT_FLOAT_EQ(s.bloom.dirtIntensity.value, 0.3f);
    EXPECT_FLOAT_EQ(s.sunFlares, 0.7f);
    EXPECT_TRUE(s.needsLut());
    EXPECT_FLOAT_EQ(s.colorLookup.contribution.value, 0.6f);

    e.disable.override(true);
    s = PostProcessState::evaluate({&v}, {}, ~0u);
    EXPECT_FLOAT_EQ(s.bloom.intensity.value, 0.8f) << "a disabled package adds nothing";
    EXPECT_FALSE(s.needsLut());
    EXPECT_FLOAT_EQ(s.sunFlares, 0);
}

TEST(ParticleTest, RateBurstsLifetimeAndStops) {
    ParticleSystemData ps(7);
    ps.main.startLifetime = 10.0f;
    ps.main.duration = 2;
    // The lifetime of 10 is longer than the two seconds simulated first, so no particle dies while
    // the counts are compared.
    ps.emission.rateOverTime = 10.0f;
    // The second burst emits 3 particles at 1.0 and 3 more a quarter second later, its two cycles.
    ps.emission.bursts = {{0.0f, 5}, {1.0f, 3, 2, 0.25f}};
    ps.play();
    EXPECT_EQ(ps.particleCount(), 5) << "the burst at 0 fires on play";
    // 51 steps of 0.02 make 1.02 seconds, past the burst at 1.0 but short of its repeat at 1.25.
    for (int i = 0; i < 51; ++i) ps.simulate(0.02f);  // just past one second
    // 10 a second for one second, plus the first cycle of the burst at 1.0.
    EXPECT_NEAR(ps.particleCount(), 5 + 10 + 3, 1);
    // The total is now 2.02 seconds, past the duration of 2, so the system has looped and the
    // burst at 0 has fired again: 5 + 20 + 6 + 5 = 36.
    for (int i = 0; i < 50; ++i) ps.simulate(0.02f);
    EXPECT_NEAR(ps.particleCount(), 5 + 20 + 6 + 5, 2) << "second burst cycle, then the loop's burst at 0";

    ps.stop();
    const int left = ps.particleCount();
    ps.simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), left) << "stopped systems keep their particles alive";
    EXPECT_TRUE(ps.isAlive());
    // Twenty seconds exceed the lifetime of 10, so the leftover particles die, and only then is
    // the system no longer alive.
    ps.simulate(20);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());

    ps.main.maxParticles = 4;
    // Emitting by hand works on a stopped system too, but the limit cuts the 10 asked for down to
    // 4.
    ps.emit(10);
    EXPECT_EQ(ps.particleCount(), 4);
    ps.stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleTest, MotionSpaceAndOverLifetime) {
    ParticleSystemData ps;
    ps.shape.enabled = false;  // straight along +z
    ps.main.startSpeed = 2.0f;
    ps.main.startLifetime = 2.0f;
    ps.main.startSize = 1.0f;
    ps.main.gravityModifier = 1;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::linear(0, 1, 1, 0));
    Gradient fade;
    // Keys are written as alpha, then time: 1 at birth and 0 at the end of life.
    fade.alphaKeys = {{1, 0}, {0, 1}};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = MinMaxGradient(fade);

    for (ParticleSimulationSpace space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        // The last round's particle is removed so that particles()[0] is the one emitted in this
        // space.
        ps.clear();
        ps.main.simulationSpace = space;
        ps.localToWorld = Matrix4x4::translate({5, 0, 0});
        ps.emit(1);
        ps.simulate(1.0f);
        // Moving the system afterwards carries local particles but not world ones.
        ps.localToWorld = Matrix4x4::translate({6, 0, 0});
        const Particle& p = ps.particles()[0];
        const Vector3 w = ps.worldPosition(p);
        EXPECT_NEAR(w.x, space == ParticleSimulationSpace::Local ? 6 : 5, 1e-4f);
        EXPECT_NEAR(w.z, 2, 1e-4f);
        // Velocity is updated before position, so a single one-second step falls the full 9.81;
        // the exact path would fall only 4.9. Splitting the step would change this number.
        EXPECT_NEAR(w.y, -9.81f, 1e-3f) << "gravity for one second, one step";
        EXPECT_NEAR(p.size, 0.5f, 1e-4f) << "halfway through its life";
        EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    }
}

// Velocity over life in the system's own space follows the system's turn even for world
// particles, is added each step without being kept, and spin and unsorted fade keys work too.
TEST(ParticleTest, VelocityAndSpinOverLifetime) {
    ParticleSystemData ps;
    ps.shape.enabled = false;
    ps.main.startSpeed = 0.0f;
    ps.main.startLifetime = 10.0f;
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.velocityOverLifetime.enabled = true;
    ps.velocityOverLifetime.z = MinMaxCurve(3.0f);
    ps.rotationOverLifetime.enabled = true;
    ps.rotationOverLifetime.z = MinMaxCurve(90.0f);
    Gradient fade;
    fade.alphaKeys = {{0, 1}, {1, 0}};  // out of order: read as time 0 -> 1, 1 -> 0
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = MinMaxGradient(fade);
    ps.localToWorld = Matrix4x4::rotate(Quaternion::euler(0, 90, 0));  // local +z is world +x
    ps.emit(1);
    // One second at 3 units along local +z, turned to world +x, gives x = 3. A tenth of the life
    // has passed, so alpha is 0.9.
    ps.simulate(1.0f);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.position.x, 3, 1e-4f);
    EXPECT_NEAR(p.position.z, 0, 1e-4f);
    EXPECT_NEAR(p.velocity.magnitude(), 0, 1e-5f) << "the added velocity is not kept";
    EXPECT_NEAR(p.color.a, 0.9f, 1e-4f);
    // The turn is measured as a difference, so the check does not depend on the angle the particle
    // started with.
    const float spun = p.rotation;
    ps.simulate(1.0f);
    EXPECT_NEAR(ps.particles()[0].rotation - spun, 90, 1e-3f);
    EXPECT_NEAR(ps.particles()[0].position.x, 6, 1e-4f);
}

TEST(TrailTest, PointsAgeOutAndKeepTheirSpacing) {
    TrailRendererData t;
    t.time = 1;
    t.minVertexDistance = 0.5f;
    t.startWidth = 1;
    t.endWidth = 0;
    t.follow({0, 0, 0}, 0.0f);
    t.follow({0.1f, 0, 0}, 0.1f);  // too close to add
    t.follow({1, 0, 0}, 0.5f);
    t.follow({2, 0, 0}, 0.9f);
    // The points set at 0, 0.5 and 0.9 remain; the step of 0.1 was below the minimum spacing of
    // 0.5.
    EXPECT_EQ(t.positionCount(), 3);
    auto ribbon = t.ribbon(0.9f);
    ASSERT_GE(ribbon.size(), 2u);
    EXPECT_EQ(ribbon.front().position, (Vector3{2, 0, 0})) << "newest first";
    EXPECT_NEAR(ribbon.front().width, 1, 1e-5f);
    // At 1.6, with a trail time of 1, points from before 0.6 go. Those of 0 and 0.5 are dropped,
    // and those of 0.9 and 1.6 stay.
    t.follow({3, 0, 0}, 1.6f);
    EXPECT_EQ(t.positionCount(), 2) << "points older than the trail time are dropped";
    t.clear();
    // A ribbon is either empty or has at least two points, since one point alone cannot form a
    // strip.
    EXPECT_TRUE(t.ribbon(2).empty() || t.ribbon(2).size() >= 2);

    LineRendererData line;
    line.positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line.loop = true;
    line.startWidth = 2;
    line.endWidth = 0;
    const auto pts = line.ribbon();
    ASSERT_EQ(pts.size(), 4u) << "a loop closes back on the first point";
    EXPECT_EQ(pts.back().position, Vector3::zero());
    // Width runs by point index, not by length: the second of four points is a third of the way
    // from 2 to 0, which is 4/3. Measured by length it would be about 1.41, as the closing side is
    // longer.
    EXPECT_NEAR(pts[1].width, 2.0f * 2 / 3, 1e-5f);
}

}  // namespace
}  // namespace zup
