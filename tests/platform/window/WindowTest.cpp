// A real window on an X server (the machine's, or a private Xvfb); skipped
// only where no X server can be reached or started.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/render/CameraData.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/RenderDevice.h"
#include "platform/window/Window.h"
#include "support/PrivateXServer.h"

namespace zup {
namespace {

TEST(WindowTest, OpensDrawsSwapsAndCloses) {
    Log::setConsoleEnabled(false);
    // Declared before the window and the device so that it is destroyed after them: the display
    // has to outlast whatever is connected to it.
    std::unique_ptr<test::PrivateXServer> server;
    if (!std::getenv("DISPLAY") || !Window::displayAvailable()) {
        server = std::make_unique<test::PrivateXServer>();
        // Asked again because a running server process does not yet prove that a display can be
        // reached.
        if (!server->running() || !Window::displayAvailable()) GTEST_SKIP() << "no X server can start here";
    }
    Window window;
    WindowSettings s;
    s.title = "zup test";
    s.width = 160;
    s.height = 120;
    s.vsync = 0;
    ASSERT_TRUE(window.open(s));
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(window.width(), 160);
    EXPECT_EQ(window.height(), 120);

    // Needs the GL context that open() made, so it cannot come before it.
    auto device = RenderDevice::createForCurrentContext(window.width(), window.height());
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->isHeadless());
    CameraData cam;
    cam.position = Vector3{0, 0, -3};
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::blue();
    MeshRendererData cube;
    cube.mesh = MeshPrimitives::cube();
    // Unlit, so lighting does not shade the red and the pixel can be compared exactly.
    auto m = std::make_shared<Material>("Unlit");
    m->setColor(Color::red());
    cube.setSharedMaterial(m);
    SceneFrame frame;
    // The frame holds addresses of the camera and the cube, so both must stay alive until
    // renderFrame returns.
    frame.cameras = {&cam};
    frame.renderers = {&cube};
    device->renderFrame(frame);
    // Read before swap(), since the contents of the back buffer are undefined once it has been
    // swapped.
    const auto px = device->readPixels32(nullptr);
    ASSERT_TRUE(px.has_value());
    // Row 60, column 80 of the 160x120 image, index 9680. Centre and corner give the same answer
    // whether rows run from the top or from the bottom.
    EXPECT_EQ((*px)[60 * 160 + 80], (Color32{255, 0, 0, 255})) << "the cube in the middle";
    EXPECT_EQ((*px)[0], (Color32{0, 0, 255, 255})) << "the background in the corner";
    window.swap();

    int events = 0;
    for (int i = 0; i < 5; ++i) {
        events += window.pollEvents([](const WindowEvent&) {});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // How many events arrive depends on the X server, so no exact number is expected; the loop
    // exercises polling on a live window.
    EXPECT_GE(events, 0);
    // The device goes first, while the context it draws with still exists.
    device.reset();
    window.close();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.pollEvents([](const WindowEvent&) {}), 0);
}

}  // namespace
}  // namespace zup
