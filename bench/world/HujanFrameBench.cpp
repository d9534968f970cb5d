// The riding frame in the rain against the same ride dry, in one headless run of the
// whole app: the free ride is entered, dry frames are timed, then full rain is set,
// the rain effect and the screen drops are given time to build up, and as many
// raining frames are timed, every frame drawn. Reports both medians by the process's CPU time over all
// its threads (the software rasteriser's among them) and their ratio (goal: at most 1.3).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ride/RideScene.h"
#include "game/world/WeatherManager.h"
#include "game/world/ZupTetesLayar.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/FeatureRide.h"

namespace zup {
namespace {

constexpr int kSettleFrames = 100;
constexpr int kMeasuredFrames = 80;
// Full drops take 2.5 s and the streaks about 0.9 s to fill the air.
constexpr int kBuildUpFrames = 175;


void BM_RainingFrameAgainstDry(benchmark::State& state) {
    std::vector<double> dry, wet;
    int ridingFrames = 0;
    bool rainSet = false, drops = false;
    int particles = 0;
    const auto frame = [&](double ms) {
        if (SceneManager::activeScene().name() != RideScene::kScene || !GameObject::findWithTag("PlayerMotor")) return;
        game::WeatherManager* w = game::WeatherManager::Instance.get();
        if (!w) return;
        const int n = ++ridingFrames;
        // A headless run draws only on request: the ride is drawn every frame here, as on a phone.
        if (n == 1) RenderSystem::setCadence(RenderCadence::EveryFrame);
        if (n <= kSettleFrames) return;
        if (n <= kSettleFrames + kMeasuredFrames) {
            dry.push_back(ms);
            return;
        }
        if (!rainSet) {
            w->SetIntensitas(1, true);
            rainSet = true;
        }
        if (n <= kSettleFrames + kMeasuredFrames + kBuildUpFrames) return;
        if (wet.size() < kMeasuredFrames) {
            wet.push_back(ms);
            const auto tetes = findObjectsOfType<game::ZupTetesLayar>();
            drops = drops || (!tetes.empty() && tetes[0]->Kuat() > 0.99f);
            if (ParticleSystem* ps = w->Efek()) particles = std::max(particles, ps->particleCount());
            return;
        }
        FrameLoop::requestQuit();
    };
    bench::rideFrames(state, "hujan", "free-ride-gas.txt", frame, bench::RideWindow::Headless, [](CommandLine& o, const std::filesystem::path&) {
        // ZUP_HUJAN_PICTURE=FILE.png keeps the last raining frame to look at.
        if (const char* picture = std::getenv("ZUP_HUJAN_PICTURE")) o.screenshot = picture;
    });
    if (!drops || particles == 0) {
        const std::string why =
            "no rain was drawn (drops " + std::to_string(drops) + ", streaks " + std::to_string(particles) + ")";
        state.SkipWithError(why.c_str());
        return;
    }
    if (!bench::reportRatio(state, wet, "rain_cpu_ms", dry, "dry_cpu_ms", kMeasuredFrames, 1.3,
                            "the ride did not last long enough in the riding scene"))
        return;
    state.counters["rain_streaks"] = particles;
}
BENCHMARK(BM_RainingFrameAgainstDry)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
