// The reflection-probe component: listed while enabled, rendered on request,
// one face a frame when sliced by faces.

#include "DeviceFixture.h"
#include "platform/core/Core.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/ReflectionProbeComponent.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::test {
namespace {

class ProbeComponentTest : public DeviceTest {
protected:
    // The base goes first, then the static frame loop and render system are emptied, since their
    // state outlives a single test. The ambient is set after the reset and is black, so that what
    // the mirror shows can come only from the probe.
    void SetUp() override {
        DeviceTest::SetUp();
        FrameLoop::reset();
        RenderSystem::reset();
        RenderSystem::environment().ambientLight = Color::black();
    }
    void TearDown() override {
        FrameLoop::reset();
        RenderSystem::reset();
    }
    // Builds an object with a mesh and a renderer. The layer decides who sees it, as cameras pick
    // layers by the bits of their culling mask.
    GameObject* quad(const char* nama, std::shared_ptr<Material> m, const Vector3& at, const Quaternion& turn, float size, int layer) {
        GameObject* go = GameObject::create(nama);
        go->transform().setPositionAndRotation(at, turn);
        go->transform().setLocalScale({size, size, 1});
        go->setLayer(layer);
        go->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::quad();
        go->addComponent<MeshRenderer>()->setSharedMaterial(std::move(m));
        return go;
    }
    static void frames(int n) { FrameLoop::runFrames(n, 0.02f); }
};

TEST_F(ProbeComponentTest, ARequestedRenderIsListedFinishedAndReflectedOneFaceAFrameWhenSliced) {
    // Red behind the camera, seen only by the probe (layer 1); a chrome mirror at the origin.
    quad("Red", material("Unlit", Color::red()), {0, 0, -10}, Quaternion::euler(0, 180, 0), 20, 1);
    auto chrome = material("Lit", Color::white());
    chrome->setFloat("_Metallic", 1);
    chrome->setFloat("_Smoothness", 1);
    quad("Mirror", chrome, {0, 0, 0}, Quaternion::identity(), 1, 0);
    auto rt = std::make_shared<RenderTexture>(32, 32);
    GameObject* camGo = GameObject::create("Main Camera");
    camGo->transform().setPosition({0, 0, -3});
    Camera* cam = camGo->addComponent<Camera>();
    cam->targetTexture = rt;
    cam->clearFlags = ClearFlags::SolidColor;
    cam->backgroundColor = Color::blue();
    // Bit 0 alone: the camera sees the mirror on layer 0 but not the red quad on layer 1, so red
    // can reach its picture only by way of the probe.
    cam->cullingMask = 1u;
    RenderSystem::install(device, RenderCadence::OnRequest);

    GameObject* probeGo = GameObject::create("Probe");
    // Between mirror and camera, 9 units from the red quad. A cube face sees 9 units to either
    // side at that distance and the quad reaches 10, so red fills the whole -z face.
    probeGo->transform().setPosition({0, 0, -1});
    auto* p = probeGo->addComponent<ReflectionProbeComponent>();
    p->probe.resolution = 32;
    p->probe.clearFlags = ClearFlags::SolidColor;
    p->probe.backgroundColor = Color::blue();
    p->timeSlicingMode = ReflectionProbeTimeSlicingMode::IndividualFaces;
    frames(1);
    ASSERT_EQ(RenderSystem::gatherFrame().reflectionProbes.size(), 1u);
    EXPECT_EQ(RenderSystem::gatherFrame().reflectionProbes[0]->position, (Vector3{0, 0, -1}));
    // Draws straight through the device and does not run the frame loop, so looking at the picture
    // does not advance the sliced render.
    auto centre = [&] {
        device->renderFrame(RenderSystem::gatherFrame());
        return at(*device->readPixels32(rt.get()), 32, 16, 16);
    };
    // A fully metallic surface has no diffuse part, and there is neither lamp nor ambient, so
    // without a probe picture the mirror is black.
    EXPECT_EQ(centre(), (Color32{0, 0, 0, 255})) << "never rendered";

    const int id = p->RenderProbe();
    EXPECT_FALSE(p->IsFinishedRendering(id));
    // Five frames leave one face undone; the single frame further down makes the sixth, and the
    // red appears with it.
    frames(5);
    EXPECT_FALSE(p->IsFinishedRendering(id)) << "six faces take six frames";
    EXPECT_EQ(centre(), (Color32{0, 0, 0, 255})) << "no half-made cube is shown";
    frames(1);
    EXPECT_TRUE(p->IsFinishedRendering(id));
    EXPECT_EQ(centre(), (Color32{255, 0, 0, 255}));
    // An id that was never handed out counts as not finished.
    EXPECT_FALSE(p->IsFinishedRendering(id + 1));

    // Without slicing one frame is enough for the whole cube. The new id must be larger than the
    // old one, so that a caller can tell the two requests apart.
    p->timeSlicingMode = ReflectionProbeTimeSlicingMode::NoTimeSlicing;
    const int again = p->RenderProbe();
    EXPECT_GT(again, id);
    frames(1);
    EXPECT_TRUE(p->IsFinishedRendering(again));

    // Disabling takes the probe out of the gathered frame, while destroying it must also take it
    // out of the system's own list, which is read after one more frame.
    p->setEnabled(false);
    EXPECT_TRUE(RenderSystem::gatherFrame().reflectionProbes.empty());
    destroy(probeGo);
    frames(1);
    EXPECT_TRUE(RenderSystem::reflectionProbes().empty());
}

}  // namespace
}  // namespace zup::test
