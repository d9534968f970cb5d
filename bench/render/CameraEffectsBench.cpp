// Frame time of the camera effects drawn after the scene (depth of field,
// motion blur, chromatic aberration), each on and all off, at 1280 x 720 over
// a 200-mesh scene with the camera drifting sideways.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/CameraData.h"
#include "platform/render/LightData.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderDevice.h"
#include "render/BenchLens.h"

namespace zup {
namespace {

// RidingRest: the riding camera standing still, its bokeh under its vignette.
enum Effect { None, Chromatic, Motion, Gaussian, Bokeh, All, RidingRest };

void cameraEffects(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    auto device = RenderDevice::createHeadless(1280, 720);
    if (!device) {
        state.SkipWithError("no EGL device");
        return;
    }
    auto mat = std::make_shared<Material>("Lit");
    mat->setColor(Color{0.7f, 0.5f, 0.3f, 1});
    Random rng(7);
    std::vector<MeshRendererData> renderers(200);
    for (MeshRendererData& r : renderers) {
        r.mesh = MeshPrimitives::cube();
        r.setSharedMaterial(mat);
        const Vector3 p{rng.range(-12.0f, 12.0f), rng.range(-6.0f, 6.0f), rng.range(4.0f, 40.0f)};
        r.localToWorld = Matrix4x4::trs(p, rng.rotation(), Vector3::one());
    }
    const auto which = static_cast<Effect>(state.range(0));
    Volume volume;
    volume.profile = std::make_shared<VolumeProfile>();
    VolumeProfile& p = *volume.profile;
    if (which == Chromatic || which == All) p.chromaticAberration.emplace().intensity.override(0.55f);
    if (which == Motion || which == All) p.motionBlur.emplace().intensity.override(0.45f);
    if (which == Gaussian) {
        auto& d = p.depthOfField.emplace();
        d.mode.override(DepthOfFieldMode::Gaussian);
        d.gaussianStart.override(10);
        d.gaussianEnd.override(30);
    }
    if (which == Bokeh || which == All) bench::bokehLens(p, 8, 2.8f, 50);
    if (which == RidingRest) {
        // Its lens, focused on the bike a few metres ahead: the scene beyond blurs by a pixel or so.
        p.vignette.emplace().intensity.override(0.2f);
        bench::bokehLens(p, 4.5f, 8, 35);
    }
    LightData sun;
    sun.rotation = Quaternion::euler(50, -30, 0);
    CameraData cam;
    cam.clearFlags = ClearFlags::SolidColor;
    cam.renderPostProcessing = true;
    SceneFrame frame;
    frame.cameras = {&cam};
    frame.lights = {&sun};
    frame.volumes = {&volume};
    for (const MeshRendererData& r : renderers) frame.renderers.push_back(&r);
    device->renderFrame(frame);
    device->finish();
    float x = 0;
    for (auto _ : state) {
        x += 0.05f;
        cam.position = Vector3{std::fmod(x, 2.0f), 0, 0};
        device->renderFrame(frame);
        device->finish();
    }
    static const char* names[] = {"off", "chromatic aberration", "motion blur", "gaussian depth of field",
                                  "bokeh depth of field", "all three", "riding camera at rest"};
    state.SetLabel(names[which]);
}
BENCHMARK(cameraEffects)->DenseRange(None, RidingRest)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace zup
