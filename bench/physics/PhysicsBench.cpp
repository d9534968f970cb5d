// Cost of a physics step with 200 falling bodies and 50 ray casts, through our layer as a game
// builds it (flat ground as a plane, one collider per body) and through Bullet directly set up
// the way its own examples are; the "overhead" case reports the median ratio of paired episodes and their range
// (kept at most 1.1).

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace zup;

constexpr int kBodies = 200;
constexpr int kRays = 50;
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;

/// Where body i starts: a 10 x 10 grid, two layers high, spheres and boxes alternating.
Vector3 startOf(int i) {
    const int layer = i / 100;
    const int cell = i % 100;
    return {static_cast<float>(cell % 10) * 1.1f - 5.0f, 2.0f + static_cast<float>(layer) * 2.5f +
                                                             static_cast<float>(cell % 3) * 0.3f,
            static_cast<float>(cell / 10) * 1.1f - 5.0f};
}

Vector3 rayOrigin(int r) { return {static_cast<float>(r % 10) - 4.5f, 20.0f, static_cast<float>(r / 10) * 2.0f - 4.0f}; }

struct OurScene {
    PhysicsWorld world;
    std::vector<std::unique_ptr<RigidBody>> bodies;
    std::vector<std::unique_ptr<Collider>> colliders;

    OurScene() {
        colliders.push_back(std::make_unique<Collider>(world, ColliderShape::plane(), PhysicsPose{}));
        for (int i = 0; i < kBodies; ++i) {
            const PhysicsPose pose{startOf(i), Quaternion::identity()};
            bodies.push_back(std::make_unique<RigidBody>(world, pose));
            const ColliderShape shape = i % 2 ? ColliderShape::box({1, 1, 1}) : ColliderShape::sphere(0.5f);
            colliders.push_back(std::make_unique<Collider>(world, shape, pose, bodies.back().get()));
        }
    }
    ~OurScene() {
        colliders.clear();
        bodies.clear();
    }

    float step() {
        world.step(kDt);
        float sum = 0;
        for (int r = 0; r < kRays; ++r) {
            if (auto hit = world.raycast(Ray(rayOrigin(r), {0, -1, 0}), 50)) sum += hit->distance;
        }
        return sum;
    }
};

struct RawScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
    btSphereShape sphere{0.5f};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Our colliders' default friction (0.6 each, averaged): Bullet multiplies the two sides.
        const btScalar friction = std::sqrt(0.6f);
        ground.setCollisionShape(&groundShape);
        ground.setFriction(friction);
        ground.setWorldTransform(btTransform::getIdentity());
        world.addCollisionObject(&ground);
        for (int i = 0; i < kBodies; ++i) {
            btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&box) : &sphere;
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const Vector3 p = startOf(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setDamping(0, 0.05f);
            body->setFriction(friction);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    ~RawScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&ground);
    }

    float step() {
        world.stepSimulation(kDt, 0, kDt);
        float sum = 0;
        for (int r = 0; r < kRays; ++r) {
            const Vector3 o = rayOrigin(r);
            const btVector3 from(o.x, o.y, o.z);
            const btVector3 to(o.x, o.y - 50, o.z);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            world.rayTest(from, to, cb);
            if (cb.hasHit()) sum += cb.m_closestHitFraction * 50;
        }
        return sum;
    }
};

/// This thread's CPU seconds: on a shared machine time spent waiting for a core does not count.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// CPU seconds per step over one whole episode of a fresh scene.
template <typename Scene>
double episodeSecondsPerStep() {
    Scene scene;
    const double start = threadSeconds();
    float sink = 0;
    for (int s = 0; s < kSteps; ++s) sink += scene.step();
    benchmark::DoNotOptimize(sink);
    return (threadSeconds() - start) / kSteps;
}

template <typename Scene>
void stepCost(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    double total = 0;
    for (auto _ : state) {
        const double perStep = episodeSecondsPerStep<Scene>();
        state.SetIterationTime(perStep);
        total += perStep;
    }
    state.counters["us_per_step"] = total / static_cast<double>(state.iterations()) * 1e6;
}

void overhead(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    double ours = 0, raw = 0;
    std::vector<double> pairs;
    for (auto _ : state) {
        // Paired episodes, the order swapped each time, so both sides meet the same machine
        // load and neither always runs on the other's warm caches.
        const bool oursFirst = pairs.size() % 2 == 0;
        const double first = oursFirst ? episodeSecondsPerStep<OurScene>() : episodeSecondsPerStep<RawScene>();
        const double second = oursFirst ? episodeSecondsPerStep<RawScene>() : episodeSecondsPerStep<OurScene>();
        const double o = oursFirst ? first : second, r = oursFirst ? second : first;
        ours += o;
        raw += r;
        pairs.push_back(o / r);
        state.SetIterationTime(o);
    }
    std::sort(pairs.begin(), pairs.end());
    state.counters["ours_us_per_step"] = ours / static_cast<double>(state.iterations()) * 1e6;
    state.counters["bullet_us_per_step"] = raw / static_cast<double>(state.iterations()) * 1e6;
    // The median pair: one episode disturbed by another process moves it little.
    state.counters["ratio"] = pairs[pairs.size() / 2];
    state.counters["ratio_low"] = pairs.front();
    state.counters["ratio_high"] = pairs.back();
}

BENCHMARK(stepCost<OurScene>)->Name("physics_step_200_bodies_50_rays/ours")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(stepCost<RawScene>)->Name("physics_step_200_bodies_50_rays/bullet")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(overhead)->Name("physics_step_200_bodies_50_rays/overhead")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15);

}  // namespace
