// Frame time of a 500-mesh scene with two lights at 1280 x 720 on whatever
// OpenGL the headless device finds (Mesa's software rasteriser on CI).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/CameraData.h"
#include "platform/render/LightData.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/RenderDevice.h"

namespace zup {
namespace {

void fiveHundredMeshes(benchmark::State& state, LightShadows sunShadows) {
    Log::setConsoleEnabled(false);
    auto device = RenderDevice::createHeadless(1280, 720);
    if (!device) {
        state.SkipWithError("no EGL device");
        return;
    }
    const std::shared_ptr<Mesh> meshes[] = {MeshPrimitives::cube(), MeshPrimitives::sphere(),
                                            MeshPrimitives::cylinder(), MeshPrimitives::capsule()};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i) {
        auto m = std::make_shared<Material>("Lit");
        m->setColor(Color::hsvToRgb(static_cast<float>(i) / 8.0f, 0.7f, 0.9f));
        m->setFloat("_Smoothness", 0.3f + 0.05f * static_cast<float>(i));
        materials.push_back(m);
    }
    Random rng(42);
    std::vector<MeshRendererData> renderers(500);
    for (size_t i = 0; i < renderers.size(); ++i) {
        MeshRendererData& r = renderers[i];
        r.mesh = meshes[i % 4];
        r.setSharedMaterial(materials[i % materials.size()]);
        const Vector3 p{rng.range(-12.0f, 12.0f), rng.range(-6.0f, 6.0f), rng.range(4.0f, 40.0f)};
        r.localToWorld = Matrix4x4::trs(p, rng.rotation(), Vector3::one() * rng.range(0.5f, 1.5f));
    }
    LightData sun;
    sun.rotation = Quaternion::euler(50, -30, 0);
    sun.shadows = sunShadows;
    LightData lamp;
    lamp.type = LightType::Point;
    lamp.position = Vector3{0, 2, 10};
    lamp.range = 25;
    lamp.color = Color{1, 0.8f, 0.6f, 1};
    CameraData cam;
    cam.clearFlags = ClearFlags::SolidColor;
    SceneFrame frame;
    frame.cameras = {&cam};
    frame.lights = {&sun, &lamp};
    for (const MeshRendererData& r : renderers) frame.renderers.push_back(&r);

    device->renderFrame(frame);  // uploads
    device->finish();
    for (auto _ : state) {
        device->renderFrame(frame);
        device->finish();
    }
    state.counters["draws"] = device->stats().drawCalls;
    state.counters["triangles"] = device->stats().triangles;
    state.SetLabel(device->rendererName());
}
void BM_FiveHundredMeshesTwoLights(benchmark::State& state) { fiveHundredMeshes(state, LightShadows::None); }
void BM_FiveHundredMeshesTwoLightsSunShadows(benchmark::State& state) {
    fiveHundredMeshes(state, LightShadows::Soft);
}
BENCHMARK(BM_FiveHundredMeshesTwoLights)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FiveHundredMeshesTwoLightsSunShadows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zup
