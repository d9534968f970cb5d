/*
 * Gives rendering tests a common headless device and short builders for cameras, materials and
 * renderers. The device is made on first use and then shared, so state a test leaves on it, such
 * as a hook, reaches later tests.
 */
#pragma once
// One headless device per test binary; tests skip where none can be made.

#include <gtest/gtest.h>

#include <memory>

#include "platform/log/Log.h"
#include "platform/render/CameraData.h"
#include "platform/render/LightData.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SceneFrame.h"

namespace zup::test {

// The static runs its initialiser once, so a failed creation is remembered as null and not tried
// again. The caller gets a borrowed pointer.
inline RenderDevice* sharedDevice() {
    static std::unique_ptr<RenderDevice> device = [] {
        Log::setConsoleEnabled(false);
        return RenderDevice::createHeadless(320, 240);
    }();
    return device.get();
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        device = sharedDevice();
        // Skipping in SetUp keeps the test body from running, so bodies can use device without a
        // null check.
        if (!device) GTEST_SKIP() << "no EGL device on this machine";
    }

    // A camera at z = -distance looking down +z at the origin, into its own target.
    static CameraData cameraInto(std::shared_ptr<RenderTexture> target, float distance = 3.0f) {
        CameraData cam;
        cam.position = Vector3{0, 0, -distance};
        cam.clearFlags = ClearFlags::SolidColor;
        cam.backgroundColor = Color{0, 0, 1, 1};
        cam.targetTexture = std::move(target);
        return cam;
    }

    static std::shared_ptr<Material> material(const char* shader, const Color& c) {
        auto m = std::make_shared<Material>(shader);
        m->setColor(c);
        return m;
    }

    static MeshRendererData rendererOf(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                                   const Matrix4x4& place = Matrix4x4::identity()) {
        MeshRendererData r;
        r.mesh = std::move(mesh);
        r.setSharedMaterial(std::move(m));
        r.localToWorld = place;
        return r;
    }

    // Rows are stored one after another: with width 96, x = 2 and y = 1 give index 98.
    static Color32 at(const std::vector<Color32>& px, int width, int x, int y) {
        return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }

    RenderDevice* device = nullptr;
};

}  // namespace zup::test
