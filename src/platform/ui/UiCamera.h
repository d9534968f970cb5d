#pragma once
// What the UI needs of a camera: canvases in camera or world space are hit
// and placed through one. The rendering layer adapts its cameras to this.

#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {

class UiCamera {
public:
    virtual ~UiCamera() = default;
    /// Ray from the camera through a screen pixel (origin bottom-left).
    virtual Ray screenPointToRay(const Vector2& screen) const = 0;
    /// Screen pixel of a world point; z is the distance in front of the camera.
    virtual Vector3 worldToScreenPoint(const Vector3& world) const = 0;
    /// World point at a screen pixel and a distance (z) in front of the camera.
    virtual Vector3 screenToWorldPoint(const Vector3& screen) const = 0;
    virtual Quaternion rotation() const = 0;
    /// Cameras with a higher depth draw later, so their UI is hit first.
    virtual float depth() const { return 0; }
    virtual float farClipPlane() const { return 1000.0f; }
};

}  // namespace zup
