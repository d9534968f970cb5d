// Camera conversions: round trips, rays and custom projections.

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/render/CameraData.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/Texture.h"

namespace zup {
namespace {

// The tolerance holds for each axis on its own, not for the distance between the points.
void expectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct CameraCase {
    const char* name;
    CameraData camera;
};

// The cameras share one tilted pose and each varies one input to the conversions, so a failing
// case name points to the part that broke.
std::vector<CameraCase> cameras() {
    std::vector<CameraCase> out;
    CameraData plain;
    plain.position = Vector3{1, 2, -5};
    plain.rotation = Quaternion::euler(10, 20, 5);
    out.push_back({"perspective", plain});

    CameraData ortho = plain;
    ortho.projection = ProjectionMode::Orthographic;
    ortho.orthographicSize = 3;
    out.push_back({"orthographic", ortho});

    // An off-centre rect makes screen and viewport coordinates differ by an offset as well as a
    // scale.
    CameraData split = plain;
    split.rect = Rect{0.5f, 0.25f, 0.5f, 0.5f};
    split.fieldOfView = 35;
    out.push_back({"viewport rect", split});

    CameraData onTarget = plain;
    // A portrait target differs from the default 1280 x 720 screen in both size and aspect.
    onTarget.targetTexture = std::make_shared<RenderTexture>(300, 500, 0);
    out.push_back({"target texture", onTarget});

    // A jittered, lens-shifted projection (what a photo renderer sets).
    CameraData custom = plain;
    Matrix4x4 p = custom.lensProjectionMatrix();
    p(0, 2) += 0.3f;
    p(1, 2) -= 0.2f;
    // Multiplied from the left, the translation works after the lens and is scaled by w, so the
    // jitter is 0.01 in normalised x at any depth.
    custom.setProjectionMatrix(Matrix4x4::translate({0.01f, -0.02f, 0}) * p);
    out.push_back({"custom projection", custom});
    return out;
}

TEST(CameraTest, WorldScreenAndViewportRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -0.5f, 3}, {-2, 3, 10}, {0.7f, 2.2f, 40}};
    for (const CameraCase& c : cameras()) {
        for (const Vector3& p : points) {
            // The z returned here is the distance in front of the camera, and screenToWorldPoint
            // needs it to get back to the same point.
            const Vector3 s = c.camera.worldToScreenPoint(p);
            EXPECT_GT(s.z, 0) << c.name;
            // The allowed error grows with depth, as rounding in the projection does: at s.z = 9
            // it is 0.002 * 10 = 0.02.
            expectNear(c.camera.screenToWorldPoint(s), p, 2e-3f * (1 + s.z), std::string(c.name) + " screen");
            const Vector3 v = c.camera.worldToViewportPoint(p);
            expectNear(c.camera.viewportToWorldPoint(v), p, 2e-3f * (1 + v.z), std::string(c.name) + " viewport");
            expectNear(c.camera.viewportToScreenPoint(v), s, 1e-2f, std::string(c.name) + " viewport->screen");
            // The ray through the pixel passes through the point.
            const Ray ray = c.camera.screenPointToRay(s);
            // This is how far along the ray its nearest point to p lies, so getPoint(along) equals
            // p only if the ray really passes through it.
            const float along = Vector3::dot(p - ray.origin, ray.direction);
            expectNear(ray.getPoint(along), p, 3e-3f * (1 + s.z), std::string(c.name) + " ray");
            // A reversed ray would also reach p, with a negative distance, so the direction is
            // checked separately.
            EXPECT_GT(Vector3::dot(ray.direction, c.camera.forward()), 0) << c.name;
        }
    }
}

TEST(CameraTest, ScreenCoordinatesFollowTheEngineConventions) {
    CameraData cam;  // at the origin looking down +z, 1280 x 720
    const Vector3 ahead = cam.worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, 640, 1e-3f);
    EXPECT_NEAR(ahead.y, 360, 1e-3f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f) << "z is the distance in front";
    EXPECT_GT(cam.worldToScreenPoint({1, 1, 10}).x, 640) << "+x is to the right";
    EXPECT_GT(cam.worldToScreenPoint({1, 1, 10}).y, 360) << "+y is up, origin bottom-left";
    // The top edge of a 60 degree view at distance d is d * tan(30).
    EXPECT_NEAR(cam.worldToViewportPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10}).y, 1.0f, 1e-4f);
    EXPECT_LT(cam.worldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera";

    // Viewport coordinates run from 0 to 1, so 0.5, 0.5 is the middle of the view whatever its
    // pixel size.
    const Ray centre = cam.viewportPointToRay({0.5f, 0.5f, 0});
    expectNear(centre.direction, Vector3::forward(), 1e-5f, "centre ray");
    EXPECT_NEAR(centre.origin.z, cam.nearClipPlane, 1e-4f) << "rays start on the near plane";

    // The aspect follows the screen, 400 / 100 = 4, until setAspect replaces it with a fixed
    // value.
    cam.setScreenSize(400, 100);
    EXPECT_FLOAT_EQ(cam.aspect(), 4.0f);
    cam.setAspect(1.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
}

TEST(CameraTest, ViewMatrixNegatesZAndCustomMatricesStick) {
    CameraData cam;
    cam.position = Vector3{0, 0, -2};
    // The point is 3 - (-2) = 5 units ahead, which view space writes as -5.
    const Vector3 v = cam.worldToCameraMatrix().multiplyPoint3x4({0, 0, 3});
    EXPECT_NEAR(v.z, -5, 1e-5f) << "in front of the camera is -z in view space";
    Matrix4x4 custom = Matrix4x4::ortho(-1, 1, -1, 1, 0.1f, 10);
    cam.setProjectionMatrix(custom);
    cam.fieldOfView = 20;  // ignored while a custom projection is set
    EXPECT_EQ(cam.projectionMatrix(), custom);
    // Resetting drops the custom matrix, and the projection equals the one built from the lens
    // again.
    cam.resetProjectionMatrix();
    EXPECT_EQ(cam.projectionMatrix(), cam.lensProjectionMatrix());
}

TEST(CameraTest, VisibilityTestUsesFrustumLayersAndFlags) {
    CameraData cam;
    MeshRendererData r;
    r.mesh = MeshPrimitives::cube();
    r.localToWorld = Matrix4x4::translate({0, 0, 5});
    // The cube is seen from here first, so a false in the cases below comes from what the case
    // changed.
    EXPECT_TRUE(r.isVisibleFrom(cam));
    struct Case {
        const char* name;
        Vector3 position;
        int layer;
        bool forcedOff;
        bool visible;
    };
    const Case cases[] = {
        {"behind", {0, 0, -5}, 0, false, false},
        {"far beyond the far plane", {0, 0, 2000}, 0, false, false},
        {"off to the side", {50, 0, 5}, 0, false, false},
        {"straddling the edge", {5.5f, 0, 8}, 0, false, true},
        {"culled layer", {0, 0, 5}, 3, false, false},
        {"forced off", {0, 0, 5}, 0, true, false},
    };
    // Only bit 3 is cleared, so layer 3 is culled while layer 0, used by the other cases, still
    // draws.
    cam.cullingMask = ~(1u << 3);
    for (const Case& c : cases) {
        // Each case sets position, layer and flag anew, so nothing carries over from the one
        // before.
        r.localToWorld = Matrix4x4::translate(c.position);
        r.layer = c.layer;
        r.forceRenderingOff = c.forcedOff;
        EXPECT_EQ(r.isVisibleFrom(cam), c.visible) << c.name;
    }
}

}  // namespace
}  // namespace zup
