/*
 * Renders a white quad on a blue background through post-processing volumes and judges each effect
 * by counting pixels that changed in a telling way. The fixture's render wraps a profile in a
 * volume, draws one frame and reads the target back, and the counting helpers compare that picture
 * with fixed thresholds or with a plain render. Camera and target persist between renders within a
 * test, which motion blur depends on. The last test needs no device and checks how volume
 * components register and copy their profiles.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "DeviceFixture.h"
#include "platform/core/Core.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::test {
namespace {

constexpr int W = 96;

std::shared_ptr<RenderTexture> effectTarget() {
    RenderTextureDescriptor d;
    d.width = W;
    d.height = W;
    d.depthBits = 24;
    return std::make_shared<RenderTexture>(d);
}

// Pixels neither the quad's white nor the background's blue: what blur and fringes make.
int mixedPixels(const std::vector<Color32>& px) {
    // Red is 255 on the quad and 0 on the background, so a value in between marks a mix of the
    // two.
    int n = 0;
    for (const Color32& c : px)
        if (c.r > 30 && c.r < 225) ++n;
    return n;
}

// Cyan and similar: red lost where green and blue stay, as colour fringes leave it.
int fringePixels(const std::vector<Color32>& px) {
    // Neither flat colour counts: the blue background has no green, and white fails because 255 +
    // 60 is not below 255. Cyan (0, 255, 255) does count.
    int n = 0;
    for (const Color32& c : px)
        if (c.g > 120 && c.b > 120 && c.r + 60 < c.g) ++n;
    return n;
}

// The quad's own pixels that lost their white: blur reaching into the subject.
int softenedSubject(const std::vector<Color32>& plain, const std::vector<Color32>& now) {
    // Both pictures must have the same size, as pixels are compared by index. A pixel going from
    // 255 to 225 counts, one going to 226 does not.
    int n = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        if (plain[i].r > 225 && now[i].r <= 225) ++n;
    return n;
}

}  // namespace

class CameraEffectsTest : public DeviceTest {
protected:
    std::vector<Color32> render(const VolumeProfile* profile, Vector3 camAt = {0, 0, -3}) {
        Volume v;
        // The profile is copied, so a caller may change its own and render again; null becomes an
        // empty profile with no effects.
        v.profile = std::make_shared<VolumeProfile>(profile ? *profile : VolumeProfile{});
        // One camera across renders, as a scene's camera is: motion blur keys the
        // previous frame's view by the camera.
        cam = cameraInto(rt, 3);
        cam.position = camAt;
        cam.renderPostProcessing = true;
        SceneFrame f;
        f.cameras = {&cam};
        f.renderers = {&quad};
        f.volumes = {&v};
        device->renderFrame(f);
        return *device->readPixels32(rt.get());
    }
    std::shared_ptr<RenderTexture> rt = effectTarget();
    CameraData cam;
    MeshRendererData quad = rendererOf(MeshPrimitives::quad(), material("Unlit", Color::white()),
                                       Matrix4x4::scale({2.4f, 2.4f, 1}));
};

TEST_F(CameraEffectsTest, EachEffectChangesThePictureOnlyWhenAsked) {
    // The baseline has to be free of fringes itself, or the count further down would prove
    // nothing.
    const auto plain = render(nullptr);
    EXPECT_EQ(fringePixels(plain), 0);

    VolumeProfile zero;
    zero.chromaticAberration.emplace().intensity.override(0);
    zero.motionBlur.emplace().intensity.override(0);
    zero.depthOfField.emplace().mode.override(DepthOfFieldMode::Off);
    EXPECT_EQ(render(&zero), plain) << "effects at rest leave the picture alone";

    VolumeProfile fringes;
    fringes.chromaticAberration.emplace().intensity.override(1);
    EXPECT_GT(fringePixels(render(&fringes)), 4);

    VolumeProfile gaussian;
    // The reference points into the profile, so the later overrides change the same effect before
    // its second render.
    auto& g = gaussian.depthOfField.emplace();
    g.mode.override(DepthOfFieldMode::Gaussian);
    // The quad is 3 units from the camera: a range of 0.5 to 1 leaves it fully blurred, and one of
    // 10 to 20 leaves it sharp.
    g.gaussianStart.override(0.5f);
    g.gaussianEnd.override(1.0f);
    g.gaussianMaxRadius.override(1.5f);
    EXPECT_GT(softenedSubject(plain, render(&gaussian)), 40) << "beyond the end everything blurs";
    g.gaussianStart.override(10);
    g.gaussianEnd.override(20);
    EXPECT_EQ(softenedSubject(plain, render(&gaussian)), 0) << "the subject before the start stays sharp";

    VolumeProfile bokeh;
    auto& b = bokeh.depthOfField.emplace();
    b.mode.override(DepthOfFieldMode::Bokeh);
    b.aperture.override(1.4f);
    b.focalLength.override(85);
    b.focusDistance.override(3);
    // Up to two pixels may soften, unlike the Gaussian case, which allows none before its start.
    EXPECT_LE(softenedSubject(plain, render(&bokeh)), 2) << "the subject in focus at 3 m";
    b.focusDistance.override(0.6f);
    EXPECT_GT(softenedSubject(plain, render(&bokeh)), 40) << "out of focus";
}

TEST_F(CameraEffectsTest, TheColourPassBlendsTheDepthOfFieldAsItsOwnPassWould) {
    // A neutral lift still runs the colour pass, which then does the depth of field's last
    // blend itself; the picture must be the one the effect's own blend and a plain copy give,
    // for the bokeh and for the Gaussian (both blurred at half size).
    struct Case {
        const char* name;
        DepthOfFieldMode mode;
        float near;  // focus distance, or the Gaussian's start (its end 0.5 m further)
        bool blurred;
    };
    const Case cases[] = {{"bokeh in focus", DepthOfFieldMode::Bokeh, 3.0f, false},
                          {"bokeh half way", DepthOfFieldMode::Bokeh, 1.6f, true},
                          {"bokeh out of focus", DepthOfFieldMode::Bokeh, 0.6f, true},
                          {"gaussian before the start", DepthOfFieldMode::Gaussian, 10.0f, false},
                          {"gaussian beyond the end", DepthOfFieldMode::Gaussian, 0.5f, true}};
    const auto plain = render(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VolumeProfile dof;
        auto& d = dof.depthOfField.emplace();
        d.mode.override(c.mode);
        d.aperture.override(1.4f);
        d.focalLength.override(85);
        // The same number goes to both modes' settings, and the mode decides which one matters.
        // For the Gaussian, 0.5 gives a range of 0.5 to 1.0, with the quad at 3 beyond its end.
        d.focusDistance.override(c.near);
        d.gaussianStart.override(c.near);
        d.gaussianEnd.override(c.near + 0.5f);
        d.gaussianMaxRadius.override(1.5f);
        // This picture is made by the effect's own blend; the one below differs only by the
        // neutral lift that brings in the colour pass.
        const auto own = render(&dof);
        VolumeProfile graded = dof;
        graded.liftGammaGain.emplace().lift.override(Vector4{1, 1, 1, 0});
        const auto blended = render(&graded);
        ASSERT_EQ(own.size(), blended.size());
        // The largest difference in any single channel is kept, so one bad pixel fails the test
        // instead of vanishing in an average. One step of 255 is left for rounding.
        int worst = 0;
        for (size_t i = 0; i < own.size(); ++i)
            for (const auto& [x, y] : {std::pair{own[i].r, blended[i].r}, std::pair{own[i].g, blended[i].g},
                                       std::pair{own[i].b, blended[i].b}})
                worst = std::max(worst, std::abs(int(x) - int(y)));
        EXPECT_LE(worst, 1);
        if (c.blurred) EXPECT_GT(softenedSubject(plain, blended), 40) << "the blend happened";
        else EXPECT_LE(softenedSubject(plain, blended), 2) << "the subject stays sharp";
    }
}

TEST_F(CameraEffectsTest, MotionBlurSmearsWhatTheCameraMovedPast) {
    VolumeProfile blur;
    blur.motionBlur.emplace().intensity.override(1);
    // The order matters: this first render only gives the camera a previous view. The second
    // repeats that view and shows no motion, and the third moves 0.4 sideways from it.
    render(&blur, {0, 0, -3});
    const auto still = render(&blur, {0, 0, -3});
    const auto moved = render(&blur, {0.4f, 0, -3});
    EXPECT_GT(mixedPixels(moved), mixedPixels(still) + 20);
}

TEST(VolumeComponentTest, TakesPartWhileEnabledAndCopiesOwnTheirProfile) {
    // The volume list is reached through static calls and not owned by the test, so the loop is
    // reset here and again at the end.
    FrameLoop::reset();
    GameObject* go = GameObject::create("Volume");
    auto* v = go->addComponent<VolumeComponent>();
    v->profile().vignette.emplace().intensity.override(0.3f);
    // Membership is judged by the address of the component's own volume, so a copy with equal
    // values is not mistaken for the original.
    auto listed = [](const VolumeComponent* c) {
        for (const Volume* x : RenderSystem::volumes())
            if (x == &c->volume) return true;
        return false;
    };
    EXPECT_TRUE(listed(v));
    EXPECT_EQ(VolumeComponent::first(), v);
    GameObject* copy = instantiate(*go);
    auto* w = copy->getComponent<VolumeComponent>();
    ASSERT_NE(w, nullptr);
    // Writing 0.9 into the copy must leave the original at 0.3; a shared profile would change
    // both.
    w->profile().vignette->intensity.value = 0.9f;
    EXPECT_FLOAT_EQ(v->profile().vignette->intensity.value, 0.3f);
    // Disabling takes out only this component's volume, and the copy stays listed.
    v->setEnabled(false);
    EXPECT_FALSE(listed(v));
    EXPECT_TRUE(listed(w));
    destroyImmediate(copy);
    EXPECT_FALSE(listed(w));
    FrameLoop::reset();
}

}  // namespace zup::test
