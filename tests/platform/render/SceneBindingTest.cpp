// Components gathered from the object model and rendered at the end of a frame.

#include "DeviceFixture.h"
#include "platform/core/Core.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::test {
namespace {

// Builds scenes out of GameObjects and components, then checks what RenderSystem gathers from them
// and what a camera draws. Some tests advance FrameLoop and look at the outcome of whole frames;
// others call gatherFrame or a camera's render directly, with no frame in between. Pixels are read
// back from a render texture, so drawing has to come before each read. FrameLoop and RenderSystem
// hold static state, which is reset on both sides of a test so that objects and installed devices
// do not carry over.
class SceneBindingTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        FrameLoop::reset();
        RenderSystem::reset();
    }
    void TearDown() override {
        FrameLoop::reset();
        RenderSystem::reset();
    }

    GameObject* cube(const Vector3& at, const Color& c) {
        GameObject* go = GameObject::create("Cube");
        go->transform().setPosition(at);
        go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
        auto m = material("Lit", c);
        // No smoothness, so that a highlight does not disturb the exact colours the tests compare.
        m->setFloat("_Smoothness", 0);
        go->addComponent<MeshRenderer>()->setSharedMaterial(m);
        return go;
    }
};

TEST_F(SceneBindingTest, EndOfFrameRendersTheSceneOnRequest) {
    auto rt = std::make_shared<RenderTexture>(64, 64);
    GameObject* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform().setPosition({0, 0, -3});
    Camera* cam = camGo->addComponent<Camera>();
    cam->targetTexture = rt;
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = Color::blue();
    GameObject* sunGo = GameObject::create("Sun");
    sunGo->addComponent<Light>();
    GameObject* box = cube({0, 0, 0}, Color::red());
    // With black ambient the sun is the cube's only light, which is why switching it off later
    // must give pure black.
    RenderSystem::environment().ambientLight = Color::black();
    EXPECT_EQ(Camera::main(), cam);

    RenderSystem::install(device, RenderCadence::OnRequest);
    int rendered = 0;
    RenderSystem::setAfterRender([&] { ++rendered; });
    // No request has been made yet, so neither of these two frames may reach the after-render
    // callback.
    FrameLoop::runFrames(2, 0.02f);
    EXPECT_EQ(rendered, 0) << "headless runs render only when asked";
    RenderSystem::requestRender();
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(rendered, 1);
    // Reads whatever the target holds now and draws nothing itself, so each check needs a render
    // first. Pixel (32, 32) is the middle of the 64 by 64 picture.
    auto centre = [&] { return at(*device->readPixels32(rt.get()), 64, 32, 32); };
    EXPECT_EQ(centre(), (Color32{255, 0, 0, 255}));

    // Moving the object moves what is drawn; deactivating hides it.
    box->transform().setPosition({0, 5, 0});
    // Draws at once through the camera, without a frame or a request. Five units up, the cube is
    // out of view and the blue background shows.
    ASSERT_TRUE(cam->render());
    EXPECT_EQ(centre(), (Color32{0, 0, 255, 255}));
    // The cube goes back into view first, so that only its inactive state can explain the blue
    // pixel.
    box->transform().setPosition({0, 0, 0});
    box->setActive(false);
    cam->render();
    EXPECT_EQ(centre(), (Color32{0, 0, 255, 255}));
    box->setActive(true);
    // Here the object is active and just its renderer is off, which must hide it too.
    box->getComponent<MeshRenderer>()->enabled = false;
    cam->render();
    EXPECT_EQ(centre(), (Color32{0, 0, 255, 255}));
    box->getComponent<MeshRenderer>()->enabled = true;

    // A disabled light leaves the cube dark; a destroyed camera leaves the registry.
    sunGo->getComponent<Light>()->setEnabled(false);
    cam->render();
    // Black, not the background's blue: the cube is still drawn, only unlit.
    EXPECT_EQ(centre(), (Color32{0, 0, 0, 255}));
    destroy(camGo);
    // A frame runs between the destroy and the checks, so the camera need only be gone once that
    // frame is over.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(SceneBindingTest, LayersAndFiltersFeedTheRenderers) {
    GameObject* box = cube({0, 0, 0}, Color::white());
    box->setLayer(4);
    MeshRenderer* r = box->getComponent<MeshRenderer>();
    MeshFilter* f = box->getComponent<MeshFilter>();
    // Holds the original mesh before mesh() is called, to compare it with what that call returns.
    const std::shared_ptr<Mesh> shared = f->sharedMesh;
    EXPECT_NE(f->mesh(), shared) << "the filter's own copy";
    // The renderer's layer and mesh are checked after this gather, against the object's layer 4
    // and the filter's current sharedMesh.
    SceneFrame frame = RenderSystem::gatherFrame();
    ASSERT_EQ(frame.renderers.size(), 1u);
    EXPECT_EQ(r->layer, 4);
    EXPECT_EQ(r->mesh, f->sharedMesh);
    // The fixture has a device, but this test never passes it to RenderSystem::install, so
    // renderNow must report failure.
    EXPECT_FALSE(RenderSystem::renderNow()) << "no device installed";
}

// Photo mode's rain is made and played in one go, the frame still paused: its prewarmed drops
// must hang round its object, not round the world's origin.
TEST_F(SceneBindingTest, APrewarmedSystemPlayedAsItIsAddedFillsItsVolumeWhereItsObjectStands) {
    GameObject* go = GameObject::create("Rain");
    go->transform().setPosition({200, 9, -50});
    ParticleSystem* ps = go->addComponent<ParticleSystem>();
    // Stops and empties the system before its settings change, so play() below starts afresh with
    // the new ones.
    ps->stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->main.loop = true;
    ps->main.prewarm = true;
    ps->main.duration = 2;
    ps->main.startLifetime = MinMaxCurve(1.1f);
    // In world space, drops do not follow the object afterwards, so any emitted around a stale
    // position would stay there.
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->emission.rateOverTime = MinMaxCurve(100.0f);
    ps->play();
    // At 100 drops a second living 1.1 seconds, about 110 are alive once warmed up; 50 leaves a
    // wide margin. No frame has run, so they all come from the prewarm.
    ASSERT_GT(ps->particleCount(), 50);
    int near = 0;
    // Each comparison adds 0 or 1. The origin is about 206 units from the object, so drops hung
    // round it would fail the limit of 30.
    for (const Particle& p : ps->particles()) near += (ps->worldPosition(p) - Vector3{200, 9, -50}).magnitude() < 30;
    EXPECT_EQ(near, ps->particleCount()) << "every prewarmed drop near the object";
}

TEST_F(SceneBindingTest, EffectComponentsStepWithTheFrameLoop) {
    GameObject* go = GameObject::create("Smoke");
    go->transform().setPosition({3, 0, 0});
    ParticleSystem* ps = go->addComponent<ParticleSystem>();
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    // With no steady emission, the burst of 4 at time 0 is the only source, which makes the count
    // exact.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 4}};
    TrailRenderer* trail = go->addComponent<TrailRenderer>();
    // Well below the one-unit moves made later, so each move is long enough to add a trail point.
    trail->minVertexDistance = 0.1f;
    go->addComponent<LineRenderer>()->positions = {{0, 0, 0}, {1, 0, 0}};

    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_NEAR(ps->worldPosition(ps->particles()[0]).x, 3, 1.0f) << "emitted where the object is";
    for (int i = 1; i <= 3; ++i) {
        go->transform().setPosition({3, static_cast<float>(i), 0});
        FrameLoop::runFrames(1, 0.02f);
    }
    // One point from the first frame and one from each of the three moves.
    EXPECT_EQ(trail->positionCount(), 4);
    SceneFrame f = RenderSystem::gatherFrame();
    EXPECT_EQ(f.particleSystems.size(), 1u);
    EXPECT_EQ(f.trails.size(), 1u);
    EXPECT_EQ(f.lines.size(), 1u);
    go->setActive(false);
    f = RenderSystem::gatherFrame();
    EXPECT_TRUE(f.particleSystems.empty() && f.trails.empty() && f.lines.empty());
}

}  // namespace
}  // namespace zup::test
