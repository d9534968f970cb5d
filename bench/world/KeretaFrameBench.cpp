// The Bandung riding frame with the train running through the crossing (arms, lamps, bell,
// horn and rumble) and the beach moving, against the same ride with both switched off, in one
// headless run of the whole app: the ride is entered, frames are timed while the crossing is
// busy, then the train (its component, its sounds and its vehicles' renderers) and the beach
// are switched off and as many frames are timed, every frame drawn. Reports both medians by
// the process's CPU time and their ratio (goal: at most 1.1).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/world/ZupKeretaJalan.h"
#include "game/world/ZupPantaiGerak.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/FeatureRide.h"

namespace zup {
namespace {

constexpr int kMeasuredFrames = 80;
constexpr int kSettleFrames = 30;


void matikanKeretaDanPantai(game::ZupKeretaJalan& k) {
    k.setEnabled(false);
    for (auto* s : {k.SumberBel(), k.SumberKlakson(), k.SumberGemuruh()})
        if (s) s->stop();
    for (const auto& m : k.Rangkaian())
        for (const auto& r : m.rend)
            if (MeshRenderer* mr = r.get()) mr->enabled = false;
    for (game::ZupPantaiGerak* beach : findObjectsOfType<game::ZupPantaiGerak>(true)) beach->setEnabled(false);
}

void BM_TrainFrameAgainstOff(benchmark::State& state) {
    std::vector<double> on, off;
    int offFrames = 0;
    bool started = false, switchedOff = false;
    bench::rideFrames(state, "kereta", "bandung.txt", [&](double ms) {
        if (SceneManager::activeScene().name() != "SceneGameplayBandung" || !GameObject::findWithTag("PlayerMotor"))
            return;
        const auto trains = findObjectsOfType<game::ZupKeretaJalan>(true);
        const auto beaches = findObjectsOfType<game::ZupPantaiGerak>(true);
        if (trains.empty() || !trains[0]->Siap() || beaches.empty() || !beaches[0]->Siap()) return;
        game::ZupKeretaJalan& k = *trains[0];
        if (!started) {
            RenderSystem::setCadence(RenderCadence::EveryFrame);
            started = true;
        }
        if (!switchedOff) {
            if (k.fase() != game::ZupKeretaJalan::Fase::Jalan || !k.Sibuk()) return;
            on.push_back(ms);
            if (on.size() < kMeasuredFrames) return;
            matikanKeretaDanPantai(k);
            switchedOff = true;
            return;
        }
        if (++offFrames <= kSettleFrames) return;
        off.push_back(ms);
        if (off.size() >= kMeasuredFrames) FrameLoop::requestQuit();
    });
    bench::reportRatio(state, on, "train_beach_cpu_ms", off, "off_cpu_ms", kMeasuredFrames, 1.1,
                       "the train never worked the crossing, the beach was never collected, or the ride ended early");
}
BENCHMARK(BM_TrainFrameAgainstOff)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
