// The colour pass's white balance, split toning, wheels and mixer; bloom; edge
// smoothing; the begin-of-frame event and one-frame mesh draws.

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "DeviceFixture.h"
#include "platform/core/Core.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::test {
namespace {

// Draws small scenes on the shared render device, reads the target back as 8-bit pixels and
// compares them with a plain render or with worked-out values. The fixture tests share one path:
// they set the quad's colour and the picture's depth in the fixture's fields, then call render(),
// which builds a frame from those fields and a volume profile. GoogleTest makes a new fixture
// object for every test, so those fields start from their defaults each time. The two frame tests
// go through the static RenderSystem and FrameLoop instead, and reset both before and after so
// that no camera, listener or queued draw carries over.
constexpr int W = 64;

// Keeps the render target and the two inputs that render() does not take as arguments, the quad's
// colour and the HDR switch. A test that changes them must do so before the call, and the values
// stay for its later calls.
class LookPassesTest : public DeviceTest {
protected:
    // A grey quad filling the middle of the picture, over a dark background.
    std::vector<Color32> render(const VolumeProfile* profile, CameraAntialiasing aa = CameraAntialiasing::None,
                                const Matrix4x4& place = Matrix4x4::scale({2.0f, 2.0f, 1})) {
        // A null profile still gives a volume, only with an empty profile, so the baseline picture
        // and the graded one differ in nothing but the effects. The profile is copied for each
        // call, so a test may go on editing its own between renders.
        Volume v;
        v.profile = std::make_shared<VolumeProfile>(profile ? *profile : VolumeProfile{});
        CameraData cam = cameraInto(rt, 3);
        cam.backgroundColor = Color{0.05f, 0.05f, 0.05f, 1};
        cam.renderPostProcessing = true;
        cam.antialiasing = aa;
        MeshRendererData quad = rendererOf(MeshPrimitives::quad(), material("Unlit", grey), place);
        SceneFrame f;
        // The frame holds plain pointers to the camera, quad and volume above, so these locals
        // must stay alive until renderFrame returns.
        f.cameras = {&cam};
        f.renderers = {&quad};
        f.volumes = {&v};
        f.quality.hdr = hdr;
        device->renderFrame(f);
        return *device->readPixels32(rt.get());
    }
    // The quad lies at the origin, so this pixel falls on it and not on the background.
    Color32 centre(const std::vector<Color32>& px) const { return at(px, W, W / 2, W / 2); }

    std::shared_ptr<RenderTexture> rt = std::make_shared<RenderTexture>(W, W, 24);
    Color grey{0.5f, 0.5f, 0.5f, 1};
    bool hdr = true;
};

TEST_F(LookPassesTest, ColourPassGradesEachAddedEffectAndNeutralValuesChangeNothing) {
    const Color32 plain = centre(render(nullptr));
    VolumeProfile neutral;
    // These settings are present and overridden, yet neutral: temperature 0, wheels at 1 with a
    // fourth component of 0, and mixer rows in percent, where 100 of a channel's own colour is
    // identity. The effects take part in the profile, so the check is not met merely by leaving
    // them out.
    neutral.whiteBalance.emplace().temperature.override(0);
    auto& lgg = neutral.liftGammaGain.emplace();
    lgg.lift.override({1, 1, 1, 0});
    lgg.gamma.override({1, 1, 1, 0});
    lgg.gain.override({1, 1, 1, 0});
    auto& mix = neutral.channelMixer.emplace();
    mix.red.override({100, 0, 0});
    mix.green.override({0, 100, 0});
    mix.blue.override({0, 0, 100});
    const Color32 same = centre(render(&neutral));
    EXPECT_NEAR(same.r, plain.r, 2);
    EXPECT_NEAR(same.b, plain.b, 2);

    struct Case {
        const char* name;
        VolumeProfile profile;
        bool redOverBlue;
    };
    // Sized in full before the references below are taken into its elements; growing the vector
    // later would leave them dangling.
    std::vector<Case> cases(5);
    cases[0].name = "warm white balance";
    cases[0].profile.whiteBalance.emplace().temperature.override(60);
    cases[0].redOverBlue = true;
    cases[1].name = "cool white balance";
    cases[1].profile.whiteBalance.emplace().temperature.override(-60);
    cases[1].redOverBlue = false;
    cases[2].name = "sepia mixer";
    auto& sepia = cases[2].profile.channelMixer.emplace();
    // The three weights add up to 100, so a grey input keeps its level before the factor: red ends
    // at 125 percent of it, green at 95 and blue at 60, which puts red over blue.
    sepia.red.override(Vector3{21.26f, 71.52f, 7.22f} * 1.25f);
    sepia.green.override(Vector3{21.26f, 71.52f, 7.22f} * 0.95f);
    sepia.blue.override(Vector3{21.26f, 71.52f, 7.22f} * 0.6f);
    cases[2].redOverBlue = true;
    cases[3].name = "blue split toning";
    auto& st = cases[3].profile.splitToning.emplace();
    // Blue exceeds red in both the shadow and the highlight tint, so the expected order does not
    // depend on which of them the mid grey falls under.
    st.shadows.override(Color{0.2f, 0.4f, 0.9f, 1});
    st.highlights.override(Color{0.3f, 0.5f, 0.9f, 1});
    cases[3].redOverBlue = false;
    cases[4].name = "warm gain wheel";
    cases[4].profile.liftGammaGain.emplace().gain.override({1.3f, 1, 0.7f, 0});
    cases[4].redOverBlue = true;
    for (const Case& c : cases) {
        // The quad is grey, so its red and blue start out about equal, and a lead of more than 10
        // steps must come from the effect.
        const Color32 p = centre(render(&c.profile));
        if (c.redOverBlue) EXPECT_GT(p.r, p.b + 10) << c.name;
        else EXPECT_GT(p.b, p.r + 10) << c.name;
    }
}

TEST_F(LookPassesTest, NeutralToneMappingRollsOffOnlyHighlightsAndKeepsTheirHue) {
    VolumeProfile neutral;
    neutral.tonemapping.emplace().mode.override(TonemappingMode::Neutral);
    VolumeProfile filmic;
    filmic.tonemapping.emplace().mode.override(TonemappingMode::Aces);
    // A copy that still has tone mapping set but not active, to show that the active flag counts
    // and not just the presence of the effect.
    VolumeProfile off = neutral;
    off.tonemapping->active = false;
    struct Case {
        const char* name;
        Color colour;
        const VolumeProfile* profile;
        bool hdr;
        // Expected 8-bit red and green, within 3.
        int r, g;
    };
    // Values below the knee are simply scaled by 255: 0.6 gives 153 and 0.78 gives 199. For the
    // bright orange, clipping sends both red 2.0 and green 1.0 to 255 and turns it yellow, while
    // the neutral curve leaves green at 140, well under red at 248.
    const Case cases[] = {
        {"mid tones stay", Color{0.6f, 0.3f, 0.1f, 1}, &neutral, true, 153, 77},
        {"just under the knee stays", Color{0.78f, 0.78f, 0.78f, 1}, &neutral, true, 199, 199},
        {"bright orange keeps its hue", Color{2.0f, 1.0f, 0.5f, 1}, &neutral, true, 248, 140},
        {"white at 1 rolls off a little", Color{1, 1, 1, 1}, &neutral, true, 229, 229},
        {"clipped without tone mapping", Color{2.0f, 1.0f, 0.5f, 1}, nullptr, true, 255, 255},
        {"switched off", Color{2.0f, 1.0f, 0.5f, 1}, &off, true, 255, 255},
        {"an 8-bit picture is left alone", Color{2.0f, 1.0f, 0.5f, 1}, &neutral, false, 255, 255},
        {"the filmic curve darkens mid grey", Color{0.5f, 0.5f, 0.5f, 1}, &filmic, true, 112, 112},
    };
    for (const Case& c : cases) {
        // render() reads both fields, so they must be set before it is called for this case.
        grey = c.colour;
        hdr = c.hdr;
        const Color32 px = centre(render(c.profile));
        EXPECT_NEAR(px.r, c.r, 3) << c.name;
        EXPECT_NEAR(px.g, c.g, 3) << c.name;
    }
}

// A 256 x 16 lookup strip (blue across 16 slices, red across each, green up the rows) through f.
std::shared_ptr<Texture2D> strip(Color (*f)(float, float, float)) {
    auto t = std::make_shared<Texture2D>(256, 16, true);
    // Dividing by 15 makes the last of the 16 steps exactly 1. For example x = 35, y = 5 lies in
    // slice 2 at column 3, so f gets red 3/15, green 5/15 and blue 2/15.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 256; ++x) t->setPixel(x, y, f((x % 16) / 15.0f, y / 15.0f, (x / 16) / 15.0f));
    t->apply();
    return t;
}

TEST_F(LookPassesTest, TheEffectsPackagesLookupStripGradesByItsStrength) {
    const Color32 plain = centre(render(nullptr));
    struct Case {
        const char* name;
        Color (*f)(float, float, float);
        float strength;
        int redShift;  // expected red change, in 0..255 steps
    };
    // The expected shifts are worked out from the measured plain red: at 128, a strip forcing red
    // to 1 would shift it by 127 at full strength and by 63 at half. The black strip at strength 0
    // would show at once if it leaked in.
    const Case cases[] = {
        {"identity", [](float r, float g, float b) { return Color{r, g, b, 1}; }, 1, 0},
        {"red to full", [](float, float g, float b) { return Color{1, g, b, 1}; }, 1, 255 - plain.r},
        {"red to full at half", [](float, float g, float b) { return Color{1, g, b, 1}; }, 0.5f, (255 - plain.r) / 2},
        {"switched on at strength 0", [](float, float, float) { return Color{0, 0, 0, 1}; }, 0, 0},
    };
    for (const Case& c : cases) {
        VolumeProfile p;
        PaketEfek& e = p.paketEfek.emplace();
        e.lut.override(true);
        e.lutStrength.override(c.strength);
        e.lutTexture.override(strip(c.f));
        const Color32 px = centre(render(&p));
        EXPECT_NEAR(px.r - plain.r, c.redShift, 3) << c.name;
        EXPECT_NEAR(px.g, plain.g, 3) << c.name;
    }
}

TEST_F(LookPassesTest, BloomSpreadsBrightLightOnlyAboveItsThreshold) {
    grey = Color{1, 1, 1, 1};
    const Matrix4x4 small = Matrix4x4::scale({0.6f, 0.6f, 1});
    const auto plain = render(nullptr, CameraAntialiasing::None, small);
    VolumeProfile glow;
    auto& b = glow.bloom.emplace();
    b.intensity.override(1);
    b.threshold.override(0.5f);
    b.scatter.override(0.7f);
    const auto bloomed = render(&glow, CameraAntialiasing::None, small);
    // A background pixel a little outside the square picks up its glow.
    const int x = W / 2 + 10, y = W / 2;
    // Makes sure the sample is really background, about 0.05 * 255 = 13, before the glow is
    // measured on it; a quad reaching this pixel would make the comparison meaningless.
    ASSERT_LT(at(plain, W, x, y).r, 20);
    EXPECT_GT(at(bloomed, W, x, y).r, at(plain, W, x, y).r + 8);
    // The reference still points into the profile, so this changes the next render. The white quad
    // is at 1, below the new threshold of 1.5, and so must add no glow.
    b.threshold.override(1.5f);
    b.clamp.override(65472);
    EXPECT_NEAR(at(render(&glow, CameraAntialiasing::None, small), W, x, y).r, at(plain, W, x, y).r, 2)
        << "nothing brighter than the threshold";
}

TEST_F(LookPassesTest, EdgeSmoothingSoftensAStairEdgeForBothSettings) {
    grey = Color{1, 1, 1, 1};
    // The tilt makes the square's edges cross the pixel grid at a slant, which gives the stair
    // steps that smoothing has to soften.
    const Matrix4x4 tilted = Matrix4x4::rotate(Quaternion::euler(0, 0, 12)) * Matrix4x4::scale({1.8f, 1.8f, 1});
    // Counts pixels that are neither background, at about 13, nor the white quad at 255; these
    // in-between values appear where an edge has been blended.
    auto mixed = [](const std::vector<Color32>& px) {
        int n = 0;
        for (const Color32& c : px)
            if (c.r > 40 && c.r < 215) ++n;
        return n;
    };
    const int hard = mixed(render(nullptr, CameraAntialiasing::None, tilted));
    // A neutral lift runs the colour pass, which smooths as it reads: the same picture as the
    // smoothing of a plain copy.
    VolumeProfile graded;
    graded.liftGammaGain.emplace().lift.override(Vector4{1, 1, 1, 0});
    for (const CameraAntialiasing aa : {CameraAntialiasing::Fxaa, CameraAntialiasing::Smaa}) {
        SCOPED_TRACE(static_cast<int>(aa));
        const auto own = render(nullptr, aa, tilted);
        EXPECT_GT(mixed(own), hard + 10);
        const auto inGrade = render(&graded, aa, tilted);
        EXPECT_GT(mixed(inGrade), hard + 10);
        int worst = 0;
        // Keeps the largest difference in red at any one pixel, so a local mismatch cannot be
        // averaged away.
        for (size_t i = 0; i < own.size(); ++i) worst = std::max(worst, std::abs(int(own[i].r) - int(inGrade[i].r)));
        EXPECT_LE(worst, 2);
    }
}

TEST(RenderSystemFrame, BeginFrameListenersSeeTheCamerasAndOneFrameDrawsLastOneFrame) {
    FrameLoop::reset();
    RenderSystem::reset();
    GameObject* go = GameObject::create("Kamera");
    auto* cam = go->addComponent<Camera>();
    std::vector<Camera*> seen;
    // The listener writes to a local vector by reference, so it must be gone, by removal or reset,
    // before the test returns.
    const int id = RenderSystem::addBeginFrame([&seen](const std::vector<Camera*>& cams) { seen = cams; });
    auto mesh = MeshPrimitives::cube();
    auto mat = std::make_shared<Material>("Unlit");
    EXPECT_FALSE(RenderSystem::drawMesh(mesh, 3, Matrix4x4::identity(), mat, nullptr, 0)) << "no such sub-mesh";
    EXPECT_FALSE(RenderSystem::drawMesh(nullptr, 0, Matrix4x4::identity(), mat, nullptr, 0));
    EXPECT_TRUE(RenderSystem::drawMesh(mesh, 0, Matrix4x4::identity(), mat, nullptr, 40));
    EXPECT_EQ(RenderSystem::queuedMeshes(), 1);
    const SceneFrame f = RenderSystem::gatherFrame();
    ASSERT_EQ(f.renderers.size(), 1u);
    EXPECT_EQ(f.renderers[0]->layer, 31) << "layer clamped";
    EXPECT_EQ(f.renderers[0]->shadowCastingMode, ShadowCastingMode::Off);
    // Kept to compare addresses below, showing that a later frame takes up the same record.
    const MeshRendererData* rekam = f.renderers[0];
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(RenderSystem::queuedMeshes(), 0) << "gone the next frame";
    ASSERT_TRUE(RenderSystem::drawMesh(mesh, 0, Matrix4x4::identity(), mat, nullptr, 0));
    EXPECT_EQ(RenderSystem::gatherFrame().renderers.at(0), rekam) << "the next frame's draw reuses the record";
    FrameLoop::runFrames(1, 0.02f);
    // The queue checks above need no device; only the listener part is left out where there is
    // none.
    if (RenderDevice* d = sharedDevice()) {
        RenderSystem::install(d, RenderCadence::OnRequest);
        RenderSystem::renderNow();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], cam);
        RenderSystem::removeBeginFrame(id);
        // Emptied first, so that the list can only be filled again by a listener that is still
        // registered.
        seen.clear();
        RenderSystem::renderNow();
        EXPECT_TRUE(seen.empty());
        RenderSystem::install(nullptr);
    }
    RenderSystem::reset();
    FrameLoop::reset();
}

// A draw for one camera shows in that camera's picture and not in another's.
TEST(RenderSystemFrame, AOneCameraDrawShowsOnlyInThatCamera) {
    RenderDevice* d = sharedDevice();
    if (!d) GTEST_SKIP() << "no EGL device on this machine";
    FrameLoop::reset();
    RenderSystem::reset();
    // Each camera gets its own target and stands 3 units back from the quad at the origin, so both
    // would see it if the draw were not limited to one.
    auto kamera = [](const char* nama) {
        auto* c = GameObject::create(nama)->addComponent<Camera>();
        c->transform().setPosition({0, 0, -3});
        c->clearFlags = ClearFlags::SolidColor;
        c->backgroundColor = Color::black();
        c->targetTexture = std::make_shared<RenderTexture>(W, W, 24);
        return c;
    };
    Camera* a = kamera("KameraA");
    Camera* b = kamera("KameraB");
    auto mat = std::make_shared<Material>("Unlit");
    mat->setColor(Color::white());
    // The last argument limits the draw to camera a.
    ASSERT_TRUE(RenderSystem::drawMesh(MeshPrimitives::quad(), 0, Matrix4x4::scale({2, 2, 1}), mat, nullptr, 0, a));
    RenderSystem::install(d, RenderCadence::OnRequest);
    RenderSystem::renderNow();
    const auto pa = *d->readPixels32(a->targetTexture.get());
    const auto pb = *d->readPixels32(b->targetTexture.get());
    // Row 32 times 64 plus column 32 gives index 2080, the middle of the picture, where the white
    // quad would be.
    EXPECT_GT(pa[static_cast<size_t>(W / 2 * W + W / 2)].r, 200);
    EXPECT_LT(pb[static_cast<size_t>(W / 2 * W + W / 2)].r, 20);
    RenderSystem::reset();
    FrameLoop::reset();
}

}  // namespace
}  // namespace zup::test
