#pragma once
// What one camera sees, as data the game fills each frame. The pose is the
// camera's world position and rotation (it looks down its +z); the world-to-
// camera matrix negates z so view space is right-handed like OpenGL's, and
// projections map into OpenGL clip space. Screen points are pixels from the
// bottom-left of the target; viewport points are 0..1 over the camera's rect.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace zup {

class RenderTexture;
class Material;

enum class ProjectionMode { Perspective, Orthographic };
enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };
enum class CameraAntialiasing { None, Fxaa, Smaa };
enum class AntialiasingQuality { Low, Medium, High };

class CameraData {
public:
    /// @name Pose and ordering
    ///@{
    Vector3 position;
    Quaternion rotation;
    /// Cameras render in ascending depth; later ones draw over earlier ones.
    float depth = 0;
    /// Layers drawn (bit n = layer n).
    uint32_t cullingMask = 0xFFFFFFFFu;
    ///@}

    /// @name Lens
    ///@{
    ProjectionMode projection = ProjectionMode::Perspective;
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    /// Half the vertical size in world units, for orthographic cameras.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Normalised viewport rect on the target.
    Rect rect{0, 0, 1, 1};
    ///@}

    /// @name Output
    ///@{
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    /// Render into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    bool allowHdr = true;
    bool allowMsaa = true;
    bool renderPostProcessing = false;
    /// Edge smoothing after the colour pass (needs renderPostProcessing).
    CameraAntialiasing antialiasing = CameraAntialiasing::None;
    /// How far the edge search reaches (the SMAA-style filter only).
    AntialiasingQuality antialiasingQuality = AntialiasingQuality::High;
    /// Volumes on these layers affect the camera.
    uint32_t volumeLayerMask = 0xFFFFFFFFu;
    /// Off: the camera draws without sun or local light shadows (a cheap mirror view).
    bool renderShadows = true;
    /// On: the device keeps this camera's scene depth for its end-of-render hooks
    /// (RenderDevice::cameraDepthTexture).
    bool depthTextureWanted = false;
    ///@}

    /// @name Render events (called by the device around this camera's rendering)
    ///@{
    std::function<void(CameraData&)> onBeginRender;
    std::function<void(CameraData&)> onEndRender;
    ///@}

    /// @name Matrices
    ///@{
    /// World to view space (z negated), or the custom one when set.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    void setWorldToCameraMatrix(const Matrix4x4& m) { customView_ = m; }
    void resetWorldToCameraMatrix() { customView_.reset(); }
    /// The lens projection, or the custom one (jitter, oblique, lens shift) when set.
    Matrix4x4 projectionMatrix() const;
    void setProjectionMatrix(const Matrix4x4& m) { customProjection_ = m; }
    void resetProjectionMatrix() { customProjection_.reset(); }
    bool hasCustomProjection() const { return customProjection_.has_value(); }
    /// The current projection with its near plane moved onto a view-space plane
    /// (a, b, c, d with a x + b y + c z + d = 0, its positive side kept), so
    /// nothing behind that plane is drawn: how a mirror keeps out what lies under it.
    Matrix4x4 calculateObliqueMatrix(const Vector4& viewPlane) const;
    /// Projection computed from the lens fields, ignoring a custom one.
    Matrix4x4 lensProjectionMatrix() const;
    /// Width over height of the pixel rect, or the explicit aspect when set.
    float aspect() const;
    void setAspect(float a) { aspect_ = a; }
    void resetAspect() { aspect_.reset(); }
    /// Camera forward (+z of its rotation) in world space.
    Vector3 forward() const { return rotation * Vector3::forward(); }
    ///@}

    /// @name Pixels
    ///@{
    /// Size used when there is no target texture (the window or the headless screen).
    void setScreenSize(int width, int height);
    int targetWidth() const;
    int targetHeight() const;
    /// The viewport rect in pixels of the target.
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    ///@}

    /// @name Conversions (z is the distance in front of the camera, in world units)
    ///@{
    Vector3 worldToScreenPoint(const Vector3& world) const;
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    Vector3 worldToViewportPoint(const Vector3& world) const;
    Vector3 viewportToWorldPoint(const Vector3& viewport) const;
    Vector3 screenToViewportPoint(const Vector3& screen) const;
    Vector3 viewportToScreenPoint(const Vector3& viewport) const;
    /// Ray from the near plane through the pixel, pointing away from the camera.
    Ray screenPointToRay(const Vector3& screen) const;
    Ray viewportPointToRay(const Vector3& viewport) const;
    ///@}

private:
    // View-space point at normalised device x, y and the given distance in front.
    Vector3 unprojectToView(float ndcX, float ndcY, float distance) const;

    std::optional<Matrix4x4> customView_;
    std::optional<Matrix4x4> customProjection_;
    std::optional<float> aspect_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
};

}  // namespace zup
