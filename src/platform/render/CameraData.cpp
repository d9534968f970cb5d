/*
 * Builds a camera's view and projection matrices from its pose, lens and rect, and uses them to
 * carry points between world, viewport and screen. World points pass through the view matrix, the
 * projection and then the pixel rect; the way back turns pixels into viewport units and unprojects
 * them at a given distance. Nothing is cached, so a changed field or custom matrix counts from the
 * next call.
 */
#include "platform/render/CameraData.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace zup {

Matrix4x4 CameraData::worldToCameraMatrix() const {
    if (customView_) return *customView_;
    const Matrix4x4 placement = Matrix4x4::trs(position, rotation, Vector3::one());
    // The flip comes after the inverse, so a point 5 units ahead of the camera ends up at view z =
    // -5.
    return Matrix4x4::scale(Vector3{1, 1, -1}) * placement.inverse();
}

Matrix4x4 CameraData::lensProjectionMatrix() const {
    const float a = aspect();
    if (projection == ProjectionMode::Orthographic) {
        const float h = orthographicSize, w = orthographicSize * a;
        return Matrix4x4::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 CameraData::projectionMatrix() const {
    return customProjection_ ? *customProjection_ : lensProjectionMatrix();
}

float CameraData::aspect() const {
    if (aspect_) return *aspect_;
    const Rect r = pixelRect();
    // A rect without height has no ratio; 1 avoids dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

void CameraData::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

int CameraData::targetWidth() const { return targetTexture ? targetTexture->width() : screenWidth_; }
int CameraData::targetHeight() const { return targetTexture ? targetTexture->height() : screenHeight_; }

Rect CameraData::pixelRect() const {
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // Edges are clamped one by one, so a rect hanging off the target is cut, not shifted: x from
    // -0.25 to 0.75 on a 1280 wide target gives pixels 0 to 960.
    const float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
    return Rect::minMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

Vector3 CameraData::worldToScreenPoint(const Vector3& world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 CameraData::worldToViewportPoint(const Vector3& world) const {
    const Matrix4x4 view = worldToCameraMatrix();
    const Vector3 v = view.multiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4{v.x, v.y, v.z, 1.0f};
    const float w = clip.w != 0 ? clip.w : 1.0f;
    // Maps -1..1 to 0..1. The z returned is view distance, not clip depth, and is negative behind
    // the camera, so check it before using x and y.
    return Vector3{(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -v.z};
}

Vector3 CameraData::screenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return Vector3{r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0,
                   screen.z};
}

Vector3 CameraData::viewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return Vector3{r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 CameraData::unprojectToView(float ndcX, float ndcY, float distance) const {
    // Two points on the pixel's line of sight (near and far clip), then the one at the distance.
    const Matrix4x4 inv = projectionMatrix().inverse();
    const Vector3 a = inv.multiplyPoint(Vector3{ndcX, ndcY, -1.0f});
    const Vector3 b = inv.multiplyPoint(Vector3{ndcX, ndcY, 1.0f});
    const float dz = b.z - a.z;
    if (std::fabs(dz) < 1e-12f) return a;
    // Near 0.3, far 1000, distance 10 at the centre: (-10 + 0.3) / -999.7 = about 0.0097. t is not
    // clamped, so distances outside the clip range extrapolate along the same line.
    const float t = (-distance - a.z) / dz;
    return a + (b - a) * t;
}

Vector3 CameraData::viewportToWorldPoint(const Vector3& viewport) const {
    const Vector3 v = unprojectToView(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, viewport.z);
    return cameraToWorldMatrix().multiplyPoint3x4(v);
}

Vector3 CameraData::screenToWorldPoint(const Vector3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray CameraData::viewportPointToRay(const Vector3& viewport) const {
    const float x = viewport.x * 2.0f - 1.0f, y = viewport.y * 2.0f - 1.0f;
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    // The distances come from the lens fields even when a custom projection is set.
    const Vector3 nearPoint = toWorld.multiplyPoint3x4(unprojectToView(x, y, nearClipPlane));
    const Vector3 farPoint = toWorld.multiplyPoint3x4(unprojectToView(x, y, farClipPlane));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray CameraData::screenPointToRay(const Vector3& screen) const {
    return viewportPointToRay(screenToViewportPoint(screen));
}

Matrix4x4 CameraData::calculateObliqueMatrix(const Vector4& c) const {
    Matrix4x4 p = projectionMatrix();
    auto sgn = [](float x) { return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f); };
    // The clip-space corner farthest from the plane, back in view space.
    const Vector4 q = p.inverse() * Vector4{sgn(c.x), sgn(c.y), 1, 1};
    const float dot = c.x * q.x + c.y * q.y + c.z * q.z + c.w * q.w;
    if (std::fabs(dot) < 1e-12f) return p;
    const float k = 2.0f / dot;
    const float plane[4] = {c.x * k, c.y * k, c.z * k, c.w * k};
    // Replaces only the depth row; row 3 is read unchanged. On the plane the scaled product is 0,
    // so z = -w, the near limit. At corner q it is 2 and w is 1, so z = 1, the far limit.
    for (int col = 0; col < 4; ++col) p(2, col) = plane[col] - p(3, col);
    return p;
}

}  // namespace zup
