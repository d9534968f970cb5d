// Recording 60 frames of a small riding scene at 1280 x 720 through the video
// recorder (4:2:0 packing, read-back, the native encoder) against rendering
// the same 60 frames without it, in the same run (goal: at most 1.5x), and
// the allocations of each recorded frame after the first. Each side keeps its
// best round, so a burst of load on a shared machine does not pick the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "game/photo/ZupPerekam.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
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
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

constexpr int kFrames = 60;
std::unique_ptr<RenderDevice> device;
double detik[2] = {0, 0};  // seconds for 60 frames: plain, recorded

Camera* adegan() {
    Camera* c = bench::kotaKotak(device);
    return c;
}

// The camera swings round the bike, the same path with and without the recorder.
void pose(Camera* cam, int f) {
    const float a = static_cast<float>(f) * 0.02f;
    cam->transform().setPositionAndRotation({5 * std::sin(a), 1.4f, -5 * std::cos(a)}, Quaternion::euler(8, -a * 57.2958f, 0));
}

void jalankan(benchmark::State& state, bool rekam) {
    Camera* cam = adegan();
    if (!device) {
        state.SkipWithError("no headless OpenGL device");
        return;
    }
    const auto file = std::filesystem::temp_directory_path() / ("zup-rekam-bench-" + std::to_string(::getpid()) + ".mp4");
    double terbaik = 0;
    long alokasi = 0, diukur = 0;
    for (auto _ : state) {
        ZupPerekam p;
        std::shared_ptr<RenderTexture> polos;
        if (rekam) {
            if (!p.Mulai(1280, 720, file.string())) {
                state.SkipWithError(("the recorder did not start: " + p.Galat).c_str());
                break;
            }
            cam->targetTexture = p.RtKamera;
        } else {
            polos = std::make_shared<RenderTexture>(1280, 720, 24, RenderTextureFormat::RGBA8);
            cam->targetTexture = polos;
        }
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) {
            pose(cam, f);
            // The recorder's camera target changes from frame to frame.
            if (rekam) cam->targetTexture = p.RtKamera;
            cam->render();
            // Only the recorder's own work counts: the scene's drawing allocates either way.
            const long sebelum = bench::gAllocations.load();
            if (rekam) p.AmbilFrame();
            device->pollReadbacks();
            // From the frame after the take's first read-back (the driver sets up its read path then).
            if (f > (rekam ? p.jumlahTarget() - 1 : 0)) {
                alokasi += bench::gAllocations.load() - sebelum;
                ++diukur;
            }
        }
        if (rekam && !p.Selesai()) state.SkipWithError(("the take failed: " + p.Galat).c_str());
        device->finish();
        const double ronde = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (terbaik == 0 || ronde < terbaik) terbaik = ronde;
        cam->targetTexture.reset();
    }
    const double perIter = terbaik;
    detik[rekam ? 1 : 0] = perIter;
    state.counters["ms_per_frame"] = perIter * 1000 / kFrames;
    state.counters["allocs_per_frame"] = diukur ? static_cast<double>(alokasi) / static_cast<double>(diukur) : 0;
    if (detik[0] > 0 && detik[1] > 0) bench::ratios()["video record"] = {detik[1] / detik[0], 1.5};
    std::filesystem::remove(file);
    RenderSystem::install(nullptr);
    FrameLoop::reset();
}

void BM_Rekam60FramePolos(benchmark::State& state) { jalankan(state, false); }
BENCHMARK(BM_Rekam60FramePolos)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Rekam60FrameDenganPerekam(benchmark::State& state) { jalankan(state, true); }
BENCHMARK(BM_Rekam60FrameDenganPerekam)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace zup::game
