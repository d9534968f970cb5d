// One HD photo of a small riding scene at 8 jittered samples with the own bokeh
// against the same photo at 1 sample without it, and the render targets it holds
// at its peak (the bokeh's half-size targets included) against what the memory
// table allows for its size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "game/photo/ZupJepretHD.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "render/BenchRatios.h"
#include "render/BoxTown.h"

namespace zup::game {
namespace {

// Outlives each benchmark on purpose: kotaKotak makes a device only when this is empty, so the
// second benchmark draws on the first one's device.
std::unique_ptr<RenderDevice> device;
// Each slot stays 0 until its benchmark has run, which is how foto() can tell that the other one
// was left out, by a filter for example.
double waktu[2] = {0, 0};  // seconds per photo: 1 sample, 8 samples

// Empty on purpose: startRoutine needs a component to run the photo's routine on.
class Pelari : public Behaviour {};

Camera* adegan() {
    Camera* c = bench::kotaKotak(device);
    c->renderPostProcessing = true;
    return c;
}

void foto(benchmark::State& state, int sampel) {
    Camera* cam = adegan();
    Pelari* p = GameObject::create("Pelari")->addComponent<Pelari>();
    std::size_t puncak = 0, batas = 0;
    double total = 0;
    int jumlah = 0;
    for (auto _ : state) {
        bool selesai = false;
        ZupJepretHD::Opsi o;
        o.sampel = sampel;
        o.blur = sampel > 1;
        o.watermark = false;
        const auto t0 = std::chrono::steady_clock::now();
        p->startRoutine(ZupJepretHD::Render(Ref<Camera>(cam), Vector3(0, 0.9f, 0), o,
                                            [&selesai](std::shared_ptr<Texture2D> t) { selesai = t != nullptr; }));
        // The photo is made over several frames, so the loop steps the engine until it is done.
        // The cap of 40 keeps a photo that never ends from hanging the run.
        for (int i = 0; i < 40 && ZupJepretHD::Lagi(); ++i) {
            FrameLoop::runFrame(0.02f);
            puncak = std::max(puncak, ZupJepretHD::MemoriTarget());
            // Asked only while the photo is still being made; afterwards batas keeps the last
            // limit read.
            if (ZupJepretHD::Lagi()) batas = ZupJepretHD::BatasMemori(ZupJepretHD::UkuranSekarang());
        }
        FrameLoop::runFrame(0.02f);
        device->finish();
        // Readings taken between frames cannot see targets made and released within one frame, so
        // the peak kept by ZupJepretHD is merged in.
        puncak = std::max(puncak, ZupJepretHD::MemoriPuncak());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++jumlah;
        if (!selesai) state.SkipWithError("the photo was not made");
    }
    waktu[sampel > 1 ? 1 : 0] = total / std::max(jumlah, 1);
    state.counters["peak_MB"] = static_cast<double>(puncak) / (1 << 20);
    state.counters["allowed_MB"] = static_cast<double>(batas) / (1 << 20);
    if (puncak > batas) state.SkipWithError("render targets above what the memory table allows");
    // Written once both slots are filled, in registration order by the 8-sample run: 0.2 s and 1.5
    // s give 7.5 beside the goal of 10. The goal is only recorded here; passing it fails nothing.
    if (waktu[0] > 0 && waktu[1] > 0) bench::ratios()["HD photo 8/1"] = {waktu[1] / waktu[0], 10.0};
    RenderSystem::install(nullptr);
    FrameLoop::reset();
}

void BM_FotoHD1Sampel(benchmark::State& state) { foto(state, 1); }
BENCHMARK(BM_FotoHD1Sampel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FotoHD8Sampel(benchmark::State& state) { foto(state, 8); }
BENCHMARK(BM_FotoHD8Sampel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zup::game
