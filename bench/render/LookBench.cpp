// Frame time of the show camera's HD look (bloom, vignette, bokeh depth of
// field, SMAA-style edge smoothing, 4x multisampling and a soft 2048 sun
// shadow map) and of eight friends' bikes drawn again with the additive gloss
// overlay (24 pieces each), on and off, at 1280 x 720 over a 200-mesh scene.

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
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderDevice.h"
#include "render/BenchLens.h"

namespace zup {
namespace {

void hdLook(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    auto device = RenderDevice::createHeadless(1280, 720);
    if (!device) {
        state.SkipWithError("no EGL device");
        return;
    }
    // The argument is two flags: bit 0 turns the HD look on, bit 1 the friends' overlay. So 2 is
    // the overlay alone and 3 is both, and the names at the end must stay in that order.
    const bool hd = state.range(0) & 1;
    const bool friends = state.range(0) & 2;
    auto mat = std::make_shared<Material>("Lit");
    mat->setColor(Color{0.7f, 0.2f, 0.2f, 1});
    mat->setFloat("_Smoothness", 0.8f);
    // A fixed seed gives each variant the same 200 cubes, also when the library calls this
    // function again with more iterations; otherwise the variants' times could not be compared.
    Random rng(7);
    std::vector<MeshRendererData> renderers(200);
    for (MeshRendererData& r : renderers) {
        r.mesh = MeshPrimitives::cube();
        r.setSharedMaterial(mat);
        const Vector3 p{rng.range(-12.0f, 12.0f), rng.range(-6.0f, 6.0f), rng.range(4.0f, 40.0f)};
        r.localToWorld = Matrix4x4::trs(p, rng.rotation(), Vector3::one());
    }
    // The friends' overlay: one sub-mesh each with the gloss in its block, no shadows.
    auto gloss = std::make_shared<Material>("QalFoto/ZupFotoKinclong");
    gloss->setColor(Color{0, 0, 0, 1});
    // 8 x 24 = 192 pieces, or none. Piece i copies renderers[i] below, so this count must not
    // exceed the 200 renderers.
    std::vector<MeshRendererData> overlay(friends ? 8 * 24 : 0);
    for (size_t i = 0; i < overlay.size(); ++i) {
        MeshRendererData& o = overlay[i];
        // The copy keeps the mesh and the matrix, so the gloss is drawn exactly over its cube; the
        // lines after it replace only what differs.
        o = renderers[i];
        o.setSharedMaterial(gloss);
        o.shadowCastingMode = ShadowCastingMode::Off;
        o.receiveShadows = false;
        MaterialPropertyBlock b;
        b.setFloat("_Gloss", 0.8f);
        o.setPropertyBlock(b, 0);
    }
    Volume volume;
    volume.priority = 950;
    // The plain variants get an empty profile and keep post-processing enabled on the camera, so
    // what changes with the HD flag is the effects and quality settings, not whether a volume is
    // there.
    volume.profile = std::make_shared<VolumeProfile>();
    if (hd) {
        VolumeProfile& p = *volume.profile;
        Bloom& b = p.bloom.emplace();
        b.threshold.override(0.95f);
        b.intensity.override(0.7f);
        b.scatter.override(0.72f);
        b.clamp.override(3);
        p.vignette.emplace().intensity.override(0.24f);
        bench::bokehLens(p, 8, 2.2f, 50);
    }
    LightData sun;
    sun.rotation = Quaternion::euler(50, -30, 0);
    sun.shadows = LightShadows::Soft;
    CameraData cam;
    cam.clearFlags = ClearFlags::SolidColor;
    cam.renderPostProcessing = true;
    if (hd) {
        cam.antialiasing = CameraAntialiasing::Smaa;
        cam.antialiasingQuality = AntialiasingQuality::Medium;
    }
    SceneFrame frame;
    frame.cameras = {&cam};
    frame.lights = {&sun};
    frame.volumes = {&volume};
    frame.quality.msaaSamples = hd ? 4 : 1;
    // Twice the side is four times the shadow texels, 2048 x 2048 against 1024 x 1024.
    frame.quality.shadowResolution = hd ? 2048 : 1024;
    frame.quality.softShadows = hd;
    // The frame holds plain pointers into both vectors, so neither may grow or be reordered from
    // here on.
    for (const MeshRendererData& r : renderers) frame.renderers.push_back(&r);
    for (const MeshRendererData& r : overlay) frame.renderers.push_back(&r);
    // One frame before timing takes the first-use work out of the measured ones.
    device->renderFrame(frame);
    device->finish();
    for (auto _ : state) {
        device->renderFrame(frame);
        // Waits for the drawing itself; without it the loop could time little more than handing
        // over the commands.
        device->finish();
    }
    static const char* names[] = {"plain", "HD look", "8 shined friends", "HD look and 8 shined friends"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(hdLook)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace zup
